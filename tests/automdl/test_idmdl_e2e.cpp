// The identify spec through halvo: the blocks of each pair of
// differencing orders in order, their sample autocorrelations, the
// constant's WARNING, and the not-enough-data ERROR; with difobs on a
// small matrix.
//
// Reference values: R 4 (stats::acf, about the mean) of the logged UK
// driver deaths (tests/fixtures/series/ukdriverdeaths.dat) at lags 1 and
// 12, for none, diff(y, 12), diff(y) and diff(diff(y), 12):
// 0.7223, 0.6822; 0.4463, -0.2741; -0.1227, 0.4905; -0.4846, -0.4691.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automdl/idmdl.h"
#include "e2e_util.h"

namespace {

const std::string SERIES =
    "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";

// The ACF of the first table after the heading line at pos: the values
// of the line " ACF" of lags 1 to 12.
std::vector<double> acf12(const std::string& out, std::size_t pos) {
  const std::size_t a = out.find("\n  ACF ", pos);
  if (a == std::string::npos) return {};
  std::istringstream s(out.substr(a + 7, out.find('\n', a + 1) - a - 7));
  std::vector<double> v;
  for (double x; s >> x;) v.push_back(x);
  return v;
}

TEST(IdmdlE2E, FourBlocksInOrderWithTheirAutocorrelations) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", SERIES + "identify{ diff=(0 1) sdiff=(0 1) }\n");
  hvtest::RunResult r = dir.run({"u"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  EXPECT_NE(out.find("\n\n MODEL IDENTIFICATION\n"), std::string::npos);
  struct Block {
    const char* head;
    double r1, r12;
  } blocks[] = {
      {"\n Differencing:  none\n", 0.7223, 0.6822},
      {"\n Differencing:  Seasonal Order=1\n", 0.4463, -0.2741},
      {"\n Differencing:  Nonseasonal Order=1\n", -0.1227, 0.4905},
      {"\n Differencing:  Nonseasonal Order=1, Seasonal Order=1\n", -0.4846, -0.4691},
  };
  std::size_t pos = 0;
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.head);
    const std::size_t at = out.find(b.head, pos);
    ASSERT_NE(at, std::string::npos) << out.substr(pos, 2000);
    const std::vector<double> v = acf12(out, at);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0], b.r1, 0.0051);
    EXPECT_NEAR(v[11], b.r12, 0.0051);
    pos = at + 1;
  }
}

TEST(IdmdlE2E, ConstantGivesTheSampleMeanWarning) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", SERIES + "regression{ variables=(const td) }\narima{ model=(0 1 1)(0 1 1) }\n"
                         "identify{ diff=(1) }\n");
  hvtest::RunResult r = dir.run({"u"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string w =
      " WARNING: For calculating the ACF's and PACF's requested from the identify\n"
      "          spec, a sample mean adjustment has been used in place of the\n"
      "          effect of the constant regressor specified in the regression spec.\n";
  EXPECT_NE(dir.read("u.out").find(w), std::string::npos);
  EXPECT_NE(dir.read("u.err").find(w), std::string::npos) << dir.read("u.err");
  EXPECT_NE(dir.read("u.out").find("MODEL IDENTIFICATION (Using regression residuals)"),
            std::string::npos);
}

// A model span of 14 months with a regressor and sdiff=(1): diff=(1)
// leaves one row (the regression on it is singular, a fault of its own),
// diff=(2) none.
TEST(IdmdlE2E, NotEnoughDataForTheLargestOrders) {
  for (int d : {1, 2}) {
    SCOPED_TRACE(d);
    hvtest::TempDir dir;
    std::string data;
    for (int t = 0; t < 48; ++t) data += std::to_string(100 + (t * 7) % 11) + "\n";
    dir.write("s.dat", data);
    dir.write("s.spc", "series{ start=2001.1 period=12 file=\"s.dat\" modelspan=(2003.11, 2004.12) }\n"
                       "regression{ variables=(ls2004.6) }\narima{ model=(0 0 0) }\nidentify{ diff=(" +
                           std::to_string(d) + ") sdiff=(1) }\n");
    hvtest::RunResult r = dir.run({"s"});
    const std::string err = dir.read("s.err");
    const bool refused =
        err.find("ERROR: Not enough data to perform maximum order of differencing\n"
                 "        specified in the diff and sdiff arguments of the identify spec.") !=
        std::string::npos;
    EXPECT_EQ(refused, d == 2) << err;
    if (d == 2) {
      EXPECT_EQ(r.status, 1);
    }
  }
}

// Rows (1, 10), (3, 20), (6, 40), (10, 70), (15, 110): one difference at
// lag 1, then one at lag 2.
TEST(Difobs, RegularBeforeSeasonalInPlace) {
  std::vector<double> x = {0, 1, 10, 3, 20, 6, 40, 10, 70, 15, 110};
  int nleft = 0;
  hv::difobs(5, 2, 1, 1, 2, x.data(), nleft);
  EXPECT_EQ(nleft, 2);
  // Lag 1: (2, 10), (3, 20), (4, 30), (5, 40); lag 2: (2, 20), (2, 20).
  EXPECT_EQ(std::vector<double>(x.begin() + 1, x.begin() + 5), (std::vector<double>{2, 20, 2, 20}));
  hv::difobs(3, 1, 0, 2, 1, x.data(), nleft);
  EXPECT_EQ(nleft, 1);
  hv::difobs(3, 1, 2, 1, 2, x.data(), nleft);
  EXPECT_LE(nleft, 0);
}

}  // namespace
