// The level-shift cancellation tests on a model set up by hand: 21 level
// shifts with an identity covariance and unit sigma, so that a set of k
// shifts has t = (sum of coefficients) / sqrt(k); the set counter of the
// keys past 99; and the sets without a standard error.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/dates.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "regarima/templs.h"
#include "tessel/xrgfix.h"

namespace {

using namespace hv;

class Templs : public xrgfix::XrgTest {
 protected:
  // n level shifts a year apart from 1991.Jan, coefficient i for the i-th.
  void shifts(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) {
      std::string s(16, ' ');
      int len = 0;
      datlbl({1990 + i, 1}, 12, s, len);
      names.push_back("LS" + s.substr(0, static_cast<std::size_t>(len)));
    }
    for (int i = 1; i <= n; ++i) {
      group("Level shift " + std::to_string(i), 14, {{names[static_cast<std::size_t>(i - 1)].c_str(), double(i)}});
      idx[static_cast<std::size_t>(i)] = i;
    }
    rgmdsc.nspobs = 400;
  }
  std::array<double, PXPX + 1> cov{};
  std::array<int, PB + 1> idx{};
};

TEST_F(Templs, CounterPastNinetyNine) {
  shifts(21);
  for (int i = 1; i <= 21; ++i) cov[static_cast<std::size_t>(i + i * (i - 1) / 2)] = 1.0;
  templs(7, 1.0, cov.data(), idx.data(), false, true);
  const std::string u = udg.text();
  // 20 + 19 + ... + 15 sets.
  EXPECT_NE(u.find("nlsrun:  105\n"), std::string::npos) << u;
  EXPECT_NE(u.find("\nlsspan09: "), std::string::npos);
  EXPECT_NE(u.find("\nlsspan99: "), std::string::npos);
  EXPECT_NE(u.find("\nlsspan105: "), std::string::npos);
  // The first set: shifts 1 and 2, t = 3 / sqrt(2), 12 months apart.
  EXPECT_NE(u.find("lsspan01: 1991.Jan+1992.Jan  12  0.21213203435596E+01\n"), std::string::npos);
}

TEST_F(Templs, NoStandardErrorNoTValue) {
  shifts(2);
  templs(2, 1.0, cov.data(), idx.data(), true, true);  // a zero covariance
  // Names of 10 characters in pairs: f = 19, the span in columns 20 to 24.
  EXPECT_NE(out.text().find("  Dates of LS Sets  Span t-value\n  " + std::string(30, '-') + "\n  1991.Jan+1992.Jan   12  ******\n"), std::string::npos) << out.text();
  EXPECT_NE(udg.text().find("lsspan01: 1991.Jan+1992.Jan  12 -0.99900000000000E+03\n"), std::string::npos)
      << udg.text();
}

}  // namespace
