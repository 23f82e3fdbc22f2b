// A model without stochastic decomposition end to end: a pure moving
// average with a mean on the US accidental deaths goes through the module
// without the decomposition, its estimates in the report and the block of
// a model not decomposed in the summary file, and the run completes; a
// metafile that sends more than 25 series through the module ends with
// the module's run summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

const char* const PUREMA =
    "series{ start=1973.1 period=12 file=\"u.dat\" }\nregression{ variables=const }\n"
    "arima{ model=(0 0 1)(0 0 1) }\nvorne{ }\n";

TEST(NodcmpE2E, PureMovingAverageIsNotDecomposed) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "u.dat");
  dir.write("X.spc", PUREMA);
  const hvtest::RunResult r = dir.run({"X"});
  EXPECT_EQ(r.status, 0) << dir.read("X.err");
  EXPECT_TRUE(has(r.screen, "Execution complete for X.spc")) << r.screen;
  const std::string out = dir.read("X.out");
  const std::vector<std::string> ol = hvtest::lines(out);
  auto at = [&](const std::string& l, std::size_t from = 0) {
    for (std::size_t i = from; i < ol.size(); ++i)
      if (ol[i] == l) return i;
    return ol.size();
  };
  // The estimates of the module: the mean of the series itself (no
  // differences), computed here from the data, the host's coefficients
  // fixed.
  double mu = 0.0;
  int n = 0;
  std::ifstream f(dir.path() / "u.dat");
  for (double v; f >> v; ++n) mu += v;
  ASSERT_EQ(n, 72);
  char mline[64];
  std::snprintf(mline, sizeof mline, "          MEAN     =%12.2f    ", mu / n);  // G16.6
  const std::size_t mf = at(" MODEL FITTED");
  ASSERT_LT(mf, ol.size()) << out;
  EXPECT_EQ(ol[mf + 2], "      NONSEASONAL     P= 0     D= 0     Q= 1");
  EXPECT_EQ(ol[mf + 3], "         SEASONAL    BP= 0    BD= 0    BQ= 1");
  EXPECT_LT(at(mline, mf), ol.size()) << mline;
  EXPECT_LT(at("          SE       = *******", mf), ol.size());
  const std::size_t nd = at("     NO STOCHASTIC DECOMPOSITION IS PERFORMED FOR A NOISE OR PURELY MOVING AVERAGE MODEL", mf);
  ASSERT_LT(nd, ol.size()) << out;
  EXPECT_EQ(ol[nd + 1], "         P+D+BP+BD>0 IS REQUIRED ");
  EXPECT_EQ(ol[nd + 4], "    STOCHASTIC SA SERIES = LINEARIZED SERIES");
  EXPECT_FALSE(has(out, "PART 2 : DERIVATION OF THE MODELS"));

  // The summary file ends with the block of a model not decomposed.
  const std::vector<std::string> sl = hvtest::lines(dir.read("X.sum"));
  std::size_t g = 0;
  while (g < sl.size() && sl[g] != "   Decomposition : General") ++g;
  ASSERT_LT(g, sl.size()) << dir.read("X.sum");
  std::size_t row = g;
  while (row < sl.size() && sl[row].rfind("       Y      N        N", 0) != 0) ++row;
  ASSERT_LT(row, sl.size());
  // The orders m p d q bp bd bq, SD(a), SEAS_NP(a), then eight "-".
  {
    std::istringstream s(sl[row]);
    std::vector<std::string> w;
    for (std::string t; s >> t;) w.push_back(t);
    ASSERT_EQ(w.size(), 20u) << sl[row];
    EXPECT_EQ(std::vector<std::string>(w.begin() + 3, w.begin() + 10),
              (std::vector<std::string>{"1", "0", "0", "1", "0", "0", "1"}));
    for (std::size_t k = 12; k < 20; ++k) EXPECT_EQ(w[k], "-") << k;
  }
  const std::vector<std::string> tail = {
      "   Decomposition : Standard Errors",
      "",
      "                          SD(innov)                            SE Est.                SE Rev.",
      "                                                               (Conc.)                (Conc.)",
      "        TC         S     Trans         U        SA           TC        SA           TC        SA",
  };
  std::size_t se = row;
  while (se < sl.size() && sl[se] != tail[0]) ++se;
  ASSERT_LT(se + tail.size(), sl.size());
  for (std::size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(sl[se + k], tail[k]) << k;
  {
    std::istringstream s(sl[row]);
    std::vector<std::string> w;
    for (std::string t; s >> t;) w.push_back(t);
    std::istringstream e(sl[se + tail.size()]);
    std::vector<std::string> v;
    for (std::string t; e >> t;) v.push_back(t);
    ASSERT_EQ(v.size(), 9u) << sl[se + tail.size()];
    // 0, 0, 0, SD(a), SD(a), then the four standard errors 0.
    for (std::size_t k : {0u, 1u, 2u, 5u, 6u, 7u, 8u}) EXPECT_DOUBLE_EQ(std::stod(v[k]), 0.0) << k;
    EXPECT_EQ(v[3], w[10]);
    EXPECT_EQ(v[4], w[10]);
  }
  const std::vector<std::string> rog = {
      "              SE : Rates of Growth",
      "         SE T11                   SE T1Mq",
      "      (One Period)           (Annual Centered)",
      "        TC        SA         X        TC        SA",
      "      0.00      0.00         -         -         -",
  };
  std::size_t rg = se;
  while (rg < sl.size() && sl[rg] != rog[0]) ++rg;
  ASSERT_LT(rg + rog.size(), sl.size());
  for (std::size_t k = 0; k < rog.size(); ++k) EXPECT_EQ(sl[rg + k], rog[k]) << k;
  ASSERT_GE(sl.size(), 5u);
  EXPECT_EQ(sl[sl.size() - 5],
            "       0.0     100.0       0.0     100.0            0         0         0         0.00      0.00");
  for (std::size_t k = 2; k <= 4; ++k) EXPECT_EQ(sl[sl.size() - k], "") << k;
  EXPECT_EQ(sl.back(), "   Model is a pure MA. Not decomposed by Vorne.");
}

// The module's run summary is written for a metafile whose run sent 26
// series through the module, not for 25; a series that failed in the
// module (a constant series: its autocorrelations cannot be formed) is
// not counted as processed.
TEST(NodcmpE2E, RunSummaryOfAMetafile) {
  std::string cst = "series{ start=1990.1 period=12 data=(\n";
  for (int i = 0; i < 72; ++i) cst += i % 12 == 11 ? "5\n" : "5 ";
  cst += ") }\narima{ model=(0 0 1)(0 0 1) }\nvorne{}\n";
  struct Case {
    int nspec;
    bool constant;  // the last specification is the constant series
    bool sms;
    int processed;
  } cases[] = {{25, false, false, 25}, {26, false, true, 26}, {26, true, true, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nspec << (c.constant ? " with the constant one" : ""));
    hvtest::TempDir dir;
    dir.fixture("series/usaccdeaths.dat", "u.dat");
    std::string mta;
    for (int i = 1; i <= c.nspec; ++i) {
      const std::string name = "s" + std::to_string(i);
      dir.write(name + ".spc", c.constant && i == c.nspec ? cst : std::string(PUREMA));
      mta += name + "\n";
    }
    dir.write("m.mta", mta);
    const hvtest::RunResult r = dir.run({"-m", "m"});
    EXPECT_EQ(r.status, c.constant ? 1 : 0) << r.screen;
    ASSERT_EQ(dir.exists("m.sms"), c.sms);
    if (!c.sms) continue;
    const std::vector<std::string> l = hvtest::lines(dir.read("m.sms"));
    // After the module's file banner: the date, then the count.
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[1].rfind("  Date : ", 0), 0u) << l[1];
    char want[64];
    std::snprintf(want, sizeof want, "  Series in file :  %7d", c.nspec);
    EXPECT_EQ(l[2], want);
    std::snprintf(want, sizeof want, "  Series processed :%7d", c.processed);
    bool found = false;
    for (const std::string& x : l) found = found || x == want;
    EXPECT_TRUE(found) << dir.read("m.sms");
    // The parameters of the latest series: the defaults.
    found = false;
    for (const std::string& x : l) found = found || x.rfind("  rmod= 0.500  xl=   0.990", 0) == 0;
    EXPECT_TRUE(found) << dir.read("m.sms");
  }
}

}  // namespace
