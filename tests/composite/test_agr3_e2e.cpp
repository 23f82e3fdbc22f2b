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

namespace {

// The values of a save file by position, from its first line of values.
std::vector<double> file_values(const hvtest::TempDir& dir, const std::string& name) {
  return hvtest::values(dir.read(name));
}

// The integer after a diagnostics key, -1 when the key is missing.
int key_int(const std::string& udg, const std::string& key) {
  const std::size_t p = udg.find("\n" + key);
  if (p == std::string::npos) return -1;
  return std::stoi(udg.substr(p + 1 + key.size()));
}

// Symmetric Henderson weights of length n (odd), from the closed form
// (Kenny and Durbin 1982): with m = (n + 3)/2,
// w(j) = 315((m-1)^2 - j^2)(m^2 - j^2)((m+1)^2 - j^2)(3m^2 - 16 - 11j^2)
//        / (8m(m^2 - 1)(4m^2 - 1)(4m^2 - 9)(4m^2 - 25)).
std::vector<double> henderson(int n) {
  const double m = (n + 3) / 2.0;
  std::vector<double> w(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double j = k - (n - 1) / 2.0;
    w[static_cast<std::size_t>(k)] =
        315.0 * ((m - 1) * (m - 1) - j * j) * (m * m - j * j) * ((m + 1) * (m + 1) - j * j) *
        (3 * m * m - 16 - 11 * j * j) /
        (8 * m * (m * m - 1) * (4 * m * m - 1) * (4 * m * m - 9) * (4 * m * m - 25));
  }
  return w;
}

// The Henderson length the automatic choice takes for a multiplicative
// adjusted series x without forecasts, in the final iteration: the I/C
// ratio of the sp + 1 term trend at the interior points (mean relative
// month-to-month changes of the irregular over those of the trend),
// tripled for quarterly series, picks the short, middle or long filter.
int chosen_length(const std::vector<double>& x, int sp) {
  const int n0 = sp + 1, h = n0 / 2, n = static_cast<int>(x.size());
  const std::vector<double> w = henderson(n0);
  std::vector<double> c(x.size(), 0.0), irr(x.size(), 0.0);
  for (int t = h; t < n - h; ++t) {
    double s = 0.0;
    for (int k = -h; k <= h; ++k) s += w[static_cast<std::size_t>(k + h)] * x[static_cast<std::size_t>(t + k)];
    c[static_cast<std::size_t>(t)] = s;
    irr[static_cast<std::size_t>(t)] = x[static_cast<std::size_t>(t)] / s;
  }
  double cb = 0.0, ib = 0.0;
  for (int t = h + 1; t < n - h; ++t) {
    const auto i = static_cast<std::size_t>(t);
    cb += std::fabs(c[i] - c[i - 1]) / c[i - 1];
    ib += std::fabs(irr[i] - irr[i - 1]) / irr[i - 1];
  }
  const double r = ib / cb * 12.0 / sp;
  if (r < 1.0) return sp == 4 ? 5 : 9;
  if (r < 3.5) return sp == 4 ? 5 : 13;
  return sp == 4 ? 7 : 23;
}

// The component specs of a composite with regARIMA level shifts and
// additive outliers left in the components' adjusted series.
void outlier_fixtures(const hvtest::TempDir& dir, const std::string& total) {
  for (const char* d : {"ukdriverdeaths.dat", "nottem.dat"}) dir.fixture(std::string("series/") + d, d);
  dir.write("u.spc",
            "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 span=(1969.1,1984.12) comptype=add "
            "save=a1 }\ntransform{ function=log }\nregression{ variables=(ls1974.1 ao1979.6) noapply=(ls ao) }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\ntessel{ mode=mult save=d11 }\n");
  dir.write("n.spc",
            "series{ file=\"nottem.dat\" start=1969.1 period=12 span=(1969.1,1984.12) comptype=add "
            "save=a1 }\ntransform{ function=log }\nregression{ variables=(ao1972.2) noapply=ao }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\ntessel{ mode=mult save=d11 }\n");
  dir.write("t.spc", total);
  dir.write("c.mta", "u\nn\nt\n");
}

// indoutlier: level shifts and additive outliers of the components' models
// kept out of their adjustments (noapply) stay in the indirect adjusted
// series; the indirect adjustment then makes its A 8.ILS and A 8.IAO
// factors, and indoutlier=no makes neither.  Either way D 8 is the
// aggregate over the indirect trend and the irregular the indirect
// adjusted series over it.
TEST(IndirectE2E, OutlierFactorsOfTheComponents) {
  for (bool ind : {true, false}) {
    SCOPED_TRACE(ind ? "indoutlier=yes" : "indoutlier=no");
    hvtest::TempDir dir;
    outlier_fixtures(dir, std::string("composite{ name=\"t\" save=(cms isa itn iir id8 ils iao) indoutlier=") +
                              (ind ? "yes" : "no") + " }\ntessel{ mode=mult }\n");
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("t.err");
    const std::vector<double> cms = file_values(dir, "t.cms"), isa = file_values(dir, "t.isa");
    const std::vector<double> itn = file_values(dir, "t.itn"), iir = file_values(dir, "t.iir");
    const std::vector<double> id8 = file_values(dir, "t.id8");
    ASSERT_EQ(cms.size(), 192u);
    ASSERT_EQ(itn.size(), 192u);
    std::vector<double> want(192);
    for (std::size_t i = 0; i < 192; ++i) want[i] = isa[i] / itn[i];
    expect_near(iir, want, 1e-9, "iir");
    for (std::size_t i = 0; i < 192; ++i) want[i] = cms[i] / itn[i];
    expect_near(id8, want, 1e-9, "id8");
    EXPECT_EQ(dir.exists("t.ils"), ind);
    EXPECT_EQ(dir.exists("t.iao"), ind);
  }
}

// The indirect outlier factors are the aggregate over the sum of the
// components with their kept-in outliers taken out: with y the components'
// series (A 1) and LS, AO their own regARIMA factors, A 8.ILS = (y1 + y2) /
// (y1 / LS1 + y2) and A 8.IAO = (y1 + y2) / (y1 / AO1 + y2 / AO2).  The
// factors of the components come from twin runs of the same models with
// the effects applied (the model estimate does not depend on noapply),
// saved by the regression spec.  The components' own adjustments keep the
// outliers in: their D 11 are those of runs without the outliers' factors
// (the same model with noapply and no composite).
TEST(IndirectE2E, OutlierFactorsAreTheComponentsOwn) {
  for (bool additive : {false, true}) {
    SCOPED_TRACE(additive ? "no transformation, additive" : "logarithm, multiplicative");
    hvtest::TempDir dir;
    outlier_fixtures(dir, std::string("composite{ name=\"t\" save=(cms ils iao) }\ntessel{ mode=") +
                              (additive ? "add" : "mult") + " }\n");
    auto edit = [&](const std::string& from, const std::string& spc, const std::string& to,
                    const std::string& out) {
      std::string s = dir.read(spc + ".spc");
      const std::size_t p = s.find(from);
      ASSERT_NE(p, std::string::npos) << from;
      s.replace(p, from.size(), to);
      dir.write(out + ".spc", s);
    };
    if (additive)
      for (const char* c : {"u", "n"}) {
        edit("transform{ function=log }\n", c, "", c);
        edit("mode=mult", c, "mode=add", c);
      }
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("t.err");
    edit(" noapply=(ls ao) }", "u", " save=(ls ao) }", "ux");
    edit(" noapply=ao }", "n", " save=ao }", "nx");
    for (const char* c : {"ux", "nx"}) {
      const hvtest::RunResult rr = dir.run({c});
      ASSERT_EQ(rr.status, 0) << rr.screen << dir.read(std::string(c) + ".err");
    }
    const std::vector<double> y1 = file_values(dir, "u.a1"), y2 = file_values(dir, "n.a1");
    const std::vector<double> ls1 = file_values(dir, "ux.ls"), ao1 = file_values(dir, "ux.ao");
    const std::vector<double> ao2 = file_values(dir, "nx.ao");
    ASSERT_EQ(y1.size(), 192u);
    ASSERT_EQ(ls1.size(), 192u);
    std::vector<double> ils(192), iao(192);
    for (std::size_t i = 0; i < 192; ++i) {
      if (additive) {
        ils[i] = ls1[i];
        iao[i] = ao1[i] + ao2[i];
      } else {
        ils[i] = (y1[i] + y2[i]) / (y1[i] / ls1[i] + y2[i]);
        iao[i] = (y1[i] + y2[i]) / (y1[i] / ao1[i] + y2[i] / ao2[i]);
      }
    }
    // Not a neutral table: the level shift moves every month before 1974,
    // the outlier of the second component its February 1972.
    const double neutral = additive ? 0.0 : 1.0;
    ASSERT_GT(std::fabs(ils[0] - neutral), 1e-3);
    ASSERT_GT(std::fabs(iao[37] - neutral), 1e-4);
    const double tol = 1e-12 * (additive ? 1e3 : 1.0);
    auto near = [&](const std::vector<double>& got, const std::vector<double>& want, const char* what) {
      ASSERT_EQ(got.size(), want.size()) << what;
      for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], want[i], tol * (std::fabs(want[i]) + 1.0)) << what << " at " << i + 1;
    };
    near(file_values(dir, "t.ils"), ils, "ils");
    near(file_values(dir, "t.iao"), iao, "iao");
    // The components' adjustments are untouched by the composite: the same
    // specs run alone (no comptype) give the same D 11.
    for (const char* c : {"u", "n"}) {
      edit(" comptype=add", c, "", std::string(c) + "s");
      const hvtest::RunResult rr = dir.run({std::string(c) + "s"});
      ASSERT_EQ(rr.status, 0) << rr.screen;
      EXPECT_EQ(file_values(dir, std::string(c) + "s.d11"), file_values(dir, std::string(c) + ".d11")) << c;
    }
  }
}

// The direct trend of the indirect adjustment starts from the 13-term
// filter (5-term quarterly) and takes the length its I/C ratio picks,
// keyed "indtrendma: ", whatever trendma the aggregate's own adjustment
// used.  Quarterly: UK gas consumption with quarterly means of the
// Nottingham temperatures (nottem_q.dat, taken as from 1969).
TEST(IndirectE2E, HendersonLengthOfTheDirectTrend) {
  struct Case {
    const char* what;
    int sp;
    const char* trendma;
  };
  for (const Case& k : {Case{"monthly", 12, ""}, Case{"monthly, trendma=9", 12, " trendma=9"},
                        Case{"quarterly", 4, ""}, Case{"quarterly, trendma=7", 4, " trendma=7"}}) {
    SCOPED_TRACE(k.what);
    hvtest::TempDir dir;
    if (k.sp == 12) {
      fixtures(dir, "");
    } else {
      dir.fixture("series/ukgas.dat", "ukgas.dat");
      dir.fixture("composite/nottem_q.dat", "nottem_q.dat");
      for (const char* d : {"ukgas", "nottem_q"})
        dir.write(std::string(d).substr(0, 1) + "q.spc",
                  std::string("series{ file=\"") + d + ".dat\" start=" + (d[0] == 'u' ? "1960.1" : "1969.1") +
                      " period=4 span=(1969.1,1984.4) comptype=add }\ntessel{ mode=mult }\n");
      dir.write("c.mta", "uq\nnq\nitotal\n");
    }
    dir.write("itotal.spc", std::string("composite{ name=\"total\" }\ntessel{ mode=mult save=d11") + k.trendma +
                                " }\n");
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    const std::vector<double> d11 = file_values(dir, "itotal.d11");
    ASSERT_EQ(d11.size(), k.sp == 12 ? 192u : 64u);
    EXPECT_EQ(key_int(dir.read("itotal.udg"), "indtrendma: "), chosen_length(d11, k.sp));
  }
}

// Regression forcing of the indirect series: the forced yearly totals are
// the aggregate's; cri holds the change per position (ratio or
// difference of the forced and unforced indirect series), rri the change
// of each complete forcing year's total spread over its periods (0
// outside complete years).
TEST(IndirectE2E, RegressionForcingSavesItsChangeTables) {
  struct Case {
    const char* force;
    bool ratio;
    int start;  // first month of a forcing year
  };
  for (const Case& k : {Case{"force{ type=regress start=apr }", true, 4},
                        Case{"force{ type=regress mode=diff lambda=1 rho=0.8 }", false, 1},
                        Case{"force{ type=regress rho=1 start=oct }", true, 10}}) {
    SCOPED_TRACE(k.force);
    hvtest::TempDir dir;
    fixtures(dir, "composite{ name=\"total\" save=(cms isa iaa cri rri) }\ntessel{ mode=mult }\n" +
                      std::string(k.force) + "\n");
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    const std::vector<double> cms = file_values(dir, "itotal.cms"), isa = file_values(dir, "itotal.isa");
    const std::vector<double> iaa = file_values(dir, "itotal.iaa");
    const std::vector<double> cri = file_values(dir, "itotal.cri"), rri = file_values(dir, "itotal.rri");
    ASSERT_EQ(iaa.size(), 192u);
    ASSERT_EQ(cri.size(), 192u);
    ASSERT_EQ(rri.size(), 192u);
    EXPECT_EQ(hvtest::fields(dir.read("itotal.cri"), 2).front()[0], "196901");
    const std::size_t h = static_cast<std::size_t>(k.start - 1);
    std::vector<double> cr(192), rr(192, 0.0);
    for (std::size_t i = 0; i < 192; ++i) cr[i] = k.ratio ? iaa[i] / isa[i] - 1.0 : iaa[i] - isa[i];
    for (std::size_t y = h; y + 12 <= 192; y += 12) {
      double tt = 0.0, xx = 0.0, ff = 0.0;
      for (std::size_t i = y; i < y + 12; ++i) {
        tt += cms[i];
        xx += isa[i];
        ff += iaa[i];
      }
      EXPECT_NEAR(ff, tt, 1e-9 * tt) << "year from " << y + 1;
      for (std::size_t i = y; i < y + 12; ++i) rr[i] = k.ratio ? tt / xx - 1.0 : (tt - xx) / 12.0;
    }
    for (std::size_t i = 0; i < 192; ++i) {
      EXPECT_NEAR(cri[i], cr[i], 1e-9 * (k.ratio ? 1.0 : std::fabs(isa[i]))) << "cri " << i + 1;
      EXPECT_NEAR(rri[i], rr[i], 1e-9 * (k.ratio ? 1.0 : std::fabs(isa[i]))) << "rri " << i + 1;
    }
    // The change is not nothing (the direct and indirect totals differ).
    EXPECT_GT(std::fabs(rr[100]), 1e-6);
  }
}

// Rounding of the indirect series: the unforced indirect adjusted series
// is rounded to the composite's decimals so that each calendar year's
// rounded values add up to its rounded total, and no value moves by more
// than a unit and a half of the last decimal; with forcing, still the
// unforced series (its yearly totals, not the forced ones), and its
// caption says no more than that (the direct D 11.R, rounded from the
// forced series, says so).
TEST(IndirectE2E, RoundingKeepsTheYearlyTotalsOfTheUnforcedSeries) {
  struct Case {
    const char* spec;
    int decimals;
  };
  for (const Case& k : {Case{"composite{ name=\"total\" save=(isa irn) }\ntessel{ mode=mult }\n"
                             "force{ round=yes }\n", 0},
                        Case{"composite{ name=\"total\" decimals=1 save=(isa irn iaa) }\ntessel{ mode=mult }\n"
                             "force{ type=denton round=yes }\n", 1}}) {
    SCOPED_TRACE(k.spec);
    hvtest::TempDir dir;
    fixtures(dir, k.spec);
    const hvtest::RunResult r = dir.run({"-m", "c", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
    const std::vector<double> isa = file_values(dir, "itotal.isa"), irn = file_values(dir, "itotal.irn");
    ASSERT_EQ(irn.size(), 192u);
    const std::string out = dir.read("itotal.out");
    EXPECT_TRUE(has(out, "\n D 11.R  Rounded indirect final seasonally adjusted series\n")) << out;
    const bool forced = std::string(k.spec).find("denton") != std::string::npos;
    EXPECT_EQ(has(out, "\n D 11.R  Rounded final seasonally adjusted series with forced yearly totals\n"), forced);
    const double s = std::pow(10.0, k.decimals);
    for (std::size_t y = 0; y < 192; y += 12) {
      double want = 0.0, got = 0.0;
      for (std::size_t i = y; i < y + 12; ++i) {
        want += s * isa[i];
        got += s * irn[i];
        EXPECT_NEAR(s * irn[i], std::round(s * irn[i]), 1e-6) << i + 1;
        EXPECT_LE(std::fabs(s * (irn[i] - isa[i])), 1.5 + 1e-9) << i + 1;
      }
      EXPECT_NEAR(got, std::floor(want + 0.5), 1e-6) << "year from " << y + 1;
    }
  }
}

}  // namespace

namespace {

// A composite of one component (weight 1, add) whose model has a level
// shift and an additive outlier applied in its preadjustment: the
// indirect adjusted series is the component's D 11, and its seasonal and
// combined factors are the component's D 10 and D 16, the effects staying
// where the component's own tables keep them (in the adjusted series, or
// out of it with final=).  Were the effects taken out of the aggregate
// once too often, or once where the adjusted series keeps them, the
// indirect factors before 1983 would be the component's over the level
// shift (a factor of 1.28 in logs) and at 1979.Jun over the outlier.
TEST(IndirectE2E, OneComponentWithOutliersKeepsItsFactors) {
  struct Case {
    const char* what;
    const char* transform;
    const char* mode;
    const char* final;
  };
  for (const Case& k : {Case{"logarithm, multiplicative", "transform{ function=log }\n", "mult", ""},
                        Case{"additive", "", "add", ""},
                        Case{"final=(ls ao)", "transform{ function=log }\n", "mult", " final=(ls ao)"}}) {
    SCOPED_TRACE(k.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
    dir.write("c1.spc", std::string("series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 comptype=add }\n") +
                            k.transform + "regression{ variables=(ls1983.Feb ao1979.Jun) save=(ls ao) }\n"
                            "arima{ model=(0 1 1)(0 1 1) }\ntessel{ mode=" + k.mode + k.final +
                            " save=(d10 d11 d16) }\n");
    dir.write("t.spc", std::string("composite{ name=\"t\" save=(isa isf iaf) }\ntessel{ mode=") + k.mode + " }\n");
    dir.write("c.mta", "c1\nt\n");
    const hvtest::RunResult r = dir.run({"-m", "c"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("t.err");
    const std::vector<double> d10 = file_values(dir, "c1.d10"), ls = file_values(dir, "c1.ls");
    const std::vector<double> ao = file_values(dir, "c1.ao");
    ASSERT_EQ(d10.size(), 192u);
    ASSERT_EQ(ls.size(), 192u);
    // The effects are not neutral where the test looks.
    const double neutral = std::string(k.mode) == "add" ? 0.0 : 1.0;
    ASSERT_GT(std::fabs(ls[107] - neutral), 1e-2);  // 1977.Dec
    ASSERT_GT(std::fabs(ao[125] - neutral), 1e-2);  // 1979.Jun
    expect_near(file_values(dir, "t.isa"), file_values(dir, "c1.d11"), 1e-12, "isa");
    expect_near(file_values(dir, "t.isf"), d10, 1e-12, "isf");
    expect_near(file_values(dir, "t.iaf"), file_values(dir, "c1.d16"), 1e-12, "iaf");
  }
}

}  // namespace
