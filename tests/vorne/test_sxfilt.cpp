// The final estimation errors and the concurrent filters of the estimators
// (stage 6 of the signal extraction) on the airline model (0 1 1)(0 1 1),
// theta 0.4, Theta 0.6, decomposed in-process by stage 1.  The final-error
// variances and autocorrelations are checked against the integral of their
// spectrum g_c g_n / g_x, computed here directly from the component models
// on a fine grid.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "sxafix.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Lines = std::vector<std::string>;

Lines split(const std::string& t) {
  Lines l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

int find(const Lines& l, const std::string& x) {
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i] == x) return static_cast<int>(i);
  return -1;
}

using sxafix::integ;
using sxafix::sq;

class Sxfilt : public sxafix::Airline {
 protected:
  Lines lines() const { return split(cap->text()); }
};

TEST_F(Sxfilt, FinalErrorsOfTheAirline) {
  c.out = 2;
  hv::sxfilt(c);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Sxdcm& x = hv::sxdcm;
  const hv::Cmpmod& m = x.cm;
  const double vi = x.hr.vu;
  // The series' spectrum |th|^2 / |phi|^2 with phi = phi_c phi_n: the
  // final error's spectrum is V_c |th_c|^2 N / |th|^2, N the numerator
  // of the complement over its AR.
  auto tc = [&](double w) {
    const double n = m.vars * sq(m.ths, m.nths, w) + vi * sq(x.se, x.nse, w);
    return m.vart * sq(m.tht, m.ntht, w) * n / sq(x.th, x.nth, w);
  };
  auto sa = [&](double w) {
    return m.varsa * sq(m.thsa, m.nthsa, w) * m.vars * sq(m.ths, m.nths, w) / sq(x.th, x.nth, w);
  };
  const hv::Sxccf& s = hv::sxccf;
  struct Case {
    const char* name;
    const std::array<double, hv::PVFER + 1>& r;
    std::function<double(double)> f;
    double var, r1, r12;  // the figures of the airline model
  } cases[] = {
      {"trend-cycle", s.fetc, tc, 0.119454, 0.7359, 0.1314},
      {"SA series", s.fesa, sa, 0.100266, 0.2688, 0.7161},
  };
  for (const Case& k : cases) {
    const double v = integ(k.f, 0);
    EXPECT_NEAR(k.r[0], v, 1e-8) << k.name;
    for (int lag = 1; lag <= 12; ++lag)
      EXPECT_NEAR(k.r[static_cast<std::size_t>(lag)], integ(k.f, lag) / v, 1e-8) << k.name << " " << lag;
    EXPECT_NEAR(k.r[0], k.var, 5e-7) << k.name;
    EXPECT_NEAR(k.r[1], k.r1, 5e-5) << k.name;
    EXPECT_NEAR(k.r[12], k.r12, 5e-5) << k.name;
  }
  // No transitory component: 13 zeros.
  for (double v : s.fetr) EXPECT_EQ(v, 0.0);
}

// Three (lag, weight) pairs a line: the weights of lags 0..60 read back.
std::vector<double> weights(const Lines& l, int from) {
  std::vector<double> w;
  for (std::size_t i = static_cast<std::size_t>(from); i < l.size() && !l[i].empty(); ++i) {
    std::istringstream r(l[i]);
    int k = 0;
    double v = 0.0;
    while (r >> k >> v) {
      EXPECT_EQ(k, static_cast<int>(w.size()));
      w.push_back(v);
    }
  }
  return w;
}

TEST_F(Sxfilt, ConcurrentFiltersPrinted) {
  c.out = 0;
  c.printphtrf = 1;
  hv::sxfilt(c);
  const Lines l = lines();
  const int t = find(l, "  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT ESTIMATOR FILTER (semi-infinite realization)");
  ASSERT_GE(t, 0);
  EXPECT_EQ(l[static_cast<std::size_t>(t + 2)],
            "   exp(B)        WEIGHTS     exp(B)        WEIGHTS     exp(B)        WEIGHTS");
  // 21 lines, the last with one pair.
  const std::vector<double> wt = weights(l, t + 3);
  ASSERT_EQ(wt.size(), 61u);
  EXPECT_TRUE(l[static_cast<std::size_t>(t + 3 + 21)].empty());
  {
    std::istringstream last(l[static_cast<std::size_t>(t + 3 + 20)]);
    int k = 0;
    double v = 0.0, extra = 0.0;
    EXPECT_TRUE(last >> k >> v);
    EXPECT_EQ(k, 60);
    EXPECT_FALSE(last >> extra);
  }
  EXPECT_NEAR(wt[0], 0.448006, 5e-7);
  EXPECT_NEAR(wt[1], 0.254530, 5e-7);
  EXPECT_NEAR(wt[2], 0.121812, 5e-7);
  const int a = find(l, "  WEIGHTS FOR ASYMMETRIC SA CONCURRENT ESTIMATOR FILTER (semi-infinite realization)");
  ASSERT_GT(a, t);
  const std::vector<double> wa = weights(l, a + 3);
  ASSERT_EQ(wa.size(), 61u);
  EXPECT_NEAR(wa[0], 0.761644, 5e-7);
  EXPECT_NEAR(wa[1], 0.066347, 5e-7);
  EXPECT_NEAR(wa[2], 0.046539, 5e-7);
  // Both filters pass a constant: their weights over lags 0..600 sum to 1.
  const hv::Sxccf& s = hv::sxccf;
  EXPECT_NEAR(std::accumulate(s.cwtc.begin(), s.cwtc.end(), 0.0), 1.0, 1e-7);
  EXPECT_NEAR(std::accumulate(s.cwsa.begin(), s.cwsa.end(), 0.0), 1.0, 1e-7);

  // Transfer function and phase delay: the frequency-0 row, then 120.
  const std::string zero = std::string(13, ' ') + " 0.000" + std::string(3, ' ') + "   1.00000000" +
                           std::string(3, ' ') + "   0.00000000";
  for (const char* h : {" TRANSFER FUNCTION AND PHASE DELAY OF ASYMMETRIC TREND FILTER (semi-infinite realization)",
                        " TRANSFER FUNCTION AND PHASE DELAY OF ASYMMETRIC SA FILTER (semi-infinite realization)"}) {
    const int p = find(l, h);
    ASSERT_GE(p, 0) << h;
    EXPECT_EQ(l[static_cast<std::size_t>(p + 3)], zero) << h;
    for (int j = 1; j <= 120; ++j) EXPECT_EQ(l[static_cast<std::size_t>(p + 3 + j)].size(), 51u) << h << j;
    EXPECT_TRUE(p + 124 >= static_cast<int>(l.size()) || l[static_cast<std::size_t>(p + 124)].empty()) << h;
  }
  const int p = find(l, " TRANSFER FUNCTION AND PHASE DELAY OF ASYMMETRIC SA FILTER (semi-infinite realization)");
  // A13 keeps the first 13 characters of "phaseDELAYsa(w)".
  EXPECT_EQ(l[static_cast<std::size_t>(p + 2)], "                  W     Transfsa(w)   phaseDELAYsa(");
  // The SA filter removes the seasonal frequencies k pi/6.
  for (int k = 1; k <= 6; ++k) {
    const std::size_t row = static_cast<std::size_t>(p + 3 + 20 * k);
    std::istringstream r(l[row]);
    double w = 0.0, g = 0.0;
    r >> w >> g;
    EXPECT_NEAR(w, k * M_PI / 6, 5e-4) << k;
    EXPECT_EQ(l[row].substr(22, 13), "   0.00000000") << k;
  }
  // A model-only run: the semi-infinite phase diagram.
  EXPECT_GE(find(l, "         CONCURRENT ESTIMATOR:PHASE DIAGRAM"), 0);
}

TEST_F(Sxfilt, OutputLevels) {
  struct Case {
    int out;
    bool finite;
    bool tcw, saw, diagram, fin;
  } cases[] = {
      {0, false, true, true, true, false},
      {1, false, false, true, false, false},
      {2, false, false, false, false, false},
      {2, true, false, false, false, true},  // the finite tables whatever out
  };
  for (const Case& k : cases) {
    fresh();
    c.out = k.out;
    c.finite = k.finite;
    c.printphtrf = 1;
    hv::sxfilt(c);
    const Lines l = lines();
    auto has = [&](const std::string& x) { return find(l, x) >= 0; };
    EXPECT_EQ(has("  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT ESTIMATOR FILTER (semi-infinite realization)"), k.tcw) << k.out;
    EXPECT_EQ(has("  WEIGHTS FOR ASYMMETRIC SA CONCURRENT ESTIMATOR FILTER (semi-infinite realization)"), k.saw) << k.out;
    EXPECT_EQ(has(" TRANSFER FUNCTION AND PHASE DELAY OF ASYMMETRIC SA FILTER (semi-infinite realization)"), k.out == 0);
    EXPECT_EQ(has("         CONCURRENT ESTIMATOR:PHASE DIAGRAM"), k.diagram) << k.out;
    EXPECT_EQ(has("  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT ESTIMATOR FILTER (finite realization)"), k.fin);
    EXPECT_EQ(has(" SQUARED GAIN AND TIME SHIFT OF ASYMMETRIC SA FILTER (finite realization)"), k.fin);
    // The filters are computed whatever is printed.
    EXPECT_NEAR(hv::sxccf.cwsa[0], 0.761644, 5e-7) << k.out;
  }
}

// A fault of the spectral factorisation ends the stage before the filters.
TEST_F(Sxfilt, AbortFlagEndsTheStage) {
  c.out = 0;
  hv::runctl.errflg = true;
  hv::sxfilt(c);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(hv::sxccf.cwsa[0], 0.0);
  hv::runctl.errflg = false;
}

// A model without trend-cycle, (1 + 0.6B) z = (1 - 0.4B) a (a transitory
// and an irregular): the trend-cycle's concurrent filter is 61 zero
// weights with a transfer function of zeros (also at the frequency 0,
// where a filter that passes a constant has gain 1), printed on the
// frequency grid j pi/1200 all the same, and its final-error record is 13
// zeros.
TEST_F(Sxfilt, NoTrendCycleGivesZeroFilter) {
  hv::vrndrs();
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::vrnstr.prtunt = dcm.unit();
  c = hv::Sxctx{};
  c.p = 1, c.d = 0, c.q = 1, c.bp = 0, c.bd = 0, c.bq = 0, c.mq = 12;
  c.noserie = 1;
  c.sdinno = 1.0;
  hv::vrnpar.phi[1] = -0.6;
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.out = c.out = 2;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  ASSERT_EQ(hv::sxdcm.ntc, 1);
  hv::estmod(c);
  hv::prwkfl(c);
  ASSERT_FALSE(hv::runctl.errflg);
  hv::ccfrst();
  fresh();
  c.out = 0;
  c.printphtrf = 1;
  hv::sxfilt(c);
  ASSERT_FALSE(hv::runctl.errflg);
  const Lines l = lines();
  const int t = find(l, "  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT ESTIMATOR FILTER (semi-infinite realization)");
  ASSERT_GE(t, 0);
  const std::vector<double> wt = weights(l, t + 3);
  ASSERT_EQ(wt.size(), 61u);
  for (std::size_t k = 0; k < wt.size(); ++k) EXPECT_EQ(wt[k], 0.0) << k;
  const int p = find(l, " TRANSFER FUNCTION AND PHASE DELAY OF ASYMMETRIC TREND FILTER (semi-infinite realization)");
  ASSERT_GE(p, 0);
  for (int j = 0; j <= 120; ++j) {
    std::istringstream r(l[static_cast<std::size_t>(p + 3 + j)]);
    double w = 0.0, g = -1.0, d = -1.0;
    ASSERT_TRUE(r >> w >> g >> d) << j;
    EXPECT_NEAR(w, j * M_PI / 120, 5e-4) << j;
    EXPECT_EQ(g, 0.0) << j;
    EXPECT_EQ(d, 0.0) << j;
  }
  for (double v : hv::sxccf.fetc) EXPECT_EQ(v, 0.0);
  // The SA filter is still formed.
  EXPECT_GE(find(l, "  WEIGHTS FOR ASYMMETRIC SA CONCURRENT ESTIMATOR FILTER (semi-infinite realization)"), 0);
  EXPECT_NE(hv::sxccf.cwsa[0], 0.0);
}

}  // namespace
