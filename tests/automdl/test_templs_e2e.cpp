// Tests for the cancellation of level shifts in the model report and the
// diagnostics file, on the planted-outlier series (its README) with three
// user level shifts.  The independent check is an identity of the
// regression: b1 LS1 + b2 LS2 = b1 (LS1 - LS2) + (b1 + b2) LS2, and LS1 -
// LS2 is the temporary level shift over the months between them, so the
// model with tl1991.Jan-1992.Dec in place of ls1991.Jan reports as the
// t-value of LS1993.Jan the t-value of the summed pair.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

struct Files {
  int status = 0;
  std::string out, udg, err;
};

Files run(const std::string& vars, int lsrun) {
  hvtest::TempDir dir;
  dir.fixture("automdl/otlplant.dat", "p.dat");
  dir.write("p.spc", "series{ file=\"p.dat\" start=1990.1 period=12 }\ntransform{ function=log }\n"
                     "regression{ variables=(" + vars + ") }\narima{ model=(0 1 1)(0 1 1) }\n"
                     "outlier{ types=none lsrun=" + std::to_string(lsrun) + " }\n");
  const hvtest::RunResult r = dir.run({"p", "-s"});
  return {r.status, dir.read("p.out"), dir.read("p.udg"), dir.read("p.err")};
}

// The last number of the first line that starts with what.
double last_on(const std::string& text, const std::string& what) {
  for (const std::string& l : hvtest::lines(text)) {
    if (l.rfind(what, 0) != 0) continue;
    std::istringstream s(l);
    std::string w, last;
    while (s >> w) last = w;
    return std::stod(last);
  }
  return 0.0;
}

TEST(TemplsE2E, ThreeLevelShiftsInSetsOfTwoAndThree) {
  const Files f = run("ls1991.Jan ls1993.Jan ls1995.Jan", 3);
  ASSERT_EQ(f.status, 0) << f.err;
  // Names of 10 characters in sets of up to 3: the span ends in column 34.
  EXPECT_TRUE(has(f.out, "\n\n Tests for Cancellation of Level Shifts\n"
                         "  Dates of LS Sets            Span t-value\n"
                         "  " + std::string(40, '-') + "\n"
                         "  1991.Jan+1993.Jan             24"))
      << f.out;
  EXPECT_TRUE(has(f.out, "\n  1993.Jan+1995.Jan             24"));
  EXPECT_TRUE(has(f.out, "\n\n  1991.Jan+1993.Jan+1995.Jan    48"));
  EXPECT_EQ(key(f.udg, "lsrun"), "    3");
  EXPECT_EQ(key(f.udg, "nlsrun"), "    3");
  EXPECT_EQ(key(f.udg, "lsspan01").substr(0, 22), " 1991.Jan+1993.Jan  24");
  EXPECT_EQ(key(f.udg, "lsspan03").substr(0, 31), " 1991.Jan+1993.Jan+1995.Jan  48");
  const double pair = std::stod(key(f.udg, "lsspan01").substr(23));
  EXPECT_NEAR(last_on(f.out, "  1991.Jan+1993.Jan "), pair, 0.005);

  const Files g = run("tl1991.Jan-1992.Dec ls1993.Jan ls1995.Jan", 3);
  ASSERT_EQ(g.status, 0) << g.err;
  EXPECT_NEAR(last_on(g.out, " LS1993.Jan "), pair, 0.005);
}

TEST(TemplsE2E, RunLengthAndSingleShift) {
  const Files two = run("ls1991.Jan ls1993.Jan ls1995.Jan", 2);
  EXPECT_EQ(key(two.udg, "nlsrun"), "    2");
  EXPECT_EQ(key(two.udg, "lsspan03"), "");
  EXPECT_FALSE(has(two.out, "1991.Jan+1993.Jan+1995.Jan"));
  const Files one = run("ls1991.Jan", 3);
  EXPECT_EQ(key(one.udg, "lsrun"), "    3");
  EXPECT_EQ(key(one.udg, "nlsrun"), "    0");
  EXPECT_FALSE(has(one.out, "Tests for Cancellation of Level Shifts"));
}

}  // namespace
