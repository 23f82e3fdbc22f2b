// halvo -s on a monthly series without a model or an adjustment: the QS
// table in the output file, its keys in the diagnostics file and its lines
// in the log.  The original-series values come from qsexpect.py beside the
// fixture (an independent implementation: whole 253.36985, from 2003.Jan
// 157.61755, both p-values 0.00000 in f10.5).  Without a model, prior
// factors or an adjustment, table B 1 is the series itself, so the
// modified original ("(EV adj)") has the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e_util.h"

namespace {

std::string series(const std::string& extra, const std::string& spectrum) {
  return "series{ title=\"QS noise\" start=1999.1 period=12 file=\"qsnoise.dat\" }\n" + extra +
         "spectrum{ start=2003.1 " + spectrum + " }\n";
}

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

TEST(QsE2E, OriginalSeriesTableKeysAndLog) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
  dir.write("q.spc", series("", "savelog=qs"));
  hvtest::RunResult r = dir.run({"q", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("q.out");
  const std::string whole = "\n  QS statistic for seasonality:\n" + pad("  Original Series", 37) +
                            "     " + "          253.37  (P-Value =     0.0000)\n" +
                            pad("  Original Series (EV adj)", 37) + "     " +
                            "          253.37  (P-Value =     0.0000)\n";
  const std::string start = "\n  QS statistic for seasonality (starting 2003.Jan):\n" + pad("  Original Series", 37) +
                            "     " + "          157.62  (P-Value =     0.0000)\n" +
                            pad("  Original Series (EV adj)", 37) + "     " +
                            "          157.62  (P-Value =     0.0000)\n";
  EXPECT_TRUE(has(out, whole)) << out;
  EXPECT_TRUE(has(out, start)) << out;
  const std::string udg = dir.read("q.udg");
  EXPECT_TRUE(has(udg, "\nqslog: no\nqsori:       253.36985    0.00000\nqsorievadj:       253.36985    0.00000\n")) << udg;
  EXPECT_TRUE(has(udg, "\nqssori:       157.61755    0.00000\nqssorievadj:       157.61755    0.00000\n")) << udg;
  const std::string log = dir.read("q.log");
  EXPECT_TRUE(has(log, whole)) << log;
  EXPECT_TRUE(has(log, start)) << log;
  EXPECT_FALSE(has(log, "Residuals"));
}

TEST(QsE2E, NoSeasonalityAndLogs) {
  // 100 + 10 cos(pi t / 12): the lag-12 autocorrelation of the differences
  // is negative, so every line shows 0.00 and 1.0000.
  hvtest::TempDir dir;
  std::string data;
  for (int t = 1; t <= 144; ++t) data += std::to_string(100 + 10 * std::cos(3.14159265358979 * t / 12)) + "\n";
  dir.write("qsnoise.dat", data);
  dir.write("h.spc", series("transform{ function=log }\n", "logqs=yes savelog=qs"));
  hvtest::RunResult r = dir.run({"h", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("h.out");
  const std::string zero = "            0.00  (P-Value =     1.0000)\n";
  EXPECT_TRUE(has(out, "\n  QS statistic for seasonality:\n" + pad("  log(Original Series)", 37) + "     " + zero +
                           pad("  log(Original Series (EV adj))", 37) + "     " + zero))
      << out;
  EXPECT_TRUE(has(out, "(starting 2003.Jan):\n" + pad("  log(Original Series)", 37) + "     " + zero)) << out;
  const std::string udg = dir.read("h.udg");
  EXPECT_TRUE(has(udg, "\nqslog: yes\nqsori:         0.00000    1.00000\n")) << udg;
  const std::string log = dir.read("h.log");
  EXPECT_TRUE(has(log, "(starting 2003.Jan):\n" + pad("  Original Series", 37) + "     " + zero +
                           pad("  Original Series (EV adj)", 37) + "     " + zero))
      << log;
}

// qcheck=yes: the quarterly sums of the original series (qsexpect.py:
// 86.11237 whole, 53.98451 from 2003.1), "log" labels without logs taken,
// 37 characters in the output file and 39 in the log, the .qseas keys.
TEST(QsE2E, QuarterlyCheck) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
  dir.write("c.spc", series("", "qcheck=yes savelog=qcheck"));
  hvtest::RunResult r = dir.run({"c", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  auto block = [](std::size_t w) {
    return "\n   QS statistic for (quarterly) seasonality:\n" + pad("  log(Original Series)", w) +
           "     " + "           86.11  (P-Value =     0.0000)\n" + pad("  log(Original Series (EV adj))", w) +
           "     " + "           86.11  (P-Value =     0.0000)\n";
  };
  // Without an adjustment the modified original is B 1, the series itself.
  auto start = [](std::size_t w) {
    return "\n   QS statistic for (quarterly) seasonality (starting 2003.1):\n" + pad("  log(Original Series)", w) +
           "     " + "           53.98  (P-Value =     0.0000)\n" + pad("  log(Original Series (EV adj))", w) +
           "     " + "           53.98  (P-Value =     0.0000)\n";
  };
  const std::string out = dir.read("c.out");
  EXPECT_TRUE(has(out, block(37))) << out;
  EXPECT_TRUE(has(out, start(37))) << out;
  EXPECT_TRUE(has(dir.read("c.log"), block(39))) << dir.read("c.log");
  EXPECT_TRUE(has(dir.read("c.log"), start(39))) << dir.read("c.log");
  const std::string udg = dir.read("c.udg");
  EXPECT_TRUE(has(udg, "\nqsori.qseas:        86.11237    0.00000\nqsorievadj.qseas:        86.11237    0.00000\n")) << udg;
  EXPECT_TRUE(has(udg, "\nqssori.qseas:        53.98451    0.00000\nqssorievadj.qseas:        53.98451    0.00000\n")) << udg;
}

}  // namespace
