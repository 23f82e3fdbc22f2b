/*
** mstats: the monitoring statistics M1 to M11 of the moving-average
** adjustment and their weighted mean Q, with and without M2 (see
** f2stat.h).
**
** Invariants: on return the first nmstat statistics of mqrec lie in
** [0, 3] (a statistic that is not a number counts as 3, so Q and its
** verdict stay defined); Q weighs M1 .. M11 by 10, 11, 10, 8, 11, 10, 18,
** 7, 7, 4, 4, M6 only with the 3x5 switch and not for the trend type, and
** without M8 .. M11 their weights go to M7, M1 and M2.
*/
#include <algorithm>
#include <array>
#include <cmath>

#include "core/vecutl.h"
#include "records/adjopt.h"
#include "records/f2rec.h"
#include "records/mqrec.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/tstrec.h"
#include "tessel/f2stat.h"

namespace hv {

namespace {

constexpr std::array<double, NMSTAT + 1> WEIGHT{0.0, 10.0, 11.0, 10.0, 8.0, 11.0, 10.0,
                                                18.0, 7.0, 7.0, 4.0, 4.0};

// v clipped to [0, 3]; not a number counts as 3.
double clip3(double v) {
  if (std::isnan(v)) return 3.0;
  return std::clamp(v, 0.0, 3.0);
}

// M8 .. M11 from the normalised factors w(p1 .. p3) (see the contract).
void seasonal_stats(const double* w, int p1, int p3, int sp, std::array<double, NMSTAT + 1>& m) {
  double s8 = 0.0, s9 = 0.0, s10 = 0.0, s11 = 0.0;
  int n8 = 0, n10 = 0, n11 = 0;
  for (int t0 = p1; t0 < p1 + sp && t0 <= p3; ++t0) {
    int pairs = 0;
    int last = t0;
    for (int t = t0; t + sp <= p3; t += sp) {
      s8 += std::fabs(w[t + sp] - w[t]);
      ++n8;
      ++pairs;
      last = t + sp;
    }
    if (pairs > 0) s9 += std::fabs(w[last] - w[t0]) / pairs;
    const int a = last - 2 * sp, b = last - 5 * sp;
    if (b >= p1) {
      s11 += std::fabs(w[a] - w[b]) / 3.0;
      ++n11;
      for (int t = b; t <= b + 2 * sp; t += sp) {
        s10 += std::fabs(w[t + sp] - w[t]);
        ++n10;
      }
    }
  }
  m[8] = n8 > 0 ? 10.0 * (s8 / n8) : 0.0;
  m[9] = 10.0 * (s9 / sp);
  if (n11 != 0) {
    m[10] = 10.0 * (s10 / n10);
    m[11] = 10.0 * (s11 / n11);
  } else {
    m[10] = m[11] = 0.0;
  }
}

}  // namespace

void mstats(const double* s, int& nfail) {
  const int sp = sermap.speriod;
  const int f = std::max(1, 12 / sp);
  const int p1 = extpos.fbcpos >= 1 ? extpos.fbcpos : extpos.fobpos;
  const int p3 = extpos.lobpos;
  const int n = p3 - p1 + 1;
  const int typ = adjopt.adjtyp;
  auto& m = mqrec.mstat;
  const F2rec& r = f2rec;
  const auto k = static_cast<std::size_t>(std::max(1, sp / 4));

  // M1 .. M5 and M7 from the summary measures and the seasonality tests.
  m[1] = 10.0 * r.ib[k] / (1.0 - r.pb[k]);
  m[2] = 10.0 * r.vi / std::fabs(100.0 - r.vp);
  m[3] = (f * r.icfin - 1.0) / 2.0;
  m[4] = std::fabs(3.0 * (n - 1) / r.adri - 2.0 * n + 1.0) / (2.577 * std::sqrt(1.6 * n - 2.9));
  const int mc = r.mcd;
  double g;
  if (mc <= 1) {
    // An infinite g (equal ratios at spans 1 and 2) is limited like any
    // other value.
    g = (r.icr[1] - 1.0) / (r.icr[1] - r.icr[2]) + 1.0;
    if (!std::isnan(g)) g = std::clamp(g, 0.5, 1.0);
  } else {
    const double d = r.icr[static_cast<std::size_t>(mc - 1)] - r.icr[static_cast<std::size_t>(mc)];
    if (mc == sp && (d < 0.0 || fpeq(d, 0.0)))
      g = 15.5 * f;
    else
      g = (r.icr[static_cast<std::size_t>(mc)] - 1.0) / d + mc;
  }
  m[5] = (f * g - 0.5) / 5.0;
  mqrec.nyrs = n / sp;
  m[7] = std::sqrt((tstrec.t1 + tstrec.t2) / 2.0);

  // M6 and the statistics of the seasonal factors.
  bool m6 = false;
  mqrec.nmstat = 7;
  if (typ < 2) {
    m[6] = std::fabs(r.isfin - 4.0) / 2.5;
    m6 = true;
    if (mqrec.nyrs > 5 && mqrec.stbsw == 0) {
      mqrec.nmstat = 11;
      const int mode = adjopt.tslmod;
      const double sig = rmsdev(s, p1, p3, 1, 2 - mode);
      double* w = tslwrk.data();
      const double centre = 1.0 - mode;
      for (int t = p1; t <= p3; ++t) w[t] = (s[t] - centre) / sig;
      seasonal_stats(w, p1, p3, sp, m);
    }
  }

  // Q and Q without M2.
  double sum = 0.0, wsum = 0.0;
  int fails = 0;
  for (int i = 1; i <= NMSTAT; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (i <= mqrec.nmstat) {
      if (i == 6 && !m6) continue;
      m[u] = clip3(m[u]);
      if (m[u] >= 1.0) ++fails;
      if (i == 6 && (mqrec.fsb35 == 0 || typ == 2)) continue;
      sum += WEIGHT[u] * m[u];
    } else if (i == 8 || i == 9) {
      sum += 7.0 * m[7];
    } else if (i == 10) {
      sum += 4.0 * m[1];
    } else if (i == 11) {
      sum += 4.0 * m[2];
    }
    wsum += WEIGHT[u];
  }
  const double c = mqrec.nmstat == 11 ? 11.0 : 15.0;
  mqrec.qstat = sum / wsum;
  mqrec.q2stat = (sum - c * m[2]) / (wsum - c);
  mqrec.nmfail = fails;
  nfail = fails;
}

}  // namespace hv
