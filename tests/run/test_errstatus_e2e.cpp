// ERRORs met while a specification runs, and stages the data cannot
// support, end to end through the real halvo on the logged UK driver
// deaths (192 months from 1969.Jan).  An ERROR fails its specification
// (status 1), is said once with its prefix on the screen and in the error
// file, and what the run wrote before it stays as it was; a stage given
// up for want of data keeps its NOTE and is listed as not done in the log,
// under its series, the run succeeding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

const std::string HEAD = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";
const std::string AIRLINE = "arima{ model=(0 1 1)(0 1 1) }\n";

struct Ran {
  hvtest::RunResult r;
  std::string err, log;
};

Ran run(hvtest::TempDir& dir, const std::string& spc, int nobs = 192) {
  dir.fixture("series/ukdriverdeaths.dat", "all.dat");
  const std::vector<std::string> v = hvtest::lines(dir.read("all.dat"));
  std::string text;
  for (int i = 0; i < nobs; ++i) text += v[static_cast<std::size_t>(i)] + "\n";
  dir.write("u.dat", text);
  dir.write("t.spc", spc);
  Ran x;
  x.r = dir.run({"t"});
  x.err = dir.read("t.err");
  x.log = dir.read("t.log");
  return x;
}

TEST(ErrorStatusE2E, AnErrorDuringTheRunFailsTheSpecification) {
  struct Row {
    const char* what;
    std::string spc;
    int nobs;
    std::string message;  // the ERROR, as the screen and the error file show it
  } rows[] = {
      {"history of ARMA coefficients of a fixed model",
       HEAD + AIRLINE + "tessel{ save=(d11) }\nhistory{ estimates=(sadj arma) fixmdl=yes }\n", 192,
       " ERROR: Cannot calculate revision statistics for ARMA parameters if all\n"
       "        coefficients in regARIMA model is fixed (fixmdl=yes).\n"},
      {"unit root testing on 37 months", HEAD + "automdl{ }\ntessel{ save=(d11) }\n", 37,
       "\n ERROR: Estimation error found during unit root testing \n"
       "        procedure while fitting inital regARIMA model to the series.\n"
       "        The regression of its starting values is singular, as it is\n"
       "        when the series is too short for the orders tested.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    hvtest::TempDir dir;
    const Ran x = run(dir, row.spc, row.nobs);
    EXPECT_EQ(x.r.status, 1) << x.r.screen;
    EXPECT_EQ(count(x.r.screen, row.message), 1u) << x.r.screen;
    EXPECT_EQ(count(x.err, row.message), 1u) << x.err;
    EXPECT_TRUE(has(x.r.screen, "Program error(s) halt execution for t.spc")) << x.r.screen;
  }
}

// The history fails after the adjustment: the D 11 it saved is the one a
// run without the history saves, first and last rows with their dates.
TEST(ErrorStatusE2E, WhatTheRunWroteBeforeTheErrorStays) {
  hvtest::TempDir solo, failed;
  const Ran a = run(solo, HEAD + AIRLINE + "tessel{ save=(d11) }\n");
  const Ran b = run(failed, HEAD + AIRLINE + "tessel{ save=(d11) }\nhistory{ estimates=(sadj arma) fixmdl=yes }\n");
  ASSERT_EQ(a.r.status, 0) << a.r.screen;
  ASSERT_EQ(b.r.status, 1) << b.r.screen;
  const std::vector<std::vector<std::string>> da = hvtest::fields(solo.read("t.d11"), 2);
  const std::vector<std::vector<std::string>> db = hvtest::fields(failed.read("t.d11"), 2);
  ASSERT_EQ(da.size(), 192u);
  ASSERT_EQ(db.size(), 192u);
  EXPECT_EQ(db.front()[0], "196901");
  EXPECT_EQ(db.back()[0], "198412");
  EXPECT_EQ(db.front(), da.front());
  EXPECT_EQ(db.back(), da.back());
}

TEST(ErrorStatusE2E, StagesTheDataCannotSupportAreListedInTheLog) {
  struct Row {
    const char* what;
    std::string spc;
    std::string note;  // in the error file
    std::string logline;
  } rows[] = {
      {"history starting after the data", HEAD + AIRLINE + "tessel{ }\nhistory{ start=1990.1 }\n",
       " NOTE: Not enough data to perform history analysis starting in 1990.Jan.\n",
       " History analysis not done : check error file.\n"},
      {"spans longer than the data allow", HEAD + AIRLINE + "tessel{ }\nslidingspans{ length=190 }\n",
       " NOTE: Not enough data to perform sliding spans analysis.\n"
       "       Must be able to form at least two spans of length 190.\n",
       " Sliding spans analysis not done : check error file.\n"},
      {"force without an adjustment", HEAD + AIRLINE + "force{ type=denton }\n",
       " WARNING: Must specify either the tessel or vorne spec when the force spec is specified.\n"
       "          Options from force spec ignored.\n",
       " Forcing of yearly totals not done : check error file.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    hvtest::TempDir dir;
    const Ran x = run(dir, row.spc);
    EXPECT_EQ(x.r.status, 0) << x.r.screen;
    EXPECT_TRUE(has(x.err, row.note)) << x.err;
    // Under the line of its series.
    const std::size_t series = x.log.find(" t      -------- --------");
    ASSERT_NE(series, std::string::npos) << x.log;
    EXPECT_NE(x.log.find("\n" + row.logline, series), std::string::npos) << x.log;
    EXPECT_EQ(count(x.log, "not done"), 1u) << x.log;
  }
  // A run that can do them all lists none.
  hvtest::TempDir dir;
  const Ran x = run(dir, HEAD + AIRLINE + "tessel{ }\nhistory{ }\nslidingspans{ }\nforce{ type=denton }\n");
  EXPECT_EQ(x.r.status, 0) << x.r.screen;
  EXPECT_FALSE(has(x.log, "not done")) << x.log;
}

// A revision lag of three digits is named whole in its NOTE.
TEST(ErrorStatusE2E, HistoryLagOfThreeDigits) {
  hvtest::TempDir dir;
  const Ran x = run(dir, HEAD + AIRLINE + "tessel{ }\nhistory{ sadjlags=(1 120) }\n");
  EXPECT_EQ(x.r.status, 0) << x.r.screen;
  EXPECT_TRUE(has(x.err, " NOTE: Not enough data to perform a history analysis for seasonal adjustments\n"
                         "       at lag 120 from default starting date.\n"))
      << x.err;
  EXPECT_FALSE(has(x.err, "**")) << x.err;
}

// Results that are not finite numbers are never printed: the run fails
// with an ERROR naming what overflowed.  A constant series has no model, so
// the signal extraction gets a series of zeros whose preadjustment factors
// are 0/0; a composite weight of 1e308 makes the aggregate infinite where
// the component is added.
TEST(ErrorStatusE2E, NonFiniteResultsFailNamingTheirCause) {
  {
    hvtest::TempDir dir;
    std::string cst = "series{ start=1990.1 period=12 data=(\n";
    for (int i = 0; i < 48; ++i) cst += i % 12 == 11 ? "100\n" : "100 ";
    dir.write("t.spc", cst + ") }\ntransform{ function=log }\n" + AIRLINE + "vorne{ }\n");
    const hvtest::RunResult r = dir.run({"t"});
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_TRUE(has(r.screen, " ERROR: The preadjustment of the series from regARIMA overflowed: value 1 of 48"
                              " is not a finite number.\n"))
        << r.screen;
    EXPECT_FALSE(has(dir.read("t.out"), "NaN")) << dir.read("t.out");
  }
  {
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    const std::string comp = "series{ start=1969.1 period=12 file=\"u.dat\" comptype=add compwt=1e308 }\n" +
                             AIRLINE + "tessel{ }\n";
    dir.write("c1.spc", comp);
    dir.write("c2.spc", comp);
    dir.write("cs.spc", "composite{ title=\"Total\" }\ntessel{ }\n");
    dir.write("m.mta", "c1\nc2\ncs\n");
    const hvtest::RunResult r = dir.run({"-m", "m"});
    EXPECT_EQ(r.status, 1) << r.screen;
    // Each component's weight overflows the aggregate (1e308 times the first
    // value, 1687, is past the largest double), over its 192 months and the
    // model's 12 forecasts; the composite has no aggregate to adjust.
    for (const char* c : {"c1", "c2"})
      EXPECT_TRUE(has(r.screen, std::string(" ERROR: The composite series with the weight (compwt) of ") + c +
                                    ".spc overflowed: value 1 of 204 is not a finite number.\n"))
          << r.screen;
    EXPECT_FALSE(has(r.screen, "Execution complete for c1")) << r.screen;
    if (dir.exists("cs.out")) {
      EXPECT_FALSE(has(dir.read("cs.out"), "Infinity")) << dir.read("cs.out");
    }
  }
}

}  // namespace
