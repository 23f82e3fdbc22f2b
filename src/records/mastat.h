/*
** Run-state words and tables of the moving-average adjustment that the
** regARIMA stage reads or fills: whether the first pass turned its Easter
** effect into prior factors, the type-of-month set-up of the irregular-
** component regression, and the trading-day factors by type of month.
**
** Lifetime: series.  inifac gives the start values before every analysis;
** they are neutral (no Easter prior factors, empty month-type tables,
** every trading-day factor DNOTST) until the adjustment sets them.
**
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** mtcode[1] = 0 marks the month-type tables empty; a type-of-month code is
** 1 .. NMTYPE (the weekday on which the period begins, 1 .. 7, plus 7, 14
** or 21 for the length classes of the period).
*/
#pragma once

#include <array>
#include <cstddef>

#include "hvlimits.h"

namespace hv {

inline constexpr int NMTYPE = 28;  // type-of-month codes

// An array whose every element is DNOTST.
template <std::size_t N>
constexpr std::array<double, N> dnotset() {
  std::array<double, N> a{};
  a.fill(DNOTST);
  return a;
}

struct Mastat {
  int maeprf = 0;  // 1: the first pass turned its Easter effect into prior factors
};

// The type-of-month set-up over the series span (mntype fills it): per
// period the type-of-month code, the length in days and the leap-year-
// corrected length (28.25 for any February, 90.25 for any first quarter),
// and the mean period length (30.4375 monthly, 91.25 quarterly).
struct Mntyps {
  std::array<int, PLEN + 1> mtcode{};
  std::array<double, PLEN + 1> mtlen{}, mtlens{};
  double mtmean = 0.0;
};

// The trading-day effect by type of month: the factors of the model's
// regime and of the periods on the other side of a change of regime, and
// the two leap-year February factors of each regime (rgafct, rgatdf).
struct Tdtype {
  std::array<double, NMTYPE + 1> tdfac = dnotset<NMTYPE + 1>();
  std::array<double, NMTYPE + 1> tdfac2 = dnotset<NMTYPE + 1>();
  std::array<double, 3> tdlpf = dnotset<3>();   // leap-year Februaries, model's regime
  std::array<double, 3> tdlpf2 = dnotset<3>();  // ... the other regime
};

inline Mastat mastat;
inline Mntyps mntyps;
inline Tdtype tdtype;

}  // namespace hv
