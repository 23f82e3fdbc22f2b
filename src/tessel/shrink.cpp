/*
** Shrinkage of the seasonal factors (see shrink.h).
**
** Invariants: sf is written only over pF..pL; every read lies in
** 1 .. min(pE + sp, PLEN), the span the seasonal factors are extended to.
*/
#include "tessel/shrink.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "hvlimits.h"
#include "records/serspn.h"

namespace hv {

namespace {

constexpr double PI = 3.14159265358979;

int period_of(int t, int sp) {
  const int p = t % sp;
  return p == 0 ? sp : p;
}

// Kernel weights K(j, i) at kwork[j + (i - 1) * PSP], and their averages
// by period W(f, j) at wavg[f + (j - 1) * PSP].
std::array<double, PSP * PLEN + 1> kwork;
std::array<double, PSP * PSP + 1> wavg;

}  // namespace

double nrmden(double x, double m, double v) {
  return std::exp(-(x - m) * (x - m) / (2.0 * v)) / std::sqrt(2.0 * PI * v);
}

void prsqdf(const double* si, double* sf, int ftype, int kind, int mode, int sp) {
  const int pb = extpos.fbcpos, pf = extpos.fobpos, pl = extpos.lobpos, pe = extpos.lfcpos;
  assert(sp >= 1 && sp <= PSP && pb >= 1 && pf <= pl && pl <= pe && pe <= PLEN);
  double s2 = 0.0;
  if (kind == 1) {
    double tot = 0.0;
    for (int p = pf; p < pf + sp; ++p) {
      int n = 0;
      double ss = 0.0;
      for (int t = p; t <= pl; t += sp) {
        ss += (si[t] - sf[t]) * (si[t] - sf[t]);
        ++n;
      }
      if (n > 1) tot += ss / (n - 1);
    }
    s2 = tot / sp;
  } else {
    double ss = 0.0;
    for (int t = pf; t <= pl; ++t) ss += (si[t] - sf[t]) * (si[t] - sf[t]);
    const int df = pl - pf + 1 - sp;
    if (df <= 0) return;
    s2 = ss / df;
  }
  double c;
  switch (ftype) {
    case 2: case 3: case 4: case 5: {
      const double l = ftype == 2 ? 3.0 : ftype == 3 ? 5.0 : ftype == 4 ? 9.0 : 15.0;
      c = (10.0 + 9.0 * (l - 2.0)) / (9.0 * l * l);
      break;
    }
    case 6: {
      // The stable filter is the mean of the n values of a period: the sum
      // of its squared weights is 1/n, n the fewest values of a period in
      // the span the filter ran over.
      const int n = (pe - pb + 1) / sp;
      if (n < 1) return;
      c = 1.0 / n;
      break;
    }
    case 7: c = 1.0 / 3.0; break;
    default:
      assert(false && "prsqdf: no seasonal filter type");
      return;
  }
  const double v = c * s2;
  if (!(v > 0.0)) return;
  if (kind == 1) shkglb(sf, v, sp, mode);
  else locshk(sf, v, sp);
}

/*
** shkglb: the factors laid out in whole years from the year of pF to the
** year of pL (a period of the first year before pF reads sf there when it
** is at or after pB, else one year on; after pL likewise up to pE, else
** one year back).  Year k's spread s_k = max(0, sum (Y - c0)^2/(sp - 1) - v)
** gives the weight lambda_k = ((sp - 3)/(sp - 1)) v / (v + s_k) towards
** c0 (0 additive, else 1).
*/
void shkglb(double* sf, double v, int sp, int mode) {
  const int pb = extpos.fbcpos, pf = extpos.fobpos, pl = extpos.lobpos, pe = extpos.lfcpos;
  assert(sp >= 2 && v > 0.0);
  const double c0 = mode == 1 ? 0.0 : 1.0;
  const int ylo = (pf - 1) / sp, yhi = (pl - 1) / sp;
  std::array<double, PSP + 1> y;
  for (int k = ylo; k <= yhi; ++k) {
    double ss = 0.0;
    for (int j = 1; j <= sp; ++j) {
      const int t = k * sp + j;
      double val;
      if (t < pf) val = t >= pb ? sf[t] : sf[t + sp];
      else if (t > pl) val = t <= pe ? sf[t] : sf[t - sp];
      else val = sf[t];
      y[static_cast<std::size_t>(j)] = val;
      ss += (val - c0) * (val - c0);
    }
    const double sk = std::max(0.0, ss / (sp - 1) - v);
    const double lam = (static_cast<double>(sp) - 3.0) / (sp - 1) * v / (v + sk);
    for (int j = 1; j <= sp; ++j) {
      const int t = k * sp + j;
      if (t >= pf && t <= pl)
        sf[t] = (1.0 - lam) * y[static_cast<std::size_t>(j)] + lam * c0;
    }
  }
}

/*
** locshk: with h = sp/2, the kernel K(j, i) = nrmden(X(i), X(i - h + j - 1), v)
** over the year of consecutive positions around i (i at j = h + 1),
** normalised to sum 1, for i = pF + h .. pL; W(f, j) the mean of K(j, .)
** over the positions of period f; each factor of pF..pL becomes
** sum_j X(q_j) W(f, j), q_j = t - h + j - 1 moved one year on when before
** pF.  X is the factors as they were on entry.
*/
void locshk(double* sf, double v, int sp) {
  const int pf = extpos.fobpos, pl = extpos.lobpos, pe = extpos.lfcpos;
  assert(sp >= 1 && sp <= PSP && v > 0.0);
  const int h = sp / 2;
  const int xend = std::min(pe + sp, PLEN);
  assert(pl + sp - 1 - h <= xend && pl >= pf + h + sp - 1);
  std::array<double, PLEN + 1> x;
  for (int t = 1; t <= xend; ++t) x[static_cast<std::size_t>(t)] = sf[t];
  auto K = [&](int j, int i) -> double& { return kwork[static_cast<std::size_t>(j + (i - 1) * PSP)]; };
  auto W = [&](int f, int j) -> double& { return wavg[static_cast<std::size_t>(f + (j - 1) * PSP)]; };
  for (int i = pf + h; i <= pl; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= sp; ++j) {
      K(j, i) = nrmden(x[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i - h + j - 1)], v);
      sum += K(j, i);
    }
    for (int j = 1; j <= sp; ++j) K(j, i) /= sum;
  }
  for (int i = pf + h; i <= pf + h + sp - 1; ++i) {
    const int f = period_of(i, sp);
    for (int j = 1; j <= sp; ++j) {
      double s = 0.0;
      int n = 0;
      for (int ii = i; ii <= pl; ii += sp) {
        s += K(j, ii);
        ++n;
      }
      W(f, j) = n > 0 ? s / n : 0.0;
    }
  }
  for (int t = pf; t <= pl; ++t) {
    const int f = period_of(t, sp);
    double yv = 0.0;
    for (int j = 1; j <= sp; ++j) {
      int q = t - h + j - 1;
      if (q < pf) q += sp;
      yv += x[static_cast<std::size_t>(q)] * W(f, j);
    }
    sf[t] = yv;
  }
}

}  // namespace hv
