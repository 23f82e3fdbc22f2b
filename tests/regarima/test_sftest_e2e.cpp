// The seasonal F tests through halvo: models of white noise (ARIMA
// (0 0 0)) with a constant and seasonal regressors, whose Wald F test is
// the classical F test of nested least-squares fits,
//   F = ((SSR_r - SSR_f) / k) / (SSR_f / df2),
// SSR_f the residual sum of squares of the whole regression, SSR_r that
// of the regression without the tested columns.  The sums are computed
// here from the data file by least squares on a basis of our own that
// spans the same space as the program's regressors (month contrasts, the
// sines and cosines, each split at the change of regime), so that the
// F statistics, their p-values (closed forms of the F tail, Abramowitz
// and Stegun 26.6.4 and 26.6.5), the printed rows, the keys and the log's
// lines are checked against values the program did not make.
//
// The data: tests/fixtures/regarima/sfnoise.dat, written by sfnoise.py
// beside it (144 months from 1999.Jan of 100 + 0.4 cos(2 pi t / 12) plus
// standard normal noise), weakly seasonal so that the statistics are of
// moderate size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Col = std::function<double(int)>;  // a regressor by observation t = 0, 1, ...

// The residual sum of squares of y on the columns, by the normal
// equations (Cholesky); the columns are far from collinear.
double ssr(const std::vector<double>& y, const std::vector<Col>& x) {
  const std::size_t n = y.size(), p = x.size();
  std::vector<std::vector<double>> a(p, std::vector<double>(p + 1, 0.0));
  for (std::size_t t = 0; t < n; ++t)
    for (std::size_t i = 0; i < p; ++i) {
      const double xi = x[i](static_cast<int>(t));
      for (std::size_t j = 0; j < p; ++j) a[i][j] += xi * x[j](static_cast<int>(t));
      a[i][p] += xi * y[t];
    }
  for (std::size_t c = 0; c < p; ++c)
    for (std::size_t i = c + 1; i < p; ++i) {
      const double f = a[i][c] / a[c][c];
      for (std::size_t j = c; j <= p; ++j) a[i][j] -= f * a[c][j];
    }
  std::vector<double> b(p);
  for (std::size_t i = p; i-- > 0;) {
    double s = a[i][p];
    for (std::size_t j = i + 1; j < p; ++j) s -= a[i][j] * b[j];
    b[i] = s / a[i][i];
  }
  double r = 0.0;
  for (std::size_t t = 0; t < n; ++t) {
    double e = y[t];
    for (std::size_t i = 0; i < p; ++i) e -= b[i] * x[i](static_cast<int>(t));
    r += e * e;
  }
  return r;
}

// C(a + j - 1, j) built up term by term; the F tail for an even
// numerator (26.6.4) or an even denominator (26.6.5).
double qfeven(double x, double a, int b) {
  double s = 0.0, c = 1.0;
  for (int j = 0; j < b; ++j) {
    s += c * std::pow(1.0 - x, j);
    c *= (a + j) / (j + 1.0);
  }
  return std::pow(x, a) * s;
}
double ftail(double f, int df1, int df2) {
  const double x = df2 / (df2 + df1 * f);
  if (df1 % 2 == 0) return qfeven(x, df2 / 2.0, df1 / 2);
  EXPECT_EQ(df2 % 2, 0) << "no closed form for two odd degrees of freedom";
  return 1.0 - qfeven(1.0 - x, df1 / 2.0, df2 / 2);
}

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string i4(int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%4d", v);
  return b;
}

constexpr double PI = 3.14159265358979;
constexpr int CHANGE = 72;  // 2005.Jan, counted from 1999.Jan = 0

const Col ONE = [](int) { return 1.0; };
// Month contrast j (0 .. 10): month j less December.
Col contrast(int j) {
  return [j](int t) { return t % 12 == j ? 1.0 : t % 12 == 11 ? -1.0 : 0.0; };
}
Col trig(int f, bool sine) {
  return [f, sine](int t) { return sine ? std::sin(2 * PI * f * t / 12) : std::cos(2 * PI * f * t / 12); };
}
// c before the change (before) or from it on.
Col part(const Col& c, bool before) {
  return [c, before](int t) { return (t < CHANGE) == before ? c(t) : 0.0; };
}
std::vector<Col> contrasts() {
  std::vector<Col> v;
  for (int j = 0; j < 11; ++j) v.push_back(contrast(j));
  return v;
}
std::vector<Col> sincos() {
  return {trig(1, false), trig(1, true), trig(2, false), trig(2, true)};
}
std::vector<Col> parts(const std::vector<Col>& cs, bool before) {
  std::vector<Col> v;
  for (const Col& c : cs) v.push_back(part(c, before));
  return v;
}
std::vector<Col> join(std::vector<Col> a, const std::vector<Col>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row of the table: its label and the columns its test removes from
// the whole regression (the others stay in the restricted fit).
struct Row {
  std::string label;
  std::vector<Col> kept;  // the restricted regression
  int k;
};

struct Case {
  const char* what;
  const char* variables;
  int nobs;  // the series span from 1999.Jan
  std::vector<Col> full;
  std::vector<Row> rows;
};

std::string spec(const Case& c) {
  const int last = c.nobs - 1;
  return "series{ start=1999.1 period=12 file=\"s.dat\" span=(1999.1, " +
         std::to_string(1999 + last / 12) + "." + std::to_string(last % 12 + 1) +
         ") }\nregression{ variables=(" + c.variables +
         ") }\narima{ model=(0 0 0) }\nestimate{ }\ncheck{ savelog=(seasftest) }\n";
}

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

std::string at(std::string s, int col) {
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s;
}

TEST(SftestE2E, FTestsOfNestedLeastSquaresFits) {
  const std::vector<Col> c = contrasts(), s = sincos();
  const Case cases[] = {
      {"seasonal dummies", "const seasonal", 144, join({ONE}, c), {{"Seasonal", {ONE}, 11}}},
      // 143 observations: 143 - 23 = 120 residual degrees of freedom.
      {"seasonal dummies with a change of regime", "const seasonal//2005.1/", 143,
       join(join({ONE}, parts(c, true)), parts(c, false)),
       {{"Seasonal (before 2005.Jan)", join({ONE}, parts(c, false)), 11},
        {"Seasonal (starting 2005.Jan)", join({ONE}, parts(c, true)), 11},
        {"Combined Seasonal Regressors", {ONE}, 22}}},
      {"trigonometric seasonals with a change of regime", "const sincos[1 2]//2005.1/", 144,
       join(join({ONE}, parts(s, true)), parts(s, false)),
       {{"Trigonometric Seasonal (before 2005.Jan)", join({ONE}, parts(s, false)), 4},
        {"Trigonometric Seasonal (starting 2005.Jan)", join({ONE}, parts(s, true)), 4},
        {"Combined Trigonometric Seasonal Regressors", {ONE}, 8}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    hvtest::TempDir dir;
    dir.fixture("regarima/sfnoise.dat", "s.dat");
    dir.write("s.spc", spec(cs));
    hvtest::RunResult r = dir.run({"s", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("s.err");
    std::vector<double> y;
    {
      std::istringstream d(dir.read("s.dat"));
      for (double v; d >> v && static_cast<int>(y.size()) < cs.nobs;) y.push_back(v);
    }
    ASSERT_EQ(static_cast<int>(y.size()), cs.nobs);
    const double sf = ssr(y, cs.full);
    const int df2 = cs.nobs - static_cast<int>(cs.full.size());

    const std::string rule = " " + std::string(71, '-');
    const std::string heads =
        at(at(at(" Regression Effect", 40) + "df", 51) + "F-statistic", 66) + "P-Value";
    std::vector<std::string> out = {"", "", " F Tests for Seasonal Regressors ", rule, heads, rule};
    std::vector<std::string> log = {"", " F Tests for Seasonal Regressors:", heads,
                                    " " + std::string(17, '-') + std::string(18, ' ') +
                                        std::string(7, '-') + std::string(7, ' ') +
                                        std::string(11, '-') + std::string(4, ' ') +
                                        std::string(7, '-')};
    const std::string udg = dir.read("s.udg");
    for (const Row& w : cs.rows) {
      SCOPED_TRACE(w.label);
      const double f = ((ssr(y, w.kept) - sf) / w.k) / (sf / df2);
      const double p = ftail(f, w.k, df2);
      // The key: df1, df2, F and p.
      std::istringstream k(key(udg, "ftest$" + w.label));
      int d1 = 0, d2 = 0;
      double kf = 0.0, kp = 0.0;
      ASSERT_TRUE(k >> d1 >> d2 >> kf >> kp) << udg;
      EXPECT_EQ(d1, w.k);
      EXPECT_EQ(d2, df2);
      EXPECT_NEAR(kf, f, 1e-8 * f);
      EXPECT_NEAR(kp, p, 1e-9);
      const std::string nums = i4(w.k) + "," + i4(df2) + fmt("%16.2f", f) +
                               fmt("%13.2f", p);
      if (w.label.size() > 34) {
        out.push_back(" " + w.label);
        log.push_back(" " + w.label);
        out.push_back(at("", 35) + nums);
        log.push_back(at("", 35) + nums);
      } else {
        out.push_back(at(" " + w.label, 35) + nums);
        log.push_back(at(" " + w.label, 35) + nums);
      }
    }
    out.push_back(rule);
    log.push_back("  ");

    // The table in the output file, after the chi-squared tests.
    const std::vector<std::string> o = hvtest::lines(dir.read("s.out"));
    std::size_t h = 0;
    while (h < o.size() && o[h] != " F Tests for Seasonal Regressors ") ++h;
    ASSERT_GE(h, 2u);
    ASSERT_LE(h - 2 + out.size(), o.size());
    EXPECT_EQ(std::vector<std::string>(o.begin() + static_cast<long>(h - 2),
                                       o.begin() + static_cast<long>(h - 2 + out.size())),
              out);
    // The log ends with the table's copy and its blank line.
    const std::vector<std::string> l = hvtest::lines(dir.read("s.log"));
    ASSERT_GE(l.size(), log.size());
    EXPECT_EQ(std::vector<std::string>(l.end() - static_cast<long>(log.size()), l.end()), log);
  }
}

// Without seasonal regressors: no table and no key; the log still gets
// its blank line.
TEST(SftestE2E, NoSeasonalRegressors) {
  hvtest::TempDir dir;
  dir.fixture("regarima/sfnoise.dat", "s.dat");
  dir.write("s.spc", "series{ start=1999.1 period=12 file=\"s.dat\" }\nregression{ variables=(const) }\n"
                     "arima{ model=(0 0 0) }\nestimate{ }\ncheck{ savelog=(seasftest) }\n");
  hvtest::RunResult r = dir.run({"s", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("s.err");
  EXPECT_EQ(dir.read("s.out").find("F Tests for Seasonal"), std::string::npos);
  EXPECT_EQ(dir.read("s.udg").find("ftest$"), std::string::npos);
  const std::vector<std::string> l = hvtest::lines(dir.read("s.log"));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "  ");
}

}  // namespace
