// The dense form of the estimates (fsdref.h): MS and MT as full products
// and their Cholesky inverses, the estimates and weights through them.
#include "fsdref.h"


#include "util/numlib.h"
#include "vorne/fsdmat.h"

namespace fsdref {

using namespace hv;

namespace {

// Work matrices, kept from call to call (grow-once).
struct Errw {
  Fsmat xs, xn;        // DeltaS' Sigma_u^-1 DeltaS, DeltaN' Sigma_v^-1 DeltaN
  Fsmat xur, xurd;     // DeltaS' Sigma_uR^-1, and times DeltaS
  Fsmat xsa, xsad;     // DeltaN' Sigma_vSA^-1, and times DeltaN
  Fsmat xw, xwd;       // Delta' Sigma_W^-1, and times Delta
  Fsmat ms, mt;        // MS, MT
  Fsmat yv, t1;        // y as a matrix, an intermediate vector
  Fsmat cols, cwp;     // two columns of a symmetric matrix, a weight pair
};
// Made on first use: built at start-up, its empty matrices would take
// heap blocks and write its pages in every run that never needs them.
Errw& errw() {
  static Errw w;
  return w;
}

// c = the columns mid and n of the symmetric n x n matrix a (n x 2);
// empty when a is.
void two_cols(const Fsmat& a, int mid, int n, Fsmat& c) {
  if (a.dim[1] != n || a.dim[2] != n) {
    c.dim = {0, 0, 0};
    return;
  }
  fsfit(c, n, 2);
  c.dim = {0, n, 2};
  for (int i = 1; i <= n; ++i) {
    fsat(c, i, 1) = fsat(a, i, mid);
    fsat(c, i, 2) = fsat(a, i, n);
  }
}

// est = inv * x * y (n x 1), and the weight pair x' (columns mid, n of inv).
void estimate(const Fsmat& inv, const Fsmat& xd, const Fsmat& x, int mid, int n, Fsmat& est,
              Fsmat& pair) {
  Errw& w = errw();
  mul_ab(xd, w.yv, w.t1);
  mul_ab(inv, w.t1, est);
  two_cols(inv, mid, n, w.cols);
  mul_atb(x, w.cols, pair);
}

// sum = A + B and inv its inverse (MS or MT).
void inv_sum(const Fsmat& a, const Fsmat& b, Fsmat& sum, Fsmat& inv) {
  add_mat(a, b, sum);
  inv_spd(sum, inv);
}

}  // namespace

void fsderr(int n, int ds, int dn, bool seasonal, const double* y, const Fsddif& dif,
            const Fsdcvm& cov, Fsdest& est, Fsmat& msi, Fsmat& mti) {
    Errw& w = errw();
  const int mid = (n + 1) / 2;
  (void)ds;
  (void)dn;
  fsfit(w.yv, n, 1);
  w.yv.dim = {0, n, 1};
  for (int i = 1; i <= n; ++i) w.yv.a[static_cast<std::size_t>(i)] = y[i];

  mul_ftbf(dif.ds, cov.sui, w.xs);
  mul_ftbf(dif.dn, cov.svi, w.xn);
  mul_ftb(dif.ds, cov.suri, w.xur);
  mul_af(w.xur, dif.ds, w.xurd);
  mul_ftb(dif.dn, cov.svsai, w.xsa);
  mul_af(w.xsa, dif.dn, w.xsad);
  mul_ftb(dif.dl, cov.swi, w.xw);
  mul_af(w.xw, dif.dl, w.xwd);

  // C + I: Sigma_CI Delta' Sigma_W^-1 Delta y, weights Sigma_CI Delta'
  // Sigma_W^-1.
  estimate(cov.sci, w.xwd, w.xw, mid, n, est.ci, est.wci);
  // Seasonal: MS^-1 DeltaN' Sigma_vSA^-1 DeltaN y.  Without a seasonal
  // part MS = DeltaN' Sigma_vSA^-1 DeltaN is singular: no estimate (an
  // inverse of it would be rounding alone).
  if (seasonal) {
    inv_sum(w.xs, w.xsad, w.ms, msi);
    estimate(msi, w.xsad, w.xsa, mid, n, est.sh, est.ws);
  } else {
    est.sh.dim = {0, 0, 0};
    est.ws.dim = {0, 0, 0};
    fsfit(msi, n, n);
    idnmat(n, msi.a.data(), msi.dim.data());
    mxscl(0.0, msi.a.data(), msi.dim.data());
  }
  // Trend-cycle: MT^-1 DeltaS' Sigma_uR^-1 DeltaS y.
  inv_sum(w.xn, w.xurd, w.mt, mti);
  estimate(mti, w.xurd, w.xur, mid, n, est.th, est.wt);
  // SA weights on deltaS(B) y: those of C + I carried from W, plus the
  // trend-cycle's.
  mul_ftb(dif.dnu, est.wci, w.cwp);
  add_mat(w.cwp, est.wt, est.wsa);

}

}  // namespace fsdref
