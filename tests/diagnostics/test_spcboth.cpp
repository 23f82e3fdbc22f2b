// The spectrum on both grids: for every grid the options make (peakwidth
// 1 to 4, with and without altfreq, with the seasonal or the trading-day
// points shown), both estimator types, tapers, orders and scales, each
// value of the full and the display grid is, bit for bit, the estimate
// evaluated here at that frequency from the straightforward formulas:
// the AR fit by hand from the autocovariances of the demeaned, tapered
// span and its density at the frequency, or the periodogram's two sums.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "spcfix.h"
#include "records/optrec.h"
#include "records/spcgrd.h"

namespace {

using namespace hv;

using spcfix::noise;
using spcfix::same_bits;

struct Est {
  int type;        // 0 AR, 1 periodogram
  int order;       // maxar (NOTSET: the default of the period)
  double taper;    // the taper fraction
  bool decibel;
};

// The estimate at f of x(first .. last) by the straightforward formulas.
double direct(const Est& e, const double* x, int first, int last, double f) {
  const int n = last - first + 1;
  double s = 0.0;
  if (e.type == 1) {
    const double rootn = std::sqrt(static_cast<double>(n));
    double cs = 0.0, sn = 0.0;
    for (int t = 0; t < n; ++t) {
      cs += x[first + t] * std::cos(SPC2PI * f * t);
      sn += x[first + t] * std::sin(SPC2PI * f * t);
    }
    s = (cs / rootn) * (cs / rootn) + (sn / rootn) * (sn / rootn);
    return e.decibel ? todb(s) : s;
  }
  const int p = std::min(n - 1, e.order == NOTSET ? 30 : e.order);
  std::array<double, PLEN + 1> w{};
  for (int t = first; t <= last; ++t) w[static_cast<std::size_t>(t)] = x[t];
  std::array<double, PSPAR + 2> c{};
  bool ok = true;
  spcacf(w.data(), c.data(), first, last, n, p + 1, e.taper, ok);
  EXPECT_TRUE(ok);
  std::array<double, PSPAR + 1> a{};
  double v = 0.0;
  int pfit = 0;
  arlevd(c.data(), p + 1, a.data(), pfit, v);
  double re = 1.0, im = 0.0;
  for (int j = 1; j <= pfit; ++j) {
    re += a[static_cast<std::size_t>(j)] * std::cos(SPC2PI * j * f);
    im += a[static_cast<std::size_t>(j)] * std::sin(SPC2PI * j * f);
  }
  s = v / (re * re + im * im);
  return e.decibel ? todb(std::fabs(s)) : s;
}

class Spcboth : public ::testing::Test {
 protected:
  void TearDown() override {
    spcopt = Spcopt{};
    spcgrd = Spcgrd{};
  }
  // Both spectra of x(first .. last) with the estimator e on the grids
  // now in spcgrd, each value checked against direct().
  void check(const Est& e, const std::string& what) {
    spcopt.spctyp = e.type;
    spcopt.spcmxa = e.order;
    spcopt.tsltpr = e.taper;
    spcopt.spcdcb = e.decibel;
    std::array<double, PALLFQ + 1> all{};
    std::array<double, PDSPFQ + 1> s61{};
    ASSERT_TRUE(spcboth(x.data(), 9, 200, 12, all.data(), s61.data())) << what;
    const Spcgrd& g = spcgrd;
    for (int i = 1; i <= g.nspecfreq; ++i)
      EXPECT_TRUE(same_bits(all[static_cast<std::size_t>(i)],
                            direct(e, x.data(), 9, 200, g.allfrq[static_cast<std::size_t>(i)])))
          << what << ", full grid at " << i;
    for (int i = 1; i <= PDSPFQ; ++i)
      EXPECT_TRUE(same_bits(s61[static_cast<std::size_t>(i)],
                            direct(e, x.data(), 9, 200, g.dspfrq[static_cast<std::size_t>(i)])))
          << what << ", display grid at " << i;
  }
  std::vector<double> x = noise();
};

const std::array<Est, 5> ests{{{0, NOTSET, 0.0, true},
                              {0, 7, 0.0, false},
                              {0, 12, 0.1, true},
                              {1, NOTSET, 0.0, true},
                              {1, NOTSET, 0.0, false}}};

TEST_F(Spcboth, EveryGridAndEstimatorGivesTheDirectEstimate) {
  for (int w = 1; w <= 4; ++w)
    for (bool alt : {false, true})
      for (bool ssf : {false, true}) {
        spcidx(w, alt);
        spcfrq(w, alt, ssf);
        for (std::size_t k = 0; k < ests.size(); ++k)
          check(ests[k], "peakwidth " + std::to_string(w) + (alt ? " altfreq" : "") +
                             (ssf ? " seasonal shown" : "") + " estimator " + std::to_string(k));
      }
}

// A display frequency the full grid does not hold is evaluated on its own.
TEST_F(Spcboth, ADisplayFrequencyOffTheFullGridIsEvaluated) {
  spcidx(1, false);
  spcfrq(1, false, false);
  spcgrd.dspfrq[20] += 1e-4;
  for (const Est& e : ests) check(e, "type " + std::to_string(e.type));
}

// A span without variance has no AR spectrum: false, both left as they were.
TEST_F(Spcboth, ConstantSpanLeavesBothSpectra) {
  spcidx(1, false);
  spcfrq(1, false, false);
  for (double& v : x) v = 3.0;
  std::array<double, PALLFQ + 1> all;
  std::array<double, PDSPFQ + 1> s61;
  all.fill(-7.0);
  s61.fill(-7.0);
  EXPECT_FALSE(spcboth(x.data(), 9, 200, 12, all.data(), s61.data()));
  for (double v : all) EXPECT_EQ(v, -7.0);
  for (double v : s61) EXPECT_EQ(v, -7.0);
}

}  // namespace
