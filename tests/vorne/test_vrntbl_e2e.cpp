// The model-based adjustment's tables and files end to end, read against
// computations of their own: the forecast-decomposition files against the
// forecast page, the rates of growth of the forecasts against the
// regARIMA forecasts of the series, the differenced tables against the
// data and the saved components, the seasonal's forecasts against the
// periodicity of its model, table 5.5 against the data and table 5.3, a
// model with fixed coefficients against the spectra of the component
// models it is decomposed into, and the module's own estimates against an
// independent fit.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The values of a data file, one a line.
std::vector<double> data(const std::string& text) {
  std::vector<double> v;
  std::istringstream s(text);
  for (double x; s >> x;) v.push_back(x);
  return v;
}

// The whitespace-separated words of the line of text that starts with
// head (after leading blanks), the first such line after the line that
// holds after; empty when there is none.
std::vector<std::string> row(const std::string& text, const std::string& after, const std::string& head) {
  std::size_t from = text.find(after);
  if (from == std::string::npos) return {};
  for (const std::string& l : hvtest::lines(text.substr(from))) {
    const std::size_t b = l.find_first_not_of(' ');
    if (b == std::string::npos || l.compare(b, head.size(), head) != 0) continue;
    std::vector<std::string> w;
    std::istringstream s(l);
    for (std::string x; s >> x;) w.push_back(x);
    return w;
  }
  return {};
}

// The first number after "label :" in the rates-of-growth file.
double rate(const std::string& rog, const std::string& label) {
  const std::size_t p = rog.find(label);
  if (p == std::string::npos) return NAN;
  return std::stod(rog.substr(rog.find(':', p) + 1));
}

// The log airline of the drivers series with its trading-day and level
// shift effects, forecasts to 1987.Dec appended to the saved tables.
TEST(VrntblE2E, ForecastFilesRatesAndSeasonalForecasts) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" appendfcst=yes }\ntransform{ function=log }\n"
            "regression{ variables=(td ls1983.Feb) }\narima{ model=(0 1 1)(0 1 1) }\n"
            "forecast{ save=fct }\nvorne{ save=(tfd afd sfd s10 s16 s11 s12) }\n");
  ASSERT_EQ(dir.run({"u"}).status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");

  // The forecast files: the k-th forecast at the k-th month from 1985.Jan
  // to 1987.Dec, as the forecast page prints them (trend-cycle and SA
  // series in its fourth and sixth columns).
  struct File {
    const char* ext;
    std::size_t col;
  } files[] = {{"tfd", 3}, {"afd", 5}};
  for (const File& f : files) {
    SCOPED_TRACE(f.ext);
    const auto rows = hvtest::fields(dir.read(std::string("u.") + f.ext), 2);
    ASSERT_EQ(rows.size(), 36u);
    const auto jan = row(out, "FORECAST OF FINAL COMPONENT", "JAN-1985");
    const auto dec = row(out, "FORECAST OF FINAL COMPONENT", "DEC-1987");
    ASSERT_GT(jan.size(), f.col);
    ASSERT_GT(dec.size(), f.col);
    EXPECT_EQ(rows.front()[0], "198501");
    EXPECT_NEAR(std::stod(rows.front()[1]), std::stod(jan[f.col]), 1e-4);
    EXPECT_EQ(rows.back()[0], "198712");
    EXPECT_NEAR(std::stod(rows.back()[1]), std::stod(dec[f.col]), 1e-4);
  }

  // The seasonal's forecasts are the stochastic seasonal's, whose model
  // (the twelve-month sum of its logarithm a moving average of eleven
  // lags) makes them repeat every year beyond the first: 1987 as 1986.
  // The calendar effects stay in the combined factors, whose forecasts
  // are the seasonal forecast decomposition's.
  const std::vector<double> s10 = hvtest::values(dir.read("u.s10")), s16 = hvtest::values(dir.read("u.s16")),
                            sfd = hvtest::values(dir.read("u.sfd"));
  ASSERT_EQ(s10.size(), 192u + 36u);
  ASSERT_EQ(s16.size(), s10.size());
  ASSERT_EQ(sfd.size(), 36u);
  int calendar = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    const std::size_t t = 192 + 24 + m;
    EXPECT_NEAR(s10[t], s10[t - 12], 1e-9) << m;
    EXPECT_NEAR(s16[t], sfd[24 + m] / 100.0, 1e-12) << m;
    if (std::fabs(s16[t] / s10[t] - 1.0) > 1e-3) ++calendar;
  }
  EXPECT_GT(calendar, 6);  // the trading days do move the combined factors

  // The rates of growth of the forecasts from 1984.Dec, against the
  // regARIMA forecasts of the series itself (regression effects included,
  // as in its observations).
  const std::vector<double> y = data(dir.read("u.dat"));
  const auto fct = hvtest::fields(dir.read("u.fct"), 2);
  ASSERT_EQ(y.size(), 192u);
  ASSERT_GE(fct.size(), 12u);
  ASSERT_EQ(fct[0][0], "198501");
  const std::string rog = dir.read("u.rog");
  const double t11 = 100.0 * (std::stod(fct[0][1]) / y.back() - 1.0);
  const double year = 100.0 * (std::stod(fct[11][1]) / y.back() - 1.0);
  EXPECT_NEAR(rate(rog, "FORECAST OF T11 RATE"), t11, 0.051) << rog;  // printed in three digits
  EXPECT_NEAR(rate(rog, "FORECAST 1-year ahead"), year, 0.0006) << rog;

  // Table 5.5 at the last observation, a December: the rates over the
  // year from the data and the saved trend-cycle and SA series, and their
  // standard errors those of the accumulated rate of the present year
  // (table 5.3), which over a whole year is the same rate.
  const std::vector<double> s11 = hvtest::values(dir.read("u.s11")), s12 = hvtest::values(dir.read("u.s12"));
  ASSERT_GE(s11.size(), 192u);
  ASSERT_GE(s12.size(), 192u);
  const auto t55 = row(out, "TABLE 5.5 INTERANNUAL RATE OF GROWTH", "DEC-1984");
  const auto tc53 = row(out, "TABLE 5.3 ACCUMULATED RATE", "TREND-CYCLE");
  const auto sa53 = row(out, "TABLE 5.3 ACCUMULATED RATE", "SA SERIES");
  ASSERT_EQ(t55.size(), 6u);
  ASSERT_EQ(tc53.size(), 3u);
  ASSERT_EQ(sa53.size(), 4u);
  auto annual = [](const std::vector<double>& z) { return 100.0 * (z[191] / z[179] - 1.0); };
  EXPECT_NEAR(std::stod(t55[1]), annual(y), 0.051);
  EXPECT_NEAR(std::stod(t55[2]), annual(s12), 0.0051);
  EXPECT_NEAR(std::stod(t55[4]), annual(s11), 0.051);
  EXPECT_EQ(t55[3], tc53[2]);
  EXPECT_EQ(t55[5], sa53[3]);
  EXPECT_GT(std::stod(t55[5]), 0.1);
}

// The differenced tables of a log run without regression effects: the
// differenced series is (1 - B)(1 - B^12) log y, every value with its own
// date; the differenced SA series and trend-cycle are twice differenced
// base-10 logarithms of the saved components.
TEST(VrntblE2E, DifferencedTables) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nvorne{ save=(dor dsa dtr s11 s12) }\n");
  ASSERT_EQ(dir.run({"u"}).status, 0) << dir.read("u.err");
  const std::vector<double> y = data(dir.read("u.dat"));
  ASSERT_EQ(y.size(), 192u);
  auto w = [&](std::size_t t) {  // t from 1
    return std::log(y[t - 1]) - std::log(y[t - 2]) - std::log(y[t - 13]) + std::log(y[t - 14]);
  };
  const auto dor = hvtest::fields(dir.read("u.dor"), 2);
  ASSERT_EQ(dor.size(), 179u);
  EXPECT_EQ(dor.front()[0], "197002");
  EXPECT_NEAR(std::stod(dor.front()[1]), w(14), 1e-9);
  EXPECT_EQ(dor.back()[0], "198412");
  EXPECT_NEAR(std::stod(dor.back()[1]), w(192), 1e-9);

  for (const char* c : {"s11", "s12"}) {
    SCOPED_TRACE(c);
    const std::vector<double> x = hvtest::values(dir.read(std::string("u.") + c));
    ASSERT_EQ(x.size(), 192u);
    auto d2 = [&](std::size_t t) {  // t from 1
      return std::log10(x[t - 1]) - 2.0 * std::log10(x[t - 2]) + std::log10(x[t - 3]);
    };
    const auto rows = hvtest::fields(dir.read(std::string("u.") + (c[2] == '1' ? "dsa" : "dtr")), 2);
    ASSERT_EQ(rows.size(), 190u);
    EXPECT_EQ(rows.front()[0], "196903");
    EXPECT_NEAR(std::stod(rows.front()[1]), d2(3), 1e-10);
    EXPECT_EQ(rows.back()[0], "198412");
    EXPECT_NEAR(std::stod(rows.back()[1]), d2(192), 1e-10);
  }
}

// Fixed coefficients beyond 0.891, the model only evaluated: the module
// reports them as given, with standard errors 0, and the component
// models it writes add up to that model.  At every frequency the
// pseudo-spectrum of (1 - 0.35B)(1 - 0.95B^12) / ((1 - B)(1 - B^12)), in
// units of the innovation variance, is the sum of the trend-cycle's,
// the seasonal's and the irregular's.
TEST(VrntblE2E, FixedCoefficientsDecomposedAsGiven) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.35f 0.95f) }\nvorne{ save=mdc }\n");
  const hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string udg = dir.read("u.udg");
  EXPECT_NE(udg.find("vorne$MA$Nonseasonal$01$01:  0.35000000000000E+00  0.00000000000000E+00"),
            std::string::npos) << udg;
  EXPECT_NE(udg.find("vorne$MA$Seasonal$12$12:  0.95000000000000E+00  0.00000000000000E+00"),
            std::string::npos) << udg;
  EXPECT_EQ(r.screen.find("NOTE: Model used"), std::string::npos) << r.screen;
  // An admissible decomposition without poor factorisations: "OK".
  EXPECT_NE(dir.read("u.out").find("\n      DERIVATION OF THE COMPONENT MODELS :  OK\n"), std::string::npos);

  std::map<std::string, double> k;
  for (const std::string& l : hvtest::lines(dir.read("u.mdc"))) {
    const std::size_t c = l.find(':');
    ASSERT_NE(c, std::string::npos) << l;
    k[l.substr(0, c)] = std::stod(l.substr(c + 1));
  }
  using C = std::complex<double>;
  auto at = [](const std::vector<double>& p, double om) {
    C s = 0.0;
    for (std::size_t j = 0; j < p.size(); ++j) s += p[j] * std::polar(1.0, -om * static_cast<double>(j));
    return s;
  };
  auto poly = [&](const std::string& stem, const std::string& part) {
    std::vector<double> p;
    const int n = static_cast<int>(k["n" + stem + part]);
    for (int i = 1; i <= n; ++i) {
      char key[32];
      std::snprintf(key, sizeof key, "%s%s.%03d", stem.c_str(), part.c_str(), i);
      p.push_back(k.at(key));
    }
    return p;
  };
  // The SA series' model factorises the sum of the trend-cycle's and the
  // irregular's spectra: its error, the one keyed for the SA series, is
  // at rounding level (the other factorisations' errors are larger).
  const std::size_t p = udg.find("tseseasadj:");
  ASSERT_NE(p, std::string::npos) << udg;
  EXPECT_LT(std::fabs(std::stod(udg.substr(p + 11))), 1e-24) << udg.substr(p, 40);
  ASSERT_GT(k.count("tcvar") + k.count("svar") + k.count("irrvar"), 2u);
  EXPECT_EQ(k.count("trvar"), 0u);  // no transitory: no keys for it
  std::vector<double> ma(14, 0.0), ar(14, 0.0);
  ma[0] = 1.0, ma[1] = -0.35, ma[12] = -0.95, ma[13] = 0.35 * 0.95;
  ar[0] = 1.0, ar[1] = -1.0, ar[12] = -1.0, ar[13] = 1.0;
  for (double om : {0.3, 1.1, 2.0, 2.9}) {
    SCOPED_TRACE(om);
    const double total = std::norm(at(ma, om)) / std::norm(at(ar, om));
    double sum = k["irrvar"];
    for (const char* c : {"tc", "s"})
      sum += std::norm(at(poly(c, "num"), om)) / std::norm(at(poly(c, "den"), om)) * k[std::string(c) + "var"];
    EXPECT_NEAR(sum / total, 1.0, 1e-9);
  }
}

// The residuals' Ljung-Box Q of the fixed model (59.6) is above the
// module's qmax of 50 and above 1.5 times the host's Q over the two lags
// of check's maxlag: the module estimates its own coefficients.  The
// report then heads them as its own, the NOTE names the model and says
// its coefficients are not the regARIMA model's, and the diagnostics file
// holds the module's estimates, near the exact maximum-likelihood fit of
// the log airline on this series (ma1 0.587542, sma1 0.896817, by an
// independent Kalman-filter likelihood; the module's search stops at its
// own tolerance).
TEST(VrntblE2E, ModuleEstimatesItsOwnCoefficients) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\ncheck{ maxlag=2 }\nvorne{ }\n");
  const hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  ASSERT_NE(out.find("RESETTING INIT = 0"), std::string::npos);
  EXPECT_NE(out.find("\n ARIMA MODEL SELECTED: (0,1,1)(0,1,1)\n"), std::string::npos);
  EXPECT_EQ(out.find("SELECTED BY regARIMA"), std::string::npos);
  const std::string note = " NOTE: Model used for VORNE decomposition is different from the model\n"
                           "       estimated in the regARIMA modeling module of Halvo-V.\n"
                           "       Model used: (0 1 1)(0 1 1), with coefficients of its own.\n";
  EXPECT_NE(r.screen.find(note), std::string::npos) << r.screen;
  EXPECT_NE(dir.read("u.err").find(note), std::string::npos);
  const std::string udg = dir.read("u.udg");
  for (const auto& [key, want] : {std::pair{"vorne$MA$Nonseasonal$01$01:", 0.587542},
                                  std::pair{"vorne$MA$Seasonal$12$12:", 0.896817}}) {
    SCOPED_TRACE(key);
    const std::size_t p = udg.find(key);
    ASSERT_NE(p, std::string::npos) << udg;
    std::istringstream v(udg.substr(p + std::string(key).size()));
    double est = 0.0, se = 0.0;
    v >> est >> se;
    EXPECT_NEAR(est, want, 0.01);
    EXPECT_GT(se, 0.01);  // estimated, with a standard error of its own
    EXPECT_LT(se, 0.1);
  }
}

}  // namespace
