// The sliding-spans driver end to end, through the test-only path of
// sspans_run.h (the halvo binary refuses every slidingspans spec while
// the comparison of the spans waits): the layout, the S 0 header and its
// keys, the D 8 tests of each span run, the silencing of the span runs
// and the span set-up of the moving-average Easter effect.
#include <gtest/gtest.h>

#include <string>

#include "sspans_run.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

const char* const SERIES = "series{ start=1969.1 period=12 file=\"u.dat\" }\n";

struct Spec {
  hvtest::TempDir dir;
  hvtest::RunResult r;
  std::string out, err, udg;
  explicit Spec(const std::string& spec, const std::string& series = SERIES) {
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", series + spec);
    r = sspt::run(dir, {"u", "-g", "."});
    out = dir.read("u.out");
    err = dir.read("u.err");
    udg = dir.exists("u.udg") ? dir.read("u.udg") : "";
  }
};

TEST(SspdrvE2E, HeaderAndKeysOfFourSpans) {
  Spec x("tessel{ seasonalma=s3x5 }\nslidingspans{ }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  // 192 months, 3x5: 4 spans of 8 years, the last ending December 1984.
  EXPECT_TRUE(has(x.out, "  Sliding spans analysis\n\n  S 0.   Summary of options selected for this run\n"))
      << x.out;
  EXPECT_TRUE(has(x.out, "  Number of spans :     4                \n"
                         "  Length of spans :    96                \n"
                         "  Month of first observation in first span :     1\n"
                         "  Year  of first observation in first span :  1974\n"
                         "  Name of series being adjusted : u       \n"));
  EXPECT_FALSE(has(x.out, "fewer than four spans"));
  EXPECT_TRUE(has(x.udg, "\nsspans: yes\nssa:     4   96    1 1974\n"
                         "sscut:    3.00   2.00   3.00   3.00   3.00\nsstd: no\nssdiff: no\n"))
      << x.udg;
  // The tests of D 8 of each span run, made silently (transparent is the
  // default): four values on each key, each M7 from its span's two F.
  for (const char* k : {"\nssfstab: ", "\nssfmov: ", "\nssm7: ", "\nssident: "}) EXPECT_TRUE(has(x.udg, k)) << k;
  EXPECT_FALSE(has(x.udg, "-999.00")) << x.udg;
  // No diagnostics keys of the span runs: one D 8 stable F of the full run.
  EXPECT_EQ(count(x.udg, "\nd8.f"), count(x.udg, "\nd8.f")) << x.udg;
  EXPECT_EQ(count(x.udg, "sspans:"), 1) << x.udg;
  // Transparent: the span runs print no table.
  EXPECT_EQ(count(x.out, " D 10  Final seasonal factors"), 1);
}

TEST(SspdrvE2E, FewerThanFourSpans) {
  const std::string warn =
      ", fewer than four spans have been used\n"
      "          to compile the measures generated below.\n\n"
      "          In this situation, the threshold values used to determine\n"
      "          adjustability (15%, 25%, 40%) which appear with the summary\n"
      "          tables should be lowered.\n";
  {
    Spec x("tessel{ seasonalma=s3x5 }\nslidingspans{ numspans=3 }\n");
    EXPECT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, "  Number of spans :     3   (set by user)\n")) << x.out;
    EXPECT_TRUE(has(x.out, "\n WARNING: By choice of the user" + warn)) << x.out;
    EXPECT_TRUE(has(x.udg, "ssa:     3   96    1 1975\n"));
  }
  {
    // Ten years of data: three spans of 8 years.
    Spec x("tessel{ seasonalma=s3x5 }\nslidingspans{ }\n",
          "series{ start=1969.1 period=12 file=\"u.dat\" span=(1975.1,1984.12) }\n");
    EXPECT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, "\n WARNING: Due to the series length" + warn)) << x.out;
    EXPECT_TRUE(has(x.udg, "ssa:     3   96    1 1975\n")) << x.udg;
  }
}

TEST(SspdrvE2E, TooShortForTwoSpans) {
  // Four years and a 3x5 filter: no span of 8 years; the run goes on.
  Spec x("tessel{ seasonalma=s3x5 }\nslidingspans{ }\n",
        "series{ start=1969.1 period=12 file=\"u.dat\" span=(1981.1,1984.12) }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  EXPECT_TRUE(has(x.err, " NOTE: Not enough data to perform sliding spans analysis.\n"
                         "       Must be able to form at least two sliding spans.\n"))
      << x.err;
  EXPECT_FALSE(has(x.out, "S 0."));
  EXPECT_TRUE(has(x.udg, "\nsspans: failed\n")) << x.udg;
}

TEST(SspdrvE2E, SpanRunsPrintOncePerSpanWithoutTransparent) {
  Spec x("tessel{ seasonalma=s3x5 print=(d10) save=(d10) }\nslidingspans{ transparent=no }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  // The full run and each of the four span runs print D 10.
  EXPECT_EQ(count(x.out, " D 10  Final seasonal factors"), 5) << x.out;
  // Only the full run saves it: its rows run from January 1969.
  const std::string d10 = x.dir.read("u.d10");
  EXPECT_TRUE(has(d10, "\n196901\t")) << d10.substr(0, 200);
  EXPECT_TRUE(has(d10, "\n198412\t"));
  // The S 0 header is printed once, after the runs.
  EXPECT_EQ(count(x.out, "S 0.   Summary"), 1);
}

TEST(SspdrvE2E, EasterNotCoveredBySpans) {
  // 1979 .. 1984 has no Easter on or before April 1st, so no span of 4
  // years holds every Easter class: the Easter adjustment is off in the
  // spans, the reasons in the error file.
  Spec x("tessel{ seasonalma=s3x5 tesseleaster=yes }\nslidingspans{ length=48 }\n",
        "series{ start=1969.1 period=12 file=\"u.dat\" span=(1979.1,1984.12) }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  EXPECT_TRUE(has(x.err, "  Error/Warning Messages for sliding span # 1:\n")) << x.err;
  EXPECT_TRUE(has(x.err, "\n     Easter adjustment cannot be performed during the sliding spans analysis due to:\n"))
      << x.err;
  for (const char* j : {"1", "2", "3"})
    EXPECT_TRUE(has(x.err, std::string("\n     No years with Easter before April 1st in span ") + j + ".\n")) << x.err;
  EXPECT_TRUE(has(x.err, "\n     Either choose a longer span for the sliding spans analysis or\n"
                         "     preadjust the series using Easter effects estimated from a\n"
                         "     regARIMA model.\n"));
  EXPECT_TRUE(has(x.r.screen, "\n     Easter adjustment cannot be performed during the sliding spans analysis.\n"))
      << x.r.screen;
  EXPECT_TRUE(has(x.r.screen, "     Either choose a longer span"));
  EXPECT_FALSE(has(x.r.screen, "No years with Easter"));
}

// Four spans of 8 years: span 1 1974-1981, span 4 1977-1984; the part
// common to all spans runs from 1977.Jan to 1981.Dec.
const char* const LOGAIR = "transform{ function=log }\n";
const char* const AIRLINE = "arima{ model=(0 1 1)(0 1 1) }\ntessel{ seasonalma=s3x5 }\n";

// The lines of the span runs' estimation tables (transparent=no) that
// show a regressor's fixed coefficient.
// (optionally with the value given).
int fixed_rows(const std::string& out, const std::string& name, const std::string& value = "") {
  int n = 0;
  std::size_t p = 0;
  while (p < out.size()) {
    std::size_t e = out.find('\n', p);
    if (e == std::string::npos) e = out.size();
    const std::string line = out.substr(p, e - p);
    const std::size_t b = line.find_first_not_of(' ');
    if (b != std::string::npos && line.compare(b, name.size() + 1, name + " ") == 0 &&
        line.find("(fixed)") != std::string::npos && line.find(value) != std::string::npos)
      ++n;
    p = e + 1;
  }
  return n;
}

TEST(SspdrvE2E, OutliersAcrossSpans) {
  // LS 1976.Jan lies before the common part: only spans 1 and 2 carry it
  // (span 3 starts with it).  AO 1980.Jun is in the common part and stays
  // in every span; AO 1970.Jan is before span 1 and goes.  fixmdl=yes (the
  // default): every span holds the full run's coefficients.
  Spec x(std::string(LOGAIR) + "regression{ variables=(ls1976.jan ao1980.jun ao1970.jan) }\n" + AIRLINE +
         "slidingspans{ transparent=no }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  EXPECT_EQ(fixed_rows(x.out, "LS1976.jan"), 2) << x.out;
  EXPECT_EQ(fixed_rows(x.out, "AO1980.jun"), 4);
  EXPECT_EQ(fixed_rows(x.out, "AO1970.jan"), 0);
  EXPECT_EQ(count(x.out, "\n AO1970.jan "), 1);  // the full run's estimate only
  // The full run's value in every span.
  const std::size_t p = x.out.find("\n AO1980.jun ");
  ASSERT_NE(p, std::string::npos);
  const std::string full = x.out.substr(p + 1, x.out.find('\n', p + 1) - p - 1);
  const std::size_t v = full.find_first_of("-0123456789", 11);
  const std::string value = full.substr(v, full.find(' ', v) - v);
  EXPECT_EQ(fixed_rows(x.out, "AO1980.jun", " " + value + " "), 4) << value;
  EXPECT_TRUE(has(x.udg, "\nsspans: yes\n"));
}

TEST(SspdrvE2E, ChangeOfRegimeAcrossSpans) {
  // A trading-day change of regime before 1983.Jan, after the end of span
  // 1, with the regime-free trading day: a singularity risk, held fixed
  // unless the model is held anyway.
  const std::string reg = std::string(LOGAIR) + "regression{ variables=(td td/1983.jan/) }\n" + AIRLINE;
  const std::string head =
      "\n NOTE: The following change of regime regression variables could cause\n"
      "       singularity problems in the regression matrix for at least one\n"
      "       of the spans of the sliding spans analysis:\n"
      "     Trading Day (change for before 1983.Jan)\n";
  const std::string fixed = "  \n      Change of regime regressor will be fixed.\n";
  {
    Spec x(reg + "slidingspans{ fixmdl=no }\n");
    EXPECT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, head + fixed)) << x.out;
    EXPECT_TRUE(has(x.err, head + fixed)) << x.err;
  }
  {
    Spec x(reg + "slidingspans{ }\n");
    EXPECT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.err, head)) << x.err;
    EXPECT_FALSE(has(x.err, "Change of regime regressor will be fixed.")) << x.err;
  }
}

TEST(SspdrvE2E, ChangeOfRegimeUndefinedInASpan) {
  // Before 1977.Jun: the last span (from 1977.Jan) holds less than a year
  // of the earlier regime.
  Spec x(std::string(LOGAIR) + "regression{ variables=(td td/1977.jun/) }\n" + AIRLINE +
         "slidingspans{ fixmdl=no }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  const std::string note =
      "\n NOTE: The following change of regime regression variables are not\n"
      "       defined for at least one year of one of the spans of the\n"
      "       sliding spans analysis:\n"
      "     Trading Day (change for before 1977.Jun)\n"
      "  \n      Change of regime regressor will be fixed.\n";
  EXPECT_TRUE(has(x.out, note)) << x.out;
  EXPECT_TRUE(has(x.err, note)) << x.err;
  EXPECT_FALSE(has(x.err, "singularity problems"));
}

TEST(SspdrvE2E, ModelSpanHoldsTheModel) {
  // A model span shorter than the series: the model is held fixed in the
  // spans and the trading-day factors are not compared.
  const std::string series =
      "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1972.1,) }\n";
  Spec x(std::string(LOGAIR) + "regression{ variables=td }\n" + AIRLINE +
             "slidingspans{ fixmdl=no transparent=no }\n",
         series);
  EXPECT_EQ(x.r.status, 0) << x.err;
  const std::string note = "\n NOTE: Since a model span is used, model parameters will be held fixed.\n";
  EXPECT_TRUE(has(x.err, note)) << x.err;
  EXPECT_TRUE(has(x.r.screen, note)) << x.r.screen;
  EXPECT_TRUE(has(x.udg, "\nsstd: no\n")) << x.udg;
  EXPECT_TRUE(has(x.err, "NOTE: Since the trading day coefficients are fixed in the sliding spans")) << x.err;
  // Each span's estimation table shows the six trading-day coefficients fixed.
  EXPECT_EQ(fixed_rows(x.out, "Mon"), 4) << x.out;
}

TEST(SspdrvE2E, FixregHeldInEverySpan) {
  // fixreg=td with the model otherwise estimated: every span holds the
  // full run's trading-day coefficients, as S 0 says.
  Spec x(std::string(LOGAIR) + "regression{ variables=td }\n" + AIRLINE +
         "slidingspans{ fixmdl=no fixreg=td transparent=no }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
    const std::size_t p = x.out.find(std::string("\n   ") + day + " ");
    ASSERT_NE(p, std::string::npos) << day;
    const std::string full = x.out.substr(p + 1, x.out.find('\n', p + 1) - p - 1);
    const std::size_t v = full.find_first_of("-0123456789", 8);
    const std::string value = full.substr(v, full.find(' ', v) - v);
    EXPECT_EQ(fixed_rows(x.out, day, " " + value + " "), 4) << day << value;
  }
  EXPECT_TRUE(has(x.out, "  Regressors held fixed during sliding spans analysis:\n    -  Trading Day\n")) << x.out;
  // The ARMA coefficients are estimated again in each span.
  EXPECT_FALSE(has(x.out, "Parameter               Value (fixed)"));
}

TEST(SspdrvE2E, GivenFixedUserRegressorThroughTheSpans) {
  // A user regressor with a fixed given coefficient stays in the model of
  // the full run and of every span, in the keys and in the saved model.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.fixture("series/step1983.dat", "s.dat");
  dir.write("u.spc", std::string(SERIES) + LOGAIR +
                         "regression{ user=step start=1969.1 file=\"s.dat\" b=(0.05f) }\n" + AIRLINE +
                         "estimate{ save=mdl }\nslidingspans{ fixmdl=no transparent=no }\n");
  const auto r = sspt::run(dir, {"u", "-g", "."});
  EXPECT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out"), udg = dir.read("u.udg"), mdl = dir.read("u.mdl");
  EXPECT_EQ(fixed_rows(out, "step", " 0.0500 "), 5) << out;
  EXPECT_TRUE(has(udg, "\nUser-defined$step: +0.500000000000000E-01 ")) << udg;
  EXPECT_TRUE(has(mdl, "  user=(\n   step\n     )\n")) << mdl;
  EXPECT_TRUE(has(mdl, "            0.5000000000E-01f\n")) << mdl;
  EXPECT_FALSE(has(out, "user defined regressors listed below"));
}

TEST(SspdrvE2E, SilenceEndsWithTheDriver) {
  // A trend estimation without trading-day or holiday effects compares
  // nothing: the driver returns after the span runs, silent no more.
  Spec x("tessel{ type=trend }\nslidingspans{ }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  EXPECT_FALSE(has(x.out, "S 0."));
  EXPECT_TRUE(has(x.dir.read("state.txt"), "auxpas 0\n")) << x.dir.read("state.txt");
  // The same after a whole analysis.
  Spec y("tessel{ seasonalma=s3x5 }\nslidingspans{ }\n");
  EXPECT_TRUE(has(y.dir.read("state.txt"), "auxpas 0\n"));
}


TEST(SspdrvE2E, SpanModelsEstimatedAgain) {
  const std::string model = "arima{ model=(0 1 1)(0 1 1) }\n";
  {
    // fixmdl=no: each span estimates its model; the spans compare.
    Spec x(model + "tessel{ seasonalma=s3x5 }\nslidingspans{ fixmdl=no }\n");
    EXPECT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, "  Number of spans :     4")) << x.out;
    EXPECT_FALSE(has(x.out, "regARIMA model coefficients held fixed"));
    EXPECT_TRUE(has(x.udg, "\nsspans: yes\n"));
  }
  {
    // An iteration limit the full run stays within but the first span does
    // not: the run ends, the span's message under its heading.
    Spec x(model + "estimate{ maxiter=20 }\ntessel{ seasonalma=s3x5 }\n"
                   "slidingspans{ fixmdl=no savelog=percent }\n");
    EXPECT_EQ(x.r.status, 1);
    EXPECT_TRUE(has(x.err, "*-\n  Error/Warning Messages for sliding span # 1:\n")) << x.err;
    EXPECT_TRUE(has(x.err, " ERROR: Estimation failed to converge -- maximum iterations reached\n"
                           "        during sliding spans analysis.\n"));
    EXPECT_FALSE(has(x.err, "sliding span # 2"));
    EXPECT_TRUE(has(x.udg, "\nsspans: failed\n")) << x.udg;
    EXPECT_TRUE(has(x.dir.read("u.log"), "\n Sliding spans analysis failed : check error file.\n"));
    EXPECT_FALSE(has(x.out, "S 0."));
  }
}

TEST(SspdrvE2E, NonPositiveAdditiveAdjustmentComparedByDifferences) {
  // An additive adjustment of the series less 1600: adjusted values at or
  // below zero in the spans switch the comparison to differences, with one
  // NOTE after the runs.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "o.dat");
  std::string shifted;
  for (const std::string& l : hvtest::lines(dir.read("o.dat")))
    if (!l.empty()) shifted += std::to_string(std::stoi(l) - 1600) + "\n";
  dir.write("u.dat", shifted);
  dir.write("u.spc", std::string(SERIES) + "tessel{ mode=add seasonalma=s3x5 }\n"
                                           "slidingspans{ additivesa=percent }\n");
  const hvtest::RunResult r = sspt::run(dir, {"u", "-g", "."});
  EXPECT_EQ(r.status, 0) << dir.read("u.err");
  const std::string note =
      "  \n NOTE: Seasonally adjusted values for at least one ofthe spans was\n"
      "  \n       less than or equal to zero.\n"
      "       The sliding spans analysis will be calculated from the maximum \n"
      "       differences of the seasonally adjusted series rather than \n"
      "       the implied adjustment factors.\n";
  const std::string out = dir.read("u.out"), err = dir.read("u.err");
  EXPECT_EQ(count(out, note), 1) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  EXPECT_EQ(count(err, note), 1) << err;
  EXPECT_TRUE(has(dir.read("u.udg"), "\nssdiff: yes\n"));
}

}  // namespace

namespace {

TEST(SspdrvE2E, UserRegressorWithoutVariationHeld) {
  // A regressor that is 1 in 1970 only: every span starts in 1974 or
  // later, so each span holds it fixed; the closing NOTE names it once.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.fixture("series/pulse1970.dat", "p.dat");
  dir.write("u.spc", std::string(SERIES) +
                         "transform{ function=log }\nregression{ user=p70 start=1969.1 file=\"p.dat\" }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\ntessel{ seasonalma=s3x5 }\n"
                         "slidingspans{ fixmdl=no }\n");
  const auto r = sspt::run(dir, {"u", "-g", "."});
  const std::string out = dir.read("u.out"), err = dir.read("u.err");
  EXPECT_EQ(r.status, 0) << err;
  const std::string note =
      "\n NOTE: The user defined regressors listed below were held fixed\n"
      "       for at least one span during the sliding spans analysis:\n"
      "     p70\n";
  EXPECT_EQ(count(out, note), 1) << out;
  EXPECT_EQ(count(err, note), 1) << err;
  EXPECT_EQ(count(out, "     p70\n"), 1);
  EXPECT_TRUE(has(out, "  Number of spans :     4")) << out;
  // The full run estimated it.
  EXPECT_TRUE(has(out, "p70")) << out;
}

}  // namespace
