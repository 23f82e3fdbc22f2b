// The automatic outlier search from the specification to the files:
// planted outliers found by both methods (tests/fixtures/automdl, whose
// README gives the model and the planted effects), the clean series, the
// default critical values, the report, save files, keys and log lines,
// and the rules of the search on the reference series of car drivers
// killed or seriously injured (log airline model).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The value of a diagnostics key ("key: value"), as text; empty when the
// key is not there.
std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// The last number of the first line that holds what; NAN when none.
double last_number(const std::string& text, const std::string& what) {
  for (const std::string& l : hvtest::lines(text)) {
    if (l.find(what) == std::string::npos) continue;
    std::istringstream s(l.substr(l.find(what) + what.size()));
    double v = NAN, x = NAN;
    std::string w;
    while (s >> w) {
      std::istringstream ws(w);
      if (ws >> x) v = x;
    }
    return v;
  }
  return NAN;
}

// The names of the automatically identified outliers of the final model
// (the otlitr-free count is in the keys): the lines of the estimates
// under the group's title.
std::vector<std::string> found(const std::string& out) {
  std::vector<std::string> v;
  const std::vector<std::string> ls = hvtest::lines(out);
  // The last estimates table holds the final model.
  std::size_t start = 0;
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i] == " Automatically Identified Outliers") start = i + 1;
  for (std::size_t i = start; start > 0 && i < ls.size(); ++i) {
    std::istringstream s(ls[i]);
    std::string name;
    s >> name;
    if (name.size() < 10 || name[0] == '-') break;
    v.push_back(name);
  }
  std::sort(v.begin(), v.end());
  return v;
}

std::string spec(const std::string& file, const std::string& start, const std::string& body) {
  return "series{ title=\"outliers\" file=\"" + file + "\" start=" + start + " period=12 }\n" +
         "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n" + body;
}

struct Outrun {
  int status = 0;
  std::string out, err, udg, log, oit, fts;
};

Outrun run(const std::string& data, const std::string& as, const std::string& start,
        const std::string& body) {
  hvtest::TempDir dir;
  dir.fixture(data, as);
  dir.write("o.spc", spec(as, start, body));
  const hvtest::RunResult r = dir.run({"o", "-s"});
  Outrun x;
  x.status = r.status;
  x.out = dir.read("o.out");
  x.err = dir.read("o.err");
  x.udg = dir.read("o.udg");
  x.log = dir.read("o.log");
  if (dir.exists("o.oit")) x.oit = dir.read("o.oit");
  if (dir.exists("o.fts")) x.fts = dir.read("o.fts");
  return x;
}

Outrun planted(const std::string& body) { return run("automdl/otlplant.dat", "p.dat", "1990.1", body); }
Outrun drivers(const std::string& body) { return run("series/ukdriverdeaths.dat", "u.dat", "1969.1", body); }

const std::vector<std::string> THREE = {"AO1995.Mar", "LS1999.Jul", "TC2003.Nov"};

// The final model of the search on the planted series is the exact
// maximum-likelihood fit of the airline model with the three effects as
// regressors: estimates of R's stats::arima, method "ML" (script otlfit.R
// and figures in the fixtures' README).
TEST(IdotlrE2E, PlantedOutliersEstimatedAsAnIndependentExactFit) {
  const Outrun r = planted("outlier{ types=all critical=5.0 }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const struct {
    const char* key;
    double value;
  } rows[] = {{"AutoOutlier$AO1995.Mar", 0.087193},  {"AutoOutlier$LS1999.Jul", -0.079452},
              {"AutoOutlier$TC2003.Nov", 0.088410},  {"MA$Nonseasonal$01$01", 0.539957},
              {"MA$Seasonal$12$12", 0.639589},       {"variance$mle", 1.108775e-4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    const std::string v = key(r.udg, row.key);
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(std::stod(v), row.value, std::fabs(row.value) * 2e-4);
  }
}

// Both methods find exactly the three planted outliers at a critical
// value of 5; add one needs a pass for each, add all finds them together.
TEST(IdotlrE2E, PlantedOutliersByBothMethods) {
  struct Row {
    const char* method;
    const char* record;  // the diagnostics key of the first addition
    const char* added;
    const char* deleted;
  } rows[] = {{"addone", "otlitr.1.+", "    3", "    0"},
              // Add all takes AO1999.Jun beside the level shift in the
              // same pass; the backward deletion removes it again.
              {"addall", "otlitr.1.1.+", "    4", "    1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    const Outrun r = planted(std::string("outlier{ types=all critical=5.0 method=") + row.method +
                          " print=all }\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(found(r.out), THREE);
    EXPECT_EQ(key(r.udg, "addoutlier"), row.added);
    EXPECT_EQ(key(r.udg, "deloutlier"), row.deleted);
    EXPECT_EQ(key(r.udg, "outlier.ao"), "  1");
    EXPECT_EQ(key(r.udg, "outlier.ls"), "  1");
    EXPECT_EQ(key(r.udg, "outlier.tc"), "  1");
    EXPECT_EQ(key(r.udg, "autoout"), "  3");
    EXPECT_NE(key(r.udg, row.record), "");
    EXPECT_TRUE(has(r.out, "\n No more outliers identified\n"));
    // The table heading of three types: rules of 69 dashes.
    EXPECT_TRUE(has(r.out, "\n " + std::string(69, '-') + "\n  Outlier              " +
                               "          t(AO)           t(LS)           t(TC)\n"));
  }
  // Add one: four passes (the last adds nothing), one Add line for each
  // of the first three, the AO found first listed under the later AO
  // tables as set to zero.
  const Outrun r = planted("outlier{ types=all critical=5.0 print=all }\n");
  EXPECT_EQ(count(r.out, "\n Add\n +"), 3);
  EXPECT_TRUE(has(r.out, " Forward addition pass  4\n"));
  EXPECT_FALSE(has(r.out, " Forward addition pass  5\n"));
  EXPECT_TRUE(has(r.out, "\n     AO Outlier t-values have been set to zero for the following observations:\n"
                         "       1995.Mar\n"));
  // The almost pass (4.5 is not below 2.8) found nothing between 4.5 and 5.
  EXPECT_EQ(key(r.udg, "nalmostout"), "    0");
  EXPECT_FALSE(has(r.udg, "almostoutlier$"));
}

TEST(IdotlrE2E, CleanSeriesHasNoOutliers) {
  const Outrun r = run("automdl/otlclean.dat", "c.dat", "1990.1", "outlier{ types=all critical=5.0 }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n  No All types outliers identified\n\n  Largest outlier t-value : "));
  EXPECT_EQ(key(r.udg, "autoout"), "  0");
  // The README's bound on the clean file.
  EXPECT_LT(std::abs(last_number(r.out, "Largest outlier t-value :")), 4.5);
}

// Without a critical value: the corrected default of 240 observations,
// 3.9915 (3.99 printed, 3.992 keyed), for every type; the planted three are among those found.
TEST(IdotlrE2E, DefaultCriticalValuesAndHeader) {
  const Outrun r = planted("outlier{ types=all }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n OUTLIER DETECTION\n"));
  EXPECT_TRUE(has(r.out, "\n  Types           All types\n  Method            add one\n"
                         "  Critical |t| for AO outliers           3.99\n"
                         "  Critical |t| for LS outliers           3.99\n"
                         "  Critical |t| for TC outliers           3.99\n"));
  const std::vector<std::string> f = found(r.out);
  for (const std::string& n : THREE) EXPECT_NE(std::find(f.begin(), f.end(), n), f.end()) << n;
  EXPECT_EQ(key(r.udg, "aocrit"), "  3.992 *");
}

// The save files and the log of the outliers identified.
TEST(IdotlrE2E, SaveFilesAndLog) {
  const Outrun r = planted("outlier{ types=all critical=5.0 save=(oit fts) savelog=id }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> fts = hvtest::lines(r.fts);
  ASSERT_EQ(fts.size(), 242u);
  EXPECT_EQ(fts[0], "date\tt(AO)\tt(LS)\tt(TC)");
  const std::string d23(23, '-');
  EXPECT_EQ(fts[1], "----\t" + d23 + "\t" + d23 + "\t" + d23);
  EXPECT_EQ(fts[2].substr(0, 7), "199001\t");
  EXPECT_EQ(fts[241].substr(0, 7), "200912\t");
  // An outlier in the model has no test of its type: 0 in its column.
  const std::string mar95 = fts[2 + 62];
  ASSERT_EQ(mar95.substr(0, 7), "199503\t");
  EXPECT_EQ(mar95.substr(7, 22), "+0.000000000000000E+00");
  const std::vector<std::string> oit = hvtest::lines(r.oit);
  ASSERT_EQ(oit.size(), 5u);
  EXPECT_EQ(oit[0], "pass\tio\toutlier\tmedrmse\trmse\tt");
  EXPECT_EQ(oit[1].substr(0, 18), "----\t--\t---------\t");
  EXPECT_EQ(oit[2].substr(0, 15), "1\t+\tAO1995.Mar\t");
  EXPECT_TRUE(has(r.log, "\n \n  Outliers identifed in this run:\n     AO1995.Mar (t="));
  EXPECT_TRUE(has(r.log, "\n   Total number of outliers identified:      3\n"));
}

// Two types: two columns and rules of 53 dashes.
TEST(IdotlrE2E, TwoTypesTwoColumns) {
  const Outrun r = planted("outlier{ types=(ls tc) critical=5.0 print=all }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n  Types           LS and TC\n"));
  EXPECT_TRUE(has(r.out, "\n " + std::string(53, '-') + "\n  Outlier              " +
                             "          t(LS)           t(TC)\n " + std::string(53, '-') + "\n"));
  EXPECT_FALSE(has(r.out, "t(AO)"));
}

// A user AO takes only the AO candidate of its date out: the TC at that
// date is still tested (a nonzero final t-value) and the AO table lists
// the date as set to zero.
TEST(IdotlrE2E, UserOutlierExcludesItsTypeOnly) {
  const Outrun r = planted("regression{ variables=ao1995.Mar }\n"
                        "outlier{ types=all critical=5.0 print=(+tests) save=fts }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(found(r.out), (std::vector<std::string>{"LS1999.Jul", "TC2003.Nov"}));
  EXPECT_TRUE(has(r.out, "\n     AO Outlier t-values have been set to zero for the following observations:\n"
                         "       1995.Mar\n"));
  const std::string mar95 = hvtest::lines(r.fts)[2 + 62];
  EXPECT_EQ(mar95.substr(7, 22), "+0.000000000000000E+00");
  EXPECT_NE(mar95.substr(7 + 23 + 23, 22), "+0.000000000000000E+00");
  EXPECT_EQ(key(r.udg, "outlier.ao"), "  1");
  EXPECT_EQ(key(r.udg, "autoout"), "  2");
}

// The reference series: the default finds nothing but its largest value,
// an almost outlier; a critical value of 3.5 finds exactly that level
// shift, whose t-value in the final model is the one of the fixed-model
// fit with ls1983.Feb; 3.0 lowers the almost values below 2.8, so no
// almost pass follows the outliers found.
TEST(IdotlrE2E, DriversLevelShiftOf1983) {
  {
    const Outrun r = drivers("outlier{ }\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\n  No AO and LS outliers identified\n"));
    EXPECT_TRUE(has(r.out, "  (LS1983.Feb)"));
    EXPECT_NEAR(last_number(r.out, "Largest outlier t-value :"), -3.76, 0.05);
    EXPECT_EQ(key(r.udg, "nalmostout"), "    1");
    EXPECT_TRUE(has(r.udg, "\nalmostoutlier$LS1983.Feb: "));
    EXPECT_EQ(key(r.udg, "almost"), "      0.5000000");
    EXPECT_EQ(key(r.udg, "aocrit"), "  3.948 *");
  }
  {
    const Outrun r = drivers("outlier{ critical=3.5 }\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(found(r.out), std::vector<std::string>{"LS1983.Feb"});
    EXPECT_NEAR(last_number(r.out, "   LS1983.Feb  "), -4.45, 0.01);
    EXPECT_EQ(key(r.udg, "nalmostout"), "    1");
    EXPECT_EQ(key(r.udg, "aocrit"), "  3.500  ");
  }
  {
    const Outrun r = drivers("outlier{ critical=3.0 }\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(key(r.udg, "addoutlier"), "    0");
    EXPECT_EQ(key(r.udg, "nalmostout"), "    0");
  }
}

// Add all takes LS1983.Jan and LS1983.Feb together; refitted with both,
// the January shift's ordinary t-value falls below the critical value
// and the backward deletion removes it.
TEST(IdotlrE2E, BackwardDeletionByTheOrdinaryT) {
  const Outrun r = drivers("outlier{ critical=3.2 method=addall print=all }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(found(r.out), std::vector<std::string>{"LS1983.Feb"});
  EXPECT_EQ(key(r.udg, "addoutlier"), "    2");
  EXPECT_EQ(key(r.udg, "deloutlier"), "    1");
  EXPECT_TRUE(has(r.out, "\n Backward deletion pass  1\n " + std::string(66, '-') + "\n"));
  const double t = last_number(r.out, " -LS1983.Jan");
  EXPECT_LT(std::abs(t), 3.2);
  EXPECT_NE(key(r.udg, "otlitr.1.-"), "");
  // The robust statistic of the pass had passed it.
  EXPECT_GT(std::abs(last_number(r.udg, "otlitr.1.1.+: LS1983.Jan")), 3.2);
}

// Every almost outlier is kept for the keys, past the 80 that an older
// record store held.
TEST(IdotlrE2E, AlmostOutliersPastEighty) {
  const Outrun r = run("automdl/otlclean.dat", "c.dat", "1990.1",
                    "outlier{ types=all critical=5.0 almost=4.7 }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const int n = std::stoi(key(r.udg, "nalmostout"));
  EXPECT_GT(n, 80);
  EXPECT_EQ(count(r.udg, "\nalmostoutlier$"), n);
}

// A span of one observation: the corrected default is the normal point
// 1.96 and the level shift is dropped from the search; the Ljung value
// cannot be derived and the run fails with its message.
TEST(IdotlrE2E, OneObservationSpan) {
  const Outrun c = drivers("outlier{ span=(1980.Jan,1980.Jan) }\n");
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_TRUE(has(c.out, "\n  Observations          1\n  Types           AO only\n  Method            add one\n"
                         "  Critical |t| for AO outliers           1.96\n"));
  EXPECT_FALSE(has(c.out, "Critical |t| for LS"));
  EXPECT_TRUE(has(c.out, "\n  No AO only outliers identified\n\n  Largest outlier t-value : "));
  const Outrun l = drivers("outlier{ span=(1980.Jan,1980.Jan) defaultcritical=ljung }\n");
  EXPECT_EQ(l.status, 1);
  EXPECT_TRUE(has(l.err, " ERROR: Default outlier critical value cannot be derived for an outlier\n"
                         "        span of one observation.  Either use the critical argument to\n"
                         "        set the outlier critical value, or change thesetting of the\n"
                         "        defaultcritical argument.\n"));
  EXPECT_FALSE(has(l.out, "OUTLIER DETECTION"));
}

// With AO and LS searched no level shift is tested at the first, second
// and last observations, nor a TC at the last: 0 in the final t-values.
TEST(IdotlrE2E, StructuralExclusions) {
  const Outrun r = planted("outlier{ types=all critical=5.0 save=fts }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> fts = hvtest::lines(r.fts);
  ASSERT_EQ(fts.size(), 242u);
  const std::string zero = "+0.000000000000000E+00";
  auto field = [&](int obs, int k) {  // k 1 AO, 2 LS, 3 TC
    std::istringstream s(fts[static_cast<std::size_t>(obs + 1)]);
    std::string f;
    for (int i = 0; i <= k; ++i) std::getline(s, f, '\t');
    return f;
  };
  for (int obs : {1, 2, 240}) EXPECT_EQ(field(obs, 2), zero) << obs;
  EXPECT_NE(field(3, 2), zero);
  EXPECT_EQ(field(240, 3), zero);
  EXPECT_NE(field(239, 3), zero);
  EXPECT_NE(field(1, 1), zero);
  EXPECT_NE(field(240, 1), zero);
}

}  // namespace
