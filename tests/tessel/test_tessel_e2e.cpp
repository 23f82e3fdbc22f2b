// halvo on real series with a tessel spec: the identities between the
// final tables read back from their save files (A 1 = D 11 (+) D 16 and
// D 11 (-) D 12 = D 13 at every observation), the order of the tables in
// the output file, and the diagnostics keys of the iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The values of a save file (two heading lines, then date TAB value).
std::vector<double> values(const std::string& text) {
  std::vector<double> v;
  std::istringstream s(text);
  std::string line;
  int n = 0;
  while (std::getline(s, line)) {
    if (++n <= 2) continue;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) v.push_back(std::stod(line.substr(tab + 1)));
  }
  return v;
}

TEST(TesselE2E, FinalTablesCombineBackToTheSeries) {
  struct Case {
    const char* mode;
    bool mult;
  } cases[] = {{"mult", true}, {"add", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string("series{ title=\"UK driver deaths\" start=1969.1 period=12 "
                                   "file=\"u.dat\" }\ntessel{ mode=") +
                           c.mode + " seasonalma=msr print=all save=(d10 d11 d12 d13 d16) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    std::vector<double> a1;
    {
      std::istringstream s(dir.read("u.dat"));
      double x;
      while (s >> x) a1.push_back(x);
    }
    const auto d11 = values(dir.read("u.d11")), d12 = values(dir.read("u.d12")),
               d13 = values(dir.read("u.d13")), d16 = values(dir.read("u.d16"));
    ASSERT_EQ(d11.size(), a1.size());
    ASSERT_GE(d16.size(), a1.size());
    for (std::size_t t = 0; t < a1.size(); ++t) {
      const double back = c.mult ? d11[t] * d16[t] : d11[t] + d16[t];
      EXPECT_NEAR(back, a1[t], 1e-9 * a1[t]) << t;
      const double irr = c.mult ? d11[t] / d12[t] : d11[t] - d12[t];
      EXPECT_NEAR(irr, d13[t], 1e-9 * std::fabs(d11[t])) << t;
    }
    // The tables in order, B 1 not among them (no prior factors, no model).
    const std::string out = dir.read("u.out");
    std::size_t at = 0;
    for (const char* cap : {" A 1  ", " B 2  ", " B 20  ", " C 1  ", " C 20  ", " D 1  ", " D 7  ",
                            " D 8  ", " D 9  ", " D 10  ", " D 11  ", " D 12  ", " D 13  ", " D 16  "}) {
      const std::size_t p = out.find(std::string("\n") + cap, at);
      ASSERT_NE(p, std::string::npos) << cap;
      at = p + 1;
    }
    EXPECT_EQ(out.find("\n B 1  "), std::string::npos);
    const std::string udg = dir.read("u.udg");
    for (const char* key : {"\nprioradj: none\n", "\nautosf.msr01: ", "\nsfmsr: ", "\nd7trendma: ",
                            "\nfinaltrendma: "})
      EXPECT_NE(udg.find(key), std::string::npos) << key;
  }
}

}  // namespace
