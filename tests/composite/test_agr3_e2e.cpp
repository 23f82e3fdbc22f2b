// halvo -m on a composite of two stored components (UK driver deaths and
// Nottingham temperatures, 1969.Jan to 1984.Dec, comptype=add, weight 1,
// multiplicative adjustment without a model) and the composite spec,
// print=all, -s: the heading page of the indirect adjustment, its save
// files and keys, the indirect E and F keys and the comparison.  The
// expected series follow from the components' own save files: the
// indirect adjusted series is the sum of their D 11, the indirect seasonal
// factors the sum of their A 1 over it; forced totals are checked against
// the sums of the aggregate (A 1 of the composite).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

const char* const kTotal =
    "composite{ name=\"total\" title=\"Drivers and temperatures\" print=all\n"
    "  save=(cms ia3 id8 id9 isf ips isa itn iir ipi iaf ipf ica ils iao isd iaa iff irn) }\n"
    "tessel{ mode=mult }\n";

void fixtures(const hvtest::TempDir& dir, const std::string& total, const std::string& compextra = "") {
  for (const char* s : {"idrivers", "inottem"}) {
    dir.fixture(std::string("composite/") + s + ".spc", std::string(s) + ".spc");
    if (!compextra.empty()) dir.write(std::string(s) + ".spc", dir.read(std::string(s) + ".spc") + compextra);
  }
  for (const char* d : {"ukdriverdeaths.dat", "nottem.dat"}) dir.fixture(std::string("series/") + d, d);
  dir.write("itotal.spc", total);
  dir.write("c.mta", "idrivers\ninottem\nitotal\n");
}

std::vector<double> sum(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> s(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) s[i] = a[i] + b[i];
  return s;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want, double rel,
                 const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_NEAR(got[i], want[i], rel * std::fabs(want[i]) + 1e-9) << what << " at " << i + 1;
}

TEST(IndirectE2E, HeadingFilesAndKeys) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "-w" : "80 columns");
    hvtest::TempDir dir;
    fixtures(dir, kTotal);
    std::vector<std::string> args{"-m", "c", "-s"};
    if (wide) args.push_back("-w");
    const hvtest::RunResult r = dir.run(args);
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    const std::string out = dir.read("itotal.out");
    auto b = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    std::string title = "Drivers and temperatures";
    title.resize(80, ' ');
    EXPECT_TRUE(has(out, "\n1\n\n\n\n" + b(wide ? 59 : 32) + "Halvorix-Vornes\n\n" + b(wide ? 42 : 16) +
                             "Indirect Seasonal Adjustment of Composite Series\n\n" + b(wide ? 42 : 15) +
                             "Version Number 1.0 Build 01\n\n\n\n      Series Title- " + title +
                             "\n      Series No. total\n"))
        << out;
    EXPECT_TRUE(has(out, "\n\n" + b(wide ? 48 : 21) + "Period Covered-  1/1969 to 12/1984.\n0\n\n" +
                             b(wide ? 44 : 18) + "There are     2 components in the composite.\n\n\n"
                             "    Summary of component series:\n\n    Composite     Composite\n"
                             "      Type         Weight        Spec file for series\n"
                             "    ---------     ---------      -----------------------------------------------\n"
                             "      add            1.000       idrivers.spc\n"
                             "      add            1.000       inottem.spc\n"))
        << out;
    if (wide) continue;
    const std::string udg = dir.read("itotal.udg");
    EXPECT_TRUE(has(udg, "\nindirect:      2\n")) << udg;
    EXPECT_TRUE(has(udg, "\nindtrendma: ")) << udg;
    for (const char* k : {"\nif2.a01: ", "\nif3.q: ", "\nr1mse: ", "\nr2rmse:"}) EXPECT_TRUE(has(udg, k)) << k;
    EXPECT_FALSE(has(udg, "indforce"));
    // The files of the indirect tables; the outlier factors only with
    // level shifts or additive outliers left in some component, the
    // seasonal differences only in a pseudo-additive adjustment, the
    // forced and rounded series only when asked for.
    for (const char* e : {"ia3", "id8", "id9", "isf", "ips", "isa", "itn", "iir", "ipi", "iaf", "ipf", "ica"})
      EXPECT_TRUE(dir.exists(std::string("itotal.") + e)) << e;
    for (const char* e : {"ils", "iao", "isd", "iaa", "iff", "irn"})
      EXPECT_FALSE(dir.exists(std::string("itotal.") + e)) << e;
    const std::vector<double> isa = hvtest::values(dir.read("itotal.isa"));
    const std::vector<double> d11 =
        sum(hvtest::values(dir.read("idrivers.d11")), hvtest::values(dir.read("inottem.d11")));
    const std::vector<double> a1 =
        sum(hvtest::values(dir.read("idrivers.a1")), hvtest::values(dir.read("inottem.a1")));
    ASSERT_EQ(isa.size(), 192u);
    expect_near(isa, d11, 1e-12, "isa");
    std::vector<double> sf(a1.size());
    for (std::size_t i = 0; i < a1.size(); ++i) sf[i] = a1[i] / d11[i];
    expect_near(hvtest::values(dir.read("itotal.isf")), sf, 1e-12, "isf");
    // Percentages of the seasonal factors, in a multiplicative adjustment.
    std::vector<double> ps(sf);
    for (double& v : ps) v *= 100.0;
    expect_near(hvtest::values(dir.read("itotal.ips")), ps, 1e-12, "ips");
  }
}

// One component with weight 1 and the same tessel spec as the composite:
// the indirect adjustment is the component's, the direct one of the same
// series too, so no roughness changes.
TEST(IndirectE2E, OneComponentIsItsOwnIndirectAdjustment) {
  hvtest::TempDir dir;
  fixtures(dir, kTotal);
  dir.write("c.mta", "idrivers\nitotal\n");
  const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
  expect_near(hvtest::values(dir.read("itotal.isa")), hvtest::values(dir.read("idrivers.d11")), 1e-12, "isa");
  const std::string udg = dir.read("itotal.udg");
  EXPECT_TRUE(has(udg, "\nr1mse:              0.000          0.000\nr1rmse:             0.000          0.000\n"))
      << udg;
}

// Denton forcing from April: every complete April-to-March year of the
// forced indirect series adds up to the aggregate's (within 1e-6
// relative), and January to March 1969 carry the April correction.
// indforce=no takes the sum of the components' forced series instead.
TEST(IndirectE2E, ForcingOfTheIndirectSeries) {
  {
    hvtest::TempDir dir;
    fixtures(dir, std::string(kTotal) + "force{ type=denton start=apr }\n");
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    const std::vector<double> iaa = hvtest::values(dir.read("itotal.iaa"));
    const std::vector<double> isa = hvtest::values(dir.read("itotal.isa"));
    const std::vector<double> cms = hvtest::values(dir.read("itotal.cms"));
    ASSERT_EQ(iaa.size(), 192u);
    ASSERT_EQ(cms.size(), 192u);
    for (std::size_t y = 3; y + 12 <= 192; y += 12) {
      double f = 0.0, t = 0.0;
      for (std::size_t k = y; k < y + 12; ++k) {
        f += iaa[k];
        t += cms[k];
      }
      EXPECT_NEAR(f, t, 1e-6 * t) << "year from " << y + 1;
    }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(iaa[k] - isa[k], iaa[3] - isa[3], 1e-9 * cms[3]) << k;
    // The forcing factors: D 11 over the forced series.
    const std::vector<double> iff = hvtest::values(dir.read("itotal.iff"));
    ASSERT_EQ(iff.size(), 192u);
    for (std::size_t k = 0; k < 192; ++k) ASSERT_NEAR(iff[k], isa[k] / iaa[k], 1e-12) << k;
    EXPECT_TRUE(has(dir.read("itotal.udg"), "\nindforce: yes\n"));
  }
  {
    hvtest::TempDir dir;
    const std::string frc = "force{ type=denton start=apr save=saa }\n";
    fixtures(dir, std::string(kTotal) + "force{ type=denton indforce=no }\n", frc);
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    expect_near(hvtest::values(dir.read("itotal.iaa")),
                sum(hvtest::values(dir.read("idrivers.saa")), hvtest::values(dir.read("inottem.saa"))), 1e-12,
                "iaa");
    EXPECT_TRUE(has(dir.read("itotal.udg"), "\nindforce: no\n"));
  }
}

// Forcing over the forecasts (usefcst=yes): the forcing years from April
// end with March 1985, inside the twelve forecasts, and April to December
// 1985 carry that year's correction.  Left unforced they would keep the
// indirect adjusted series, and their forcing factors would read exactly 1.
TEST(IndirectE2E, ForecastsPastTheLastForcingYearTakeItsCorrection) {
  hvtest::TempDir dir;
  for (const char* d : {"ukdriverdeaths.dat", "nottem.dat"}) dir.fixture(std::string("series/") + d, d);
  for (const char* c : {"ukdriverdeaths", "nottem"})
    dir.write(std::string(c).substr(0, 1) + ".spc",
              std::string("series{ file=\"") + c +
                  ".dat\" start=1969.1 period=12 span=(1969.1,1984.12) comptype=add }\n"
                  "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\nforecast{ maxlead=12 }\ntessel{ mode=mult }\n");
  dir.write("t0.spc",
            "composite{ name=\"total\" save=(iaa iff) }\ntessel{ mode=mult }\n"
            "force{ type=denton start=apr usefcst=yes }\n");
  dir.write("c.mta", "u\nn\nt0\n");
  const hvtest::RunResult r = dir.run({"-m", "c"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("t0.err");
  const std::vector<std::vector<std::string>> rows = hvtest::fields(dir.read("t0.iff"), 2);
  ASSERT_EQ(rows.size(), 204u);
  EXPECT_EQ(rows.back()[0], "198512");
  const double mar = std::stod(rows[194][1]) - 1.0;  // March 1985
  ASSERT_GT(std::fabs(mar), 1e-6);
  for (std::size_t k = 195; k < 204; ++k) {
    const double f = std::stod(rows[k][1]) - 1.0;
    EXPECT_GT(std::fabs(f), 1e-6) << rows[k][0];
    EXPECT_GT(f * mar, 0.0) << rows[k][0];
  }
}

}  // namespace
