// Frequency keys of the diagnostics file.  The expected positions are
// found independently: the full grid is the 61 points k/120 with, for each
// trading-day frequency t, the three points t - 1/120, t, t + 1/120 merged
// in ascending order (peakwidth 1), and a frequency's position is the
// number of grid points below it; the display grid keeps the trading-day
// frequency at the point k/120 it replaces (42 for 0.3482, 52 for 0.432,
// 36 for 0.3036).
#include <algorithm>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/spcpks.h"
#include "output/prtfix.h"
#include "platform/fmtio.h"
#include "results/udgkey.h"

namespace {

using namespace hv;

class Svfreq : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    iounit.udgunt = udg.unit();
  }
  void TearDown() override { prtfix::reset_records(); }
  hvtest::Capture udg{60};
};

// Position (from 0) of v in the merged full grid.
int position(const std::vector<double>& td, double v) {
  std::vector<double> g;
  for (int k = 0; k <= 60; ++k) g.push_back(k / 120.0);
  for (double t : td)
    for (double d : {-1.0 / 120.0, 0.0, 1.0 / 120.0}) g.push_back(t + d);
  std::sort(g.begin(), g.end());
  int n = 0;
  for (double x : g) n += x < v - 1e-9;
  return n;
}

std::string key_i(const std::string& k, int v) { return fmtstr("(a,': ',i5)", k, v) + "\n"; }
std::string key_f(const std::string& k, double v) { return fmtstr("(a,': ',f12.8)", k, v) + "\n"; }

TEST(SvfreqLayout, KeysOfTheDisplayGrid) {
  // Templates by hand: i5 and f12.8 after ": ".
  EXPECT_EQ(key_i("nspecfreq", 61), "nspecfreq:    61\n");
  EXPECT_EQ(key_f("t1.freq", 0.3482), "t1.freq:   0.34820000\n");
}

TEST_F(Svfreq, DisplayAndFullGrid) {
  struct Case {
    bool alt, all;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.alt ? "altfreq" : "two td") + (c.all ? ", all" : ""));
    hvtest::Capture cap(61 + (c.alt ? 2 : 0) + (c.all ? 1 : 0));
    iounit.udgunt = cap.unit();
    spcidx(1, c.alt);
    spcfrq(1, c.alt, false);
    svfreq(12, c.all);
    const std::vector<double> td = c.alt ? std::vector<double>{0.3036, 0.3482, 0.432}
                                         : std::vector<double>{0.3482, 0.432};
    const std::vector<int> disp = c.alt ? std::vector<int>{36, 42, 52} : std::vector<int>{42, 52};
    std::string want = key_i("nspecfreq", c.all ? 61 + 3 * static_cast<int>(td.size()) : 61);
    want += key_i("ntdfreq", static_cast<int>(td.size()));
    for (std::size_t i = 0; i < td.size(); ++i) {
      const std::string t = "t" + std::to_string(i + 1) + ".";
      want += key_f(t + "freq", td[i]);
      if (c.all) {
        want += key_i(t + "index", position(td, td[i]));
        want += key_i(t + "index.lower", position(td, td[i] - 1.0 / 120.0));
        want += key_i(t + "index.upper", position(td, td[i] + 1.0 / 120.0));
      } else {
        want += key_i(t + "index", disp[i]);
      }
    }
    want += key_i("nsfreqs", 5);
    for (int i = 1; i <= 5; ++i) {
      const std::string s = "s" + std::to_string(i) + ".";
      want += key_f(s + "freq", i / 12.0);
      if (c.all) {
        want += key_i(s + "index", position(td, i / 12.0));
        want += key_i(s + "index.lower", position(td, i / 12.0 - 1.0 / 120.0));
        if (i < 5) want += key_i(s + "index.upper", position(td, i / 12.0 + 1.0 / 120.0));
      } else {
        want += key_i(s + "index", 10 * i);
      }
    }
    EXPECT_EQ(cap.text(), want);
  }
}

}  // namespace
