// The automdl procedure from the specification to the files: the tables,
// keys and log lines of a selection on the simulated series of
// tests/fixtures/automdl (their README gives the simulating models), the
// outlier search inside it, acceptdefault, fixed differencing, the
// forecast check and a fit that cannot converge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The value of a diagnostics key ("key: value"); "?" when it is absent.
std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ": ", 0) == 0) return l.substr(k.size() + 2);
  return "?";
}

struct Amdrun {
  int status = 0;
  std::string out, err, udg, log;
  bool aoh = false, oit = false;
};

Amdrun run(const std::string& data, const std::string& body, const std::vector<std::string>& args = {"a", "-s"}) {
  hvtest::TempDir dir;
  dir.fixture(data, "c.dat");
  dir.write("a.spc", "series{ title=\"simulated\" file=\"c.dat\" start=1990.1 period=12 }\n"
                     "transform{ function=log }\n" + body);
  const hvtest::RunResult r = dir.run(args);
  Amdrun x;
  x.status = r.status;
  x.out = dir.read("a.out");
  x.err = dir.read("a.err");
  if (dir.exists("a.udg")) x.udg = dir.read("a.udg");
  if (dir.exists("a.log")) x.log = dir.read("a.log");
  x.aoh = dir.exists("a.aoh");
  x.oit = dir.exists("a.oit");
  return x;
}

const char* AIRLINE = "automdl/otlclean.dat";  // log airline, theta 0.5, Theta 0.6
const char* ARSMA = "automdl/arsma.dat";       // log (1 0 0)(0 1 1), phi 0.7, Theta 0.6
const char* PLANT = "automdl/otlplant.dat";    // the airline with AO, LS and TC planted

// The simulated airline: the tables of the selection as laid out and its
// keys; the (1 0 0)(0 1 1) series is identified as simulated.
TEST(AutomdE2E, AirlineTablesAndKeys) {
  const Amdrun r = run(AIRLINE, "automdl{ print=all savelog=(mean finalunitroot automodel) }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string title = "\n" + std::string(24, ' ') + "Automatic ARIMA Model Selection\n";
  EXPECT_TRUE(has(r.out, title)) << r.out;
  for (const char* l : {"\n     Maximum order for regular ARMA parameters :   2\n",
                        "\n     Maximum order for seasonal ARMA parameters :   1\n",
                        "\n     Maximum order for regular differencing :   2\n",
                        "\n     Maximum order for seasonal differencing :   1\n",
                        "  Procedure based closely on Zindo method \n",
                        "\n  Final Checks for Identified Model\n",
                        "\n  Checking for Unit Roots.\n   No unit roots found.\n",
                        "   Nonseasonal MA not within  0.001 of 1.0 - model passes test.\n",
                        "\n  Checking for insignificant ARMA coefficients.\n",
                        "\n  Final automatic model choice : (0 1 1)(0 1 1)\n",
                        "   End of automatic model selection procedure.\n", "Best Five ARIMA Models"})
    EXPECT_TRUE(has(r.out, l)) << l;
  const std::vector<std::pair<const char*, const char*>> keys = {
      {"automodeltype", "automdl"}, {"maxorder", "    2    1"}, {"maxdiff", "    2    1"},
      {"acceptdefault", "no"},      {"checkmu", "yes"},        {"balanced", "no"},
      {"mixed", "yes"},             {"exactdiff", "first"},    {"automdl.first", "(0 1 1)(0 1 1)"},
      {"finalur", "none"},          {"automean", "no"},        {"idnonseasonaldiff", "    1"},
      {"idseasonaldiff", "    1"},  {"automdl", "(0 1 1)(0 1 1)"}, {"arimamdl", "(0 1 1)(0 1 1)"},
      {"maxiter", "  1500"}};
  for (const auto& [k, v] : keys) EXPECT_EQ(key(r.udg, k), v) << k;
  EXPECT_TRUE(has(r.log, " Unit roots in final model : none\n")) << r.log;
  EXPECT_TRUE(has(r.log, "\nautomean: not significant.\n")) << r.log;
  EXPECT_TRUE(has(r.log, "     Automatic model chosen : (0 1 1)(0 1 1)\n")) << r.log;
  // Wide output moves the title to column 51.
  const Amdrun w = run(AIRLINE, "automdl{ print=header }\n", {"a", "-w"});
  EXPECT_TRUE(has(w.out, "\n" + std::string(50, ' ') + "Automatic ARIMA Model Selection\n"));

  const Amdrun a = run(ARSMA, "automdl{ print=all }\n");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_TRUE(has(a.out, "\n  Final automatic model choice : (1 0 0)(0 1 1)\n"));
  EXPECT_EQ(key(a.udg, "automdl"), "(1 0 0)(0 1 1)");
  EXPECT_EQ(key(a.udg, "idnonseasonaldiff"), "    0");
  EXPECT_EQ(key(a.udg, "idseasonaldiff"), "    1");
}

// The outlier search inside the selection finds the three planted
// outliers and keeps the airline model; the default critical values are
// marked "*", a user's value kept unchanged a blank.  Without an outlier
// spec no outlier can enter and the outlier tables are neither printed
// nor saved.
TEST(AutomdE2E, OutliersInsideTheSelection) {
  const Amdrun r = run(PLANT, "automdl{ }\noutlier{ types=all }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(key(r.udg, "automdl"), "(0 1 1)(0 1 1)");
  EXPECT_EQ(key(r.udg, "autoout"), " 3");
  for (const char* o : {"AO1995.Mar", "LS1999.Jul", "TC2003.Nov"}) EXPECT_TRUE(has(r.out, o)) << o;
  EXPECT_EQ(key(r.udg, "aocrit"), " 3.992 *");
  EXPECT_EQ(key(r.udg, "reducecv"), "  0.142860");
  const Amdrun k = run(PLANT, "automdl{ }\noutlier{ types=all critical=4.5 }\n");
  ASSERT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(key(k.udg, "aocrit"), " 4.500  ");
  EXPECT_EQ(key(k.udg, "tccrit"), " 4.500  ");
  // Without TC the residuals of the first pass fail the Ljung-Box check
  // (limit 0.95 + 0.025): the critical values are lowered by reducecv,
  // 4.5 - 0.14286 * 4.5 and 4.0 - 0.14286 * 4.0, and marked "-".
  const Amdrun u = run(PLANT, "automdl{ print=all }\noutlier{ types=(ao ls) critical=(4.5 4.0) }\n");
  ASSERT_EQ(u.status, 0) << u.err;
  EXPECT_TRUE(has(u.out, "\n  which is greater than the acceptance limit,     0.9750.\n")) << u.out;
  EXPECT_TRUE(has(u.out, "\n  Automatic outlier identification will be redone.\n\n"
                         "    Critical Value for AO outlier id changed to:        3.857\n"
                         "    Critical Value for LS outlier id changed to:        3.429\n"));
  EXPECT_EQ(key(u.udg, "aocrit"), " 3.857 -");
  EXPECT_EQ(key(u.udg, "lscrit"), " 3.429 -");
  EXPECT_EQ(key(u.udg, "tccrit"), "?");

  const Amdrun n = run(PLANT, "automdl{ print=all }\n");
  ASSERT_EQ(n.status, 0) << n.err;
  EXPECT_FALSE(has(n.out, "Automatically Identified Outliers"));
  EXPECT_FALSE(has(n.out, "OUTLIER DETECTION"));
  EXPECT_FALSE(has(n.out, "Critical |t|"));
  EXPECT_EQ(key(n.udg, "aocrit"), "?");
  EXPECT_FALSE(n.aoh);
  EXPECT_FALSE(n.oit);
}

// acceptdefault: the default model's residuals pass, no pass runs;
// fixed differencing: its lines, no residual-mean check, no keys of the
// identified differencing.
TEST(AutomdE2E, AcceptDefaultAndFixedDifferencing) {
  const Amdrun a = run(AIRLINE, "automdl{ print=all acceptdefault=yes }\n");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_TRUE(has(a.out, "\n     Default model will be accepted if residuals pass Ljung-Box test\n"));
  EXPECT_FALSE(has(a.out, "Best Five ARIMA Models"));
  EXPECT_FALSE(has(a.out, "Final Checks for Identified Model"));
  EXPECT_TRUE(has(a.out, "\n  Final automatic model choice : (0 1 1)(0 1 1)\n"));
  EXPECT_EQ(key(a.udg, "acceptdefault"), "yes");
  EXPECT_EQ(key(a.udg, "automdl.first"), "?");
  EXPECT_EQ(key(a.udg, "automean"), "no");
  EXPECT_EQ(key(a.udg, "idnonseasonaldiff"), "    1");

  const Amdrun d = run(AIRLINE, "automdl{ print=all diff=(1 1) }\n");
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_TRUE(has(d.out, "\n     Regular differencing set to   1\n"));
  EXPECT_TRUE(has(d.out, "\n     Seasonal differencing set to   1\n"));
  EXPECT_FALSE(has(d.out, "T-statistic for residual mean"));
  EXPECT_EQ(key(d.udg, "diff"), "    1    1");
  EXPECT_EQ(key(d.udg, "maxdiff"), "?");
  EXPECT_EQ(key(d.udg, "idnonseasonaldiff"), "?");
  EXPECT_EQ(key(d.udg, "automdl"), "(0 1 1)(0 1 1)");
}

// rejectfcst: a three-year forecast error above fcstlim leaves the run
// without forecasts; below it they stay.
TEST(AutomdE2E, ForecastCheck) {
  const std::string tail = "forecast{ maxlead=12 }\ntessel{ }\n";
  const Amdrun r = run(AIRLINE, "automdl{ rejectfcst=yes fcstlim=0.5 }\n" + tail);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n  Number of forecasts/backcasts set to zero because forecast error for the\n"
                         "   model identified,      1.881, is greater than      0.500.\n"))
      << r.out;
  EXPECT_EQ(key(r.udg, "rejectfcst"), "yes");
  EXPECT_EQ(key(r.udg, "fcstlim"), "      0.5000");
  EXPECT_EQ(key(r.udg, "mape3yr"), "      1.8812");
  EXPECT_EQ(key(r.udg, "fcstrejected"), "yes");
  EXPECT_FALSE(has(r.out, "Forecasts and Standard Errors"));
  const Amdrun k = run(AIRLINE, "automdl{ rejectfcst=yes }\n" + tail);
  ASSERT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(key(k.udg, "fcstrejected"), "no");
  EXPECT_TRUE(has(k.out, "Forecasts and Standard Errors"));
}

// A fit of the selection that cannot converge ends the run with the
// selection's ERROR.
TEST(AutomdE2E, FitThatCannotConvergeEndsTheRun) {
  const Amdrun r = run(AIRLINE, "automdl{ }\nestimate{ maxiter=2 }\n", {"a"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, "\n ERROR: Estimation failed to converge during the automatic model\n"
                         "        identification procedure.\n"))
      << r.err;
}

}  // namespace
