/*
** Helpers of the moving-average stages: the refusal of what this build
** does not do yet, the replacement of extreme SI ratios, the bias
** correction of a log-additive trend-cycle, exponentiation of a stretch
** of a series, and the print-and-save of one table of the iterations.
**
** Invariant: every position read or written lies in 1 .. PLEN.
*/
#include <cassert>
#include <array>
#include <cmath>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "tessel/sfilt.h"
#include "tessel/tesselpt.h"

namespace hv {

/*
** tslprd: see tslcmp.h.  For each ratio of weight other than 1, the full
** weight values of its period are searched outward; in the first and the
** last year of the period's values the first (last) four are taken, and a
** side that runs out lends its share to the other.  The mean fallback is
** the mean of the period's ratios as given (the missing code -999 left
** out), whatever was replaced before.
*/
void tslprd(double* si, double* rep, const double* w, int i1, int i2, int sp) {
  assert(i1 >= 1 && i2 <= PLEN && sp >= 1);
  for (int t = 1; t <= i2; ++t) rep[t] = 1e17;
  // The means of the periods from the ratios as given, so that the
  // fallback does not depend on the order of the replacements.
  std::array<double, PSP + 1> pmean{};
  for (int k = 0; k < sp && i1 + k <= i2; ++k) {
    double s = 0.0;
    int c = 0;
    for (int j = i1 + k; j <= i2; j += sp)
      if (!fpeq(si[j], -999.0)) s += si[j], ++c;
    pmean[static_cast<std::size_t>(k)] = c > 0 ? s / c : -999.0;
  }
  for (int t = i1; t <= i2; ++t) {
    if (fpeq(w[t], 1.0)) continue;
    int first = t;
    while (first - sp >= i1) first -= sp;
    int last = t;
    while (last + sp <= i2) last += sp;
    double sum = 0.0;
    int n = 0;
    if (t - first < sp) {
      for (int j = first; j <= last && n < 4; j += sp)
        if (j != t && fpeq(w[j], 1.0)) sum += si[j], ++n;
    } else if (last - t < sp) {
      for (int j = last; j >= first && n < 4; j -= sp)
        if (j != t && fpeq(w[j], 1.0)) sum += si[j], ++n;
    } else {
      // Two on each side, the nearest first; then what one side lacks
      // from the other.
      int before = 0, after = 0;
      int jb = t - sp, ja = t + sp;
      while (before < 2 && jb >= first) {
        if (fpeq(w[jb], 1.0)) sum += si[jb], ++before;
        jb -= sp;
      }
      while (after < 2 && ja <= last) {
        if (fpeq(w[ja], 1.0)) sum += si[ja], ++after;
        ja += sp;
      }
      while (before + after < 4 && ja <= last) {
        if (fpeq(w[ja], 1.0)) sum += si[ja], ++after;
        ja += sp;
      }
      while (before + after < 4 && jb >= first) {
        if (fpeq(w[jb], 1.0)) sum += si[jb], ++before;
        jb -= sp;
      }
      n = before + after;
    }
    double v;
    if (n == 4) {
      v = (w[t] * si[t] + sum) / (w[t] + 4.0);
    } else {
      v = pmean[static_cast<std::size_t>((t - i1) % sp)];
    }
    si[t] = v;
    rep[t] = v;
  }
}

/*
** lgbias: see tesselpt.h.  exp(s/2n) is the mean of a lognormal
** irregular of variance s/n; H is the arithmetic mean of the factors over
** the year centred on t, which the exponentiated trend-cycle lacks.  A
** (2 sp - 1)-term Henderson average would serve as H only in name: it
** passes about a third of the annual harmonic, and with it the seasonal
** pattern, into the trend-cycle and its inverse into the irregular.
*/
void lgbias(double* trend, const double* sf, const double* irr, int first, int last, double* bias,
            int sp) {
  assert(first >= 1 && last <= PLEN && last - first + 1 > sp);
  double s = 0.0;
  for (int t = first; t <= last; ++t) s += irr[t] * irr[t];
  const double f = std::exp(s / (2.0 * (last - first + 1)));
  const int h = sp / 2;
  cmaxb(sf, bias, first, last, 2, sp);
  for (int t = first; t < first + h; ++t) bias[t] = bias[first + h];
  for (int t = last - h + 1; t <= last; ++t) bias[t] = bias[last - h];
  for (int t = first; t <= last; ++t) {
    bias[t] *= f;
    trend[t] *= bias[t];
  }
}

void expvec(double* x, int first, int last) {
  for (int t = first; t <= last; ++t) x[t] = std::exp(x[t]);
}

/*
** tsltab: table itbl of x(i1..i2) printed when requested (printer codes
** cls, opt, styp) and saved over s1..s2 when requested; nothing in a
** silent pass.  The caller tests the abort flag.
*/
void tsltab(const double* x, int i1, int i2, int cls, int opt, int styp, int itbl, int s1, int s2,
            bool lgraf) {
  if (runctl.auxpas) return;
  const auto k = static_cast<std::size_t>(itbl);
  if (tblflg.prttab[k]) {
    table(x, i1, i2, cls, opt, styp, nullptr, itbl);
    if (runctl.errflg) return;
  }
  if (tblflg.savtab[k]) {
    savser(x, s1, s2, itbl, false, false);
    if (runctl.errflg) return;
  }
  if (lgraf) savser(x, s1, s2, itbl, true, false);
}

}  // namespace hv
