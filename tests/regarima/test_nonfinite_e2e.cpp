// halvo on specifications whose numbers leave the range of the doubles or
// the domain of the Box-Cox inverse.  An overflow (a power, a fixed
// coefficient or an exponential too large) fails the specification with
// an ERROR naming what overflowed, and no NaN or Infinity reaches the
// output.  Outside the domain of the inverse, d = (y - lam^2) lam + 1 <= 0:
// for lam > 0 the limit 0 is printed, for lam < 0 an upper bound is
// unbounded (asterisks) and a forecast past the domain fails the
// specification; the message comes once per table.  The expected bounds
// are computed here from the transformed forecasts and standard errors
// (table 88) by the closed form of the inverse, d^(1/lam).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

const double ZETA = 1.959963984540054;  // the 0.975 quantile of the standard normal

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The words that mark a value that is not a number in a printed table.
void no_nonfinite(const std::string& out) {
  for (const std::string& l : hvtest::lines(out)) {
    if (l.find("Hannan Quinn") != std::string::npos) continue;
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    EXPECT_EQ(l.find("Infinity"), std::string::npos) << l;
  }
}

TEST(NonFiniteE2E, OverflowFailsTheSpecificationNamingIt) {
  const std::string ser = "series{ start=1973.1 period=12 file=\"s.dat\" }\n";
  const std::string air = "arima{ model=(0 1 1)(0 1 1) }\n";
  struct Case {
    const char* name;
    std::string spec;
    const char* what;  // the ERROR's subject
  } cases[] = {
      {"power 1e308", ser + "transform{ power=1e308 }\n" + air + "forecast{ maxlead=12 }\n",
       "transformation of the series"},
      {"AO fixed at 1e300 in logs",
       ser + "transform{ function=log }\nregression{ variables=(ao1975.jan) b=(1e300f) }\n" + air +
           "forecast{ maxlead=12 }\ntessel{ }\n",
       "innovation variance of the regARIMA model"},
      {"constant fixed at 1e308",
       ser + "regression{ variables=(const) b=(1e308f) }\n" + air + "forecast{ maxlead=12 }\ntessel{ }\n",
       "regression effect of the fixed coefficient of Constant"},
      {"Easter fixed at 1e5 in logs, forecasts",
       ser + "transform{ function=log }\nregression{ variables=(easter[8]) b=(1e5f) }\n" + air +
           "forecast{ maxlead=12 }\ntessel{ }\n",
       "forecasts on the original scale"},
      {"Easter fixed at 1e5 in logs, no forecasts",
       ser + "transform{ function=log }\nregression{ variables=(easter[8]) b=(1e5f) }\n" + air +
           "forecast{ maxlead=0 }\ntessel{ }\n",
       "series less the regression effects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.fixture("series/usaccdeaths.dat", "s.dat");
    dir.write("s.spc", c.spec);
    hvtest::RunResult r = dir.run({"s"});
    EXPECT_EQ(r.status, 1);
    const std::string err = dir.read("s.err");
    EXPECT_NE(err.find(std::string(" ERROR: The ") + c.what + " overflowed"), std::string::npos) << err;
    EXPECT_NE(err.find("finite number"), std::string::npos);
    no_nonfinite(dir.read("s.out"));
  }
}

// The rows of a save file of forecasts: date, then the values.
struct Row {
  std::string date;
  std::vector<std::string> v;
};
std::vector<Row> rows(const std::string& text) {
  std::vector<Row> out;
  for (const auto& f : hvtest::fields(text, 2)) {
    Row r;
    r.date = f.at(0);
    r.v.assign(f.begin() + 1, f.end());
    out.push_back(r);
  }
  return out;
}

// The printed row of the interval table for a save-file date (yyyymm).
std::string table_row(const std::string& out, const std::string& date) {
  static const char* mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string lbl = date.substr(0, 4) + "." + mon[std::stoi(date.substr(4)) - 1];
  const std::size_t t = out.find("Confidence intervals with coverage probability");
  if (t == std::string::npos) return "";
  const std::size_t p = out.find(" " + lbl + " ", t);
  if (p == std::string::npos) return "";
  return out.substr(p, out.find('\n', p) - p);
}

std::string boxcox_spec(const char* file, const char* power) {
  return std::string("series{ start=1990.1 period=12 file=\"") + file +
         "\" }\ntransform{ power=" + power +
         " }\narima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=120 save=(ftr fct) }\n";
}

TEST(BoxCoxDomainE2E, PositivePowerBelowTheDomainIsZero) {
  hvtest::TempDir dir;
  dir.fixture("regarima/bcsmall.dat", "s.dat");
  dir.write("s.spc", boxcox_spec("s.dat", "0.5"));
  hvtest::RunResult r = dir.run({"s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(count(dir.read("s.err"), " ERROR: Cox-Box routine-y("), 1) << dir.read("s.err");
  const auto ftr = rows(dir.read("s.ftr")), fct = rows(dir.read("s.fct"));
  ASSERT_EQ(ftr.size(), 120u);
  ASSERT_EQ(fct.size(), 120u);
  const double lam = 0.5;
  auto inv = [&](double y) {
    const double d = (y - lam * lam) * lam + 1.0;
    return d > 0.0 ? std::pow(d, 1.0 / lam) : 0.0;
  };
  int below = 0;
  for (std::size_t i = 0; i < fct.size(); ++i) {
    SCOPED_TRACE(fct[i].date);
    const double y = std::stod(ftr[i].v[0]), se = std::stod(ftr[i].v[1]);
    const double lo = std::stod(fct[i].v[1]);
    if ((y - ZETA * se - lam * lam) * lam + 1.0 <= 0.0) {
      ++below;
      EXPECT_EQ(lo, 0.0);
    } else {
      EXPECT_NEAR(lo, inv(y - ZETA * se), 1e-9 + 1e-6 * std::fabs(lo));
    }
    EXPECT_NEAR(std::stod(fct[i].v[0]), inv(y), 1e-9 + 1e-6 * inv(y));
    EXPECT_NEAR(std::stod(fct[i].v[2]), inv(y + ZETA * se), 1e-6 * inv(y + ZETA * se));
  }
  EXPECT_GT(below, 10);
  // The table shows 0, never a value of the transformed scale (negative).
  for (const Row& f : fct) EXPECT_EQ(table_row(dir.read("s.out"), f.date).find('-'), std::string::npos);
}

TEST(BoxCoxDomainE2E, NegativePowerUpperBoundIsUnbounded) {
  hvtest::TempDir dir;
  dir.fixture("regarima/bclarge.dat", "s.dat");
  dir.write("s.spc", boxcox_spec("s.dat", "-1"));
  hvtest::RunResult r = dir.run({"s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(count(dir.read("s.err"), " ERROR: Cox-Box routine-y("), 1);
  const auto ftr = rows(dir.read("s.ftr")), fct = rows(dir.read("s.fct"));
  ASSERT_EQ(fct.size(), 120u);
  const std::string out = dir.read("s.out");
  int unbounded = 0;
  for (std::size_t i = 0; i < fct.size(); ++i) {
    SCOPED_TRACE(fct[i].date);
    const double y = std::stod(ftr[i].v[0]), se = std::stod(ftr[i].v[1]);
    const double d = 2.0 - (y + ZETA * se);  // (y - 1)(-1) + 1 at the upper bound
    const std::string row = table_row(out, fct[i].date);
    ASSERT_FALSE(row.empty());
    if (d <= 0.0) {
      ++unbounded;
      EXPECT_NE(row.find("**********"), std::string::npos) << row;
      EXPECT_EQ(std::stod(fct[i].v[2]), HUGE_VAL);
    } else {
      EXPECT_EQ(row.find('*'), std::string::npos) << row;
      EXPECT_NEAR(std::stod(fct[i].v[2]), 1.0 / d, 1e-6 / d);
    }
    EXPECT_NEAR(std::stod(fct[i].v[0]), 1.0 / (2.0 - y), 1e-6 / (2.0 - y));
  }
  EXPECT_GT(unbounded, 3);
  EXPECT_LT(unbounded, 120);
  no_nonfinite(out);
}

TEST(BoxCoxDomainE2E, NegativePowerForecastPastTheDomainFails) {
  hvtest::TempDir dir;
  dir.fixture("regarima/bctrend.dat", "s.dat");
  dir.write("s.spc", boxcox_spec("s.dat", "-1"));
  hvtest::RunResult r = dir.run({"s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(dir.read("s.err"), " ERROR: Cox-Box routine-y("), 1) << dir.read("s.err");
  EXPECT_NE(r.screen.find(" ERROR: Cox-Box routine-y("), std::string::npos);
  no_nonfinite(dir.read("s.out"));
}

// In a metafile the forecasts of a series with values outside the domain
// are its own, not those left by the series before it.
TEST(BoxCoxDomainE2E, MetafileEntryKeepsItsOwnForecasts) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "a.dat");
  dir.fixture("regarima/bcsmall.dat", "s.dat");
  dir.write("a.spc",
            "series{ start=1973.1 period=12 file=\"a.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=120 }\n");
  dir.write("s.spc", boxcox_spec("s.dat", "0.5"));
  ASSERT_EQ(dir.run({"s"}).status, 0);
  const std::string solo = dir.read("s.fct");
  ASSERT_FALSE(solo.empty());
  dir.write("two.mta", "a\ns\n");
  ASSERT_EQ(dir.run({"-m", "two"}).status, 0);
  EXPECT_EQ(dir.read("s.fct"), solo);
}

}  // namespace
