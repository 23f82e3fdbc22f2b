/*
** The Easter adjustment of the moving-average method (see easter.h):
** holday, easgrp, easirr, eascls and the Easter offsets.
*/
#include <algorithm>
#include <cmath>

#include "core/runrec.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/calndr.h"
#include "tessel/easter.h"

namespace hv {

const std::array<double, 35> EASWT{
    0.01,  0.015,  0.005,  0.0175, 0.03,   0.0325, 0.025,  0.03, 0.03,   0.04,   0.0375, 0.035,
    0.025, 0.0275, 0.0425, 0.0425, 0.0275, 0.03,   0.0225, 0.04, 0.0425, 0.0325, 0.03,   0.035,
    0.03,  0.0425, 0.0375, 0.035,  0.03,   0.025,  0.035,  0.03, 0.01,   0.01,   0.01};

namespace {

// Offsets of Easter from 22 March, 1901 .. 2100, twenty years a line.
// clang-format off
constexpr int EASTAB[200] = {
    16,  8, 21, 12, 32, 24,  9, 28, 20,  5, 25, 16,  1, 21, 13, 32, 17,  9, 29, 13,
     5, 25, 10, 29, 21, 13, 26, 17,  9, 29, 14,  5, 25, 10, 30, 21,  6, 26, 18,  2,
    22, 14, 34, 18, 10, 30, 15,  6, 26, 18,  3, 22, 14, 27, 19, 10, 30, 15,  7, 26,
    11, 31, 23,  7, 27, 19,  4, 23, 15,  7, 20, 11, 31, 23,  8, 27, 19,  4, 24, 15,
    28, 20, 12, 31, 16,  8, 28, 12,  4, 24,  9, 28, 20, 12, 25, 16,  8, 21, 13, 32,
    24,  9, 29, 20,  5, 25, 17,  1, 21, 13, 33, 17,  9, 29, 14,  5, 25, 10, 30, 21,
    13, 26, 18,  9, 29, 14,  6, 25, 10, 30, 22,  6, 26, 18,  3, 22, 14, 34, 19, 10,
    30, 15,  7, 26, 18,  3, 23, 14, 27, 19, 11, 30, 15,  7, 27, 11, 31, 23,  8, 27,
    19,  4, 24, 15,  7, 20, 12, 31, 23,  8, 28, 19,  4, 24, 16, 28, 20, 12, 32, 16,
     8, 28, 13,  4, 24,  9, 29, 20, 12, 25, 17,  8, 21, 13, 33, 24,  9, 29, 21,  6,
};
// clang-format on

int eclass(double d) {
  if (d <= 10.0) return 1;
  if (d > 24.0) return 2;
  return d <= 17.0 ? 3 : 4;
}

// The class value of step 4 and 7 for offset d, from the class means.
double gval(double d, double t, double o, double u, double v) {
  if (d <= 10.0) return t;
  if (d <= 14.0) return u + (14.0 - d) * (t - u) / 4.0;
  if (d <= 21.0) return v + (21.0 - d) * (u - v) / 7.0;
  if (d <= 24.0) return o + (25.0 - d) * (v - o) / 4.0;
  return o;
}

// The values of the year whose March is p: M and, when p < last, the
// mirrored April.
int yvals(int p, int last, double* val) {
  val[0] = easwrk.easwrk[static_cast<std::size_t>(p)];
  if (p >= last) return 1;
  val[1] = easwrk.easwrk[static_cast<std::size_t>(p + 1)];
  return 2;
}

// Mean of the class's values, then the mean of those within twice the
// root mean square deviation; with no value within it the plain mean.
double robust(int cls, int m1, int last) {
  double sum = 0.0, val[2];
  int n = 0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i) sum += val[i];
    n += k;
  }
  if (n == 0) return 100.0;
  const double f = sum / n;
  double ss = 0.0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i) ss += (val[i] - f) * (val[i] - f);
  }
  const double s = 2.0 * std::sqrt(ss / n);
  double s2 = 0.0;
  int n2 = 0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i)
      if (std::fabs(val[i] - f) < s) {
        s2 += val[i];
        ++n2;
      }
  }
  return n2 > 0 ? s2 / n2 : f;
}

// Plain mean of the values of class cls (classes 3 and 4).
double plain(int cls, int m1, int last) {
  double sum = 0.0, val[2];
  int n = 0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i) sum += val[i];
    n += k;
  }
  return n > 0 ? sum / n : 100.0;
}

// Mean of the class's values that lie within twice the root mean square
// deviation from their provisional factor; the old mean when none does.
double refine(int cls, int m1, int last, const double* fac, double old) {
  double ss = 0.0, val[2];
  int n = 0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i) ss += (val[i] - fac[p]) * (val[i] - fac[p]);
    n += k;
  }
  if (n == 0) return old;
  const double s = 2.0 * std::sqrt(ss / n);
  double sum = 0.0;
  int n2 = 0;
  for (int p = m1; p <= last; p += 12) {
    if (eclass(easwrk.easoff[static_cast<std::size_t>(p)]) != cls) continue;
    const int k = yvals(p, last, val);
    for (int i = 0; i < k; ++i)
      if (std::fabs(val[i] - fac[p]) < s) {
        sum += val[i];
        ++n2;
      }
  }
  return n2 > 0 ? sum / n2 : old;
}

}  // namespace

int easrul(int y) { return cal::easter(y) - (cal::mstart(y, 3) + 21); }

int easofs(int y) { return y >= 1901 && y <= 2100 ? EASTAB[y - 1901] : easrul(y); }

void eascls(int first, int last) {
  auto& c = eascnt.ecount;
  c.fill(0);
  for (int p = first; p <= last; p += 12)
    ++c[static_cast<std::size_t>(eclass(easwrk.easoff[static_cast<std::size_t>(p)]))];
}

void easirr(double* fac, int m1, int m0, int apr, int last, bool& tsleas, int ext) {
  auto& c = eascnt.ecount;
  if (eascnt.eafill) {
    eascls(m1, last);
    if (c[1] == 0 || c[2] == 0 || c[3] == 0 || c[4] == 0) {
      tsleas = false;
      return;
    }
  }
  auto& w = easwrk.easwrk;
  const auto& off = easwrk.easoff;
  for (int p = m1; p <= last - 1; p += 12)
    w[static_cast<std::size_t>(p + 1)] = 200.0 - w[static_cast<std::size_t>(p + 1)];
  const double t = robust(1, m1, last), o = robust(2, m1, last);
  double u = plain(3, m1, last), v = plain(4, m1, last);
  const int lastm = std::min(last + ext, PLEN - 1);
  // Provisional factors, the refined means of classes 3 and 4, then the
  // final factors of every year of the span.
  for (int p = m1; p <= lastm; p += 12) fac[p] = gval(off[static_cast<std::size_t>(p)], t, o, u, v);
  const double u2 = refine(3, m1, last, fac, u), v2 = refine(4, m1, last, fac, v);
  u = u2;
  v = v2;
  for (int p = m0; p <= lastm; p += 12) {
    fac[p] = gval(off[static_cast<std::size_t>(p)], t, o, u, v);
    fac[p + 1] = 200.0 - fac[p];
  }
  double s = 0.0;
  for (int i = 0; i <= 34; ++i) s += EASWT[static_cast<std::size_t>(i)] * gval(i, t, o, u, v);
  for (int p = m0; p <= lastm; p += 12) {
    fac[p] = 100.0 * fac[p] / s;
    fac[p + 1] = 100.0 * fac[p + 1] / (200.0 - s);
  }
  if (apr == 3) {
    // The first observation is an April: its factor from the class of its
    // year's Easter (the first March of the estimation is the next year's).
    const int a = m1 - 11;
    if (a >= 2)
      fac[a] =
          100.0 * (200.0 - gval(off[static_cast<std::size_t>(a - 1)], t, o, u, v)) / (200.0 - s);
  }
}

void easgrp(double* fac, int nyears, int fobs, int fpos, int last, int ext, bool& tsleas,
            int& maeast) {
  const int sp = sermap.speriod;
  const int j1 = fpos - (fpos - 1) % sp;  // January of the year of fpos
  if (eascnt.eafill) {
    int y = sermap.yrpos1 + (j1 - 1) / sp;
    for (int k = 1, j = j1; k <= nyears; ++k, ++y, j += 12)
      for (int i = j + 1; i <= j + 4 && i <= PLEN; ++i)
        easwrk.easoff[static_cast<std::size_t>(i)] = easofs(y);
  }
  const int h = (fobs - 1) % sp + 1;
  const int m = fobs - h + 3;
  const int m1 = h <= 3 ? m : m + 12;
  const int m0 = fpos < fobs ? j1 + 2 : m1;
  const int a = h == 4 ? 3 : 0;
  if (!tsleas)
    eascnt.ecount = {0, -99, -99, -99, -99};
  else
    easirr(fac, m1, m0, a, last, tsleas, ext);
  maeast = 2;
}

void holday(const double* x, bool lgrsav, int nfcst, int xfcext) {
  const int fpos = extpos.fbcpos, fobs = extpos.fobpos, last = extpos.lobpos;
  const int sp = sermap.speriod;
  const int end = std::min(last + (nfcst > 0 ? nfcst : 12) + xfcext, PLEN);
  auto& h1 = serarr.h1;
  for (int t = fpos; t <= end; ++t) {
    h1[static_cast<std::size_t>(t)] = 100.0;
    if (t <= last) easwrk.easwrk[static_cast<std::size_t>(t)] = 100.0 * x[t];
  }
  const int j1 = fpos - (fpos - 1) % sp;
  const int nyears = (end - j1) / sp + 1;
  easgrp(h1.data(), nyears, fobs, fpos, last, end - last, adjopt.tsleas, adjopt.maeast);
  for (int t = fpos; t <= end; ++t) h1[static_cast<std::size_t>(t)] /= 100.0;
  if (runctl.auxpas) return;
  const int lp = std::min(last + xfcext, PLEN);
  const auto& c = eascnt.ecount;
  if (tblflg.prttab[TBLH1]) {
    adjopt.tblprt = TPEAST;
    if (c[1] * c[2] * c[3] * c[4] != 0) {
      table(h1.data(), fobs, lp, TCORIG, 1, 1, nullptr, TBLH1);
      if (runctl.errflg) return;
    } else {
      const int u = iounit.outunt;
      if (c[1] == 0) wrtfmt(u, "(/,10X,'NO YEARS WITH EASTER BEFORE APRIL 1ST.')");
      if (c[2] == 0) wrtfmt(u, "(/,10X,'NO YEARS WITH EASTER AFTER APRIL 16TH.')");
      if (c[3] == 0)
        wrtfmt(u, "(/,10X,'NO YEARS WITH EASTER BETWEEN APRIL 2ND ','AND APRIL 8TH.')");
      if (c[4] == 0)
        wrtfmt(u, "(/,10X,'NO YEARS WITH EASTER BETWEEN APRIL 8TH ','AND APRIL 15TH.')");
      wrtfmt(u, "(/,10X,'NO EASTER ADJUSTMENT PERFORMED.')");
    }
  }
  const int ls = tblflg.appfct ? end : lp;
  if (tblflg.savtab[TBLH1]) {
    savser(h1.data(), fobs, ls, TBLH1, false, false);
    if (runctl.errflg) return;
  }
  if (lgrsav) savser(h1.data(), fobs, ls, TBLH1, true, false);
}

}  // namespace hv
