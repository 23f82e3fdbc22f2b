// halvo -s on monthly series with a spectrum spec: the spectrum of the
// original series without a model or an adjustment (keys, WARNING, peak
// report, table G 0, the Tukey peak table, the save file), white noise
// without a peak, and the spectrum of the regARIMA residuals of a model
// that leaves the seasonality in them.  The lines are written out here
// from their layouts; the peak probabilities are checked only against
// their marks (about 0.95 over 95 differences, about 0.9998 over 143).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

std::vector<double> noise() {
  std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/noise.dat");
  std::vector<double> v;
  double x;
  while (f >> x) v.push_back(x);
  return v;
}

std::string values(int n, double (*f)(int, double)) {
  const std::vector<double> e = noise();
  std::ostringstream s;
  s.precision(10);
  for (int t = 1; t <= n; ++t) s << f(t, e[static_cast<std::size_t>(t - 1)]) << "\n";
  return s.str();
}

std::string qsnoise(const std::string& spectrum) {
  return "series{ title=\"QS noise\" start=1999.1 period=12 file=\"qsnoise.dat\" }\n"
         "spectrum{ " + spectrum + " }\n";
}

TEST(SpectrumE2E, OriginalSeriesWithoutModelOrAdjustment) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
  dir.write("x.spc", qsnoise("save=specorig print=tukeypeaks"));
  hvtest::RunResult r = dir.run({"x", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string warn =
      "\n WARNING: At least one visually significant seasonal peak has been\n"
      "          found in one or more of the estimated spectra.\n";
  EXPECT_TRUE(has(r.screen, warn)) << r.screen;
  EXPECT_TRUE(has(dir.read("x.err"), warn));
  const std::string udg = dir.read("x.udg");
  EXPECT_TRUE(has(udg, "\ndiffspec: yes\ndiffspecorder:    1\ndiffspecstart: no\n")) << udg;
  EXPECT_TRUE(has(udg, "\nspcori.tukey.m:    79\n")) << udg;  // 95 differences
  EXPECT_TRUE(has(udg, "\nspcori.dom: s1\n")) << udg;
  const std::string out = dir.read("x.out");
  EXPECT_TRUE(has(out, "\n\n\n  Visually significant residual seasonal peaks have been\n"
                       "  found in the spectral plot of the following series starting in 2003.Jan:\n\n"
                       "          differenced original series (Table A1 or B1) (1 Seasonal peak(s))\n\n"))
      << out;
  EXPECT_TRUE(has(out, "G 0  10*LOG(SPECTRUM) of the differenced Original Series\n"
                       "      (Table A1 or B1).  Spectrum estimated from 2003.Jan to 2010.Dec.\n"))
      << out;
  // The Tukey table: title, dates, heads, one row and the legend.
  const std::string row = std::string(" ") + " Original Series (Table A1 or B1)" + std::string(4, ' ') +
                          "   0.950* ";
  EXPECT_TRUE(has(out, "\n\n  Peak probabilities for Tukey spectrum estimator\n"
                       "  Spectrum estimated from 2003.Jan to 2010.Dec.\n\n" +
                           std::string(40, ' ') +
                           "  S1       S2       S3       S4       S5       S6       TD\n" +
                           std::string(40, ' ') +
                           "------   ------   ------   ------   ------   ------   ------\n" + row))
      << out;
  EXPECT_TRUE(has(out, "\n  ----------\n     ** - Peak Probability > 0.99,\n"
                       "      * - 0.90 < Peak Probability < 0.99\n\n\n"));
  const std::string sp0 = dir.read("x.sp0");
  EXPECT_EQ(sp0.substr(0, sp0.find('\n')), "Pos\tFrequency\t10*Log(Spectrum_AdjOri)");
  EXPECT_EQ(std::count(sp0.begin(), sp0.end(), '\n'), 63);  // heads and the 61 display frequencies
}

TEST(SpectrumE2E, StartAtTheFirstObservation) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsnoise.dat", "qsnoise.dat");
  dir.write("x.spc", qsnoise("start=1999.Jan print=tukeypeaks"));
  hvtest::RunResult r = dir.run({"x", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(has(dir.read("x.udg"), "\nspcori.tukey.m:   120\n"));
  const std::string out = dir.read("x.out");
  EXPECT_TRUE(has(out, " Original Series (Table A1 or B1)    " "   1.000**")) << out;
  EXPECT_TRUE(has(out, "starting in 1999.Jan:"));
}

// 144 values of 100 + e(t): no peak, so no WARNING and no report.
TEST(SpectrumE2E, WhiteNoiseHasNoPeak) {
  hvtest::TempDir dir;
  dir.write("w.dat", values(144, [](int, double e) { return 100 + e; }));
  dir.write("w.spc", "series{ title=\"white\" start=1999.1 period=12 file=\"w.dat\" }\n"
                     "spectrum{ maxar=10 }\n");
  hvtest::RunResult r = dir.run({"w", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_FALSE(has(r.screen, "WARNING")) << r.screen;
  EXPECT_FALSE(has(dir.read("w.out"), "Visually significant"));
  EXPECT_TRUE(has(dir.read("w.udg"), "\nspcori.dom: no\n"));
}

// A nonseasonal model of a seasonal series leaves the seasonality in its
// residuals: the residual spectrum warns, reports and saves.
TEST(SpectrumE2E, ResidualSpectrumOfAModel) {
  hvtest::TempDir dir;
  dir.write("m.dat", values(144, [](int t, double e) {
              return 100 + 10 * std::cos(2 * 3.14159265358979 * t / 12) + e;
            }));
  dir.write("m.spc", "series{ title=\"seasonal\" start=2000.1 period=12 file=\"m.dat\" }\n"
                     "arima{ model=(0 1 1) }\n"
                     "spectrum{ start=2000.Jan save=(specresidual spectukeyresidual) print=tukeypeaks }\n");
  hvtest::RunResult r = dir.run({"m", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string warn =
      "\n WARNING: At least one visually significant seasonal peak has been found\n"
      "          in the estimated spectrum of the regARIMA residuals.\n";
  EXPECT_TRUE(has(r.screen, warn)) << r.screen;
  EXPECT_TRUE(has(dir.read("m.err"), warn));
  const std::string out = dir.read("m.out");
  // The residuals cover the 144 observations.
  EXPECT_TRUE(has(out, "\n\n\n  At least one visually significant residual seasonal peaks has been\n"
                       "  found in the spectral plot of the following series starting in 2000.Jan:\n\n"
                       "          regARIMA model residuals (1 Seasonal peak(s))\n\n"))
      << out;
  EXPECT_TRUE(has(out, "      10*LOG(SPECTRUM) of the regARIMA model residuals\n"
                       "      Spectrum estimated from 2000.Jan to 2011.Dec.\n"))
      << out;
  EXPECT_TRUE(has(out, "\n  Model Residuals" + std::string(20, ' ') + "    1.000**")) << out;
  const std::string udg = dir.read("m.udg");
  EXPECT_TRUE(has(udg, "\nspcrsd.tukey.m:   120\n")) << udg;
  EXPECT_TRUE(has(udg, "\nspcrsd.dom: s1\n")) << udg;
  const std::string spr = dir.read("m.spr"), str = dir.read("m.str");
  EXPECT_EQ(spr.substr(0, spr.find('\n')), "Pos\tFrequency\t10*Log(Spectrum_Rsd)");
  EXPECT_EQ(str.substr(0, str.find('\n')), "Pos\tFrequency\tTukey(Spectrum_Rsd)");
  EXPECT_EQ(std::count(str.begin(), str.end(), '\n'), 2 + 61);  // k / 120, k = 0 .. 60
}

}  // namespace
