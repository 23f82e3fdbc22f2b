// Transformations and their inverses, the combined prior factors, their
// heading, and the series extended by forecasts and backcasts.  Expected
// values are closed forms worked by hand; calendar factors are counted
// days over the mean period length.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "../capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/trnfcn.h"

namespace {

using namespace hv;

class Trans : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.errunt = err.unit();
    filpool.scrunt = screen.unit();
    iounit.outunt = out.unit();
  }
  void TearDown() override {
    set_defaults();
    MessageTest::TearDown();
  }
  hvtest::Capture out{42};
};

struct Pair {
  int itype;
  double lam, x, y;
};

TEST_F(Trans, RoundTrips) {
  const Pair cases[] = {
      {5, 0.5, 4.0, 2.25},                 // (2 - 1)/0.5 + 0.25
      {6, -1.0, 2.0, 1.5},                 // (1/2 - 1)/(-1) + 1
      {1, 0.0, std::exp(1.5), 1.5},        // log
      {4, 1.0, -3.25, -3.25},              // none copies, any sign
      {5, 1.0, 7.0, 7.0},                  // a power of 1 copies whatever the code
      {5, 0.0, std::exp(2.0), 2.0},        // a power of 0 takes logarithms
      {3, DNOTST, 0.8, std::log(4.0)},     // logit
      {5, 2.0, 3.0, 8.0},                  // (9 - 1)/2 + 4
  };
  for (const Pair& c : cases) {
    double x[2] = {0.0, c.x}, y[2] = {0.0, 0.0}, z[2] = {0.0, 0.0};
    trnfcn(x, 1, c.itype, c.lam, y);
    EXPECT_NEAR(y[1], c.y, 1e-12) << c.itype << " " << c.lam;
    invfcn(y, 1, c.itype, c.lam, z);
    EXPECT_NEAR(z[1], c.x, 1e-12) << c.itype << " " << c.lam;
  }
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
  // The logistic inverse of a large value does not overflow.
  double y[2] = {0.0, 800.0}, z[2] = {0.0, 0.0};
  invfcn(y, 1, 3, 1.0, z);
  EXPECT_DOUBLE_EQ(z[1], 1.0);
}

TEST_F(Trans, LogOfNegativeAndZero) {
  double x[4] = {0.0, 1.0, -2.5, 0.0}, y[4] = {0.0, 9.0, 9.0, 9.0};
  trnfcn(x, 3, 1, 0.0, y);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_DOUBLE_EQ(y[1], 0.0);
  EXPECT_DOUBLE_EQ(y[2], 9.0);  // a refused value is not written
  const std::string neg = " ERROR: Do not take log of a negative number, y(    2)=  -2.5000000    .\n";
  EXPECT_EQ(screen.text().substr(0, neg.size()), neg);
  EXPECT_NE(screen.text().find(" ERROR: Do not take log of zero, y(    3)=   0.0000000    .\n"),
            std::string::npos);
  EXPECT_NE(err.text().find(" ERROR: Do not take log of a zero, y(    3)="), std::string::npos);
  EXPECT_EQ(err.text().find("log of zero"), std::string::npos);
}

TEST_F(Trans, PowerAndLogitRefusals) {
  double x[3] = {0.0, -1.0, 1.0}, y[3] = {};
  trnfcn(x, 1, 5, 0.5, y);
  EXPECT_NE(screen.text().find(" ERROR: Do not take BoxCox transform, y(    1)=  -1.0000000    .\n"),
            std::string::npos);
  trnfcn(x, 2, 3, 0.0, y);
  // 1P G16.8 of a value in range: F12.7 and four blanks.  Both values lie
  // outside (0, 1); each report stands between blank lines.
  const std::string logit =
      "\n ERROR: Cannot take the logit of a proportion not in the range (0,1), y(    2)=   1.0000000    .\n\n";
  EXPECT_NE(err.text().find(logit), std::string::npos);
}

TEST_F(Trans, TwelveBadValuesStopAtEleven) {
  std::array<double, 13> x{}, y{};
  x.fill(-1.0);
  trnfcn(x.data(), 12, 1, 0.0, y.data());
  EXPECT_TRUE(runctl.errflg);
  const std::string s = screen.text();
  int n = 0;
  for (std::size_t p = s.find("Do not take"); p != std::string::npos; p = s.find("Do not take", p + 1)) ++n;
  EXPECT_EQ(n, 11);
  EXPECT_NE(s.find(" ERROR: Maximum number of errors printed.  More errors may exist, but\n"
                   "        will not be specified.  The above values cannot be processed.\n"),
            std::string::npos);
}

// Outside the domain (d <= 0) the inverse takes its limit as d falls to 0:
// d^(1/lam) -> +infinity for lam < 0 and -> 0 for lam > 0.  Every value is
// assigned, the first is reported once, and nothing aborts.
TEST_F(Trans, InverseOutsideItsDomainTakesTheLimit) {
  double y[4] = {0.0, 3.0, 2.25, 1.0}, x[4] = {0.0, 7.0, 7.0, 7.0};
  EXPECT_EQ(invfcn(y, 3, 5, -1.0, x), 2);  // d = (3 - 1)(-1) + 1 = -1, then -0.25
  EXPECT_EQ(x[1], HUGE_VAL);
  EXPECT_EQ(x[2], HUGE_VAL);
  EXPECT_DOUBLE_EQ(x[3], 1.0);  // d = 1: inside
  EXPECT_FALSE(runctl.errflg);
  const std::string s = screen.text();
  EXPECT_NE(s.find(" ERROR: Cox-Box routine-y(    1)=      3.00000000and 1/lam=-1.00.\n"), std::string::npos);
  EXPECT_EQ(s.find("routine-y(    2)"), std::string::npos);

  // lam 0.5: d = (y - 0.25) 0.5 + 1 <= 0 for y <= -1.75.
  double z[3] = {0.0, -2.0, 2.25}, w[3] = {0.0, 7.0, 7.0};
  bool said = true;  // already reported for this table
  EXPECT_EQ(invfcn(z, 2, 5, 0.5, w, said), 1);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_DOUBLE_EQ(w[2], 4.0);
  EXPECT_EQ(screen.text(), s);  // nothing more said
}

}  // namespace
