// The revision tables of whole history runs (the test-only path of
// hstrun.h): a pure seasonal series, which no run revises, and the
// likelihoods of R 7 against those each run prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "hstrun.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// The text of one printed table: from its title line to the next page.
std::string section(const std::string& out, const std::string& title) {
  const std::size_t a = out.find(title);
  if (a == std::string::npos) return "";
  const std::size_t b = out.find('\f', a);
  return out.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// tests/fixtures/series/pattern12.dat repeats one year's pattern of mean
// 100: every run of a multiplicative adjustment finds the same factors,
// adjusted series and trend, so every revision is zero.
TEST(RevtblE2E, NoRevisionsOfAPureSeasonalSeries) {
  hvtest::TempDir dir;
  dir.fixture("series/pattern12.dat", "p.dat");
  dir.write("p.spc",
            "series{ start=1990.1 period=12 file=\"p.dat\" }\n"
            "tessel{ mode=mult seasonalma=s3x5 }\n"
            "history{ estimates=(sadj sadjchng seasonal trend)\n"
            "  print=(sarevisions chngrevisions trendrevisions sfrevisions)\n"
            "  save=(sarevisions chngrevisions trendrevisions sfrevisions) }\n");
  const hstt::Result r = hstt::run(dir, "p");
  ASSERT_FALSE(r.failed) << r.err;
  // The save files: 23 rows (1998.Jan to 1999.Nov), every revision below
  // 1e-9.
  for (const char* ext : {"sar", "chr", "trr", "sfr"}) {
    SCOPED_TRACE(ext);
    const auto l = lines(dir.read(std::string("p.") + ext));
    ASSERT_EQ(l.size(), 25u);
    for (std::size_t i = 2; i < l.size(); ++i) {
      std::istringstream s(l[i]);
      std::string f;
      std::getline(s, f, '\t');
      while (std::getline(s, f, '\t')) EXPECT_LT(std::fabs(std::atof(f.c_str())), 1e-9) << l[i];
    }
    EXPECT_EQ(l[2].substr(0, 6), "199801");
    EXPECT_EQ(l[24].substr(0, 6), "199911");
  }
  // The printed tables: every row 0.00.
  for (const char* title : {" R 1  ", " R 2  ", " R 4  ", " R 6  "}) {
    SCOPED_TRACE(title);
    const std::string t = section(r.out, title);
    ASSERT_FALSE(t.empty()) << r.out;
    EXPECT_TRUE(has(t, "\n  Observations         23\n")) << t;
    int rows = 0;
    for (const std::string& l : lines(t)) {
      if (l.size() < 7 || l[0] != ' ' || l[1] != ' ' || l[2] == ' ' || l[2] == '-' || l.find("Date") != std::string::npos ||
          l.find("From") != std::string::npos || l.find("Observations") != std::string::npos || l.size() == 6)
        continue;
      ++rows;
      EXPECT_EQ(l.substr(7), std::string(l.size() - 7 == 10 ? "      0.00" : "      0.00      0.00")) << l;
    }
    EXPECT_EQ(rows, 23) << t;
  }
  for (const char* key : {"\nr01.lag00.aar.all: ", "\nr02.lag00.aar.all: ", "\nr04.lag00.aar.all: ",
                          "\nr06.lag00.aar.all: ", "\nr06.proj.aar.all: "}) {
    const std::size_t k = r.udg.find(key);
    ASSERT_NE(k, std::string::npos) << key << r.udg;
    EXPECT_LT(std::fabs(std::atof(r.udg.c_str() + k + std::string(key).size())), 1e-9) << key;
  }
}

// R 7 holds the log likelihood and AICC of every run.  Each run prints
// its likelihood statistics when the runs are not silenced (a history
// run stops them after the AIC): the log likelihood must agree, and the
// AICC with AIC + 2 np (np + 1) / (nefobs - np - 1) from the printed AIC,
// np and nefobs.
TEST(RevtblE2E, LikelihoodsOfEachRun) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\n"
            "arima{ model=(0 1 1)(0 1 1) }\n"
            "estimate{ }\n"
            "history{ estimates=(aic) start=1984.7 transparent=no }\n");
  const hstt::Result r = hstt::run(dir, "u");
  ASSERT_FALSE(r.failed) << r.err;
  // The full run's statistics, then one set per history run.
  std::vector<double> ll, aicc, nef, np;
  for (const std::string& l : lines(r.out)) {
    // The value is the last field of the line.
    const std::size_t e = l.find_last_not_of(' ');
    const std::size_t b = e == std::string::npos ? 0 : l.find_last_of(' ', e);
    const double v = b == std::string::npos ? 0.0 : std::atof(l.c_str() + b + 1);
    if (l.rfind(" Effective number of observations (nefobs)", 0) == 0) nef.push_back(v);
    if (l.rfind(" Number of parameters estimated (np)", 0) == 0) np.push_back(v);
    if (l.rfind(" Log likelihood (L)", 0) == 0) ll.push_back(v);
    if (l.rfind(" AIC   ", 0) == 0) {
      const double k = np.back(), n = nef.back();
      aicc.push_back(v + 2.0 * k * (k + 1.0) / (n - k - 1.0));
    }
  }
  const std::string t = section(r.out, " R 7.  Likelihood statistics");
  ASSERT_FALSE(t.empty()) << r.out;
  EXPECT_TRUE(has(t, "ending dates  7:1984 to 12:1984")) << t;
  std::vector<std::string> rows;
  for (const std::string& l : lines(t))
    if (l.rfind("   1984.", 0) == 0) rows.push_back(l);
  ASSERT_EQ(rows.size(), 6u) << t;
  ASSERT_EQ(ll.size(), 7u) << r.out;
  ASSERT_EQ(aicc.size(), 7u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    std::istringstream s(rows[i].substr(11));
    double a = 0.0, b = 0.0;
    s >> a >> b;
    EXPECT_NEAR(a, ll[i + 1], 6e-4);
    EXPECT_NEAR(b, aicc[i + 1], 6e-4);
  }
  // The last run covers the whole series, as the full run does.
  EXPECT_NEAR(ll[6], ll[0], 1e-9);
}

}  // namespace
