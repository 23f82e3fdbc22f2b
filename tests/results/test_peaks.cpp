// The spectral peak summaries.  The expected lines are written out from
// their layouts: the probability keys "(a,a,i1,a,f9.4)", the summary lines
// "(a,a)" with each string up to its last non-blank character, the
// separator a line of two blanks.
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "output/prtfix.h"
#include "records/logsw.h"
#include "records/tukres.h"
#include "results/peaks.h"

namespace {

using namespace hv;

// Fixture that sends the two output units held in the global iounit to in-memory captures, so a
// test can compare the text of the keys and of the log exactly. The code under test reads and
// writes globals (iounit, tukres, logsw, pkslst), so each test has to set the ones it depends on
// before its call.
class Peaks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset here and again in TearDown, so a test neither inherits prtfix state nor leaves any
    // behind.
    prtfix::reset_records();
    iounit.udgunt = udg.unit();
    iounit.logunt = log.unit();
  }
  void TearDown() override { prtfix::reset_records(); }
  hvtest::Capture udg{60};
  hvtest::Capture log{62};
};

// One registered Tukey spectrum: its table, the seasonal probabilities of
// frequencies 1 to 6 and the trading-day probability.
struct Entry {
  int code;
  // Needs at least six values: registr reads ps[0] to ps[5] without a bounds check.
  std::vector<double> ps;
  double pt;
};

// Maps a table code to its row in the probability arrays. Several codes share a row, for example
// 105, 107 and 110 all land in TKSA, and a code not listed, such as 106 or 111, falls to TKIRR.
int slot_of(int code) {
  switch (code) {
    case 94: return TKRSD;
    case 99: return TKEXT;
    case 103: case 112: return TKORI;
    case 105: case 107: case 110: return TKSA;
    default: return TKIRR;
  }
}

// Replaces the whole global registry with the given entries, in their order. When two codes share
// a row the later entry overwrites the earlier one's probabilities, so a case that registers both
// 110 and 105 has to give them the same values.
void registr(const std::vector<Entry>& es) {
  tukres = Tukres{};
  for (const Entry& e : es) {
    // Raised before it is used as an index, so the codes start at element 1; the frequencies below
    // are 1-based too, hence the shift from ps[k - 1].
    ++tukres.count;
    tukres.codes[static_cast<std::size_t>(tukres.count)] = e.code;
    const auto s = static_cast<std::size_t>(slot_of(e.code));
    for (std::size_t k = 1; k <= 6; ++k) tukres.pseas[s][k] = e.ps[k - 1];
    tukres.ptd[s] = e.pt;
  }
}

// For an all-blank or empty string find_last_not_of gives npos, and npos + 1 wraps to 0, so the
// result is the empty string.
std::string trim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// Six distinct values, all below 0.90: they add no seasonal peak to either string, and in the key
// test a swapped frequency would show.
const std::vector<double> low{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

TEST_F(Peaks, TukeyStringsFromTheProbabilities) {
  struct Case {
    const char* name;
    int cmpsta;
    std::vector<Entry> es;
    // Expected lists after trimming: seasonal and trading day at 0.99, then the same pair at 0.90.
    // The svtukp call passes its output strings in this order.
    const char *s99, *t99, *s90, *t90;
  };
  // The names give the position and size of the one high value: 0.95 at frequency 1 lies between
  // the two limits, 0.995 at frequency 6 lies above both.
  const std::vector<double> s1_95{0.95, 0.1, 0.1, 0.1, 0.1, 0.1};
  const std::vector<double> s6_995{0.1, 0.1, 0.1, 0.1, 0.1, 0.995};
  const std::vector<Case> cases{
      {"nothing registered", 0, {}, "none", "none", "none", "none"},
      {"0.95 reaches the 0.90 string only", 0, {{103, s1_95, 0.2}}, "none", "none", "ori", "none"},
      {"0.995 reaches both, the sixth frequency counts", 0, {{103, s6_995, 0.2}}, "ori", "none", "ori",
       "none"},
      {"trading day 0.995 and 0.95", 0, {{105, low, 0.995}, {106, low, 0.95}}, "none", "sa", "none",
       "sa irr"},
      {"list order, codes once each", 0, {{94, s1_95, 0.1}, {103, s6_995, 0.1}}, "ori", "none", "rsd ori",
       "none"},
      {"extended residuals", 0, {{99, s6_995, 0.1}}, "rsd", "none", "rsd", "none"},
      {"no adjustment: the second frequency counts at the second place", 0,
       {{94, low, 0.1}, {112, {0.1, 0.995, 0.1, 0.1, 0.1, 0.1}, 0.1}}, "ori", "none", "ori", "none"},
      {"indirect: the direct entries add nothing", 4, {{105, s6_995, 0.995}, {106, s6_995, 0.995}}, "none",
       "none", "none", "none"},
      {"indirect: indsa and indirr give sa and irr", 4, {{110, s6_995, 0.1}, {111, low, 0.995}}, "sa", "irr",
       "sa", "irr"},
      {"direct aggregate pass", 3, {{110, s6_995, 0.1}, {105, s6_995, 0.1}}, "indsa sa", "none", "indsa sa",
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registr(c.es);
    // The outputs start out short, empty and overlong on purpose: svtukp must replace the old
    // contents and bring each to PPKLST characters.
    std::string a = "x", b, d(50, '*'), e;
    svtukp(c.cmpsta, 0, a, b, d, e, false);
    // The width is checked before the comparisons below, because trim would hide a wrong amount of
    // padding.
    for (const std::string* s : {&a, &b, &d, &e}) EXPECT_EQ(s->size(), static_cast<std::size_t>(PPKLST));
    EXPECT_EQ(trim(a), c.s99);
    EXPECT_EQ(trim(b), c.t99);
    EXPECT_EQ(trim(d), c.s90);
    EXPECT_EQ(trim(e), c.t90);
  }
  EXPECT_EQ(udg.text(), "");  // diagnostics level 0: no keys
}

TEST_F(Peaks, ProbabilityKeys) {
  // The value -32767.0 needs eleven characters with four decimals, too many for a field of nine,
  // so its key is expected to show nine asterisks.
  registr({{103, {0.95, 0.2, 0.3, 0.4, 0.5, 0.6}, 0.25}, {99, low, 0.125}, {111, low, -32767.0}});
  std::string a, b, c, d;
  svtukp(4, 1, a, b, c, d, true);
  std::string want;
  // Appends the seven expected lines of one spectrum to want, so the calls must follow the order
  // of registration: 103, 99, 111.
  auto block = [&](const std::string& key, const std::vector<std::string>& ps, const std::string& td) {
    for (std::size_t k = 0; k < 6; ++k) want += key + ".tukey.s" + std::to_string(k + 1) + ": " + ps[k] + "\n";
    want += key + ".tukey.td: " + td + "\n";
  };
  const std::vector<std::string> lows{"   0.1000", "   0.2000", "   0.3000", "   0.4000", "   0.5000", "   0.6000"};
  block("spcori", {"   0.9500", "   0.2000", "   0.3000", "   0.4000", "   0.5000", "   0.6000"}, "   0.2500");
  block("spcextrsd", lows, "   0.1250");
  block("spcindirr", lows, "*********");
  EXPECT_EQ(udg.text(), want);
}

TEST_F(Peaks, TukeySummaryLines) {
  // savtpk is given strings at the full PPKLST width, as svtukp delivers them; the expected lines
  // show that the padding is not printed.
  auto pad = [](std::string s) {
    s.resize(PPKLST, ' ');
    return s;
  };
  const std::string s99 = pad("ori"), t99 = pad("none"), s90 = pad("ori sa"), t90 = pad("irr");
  const std::string i99 = pad("sa"), j99 = pad("none"), i90 = pad("sa irr"), j90 = pad("none");
  const std::string plain =
      "  \n  \n For Peak Probability > 0.99\n  Seasonal Tukey Spectral Peaks : ori\n"
      "        TD Tukey Spectral Peaks : none\n  \n For Peak Probability > 0.90\n"
      "  Seasonal Tukey Spectral Peaks : ori sa\n        TD Tukey Spectral Peaks : irr\n";
  const std::string dir99 =
      "  Seasonal Tukey Spectral Peaks (direct) : ori\n        TD Tukey Spectral Peaks (direct) : none\n";
  const std::string ind99 =
      "  Seasonal Tukey Spectral Peaks (indirect) : sa\n        TD Tukey Spectral Peaks (indirect) : none\n";
  const std::string dir90 =
      "  Seasonal Tukey Spectral Peaks (direct) : ori sa\n        TD Tukey Spectral Peaks (direct) : irr\n";
  const std::string ind90 =
      "  Seasonal Tukey Spectral Peaks (indirect) : sa irr\n        TD Tukey Spectral Peaks (indirect) : none\n";
  struct Case {
    const char* name;
    int cmpsta, sw;
    std::string log;
  };
  // The log depends on both cmpsta and the switch. With cmpsta 4, LSWTPK prints the direct and the
  // indirect pair with a separator between them, while LSWDTP or LSWITP prints one pair and no
  // inner separator.
  const std::vector<Case> cases{
      {"plain, tukeypeaks", 0, LSWTPK, plain},
      {"plain, dirtukeypeaks only", 0, LSWDTP, ""},
      {"direct aggregate: no log lines", 3, LSWTPK, ""},
      {"indirect, tukeypeaks", 4, LSWTPK,
       "  \n Peak Probability > 0.99\n" + dir99 + "  \n" + ind99 + "  \n Peak Probability > 0.90\n" + dir90 +
           "  \n" + ind90},
      {"indirect, dirtukeypeaks", 4, LSWDTP,
       "  \n Peak Probability > 0.99\n" + dir99 + "  \n Peak Probability > 0.90\n" + dir90},
      {"indirect, indtukeypeaks", 5, LSWITP,
       "  \n Peak Probability > 0.99\n" + ind99 + "  \n Peak Probability > 0.90\n" + ind90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh captures for each case, because text() is compared whole and output from an earlier
    // case would otherwise add to it.
    hvtest::Capture lg(70), ug(71);
    iounit.logunt = lg.unit();
    iounit.udgunt = ug.unit();
    // Clears what the previous case switched on, so exactly one switch is set during the call.
    logsw.fill(false);
    logsw[static_cast<std::size_t>(c.sw)] = true;
    savtpk(c.cmpsta, 1, s99, t99, s90, t90, i99, j99, i90, j90);
    EXPECT_EQ(lg.text(), c.log);
    std::string keys = "peaks.tukey.seas: ori\npeaks.tukey.td: none\n";
    // The keys do not depend on the log switch: they are expected even where the log stays empty,
    // and the .ind keys appear only for cmpsta above 3.
    if (c.cmpsta > 3) keys += "peaks.tukey.seas.ind: sa\npeaks.tukey.td.ind: none\n";
    keys += "peaks.tukey.p90.seas: ori sa\npeaks.tukey.p90.td: irr\n";
    if (c.cmpsta > 3) keys += "peaks.tukey.p90.seas.ind: sa irr\npeaks.tukey.p90.td.ind: none\n";
    EXPECT_EQ(ug.text(), keys);
  }
}

TEST_F(Peaks, VisualSummaryAndItsSplit) {
  struct Case {
    const char* name;
    int cmpsta, sw;
    std::string seas, td;  // the lists as the spectra left them (each code and a blank)
    // Lengths of the direct part at the front of each list. In "ori indsa " a split of 3 leaves
    // "ori" as direct and "indsa" as indirect; 0 makes the whole list indirect, and 6 in "ori sa "
    // makes it all direct. An empty part is reported as "none".
    int ks, kt;
    std::string log, keys;
  };
  // The split only shows for the cmpsta 4 cases; with cmpsta 3 the value 3 is passed but no .dir
  // or .ind key is expected. The log groups by direct and indirect, whereas the keys group by
  // seasonal and trading day.
  const std::vector<Case> cases{
      {"plain", 0, LSWPK, "ori sa ", "", 0, 0,
       "  Seasonal Spectral Peaks : ori sa\n        TD Spectral Peaks : none\n",
       "peaks.seas: ori sa\npeaks.td: none\n"},
      {"direct aggregate: keys only", 3, LSWPK, "ori ", "", 3, 0, "", "peaks.seas: ori\npeaks.td: none\n"},
      {"split inside, peaks", 4, LSWPK, "ori indsa ", "sa indirr ", 3, 2,
       "  Seasonal Spectral Peaks (direct) : ori\n        TD Spectral Peaks (direct) : sa\n  \n"
       "  Seasonal Spectral Peaks (indirect) : indsa\n        TD Spectral Peaks (indirect) : indirr\n",
       "peaks.seas: ori indsa\npeaks.td: sa indirr\npeaks.seas.dir: ori\npeaks.seas.ind: indsa\n"
       "peaks.td.dir: sa\npeaks.td.ind: indirr\n"},
      {"split 0 and at the end, indpeaks", 4, LSWIPK, "indsa ", "ori sa ", 0, 6,
       "  Seasonal Spectral Peaks (indirect) : indsa\n        TD Spectral Peaks (indirect) : none\n",
       "peaks.seas: indsa\npeaks.td: ori sa\npeaks.seas.dir: none\npeaks.seas.ind: indsa\n"
       "peaks.td.dir: ori sa\npeaks.td.ind: none\n"},
      {"no peak at all, dirpeaks", 4, LSWDPK, "", "", 0, 0,
       "  Seasonal Spectral Peaks (direct) : none\n        TD Spectral Peaks (direct) : none\n",
       "peaks.seas: none\npeaks.td: none\npeaks.seas.dir: none\npeaks.seas.ind: none\n"
       "peaks.td.dir: none\npeaks.td.ind: none\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::Capture lg(70), ug(71);
    iounit.logunt = lg.unit();
    iounit.udgunt = ug.unit();
    logsw.fill(false);
    logsw[static_cast<std::size_t>(c.sw)] = true;
    pkslst = Pkslst{};
    // Overwrites only the leading characters, so the rest of the freshly reset buffer stays as it
    // was; the used length is kept separately in npkseas.
    pkslst.pkseas.replace(0, c.seas.size(), c.seas);
    // Counts the trailing blank, as "ori sa " gives 7; savpk is expected to bring it down to 6.
    pkslst.npkseas = static_cast<int>(c.seas.size());
    pkslst.pktd.replace(0, c.td.size(), c.td);
    pkslst.npktd = static_cast<int>(c.td.size());
    savpk(c.cmpsta, 1, c.ks, c.kt);
    EXPECT_EQ(lg.text(), c.log);
    EXPECT_EQ(ug.text(), c.keys);
    // Finalised in place: the trailing blank dropped, or "none" of length 4.
    EXPECT_EQ(pkslst.npkseas, c.seas.empty() ? 4 : static_cast<int>(c.seas.size()) - 1);
  }
}

}  // namespace
