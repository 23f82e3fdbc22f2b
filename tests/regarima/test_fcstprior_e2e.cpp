// Forecasts and backcasts on the original scale of a series with a
// built-in prior adjustment, end to end: the logged UK driver deaths
// (1969.Jan to 1984.Dec) under the airline model, prior adjusted for the
// length of month or for leap years, forecast four years (through the
// leap year 1988) and backcast two (through 1968).  Without the
// log-normal correction each original-scale value is exp of its
// transformed value times the prior factor of its own month, computed
// here from the Gregorian calendar: days in the month / 30.4375 (length
// of month), and for February days / 28.25, 1 otherwise (leap year).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

struct Row {
  int date;  // year * 100 + month
  double value;
};

// The rows of a forecast or backcast save file: date, then the first
// value (two heading lines first).
std::vector<Row> rows(const std::string& text) {
  std::vector<Row> v;
  int n = 0;
  for (const std::string& l : hvtest::lines(text)) {
    if (++n <= 2) continue;
    const std::size_t tab = l.find('\t');
    if (tab == std::string::npos) continue;
    const std::size_t tab2 = l.find('\t', tab + 1);
    v.push_back({std::stoi(l.substr(0, tab)), std::stod(l.substr(tab + 1, tab2 - tab - 1))});
  }
  return v;
}

int days(int year, int month) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : d[month - 1];
}

double lom(int year, int month) { return days(year, month) / 30.4375; }
double lpyear(int year, int month) { return month == 2 ? days(year, 2) / 28.25 : 1.0; }

TEST(ForecastPriorE2E, OriginalScaleIsExpTimesTheMonthsFactor) {
  struct Case {
    const char* adjust;
    double (*factor)(int, int);
  } cases[] = {{"lom", lom}, {"lpyear", lpyear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adjust);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" }\n"
                                   "transform{ function=log adjust=") +
                           c.adjust +
                           " }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n"
                           "forecast{ maxlead=48 maxback=24 save=(transformed forecasts transformedbcst backcasts) }\n");
    const hvtest::RunResult run = dir.run({"u"});
    ASSERT_EQ(run.status, 0) << dir.read("u.err");
    struct Pair {
      const char* trn;
      const char* org;
      int first, last;  // dates of the first and the last row
      std::size_t n;
    } pairs[] = {{"u.ftr", "u.fct", 198501, 198812, 48}, {"u.btr", "u.bct", 196701, 196812, 24}};
    for (const Pair& p : pairs) {
      SCOPED_TRACE(p.org);
      const std::vector<Row> t = rows(dir.read(p.trn)), o = rows(dir.read(p.org));
      ASSERT_EQ(t.size(), p.n);
      ASSERT_EQ(o.size(), p.n);
      EXPECT_EQ(o.front().date, p.first);
      EXPECT_EQ(o.back().date, p.last);
      for (std::size_t i = 0; i < p.n; ++i) {
        ASSERT_EQ(t[i].date, o[i].date);
        const int y = o[i].date / 100, m = o[i].date % 100;
        const double want = std::exp(t[i].value) * c.factor(y, m);
        EXPECT_NEAR(o[i].value, want, 1e-12 * want) << o[i].date;
      }
    }
  }
}

}  // namespace
