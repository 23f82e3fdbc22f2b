/*
** The under- and over-estimation test of the components: flags and
** p-values from the statistics (p = P(Z > |z|), the normal tail: 0.028717,
** 0.022750, 0.022696, 0.017864, 0.001350, 0.000968, 0.000233 for z = 1.9,
** 2.0, 2.001, -2.1, 3.0, 3.1, -3.5), which entries are tested, and the
** report section line by line from its templates.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "records/vrndgn.h"
#include "vorne/altundovrtst.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using Lines = std::vector<std::string>;

// Strips blanks only, not tabs or line ends. Expected and captured lines both pass through it or
// end without blanks, so fixed-width padding at the end of a row cannot make a comparison fail.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Blank lines stay as empty entries, so vertical spacing is compared too. A final line end adds no
// extra entry, and an empty capture gives an empty list, which the "nothing printed" checks rely
// on.
Lines split(const std::string& t) {
  Lines l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(rtrim(x));
  return l;
}

// The length is given explicitly, so the two flag characters need no terminator.
std::string flg(const Oueflg& f) { return std::string(f.c.data(), 2); }

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The statistics, their flags and the print unit are globals, so each test starts from cleared
// records and its own capture and leaves them cleared for the next.
class Oue : public ::testing::Test {
 protected:
  void SetUp() override {
    momtst = Momtst{};
    fsdres = Fsdres{};
    cap.emplace(48);
    vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    // Reset before the capture goes, so that the global never names the unit of a destroyed
    // capture.
    vrnstr.prtunt = 0;
    cap.reset();
    momtst = Momtst{};
    fsdres = Fsdres{};
  }
  // Every tested statistic (lags 0, 1, lag) := z.
  static void fill(double z, int lag) {
    for (int c = 1; c <= 4; ++c)
      for (int h : {0, 1, lag}) {
        // Index v runs over the full and the no-end statistics; the weighted ones have their own
        // array wz.
        for (int v = 1; v <= 2; ++v) momtst.z[v][c][h] = z;
        momtst.wz[c][h] = z;
      }
    for (int p = 1; p <= 3; ++p) fsdres.z[p] = z;
    // Without these marks altundovrtst would test nothing, whatever the z values are.
    momtst.zset = fsdres.zset = true;
  }
  std::optional<hvtest::Capture> cap;
};

TEST_F(Oue, FlagsAndTexts) {
  struct Case {
    double z, p;
    const char* flag;
    const char* text;
  };
  // The values sit close to both bounds: 2.0 (p = 0.022750) is just above .0227 and stays OK,
  // 2.001 (0.022696) is mild; 3.0 (0.001350) is still mild, 3.1 (0.000968) strong. The sign of z
  // picks + or -.
  const Case cases[] = {
      {1.9, 0.028717, "OK", "          "}, {2.0, 0.022750, "OK", "          "},
      {2.001, 0.022696, "+ ", "(p= 0.023)"}, {-2.1, 0.017864, "- ", "(p= 0.018)"},
      {3.0, 0.001350, "+ ", "(p= 0.001)"}, {3.1, 0.000968, "++", "(p= 0.001)"},
      {-3.5, 0.000233, "--", "(p= 0.000)"}, {0.0, 0.5, "OK", "          "},
  };
  for (const Case& c : cases) {
    fill(c.z, 12);
    altundovrtst(12, 1, 2, 2);  // level 1: stored, not printed
    // The tolerance is half a unit in the sixth decimal, to which the table's p-values are
    // rounded. The checks that follow each read a different array, component or lag, so one z
    // covers all the stores.
    EXPECT_NEAR(momtst.pval[MTFULL][MTTRN][0], c.p, 5e-7) << c.z;
    EXPECT_EQ(flg(momtst.flag[MTNOEN][MTSA][12]), c.flag) << c.z;
    EXPECT_EQ(flg(momtst.wflag[MTIRR][1]), c.flag) << c.z;
    EXPECT_EQ(flg(fsdres.flag[CCTS]), c.flag) << c.z;
    EXPECT_NEAR(fsdres.pval[CCSI], c.p, 5e-7) << c.z;
    // pvlstr is called directly only for p within the mild bound; the OK cases are checked through
    // the stored flags alone.
    if (c.p <= 0.0227) {
      Oueflg f;
      std::string t;
      pvlstr(c.z, c.p, f, t);
      EXPECT_EQ(t, c.text) << c.z;
      EXPECT_EQ(flg(f), c.flag) << c.z;
    }
  }
  // z = 0 on the mild and strong sides counts as under-estimation.
  Oueflg f;
  std::string t;
  // The p passed here does not belong to z = 0 (that would be 0.5): pvlstr takes the strength from
  // p and only the direction from z. The next calls show that each bound belongs to the stronger
  // side, 0.0013 being strong and 0.0227 mild.
  pvlstr(0.0, 0.01, f, t);
  EXPECT_EQ(flg(f), "- ");
  pvlstr(0.0, 0.0013, f, t);
  EXPECT_EQ(flg(f), "--");
  pvlstr(1.0, 0.0227, f, t);
  EXPECT_EQ(flg(f), "+ ");
  EXPECT_TRUE(split(cap->text()).empty());
}

TEST_F(Oue, SectionQuarterlyAllComponents) {
  fill(1.9, 4);
  // Against a background of 1.9 (OK everywhere), each changed entry shows in one known cell: this
  // one in the variance section, the next two in the first-order and seasonal-order columns, the
  // last two in the crosscovariance section.
  momtst.z[MTFULL][MTTRN][0] = 2.001;
  momtst.wz[MTSEA][1] = -2.1;
  momtst.z[MTNOEN][MTIRR][4] = 3.1;
  fsdres.z[CCTS] = -3.5;
  fsdres.z[CCTI] = 3.0;
  // A lag the test never reads keeps its flag.
  momtst.z[MTFULL][MTTRN][12] = 5.0;
  altundovrtst(4, 0, 3, 4);
  // Had it been read, 5.0 would have given "++"; with a seasonal lag of 4, entry 12 is left alone.
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTTRN][12]), "??");
  EXPECT_EQ(momtst.pval[MTFULL][MTTRN][12], 0.0);

  const std::string ok = "OK" + sp(2) + sp(10);
  // The label field is 22 wide, exactly the length of "TREND-CYCLE (Weighted)"; resize would cut a
  // longer label. The flag then starts after 34 characters.
  auto row1 = [&](const std::string& lab, const std::string& f, const std::string& t) {
    std::string l = lab;
    l.resize(22, ' ');
    return rtrim(sp(6) + l + sp(4) + sp(2) + f + sp(2) + t);
  };
  // An OK entry must be passed with ten blanks as its text, or the second flag would move left
  // from its place after 55 characters.
  auto row2 = [&](const std::string& lab, const std::string& f1, const std::string& t1,
                  const std::string& f2, const std::string& t2) {
    std::string l = lab;
    l.resize(22, ' ');
    return rtrim(sp(6) + l + sp(4) + sp(2) + f1 + sp(2) + t1 + sp(5) + sp(2) + f2 + sp(2) + t2);
  };
  const std::string b10 = sp(10);
  auto legend = [](Lines& w, const std::string& over, const std::string& under) {
    w.insert(w.end(), {"", "",
                       sp(4) + " ++ : " + over + " Strong evidence (p<.0013).",
                       sp(4) + " +  : " + over + " Mild evidence (.0013<p<.0227).",
                       sp(4) + " -- : " + under + " Strong evidence (p<.0013).",
                       sp(4) + " -  : " + under + " Mild evidence (.0013<p<.0227)."});
  };
  Lines w{"", "", "", "",
          "  SECOND ORDER MOMENTS OF THE (STATIONARY) COMPONENTS OVER / UNDER ESTIMATION TESTS",
          "  " + std::string(81, '-'),
          "", "", "    1. VARIANCE", "    " + std::string(11, '-'), ""};
  w.push_back(row1("TREND-CYCLE (Full)", "+ ", "(p= 0.023)"));
  for (const char* l : {"TREND-CYCLE (Noend)", "TREND-CYCLE (Weighted)", "SEASONAL (Full)",
                        "SEASONAL (Noend)", "SEASONAL (Weighted)", "IRREGULAR (Full)",
                        "IRREGULAR (Noend)", "IRREGULAR (Weighted)", "ADJUSTED (Full)",
                        "ADJUSTED (Noend)", "ADJUSTED (Weighted)"})
    w.push_back(row1(l, "OK", b10));
  legend(w, "Overestimation of component.", "Underestimation of component.");
  w.insert(w.end(), {"", "", "    2. AUTOCOVARIANCE", "    " + std::string(17, '-'), "", "", "",
                     sp(34) + "FIRST ORDER" + sp(8) + "SEASONAL ORDER",
                     sp(34) + "AUTOCOVARIANCE" + sp(5) + "AUTOCOVARIANCE", ""});
  for (const char* c : {"TREND-CYCLE", "SEASONAL", "IRREGULAR", "ADJUSTED"})
    for (const char* v : {" (Full)", " (Noend)", " (Weighted)"}) {
      const std::string lab = std::string(c) + v;
      if (lab == "SEASONAL (Weighted)")
        w.push_back(row2(lab, "- ", "(p= 0.018)", "OK", b10));
      else if (lab == "IRREGULAR (Noend)")
        w.push_back(row2(lab, "OK", b10, "++", "(p= 0.001)"));
      else
        w.push_back(row2(lab, "OK", b10, "OK", b10));
    }
  legend(w, "Too much positive covariance.", "Too much negative covariance.");
  w.insert(w.end(), {"", "", "    3. CROSSCOVARIANCE", "    " + std::string(18, '-'), "", "", "",
                     sp(24) + "SEASONAL" + sp(11) + "IRREGULAR", ""});
  w.push_back(rtrim(sp(6) + "TREND-CYCLE" + sp(5) + sp(2) + "--" + sp(2) + "(p= 0.000)" + sp(5) +
                    sp(2) + "+ " + sp(2) + "(p= 0.001)"));
  // CCSI is still 1.9, hence OK. The seasonal's pair with the trend-cycle already stands in the
  // row above.
  w.push_back(rtrim(sp(6) + "SEASONAL" + sp(27) + sp(2) + "OK"));
  legend(w, "Too much positive crosscovariance.", "Too much negative crosscovariance.");
  EXPECT_EQ(split(cap->text()), w);
}

TEST_F(Oue, PresenceOfComponents) {
  // Without a seasonal: its rows and the SA series' are missing, their
  // flags "??", one column in section 3.
  fill(1.9, 12);
  // A value other than the cleared 0, so that a p-value left alone can be told from one reset.
  for (int v = 1; v <= 2; ++v) momtst.pval[v][MTSEA][0] = 0.7;
  // Level 2 prints, as level 0 does, while levels 1 and 3 only store.
  altundovrtst(12, 2, 2, 1);
  for (int c : {MTSEA, MTSA})
    for (int h : {0, 1, 12}) {
      EXPECT_EQ(flg(momtst.flag[MTFULL][c][h]), "??");
      EXPECT_EQ(flg(momtst.wflag[c][h]), "??");
    }
  EXPECT_EQ(momtst.pval[MTNOEN][MTSEA][0], 0.7);  // kept
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTTRN][12]), "OK");
  EXPECT_EQ(flg(fsdres.flag[CCTI]), "OK");
  EXPECT_EQ(flg(fsdres.flag[CCTS]), "??");
  EXPECT_EQ(flg(fsdres.flag[CCSI]), "??");
  const Lines l = split(cap->text());
  int rows = 0;
  // The bracket is part of the search because the heading "SEASONAL ORDER" holds the bare word.
  for (const std::string& x : l)
    if (x.find("SEASONAL (") != std::string::npos || x.find("ADJUSTED") != std::string::npos)
      ++rows;
  EXPECT_EQ(rows, 0);
  // A count of zero rows would also hold for an empty page; these two finds show that the section
  // was printed, with a single column.
  EXPECT_NE(std::find(l.begin(), l.end(), sp(24) + "IRREGULAR"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), sp(6) + "TREND-CYCLE" + sp(5) + sp(2) + "OK"), l.end());

  // Neither trend-cycle nor seasonal: the irregular's rows only, no row in
  // section 3 and every crosscovariance flag "??".
  cap.emplace(48);
  vrnstr.prtunt = cap->unit();
  fill(-3.5, 12);
  altundovrtst(12, 0, 1, 0);
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTIRR][0]), "--");
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTTRN][0]), "??");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(flg(fsdres.flag[p]), "??");
  const Lines m = split(cap->text());
  int irr = 0, trn = 0;
  for (const std::string& x : m) {
    if (x.find("IRREGULAR (") != std::string::npos) ++irr;
    // Searched without a bracket, so that a trend-cycle row in section 3 would be counted too.
    if (x.find("TREND-CYCLE") != std::string::npos) ++trn;
  }
  EXPECT_EQ(irr, 6);  // three variance rows and three autocovariance rows
  EXPECT_EQ(trn, 0);
}

TEST_F(Oue, OnlyStatisticsOfThisSeriesAreTested) {
  // Statistics left by an earlier series (or the cleared 0s) while the
  // diagnostics did not run for this one: nothing is tested.
  fill(3.5, 12);
  // The z values stay at 3.5, which would flag "++"; only the marks keep them from being tested.
  momtst.zset = fsdres.zset = false;
  momtst.pval[MTFULL][MTIRR][0] = 0.3;
  altundovrtst(12, 1, 2, 2);
  for (int c = 1; c <= 4; ++c)
    for (int h : {0, 1, 12}) {
      EXPECT_EQ(flg(momtst.flag[MTFULL][c][h]), "??");
      EXPECT_EQ(flg(momtst.flag[MTNOEN][c][h]), "??");
      EXPECT_EQ(flg(momtst.wflag[c][h]), "??");
    }
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(flg(fsdres.flag[p]), "??");
  EXPECT_EQ(momtst.pval[MTFULL][MTIRR][0], 0.3);
  // At a printing level the section gives way to one line: no heading
  // and legend stand over rows that cannot be there.
  altundovrtst(12, 0, 2, 2);
  // The capture holds the output of both calls, so the exact match also shows that the level 1
  // call printed nothing.
  EXPECT_EQ(split(cap->text()),
            (Lines{"", "", "", "",
                   "  OVER / UNDER ESTIMATION TESTS: not run; the finite-sample diagnostics could not be computed "
                   "for this series."}));
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTIRR][0]), "??");
  cap.emplace(48);
  // A new capture, since the line printed above would otherwise defeat the final check for no
  // output.
  vrnstr.prtunt = cap->unit();
  // Computed for this series: tested.
  momtst.zset = fsdres.zset = true;
  altundovrtst(12, 3, 2, 2);  // level 3: stored, not printed
  EXPECT_EQ(flg(momtst.flag[MTFULL][MTIRR][0]), "++");
  EXPECT_EQ(flg(fsdres.flag[CCSI]), "++");
  EXPECT_TRUE(split(cap->text()).empty());
}

}  // namespace
