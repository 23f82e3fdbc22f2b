/*
** The spectrum frequency grids of monthly series: the 61-point display
** grid k/120 (k = 0 .. 60, cycles per month) on which spectra are printed,
** plotted and summarised, the full grid that adds the trading-day
** frequencies and their neighbours, on which peaks are tested, and the
** full-grid positions of the seasonal and trading-day frequencies and of
** their neighbours.
**
** Lifetime: kept.  spcidx and spcfrq (diagnostics/spcpks.h) rebuild the
** record for every monthly specification; a specification of another
** period leaves it as the last monthly one left it, so nothing but the
** run start (inirun) resets it.
**
** Invariants (after spcidx and spcfrq with a peakwidth of 1 to 4):
** dspfrq[1 .. 61] ascend; allfrq[1 .. nspecfreq] ascend and hold the 61
** display frequencies k/120 unaltered with the 3 * ntdfreq trading-day
** values; every position list holds 1-based positions into allfrq.
** Slot 0 of every array is unused.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int PDSPFQ = 61;  // points of the display grid
inline constexpr int PALLFQ = 76;  // room of the full grid
inline constexpr int PSFREQ = 6;   // seasonal frequencies held (five are set)
inline constexpr int PTDFRQ = 3;   // trading-day frequencies

struct Spcgrd {
  std::array<double, PDSPFQ + 1> dspfrq{};  // display grid
  std::array<double, PALLFQ + 1> allfrq{};  // full grid, nspecfreq values in use
  std::array<double, PSFREQ + 1> sfreq{};   // seasonal frequencies k/12
  std::array<double, PTDFRQ + 1> tdfreq{};  // trading-day frequencies
  std::array<int, PSFREQ + 1> slow{}, sidx{}, supp{};     // lower neighbour, itself, upper
  std::array<int, PTDFRQ + 1> tdlow{}, tdidx{}, tdupp{};  // the same for trading day
  int nsfreq = 0;     // seasonal frequencies: 5
  int ntdfreq = 0;    // trading-day frequencies: 2, or 3 with altfreq
  int nspecfreq = 0;  // full-grid frequencies: 67, or 70 with altfreq
};

extern Spcgrd spcgrd;

}  // namespace hv
