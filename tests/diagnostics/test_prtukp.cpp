// The Tukey peak-probability table with the results record set directly.
// Rows: a blank, the label in 36 characters, three blanks, then for S1 to
// S6 and TD the probability in f6.3, its mark and a blank; in the log the
// marks alone, each between three and four blanks.  The blanks of the
// last field's closing position edit are not written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/spcdgn.h"
#include "output/prtfix.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/tukres.h"

namespace {

using namespace hv;

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

const std::string HEADS = std::string(40, ' ') + "  S1       S2       S3       S4       S5       S6       TD\n" +
                          std::string(40, ' ') + "------   ------   ------   ------   ------   ------   ------\n";
const std::string LEGEND = "  ----------\n     ** - Peak Probability > 0.99,\n"
                           "      * - 0.90 < Peak Probability < 0.99\n\n\n";

class Prtukp : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    pgctl.pgflag = false;
    sermap.speriod = 12;
    sermap.ybeg = Date{1999, 1};
    extpos = Extpos{1, 1, 144, 144};
    spcopt.spcbgn = Date{2003, 1};
  }
  void TearDown() override {
    extpos = Extpos{};
    PrintTest::TearDown();
  }
  static void slot(int code, int s, double p1, double td) {
    tkreg(code);
    for (int k = 1; k <= 6; ++k) tukres.pseas[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = 0.5;
    tukres.pseas[static_cast<std::size_t>(s)][1] = p1;
    tukres.ptd[static_cast<std::size_t>(s)] = td;
  }
  static std::string row(const std::string& label, const std::string& p1, const std::string& td) {
    std::string r = " " + pad(label, 36) + "   " + p1 + " ";
    for (int k = 2; k <= 6; ++k) r += " 0.500   ";
    return r + td + "\n";  // a closing position edit writes nothing
  }
};

// The marks at their limits: 0.99 "* ", 0.90 none; one row per code, in
// the order of registration, the two residual spectra each with its own.
TEST_F(Prtukp, MarksLimitsAndRows) {
  slot(94, TKRSD, 0.99, 0.90);
  slot(99, TKEXT, 0.995, 0.901);
  slot(103, TKORI, 0.2, 0.1);
  prtukp(out.unit(), 0, 12, 0);
  const std::string text = "\n  Peak probabilities for Tukey spectrum estimator\n"
                           "  Spectrum estimated from 2003.Jan to 2010.Dec.\n\n" + HEADS +
                           row(" Model Residuals", " 0.990* ", " 0.900  ") +
                           row(" VORNE Extended Residuals", " 0.995**", " 0.901* ") +
                           row(" Original Series (Table A1 or B1)", " 0.200  ", " 0.100  ") + LEGEND;
  EXPECT_EQ(out.text(), text);
}

TEST_F(Prtukp, LogShowsTheMarksOnly) {
  slot(94, TKRSD, 0.999, 0.95);
  pgctl.pgflag = true;
  prtukp(out.unit(), 0, 12, 1);
  // Each of the seven fields is three blanks, the mark and four blanks.
  std::string r = " " + pad(" Model Residuals", 36) + "   ";
  const char* m[] = {"**", "  ", "  ", "  ", "  ", "  ", "* "};
  for (const char* k : m) r += std::string("   ") + k + "    ";
  r.resize(r.size() - 4);  // a closing position edit writes nothing
  EXPECT_EQ(out.text(), "\n  Peak probabilities for Tukey spectrum estimator\n"
                        "  Spectrum estimated from 2003.Jan to 2010.Dec.\n\n" + HEADS + r + "\n" + LEGEND);
}

// The labels of the moving-average series follow robustsa; the module's
// adjusted series keeps its label; the indirect title.
TEST_F(Prtukp, LabelsAndIndirectTitle) {
  struct Case {
    int code, slot;
    bool rsa;
    const char* label;
  } cases[] = {
      {105, TKSA, true, " Seasonally adjusted series (E2)"},
      {105, TKSA, false, " Seasonally adjusted series (D11)"},
      {106, TKIRR, true, " Modified Irregular (E3)"},
      {106, TKIRR, false, " Irregular (D13)"},
      {107, TKSA, true, " Seasonally adjusted series (VORNE)"},
      {107, TKSA, false, " Seasonally adjusted series (VORNE)"},
      {108, TKIRR, true, " Stochastic Irregular (VORNE)"},
      {108, TKIRR, false, " Irregular (VORNE)"},
      {110, TKSA, true, " Ind. Seasonally adj. series (E2)"},
      {111, TKIRR, false, " Indirect Irregular (D13)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    tukres = Tukres{};
    spcopt.spcrsa = c.rsa;
    slot(c.code, c.slot, 0.5, 0.5);
    const std::size_t n0 = out.text().size();
    prtukp(out.unit(), 4, 12, 0);
    const std::string t = out.text().substr(n0);
    EXPECT_EQ(t.rfind("\n  Peak probabilities for Tukey spectrum estimator: Indirect adjustments\n", 0), 0u) << t;
    EXPECT_NE(t.find("\n" + row(c.label, " 0.500  ", " 0.500  ")), std::string::npos) << t;
  }
}

TEST_F(Prtukp, EmptyListAndPageHeader) {
  pgctl.pgflag = true;
  prtukp(out.unit(), 0, 12, 0);
  const std::string t = out.text();
  EXPECT_EQ(t, "1        Test series            PAGE   1, SERIES tseries\n"
               "\n  Peak probabilities for Tukey spectrum estimator\n"
               "  Spectrum estimated from 2003.Jan to 2010.Dec.\n\n" + HEADS + LEGEND);
  EXPECT_EQ(pgctl.pagen, 2);
}

}  // namespace
