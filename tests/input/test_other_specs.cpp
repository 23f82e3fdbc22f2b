// The vorne, spectrum and metadata specs, read by the real reader: one
// fixture per spec with all its arguments, the records afterwards, and
// what the closing steps derive.
#include <gtest/gtest.h>

#include <string>

#include "input/lexst.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "specfix.h"

namespace {

using namespace hv;

class OtherSpecs : public hvtest::SpecRead {};

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

std::string elt(const std::string& list, const int* ptrs, int i) {
  const auto a = static_cast<std::size_t>(ptrs[i - 1] - 1);
  return list.substr(a, static_cast<std::size_t>(ptrs[i] - ptrs[i - 1]));
}

TEST_F(OtherSpecs, VorneFixture) {
  ASSERT_TRUE(read_fixture("vorne"));
  EXPECT_TRUE(vrnreq);
  const Vornopt& v = vornopt;
  EXPECT_TRUE(prt(349));
  EXPECT_FALSE(prt(351));
  EXPECT_TRUE(sav(349) && sav(351));
  EXPECT_TRUE(logsw[95] && logsw[99]);
  EXPECT_TRUE(tblflg.appfct);
  EXPECT_TRUE(v.noadmiss);
  EXPECT_EQ(v.imean, 0);
  EXPECT_EQ(v.qmax, 40);
  EXPECT_EQ(v.vout, 2);
  EXPECT_DOUBLE_EQ(v.epsphi, 0.0);
  EXPECT_DOUBLE_EQ(v.xl, 0.5);
  EXPECT_DOUBLE_EQ(v.rmod, 1.0);
  EXPECT_DOUBLE_EQ(v.epsiv, 0.002);
  EXPECT_EQ(v.maxit, 30);
  EXPECT_DOUBLE_EQ(v.hplan, 1600.0);
  EXPECT_FALSE(v.hpcycle);
  EXPECT_TRUE(v.statseas);
  EXPECT_EQ(v.tabtbl, "all" + std::string(97, ' '));
  EXPECT_EQ(v.bias, -1);
  EXPECT_TRUE(v.finite);
  EXPECT_EQ(v.printphtrf, 1);
  EXPECT_EQ(v.hptarget, 2);
  EXPECT_TRUE(v.hprmls);
  // The reader's settings for the signal-extraction adjustment.
  EXPECT_TRUE(mdlopt.estreq);
  EXPECT_EQ(serspn.nfcst, 36);
  EXPECT_EQ(estopt.maxlag, 36);

  // An empty vorne spec only asks for the adjustment; the next file
  // starts from the defaults again.
  ASSERT_TRUE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) } vorne{ }\n"));
  EXPECT_TRUE(vrnreq);
  EXPECT_EQ(vornopt.tabtbl, "?" + std::string(99, ' '));
  EXPECT_EQ(vornopt.imean, NOTSET);
}

TEST_F(OtherSpecs, VorneWithAnErrorIsNotRequested) {
  EXPECT_FALSE(read_text(hvtest::SERIES + "arima{ model=(0 1 1) } vorne{ out=3 }\n"));
  EXPECT_FALSE(vrnreq);
  EXPECT_EQ(vornopt.vout, NOTSET);
}

TEST_F(OtherSpecs, SpectrumFixture) {
  ASSERT_TRUE(read_fixture("spectrum"));
  const Spcopt& s = spcopt;
  EXPECT_EQ(s.spcbgn.year, 1991);
  EXPECT_EQ(s.spcbgn.period, 1);
  EXPECT_TRUE(s.spcdif);
  EXPECT_EQ(s.spcdf1, 1);
  EXPECT_EQ(s.spctyp, 1);
  EXPECT_EQ(s.spcser, 3);
  EXPECT_DOUBLE_EQ(s.spcsig, 5.0);
  EXPECT_EQ(s.spcpkw, 4);
  EXPECT_EQ(s.spcmxa, 20);
  EXPECT_TRUE(s.spcalt);
  EXPECT_FALSE(s.spcaxs);
  EXPECT_TRUE(prt(93));
  EXPECT_FALSE(prt(95));
  EXPECT_TRUE(sav(93) && sav(94));
  EXPECT_TRUE(logsw[61] && logsw[67]);
  EXPECT_TRUE(s.spcsvf);
  EXPECT_FALSE(s.spcdcb);
  EXPECT_DOUBLE_EQ(s.spclpk, 0.0);
  EXPECT_TRUE(s.spcsdf && s.spcssf && s.spclqs && s.spcqck);
  EXPECT_FALSE(s.spct12);
  EXPECT_FALSE(s.spcrsa);
  EXPECT_TRUE(rdrsw.spcspc);
}

TEST_F(OtherSpecs, SpectrumDefaultsFromTheSeries) {
  // 60 monthly values: fewer than 96, the spectra start with the series.
  ASSERT_TRUE(read_text(hvtest::SERIES + "spectrum{ }\n"));
  EXPECT_EQ(spcopt.spcbgn.year, 1990);
  EXPECT_EQ(spcopt.spcbgn.period, 1);
  EXPECT_EQ(spcopt.spcpkw, 1);
  EXPECT_EQ(spcopt.spcmxa, 30);
  // Ten years: 95 months before the last observation.
  std::string ten = "series{ start=1990.1 data=(";
  for (int i = 0; i < 120; ++i) ten += std::to_string(100 + i % 12) + (i % 12 == 11 ? "\n" : " ");
  ten += ") }\n";
  ASSERT_TRUE(read_text(ten + "spectrum{ difference=no series=b1 axis=same }\n"));
  EXPECT_EQ(spcopt.spcbgn.year, 1992);
  EXPECT_EQ(spcopt.spcbgn.period, 1);
  EXPECT_FALSE(spcopt.spcdif);
  EXPECT_EQ(spcopt.spcdf1, 0);
  EXPECT_EQ(spcopt.spcser, 2);
  EXPECT_TRUE(spcopt.spcaxs);
  // Quarterly: the AR order 10; difference=yes leaves the "first" word.
  ASSERT_TRUE(read_text("series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
                        "spectrum{ difference=yes axis=different start=1990.1 }\n"));
  EXPECT_EQ(spcopt.spcmxa, 10);
  EXPECT_EQ(spcopt.spcdf1, NOTSET);
  EXPECT_FALSE(spcopt.spcaxs);
}

// A start the date reader let through but that the period refuses (as a
// start read before the period was fixed would be).
TEST_F(OtherSpecs, SpectrumStartNotValid) {
  open("spectrum{ }\n");
  set_defaults();
  rgmdsc.mspbeg = {1990, 1};
  rgmdsc.mspend = {1994, 12};
  spcopt.spcbgn = {1991, 13};
  rdrsw.perfix = true;
  bool inok = true;
  int idx = 0;
  ASSERT_TRUE(gtspnm(idx, inok));
  gtspct(inok);
  EXPECT_FALSE(inok);
  EXPECT_FALSE(rdrsw.perfix);
  EXPECT_TRUE(said(" ERROR:  Spectrum starting date not valid\n"));
  EXPECT_EQ(scr_since().find("Starting date of spectral plots"), std::string::npos);
}

TEST_F(OtherSpecs, MetadataFixtureAndMissingKeys) {
  ASSERT_TRUE(read_fixture("metadata"));
  const Mtdopt& t = mtdopt;
  EXPECT_TRUE(t.metflg);
  ASSERT_EQ(t.nkey, 2);
  EXPECT_EQ(elt(t.keystr, t.keyptr.data(), 1), "analyst");
  EXPECT_EQ(elt(t.keystr, t.keyptr.data(), 2), "unit");
  EXPECT_EQ(elt(t.valstr, t.valptr.data(), 1), "J. Doe");

  ASSERT_TRUE(read_text(hvtest::SERIES + "metadata{ values=(a b) }\n"));
  EXPECT_EQ(mtdopt.nkey, 2);
  EXPECT_EQ(elt(mtdopt.keystr, mtdopt.keyptr.data(), 2), "key2");
  EXPECT_EQ(scr_since().find("WARNING"), std::string::npos);

  // One key for three values: a WARNING only, the keys filled in.
  ASSERT_TRUE(read_text(hvtest::SERIES + "metadata{ keys=x values=(p q r) }\n"));
  EXPECT_TRUE(said(" WARNING:  Fewer keys (1) than values (3) specified in metadata spec.\n"));
  EXPECT_EQ(mtdopt.nkey, 3);
  EXPECT_EQ(elt(mtdopt.keystr, mtdopt.keyptr.data(), 1), "x");
  EXPECT_EQ(elt(mtdopt.keystr, mtdopt.keyptr.data(), 3), "key3");
  EXPECT_TRUE(mtdopt.metflg);

  // Keys compare with their case.
  ASSERT_TRUE(read_text(hvtest::SERIES + "metadata{ keys=(a A) values=(p q) }\n"));
  ASSERT_TRUE(read_text(hvtest::SERIES + "metadata{ }\n"));
  EXPECT_FALSE(mtdopt.metflg);
}

}  // namespace
