// Sliding spans of an adjustment with the irregular-component regression,
// end to end on the real halvo: the spans run and are compared; the
// irregular regression's coefficients are the full run's in every span
// under fixtesselreg (its default), under fixreg=td and when the
// tesselregression spec has a span of its own (with its NOTE), and are
// estimated again in each span otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

struct Xrun {
  hvtest::TempDir dir;
  hvtest::RunResult r;
  std::string out, err, udg;
  explicit Xrun(const std::string& spec) {
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", "series{ start=1969.1 period=12 file=\"u.dat\" }\ntessel{ }\n" + spec);
    r = dir.run({"u", "-g", "."});
    out = dir.read("u.out");
    err = dir.read("u.err");
    udg = dir.exists("u.udg") ? dir.read("u.udg") : "";
  }
  // The "Mon" rows of the irregular regression's estimation tables of the
  // final (C) pass, in order: the full run's first, then one per span.
  std::vector<std::string> monday_rows() const {
    std::vector<std::string> rows;
    for (std::size_t p = out.find(" Final irregular component regression"); p != std::string::npos;
         p = out.find(" Final irregular component regression", p + 1)) {
      const std::size_t m = out.find("\n   Mon ", p);
      if (m == std::string::npos) break;
      rows.push_back(out.substr(m + 1, out.find('\n', m + 1) - m - 1));
    }
    return rows;
  }
};

// The coefficient of a "Mon" row (the first number after the name) and
// what follows it.
std::string coef(const std::string& row) {
  const std::size_t v = row.find_first_of("-0123456789", 6);
  return row.substr(v, row.find(' ', v) - v);
}
std::string rest(const std::string& row) {
  const std::size_t v = row.find_first_of("-0123456789", 6);
  const std::size_t e = row.find(' ', v);
  const std::size_t b = row.find_first_not_of(' ', e);
  return b == std::string::npos ? "" : row.substr(b);
}

TEST(SsirgfxE2E, SpansRunAndCompare) {
  Xrun x("tesselregression{ variables=td }\nslidingspans{ print=all }\n");
  ASSERT_EQ(x.r.status, 0) << x.err;
  EXPECT_FALSE(has(x.err, "cannot yet do")) << x.err;
  for (const char* t : {"  S 0.   Summary of options selected for this run\n", " S  1.  Monthly means of Seasonal Factors",
                        " S  2.  Percentage of months flagged as unstable.", " S  3.a   Breakdowns of unstable Seasonal",
                        " S  3.b   Breakdowns of unstable Trading Day Factors",
                        " S  7.a   Sliding spans analysis of Seasonal Factors",
                        " S  7.b   Sliding spans analysis of Trading Day Factors"})
    EXPECT_TRUE(has(x.out, t)) << t;
  EXPECT_TRUE(has(x.out, "  Number of spans :     4")) << x.out;
  EXPECT_TRUE(has(x.udg, "\nsspans: yes\nssa:     4   96    1 1974\n")) << x.udg;
  // The irregular regression estimates trading day: its factors compared.
  EXPECT_TRUE(has(x.udg, "\nsstd: yes\n")) << x.udg;
}

TEST(SsirgfxE2E, CoefficientsHeldOrEstimatedInTheSpans) {
  struct Row {
    const char* spec;
    bool held;
    const char* sstd;
  } rows[] = {
      // fixtesselreg (the default): every span takes the full run's
      // coefficients; trading day is still compared.
      {"tesselregression{ variables=td }\nslidingspans{ transparent=no }\n", true, "yes"},
      // fixreg=td holds the irregular regression's trading day too; held
      // effects are not compared.
      {"tesselregression{ variables=td }\nslidingspans{ transparent=no fixtesselreg=no fixreg=td }\n", true, "no"},
      // A span of the tesselregression spec: held, whatever fixtesselreg.
      {"tesselregression{ variables=td span=(1972.1,) }\nslidingspans{ transparent=no fixtesselreg=no }\n", true,
       "no"},
      // Otherwise each span estimates its own.
      {"tesselregression{ variables=td }\nslidingspans{ transparent=no fixtesselreg=no }\n", false, "yes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spec);
    Xrun x(row.spec);
    ASSERT_EQ(x.r.status, 0) << x.err;
    const auto mon = x.monday_rows();
    ASSERT_EQ(mon.size(), 5u) << x.out;
    EXPECT_NE(rest(mon[0]), "(fixed)") << mon[0];
    for (std::size_t i = 1; i < mon.size(); ++i) {
      if (row.held) {
        EXPECT_EQ(coef(mon[i]), coef(mon[0])) << mon[i];
        EXPECT_EQ(rest(mon[i]), "(fixed)") << mon[i];
      } else {
        EXPECT_NE(rest(mon[i]), "(fixed)") << mon[i];
      }
    }
    if (!row.held) {
      // Four spans of eight years do not all give the full run's estimate.
      int same = 0;
      for (std::size_t i = 1; i < mon.size(); ++i) same += coef(mon[i]) == coef(mon[0]) ? 1 : 0;
      EXPECT_LT(same, 4);
    }
    EXPECT_TRUE(has(x.udg, std::string("\nsstd: ") + row.sstd + "\n")) << x.udg;
  }
}

TEST(SsirgfxE2E, NoteOnTheTesselregressionSpan) {
  const std::string note =
      "\n NOTE: Since a span is used in the tesselregression spec, the irregular \n"
      "       regression coefficient estimates will be held fixed during the \n"
      "       sliding spans analysis.\n";
  Xrun x("tesselregression{ variables=td span=(1972.1,) }\nslidingspans{ fixtesselreg=no }\n");
  ASSERT_EQ(x.r.status, 0) << x.err;
  EXPECT_TRUE(has(x.err, note)) << x.err;
  EXPECT_TRUE(has(x.r.screen, note)) << x.r.screen;
  // Not on the screen under -q.
  hvtest::RunResult q = x.dir.run({"u", "-q"});
  EXPECT_EQ(q.status, 0);
  EXPECT_FALSE(has(q.screen, "tesselregression spec")) << q.screen;
  // No NOTE without a span of its own.
  Xrun y("tesselregression{ variables=td }\nslidingspans{ }\n");
  EXPECT_FALSE(has(y.err, "tesselregression spec")) << y.err;
}

}  // namespace

namespace {

// tesseloutlier=no: the AO the full run's irregular regression identified
// are kept where all spans hold them and otherwise carried only by the
// spans that contain them.  Four spans of eight years from 1974.Jan: the
// part common to all spans runs from 1977.Jan to 1981.Dec, so AO1976.Aug
// (in spans 1 to 3) and AO1983.Feb (in spans 3 and 4) go to the span list.
TEST(SsirgfxE2E, IdentifiedOutliersAcrossSpans) {
  Xrun x("tesselregression{ variables=td critical=3.0 sigma=10 print=(b15 c15) }\n"
         "slidingspans{ transparent=no tesseloutlier=no fixtesselreg=no }\n");
  ASSERT_EQ(x.r.status, 0) << x.err;
  // The full run's final model has both.
  const std::size_t fin = x.out.find(" Final irregular component regression");
  ASSERT_NE(fin, std::string::npos);
  const std::size_t fin2 = x.out.find(" Preliminary irregular component regression", fin);
  ASSERT_NE(fin2, std::string::npos);
  const std::string full = x.out.substr(fin, fin2 - fin);
  EXPECT_TRUE(has(full, "\n   AO1976.Aug ")) << full;
  EXPECT_TRUE(has(full, "\n   AO1983.Feb ")) << full;
  // The model headings of the spans' preliminary regressions, in order.
  std::vector<std::string> heads;
  for (std::size_t p = x.out.find(" Preliminary irregular component regression", fin); p != std::string::npos;
       p = x.out.find(" Preliminary irregular component regression", p + 1)) {
    const std::size_t h = x.out.find("\n Irregular Regression Model\n", p);
    ASSERT_NE(h, std::string::npos);
    const std::size_t b = h + 29;
    heads.push_back(x.out.substr(b, x.out.find('\n', b) - b));
  }
  ASSERT_EQ(heads.size(), 4u) << x.out;
  const bool aug76[] = {true, true, true, false}, feb83[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(has(heads[static_cast<std::size_t>(i)], "AO1976.Aug"), aug76[i]) << heads[static_cast<std::size_t>(i)];
    EXPECT_EQ(has(heads[static_cast<std::size_t>(i)], "AO1983.Feb"), feb83[i]) << heads[static_cast<std::size_t>(i)];
  }
}

}  // namespace

namespace {

// A user regressor of the irregular regression that is 1 in 1970 only:
// zero in every span (they start in 1974), so each span holds it at the
// full run's coefficient, shows it fixed in its model and the closing
// NOTE names it once; under fixtesselreg it is held with the rest and
// not named.
TEST(SsirgfxE2E, UserRegressorWithoutVariationHeld) {
  const std::string note =
      "\n NOTE: The user defined regressors listed below were held fixed\n"
      "       for at least one span during the sliding spans analysis:\n"
      "     pulse\n";
  for (const char* opt : {"fixtesselreg=no", "fixtesselreg=yes"}) {
    SCOPED_TRACE(opt);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.fixture("series/pulse1970.dat", "p.dat");
    dir.write("u.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" }\ntessel{ }\n") +
                           "tesselregression{ variables=td user=pulse start=1969.1 file=\"p.dat\" print=(c15) }\n"
                           "slidingspans{ transparent=no " + opt + " }\n");
    const hvtest::RunResult r = dir.run({"u"});
    ASSERT_EQ(r.status, 0) << dir.read("u.err");
    const std::string out = dir.read("u.out"), err = dir.read("u.err");
    std::vector<std::string> rows;
    for (std::size_t p = out.find("\n   pulse "); p != std::string::npos; p = out.find("\n   pulse ", p + 1))
      rows.push_back(out.substr(p + 1, out.find('\n', p + 1) - p - 1));
    ASSERT_EQ(rows.size(), 5u) << out;
    EXPECT_NE(rest(rows[0]), "(fixed)");
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_EQ(coef(rows[i]), coef(rows[0])) << rows[i];
      EXPECT_EQ(rest(rows[i]), "(fixed)") << rows[i];
    }
    const bool named = std::string(opt) == "fixtesselreg=no";
    EXPECT_EQ(has(out, note), named) << out;
    EXPECT_EQ(has(err, note), named) << err;
    if (named) {
      EXPECT_EQ(out.find("held fixed\n       for at least"), out.rfind("held fixed\n       for at least"));
    }
  }
}

}  // namespace

namespace {

// Trading-day coefficients of the irregular regression given fixed: the
// spans do not compare trading day and S 0 lists it held, once, whether
// or not fixreg named it; no holiday effect is reported held.
TEST(SsirgfxE2E, GivenFixedTradingDayListedInS0) {
  for (const char* fixreg : {"", " fixreg=td"}) {
    SCOPED_TRACE(fixreg);
    Xrun x(std::string("tesselregression{ variables=td b=(0.1f 0.1f 0.1f 0.1f 0.1f 0.1f) }\n") +
           "slidingspans{ fixmdl=no fixtesselreg=no" + fixreg + " }\n");
    ASSERT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, "  Regressors held fixed during sliding spans analysis:\n    -  Trading Day\n\n")) << x.out;
    EXPECT_FALSE(has(x.out, "    -  Holiday")) << x.out;
    EXPECT_TRUE(has(x.udg, "\nsstd: no\n")) << x.udg;
  }
}

}  // namespace
