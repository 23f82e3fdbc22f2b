// The entry of one candidate in the pickmdl report (prtamd, setpt): the
// heading, the two forms of the Ljung-Box probability, the ARMA estimates
// five to a line from column 40, the acceptance limits as the report
// judges them (a probability equal to qlim passes here, an error equal to
// fcstlim passes), the reasons of a rejection, the failed estimation, the
// backcast form and the seasonal-overdifferencing line.  Every expected
// line is written from the line templates by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../output/prtfix.h"
#include "automdl/automx.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace {

using namespace hv;

class Prtamd : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rgmdsc.sp = 12;
    clrarm();
  }
  // Model (p 1 q)(0 1 bq) with coefficients 0.1, 0.2, ... in slot order
  // after the differences.
  void model(int p, int q, int bq) {
    bool lok = false;
    setarm(p, 1, q, 0, 1, bq, lok);
    ASSERT_TRUE(lok);
    double c = 0.0;
    for (int k = 1; k < rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)]; ++k)
      if (!rgmdsc.armfix[static_cast<std::size_t>(k)]) rgmnum.armcof[static_cast<std::size_t>(k)] = (c += 0.1);
  }
  // The output since the last clear_out.
  std::string got() const { return out.text().substr(seen); }
  void clear_out() { seen = out.text().size(); }
  std::size_t seen = 0;
  std::array<double, 5> err4{0.0, 4.0, 4.1, 4.2, 4.1};  // slot 0 unused
};

// s made col - 1 characters long, so that the next field starts at col.
std::string at(std::string s, int col) {
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s;
}

const std::string HEAD = "\n\n Model   1: (0 1 1)(0 1 1)\n";

TEST_F(Prtamd, ProbabilityFormsAndEstimates) {
  model(0, 1, 1);
  struct Row {
    double prob;
    const char* field;
  } rows[] = {{0.005, " 0.5000000000E-02"}, {0.006, "  0.01"}, {25.8, " 25.80"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.prob);
    clear_out();
    pckopt.pkqlim = 0.001;  // every probability here passes
    prtamd("(0 1 1)(0 1 1)", err4.data(), r.prob, 25.9, 22, 1, true, false, false, false, true);
    // ldone clear: no errors printed, and the model is rejected for it.
    const std::string want = HEAD + "  Chi Square Probability:   " + r.field +
                             " %  (Q =      25.9000,   22 DF)\n\n" +
                             at("  Nonseasonal MA parameter estimates:", 40) + "   0.100\n" +
                             at("  Seasonal MA parameter estimates:", 40) + "   0.200\n" +
                             "\n\n MODEL   1 REJECTED: \n" +
                             "  Insufficient data to compute the average forecast error for this model.\n";
    EXPECT_EQ(got(), want);
  }
}

TEST_F(Prtamd, SixArEstimatesOnTwoLines) {
  model(6, 0, 0);
  setpt(iounit.outunt, KAR, "Nonseasonal AR");
  EXPECT_EQ(got(),
            at("  Nonseasonal AR parameter estimates:", 40) + "   0.100   0.200   0.300   0.400   0.500\n" +
                std::string(39, ' ') + "   0.600\n");
  clear_out();
  setpt(iounit.outunt, KAR, "Seasonal AR");
  EXPECT_EQ(got(), "");
}

// The limits: an error equal to fcstlim and a probability equal to qlim
// pass the report's own test; above fcstlim and at most qlim give their
// reasons, then the nonseasonal overdifferencing.
TEST_F(Prtamd, RejectionReasons) {
  model(0, 1, 1);
  std::array<double, 5> e = err4;
  e[4] = 15.0;
  prtamd("(0 1 1)(0 1 1)", e.data(), 5.0, 3.0, 22, 1, true, false, false, true, true);
  EXPECT_EQ(got().find("REJECTED"), std::string::npos) << got();
  EXPECT_NE(got().find("  Chi Square Probability:     5.00 %"), std::string::npos);

  clear_out();
  e[4] = 15.7541;
  prtamd("(0 1 1)(0 1 1)", e.data(), 4.0, 3.0, 22, 1, true, true, false, true, true);
  const std::string t = got();
  const std::string tail = "\n\n MODEL   1 REJECTED: \n"
                           "  Average forecast error >  15.00%\n"
                           "  Ljung-Box Q chi-square probability  <   5.00 %\n"
                           "  Evidence of nonseasonal overdifferencing.\n";
  ASSERT_GE(t.size(), tail.size());
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail) << t;

  clear_out();
  prtamd("(0 1 1)(0 1 1)", e.data(), DNOTST, 0.0, 0, 1, true, false, false, true, true);
  EXPECT_NE(got().find("  Average forecast error >  15.00%\n"
                            "  Insufficient data to compute the Ljung-Box chi-square probability "
                            "for this model.\n"),
            std::string::npos)
      << got();
  EXPECT_EQ(got().find("Chi Square Probability"), std::string::npos);
}

TEST_F(Prtamd, FailedEstimationAndBackcastForm) {
  model(0, 1, 1);
  prtamd("(0 1 1)(0 1 1)", err4.data(), 30.0, 3.0, 22, 1, true, false, true, true, false);
  EXPECT_EQ(got(), HEAD + "  Estimation error in computing average backcast error for this model.\n");

  clear_out();
  std::array<double, 5> e = err4;
  e[4] = 18.5;
  prtamd("(0 1 1)(0 1 1)", e.data(), 30.0, 3.0, 22, 1, false, false, true, false, true);
  EXPECT_EQ(got(), HEAD + "\n\n MODEL   1 REJECTED: \n   Average backcast error >  18.00%\n" +
                            "  WARNING: Evidence of seasonal overdifferencing (see message below).\n");

  clear_out();
  pgctl.rflag = true;
  prtamd("(0 1 1)(0 1 1)", e.data(), 30.0, 3.0, 22, 1, false, false, false, false, true);
  EXPECT_EQ(got(), "\n Model   1: (0 1 1)(0 1 1)\n\n MODEL   1 REJECTED: \n   Average backcast error >  18.00%\n");
  pgctl.rflag = false;
}

}  // namespace
