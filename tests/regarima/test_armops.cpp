/*
** The ARIMA operators of the model store: models built from their orders,
** the factor order, labels and slots, the limit messages, and the small
** queries over the slots.
*/
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "core/runrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "results/savmdl.h"  // prarma

namespace {

using namespace hv;

// Fixture for the model store, which lives in the globals rgmdsc and rgmnum. The tests build a
// model with setarm or addfct and then read those globals directly, so each one must start from an
// empty store. The helpers take factor and slot numbers counted from 1, as the store does.
class ArmOps : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    // The records are reset before clrarm, which then works on default values rather than on what
    // an earlier test left.
    MessageTest::SetUp();
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    clrarm();
  }
  void TearDown() override {
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    MessageTest::TearDown();
  }
  // Factor f's text runs from lblptr[f-1] up to, not including, lblptr[f]. Both count characters
  // from 1, hence the -1 for substr.
  static std::string label(int f) {
    const Rgmdsc& m = rgmdsc;
    const auto s = static_cast<std::size_t>(m.lblptr[static_cast<std::size_t>(f - 1)] - 1);
    const auto e = static_cast<std::size_t>(m.lblptr[static_cast<std::size_t>(f)] - 1);
    return m.lblchr.substr(s, e - s);
  }
  // Factor f owns slots fptr[f-1] to fptr[f]-1. The same slot number indexes armlag, armcof and
  // armfix.
  static std::vector<int> slots_lags(int f) {
    std::vector<int> v;
    for (int k = rgmdsc.fptr[static_cast<std::size_t>(f - 1)]; k < rgmdsc.fptr[static_cast<std::size_t>(f)]; ++k)
      v.push_back(rgmdsc.armlag[static_cast<std::size_t>(k)]);
    return v;
  }
  static double cof(int k) { return rgmnum.armcof[static_cast<std::size_t>(k)]; }
};

TEST_F(ArmOps, AirlineModel) {
  bool lok = false;
  setarm(0, 1, 1, 0, 1, 1, lok);
  ASSERT_TRUE(lok);
  const Rgmdsc& m = rgmdsc;
  EXPECT_EQ(m.nfct, 4);
  EXPECT_EQ(label(1), "Nonseasonal Difference");
  EXPECT_EQ(label(2), "Seasonal Difference");
  EXPECT_EQ(label(3), "Nonseasonal MA");
  EXPECT_EQ(label(4), "Seasonal MA");
  EXPECT_EQ(slots_lags(2), std::vector<int>{12});
  EXPECT_EQ(slots_lags(4), std::vector<int>{12});
  EXPECT_EQ(cof(1), 1.0);
  EXPECT_EQ(cof(2), 1.0);
  EXPECT_TRUE(m.armfix[1] && m.armfix[2]);
  // An estimated coefficient holds the marker DNOTST until it is given a value, while setarm fills
  // and fixes the differencing ones.
  EXPECT_EQ(cof(3), DNOTST);
  EXPECT_FALSE(m.armfix[3] || m.armfix[4]);
  // kptr splits the factors by kind: differencing, AR, MA. Here differencing has factors 1 and 2,
  // AR runs from 3 to 2 and so is empty, and MA has 3 and 4.
  EXPECT_EQ((std::array<int, 4>{m.kptr[0], m.kptr[1], m.kptr[2], m.kptr[3]}),
            (std::array<int, 4>{1, 3, 3, 5}));
  EXPECT_EQ(m.fctper[2], 12);
  // The order of a product of factors is the sum of their highest lags: 1 + 12 = 13, for the
  // differencing and for the MA alike.
  EXPECT_EQ(m.dford, 13);
  EXPECT_EQ(m.maord, 13);
  EXPECT_EQ(m.arord, 0);
  EXPECT_TRUE(m.hassd);
  EXPECT_EQ(m.dnsea, 1);
  EXPECT_EQ(m.dsea, 1);
  EXPECT_EQ(m.nmdef, 1);
  EXPECT_EQ(m.mdltxt.substr(0, 14), "(0 1 1)(0 1 1)");
  EXPECT_EQ(m.mstlen, 14);
  EXPECT_EQ(m.mdltxt.size(), 132u);
  // Exact AR and MA by default: the MA part is exact, nothing conditional.
  EXPECT_TRUE(m.exmaus);
  EXPECT_FALSE(m.exarus);
  EXPECT_EQ(m.npresm, 13);
  EXPECT_EQ(m.nlost, 13);
  int p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar;
  mdlord(p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar);
  // The full orders are 13, 0 and 13, but only the two MA coefficients count as parameters; the
  // fixed differencing slots do not.
  EXPECT_EQ((std::vector<int>{p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar}),
            (std::vector<int>{0, 0, 1, 1, 1, 1, 13, 0, 13, 0, 2, 2}));
  rgmnum.armcof[4] = 0.4;
  EXPECT_EQ(smacof(), 0.4);
}

TEST_F(ArmOps, OrdersAndTexts) {
  bool lok = false;
  setarm(0, 0, 0, 0, 0, 0, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(rgmdsc.nfct, 0);
  EXPECT_EQ(rgmdsc.mdltxt.substr(0, 8), "(0 0 0) ");
  EXPECT_EQ(rgmdsc.nmdef, 1);
  EXPECT_EQ(smacof(), 0.0);

  clrarm();
  setarm(2, 0, 0, 1, 0, 0, lok);
  // Two AR slots at lags 1 and 2 times one at lag 12 reach lag 14, though only three coefficients
  // are stored.
  EXPECT_EQ(rgmdsc.arord, 14);
  EXPECT_EQ(slots_lags(1), (std::vector<int>{1, 2}));
  EXPECT_EQ(slots_lags(2), std::vector<int>{12});
  EXPECT_EQ(label(2), "Seasonal AR");
  EXPECT_EQ(rgmdsc.mstlen, 14);
  EXPECT_EQ(rgmdsc.nlost, 0);

  clrarm();
  rgmdsc.exctar = false;
  setarm(0, 2, 0, 0, 0, 0, lok);
  EXPECT_EQ(slots_lags(1), (std::vector<int>{1, 2}));
  // (1 - B)^2 = 1 - 2B + B^2, which in the form 1 - sum c B^k gives c(1) = 2 and c(2) = -1.
  EXPECT_EQ(cof(1), 2.0);
  EXPECT_EQ(cof(2), -1.0);
  EXPECT_EQ(rgmdsc.mdltxt.substr(0, 7), "(0 2 0)");
  EXPECT_EQ(rgmdsc.mstlen, 7);

  std::string l;
  int n = 0;
  // Period 3 is neither 1 nor the seasonal period 12, so the label names the period; n returns the
  // label's length.
  fctlbl(KMA, 3, 12, l, n);
  EXPECT_EQ(l, "Period 3 MA");
  EXPECT_EQ(n, 11);
  fctlbl(KDIFF, 1, 12, l, n);
  EXPECT_EQ(l, "Nonseasonal Difference");
}

// (0 250 0) is within every limit and needs 250 expanded slots:
// (1 - B)^n has c(k) = (-1)^(k+1) C(n, k) in the 1 - sum c B^k form.
TEST_F(ArmOps, LongDifferencing) {
  bool lok = false;
  setarm(0, 250, 0, 0, 0, 0, lok);
  ASSERT_TRUE(lok);
  EXPECT_EQ(rgmdsc.dford, 250);
  EXPECT_EQ(rgmdsc.fptr[1], 251);
  EXPECT_EQ(cof(1), 250.0);
  // C(250, 2) = 250 * 249 / 2 = 31125, negative because k is even; the next, C(250, 3) = 2573000,
  // is positive.
  EXPECT_EQ(cof(2), -31125.0);
  EXPECT_EQ(cof(3), 2573000.0);
  EXPECT_EQ(cof(250), -1.0);
  // 250! overflows a double, so C(250, 125) is formed from log factorials. The ratio is compared
  // because the value is huge and exp magnifies the rounding of the logs.
  const double c125 = std::exp(std::lgamma(251.0) - 2.0 * std::lgamma(126.0));
  EXPECT_NEAR(cof(125) / c125, 1.0, 1e-9);  // k = 125 is odd: positive
}

TEST_F(ArmOps, LimitMessages) {
  // Orders are p, d, q, then the seasonal three. The first three cases pass a single factor's
  // limit by one. The next three have factors allowed singly whose product is too long: 1 + 6 * 12
  // = 73 lags against 72, and 250 + 4 * 12 = 298 against 288. The last asks for 4 * 72 = 288
  // coefficients against 265.
  struct Case {
    std::vector<int> orders;
    const char* msg;
  } cases[] = {
      {{73, 0, 0, 0, 0, 0}, " ERROR: Maximum number of AR lags, 72, exceeded."},
      {{0, 0, 73, 0, 0, 0}, " ERROR: Maximum number of MA lags, 72, exceeded."},
      {{0, 289, 0, 0, 0, 0}, " ERROR: Maximum number of DIFF lags, 288, exceeded."},
      {{1, 0, 0, 6, 0, 0}, " ERROR: Order of the AR operator is too large."},
      {{0, 0, 1, 0, 0, 6}, " ERROR: Order of the MA operator is too large."},
      {{0, 250, 0, 0, 4, 0}, " ERROR: Order of the full differencing operator is too large."},
      {{72, 0, 72, 72, 0, 72}, " ERROR: Maximum number of ARIMA coefficients, 265, exceeded.  Reduce the model order."},
  };
  for (const Case& c : cases) {
    clrarm();
    // New captures for each case keep an earlier case's message from satisfying a later check.
    hvtest::Capture s(42), e(43);
    filpool.scrunt = s.unit();
    iounit.errunt = e.unit();
    bool lok = true;
    const auto& o = c.orders;
    setarm(o[0], o[1], o[2], o[3], o[4], o[5], lok);
    EXPECT_FALSE(lok) << c.msg << s.text();
    EXPECT_EQ(rgmdsc.nmdef, 0);
    EXPECT_NE(s.text().find(std::string("  \n") + c.msg + "\n"), std::string::npos) << "[" << s.text() << "]";
    EXPECT_NE(e.text().find(c.msg), std::string::npos);
  }
}

TEST_F(ArmOps, SeasonalDifferenceAgainstSeasonalRegressors) {
  // The flag alone stands for seasonal regressors; no regression is built.
  rgmdsc.hassrg = true;
  bool lok = true;
  setarm(0, 0, 0, 0, 1, 0, lok);
  EXPECT_FALSE(lok);
  EXPECT_EQ(rgmdsc.nfct, 1);  // the factor is added all the same
  EXPECT_NE(screen.text().find(" ERROR: Cannot have a seasonal difference with seasonal regression effects."),
            std::string::npos);
  // With one period a year it is no seasonal difference.
  clrarm();
  rgmdsc.sp = 1;
  lok = true;
  setarm(0, 0, 0, 0, 1, 0, lok);
  EXPECT_TRUE(lok);
  EXPECT_FALSE(rgmdsc.hassd);
}

TEST_F(ArmOps, FactorsKeepKindOrder) {
  // An MA factor first, then a differencing factor: the differencing goes
  // in front of it, taking its slots and label along.
  const double c[] = {0, DNOTST, DNOTST};
  // Element 0 is a placeholder, since addfct reads its arrays from 1.
  const int l[] = {0, 1, 2};
  const bool fx[] = {false, false, false};
  const double dc[] = {0, 1.0};
  const int dl[] = {0, 12};
  const bool dfx[] = {false, true};
  bool ok = false, lok = true;
  addfct(KMA, c, l, fx, 2, 1, "Nonseasonal MA", ok, lok);
  addfct(KDIFF, dc, dl, dfx, 1, 12, "Seasonal Difference", ok, lok);
  ASSERT_TRUE(ok && lok);
  EXPECT_EQ(label(1), "Seasonal Difference");
  EXPECT_EQ(label(2), "Nonseasonal MA");
  EXPECT_EQ(slots_lags(1), std::vector<int>{12});
  EXPECT_EQ(slots_lags(2), (std::vector<int>{1, 2}));
  EXPECT_TRUE(rgmdsc.armfix[1]);
  EXPECT_EQ(rgmdsc.fctper[1], 12);
  EXPECT_EQ(rgmdsc.fctper[2], 1);
  // Differencing is now factor 1, AR is empty and MA is factor 2; the MA's slots have moved from
  // 1-2 to 2-3.
  EXPECT_EQ((std::array<int, 4>{rgmdsc.kptr[0], rgmdsc.kptr[1], rgmdsc.kptr[2], rgmdsc.kptr[3]}),
            (std::array<int, 4>{1, 2, 2, 3}));

  // A tenth factor ends the run through the full label list.
  for (int i = 3; i <= 9; ++i) addfct(KAR, dc, dl, dfx, 1, 1, "Nonseasonal AR", ok, lok);
  // Two factors plus these seven make nine, so the flag must still be clear for the error below to
  // belong to the tenth.
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmdsc.nfct, 9);
  addfct(KAR, dc, dl, dfx, 1, 1, "Nonseasonal AR", ok, lok);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(rgmdsc.nfct, 9);
}

// armfst sums up in armset which coefficients have values and which are fixed; the four models
// give 3, 2, 1 and 0 in turn.
TEST_F(ArmOps, GivenValuesState) {
  bool lok = true;
  // Differencing only: every slot given and fixed.
  setarm(0, 1, 0, 0, 0, 0, lok);
  armfst();
  EXPECT_EQ(rgmdsc.armset, 3);
  // Differencing and an MA coefficient not set.
  clrarm();
  setarm(0, 1, 1, 0, 0, 0, lok);
  armfst();
  EXPECT_EQ(rgmdsc.armset, 2);
  // No differencing, AR and MA given, none fixed.
  clrarm();
  setarm(1, 0, 1, 0, 0, 0, lok);
  rgmnum.armcof[1] = 0.5;
  rgmnum.armcof[2] = 0.3;
  armfst();
  EXPECT_EQ(rgmdsc.armset, 1);
  // No value at all.
  clrarm();
  setarm(1, 0, 0, 0, 0, 0, lok);
  armfst();
  EXPECT_EQ(rgmdsc.armset, 0);
  // armini replaces the unset coefficient by the starting value 0.1.
  armini();
  EXPECT_EQ(cof(1), 0.1);
}

TEST_F(ArmOps, Writers) {
  bool lok = true;
  setarm(1, 1, 1, 0, 0, 0, lok);
  // Slot 1 is the differencing, which prarma does not print; slot 2 is the AR, whose fixed value
  // gets a trailing f, and slot 3 the MA.
  rgmnum.armcof[2] = 0.5;
  rgmdsc.armfix[2] = true;
  rgmnum.armcof[3] = -0.25;
  hvtest::Capture out(44);
  prarma(out.unit());
  // Each value in e24.10 behind four blanks.
  EXPECT_EQ(out.text(), "   ar  =(\n"
                        "            0.5000000000E+00f\n"
                        "   )\n"
                        "   ma  =(\n"
                        "           -0.2500000000E+00\n"
                        "   )\n");
  hvtest::Capture o(45);
  iounit.outunt = o.unit();
  // With true the title and model share a line, with false the model goes below its heading; a
  // cleared store prints as (0 0 0).
  dsarma(true);
  dsarma(false);
  clrarm();
  dsarma(true);
  EXPECT_EQ(o.text(),
            " ARIMA Model:  (1 1 1)\n\n ARIMA Model\n  (1 1 1)\n ARIMA Model:  (0 0 0)\n");
}

}  // namespace
