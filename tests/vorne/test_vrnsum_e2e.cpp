// The module's summary files end to end: the heads of the decomposition
// tables and the spectral part of a series' ".sum" by period, the
// rejected and the changed decomposition of a model whose irregular
// spectrum would be negative, and the run summary of a metafile whose
// series went through the decomposition.  Expected lines are built here
// from the layouts of the tables (blanks counted out), never pasted from a
// run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Lines = std::vector<std::string>;

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::size_t find(const Lines& l, const std::string& x, std::size_t from = 0) {
  for (std::size_t i = from; i < l.size(); ++i)
    if (l[i] == x) return i;
  return l.size();
}
// The lines of `want` at l[at], one by one.
void expect_at(const Lines& l, std::size_t at, const Lines& want, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_LE(at + want.size(), l.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(l[at + k], want[k]) << k;
}

const Lines GENERAL = {
    b(3) + "Decomposition : General",
    "",
    "",
    b(5) + "Pread." + b(1) + "Model" + b(3) + "Approx." + b(15) + "Model" + b(17) + "SD(a)" + b(4) +
        "SEAS_NP(a)" + b(5) + "Spectr." + b(1) + "Check" + b(2) + "Check" + b(5) + "Determ.",
    b(12) + "Changed" + b(1) + "to NA" + b(63) + "Factor" + b(2) + "on ACF" + b(1) + "on CCF" +
        b(2) + "Comp. Modif.",
    b(28) + "m" + b(4) + "p" + b(4) + "d" + b(4) + "q" + b(4) + "bp" + b(4) + "bd" + b(4) + "bq" +
        b(48) + "TC" + b(1) + "S" + b(1) + "U" + b(1) + "TRANS" + b(1) + "SA",
};
const Lines PROPERTIES = {
    b(3) + "Decomposition : Properties",
    "",
    b(17) + "Convergence" + b(23) + "Signif. Stoch." + b(21) + "DAA",
    b(19) + "(in %)" + b(26) + "Season. (95%)",
    b(11) + "1Y" + b(17) + "5Y",
    b(8) + "TC" + b(8) + "SA" + b(8) + "TC" + b(8) + "SA" + b(8) + "Hist." + b(5) + "Prel." + b(5) +
        "Fore." + b(11) + "TC" + b(8) + "SA",
};
const Lines LEGEND = {
    " AT : peaks detected in AR(30) and using Tukey spectrum estimator",
    " A- : only peaks detected in AR(30) spectrum estimator",
    " -T : only peaks detected using Tukey estimator spectrum",
    " -- : No peaks detected in AR(30) nor using Tukey spectrum estimator",
};
const char* const NAMES[3] = {"Seasonally adjusted series", "Trend-Cycle component",
                              "Irregular   component"};

// A row of the peaks table: the 26-character name, six seasonal codes and
// the trading-day code.
std::string pkrow(const std::string& name, const std::vector<std::string>& codes) {
  std::string r = " " + name + b(26 - static_cast<int>(name.size())) + b(4);
  for (int k = 0; k < 6; ++k) r += codes[static_cast<std::size_t>(k)] + b(5);
  return r + b(3) + codes[6];
}
// The seven codes of a row written in that layout (from columns 32, 39,
// ..., 67, and 77).
std::vector<std::string> codes_of(const std::string& row) {
  std::vector<std::string> c;
  for (std::size_t k = 0; k < 6; ++k) c.push_back(row.size() >= 33 + 7 * k ? row.substr(31 + 7 * k, 2) : "");
  c.push_back(row.size() >= 78 ? row.substr(76, 2) : "");
  return c;
}

// The verdict block on residual seasonality as the summary file carries
// it: the three kinds of evidence, then the verdict.
Lines verdict_block(const Lines& l, std::size_t at) {
  return Lines(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(std::min(at + 10, l.size())));
}
void expect_verdict(const Lines& l, std::size_t at) {
  SCOPED_TRACE("verdict");
  ASSERT_LE(at + 10, l.size());
  const Lines v = verdict_block(l, at);
  EXPECT_EQ(v[0], "");
  EXPECT_EQ(v[1], "");
  EXPECT_EQ(v[2], "Overall test for residual seasonality ");
  EXPECT_EQ(v[3], "");
  EXPECT_EQ(v[4], "");
  const char* heads[3] = {"  Autocorrelation function evidence : ",
                          "  Non-parametric evidence           : ",
                          "  Spectral evidence                 : "};
  for (int k = 0; k < 3; ++k) {
    const std::string& x = v[static_cast<std::size_t>(5 + k)];
    EXPECT_TRUE(x == std::string(heads[k]) + "YES" || x == std::string(heads[k]) + "NO ") << x;
  }
  EXPECT_EQ(v[8], "");
  EXPECT_TRUE(v[9] == " No residual seasonality detected in seasonally adjusted series" ||
              v[9] == " Mild evidence of residual seasonality detected in seasonally adjusted series" ||
              v[9] == " Residual seasonality detected in seasonally adjusted series")
      << v[9];
}

const char* const AIRLINE =
    "series{ title=\"Vorne airline\" start=1990.1 period=12 file=\"a.dat\" }\n"
    "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ }\n";

// The heads of both tables for every period; the peaks table (short form,
// no spectral evidence) only for monthly series, the verdict on residual
// seasonality for monthly and quarterly ones, neither for a period of 6.
// The report itself carries the long form of the peaks table with the
// same rows.
TEST(VrnsumE2E, SummaryFileHeadsAndSpectralPartByPeriod) {
  struct Case {
    const char* what;
    const char* data;
    std::string spc;
    bool peaks, verdict;
  } cases[] = {
      {"monthly", "series/vorne_airline.dat", AIRLINE, true, true},
      {"quarterly", "series/ukgas.dat",
       "series{ start=1960.1 period=4 file=\"a.dat\" }\ntransform{ function=log }\n"
       "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n",
       false, true},
      {"period 6", "series/ukdriverdeaths.dat",
       "series{ start=1969.1 period=6 file=\"a.dat\" }\ntransform{ function=log }\n"
       "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n",
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture(c.data, "a.dat");
    dir.write("x.spc", c.spc);
    const hvtest::RunResult r = dir.run({"x", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("x.err");
    const std::string sum = dir.read("x.sum"), out = dir.read("x.out");
    const Lines l = hvtest::lines(sum), o = hvtest::lines(out);
    const std::size_t g = find(l, GENERAL[0]);
    ASSERT_LT(g, l.size()) << sum;
    expect_at(l, g, GENERAL, "general");
    if (c.peaks) {
      // The log airline with the host's fixed (1 - 0.4B)(1 - 0.6B^12): the
      // innovation deviations of trend-cycle, seasonal, transitory,
      // irregular and SA series are SD(a) times the square roots of the
      // canonical components' variances, 0.240272, 0.210424, 0, 0.560035
      // and 0.811922 (computed apart from this program for the model).
      std::istringstream gr(l[g + GENERAL.size()]);
      std::vector<std::string> w;
      for (std::string t; gr >> t;) w.push_back(t);
      ASSERT_GE(w.size(), 11u);
      const double sda = std::stod(w[10]);
      const std::size_t se = find(l, "   Decomposition : Standard Errors", g);
      ASSERT_LT(se + 5, l.size());
      std::istringstream sr(l[se + 5]);
      std::vector<double> v;
      for (double x; sr >> x;) v.push_back(x);
      ASSERT_EQ(v.size(), 9u) << l[se + 5];
      const double ratio[5] = {0.240272, 0.210424, 0.0, 0.560035, 0.811922};
      for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(v[k], sda * ratio[k], 1e-3 * sda) << k;
    }
    const std::size_t p = find(l, PROPERTIES[0], g);
    ASSERT_LT(p, l.size()) << sum;
    expect_at(l, p, PROPERTIES, "properties");
    // Two empty lines before the properties head.
    EXPECT_EQ(l[p - 1], "");
    EXPECT_EQ(l[p - 2], "");
    const std::size_t row = p + PROPERTIES.size();  // the properties row
    std::size_t next = row + 1;
    EXPECT_FALSE(has(sum, "SPECTRAL DIAGNOSTICS")) << "the long form stays in the report";
    EXPECT_FALSE(has(sum, "B. STOCHASTIC SEASONALITY"));
    EXPECT_FALSE(has(sum, "C. TRADING DAY EFFECT"));
    if (c.peaks) {
      // The report's long form gives the rows the summary file repeats.
      const std::size_t a = find(o, "A. STOCHASTIC SEASONAL AND TRADING DAY SPECTRAL PEAKS");
      ASSERT_LT(a + 7, o.size()) << "report without the peaks table";
      EXPECT_EQ(o[a - 3], " SPECTRAL DIAGNOSTICS");
      EXPECT_TRUE(has(out, " B. STOCHASTIC SEASONALITY: SPECTRAL EVIDENCE\n"));
      EXPECT_TRUE(has(out, " C. TRADING DAY EFFECT: SPECTRAL EVIDENCE\n"));
      Lines want = {"", "", "", "   Stochastic seaonal and trading day spectral peaks", "",
                    b(36) + "Frequency (cycles per yer)" + b(14) + "TD",
                    b(29) + "  One    Two   Three  Four   Five    Six  " + b(2) + "(2.1878 rad)"};
      for (int k = 0; k < 3; ++k) {
        const std::vector<std::string> cd = codes_of(o[a + 4 + static_cast<std::size_t>(k)]);
        for (const std::string& x : cd) EXPECT_TRUE(x == "AT" || x == "A-" || x == "-T" || x == "--") << x;
        want.push_back(pkrow(NAMES[k], cd));
      }
      want.push_back("");
      want.insert(want.end(), LEGEND.begin(), LEGEND.end());
      want.push_back("");
      want.push_back("");
      expect_at(l, next, want, "peaks");
      next += want.size();
    } else {
      EXPECT_FALSE(has(sum, "Stochastic seaonal and trading day spectral peaks"));
      EXPECT_FALSE(has(out, "SPECTRAL DIAGNOSTICS"));
    }
    if (c.verdict) {
      expect_verdict(l, next);
      next += 10;
    } else {
      EXPECT_FALSE(has(sum, "Overall test for residual seasonality"));
    }
    // A default decomposition composes no component formula: no heading
    // stands over nothing, the file ends with the three empty lines.
    expect_at(l, next, {"", "", ""}, "end");
    EXPECT_EQ(l.size(), next + 3) << sum;
    EXPECT_FALSE(has(sum, " Model for the components:")) << sum;
  }
}

// With noadmiss the decomposition composes the component formulas: the
// heading, then each formula under its label.
TEST(VrnsumE2E, ComponentModelsOnlyWithTheirFormulas) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "a.dat");
  std::string spc = AIRLINE;
  spc.replace(spc.find("vorne{ }"), 8, "vorne{ noadmiss=yes }");
  dir.write("x.spc", spc);
  const hvtest::RunResult r = dir.run({"x"});
  ASSERT_EQ(r.status, 0) << dir.read("x.err");
  const std::string sum = dir.read("x.sum");
  const Lines l = hvtest::lines(sum);
  const std::size_t h = find(l, " Model for the components:");
  ASSERT_LT(h + 4, l.size()) << sum;
  expect_at(l, h + 1, {"", "", "  Trend-cycle:"}, "first formula");
  // The trend-cycle's formula: its unit roots, the symbol and the
  // innovation term.
  EXPECT_NE(l[h + 4].find(" p(t) = "), std::string::npos) << l[h + 4];
  EXPECT_NE(l[h + 4].find("ap(t)~N(0,"), std::string::npos) << l[h + 4];
}

// A model whose irregular spectrum would be negative: without noadmiss the
// decomposition is rejected with its messages (after four empty lines on
// the report and the error file, as a WARNING on the screen, whatever the
// print level) and nothing of it reaches the host, so no note says the
// module used another model; with noadmiss=yes the seasonal MA is dropped,
// the model is changed and approximated, and the changed model is the one
// the summary row and the note report.
TEST(VrnsumE2E, NegativeIrregularSpectrum) {
  const std::string spc =
      "series{ title=\"Vorne negseas\" start=1990.1 period=12 file=\"n.dat\" }\n"
      "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.4f -0.3f) }\n";
  const std::string warn =
      "  WARNING: Decomposition invalid, irregular spectrum negative.\n"
      "           Try another model or, for an approximation, set NOADMISS=YES.\n";
  const std::string other = "NOTE: Model used for VORNE decomposition is different from the model";
  for (const char* vorne : {"vorne{ }\n", "vorne{ out=2 }\n"}) {
    SCOPED_TRACE(vorne);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_negseas.dat", "n.dat");
    dir.write("n.spc", spc + vorne);
    const hvtest::RunResult r = dir.run({"n"});
    EXPECT_EQ(r.status, 0) << dir.read("n.err");
    EXPECT_TRUE(has(r.screen, warn)) << r.screen;
    EXPECT_FALSE(has(r.screen, other)) << r.screen;
    for (const char* f : {"n.out", "n.err"}) {
      SCOPED_TRACE(f);
      const Lines l = hvtest::lines(dir.read(f));
      const std::size_t at = find(l, " DECOMPOSITION INVALID,IRREGULAR SPECTRUM NEGATIVE");
      ASSERT_LT(at + 1, l.size());
      ASSERT_GE(at, 5u);
      EXPECT_EQ(l[at + 1], " TRY ANOTHER MODEL OR, FOR AN APPROXIMATION, SET NOADMISS=YES.");
      for (std::size_t k = 1; k <= 4; ++k) EXPECT_EQ(l[at - k], "") << k;
      EXPECT_NE(l[at - 5], "");
    }
    EXPECT_FALSE(has(dir.read("n.err"), other));
    EXPECT_FALSE(has(dir.read("n.out"), "MODEL CHANGED TO :"));
  }

  hvtest::TempDir dir;
  dir.fixture("series/vorne_negseas.dat", "n.dat");
  dir.write("n.spc", spc + "vorne{ noadmiss=yes }\n");
  const hvtest::RunResult r = dir.run({"n"});
  EXPECT_EQ(r.status, 0) << dir.read("n.err");
  EXPECT_FALSE(has(r.screen, "WARNING: Decomposition invalid")) << r.screen;
  EXPECT_TRUE(has(r.screen, other)) << r.screen;
  const std::string out = dir.read("n.out");
  EXPECT_TRUE(has(out,
                  "  THE MODEL HAS NO ADMISSIBLE DECOMPOSITION\n"
                  "  MODEL CHANGED TO :\n"
                  "  ( 0,  1,  1, )    ( 0,  1,  0 )\n"))
      << out;
  EXPECT_FALSE(has(out, "DECOMPOSITION INVALID,IRREGULAR SPECTRUM NEGATIVE"));
  // The changed model (1 - 0.4B) on (1 - B)(1 - B^12) is accepted; its
  // trend-cycle model and the irregular variance, in units of Var(a),
  // from the model's own partial fractions worked apart from this
  // program: numerator (1, 0.239348, -0.760652), variance 0.0109099;
  // irregular 0.122743.
  {
    const Lines o = hvtest::lines(out);
    const std::size_t t = find(o, " TREND-CYCLE NUMERATOR (MOVING AVERAGE POL.)");
    ASSERT_LT(t + 5, o.size()) << out;
    std::istringstream num(o[t + 1]);
    std::vector<double> th;
    for (double x; num >> x;) th.push_back(x);
    ASSERT_EQ(th.size(), 3u) << o[t + 1];
    EXPECT_NEAR(th[0], 1.0, 1e-5);
    EXPECT_NEAR(th[1], 0.239348, 1e-5);
    EXPECT_NEAR(th[2], -0.760652, 1e-5);
    EXPECT_EQ(o[t + 4], " INNOV. VAR. (*)");
    EXPECT_NEAR(std::stod(o[t + 5]), 0.0109099, 1e-6);
    const std::size_t u = find(o, " IRREGULAR", t);
    ASSERT_LT(u + 1, o.size());
    ASSERT_EQ(o[u + 1].rfind(" VAR. (*)", 0), 0u) << o[u + 1];
    EXPECT_NEAR(std::stod(o[u + 1].substr(9)), 0.122743, 1e-5);
  }
  // The general row of the summary file: preadjusted, changed,
  // approximated, then m p d q bp bd bq of the changed model.
  const Lines l = hvtest::lines(dir.read("n.sum"));
  const std::size_t g = find(l, GENERAL[0]);
  ASSERT_LT(g + GENERAL.size(), l.size());
  std::istringstream s(l[g + GENERAL.size()]);
  std::vector<std::string> w;
  for (std::string t; s >> t;) w.push_back(t);
  ASSERT_GE(w.size(), 10u) << l[g + GENERAL.size()];
  EXPECT_EQ(Lines(w.begin(), w.begin() + 10),
            (Lines{"Y", "Y", "Y", "0", "0", "1", "1", "0", "1", "0"}));
}

// The run summary of a metafile of 26 decomposed monthly series: tables A
// to C, table C counting the series whose own summary file shows each kind
// of evidence; a series of period 6 in the run leaves table C out (the
// residual-seasonality test does not apply to it), and so does a run
// whose series all went round the decomposition (pure moving averages:
// none tested).
TEST(VrnsumE2E, MetafileSummaryTables) {
  const std::string purema =
      "series{ start=1973.1 period=12 file=\"u.dat\" }\nregression{ variables=const }\n"
      "arima{ model=(0 0 1)(0 0 1) }\nvorne{ }\n";
  const std::string six =
      "series{ start=1969.1 period=6 file=\"d.dat\" }\ntransform{ function=log }\n"
      "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n";
  struct Case {
    const char* what;
    std::string last;  // the 26th specification
    std::string rest;  // the 25 others
    bool tablec;
  } cases[] = {{"airline", AIRLINE, AIRLINE, true},
               {"one of period 6", six, AIRLINE, false},
               {"pure MA", purema, purema, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "a.dat");
    dir.fixture("series/usaccdeaths.dat", "u.dat");
    dir.fixture("series/ukdriverdeaths.dat", "d.dat");
    std::string mta;
    for (int i = 1; i <= 26; ++i) {
      const std::string name = "s" + std::to_string(i);
      dir.write(name + ".spc", i == 26 ? c.last : c.rest);
      mta += name + "\n";
    }
    dir.write("runs.mta", mta);
    const hvtest::RunResult r = dir.run({"-m", "runs"});
    ASSERT_EQ(r.status, 0) << r.screen;
    ASSERT_TRUE(dir.exists("runs.sms"));
    const std::string sms = dir.read("runs.sms");
    const Lines l = hvtest::lines(sms);
    EXPECT_TRUE(has(sms, "  Series in file :       26\n")) << sms;
    EXPECT_TRUE(has(sms, "  Series processed :     26\n")) << sms;
    const std::size_t a = find(l, b(4) + "TABLE A : GENERAL");
    ASSERT_LT(a, l.size()) << sms;
    EXPECT_EQ(l[a - 1], "");
    EXPECT_EQ(l[a - 2], "");
    expect_at(l, a + 1, {b(4) + std::string(26, '-'), b(34) + "# of series" + b(4) + "%", b(2) + std::string(50, '-')},
              "table A head");
    const std::size_t tb = find(l, b(4) + "TABLE B: CHECKS");
    ASSERT_LT(tb, l.size()) << sms;
    expect_at(l, tb + 1, {b(4) + std::string(26, '-'), b(42) + "# of series" + b(4) + "%", b(2) + std::string(58, '-')},
              "table B head");
    const std::size_t tc = find(l, b(4) + "TABLE C: RESIDUAL SEASONALITY IN SA SERIES");
    EXPECT_EQ(tc < l.size(), c.tablec) << sms;
    if (!c.tablec) continue;
    // Every series here is the same airline: each kind of evidence counts
    // 0 or all 26 series, as their own summary files say.
    const std::string one = dir.read("s1.sum");
    expect_at(l, tc + 1, {b(4) + std::string(42, '-'), b(35) + "# of series" + b(4) + "%", b(2) + std::string(51, '-')},
              "table C head");
    const char* labels[3] = {"Autocorrelation function evidence ", "Non-Parametric evidence           ",
                             "Espectral evidence                "};
    const char* own[3] = {"  Autocorrelation function evidence : YES", "  Non-parametric evidence           : YES",
                          "  Spectral evidence                 : YES"};
    for (int k = 0; k < 3; ++k) {
      const bool yes = has(one, own[k]);
      const std::string row =
          b(2) + labels[k] + (yes ? "     26    100.00" : "      0      0.00");
      EXPECT_EQ(l[tc + 4 + 2 * static_cast<std::size_t>(k)], row);
      EXPECT_EQ(l[tc + 5 + 2 * static_cast<std::size_t>(k)], b(2) + std::string(51, '-'));
    }
    // Table A: every airline has a seasonal component.
    EXPECT_TRUE(has(sms, "  With seasonal component               26    100.00\n")) << sms;
  }
}

// The module's banner opens its part of the report three times: with -w
// the first in the wide layout (the build text untrimmed), the other two
// narrow; without -w all three narrow.  A single specification run writes
// no run summary, whatever it sent through the module.
TEST(VrnsumE2E, BannerLayoutsAndNoRunSummaryAlone) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "-w" : "narrow");
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "a.dat");
    dir.write("x.spc", AIRLINE);
    std::vector<std::string> args = {"x", "-s"};
    if (wide) args.push_back("-w");
    const hvtest::RunResult r = dir.run(args);
    ASSERT_EQ(r.status, 0) << dir.read("x.err");
    const Lines l = hvtest::lines(dir.read("x.out"));
    std::vector<std::size_t> prog, ver;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].find("PROGRAM VORNE+") != std::string::npos) prog.push_back(i);
      if (l[i].find("VERSION: ") != std::string::npos) ver.push_back(i);
    }
    ASSERT_EQ(prog.size(), 3u);
    ASSERT_EQ(ver.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const bool w = wide && k == 0;
      EXPECT_EQ(l[prog[k]], b(w ? 58 : 38) + "PROGRAM VORNE+") << k;
      EXPECT_EQ(l[prog[k] - 1], "") << k;
      EXPECT_EQ(l[ver[k]].rfind(b(w ? 46 : 16) + "VERSION: ", 0), 0u) << l[ver[k]];
      EXPECT_EQ(l[ver[k] + 1] + l[ver[k] + 2], "") << k;
      EXPECT_LT(prog[k], ver[k]);
      if (k > 0) {
        EXPECT_LT(ver[k - 1], prog[k]);
      }
    }
    // The build text is padded to its full width only in the first.
    EXPECT_GT(l[ver[0]].size(), l[ver[1]].size() + 30);
    EXPECT_EQ(l[ver[1]], l[ver[2]]);
    EXPECT_EQ(l[ver[1]].back(), ')');
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().extension(), ".sms") << e.path();
  }
}

}  // namespace
