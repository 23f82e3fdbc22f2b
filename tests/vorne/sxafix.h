/*
** The airline model (0 1 1)(0 1 1), theta 0.4, Theta 0.6, decomposed
** in-process (stage 1) with its estimators and the filters page (stages 2
** and 3, nothing printed), for the tests of the later stages; and the
** pieces of the independent computations they check against: a
** polynomial's value on the unit circle and (1/pi) times an integral over
** (0, pi) by the trapezoid rule (smooth periodic integrands: its error
** falls geometrically with the number of points).
*/
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace sxafix {

// p(e^{-iw}) of a full-form polynomial p(0..n-1).
template <class A>
std::complex<double> at(const A& p, int n, double w) {
  std::complex<double> z = 0.0, e = std::polar(1.0, -w), b = 1.0;
  for (int k = 0; k < n; ++k, b *= e) z += p[static_cast<std::size_t>(k)] * b;
  return z;
}

// |p(e^{-iw})|^2.
template <class A>
double sq(const A& p, int n, double w) {
  return std::norm(at(p, n, w));
}

// (1/pi) times the integral of f(w) cos(k w) over (0, pi), n intervals.
template <class F>
double integ(F f, int k = 0, int n = 8192) {
  double s = 0.0;
  for (int j = 0; j <= n; ++j) {
    const double w = M_PI * j / n;
    s += (j == 0 || j == n ? 0.5 : 1.0) * f(w) * std::cos(k * w);
  }
  return s / n;
}

// The decomposed airline model; cap captures the print unit from then on
// (fresh() starts a new capture).
class Airline : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vrnstr.prtunt = dcm.unit();
    hv::vssum = hv::Vssum{};
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
    c.noserie = 1;
    c.sdinno = 1.0;
    hv::vrnpar.th[1] = 0.4;
    hv::vrnpar.bth[1] = 0.6;
    hv::vrnpar.out = c.out = 2;
    ASSERT_EQ(hv::sxdcmp(c), 0);
    hv::estmod(c);
    hv::prwkfl(c);
    ASSERT_FALSE(hv::runctl.errflg);
    hv::ccfrst();
    fresh();
  }
  void TearDown() override {
    cap.reset();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    MessageTest::TearDown();
  }
  void fresh() {
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(52);
    hv::vrnstr.prtunt = cap->unit();
  }
  hv::Sxctx c;
  hvtest::Capture dcm{51};
  std::unique_ptr<hvtest::Capture> cap;
};

}  // namespace sxafix
