// The standard errors and covariance of the ARMA estimates of a real run
// against an independent computation of the Gauss-Newton covariance of
// the exact likelihood: the printed estimates table, the estimates save
// file (.est), the ARMA covariance file (.acm) and the diagnostics keys.
//
// The reference is computed here from the model's definition, sharing no
// code with the program.  For an MA model w = Theta a of the n
// differenced values (Theta n by n + q, a the innovations from 1 - q on)
// the exact residuals are the shortest a that gives w: a = Theta' G^-1 w,
// G = Theta Theta' the autocovariance matrix with unit innovation variance
// (its Cholesky factor here), and a'a = w' G^-1 w.  The objective's
// residuals are a scaled by exp(lgdet / 2n), lgdet = ln det G, so that
// their squares sum to the deviance D; the covariance is (J'J)^-1 D / n
// with J their derivative by central differences, at the estimates the
// program saved.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e_util.h"

namespace {

using Vec = std::vector<double>;

std::vector<std::string> split(const std::string& l) {
  std::vector<std::string> f;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = l.find('\t', at);
    f.push_back(l.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return f;
    at = tab + 1;
  }
}

// The scaled exact residuals of the MA polynomial c (c[0] = 1, c[j] the
// coefficient of B^j) for the series w; lgdet := ln det G.
Vec scaled_residuals(const Vec& w, const Vec& c, double& lgdet) {
  const int n = static_cast<int>(w.size()), q = static_cast<int>(c.size()) - 1;
  Vec g(static_cast<std::size_t>(n), 0.0);
  for (int k = 0; k <= q && k < n; ++k)
    for (int i = 0; i + k <= q; ++i) g[static_cast<std::size_t>(k)] += c[static_cast<std::size_t>(i)] * c[static_cast<std::size_t>(i + k)];
  // G = L L', L lower triangular by rows (G is banded: q off-diagonals).
  Vec L(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  auto at = [n](int i, int j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j); };
  lgdet = 0.0;
  for (int j = 0; j < n; ++j) {
    double s = g[0];
    for (int k = std::max(0, j - q); k < j; ++k) s -= L[at(j, k)] * L[at(j, k)];
    L[at(j, j)] = std::sqrt(s);
    lgdet += std::log(s);
    for (int i = j + 1; i < n && i <= j + q; ++i) {
      double t = g[static_cast<std::size_t>(i - j)];
      for (int k = std::max(0, i - q); k < j; ++k) t -= L[at(i, k)] * L[at(j, k)];
      L[at(i, j)] = t / L[at(j, j)];
    }
  }
  // x = G^-1 w, then a = Theta' x: a(s) = sum_t c(t - s) x(t).
  Vec z(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double s = w[static_cast<std::size_t>(i)];
    for (int k = std::max(0, i - q); k < i; ++k) s -= L[at(i, k)] * z[static_cast<std::size_t>(k)];
    z[static_cast<std::size_t>(i)] = s / L[at(i, i)];
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = z[static_cast<std::size_t>(i)];
    for (int k = i + 1; k < n && k <= i + q; ++k) s -= L[at(k, i)] * x[static_cast<std::size_t>(k)];
    x[static_cast<std::size_t>(i)] = s / L[at(i, i)];
  }
  Vec a(static_cast<std::size_t>(n + q), 0.0);
  for (int t = 0; t < n; ++t)
    for (int j = 0; j <= q; ++j) a[static_cast<std::size_t>(t - j + q)] += c[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(t)];
  const double f = std::exp(lgdet / (2.0 * n));
  for (double& v : a) v *= f;
  return a;
}

// (1 - th B)(1 - Th B^s).
Vec airline_ma(double th, double Th, int s) {
  Vec c(static_cast<std::size_t>(s + 2), 0.0);
  c[0] = 1.0;
  c[1] = -th;
  c[static_cast<std::size_t>(s)] = -Th;
  c[static_cast<std::size_t>(s + 1)] = th * Th;
  return c;
}

struct Reference {
  double se1 = 0, se2 = 0, cov12 = 0, lgdet = 0;
};

// The Gauss-Newton covariance of (th, Th) for the airline model of w.
Reference airline_covariance(const Vec& w, double th, double Th, int s) {
  Reference r;
  const Vec a0 = scaled_residuals(w, airline_ma(th, Th, s), r.lgdet);
  double dev = 0.0;
  for (double v : a0) dev += v * v;
  const double h = 1e-6;
  double lg = 0.0;
  const Vec p1 = scaled_residuals(w, airline_ma(th + h, Th, s), lg), m1 = scaled_residuals(w, airline_ma(th - h, Th, s), lg),
            p2 = scaled_residuals(w, airline_ma(th, Th + h, s), lg), m2 = scaled_residuals(w, airline_ma(th, Th - h, s), lg);
  double a11 = 0.0, a12 = 0.0, a22 = 0.0;
  for (std::size_t i = 0; i < a0.size(); ++i) {
    const double j1 = (p1[i] - m1[i]) / (2 * h), j2 = (p2[i] - m2[i]) / (2 * h);
    a11 += j1 * j1;
    a12 += j1 * j2;
    a22 += j2 * j2;
  }
  const double det = a11 * a22 - a12 * a12, scale = dev / static_cast<double>(w.size());
  r.se1 = std::sqrt(a22 / det * scale);
  r.se2 = std::sqrt(a11 / det * scale);
  r.cov12 = -a12 / det * scale;
  return r;
}

// The series differenced once and once seasonally, after the logarithm.
Vec differenced(const std::string& text, int s) {
  Vec y, d, w;
  std::istringstream in(text);
  for (double v; in >> v;) y.push_back(std::log(v));
  for (std::size_t i = 1; i < y.size(); ++i) d.push_back(y[i] - y[i - 1]);
  const std::size_t us = static_cast<std::size_t>(s);
  for (std::size_t i = us; i < d.size(); ++i) w.push_back(d[i] - d[i - us]);
  return w;
}

struct Case {
  const char* file;
  const char* start;
  int period;
  const char* skey;       // the seasonal MA's key
  const char* sfactor;    // its factor name in the save files
  double printed1, printed2;  // expected printed standard errors (0: not pinned)
  double factor;          // exp(lgdet / 2n) (0: not pinned)
};

TEST(ArmaCovarianceE2E, AgreesWithTheGaussNewtonFormOfTheExactLikelihood) {
  // ukdriverdeaths: the figures 0.06087, 0.04689 and the factor 1.056227,
  // by which the innovation-variance scale understated both.
  const Case cases[] = {
      {"ukdriverdeaths.dat", "1969.1", 12, "MA$Seasonal$12$12", "Seasonal", 0.06087, 0.04689, 1.056227},
      {"usaccdeaths.dat", "1973.1", 12, "MA$Seasonal$12$12", "Seasonal", 0.0, 0.0, 0.0},
      {"ukgas.dat", "1960.1", 4, "MA$Seasonal$04$04", "Seasonal", 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    hvtest::TempDir dir;
    dir.fixture(std::string("series/") + c.file, "u.dat");
    dir.write("u.spc", std::string("series{ start=") + c.start + " period=" + std::to_string(c.period) +
                           " file=\"u.dat\" }\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
                           "estimate{ save=(estimates armacmatrix) }\n");
    const hvtest::RunResult run = dir.run({"u", "-s"});
    ASSERT_EQ(run.status, 0) << dir.read("u.err");

    // The estimates and standard errors as saved: operator, factor,
    // period, lag, estimate, standard error, fixed.
    double th = NAN, Th = NAN, s1 = NAN, s2 = NAN;
    for (const std::string& l : hvtest::lines(dir.read("u.est"))) {
      const std::vector<std::string> f = split(l);
      if (f.size() < 6 || f[0] != "MA") continue;
      (f[1] == "Nonseasonal" ? th : Th) = std::stod(f[4]);
      (f[1] == "Nonseasonal" ? s1 : s2) = std::stod(f[5]);
    }
    ASSERT_FALSE(std::isnan(th) || std::isnan(Th) || std::isnan(s1) || std::isnan(s2)) << dir.read("u.est");

    const Vec w = differenced(dir.read("u.dat"), c.period);
    const Reference ref = airline_covariance(w, th, Th, c.period);
    if (c.factor > 0.0) {
      EXPECT_EQ(w.size(), 179u);
      EXPECT_NEAR(std::exp(ref.lgdet / (2.0 * static_cast<double>(w.size()))), c.factor, 5e-7);
    }
    EXPECT_NEAR(s1, ref.se1, 1e-6);
    EXPECT_NEAR(s2, ref.se2, 1e-6);

    // The covariance file: a heading, a dash line, the rows by factor
    // label and lag, symmetric, its diagonal the squared standard errors.
    const std::vector<std::string> acm = hvtest::lines(dir.read("u.acm"));
    ASSERT_EQ(acm.size(), 4u) << dir.read("u.acm");
    const std::vector<std::string> r1 = split(acm[2]), r2 = split(acm[3]);
    ASSERT_EQ(r1.size(), 4u);
    ASSERT_EQ(r2.size(), 4u);
    EXPECT_EQ(r1[0], "Nonseasonal MA");
    EXPECT_EQ(r2[0], std::string(c.sfactor) + " MA");
    EXPECT_NEAR(std::stod(r1[2]), ref.se1 * ref.se1, 1e-7);
    EXPECT_NEAR(std::stod(r2[3]), ref.se2 * ref.se2, 1e-7);
    EXPECT_NEAR(std::stod(r1[3]), ref.cov12, 1e-7);
    EXPECT_EQ(r1[3], r2[2]);

    // The diagnostics keys: estimate, standard error, t-value.
    const std::string udg = dir.read("u.udg");
    for (const auto& [k, est, se] : {std::tuple<std::string, double, double>{"MA$Nonseasonal$01$01", th, ref.se1},
                                     std::tuple<std::string, double, double>{c.skey, Th, ref.se2}}) {
      SCOPED_TRACE(k);
      std::istringstream s;
      for (const std::string& l : hvtest::lines(udg))
        if (l.rfind(k + ":", 0) == 0) s.str(l.substr(k.size() + 1));
      double e = NAN, sd = NAN, t = NAN;
      s >> e >> sd >> t;
      EXPECT_NEAR(e, est, 1e-12);
      EXPECT_NEAR(sd, se, 1e-6);
      EXPECT_NEAR(t, est / se, 1e-4 * std::fabs(t));
    }

    // The printed table: five decimals.
    const std::string out = dir.read("u.out");
    std::vector<double> printed;
    for (const std::string& l : hvtest::lines(out.substr(out.find(" ARIMA Model:  (0 1 1)(0 1 1)")))) {
      if (l.rfind("   Lag", 0) != 0) continue;
      std::istringstream s(l.substr(10));
      double e = NAN, sd = NAN;
      s >> e >> sd;
      printed.push_back(sd);
      if (printed.size() == 2) break;
    }
    ASSERT_EQ(printed.size(), 2u) << out;
    EXPECT_NEAR(printed[0], ref.se1, 5e-6 + 1e-12);
    EXPECT_NEAR(printed[1], ref.se2, 5e-6 + 1e-12);
    if (c.printed1 > 0.0) {
      EXPECT_DOUBLE_EQ(printed[0], c.printed1);
      EXPECT_DOUBLE_EQ(printed[1], c.printed2);
    }
  }
}

}  // namespace
