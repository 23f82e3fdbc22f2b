/*
** Finite-sample Wiener-Kolmogorov estimation of the components (see
** wkest.h): the partial fractions of the three component filters, the
** filtered series in both directions, the exact end conditions as one
** small system per call, the recursions back to the start, the forecasts
** of the components, and the irregular, SA series and forecast
** discrepancy.  Work vectors are locals of each call; only the numerators
** g are left in vrnwk.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntab.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

constexpr int LDW = 60;  // leading dimension of the systems
using Wvec = std::array<double, PVWKE + 1>;

// Work of one estimation: the system, and per component and direction
// (trend-cycle forward, reversed, seasonal forward, reversed, third
// forward, reversed) the filtered series w and the recursion result x.
struct Wkwrk {
  std::array<double, LDW * LDW + 1> a;
  std::array<Wvec, 6> w, x;
};

void filter(const double* g, int m, const double* y, int nt, double* w);
void recurs(const double* phi, int nq, const double* th, int nb, int n, const double* r,
            Wkwrk& k);

using Gtab = std::array<std::array<double, PVWKM>, 3 + 1>;

// g(0..m-1) of each numerator c into gt rows 1..3: c(k) = sum th(l)
// g(k+l) + sum th(k+l) g(l), the three solved together; th holds m
// coefficients.
void solveg(const double* th, int m, const double* const c[3], Wkwrk& k, Gtab& gt) {
  std::fill(k.a.begin(), k.a.begin() + LDW * (m + 3) + 1, 0.0);
  auto at = [&k](int i, int j) -> double& { return k.a[static_cast<std::size_t>(i + (j - 1) * LDW)]; };
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) {
      double v = j <= i ? th[i - j] : 0.0;
      if (i + j >= m - 1) v += th[2 * m - 2 - i - j];
      at(i + 1, j + 1) = v;
    }
    for (int r = 0; r < 3; ++r) at(i + 1, m + 1 + r) = c[r][m - 1 - i];
  }
  mtxinv(k.a.data(), m, 3, LDW);
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < m; ++j)
      gt[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(m - 1 - j)] = at(j + 1, m + 1 + r);
}

// The estimation proper: numerators, the six filtered series of y and yr,
// end conditions and recursions, into k.x; r the AR rows' right-hand
// sides.
void wkcore(const double* y, const double* yr, const double* phi, int nq, const double* th,
            int nb, int m, int n, const double* const c[3], const double* r, Wkwrk& k, Gtab& gt) {
  solveg(th, m, c, k, gt);
  for (int cc = 0; cc < 3; ++cc) {
    const double* gc = gt[static_cast<std::size_t>(cc + 1)].data();
    filter(gc, m, y, n + nb - 1, k.w[static_cast<std::size_t>(2 * cc)].data());
    filter(gc, m, yr, n + nb - 1, k.w[static_cast<std::size_t>(2 * cc + 1)].data());
  }
  recurs(phi, nq, th, nb, n, r, k);
}

// w(t) = sum over k of g(k) y(t+k), t = 1..nt.
void filter(const double* g, int m, const double* y, int nt, double* w) {
  for (int t = 1; t <= nt; ++t) {
    double v = 0.0;
    for (int k = 0; k < m; ++k) v += g[k] * y[t + k];
    w[t] = v;
  }
}

// Steps of the end conditions and recursions for the six filtered series:
// x at n'+1..n'+K from the system (nb > 1), then back to 1; r the
// right-hand sides of the AR rows.
void recurs(const double* phi, int nq, const double* th, int nb, int n, const double* r,
            Wkwrk& k) {
  if (nb == 1) {
    for (int c = 0; c < 6; ++c)
      std::copy(k.w[static_cast<std::size_t>(c)].begin() + 1,
                k.w[static_cast<std::size_t>(c)].begin() + n + 1,
                k.x[static_cast<std::size_t>(c)].begin() + 1);
    return;
  }
  const int kk = nb + nq - 2, np = n + nb - nq;
  assert(kk + 6 <= LDW);
  std::fill(k.a.begin(), k.a.begin() + LDW * (kk + 6) + 1, 0.0);
  auto at = [&k](int i, int j) -> double& { return k.a[static_cast<std::size_t>(i + (j - 1) * LDW)]; };
  for (int i = 1; i <= nq - 1; ++i) {
    for (int l = 0; l <= nb - 1; ++l) at(i, i + l) = th[l];
    for (int c = 0; c < 6; ++c) at(i, kk + 1 + c) = k.w[static_cast<std::size_t>(c)][static_cast<std::size_t>(np + i)];
  }
  for (int i = nq; i <= kk; ++i) {
    for (int j = 0; j <= nq - 1; ++j) at(i, i - j) = phi[j];
    for (int c = 0; c < 6; ++c) at(i, kk + 1 + c) = r[c];
  }
  mtxinv(k.a.data(), kk, 6, LDW);
  for (int c = 0; c < 6; ++c) {
    double* x = k.x[static_cast<std::size_t>(c)].data();
    const double* w = k.w[static_cast<std::size_t>(c)].data();
    for (int i = 1; i <= kk; ++i) x[np + i] = at(i, kk + 1 + c);
    for (int t = np; t >= 1; --t) {
      double v = w[t];
      for (int l = 1; l <= nb - 1; ++l) v -= th[l] * x[t + l];
      x[t] = v;
    }
  }
}

// The forward part x continued by the AR recursion over t0..t1.
void arcont(const double* phi, int nq, int t0, int t1, double* x) {
  for (int t = t0; t <= t1; ++t) {
    double v = 0.0;
    for (int j = 1; j <= nq - 1; ++j) v -= phi[j] * x[t - j];
    x[t] = v;
  }
}

// The reversed part xr turned into forward time at the last nb times and
// continued for h = 1..nh over the values v(t) = y(t) for t <= nv, f(t -
// n) beyond: b(n+h) into b.
void revcont(const double* g, int m, const double* th, int nb, int n, const double* xr,
             const double* y, int nv, const double* f, int nh, double* b) {
  for (int t = n - nb + 1; t <= n; ++t) b[t] = xr[n + 1 - t];
  for (int h = 1; h <= nh; ++h) {
    const int t = n + h;
    double v = 0.0;
    for (int k = 0; k < m; ++k) {
      const int tk = t - k;
      v += g[k] * (tk <= nv ? y[tk] : f[tk - n]);
    }
    for (int l = 1; l <= nb - 1; ++l) v -= th[l] * b[t - l];
    b[t] = v;
  }
}

}  // namespace

void wkestm(double* z, double* zr, const double* phi, int nq, double* th, int nb,
            const double* ctc, const double* cs, const double* ct, int s, double& ctf,
            double& ctr, double* trend, double* seas, double* third, double* sa, double* irr,
            int nsar, int d, int bd, int& nf, double* f120, double* tf120, double* sf120,
            int trsw, double vthird, int imean, int tdstoc) {
  const Vrnpar& vp = vrnpar;
  const int n = vrnstr.nz;
  const int m = std::max(nb, nq);
  const int lx = std::max(nb + m - 2, nf);
  assert(nb >= 1 && nq >= 1 && m <= PVWKM && nb + nq <= 56);
  assert(n + lx <= PVSER && n + PVWKF <= PVWKE);
  const int nf0 = nf;
  // Working copy and mean.
  Wvec y{};
  std::copy(z + 1, z + n + lx + 1, y.begin() + 1);
  double mu = 0.0;
  const bool demean = d + bd == 0 && imean == 1;
  if (demean) {
    mu = srmean(n, z);
    for (int t = 1; t <= n + lx; ++t) {
      y[static_cast<std::size_t>(t)] -= mu;
      zr[t] -= mu;
    }
    for (int h = 1; h <= PVWKF; ++h) f120[h] -= mu;
    ctf = 0.0;
    ctr = 0.0;
  }
  for (int h = 1; h <= PVWKF; ++h) {
    tf120[h] = 0.0;
    sf120[h] = 0.0;
  }
  for (int j = nb; j < nq; ++j) th[j] = 0.0;
  // Partial fractions, filtered series, end conditions, recursions.
  Wkwrk wk;
  const double* const c[3] = {ctc, cs, ct};
  const double r[6] = {ctf / 2.0, ctr / 2.0, 0.0, 0.0, 0.0, 0.0};
  wkcore(y.data(), zr, phi, nq, th, nb, m, n, c, r, wk, vrnwk.gnum);
  vrnwk.ngnum = m;
  const auto& g = vrnwk.gnum;
  double* est[3] = {trend, seas, third};
  for (int cc = 0; cc < 3; ++cc) {
    const Wvec& xf = wk.x[static_cast<std::size_t>(2 * cc)];
    const Wvec& xr = wk.x[static_cast<std::size_t>(2 * cc + 1)];
    for (int t = 1; t <= n; ++t)
      est[cc][t] = xf[static_cast<std::size_t>(t)] + xr[static_cast<std::size_t>(n + 1 - t)];
    for (int t = n + 1; t <= n + nf; ++t) est[cc][t] = 0.0;
  }
  // Forecasts of the components.
  Wvec b{};
  auto fcst120 = [&](int cc, double* out120) {
    double* xf = wk.x[static_cast<std::size_t>(2 * cc)].data();
    const double* xr = wk.x[static_cast<std::size_t>(2 * cc + 1)].data();
    const double* gc = g[static_cast<std::size_t>(cc + 1)].data();
    if (2 * nb <= PVWKF) arcont(phi, nq, n + 2 * nb - 1, n + PVWKF, xf);
    revcont(gc, m, th, nb, n, xr, y.data(), n + nf, f120, PVWKF, b.data());
    for (int h = 1; h <= PVWKF; ++h) {
      const double v = xf[n + h] + b[static_cast<std::size_t>(n + h)];
      out120[h] = v;
      if (h <= nf) est[cc][n + h] = v;
    }
  };
  if (nsar > 1) fcst120(1, sf120);
  if (vrnwk.ntcar > 1) fcst120(0, tf120);
  const bool thirdq = vthird > 1e-10 && (trsw != 0 || vrnwk.ntrar > 1);
  if (thirdq) {
    double* xf = wk.x[4].data();
    const double* xr = wk.x[5].data();
    if (nf >= 2 * nb - 1) arcont(phi, nq, n + 2 * nb - 1, n + nf, xf);
    revcont(g[3].data(), m, th, nb, n, xr, y.data(), n + lx, f120, nf, b.data());
    for (int h = 1; h <= nf; ++h) third[n + h] = xf[n + h] + b[static_cast<std::size_t>(n + h)];
  }
  // Mean back.
  if (demean) {
    for (int t = 1; t <= n + nf; ++t) {
      trend[t] += mu;
      zr[t] += mu;
    }
    for (int h = 1; h <= PVWKF; ++h) {
      f120[h] += mu;
      tf120[h] += mu;
    }
  }
  // Irregular and SA series.
  if (nsar == 1)
    for (int t = 1; t <= n + nf; ++t) seas[t] = 0.0;
  for (int t = 1; t <= n; ++t) {
    irr[t] = vp.noadmiss == -1 ? 0.0 : z[t] - trend[t] - seas[t] - third[t];
    sa[t] = z[t] - seas[t] - (tdstoc == 1 ? third[t] : 0.0);
  }
  for (int t = n + 1; t <= n + nf; ++t) irr[t] = 0.0;
  // Forecasts of the preadjusted series: the discrepancy from the sum of
  // the component forecasts, less its centred moving average, to one
  // receiver; the trend-cycle's AR part takes the smooth rest below.
  if (vp.zindo != 0) {
    Wvec dd{};
    for (int t = n + 1; t <= n + nf; ++t) {
      double v = vrnwk.zlev[static_cast<std::size_t>(t)];
      if (vp.lam == 0) {
        v = std::log(v);
        f120[t - n] = v;
      }
      z[t] = v;
      dd[static_cast<std::size_t>(t)] = z[t] - (trend[t] + seas[t] + third[t] + irr[t]);
    }
    const int hs = s / 2;
    nf = nf0 - hs;
    const int rcv = nsar > 1 ? 1 : (tdstoc == 1 || !thirdq ? 3 : 2);  // 1 seas, 2 third, 3 irr
    auto dv = [&dd](int t) { return dd[static_cast<std::size_t>(t)]; };
    for (int t = n + 1; t <= n + nf0 - hs; ++t) {
      double mv;
      if (s == 3) {
        mv = rcv == 3 ? dv(t - 1) / 6.0 + dv(t) / 3.0 + dv(t + 1) / 6.0
                      : (dv(t - 1) + dv(t) + dv(t + 1)) / 3.0;
      } else {
        mv = (dv(t - hs) + dv(t + hs)) / (2.0 * s);
        for (int k = -hs + 1; k <= hs - 1; ++k) mv += dv(t + k) / s;
      }
      const double part = vrnwk.ntcar == 1 ? dv(t) : dv(t) - mv;
      if (rcv == 1)
        seas[t] += part;
      else if (rcv == 3)
        irr[t] = part;
      else
        third[t] += part;
    }
  }
  // Trend-cycle forecasts as the remainder.
  if (nf0 > 0) {
    double zmax = 0.0;
    for (int t = 1; t <= n; ++t) zmax = std::max(zmax, std::fabs(z[t]));
    const double tol = 1e-15 * zmax;
    for (int t = n + 1; t <= n + nf0; ++t) {
      double v = z[t] - seas[t] - third[t] - irr[t];
      if (std::fabs(v) < tol) v = 0.0;
      trend[t] = v;
      if (t - n <= PVWKF) {
        tf120[t - n] = v;
        sf120[t - n] = seas[t];
      }
      sa[t] = z[t] - seas[t] - (tdstoc == 1 ? third[t] : 0.0);
    }
  }
}

int cncext(double* x, double* xr, double& c, double& cr, int n) {
  Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  const int imean = v.imean, init = v.init;
  struct Keep {
    Vrnpar& v;
    int imean, init;
    ~Keep() {
      v.imean = imean;
      v.init = init;
    }
  } keep{v, imean, init};
  v.imean = 0;
  v.init = 2;  // the factors and the filtered series are rebuilt for the new data
  const int mq = v.mq, d = v.d, bd = v.bd;
  auto diffs = [&](const double* z) {
    for (int t = 1; t <= n; ++t) s.wser[static_cast<std::size_t>(t)] = z[t];
    int nw = n;
    for (int i = 0; i < bd; ++i) {
      for (int t = nw; t > mq; --t)
        s.wser[static_cast<std::size_t>(t)] -= s.wser[static_cast<std::size_t>(t - mq)];
      for (int t = 1; t <= nw - mq; ++t) s.wser[static_cast<std::size_t>(t)] = s.wser[static_cast<std::size_t>(t + mq)];
      nw -= mq;
    }
    for (int i = 0; i < d; ++i) {
      for (int t = 1; t <= nw - 1; ++t)
        s.wser[static_cast<std::size_t>(t)] =
            s.wser[static_cast<std::size_t>(t + 1)] - s.wser[static_cast<std::size_t>(t)];
      nw -= 1;
    }
    s.nw = nw;
  };
  const double sg = (d + bd) % 2 == 0 ? 1.0 : -1.0;
  std::array<double, PVSER + 1> res{};
  std::array<double, PVGEN + 1> gen{};
  std::array<double, PVEXT + 1> ext{};
  std::string text(PVTXT, ' ');
  const std::array<double, PVNPAR + 1> xs = s.xprev;  // calcfx rewrites xprev
  auto fcst = [&](double* z, double& cn, int mode) {
    const int nres = s.nw - s.pstar + s.qstar;
    double ssq = 0.0;
    int ier = 0;
    calcfx(s.nparm, xs.data(), ssq, nres, res.data(), ier, text, true);
    if (ier != 0) return 1;
    for (int t = 1; t <= nres; ++t) res[static_cast<std::size_t>(t)] /= s.detfac;
    const double wmean = srmean(s.nw, s.wser.data());
    int kg = 0, l = PVWKF, nf = 0;
    sxfcst(s.phist.data(), s.thst.data(), gen.data(), kg, z, n, wmean, res.data(), nres, mode,
           ssq / std::max(1, s.nw - s.pstar), 1, d, bd, 0, cn, l, -300, ext.data(), 0, nf);
    assert(nf >= PVWKF && n + nf <= PVWKE);
    return 0;
  };
  diffs(x);
  if (fcst(x, c, -1) != 0) return 1;
  for (int k = 1; k <= n; ++k) xr[k] = x[n + 1 - k];
  std::array<double, PVSER + 1> wk{};
  std::copy(s.wser.begin(), s.wser.begin() + s.nw + 1, wk.begin());
  for (int t = 1; t <= s.nw; ++t) s.wser[static_cast<std::size_t>(t)] = sg * wk[static_cast<std::size_t>(s.nw + 1 - t)];
  cr = sg * c;
  if (fcst(xr, cr, -2) != 0) return 1;
  return 0;
}

void cncwgt(int t0, double* x, int n, double& sa, double& tc, const double* ctc, const double* cs,
            const double* ct, int tdstoc) {
  const Vrnwk& v = vrnwk;
  const int nq = v.nphis, nb = v.nthes, m = std::max(nb, nq);
  assert(nb >= 1 && nq >= 1 && m <= PVWKM && nb + nq <= 56);
  assert(t0 >= 1 && t0 <= n && n + PVWKF <= PVSER && n + 2 * m <= PVWKE);
  Wvec xr{};
  double c = 0.0, cr = 0.0;
  if (cncext(x, xr.data(), c, cr, n) != 0) {
    sa = 0.0;
    tc = 0.0;
    return;
  }
  std::array<double, PVWKM> th{};
  std::copy(v.thes.begin(), v.thes.begin() + nb, th.begin());
  Wkwrk wk;
  Gtab gt{};
  const double* const num[3] = {ctc, cs, ct};
  const double r[6] = {c / 2.0, cr / 2.0, 0.0, 0.0, 0.0, 0.0};
  wkcore(x, xr.data(), v.phis.data(), nq, th.data(), nb, m, n, num, r, wk, gt);
  double est[3];
  for (int cc = 0; cc < 3; ++cc)
    est[cc] = wk.x[static_cast<std::size_t>(2 * cc)][static_cast<std::size_t>(t0)] +
              wk.x[static_cast<std::size_t>(2 * cc + 1)][static_cast<std::size_t>(n + 1 - t0)];
  sa = x[t0] - est[1] - (tdstoc == 1 ? est[2] : 0.0);
  tc = est[0];
}

void cncgph(const double* ctc, const double* cs, const double* ct, int n, int nf, int, int,
            int tdstoc, double* dtc, double* dsa) {
  constexpr double pi = 3.14159265358979323846;
  assert(n >= 1 && nf >= 1);
  std::vector<double> lam(static_cast<std::size_t>(nf + 2)), g2(static_cast<std::size_t>(nf + 1)),
      ph(static_cast<std::size_t>(nf + 1));
  std::vector<double> wsa(static_cast<std::size_t>(n)), wtc(static_cast<std::size_t>(n));
  // On the response grid's points (the same values, k pi / 1200; its last
  // point, pi, lands in the spare slot) the two responses read the
  // cosines built with the program.
  const bool grid = nf == PVFRQ;
  if (grid)
    frqgrd(lam.data() + 1);
  else
    for (int k = 0; k < nf; ++k) lam[static_cast<std::size_t>(k + 1)] = k * pi / nf;
  Wvec x{};
  for (int i = 0; i < n; ++i) {
    std::fill(x.begin(), x.begin() + n + PVWKF + 1, 0.0);
    x[static_cast<std::size_t>(n - i)] = 1.0;
    cncwgt(n, x.data(), n, wsa[static_cast<std::size_t>(i)], wtc[static_cast<std::size_t>(i)], ctc,
           cs, ct, tdstoc);
  }
  // Both filters' responses in one pass over the points (their gains and
  // phases are not kept).
  std::vector<double> g2t(static_cast<std::size_t>(nf + 1)), pht(static_cast<std::size_t>(nf + 1));
  const Fltgp f[2] = {{wsa.data(), g2.data(), ph.data(), dsa}, {wtc.data(), g2t.data(), pht.data(), dtc}};
  const bool notc = vrnwk.ntcar == 1;
  fltgpj(f, notc ? 1 : 2, n, lam.data(), nf, grid);
  if (notc) std::fill(dtc + 1, dtc + nf + 1, 0.0);
}

}  // namespace hv
