// The tesselregression spec, read by the real reader: its regression is
// built in the model store and kept in the irregular regression's backup
// copy (rgmbak) while the regARIMA model is restored; its options go to
// xrgopt and xrgusr.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "output/tblcat.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "specfix.h"

namespace {

using namespace hv;

// The tests read a fixture or an inline text through the reader and then check the global records:
// rgmbak for the regression's columns and groups, xrgusr for the user-defined data, xrgopt for the
// options. The last test feeds refused inputs and checks their messages instead.
class XregSpec : public hvtest::SpecRead {};

// Printing and saving are separate switches of a table: the inline fixture leaves 224 saved but
// not printed.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// The title of group g of the backup copy.
std::string bak_group(int g) {
  // The titles stand end to end in gttchr, and gttptr holds their starts counted from 1. Title g
  // runs from entry g-1 up to the character before entry g: with entries 1 and 6 it is the
  // substring at 0 of length 5.
  const Rgmbak& b = rgmbak;
  const auto a = static_cast<std::size_t>(b.gttptr[static_cast<std::size_t>(g - 1)] - 1);
  const auto e = static_cast<std::size_t>(b.gttptr[static_cast<std::size_t>(g)] - 1);
  return b.gttchr.substr(a, e - a);
}
// The whole title must match, not just a part of it. Groups count from 1.
bool bak_has_group(const std::string& t) {
  for (int g = 1; g <= rgmbak.ngttl; ++g)
    if (bak_group(g) == t) return true;
  return false;
}
// The backup's column of type t (0 when none).
int bak_col(int t) {
  // Returns the first such column when several share a type, and FileFixture relies on that.
  // Columns count from 1, which leaves 0 free to mean none.
  for (int c = 1; c <= rgmbak.nb; ++c)
    if (rgmbak.coltyp[static_cast<std::size_t>(c)] == t) return c;
  return 0;
}

const std::string TESSEL = "tessel{ }\n";

TEST_F(XregSpec, InlineFixture) {
  ASSERT_TRUE(read_fixture("xreg"));
  const Xrgopt& x = xrgopt;
  EXPECT_TRUE(tslreq);
  EXPECT_EQ(rgmdsc.nb, 0);  // the regARIMA model is left as it was
  // td (6), easter, the AO and the two user-defined regressors.
  EXPECT_EQ(rgmbak.nb, 10);
  EXPECT_TRUE(bak_has_group("User-defined Trading Day"));
  EXPECT_TRUE(bak_has_group("User-defined Holiday"));
  // The two user-defined regressors have different types. 49 is also the code that
  // usertype=(holiday) gives in SmallCases.
  EXPECT_GT(bak_col(57), 0);
  EXPECT_GT(bak_col(49), 0);
  const Xrgusr& u = xrgusr;
  EXPECT_EQ(u.nxu, 2);
  EXPECT_EQ(u.nxuobs, 60);
  EXPECT_EQ(u.xnutyp, 2);
  // centeruser=mean: every regressor sums to zero.
  for (int i = 1; i <= 2; ++i) {
    double s = 0.0;
    // The data lie row by row from index 1 with two columns a row: the first row is at 1 and 2,
    // the second at 3 and 4, the 60th at 119 and 120.
    for (int t = 1; t <= 60; ++t) s += u.xudat[static_cast<std::size_t>((t - 1) * 2 + i)];
    EXPECT_NEAR(s, 0.0, 1e-9) << i;
  }
  EXPECT_EQ(estopt.usrbeg.year, 1990);
  EXPECT_TRUE(prt(222));
  EXPECT_FALSE(prt(224));
  EXPECT_TRUE(sav(224) && sav(228));
  EXPECT_DOUBLE_EQ(x.sigxrg, 2.5);
  EXPECT_DOUBLE_EQ(x.critxr, 3.8);
  EXPECT_TRUE(x.crxgiv);
  EXPECT_TRUE(x.umgiv);
  EXPECT_EQ(x.numval, 60);
  EXPECT_EQ(x.umbeg.year, 1990);
  EXPECT_EQ(x.umbeg.period, 1);
  EXPECT_FALSE(x.xaddon);
  EXPECT_EQ(x.xaictd, 1);
  EXPECT_TRUE(x.xaceas);
  // The weights count from 1, so these are the last two of the seven that tdprior requires.
  EXPECT_DOUBLE_EQ(x.tdprxr[6], 0.9);
  EXPECT_DOUBLE_EQ(x.tdprxr[7], 0.8);
  EXPECT_TRUE(x.xhlnln);
  EXPECT_FALSE(x.xeasmn);
  EXPECT_TRUE(x.xfrcal);
  EXPECT_EQ(x.xspbeg.year, 1990);
  EXPECT_EQ(x.xspend.year, 1994);
  EXPECT_EQ(x.xspend.period, 12);
  EXPECT_EQ(x.xotbeg.period, 6);
  EXPECT_EQ(x.xotend.year, 1994);
  EXPECT_EQ(x.xotend.period, 6);
  EXPECT_DOUBLE_EQ(x.xaicdf, 2.0);
  EXPECT_TRUE(logsw[49]);
  EXPECT_TRUE(x.xrewgt);
  EXPECT_DOUBLE_EQ(x.xcralp, 0.05);
  EXPECT_TRUE(x.xljung);
  EXPECT_DOUBLE_EQ(x.xalmst, 0.3);
  // In SmallCases, where no prior argument is given, the state is XRGSPC instead.
  EXPECT_EQ(x.xregst, XRGFST);  // prior=yes
  EXPECT_TRUE(x.xhastd && x.xhashl && x.xtdadj && x.xholadj);
  // The mean is used here because there is a trading day regression; FileFixture shows the
  // opposite case.
  EXPECT_TRUE(x.umuse);
}

TEST_F(XregSpec, FileFixture) {
  // The data files are named relative to the specification's folder.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(std::string(HV_FIXTURES) + "/specs");
  // The result is kept rather than asserted at once: a failed ASSERT would leave the test before
  // the old folder is restored, and later tests would run in the wrong one.
  const bool ok = read_fixture("xregfile");
  std::filesystem::current_path(here);
  ASSERT_TRUE(ok);
  const Xrgusr& u = xrgusr;
  EXPECT_EQ(u.nxu, 2);
  EXPECT_EQ(u.nxuobs, 60);
  // centeruser=seasonal: x2 is 1 in April and 0 otherwise, nothing is left.
  for (int t = 1; t <= 60; ++t) EXPECT_NEAR(u.xudat[static_cast<std::size_t>(2 * t)], 0.0, 1e-12);
  // Easter and the two user-defined regressors, with no trading day columns.
  EXPECT_EQ(rgmbak.nb, 3);
  // The initial values: easter 0.1, x1 0.2 fixed, x2 0.3.
  const int c = bak_col(18);
  // c indexes the arrays below, so a missing column, 0, must end the test. It is the first column
  // of type 18, x1, and x2 is expected right after it at c + 1.
  ASSERT_GT(c, 0);
  EXPECT_DOUBLE_EQ(rgmbak.regcof[static_cast<std::size_t>(c)], 0.2);
  EXPECT_TRUE(rgmbak.colfix[static_cast<std::size_t>(c)]);
  EXPECT_DOUBLE_EQ(rgmbak.regcof[static_cast<std::size_t>(c + 1)], 0.3);
  EXPECT_EQ(rgmbak.regset, 2);
  // Reading the mean and using it are recorded apart: all 60 values are in and umgiv is set, yet
  // umuse stays false.
  EXPECT_EQ(xrgopt.numval, 60);
  EXPECT_TRUE(xrgopt.umgiv);
  EXPECT_FALSE(xrgopt.umuse);  // no trading day
  EXPECT_FALSE(xrgopt.xtdapl || xrgopt.xtdadj);
  EXPECT_TRUE(xrgopt.xholadj);
  EXPECT_EQ(xrgopt.xregst, XRGSPC);
}

TEST_F(XregSpec, SmallCases) {
  // The brace is left open on purpose: each case adds its own arguments and closes the spec.
  const std::string head = hvtest::SERIES + TESSEL + "tesselregression{ variables=(td) ";
  // Several values sit on an accepted edge: criticalalpha=0.10 and umprecision=5 pass here, while
  // EachCheckGivesItsMessage has 0.1000001 and 6 refused.
  ASSERT_TRUE(read_text(head + "critical=0 almost=0.2 criticalalpha=0.10 umprecision=5 }\n"));
  // critical=0 is no error, unlike -1. The value is left as not set, and crxgiv alone records that
  // the argument was given.
  EXPECT_DOUBLE_EQ(xrgopt.critxr, DNOTST);
  EXPECT_TRUE(xrgopt.crxgiv);
  EXPECT_DOUBLE_EQ(xrgopt.xalmst, 0.2);
  EXPECT_EQ(xrgopt.xregst, XRGSPC);
  // No span argument was given, yet the span's end is filled in.
  EXPECT_EQ(xrgopt.xspend.year, 1994);
  // One usertype for several regressors; ao puts them in their own group.
  ASSERT_TRUE(read_text(head + "user=(a b c) data=(" +
                        [] {
                          std::string s;
                          // 180 values are 60 rows of three regressors. The ones fall on every
                          // 20th place, and since 20 is not a multiple of 3 they move from column
                          // to column, so each regressor gets three of them and none is all zero.
                          for (int i = 0; i < 180; ++i) s += (i % 20 == 19 ? "1\n" : "0 ");
                          return s;
                        }() + ") usertype=(holiday) }\n"));
  // The third regressor has the type too, although usertype lists only one.
  EXPECT_EQ(xrgusr.xutyp[3], 49);
  EXPECT_TRUE(bak_has_group("User-defined Holiday"));
  ASSERT_TRUE(read_text(head + "user=(a) data=(" + [] {
                          std::string s;
                          for (int i = 0; i < 60; ++i) s += (i % 20 == 19 ? "1\n" : "0 ");
                          return s;
                        }() + ") usertype=(ao) }\n"));
  EXPECT_TRUE(bak_has_group("User-defined AO"));
  EXPECT_GT(bak_col(61), 0);
  // A span ending with year 0: the period of the model span's end decides.
  std::string ser = "series{ start=1990.1 data=(";
  // 54 months from 1990.1 end in June 1994. December 1994 lies beyond that, so 0.dec must resolve
  // to December 1993.
  for (int i = 0; i < 54; ++i) ser += std::to_string(100 + i % 7) + (i % 12 == 11 ? "\n" : " ");
  ser += ") }\n";
  ASSERT_TRUE(read_text(ser + TESSEL + "tesselregression{ variables=(td) span=(, 0.dec) }\n"));
  EXPECT_EQ(xrgopt.xspend.year, 1993);
  EXPECT_EQ(xrgopt.xspend.period, 12);
  EXPECT_EQ(xrgopt.xspper, 12);
}

struct Bad {
  const char* what;
  std::string args;  // the arguments after variables=(td)
  std::string want;
};

// Each input has one thing wrong and must be refused with exactly the given text. Line breaks and
// blanks count, and some messages have one blank after "ERROR:" where others have two.
TEST_F(XregSpec, EachCheckGivesItsMessage) {
  // Stops before variables, because the "no adjustment" case needs a list without td: an outlier
  // regressor alone adjusts for neither trading day nor holiday.
  const std::string head = hvtest::SERIES + TESSEL + "tesselregression{ ";
  // Seven values cannot fill rows of two regressors, which gives the "X elements" message its
  // counts 7 and 2. In the file and data pairs the values only have to be present.
  std::string d7 = "(0 1 0 1 0 1 0)";
  // For data with file, and umdata with umfile, whichever argument comes second is refused, so
  // each order has its own message. The span cases show that one date alone is too few, that a
  // comma may hold the place of the other, and that outlierspan is held to the regression's own
  // span: 1990.1 fails once that span starts at 1991.1.
  const Bad cases[] = {
      {"almost", "variables=(td) almost=0", " ERROR:  Value of almost must be greater than 0.\n"},
      {"criticalalpha", "variables=(td) criticalalpha=0.1000001",
       " ERROR:  Value of criticalalpha must be between 0 and 0.10.\n"},
      {"umprecision", "variables=(td) umprecision=6",
       " ERROR:  Number of input decimals must be between 0 and 5, inclusive\n"},
      {"critical", "variables=(td) critical=-1",
       " ERROR:  Critical value for outlier detection must be greater than zero.\n"},
      {"sigma", "variables=(td) sigma=0",
       " ERROR:  Trading day sigma limit must be greater than zero.\n"},
      {"usertype", "variables=(td) usertype=(td bogus)",
       " ERROR:  Improper entry for usertype.  See Section 7 of Reference Manual.\n"},
      {"aictest twice", "variables=(td) aictest=(td tdstock)",
       " ERROR:  Can only specify one type of trading day in aictest.\n"},
      {"aictest choice", "variables=(td) aictest=(td bogus)",
       " ERROR:  Choices for aictest are td, tdstock, td1coef, tdstock1coef,\n"
       "         user, and easter.\n"},
      {"tdprior count", "variables=(td) tdprior=(1 2)",
       " ERROR:  Must have seven prior trading day weights.\n"},
      {"span length", "variables=(td) span=(1990.1)",
       " ERROR:  Need two dates for the irregular component regression span or\n"
       "        use a comma as a place holder.\n"},
      {"span outside", "variables=(td) span=(1989.1, )",
       " ERROR:  Irregular component regression span not within the span of available \n"
       "         data.\n"},
      {"outlierspan outside", "variables=(td) span=(1991.1, ) outlierspan=(1990.1, )",
       " ERROR:  Span not within the model span\n"},
      {"noapply choice", "variables=(td) noapply=(td x)", " ERROR:  Choices are TD or HOLIDAY.\n"},
      {"umtrimzero choice", "variables=(td) umtrimzero=x forcecal=no",
       " ERROR:  Choices for umtrimzero are yes, span or no.\n"},
      {"no adjustment", "variables=(ao1991.mar)",
       " ERROR: Must adjust for either trading day or holiday in the tesselregression spec.\n"},
      {"file after data", "variables=(td) user=(a) data=" + d7 + " file=\"x.dat\"",
       " ERROR:  Already have user regression\n"},
      {"data after file", "variables=(td) user=(a) file=\"x.dat\" data=" + d7,
       " ERROR:  Getting data from a file\n"},
      {"umfile after umdata", "variables=(td) umdata=(1 2) umfile=\"m.dat\"",
       " ERROR:  Already have user effect mean.\n"},
      {"umdata after umfile", "variables=(td) umfile=\"m.dat\" umdata=(1 2)",
       " ERROR:  Getting mean from a file.\n"},
      {"initial values", "variables=(td) b=(1 2)",
       " ERROR: Number of initial values is not the same as the number of regression\n"
       "        variables.\n"},
      {"X elements", "variables=(td) user=(a b) data=" + d7,
       "\n ERROR: Number of user-defined X elements=   7\n"
       "        not equal to a multiple of the number of columns=  2.\n\n"},
      {"user without data", "variables=(td) user=(a b)",
       "\n ERROR: Need to specify both user-defined irregular component\n"
       "        regression variables and X-matrix.\n"},
      {"mean without regressors", "variables=(td) umdata=(1 2)",
       "\n ERROR: User-defined mean can only be specified if \n"
       "        user defined regressors are also present.\n\n"},
      {"usertype without user", "variables=(td) usertype=(td)",
       " ERROR: Cannot specify group types for user-defined irregular component\n"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(read_text(head + c.args + " }\n"));
    // On a failure the text written to the screen is shown, to compare with the message wanted.
    EXPECT_TRUE(said(c.want)) << scr_since();
  }
}

}  // namespace
