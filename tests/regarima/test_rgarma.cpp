/*
** The estimation driver on the reference series and on constructed
** models: the reference estimates, the GLS invariant with regressors, the
** t-values against the covariance, and the outcome codes.
*/
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/rgvars.h"
#include "util/numlib.h"

namespace {

using namespace hv;

// The airline model on the logged ukdriverdeaths series from 1969.1,
// with a constant when asked, and one-coefficient trading day and an AO
// beside it when asked too.
void airline(bool constant = false, bool more = false) {
  std::vector<double> y = estfix::read_series("ukdriverdeaths.dat");
  for (std::size_t i = 1; i < y.size(); ++i) y[i] = std::log(y[i]);
  Rgmdsc& md = rgmdsc;
  md.sp = 12;
  md.mspbeg = {1969, 1};
  md.nspobs = static_cast<int>(y.size()) - 1;
  clrarm();
  bool lok = true;
  setarm(0, 1, 1, 0, 1, 1, lok);
  ASSERT_TRUE(lok);
  if (constant) adrgef(DNOTST, "Constant", "Constant", 1, false, false);
  if (more) {
    adrgef(DNOTST, "Weekday", "1-Coefficient Trading Day", 41, false, false);
    adrgef(DNOTST, "AO1975.Jun", "AO1975.Jun", 13, false, false);
  }
  int nrxy = 0, ifrst = 0;
  Date begxy{};
  regvar(y.data(), md.nspobs, 0, 0, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst, false, false);
  rgmnum.nrxy = nrxy;
}

class Rgarma : public estfix::EstTest {};

// Exact maximum-likelihood fits of the natural logarithm of each series,
// no regressors, from the reference table of the project's data
// (shared/data/README.md: an independent exact-likelihood ARMA
// implementation, a Kalman filter on the explicitly differenced series).
struct Ref {
  const char* file;
  int p, d, q, bp, bd, bq, sp;
  std::vector<double> coef;  // ar..., ma..., in the store's order
  double sigma2, loglik;
  int n;
};

const std::vector<Ref>& refs() {
  static const std::vector<Ref> r{
      {"ukdriverdeaths.dat", 0, 1, 1, 0, 1, 1, 12, {0.587542, 0.896817}, 0.006361317626, 188.849029, 179},
      {"ukdriverdeaths.dat", 2, 1, 0, 0, 1, 1, 12, {-0.507588, -0.167199, 0.885840}, 0.006615683746, 185.929295, 179},
      {"ukdriverdeaths.dat", 1, 0, 1, 0, 1, 1, 12, {0.955578, 0.549773, 0.871656}, 0.006283871896, 192.431493, 180},
      {"usaccdeaths.dat", 0, 1, 1, 0, 1, 1, 12, {0.471319, 0.591999}, 0.001313973316, 109.304476, 59},
      {"usaccdeaths.dat", 2, 1, 0, 0, 1, 1, 12, {-0.408861, -0.247557, 0.588516}, 0.001310667229, 109.421550, 59},
      {"usaccdeaths.dat", 1, 0, 1, 0, 1, 1, 12, {0.972808, 0.453528, 0.672627}, 0.001252099324, 111.453447, 60},
      {"ukgas.dat", 0, 1, 1, 0, 1, 1, 4, {0.919167, 0.235324}, 0.01097287625, 85.004693, 103},
      {"ukgas.dat", 1, 1, 0, 1, 1, 0, 4, {-0.549626, -0.212922}, 0.01677494783, 64.121191, 103},
  };
  return r;
}

TEST_F(Rgarma, ReferenceEstimates) {
  for (const Ref& ref : refs()) {
    SCOPED_TRACE(std::string(ref.file) + " (" + std::to_string(ref.p) + " " + std::to_string(ref.d) +
                 " " + std::to_string(ref.q) + ")(" + std::to_string(ref.bp) + " " +
                 std::to_string(ref.bd) + " " + std::to_string(ref.bq) + ")");
    set_defaults();
    setmdl_reset();
    std::vector<double> y = estfix::read_series(ref.file);
    for (std::size_t i = 1; i < y.size(); ++i) y[i] = std::log(y[i]);
    model(ref.p, ref.d, ref.q, ref.bp, ref.bd, ref.bq, ref.sp, true, true, y);
    std::array<double, PFROWS + 1> res{};
    int m = 0, nobs = 0;
    bool lerr = false;
    rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(rgmnum.esterr, 0);
    EXPECT_TRUE(rgmnum.estok);
    EXPECT_EQ(nobs, ref.n);
    const std::vector<double> c = free_coefs();
    ASSERT_EQ(c.size(), ref.coef.size());
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(c[i], ref.coef[i], 2e-3) << i;
    EXPECT_NEAR(rgmnum.loglik, ref.loglik, 1e-4);
    EXPECT_NEAR(rgmnum.sigsq / ref.sigma2, 1.0, 2e-3);
  }
}

}  // namespace

namespace {

// Dense Cholesky a = L L' in place (lower triangle, by rows of n).
bool chol(std::vector<double>& a, int n) {
  for (int j = 0; j < n; ++j) {
    double d = a[static_cast<std::size_t>(j * n + j)];
    for (int k = 0; k < j; ++k) d -= a[static_cast<std::size_t>(j * n + k)] * a[static_cast<std::size_t>(j * n + k)];
    if (d <= 0.0) return false;
    d = std::sqrt(d);
    a[static_cast<std::size_t>(j * n + j)] = d;
    for (int i = j + 1; i < n; ++i) {
      double s = a[static_cast<std::size_t>(i * n + j)];
      for (int k = 0; k < j; ++k) s -= a[static_cast<std::size_t>(i * n + k)] * a[static_cast<std::size_t>(j * n + k)];
      a[static_cast<std::size_t>(i * n + j)] = s / d;
    }
  }
  return true;
}

// Solve L z = b in place.
void fwd(const std::vector<double>& l, int n, std::vector<double>& b) {
  for (int i = 0; i < n; ++i) {
    double s = b[static_cast<std::size_t>(i)];
    for (int k = 0; k < i; ++k) s -= l[static_cast<std::size_t>(i * n + k)] * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(i)] = s / l[static_cast<std::size_t>(i * n + i)];
  }
}

}  // namespace

// The airline model with a constant, one-coefficient trading day and an
// AO: at the converged MA values the regression coefficients are the GLS
// estimates computed here from the dense covariance matrix of the
// differenced errors (the MA(13) autocovariances), the log likelihood is
// the Gaussian one of that matrix, and the t-values are the coefficients
// over the standard errors from (X' S^-1 X)^-1.
TEST_F(Rgarma, RegressorsGlsInvariant) {
  airline(true, true);
  const Rgmdsc& md = rgmdsc;
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(md.nb, 3);
  std::array<double, PFROWS + 1> res{};
  int m = 0, nobs = 0;
  bool lerr = false;
  rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(rgmnum.esterr, 0);
  const int n = nobs, nc = md.ncxy, nb = md.nb;
  ASSERT_EQ(n, 179);
  // The differenced columns (1 - B)(1 - B^12) of [X y].
  std::vector<double> xd(static_cast<std::size_t>(n * nc));
  auto cell = [&](int t, int j) { return rgmnum.regmat[static_cast<std::size_t>((t - 1) * nc + j)]; };
  for (int t = 14; t <= md.nspobs; ++t)
    for (int j = 1; j <= nc; ++j)
      xd[static_cast<std::size_t>((t - 14) * nc + j - 1)] =
          cell(t, j) - cell(t - 1, j) - cell(t - 12, j) + cell(t - 13, j);
  // Autocovariances of (1 - a B)(1 - b B^12) and the dense covariance.
  const std::vector<double> c = free_coefs();
  const double a = c[0], b = c[1];
  std::array<double, 14> th{};
  th[0] = 1.0;
  th[1] = -a;
  th[12] = -b;
  th[13] = a * b;
  std::vector<double> sig(static_cast<std::size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int k = std::abs(i - j);
      double g = 0.0;
      for (int l = 0; l + k <= 13; ++l) g += th[static_cast<std::size_t>(l)] * th[static_cast<std::size_t>(l + k)];
      sig[static_cast<std::size_t>(i * n + j)] = g;
    }
  ASSERT_TRUE(chol(sig, n));
  double lndet = 0.0;
  for (int i = 0; i < n; ++i) lndet += 2.0 * std::log(sig[static_cast<std::size_t>(i * n + i)]);
  // Whitened columns, then least squares by the normal equations.
  std::vector<std::vector<double>> wc(static_cast<std::size_t>(nc), std::vector<double>(static_cast<std::size_t>(n)));
  for (int j = 0; j < nc; ++j) {
    for (int t = 0; t < n; ++t) wc[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] = xd[static_cast<std::size_t>(t * nc + j)];
    fwd(sig, n, wc[static_cast<std::size_t>(j)]);
  }
  auto dot = [&](int i, int j) {
    double s = 0.0;
    for (int t = 0; t < n; ++t) s += wc[static_cast<std::size_t>(i)][static_cast<std::size_t>(t)] * wc[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)];
    return s;
  };
  std::vector<double> xtx(static_cast<std::size_t>(nb * nb));
  std::vector<double> xty(static_cast<std::size_t>(nb));
  for (int i = 0; i < nb; ++i) {
    for (int j = 0; j < nb; ++j) xtx[static_cast<std::size_t>(i * nb + j)] = dot(i, j);
    xty[static_cast<std::size_t>(i)] = dot(i, nb);
  }
  // The inverse of X'X column by column (Cholesky, then two solves).
  std::vector<double> l = xtx;
  ASSERT_TRUE(chol(l, nb));
  std::vector<double> inv(static_cast<std::size_t>(nb * nb));
  for (int j = 0; j < nb; ++j) {
    std::vector<double> e(static_cast<std::size_t>(nb), 0.0);
    e[static_cast<std::size_t>(j)] = 1.0;
    fwd(l, nb, e);
    for (int i = nb - 1; i >= 0; --i) {
      double s = e[static_cast<std::size_t>(i)];
      for (int k = i + 1; k < nb; ++k) s -= l[static_cast<std::size_t>(k * nb + i)] * e[static_cast<std::size_t>(k)];
      e[static_cast<std::size_t>(i)] = s / l[static_cast<std::size_t>(i * nb + i)];
    }
    for (int i = 0; i < nb; ++i) inv[static_cast<std::size_t>(i * nb + j)] = e[static_cast<std::size_t>(i)];
  }
  std::vector<double> beta(static_cast<std::size_t>(nb), 0.0);
  for (int i = 0; i < nb; ++i)
    for (int j = 0; j < nb; ++j) beta[static_cast<std::size_t>(i)] += inv[static_cast<std::size_t>(i * nb + j)] * xty[static_cast<std::size_t>(j)];
  double ss = 0.0;
  for (int t = 0; t < n; ++t) {
    double e = wc[static_cast<std::size_t>(nb)][static_cast<std::size_t>(t)];
    for (int j = 0; j < nb; ++j) e -= beta[static_cast<std::size_t>(j)] * wc[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)];
    ss += e * e;
  }
  const double s2 = ss / n;
  for (int j = 0; j < nb; ++j)
    EXPECT_NEAR(rgmnum.regcof[static_cast<std::size_t>(j + 1)], beta[static_cast<std::size_t>(j)],
                1e-7 * (1.0 + std::fabs(beta[static_cast<std::size_t>(j)])))
        << j;
  EXPECT_NEAR(rgmnum.sigsq / s2, 1.0, 1e-9);
  EXPECT_NEAR(rgmnum.lgdet, lndet, 1e-8);
  EXPECT_NEAR(rgmnum.loglik, -0.5 * (n * (std::log(2.0 * M_PI * s2) + 1.0) + lndet), 1e-7);
  std::array<double, PB + 1> tval{};
  regtst(tval.data());
  for (int j = 0; j < nb; ++j)
    EXPECT_NEAR(tval[static_cast<std::size_t>(j + 1)],
                beta[static_cast<std::size_t>(j)] / std::sqrt(s2 * inv[static_cast<std::size_t>(j * nb + j)]), 1e-6)
        << j;
}


class RgarmaCodes : public estfix::EstTest {
 protected:
  std::array<double, PFROWS + 1> res{};
  int m = 0, nobs = 0;
  bool lerr = false;
};

TEST_F(RgarmaCodes, DifferencingAnnihilatesTheSeries) {
  model(0, 1, 1, 0, 0, 0, 12, true, true, std::vector<double>(30, 4.0));
  lerr = true;
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 19);
  EXPECT_FALSE(lerr);
  EXPECT_EQ(rgmnum.nlitr, 0);
}

TEST_F(RgarmaCodes, SizeCheck) {
  rgmdsc.nspobs = 1801;
  rgmdsc.ncxy = 81;
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("\n ERROR: Work array too small,1801*  81>145800.\n"), std::string::npos)
      << screen.text();
  // The largest matrix passes the check (and fails later as singular).
  set_defaults();
  runctl.errflg = false;
  rgmdsc.nspobs = 1800;
  rgmdsc.ncxy = 81;
  rgmdsc.nb = 80;
  lerr = true;
  rgarma(false, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmnum.esterr, 2);
}

TEST_F(RgarmaCodes, TooFewObservations) {
  model(2, 0, 0, 1, 0, 0, 12, true, true, std::vector<double>(11, 1.0));
  coefs({0.1, 0.1, 0.1});
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find(" ERROR: Number of observations after differencing and/or conditional AR\n"
                            "        estimation is  10, which is less than the minimum series length\n"
                            "        required for the model estimated,  14.\n"),
            std::string::npos)
      << err.text();
  runctl.errflg = false;
  lerr = true;
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_FALSE(lerr);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_NE(out.text().find("        check models used with pickmdl) and try again."), std::string::npos);
  EXPECT_NE(err.text().find("        check models used with pickmdl) and try again."), std::string::npos);
  EXPECT_EQ(screen.text().find("pickmdl"), std::string::npos);
}

TEST_F(RgarmaCodes, EvaluationOnlyAndCounts) {
  // (0 1 1)(0 1 1)12 on 30 values: nobs 17, m 30.
  std::vector<double> y(31, 0.0);
  for (int t = 1; t <= 30; ++t) y[static_cast<std::size_t>(t)] = std::sin(0.4 * t) + 0.01 * t * t;
  model(0, 1, 1, 0, 1, 1, 12, true, true, y);
  coefs({0.3, 0.5});
  rgarma(false, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(nobs, 17);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(rgmnum.esterr, 0);
  EXPECT_EQ(rgmnum.nlitr, 0);
  EXPECT_EQ(free_coefs(), (std::vector<double>{0.3, 0.5}));
  double ss = 0.0;
  for (int t = 1; t <= m; ++t) ss += res[static_cast<std::size_t>(t)] * res[static_cast<std::size_t>(t)];
  EXPECT_NEAR(rgmnum.sigsq, ss / 17, 1e-15);
  // Conditional (0 1 0): sigsq is the mean square of the differences.
  set_defaults();
  model(0, 1, 0, 0, 0, 0, 12, false, false, y);
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  double d2 = 0.0;
  for (int t = 2; t <= 30; ++t) d2 += std::pow(y[static_cast<std::size_t>(t)] - y[static_cast<std::size_t>(t - 1)], 2);
  EXPECT_NEAR(rgmnum.sigsq, d2 / 29, 1e-14);
  EXPECT_NEAR(rgmnum.loglik, -0.5 * 29 * (std::log(2 * M_PI * d2 / 29) + 1), 1e-10);
  EXPECT_EQ(rgmnum.esterr, 0);
}

TEST_F(RgarmaCodes, AllCoefficientsFixed) {
  airline();
  coefs({0.5, 0.8});
  for (int s = 1; s < rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)]; ++s) rgmdsc.armfix[static_cast<std::size_t>(s)] = true;
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmdsc.nestpa, 0);
  EXPECT_EQ(rgmnum.esterr, 0);
  EXPECT_FALSE(rgmdsc.armcvs);
  EXPECT_EQ(rgmnum.nfeval, 0);
}

TEST_F(RgarmaCodes, SingularRegression) {
  // Two equal regression columns.
  model(0, 1, 1, 0, 0, 0, 12, true, true, std::vector<double>(41, 1.0));
  Rgmdsc& md = rgmdsc;
  md.nb = 2;
  md.ncxy = 3;
  for (int t = 1; t <= 40; ++t) {
    const double v = std::sin(0.3 * t) + t * 0.1;
    rgmnum.regmat[static_cast<std::size_t>((t - 1) * 3 + 1)] = v;
    rgmnum.regmat[static_cast<std::size_t>((t - 1) * 3 + 2)] = v;
    rgmnum.regmat[static_cast<std::size_t>((t - 1) * 3 + 3)] = std::cos(0.7 * t) + 0.05 * t;
  }
  lerr = true;
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 2);
  EXPECT_FALSE(rgmnum.estok);
  EXPECT_FALSE(lerr);
  EXPECT_EQ(rgmnum.olsrnk, 2);
}

TEST_F(RgarmaCodes, ImproperSearchInput) {
  // Conditional AR(2) on 3 values: 1 residual for 2 parameters.
  model(2, 0, 0, 0, 0, 0, 12, false, false, std::vector<double>{0, 1.0, 2.5, 1.5});
  coefs({0.2, 0.1});
  rgarma(true, 100, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 4);
}

TEST_F(RgarmaCodes, IterationLimits) {
  // Without regressors maxiter bounds the search: 5.
  airline();
  rgarma(true, 2, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 5);
  EXPECT_EQ(rgmnum.nlitr, 2);
  // With regressors each search stops at maxnliter while steps remain:
  // the outer iterations converge, and the code is 17.
  set_defaults();
  setmdl_reset();
  airline(true);
  rgmdsc.tol = 0.05;  // the outer test stops while the searches still gain
  rgarma(true, 1500, 1, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 17);
  EXPECT_LT(rgmnum.nlitr, 1500);
  // ... and maxiter reached over the outer iterations: 5.
  set_defaults();
  setmdl_reset();
  airline(true);
  rgarma(true, 3, 1, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 5);
}

TEST_F(RgarmaCodes, ToleranceBelowPrecisionKept) {
  airline(true);
  rgmdsc.tol = 1e-20;
  rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
  EXPECT_EQ(rgmnum.esterr, 14);
  EXPECT_FALSE(rgmnum.estok);
}

// A fixed nonseasonal MA coefficient: the one t-value is the seasonal
// MA's, paired with the first diagonal element of the covariance, which
// agrees with the Gauss-Newton form (J'J)^-1 D / n of the scaled
// residuals f (J their derivative, D their sum of squares, n nefobs), in
// units of sigsq.
TEST_F(RgarmaCodes, TvaluesWithAFixedCoefficient) {
  airline();
  coefs({0.5875, 0.5});
  const int s = rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1)];
  rgmdsc.armfix[static_cast<std::size_t>(s)] = true;
  rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
  ASSERT_EQ(rgmnum.esterr, 0);
  ASSERT_TRUE(rgmdsc.armcvs);
  std::array<double, PLAG + 1> tval{};
  tval[2] = -77.0;
  armtst(tval.data());
  const double th = free_coefs()[0];
  const double var = jacmat[1];
  EXPECT_NEAR(tval[1], th / std::sqrt(var * rgmnum.sigsq), 1e-12);
  EXPECT_EQ(tval[2], -77.0);  // only the estimated coefficient
  // 1 / J'J with the Jacobian of the objective by central differences.
  auto resv = [&](double v, std::array<double, PFROWS + 1>& f) {
    std::array<double, 2> x{0.0, v};
    int mm = 0, iflag = 1;
    fcnar(mm, 1, x.data(), f.data(), false, false, iflag, false);
    return mm;
  };
  std::array<double, PFROWS + 1> fp{}, fm{}, f0{};
  const double h = 1e-6;
  const int mm = resv(th + h, fp);
  resv(th - h, fm);
  ASSERT_EQ(resv(th, f0), mm);
  double jtj = 0.0, dev = 0.0;
  for (int i = 1; i <= mm; ++i) {
    const double d = (fp[static_cast<std::size_t>(i)] - fm[static_cast<std::size_t>(i)]) / (2 * h);
    jtj += d * d;
    dev += f0[static_cast<std::size_t>(i)] * f0[static_cast<std::size_t>(i)];
  }
  // With an exact MA part the scaled residuals' mean square exceeds sigsq
  // by the determinant factor exp(lgdet / n).
  const double n = rgmnum.nefobs;
  EXPECT_NEAR(dev / n, std::exp(rgmnum.lgdet / n) * rgmnum.sigsq, 1e-9 * rgmnum.sigsq);
  EXPECT_GT(rgmnum.lgdet, 0.0);
  EXPECT_NEAR(var * rgmnum.sigsq * jtj / (dev / n), 1.0, 1e-3);
}

TEST_F(RgarmaCodes, SingularCovarianceStopsTheTvalues) {
  rgmnum.esterr = 18;
  std::array<double, PLAG + 1> tval{};
  armtst(tval.data());
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find("  \n ERROR: The covariance matrix of the ARMA parameters is singular;\n"
                            "        cannot compute t-statistics for the ARMA parameters.\n"),
            std::string::npos)
      << err.text();
}

TEST_F(RgarmaCodes, Resid) {
  // Rows of [x1 x2 y].
  const std::array<double, 7> xy{0, 1.0, 2.0, 10.0, 3.0, 4.0, 20.0};
  const std::array<double, 3> b{0, 0.5, 0.25};
  std::array<double, 3> r{};
  resid(xy.data(), 2, 2, 3, 1, 2, -1.0, b.data(), r.data());
  EXPECT_DOUBLE_EQ(r[1], 10.0 - 0.5 - 0.5);
  EXPECT_DOUBLE_EQ(r[2], 20.0 - 1.5 - 1.0);
  resid(xy.data(), 2, 2, 3, 3, 2, 1.0, b.data(), r.data());
  EXPECT_DOUBLE_EQ(r[1], 10.0);
  EXPECT_FALSE(runctl.errflg);
  resid(xy.data(), 2, 2, 3, 0, 2, 1.0, b.data(), r.data());
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("\n  Column error, 1<=begcol<=endcol<=    nc\n                                 0       2       2\n"),
            std::string::npos)
      << screen.text();
}

// Each residual is y + s sum b(j) x_j summed in column order, bit for bit,
// whatever the row's place (rows in pairs and the one left over): odd and
// even row counts, one column and several, a range not starting at 1,
// both signs; sums that cancel, signed zeros, values of very different
// size.
TEST_F(RgarmaCodes, ResidEveryRowAsTheColumnSum) {
  const int ldx = 5, ncol = 4;
  std::vector<double> xy(1 + 7 * ldx);
  for (int t = 1; t <= 7; ++t)
    for (int j = 1; j <= ldx; ++j) xy[static_cast<std::size_t>(j + (t - 1) * ldx)] = std::sin(1.3 * t + 0.7 * j) * std::pow(10.0, (t * j) % 7 - 3);
  xy[1 + 2 * ldx] = -0.0;
  xy[ldx + 2 * ldx] = -0.0;
  xy[ldx + 5 * ldx] = -0.0;
  const std::array<double, ncol + 1> b{0, 0.5, -1e8, 3.25, 1e-9};
  struct Case {
    int nrow, beg, end;
    double sign;
  } cases[] = {{1, 1, 4, -1.0}, {2, 1, 4, -1.0}, {7, 1, 4, -1.0}, {6, 2, 3, 1.0}, {7, 4, 4, -1.0}, {5, 1, 1, 1.0}, {7, 1, 0, -1.0}};
  for (const Case& c : cases) {
    std::vector<double> r(static_cast<std::size_t>(c.nrow) + 1, -1.0);
    resid(xy.data(), c.nrow, ncol, ldx, c.beg, c.end, c.sign, b.data(), r.data());
    for (int t = 1; t <= c.nrow; ++t) {
      const double* row = xy.data() + (t - 1) * ldx;
      double want = row[ldx];
      if (c.end >= c.beg) {
        double sum = 0.0;
        for (int j = c.beg; j <= c.end; ++j) sum += b[static_cast<std::size_t>(j)] * row[j];
        want += (c.sign < 0 ? -1.0 : 1.0) * sum;
      }
      EXPECT_EQ(std::memcmp(&want, &r[static_cast<std::size_t>(t)], sizeof want), 0)
          << "rows " << c.nrow << " columns " << c.beg << ".." << c.end << " row " << t << ": " << r[static_cast<std::size_t>(t)] << " vs " << want;
    }
  }
}

// The printed iterations of an estimate without regressors: the initial
// values, the heading before the first iteration, one block per printed
// iteration.
TEST_F(RgarmaCodes, PrintedIterations) {
  airline();
  rgarma(true, 1500, 40, true, res.data(), m, nobs, lerr);
  ASSERT_EQ(rgmnum.esterr, 0);
  const std::string o = out.text();
  EXPECT_EQ(o.rfind("\n Initial values for the ARMA parameters\n  Log Likelihood", 0), 0u) << o;
  // The templates: "  Iteration" then column 30, i10; the parameters
  // from column 25 in g23.9.
  const std::string it1 = "  Iteration" + std::string(18, ' ') + std::string(9, ' ') + "1\n";
  EXPECT_NE(o.find("\n\n ARMA Iterations\n" + it1 + "  Function evaluations"), std::string::npos) << o;
  EXPECT_NE(o.find("\n \n  Iteration" + std::string(18, ' ') + std::string(9, ' ') + "2\n"), std::string::npos);
  const std::string g = std::string(8, ' ') + "0.100000000    ";
  EXPECT_NE(o.find("  ARMA parameters" + std::string(7, ' ') + g + g + "\n"), std::string::npos) << o;
}
