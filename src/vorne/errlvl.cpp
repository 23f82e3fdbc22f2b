/*
** The bias corrections of a log decomposition brought back to levels:
** errlvl makes every year's mean of the SA series and of the trend-cycle
** that of the series, erryrs measures how far the overall correction
** leaves the SA series from the series year by year (sxlvl.h).
**
** Both read forecasts by horizon only up to the count filled (nfc): a
** period past it adds nothing to its year's mean and is not corrected,
** and no series position past PVSER is written.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "vorne/sxlvl.h"

namespace hv {

namespace {

// The correction of the periods p = 0..mq-1 of one year of level d and
// change dl, after the previous change pv (ramp: the change continues
// the previous one or both are nil; tent otherwise, and always a ramp
// when there is no previous change).  A year of one period takes d.
void yshape(double d, double dl, double pv, bool first, int mq, double* c) {
  const bool ramp = first || mq == 1 || (dl > 0.0 && pv > 0.0) || (dl < 0.0 && pv < 0.0) ||
                    (fpeq(dl, 0.0) && fpeq(pv, 0.0));
  if (ramp) {
    for (int p = 0; p < mq; ++p) c[p] = d + dl / 2.0 - (p + 1) * dl / (mq + 1);
    return;
  }
  // The rise per period over half a year (a real half for odd mq), and
  // the middle period m.
  const int m = mq / 2;
  const double a = dl / (mq / 2.0 + 1.0);
  for (int p = 0; p < m; ++p) c[p] = d - dl / 2.0 + (p + 1) * a;
  c[m] = c[m - 1];
  for (int p = m + 1; p < mq; ++p) c[p] = c[p - 1] - a;
}

}  // namespace

void errlvl(double* fx59, double* fs59, double* ft59, double* tcmp, double* scmp,
            const double* xser, double* trcmp, double* icmp, double* sacmp, int mq, int nf,
            int seasin, bool notr, int nz, int per, int nfc) {
  assert(mq >= 1 && mq <= PVLMQ && per >= 1 && per <= mq && nz >= 1 && nf >= 0);
  assert(nz + nf <= PVSER && nfc >= 0 && nfc <= PVEXT);
  const int n = nz + nf;
  // 1. Levels.  The series' levels are local: the caller's logs stay.
  Lvser x{};
  for (int t = 1; t <= n; ++t) {
    const auto i = static_cast<std::size_t>(t);
    x[i] = std::exp(xser[t]);
    tcmp[t] = std::exp(tcmp[t]);
    sacmp[t] = std::exp(sacmp[t]);
    trcmp[t] = 100.0 * std::exp(trcmp[t]);
  }
  for (int h = 1; h <= nfc; ++h) {
    fx59[h] = std::exp(fx59[h]);
    ft59[h] = std::exp(ft59[h]);
    // Without a seasonal component the SA forecasts are those of the series.
    fs59[h] = seasin > 1 ? fx59[h] / std::exp(fs59[h]) : fx59[h];
  }

  // 2. The years and their means.
  const int d0 = per == 1 ? 0 : mq + 1 - per;
  const int kk = std::max(0, nz - d0) / mq + nf / mq + 3;
  // Years at most: one a period (mq 1), two forecast years and one more.
  constexpr int PVKYR = PVSER + 3;
  std::array<double, PVKYR + 1> dsa{}, dtc{};
  assert(kk <= PVKYR);
  // value(t): the series, SA and trend-cycle at period t, false past nfc.
  auto value = [&](int t, double& vx, double& vs, double& vt) {
    if (t <= nz) {
      vx = x[static_cast<std::size_t>(t)];
      vs = sacmp[t];
      vt = tcmp[t];
      return true;
    }
    const int h = t - nz;
    if (h > nfc) return false;
    vx = fx59[h];
    vs = fs59[h];
    vt = ft59[h];
    return true;
  };
  for (int k = 0; k < kk; ++k) {
    double sx = 0.0, ss = 0.0, st = 0.0;
    for (int p = 1; p <= mq; ++p) {
      double vx, vs, vt;
      if (value(d0 + k * mq + p, vx, vs, vt)) {
        sx += vx;
        ss += vs;
        st += vt;
      }
    }
    dsa[static_cast<std::size_t>(k)] = (sx - ss) / mq;
    dtc[static_cast<std::size_t>(k)] = (sx - st) / mq;
  }
  double hsa = 0.0, htc = 0.0, ltc = 0.0;
  if (d0 > 0) {
    double sx = 0.0, ss = 0.0, st = 0.0;
    for (int t = 1; t <= d0; ++t) {
      sx += x[static_cast<std::size_t>(t)];
      ss += sacmp[t];
      st += tcmp[t];
    }
    hsa = (sx - ss) / d0 - dsa[0];
    htc = (sx - st) / d0 - dtc[0];
    ltc = (sx - st) / d0;
  }

  // 3. The correction of period q (from 0) counted from the first complete
  // year, by its year's shape.
  std::array<double, PVLMQ> shp{};
  auto corr = [&](const auto& dd, double h0, int q, int& ky) {
    const int k = q / mq;
    if (k != ky) {
      const double d = dd[static_cast<std::size_t>(k)];
      const double dl = d - dd[static_cast<std::size_t>(k + 1)];
      const double pv = k >= 1 ? dd[static_cast<std::size_t>(k - 1)] - d : h0;
      yshape(d, dl, pv, k == 0 && d0 == 0, mq, shp.data());
      ky = k;
    }
    return shp[static_cast<std::size_t>(q % mq)];
  };

  // 5. Where the corrections end: not past the forecasts filled, nor past
  // the series arrays.
  int esa = (kk - 1) * mq, etc = esa;
  if (seasin == 1) {
    const int w = nf / mq + 3;
    esa = (kk - 1 - w) * mq;
    if (notr) etc = esa;
  }
  esa = std::min({esa, nz + nfc, PVSER});
  etc = std::min(etc, nz + nfc);

  // 6. The SA series.
  int ky = -1;
  for (int t = d0 + 1; t <= esa; ++t) {
    const double base = t <= nz ? sacmp[t] : fs59[t - nz];
    sacmp[t] = base + corr(dsa, hsa, t - d0 - 1, ky);
  }

  // 4 and 7. The trend-cycle before smoothing, then its moving average.
  const int e = etc;
  std::array<double, PVSER + 3 * PVLMQ + 1> av{};
  if (e >= 1) {
    for (int i = 0; i < std::min(d0, e); ++i) {
      double v = tcmp[i + 1];
      if (d0 > 1) v += ltc + htc * ((d0 - 1) / 2.0 - i) / (2.0 * (d0 / 2));
      av[static_cast<std::size_t>(i + 1)] = v;
    }
    ky = -1;
    for (int t = d0 + 1; t <= e; ++t) {
      const double base = t <= nz ? tcmp[t] : ft59[t - nz];
      av[static_cast<std::size_t>(t)] = base + corr(dtc, htc, t - d0 - 1, ky);
    }
    auto a = [&](int t) { return av[static_cast<std::size_t>(t)]; };
    auto put = [&](int t, double v, bool series) {
      if (series && t <= n) tcmp[t] = v;
      if (t > nz && t - nz <= nfc) ft59[t - nz] = v;
    };
    for (int t = 1; t <= e - 2; ++t) {
      double v;
      if (t == 1)
        v = a(1);
      else if (mq == 12 && t == 2)
        v = (a(1) + a(2) + a(3)) / 3.0;
      else if (mq == 12)
        v = (a(t - 2) + a(t - 1) + a(t) + a(t + 1) + a(t + 2)) / 5.0;
      else
        v = (a(t - 1) + a(t) + a(t + 1)) / 3.0;
      put(t, v, true);
    }
    // The last two go to the forecasts only; inside the sample (no
    // seasonal and no transitory component) the trend-cycle takes them.
    if (e >= 2) put(e - 1, e >= 3 ? (a(e - 2) + a(e - 1) + a(e)) / 3.0 : a(e - 1), e - 1 <= nz);
    put(e, a(e), e <= nz);
    for (int t = std::max(e, nz + 1); t <= std::min(n, nz + nfc); ++t) ft59[t - nz] = tcmp[t];
  }

  // 8. The SA forecasts from the corrected SA series, where it was formed.
  const int last = std::min({(kk - 1) * mq, std::max(esa, n), nz + nfc, PVSER});
  for (int h = 1; h <= last - nz; ++h) fs59[h] = sacmp[nz + h];

  // 9. Seasonal and irregular from the corrected components.
  for (int t = 1; t <= n; ++t) {
    scmp[t] = 100.0 * x[static_cast<std::size_t>(t)] / sacmp[t];
    icmp[t] = 100.0 * sacmp[t] / (trcmp[t] * tcmp[t] / 100.0);
  }
}

void erryrs(int mq, int nf, const double* xorig, const double* xser, const double* scmp,
            const double* fx59, const double* fs59, double ba, double& chk, int seasin, int nobs,
            int per, int nfc) {
  assert(mq >= 1 && per >= 1 && per <= mq && nobs >= 1 && nf >= 0);
  const int r = per == 1 ? 0 : mq + 1 - per;
  const int ny = std::max(0, nobs - r) / mq + nf / mq + 1;
  const int kmax = std::min(nfc, 120);
  double dsum = 0.0, msum = 0.0;
  for (int y = 1; y <= ny; ++y) {
    double sx = 0.0, sa = 0.0;
    for (int t = r + (y - 1) * mq + 1; t <= r + y * mq; ++t) {
      if (t <= nobs) {
        sx += xorig[t];
        sa += std::exp(xser[t]) / (std::exp(scmp[t]) / ba);
      } else if (t - nobs <= kmax) {
        const int k = t - nobs;
        const double xf = std::exp(fx59[k]);
        sx += xf;
        sa += seasin == 1 ? xf / std::exp(fs59[k]) : xf / (std::exp(fs59[k]) / ba);
      }
    }
    dsum += std::fabs(sx / mq - sa / mq);
    msum += sa / mq;
  }
  const double d = dsum / ny;
  double m = msum / ny;
  if (std::fabs(m) < 1e-8) m = 1e-6;
  chk = 100.0 * d / m;
}

}  // namespace hv
