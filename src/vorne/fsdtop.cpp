/*
** The banded factors of Toeplitz covariance matrices (fsdtop.h): their
** products and solves, and the error variances of estimators whose
** precision matrix is a sum of two forms in them, from a banded
** saddle-point system instead of dense inverses.
*/
#include "vorne/fsdtop.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace hv {

namespace {

inline std::size_t ux(int i) { return static_cast<std::size_t>(i); }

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

}  // namespace

void fsconv(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& c) {
  c.assign(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
}

std::vector<double> fsfrom1(const std::vector<double>& a) {
  return std::vector<double>(a.begin() + 1, a.end());
}

void fsdpq(const Fsdmdl& mdl, int ds, int dn, Fsdpq& o) {
  const int ps = fsdeg(mdl.sea.ar), qs = fsdeg(mdl.sea.ma);
  const int pt = fsdeg(mdl.trn.ar), qt = fsdeg(mdl.trn.ma);
  const int pc = fsdeg(mdl.trs.ar), qc = std::max(fsdeg(mdl.trs.ma), pc);  // the irregular adds phiC I
  o.u = fsfrom1(mdl.sea.ar);
  o.v = fsfrom1(mdl.trn.ar);
  o.ci = fsfrom1(mdl.trs.ar);
  fsconv(o.v, o.ci, o.sa);
  fsconv(o.u, o.ci, o.ur);
  fsconv(o.u, o.sa, o.w);
  o.qu = qs;
  o.qv = qt;
  o.qci = qc;
  o.qsa = std::max(pc + qt, pt + dn + qc);
  o.qur = std::max(pc + qs, ps + ds + qc);
  o.qw = std::max({pt + pc + dn + qs, ps + pc + ds + qt, ps + pt + ds + dn + qc});
}

void mktop(const double* g0, int ng, int m, const std::vector<double>& phi, int q, bool factor,
           Fsdtop& op) {
  assert(m >= 1);
  op.ok = false;
  op.m = m;
  op.phi = phi;
  op.p = static_cast<int>(phi.size()) - 1;
  const int p = op.p;
  op.bw = std::min(std::max(p, q), m - 1);
  const int bw = op.bw;
  assert(ng >= std::min(m, bw + p + 1));
  op.g.assign(g0, g0 + ng);
  if (op.t.size() < ux(m) + 1) op.t.assign(ux(m) + 1, 0.0);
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

void mktopm(const Fsmat& sig, const std::vector<double>& phi, int q, bool factor, Fsdtop& op) {
  op.ok = false;
  const int m = sig.dim[1];
  if (fsempty(sig) || sig.dim[2] != m) return;
  mktop(sig.a.data() + 1, m, m, phi, q, factor, op);
}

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

void topinv(Fsdtop& op, Fsmat& x) {
  // Column j of Sigma^-1 = K' Omega^-1 K e_j from row j down only: K e_j
  // is phi from row j, the sweeps of the factor need no row above j, and
  // K' reads rows below its own; the rows above j are column j's mirror.
  const int m = op.m, p = op.p, bw = op.bw;
  const std::size_t ld = ux(bw + 1);
  const double* l = op.om.data();
  fsfit(x, m, m);
  x.dim = {0, m, m};
  double* y = op.t.data();
  for (int j = 1; j <= m; ++j) {
    for (int i = j; i <= m; ++i) {
      const int k = i - j;
      double v = k == 0 ? 1.0 : (k <= p && i > p ? op.phi[ux(k)] : 0.0);
      for (int r = 1; r <= bw && i - r >= j; ++r) v -= l[ux(i) * ld + ux(r)] * y[i - r];
      y[i] = v / l[ux(i) * ld];
    }
    for (int i = m; i >= j; --i) {
      double v = y[i];
      for (int r = 1; r <= bw && i + r <= m; ++r) v -= l[ux(i + r) * ld + ux(r)] * y[i + r];
      y[i] = v / l[ux(i) * ld];
    }
    for (int a = j; a <= m; ++a) {
      double v = y[a];
      for (int k = std::max(1, p + 1 - a); k <= p && a + k <= m; ++k) v += op.phi[ux(k)] * y[a + k];
      fsat(x, a, j) = v;
      fsat(x, j, a) = v;
    }
  }
}

bool fspd(const Fsdtop& op) {
  static Fsdtop f;  // the factored copy (module storage, grown once)
  mktop(op.g.data(), static_cast<int>(op.g.size()), op.m, op.phi, op.bw, true, f);
  return f.ok;
}

namespace {

// The band's entry (r, c) (within its rows and reach: asserted).
inline double& sat(Fsdsad& s, int r, int c) {
  assert(r >= 1 && r <= s.nu && c - r + s.kl >= 0 && c - r + s.kl < s.w);
  return s.a[ux(r) * ux(s.w) + ux(c - r + s.kl)];
}

// Row i (1 .. rows of D) of A = K D: its columns c0 .. c0 + len - 1 into
// row[0 .. len - 1]; c0 = i - p, len = p + w (w = the band's width), the
// columns before 1 zero.
void kdrow(const Fsdtop& op, const Fsband& d, int i, double* row, int& c0, int& len) {
  const int w = d.dim[2] - d.dim[1] + 1;
  c0 = i - op.p;
  len = op.p + w;
  for (int k = 0; k < len; ++k) row[k] = 0.0;
  const int lmax = i <= op.p ? 0 : op.p;
  for (int l = 0; l <= lmax; ++l) {
    const double f = l == 0 ? 1.0 : op.phi[ux(l)];
    // D row i - l: columns i - l .. i - l + w - 1 hold d.f[1 .. w].
    for (int k = 1; k <= w; ++k) row[i - l + k - 1 - c0] += f * d.f[ux(k)];
  }
}

// The unknown of x_c (the third of time c).
inline int uxc(int c) { return 3 * (c - 1) + 3; }

}  // namespace

bool fssfac(const Fsdtop& a, const Fsband& da, const Fsdtop& b, const Fsband& db, Fsdsad& s) {
  const int nn = da.dim[2];
  assert(db.dim[2] == nn && a.m == da.dim[1] && b.m == db.dim[1]);
  const int wa = nn - da.dim[1], wb = nn - db.dim[1];  // the degrees of the differencings
  // Time of each unknown: p_i (row i of A) at i + wa, q_i at i + wb, x_c at
  // c; three unknowns a time, slot 0 p, 1 q, 2 x (an absent p or q a
  // dummy unknown held at 0).
  const int reach = std::max({a.bw, wa + a.p, b.bw, wb + b.p});
  s.ok = false;
  s.nn = nn;
  s.nu = 3 * nn;
  s.kl = 3 * reach + 2;
  s.ku = s.kl;
  s.w = 2 * s.kl + s.ku + 1;
  s.a.assign(ux(s.nu + 1) * ux(s.w), 0.0);
  s.piv.assign(ux(s.nu) + 1, 0);
  s.b.assign(ux(s.nu) + 1, 0.0);
  auto up = [wa](int i) { return 3 * (i + wa - 1) + 1; };
  auto uq = [wb](int i) { return 3 * (i + wb - 1) + 2; };
  std::vector<double> row(ux(std::max(a.p + wa, b.p + wb)) + 2, 0.0);
  // The two forms: -Omega on the p (q) block, K D beside it and its
  // transpose in the x equations.
  auto form = [&](const Fsdtop& op, const Fsband& d, auto&& uu) {
    const int m = op.m;
    const std::size_t ld = ux(op.bw + 1);
    for (int i = 1; i <= m; ++i) {
      for (int k = 0; k <= op.bw && i - k >= 1; ++k) {
        const double o = op.om[ux(i) * ld + ux(k)];
        sat(s, uu(i), uu(i - k)) = -o;
        sat(s, uu(i - k), uu(i)) = -o;
      }
      int c0 = 0, len = 0;
      kdrow(op, d, i, row.data(), c0, len);
      for (int k = 0; k < len; ++k) {
        const int c = c0 + k;
        if (c < 1 || c > nn || row[ux(k)] == 0.0) continue;
        sat(s, uu(i), uxc(c)) += row[ux(k)];
        sat(s, uxc(c), uu(i)) += row[ux(k)];
      }
    }
  };
  form(a, da, up);
  form(b, db, uq);
  for (int c = 1; c <= wa; ++c) sat(s, 3 * (c - 1) + 1, 3 * (c - 1) + 1) = 1.0;
  for (int c = 1; c <= wb; ++c) sat(s, 3 * (c - 1) + 2, 3 * (c - 1) + 2) = 1.0;
  // Gaussian elimination with partial pivoting on the band; the
  // multipliers of step k stay in column k below the diagonal (no later
  // step reads or swaps a column before its own), for the solves.
  const int nu = s.nu, kl = s.kl, ku = s.ku;
  for (int k = 1; k <= nu; ++k) {
    const int last = std::min(nu, k + kl);
    int piv = k;
    double big = std::fabs(sat(s, k, k));
    for (int r = k + 1; r <= last; ++r)
      if (std::fabs(sat(s, r, k)) > big) big = std::fabs(sat(s, r, k)), piv = r;
    if (!(big > 0.0)) return false;
    s.piv[ux(k)] = piv;
    const int cend = std::min(nu, k + kl + ku);
    if (piv != k)
      for (int c = k; c <= cend; ++c) std::swap(sat(s, k, c), sat(s, piv, c));
    const double d = sat(s, k, k);
    for (int r = k + 1; r <= last; ++r) {
      const double l = sat(s, r, k) / d;
      sat(s, r, k) = l;
      if (l == 0.0) continue;
      for (int c = k + 1; c <= cend; ++c) sat(s, r, c) -= l * sat(s, k, c);
    }
  }
  s.ok = true;
  return true;
}

void fsssol(Fsdsad& s, double* x) {
  assert(s.ok);
  const int nu = s.nu, kl = s.kl, ku = s.ku, nn = s.nn;
  double* b = s.b.data();
  std::fill(s.b.begin(), s.b.end(), 0.0);
  for (int c = 1; c <= nn; ++c) b[uxc(c)] = x[c];
  for (int k = 1; k <= nu; ++k) {
    const int piv = s.piv[ux(k)];
    if (piv != k) std::swap(b[k], b[piv]);
    const int last = std::min(nu, k + kl);
    const double bk = b[k];
    for (int r = k + 1; r <= last; ++r) {
      const double l = sat(s, r, k);
      if (l == 0.0) continue;
      b[r] -= l * bk;
    }
  }
  for (int k = nu; k >= 1; --k) {
    double z = b[k];
    const int cend = std::min(nu, k + kl + ku);
    for (int c = k + 1; c <= cend; ++c) z -= sat(s, k, c) * b[c];
    b[k] = z / sat(s, k, k);
  }
  for (int c = 1; c <= nn; ++c) x[c] = b[uxc(c)];
}

bool fsdinv(const Fsdtop& a, const Fsband& da, const Fsdtop& b, const Fsband& db, int t,
            double& v, std::vector<double>* x) {
  static Fsdsad s;  // the system (module storage, grown once)
  static std::vector<double> e;
  const int nn = da.dim[2];
  assert(t >= 1 && t <= nn);
  if (!fssfac(a, da, b, db, s)) return false;
  e.assign(ux(nn) + 1, 0.0);
  e[ux(t)] = 1.0;
  fsssol(s, e.data());
  v = e[ux(t)];
  if (x != nullptr) *x = e;
  return true;
}

}  // namespace hv
