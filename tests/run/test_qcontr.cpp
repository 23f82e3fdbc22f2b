// The log line of each analysed series: the code text by the adjustment
// and the period, the first six characters of the series name, the first
// 40 of the page title (the rest on a second line indented by 36 blanks),
// and the composite column.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "records/cmpst.h"
#include "run/runloop.h"

namespace {

using namespace hv;

class Qcontr : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    iounit.logunt = log.unit();
    cmpst.cmpsta = 0;
  }
  void TearDown() override {
    cmpst.cmpsta = 0;
    MessageTest::TearDown();
  }
  void title(const std::string& t) {
    pgtext.pgtitle = t;
    pgtext.pgtitle.resize(80, ' ');
    pgtext.pttlen = static_cast<int>(t.size());
  }
  hvtest::Capture log{49};
};

TEST_F(Qcontr, CodesByAdjustmentAndPeriod) {
  struct Case {
    int code, sp;
    const char* text;  // seven columns of the code cell
  } cases[] = {
      {-2, 12, "M-AUTO "}, {-1, 12, "M-NONE "}, {0, 12, "M-MLT  "}, {1, 12, "M-ADD  "},
      {2, 12, "M-LOG  "},  {-2, 4, "Q-AUTO "},  {-1, 4, "Q-NONE "}, {0, 4, "Q-MLT  "},
      {1, 4, "Q-ADD  "},   {2, 4, "Q-LOG  "},   {1, 6, "M-ADD  "}, {0, 1, "M-MLT  "},
  };
  pgtext.sername = "abcdefgh";
  pgtext.sername.resize(64, ' ');
  title("Short title");
  std::string want;
  for (const Case& c : cases) {
    qcontr(c.code, c.sp);
    want += std::string("\n  ") + c.text + "  abcdef -------- -------- " + "Short title" +
            std::string(29, ' ') + "  " + std::string(8, ' ') + "\n";
  }
  EXPECT_EQ(log.text(), want);
}

// A title over 40 characters goes on in a second line; the aggregate of a
// composite says DIRECT, its indirect adjustment INDIRECT.
TEST_F(Qcontr, LongTitleAndCompositeColumn) {
  pgtext.sername = "cars";
  pgtext.sername.resize(64, ' ');
  title("Retail sales of new passenger cars and light trucks");  // 51 characters
  cmpst.cmpsta = 3;
  qcontr(0, 12);
  cmpst.cmpsta = 4;
  qcontr(-1, 4);
  title(std::string(40, 't'));  // exactly 40: no second line
  cmpst.cmpsta = 2;
  qcontr(1, 12);
  EXPECT_EQ(log.text(),
            "\n  M-MLT    cars   -------- -------- Retail sales of new passenger cars and l  DIRECT  \n"
            "                                    ight trucks\n"
            "\n  Q-NONE   cars   -------- -------- Retail sales of new passenger cars and l  INDIRECT\n"
            "                                    ight trucks\n"
            "\n  M-ADD    cars   -------- -------- " + std::string(40, 't') + "          \n");
}

}  // namespace
