// The automdl, pickmdl, identify, check, forecast and outlier specs, read
// by the real reader: one fixture per spec with all its arguments, the
// records afterwards, and the defaults an empty spec leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "output/tblcat.h"
#include "records/amdtxt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "specfix.h"

namespace {

using namespace hv;

// The records checked below are globals, not members of the fixture, so what one read leaves stays
// until the next. Several tests therefore read twice or more in a row and check that the second
// read starts again from the defaults.
class ModelSpecs : public hvtest::SpecRead {};

// The table number is itself the index, with no offset. The cast only turns the int into the
// unsigned type the subscript takes.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

TEST_F(ModelSpecs, AutomdlFixture) {
  ASSERT_TRUE(read_fixture("automdl"));
  // A reference, not a copy, so the checks see the global record as the read left it.
  const Amdopt& a = amdopt;
  EXPECT_TRUE(a.amdon);
  // diff first, maxdiff second: the note, and maxdiff's orders searched.
  EXPECT_TRUE(said(" NOTE: Arguments diff and maxdiff are both specified;\n"
                   "       only maxdiff will be used.\n"));
  EXPECT_TRUE(a.amsrch);
  // The pair of orders sits in slots 1 and 2, in the order written in the spec; slot 0 is not
  // looked at here.
  EXPECT_EQ(a.amdiff[1], 2);
  EXPECT_EQ(a.amdiff[2], 1);
  EXPECT_EQ(a.ammxor[1], 3);
  EXPECT_EQ(a.ammxor[2], 2);
  EXPECT_DOUBLE_EQ(a.amub1, 1.05);
  EXPECT_DOUBLE_EQ(a.amub2, 0.9);
  EXPECT_DOUBLE_EQ(a.amcncl, 0.12);
  EXPECT_TRUE(a.ambal);
  EXPECT_EQ(a.amexdf, 0);
  EXPECT_TRUE(a.amhrin);
  EXPECT_DOUBLE_EQ(a.amarml, 1.2);
  EXPECT_DOUBLE_EQ(a.amprse, 1.1);
  EXPECT_DOUBLE_EQ(a.amrdcv, 0.2);
  EXPECT_DOUBLE_EQ(a.amljbx, 0.9);
  EXPECT_TRUE(a.amacdf);
  EXPECT_FALSE(a.amnoao);
  EXPECT_DOUBLE_EQ(a.amurfn, 1.1);
  EXPECT_EQ(a.amfrst, 3);
  EXPECT_FALSE(a.amchmu);
  EXPECT_FALSE(a.ammixd);
  EXPECT_TRUE(a.amrjfc);
  EXPECT_DOUBLE_EQ(a.amfcsl, 100.0);
  EXPECT_TRUE(a.amsovd);
  EXPECT_TRUE(logsw[2] && logsw[3]);
  // The switch next to the two that are on must stay off, so a reader that set the whole group
  // would fail here.
  EXPECT_FALSE(logsw[4]);
  // print=(none +aft) named table 50, but the spec clears 47 to 50.
  EXPECT_FALSE(prt(50));
  EXPECT_FALSE(prt(41));
  EXPECT_TRUE(lmodel);
  EXPECT_TRUE(mdlopt.estreq);
}

TEST_F(ModelSpecs, EmptyAutomdlSearchesWithTheDefaults) {
  ASSERT_TRUE(read_text(hvtest::SERIES + "automdl{ }\n"));
  EXPECT_TRUE(amdopt.amdon);
  EXPECT_TRUE(amdopt.amsrch);
  EXPECT_EQ(amdopt.amdiff[1], 2);
  EXPECT_EQ(amdopt.amdiff[2], 1);
  EXPECT_EQ(amdopt.ammxor[1], 2);
  EXPECT_EQ(amdopt.ammxor[2], 1);
  // Written as a quotient because it has no short decimal form (about 1.01266). EXPECT_DOUBLE_EQ
  // allows only a few units in the last place, so a rounded literal would not match.
  EXPECT_DOUBLE_EQ(amdopt.amprse, 80.0 / 79.0);
  EXPECT_EQ(amdopt.amexdf, 2);
  // A loop over a group of tables sends the number to the message, as a bare false would not tell
  // which table failed.
  for (int t = 47; t <= 50; ++t) EXPECT_FALSE(prt(t)) << t;
}

TEST_F(ModelSpecs, WithoutAutomdlNothingIsSearched) {
  // The chosen model's text of the last specification must not carry
  // over: set it, then read a specification without automdl.
  setamt("(0 1 1)(0 1 1)");
  ASSERT_TRUE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) }\n"));
  EXPECT_FALSE(amdopt.amdon);
  EXPECT_FALSE(amdopt.amsrch);
  EXPECT_EQ(amdopt.ammxor[1], 0);
  EXPECT_EQ(amdopt.ammxor[2], 0);
  // Orders that were not given hold NOTSET and not 0, because 0 is an order a user may ask for, as
  // diff=(0 0) does in the next test.
  EXPECT_EQ(amdopt.amdiff[1], NOTSET);
  EXPECT_EQ(amdopt.amdiff[2], NOTSET);
  // The text is put back to its full width of 132, with the "?" mark and a blank in front, and its
  // length to 0. Checking the length alone would miss old characters left behind in the text.
  EXPECT_EQ(amdtxt.txt.size(), 132u);
  EXPECT_EQ(amdtxt.txt.substr(0, 2), "? ");
  EXPECT_EQ(amdtxt.len, 0);
  // diff alone fixes the orders and keeps the default ARMA limits.
  ASSERT_TRUE(read_text(hvtest::SERIES + "automdl{ diff=(1 1) }\n"));
  EXPECT_FALSE(amdopt.amsrch);
  EXPECT_EQ(amdopt.ammxor[1], 2);
  EXPECT_EQ(amdopt.ammxor[2], 1);
  EXPECT_EQ(amdopt.amdiff[1], 1);
  EXPECT_EQ(amdopt.amdiff[2], 1);
}

TEST_F(ModelSpecs, DiffAndMaxdiffInEitherOrder) {
  // diff fixes the orders; maxdiff after it replaces them and searches.
  ASSERT_TRUE(read_text(hvtest::SERIES + "automdl{ diff=(0 0) }\n"));
  EXPECT_FALSE(amdopt.amsrch);
  EXPECT_EQ(amdopt.amdiff[1], 0);
  EXPECT_EQ(amdopt.amdiff[2], 0);
  // The reverse of the fixture's order, with the same outcome: maxdiff's (1 0) is kept, diff's (2
  // 1) is dropped, and the note is given without failing the read.
  ASSERT_TRUE(read_text(hvtest::SERIES + "automdl{ maxdiff=(1 0) diff=(2 1) }\n"));
  EXPECT_TRUE(said(" NOTE: Arguments diff and maxdiff are both specified;"));
  EXPECT_TRUE(amdopt.amsrch);
  EXPECT_EQ(amdopt.amdiff[1], 1);
  EXPECT_EQ(amdopt.amdiff[2], 0);
  // An empty place of maxorder keeps that order's default.
  ASSERT_TRUE(read_text(hvtest::SERIES + "automdl{ maxorder=(,1) }\n"));
  // This is the check that matters: the empty place must give the default 2, not 0, nor the 1
  // moved up from the second place. The second order's default is also 1, so the next line alone
  // would prove little.
  EXPECT_EQ(amdopt.ammxor[1], 2);
  EXPECT_EQ(amdopt.ammxor[2], 1);
}

TEST_F(ModelSpecs, PickmdlFixtureAndDefaults) {
  ASSERT_TRUE(read_fixture("pickmdl"));
  const Pckopt& p = pckopt;
  EXPECT_TRUE(p.pckon);
  EXPECT_EQ(p.pkmode, 2);
  // Ten characters of name and one blank: the padding begins right after the name and fills the
  // field to its fixed 127.
  EXPECT_EQ(p.pkfile.substr(0, 11), "models.pkm ");
  EXPECT_EQ(p.pkfile.size(), 127u);
  EXPECT_DOUBLE_EQ(p.pkqlim, 10.0);
  EXPECT_DOUBLE_EQ(p.pkfcsl, 20.0);
  EXPECT_DOUBLE_EQ(p.pkbcsl, 25.0);
  EXPECT_DOUBLE_EQ(p.pkovdf, 0.95);
  EXPECT_FALSE(p.pkfrst);
  EXPECT_FALSE(p.pkidf);
  EXPECT_TRUE(p.outofs);  // outofsample=yes, no estimate spec
  EXPECT_TRUE(logsw[8]);
  for (int t = 54; t <= 57; ++t) EXPECT_TRUE(prt(t)) << t;

  ASSERT_TRUE(read_text(hvtest::SERIES + "pickmdl{ }\n"));
  // With no file given the name begins with "?", which also shows that the fixture's models.pkm
  // was not carried over. The mode likewise goes from 2 back to 1.
  EXPECT_EQ(pckopt.pkfile[0], '?');
  EXPECT_EQ(pckopt.pkmode, 1);
  EXPECT_TRUE(pckopt.pkfrst);
  EXPECT_TRUE(pckopt.pkidf);
}

TEST_F(ModelSpecs, AutomdlWithPickmdlIsRefused) {
  EXPECT_FALSE(read_fixture("automdlpick"));
  EXPECT_TRUE(said(" ERROR:  Cannot specify automdl and pickmdl spec in the same input file.\n"));
}

TEST_F(ModelSpecs, IdentifyFixtureAndDefaults) {
  ASSERT_TRUE(read_fixture("identify"));
  EXPECT_EQ(idnopt.ndiff, 3);
  EXPECT_EQ(idnopt.idndif[1], 0);
  EXPECT_EQ(idnopt.idndif[2], 1);
  EXPECT_EQ(idnopt.idndif[3], 2);
  EXPECT_EQ(idnopt.nsdiff, 2);
  EXPECT_EQ(idnopt.idnsdf[2], 1);
  EXPECT_TRUE(rgmdsc.idsdif);
  EXPECT_EQ(idnopt.idnlag, 24);
  EXPECT_TRUE(prt(36));
  EXPECT_FALSE(prt(38));
  EXPECT_TRUE(sav(36) && sav(38));
  EXPECT_TRUE(lmodel);

  ASSERT_TRUE(read_text(hvtest::SERIES + "identify{ }\n"));
  EXPECT_EQ(idnopt.ndiff, 1);
  EXPECT_EQ(idnopt.nsdiff, 1);
  EXPECT_EQ(idnopt.idnlag, 36);
  EXPECT_FALSE(rgmdsc.idsdif);
  // The default number of lags depends on the series: 36 for the monthly one above, 10 for these
  // ten annual values.
  ASSERT_TRUE(read_text("series{ start=1990 period=1 data=(1 2 3 4 5 6 7 8 9 10) }\n"
                        "identify{ sdiff=(0) }\n"));
  EXPECT_EQ(idnopt.idnlag, 10);
  // Without the spec both counts stay 0.
  ASSERT_TRUE(read_text(hvtest::SERIES));
  EXPECT_EQ(idnopt.ndiff, 0);
  EXPECT_EQ(idnopt.nsdiff, 0);
}

TEST_F(ModelSpecs, CheckFixtureAndDefaults) {
  ASSERT_TRUE(read_fixture("check"));
  EXPECT_EQ(estopt.maxlag, 12);
  EXPECT_TRUE(prt(77));
  EXPECT_FALSE(prt(79));
  EXPECT_TRUE(sav(77) && sav(79));
  EXPECT_TRUE(logsw[20] && logsw[22]);
  EXPECT_DOUBLE_EQ(rgmdsc.acflim, 2.0);
  EXPECT_TRUE(rgmdsc.qtypbp);
  EXPECT_DOUBLE_EQ(rgmdsc.qlim, 1.0);
  EXPECT_TRUE(mdlopt.estreq);

  ASSERT_TRUE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) } check{ }\n"));
  EXPECT_EQ(estopt.maxlag, 24);
  EXPECT_TRUE(prt(83) && prt(84));
  EXPECT_FALSE(rgmdsc.qtypbp);
  // Set before the read, because the table flags are settled while the specs are read. The same
  // text that turned tables 83 and 84 on must now leave them off.
  runctl.noprnt = true;
  ASSERT_TRUE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) } check{ }\n"));
  EXPECT_FALSE(prt(83) || prt(84));
  // Put back because runctl outlives this test.
  runctl.noprnt = false;
}

TEST_F(ModelSpecs, ForecastFixture) {
  ASSERT_TRUE(read_fixture("forecast"));
  EXPECT_EQ(estopt.nfcexc, 2);
  EXPECT_EQ(serspn.nfcst, 24);
  EXPECT_EQ(serspn.nbcst, 6);
  EXPECT_DOUBLE_EQ(otlrea.fcprob, 0.9);
  EXPECT_TRUE(mdlopt.fclgnm);
  EXPECT_TRUE(prt(90));  // forecasts, a brief table
  EXPECT_TRUE(sav(90) && sav(92));
  // The append switches of the forecast spec replace the table flags.
  EXPECT_TRUE(tblflg.appfct);
  EXPECT_FALSE(tblflg.appbct);
  EXPECT_TRUE(mdlopt.estreq);

  // A lead of 120 is twice the 60 observations of the series, so the length of the series does not
  // cap it.
  ASSERT_TRUE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) } forecast{ maxlead=120 }\n"));
  EXPECT_EQ(serspn.nfcst, 120);
}

TEST_F(ModelSpecs, OutlierFixtureAndDefaults) {
  ASSERT_TRUE(read_fixture("outlier"));
  const Mdlopt& o = mdlopt;
  EXPECT_TRUE(o.otlao);
  EXPECT_FALSE(o.otlls);
  EXPECT_TRUE(o.otltc);
  EXPECT_FALSE(o.addone);
  EXPECT_DOUBLE_EQ(otlrea.critical[1], 3.5);
  // A slot without a critical value keeps DNOTST while its neighbours hold 3.5 and 4.0. A single
  // value, as in critical=3.5 below, fills all three slots instead.
  EXPECT_DOUBLE_EQ(otlrea.critical[2], DNOTST);
  EXPECT_DOUBLE_EQ(otlrea.critical[3], 4.0);
  EXPECT_EQ(estopt.lsrun, 3);
  EXPECT_EQ(estopt.otlbeg.year, 1991);
  EXPECT_EQ(estopt.otlbeg.period, 1);
  EXPECT_EQ(estopt.otlend.year, 1994);  // the model span's end
  EXPECT_EQ(estopt.otlend.period, 12);
  EXPECT_TRUE(prt(73));
  EXPECT_FALSE(prt(74));
  EXPECT_TRUE(sav(76));
  EXPECT_DOUBLE_EQ(rgmdsc.tcrate, 0.6);
  EXPECT_TRUE(rdrsw.tcrgiv);
  EXPECT_DOUBLE_EQ(otlrea.cralph, 0.1);
  EXPECT_TRUE(o.ljungcv);
  EXPECT_DOUBLE_EQ(otlrea.almost, 0.2);
  EXPECT_TRUE(logsw[19]);
  EXPECT_TRUE(rdrsw.otlspc);

  const std::string model = "arima{ model=(0 1 1) }\n";
  ASSERT_TRUE(read_text(hvtest::SERIES + model + "outlier{ }\n"));
  EXPECT_TRUE(mdlopt.otlao && mdlopt.otlls);
  EXPECT_FALSE(mdlopt.otltc);
  EXPECT_DOUBLE_EQ(rgmdsc.tcrate, 0.7);  // monthly default after the file
  // The types are taken from left to right and "none" clears those named before it: ao is set and
  // then lost, while ls, coming after, stays.
  ASSERT_TRUE(read_text(hvtest::SERIES + model + "outlier{ types=(ao none ls) critical=3.5 }\n"));
  EXPECT_FALSE(mdlopt.otlao);
  EXPECT_TRUE(mdlopt.otlls);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(otlrea.critical[i], 3.5);
  ASSERT_TRUE(read_text(hvtest::SERIES + model + "outlier{ types=all span=(,1990.12) }\n"));
  EXPECT_TRUE(mdlopt.otltc);
  // The empty start of the span takes the first date of the series, 1990.1, and not the 1991.1
  // that the fixture left in the record.
  EXPECT_EQ(estopt.otlbeg.year, 1990);
  EXPECT_EQ(estopt.otlbeg.period, 1);
  EXPECT_EQ(estopt.otlend.year, 1990);
  EXPECT_EQ(estopt.otlend.period, 12);
  // All on annual data: no TC.
  ASSERT_TRUE(read_text("series{ start=1990 period=1 data=(1 2 3 4 5 6 7 8 9 10) }\n" + model +
                        "outlier{ types=all tcrate=0.5 }\n"));
  EXPECT_TRUE(mdlopt.otlao && mdlopt.otlls);
  // For the monthly series types=all did turn TC on. Here it is dropped without an error, even
  // with a tcrate given, and the read still succeeds.
  EXPECT_FALSE(mdlopt.otltc);
}

}  // namespace
