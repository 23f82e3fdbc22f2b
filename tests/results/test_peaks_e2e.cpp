// halvo -s on white noise with a seasonal bump (qsnoise.dat, 1999.Jan to
// 2010.Dec) and a Tukey peak table: the probability keys of the original
// series carry the probabilities the printed table shows, the Tukey and
// visual peak strings follow from them, and the log gets the summaries
// asked for.  The strings are derived here from the printed probabilities
// (above 0.90 and above 0.99, all six seasonal frequencies counted).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

std::string spc(const std::string& extra) {
  return "series{ title=\"QS noise\" start=1999.1 period=12 file=\"qsnoise.dat\" }\n"
         "spectrum{ print=tukeypeaks " + extra + " }\n";
}

// The seven probabilities of the printed row of the original series.
std::vector<double> printed_row(const std::string& out) {
  const std::string lbl = "  Original Series (Table A1 or B1)";
  const std::size_t p = out.find(lbl + "    ");
  EXPECT_NE(p, std::string::npos) << out;
  std::string row = out.substr(p + lbl.size(), out.find('\n', p) - p - lbl.size());
  for (char& c : row)
    if (c == '*') c = ' ';
  std::istringstream s(row);
  std::vector<double> v;
  double x;
  while (s >> x) v.push_back(x);
  return v;
}

double key_value(const std::string& udg, const std::string& key) {
  const std::size_t p = udg.find("\n" + key + ": ");
  EXPECT_NE(p, std::string::npos) << key;
  return std::stod(udg.substr(p + key.size() + 3, 9));
}

TEST(PeaksE2E, TukeyStringsFollowThePrintedProbabilities) {
  struct Case {
    const char* name;
    std::string extra;
  };
  for (const Case& c : {Case{"from 2003.Jan", ""}, Case{"from 1999.Jan", "start=1999.1"}}) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
    dir.write("x.spc", spc(c.extra));
    hvtest::RunResult r = dir.run({"x", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string udg = dir.read("x.udg");
    const std::vector<double> row = printed_row(dir.read("x.out"));
    ASSERT_EQ(row.size(), 7U);
    int n90 = 0, n99 = 0;
    for (int k = 1; k <= 6; ++k) {
      const double p = key_value(udg, "spcori.tukey.s" + std::to_string(k));
      EXPECT_NEAR(p, row[static_cast<std::size_t>(k - 1)], 0.0005 + 1e-9) << k;
      n90 += p > 0.9;
      n99 += p > 0.99;
    }
    const double td = key_value(udg, "spcori.tukey.td");
    EXPECT_NEAR(td, row[6], 0.0005 + 1e-9);
    auto str = [](bool b) { return std::string(b ? "ori" : "none"); };
    EXPECT_TRUE(has(udg, "\npeaks.tukey.seas: " + str(n99 > 0) + "\npeaks.tukey.td: " + str(td > 0.99) +
                             "\npeaks.tukey.p90.seas: " + str(n90 > 0) + "\npeaks.tukey.p90.td: " +
                             str(td > 0.9) + "\n"))
        << udg;
    EXPECT_TRUE(has(udg, "\npeaks.seas: ori\npeaks.td: none\n")) << udg;
    // What the two spans give, as the printed tables read: S1 0.950,
    // S6 0.936, TD 0.969 from 2003; S1 1.000, TD 0.693 from 1999.
    if (c.extra.empty()) {
      EXPECT_TRUE(n90 > 0 && n99 == 0 && td > 0.9 && td <= 0.99);
    } else {
      EXPECT_TRUE(n99 > 0 && td <= 0.9);
    }
  }
}

TEST(PeaksE2E, LogSummaries) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
  dir.write("x.spc", spc("savelog=(peaks tukeypeaks)"));
  hvtest::RunResult r = dir.run({"x"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string log = dir.read("x.log");
  EXPECT_TRUE(has(log, "\n\n Spectral Peak Summary:\n"
                       "  Seasonal Spectral Peaks : ori\n"
                       "        TD Spectral Peaks : none\n"
                       "  \n  \n For Peak Probability > 0.99\n"
                       "  Seasonal Tukey Spectral Peaks : none\n"
                       "        TD Tukey Spectral Peaks : none\n"
                       "  \n For Peak Probability > 0.90\n"
                       "  Seasonal Tukey Spectral Peaks : ori\n"
                       "        TD Tukey Spectral Peaks : ori\n"))
      << log;
}

}  // namespace
