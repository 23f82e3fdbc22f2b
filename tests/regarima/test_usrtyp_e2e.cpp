// Typed user-defined regressors end to end through the moving-average
// adjustment: each user type alone and two together, on the logged series,
// each effect in the table of its kind and out of the series the
// adjustment works on.  The reference effects are computed here from the
// regressors written and the coefficients the diagnostics file keys:
// the factor of a kind is exp(sum of b * x over its regressors).  Checked:
// - the table of each kind present (A 6, A 7, A 8.AO, A 8.LS, A 8.SO, A 9,
//   A 10) is that factor, and no other effect table is written;
// - B 1 times every removed factor is A 1 (constant and transitory user
//   regressors enter no factor of the moving-average method: A 13 is made
//   only with the signal extraction);
// - D 16 is D 10 times the calendar factors (trading day, holiday), and
//   A 1 = D 11 x D 16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Series = std::map<std::string, double>;  // date -> value

// A save file of one series (two heading lines, then date TAB value).
Series saved(const std::string& text) {
  Series s;
  for (const auto& f : hvtest::fields(text, 2))
    if (f.size() == 2) s[f[0]] = std::stod(f[1]);
  return s;
}

// The estimate of regressor `name` from the diagnostics file (the key
// "<group>$<name>: value ...").
double coefficient(const std::string& udg, const std::string& name) {
  for (const std::string& l : hvtest::lines(udg)) {
    const std::size_t p = l.find("$" + name + ":");
    if (p != std::string::npos && l.find('$') == p) return std::stod(l.substr(p + name.size() + 2));
  }
  return NAN;
}

constexpr int NROWS = 216;  // the 192 months and two years of forecasts

// The values of a regressor of user type `type` in its variant k
// (0-based); row i = 0 .. NROWS - 1 is 1969.Jan + i.
double regressor(const std::string& type, int k, int i) {
  if (type == "ao") return i == 77 + 30 * k ? 1.0 : 0.0;
  if (type == "ls") return i < 100 + 20 * k ? -1.0 : 0.0;
  if (type == "so") return i == 90 + k ? 1.0 : 0.0;
  if (type == "seasonal") return (i % 12 == k ? 1.0 : 0.0) - (i % 12 == 11 ? 1.0 : 0.0);
  if (type == "holiday") return i % 12 == 3 && (i / 12) % 3 == k ? 1.0 : 0.0;
  return std::sin(i / (7.0 + 3.0 * k)) + 0.3 * std::cos(i / 2.3);
}

// The save-file extension of the effect table of a user type; empty when
// the type makes no factor of the moving-average method.
std::string table_of(const std::string& type) {
  static const std::map<std::string, std::string> t = {
      {"user", "usr"}, {"td", "td"}, {"lom", "td"}, {"holiday", "hol"}, {"ao", "ao"},
      {"ls", "ls"},    {"so", "so"}, {"seasonal", "a10"}, {"constant", ""}, {"transitory", ""}};
  return t.at(type);
}

bool calendar(const std::string& type) { return type == "td" || type == "lom" || type == "holiday"; }

std::string dat(int i) {
  const int y = 1969 + i / 12, m = i % 12 + 1;
  return std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m);
}

TEST(UserTypesE2E, EachEffectInItsTableAndOutOfTheAdjustedSeries) {
  const std::vector<std::vector<std::string>> cases = {
      {"user"}, {"td"}, {"lom"}, {"holiday"}, {"ao"}, {"ls"}, {"so"}, {"seasonal"},
      {"constant"}, {"transitory"}, {"transitory", "user"}, {"td", "user"}, {"ao", "holiday"},
      {"td", "user", "td"},
  };
  const std::vector<std::string> tables = {"usr", "td", "hol", "ao", "ls", "so", "a10", "a13"};
  for (const auto& types : cases) {
    std::string tlist, names;
    for (std::size_t j = 0; j < types.size(); ++j) {
      tlist += (j ? " " : "") + types[j];
      names += std::string(j ? " " : "") + static_cast<char>('a' + j);
    }
    SCOPED_TRACE(tlist);
    // The variant of each regressor: the k-th of its type for the dated
    // ones, its place for the smooth ones, so that no two are alike.
    std::vector<int> nth(types.size());
    for (std::size_t j = 0; j < types.size(); ++j) {
      const bool dated = types[j] == "ao" || types[j] == "ls" || types[j] == "so" ||
                         types[j] == "seasonal" || types[j] == "holiday";
      for (std::size_t i = 0; i < j; ++i) nth[j] += !dated || types[i] == types[j] ? 1 : 0;
    }
    std::string data;
    for (int i = 0; i < NROWS; ++i) {
      for (std::size_t j = 0; j < types.size(); ++j) {
        char v[32];
        std::snprintf(v, sizeof v, "%s%.6f", j ? " " : "", regressor(types[j], nth[j], i));
        data += v;
      }
      data += "\n";
    }
    bool seasonal = false;
    for (const auto& t : types) seasonal = seasonal || t == "seasonal";
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("x.dat", data);
    // Stable seasonal regressors need a model without seasonal differencing.
    dir.write("t.spc", "series{ start=1969.1 period=12 file=\"u.dat\" save=(a1 b1) }\n"
                       "transform{ function=log }\n"
                       "regression{ user=(" + names + ") file=\"x.dat\" start=1969.1 usertype=(" + tlist +
                       ") save=(usr a13 td hol ao ls so a10) }\n"
                       "arima{ model=(0 1 1)" + (seasonal ? "(1 0 0)" : "(0 1 1)") + " }\n"
                       "tessel{ save=(d10 d11 d16) }\n");
    const hvtest::RunResult r = dir.run({"t", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("t.err");
    const std::string udg = dir.read("t.udg");
    std::vector<double> b(types.size());
    for (std::size_t j = 0; j < types.size(); ++j) {
      b[j] = coefficient(udg, std::string(1, static_cast<char>('a' + j)));
      ASSERT_FALSE(std::isnan(b[j])) << udg;
    }
    // The reference factors by table, removed and calendar, by row.
    auto factor = [&](int i, auto pick) {
      double s = 0.0;
      for (std::size_t j = 0; j < types.size(); ++j)
        if (pick(types[j])) s += b[j] * regressor(types[j], nth[j], i);
      return std::exp(s);
    };
    std::set<std::string> present;
    for (const auto& t : types)
      if (!table_of(t).empty()) present.insert(table_of(t));
    for (const std::string& t : tables)
      EXPECT_EQ(dir.exists("t." + t), present.count(t) > 0) << t;
    const Series a1 = saved(dir.read("t.a1")), b1 = saved(dir.read("t.b1")), d10 = saved(dir.read("t.d10")),
                 d11 = saved(dir.read("t.d11")), d16 = saved(dir.read("t.d16"));
    ASSERT_EQ(a1.size(), 192u);
    std::map<std::string, Series> tab;
    for (const std::string& t : present) tab[t] = saved(dir.read("t." + t));
    // The largest relative departure of each check over the series.
    std::map<std::string, double> worst;
    auto check = [&](const std::string& what, double ratio) {
      worst[what] = std::max(worst[what], std::fabs(ratio - 1.0));
    };
    for (int i = 0; i < 192; ++i) {
      const std::string d = dat(i);
      ASSERT_EQ(a1.count(d), 1u) << d;
      for (const std::string& t : present)
        check("table " + t, tab[t].at(d) / factor(i, [&](const std::string& ty) { return table_of(ty) == t; }));
      check("B 1", b1.at(d) * factor(i, [](const std::string& ty) { return !table_of(ty).empty(); }) / a1.at(d));
      check("D 16", d16.at(d) / (d10.at(d) * factor(i, calendar)));
      check("A 1", d11.at(d) * d16.at(d) / a1.at(d));
    }
    // The saved values have 15 digits; the regressors are read as given.
    for (const auto& [what, w] : worst) EXPECT_LT(w, 1e-7) << what;
  }
}

}  // namespace
