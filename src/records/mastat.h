/*
** Run-state words and tables of the moving-average adjustment that the
** regARIMA stage and the other subsystems read or fill: whether the first
** pass turned its Easter effect into prior factors, the type-of-month
** set-up (mntarr), the trading-day factors by type of month (tdftbl)
** and the counts of years by Easter class (eascnt).
**
** Lifetimes: mastat and tdftbl series (inifac gives their start values
** before every analysis); mntarr and eascnt file (set_defaults clears
** them; the input validation sets them up once per specification, and
** they are kept through its analysis and re-runs).
**
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** mtcode[1] = 0 marks the month-type tables empty; a type-of-month code is
** 1 .. NMTYPE (the weekday on which the period begins, 1 .. 7, plus 7, 14
** or 21 for the length classes of the period), raised by NMTYPE while the
** period's irregular is left out of the irregular regression.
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

// The type-of-month set-up over the extended series (mntype fills it):
// per position the type-of-month code, the length L in days, the leap-
// year-corrected length L* (28.25 for any February, 90.25 for any first
// quarter) and D = L - L*; the mean period length (30.4375 monthly, 91.25
// quarterly); and the month-type flag (1 the irregular regression's
// trading-day factors, 2 the regARIMA model's, 3 both; the regARIMA
// stage lowers it by 2 when its model has no trading-day effect).
struct Mntarr {
  // The words first, on the page of the first positions, which every
  // call of mntype writes: a word on the far page would cost a page of
  // its own, faulted twice (read, then written).
  int mtflag = 0;
  double mlenm = 0.0;
  // The highest position mntype wrote since the reset (0: none): mlenc
  // and mlend are 0 beyond it, so that mntype clears only up to it.
  int mthi = 0;
  // The highest position mntype wrote since the reader's reset (its calls
  // do not clear them; 0: none): mtcode and mlen are 0 beyond it, so that
  // the reset clears only up to it.
  int mtwhi = 0;
  std::array<int, PLEN + 1> mtcode{};
  std::array<double, PLEN + 1> mlen{}, mlenc{}, mlend{};
};

// The trading-day effect by type of month (table F 4): for the regARIMA
// model (rgafct) and for the irregular-component regression (rgatdf) the
// factors of the model's regime and of the periods on the other side of
// a change of regime, and the leap-year pair of each regime (slot 1 the
// leap-year February or first quarter, slot 2 the common year's).
// Entries not computed hold DNOTST.
struct Tdftbl {
  std::array<double, NMTYPE + 1> tdfac = dnotset<NMTYPE + 1>();
  std::array<double, NMTYPE + 1> tdfac2 = dnotset<NMTYPE + 1>();
  std::array<double, 3> tdlpf = dnotset<3>();   // leap-year pair, model's regime
  std::array<double, 3> tdlpf2 = dnotset<3>();  // ... the other regime
  std::array<double, NMTYPE + 1> xtdfac = dnotset<NMTYPE + 1>();   // irregular regression
  std::array<double, NMTYPE + 1> xtdfac2 = dnotset<NMTYPE + 1>();
};

// Years of each Easter class (1: Easter on or before 1 April, 2: after
// 15 April, 3: 2 to 8 April, 4: 9 to 15 April) over the span estimated,
// -99 each when no estimate is requested; eafill is set when the input
// validation accepted the Tessel Easter request, so that the built-in
// Easter offsets are written for the span.
struct Eascnt {
  std::array<int, 5> ecount{0, -99, -99, -99, -99};
  bool eafill = false;
  // Set with eafill: the sliding spans check once per series that each
  // span holds years of every Easter class.
  bool eacovr = false;
};

extern Mastat mastat;
extern Mntarr mntarr;
extern Tdftbl tdftbl;
extern Eascnt eascnt;

}  // namespace hv
