/*
** The Tukey-spectrum peak results of the spectral diagnostics, and the
** two visual peak-summary lists.
**
** Tukres: the peak probabilities of every kind of spectrum whose Tukey
** spectrum was estimated (six seasonal frequencies, one to six cycles a
** year, and the trading-day frequency), how many Tukey spectra were
** registered for the peak report and their table codes in the order they
** were registered.  The spectral diagnostics fill it; the analysis
** sequence reads the count and clears the record before the indirect
** analysis of a composite aggregate; the peak report and the result files
** read the codes and the probabilities.
**
** Pkslst: the spectra that showed a visually significant seasonal
** (pkseas) or trading-day (pktd) peak, as short codes each followed by one
** blank, with the length of each list in use (the blank after its last
** code included; 0 when empty).  The
** spectral diagnostics append; the peak-summary writer reads them.
**
** Lifetime: file, both (set_defaults gives the start values again before
** each specification, so that nothing reaches the next one).
**
** Invariants: 0 <= count <= PTUKEY; codes[1 .. count] are set, distinct
** and each one of 94, 99, 103 .. 112; the others NOTSET (slot 0 unused).
** A probability not computed is DNOTST (seasonal) or -32767.0 (trading
** day).  Each list holds a code at most once and never more than PPKLST
** characters: npk* <= PPKLST.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

// Tukey spectra registered for the peak report: one per table that can
// report (94 and 99 of the residuals, 103 to 112 of the other spectra).
inline constexpr int PTUKEY = 12;

// Probability slots: regARIMA residuals, original (or composite) series,
// seasonally adjusted series, irregular, extended residuals of the
// signal-extraction module.
inline constexpr int TKRSD = 1, TKORI = 2, TKSA = 3, TKIRR = 4, TKEXT = 5;
inline constexpr int NTKSLT = 5;

inline constexpr int PPKLST = 35;  // characters of a peak-summary list

struct Tukres {
  int count = 0;
  std::array<int, PTUKEY + 1> codes = [] {
    std::array<int, PTUKEY + 1> c{};
    c.fill(NOTSET);
    return c;
  }();
  // pseas[slot][k], k = 1 .. 6; ptd[slot] (slot 0 and k 0 unused).
  std::array<std::array<double, 7>, NTKSLT + 1> pseas = [] {
    std::array<std::array<double, 7>, NTKSLT + 1> p{};
    for (auto& r : p) r.fill(DNOTST);
    return p;
  }();
  std::array<double, NTKSLT + 1> ptd = [] {
    std::array<double, NTKSLT + 1> p{};
    p.fill(-32767.0);
    return p;
  }();
};

extern Tukres tukres;

struct Pkslst {
  std::string pkseas = std::string(PPKLST, ' ');  // spectra with seasonal peaks
  std::string pktd = std::string(PPKLST, ' ');    // spectra with trading-day peaks
  int npkseas = 0, npktd = 0;                     // lengths in use
};

extern Pkslst pkslst;

}  // namespace hv
