// The under- and over-estimation test of the components end to end, on
// the driver deaths (log airline model): with finite=yes the report's
// section holds a row per tested entry, and the diagnostics file holds the
// statistic and p-value of each with the counts of significant ones; the
// row's flag and p-value text, the key's p-value and the counts must all
// tell the same story, the p-value being the normal tail P(Z > |z|)
// computed here from the key's z with erfc.  Without finite no test runs:
// one line in the report, no keys, and the log says why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* SPEC =
    "series{ title=\"ukdd\" start=1969.1 period=12 file=\"d.dat\" }\ntransform{ function=log }\n"
    "arima{ model=(0 1 1)(0 1 1) }\nvorne{ %s savelog=oue }\n";

std::string spec(const std::string& vorne) {
  char buf[512];
  std::snprintf(buf, sizeof buf, SPEC, vorne.c_str());
  return buf;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The driver deaths run in dir with the vorne arguments given and the
// diagnostics file; its exit status.
int run(const hvtest::TempDir& dir, const std::string& vorne) {
  dir.fixture("series/ukdriverdeaths.dat", "d.dat");
  dir.write("d.spc", spec(vorne));
  return dir.run({"d", "-s"}).status;
}

// The diagnostics file's keys: key -> the values after the colon.
std::map<std::string, std::vector<double>> keys(const std::string& udg) {
  std::map<std::string, std::vector<double>> m;
  for (const std::string& l : hvtest::lines(udg)) {
    const std::size_t c = l.find(':');
    if (c == std::string::npos || (l.rfind("oustat", 0) != 0 && l.rfind("nsigoustat", 0) != 0)) continue;
    std::istringstream s(l.substr(c + 1));
    std::vector<double> v;
    for (double x; s >> x;) v.push_back(x);
    m[l.substr(0, c)] = v;
  }
  return m;
}

// One printed entry: the flag and its 10-character p-value text.
struct Entry {
  std::string flag, text;
};

// The key suffix of a row label such as "TREND-CYCLE (Noend)".
std::string suffix(const std::string& label) {
  const std::map<std::string, std::string> comp{
      {"TREND-CYCLE", "tc"}, {"SEASONAL", "sf"}, {"IRREGULAR", "ir"}, {"ADJUSTED", "sa"}};
  const std::map<std::string, std::string> var{{"(Full)", "full"}, {"(Noend)", "trim"}, {"(Weighted)", "wt"}};
  const std::size_t b = label.find(' ');
  return comp.at(label.substr(0, b)) + var.at(label.substr(b + 1));
}

// The section's entries by key name (stem + suffix, or the crosscovariance
// keys), read from its rows.
std::map<std::string, Entry> section(const Lines& out) {
  std::size_t at = 0;
  while (at < out.size() && rtrim(out[at]) != "    1. VARIANCE") ++at;
  // The finite-sample moment page holds a section of the same title with
  // rows of its own: this one's rows name their variant.
  while (at < out.size() && out[at].find("(Full)") == std::string::npos) ++at;
  std::map<std::string, Entry> e;
  int part = 1;
  for (std::size_t i = at - 2; i < out.size(); ++i) {
    const std::string l = out[i];
    if (rtrim(l) == "    2. AUTOCOVARIANCE") part = 2;
    if (rtrim(l) == "    3. CROSSCOVARIANCE") part = 3;
    if (part < 3 && l.size() >= 28 && l.find('(') != std::string::npos && l.rfind("      ", 0) == 0 &&
        l[6] != ' ') {
      const std::string label = rtrim(l.substr(6, 22));
      if (part == 1) {
        e["oustatvar" + suffix(label)] = {l.substr(34, 2), l.substr(38, 10)};
      } else {
        e["oustat1auto" + suffix(label)] = {l.substr(34, 2), l.substr(38, 10)};
        e["oustatsauto" + suffix(label)] = {l.substr(55, 2), l.substr(59, 10)};
      }
    }
    if (part == 3 && l.rfind("      TREND-CYCLE", 0) == 0) {
      e["oustatccorsftc"] = {l.substr(24, 2), l.substr(28, 10)};
      e["oustatccortcir"] = {l.substr(45, 2), l.substr(49, 10)};
    }
    if (part == 3 && l.rfind("      SEASONAL", 0) == 0) {
      e["oustatccorsfir"] = {l.substr(43, 2), l.substr(47, 10)};
      break;
    }
  }
  return e;
}

// The flag and text a statistic z with p-value p must get.
Entry expected(double z, double p) {
  if (p > 0.0227) return {"OK", std::string(10, ' ')};
  char t[16];
  std::snprintf(t, sizeof t, "(p=%6.3f)", p);
  const bool strong = p <= 0.0013;
  return {z > 0.0 ? (strong ? "++" : "+ ") : (strong ? "--" : "- "), t};
}

TEST(OueE2E, FiniteRunPrintsRowsAndKeysThatAgree) {
  hvtest::TempDir dir;
  ASSERT_EQ(run(dir, "finite=yes"), 0);
  const std::map<std::string, Entry> rows = section(hvtest::lines(dir.read("d.out")));
  const auto k = keys(dir.read("d.udg"));
  // The airline model has trend-cycle, seasonal, irregular and SA series:
  // 12 variance rows, 12 rows of two autocovariances, three pairs.
  ASSERT_EQ(rows.size(), 12u * 3 + 3) << dir.read("d.out");
  std::map<std::string, int> sig;
  double zmax = 0.0;
  for (const auto& [key, e] : rows) {
    SCOPED_TRACE(key);
    ASSERT_EQ(k.count(key), 1u);
    const std::vector<double>& v = k.at(key);
    ASSERT_EQ(v.size(), 2u);
    const double z = v[0], p = v[1];
    zmax = std::max(zmax, std::fabs(z));
    // The program's normal probability is a rational approximation, good
    // to about 1e-10.
    EXPECT_NEAR(p, 0.5 * std::erfc(std::fabs(z) / std::sqrt(2.0)), 1e-8);
    const Entry x = expected(z, p);
    EXPECT_EQ(e.flag, x.flag);
    EXPECT_EQ(e.text, x.text);
    if (e.flag != "OK") {
      const std::string fam = key.rfind("oustatccor", 0) == 0 ? "crosscov"
                              : key.rfind("oustatvar", 0) == 0 ? "var"
                              : key.rfind("oustat1auto", 0) == 0 ? "1auto"
                                                                  : "sauto";
      ++sig[fam];
    }
  }
  // Statistics of this series, not cleared zeros (each would be "OK").
  EXPECT_GT(zmax, 0.5);
  for (const char* fam : {"var", "1auto", "sauto", "crosscov"}) {
    SCOPED_TRACE(fam);
    const std::string c = std::string("nsigoustat") + fam;
    ASSERT_EQ(k.count(c), 1u);
    EXPECT_EQ(k.at(c).at(0), sig[fam]);
  }
  // No key beyond the printed entries and the four counts.
  EXPECT_EQ(k.size(), rows.size() + 4);
  // The log names each significant test under its family.
  const std::string log = dir.read("d.log");
  int named = 0;
  for (const std::string& l : hvtest::lines(log))
    if (l.find("smoothing, p value =") != std::string::npos || l.find("crosscovariance, p value =") != std::string::npos)
      ++named;
  EXPECT_EQ(named, sig["var"] + sig["1auto"] + sig["sauto"] + sig["crosscov"]) << log;
}

TEST(OueE2E, WithoutFiniteNoTestRuns) {
  hvtest::TempDir dir;
  ASSERT_EQ(run(dir, ""), 0);
  const std::string out = dir.read("d.out");
  const Lines l = hvtest::lines(out);
  int said = 0;
  for (const std::string& s : l) {
    EXPECT_NE(rtrim(s), "    1. VARIANCE");
    EXPECT_NE(rtrim(s), "    3. CROSSCOVARIANCE");
    if (rtrim(s) == "  OVER / UNDER ESTIMATION TESTS: not run; they need finite=yes in the vorne spec.") ++said;
  }
  EXPECT_EQ(said, 1) << out;
  EXPECT_TRUE(keys(dir.read("d.udg")).empty());
  const std::string log = dir.read("d.log");
  EXPECT_NE(log.find("\n   The over/under estimation tests were not run: they need finite=yes.\n"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("None of the over/under estimation tests"), std::string::npos) << log;
}

}  // namespace
