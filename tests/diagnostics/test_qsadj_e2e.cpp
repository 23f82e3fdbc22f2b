// halvo -s end to end on a moving-average adjustment and on a regARIMA
// model: the QS values of the series modified for extreme values, the
// adjusted series and the irregulars, the quarterly check's adjusted group,
// the NP verdicts, and the residual QS of a metafile's first specification.
//
// Every expected value is recomputed here from the data and from the
// tables the run saves (C 20, D 11, E 2, D 13, E 3, the model residuals)
// by a small implementation of the statistics of its own (autocorrelations
// about zero over m, QS from lags s and 2s, the differencing rule, the
// Friedman ranks), independent of the program's routines.  The fixture
// qsevadj.dat (by qsevadj.py beside it) has three extremes and a seasonal
// pattern that shifts after six years, which a stable seasonal filter
// cannot follow: every statistic of the whole-span table is then non-zero
// but the modified irregular's, and the NP verdict is "no" over the whole
// span and "yes" from 2003.Jan (Friedman 3.8 and 25.3 against 24.73).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Vec = std::vector<double>;

// r(k) of y about zero, both sums divided by m; 0 when m <= k.
double acf(const Vec& y, std::size_t k) {
  const std::size_t m = y.size();
  if (m <= k) return 0.0;
  double c0 = 0.0, ck = 0.0;
  for (double v : y) c0 += v * v;
  for (std::size_t t = k; t < m; ++t) ck += y[t] * y[t - k];
  return ck / c0;
}

double qs(const Vec& y, std::size_t s) {
  const double m = static_cast<double>(y.size());
  const double r1 = acf(y, s), r2 = acf(y, 2 * s);
  if (!(r1 > 0)) return 0.0;
  double q = r1 * r1 / (m - static_cast<double>(s));
  if (r2 > 0) q += r2 * r2 / (m - 2.0 * static_cast<double>(s));
  return m * (m + 2) * q;
}

Vec diff(const Vec& x) {
  Vec w;
  for (std::size_t i = 1; i < x.size(); ++i) w.push_back(x[i] - x[i - 1]);
  return w;
}

// No model: the demeaned first difference, differenced again (not
// demeaned) when its low-lag autocorrelations are all positive (s > 4:
// r(s) and r(1) .. r(4) above 0; s <= 4: r(1) .. r(s) above 0.2).
double qsdiff(const Vec& x, std::size_t s) {
  Vec w = diff(x);
  double mean = 0.0;
  for (double v : w) mean += v;
  mean /= static_cast<double>(w.size());
  for (double& v : w) v -= mean;
  bool up = true;
  if (s > 4) {
    up = acf(w, s) > 0;
    for (std::size_t k = 1; k <= 4; ++k) up = up && acf(w, k) > 0;
  } else {
    for (std::size_t k = 1; k <= s; ++k) up = up && acf(w, k) > 0.2;
  }
  return qs(up ? diff(w) : w, s);
}

// Friedman statistic of the complete years ending at the last value.
double friedman(const Vec& w, std::size_t k) {
  const std::size_t y = w.size() / k, off = w.size() % k;
  Vec r(k, 0.0);
  for (std::size_t yr = 0; yr < y; ++yr)
    for (std::size_t j = 0; j < k; ++j) {
      const double v = w[off + yr * k + j];
      double below = 0, same = 0;
      for (std::size_t i = 0; i < k; ++i) {
        const double u = w[off + yr * k + i];
        below += u < v ? 1 : 0;
        same += u == v ? 1 : 0;
      }
      r[j] += below + (same + 1) / 2;
    }
  const double mid = static_cast<double>(y) * (static_cast<double>(k) + 1) / 2;
  double ss = 0.0;
  for (double v : r) ss += (v - mid) * (v - mid);
  return 12 * ss / (static_cast<double>(y) * static_cast<double>(k) * (static_cast<double>(k) + 1));
}

Vec tail(const Vec& x, std::size_t from) { return Vec(x.begin() + static_cast<long>(from), x.end()); }
Vec less1(Vec x) {
  for (double& v : x) v -= 1;
  return x;
}
Vec quarters(const Vec& x) {  // flow sums of complete calendar quarters from January
  Vec q;
  for (std::size_t i = 0; i + 2 < x.size(); i += 3) q.push_back(x[i] + x[i + 1] + x[i + 2]);
  return q;
}

Vec datafile(const std::string& text) {
  Vec v;
  std::istringstream s(text);
  for (double x; s >> x;) v.push_back(x);
  return v;
}
Vec savedtable(const hvtest::TempDir& dir, const std::string& name) {
  Vec v;
  for (const auto& f : hvtest::fields(dir.read(name), 2)) v.push_back(std::stod(f.at(1)));
  return v;
}

// The QS value of a key "(a,':',f16.5,1x,f10.5)"; NAN when absent.
double keyval(const std::string& udg, const std::string& key) {
  const std::size_t p = udg.find("\n" + key + ":");
  if (p == std::string::npos) return NAN;
  return std::stod(udg.substr(p + key.size() + 2, 16));
}
std::string keyline(const std::string& udg, const std::string& key) {
  const std::size_t p = udg.find("\n" + key + ":");
  if (p == std::string::npos) return "";
  return udg.substr(p + 1, udg.find('\n', p + 1) - p - 1);
}

std::string qsline(const std::string& label, int w, double q) {
  char b[200];
  std::snprintf(b, sizeof b, "%-*s     %16.2f  (P-Value = %10.4f)\n", w, label.c_str(), q,
                q > 0 ? std::exp(-q / 2) : 1.0);
  return b;
}

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

// The key values agree with the recomputed ones within the rounding of f16.5.
void expect_key(const std::string& udg, const std::string& key, double want) {
  EXPECT_NEAR(keyval(udg, key), want, 6e-6) << key;
  char b[200];
  std::snprintf(b, sizeof b, "%s:%16.5f %10.5f", key.c_str(), want, want > 0 ? std::exp(-want / 2) : 1.0);
  EXPECT_EQ(keyline(udg, key).size(), std::string(b).size()) << key;
}

class QsAdjustment : public ::testing::Test {
 protected:
  hvtest::TempDir dir;
  Vec x, c20, d11, e2, d13, e3;
  std::string out, udg, log;
  void SetUp() override {
    dir.fixture("diagnostics/qsevadj.dat", "ev.dat");
    dir.write("ev.spc",
              "series{ title=\"EV\" start=1999.1 period=12 file=\"ev.dat\" }\n"
              "tessel{ seasonalma=stable save=(c20 d11 e2 d13 e3) }\n"
              "spectrum{ start=2003.1 qcheck=yes print=(qs qcheck npsa) savelog=(qs qcheck npsa) }\n");
    const hvtest::RunResult r = dir.run({"ev", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    x = datafile(dir.read("ev.dat"));
    c20 = savedtable(dir, "ev.c20");
    d11 = savedtable(dir, "ev.d11");
    e2 = savedtable(dir, "ev.e2");
    d13 = savedtable(dir, "ev.d13");
    e3 = savedtable(dir, "ev.e3");
    ASSERT_EQ(x.size(), 144u);
    for (const Vec* v : {&c20, &d11, &e2, &d13, &e3}) ASSERT_EQ(v->size(), 144u);
    out = dir.read("ev.out");
    udg = dir.read("ev.udg");
    log = dir.read("ev.log");
  }
  // The original modified for extreme values: B 1 (here the data: no prior
  // factors, no model) with the C 20 factors divided out.
  Vec evadj() const {
    Vec v = x;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] /= c20[i];
    return v;
  }
};

TEST_F(QsAdjustment, TableKeysAndLogAgainstTheSavedTables) {
  const Vec ev = evadj();
  struct Row {
    const char* key;
    const char* label;
    double whole, start;
  };
  const std::vector<Row> rows{
      {"ori", "  Original Series", qsdiff(x, 12), qsdiff(tail(x, 48), 12)},
      {"orievadj", "  Original Series (EV adj)", qsdiff(ev, 12), qsdiff(tail(ev, 48), 12)},
      {"sadj", "  Seasonally Adjusted Series", qsdiff(d11, 12), qsdiff(tail(d11, 48), 12)},
      {"sadjevadj", "  Seasonally Adjusted Series (EV adj)", qsdiff(e2, 12), qsdiff(tail(e2, 48), 12)},
      {"irr", "  Irregular Series", qs(less1(d13), 12), qs(tail(less1(d13), 48), 12)},
      {"irrevadj", "  Irregular Series (EV adj)", qs(less1(e3), 12), qs(tail(less1(e3), 48), 12)},
  };
  // The extremes matter: the modified original is not the original.
  EXPECT_GT(std::fabs(rows[1].whole - rows[0].whole), 10.0);
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_GT(rows[i].whole, 0.05) << rows[i].key;
  std::string whole = "\n  QS statistic for seasonality:\n", start = "\n  QS statistic for seasonality (starting 2003.Jan):\n";
  for (const Row& r : rows) {
    whole += qsline(r.label, 37, r.whole);
    start += qsline(r.label, 37, r.start);
    expect_key(udg, std::string("qs") + r.key, r.whole);
    expect_key(udg, std::string("qss") + r.key, r.start);
  }
  EXPECT_TRUE(has(out, whole + start)) << out;
  EXPECT_TRUE(has(log, whole + start)) << log;
  EXPECT_TRUE(has(udg, "\nqslog: no\nqsori:")) << udg;
  EXPECT_FALSE(has(udg, "qsrsd")) << udg;
}

TEST_F(QsAdjustment, QuarterlyCheckOfTheAdjustedGroup) {
  const Vec qo = quarters(x), qe = quarters(evadj()), qa = quarters(d11), qm = quarters(e2);
  // The spectrum start 2003.Jan is the 17th quarter.
  const double v[8] = {qsdiff(qo, 4), qsdiff(qe, 4), qsdiff(tail(qo, 16), 4), qsdiff(tail(qe, 16), 4),
                       qsdiff(qa, 4), qsdiff(qm, 4), qsdiff(tail(qa, 16), 4), qsdiff(tail(qm, 16), 4)};
  const char* keys[8] = {"qsori.qseas", "qsorievadj.qseas", "qssori.qseas", "qssorievadj.qseas",
                         "qssadj.qseas", "qssadjevadj.qseas", "qsssadj.qseas", "qsssadjevadj.qseas"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_GT(v[i], 1.0) << keys[i];
    expect_key(udg, keys[i], v[i]);
  }
  // The eight keys in their order, one after the other.
  std::string seq;
  for (int i = 0; i < 8; ++i) seq += keyline(udg, keys[i]) + "\n";
  EXPECT_TRUE(has(udg, "\n" + seq)) << udg;
  auto group = [&](int w, const std::string& lsa, const std::string& lev) {
    const std::string h = "\n   QS statistic for (quarterly) seasonality:\n";
    const std::string hs = "\n   QS statistic for (quarterly) seasonality (starting 2003.1):\n";
    return h + qsline("  log(Original Series)", w == 39 ? 39 : 37, v[0]) +
           qsline("  log(Original Series (EV adj))", w == 39 ? 39 : 37, v[1]) + hs +
           qsline("  log(Original Series)", w == 39 ? 39 : 37, v[2]) +
           qsline("  log(Original Series (EV adj))", w == 39 ? 39 : 37, v[3]) + h + qsline(lsa, w, v[4]) +
           qsline(lev, w, v[5]) + hs + qsline(lsa, w, v[6]) + qsline(lev, w, v[7]);
  };
  EXPECT_TRUE(has(out, group(43, "  log(Seasonally Adjusted Series)", "  log(Seasonally Adjusted Series (EV adj))")))
      << out;
  EXPECT_TRUE(has(log, group(39, "  log(Seasonally Adjusted Series)", "  log(Seasonally Adj. Series (EV adj))")))
      << log;
}

TEST_F(QsAdjustment, NpVerdictsOfTheAdjustedSeries) {
  auto verdict = [](const Vec& v) { return friedman(diff(v), 12) > 24.73; };
  const bool w1 = verdict(d11), w2 = verdict(e2), s1 = verdict(tail(d11, 48)), s2 = verdict(tail(e2, 48));
  // The fixture gives both verdicts.
  EXPECT_FALSE(w1);
  EXPECT_TRUE(s1);
  auto yn = [](bool b) { return std::string(b ? "yes" : "no"); };
  EXPECT_TRUE(has(udg, "\nnplog: no\nnpsadj: " + yn(w1) + "\nnpsadjevadj: " + yn(w2) + "\nnpssadj: " + yn(s1) +
                           "\nnpssadjevadj: " + yn(s2) + "\n"))
      << udg;
  auto row = [](const std::string& label, bool b) {
    std::string l = label;
    l.resize(45, ' ');
    return l + std::string(14, ' ') + (b ? "yes" : "no") + "\n";
  };
  const std::string col = std::string(50, ' ') + "Residual Seasonality?\n";
  const std::string tables = "\n  NP statistic for residual seasonality:\n\n  NP statistic for residual seasonality (Full series)\n" +
                             col + row("  Seasonally Adjusted Series", w1) +
                             row("  Seasonally Adjusted Series (EV adj)", w2) +
                             "\n  NP statistic for residual seasonality (Series start in 2003.Jan)\n" + col +
                             row("  Seasonally Adjusted Series", s1) +
                             row("  Seasonally Adjusted Series (EV adj)", s2);
  EXPECT_TRUE(has(out, tables)) << out;
  EXPECT_TRUE(has(log, tables)) << log;
}

// With a model of d + D = 2, every series is differenced twice and then
// demeaned.
double qsmodel(const Vec& x) {
  Vec w = diff(diff(x));
  double mean = 0.0;
  for (double v : w) mean += v;
  mean /= static_cast<double>(w.size());
  for (double& v : w) v -= mean;
  return qs(w, 12);
}

// A regARIMA model with an additive outlier and a level shift, no
// adjustment: the modified original is table B 1, the series less the
// model's outlier effects.  B 1 as saved is checked for that form (the
// ratio series / B 1 is 1 from the level shift on, one other constant
// before it, and a third value at the outlier alone), then both QS values
// of the modified original are recomputed from it.
TEST(QsModel, ModifiedOriginalIsTheSeriesLessItsOutlierEffects) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsevadj.dat", "ev.dat");
  dir.write("p.spc", "series{ title=\"EV model\" start=1999.1 period=12 file=\"ev.dat\" save=(b1) }\n"
                     "transform{ function=log }\nregression{ variables=(ao2001.jun ls2005.aug) }\n"
                     "arima{ model=(0 1 1)(0 1 1) }\nspectrum{ start=2003.1 }\n");
  const hvtest::RunResult r = dir.run({"p", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const Vec x = datafile(dir.read("ev.dat")), b1 = savedtable(dir, "p.b1");
  ASSERT_EQ(b1.size(), 144u);
  const double before = x[0] / b1[0];
  EXPECT_GT(std::fabs(before - 1.0), 0.01);
  for (std::size_t i = 0; i < 144; ++i) {
    const double q = x[i] / b1[i];
    if (i == 29) {  // 2001.Jun
      EXPECT_GT(std::fabs(q - before), 0.01);
    } else {
      EXPECT_NEAR(q, i < 79 ? before : 1.0, 1e-9) << i;  // 2005.Aug is the 80th month
    }
  }
  const std::string udg = dir.read("p.udg");
  EXPECT_TRUE(has(udg, "\nqslog: no\n")) << udg;
  expect_key(udg, "qsori", qsmodel(x));
  expect_key(udg, "qssori", qsmodel(tail(x, 48)));
  expect_key(udg, "qsorievadj", qsmodel(b1));
  expect_key(udg, "qssorievadj", qsmodel(tail(b1, 48)));
  EXPECT_GT(std::fabs(qsmodel(b1) - qsmodel(x)), 1.0);
  const std::string out = dir.read("p.out");
  EXPECT_TRUE(has(out, qsline("  Original Series", 37, qsmodel(x)) + qsline("  Original Series (EV adj)", 37, qsmodel(b1)) +
                           "  Residuals  "))
      << out;
}

// A metafile of two specifications: the first, with a regARIMA model that
// leaves the seasonality in its residuals, shows the residual QS (the last
// nobs = 143 of the 144 residuals it saves; from 2003.Jan the residuals
// from that date); the second, without a model, shows neither its lines
// nor its keys.
TEST(QsMetafile, ResidualsOnlyForTheSpecificationWithAModel) {
  hvtest::TempDir dir;
  dir.fixture("diagnostics/qsevadj.dat", "ev.dat");
  dir.write("m1.spc", "series{ title=\"EV model\" start=1999.1 period=12 file=\"ev.dat\" }\n"
                      "arima{ model=(0 1 1) }\nestimate{ save=(rsd) }\nspectrum{ start=2003.1 savelog=qs }\n");
  dir.write("m2.spc", "series{ title=\"EV\" start=1999.1 period=12 file=\"ev.dat\" }\n"
                      "spectrum{ start=2003.1 savelog=qs }\n");
  dir.write("mm.mta", "m1\nm2\n");
  const hvtest::RunResult r = dir.run({"-m", "mm", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const Vec e = savedtable(dir, "m1.rsd");
  ASSERT_EQ(e.size(), 144u);
  ASSERT_EQ(hvtest::fields(dir.read("m1.rsd"), 2).at(48).at(0), "200301");
  const double whole = qs(tail(e, 1), 12), start = qs(tail(e, 48), 12);
  EXPECT_GT(whole, 20.0);
  EXPECT_GT(start, 10.0);
  const std::string m1 = dir.read("m1.out"), u1 = dir.read("m1.udg");
  EXPECT_TRUE(has(m1, "\n  QS statistic for seasonality:\n")) << m1;
  EXPECT_TRUE(has(m1, "(EV adj)") && has(m1, "\n" + qsline("  Residuals", 37, whole))) << m1;
  EXPECT_TRUE(has(m1, "(starting 2003.Jan):\n")) << m1;
  EXPECT_TRUE(has(m1, "\n" + qsline("  Residuals", 37, start))) << m1;
  expect_key(u1, "qsrsd", whole);
  expect_key(u1, "qssrsd", start);
  // In key order: after the modified original, whole and starting.
  EXPECT_TRUE(has(u1, "\n" + keyline(u1, "qsorievadj") + "\n" + keyline(u1, "qsrsd") + "\nqssori:")) << u1;
  const std::string m2 = dir.read("m2.out"), u2 = dir.read("m2.udg");
  EXPECT_TRUE(has(m2, "\n  QS statistic for seasonality:\n")) << m2;
  EXPECT_FALSE(has(m2, "  Residuals  ")) << m2;
  EXPECT_FALSE(has(u2, "rsd:")) << u2;
  // The metafile's log holds both tables, the residual lines only in the
  // first (whole span and starting).
  const std::string lg = dir.read("mm.log");
  EXPECT_TRUE(has(lg, qsline("  Residuals", 37, whole))) << lg;
  std::size_t n = 0;
  for (std::size_t p = lg.find("QS statistic for seasonality:"); p != std::string::npos;
       p = lg.find("QS statistic for seasonality:", p + 1))
    ++n;
  EXPECT_EQ(n, 2u) << lg;
  std::size_t nr = 0;
  for (std::size_t p = lg.find("\n  Residuals "); p != std::string::npos; p = lg.find("\n  Residuals ", p + 1)) ++nr;
  EXPECT_EQ(nr, 2u) << lg;
}

}  // namespace
