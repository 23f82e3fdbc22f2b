/*
** The exact likelihood filter and the objective against closed forms:
** the MA(1) determinant, the AR(1) presample variance 1/(1 - phi^2), the
** conditional AR residuals; every column filtered at once equals each
** column filtered alone; the failures and their warnings.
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
#include "regarima/lagply.h"

namespace {

using namespace hv;

class Armflt : public estfix::EstTest {
 protected:
  // A series of n values (slot 0 unused), smooth and irregular enough.
  static std::vector<double> series(int n) {
    std::vector<double> y(static_cast<std::size_t>(n + 1), 0.0);
    for (int t = 1; t <= n; ++t) y[static_cast<std::size_t>(t)] = std::sin(0.7 * t) + 0.05 * t + std::cos(2.3 * t * t);
    return y;
  }
  std::array<double, PFROWS * 3 + 1> xy{};
};

TEST_F(Armflt, NoFactorLeavesTheData) {
  const std::vector<double> y = series(20);
  model(0, 0, 0, 0, 0, 0, 12, true, true, y);
  for (int t = 1; t <= 20; ++t) xy[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  int nout = 0, ierr = -1;
  armflt(20, 1, true, true, xy.data(), nout, PFROWS, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nout, 20);
  for (int t = 1; t <= 20; ++t) EXPECT_EQ(xy[static_cast<std::size_t>(t)], y[static_cast<std::size_t>(t)]);
}

TEST_F(Armflt, ExactMa1Determinant) {
  const int n = 30;
  const double th = 0.6;
  model(0, 1, 1, 0, 0, 0, 12, true, true, series(n));
  coefs({th});
  for (int t = 1; t <= n; ++t) xy[static_cast<std::size_t>(t)] = series(n)[static_cast<std::size_t>(t)];
  int nout = 0, ierr = 0;
  armflt(n, 1, true, false, xy.data(), nout, PFROWS, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nout, (n - 1) + 1);
  double s = 0.0;
  for (int k = 0; k <= n - 1; ++k) s += std::pow(th, 2 * k);
  EXPECT_NEAR(rgmnum.lgdet, std::log(s), 1e-12);
}

TEST_F(Armflt, ExactAr1) {
  const int n = 12;
  const std::vector<double> y = series(n);
  model(1, 0, 0, 0, 0, 0, 12, true, true, y);
  coefs({0.5});
  for (int t = 1; t <= n; ++t) xy[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  int nout = 0, ierr = 0;
  armflt(n, 1, true, false, xy.data(), nout, PFROWS, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nout, n);
  EXPECT_NEAR(rgmnum.lgdet, std::log(4.0 / 3.0), 1e-14);
  EXPECT_NEAR(rgmnum.arcovw[1], std::sqrt(4.0 / 3.0), 1e-14);  // the factor of V = 4/3
  EXPECT_NEAR(xy[1], y[1] / std::sqrt(4.0 / 3.0), 1e-14);
  for (int t = 2; t <= n; ++t)
    EXPECT_NEAR(xy[static_cast<std::size_t>(t)], y[static_cast<std::size_t>(t)] - 0.5 * y[static_cast<std::size_t>(t - 1)], 1e-14);
}

TEST_F(Armflt, ConditionalAr1) {
  const int n = 12;
  const std::vector<double> y = series(n);
  model(1, 0, 0, 0, 0, 0, 12, false, false, y);
  coefs({0.5});
  rgmnum.lgdet = 0.0;
  rngend(rgmnum.zrsend, n);
  for (int t = 1; t <= n; ++t) rgmnum.zres[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  rgmnum.nefobs = n - 1;
  std::array<double, PFROWS + 1> f{};
  std::array<double, 2> x{0.0, 0.5};
  int m = 0, iflag = 1;
  fcnar(m, 1, x.data(), f.data(), false, true, iflag, true);
  EXPECT_EQ(iflag, 1);
  EXPECT_EQ(m, n - 1);
  EXPECT_EQ(rgmnum.lgdet, 0.0);
  for (int t = 1; t <= n - 1; ++t)  // unscaled: the conditional likelihood
    EXPECT_NEAR(f[static_cast<std::size_t>(t)], y[static_cast<std::size_t>(t + 1)] - 0.5 * y[static_cast<std::size_t>(t)], 1e-14);
}

// Three columns filtered together give what each one gives alone, with
// the exact AR and MA parts and differencing all in play.
TEST_F(Armflt, AllColumnsAtOnce) {
  const int n = 60;
  std::vector<double> y = series(n);
  model(1, 1, 1, 0, 1, 1, 12, true, true, y);
  coefs({0.4, 0.3, 0.6});
  for (int t = 1; t <= n; ++t)
    for (int c = 1; c <= 3; ++c)
      xy[static_cast<std::size_t>((t - 1) * 3 + c)] = y[static_cast<std::size_t>(t)] * c + (c == 2 ? std::sin(t * 1.0) : 0.0) + (c == 3 ? t * 0.01 : 0.0);
  std::array<double, PFROWS * 3 + 1> all = xy;
  int nout = 0, ierr = 0;
  armflt(n, 3, true, false, all.data(), nout, PFWORK, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(nout, (n - 13) + 13);  // nobs (the AR presample rows included) + maord
  for (int c = 1; c <= 3; ++c) {
    std::array<double, PFROWS + 1> one{};
    for (int t = 1; t <= n; ++t) one[static_cast<std::size_t>(t)] = xy[static_cast<std::size_t>((t - 1) * 3 + c)];
    int n1 = 0;
    armflt(n, 1, true, false, one.data(), n1, PFROWS, ierr);
    ASSERT_EQ(n1, nout);
    for (int t = 1; t <= nout; ++t)
      EXPECT_NEAR(all[static_cast<std::size_t>((t - 1) * 3 + c)], one[static_cast<std::size_t>(t)], 1e-12) << c << " " << t;
  }
  // The lags are given back unscaled.
  EXPECT_EQ(rgmdsc.armlag[static_cast<std::size_t>(rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)] - 1)], 12);
}

// The filter from a source array (its differencing reading the source)
// against a copy filtered in place: the rows, their count and the
// determinant term bit for bit, on each path of the filter.
TEST_F(Armflt, FromASourceEqualsACopyFiltered) {
  struct Case {
    const char* what;
    int p, d, q, bp, bd, bq, ncol;
    std::vector<double> c;
  };
  const std::vector<Case> cases = {
      {"exact AR and MA, three columns", 1, 1, 1, 0, 1, 1, 3, {0.4, 0.3, 0.6}},
      {"airline, three columns", 0, 1, 1, 0, 1, 1, 3, {0.4, 0.6}},
      {"airline, one column", 0, 1, 1, 0, 1, 1, 1, {0.4, 0.6}},
      {"no differencing", 1, 0, 1, 0, 0, 0, 2, {0.5, -0.3}},
      {"no factor", 0, 0, 0, 0, 0, 0, 2, {}},
  };
  const int n = 60;
  const std::vector<double> y = series(n);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    model(k.p, k.d, k.q, k.bp, k.bd, k.bq, 12, true, true, y);
    coefs(k.c);
    std::array<double, PFROWS * 3 + 1> src{}, ref{}, out{};
    for (int t = 1; t <= n; ++t)
      for (int c = 1; c <= k.ncol; ++c)
        src[static_cast<std::size_t>((t - 1) * k.ncol + c)] = y[static_cast<std::size_t>(t)] * c + (c == 2 ? std::sin(t * 1.0) : 0.0);
    ref = src;
    out.fill(9.0);
    int nref = 0, nout = 0, eref = 0, eout = 0;
    armflt(n, k.ncol, true, false, ref.data(), nref, PFWORK, eref);
    const double lgref = rgmnum.lgdet;
    armflt_from(src.data(), n, k.ncol, true, false, out.data(), nout, PFWORK, eout);
    EXPECT_EQ(eout, eref);
    ASSERT_EQ(nout, nref);
    EXPECT_EQ(std::memcmp(&rgmnum.lgdet, &lgref, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(out.data() + 1, ref.data() + 1, sizeof(double) * static_cast<std::size_t>(nout * k.ncol)), 0);
  }
}

// With the exact MA part alone, the columns filtered together (the MA
// filter's first pass made from the shifted columns into its work area,
// or from a copy where that factor is not one slot above the guard) give
// each column's own path (one column: the factor and the filters side by
// side) bit for bit.  Cases: the airline model, its first slot at 0 and
// under the guard, the seasonal at 0, two slots in the first factor.
TEST_F(Armflt, ExactMaColumnsTogetherEqualEachAlone) {
  struct Case {
    const char* what;
    int q;
    std::vector<double> c;
  };
  const std::vector<Case> cases = {
      {"airline", 1, {0.4, 0.6}},
      {"first slot 0", 1, {0.0, 0.6}},
      {"first slot under the guard", 1, {1e-160, -0.5}},
      {"seasonal 0", 1, {-0.7, 0.0}},
      {"two slots", 2, {0.3, -0.2, 0.5}},
  };
  const int n = 60, nc = 3;
  const std::vector<double> y = series(n);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    model(0, 1, k.q, 0, 1, 1, 12, true, true, y);
    coefs(k.c);
    for (int t = 1; t <= n; ++t)
      for (int c = 1; c <= nc; ++c)
        xy[static_cast<std::size_t>((t - 1) * nc + c)] =
            y[static_cast<std::size_t>(t)] * c + (c == 2 ? std::sin(t * 1.0) : 0.0) + (c == 3 ? (t % 7 == 0 ? -0.0 : 1e-155) : 0.0);
    std::array<double, PFROWS * 3 + 1> all = xy;
    int nout = 0, ierr = 0;
    armflt(n, nc, true, false, all.data(), nout, PFWORK, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nout, (n - 13) + 12 + k.q);
    for (int c = 1; c <= nc; ++c) {
      std::array<double, PFROWS + 1> one{};
      for (int t = 1; t <= n; ++t) one[static_cast<std::size_t>(t)] = xy[static_cast<std::size_t>((t - 1) * nc + c)];
      int n1 = 0;
      armflt(n, 1, true, false, one.data(), n1, PFROWS, ierr);
      ASSERT_EQ(ierr, 0);
      ASSERT_EQ(n1, nout);
      for (int t = 1; t <= nout; ++t)
        EXPECT_EQ(std::memcmp(&all[static_cast<std::size_t>((t - 1) * nc + c)], &one[static_cast<std::size_t>(t)], sizeof(double)), 0)
            << c << " " << t;
    }
  }
}

// One column with the exact MA part alone takes its own path (the filters
// first, then the covariance factor and the MA filter with their
// recursions side by side): its rows, the factor and the log determinant
// are those of arcovl, the filters and mafilt called one after another,
// bit for bit.  Cases: the airline model; a lag-1 coefficient under the
// underflow guard; a factor of two slots; a seasonal MA alone; data with
// zeros, -0, tiny values; a unit MA root; a seasonal coefficient far
// outside the unit circle, where the factor fails in both (and the
// column is left as the filters before it made it).
TEST_F(Armflt, OneExactMaColumnEqualsItsStepsApart) {
  struct Case {
    int d, q, bd, bq, sp;
    std::vector<double> th;
    bool odd;  // zeros, -0 and tiny values in the data
  } cases[] = {
      {1, 1, 1, 1, 12, {0.45, 0.62}, false},
      {1, 1, 1, 1, 12, {0.45, 0.62}, true},
      {1, 1, 1, 1, 12, {1e-200, 0.62}, false},
      {1, 2, 0, 0, 12, {0.5, -0.3}, true},
      {0, 0, 1, 1, 4, {0.7}, false},
      {1, 1, 0, 0, 12, {-0.8}, true},
      {1, 1, 0, 0, 12, {1e-80}, false},
      {0, 1, 0, 0, 12, {0.9}, true},
      {1, 1, 0, 0, 12, {1.0}, false},
      {1, 1, 1, 1, 12, {0.5, 1e5}, false},
  };
  const int n = 72;
  for (const Case& c : cases) {
    std::vector<double> y = series(n);
    if (c.odd)
      for (int t = 5; t <= n - 4; t += 9) y[static_cast<std::size_t>(t)] = t % 2 ? 0.0 : -0.0, y[static_cast<std::size_t>(t + 1)] = 1e-160;
    if (c.odd)  // the division's last rows under its flush
      for (int t = n - 2; t <= n; ++t) y[static_cast<std::size_t>(t)] = 1e-305;
    model(0, c.d, c.q, 0, c.bd, c.bq, c.sp, true, true, y);
    coefs(c.th);
    ASSERT_TRUE(rgmdsc.exmaus && !rgmdsc.exarus);
    const Rgmdsc& m = rgmdsc;
    // The steps apart.
    std::array<double, PFROWS + 1> ref{};
    for (int t = 1; t <= n; ++t) ref[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
    int len = n, rerr = 0;
    arfilt(len, rgmnum.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1, ref.data(), len);
    arfilt(len, rgmnum.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[1], m.kptr[2] - 1, ref.data(), len);
    arcovl(len + m.maord, rerr);
    const double rlgdet = rgmnum.lgdet;
    std::vector<double> rcov(rgmnum.arcovp.begin(), rgmnum.arcovp.begin() + 1 + m.maord * (m.maord + 1) / 2);
    if (rerr == 0) mafilt(1, ref.data(), len, PFROWS);
    // The path of one column.
    rgmnum.lgdet = 0.0;
    for (int t = 1; t <= n; ++t) xy[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
    int nout = -1, ierr = 0;
    armflt(n, 1, true, false, xy.data(), nout, PFROWS, ierr);
    const std::string what = "d " + std::to_string(c.d) + " q " + std::to_string(c.q) + " bq " +
                             std::to_string(c.bq) + " th " + std::to_string(c.th[0]) + (c.odd ? " odd data" : "");
    if (rerr > 0) {
      // The column is left filtered as far as before the factor.
      EXPECT_EQ(ierr, 11) << what;
      EXPECT_EQ(nout, -1) << what;
      EXPECT_TRUE(std::memcmp(xy.data() + 1, ref.data() + 1, sizeof(double) * static_cast<std::size_t>(len)) == 0) << what;
      continue;
    }
    ASSERT_EQ(ierr, 0) << what;
    ASSERT_EQ(nout, len) << what;
    EXPECT_TRUE(std::memcmp(xy.data() + 1, ref.data() + 1, sizeof(double) * static_cast<std::size_t>(len)) == 0) << what;
    EXPECT_TRUE(std::memcmp(&rgmnum.lgdet, &rlgdet, sizeof rlgdet) == 0) << what;
    EXPECT_TRUE(std::memcmp(rgmnum.arcovp.data(), rcov.data(), sizeof(double) * rcov.size()) == 0) << what;
  }
}

// fdjac2 evaluates two columns of the exact likelihood side by side; the
// Jacobian, the last evaluation's residuals and the model store it leaves
// are those of the columns one after another, bit for bit.  Cases: the
// airline model (two columns at once); a zero coefficient, whose
// difference takes another path than the other column's; three
// coefficients (a pair and one alone); a seasonal MA alone; data with
// zeros, -0 and tiny values; MA roots on the unit circle, where the
// factor of one column or of both fails.
TEST_F(Armflt, JacobianColumnsInPairsEqualThemOneByOne) {
  struct Case {
    int q, bq;
    std::vector<double> th;
    bool odd;
  } cases[] = {
      {1, 1, {0.45, 0.62}, false}, {1, 1, {0.0, 0.62}, false}, {1, 1, {0.45, 0.0}, true},
      {2, 1, {0.5, -0.3, 0.6}, true}, {0, 1, {0.7}, false}, {1, 1, {1.0, 0.5}, false},
      {1, 1, {-0.3, 0.99}, true}, {2, 0, {1.0, 0.5}, false}, {2, 0, {1.0, 0.9}, false}, {2, 0, {1.0, 1.0}, false},
  };
  const int n = 72;
  for (const Case& c : cases) {
    std::vector<double> y = series(n);
    if (c.odd)
      for (int t = 5; t <= n - 4; t += 9) y[static_cast<std::size_t>(t)] = t % 2 ? 0.0 : -0.0, y[static_cast<std::size_t>(t + 1)] = 1e-160;
    model(0, 1, c.q, 0, 1, c.bq, 12, true, true, y);
    coefs(c.th);
    rngend(rgmnum.zrsend, n);
    for (int t = 1; t <= n; ++t) rgmnum.zres[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
    rgmnum.nefobs = n - 13;
    std::vector<double> x0 = free_coefs();
    const int np = static_cast<int>(x0.size());
    std::vector<double> x(static_cast<std::size_t>(np) + 1);
    for (int k = 1; k <= np; ++k) x[static_cast<std::size_t>(k)] = x0[static_cast<std::size_t>(k - 1)];
    std::array<double, PFROWS + 1> fvec{};
    int m = n, iflag = 1;
    fcnar(m, np, x.data(), fvec.data(), true, false, iflag, false);
    const std::string what = "q " + std::to_string(c.q) + " th " + std::to_string(c.th[0]) + (c.odd ? " odd data" : "");
    struct Result {
      std::vector<double> jac, wa, cof, cov;
      double lgdet;
    };
    // Without a two-point form fdjac2 evaluates the columns one after
    // another.
    auto run = [&](Lmpair fcn2) {
      std::vector<double> jac(static_cast<std::size_t>(PFROWS * np + 1), -1.0);
      std::array<double, PFROWS + 1> wa{}, wb{};
      int fl = 1;
      fdjac2(fcnar, fcn2, m, np, x.data(), fvec.data(), true, false, jac.data(), PFROWS, fl, 0.0,
             wa.data(), wb.data(), false);
      const int q = rgmdsc.maord;
      return Result{jac, std::vector<double>(wa.begin(), wa.begin() + m + 1),
                    std::vector<double>(rgmnum.armcof.begin(), rgmnum.armcof.end()),
                    std::vector<double>(rgmnum.arcovp.begin(), rgmnum.arcovp.begin() + 1 + q * (q + 1) / 2),
                    rgmnum.lgdet};
    };
    const Result apart = run(nullptr);
    const Result pairs = run(fcnar2);
    auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
      return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
    };
    EXPECT_TRUE(same(pairs.jac, apart.jac)) << what;
    EXPECT_TRUE(same(pairs.wa, apart.wa)) << what;
    EXPECT_TRUE(same(pairs.cof, apart.cof)) << what;
    EXPECT_TRUE(same(pairs.cov, apart.cov)) << what;
    EXPECT_TRUE(std::memcmp(&pairs.lgdet, &apart.lgdet, sizeof(double)) == 0) << what;
  }
}

// The two models of a Jacobian's pair filtered side by side, each in a
// lane of its own, equal each model filtered alone, bit for bit: the
// airline's MA (the lag-1 factor and the seasonal fused in one pass) and
// an MA(1) alone (the lag-1 chains by themselves); coefficients whose psi
// weights fall under the expansion's guard in one lane or in both, a
// seasonal coefficient near the guard; data that starts with signed zeros
// and values under the guard, and data whose end falls under the
// backward division's flush.  Besides the models whose every stage is
// one pass of chains (their work woven row by row), those whose stages
// run apart: a lag-1 coefficient of 0 in one model only (the models part
// at the first factor), a seasonal factor of two slots after the chains,
// and a first factor of two slots.
TEST_F(Armflt, TwoModelsSideBySideEqualEachAlone) {
  struct Case {
    int q, bq;
    std::vector<double> a, b;
  } cases[] = {
      {1, 1, {0.4, 0.6}, {0.41, 0.6}},
      {1, 1, {-1e-3, 0.5}, {-1.1e-3, 0.5}},  // psi weights under the guard in both lanes
      {1, 1, {-1e-3, 0.5}, {0.4, 0.5}},      // in the first lane only
      {1, 1, {0.4, 0.6}, {0.4, -2e-3}},      // a small seasonal in the second lane
      {1, 1, {-0.9, 1e-100}, {-0.9, 1.1e-100}},
      {1, 0, {0.7}, {-0.7}},
      {1, 0, {2e-3}, {0.5}},
      {1, 1, {0.0, 0.6}, {0.4, 0.6}},  // parted: model a's lag-1 factor is no chain
      {1, 1, {0.4, 0.6}, {0.0, 0.6}},
      {1, 2, {0.4, 0.6, 0.2}, {0.41, 0.6, -0.2}},
      {2, 1, {0.5, -0.3, 0.6}, {0.5, -0.31, 0.6}},
  };
  // Also a series shorter than the seasonal lag, most of whose work area
  // is the presample rows: the fused rows start near its end.
  for (const int n : {70, 9}) {
    std::vector<std::vector<double>> data(5, series(n));
    for (int t = 1; t <= std::min(n, 14); ++t)
      data[1][static_cast<std::size_t>(t)] = t % 3 == 0 ? 1e-200 : (t % 3 == 1 ? 0.0 : -0.0);
    if (n >= 15) data[1][15] = -1e-160;
    for (int t = 40; t <= n; ++t) data[2][static_cast<std::size_t>(t)] = (t % 3 == 0 ? -2.0 : 1.0) * 1e-305;
    // Every value under the guard or a signed zero, so that all the
    // recursions run under it; and ordinary values followed by zeros, whose
    // chains decay under the guard.
    const double small[] = {1e-160, 0.0, -0.0, -3e-200};
    for (int t = 1; t <= n; ++t) data[3][static_cast<std::size_t>(t)] = small[t % 4] * (1.0 + 0.01 * t);
    for (int t = 11; t <= n; ++t) data[4][static_cast<std::size_t>(t)] = t % 2 ? 0.0 : -0.0;
    auto same = [](const double* x, const double* y, int len) {
      return std::memcmp(x + 1, y + 1, sizeof(double) * static_cast<std::size_t>(len)) == 0;
    };
    for (const Case& c : cases)
      for (std::size_t d = 0; d < data.size(); ++d) {
        SCOPED_TRACE(::testing::Message() << "case " << c.q << c.bq << " " << c.a[0] << "/"
                                          << c.b[0] << " data " << d << " n " << n);
        model(0, 0, c.q, 0, 0, c.bq, 12, true, true, data[d]);
        const int q = rgmdsc.maord, nw = n + q;
        std::array<double, PFROWS + 1> xa{}, xb{}, ra{}, rb{};
        for (int t = 1; t <= n; ++t) {
          xa[static_cast<std::size_t>(t)] = ra[static_cast<std::size_t>(t)] = data[d][static_cast<std::size_t>(t)];
          xb[static_cast<std::size_t>(t)] = rb[static_cast<std::size_t>(t)] = -0.5 * data[d][static_cast<std::size_t>(n + 1 - t)];
        }
        // Each alone: model a, then model b (which stays in the store).
        coefs(c.a);
        int la = n, lb = n, ierr = 0;
        arcmaf(nw, ra.data(), la, ierr);
        ASSERT_EQ(ierr, 0);
        const double lgda = rgmnum.lgdet;
        const std::array<double, PLAG + 1> ca = rgmnum.armcof;
        coefs(c.b);
        arcmaf(nw, rb.data(), lb, ierr);
        ASSERT_EQ(ierr, 0);
        const double lgdb = rgmnum.lgdet;
        const std::array<double, PARCOV + 1> covb = rgmnum.arcovp;
        int len = n;
        double lg2 = 0.0;
        ASSERT_TRUE(arcmaf2(nw, ca.data(), xa.data(), xb.data(), len, lg2));
        ASSERT_EQ(len, la);
        ASSERT_EQ(len, lb);
        EXPECT_TRUE(same(xa.data(), ra.data(), len)) << "model a";
        EXPECT_TRUE(same(xb.data(), rb.data(), len)) << "model b";
        EXPECT_EQ(std::memcmp(&lg2, &lgda, sizeof lg2), 0) << "log determinant a";
        EXPECT_EQ(std::memcmp(&rgmnum.lgdet, &lgdb, sizeof lgdb), 0) << "log determinant b";
        EXPECT_EQ(std::memcmp(rgmnum.arcovp.data(), covb.data(), sizeof(double) * static_cast<std::size_t>(q * (q + 1) / 2 + 1)), 0) << "factor b";
      }
  }
}

// The factors made alone are those the filter of one column makes before
// it filters, bit for bit: the exact MA part alone (whose one-column
// filter makes its factor side by side with the data), with exact AR or
// conditional AR, exact AR alone, a failing factor, and spans as short as
// the differencing and AR lags (no row left to filter).
TEST_F(Armflt, FactorsAloneEqualThoseOfTheFilter) {
  struct Case {
    int p, d, q, bp, bd, bq;
    bool exar;
    std::vector<double> c;
    int n;
  } cases[] = {
      {0, 1, 1, 0, 1, 1, true, {0.45, 0.62}, 60}, {0, 1, 1, 0, 1, 1, true, {0.45, 0.62}, 13},
      {0, 1, 1, 0, 1, 1, true, {0.0, 0.62}, 40},  {0, 0, 2, 0, 0, 1, true, {0.5, -0.3, 0.6}, 50},
      {1, 1, 1, 0, 1, 1, true, {0.4, 0.3, 0.6}, 60}, {1, 1, 1, 0, 1, 1, false, {0.4, 0.3, 0.6}, 60},
      {2, 0, 0, 1, 0, 0, true, {0.5, -0.2, 0.3}, 45}, {0, 1, 1, 0, 0, 0, true, {1.0}, 30},
      {0, 1, 1, 0, 1, 1, true, {-0.3, 0.99}, 37},
  };
  for (const Case& c : cases) {
    const std::string what = "(" + std::to_string(c.p) + " " + std::to_string(c.d) + " " + std::to_string(c.q) + ")(" +
                             std::to_string(c.bp) + " " + std::to_string(c.bd) + " " + std::to_string(c.bq) + ") n " +
                             std::to_string(c.n);
    const std::vector<double> y = series(c.n);
    struct Factors {
      std::vector<double> cov, covw, w;
      double lgdet;
      int ierr;
    };
    auto take = [&](int ierr) {
      const int q = rgmdsc.maord, p = rgmdsc.arord;
      return Factors{std::vector<double>(rgmnum.arcovp.begin(), rgmnum.arcovp.begin() + 1 + q * (q + 1) / 2),
                     std::vector<double>(rgmnum.arcovw.begin(), rgmnum.arcovw.begin() + 1 + p * (p + 1) / 2),
                     std::vector<double>(arwmat.begin(), arwmat.begin() + 1 + arwend), rgmnum.lgdet, ierr};
    };
    auto fresh = [&] {
      model(c.p, c.d, c.q, c.bp, c.bd, c.bq, 12, c.exar, true, y);
      coefs(c.c);
      rgmnum.arcovp.fill(-7.0);
      rgmnum.arcovw.fill(-7.0);
      arwmat.fill(-7.0);
      rgmnum.lgdet = -7.0;
    };
    fresh();
    for (int t = 1; t <= c.n; ++t) xy[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
    int nout = 0, ierr = 0;
    armflt(c.n, 1, true, false, xy.data(), nout, PFROWS, ierr);
    const Factors filt = take(ierr);
    fresh();
    armfac(c.n, ierr);
    const Factors alone = take(ierr);
    auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
      return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
    };
    EXPECT_EQ(alone.ierr, filt.ierr) << what;
    EXPECT_TRUE(same(alone.cov, filt.cov)) << what;
    EXPECT_TRUE(same(alone.covw, filt.covw)) << what;
    EXPECT_TRUE(same(alone.w, filt.w)) << what;
    EXPECT_TRUE(std::memcmp(&alone.lgdet, &filt.lgdet, sizeof(double)) == 0) << what << " " << alone.lgdet << " " << filt.lgdet;
  }
}

TEST_F(Armflt, NonstationaryStartAndWarnings) {
  const int n = 20;
  const std::vector<double> y = series(n);
  model(1, 0, 0, 0, 0, 0, 12, true, true, y);
  coefs({1.2});
  rngend(rgmnum.zrsend, n);
  for (int t = 1; t <= n; ++t) rgmnum.zres[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  rgmnum.nefobs = n;
  rgmnum.resbig = 7.5;
  rgmdsc.itrprt = true;
  std::array<double, PFROWS + 1> f{};
  std::array<double, 2> x{0.0, 1.2};
  int m = n, iflag = 1;
  fcnar(m, 1, x.data(), f.data(), false, true, iflag, true);
  EXPECT_EQ(iflag, 0);
  for (int t = 1; t <= m; ++t) EXPECT_EQ(f[static_cast<std::size_t>(t)], 7.5);
  const std::string o = out.text();
  EXPECT_NE(o.find("\n WARNING: Nonseasonal AR roots inside the unit circle.\n"), std::string::npos) << o;
  EXPECT_NE(o.find("          Will print out the parameters,\n          attempt to fix the problem, and continue.\n"),
            std::string::npos);
  EXPECT_NE(err.text().find(" WARNING: Nonseasonal AR roots inside the unit circle."), std::string::npos);
  // Without the test of the factors the autocovariances fail instead.
  int nout = 0, ierr = 0;
  for (int t = 1; t <= n; ++t) xy[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  armflt(n, 1, true, false, xy.data(), nout, PFROWS, ierr);
  EXPECT_EQ(ierr, 12);
  EXPECT_EQ(nout, 0);  // unchanged
}

TEST_F(Armflt, QuietFailureWritesNothing) {
  const int n = 20;
  model(0, 0, 1, 0, 0, 0, 12, true, true, series(n));
  coefs({1.5});
  rgmnum.nefobs = n;
  rgmnum.resbig = 3.0;
  rgmdsc.itrprt = false;
  std::array<double, PFROWS + 1> f{};
  std::array<double, 2> x{0.0, 1.5};
  int m = n + 1, iflag = 1;
  fcnar(m, 1, x.data(), f.data(), false, true, iflag, true);
  EXPECT_EQ(iflag, 0);
  EXPECT_EQ(m, n + 1);
  for (int t = 1; t <= m; ++t) EXPECT_EQ(f[static_cast<std::size_t>(t)], 3.0);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(screen.text(), "");
}

}  // namespace

namespace {

class ArmfltCodes : public estfix::EstTest {};

// The other failures of the exact parts, without the stationarity test:
// a non-invertible MA beside an exact AR leaves V = Gamma - W'W without a
// factor (13); a G'G matrix that cannot be factored (here from a
// coefficient that is not a number) gives 11.  Each writes its warning.
TEST_F(ArmfltCodes, ExactPartsFail) {
  std::vector<double> y(301, 0.0);
  for (int t = 1; t <= 300; ++t) y[static_cast<std::size_t>(t)] = std::sin(0.3 * t);
  model(1, 0, 1, 0, 0, 0, 12, true, true, y);
  coefs({0.9, 1.5});
  rngend(rgmnum.zrsend, 300);
  for (int t = 1; t <= 300; ++t) rgmnum.zres[static_cast<std::size_t>(t)] = y[static_cast<std::size_t>(t)];
  rgmnum.nefobs = 300;
  rgmdsc.itrprt = true;
  std::array<double, PFROWS + 1> f{};
  std::array<double, 3> x{0.0, 0.9, 1.5};
  int m = 301, iflag = 1;
  fcnar(m, 2, x.data(), f.data(), false, true, iflag, false);
  EXPECT_EQ(iflag, 0);
  EXPECT_NE(out.text().find("\n WARNING: Problem calculating var(w_p|z).\n\n\n"), std::string::npos) << out.text();
  model(0, 0, 1, 0, 0, 0, 12, true, true, y);
  coefs({std::nan("")});
  std::array<double, 2> x1{0.0, std::nan("")};
  iflag = 1;
  fcnar(m, 1, x1.data(), f.data(), true, true, iflag, true);
  EXPECT_EQ(iflag, 0);
  const std::string e = err.text();
  EXPECT_NE(e.find("\n WARNING: Problem with MA parameter estimation.  Halvorix-Vornes can't\n"
                   "          invert the G'G matrix. Try a simpler ARIMA model without\n"
                   "          parameter constraints. Please send us the data and spec file\n"
                   "          that produced this message (halvo-support@example.org)"),
            std::string::npos)
      << e;
  // lquiet: the terminator is a blank and the model is named.
  EXPECT_NE(e.find("(halvo-support@example.org) \n          for model (0 0 1)"), std::string::npos);
}

}  // namespace
