// The dense forms of the finite-sample diagnostics (fsdref.h): the
// weighted statistics and the crosscovariances as the products of full
// matrices they are defined by, the estimators' covariances by full
// products, the revision study by the full inverses of each length.
#include "fsdref.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "core/vecutl.h"
#include "records/vrndgn.h"
#include "util/numlib.h"
#include "vorne/fsdmom.h"

namespace fsdref {

using namespace hv;

namespace {

struct Fsdk3out {
  std::array<double, 4> sam{}, exp{}, var{}, z{};  // by pair CCSI, CCTS, CCTI
};

struct Work {
  Fsmat x[5];
  Fsmat tsum;
  Fsmat a, k, m, sym;
  Fsmat w, u;
  Fsmat ya, yb, pa, pb;
  Fsband e;
  Fsmat xw, xwd, q;
};
Work& fsdmomw() {
  static Work w;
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


void dense_k2(int h, int n, int ds, int dn, int /*s*/, double b, double sda, const double* y,
           const Fsddif& dif, const Fsdcvm& cov, Fsdk2out& out) {
  assert(sda > 0.0 && h >= 0);
  Work& w = fsdmomw();
  out = Fsdk2out{};
  const int d = ds + dn, nd = n - d;
  const double r2 = sda * sda;
  const double c = (2.0 * b - b * b) / nd;
  // W = Delta y and u = Sigma_W^-1 W: the sample W' K Sigma_W^-1 W is then
  // u' M u with M = D sym(Sigma L) D' (Sigma_W^-1 is symmetric).
  Fsmat& yv = w.ya;
  fsfit(yv, n, 1);
  yv.dim = {0, n, 1};
  for (int i = 1; i <= n; ++i) yv.a[static_cast<std::size_t>(i)] = y[i];
  mul_fb(dif.dl, yv, w.w);
  mul_ab(cov.swi, w.w, w.u);
  const Fsmat* sig[5] = {nullptr, &cov.sci, &cov.su, &cov.sv, &cov.svsa};
  const Fsband* dd[5] = {nullptr, &dif.dl, &dif.dnu, &dif.dsu, &dif.dsu};
  for (int k = FKIRR; k <= FKSA; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    const Fsmat& sg = *sig[k];
    lagprd(sg, 1, sg.dim[1], h, 1.0, false, w.a);
    fsfit(w.sym, w.a.dim[1], w.a.dim[2]);
    mxsym(w.a.a.data(), w.a.dim.data(), w.sym.a.data(), w.sym.dim.data());
    mul_fbft(*dd[k], w.sym, w.m);
    if (is_vec(w.u, nd) && w.m.dim[1] == nd && w.m.dim[2] == nd) {
      double q = 0.0;
      for (int j = 1; j <= nd; ++j) {
        double t = 0.0;
        for (int i = 1; i <= nd; ++i) t += w.u.a[static_cast<std::size_t>(i)] * fsat(w.m, i, j);
        q += t * w.u.a[static_cast<std::size_t>(j)];
      }
      out.sam[kk] = q / (nd * r2);
    }
    mul_ab(cov.swi, w.m, w.k);
    if (nd > 0 && w.k.dim[1] == nd) {
      const double t = trace(w.k);
      out.exp[kk] = t / nd;
      out.var[kk] = 2.0 * (trace2(w.k) - t * t * c) / (static_cast<double>(nd) * nd);
    }
    out.z[kk] = zstat(out.sam[kk], out.exp[kk], out.var[kk]);
  }
}

void dense_k3(int n, int ds, int dn, int /*s*/, double b, double sda, const Fsddif& dif,
           const Fsdcvm& cov, const Fsdest& est, Fsdk3out& out) {
  assert(sda > 0.0);
  Work& w = fsdmomw();
  out = Fsdk3out{};
  const int d = ds + dn;
  const double r2 = sda * sda;
  const double c = (2.0 * b - b * b) / (n - d);
  Fsmat& xs = w.x[FKSEA];
  Fsmat& xt = w.x[FKTRN];
  mul_fb(dif.ds, est.sh, xs);
  mul_fb(dif.dn, est.th, xt);
  for (int p = CCSI; p <= CCTI; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    // x and the end of the other vector; A and B with A B the pair's
    // cross-covariance of the two, carried to W.
    const Fsmat* x = nullptr;
    if (p == CCSI) {
      x = &xs;
      if (!select(ds, n, w.e)) continue;
      mul_fb(w.e, est.ci, w.ya);
      mul_fb(dif.dnu, cov.su, w.pa);
      mul_fb(w.e, cov.sci, w.k);
      mul_aft(w.k, dif.dl, w.pb);
    } else if (p == CCTS) {
      x = &xs;
      if (!select(ds - dn, n - dn, w.e)) continue;
      mul_fb(w.e, xt, w.ya);
      mul_fb(dif.dnu, cov.su, w.pa);
      mul_fb(w.e, cov.sv, w.k);
      mul_aft(w.k, dif.dsu, w.pb);
    } else {
      x = &xt;
      if (!select(dn, n, w.e)) continue;
      mul_fb(w.e, est.ci, w.ya);
      mul_fb(dif.dsu, cov.sv, w.pa);
      mul_fb(w.e, cov.sci, w.k);
      mul_aft(w.k, dif.dl, w.pb);
    }
    const int m = w.e.dim[1];
    if (is_vec(*x, m) && is_vec(w.ya, m))
      out.sam[pp] = ddot(m, x->a.data(), 1, w.ya.a.data(), 1) / (n * r2);
    mul_ab(w.pa, w.pb, w.a);
    fsfit(w.sym, w.a.dim[1], w.a.dim[2]);
    mxsym(w.a.a.data(), w.a.dim.data(), w.sym.a.data(), w.sym.dim.data());
    mul_ab(cov.swi, w.sym, w.k);
    if (!fsempty(w.k)) {
      const double t = trace(w.k);
      out.exp[pp] = t / n;
      out.var[pp] = (trace2(w.k) - t * t * c) * 2.0 / (static_cast<double>(n) * n);
    }
    out.z[pp] = zstat(out.sam[pp], out.exp[pp], out.var[pp]);
  }
}


// fsdprd's work matrices.
struct Prdw {
  Fsmat xs, xn, xsad, xurd, ms, mt, idn, p1, p2, p3;
};
Prdw& prdw() {
  static Prdw w;
  return w;
}

// sum = A + B and inv its inverse.
void inv_sum(const Fsmat& a, const Fsmat& b, Fsmat& sum, Fsmat& inv) {
  add_mat(a, b, sum);
  inv_spd(sum, inv);
}

}  // namespace

void fsdprd(int n, int ds, int dn, bool seasonal, const Fsddif& dif, const Fsdcvm& cov, bool wantt,
            Fsmat& msi, Fsmat& mti) {
  Prdw& w = prdw();
  (void)ds;
  (void)dn;
  mul_ftbf(dif.ds, cov.sui, w.xs);
  mul_ftbf(dif.dn, cov.svsai, w.xsad);
  if (seasonal) {
    inv_sum(w.xs, w.xsad, w.ms, msi);
  } else {
    fsfit(msi, n, n);
    idnmat(n, msi.a.data(), msi.dim.data());
    mxscl(0.0, msi.a.data(), msi.dim.data());
  }
  if (wantt) {
    mul_ftbf(dif.dn, cov.svi, w.xn);
    mul_ftbf(dif.ds, cov.suri, w.xurd);
    inv_sum(w.xn, w.xurd, w.mt, mti);
    return;
  }
  // From the seasonal error: with I the identity, Q = I - Sigma_CI DeltaN'
  // Sigma_vSA^-1 DeltaN, MT^-1 = (I + Sigma_CI DeltaS' Sigma_u^-1 DeltaS)
  // MS^-1 Q', or Q Sigma_CI without a seasonal part.
  fsfit(w.idn, n, n);
  idnmat(n, w.idn.a.data(), w.idn.dim.data());
  mul_ab(cov.sci, w.xsad, w.p1);
  mxscl(-1.0, w.p1.a.data(), w.p1.dim.data());
  add_mat(w.idn, w.p1, w.p2);  // Q
  if (seasonal) {
    mul_ab(cov.sci, w.xs, w.p1);
    add_mat(w.idn, w.p1, w.p3);
    mul_ab(w.p3, msi, w.p1);
    mul_abt(w.p1, w.p2, mti);
  } else {
    mul_ab(w.p2, cov.sci, mti);
  }
}

void vcv(const Fsddif& dif, const Fsdcvm& cov, Fsdest& est) {
  Work& w = fsdmomw();
  mul_ftb(dif.dl, cov.swi, w.xw);
  mul_af(w.xw, dif.dl, w.xwd);
  mul_abat(cov.sci, w.xwd, est.vci);
  mul_ftbf(dif.dnu, cov.swi, w.q);
  mul_abat(cov.su, w.q, est.vs);
  mul_ftbf(dif.dsu, cov.swi, w.q);
  mul_abat(cov.sv, w.q, est.vt);
  mul_abat(cov.svsa, w.q, est.vsa);
}

void moment_tests(int n, int ds, int dn, int s, double b, double sda, const double* y,
                  const Fsddif& dif, const Fsdcvm& cov, const Fsdest& est) {
  assert(s >= 1 && s <= PMOMLG);
  Momtst& mt = momtst;
  // Store components of the result positions FKIRR .. FKSA.
  const int comp[5] = {0, MTIRR, MTSEA, MTTRN, MTSA};
  const int lags[3] = {0, 1, s};
  for (int h : lags) {
    const std::size_t hh = static_cast<std::size_t>(h);
    Fsdk1out o1;
    fsdk1(h, n, ds, dn, s, b, sda, dif, est, o1);
    Fsdk2out o2;
    dense_k2(h, n, ds, dn, s, b, sda, y, dif, cov, o2);
    for (int k = FKIRR; k <= FKSA; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      const std::size_t cc = static_cast<std::size_t>(comp[k]);
      mt.mom[MTFULL][cc][MTEXP][hh] = o1.fexp[kk];
      mt.mom[MTFULL][cc][MTSAM][hh] = o1.fsam[kk];
      mt.z[MTFULL][cc][hh] = o1.fz[kk];
      mt.mom[MTNOEN][cc][MTEXP][hh] = o1.nexp[kk];
      mt.mom[MTNOEN][cc][MTSAM][hh] = o1.nsam[kk];
      mt.z[MTNOEN][cc][hh] = o1.nz[kk];
      mt.wmom[cc][MTEXP][hh] = o2.exp[kk];
      mt.wmom[cc][MTSAM][hh] = o2.sam[kk];
      mt.wz[cc][hh] = o2.z[kk];
    }
  }
  Fsdk3out o3;
  dense_k3(n, ds, dn, s, b, sda, dif, cov, est, o3);
  for (int p = CCSI; p <= CCTI; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    fsdres.sample[pp] = o3.sam[pp];
    fsdres.expect[pp] = o3.exp[pp];
    fsdres.var[pp] = o3.var[pp];
    fsdres.z[pp] = o3.z[pp];
  }
  mt.zset = true;
  fsdres.zset = true;
}

void fsdrun(int ds, int dn, int n, int s, bool seasonal, const Fsdmdl& mdl, Fsdrev& rev) {
  struct : Fsdmat {
    Fsmat msi, mti;
  } mat;
  assert(n <= PFSOBS && s >= 1 && s <= PFSSP);
  // The trend-cycle's own matrices are needed only when a component has no
  // variance; otherwise its error follows from the seasonal one.
  const bool a = fpeq(mdl.sea.var, 0.0) || fpeq(mdl.trn.var, 0.0);
  Fsdwant want;
  want.su = true;
  want.sv = a;
  want.sw = false;
  want.sur = a;
  want.svsa = true;
  for (int k = 1; k <= 5; ++k) {
    const int nk = n + k * s;
    fsdcov(ds, dn, nk, mdl.dels.data(), mdl.deln.data(), mat.dif);
    fsdref::fsdsig(nk, ds, dn, s, seasonal, false, want, mdl, mat.dif, mat.cov);
    fsdprd(nk, ds, dn, seasonal, mat.dif, mat.cov, a, mat.msi, mat.mti);
    const int p = 3 * k;
    const bool oks = mat.msi.dim[1] == nk && mat.msi.dim[2] == nk;
    const bool okt = mat.mti.dim[1] == nk && mat.mti.dim[2] == nk;
    const double vs = oks ? fsat(mat.msi, n, n) : 0.0;
    const double vt = okt ? fsat(mat.mti, n, n) : 0.0;
    rev[static_cast<std::size_t>(p)] = 0.0;
    rev[static_cast<std::size_t>(p + 1)] = vs;
    rev[static_cast<std::size_t>(p + 2)] = vt;
    rev[static_cast<std::size_t>(p + 15)] = 0.0;
    rev[static_cast<std::size_t>(p + 16)] = oks ? rev[1] - vs : 0.0;
    rev[static_cast<std::size_t>(p + 17)] = okt ? rev[2] - vt : 0.0;
  }
}

}  // namespace fsdref
