// Table print formats: the width, template and formats chosen from the
// range of a series, the footer format, the template filler and the
// strided sums of the table printers.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "capture.h"
#include "prtfix.h"
#include "output/tblprt.h"
#include "core/vecutl.h"

namespace {

using namespace hv;

std::string used(const std::string& s, int n) { return s.substr(0, static_cast<std::size_t>(n)); }
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

class Tfmts : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    iounit.errunt = err.unit();
    filpool.scrunt = screen.unit();
  }
  void TearDown() override { prtfix::reset_records(); }
  hvtest::Capture screen{43};
  hvtest::Capture err{44};
};

// Width W, numbers a line and template for the cases worked out from the
// width rule a = trunc(log10 max) + D + 3 (raised to D + 4, or 6 with no
// decimals, in the modes that print factors as percentages).
TEST_F(Tfmts, LayoutChoice) {
  struct Case {
    int sp, ndec;
    double xmax, xmin;
    int mode;
    bool wide;
    int w, ncol, tmpl, gyr, gval, gtot;
    const char* row;
  };
  const Case cases[] = {
      // a = max(2 + 1 + 3, 1 + 4) = 6
      {12, 1, 250.4, 80.0, 0, false, 8, 6, 13, 4, 1, 4,
       "(2x,i4,4x,6(1x,f8.1):,/,10x,6(1x,f8.1),4x,f10.1)"},
      {12, 1, 250.4, 80.0, 0, true, 8, 12, 19, 4, 1, 4, "(2x,i4,4x,12(1x,f8.1),4x,f10.1)"},
      // quarterly, no decimals: a = 6, W 8 widened to 12
      {4, 0, 999.0, 1.0, 0, false, 12, 4, 7, 3, 1, 3, "(2x,i4,3x,4(1x,f12.0),3x,f14.0)"},
      // additive, |xmin| > xmax: a = 5 + 1 + 3 = 9
      {12, 1, 9000.0, -100000.5, 1, false, 12, 4, 5, 3, 1, 3,
       "(2x,i4,3x,2(4(1x,f12.1):,/,9x),4(1x,f12.1),3x,f14.1)"},
      // additive zeros: a = D + 3
      {12, 2, 0.0, 0.0, 1, false, 8, 6, 13, 4, 1, 4,
       "(2x,i4,4x,6(1x,f8.2):,/,10x,6(1x,f8.2),4x,f10.2)"},
      // a = 7 + 2 + 3 = 12; 15 and 21 columns
      {12, 2, 12345678.0, 0.0, 1, false, 12, 4, 5, 3, 1, 3, nullptr},
      {12, 2, 1234567890.0, 0.0, 1, false, 15, 3, 1, 3, 1, 4, nullptr},
      {4, 2, 1234567890.0, 0.0, 1, false, 15, 3, 3, 4, 1, 35, nullptr},
      {4, 2, 1234567890.0, 0.0, 1, true, 15, 4, 11, 4, 6, 10, nullptr},
      {12, 2, 1.0e15, 0.0, 1, false, 21, 2, 21, 3, 1, 4, nullptr},
      {12, 2, 1.0e15, 0.0, 1, true, 21, 4, 5, 3, 1, 3, nullptr},
      {4, 2, 1.0e15, 0.0, 1, false, 21, 2, 23, 3, 1, 4, nullptr},
      {4, 2, 1.0e15, 0.0, 1, true, 21, 4, 7, 3, 1, 3, nullptr},
      {12, 2, 12345678.0, 0.0, 1, true, 12, 8, 17, 4, 1, 56, nullptr},
      // an all-negative multiplicative span is measured by its larger
      // magnitude: trunc(log10 5000) + 1 + 3 = 7
      {12, 1, -2.0, -5000.0, 0, false, 8, 6, 13, 4, 1, 4, nullptr},
      {12, 1, -2.0, -50000000.0, 2, false, 12, 4, 5, 3, 1, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sp " << c.sp << " max " << c.xmax << " min " << c.xmin);
    bool ok = false;
    tfmts(c.sp, c.ndec, c.xmax, c.xmin, c.mode, c.wide, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tblfmt.tbwid, c.w);
    EXPECT_EQ(tblfmt.tbncol, c.ncol);
    EXPECT_EQ(tblfmt.tbtmpl, c.tmpl);
    EXPECT_EQ(tblfmt.tbgyr, c.gyr);
    EXPECT_EQ(tblfmt.tbgval, c.gval);
    EXPECT_EQ(tblfmt.tbgtot, c.gtot);
    if (c.row) {
      EXPECT_EQ(used(tblfmt.tbrfmt, tblfmt.tbrlen), c.row);
    }
    EXPECT_EQ(tblfmt.tbrfmt.size(), static_cast<std::size_t>(PTFMT));
  }
}

TEST_F(Tfmts, FormatsAndHeadings) {
  bool ok = false;
  tfmts(12, 1, 250.4, 80.0, 0, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(used(tblfmt.tbsfmt, tblfmt.tbslen), "(1x,a5,4x,6(1x,f8.1):,/,10x,6(1x,f8.1))");
  EXPECT_EQ(trimmed(tblfmt.tbhfmt), "(1x,a5,4x,6(1x,a8):,/,10x,6(1x,a8),4x,a10)");
  // Mode 0: the footer has two decimals.  Kept on purpose: the worked
  // example of this series in the layout notes reads f12.1 and f10.1 (one
  // decimal, those of the series), against the footer rule, which gives
  // the multiplicative mode two decimals whatever the series has.
  EXPECT_EQ(trimmed(tblfmt.tbffmt),
            "(/, 2x,'Table Total- ',f12.2,3x,'Mean- ',f10.2,3x,'Std. Dev.- ',f10.2,/,30x,"
            "'Min - ',f10.2,8x,'Max - ',f10.2)");
  // Month names in columns W - 3 .. W - 1 of their heading.
  EXPECT_EQ(std::string(tblfmt.tbchdr, 22, 8), "    Jan ");
  EXPECT_EQ(std::string(tblfmt.tbchdr, 12 * 22, 8), "    Dec ");
  EXPECT_EQ(std::string(tblfmt.tbchdr, 0, 22), std::string(22, ' '));

  tfmts(4, 0, 999.0, 1.0, 0, false, ok);
  EXPECT_EQ(std::string(tblfmt.tbchdr, 3 * 22, 12), "        3rd ");
  // Period numbers end in column W - 2.
  tfmts(6, 1, 66.0, 10.0, 1, false, ok);
  EXPECT_EQ(std::string(tblfmt.tbchdr, 22, 8), "     1  ");
  tfmts(24, 1, 66.0, 10.0, 1, false, ok);
  EXPECT_EQ(std::string(tblfmt.tbchdr, 24 * 22, 8), "    24  ");
}

TEST_F(Tfmts, FooterFormats) {
  struct Case {
    int ndec, mode, width;
    bool wide;
    const char* want;
  };
  const Case cases[] = {
      {1, 1, 8, false,
       "(/, 2x,'Table Total- ',f12.1,3x,'Mean- ',f10.1,3x,'Std. Dev.- ',f10.1,/,30x,'Min - ',"
       "f10.1,8x,'Max - ',f10.1)"},
      {0, 2, 8, false,
       "(/, 2x,'Table Total- ',f12.2,3x,'Mean- ',f10.2,3x,'Std. Dev.- ',f10.2,/,30x,'Min - ',"
       "f10.2,8x,'Max - ',f10.2)"},
      {0, 1, 12, true,
       "(/,15x,'Table Total- ',f16.0,8x,'Mean- ',f14.0,8x,'Std. Deviation- ',f14.0,/,52x,"
       "'Min - ',f14.0,18x,'Max - ',f14.0)"},
  };
  for (const Case& c : cases) {
    std::string f;
    tfmts3(c.ndec, c.mode, c.width, c.wide, f);
    EXPECT_EQ(f.size(), 132u);
    EXPECT_EQ(trimmed(f), c.want);
  }
}

TEST_F(Tfmts, TooLargeLeavesLayout) {
  bool ok = false;
  tfmts(12, 1, 250.4, 80.0, 0, false, ok);
  Tblfmt before = tblfmt;
  tfmts(12, 2, 1.0e18, 0.0, 1, false, ok);  // a = 18 + 2 + 3 = 23
  EXPECT_FALSE(ok);
  EXPECT_EQ(tblfmt.tbrfmt, before.tbrfmt);
  EXPECT_EQ(tblfmt.tbwid, before.tbwid);
  const std::string msg =
      "  \n"
      " ERROR: Data too large for Halvorix-Vornes print format.\n"
      "        Try dividing the series by power of 10, or use the\n"
      "        divpower argument found in the series and composite specs.\n";
  EXPECT_EQ(err.text(), msg);
}

TEST(Tmplfl, FillsPlaceholders) {
  std::string out(110, ' ');
  int n = 0;
  std::string_view t = rowtpl(13);
  tmplfl(t, out, "f8.1 ", "f10.1", static_cast<int>(t.size()), n);
  EXPECT_EQ(n, 48);
  EXPECT_EQ(out.substr(0, 48), "(2x,i4,4x,6(1x,f8.1):,/,10x,6(1x,f8.1),4x,f10.1)");
  EXPECT_EQ(out.size(), 110u);
  std::string_view f = flgtpl(7);
  tmplfl(f, out, "f8.1", "f10.1", static_cast<int>(f.size()), n);
  EXPECT_EQ(out.substr(0, static_cast<std::size_t>(n)), "(2x,i4,3x,4(f8.1,a),3x,f10.1)");
}

TEST(Sumspn, ModesAndEmptySpans) {
  std::array<double, 5> x{0.0, 5.0, -999.0, 7.0, -3.0};
  EXPECT_DOUBLE_EQ(sumspn(x.data(), 1, 3, 1, 0), 12.0);
  EXPECT_DOUBLE_EQ(sumspn(x.data(), 1, 3, 1, 1), 6.0);
  EXPECT_DOUBLE_EQ(sumspn(x.data(), 1, 3, 1, 3), 2.0);
  EXPECT_DOUBLE_EQ(sumspn(x.data(), 3, 4, 1, 2), 5.0);  // |7| and |-3|
  EXPECT_DOUBLE_EQ(sumspn(x.data(), 4, 1, -3, 0), 2.0);  // x(4) + x(1)
  std::array<double, 3> y{0.0, -999.0, -999.0};
  for (int t = 0; t <= 3; ++t) {
    double want = t == 0 || t == 3 ? 0.0 : -999.0;
    EXPECT_DOUBLE_EQ(sumspn(y.data(), 1, 2, 1, t), want);  // only missing values
    EXPECT_DOUBLE_EQ(sumspn(y.data(), 2, 1, 1, t), want);  // empty span
  }
  std::array<double, 3> z{0.0, -3.0, 1.0};
  EXPECT_DOUBLE_EQ(sumspn(z.data(), 1, 2, 1, 2), 2.0);
}

}  // namespace
