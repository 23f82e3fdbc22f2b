// Character mapping of a text, whose faulty mappings are input errors.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/inpter.h"

namespace {

using namespace hv;

class TxtUtl : public hvtest::MessageTest {};

TEST_F(TxtUtl, MapchrMapsAndRefusesBadSets) {
  std::string out(6, '?');
  mapchr("abc", "xyz", "cab", out);
  EXPECT_EQ(out, "zxy   ");
  mapchr("aa", "xy", "a", out);  // the first occurrence decides
  EXPECT_EQ(out, "x     ");

  std::string keep = "keep";
  mapchr("abc", "xy", "a", keep);
  EXPECT_EQ(keep, "keep");
  mapchr("a", "b", "aaaaaa", keep);
  EXPECT_EQ(keep, "keep");
  EXPECT_FALSE(runctl.errflg);  // input errors do not abort
  std::string e = err.text();
  EXPECT_NE(e.find("ERROR:  Map cset's not the same length"), std::string::npos);
  EXPECT_NE(e.find("ERROR:  Map output string not long enough"), std::string::npos);
}
}  // namespace
