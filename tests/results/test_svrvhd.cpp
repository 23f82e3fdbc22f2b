// svrvhd: the settings keys of a finished revision history, each line
// written out by hand from its template.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "output/ttlwrd.h"
#include "records/hstopt.h"
#include "results/svrvhd.h"

namespace {

using namespace hv;

class Svrvhd : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.udgunt = udg.unit();
    hstopt.hstart = Date{1998, 1};
  }
  void TearDown() override {
    set_defaults();
    MessageTest::TearDown();
  }
  std::string keys(const Date& end, int sp, int histsa) {
    const std::size_t u0 = udg.text().size();
    svrvhd(end, sp, histsa);
    return udg.text().substr(u0);
  }
  hvtest::Capture udg{43};
};

TEST_F(Svrvhd, MonthlyAdjustmentWithLags) {
  ttlwrd.perwrd = "month  ";
  hstopt.hstsa = true;
  hstopt.hsalag[1] = 1;
  hstopt.hsalag[2] = 2;
  hstopt.nsalag = 2;
  hstopt.htargt = 1;
  EXPECT_EQ(keys(Date{1999, 12}, 12, 1),
            "history: yes\n"
            "historysa: yes\n"
            "nsalag:   2\n"
            "nsalags:   1  2\n"
            "revspan:  1st month,1998 to 12th month,1999\n"
            "historytarget: concurrent\n");
}

TEST_F(Svrvhd, WhatIsAskedDecidesTheLines) {
  ttlwrd.perwrd = "month  ";
  // The trend without lags: its count 0, no lag line, nothing of the
  // adjusted series; the final target.
  hstopt.hsttr = true;
  EXPECT_EQ(keys(Date{1999, 12}, 12, 1),
            "history: yes\nhistorysa: yes\nntrnlag:   0\n"
            "revspan:  1st month,1998 to 12th month,1999\nhistorytarget: final\n");
  // Forecasts alone: the number of leads, no target.
  SetUp();
  ttlwrd.perwrd = "month  ";
  hstopt.hstfc = true;
  hstopt.hfstep[1] = 1;
  hstopt.hfstep[2] = 12;
  hstopt.nfstep = 2;
  EXPECT_EQ(keys(Date{1999, 12}, 12, 0),
            "history: yes\nhistorysa: no\nnfctlag:   2\n"
            "revspan:  1st month,1998 to 12th month,1999\n");
  // ARMA and trading-day coefficients alone: nothing.
  SetUp();
  hstopt.hstarm = hstopt.hsttd = true;
  EXPECT_EQ(keys(Date{1999, 12}, 12, 1), "");
  // A failed adjustment history.
  SetUp();
  hstopt.hstaic = true;
  EXPECT_NE(keys(Date{1999, 12}, 12, -1).find("historysa: failed\n"), std::string::npos);
}

TEST_F(Svrvhd, SpanLineByPeriod) {
  hstopt.hstsa = true;
  ttlwrd.perwrd = "quarter";
  hstopt.hstart = Date{1998, 2};
  std::string k = keys(Date{1999, 3}, 4, 1);
  EXPECT_NE(k.find("revspan:  2nd quarter,1998 to  3rd quarter,1999\n"), std::string::npos) << k;
  hstopt.hstart = Date{1998, 4};
  k = keys(Date{1999, 1}, 4, 1);
  EXPECT_NE(k.find("revspan:  4th quarter,1998 to  1st quarter,1999\n"), std::string::npos) << k;
  hstopt.hstart = Date{1998, 0};
  k = keys(Date{2004, 0}, 1, 1);
  EXPECT_NE(k.find("revspan: 1998 to 2004\n"), std::string::npos) << k;
  // Another period: the word "period".
  ttlwrd.perwrd = "period ";
  hstopt.hstart = Date{1998, 5};
  k = keys(Date{1999, 6}, 6, 1);
  EXPECT_NE(k.find("revspan:  5th period,1998 to  6th period,1999\n"), std::string::npos) << k;
}

}  // namespace
