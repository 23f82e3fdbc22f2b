// The ordinal suffixes of the span in the run header and its diagnostics
// key: "st", "nd", "rd" for 1, 2, 3 and "th" for every period above, 11
// and 12 included.  48 months of the UK driver deaths from each start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(TarnohdrE2E, OrdinalSuffixesOfTheSpan) {
  const struct {
    const char* start;
    const char* span;  // as the header and the key write it
  } cases[] = {
      {"1969.11", "11th month,1969 to 10th month,1973"}, {"1969.12", "12th month,1969 to 11th month,1973"},
      {"1969.2", " 2nd month,1969 to  1st month,1973"},  {"1969.4", " 4th month,1969 to  3rd month,1973"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "all.dat");
    const std::vector<std::string> all = hvtest::lines(dir.read("all.dat"));
    std::string first;
    for (std::size_t i = 0; i < 48; ++i) first += all[i] + "\n";
    dir.write("u.dat", first);
    dir.write("t.spc", std::string("series{ start=") + c.start + " period=12 file=\"u.dat\" }\n");
    const hvtest::RunResult r = dir.run({"t", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(has(dir.read("t.out"), std::string("-Period covered- ") + c.span + "\n")) << dir.read("t.out");
    EXPECT_TRUE(has(dir.read("t.udg"), std::string("\nspan: ") + c.span + "\n")) << dir.read("t.udg");
  }
}

}  // namespace
