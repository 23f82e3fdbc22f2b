// Finite-sample matrices of the component estimators: differencing
// matrices, ARMA autocovariances, covariance matrices, estimators, their
// weights and error covariances, the revision study.  Expected values are
// closed forms (ARMA autocovariances, the steady state of the local-level
// model's Kalman filter and smoother) and invariants of the estimators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/numlib.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdfix.h"

namespace {

using namespace hv;
using fsdfix::build;
using fsdfix::full;
using fsdfix::maxabs;
using fsdfix::reldif;

TEST(Fsdcov, CubicDifferencingRowsAndFactorisations) {
  // deltaS = 1 + B + B^2 + B^3, deltaN = (1 - B)^3, N = 12.
  const std::vector<double> dels{0, 1, 1, 1, 1}, deln{0, 1, -3, 3, -1};
  Fsddif dif;
  fsdcov(3, 3, 12, dels.data(), deln.data(), dif);
  const Fsmat dn = full(dif.dn);
  ASSERT_EQ(dn.dim[1], 9);
  ASSERT_EQ(dn.dim[2], 12);
  for (int i = 1; i <= 9; ++i) {
    const double want[4] = {-1, 3, -3, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fsat(dn, i, i + k), want[k]) << i;
  }
  // Delta = DeltaS_ DeltaN = DeltaN_ DeltaS.
  const Fsmat dl = full(dif.dl), ds = full(dif.ds);
  EXPECT_EQ(dl.dim[1], 6);
  Fsmat p1, p2;
  mul_fb(dif.dsu, dn, p1);
  mul_fb(dif.dnu, ds, p2);
  EXPECT_EQ(reldif(p1, dl), 0.0);
  EXPECT_EQ(reldif(p2, dl), 0.0);
  // The product of the two polynomials, reversed: (1 + B + B^2 + B^3)(1 -
  // B)^3 = 1 - 2B + B^2 + 0B^3 + B^4 - 2B^5 + ... hand-expanded below.
  const double delta[7] = {1, -2, 1, 0, -1, 2, -1};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(dif.dl.f[static_cast<std::size_t>(k)], delta[7 - k]);
}

struct Arcase {
  const char* what;
  std::vector<double> phi, theta;
  double v;
  std::vector<double> gamma;  // lags 0, 1, 2, 3
  int ierr;
};

TEST(Armcov, ClosedForms) {
  const double g20 = 0.7 / (1.3 * (0.49 - 0.25)), g21 = 0.5 / 0.7 * g20,
               g22 = 0.5 * g21 + 0.3 * g20;
  const std::vector<Arcase> cases = {
      // AR(1) x = 0.5 x(-1) + a: gamma(k) = 0.5^k / 0.75.
      {"ar1", {0, 1, -0.5}, {0, 1}, 1.0, {4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6}, 0},
      {"white noise", {0, 1}, {0, 1}, 2.5, {2.5, 0, 0, 0}, 0},
      // MA(1) 1 + 0.5B, V = 2: 2 (1.25), 2 (0.5).
      {"ma1", {0, 1}, {0, 1, 0.5}, 2.0, {2.5, 1.0, 0, 0}, 0},
      // ARMA(1,1) phi 0.5, theta 0.4: (1 + 2 phi theta + theta^2)/(1 - phi^2),
      // (1 + phi theta)(phi + theta)/(1 - phi^2), then times phi.
      {"arma11", {0, 1, -0.5}, {0, 1, 0.4}, 1.0, {2.08, 1.44, 0.72, 0.36}, 0},
      // AR(2) 1 - 0.5B - 0.3B^2 (Box-Jenkins 3.2.30): gamma0 = (1 - phi2) /
      // ((1 + phi2)((1 - phi2)^2 - phi1^2)), rho1 = phi1 / (1 - phi2), then
      // the recursion gamma(k) = phi1 gamma(k-1) + phi2 gamma(k-2).
      {"ar2", {0, 1, -0.5, -0.3}, {0, 1}, 1.0, {g20, g21, g22, 0.5 * g22 + 0.3 * g21}, 0},
      {"explosive", {0, 1, -1.5}, {0, 1}, 1.0, {0, 0, 0, 0}, 1},
      {"unit root", {0, 1, -1}, {0, 1, 0.3}, 1.0, {0, 0, 0, 0}, 1},
  };
  for (const Arcase& c : cases) {
    std::vector<double> acv(6, -7.0), acf(6, -7.0);
    int ierr = -1;
    armcov(fsdeg(c.phi), fsdeg(c.theta), 4, c.phi.data(), c.theta.data(), c.v, acv.data(),
           acf.data(), ierr);
    EXPECT_EQ(ierr, c.ierr) << c.what;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(acv[static_cast<std::size_t>(k + 1)], c.gamma[k], 1e-12) << c.what << k;
    for (int k = 1; k < 4; ++k) {
      const double r = c.gamma[0] > 0 ? acv[static_cast<std::size_t>(k + 1)] / c.gamma[0] : 0.0;
      EXPECT_NEAR(acf[static_cast<std::size_t>(k)], r, 1e-12) << c.what << k;
    }
  }
}

TEST(Fsdutl, ShapesAndWrongShapes) {
  // A 3 x 2 matrix 1..6 by columns.
  double a[7] = {0, 1, 2, 3, 4, 5, 6};
  int dima[3] = {0, 3, 2};
  double b[20] = {};
  int dimb[3] = {0, 9, 9};
  trnsps(a, dima, b, dimb);
  EXPECT_EQ(dimb[1], 2);
  EXPECT_EQ(dimb[2], 3);
  EXPECT_EQ(b[2 + 2 * 2], 6.0);  // (2, 3) of A' = (3, 2) of A
  // trace(A B) with B = A': sum of squares 91.
  EXPECT_EQ(trprod(a, dima, b, dimb), 91.0);
  EXPECT_EQ(trprod(a, dima, a, dima), 0.0);  // B not shaped as A'
  EXPECT_EQ(mtrace(a, dima), 0.0);           // not square
  subblk(a, dima, 2, 3, 2, 2, b, dimb);
  EXPECT_EQ(dimb[1], 2);
  EXPECT_EQ(dimb[2], 1);
  EXPECT_EQ(b[1], 5.0);
  EXPECT_EQ(b[2], 6.0);
  const struct {
    int r1, r2, c1, c2;
  } bad[] = {{0, 1, 1, 1}, {2, 1, 1, 1}, {1, 4, 1, 1}, {1, 1, 1, 3}};
  for (const auto& k : bad) {
    dimb[1] = dimb[2] = 9;
    subblk(a, dima, k.r1, k.r2, k.c1, k.c2, b, dimb);
    EXPECT_EQ(dimb[1], 0);
    EXPECT_EQ(dimb[2], 0);
  }
  dimb[1] = 9;
  submat(a, dima, 1, 3, b, dimb);  // not inside a 3 x 2 matrix
  EXPECT_EQ(dimb[1], 0);
  int empty[3] = {0, 0, 0};
  dimb[1] = 9;
  submat(a, empty, 1, 1, b, dimb);
  EXPECT_EQ(dimb[1], 0);
  subvec(a, dima, 1, 2, b, dimb);  // not a column vector
  EXPECT_EQ(dimb[1], 0);
  int dimx[3] = {0, 6, 1};
  subvec(a, dimx, 2, 4, b, dimb);
  EXPECT_EQ(dimb[1], 3);
  EXPECT_EQ(dimb[2], 1);
  EXPECT_EQ(b[3], 4.0);
  subvec(a, dimx, 5, 7, b, dimb);
  EXPECT_EQ(dimb[1], 0);
  // toepmx: lags beyond L are 0; m <= 0 is empty.
  const double g[4] = {0, 3, 2, 1};
  toepmx(g, 2, 4, b, dimb);
  EXPECT_EQ(dimb[1], 4);
  EXPECT_EQ(b[1 + 1 * 4], 2.0);  // (1, 2)
  EXPECT_EQ(b[1 + 2 * 4], 0.0);  // (1, 3): lag 2 >= L
  EXPECT_EQ(b[4 + 3 * 4], 3.0);
  toepmx(g, 2, 0, b, dimb);
  EXPECT_EQ(dimb[1], 0);
  idnmat(3, b, dimb);
  EXPECT_EQ(mtrace(b, dimb), 3.0);
  idnmat(0, b, dimb);
  EXPECT_EQ(dimb[2], 0);
  EXPECT_EQ(sqrtpz(4.0), 2.0);
  EXPECT_EQ(sqrtpz(-4.0), 0.0);
}

TEST(Fsdsig, ModelsWithoutPartsOrWithFailingParts) {
  fsdfix::Case c = fsdfix::load("fsdq");
  {
    // No transitory variance: Sigma_CI = VI I.
    fsdfix::Case z = c;
    z.mdl.trs.var = 0.0;
    fsdfix::Mats m;
    build(z, m);
    ASSERT_EQ(m.cov.sci.dim[1], z.n);
    for (int j = 1; j <= z.n; ++j)
      for (int i = 1; i <= z.n; ++i)
        EXPECT_EQ(fsat(m.cov.sci, i, j), i == j ? z.mdl.vi : 0.0);
  }
  {
    // A non-stationary seasonal AR: Sigma_u and everything built on it
    // empty, the estimates included.
    fsdfix::Case z = c;
    z.mdl.sea.ar = {0, 1, -1.2};
    fsdfix::Mats m;
    build(z, m);
    for (const Fsmat* e : {&m.cov.su, &m.cov.sui, &m.cov.sur, &m.cov.suri, &m.cov.sw, &m.cov.swi,
                           &m.cov.swss, &m.cov.swsm, &m.est.ci, &m.est.sh, &m.est.th, &m.est.vs,
                           &m.est.vci, &m.est.wsa, &m.msi, &m.mti})
      EXPECT_TRUE(fsempty(*e));
    // Neither error covariance is formed (MT's Sigma_uR is built on Sigma_u).
    EXPECT_FALSE(m.ers.ok);
    EXPECT_FALSE(m.ert.ok);
    EXPECT_FALSE(fsempty(m.cov.svsai));  // the trend-cycle's side stands
  }
  {
    // No seasonal part (dS = 0, VS = 0): Sigma_u^-1 and MS^-1 zero n x n.
    fsdfix::Case z = c;
    z.mdl.dels = {0, 1};
    z.ds = 0;
    z.mdl.sea = Fsdcmp{};
    fsdfix::Mats m;
    build(z, m, false);
    for (const Fsmat* e : {&m.cov.sui, &m.msi}) {
      ASSERT_EQ(e->dim[1], z.n);
      ASSERT_EQ(e->dim[2], z.n);
      EXPECT_EQ(maxabs(*e), 0.0);
    }
    EXPECT_FALSE(fsempty(m.mti));
    // The program's MS^-1 is the zero matrix too: its block and its products.
    ASSERT_TRUE(m.ers.ok);
    EXPECT_TRUE(m.ers.zero);
    EXPECT_EQ(maxabs(m.ers.blk), 0.0);
    std::vector<double> x(z.y);
    ersol(m.ers, x.data());
    for (int i = 1; i <= z.n; ++i) EXPECT_EQ(x[static_cast<std::size_t>(i)], 0.0) << i;
    ASSERT_TRUE(m.ert.ok);
    EXPECT_FALSE(m.ert.zero);
  }
}

TEST(Fsdsig, ExtensionKeepsTheBlocksOfLengthN) {
  // The matrices of length n are the top-left blocks of those of n + s,
  // and the one-year blocks are the rest of them.
  const fsdfix::Case c = fsdfix::load("fsdq");
  fsdfix::Mats e, d;
  fsdcov(c.ds, c.dn, c.n, c.mdl.dels.data(), c.mdl.deln.data(), e.dif);
  fsdsig(c.n, c.ds, c.dn, c.s, true, true, Fsdwant{}, c.mdl, e.dif, e.cov);
  fsdcov(c.ds, c.dn, c.n, c.mdl.dels.data(), c.mdl.deln.data(), d.dif);
  fsdsig(c.n, c.ds, c.dn, c.s, true, false, Fsdwant{}, c.mdl, d.dif, d.cov);
  for (auto p : {&Fsdcvm::su, &Fsdcvm::sv, &Fsdcvm::sci, &Fsdcvm::sur, &Fsdcvm::svsa, &Fsdcvm::sw,
                 &Fsdcvm::sui, &Fsdcvm::svi, &Fsdcvm::suri, &Fsdcvm::svsai, &Fsdcvm::swi})
    EXPECT_LT(reldif(e.cov.*p, d.cov.*p), 1e-13);
  Fsmat big[3];
  fsdfix::Mats x;
  fsdcov(c.ds, c.dn, c.n + c.s, c.mdl.dels.data(), c.mdl.deln.data(), x.dif);
  fsdsig(c.n + c.s, c.ds, c.dn, c.s, true, false, Fsdwant{}, c.mdl, x.dif, x.cov);
  const Fsmat* whole[3] = {&x.cov.sv, &x.cov.svsa, &x.cov.sw};
  const Fsmat* ss[3] = {&e.cov.svss, &e.cov.svsass, &e.cov.swss};
  const Fsmat* sm[3] = {&e.cov.svsm, &e.cov.svsasm, &e.cov.swsm};
  const int m[3] = {c.n - c.dn, c.n - c.dn, c.n - c.ds - c.dn};
  for (int k = 0; k < 3; ++k) {
    fsfit(big[k], c.s, m[k]);
    subblk(whole[k]->a.data(), whole[k]->dim.data(), m[k] + 1, m[k] + c.s, m[k] + 1, m[k] + c.s,
           big[k].a.data(), big[k].dim.data());
    EXPECT_LT(reldif(*ss[k], big[k]), 1e-13) << k;
    subblk(whole[k]->a.data(), whole[k]->dim.data(), m[k] + 1, m[k] + c.s, 1, m[k],
           big[k].a.data(), big[k].dim.data());
    EXPECT_LT(reldif(*sm[k], big[k]), 1e-13) << k;
  }
}

// Is a symmetric and positive definite (chlinv inverts it)?
bool spd(const Fsmat& a) {
  Fsmat t, inv;
  fsfit(t, a.dim[2], a.dim[1]);
  trnsps(a.a.data(), a.dim.data(), t.a.data(), t.dim.data());
  inv_spd(a, inv);
  return reldif(a, t) == 0.0 && !fsempty(inv);
}

class Fsdcase : public ::testing::TestWithParam<const char*> {};

TEST_P(Fsdcase, EstimatorInvariants) {
  const fsdfix::Case c = fsdfix::load(GetParam());
  ASSERT_EQ(c.n, c.s == 4 ? 41 : 73);
  fsdfix::Mats m;
  build(c, m);
  const int n = c.n, d = c.ds + c.dn;
  // The components add up to the series.
  ASSERT_EQ(m.est.sh.dim[1], n);
  ASSERT_EQ(m.est.th.dim[1], n);
  ASSERT_EQ(m.est.ci.dim[1], n);
  double ymax = 0.0;
  for (int i = 1; i <= n; ++i) ymax = std::max(ymax, std::fabs(c.y[static_cast<std::size_t>(i)]));
  for (int i = 1; i <= n; ++i) {
    const double sum = m.est.sh.a[static_cast<std::size_t>(i)] + m.est.th.a[static_cast<std::size_t>(i)] +
                       m.est.ci.a[static_cast<std::size_t>(i)];
    EXPECT_LT(std::fabs(sum - c.y[static_cast<std::size_t>(i)]), 1e-9 * ymax) << i;
  }
  // The weights as filters of y: SA and trend-cycle keep a constant, the
  // seasonal and C + I filters remove it; the symmetric ones are symmetric.
  Fsmat wsa, wt, ws, wci;
  mul_ftb(m.dif.ds, m.est.wsa, wsa);
  mul_ftb(m.dif.ds, m.est.wt, wt);
  mul_ftb(m.dif.dn, m.est.ws, ws);
  mul_ftb(m.dif.dl, m.est.wci, wci);
  ASSERT_EQ(m.est.wci.dim[1], n - d);
  ASSERT_EQ(m.est.ws.dim[1], n - c.dn);
  ASSERT_EQ(m.est.wsa.dim[1], n - c.ds);
  const struct {
    const Fsmat* w;
    double sum;
    const char* what;
  } filt[] = {{&wsa, 1.0, "sa"}, {&wt, 1.0, "trend"}, {&ws, 0.0, "seasonal"}, {&wci, 0.0, "c+i"}};
  for (const auto& f : filt) {
    ASSERT_EQ(f.w->dim[1], n) << f.what;
    ASSERT_EQ(f.w->dim[2], 2) << f.what;
    for (int col = 1; col <= 2; ++col) {
      double s = 0.0;
      for (int i = 1; i <= n; ++i) s += fsat(*f.w, i, col);
      EXPECT_NEAR(s, f.sum, 1e-10) << f.what << col;
    }
    double wmax = 0.0;
    for (int i = 1; i <= n; ++i) wmax = std::max(wmax, std::fabs(fsat(*f.w, i, 1)));
    for (int i = 1; i <= n; ++i)
      EXPECT_NEAR(fsat(*f.w, i, 1), fsat(*f.w, n + 1 - i, 1), 1e-10 * wmax) << f.what << i;
  }
  // The symmetric weights are the middle rows of the maps from y to the
  // estimates: the SA weights applied to y give y less the seasonal.
  const int mid = (n + 1) / 2;
  double sa = 0.0;
  for (int i = 1; i <= n; ++i) sa += fsat(wsa, i, 1) * c.y[static_cast<std::size_t>(i)];
  EXPECT_NEAR(sa, c.y[static_cast<std::size_t>(mid)] - m.est.sh.a[static_cast<std::size_t>(mid)], 1e-9 * ymax);
  double tc = 0.0;
  for (int i = 1; i <= n; ++i) tc += fsat(wt, i, 2) * c.y[static_cast<std::size_t>(i)];
  EXPECT_NEAR(tc, m.est.th.a[static_cast<std::size_t>(n)], 1e-9 * ymax);

  EXPECT_TRUE(spd(m.msi));
  EXPECT_TRUE(spd(m.mti));
  // MT^-1 from the seasonal error equals the trend-cycle's own (to the
  // rounding of two inversions of matrices whose condition grows with the
  // period).
  Fsmat msi2, mti2;
  fsdref::fsdprd(n, c.ds, c.dn, true, m.dif, m.cov, false, msi2, mti2);
  EXPECT_LT(reldif(mti2, m.mti), 1e-11);
  EXPECT_EQ(reldif(msi2, m.msi), 0.0);
}

TEST_P(Fsdcase, EstimatorCovariancesThroughThePseudoInverse) {
  // With A = M pinv(Delta), M the map from y to an estimate of a
  // stationary transformation, its covariance is A Sigma_W A'.
  const fsdfix::Case c = fsdfix::load(GetParam());
  fsdfix::Mats m;
  build(c, m);
  const Fsmat pinv = fsdfix::dpinv(m);
  ASSERT_FALSE(fsempty(pinv));
  Fsmat mci, ms, mt;
  fsdfix::ymaps(m, mci, ms, mt);
  Fsmat mdss, mdnt, mtci, mdnsa;
  mul_fb(m.dif.ds, ms, mdss);
  mul_fb(m.dif.dn, mt, mdnt);
  add_mat(mt, mci, mtci);
  mul_fb(m.dif.dn, mtci, mdnsa);
  const struct {
    const Fsmat* map;
    const Fsmat* v;
    const char* what;
  } cases[] = {{&mci, &m.est.vci, "vci"}, {&mdss, &m.est.vs, "vs"}, {&mdnt, &m.est.vt, "vt"},
               {&mdnsa, &m.est.vsa, "vsa"}};
  for (const auto& k : cases) {
    Fsmat a, v;
    mul_ab(*k.map, pinv, a);
    mul_abat(a, m.cov.sw, v);
    EXPECT_LT(reldif(*k.v, v), 1e-8) << k.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Fsdcase, ::testing::Values("fsdq", "fsdm"));

TEST(Fsdrun, LocalLevelModel) {
  // y = T + I, (1 - B) T = v, VT = 0.25, VI = 0.5, no seasonal part, s = 4,
  // n = 100.  The Kalman filter's steady error variance P solves P = (P +
  // VT) VI / (P + VT + VI): P = 0.25.  The smoother's steady variance is
  // 1/6, and j more observations leave 1/6 + 0.25^j / 12 at the end.
  Fsdmdl mdl;
  mdl.deln = {0, 1, -1};
  mdl.trn.var = 0.25;
  mdl.vi = 0.5;
  const int n = 100, s = 4;
  fsdfix::Mats m;
  fsdcov(0, 1, n, mdl.dels.data(), mdl.deln.data(), m.dif);
  fsdsig(n, 0, 1, s, false, true, Fsdwant{}, mdl, m.dif, m.cov);
  fsdref::fsdprd(n, 0, 1, false, m.dif, m.cov, true, m.msi, m.mti);
  ASSERT_EQ(m.mti.dim[1], n);
  EXPECT_NEAR(fsat(m.mti, n, n), 0.25, 1e-12);
  Fsdrev rev{};
  rev[1] = fsat(m.msi, n, n);
  rev[2] = fsat(m.mti, n, n);
  rev[40] = 7.0;  // beyond the study: untouched
  fsdrun(0, 1, n, s, false, mdl, rev);
  for (int k = 1; k <= 5; ++k) {
    const double v = 1.0 / 6 + std::pow(4.0, -4.0 * k) / 12;
    const std::size_t p = static_cast<std::size_t>(3 * k);
    EXPECT_EQ(rev[p], 0.0);
    EXPECT_EQ(rev[p + 1], 0.0);  // SA: no seasonal part
    EXPECT_NEAR(rev[p + 2], v, 1e-12) << k;
    EXPECT_EQ(rev[p + 15], 0.0);
    EXPECT_EQ(rev[p + 16], 0.0);
    EXPECT_NEAR(rev[p + 17], rev[2] - v, 1e-12) << k;
  }
  EXPECT_NEAR(rev[5], 0.1669921875, 1e-12);
  EXPECT_EQ(rev[40], 7.0);
}

TEST(Fsdrun, SeasonalModelAgreesWithTheDirectErrors) {
  // With both variances positive the study takes the trend-cycle's error
  // from the seasonal one: it must equal a direct computation of length
  // n + s.
  const fsdfix::Case c = fsdfix::load("fsdq");
  fsdfix::Mats m, d;
  build(c, m);
  Fsdrev rev{};
  rev[1] = fsat(m.msi, c.n, c.n);
  rev[2] = fsat(m.mti, c.n, c.n);
  fsdrun(c.ds, c.dn, c.n, c.s, true, c.mdl, rev);
  fsdfix::Case e = c;
  e.n = c.n + c.s;
  fsdcov(c.ds, c.dn, e.n, c.mdl.dels.data(), c.mdl.deln.data(), d.dif);
  fsdsig(e.n, c.ds, c.dn, c.s, true, false, Fsdwant{}, c.mdl, d.dif, d.cov);
  fsdref::fsdprd(e.n, c.ds, c.dn, true, d.dif, d.cov, true, d.msi, d.mti);
  EXPECT_NEAR(rev[4], fsat(d.msi, c.n, c.n), 1e-12);
  EXPECT_NEAR(rev[5], fsat(d.mti, c.n, c.n), 1e-12);
  EXPECT_NEAR(rev[19], rev[1] - rev[4], 1e-15);
  // More data never raise the error.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_GT(rev[static_cast<std::size_t>(3 * k + 16)], 0.0) << k;
    EXPECT_GT(rev[static_cast<std::size_t>(3 * k + 17)], 0.0) << k;
  }
}

}  // namespace

namespace {

TEST(Fsdutl, QuadraticFormOfTheLargestMatrix) {
  // The revision study's matrices reach PFSMAX rows: a quadratic form of
  // that order must fit the library's scratch (an identity band keeps it
  // cheap).
  hv::Fsband f;
  f.f = {0, 1};
  f.dim = {0, hv::PFSMAX, hv::PFSMAX};
  hv::Fsmat b, c;
  hv::fsfit(b, hv::PFSMAX, hv::PFSMAX);
  b.dim = {0, hv::PFSMAX, hv::PFSMAX};
  hv::fsat(b, hv::PFSMAX, 1) = 2.0;
  hv::mul_fbft(f, b, c);
  ASSERT_EQ(c.dim[1], hv::PFSMAX);
  EXPECT_EQ(hv::fsat(c, hv::PFSMAX, 1), 2.0);
}

}  // namespace
