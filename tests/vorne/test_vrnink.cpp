// The pieces of the signal-extraction module's series intake that stand on
// their own: the title and the name of the summary rows, the length limit,
// the table-code default of a run's size, the first/last-observation rule
// and the cut of the series, the centring of a user seasonal effect, the
// preadjustment of the series and the lags of the Ljung-Box statistic.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "vorne/vrnink.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;

class Vrnink : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    prt.emplace(45);
    vrnstr.prtunt = prt->unit();
  }
  void TearDown() override {
    prt.reset();
    vrnrst();
    vrnpar = Vrnpar{};
    serarr = Serarr{};
    vrnhst = Vrnhst{};
    rgefkd = Rgefkd{};
    MessageTest::TearDown();
  }
  std::optional<hvtest::Capture> prt;
};

TEST_F(Vrnink, TitleAndSummaryName) {
  std::string t = "   Caf\xE9 U.K. \"sales\" of \xC9t\xE9";
  vtitle(t);
  std::string want = "Cafe U_K_ _sales_ of Ete";
  want.resize(80, ' ');
  EXPECT_EQ(t, want);
  std::string s = vsname(t);
  EXPECT_EQ(s.size(), 180u);
  // The first 20 characters of the title between double quotes.
  EXPECT_EQ(s.substr(0, 22), "\"Cafe U_K_ _sales_ of\"");
  EXPECT_EQ(s.find_first_not_of(' ', 22), std::string::npos);
  std::string shortt = "U.K. driver deaths";
  vtitle(shortt);
  EXPECT_EQ(vsname(shortt).substr(0, 22), "\"U_K_ driver deaths\"  ");
}

TEST_F(Vrnink, LengthLimit) {
  EXPECT_TRUE(vrnlen(1560, "T"));
  EXPECT_EQ(prt->text(), "");
  EXPECT_EQ(screen.text(), "");
  std::string title = "My series";
  title.resize(80, ' ');
  EXPECT_FALSE(vrnlen(1561, title));
  EXPECT_EQ(prt->text(),
            "  THE VARIABLE HAS TOO MANY OBSERVATIONS\n             ONLY 1560 ARE ALLOWED\n");
  EXPECT_EQ(screen.text(),
            "    WARNING : POSSIBLE ERROR IN INPUT FILE\n"
            "              PLEASE CHECK SERIES LENGTH\n"
            "              FOR THE SERIES :\n"
            "              " + title + "\n");
}

TEST_F(Vrnink, TableCodeDefaultsByTheRunsSize) {
  struct Row {
    int n;
    const char* plain;
    const char* cy;
  } rows[] = {{1, "all", "all"},           {250, "all", "all"},
              {251, "p,n,s,er", "p,n,s,er,cy"}, {1000, "p,n,s,er", "p,n,s,er,cy"},
              {1001, "p,n,er", "p,n,er,cy"},    {5000, "p,n,er", "p,n,er,cy"},
              {5001, "all", "all"}};
  for (const Row& r : rows) {
    std::string a = r.plain, b = r.cy;
    a.resize(100, ' ');
    b.resize(100, ' ');
    EXPECT_EQ(tbdflt(r.n, false), a) << r.n;
    EXPECT_EQ(tbdflt(r.n, true), b) << r.n;
  }
}

TEST_F(Vrnink, FirstLastRule) {
  struct Row {
    int f, l, n;
    int ef, el, i1, i2;
  } rows[] = {
      // f < 1: with 1 < l <= n the start up to l; l <= 1 none; l > n all.
      {0, 40, 50, 1, 40, 1, 40},
      {-1, 1, 50, 1, -1, 1, 50},
      {0, 60, 50, 1, 60, 1, 50},
      // l none: from f, unless f is the last observation.
      {5, -1, 50, 5, -1, 5, 50},
      {50, -1, 50, 1, -1, 1, 50},
      // l not after f: both dropped.
      {20, 10, 50, 1, -1, 1, 50},
      {20, 20, 50, 1, -1, 1, 50},
      // f < l <= n.
      {3, 45, 50, 3, 45, 3, 45},
      {3, 50, 50, 3, 50, 3, 50},
      // l beyond the series: from f to the end.
      {3, 70, 50, 3, 70, 3, 50},
      {50, 70, 50, 1, 70, 1, 50},
  };
  for (const Row& r : rows) {
    int f = r.f, l = r.l, i1 = 0, i2 = 0;
    fstlst(f, l, r.n, i1, i2);
    EXPECT_EQ(f, r.ef) << r.f << " " << r.l;
    EXPECT_EQ(l, r.el) << r.f << " " << r.l;
    EXPECT_EQ(i1, r.i1) << r.f << " " << r.l;
    EXPECT_EQ(i2, r.i2) << r.f << " " << r.l;
  }
}

TEST_F(Vrnink, CutMovesTheStart) {
  vrnpar.mq = 12;
  vrnstr.nyer = 1990;
  vrnstr.nper = 12;
  for (int i = 1; i <= 40; ++i) vrnstr.ser[static_cast<std::size_t>(i)] = i;
  vcut(3, 30);
  // Period 12 of 1990 and two more: period 2 of 1991.
  EXPECT_EQ(vrnstr.nper, 2);
  EXPECT_EQ(vrnstr.nyer, 1991);
  EXPECT_EQ(vrnstr.nz, 28);
  EXPECT_EQ(vrnstr.ser[1], 3.0);
  EXPECT_EQ(vrnstr.ser[28], 30.0);
  EXPECT_EQ(vrnstr.ser[29], 0.0);
  vrnpar.mq = 4;
  vcut(1, 28);
  EXPECT_EQ(vrnstr.nper, 2);
  EXPECT_EQ(vrnstr.nyer, 1991);
}

TEST_F(Vrnink, CentringOfTheSeasonalEffect) {
  // A monthly series starting in period 3: its first complete year begins
  // at position 11 (January); 50 positions hold three complete years
  // (11 .. 46).
  const int n = 50;
  for (int lam : {0, 1}) {
    std::vector<double> s(n + 1), orig(n + 1);
    for (int i = 1; i <= n; ++i) {
      s[i] = orig[i] = lam == 0 ? std::exp(0.01 * i) : 2.0 + 0.5 * i;
    }
    double want = 0.0;
    for (int i = 11; i <= 46; ++i) want += lam == 0 ? 0.01 * i : 2.0 + 0.5 * i;
    want /= 36.0;
    const double m = cntsea(s.data(), n, 3, 12, lam);
    EXPECT_NEAR(m, want, 1e-12) << lam;
    for (int i = 1; i <= n; ++i)
      EXPECT_NEAR(s[i], lam == 0 ? orig[i] / std::exp(want) : orig[i] - want, 1e-12) << i;
  }
  // From period 1 the years start at position 1; no complete year: m 0.
  std::vector<double> s(13, 0.0);
  for (int i = 1; i <= 12; ++i) s[i] = i;
  EXPECT_DOUBLE_EQ(cntsea(s.data(), 12, 1, 12, 1), 6.5);
  std::vector<double> t(12, 3.0);
  EXPECT_EQ(cntsea(t.data(), 11, 1, 12, 1), 0.0);
  EXPECT_EQ(t[5], 3.0);
}

TEST_F(Vrnink, NeutralEffectsWithoutPreadjustment) {
  vrnstr.nz = 30;
  vrnpar.fh = 12;
  vrnpar.zindo = 0;
  for (int i = 1; i <= 30; ++i) vrnstr.ser[static_cast<std::size_t>(i)] = 100.0 + i;
  for (int lam : {0, 1}) {
    vrnpar.lam = lam;
    vrnreg.rgflg[3] = 1;
    vpread();
    for (int r = VRLS; r < NVROW; ++r)
      for (int i = 1; i <= 42; ++i) ASSERT_EQ(vrnreg.row(r)[i], lam == 0 ? 1.0 : 0.0) << r << " " << i;
    for (int k = 1; k <= NPRAD; ++k) EXPECT_EQ(vrnreg.rgflg[static_cast<std::size_t>(k)], 0);
    EXPECT_EQ(vrnreg.row(VRY)[30], 130.0);
    EXPECT_EQ(vrnstr.ser[30], 130.0);
    EXPECT_EQ(vrnstr.nfpos, 12);
  }
}

TEST_F(Vrnink, UserSeasonalEffectCentred) {
  // A preadjusted monthly series from period 3, with a user seasonal
  // effect of the host: the series of the model is the uncorrected one
  // without the effect; the effect is centred over the complete years of
  // the observations and forecast positions, the mean going into the
  // series and the model.
  const int nz = 40;
  for (int lam : {0, 1}) {
    SCOPED_TRACE(lam);
    SetUp();
    vrnstr.nz = nz;
    vrnstr.nper = 3;
    vrnstr.nyer = 2000;
    vrnpar.mq = 12;
    vrnpar.fh = 12;
    vrnpar.zindo = 1;
    vrnpar.lam = lam;
    vrnpar.imean = 0;
    vrnpar.npareg = 1;
    vrnpar.centrregs = 1;
    extpos.fobpos = 1;
    const double g = lam == 0 ? 1.0 : 0.0;
    for (auto& f : serarr.rgfac) f.fill(g);
    rgefkd.kind.fill(0);
    rgefkd.kind[EKSEAS] = 1;
    const int nf = 36;  // max(fh, 8, 3 mq)
    for (int i = 1; i <= nz + nf; ++i) {
      const double e = 0.1 + 0.01 * (i % 12);
      serarr.rgfac[EKSEAS][static_cast<std::size_t>(i)] = lam == 0 ? std::exp(e) : 10.0 * e;
      vrnhst.vrnsrs[static_cast<std::size_t>(i)] = 500.0 + i;
    }
    vpread();
    EXPECT_EQ(vrnstr.nfpos, nf);
    EXPECT_EQ(vrnreg.rgflg[3], 1);
    EXPECT_TRUE(vrnreg.seas());
    // Complete years from position 11: 11 .. 70 (five years of 76 values).
    double m = 0.0;
    for (int i = 11; i <= 70; ++i) {
      const double e = 0.1 + 0.01 * (i % 12);
      m += lam == 0 ? e : 10.0 * e;
    }
    m /= 60.0;
    for (int i = 1; i <= nz + nf; ++i) {
      const double raw = serarr.rgfac[EKSEAS][static_cast<std::size_t>(i)];
      const double y = 500.0 + i;
      EXPECT_NEAR(vrnreg.row(VRCAL)[i], lam == 0 ? raw / std::exp(m) : raw - m, 1e-12) << i;
      EXPECT_EQ(vrnreg.row(VRY)[i], y);
      const double x = lam == 0 ? y / raw : y - raw;
      // The observations are shifted by the mean, the forecasts not.
      const double shifted = i <= nz ? (lam == 0 ? x * std::exp(m) : x + m) : x;
      EXPECT_NEAR(vrnstr.ser[static_cast<std::size_t>(i)], shifted, 1e-9) << i;
      // The preadjusted series in levels the component estimation takes
      // its forecasts from: before the shift, forecasts included.
      EXPECT_NEAR(vrnwk.zlev[static_cast<std::size_t>(i)], x, 1e-9) << i;
    }
    EXPECT_EQ(vrnpar.imean, 1);
    EXPECT_FALSE(vrnstr.sncntr);
  }
  // Not centred with centrregs 0: the effect stays, the series is marked.
  SetUp();
  vrnstr.nz = nz;
  vrnstr.nper = 3;
  vrnpar.fh = 12;
  vrnpar.zindo = 1;
  vrnpar.lam = 1;
  vrnpar.imean = 0;
  vrnpar.npareg = 1;
  vrnpar.centrregs = 0;
  extpos.fobpos = 1;
  for (auto& f : serarr.rgfac) f.fill(0.0);
  rgefkd.kind.fill(0);
  rgefkd.kind[EKSEAS] = 1;
  serarr.rgfac[EKSEAS][5] = 7.0;
  vpread();
  EXPECT_EQ(vrnreg.row(VRCAL)[5], 7.0);
  EXPECT_TRUE(vrnstr.sncntr);
  EXPECT_EQ(vrnpar.imean, 0);
}

TEST_F(Vrnink, LjungBoxLags) {
  struct Row {
    int iqm, mq, want;
  } rows[] = {{999, 12, 24}, {999, 6, 24}, {999, 24, 24}, {999, 4, 16}, {999, 3, 12},
              {999, 2, 8},   {999, 1, 8},  {999, 5, 999}, {999, 7, 999}, {30, 12, 30}};
  for (const Row& r : rows) EXPECT_EQ(iqmdef(r.iqm, r.mq), r.want) << r.iqm << " " << r.mq;
}

}  // namespace
