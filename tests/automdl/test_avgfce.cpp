// The length check of the forecast-error diagnostic holds for backcasts
// as for forecasts: a span of 48 months with 13 orders of differencing
// has no room for three years of either, and nothing is read.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "capture.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "automdl/amdsvc.h"

namespace {

using namespace hv;

class Avgfce : public hvtest::MessageTest {
 protected:
  void TearDown() override {
    rgmdsc = Rgmdsc{};
    MessageTest::TearDown();
  }
  hvtest::Capture out{42};
};

TEST_F(Avgfce, TooShortForBackcastsAsForForecasts) {
  iounit.outunt = out.unit();
  rgmdsc.sp = 12;
  rgmdsc.nspobs = 48;
  rgmdsc.dford = 13;
  std::array<double, 5> ape{-1.0, -1.0, -1.0, -1.0, -1.0};
  for (bool lback : {false, true}) {
    bool done = true;
    avgfce(nullptr, ape.data(), 60, 0, lback, done, false);
    EXPECT_FALSE(done) << lback;
    // The model-list selection asks quietly.
    avgfce(nullptr, ape.data(), 60, 0, lback, done, true);
    EXPECT_FALSE(done) << lback;
  }
  EXPECT_DOUBLE_EQ(ape[1], -1.0);
  const std::string note = "  \n NOTE: Insufficient data to compute average forecast error diagnostic.\n";
  EXPECT_EQ(out.text(), note + note);
  EXPECT_EQ(err.text(), note + note);
}

}  // namespace
