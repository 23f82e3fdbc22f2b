/*
** Extreme-value sigmas and weights, Cochran's test and the calendar-sigma
** map (see extval.h).
**
** Invariants: a weight is written only where the sigma of its group is
** not 0; during pass 2 a value that becomes extreme is marked -1, so that
** it still counts in the sigmas of the spans that follow, and every -1
** becomes 0 when extval ends; sigmas by year are written only inside
** 1 .. PSIGYR.
*/
#include "tessel/extval.h"

#include <array>
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "records/adjopt.h"
#include "records/rgmodel.h"
#include "util/numlib.h"

namespace hv {

namespace {

int period_of(int t, int sp) {
  const int p = t % sp;
  return p == 0 ? sp : p;
}

// Critical values of Cochran's test at 5 percent by degrees of freedom.
constexpr std::array<double, 41> COCHQ = {
    0.0,    0.9065, 0.7679, 0.6839, 0.6287, 0.5894, 0.5598, 0.5365, 0.5175, 0.5018, 0.4884,
    0.4769, 0.4668, 0.4579, 0.45,   0.443,  0.4365, 0.4307, 0.4254, 0.4205, 0.4159, 0.4118,
    0.4079, 0.4042, 0.4008, 0.3976, 0.3946, 0.3918, 0.3891, 0.3866, 0.3842, 0.3819, 0.3797,
    0.3776, 0.3756, 0.3737, 0.3719, 0.3702, 0.3685, 0.3669, 0.3654};
constexpr std::array<double, 41> COCHM = {
    0.0,    0.541,  0.3924, 0.3264, 0.288,  0.2624, 0.244,  0.2299, 0.2187, 0.2096, 0.202,
    0.1955, 0.19,   0.1851, 0.1808, 0.177,  0.1735, 0.1704, 0.1676, 0.165,  0.1627, 0.1605,
    0.1585, 0.1566, 0.1548, 0.1532, 0.1517, 0.1502, 0.1488, 0.1476, 0.1463, 0.1452, 0.1441,
    0.1431, 0.1421, 0.1411, 0.1402, 0.1393, 0.1385, 0.1377, 0.137};

// The weights of irr(a), irr(a + step), ... <= b for one sigma.
void weigh(const double* irr, int a, int b, int step, double sigma, double centre, int pass) {
  if (fpeq(sigma, 0.0)) return;
  const double lower = adjopt.sglow, upper = adjopt.sgupp;
  auto& w = extrec.xwgt;
  for (int t = a; t <= b; t += step)
    w[static_cast<std::size_t>(t)] =
        extwgt(irr[t], centre, sigma, upper, lower, pass, w[static_cast<std::size_t>(t)]);
}

void setsgy(int entry, double sigma) {
  if (entry >= 1 && entry <= PSIGYR) extrec.sigyr[static_cast<std::size_t>(entry)] = sigma;
}

}  // namespace

double sgwgt(double x) {
  const double a = std::fabs(x);
  if (a > 2.798) return 6.502;
  const double x2 = a * a;
  return x2 * (0.9249 + x2 * (0.0812 - 0.0119 * x2));
}

double extwgt(double x, double centre, double sigma, double upper, double lower, int pass,
              double w0) {
  const double z = std::fabs(x - centre) / sigma;
  if (z <= upper) {
    if (pass == 2 && z > lower) return (upper - z) / (upper - lower);
    return w0;
  }
  if (pass == 1) return 0.0;
  return w0 > 0.0 ? -1.0 : w0;
}

double sigirr(const double* irr, double centre, int i1, int i2, int step, int xtradj, int pass,
              int sp, int group) {
  assert(step >= 1);
  bool grouped = false;
  if (group > 0)
    for (int p = 1; p <= sp; ++p) grouped = grouped || adjopt.sigmavec[static_cast<std::size_t>(p)];
  const bool logs = xtradj == 2 || xtradj == 4;
  if (xtradj == 0) {
    // The root mean square of the deviations, summed as they are met (in
    // the order the kept deviations would be summed), none kept.
    double ss = 0.0;
    int n = 0;
    for (int t = i1; t <= i2; t += step) {
      if (grouped && adjopt.sigmavec[static_cast<std::size_t>(period_of(t, sp))] != (group == 1))
        continue;
      if (pass == 2 && fpeq(extrec.xwgt[static_cast<std::size_t>(t)], 0.0)) continue;
      const double e = irr[t] - centre;
      ss += e * e;
      ++n;
    }
    return n == 0 ? 0.0 : std::sqrt(ss / n);
  }
  std::array<double, PLEN + 1> d;
  int n = 0;
  for (int t = i1; t <= i2; t += step) {
    if (grouped && adjopt.sigmavec[static_cast<std::size_t>(period_of(t, sp))] != (group == 1))
      continue;
    if (pass == 2 && fpeq(extrec.xwgt[static_cast<std::size_t>(t)], 0.0)) continue;
    d[static_cast<std::size_t>(++n)] = logs ? std::log(irr[t]) : irr[t] - centre;
  }
  if (n == 0) return 0.0;
  double sigma = 0.0;
  // At most PLEN values: medabs' work vector always holds them.
  static_assert(PLEN <= PMDABS);
  double m = 0.0;
  if (!medabs(d.data(), n, m, filpool.scrunt, iounit.errunt)) return 0.0;
  if (logs) {
    const double s = m / 0.6745;
    const double e = std::exp(s * s);
    sigma = std::sqrt(e * (e - 1.0));
  } else {
    sigma = m / 0.6745;
  }
  if ((xtradj == 3 || xtradj == 4) && sigma > 0.0) {
    double rho = 0.0;
    for (int k = 1; k <= n; ++k) rho += sgwgt(std::fabs(d[static_cast<std::size_t>(k)]) / sigma);
    sigma = std::sqrt(sigma * sigma * rho / n);
  }
  return sigma;
}

/*
** extval: see extval.h.
**   irr     in  the irregular over i1..i2
**   i1, i2  in  the positions weighted
**   j1, j2  in  the positions the sigmas are computed from
** Five-year spans run from period 1 of the year of j1 (y0); the first
** span weighs i1 .. the end of its third year, each middle span its
** centre year, the last span the rest up to i2; with fewer than five full
** years one sigma from j1..j2 weighs i1..i2.
*/
void extval(const double* irr, int i1, int i2, int j1, int j2) {
  const int sp = rgmdsc.sp;
  assert(sp >= 1 && sp <= PSP && i1 >= 1 && i1 <= j1 && j1 <= j2 && j2 <= i2 && i2 <= PLEN);
  auto& w = extrec.xwgt;
  rngend(extrec.xwend, i2);
  for (int t = 1; t <= i2; ++t) w[static_cast<std::size_t>(t)] = 1.0;
  const double c = adjopt.tslmod == 0 ? 1.0 : 0.0;
  const int xtr = adjopt.xtradj;
  const int treat = adjopt.calsig;
  assert(treat == 0 || treat == 1 || treat == 2 || treat == 4);

  for (int pass = 1; pass <= 2; ++pass) {
    if (treat == 1 || treat == 2) {
      for (int p = j1; p < j1 + sp; ++p) {
        const int per = period_of(p, sp);
        const double sigma = sigirr(irr, c, p, j2, sp, xtr, pass, sp, 0);
        adjopt.irrsd[static_cast<std::size_t>(per)] = sigma;
        int first = i1 + (per - period_of(i1, sp) + sp) % sp;
        weigh(irr, first, i2, sp, sigma, c, pass);
      }
      for (auto& s : extrec.sigyr) s = DNOTST;
    } else if (treat == 4) {
      const double s1 = sigirr(irr, c, j1, j2, 1, xtr, pass, sp, 1);
      const double s2 = sigirr(irr, c, j1, j2, 1, xtr, pass, sp, 2);
      for (int per = 1; per <= sp; ++per)
        adjopt.irrsd[static_cast<std::size_t>(per)] =
            adjopt.sigmavec[static_cast<std::size_t>(per)] ? s1 : s2;
      for (int t = i1; t <= i2; ++t) {
        const double sigma = adjopt.irrsd[static_cast<std::size_t>(period_of(t, sp))];
        weigh(irr, t, t, 1, sigma, c, pass);
      }
      for (auto& s : extrec.sigyr) s = DNOTST;
    } else {
      const int y0 = (j1 - 1) / sp * sp + 1;
      const int f = j1 == y0 ? j1 : y0 + sp;
      const int lastfull = j2 - j2 % sp;
      const int l0 = f <= lastfull - 5 * sp + 1 ? ((j2 - 1) / sp + 1) * sp - 5 * sp + 1 : y0;
      auto centre = [&](int s) { return (s - 1) / sp + 1 + 2 + extrec.sgyoff; };
      double first = 0.0, last = 0.0;
      for (int s = y0; s <= l0; s += sp) {
        double sigma;
        if (y0 == l0) {
          sigma = sigirr(irr, c, j1, j2, 1, xtr, pass, sp, 0);
          weigh(irr, i1, i2, 1, sigma, c, pass);
        } else if (s == y0) {
          sigma = sigirr(irr, c, j1, f + 5 * sp - 1, 1, xtr, pass, sp, 0);
          weigh(irr, i1, y0 + 3 * sp - 1, 1, sigma, c, pass);
        } else if (s == l0) {
          sigma = sigirr(irr, c, lastfull - 5 * sp + 1, j2, 1, xtr, pass, sp, 0);
          weigh(irr, l0 + 2 * sp, i2, 1, sigma, c, pass);
        } else {
          sigma = sigirr(irr, c, s, s + 5 * sp - 1, 1, xtr, pass, sp, 0);
          weigh(irr, s + 2 * sp, s + 3 * sp - 1, 1, sigma, c, pass);
        }
        setsgy(centre(s), sigma);
        if (s == y0) first = sigma;
        last = sigma;
      }
      if (pass == 2) {
        for (int e = 1; e <= 3; ++e) setsgy(e, first);
        for (int e = 1; e <= 3; ++e) setsgy(centre(l0) + e, last);
      }
    }
  }
  for (int t = i1; t <= i2; ++t)
    if (fpeq(w[static_cast<std::size_t>(t)], -1.0)) w[static_cast<std::size_t>(t)] = 0.0;
}

void cochrn(const double* irr, int& result, int i1, int i2) {
  const int sp = rgmdsc.sp;
  assert(sp >= 1 && sp <= PSP);
  const double c = adjopt.tslmod == 0 ? 1.0 : 0.0;
  result = 0;
  double smax = 0.0, ssum = 0.0;
  int nmin = -1;
  for (int p = i1; p < i1 + sp; ++p) {
    int n = 0;
    double ss = 0.0;
    for (int t = p; t <= i2; t += sp) {
      ss += (irr[t] - c) * (irr[t] - c);
      ++n;
    }
    if (nmin < 0 || n < nmin) nmin = n;
    if (n == 0) continue;
    const double s2 = ss / n;
    smax = s2 > smax ? s2 : smax;
    ssum += s2;
  }
  const double stat = fpeq(ssum, 0.0) ? 0.0 : smax / ssum;
  int df = nmin - 1;
  if (df < 1) return;
  if (df > 40) df = 40;
  const double crit = sp == 4 ? COCHQ[static_cast<std::size_t>(df)] : COCHM[static_cast<std::size_t>(df)];
  result = stat >= crit ? 1 : 0;
}

/*
** fltmap: by s = a + b.  1: none (as read, or mapped before) -> (1, 0);
** 2: signif as read, or signif mapped before after a rejecting test ->
** (c, c); 3: all -> (1, 2); 4 -> (0, 0); any other -> (c, 2).  s = 0 is
** only reached by a signif whose earlier test did not reject, and is
** tested again as signif, so that signif keeps its meaning in the final
** pass after a first pass and in the stability re-runs.
*/
void fltmap(int a, int b, int& out1, int& out2, int c) {
  switch (a + b) {
    case 1: out1 = 1; out2 = 0; break;
    case 0:
    case 2: out1 = c; out2 = c; break;
    case 3: out1 = 1; out2 = 2; break;
    case 4: out1 = 0; out2 = 0; break;
    default: out1 = c; out2 = 2; break;
  }
}

}  // namespace hv

namespace hv {

// The records of extval.h, defined once here.
// Value-initialised: its weights, which have no initializer, start zero
// as well, so that the record is laid out by the loader instead of being
// written by a start-up constructor.
HV_CONSTINIT Extrec extrec{};

}  // namespace hv
