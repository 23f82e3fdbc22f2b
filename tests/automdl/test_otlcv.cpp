// Default outlier critical values against their closed forms: cvspan
// b - ln(-ln(2 - sqrt(1 + alpha)) / 2) / a with a = sqrt(2 ln n), b = a -
// (ln ln n + ln 4pi) / 2a, and dfltcv the curve through the exact value of
// the larger of two absolute normals at n = 2 and cvspan at 100 and 200.
// The figures were computed independently of this program (Python 3,
// statistics.NormalDist and Cramer's rule for the 3 x 3 system), to four
// decimals as they are printed.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "automdl/amdsvc.h"

namespace {

using namespace hv;

class Otlcv : public hvtest::MessageTest {};

struct Case {
  bool ljung;
  int n;
  double alpha, value;
};

TEST_F(Otlcv, ClosedFormsByLengthAndLevel) {
  const Case cases[] = {
      {true, 2, 0.05, 3.9798},   {true, 50, 0.05, 3.6674},  {true, 100, 0.05, 3.8101},
      {true, 144, 0.05, 3.8869}, {true, 200, 0.05, 3.9565}, {true, 100, 0.01, 4.3405},
      {false, 1, 0.05, 1.9600},  {false, 2, 0.05, 2.2365},  {false, 50, 0.05, 3.6383},
      {false, 144, 0.05, 3.8898}, {false, 192, 0.05, 3.9484}, {false, 240, 0.05, 3.9915},
      {false, 144, 0.01, 4.4022},
  };
  for (const Case& c : cases) {
    const double v = c.ljung ? cvspan(c.n, c.alpha) : dfltcv(c.n, c.alpha);
    EXPECT_NEAR(v, c.value, 5e-5) << (c.ljung ? "cvspan " : "dfltcv ") << c.n << " " << c.alpha;
  }
  // The corrected curve passes through cvspan at its anchors, at every
  // level, and lies below it in between.
  for (double alpha : {0.001, 0.01, 0.05, 0.10}) {
    EXPECT_NEAR(dfltcv(100, alpha), cvspan(100, alpha), 1e-9) << alpha;
    EXPECT_NEAR(dfltcv(200, alpha), cvspan(200, alpha), 1e-9) << alpha;
  }
  EXPECT_LT(dfltcv(50, 0.05), cvspan(50, 0.05));
  EXPECT_EQ(screen.text(), "");
}

TEST_F(Otlcv, OneObservationHasNoLjungValue) {
  EXPECT_DOUBLE_EQ(cvspan(1, 0.05), DNOTST);
  const std::string want =
      "  \n"
      " ERROR: Default outlier critical value cannot be derived for an outlier\n"
      "        span of one observation.  Either use the critical argument to\n"
      "        set the outlier critical value, or change thesetting of the\n"
      "        defaultcritical argument.\n";
  EXPECT_EQ(screen.text(), want);
  EXPECT_EQ(err.text(), want);
  EXPECT_FALSE(runctl.errflg);  // the caller decides
}

// The header of a search: the span cut to the series span; a span of two
// observations keeps LS, one drops it, none leaves no type and so no
// types line.
class Prothd : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    iounit.outunt = out.unit();
    rgmdsc.sp = 12;
    rgmdsc.mspbeg = {1990, 1};
    rgmdsc.nspobs = 24;
  }
  void TearDown() override {
    rgmdsc = Rgmdsc{};
    MessageTest::TearDown();
  }
  hvtest::Capture out{42};
};

TEST_F(Prothd, TypesFollowTheSpanLength) {
  const double crit[4] = {0.0, 3.5, 3.25, 3.0};
  struct Case {
    Date b, e;
    bool ls;  // LS kept
    const char* types;
  } cases[] = {
      {{1991, 11}, {1992, 6}, true, "  Types           All types\n"},   // cut to 1991.Nov-Dec
      {{1991, 12}, {1991, 12}, false, "  Types           AO and TC\n"},
      {{1992, 1}, {1992, 3}, false, nullptr},  // after the series span
  };
  for (const Case& c : cases) {
    bool ao = true, ls = true, tc = true;
    prothd(c.b, c.e, ao, ls, tc, false, crit);
    EXPECT_EQ(ls, c.ls);
    const std::string t = out.text();
    if (c.types) {
      EXPECT_NE(t.find(std::string(c.types) + "  Method            add all\n"), std::string::npos) << t;
      EXPECT_NE(t.find("  Critical |t| for TC outliers           3.00\n"), std::string::npos);
    } else {
      EXPECT_FALSE(ao || tc);
      const std::size_t last = t.rfind("OUTLIER DETECTION");
      EXPECT_EQ(t.find("  Types", last), std::string::npos);
    }
  }
  const std::string t = out.text();
  EXPECT_NE(t.find("  Critical |t| for LS outliers           3.25\n"), std::string::npos);
}

}  // namespace
