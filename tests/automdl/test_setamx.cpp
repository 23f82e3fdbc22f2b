// The built-in candidate models of the pickmdl spec (setamx): the five
// models in order, their seasonal part dropped when the regression holds
// seasonal effects, and the ERROR of a model that cannot be set up; the
// candidate store (rstcn2, rstcnd).
#include <gtest/gtest.h>

#include <string>

#include "automdl/automx.h"
#include "capture.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace {

using namespace hv;

class Setamx : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    rgmdsc.sp = 12;
    clrarm();
  }
  void TearDown() override {
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    runctl.errflg = false;
    MessageTest::TearDown();
  }
  static std::string text() {
    return rgmdsc.mdltxt.substr(0, static_cast<std::size_t>(rgmdsc.mstlen));
  }
};

TEST_F(Setamx, FiveModelsWithAndWithoutTheSeasonalPart) {
  struct Row {
    int k;
    const char* seasonal;  // the text with the seasonal part
    const char* plain;     // ... without it
    int ar, df, ma;        // orders of the seasonal form
  } rows[] = {
      {1, "(0 1 1)(0 1 1)", "(0 1 1)", 0, 13, 13},
      {2, "(0 1 2)(0 1 1)", "(0 1 2)", 0, 13, 14},
      {3, "(2 1 0)(0 1 1)", "(2 1 0)", 2, 13, 12},
      {4, "(0 2 2)(0 1 1)", "(0 2 2)", 0, 14, 14},
      {5, "(2 1 2)(0 1 1)", "(2 1 2)", 2, 13, 14},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    for (bool hassrg : {false, true}) {
      clrarm();
      bool lok = false, allok = true;
      setamx(r.k, hassrg, lok, allok);
      EXPECT_TRUE(lok);
      EXPECT_TRUE(allok);
      EXPECT_EQ(text(), hassrg ? r.plain : r.seasonal);
      EXPECT_EQ(rgmdsc.arord, r.ar);
      EXPECT_EQ(rgmdsc.dford, hassrg ? r.df - 12 : r.df);
      EXPECT_EQ(rgmdsc.maord, hassrg ? r.ma - 12 : r.ma);
    }
  }
  EXPECT_EQ(screen.text() + err.text(), "");
}

// A store the run has already given up on: the model is not set up, and
// the ERROR names it on the screen and the error file.
TEST_F(Setamx, RefusedModelIsReported) {
  runctl.errflg = true;
  bool lok = true, allok = true;
  setamx(3, false, lok, allok);
  const std::string want =
      "\n ERROR: Unable to set up ARIMA model (2 1 0)(0 1 1) for pickmdl\n"
      "        automatic model selection procedure for the reason(s)\n"
      "given above.\n";
  EXPECT_EQ(screen.text(), want);
  EXPECT_NE(err.text().find(want), std::string::npos) << err.text();
}

}  // namespace

namespace {

using namespace hv;

// A candidate kept, another model set up over it, and the kept one back:
// its text, orders, likelihood words, labels and regression, with every
// coefficient to be estimated again except a fixed ARIMA one.
TEST_F(Setamx, CandidateStoreRoundTrip) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  bool lok = false, allok = true;
  setamx(3, false, lok, allok);  // (2 1 0)(0 1 1)
  ASSERT_TRUE(lok);
  // Slots: the two differences first, then AR lags 1, 2, then the MA.
  int ar1 = 0;
  for (int k = 1; k < m.fptr[static_cast<std::size_t>(m.nfct)]; ++k) {
    r.armcof[static_cast<std::size_t>(k)] = 0.1 * k;
    if (ar1 == 0 && m.armlag[static_cast<std::size_t>(k)] == 1 && !m.armfix[static_cast<std::size_t>(k)])
      ar1 = k;
  }
  ASSERT_GT(ar1, 0);
  m.armfix[static_cast<std::size_t>(ar1)] = true;
  m.nb = m.ncolnm = 2;
  m.ncxy = 3;
  m.coltyp[1] = 4;
  m.coltyp[2] = 5;
  r.regcof[1] = 0.5;
  r.regcof[2] = -0.5;
  m.colchr.replace(0, 6, "MonTue");
  priadj.tdlpyr = true;
  const Rgmdsc before = m;

  int len = 0;
  std::string text;
  bool lpyw = false;
  rstcn2(len, text, lpyw);
  EXPECT_EQ(len, 14);
  EXPECT_EQ(text.size(), 132u);
  EXPECT_EQ(text.substr(0, 15), "(2 1 0)(0 1 1) ");
  EXPECT_TRUE(lpyw);

  clrarm();
  setamx(4, true, lok, allok);  // (0 2 2): a different model over it
  m.nb = m.ncolnm = 0;
  m.ncxy = 1;
  m.colchr.replace(0, 6, "      ");
  priadj.tdlpyr = false;

  rstcnd(len, text);
  EXPECT_EQ(m.mdltxt.substr(0, 15), "(2 1 0)(0 1 1) ");
  EXPECT_EQ(m.mstlen, 14);
  EXPECT_EQ(m.arord, 2);
  EXPECT_EQ(m.dford, 13);
  EXPECT_EQ(m.maord, 12);
  EXPECT_EQ(m.nfct, before.nfct);
  EXPECT_EQ(m.lblchr, before.lblchr);
  EXPECT_EQ(m.kptr, before.kptr);
  EXPECT_EQ(m.armlag, before.armlag);
  EXPECT_EQ(m.npresm, (m.exctar ? 2 : 0) + (m.exctma ? 12 : 0));
  EXPECT_EQ(m.exarus, m.exctar);
  EXPECT_EQ(m.exmaus, m.exctma);
  EXPECT_EQ(m.nlost, 13 + (m.exctar ? 0 : 2));
  EXPECT_EQ(m.nb, 2);
  EXPECT_EQ(m.ncxy, 3);
  EXPECT_EQ(m.colchr.substr(0, 6), "MonTue");
  EXPECT_EQ(m.coltyp[2], 5);
  EXPECT_EQ(r.regcof[1], DNOTST);
  EXPECT_EQ(r.regcof[2], DNOTST);
  for (int k = 1; k < m.fptr[static_cast<std::size_t>(m.nfct)]; ++k) {
    SCOPED_TRACE(k);
    if (m.armfix[static_cast<std::size_t>(k)])
      EXPECT_DOUBLE_EQ(r.armcof[static_cast<std::size_t>(k)], 0.1 * k);
    else
      EXPECT_EQ(r.armcof[static_cast<std::size_t>(k)], DNOTST);
  }
  // The leap-year switch is the caller's to restore.
  EXPECT_FALSE(priadj.tdlpyr);
  priadj = Priadj{};
}

}  // namespace
