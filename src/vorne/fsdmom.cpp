/*
** Moment statistics of the component estimates.  A lag matrix has at most
** two entries a column, so products with it are formed from the entries
** that are there and never from the full matrix; traces of products take
** only the diagonal they need.  The estimators' covariances and the
** traces of the weighted statistics and crosscovariances come from
** banded factors of the Toeplitz matrices (below), column by column:
** O(n^2 (p + q)) work for n observations, never a product of two dense
** n x n matrices nor the inverse of Sigma_W.
**
** Invariant: the factors of a series are made by mkops before any of its
** sweeps, and every sweep reads only the first m entries of its vectors.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/vecutl.h"
#include "records/vrndgn.h"
#include "util/numlib.h"
#include "vorne/fsdmom.h"
#include "vorne/fsdtop.h"

namespace hv {

namespace {

// Work space, kept from call to call (grow-once).
struct Fsdmomw {
  Fsmat x[5];  // the stationary transformations by component
  Fsmat tsum;  // T^ + C^+I^
  Fsmat a;     // V L
  Fsmat ya;    // the end of a crosscovariance's second vector
  Fsband e;    // a selection [0 | I]
};
// Made on first use: built at start-up, its empty matrices would take
// heap blocks and write its pages in every run that never needs them.
Fsdmomw& fsdmomw() {
  static Fsdmomw w;
  return w;
}

// A = V(i1..i2, i1..i2) L, L the lag matrix of size m = i2 - i1 + 1 and
// lag h: the identity for h = 0, else w at (j + h, j) and, with symm, at
// (j, j + h).  The terms of A(i, j) are added in the order of their row
// in L, as mxab adds them.  Empty when V is not square or the block does
// not lie in it.
void lagprd(const Fsmat& v, int i1, int i2, int h, double w, bool symm, Fsmat& a) {
  const int nv = v.dim[1];
  const int m = i2 - i1 + 1;
  if (nv <= 0 || v.dim[2] != nv || i1 < 1 || i2 > nv || m <= 0) {
    a.dim = {0, 0, 0};
    return;
  }
  fsfit(a, m, m);
  a.dim = {0, m, m};
  const int o = i1 - 1;
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= m; ++i) {
      double t = 0.0;
      if (h == 0) {
        t = fsat(v, o + i, o + j);
      } else {
        if (symm && j - h >= 1) t += fsat(v, o + i, o + j - h) * w;
        if (j + h <= m) t += fsat(v, o + i, o + j + h) * w;
      }
      fsat(a, i, j) = t;
    }
}

// x(i1..i2)' L x(i1..i2) for the symmetric lag matrix with w = 1/2: the
// sum of x(i) x(i + h).
double lagsum(const Fsmat& x, int i1, int i2, int h) {
  double t = 0.0;
  for (int i = i1; i + h <= i2; ++i)
    t += x.a[static_cast<std::size_t>(i)] * x.a[static_cast<std::size_t>(i + h)];
  return t;
}

double trace(const Fsmat& a) { return mtrace(a.a.data(), a.dim.data()); }
double trace2(const Fsmat& a) { return trprod(a.a.data(), a.dim.data(), a.a.data(), a.dim.data()); }

double zstat(double sample, double expected, double var) {
  return var > 0.0 && !fpeq(var, 0.0) ? (sample - expected) / std::sqrt(var) : 0.0;
}

// The band [0 | I] that drops the first k entries of a vector of length
// len; false when k < 0 or k >= len.
bool select(int k, int len, Fsband& e) {
  if (k < 0 || k >= len) return false;
  e.f.assign(static_cast<std::size_t>(k) + 2, 0.0);
  e.f[static_cast<std::size_t>(k) + 1] = 1.0;
  e.dim = {0, len - k, len};
  return true;
}

bool is_vec(const Fsmat& x, int m) { return x.dim[1] == m && x.dim[2] == 1 && m > 0; }
inline std::size_t ux(int i) { return static_cast<std::size_t>(i); }

// The operators of one series and the work vectors of their sweeps.
struct Fsdops {
  Fsdtop sw;                 // Sigma_W, factored
  Fsdtop sig[5];             // Sigma of each component's stationary part (FKIRR .. FKSA)
  const Fsband* dd[5]{};     // its differencing to W
  std::vector<double> c, v1, v2, v3;  // work vectors of n + 1
  Fsmat r, q, x;             // D' Sigma_W^-1 D, D' Sigma_W^-1 D Sigma, a crosscovariance's X
};
Fsdops& fsdops() {
  static Fsdops o;
  return o;
}

// The factors of Sigma_W and of the components' Sigma.
void mkops(int n, int ds, int dn, const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov,
           Fsdops& o) {
  Fsdpq pq;
  fsdpq(mdl, ds, dn, pq);
  mktopm(cov.sw, pq.w, pq.qw, true, o.sw);
  mktopm(cov.sci, pq.ci, pq.qci, false, o.sig[FKIRR]);
  mktopm(cov.su, pq.u, pq.qu, false, o.sig[FKSEA]);
  mktopm(cov.sv, pq.v, pq.qv, false, o.sig[FKTRN]);
  mktopm(cov.svsa, pq.sa, pq.qsa, false, o.sig[FKSA]);
  o.dd[FKIRR] = &dif.dl;
  o.dd[FKSEA] = &dif.dnu;
  o.dd[FKTRN] = &dif.dsu;
  o.dd[FKSA] = &dif.dsu;
  const std::size_t len = ux(std::max(n, 1)) + 1;
  for (std::vector<double>* v : {&o.c, &o.v1, &o.v2, &o.v3})
    if (v->size() < len) v->assign(len, 0.0);
}

// The columns j of D' Sigma_W^-1 D Sigma (into q when wanted) and of
// Sigma D' Sigma_W^-1 D Sigma (into v) for the component k, m = its size.
void cmpvq(Fsdops& o, int k, Fsmat& v, Fsmat* q) {
  Fsdtop& sg = o.sig[k];
  const Fsband& dd = *o.dd[k];
  const int m = sg.m;
  fsfit(v, m, m);
  v.dim = {0, m, m};
  if (q != nullptr) {
    fsfit(*q, m, m);
    q->dim = {0, m, m};
  }
  double* c = o.c.data();
  double* w = o.v1.data();
  double* z = o.v2.data();
  for (int j = 1; j <= m; ++j) {
    for (int i = 1; i <= m; ++i) c[i] = sg.g[ux(i > j ? i - j : j - i)];
    bmul(dd, c, w);
    sigsol(o.sw, w);
    btmul(dd, w, z);
    if (q != nullptr)
      for (int i = 1; i <= m; ++i) fsat(*q, i, j) = z[i];
    sigmul(sg, z, v.a.data() + ux(j - 1) * ux(m));
  }
}

// r := D' Sigma_W^-1 D for the component k.
void cmpr(Fsdops& o, int k, Fsmat& r) {
  const Fsband& dd = *o.dd[k];
  const int m = dd.dim[2], nd = dd.dim[1], wd = m - nd + 1;
  fsfit(r, m, m);
  r.dim = {0, m, m};
  double* w = o.v1.data();
  for (int j = 1; j <= m; ++j) {
    for (int i = 1; i <= nd; ++i) {
      const int kk = j - i + 1;
      w[i] = kk >= 1 && kk <= wd ? dd.f[ux(kk)] : 0.0;
    }
    sigsol(o.sw, w);
    btmul(dd, w, r.a.data() + ux(j - 1) * ux(m));
  }
}

// The weighted moment statistics of the component k at the lags lags[0..2]
// (W = Delta y, K = Sigma_W^-1 D sym(Sigma L) D', L the lag matrix with 1
// at (i + h, i)): sample W' K Sigma_W^-1 W / ((n - d) SD(a)^2), expected
// tr K / (n - d) and its variance, with tr K = tr(L Q) and tr K^2 = (tr(L Q
// L Q) + tr(L R L' V)) / 2 for Q = R Sigma, R = D' Sigma_W^-1 D, V = Sigma
// R Sigma, and the sample u' D Sigma L D' u for u = Sigma_W^-1 W.  u is
// o.v3[1..n - d].
void wmom(Fsdops& o, int k, int nd, double c, double r2, const Fsmat& v, const int* lags,
          Fsdk2out* out) {
  Fsdtop& sg = o.sig[k];
  const int m = sg.m;
  const std::size_t kk = ux(k);
  cmpr(o, k, o.r);
  const Fsmat& r = o.r;
  const Fsmat& q = o.q;
  double* z = o.v1.data();
  double* sz = o.v2.data();
  btmul(*o.dd[k], o.v3.data(), z);
  sigmul(sg, z, sz);
  for (int l = 0; l < 3; ++l) {
    const int h = lags[l];
    double sam = 0.0, t = 0.0, tqq = 0.0, trv = 0.0;
    for (int a = h + 1; a <= m; ++a) sam += sz[a] * z[a - h];
    for (int j = 1; j + h <= m; ++j) t += fsat(q, j, j + h);
    for (int b = h + 1; b <= m; ++b)
      for (int a = h + 1; a <= m; ++a) {
        tqq += fsat(q, a - h, b) * fsat(q, b - h, a);
        trv += fsat(r, a - h, b - h) * fsat(v, b, a);
      }
    const double t2 = (tqq + trv) / 2.0;
    Fsdk2out& e = out[l];
    e.sam[kk] = sam / (nd * r2);
    e.exp[kk] = t / nd;
    e.var[kk] = 2.0 * (t2 - t * t * c) / (static_cast<double>(nd) * nd);
    e.z[kk] = zstat(e.sam[kk], e.exp[kk], e.var[kk]);
  }
}

// The crosscovariance of the pair p: the components a and b, the end of
// b's vector past its first k entries against a's (E = [0 | I]), V_a and
// V_b their estimators' covariances.  With A = D_a Sigma_a E Sigma_b D_b'
// carried to W and K = Sigma_W^-1 sym(A): tr K = tr X and tr K^2 = (tr(X
// X) + tr(V_a E V_b E')) / 2 for X = E Sigma_b D_b' Sigma_W^-1 D_a
// Sigma_a.
void crsmom(Fsdops& o, int a, int bb, int k, const Fsmat& va, const Fsmat& vb, int n, double c,
            double& ex, double& var) {
  Fsdtop& sa = o.sig[a];
  Fsdtop& sb = o.sig[bb];
  const int ma = sa.m;
  assert(sb.m - k == ma);
  Fsmat& x = o.x;
  fsfit(x, ma, ma);
  x.dim = {0, ma, ma};
  double* col = o.c.data();
  double* w = o.v1.data();
  double* z = o.v2.data();
  double* zz = o.v3.data();
  for (int j = 1; j <= ma; ++j) {
    for (int i = 1; i <= ma; ++i) col[i] = sa.g[ux(i > j ? i - j : j - i)];
    bmul(*o.dd[a], col, w);
    sigsol(o.sw, w);
    btmul(*o.dd[bb], w, z);
    sigmul(sb, z, zz);
    for (int i = 1; i <= ma; ++i) fsat(x, i, j) = zz[i + k];
  }
  double t = 0.0, txx = 0.0, tvv = 0.0;
  for (int j = 1; j <= ma; ++j) {
    t += fsat(x, j, j);
    for (int i = 1; i <= ma; ++i) {
      txx += fsat(x, i, j) * fsat(x, j, i);
      tvv += fsat(va, i, j) * fsat(vb, j + k, i + k);
    }
  }
  const double t2 = (txx + tvv) / 2.0;
  ex = t / n;
  var = (t2 - t * t * c) * 2.0 / (static_cast<double>(n) * n);
}

// The covariances of the differenced estimators (est.vci, vs, vt, vsa),
// each with Q of its component into o.q and, with wm, the weighted
// statistics of that component at the lags (wout) from it.
void mkvcv(Fsdops& o, Fsdest& est, bool wm, int nd, double c, double r2, const int* lags,
           Fsdk2out* wout) {
  Fsmat* v[5] = {nullptr, &est.vci, &est.vs, &est.vt, &est.vsa};
  for (int k = FKIRR; k <= FKSA; ++k) {
    if (!o.sw.ok || !o.sig[k].ok || o.dd[k]->dim[2] != o.sig[k].m) {
      v[k]->dim = {0, 0, 0};
      continue;
    }
    cmpvq(o, k, *v[k], wm ? &o.q : nullptr);
    if (wm) wmom(o, k, nd, c, r2, *v[k], lags, wout);
  }
}

}  // namespace

void lagmat(int m, int h, double vdiag, double voff, bool symm, double* l, int* diml) {
  if (m <= 0 || h < 0) {
    diml[1] = diml[2] = 0;
    return;
  }
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= m; ++i) l[i + (j - 1) * m] = 0.0;
  if (h == 0) {
    for (int i = 1; i <= m; ++i) l[i + (i - 1) * m] = vdiag;
  } else {
    for (int i = 1; i + h <= m; ++i) {
      l[(i + h) + (i - 1) * m] = voff;
      if (symm) l[i + (i + h - 1) * m] = voff;
    }
  }
  diml[1] = diml[2] = m;
}

void mxsym(const double* a, const int* dima, double* b, int* dimb) {
  const int n = dima[1];
  if (n <= 0 || dima[2] != n) {
    dimb[1] = dimb[2] = 0;
    return;
  }
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      const double t = (a[i + (j - 1) * n] + a[j + (i - 1) * n]) / 2.0;
      b[i + (j - 1) * n] = t;
      b[j + (i - 1) * n] = t;
    }
  dimb[1] = dimb[2] = n;
}

void fsdk1(int h, int n, int ds, int dn, int s, double b, double sda, const Fsddif& dif,
           const Fsdest& est, Fsdk1out& out) {
  assert(sda > 0.0 && h >= 0);
  Fsdmomw& w = fsdmomw();
  out = Fsdk1out{};
  const double r2 = sda * sda;
  const double c = (2.0 * b - b * b) / (n - ds - dn);
  cpy_mat(est.ci, w.x[FKIRR]);
  mul_fb(dif.ds, est.sh, w.x[FKSEA]);
  mul_fb(dif.dn, est.th, w.x[FKTRN]);
  add_mat(est.th, est.ci, w.tsum);
  mul_fb(dif.dn, w.tsum, w.x[FKSA]);
  const int len[5] = {0, n, n - ds, n - dn, n - dn};
  const Fsmat* v[5] = {nullptr, &est.vci, &est.vs, &est.vt, &est.vsa};
  for (int k = FKIRR; k <= FKSA; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    const int m = len[k], me = m - 2 * s;
    const Fsmat& x = w.x[k];
    if (is_vec(x, m)) {
      out.fsam[kk] = lagsum(x, 1, m, h) / (m * r2);
      if (me > 0) out.nsam[kk] = lagsum(x, s + 1, m - s, h) / (me * r2);
    }
    if (m <= 0) continue;
    lagprd(*v[k], 1, m, h, 0.5, true, w.a);
    if (w.a.dim[1] == m) {
      const double t = trace(w.a);
      out.fexp[kk] = t / m;
      out.fvar[kk] = 2.0 * (trace2(w.a) - t * t * c) / (static_cast<double>(m) * m);
    }
    if (me > 0) {
      lagprd(*v[k], s + 1, m - s, h, 0.5, true, w.a);
      if (w.a.dim[1] == me) {
        const double t = trace(w.a);
        out.nexp[kk] = t / me;
        out.nvar[kk] = 2.0 * (trace2(w.a) - t * t * c) / (static_cast<double>(me) * me);
      }
    }
    out.fz[kk] = zstat(out.fsam[kk], out.fexp[kk], out.fvar[kk]);
    out.nz[kk] = zstat(out.nsam[kk], out.nexp[kk], out.nvar[kk]);
  }
}

void fsdvcv(int n, int ds, int dn, const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov,
            Fsdest& est) {
  Fsdops& o = fsdops();
  mkops(n, ds, dn, mdl, dif, cov, o);
  mkvcv(o, est, false, n - ds - dn, 0.0, 1.0, nullptr, nullptr);
}

void moment_tests(int n, int ds, int dn, int s, double b, double sda, const double* y,
                  const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov, Fsdest& est) {
  assert(s >= 1 && s <= PMOMLG && sda > 0.0 && n > ds + dn);
  Momtst& mt = momtst;
  Fsdops& o = fsdops();
  const int d = ds + dn, nd = n - d;
  const double r2 = sda * sda;
  const double c = (2.0 * b - b * b) / nd;
  mkops(n, ds, dn, mdl, dif, cov, o);
  // u = Sigma_W^-1 W for the weighted statistics.
  if (o.sw.ok) {
    bmul(dif.dl, y, o.v3.data());
    sigsol(o.sw, o.v3.data());
  }
  const int lags[3] = {0, 1, s};
  std::array<Fsdk2out, 3> o2{};
  mkvcv(o, est, true, nd, c, r2, lags, o2.data());
  // Store components of the result positions FKIRR .. FKSA.
  const int comp[5] = {0, MTIRR, MTSEA, MTTRN, MTSA};
  for (int l = 0; l < 3; ++l) {
    const int h = lags[l];
    const std::size_t hh = static_cast<std::size_t>(h);
    Fsdk1out o1;
    fsdk1(h, n, ds, dn, s, b, sda, dif, est, o1);
    for (int k = FKIRR; k <= FKSA; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      const std::size_t cc = static_cast<std::size_t>(comp[k]);
      mt.mom[MTFULL][cc][MTEXP][hh] = o1.fexp[kk];
      mt.mom[MTFULL][cc][MTSAM][hh] = o1.fsam[kk];
      mt.z[MTFULL][cc][hh] = o1.fz[kk];
      mt.mom[MTNOEN][cc][MTEXP][hh] = o1.nexp[kk];
      mt.mom[MTNOEN][cc][MTSAM][hh] = o1.nsam[kk];
      mt.z[MTNOEN][cc][hh] = o1.nz[kk];
      mt.wmom[cc][MTEXP][hh] = o2[ux(l)].exp[kk];
      mt.wmom[cc][MTSAM][hh] = o2[ux(l)].sam[kk];
      mt.wz[cc][hh] = o2[ux(l)].z[kk];
    }
  }
  // The crosscovariances at lag 0 of deltaS S^ with C^+I^, of deltaS S^
  // with deltaN T^ (only when ds >= dn) and of deltaN T^ with C^+I^, each
  // over the common end of the two vectors, divided by n SD(a)^2.
  Fsdmomw& w = fsdmomw();
  Fsmat& xs = w.x[FKSEA];
  Fsmat& xt = w.x[FKTRN];
  mul_fb(dif.ds, est.sh, xs);
  mul_fb(dif.dn, est.th, xt);
  Fsdres& fr = fsdres;
  for (int p = CCSI; p <= CCTI; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    fr.sample[pp] = fr.expect[pp] = fr.var[pp] = fr.z[pp] = 0.0;
    // x and the end of the other vector: the components a (x's) and bb,
    // the entries of bb's vector dropped.
    const Fsmat* x = nullptr;
    int a = 0, bb = 0, k = 0;
    if (p == CCSI) {
      x = &xs, a = FKSEA, bb = FKIRR, k = ds;
      if (!select(ds, n, w.e)) continue;
      mul_fb(w.e, est.ci, w.ya);
    } else if (p == CCTS) {
      x = &xs, a = FKSEA, bb = FKTRN, k = ds - dn;
      if (!select(ds - dn, n - dn, w.e)) continue;
      mul_fb(w.e, xt, w.ya);
    } else {
      x = &xt, a = FKTRN, bb = FKIRR, k = dn;
      if (!select(dn, n, w.e)) continue;
      mul_fb(w.e, est.ci, w.ya);
    }
    const int m = w.e.dim[1];
    if (is_vec(*x, m) && is_vec(w.ya, m))
      fr.sample[pp] = ddot(m, x->a.data(), 1, w.ya.a.data(), 1) / (n * r2);
    const Fsmat* v[5] = {nullptr, &est.vci, &est.vs, &est.vt, &est.vsa};
    if (!fsempty(*v[a]) && !fsempty(*v[bb]) && v[a]->dim[1] == m)
      crsmom(o, a, bb, k, *v[a], *v[bb], n, c, fr.expect[pp], fr.var[pp]);
    fr.z[pp] = zstat(fr.sample[pp], fr.expect[pp], fr.var[pp]);
  }
  mt.zset = true;
  fr.zset = true;
}

}  // namespace hv
