// The acceptance of a candidate of the model-list selection at each of
// its limits: an average forecast error equal to the limit passes, a
// Ljung-Box probability equal to qlim does not (nor one that is not
// available), and nonseasonal overdifferencing, uncomputed forecast
// errors or a failed estimation reject whatever the figures.
#include <gtest/gtest.h>

#include "automdl/automx.h"
#include "hvlimits.h"

namespace {

using namespace hv;

TEST(Pckacc, EachLimitFromBothSides) {
  const struct {
    const char* what;
    bool ldone, lok;
    double err, lim, prob, qlim;
    bool nsodif, accept;
  } cases[] = {
      {"well inside", true, true, 5.0, 15.0, 40.0, 5.0, false, true},
      {"error equal to the limit", true, true, 15.0, 15.0, 40.0, 5.0, false, true},
      {"error just above the limit", true, true, 15.000001, 15.0, 40.0, 5.0, false, false},
      {"probability equal to qlim", true, true, 5.0, 15.0, 5.0, 5.0, false, false},
      {"probability just above qlim", true, true, 5.0, 15.0, 5.000001, 5.0, false, true},
      {"probability not available", true, true, 5.0, 15.0, DNOTST, -1000.0, false, false},
      {"nonseasonal overdifferencing", true, true, 5.0, 15.0, 40.0, 5.0, true, false},
      {"forecast errors not computed", false, true, 5.0, 15.0, 40.0, 5.0, false, false},
      {"estimation failed", true, false, 5.0, 15.0, 40.0, 5.0, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pckacc(c.ldone, c.lok, c.err, c.lim, c.prob, c.qlim, c.nsodif), c.accept) << c.what;
}

}  // namespace
