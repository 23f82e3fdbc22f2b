// The transformation, estimation options and model span lines, and the
// "(fixed)" tags: each expected text is written out from the layouts the
// report must have (columns counted by hand).
#include <gtest/gtest.h>

#include <string>

#include "../output/prtfix.h"
#include "core/runrec.h"
#include "records/rgmodel.h"
#include "regarima/estrpt.h"

namespace {

using namespace hv;

class MdlLine : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rgmdsc = Rgmdsc{};
    iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    iounit.udgunt = 0;
    PrintTest::TearDown();
  }
  hvtest::Capture udg{52};
};

struct TrnCase {
  int itype;
  double lam;
  const char* text;
};

TEST_F(MdlLine, TransformationTexts) {
  const TrnCase cases[] = {
      {0, 0.0, "Automatic selection"},
      {3, 0.0, "log(y/(1-y))"},
      {1, 0.0, "Log(y)"},
      {4, 1.0, "No transformation"},
      {6, 0.5, "sqrt(y)"},
      // Three F5.2 fields; for a power of at least 0 the text keeps a
      // trailing blank (28 characters), a negative divisor is in
      // parentheses (29 characters).
      {5, 0.25, " 0.25^2+((y^ 0.25)-1)/ 0.25 "},
      {5, -0.5, "-0.50^2+((y^-0.50)-1)/(-0.50)"},
      {6, -1.0, "-1.00^2+((y^-1.00)-1)/(-1.00)"},
  };
  std::string want;
  for (const TrnCase& c : cases) {
    prtnfn(c.itype, c.lam, 0);
    want += std::string(" Transformation\n  ") + c.text + "\n";
  }
  EXPECT_EQ(out.text(), want);
  EXPECT_EQ(udg.text(), "");
}

TEST_F(MdlLine, TransformationKeysAndCompactLine) {
  prtnfn(0, 0.0, 1);
  prtnfn(1, 0.0, 2);
  EXPECT_EQ(udg.text(), "transform: Automatic selection\naictrans: Log(y)\n");
  EXPECT_EQ(out.text(), "");
  pgctl.rflag = true;
  prtnfn(6, 0.5, 0);
  EXPECT_EQ(out.text(), " Transformation:      sqrt(y)\n");
}

TEST_F(MdlLine, EstimationOptions) {
  // Evaluation, both exact switches off, no regressors.
  rgmdsc.exctar = false;
  rgmdsc.exctma = false;
  prtopt(false, 1500, 40);
  // Only the MA part exact.
  rgmdsc.exctma = true;
  prtopt(false, 1500, 40);
  // Evaluation with GLS estimates: no regression values given and regressors.
  rgmdsc.exctar = true;
  rgmdsc.ncxy = 3;
  rgmdsc.regset = 0;
  prtopt(false, 1500, 40);
  EXPECT_EQ(out.text(),
            "  Conditional likelihood evaluation\n"
            "  Exact MA, conditional AR likelihood evaluation\n"
            "  Exact ARMA likelihood evaluation with GLS regression estimates\n");
}

TEST_F(MdlLine, EstimationLimitsWithRegressors) {
  rgmdsc.ncxy = 3;
  prtopt(true, 1500, 40);
  // The I8 fields take columns 39 to 46, the G9.2 ones 38 to 46.
  const std::string base = std::string() +
      "  Exact ARMA likelihood estimation\n"
      "  Max total ARMA iterations               1500\n"
      // Column 39 lies inside the text of this line: the field overwrites
      // its last letters, as the template places it.
      "  Max ARMA iter's w/in an IGLS iterati      40\n"
      "  Convergence tolerance" + std::string(15, ' ') + "1.00E-05\n";
  EXPECT_EQ(out.text(), base);
  // nltol given: its own line.
  rgmdsc.nltol = 1.0e-4;
  rgmdsc.nltolc = 1.0e-4;
  prtopt(true, 200, 0);
  EXPECT_EQ(out.text(), base +
                            "  Exact ARMA likelihood estimation\n"
                            "  Max total ARMA iterations                200\n"
                            "  Convergence tolerance" + std::string(15, ' ') + "1.00E-05\n"
                            "  ARMA convergence tolerance" + std::string(10, ' ') + "1.00E-04\n");
}

TEST_F(MdlLine, EstimationWithoutRegressors) {
  prtopt(true, 1500, 0);
  prtopt(true, 1500, 40);
  EXPECT_EQ(out.text(),
            std::string("  Exact ARMA likelihood estimation\n") +
            "  Convergence tolerance" + std::string(15, ' ') + "1.00E-05\n"
            "  Exact ARMA likelihood estimation\n"
            "  Max total ARMA iterations               1500\n"
            "  Convergence tolerance" + std::string(15, ' ') + "1.00E-05\n");
}

TEST_F(MdlLine, ModelSpan) {
  prtmsp({1990, 1}, {2001, 12}, 12, false);
  prtmsp({1990, 2}, {2001, 4}, 4, true);
  pgctl.rflag = true;
  prtmsp({1990, 1}, {2001, 12}, 12, false);
  EXPECT_EQ(out.text(),
            "\n regARIMA Model Span\n  From  1990.Jan to 2001.Dec\n"
            "\n Irregular Component Regression Span\n  From  1990.2 to 2001.4\n"
            " regARIMA Model Span: 1990.Jan to 2001.Dec\n");
}

TEST_F(MdlLine, FixedTags) {
  std::string tag;
  // Slots 1..2 an AR(2) with slot 1 fixed; slot 3 an MA(1) fixed alone;
  // slots 4..5 a seasonal MA with both fixed.
  bool fix[6] = {false, true, false, true, true, true};
  fxdtag(1, fix, 1, 5, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(2, fix, 1, 2, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(3, fix, 1, 1, tag);
  EXPECT_EQ(tag, "(fixed)");
  fxdtag(3, fix, 2, 2, tag);
  EXPECT_EQ(tag, "       ");
  // A single fixed slot: no factor tag, the lag gets it.
  fxdtag(2, fix, 3, 3, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(3, fix, 3, 3, tag);
  EXPECT_EQ(tag, "(fixed)");
  // A fixed factor of two slots: tagged once, its lags not.
  fxdtag(2, fix, 4, 5, tag);
  EXPECT_EQ(tag, "(fixed)");
  fxdtag(3, fix, 4, 4, tag);
  EXPECT_EQ(tag, "       ");
  // Any other mode: tagged when every slot is fixed; an empty range is fixed.
  fxdtag(4, fix, 1, 2, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(4, fix, 3, 2, tag);
  EXPECT_EQ(tag, "(fixed)");
  // Every slot fixed: the model is, no factor or lag tag.
  bool all[4] = {false, true, true, true};
  fxdtag(1, all, 1, 3, tag);
  EXPECT_EQ(tag, "(fixed)");
  fxdtag(2, all, 1, 3, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(3, all, 2, 2, tag);
  EXPECT_EQ(tag, "       ");
  fxdtag(1, fix, 1, 5, tag);  // leave the state of an estimated model
}

}  // namespace
