/*
** Standard errors of growth rates: the forecast-error covariances of a
** component and of the series for the next year, and the error variances
** of the rates of the trend-cycle and SA estimates built from them.
*/
#include "vorne/fsdgrw.h"
#include "hvlimits.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "util/numlib.h"
#include "vorne/fsdtop.h"

namespace hv {

HV_CONSTINIT Fsdgrw fsdgrw;

namespace {

void clear(Fsdgrw& g) {
  for (auto* a : {&g.r11, &g.r1s}) a->fill(0.0);
  for (auto* a : {&g.s11sa, &g.s11t, &g.s1ssa, &g.s1st}) a->fill(0.0);
  g.acc.fill(0.0);
  g.cen.fill(0.0);
  g.fct.fill(0.0);
  g.k1 = g.k2 = 0;
}

// Work matrices of the forecast covariances (module storage: they grow to
// the largest series met).
struct Grwwrk {
  Fsmat dm, dmi, q, p, t1, t2, g, t3, t4, t5, t6, t7;
  Fsdtop sv, svsa, sw;  // factored: the solves of the trend-cycle's, the SA series' and the series' forecasts
  Fsmat fct, fcs, xt, xs, fy;
  std::vector<double> v;  // a row of G, then of G E
};
// Made on first use: built at start-up, its empty matrices would take
// heap blocks and write its pages in every run that never needs them.
Grwwrk& grw() {
  static Grwwrk w;
  return w;
}

// Q and P of the extended differencing of degree k: D maps the last k
// values and the next s values of a component to those k values and its s
// future differences; Q and P are the rows of D^-1 that give the future
// values from the future differences (Q) and the last values (P).  False
// when D cannot be inverted.
bool qpmat(int k, int s, const Fsband& dl, Fsmat& q, Fsmat& p) {
  const int o = s + k;
  Grwwrk& w = grw();
  fsfit(w.dm, o, o);
  w.dm.dim = {0, o, o};
  std::fill(w.dm.a.begin(), w.dm.a.begin() + o * o + 1, 0.0);
  for (int i = 1; i <= k; ++i) fsat(w.dm, i, i) = 1.0;
  for (int j = 1; j <= s; ++j)
    for (int t = 0; t <= k; ++t) fsat(w.dm, k + j, j + t) = dl.f[static_cast<std::size_t>(t + 1)];
  fsfit(w.dmi, o, o);
  mxpinv(w.dm.a.data(), w.dm.dim.data(), w.dmi.a.data(), w.dmi.dim.data());
  if (w.dmi.dim[1] != o || w.dmi.dim[2] != o) return false;
  fsfit(q, s, s);
  subblk(w.dmi.a.data(), w.dmi.dim.data(), k + 1, k + s, k + 1, k + s, q.a.data(), q.dim.data());
  if (k > 0) {
    fsfit(p, s, k);
    subblk(w.dmi.a.data(), w.dmi.dim.data(), k + 1, k + s, 1, k, p.a.data(), p.dim.data());
  } else {
    p.dim = {0, 0, 0};
  }
  return true;
}

// b := a S^-1 (r x m), row by row, for S factored (sg.ok, sg.m = m);
// empty when a is empty or does not fit.
void rowsol(const Fsdtop& sg, const Fsmat& a, Fsmat& b) {
  b.dim = {0, 0, 0};
  if (!sg.ok || fsempty(a) || a.dim[2] != sg.m) return;
  Grwwrk& w = grw();
  const int r = a.dim[1], m = a.dim[2];
  fsfit(b, r, m);
  b.dim = a.dim;
  w.v.assign(static_cast<std::size_t>(m) + 1, 0.0);
  for (int i = 1; i <= r; ++i) {
    for (int t = 1; t <= m; ++t) w.v[static_cast<std::size_t>(t)] = fsat(a, i, t);
    sigsol(sg, w.v.data());
    for (int t = 1; t <= m; ++t) fsat(b, i, t) = w.v[static_cast<std::size_t>(t)];
  }
}

// c := Q (F - C S^-1 C') Q', the forecast errors of the differences
// carried to the values; (0, 0) when a piece is empty.
void innov(const Fsmat& q, const Fsmat& f, const Fsmat& c, const Fsdtop& sg, Fsmat& out) {
  Grwwrk& w = grw();
  rowsol(sg, c, w.t3);
  mul_abt(c, w.t3, w.t4);
  if (fsempty(w.t4) || w.t4.dim != f.dim) {
    out.dim = {0, 0, 0};
    return;
  }
  fsfit(w.t5, f.dim[1], f.dim[2]);
  w.t5.dim = f.dim;
  for (int j = 1; j <= f.dim[2]; ++j)
    for (int i = 1; i <= f.dim[1]; ++i) fsat(w.t5, i, j) = fsat(f, i, j) - fsat(w.t4, i, j);
  mul_abat(q, w.t5, out);
}

}  // namespace

void clrgrw() { clear(fsdgrw); }

void dgmat1(int n, int k, int s, const Fsband& dl, Fsderc& e, const Fsdtop& sg, const Fsmat& f,
            const Fsmat& c, Fsmat& fc, Fsmat& x) {
  fc.dim = {0, 0, 0};
  x.dim = {0, 0, 0};
  Grwwrk& w = grw();
  if (!e.ok || e.n != n || !sg.ok || fsempty(f) || fsempty(c)) return;
  if (!qpmat(k, s, dl, w.q, w.p)) return;
  // G: the weights that give the forecasts of the next s values from the
  // sample, Q C S^-1 Delta plus P on the last k values.
  mul_ab(w.q, c, w.t1);
  rowsol(sg, w.t1, w.t2);
  mul_af(w.t2, dl, w.g);
  if (w.g.dim[1] != s || w.g.dim[2] != n) return;
  for (int j = 1; j <= k; ++j)
    for (int i = 1; i <= s; ++i) fsat(w.g, i, n - k + j) += fsat(w.p, i, j);
  // X = G E, row by row: E G' one solve a row of G (E is symmetric);
  // then G E G' = X G'.
  fsfit(x, s, n);
  x.dim = {0, s, n};
  std::vector<double>& v = w.v;
  v.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= s; ++i) {
    for (int t = 1; t <= n; ++t) v[static_cast<std::size_t>(t)] = fsat(w.g, i, t);
    ersol(e, v.data());
    for (int t = 1; t <= n; ++t) fsat(x, i, t) = v[static_cast<std::size_t>(t)];
  }
  mul_abt(x, w.g, w.t7);
  innov(w.q, f, c, sg, w.t6);
  add_mat(w.t7, w.t6, fc);
  if (fsempty(fc)) x.dim = {0, 0, 0};
}

void dgmat2(int n, int d, int s, const Fsband& dl, const Fsdtop& sw, const Fsmat& fw,
            const Fsmat& cw, Fsmat& fc) {
  (void)n;
  fc.dim = {0, 0, 0};
  Grwwrk& w = grw();
  if (!sw.ok || fsempty(fw) || fsempty(cw)) return;
  if (!qpmat(d, s, dl, w.q, w.p)) return;
  innov(w.q, fw, cw, sw, fc);
}

void dgcalc(int n, int ds, int dn, int s, int pos, const Fsdmdl& mdl, Fsdmat& mat,
            const Fsdlag& lag, double sda, Fsdgrw& out) {
  assert(n >= 1 && n <= PFSOBS && s >= 1 && s <= PFSSP && pos >= 1 && pos <= s);
  Grwwrk& w = grw();
  const int m = std::min(n, 60);
  const int t0 = n - m + 1;  // the first time the error models cover
  const double s2 = sda * sda;
  int mm = 8;
  if (s == 4) mm = 12;
  else if (s == 6) mm = 18;
  else if (s == 12) mm = 36;

  // Forecast covariances: of the series, of the trend-cycle and of the SA
  // series.
  const Fsdcvm& cv = mat.cov;
  Fsdpq pq;
  fsdpq(mdl, ds, dn, pq);
  mktopm(cv.sw, pq.w, pq.qw, true, w.sw);
  mktopm(cv.sv, pq.v, pq.qv, true, w.sv);
  mktopm(cv.svsa, pq.sa, pq.qsa, true, w.svsa);
  dgmat2(n, ds + dn, s, mat.dif.dl, w.sw, cv.swss, cv.swsm, w.fy);
  dgmat1(n, dn, s, mat.dif.dn, mat.ert, w.sv, cv.svss, cv.svsm, w.fct, w.xt);
  dgmat1(n, dn, s, mat.dif.dn, mat.ers, w.svsa, cv.svsass, cv.svsasm, w.fcs, w.xs);

  // V(i, j), i < j, of component c.
  auto vv = [&](int c, int i, int j) -> double {
    const Fsderc& e = c == FLTRN ? mat.ert : mat.ers;
    const Fsmat& fc = c == FLTRN ? w.fct : w.fcs;
    const Fsmat& x = c == FLTRN ? w.xt : w.xs;
    if (j <= n) return e.ok && e.n == n && i >= e.t0 ? erat(e, i, j) : 0.0;
    if (i > n) return fc.dim[1] >= j - n && fc.dim[2] >= j - n ? fsat(fc, i - n, j - n) : 0.0;
    return x.dim[1] >= j - n && x.dim[2] >= i ? fsat(x, j - n, i) : 0.0;
  };
  auto gam = [&](const std::array<std::array<double, PFSDPL>, 2>& g, int c, int t) {
    return g[static_cast<std::size_t>(c)][static_cast<std::size_t>(t - t0)];
  };
  // The three variances of the pair (a, b) at lag code lk (1, s or pos).
  struct Var3 {
    double fin = 0.0, tot = 0.0, rev = 0.0;
  };
  auto pair = [&](int c, int a, int b, int lk) {
    Var3 v;
    if (a < t0 || a < 1 || b > n + s) return v;
    const auto& gk = lk == 1 ? lag.g1 : (lk == s ? lag.gs : lag.gp);
    v.tot = vv(c, a, a) + vv(c, b, b) - 2.0 * vv(c, a, b);
    v.fin = gam(lag.g0, c, a) + gam(lag.g0, c, b) - 2.0 * gam(gk, c, a);
    v.rev = v.tot - v.fin;
    return v;
  };
  auto ser = [&](const Var3& v) { return v.rev > 0.0 ? sda * std::sqrt(v.rev) : 0.0; };
  auto tse = [&](const Var3& v) { return v.tot > 0.0 ? sda * std::sqrt(v.tot) : 0.0; };
  auto fse = [&](int h) {
    if (h < 1 || h > s || w.fy.dim[1] < h) return 0.0;
    const double v = fsat(w.fy, h, h);
    return v > 0.0 ? sda * std::sqrt(v) : 0.0;
  };
  // A rate block: Vfin, Vrev, Vtot of T and SA, as variances.
  auto block = [&](std::array<double, 7>& r, int a, int b, int lk) {
    const Var3 t = pair(FLTRN, a, b, lk), sa = pair(FLSA, a, b, lk);
    r = {0.0, t.fin * s2, sa.fin * s2, t.rev * s2, sa.rev * s2, t.tot * s2, sa.tot * s2};
  };

  clear(out);
  const bool enough = n >= s + 1;
  // Period to period.
  if (n >= 2) block(out.r11, n - 1, n, 1);
  out.k1 = std::min(mm, n - 1);
  for (int j = 0; j < out.k1; ++j) {
    out.s11sa[static_cast<std::size_t>(j + 1)] = ser(pair(FLSA, n - j - 1, n - j, 1));
    out.s11t[static_cast<std::size_t>(j + 1)] = ser(pair(FLTRN, n - j - 1, n - j, 1));
  }
  if (!enough) return;
  // Accumulated in the present year.
  out.acc[1] = ser(pair(FLTRN, n - pos, n, pos));
  out.acc[2] = ser(pair(FLSA, n - pos, n, pos));
  // Annual.
  block(out.r1s, n - s, n, s);
  out.k2 = std::max(std::min(mm + 1, n) - s, 0);
  for (int j = 0; j < out.k2; ++j) {
    out.s1ssa[static_cast<std::size_t>(j + 1)] = ser(pair(FLSA, n - j - s, n - j, s));
    out.s1st[static_cast<std::size_t>(j + 1)] = ser(pair(FLTRN, n - j - s, n - j, s));
  }
  // Centred annual: both pairs one year apart.
  if (s >= 4) {
    const int h1 = s / 2, h2 = h1 - 1;
    const int a1 = n - h1, b1 = n + h1, a2 = n - h1 - 1, b2 = n + h2;
    const Var3 t1 = pair(FLTRN, a1, b1, s), t2 = pair(FLTRN, a2, b2, s);
    const Var3 u1 = pair(FLSA, a1, b1, s), u2 = pair(FLSA, a2, b2, s);
    out.cen = {0.0,     fse(h1),  fse(h2),  ser(t1),  ser(t2),  ser(u1),  ser(u2),
               fse(h1), fse(h2),  tse(t1),  tse(t2),  tse(u1),  tse(u2)};
  }
  // Into the forecasts.
  const int pa = pos == s ? n - s : n - pos, pb = pos == s ? n : n + s - pos;
  out.fct = {0.0,
             fse(1),
             fse(s),
             pos == s ? 0.0 : fse(s - pos),
             ser(pair(FLTRN, n, n + 1, 1)),
             ser(pair(FLTRN, n, n + s, s)),
             ser(pair(FLTRN, pa, pb, s)),
             ser(pair(FLSA, n, n + 1, 1)),
             ser(pair(FLSA, n, n + s, s)),
             ser(pair(FLSA, pa, pb, s))};
}

}  // namespace hv
