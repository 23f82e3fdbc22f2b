/*
** The estimation driver on the reference series and on constructed
** models: the reference estimates, the GLS invariant with regressors, the
** t-values against the covariance, and the outcome codes.
*/
#include <array>
#include <cmath>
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
  adrgef(DNOTST, "Constant", "Constant", 1, false, false);
  adrgef(DNOTST, "Weekday", "1-Coefficient Trading Day", 41, false, false);
  adrgef(DNOTST, "AO1975.Jun", "AO1975.Jun", 13, false, false);
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(md.nb, 3);
  int nrxy = 0, ifrst = 0;
  Date begxy{};
  regvar(y.data(), md.nspobs, 0, 0, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst, false, false);
  rgmnum.nrxy = nrxy;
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
