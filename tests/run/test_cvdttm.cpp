// The run-date stamp made from the platform's date and time text.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/process.h"
#include "run/aaamain.h"

namespace {

// Converts fixed date texts and then the live clock with cvdttm, and compares the blank-framed
// stamp. "Mar 07" and "Mar  7" must give the same stamp, and year 99 becomes 2099.
TEST(Cvdttm, BothInputForms) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Sat Mar  7 09:05:30 2026", " Mar  7, 2026  09.05.30 "},
      {"Sat Mar 07 09:05:30 2026", " Mar  7, 2026  09.05.30 "},
      {"Mon Dec 21 19:37:48 2026", " Dec 21, 2026  19.37.48 "},
      {"03/07/26 09:05:30      ", " Mar  7, 2026  09.05.30 "},
      {"12/31/99 23:59:59      ", " Dec 31, 2099  23.59.59 "},
  };
  for (const Case& c : cases) {
    std::string out;
    hv::cvdttm(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

// The clock's value is unknown, so its length is checked first and then only the form of the
// stamp.
TEST(Cvdttm, ThePlatformClockFitsTheStamp) {
  std::string now = hv::datetime24();
  ASSERT_EQ(now.size(), 24u);
  std::string out;
  hv::cvdttm(out, now);
  EXPECT_TRUE(std::regex_match(out, std::regex(R"( [A-Z][a-z]{2} [ 1-3][0-9], 20[0-9]{2}  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9] )")))
      << out;
}

}  // namespace
