/*
** Henderson trend filters and the choice of their length (see hender.h).
**
** Invariants: weight work vectors hold PHEND terms and live on the stack;
** a filter is applied only to a span at least as long as itself, which
** hndflt checks before anything is read, so every read stays in the span.
*/
#include "tessel/hender.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/rgmodel.h"
#include "records/serspn.h"

namespace hv {

namespace {

constexpr double PI = 3.14159265358979;

using Wvec = std::array<double, PHEND + 1>;

double dfor(double ratio) { return 4.0 / (PI * ratio * ratio); }

}  // namespace

void hndwts(double* w, int L) {
  assert(L >= 3 && L % 2 == 1 && L <= PHEND);
  const double n = (L + 3) / 2;
  const double n2 = n * n;
  const double den = 8.0 * n * (n2 - 1.0) * (4.0 * n2 - 1.0) * (4.0 * n2 - 9.0) * (4.0 * n2 - 25.0);
  for (int j = 0; j <= (L - 1) / 2; ++j) {
    const double j2 = static_cast<double>(j) * j;
    w[j + 1] = 315.0 * (n2 - j2) * ((n - 1.0) * (n - 1.0) - j2) * ((n + 1.0) * (n + 1.0) - j2) *
               (3.0 * n2 - 16.0 - 11.0 * j2) / den;
  }
}

double symflt(const double* x, int t, const double* w, int L) {
  double v = w[1] * x[t];
  for (int j = 1; j <= (L - 1) / 2; ++j) v += w[j + 1] * (x[t - j] + x[t + j]);
  return v;
}

void hndasy(int M, int L, const double* w, double* a, double D) {
  assert(M >= 1 && M < L && L <= PHEND);
  const int mid = (L + 1) / 2;
  auto u = [&](int i) { return w[std::abs(i - mid) + 1]; };
  const double c = (M + 1) / 2.0;
  double tail = 0.0, lin = 0.0;
  for (int j = M + 1; j <= L; ++j) {
    tail += u(j);
    lin += (j - c) * u(j);
  }
  const double m = M;
  const double slope = D / (1.0 + m * (m - 1.0) * (m + 1.0) * D / 12.0);
  for (int i = 1; i <= M; ++i) a[i] = u(i) + tail / m + (i - c) * slope * lin;
}

void endflt(double* y, const double* x, int i1, int i2, int L, double D) {
  assert(i2 - i1 + 1 >= L);
  Wvec w, a;
  hndwts(w.data(), L);
  const int half = (L - 1) / 2;
  for (int k = 1; k <= half; ++k) {
    const int M = half + k;
    hndasy(M, L, w.data(), a.data(), D);
    double lo = 0.0, hi = 0.0;
    for (int j = 0; j < M; ++j) {
      lo += a[static_cast<std::size_t>(M - j)] * x[i1 + j];
      hi += a[static_cast<std::size_t>(M - j)] * x[i2 - j];
    }
    y[i1 + k - 1] = lo;
    y[i2 - k + 1] = hi;
  }
}

void hndflt(double* y, const double* x, int i1, int i2, int L, double& ratio, bool lends,
            bool lmid) {
  assert(L >= 3 && L % 2 == 1 && y != x);
  if (L > i2 - i1 + 1 || L > PHEND) {
    writln(fmtstr("('ERROR: The ',i0,'-term Henderson filter is longer than the ',i0,' values')",
                  L, i2 - i1 + 1),
           filpool.scrunt, iounit.errunt, true);
    writln("       of the series with its backcasts and forecasts.", filpool.scrunt, iounit.errunt,
           false);
    abend();
    return;
  }
  if (!lmid) {
    Wvec w;
    hndwts(w.data(), L);
    for (int t = i1 + L / 2; t <= i2 - L / 2; ++t) y[t] = symflt(x, t, w.data(), L);
  }
  if (!lends) return;
  if (L == 7 && !adjopt.true7term) {
    // The two outermost values take the 5-term end weights at R = 0.001,
    // the third the symmetric 5-term average.
    ratio = 0.001;
    endflt(y, x, i1, i2, 5, dfor(ratio));
    Wvec w;
    hndwts(w.data(), 5);
    y[i1 + 2] = symflt(x, i1 + 2, w.data(), 5);
    y[i2 - 2] = symflt(x, i2 - 2, w.data(), 5);
    return;
  }
  assert(ratio > 0.0);
  endflt(y, x, i1, i2, L, dfor(ratio));
}

/*
** hendic: see hender.h.
**   trend out  the trend-cycle over pB..pE
**   x     in   the (preliminary) seasonally adjusted series over pB..pE
** The I/C ratio is the mean absolute period-to-period change of the
** irregular x / trend (x - trend unless working mode 0) over that of the
** preliminary trend, from the first interior point to the last observation
** with a preliminary value; 999.0 when the trend does not move.
*/
void hendic(double* trend, const double* x) {
  const int sp = rgmdsc.sp;
  const int pb = extpos.fbcpos, pl = extpos.lobpos, pe = extpos.lfcpos;
  const bool mult = adjopt.tslmod == 0;
  const bool qtr = sp == 4;
  const int lpre = sp + 1;
  adjopt.hlenus = lpre;
  double ratio = adjrea.trendic;
  hndflt(trend, x, pb, pe, lpre, ratio, false, false);
  if (runctl.errflg) return;

  const int h = lpre / 2;
  double cbar = 0.0, ibar = 0.0;
  for (int t = pb + h + 1; t <= pl - h; ++t) {
    const double c0 = trend[t - 1], c1 = trend[t];
    const double i0 = mult ? x[t - 1] / c0 : x[t - 1] - c0;
    const double i1 = mult ? x[t] / c1 : x[t] - c1;
    if (mult) {
      cbar += std::fabs(c1 - c0) / c0;
      ibar += std::fabs(i1 - i0) / i0;
    } else {
      cbar += std::fabs(c1 - c0);
      ibar += std::fabs(i1 - i0);
    }
  }

  const bool bpart = adjopt.tblprt == TPITER;  // the B iteration
  int len = lpre;
  if (fpeq(cbar, 0.0)) {
    adjopt.icrat = 999.0;
    if (adjopt.hendl <= 0 && !bpart) {
      len = qtr ? 7 : 23;
      adjrea.trendic = 4.5;
    }
  } else {
    adjopt.icrat = ibar / cbar;
    const double r = adjopt.icrat * 12.0 / sp;
    if (adjopt.hendl <= 0) {
      if (r < 1.0) {
        if (!qtr) {
          len = 9;
          adjrea.trendic = 1.0;
        }
      } else if (r >= 3.5 && !bpart) {
        len = qtr ? 7 : 23;
        adjrea.trendic = 4.5;
      }
    }
  }
  if (adjopt.hendl > 0) len = adjopt.hendl;
  adjopt.hlenus = len;
  hndflt(trend, x, pb, pe, len, adjrea.trendic, true, len == lpre);
}

}  // namespace hv
