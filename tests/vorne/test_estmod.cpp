// The estimators of the components: their psi-weights against a direct
// expansion, the invariants of the column sum, the printed table, the
// deterministic-component list and the filter check, and the cleaning of
// the weights.  The models are those of the decomposition stage (run
// in-process first), the airline model (0 1 1)(0 1 1) with theta 0.4 and
// 0.6 monthly and quarterly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnres.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Poly = std::vector<double>;

Poly poly(const double* p, int n) { return Poly(p, p + n); }

Poly mul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

// The first n coefficients of num / den as a power series.
Poly series(const Poly& num, const Poly& den, int n) {
  Poly r(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) {
    double v = i < static_cast<int>(num.size()) ? num[static_cast<std::size_t>(i)] : 0.0;
    for (int m = 1; m < static_cast<int>(den.size()) && m <= i; ++m)
      v -= den[static_cast<std::size_t>(m)] * r[static_cast<std::size_t>(i - m)];
    r[static_cast<std::size_t>(i)] = v / den[0];
  }
  return r;
}

// Direct computation of an estimator's weights in the series innovations:
// the filter k thc(B) thc(F) phin(B) phin(F) / (th(B) th(F)) times the
// series' psi-weights th(B) / (phic(B) phin(B)) is k thc(B) thc(F) phin(F)
// / (phic(B) th(F)); its part in B is expanded in powers of B (1/phic(B)),
// its part in F in powers of F (1/th(F), which converges), and the weight
// of lag l (B^l; l < 0 a future innovation) is k sum_j U(l + j) V(j).
struct Direct {
  Poly u, v;
  double k;
  static constexpr int N = 4000;
  Direct(const Poly& thc, const Poly& phic, const Poly& phin, const Poly& th, double kk)
      : u(series(thc, phic, N)), v(series(mul(thc, phin), th, N)), k(kk) {}
  double at(int l) const {
    double s = 0.0;
    for (int j = std::max(0, -l); j < N && l + j < N; ++j)
      s += u[static_cast<std::size_t>(l + j)] * v[static_cast<std::size_t>(j)];
    return k * s;
  }
};

struct Put {
  int code, first, last, base;
  std::vector<double> x;
};
std::vector<Put> puts;
void record(const double* x, int first, int last, int base, int, int code) {
  Put p{code, first, last, base, {}};
  for (int i = first; i <= last; ++i) p.x.push_back(x[i - base]);
  puts.push_back(p);
}

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::size_t b = 0;
  while (b < t.size()) {
    std::size_t e = t.find('\n', b);
    if (e == std::string::npos) e = t.size();
    std::string s = t.substr(b, e - b);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    l.push_back(s);
    b = e + 1;
  }
  return l;
}

class Estmod : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vrnstr.prtunt = out.unit();
    hv::vssum = hv::Vssum{};
    hv::vrnres = hv::Vrnres{};
    c = hv::Sxctx{};
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
    c.noserie = 1;
    puts.clear();
  }
  void TearDown() override {
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    MessageTest::TearDown();
  }
  // The airline model (1 - 0.4B)(1 - 0.6B^mq), decomposed, then the
  // estimators at output level lvl.
  void airline(int mq, int lvl) {
    c.mq = mq;
    hv::vrnpar.th[1] = 0.4;
    hv::vrnpar.bth[1] = 0.6;
    hv::vrnpar.out = c.out = 2;
    ASSERT_EQ(hv::sxdcmp(c), 0);
    ASSERT_FALSE(hv::runctl.errflg);
    hv::vrnpar.out = c.out = lvl;
    pre = out.text().size();
    hv::estmod(c, record);
    ASSERT_FALSE(hv::runctl.errflg);
  }
  // What the estimators printed.
  std::string printed() const { return out.text().substr(pre); }
  hv::Sxctx c;
  hvtest::Capture out{51};
  std::size_t pre = 0;
};

// Every estimator against the direct expansion, at every lag of the
// printed table and far out on both sides.
TEST_F(Estmod, WeightsAgreeWithTheDirectExpansion) {
  for (int mq : {12, 4}) {
    SetUp();
    airline(mq, 2);
    const hv::Sxdcm& x = hv::sxdcm;
    const hv::Cmpmod& m = x.cm;
    const Poly th = poly(x.th.data(), x.nth), tc = poly(x.tc.data(), x.ntc),
               se = poly(x.se.data(), x.nse), all = poly(x.all.data(), x.nall), one{1.0};
    struct Row {
      const char* what;
      const hv::Psiw& w;
      Direct d;
    } rows[] = {
        {"trend-cycle", hv::sxest.psiep, Direct(poly(m.tht.data(), m.ntht), tc, se, th, m.vart)},
        {"seasonal", hv::sxest.psies, Direct(poly(m.ths.data(), m.nths), se, tc, th, m.vars)},
        {"SA series", hv::sxest.psiea, Direct(poly(m.thsa.data(), m.nthsa), tc, se, th, m.varsa)},
        {"irregular", hv::sxest.psiue, Direct(one, one, all, th, x.hr.vu)},
        // The estimators of the differenced components: the same without
        // the unit roots below.
        {"differenced trend-cycle", hv::sxest.psipst, Direct(poly(m.tht.data(), m.ntht), one, se, th, m.vart)},
        {"differenced seasonal", hv::sxest.psisst, Direct(poly(m.ths.data(), m.nths), one, tc, th, m.vars)},
    };
    for (const Row& r : rows)
      for (int l : {-550, -300, -60, -25, -13, -12, -1, 0, 1, 2, 11, 12, 13, 24, 25, 60, 300}) {
        const double want = r.d.at(l);
        EXPECT_NEAR(hv::psiat(r.w, l), want, 1e-8 * std::max(1.0, std::fabs(want)))
            << r.what << " mq " << mq << " lag " << l;
      }
    // No transitory component in the airline model.
    for (int l = -550; l <= 550; ++l) EXPECT_EQ(hv::psiat(hv::sxest.psiec, l), 0.0);
  }
}

// The column sum is the series' own psi-weights: 0 for future
// innovations, 1 at lag 0, the model's psi after; the irregular weight at
// lag 0 is its variance; without a transitory the SA series is
// trend-cycle plus irregular.
TEST_F(Estmod, ColumnSumIsTheSeriesPsiWeights) {
  for (int mq : {12, 4}) {
    SetUp();
    airline(mq, 2);
    const hv::Sxest& s = hv::sxest;
    // psi(B) = (1 - 0.4B)(1 - 0.6B^mq) / ((1 - B)(1 - B^mq)).
    Poly num = mul({1.0, -0.4}, [&] { Poly p(mq + 1, 0.0); p[0] = 1; p[mq] = -0.6; return p; }());
    Poly den = mul({1.0, -1.0}, [&] { Poly p(mq + 1, 0.0); p[0] = 1; p[mq] = -1.0; return p; }());
    const Poly psi = series(num, den, 551);
    for (int l = -550; l <= 0; ++l)
      EXPECT_NEAR(hv::psiat(s.psix, l), l == 0 ? 1.0 : 0.0, 1e-8) << mq << " lag " << l;
    for (int l = 1; l <= 2 * mq + 1; ++l)
      EXPECT_NEAR(hv::psiat(s.psix, l), psi[static_cast<std::size_t>(l)], 1e-8) << mq << " lag " << l;
    EXPECT_NEAR(hv::psiat(s.psiue, 0), hv::sxdcm.hr.vu, 1e-12);
    for (int l = -550; l <= 550; ++l)
      EXPECT_NEAR(hv::psiat(s.psiea, l), hv::psiat(s.psiep, l) + hv::psiat(s.psiue, l), 1e-14) << l;
    // The monthly figures: 0.6 for lags 1 to 11, 1.0 at 12, 0.84 for 13
    // to 23, 1.24 at 24.
    for (int l = 1; mq == 12 && l <= 24; ++l) {
      const double want = l < 12 ? 0.6 : l == 12 ? 1.0 : l < 24 ? 0.84 : 1.24;
      EXPECT_NEAR(hv::psiat(s.psix, l), want, 1e-8) << l;
    }
  }
}

TEST_F(Estmod, PrintedTableAndFilterCheck) {
  airline(12, 0);
  const auto l = lines(printed());
  const auto at = [&](const std::string& s) {
    return static_cast<std::size_t>(std::find(l.begin(), l.end(), s) - l.begin());
  };
  const std::size_t h = at("    MOVING AVERAGE REPRESENTATION OF ESTIMATORS (NONSTATIONARY)");
  ASSERT_LT(h, l.size());
  EXPECT_EQ(l[h - 1], "");
  EXPECT_EQ(l[h - 2], "");
  EXPECT_EQ(l[h + 3], "    The model for the components differs from that of its theoretical MMSE estimator.");
  EXPECT_EQ(l[h + 7], "    Lag 0 denotes the last observed period.");
  const std::size_t hd = at("    LAG      PSIEP       PSIES       PSIEC       PSIEA       PSIUE             PSIX");
  ASSERT_LT(hd, l.size());
  EXPECT_EQ(l[hd + 1], "");
  EXPECT_EQ(l[hd + 2], "    -24" + l[hd + 2].substr(7));
  // 49 rows with an empty line before and after lag 0.
  const std::size_t z = hd + 2 + 24;
  EXPECT_EQ(l[z], "");
  EXPECT_EQ(l[z + 1], "      0      0.4480      0.2384      0.0000      0.7616      0.3136           1.0000");
  EXPECT_EQ(l[z + 2], "");
  EXPECT_EQ(l[z + 3], "      1      0.5233      0.0767      0.0000      0.5233      0.0000           0.6000");
  EXPECT_EQ(l[z + 14], "     12      0.7433      0.2567      0.0000      0.7433      0.0000           1.0000");
  EXPECT_EQ(l[z - 1], "     -1      0.2953     -0.1071      0.0000      0.1071     -0.1882           0.0000");
  EXPECT_EQ(l[z + 26].substr(0, 7), "     24");
  const std::size_t d = at("  DETERMINISTIC COMPONENT FROM regARIMA");
  ASSERT_EQ(d, z + 29);
  EXPECT_EQ(l[d + 1], "  " + std::string(37, '-'));
  EXPECT_EQ(l[d + 2], "              NONE");
  EXPECT_EQ(l[d + 3], "      DERIVATION OF THE FILTERS :  OK");
  EXPECT_EQ(hv::sxest.fltvrd.size(), 80u);
  // The estimators' models come before the table.
  EXPECT_LT(at("    ARIMA MODEL FOR ESTIMATORS"), h);
}

TEST_F(Estmod, QuarterlyTableHasSeventeenRows) {
  airline(4, 0);
  const auto l = lines(printed());
  const std::size_t hd = static_cast<std::size_t>(
      std::find(l.begin(), l.end(), "    LAG      PSIEP       PSIES       PSIEC       PSIEA       PSIUE             PSIX") -
      l.begin());
  ASSERT_LT(hd + 21, l.size());
  EXPECT_EQ(l[hd + 2].substr(0, 7), "     -8");
  EXPECT_EQ(l[hd + 10], "");
  EXPECT_EQ(l[hd + 11].substr(0, 7), "      0");
  EXPECT_EQ(l[hd + 12], "");
  EXPECT_EQ(l[hd + 20].substr(0, 7), "      8");
  EXPECT_EQ(l[hd + 21], "");
  EXPECT_EQ(l[hd + 22], "");
  EXPECT_EQ(l[hd + 23], "  DETERMINISTIC COMPONENT FROM regARIMA");
}

// Output level 1: nothing printed, the three tables still handed over,
// 1100 weights each (lags -550 to 549).
TEST_F(Estmod, QuietRunStillHandsOverTheWeights) {
  airline(12, 1);
  EXPECT_EQ(printed(), "");
  const struct {
    int code;
    const hv::Psiw& w;
  } want[] = {{1501, hv::sxest.psiep}, {1502, hv::sxest.psiea}, {1503, hv::sxest.psies}};
  ASSERT_EQ(puts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(puts[i].code, want[i].code);
    ASSERT_EQ(puts[i].x.size(), 1100u);
    EXPECT_EQ(puts[i].x.front(), hv::psiat(want[i].w, -550));
    EXPECT_EQ(puts[i].x[550], hv::psiat(want[i].w, 0));
    EXPECT_EQ(puts[i].x.back(), hv::psiat(want[i].w, 549));
  }
}

TEST_F(Estmod, DeterministicComponentsListed) {
  struct Row {
    int noutr, nouir, neast, npatd, npareg;
    std::vector<int> sep;
    std::vector<std::string> want;
  } rows[] = {
      {1, 0, 0, 6, 0, {}, {"      LS (TREND-CYCLE)", "      TRADING DAY EFFECT"}},
      {0, 1, 1, 0, 0, {}, {"      AO-TC (IRREGULAR)", "      EASTER EFFECT"}},
      {0, 0, 0, 0, 1, {2, 5}, {"      REGRESSION VARIABLE", "        TREND-CYCLE REGRESSION EFFECT",
                              "        OTHER REGRESSION EFFECT IN SA SERIES"}},
      // Separate effects are listed only under a regression variable.
      {1, 0, 0, 0, 0, {1}, {"      LS (TREND-CYCLE)"}},
  };
  for (const Row& r : rows) {
    SetUp();
    hv::vrnpar.noutr = r.noutr, hv::vrnpar.nouir = r.nouir, hv::vrnpar.neast = r.neast;
    hv::vrnpar.npatd = r.npatd, hv::vrnpar.npareg = r.npareg;
    for (int k : r.sep) hv::vrnreg.rgflg[static_cast<std::size_t>(k)] = 1;
    hvtest::Capture one{52};
    hv::vrnstr.prtunt = one.unit();
    hv::prdetc(hv::fltchk(hv::sxest.psix, 12));  // psix all 0: the sum is -1, "OK"
    auto l = lines(one.text());
    ASSERT_GE(l.size(), 4u + r.want.size());
    EXPECT_EQ(l[2], "  DETERMINISTIC COMPONENT FROM regARIMA");
    for (std::size_t i = 0; i < r.want.size(); ++i) EXPECT_EQ(l[4 + i], r.want[i]) << i;
    EXPECT_EQ(l[4 + r.want.size()], "      DERIVATION OF THE FILTERS :  OK");
  }
}

// The check sums psix over lags -L..0 less 1 and fails above 0.1 (L + 1),
// never on a negative deviation.
TEST_F(Estmod, FilterCheck) {
  const std::string bad = "SOME OF THE FILTERS ARE NUMERICALLY UNSTABLE";
  struct Row {
    int mq;
    int lag;       // one weight planted at this lag
    double value;
    bool ok;
  } rows[] = {
      {12, 0, 1.0, true},          // exact filters
      {12, -24, 3.4999, true},     // s = 2.4999 <= 2.5
      {12, -24, 3.6, false},       // s = 2.6 > 0.1 * 25
      {12, -25, 50.0, true},       // outside -L..0
      {12, 0, -100.0, true},       // a negative deviation
      {4, -8, 1.95, true},         // L = 8: s = 0.95 > 0.9 fails below
      {4, -8, 1.91, true},
      {1, -8, 2.0, false},         // mq 1: L = 8, s = 1.0 > 0.9
  };
  rows[5].ok = false;
  rows[6].ok = false;
  for (const Row& r : rows) {
    hv::Psiw w{};
    hv::psiat(w, r.lag) = r.value;
    const std::string v = hv::fltchk(w, r.mq);
    ASSERT_EQ(v.size(), 80u);
    std::string t = v;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    EXPECT_EQ(t, r.ok ? "OK" : bad) << r.mq << " " << r.lag << " " << r.value;
  }
  // The unstable verdict printed on a line of its own between quotes.
  hv::Psiw w{};
  hv::psiat(w, -3) = 5.0;
  hv::prdetc(hv::fltchk(w, 12));
  const std::string t = out.text();
  std::string q = bad;
  q.resize(80, ' ');
  EXPECT_NE(t.find("      DERIVATION OF THE FILTERS :\n          \"" + q + "\"\n"), std::string::npos) << t;
}

// The cleaning thresholds, case by case.
TEST_F(Estmod, CleaningOfTheWeights) {
  struct Row {
    const char* what;
    int lag;
    double ep, ec, ue;
    int tdstoc;
    double wep, wec, wue, wea;
  } rows[] = {
      {"tiny trend weight cut", 3, 5e-29, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0.0},
      {"small trend weight kept, SA sum below 1e-27", 3, 5e-28, 0.0, 0.0, 0, 5e-28, 0.0, 0.0, 0.0},
      {"tiny transitory and irregular cut", 3, 1.0, 5e-29, -5e-29, 0, 1.0, 0.0, 0.0, 1.0},
      {"SA sum cancelling to 1e-12 of its terms", 3, 1.0, 0.0, -1.0 + 1e-12, 0, 1.0, 0.0, -1.0 + 1e-12, 0.0},
      {"SA sum kept", 3, 1.0, 0.5, -1.0, 0, 1.0, 0.5, -1.0, 0.5},
      {"stochastic trading day left out of the SA series", 3, 1.0, 0.5, -1.0, 1, 1.0, 0.5, -1.0, 0.0},
  };
  for (const Row& r : rows) {
    hv::Psiw ep{}, ec{}, ue{}, ea{};
    hv::psiat(ep, r.lag) = r.ep;
    hv::psiat(ec, r.lag) = r.ec;
    hv::psiat(ue, r.lag) = r.ue;
    hv::psiat(ea, r.lag) = 99.0;  // replaced whatever it held
    hv::psiclr(ep, ec, ue, ea, r.tdstoc);
    EXPECT_EQ(hv::psiat(ep, r.lag), r.wep) << r.what;
    EXPECT_EQ(hv::psiat(ec, r.lag), r.wec) << r.what;
    EXPECT_EQ(hv::psiat(ue, r.lag), r.wue) << r.what;
    EXPECT_DOUBLE_EQ(hv::psiat(ea, r.lag), r.wea) << r.what;
  }
  // The SA series' weight at lag -550 goes when the 49 after it are 0.
  for (int next : {-549, -501, -500}) {
    hv::Psiw ep{}, ec{}, ue{}, ea{};
    hv::psiat(ep, -550) = 0.25;
    hv::psiat(ep, next) = 0.5;
    hv::psiclr(ep, ec, ue, ea, 0);
    EXPECT_EQ(hv::psiat(ep, -550), 0.25);
    EXPECT_EQ(hv::psiat(ea, -550), next == -500 ? 0.0 : 0.25) << next;
  }
}

}  // namespace

namespace {

// (1 - 0.3B)(1 - B)(1 - B^12) z = (1 - 0.4B)(1 - 0.6B^12) a: the small AR
// root makes a transitory component, whose estimator joins the sum.
TEST_F(Estmod, TransitoryEstimatorJoinsTheSum) {
  c.p = 1;
  hv::vrnpar.phi[1] = 0.3;
  airline(12, 2);
  const hv::Sxdcm& x = hv::sxdcm;
  const hv::Cmpmod& m = x.cm;
  ASSERT_GT(x.ntr, 1);
  ASSERT_GT(m.varc, 1e-10);
  const hv::Sxest& s = hv::sxest;
  const Poly th = poly(x.th.data(), x.nth), tc = poly(x.tc.data(), x.ntc), se = poly(x.se.data(), x.nse),
             tr = poly(x.tr.data(), x.ntr);
  const Direct d(poly(m.thc.data(), m.nthc), tr, mul(tc, se), th, m.varc);
  for (int l : {-100, -13, -1, 0, 1, 12, 100})
    EXPECT_NEAR(hv::psiat(s.psiec, l), d.at(l), 1e-8) << l;
  // The series' psi-weights: (1 - 0.4B)(1 - 0.6B^12) / ((1 - 0.3B)(1 - B)(1 - B^12)).
  Poly s12(13, 0.0), d12(13, 0.0);
  s12[0] = d12[0] = 1.0;
  s12[12] = -0.6;
  d12[12] = -1.0;
  const Poly psi = series(mul({1.0, -0.4}, s12), mul(mul({1.0, -0.3}, {1.0, -1.0}), d12), 40);
  for (int l = -550; l <= 0; ++l) EXPECT_NEAR(hv::psiat(s.psix, l), l == 0 ? 1.0 : 0.0, 1e-8) << l;
  for (int l = 1; l < 40; ++l) EXPECT_NEAR(hv::psiat(s.psix, l), psi[static_cast<std::size_t>(l)], 1e-8) << l;
  // The SA series holds the transitory.
  for (int l : {-5, 0, 5})
    EXPECT_NEAR(hv::psiat(s.psiea, l), hv::psiat(s.psiep, l) + hv::psiat(s.psiec, l) + hv::psiat(s.psiue, l), 1e-14);
  // And the filters still add up to the identity.
  hv::prwkfl(c);
  for (std::size_t k = 0; k < 60; ++k) {
    const auto& f = s.wkf;
    EXPECT_NEAR(f[hv::WKTC][k] + f[hv::WKSE][k] + f[hv::WKTR][k] + f[hv::WKIR][k], k == 0 ? 1.0 : 0.0, 1e-8) << k;
    EXPECT_NEAR(f[hv::WKSA][k] + f[hv::WKSE][k], k == 0 ? 1.0 : 0.0, 1e-8) << k;
  }
  EXPECT_NE(s.wkf[hv::WKTR][0], 0.0);
}

}  // namespace
