// Moment statistics of the component estimates.  Expected values: the
// closed forms of the statistics for an identity covariance, quadratic
// forms computed directly from the estimates, and covariances of the
// estimators through their maps from the series (A = M pinv(Delta), so
// Cov(x, y) = Ax Sigma_W Ay').
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/vrndgn.h"
#include "vorne/fsdfix.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdmom.h"

namespace {

using namespace hv;

TEST(Lagmat, ShapesAndSymmetricPart) {
  double l[26] = {};
  int dim[3] = {};
  lagmat(4, 0, 2.0, 9.0, true, l, dim);
  EXPECT_EQ(dim[1], 4);
  EXPECT_EQ(l[1], 2.0);
  EXPECT_EQ(l[4 + 3 * 4], 2.0);
  EXPECT_EQ(l[2], 0.0);
  lagmat(4, 2, 1.0, 0.5, true, l, dim);
  EXPECT_EQ(l[3 + 0 * 4], 0.5);  // (3, 1)
  EXPECT_EQ(l[1 + 2 * 4], 0.5);  // (1, 3)
  EXPECT_EQ(l[1], 0.0);
  lagmat(4, 1, 1.0, 1.0, false, l, dim);
  EXPECT_EQ(l[2 + 0 * 4], 1.0);  // (2, 1)
  EXPECT_EQ(l[1 + 1 * 4], 0.0);  // (1, 2): one-sided
  lagmat(0, 1, 1.0, 1.0, false, l, dim);
  EXPECT_EQ(dim[1], 0);
  // (A + A')/2; a non-square A gives (0, 0).
  double a[5] = {0, 1, 2, 4, 3};
  int dima[3] = {0, 2, 2};
  double b[5] = {};
  int dimb[3] = {};
  mxsym(a, dima, b, dimb);
  EXPECT_EQ(dimb[1], 2);
  EXPECT_EQ(b[2], 3.0);
  EXPECT_EQ(b[3], 3.0);
  EXPECT_EQ(b[4], 3.0);
  int dimr[3] = {0, 1, 4};
  mxsym(a, dimr, b, dimb);
  EXPECT_EQ(dimb[1], 0);
  EXPECT_EQ(dimb[2], 0);
}

Fsmat idn(int m, double scale) {
  Fsmat v;
  fsfit(v, m, m);
  idnmat(m, v.a.data(), v.dim.data());
  mxscl(scale, v.a.data(), v.dim.data());
  return v;
}

Fsmat vec(int n, double (*f)(int)) {
  Fsmat v;
  fsfit(v, n, 1);
  v.dim = {0, n, 1};
  for (int i = 1; i <= n; ++i) v.a[static_cast<std::size_t>(i)] = f(i);
  return v;
}

TEST(Fsdk1, IdentityCovarianceClosedForms) {
  // V = I: lag 0 expected 1, variance 2 (1 - m c) / m; lag 1 expected 0,
  // variance (m - 1) / m^2 (the trace of L L with L = 0.5 at lag +-1).
  const int n = 20, ds = 1, dn = 1, s = 2;
  const double b = 1.5, sda = 2.0, c = (2 * b - b * b) / (n - ds - dn);
  const std::vector<double> dels{0, 1, 1}, deln{0, 1, -1};
  Fsddif dif;
  fsdcov(ds, dn, n, dels.data(), deln.data(), dif);
  Fsdest est;
  est.ci = vec(n, [](int i) { return std::sin(0.7 * i); });
  est.sh = vec(n, [](int i) { return std::cos(1.3 * i); });
  est.th = vec(n, [](int i) { return 0.1 * i; });
  est.vci = idn(n, 1.0);
  est.vs = idn(n - 1, 1.0);
  est.vt = idn(n - 1, 1.0);
  est.vsa = idn(n - 1, 1.0);
  for (int h : {0, 1}) {
    Fsdk1out o;
    fsdk1(h, n, ds, dn, s, b, sda, dif, est, o);
    for (int k = FKIRR; k <= FKSA; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      const int m = k == FKIRR ? n : n - 1, me = m - 2 * s;
      EXPECT_NEAR(o.fexp[kk], h == 0 ? 1.0 : 0.0, 1e-14) << k;
      EXPECT_NEAR(o.nexp[kk], h == 0 ? 1.0 : 0.0, 1e-14) << k;
      EXPECT_NEAR(o.fvar[kk], h == 0 ? 2 * (1 - m * c) / m : (m - 1.0) / (m * m), 1e-14) << k;
      EXPECT_NEAR(o.nvar[kk], h == 0 ? 2 * (1 - me * c) / me : (me - 1.0) / (me * me), 1e-14) << k;
      EXPECT_NEAR(o.fz[kk], (o.fsam[kk] - o.fexp[kk]) / std::sqrt(o.fvar[kk]), 1e-12) << k;
      EXPECT_NEAR(o.nz[kk], (o.nsam[kk] - o.nexp[kk]) / std::sqrt(o.nvar[kk]), 1e-12) << k;
    }
    // Samples: the irregular and the differenced seasonal directly.
    double full = 0, noend = 0, sea = 0;
    for (int i = 1; i + h <= n; ++i) {
      full += std::sin(0.7 * i) * std::sin(0.7 * (i + h));
      if (i > s && i + h <= n - s) noend += std::sin(0.7 * i) * std::sin(0.7 * (i + h));
    }
    auto xs = [](int i) { return std::cos(1.3 * i) + std::cos(1.3 * (i + 1)); };
    for (int i = 1; i + h <= n - 1; ++i) sea += xs(i) * xs(i + h);
    EXPECT_NEAR(o.fsam[FKIRR], full / (n * sda * sda), 1e-14);
    EXPECT_NEAR(o.nsam[FKIRR], noend / ((n - 2 * s) * sda * sda), 1e-14);
    EXPECT_NEAR(o.fsam[FKSEA], sea / ((n - 1) * sda * sda), 1e-14);
  }
  // A variance that comes out negative (m c > 1, possible only for a V of
  // full rank, which no estimator has) leaves z at 0 rather than NaN.
  Fsdk1out o;
  fsdk1(0, n, ds, dn, s, 1.2, sda, dif, est, o);
  EXPECT_LT(o.fvar[FKIRR], 0.0);
  EXPECT_EQ(o.fz[FKIRR], 0.0);
  // A zero covariance leaves z at 0; a series of n <= 2s no Noend entries.
  est.vci = idn(n, 0.0);
  fsdk1(0, n, ds, dn, s, b, sda, dif, est, o);
  EXPECT_NE(o.fsam[FKIRR], 0.0);
  EXPECT_EQ(o.fvar[FKIRR], 0.0);
  EXPECT_EQ(o.fz[FKIRR], 0.0);
  const int n4 = 4;
  fsdcov(ds, dn, n4, dels.data(), deln.data(), dif);
  est.ci = vec(n4, [](int i) { return 1.0 * i; });
  est.vci = idn(n4, 1.0);
  fsdk1(0, n4, ds, dn, s, b, sda, dif, est, o);
  EXPECT_NE(o.fsam[FKIRR], 0.0);
  EXPECT_EQ(o.nsam[FKIRR], 0.0);
  EXPECT_EQ(o.nexp[FKIRR], 0.0);
  EXPECT_EQ(o.nvar[FKIRR], 0.0);
  EXPECT_EQ(o.nz[FKIRR], 0.0);
}

class Momcase : public ::testing::TestWithParam<const char*> {};

TEST_P(Momcase, StoredStatistics) {
  const fsdfix::Case c = fsdfix::load(GetParam());
  fsdfix::Mats m;
  fsdfix::build(c, m);
  const int n = c.n, d = c.ds + c.dn;
  const double b = 1.1, sda = 1.3, r2 = sda * sda;
  momtst = Momtst{};
  for (int h = 2; h <= PMOMLG; ++h)
    for (int k = 1; k <= 4; ++k) {
      const std::size_t hh = static_cast<std::size_t>(h), kk = static_cast<std::size_t>(k);
      momtst.mom[MTFULL][kk][MTSAM][hh] = 9.0;
      momtst.z[MTNOEN][kk][hh] = 9.0;
      momtst.wmom[kk][MTEXP][hh] = 9.0;
    }
  moment_tests(n, c.ds, c.dn, c.s, b, sda, c.y.data(), c.mdl, m.dif, m.cov, m.est);
  const Momtst& t = momtst;
  // The lag-s statistics at index s; the other lags from 2 on untouched.
  for (int h = 2; h <= PMOMLG; ++h)
    for (int k = 1; k <= 4; ++k) {
      const std::size_t hh = static_cast<std::size_t>(h), kk = static_cast<std::size_t>(k);
      const bool written = h == c.s;
      EXPECT_EQ(t.mom[MTFULL][kk][MTSAM][hh] != 9.0, written) << h << k;
      EXPECT_EQ(t.z[MTNOEN][kk][hh] != 9.0, written) << h << k;
      EXPECT_EQ(t.wmom[kk][MTEXP][hh] != 9.0, written) << h << k;
    }
  // Full lag 0 of the irregular: the mean square of C^+I^ over SD(a)^2,
  // expected tr(VCI) / n.
  double ss = 0.0, tr = 0.0;
  for (int i = 1; i <= n; ++i) {
    ss += std::pow(fsat(m.est.ci, i, 1), 2);
    tr += fsat(m.est.vci, i, i);
  }
  EXPECT_NEAR(t.mom[MTFULL][MTIRR][MTSAM][0], ss / (n * r2), 1e-12);
  EXPECT_NEAR(t.mom[MTFULL][MTIRR][MTEXP][0], tr / n, 1e-12);
  // Weighted lag 0: x' Sigma^-1 x / ((n - d) SD(a)^2) for the irregular and
  // the differenced seasonal.
  auto qform = [](const Fsmat& x, const Fsmat& sig) {
    Fsmat inv, t1;
    inv_spd(sig, inv);
    mul_ab(inv, x, t1);
    double q = 0.0;
    for (int i = 1; i <= x.dim[1]; ++i) q += fsat(x, i, 1) * fsat(t1, i, 1);
    return q;
  };
  Fsmat xs;
  mul_fb(m.dif.ds, m.est.sh, xs);
  EXPECT_NEAR(t.wmom[MTIRR][MTSAM][0], qform(m.est.ci, m.cov.sci) / ((n - d) * r2), 1e-9);
  EXPECT_NEAR(t.wmom[MTSEA][MTSAM][0], qform(xs, m.cov.su) / ((n - d) * r2), 1e-9);
  // and their expected values tr(Sigma^-1 V) / (n - d), V the estimator's
  // covariance.
  auto etrace = [](const Fsmat& sig, const Fsmat& v) {
    Fsmat inv;
    inv_spd(sig, inv);
    return trprod(inv.a.data(), inv.dim.data(), v.a.data(), v.dim.data());
  };
  EXPECT_NEAR(t.wmom[MTIRR][MTEXP][0], etrace(m.cov.sci, m.est.vci) / (n - d), 1e-9);
  EXPECT_NEAR(t.wmom[MTSEA][MTEXP][0], etrace(m.cov.su, m.est.vs) / (n - d), 1e-9);
  // Crosscovariance of deltaS S^ with the end of C^+I^: the sample
  // directly; its expected value from the maps of the estimators.
  double cs = 0.0;
  for (int i = 1; i <= n - c.ds; ++i) cs += fsat(xs, i, 1) * fsat(m.est.ci, i + c.ds, 1);
  EXPECT_NEAR(fsdres.sample[CCSI], cs / (n * r2), 1e-12);
  // Expected values from the maps of the estimators: with Ax, Ay the maps
  // of the two vectors carried to W, E x'y = the sum over the common end of
  // (Ax Sigma_W Ay')(i, i + shift).
  const Fsmat pinv = fsdfix::dpinv(m);
  Fsmat mci, ms, mt, mxs, mxt, axs, axt, aci, t1;
  fsdfix::ymaps(m, mci, ms, mt);
  mul_fb(m.dif.ds, ms, mxs);
  mul_fb(m.dif.dn, mt, mxt);
  mul_ab(mxs, pinv, axs);
  mul_ab(mxt, pinv, axt);
  mul_ab(mci, pinv, aci);
  const struct {
    int pair;
    const Fsmat* ax;
    const Fsmat* ay;
    int len, shift;
  } pairs[] = {{CCSI, &axs, &aci, n - c.ds, c.ds},
               {CCTS, &axs, &axt, n - c.ds, c.ds - c.dn},
               {CCTI, &axt, &aci, n - c.dn, c.dn}};
  for (const auto& q : pairs) {
    mul_ab(*q.ax, m.cov.sw, t1);
    double e = 0.0;
    for (int i = 1; i <= q.len; ++i)
      for (int k = 1; k <= n - d; ++k) e += fsat(t1, i, k) * fsat(*q.ay, i + q.shift, k);
    EXPECT_NEAR(fsdres.expect[static_cast<std::size_t>(q.pair)], e / n, 1e-9 * std::fabs(e / n) + 1e-13)
        << q.pair;
  }
  for (int p = CCSI; p <= CCTI; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    EXPECT_GT(fsdres.var[pp], 0.0) << p;
    EXPECT_NEAR(fsdres.z[pp], (fsdres.sample[pp] - fsdres.expect[pp]) / std::sqrt(fsdres.var[pp]),
                1e-12)
        << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Momcase, ::testing::Values("fsdq", "fsdm"));

TEST(Fsdk3, NoSeasonalDifferencingLeavesTheTrendSeasonalPair) {
  // dS = 0 < dN = 2: the trend-cycle with seasonal pair cannot be formed.
  fsdfix::Case c = fsdfix::load("fsdq");
  c.mdl.dels = {0, 1};
  c.ds = 0;
  c.mdl.sea = Fsdcmp{};
  fsdfix::Mats m;
  fsdfix::build(c, m, false);
  fsdres = Fsdres{};
  fsdres.sample[CCTS] = fsdres.expect[CCTS] = fsdres.var[CCTS] = fsdres.z[CCTS] = 5.0;
  moment_tests(c.n, c.ds, c.dn, c.s, 1.0, 1.0, c.y.data(), c.mdl, m.dif, m.cov, m.est);
  EXPECT_EQ(fsdres.sample[CCTS], 0.0);
  EXPECT_EQ(fsdres.expect[CCTS], 0.0);
  EXPECT_EQ(fsdres.var[CCTS], 0.0);
  EXPECT_EQ(fsdres.z[CCTS], 0.0);
  EXPECT_NE(fsdres.var[CCTI], 0.0);  // the trend-cycle with the irregular stands
}

}  // namespace
