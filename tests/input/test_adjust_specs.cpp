// The tessel, slidingspans, force, history and composite specs, read by
// the real reader: one fixture per spec with all its arguments, the
// records afterwards, and what the closing steps derive.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "specfix.h"

namespace {

using namespace hv;

// Each test hands a spec file to the reader, as a named fixture or as text put together in place,
// and then looks at the global records the reader filled. Most tests begin with a fixture and go
// on with short texts that single out defaults, refusals and values derived from other arguments.
// The spec records start afresh with a new read, so an argument left out shows its default and not
// the previous text's value. The composite state in cmpst and cmpind lasts from one read to the
// next, which is why the composite tests set it by hand and depend on the order of their reads.
class AdjustSpecs : public hvtest::SpecRead {};

// Tables are addressed by number, and printing and saving are separate switches: the tessel
// fixture leaves 167 saved but not printed.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }
// The length n must be at least s.size(); a shorter one would wrap around in the unsigned
// subtraction and make the string constructor throw.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Sixteen quarters from 1990.1, for the cases where the seasonal period changes the outcome:
// filters per quarter, names such as q3, and the default rho of force.
const std::string QUARTERLY =
    "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16) }\n";

TEST_F(AdjustSpecs, LogAdditiveMode) {
  ASSERT_TRUE(read_text(hvtest::SERIES + "tessel{ mode=logadd }\n"));
  EXPECT_EQ(adjopt.tslmod, 2);
}

TEST_F(AdjustSpecs, TesselFixture) {
  ASSERT_TRUE(read_fixture("tessel"));
  const Adjopt& a = adjopt;
  EXPECT_TRUE(tslreq);
  // Code 0 alone does not settle the mode: pseudoadd leaves tslmod at 0 too and differs only in
  // psadd, so the two are checked together.
  EXPECT_EQ(a.tslmod, 0);
  EXPECT_FALSE(a.psadd);
  EXPECT_DOUBLE_EQ(a.sglow, 1.8);
  EXPECT_DOUBLE_EQ(a.sgupp, 2.5);  // the empty upper limit
  EXPECT_EQ(a.hendl, 13);
  ASSERT_EQ(ntslttl, 2);
  // Titles are stored from slot 1 and filled with blanks to 80 characters, so the comparison needs
  // the padded text.
  EXPECT_EQ(tslttl[1], pad("First title line", 80));
  EXPECT_EQ(tslttl[2], pad("Second line", 80));
  // Twelve filters, the fifth empty: it takes the first filter's code.
  EXPECT_EQ(a.sfsum, 1);
  // The records count from 1, so want[0] only fills the place and is not compared; want[5] repeats
  // want[1].
  const int want[] = {0, 1, 2, 3, 4, 1, 5, 6, 7, 0, 1, 2, 3};
  for (std::size_t j = 1; j <= 12; ++j) EXPECT_EQ(a.sfper[j], want[j]) << j;
  EXPECT_EQ(a.xtradj, 1);
  EXPECT_EQ(a.adjtyp, 1);
  EXPECT_TRUE(tblflg.appfct);
  EXPECT_TRUE(tblflg.appbct);
  EXPECT_DOUBLE_EQ(adjrea.trendic, 2.5);
  EXPECT_EQ(a.calsig, 4);
  // The expected flag is worked out for all twelve months, so a month switched on by mistake fails
  // as surely as a missing one.
  for (std::size_t p = 1; p <= 12; ++p) EXPECT_EQ(a.sigmavec[p], p == 1 || p == 2 || p == 12) << p;
  EXPECT_TRUE(a.tsleas);
  EXPECT_DOUBLE_EQ(spcopt.tsltpr, 0.5);
  // The flag has the opposite sense of the argument: it says that holiday effects are removed, so
  // keeping them makes it false.
  EXPECT_FALSE(rgefkd.hlrmv);  // keepholiday=yes
  EXPECT_TRUE(tslopt.fnlao && tslopt.fnltc);
  EXPECT_FALSE(tslopt.fnlls || tslopt.fnlusr);
  EXPECT_TRUE(a.sfshort);
  EXPECT_TRUE(prt(164));  // d11 added to the brief tables
  EXPECT_FALSE(prt(167));  // d12 taken out
  EXPECT_TRUE(sav(164) && sav(167));
  EXPECT_TRUE(logsw[35] && logsw[40]);
  EXPECT_TRUE(pgctl.prt1ps);
  EXPECT_TRUE(a.excludefcst);
  EXPECT_TRUE(a.true7term);
  EXPECT_EQ(a.shrink, 2);
  EXPECT_TRUE(a.censea);
}

TEST_F(AdjustSpecs, TesselSmallCases) {
  ASSERT_TRUE(read_text(hvtest::SERIES + "tessel{ mode=pseudoadd seasonalma=s3x9 keepholiday=no "
                                         "sigmalim=(,3.0) }\n"));
  EXPECT_EQ(adjopt.tslmod, 0);
  EXPECT_TRUE(adjopt.psadd);
  EXPECT_EQ(adjopt.sfsum, 3);
  // A single filter is spread over all twelve months, and sfsum carries the same code.
  for (std::size_t j = 1; j <= 12; ++j) EXPECT_EQ(adjopt.sfper[j], 3) << j;
  // The empty lower limit takes its default of 1.5 while the given upper one stands, the mirror of
  // the fixture's empty upper limit.
  EXPECT_DOUBLE_EQ(adjopt.sglow, 1.5);
  EXPECT_DOUBLE_EQ(adjopt.sgupp, 3.0);
  EXPECT_EQ(ntslttl, 0);
  // An empty first filter counts as stable.
  ASSERT_TRUE(read_text(QUARTERLY + "tessel{ seasonalma=(,s3x3,,s3x5) sigmavec=(q2 q4) }\n"));
  // The first filter also sets sfsum, and the empty third quarter copies it: the list
  // (,s3x3,,s3x5) becomes 5, 1, 5, 2.
  EXPECT_EQ(adjopt.sfsum, 5);
  EXPECT_EQ(adjopt.sfper[1], 5);
  EXPECT_EQ(adjopt.sfper[2], 1);
  EXPECT_EQ(adjopt.sfper[3], 5);
  EXPECT_EQ(adjopt.sfper[4], 2);
  EXPECT_TRUE(adjopt.sigmavec[2] && adjopt.sigmavec[4]);
  EXPECT_FALSE(adjopt.sigmavec[1] || adjopt.sigmavec[3]);
  // trendma: odd lengths of at least three terms.
  ASSERT_TRUE(read_text(hvtest::SERIES + "tessel{ trendma=3 }\n"));
  EXPECT_EQ(adjopt.hendl, 3);
  // One value per reason for refusal: 1 is too short, 12 is even, and -13 is odd but negative. The
  // length is 0 afterwards, so neither the refused value nor the 3 read before it remains.
  for (const char* v : {"1", "12", "-13"}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(read_text(hvtest::SERIES + "tessel{ trendma=" + v + " }\n"));
    EXPECT_EQ(adjopt.hendl, 0);
  }
}

TEST_F(AdjustSpecs, SlidingspansFixture) {
  ASSERT_TRUE(read_fixture("slidingspans"));
  const Sspopt& s = sspopt;
  EXPECT_EQ(s.ssbeg.year, 1991);
  EXPECT_EQ(s.ssbeg.period, 1);
  EXPECT_DOUBLE_EQ(sscut[1], 4.0);
  EXPECT_DOUBLE_EQ(sscut[3], 4.0);
  EXPECT_DOUBLE_EQ(sscut[2], 2.5);
  EXPECT_DOUBLE_EQ(sscut[4], 5.0);
  EXPECT_DOUBLE_EQ(sscut[5], 5.0);
  EXPECT_EQ(s.ssotlr, 0);  // yes, but no outlier types are identified
  EXPECT_EQ(s.ssfxmd, 2);
  EXPECT_TRUE(prt(269));
  EXPECT_FALSE(prt(272));
  EXPECT_TRUE(sav(280) && sav(284));
  EXPECT_EQ(s.sslnth, 36);
  EXPECT_FALSE(s.sstrns);
  EXPECT_TRUE(logsw[59]);
  EXPECT_EQ(s.ssnfxr, 2);
  EXPECT_EQ(s.ssfxrg[1], 1);
  EXPECT_EQ(s.ssfxrg[2], 2);
  EXPECT_EQ(s.ssadsa, 0);
  EXPECT_FALSE(s.ssadsw);
  EXPECT_EQ(s.ssnspn, 3);
  EXPECT_FALSE(s.sstsot || s.ssfxts);
  EXPECT_EQ(runctl.sspst, SSPREQ);
  EXPECT_TRUE(tslreq);  // the moving-average method is assumed

  ASSERT_TRUE(read_text(hvtest::SERIES + "slidingspans{ }\n"));
  // The fixture's own limits must be gone: without arguments the five slots hold the defaults of
  // SSCUT0 again.
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(sscut[i], SSCUT0[i]);
  EXPECT_TRUE(sspopt.ssadsw);
  // With outliers identified the choice stands; "no" is remove.
  const std::string otl = hvtest::SERIES + "arima{ model=(0 1 1) } outlier{ }\n";
  ASSERT_TRUE(read_text(otl + "slidingspans{ outlier=yes length=276 numspans=4 }\n"));
  // The fixture's yes ended as 0 for want of an outlier spec; with one in the text, the same word
  // keeps its code 2.
  EXPECT_EQ(sspopt.ssotlr, 2);
  EXPECT_EQ(sspopt.sslnth, 276);
  ASSERT_TRUE(read_text(otl + "slidingspans{ outlier=no }\n"));
  EXPECT_EQ(sspopt.ssotlr, 0);
  ASSERT_TRUE(read_text(otl + "slidingspans{ outlier=remove }\n"));
  EXPECT_EQ(sspopt.ssotlr, 0);
  // An error: no sliding spans.
  EXPECT_FALSE(read_text(hvtest::SERIES + "slidingspans{ numspans=5 }\n"));
  // Four spans were accepted above and five are refused; the error also withdraws the request, so
  // the state is SSPNON and not SSPREQ.
  EXPECT_EQ(runctl.sspst, SSPNON);
}

TEST_F(AdjustSpecs, ForceFixtureAndCompletion) {
  ASSERT_TRUE(read_fixture("force"));
  const Frcopt& f = frcopt;
  EXPECT_EQ(f.frctyp, 2);
  EXPECT_TRUE(f.frcrnd);
  EXPECT_EQ(f.frctgt, 1);
  EXPECT_EQ(f.frcbeg, 4);
  EXPECT_DOUBLE_EQ(f.frclam, 1.5);
  EXPECT_DOUBLE_EQ(f.frcrho, 0.8);
  EXPECT_EQ(f.frcmod, 1);
  EXPECT_TRUE(prt(210));
  EXPECT_FALSE(prt(209));
  EXPECT_TRUE(sav(209) && sav(210));
  EXPECT_FALSE(f.frcind);
  EXPECT_FALSE(f.frcufc);

  const std::string m = hvtest::SERIES + "tessel{ }\n";
  // An empty force spec forces nothing: type, target and start stay 0, and only the two switches
  // are on by default.
  ASSERT_TRUE(read_text(m + "force{ }\n"));
  EXPECT_EQ(frcopt.frctyp, 0);
  EXPECT_EQ(frcopt.frctgt, 0);
  EXPECT_EQ(frcopt.frcbeg, 0);
  EXPECT_TRUE(frcopt.frcind && frcopt.frcufc);
  // Naming lambda alone is enough to choose type 2, and the open start then becomes period 1.
  ASSERT_TRUE(read_text(m + "force{ lambda=1 }\n"));
  EXPECT_EQ(frcopt.frctyp, 2);
  EXPECT_EQ(frcopt.frcbeg, 1);
  EXPECT_EQ(frcopt.frctgt, 0);
  EXPECT_DOUBLE_EQ(frcopt.frcrho, 0.9);
  ASSERT_TRUE(read_text(QUARTERLY + "tessel{ } force{ mode=ratio start=q3 }\n"));
  EXPECT_EQ(frcopt.frctyp, 2);
  EXPECT_EQ(frcopt.frcbeg, 3);
  EXPECT_DOUBLE_EQ(frcopt.frclam, 0.0);
  // The default rho is 0.9 per month, raised to the months in one period: 0.9 for monthly data,
  // 0.9 cubed = 0.729 for quarters.
  EXPECT_DOUBLE_EQ(frcopt.frcrho, std::pow(0.9, 3.0));
  // A start or a target without lambda, rho or mode chooses type 1, where lambda or mode chose
  // type 2.
  ASSERT_TRUE(read_text(m + "force{ start=april }\n"));
  EXPECT_EQ(frcopt.frctyp, 1);
  EXPECT_EQ(frcopt.frcbeg, 4);
  EXPECT_EQ(frcopt.frctgt, 0);
  ASSERT_TRUE(read_text(m + "force{ target=both }\n"));
  EXPECT_EQ(frcopt.frctyp, 1);
  EXPECT_EQ(frcopt.frcbeg, 1);
  EXPECT_EQ(frcopt.frctgt, 3);
  // An explicit none wins over the other arguments: target and start, though given, are cleared to
  // 0.
  ASSERT_TRUE(read_text(m + "force{ type=none target=both start=may }\n"));
  EXPECT_EQ(frcopt.frctyp, 0);
  EXPECT_EQ(frcopt.frctgt, 0);
  EXPECT_EQ(frcopt.frcbeg, 0);
}

TEST_F(AdjustSpecs, HistoryFixtureAndDefaults) {
  ASSERT_TRUE(read_fixture("history"));
  const Hstopt& h = hstopt;
  EXPECT_TRUE(h.hstsa && h.hsttr && h.hstfc);
  EXPECT_FALSE(h.hstsf || h.hstsac || h.hsttrc || h.hstaic || h.hstarm || h.hsttd);
  EXPECT_EQ(h.nsalag, 3);
  // Lags are stored from slot 1 with their count beside them, so slot 3 is the last of three.
  EXPECT_EQ(h.hsalag[3], 12);
  EXPECT_EQ(h.ntrlag, 2);
  EXPECT_EQ(h.htrlag[2], 2);
  EXPECT_EQ(h.nfstep, 2);
  EXPECT_EQ(h.hfstep[2], 12);
  EXPECT_EQ(h.hstart.year, 1993);
  EXPECT_EQ(h.hstart.period, 1);
  EXPECT_EQ(h.hendtb.year, 1994);
  EXPECT_EQ(h.hendtb.period, 6);
  EXPECT_TRUE(h.hfixmd);
  EXPECT_FALSE(h.hsttrn);
  EXPECT_TRUE(h.hrefsh);
  EXPECT_EQ(h.hotlr, 2);  // keep and auto
  EXPECT_EQ(h.hotlwn, 6);
  EXPECT_EQ(h.htargt, 1);
  EXPECT_TRUE(prt(243));
  EXPECT_FALSE(prt(240));
  EXPECT_TRUE(sav(245));
  EXPECT_TRUE(logsw[50] && logsw[53]);
  EXPECT_EQ(h.nfxreg, 2);
  EXPECT_EQ(h.hfxreg[1], 1);
  EXPECT_EQ(h.hfxreg[2], 4);
  EXPECT_FALSE(h.htsotl);
  EXPECT_TRUE(h.hfxtsr);
  EXPECT_EQ(h.haddsa, 1);
  EXPECT_TRUE(h.htrnfc);
  EXPECT_EQ(runctl.histst, HSTREQ);
  EXPECT_EQ(runctl.histsa, 1);
  // A history of forecasts needs an estimated model, so asking for it requests the estimation as
  // well.
  EXPECT_TRUE(mdlopt.estreq);  // fcst
  EXPECT_TRUE(tslreq);

  // No arguments: the adjusted series' history, over one year of outliers.
  ASSERT_TRUE(read_text(hvtest::SERIES + "history{ }\n"));
  EXPECT_TRUE(hstopt.hstsa);
  EXPECT_EQ(runctl.histsa, 1);
  EXPECT_EQ(hstopt.hotlwn, 12);
  // A window of 0 is a value in its own right and must not be replaced by the default of 12; a
  // list without the adjusted series switches its history off.
  ASSERT_TRUE(read_text(hvtest::SERIES + "history{ estimates=(aic fcst) outlierwin=0 }\n"));
  EXPECT_FALSE(hstopt.hstsa);
  EXPECT_EQ(runctl.histsa, 0);
  EXPECT_EQ(hstopt.hotlwn, 0);
  // Giving lags for the adjusted series switches its history on, though the estimates name only
  // the forecasts.
  ASSERT_TRUE(read_text(hvtest::SERIES + "history{ estimates=fcst sadjlags=(1 2 12) }\n"));
  EXPECT_TRUE(hstopt.hstsa);
  // The codes add up: keep 0, remove 1, auto 2, so remove with auto gives 3 and keep changes
  // nothing. Only the first pair names its type; the compiler takes the list's element type from
  // it and converts the others.
  for (const auto& [word, code] : {std::pair{"keep", 0}, {"remove", 1}, {"auto", 2},
                                   {"(remove auto)", 3}, {"(auto keep)", 2}}) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(read_text(hvtest::SERIES + "history{ outlier=" + word + " }\n"));
    EXPECT_EQ(hstopt.hotlr, code);
  }
}

TEST_F(AdjustSpecs, HistoryStartsOfAComposite) {
  // A component: its series spec gives a composite type.
  const std::string comp = "series{ comptype=add " + hvtest::SERIES.substr(8);
  // The reader compares components only while a composite is under way, so that state is set
  // before the first read. That read then records 1993.1 as the common start, and the second
  // agrees with it.
  cmpst.cmpsta = CMPACC;
  ASSERT_TRUE(read_text(comp + "history{ start=1993.1 }\n"));
  EXPECT_EQ(cmpst.hcmpst, 1);
  ASSERT_TRUE(read_text(comp + "history{ start=1993.1 }\n"));
  EXPECT_EQ(cmpst.hcmpst, 1);
  EXPECT_EQ(scr_since().find("WARNING"), std::string::npos);
  // Specifications between the components that are none of them (no
  // comptype, or none) have no say, whatever their history.
  for (const std::string& other : {hvtest::SERIES, "series{ comptype=none " + hvtest::SERIES.substr(8)}) {
    // Another start, no history of the adjusted series, and no start at all: from a component, the
    // first two would switch the composite history off.
    for (const char* hst : {"history{ start=1992.1 }\n", "history{ estimates=aic }\n", "history{ }\n"}) {
      SCOPED_TRACE(other.substr(0, 25) + hst);
      ASSERT_TRUE(read_text(other + hst));
      EXPECT_EQ(cmpst.hcmpst, 1);
      EXPECT_EQ(cmpst.hcmpbg.year, 1993);
      EXPECT_EQ(scr_since().find("WARNING"), std::string::npos) << scr_since();
    }
  }
  // A component with another start warns once and switches the history
  // off, its history spec before its series spec as well.
  ASSERT_TRUE(read_text("history{ start=1992.1 }\n" + comp));
  EXPECT_EQ(cmpst.hcmpst, 0);
  EXPECT_TRUE(said("\n WARNING: Starting date of revisons history analysis must be the same for all\n"
                   "          components of a composite adjustment to get a revisions history of the\n"
                   "          indirect seasonally adjusted series.\n"));
  EXPECT_TRUE(said("\n          Edit all input specification files to correct this and rerun the \n"
                   "          metafile.\n"));
  // The history is already off, so yet another start brings no second warning.
  ASSERT_TRUE(read_text(comp + "history{ start=1991.1 }\n"));
  EXPECT_EQ(scr_since().find("WARNING"), std::string::npos);

  // A component without the adjusted series' history.
  cmpst.hcmpst = 1;
  // The switch was set back to 1 by hand, because the mismatch above left it at 0 and the check
  // would then pass in silence.
  ASSERT_TRUE(read_text(comp + "history{ estimates=aic }\n"));
  EXPECT_TRUE(said(" WARNING: Need to specify revisons history for  seasonal adjustments in all \n")) << scr_since();
  EXPECT_EQ(cmpst.hcmpst, 0);
}

// The method of the indirect adjustment (cmpind) is the components':
// a component adjusted otherwise than by the moving-average method turns
// it off, a specification that is no component leaves it as it was.
TEST_F(AdjustSpecs, OnlyComponentsChooseTheIndirectMethod) {
  // Drops the eight characters of "series{ ", so that each case can put its own comptype in front
  // of the remaining arguments.
  const std::string body = hvtest::SERIES.substr(8);
  struct Case {
    std::string spec;
    bool cmpind;
  } cases[] = {
      {"series{ comptype=add " + body + "tessel{ }\n", true},
      {"series{ comptype=sub " + body + "arima{ model=(0 1 1)(0 1 1) }\n", false},
      {"series{ " + body + "arima{ model=(0 1 1)(0 1 1) }\n", true},
      {"series{ comptype=none " + body + "arima{ model=(0 1 1)(0 1 1) }\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    // Both values are set anew for each case: the second one turns cmpind off, and the specs that
    // are no components leave it as they find it, so without the reset they would see false.
    cmpst.cmpsta = CMPSPN;
    cmpind = true;
    ASSERT_TRUE(read_text(c.spec));
    EXPECT_EQ(cmpind, c.cmpind);
  }
}

TEST_F(AdjustSpecs, CompositeTakesTheAggregate) {
  // Components have been added: the composite span is fixed.
  cmpst.cmpsta = CMPSPN;
  // Stands in for components already read: 1990.1 to 1994.12 is five years of twelve months, the
  // 60 observations expected below.
  cmpst.cmpsp = 12;
  cmpst.cmpbeg = {1990, 1};
  cmpst.cmpend = {1994, 12};
  ASSERT_TRUE(read_fixture("composite"));
  EXPECT_TRUE(cmpsrd);
  EXPECT_TRUE(rdrsw.iscmpc);
  EXPECT_TRUE(rdrsw.hasdat);
  // The name sits in a fixed field, so a blank follows its five letters and the length is kept
  // apart in snmlen.
  EXPECT_EQ(pgtext.sername.substr(0, 6), "total ");
  EXPECT_EQ(pgctl.snmlen, 5);
  EXPECT_EQ(sertit.substr(0, 27), "Aggregate of the components");
  EXPECT_EQ(sertln, 27);
  EXPECT_TRUE(prt(289));
  EXPECT_TRUE(sav(289));
  EXPECT_EQ(serdsc.decpl, 2);
  EXPECT_EQ(estopt.mdlbeg.year, 1991);
  EXPECT_EQ(estopt.mdlend.year, 1994);
  EXPECT_EQ(estopt.mdlend.period, 12);
  EXPECT_EQ(savfmt.prec, 10);
  // The width follows from the precision: 10 decimals plus a sign, a digit, the point and a
  // four-character exponent make 17.
  EXPECT_EQ(savfmt.fmt, "(sp,e17.10)");
  EXPECT_TRUE(logsw[81] && logsw[86]);
  EXPECT_EQ(serdsc.yr2000, 0);
  EXPECT_FALSE(cmpst.cmpiot);
  EXPECT_TRUE(tblflg.appfct && tblflg.appbct);
  EXPECT_EQ(rgmdsc.sertyp, 2);
  EXPECT_EQ(rgmdsc.sp, 12);
  EXPECT_EQ(rgmdsc.nspobs, 60);
  EXPECT_EQ(estopt.nread, 60);
  EXPECT_EQ(rgmdsc.mspbeg.year, 1990);
  EXPECT_EQ(estopt.sbeg.period, 1);

  // A quarterly aggregate; a model span ending in year 0.
  cmpst.cmpsp = 4;
  // The start stays at 1990.1 from above, so the span holds four full years and two quarters, 4 *
  // 4 + 2 = 18 observations.
  cmpst.cmpend = {1994, 2};
  ASSERT_TRUE(read_text("composite{ modelspan=(,0.3) }\n"));
  EXPECT_EQ(rgmdsc.sp, 4);
  EXPECT_EQ(rgmdsc.nspobs, 18);
  // Year 0 stands for the last such period within the data: the series ends in 1994.2, before that
  // year's third quarter, so the model span ends in 1993.3.
  EXPECT_EQ(estopt.mdlend.year, 1993);
  EXPECT_EQ(estopt.mdlend.period, 3);
  EXPECT_EQ(rgmdsc.sertyp, 0);
  EXPECT_TRUE(cmpst.cmpiot);  // a word of each file again

  // The composite still begins in 1990.1, so a model span from 1989.1 reaches outside the data and
  // is refused.
  EXPECT_FALSE(read_text("composite{ modelspan=(1989.1,) }\n"));
  EXPECT_TRUE(said(" ERROR:  Model span is not within the span of available data.\n"));
}

}  // namespace
