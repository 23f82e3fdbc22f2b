/*
** The module's results into the host's store: slots by result code, their
** flags and lengths, the codes kept in re-runs, the reset before a series,
** and the getters that hand the module the host's series and effects.
*/
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/vrnhost.h"

namespace {

using namespace hv;

class Putres : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    rgefkd = Rgefkd{};
  }
  // x(1 .. v.size()) from v.
  static std::vector<double> x1(std::initializer_list<double> v) {
    std::vector<double> x{0.0};
    x.insert(x.end(), v);
    return x;
  }
  static int flag(int pos) { return vrnhst.vrnflg[static_cast<std::size_t>(pos)]; }
};

TEST_F(Putres, SeriesLandAtTheirHostPositions) {
  extpos.fobpos = 13;
  extpos.lobpos = 60;
  const auto x = x1({1.5, 2.5, 3.5});
  putres(x.data() + 1, 1, 3, 1, 0, 1310);
  EXPECT_EQ(vrnres.r1310[12], 0.0);
  EXPECT_EQ(vrnres.r1310[13], 1.5);
  EXPECT_EQ(vrnres.r1310[14], 2.5);
  EXPECT_EQ(vrnres.r1310[15], 3.5);
  EXPECT_EQ(vrnres.r1310[16], 0.0);
  EXPECT_EQ(flag(VF1310), 1);
  // The same code again with zeros only clears the flag: it follows the
  // latest call.
  const auto z = x1({0.0, 0.0, 0.0});
  putres(z.data() + 1, 1, 3, 1, 0, 1310);
  EXPECT_EQ(flag(VF1310), 0);
  // An array indexed from another base: x(5 .. 6) of an array from x(4).
  const std::array<double, 3> b{9.0, 7.0, 8.0};
  putres(b.data(), 5, 6, 4, 0, 1313);
  EXPECT_EQ(vrnres.r1313[17], 7.0);
  EXPECT_EQ(vrnres.r1313[18], 8.0);
  EXPECT_EQ(flag(VF1313), 1);
}

// Flags, lengths and scalar slots by code.
TEST_F(Putres, FlagsAndLengthsByCode) {
  extpos.fobpos = 1;
  extpos.lobpos = 40;
  // The seasonally adjusted series and the seasonal component do not count
  // the missing code in their flag; the trend-cycle does.
  const auto miss = x1({-999.0, 0.0});
  putres(miss.data() + 1, 1, 2, 1, 0, 1309);
  EXPECT_EQ(vrnres.r1309[1], -999.0);
  EXPECT_EQ(flag(VF1309), 0);
  putres(miss.data() + 1, 1, 2, 1, 0, 1201);
  EXPECT_EQ(flag(VF1201), 0);
  putres(miss.data() + 1, 1, 2, 1, 0, 1312);
  EXPECT_EQ(flag(VF1312), 1);

  // An empty range: nothing copied, flag 0, the length last - first + 1.
  vrnhst.vrnflg[VF1409] = 1;
  vrnres.r1409[1] = 4.0;
  const auto f = x1({5.0, 6.0, 7.0});
  putres(f.data() + 1, 3, 1, 1, 0, 1409);
  EXPECT_EQ(vrnres.r1409[1], 4.0);
  EXPECT_EQ(flag(VF1409), 0);
  EXPECT_EQ(vrnres.n1409, -1);
  // A forecast vector from its first element, whatever range it came from.
  putres(f.data() + 1, 2, 3, 1, 0, 1410);
  EXPECT_EQ(vrnres.r1410[1], 6.0);
  EXPECT_EQ(vrnres.r1410[2], 7.0);
  EXPECT_EQ(vrnres.n1410, 2);
  EXPECT_EQ(flag(VF1410), 1);

  // Orders: truncated toward zero, or the range's span.
  const auto d = x1({1.9, -1.9});
  putres(d.data() + 1, 1, 1, 1, 0, 1016);
  putres(d.data() + 1, 2, 2, 1, 0, 1017);
  EXPECT_EQ(vrnres.i1016, 1);
  EXPECT_EQ(vrnres.i1017, -1);
  putres(d.data() + 1, 0, 12, 1, 0, 1013);  // x is not read
  EXPECT_EQ(vrnres.i1013, 12);

  // The differenced series in place, every value counted: the table of
  // the differenced series shows each with its own date.
  std::vector<double> dx(41);
  for (int i = 1; i <= 40; ++i) dx[static_cast<std::size_t>(i)] = i;
  putres(dx.data() + 1, 1, 40, 1, 0, 3001);
  EXPECT_EQ(vrnres.r3001[1], 1.0);
  EXPECT_EQ(vrnres.r3001[40], 40.0);
  EXPECT_EQ(vrnres.n3001, 40);
  EXPECT_EQ(flag(VF3001), 1);

  // Component models: lengths and variances in the kept words.
  putres(f.data() + 1, 1, 3, 1, 0, 2004);
  EXPECT_EQ(vrnres.r2004[3], 7.0);
  EXPECT_EQ(vrnhst.vrnlen[VL2004], 3);
  putres(f.data() + 1, 2, 2, 1, 0, 2013);
  EXPECT_EQ(vrnhst.vrnsum[VS2013], 6.0);
  putres(f.data() + 1, 1, 2, 1, 0, 2018);
  EXPECT_EQ(vrnhst.vrnlen[VL2018], 2);
  EXPECT_EQ(vrnres.r2018[2], 6.0);
  // Standard errors of the coefficients in place.
  putres(f.data() + 1, 2, 3, 1, 0, 1112);
  EXPECT_EQ(vrnres.r1112[1], 0.0);
  EXPECT_EQ(vrnres.r1112[3], 7.0);
  // An error-analysis vector has its own flag.
  putres(f.data() + 1, 1, 1, 1, 0, 1170);
  EXPECT_EQ(vrnres.rerr[11][1], 5.0);
  EXPECT_EQ(flag(VF1170), 1);
  EXPECT_EQ(flag(VF1139 + 4), 0);
}

// The standard errors of the forecasts extend those of the observations:
// they land after the last observation and keep the flag 1 the
// observations gave; the length word is the last position stored.
TEST_F(Putres, ForecastStandardErrorsExtendTheirSlot) {
  extpos.fobpos = 5;
  extpos.lobpos = 20;
  std::vector<double> se(17, 0.5);
  putres(se.data() + 1, 1, 16, 1, 0, 2200);
  EXPECT_EQ(vrnres.r2200[5], 0.5);
  EXPECT_EQ(vrnres.r2200[20], 0.5);
  EXPECT_EQ(vrnres.n2200, 20);
  EXPECT_EQ(flag(VF2200), 1);
  const std::vector<double> zero(7, 0.0), some{0.0, 0.0, 0.25};
  putres(zero.data() + 1, 1, 6, 1, 0, 1256);
  EXPECT_EQ(flag(VF2200), 1);
  EXPECT_EQ(vrnres.n2200, 26);
  EXPECT_EQ(vrnres.r2200[21], 0.0);
  // Zero standard errors of the observations and of the forecasts: no flag;
  // a non-zero forecast one raises it.
  putres(zero.data() + 1, 1, 6, 1, 0, 2202);
  putres(zero.data() + 1, 1, 6, 1, 0, 1259);
  EXPECT_EQ(flag(VF2202), 0);
  putres(some.data() + 1, 1, 2, 1, 0, 1259);
  EXPECT_EQ(flag(VF2202), 1);
  EXPECT_EQ(vrnres.r2202[22], 0.25);
  EXPECT_EQ(vrnres.n2202, 22);
}

// A code the host does not keep changes nothing.
TEST_F(Putres, CodesNotKeptAreIgnored) {
  extpos.fobpos = 1;
  extpos.lobpos = 10;
  const auto before = std::make_unique<Vrnres>(vrnres);
  const Vrnhst hbefore = vrnhst;
  const auto x = x1({1.0, 2.0});
  for (int code : {1019, -3, 213, 1000, 1014, 1138, 1202, 1601, 1603, 2161, 2019})
    putres(x.data() + 1, 1, 2, 1, 0, code);
  EXPECT_EQ(std::memcmp(before.get(), &vrnres, sizeof(Vrnres)), 0);
  EXPECT_EQ(std::memcmp(&hbefore, &vrnhst, sizeof(Vrnhst)), 0);
}

// In a span or end-point re-run only the trend-cycle, seasonal and SA
// series, their forecasts and the orders are stored.
TEST_F(Putres, ReRunsKeepOnlyTheFirstGroup) {
  extpos.fobpos = 1;
  extpos.lobpos = 10;
  const auto x = x1({1.0, 2.0});
  for (int state = 0; state < 2; ++state) {
    clear();
    extpos.fobpos = 1;
    extpos.lobpos = 10;
    if (state == 0) runctl.sspst = SSPRUN;
    else runctl.histst = HSTRUN;
    putres(x.data() + 1, 1, 2, 1, 0, 1312);
    putres(x.data() + 1, 1, 2, 1, 0, 2003);
    putres(x.data() + 1, 1, 2, 1, 0, 2001);
    putres(x.data() + 1, 1, 2, 1, 0, 1310);
    putres(x.data() + 1, 1, 2, 1, 0, 1411);
    putres(x.data() + 1, 1, 2, 1, 0, 1010);
    EXPECT_EQ(vrnres.r1312[1], 0.0) << state;
    EXPECT_EQ(flag(VF1312), 0) << state;
    EXPECT_EQ(vrnhst.vrnsum[VS2003], 0.0) << state;
    EXPECT_EQ(vrnhst.vrnlen[VL2001], 0) << state;
    EXPECT_EQ(vrnres.r1310[2], 2.0) << state;
    EXPECT_EQ(flag(VF1310), 1) << state;
    EXPECT_EQ(vrnres.n1411, 2) << state;
    EXPECT_EQ(vrnres.i1010, 1) << state;
  }
  // After the re-runs (the states that end them) everything is stored.
  clear();
  extpos.fobpos = 1;
  runctl.sspst = SSPAFT;
  runctl.histst = HSTAFT;
  putres(x.data() + 1, 1, 2, 1, 0, 1312);
  EXPECT_EQ(flag(VF1312), 1);
}

// Before the module runs: the flags of what every run gives again are
// cleared, the others kept; lengths and variances read as unset.
TEST_F(Putres, ResetBeforeTheModuleRuns) {
  vrnhst.vrnflg.fill(1);
  vrnhst.vrnlen.fill(7);
  vrnhst.vrnsum.fill(2.0);
  clrdgv();
  for (int p : {VF1310, VF1201, VF1312, VF1309, VF1313, VF1410, VF1411, VF1412, VF1409, VF1413,
                VF1203, VF1204})
    EXPECT_EQ(flag(p), 0) << p;
  for (int p = VF1133; p <= VFERRL; ++p) EXPECT_EQ(flag(p), 0) << p;
  for (int p : {VF1311, VF2021, VF2024, VF2200, VF2203, VF2501, VF2502, VF3001})
    EXPECT_EQ(flag(p), 1) << p;
  for (int p = 1; p <= NVRNLN; ++p) EXPECT_EQ(vrnhst.vrnlen[static_cast<std::size_t>(p)], NOTSET);
  for (int p = 1; p <= NVRNSM; ++p) EXPECT_EQ(vrnhst.vrnsum[static_cast<std::size_t>(p)], DNOTST);
}

class Getters : public Putres {};

TEST_F(Getters, TitleSpanAndSeries) {
  pgtext.pgtitle = "Airline passengers" + std::string(62, ' ');
  rgmdsc.nspobs = 144;
  rgmdsc.mspbeg = Date{1949, 1};
  rgmdsc.sp = 12;
  std::string t;
  int n = 0, y = 0, p = 0, sp = 0, ierr = 5;
  gtvtit(t, n, y, p, sp, ierr);
  EXPECT_EQ(t, pgtext.pgtitle);
  EXPECT_EQ(n, 144);
  EXPECT_EQ(y, 1949);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(sp, 12);
  EXPECT_EQ(ierr, 0);
  for (int i = 1; i <= 10; ++i) vrnhst.vrnsrs[static_cast<std::size_t>(i)] = 100.0 + i;
  std::array<double, 11> x{};
  gtvser(x.data(), 10, ierr);
  EXPECT_EQ(x[1], 101.0);
  EXPECT_EQ(x[10], 110.0);
  EXPECT_EQ(ierr, 0);
  x.fill(-1.0);
  gtvser(x.data(), 0, ierr);
  EXPECT_EQ(x[1], -1.0);
  filpool.nspec = 3;
  EXPECT_EQ(gtvflg(), 3);
  pgtext = Pgtext{};
  rgmdsc = Rgmdsc{};
  filpool.nspec = 0;
}

struct Gtv {
  std::vector<double> lin = std::vector<double>(PVSER + 1), ls = lin, aotc = lin, so = lin,
                      hol = lin, td = lin, fcst = lin;
  std::vector<double> prad = std::vector<double>(static_cast<std::size_t>(NPRAD) * PVSER + 1, -5.0);
  std::array<int, NPRAD + 1> flags{};
  double at(int k, int i) const { return prad[static_cast<std::size_t>(i + (k - 1) * PVSER)]; }
  void run(int useprad, int nobs, int nf, bool additive) {
    int ierr = 3;
    gtvreg(lin.data(), ls.data(), aotc.data(), so.data(), hol.data(), td.data(), flags.data(),
           prad.data(), fcst.data(), useprad, nobs, nf, additive, ierr);
    EXPECT_EQ(ierr, 0);
  }
};

// Effects from the first observation on, the forecasts after the
// observations; without preadjustment eight neutral series.
TEST_F(Getters, EffectsAndNeutralPreadjustment) {
  extpos.fobpos = 4;
  extpos.lobpos = 9;
  for (int i = 1; i <= 8; ++i) vrnhst.vrnsrs[static_cast<std::size_t>(i)] = 10.0 * i;
  for (int k = 1; k <= NEFKND; ++k)
    for (int p = 1; p <= 20; ++p) serarr.rgfac[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] = k + p / 100.0;
  for (bool additive : {false, true}) {
    Gtv g;
    g.run(0, 6, 2, additive);
    EXPECT_EQ(g.lin[1], 10.0);
    EXPECT_EQ(g.lin[8], 80.0);
    EXPECT_EQ(g.fcst[1], 70.0);
    EXPECT_EQ(g.fcst[2], 80.0);
    EXPECT_DOUBLE_EQ(g.td[1], EKTD + 0.04);
    EXPECT_DOUBLE_EQ(g.hol[8], EKHOL + 0.11);
    EXPECT_DOUBLE_EQ(g.ls[2], EKLS + 0.05);
    EXPECT_DOUBLE_EQ(g.so[3], EKSO + 0.06);
    const double ao = EKAO + 0.04, tc = EKTC + 0.04;
    EXPECT_DOUBLE_EQ(g.aotc[1], additive ? ao + tc : ao * tc);
    const double neutral = additive ? 0.0 : 1.0;
    for (int k = 1; k <= NPRAD; ++k) {
      EXPECT_EQ(g.at(k, 1), neutral) << k;
      EXPECT_EQ(g.at(k, PVSER), neutral) << k;
      EXPECT_EQ(g.flags[static_cast<std::size_t>(k)], 0);
    }
  }
  std::destroy_at(&serarr);
  std::construct_at(&serarr);
}

// With preadjustment: the user-defined regression effect in the series the
// placement switch names, the seasonal and transitory effects in 3 and 6.
TEST_F(Getters, PreadjustmentSeriesByKind) {
  extpos.fobpos = 2;
  extpos.lobpos = 5;
  for (int p = 1; p <= 10; ++p) {
    serarr.rgfac[EKUSR][static_cast<std::size_t>(p)] = 1.0 + p / 10.0;
    serarr.rgfac[EKSEAS][static_cast<std::size_t>(p)] = 2.0 + p / 10.0;
    serarr.rgfac[EKTRN][static_cast<std::size_t>(p)] = 3.0 + p / 10.0;
  }
  rgefkd.kind.fill(0);
  rgefkd.kind[EKUSR] = 1;
  for (bool first : {false, true}) {
    rgefkd.usrfst = first;
    Gtv g;
    g.run(1, 4, 1, false);
    const int u = first ? 1 : 5, o = first ? 5 : 1;
    EXPECT_DOUBLE_EQ(g.at(u, 1), 1.2);
    EXPECT_DOUBLE_EQ(g.at(u, 5), 1.6);
    EXPECT_EQ(g.at(o, 1), 1.0);
    EXPECT_EQ(g.flags[static_cast<std::size_t>(u)], 1);
    EXPECT_EQ(g.flags[static_cast<std::size_t>(o)], 0);
    EXPECT_EQ(g.at(3, 1), 1.0);
    // Beyond the values handed over prad keeps what it held.
    EXPECT_EQ(g.at(u, 6), -5.0);
  }
  rgefkd.kind[EKSEAS] = rgefkd.kind[EKTRN] = 1;
  {
    Gtv g;
    g.run(1, 4, 1, true);
    EXPECT_DOUBLE_EQ(g.at(3, 2), 2.3);
    EXPECT_DOUBLE_EQ(g.at(6, 2), 3.3);
    EXPECT_EQ(g.at(2, 2), 0.0);
    EXPECT_EQ(g.at(7, 5), 0.0);
    EXPECT_EQ(g.flags[3], 1);
    EXPECT_EQ(g.flags[6], 1);
  }
  // No kind kept for the preadjustment factors: prad untouched.
  rgefkd.kind.fill(0);
  {
    Gtv g;
    g.run(1, 4, 1, true);
    EXPECT_EQ(g.at(1, 1), -5.0);
    EXPECT_EQ(g.at(8, 5), -5.0);
  }
  std::destroy_at(&serarr);
  std::construct_at(&serarr);
}

}  // namespace
