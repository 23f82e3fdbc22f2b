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

// ---------------------------------------------------------------------------
// Toeplitz covariances as banded factors.
//
// The m x m autocovariance matrix Sigma of a stationary process x whose
// AR polynomial phi has degree p and for which w = phi(B) x is a moving
// average of degree at most q is K^-1 Omega K^-T: K is unit lower
// triangular, its first p rows those of the identity and row i > p
// phi reversed ending at column i (z = K x keeps x(1..p) and then
// w(p+1..m)), and Omega = Cov(z) is banded of half-width max(p, q)
// (x(i) is uncorrelated with w(j) for j > i + q).  Products with Sigma
// and solves with it are then banded triangular sweeps and a banded
// product or banded Cholesky solve, O(m (p + q)) each.

struct Fsdtop {
  int m = 0, p = 0, bw = 0;
  bool ok = false;           // formed (and, for a factored one, positive definite)
  std::vector<double> phi;   // phi[0..p], phi[0] = 1
  std::vector<double> g;     // autocovariances g[0..m-1]
  std::vector<double> om;    // Omega(i, i - k) (its Cholesky factor once factored) at i (bw + 1) + k
  std::vector<double> t;     // a work vector of m + 1
};

inline std::size_t ux(int i) { return static_cast<std::size_t>(i); }

// c = a b for coefficient vectors a[0..na], b[0..nb] (degrees); c[0..na+nb].
void conv(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& c) {
  c.assign(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
}

// A polynomial of the finite-sample layout (slot 1 the coefficient of B^0)
// as coefficients from index 0.
std::vector<double> from1(const std::vector<double>& a) {
  return std::vector<double>(a.begin() + 1, a.end());
}

// op := the factors of the Toeplitz matrix sig (its first column the
// autocovariances) with the AR polynomial phi and the MA degree bound q;
// not formed (ok false) when sig is empty.  With factor, Omega is replaced
// by its Cholesky factor, and ok is false when it is not positive definite.
void mktop(const Fsmat& sig, const std::vector<double>& phi, int q, bool factor, Fsdtop& op) {
  op.ok = false;
  const int m = sig.dim[1];
  if (fsempty(sig) || sig.dim[2] != m) return;
  op.m = m;
  op.phi = phi;
  op.p = static_cast<int>(phi.size()) - 1;
  const int p = op.p;
  op.bw = std::min(std::max(p, q), m - 1);
  const int bw = op.bw;
  op.g.assign(sig.a.begin() + 1, sig.a.begin() + 1 + m);
  op.t.assign(ux(m) + 1, 0.0);
  op.om.assign(ux(m + 1) * ux(bw + 1), 0.0);
  const std::vector<double>& g = op.g;
  auto gat = [&g](int k) { return g[ux(k < 0 ? -k : k)]; };
  // The autocovariances of w at lags 0 .. bw where rows past p reach them.
  std::vector<double> gw(ux(bw) + 1, 0.0);
  for (int k = 0; k <= bw && k + p <= m - 1; ++k) {
    double v = 0.0;
    for (int a = 0; a <= p; ++a)
      for (int b = 0; b <= p; ++b) v += phi[ux(a)] * phi[ux(b)] * gat(k - a + b);
    gw[ux(k)] = v;
  }
  for (int i = 1; i <= m; ++i)
    for (int k = 0; k <= std::min(bw, i - 1); ++k) {
      const int j = i - k;
      double v = 0.0;
      if (i <= p) {
        v = gat(k);
      } else if (j <= p) {
        for (int l = 0; l <= p; ++l) v += phi[ux(l)] * gat(i - l - j);
      } else {
        v = gw[ux(k)];
      }
      op.om[ux(i) * ux(bw + 1) + ux(k)] = v;
    }
  if (factor) {
    double* l = op.om.data();
    const std::size_t ld = ux(bw + 1);
    for (int i = 1; i <= m; ++i) {
      const int j0 = std::max(1, i - bw);
      for (int j = j0; j <= i; ++j) {
        double v = l[ux(i) * ld + ux(i - j)];
        for (int t = std::max(j0, j - bw); t < j; ++t) v -= l[ux(i) * ld + ux(i - t)] * l[ux(j) * ld + ux(j - t)];
        if (j < i) {
          l[ux(i) * ld + ux(i - j)] = v / l[ux(j) * ld];
        } else {
          if (!(v > 0.0)) return;
          l[ux(i) * ld] = std::sqrt(v);
        }
      }
    }
  }
  op.ok = true;
}

// x[1..m] := K x.
void kmul(const Fsdtop& op, double* x) {
  for (int i = op.m; i > op.p; --i) {
    double v = x[i];
    for (int k = 1; k <= op.p; ++k) v += op.phi[ux(k)] * x[i - k];
    x[i] = v;
  }
}
// x[1..m] := K' x.
void ktmul(const Fsdtop& op, double* x) {
  for (int a = 1; a <= op.m; ++a) {
    double v = x[a];
    for (int k = std::max(1, op.p + 1 - a); k <= op.p && a + k <= op.m; ++k) v += op.phi[ux(k)] * x[a + k];
    x[a] = v;
  }
}
// x[1..m] := K^-1 x.
void ksolve(const Fsdtop& op, double* x) {
  for (int i = op.p + 1; i <= op.m; ++i) {
    double v = x[i];
    for (int k = 1; k <= op.p; ++k) v -= op.phi[ux(k)] * x[i - k];
    x[i] = v;
  }
}
// x[1..m] := K^-T x.
void ktsolve(const Fsdtop& op, double* x) {
  for (int a = op.m; a >= 1; --a) {
    double v = x[a];
    for (int k = std::max(1, op.p + 1 - a); k <= op.p && a + k <= op.m; ++k) v -= op.phi[ux(k)] * x[a + k];
    x[a] = v;
  }
}

// y[1..m] := Sigma x (op not factored; y and x distinct).
void sigmul(Fsdtop& op, const double* x, double* y) {
  double* t = op.t.data();
  for (int i = 1; i <= op.m; ++i) t[i] = x[i];
  ktsolve(op, t);
  const std::size_t ld = ux(op.bw + 1);
  const double* o = op.om.data();
  for (int i = 1; i <= op.m; ++i) {
    double v = o[ux(i) * ld] * t[i];
    for (int k = 1; k <= op.bw && i - k >= 1; ++k) v += o[ux(i) * ld + ux(k)] * t[i - k];
    for (int k = 1; k <= op.bw && i + k <= op.m; ++k) v += o[ux(i + k) * ld + ux(k)] * t[i + k];
    y[i] = v;
  }
  ksolve(op, y);
}

// x[1..m] := Sigma^-1 x (op factored).
void sigsol(const Fsdtop& op, double* x) {
  kmul(op, x);
  const std::size_t ld = ux(op.bw + 1);
  const double* l = op.om.data();
  for (int i = 1; i <= op.m; ++i) {
    double v = x[i];
    for (int k = 1; k <= op.bw && i - k >= 1; ++k) v -= l[ux(i) * ld + ux(k)] * x[i - k];
    x[i] = v / l[ux(i) * ld];
  }
  for (int i = op.m; i >= 1; --i) {
    double v = x[i];
    for (int k = 1; k <= op.bw && i + k <= op.m; ++k) v -= l[ux(i + k) * ld + ux(k)] * x[i + k];
    x[i] = v / l[ux(i) * ld];
  }
  ktmul(op, x);
}

// y[1..r] := F x for the band F (r x c); z[1..c] := F' y.
void bmul(const Fsband& f, const double* x, double* y) {
  const int r = f.dim[1], w = f.dim[2] - r + 1;
  for (int i = 1; i <= r; ++i) {
    double v = 0.0;
    for (int k = 1; k <= w; ++k) v += f.f[ux(k)] * x[i + k - 1];
    y[i] = v;
  }
}
void btmul(const Fsband& f, const double* y, double* z) {
  const int r = f.dim[1], c = f.dim[2], w = c - r + 1;
  for (int j = 1; j <= c; ++j) {
    double v = 0.0;
    for (int i = std::max(1, j - w + 1); i <= std::min(r, j); ++i) v += f.f[ux(j - i + 1)] * y[i];
    z[j] = v;
  }
}

// The operators of one series and the work vectors of their sweeps.
struct Fsdops {
  Fsdtop sw;                 // Sigma_W, factored
  Fsdtop sig[5];             // Sigma of each component's stationary part (FKIRR .. FKSA)
  const Fsband* dd[5]{};     // its differencing to W
  std::vector<double> c, v1, v2, v3;  // work vectors of PFSMAX + 1
  Fsmat r, q, x;             // D' Sigma_W^-1 D, D' Sigma_W^-1 D Sigma, fsdk3's product
};
Fsdops& fsdops() {
  static Fsdops o;
  return o;
}

// The MA degree bound of phi(B) x for each process, from the component
// models: the seasonal u, the trend-cycle v, C + I, v + deltaN (C + I)
// and W = deltaN u + deltaS v + delta (C + I).
void mkops(int n, int ds, int dn, const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov,
           Fsdops& o) {
  const int ps = fsdeg(mdl.sea.ar), qs = fsdeg(mdl.sea.ma);
  const int pt = fsdeg(mdl.trn.ar), qt = fsdeg(mdl.trn.ma);
  const int pc = fsdeg(mdl.trs.ar), qc = std::max(fsdeg(mdl.trs.ma), pc);
  const std::vector<double> phs = from1(mdl.sea.ar), pht = from1(mdl.trn.ar), phc = from1(mdl.trs.ar);
  std::vector<double> ptc, pall;
  conv(pht, phc, ptc);
  conv(phs, ptc, pall);
  const int d = ds + dn;
  mktop(cov.sw, pall, std::max({pt + pc + dn + qs, ps + pc + ds + qt, ps + pt + d + qc}), true, o.sw);
  mktop(cov.sci, phc, qc, false, o.sig[FKIRR]);
  mktop(cov.su, phs, qs, false, o.sig[FKSEA]);
  mktop(cov.sv, pht, qt, false, o.sig[FKTRN]);
  mktop(cov.svsa, ptc, std::max(pc + qt, pt + dn + qc), false, o.sig[FKSA]);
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
