/*
** The final decomposition of the signal extraction (findec, run by the
** closing stage) and the forcing stage of sigex (sxfrcg, stage 14).
**
** findec puts the deterministic effects of the regARIMA preadjustment
** (the rows and flags of vrnreg, the switches of vrnpar) back into the
** stochastic components: it prints the effect tables, the final SA
** series, trend-cycle, seasonal and irregular, forces the yearly totals
** of the final SA series when the module's forcing switch asks for it,
** sets summary fields 11 to 15, hands the final series to the host, forms
** the final components over a window of h positions each side of the
** last observation (their forecasts), writes the component table file and
** prints the forecast page.  sxfrcg, for a series the host did not
** preadjust, prepares the table file's columns, forces the yearly totals
** of the stochastic SA series and writes the table file itself.
**
** The record fdres keeps what the closing pages read after findec: the
** final SA series and trend-cycle with their forecasts, the revised SA
** series, the windows and the series' forecasts in levels.  Lifetime:
** series (fdrst, called by vrnrst); findec and sxfrcg rewrite what they
** make.  Series are 1-based by position (observations 1 .. nz, then the
** forecasts); windows indexed by k = -PVFH .. PVFH + 1 around the last
** observation at [k + PVFH].
**
** Invariants: the window half-length h never exceeds PVFH; on return of
** findec (zindo 1) fa and ft hold the final series over 1 .. nz + fh.
*/
#pragma once

#include <array>
#include <string_view>

#include "vorne/dcmstg.h"
#include "vorne/sigex.h"
#include "vorne/vrnstr.h"

namespace hv {

using Fdser = std::array<double, PVSER + 1>;
using Fdwin = std::array<double, 2 * PVFH + 2>;  // k at [k + PVFH]

struct Fdres {
  // Final SA series FA, final trend-cycle FT (observations; the forecasts
  // from the windows once findec ran), the SA series with revised yearly
  // totals RA (FA itself when no forcing ran).
  Fdser fa{}, ft{}, ra{};
  // The series in levels: observations as the caller gave them, the
  // forecasts nz + 1 .. nz + fh those of the uncorrected series (vrnreg
  // row VRY), regression effects included as in the observations.
  Fdser ofc{};
  // The windows of the final trend-cycle and SA series and their half
  // length h (0: no window made).
  Fdwin trwin{}, sawin{};
  int h = 0;
  bool forced = false;  // the yearly totals were forced (RA differs from FA)
  bool done = false;    // findec ran to its end for the series
};

extern Fdres fdres;

// fdrst: fdres at its start values (series lifetime).
void fdrst();

// Element k (-PVFH .. PVFH + 1) of a window.
inline double& fdw(Fdwin& w, int k) { return w[static_cast<std::size_t>(k + PVFH)]; }
inline double fdw(const Fdwin& w, int k) { return w[static_cast<std::size_t>(k + PVFH)]; }

// What findec reads beside module storage (vrnpar: lam is taken from
// here, the effect flags noutr, nouir, nous, neast, npatd, npareg, zindo,
// nds, detseas, the forcing settings bcmark, brol, blamda, bserie, bmid,
// fortr, kunits, iter, tabtables; vrnreg: the effect rows and the seven
// regression flags; vrnstr: title, table-code flags; priadj: the
// permanent prior factors).  Every pointer addresses slot 0 of a 1-based
// array over 1 .. nz + fh unless said otherwise.
struct Fdin {
  // The stochastic components: trend-cycle T and SA series A in levels;
  // seasonal S, irregular I, transitory U (the stochastic trading day
  // with tdstoc) as factors times 100 in logs; the series L without its
  // deterministic effects in the model's scale (logs with lam 0).
  const double *t = nullptr, *a = nullptr, *s = nullptr, *ir = nullptr, *u = nullptr, *l = nullptr;
  double vu = 0.0;           // transitory innovation variance
  int trsw = 0;              // transitory switch of the decomposition
  int ntrd = 1, nsed = 1, ntcd = 1;  // lengths of the transitory, seasonal, trend-cycle denominators
  int tdstoc = 0;
  int out = 0;               // 0: the pages are printed
  int nz = 0, mq = 12, lam = 1, fh = 0;
  int frcb = 0;              // 1: the series' forecasts are rebuilt from their parts
  // For the windows, the table file and the forecast page.
  const double *cy = nullptr, *ltp = nullptr;  // cycle and long-term columns (hpcycle > 0)
  int hpcycle = 0;
  const double* pa = nullptr;                  // preadjustment component
  const double* res = nullptr;                 // the module's residuals res(1 .. nres)
  int nres = 0;
  int nrt = 0;                                 // real-time estimates (table file)
  const double *rttc = nullptr, *rtsa = nullptr;
  // Revision weights of the trend-cycle and SA estimators from weight 0
  // (nw of them make the last observation's error), sdinno.
  const double *psitc = nullptr, *psisa = nullptr;
  int nw = 0;
  double sdinno = 1.0;
  const double* sef = nullptr;                 // standard errors of the series forecasts, from 1
  const double *ftc = nullptr, *fsa = nullptr; // finite-sample revision errors (null without them)
  int begper = 1, begyr = 0;                   // first observation
  bool cmptab = false;                         // the component table file is written
};

/*
** findec: the final decomposition of a preadjusted series.
** Nothing unless vrnpar.zindo is 1.  Then, with out 0, the effect tables
** (level shifts, transitory and seasonal outliers, Easter, trading day,
** the deterministic seasonal pattern, the regression effects under
** npareg 1) and the pages "FINAL DECOMPOSITION" and "FINAL COMPONENT";
** with frcb 1 the forecasts of the uncorrected series (vrnreg row VRY)
** rebuilt from L and the effects.  The final series: FA = O less (or
** divided by) the seasonal, calendar, seasonal-outlier, separate
** regression and permanent prior effects (FA = O when there is nothing
** to take out); FT = T with the level shifts, trend-cycle and
** business-cycle regression effects; FS, FU, FI likewise.  Forcing of
** FA's yearly totals into RA with mq 4 or 12 and bcmark 1 (frcopt
** written, frcreg kind 0).  Summary fields 11 to 15.  Results 1309 to
** 1313 (stochastic, then final), the effects 1298 to 1308, 1314 to 1316,
** through put.  Then the windows k = -h .. h (h = fh), the forecasts 1409
** to 1413, the component table file (cmptab; wrcmpt in forecast mode 2,
** then wrcmpr), prsrev and the forecast page (prfctb: printed with out
** 0, its hand-over of the forecasts' standard errors at every level), and
** fdres: fa, ft with the window forecasts, ra, ofc, the windows, h.
** Caller's promises (asserted): 1 <= nz, fh <= PVFH, nz + fh <= PVSER,
** every pointer non-null that its switch uses.  A forcing failure has
** set the abort flag (frcreg reports it): findec returns at once.
*/
void findec(const Fdin& in, Putfn put = putres);

/*
** sxfrcg: stage 14 of sigex for a series the host did not preadjust
** (vrnpar.zindo < 1) with the component table file wanted (cmptab):
** calendar column (0 in levels, 1 in logs; the irregular's forecasts
** 100 in logs), tabcod with iter 3 or more, the cycle columns (hpcycle
** >= 1), the forcing of the SA series' yearly totals (mq 4 or 12 and
** bcmark 1; result 1314; "FINAL SA SERIES WITH REVISED YEARLY" with out
** 0), wrcmpt in forecast mode 1.  Then, whatever cmptab, the series'
** forecasts in levels into fdres.ofc.  A preadjusted series passes
** through (findec does its part in the closing stage).
*/
void sxfrcg(Sxctx& c);

}  // namespace hv
