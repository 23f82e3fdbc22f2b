/*
** Settings the input checks derive for later stages, read back after the
** real reader and the checks ran on a small specification (as with -v).
*/
#include <gtest/gtest.h>

#include "input/editor.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "specfix.h"

namespace {

class EditorDerived : public hvtest::SpecRead {
 protected:
  // Read `text` and run the checks on it; true when the input passed.
  bool check(const std::string& text) {
    if (!read_text(text)) return false;
    hv::Edtarg a;
    a.sscut = sscut;
    a.lchkin = true;
    a.tslreq = tslreq;
    a.vrnreq = vrnreq;
    a.lmodel = lmodel;
    hv::editor(a, inptok);
    return inptok;
  }
};

TEST_F(EditorDerived, SlidingSpansThresholdsWidenByLevel) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\nslidingspans{ cutseas=3.0 cutchng=3.0 cuttd=2.0 }\n"));
  const auto& t = hv::sspopt.sscutt;
  // The fourth threshold of 3.0 gives 3, 5, 7 and 10; the others one step a level.
  EXPECT_DOUBLE_EQ(t[4][0], 3.0);
  EXPECT_DOUBLE_EQ(t[4][1], 5.0);
  EXPECT_DOUBLE_EQ(t[4][2], 7.0);
  EXPECT_DOUBLE_EQ(t[4][3], 10.0);
  EXPECT_DOUBLE_EQ(t[1][0], 3.0);
  EXPECT_DOUBLE_EQ(t[1][3], 6.0);
  EXPECT_DOUBLE_EQ(t[2][2], 4.0);
  EXPECT_EQ(hv::sspopt.sscurs, 1);
  EXPECT_EQ(hv::sspopt.ssyr1, 1990);
}

TEST_F(EditorDerived, AllDiagnosticsSetTheirGroup) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{ savelog=alldiagnostics }\n"));
  for (int k = 29; k <= 47; ++k) EXPECT_TRUE(hv::logsw[static_cast<std::size_t>(k)]) << k;
}

}  // namespace
