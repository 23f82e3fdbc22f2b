/*
** The F 2 summary measures of the moving-average adjustment: average
** changes of the series and its components by span, their relative
** contributions, the changes with regard to sign, the average durations
** of run, the I/C ratios by span with the months (quarters) for cyclical
** dominance, the contributions to the stationary variance, the
** autocorrelations of the irregular and the final I/C and I/S ratios.
** Filled by the E and F tables (tesselef), read by the F 2 printout, the
** quality statistics and the diagnostics writer of the F 2 keys.
**
** Lifetime: series (recomputed by every run of the E and F tables; the
** seasonality-test results beside it are in tstrec).
**
** Invariants: the per-span arrays are indexed by the span 1 .. sp (slot 0
** unused, room for PSP spans); acf by the lag 1 .. sp + 2; -999 marks a
** value that could not be computed.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

using F2span = std::array<double, PSP + 1>;

struct F2rec {
  // F 2.A: average absolute changes (percent unless additive) of O, CI,
  // I, C, S, P, TD&H, the MCD moving average and the modified O, CI, I.
  F2span obar{}, cibar{}, ibar{}, cbar{}, sbar{}, pbar{}, tdbar{}, mcdbar{};
  F2span mobar{}, mcibar{}, mibar{};
  // F 2.B: relative contributions (fractions) of I, C, S, P, TD&H to the
  // sum of their squared average changes, and that sum over the squared
  // average change of the modified series.
  F2span ib{}, cb{}, sb{}, pb{}, tdb{}, ratio{};
  // F 2.C: average change with regard to sign and its standard deviation
  // of O, I, C, S, CI and MCD.
  F2span omn{}, osd{}, imn{}, isd{}, cmn{}, csd{}, smn{}, ssd{}, cimn{}, cisd{}, mcdmn{}, mcdsd{};
  // F 2.D: average durations of run of CI, I, C and MCD.
  double adrci = 0.0, adri = 0.0, adrc = 0.0, adrmcd = 0.0;
  // F 2.E: I/C ratios by span and the months for cyclical dominance.
  F2span icr{};
  int mcd = 1;
  // F 2.F: percent contributions of I, C, S, P, TD&H to the stationary
  // portion of the variance, and their total.
  double vi = 0.0, vc = 0.0, vs = 0.0, vp = 0.0, vtdh = 0.0, vtot = 0.0;
  // F 2.G: autocorrelations of the irregular at lags 1 .. sp + 2.
  std::array<double, PSP + 3> acf{};
  // F 2.H: the final I/C ratio of D 12 and I/S ratio of D 10.
  double icfin = 0.0, isfin = 0.0;
};

extern F2rec f2rec;

}  // namespace hv
