// The components in levels and their hand-over: the length of the
// real-time estimates, the real-time estimates against a direct sum of the
// innovations up to the last observation, the preadjustment component,
// the tables the components print by model, and the result codes the
// hand-over fills.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/sigsub.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxlvl.h"
#include "vorne/sxhand.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;

TEST(Rtlen, ByPeriodResidualsAndObservations) {
  struct Case {
    int mq, nres, nz, l;
  } cases[] = {
      {12, 150, 200, 48},  // 4 mq
      {6, 150, 200, 24},   // 4 mq
      {4, 150, 200, 20},   // 5 mq
      {2, 150, 200, 16},   // 5 mq = 10 raised to 16
      {1, 150, 200, 16},
      {12, 30, 200, 30},   // the residuals bound it
      {12, 150, 20, 19},   // nz - 1
      {12, 0, 20, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(rtlen(c.mq, c.nres, c.nz), c.l) << c.mq << " " << c.nres << " " << c.nz;
}

// A two-sided filter on the innovations, w(-j) on the innovation j
// periods after t: the estimate at t from the innovations up to nz is the
// sum over j = max(-m, t - nz)..m of w(j) a(t - j), and the real-time
// one (made when t was the last observation) the sum over j = 0..m.
TEST(Rltime, LeavesOutTheInnovationsAfterItsPeriod) {
  constexpr int M = 10, NZ = 30, L = 8, NRES = 27;
  std::array<double, 2 * M + 1> w{};
  for (int j = -M; j <= M; ++j) w[static_cast<std::size_t>(j + M)] = 1.0 / (1.0 + j * j + 0.3 * j);
  const double* psi = w.data() + M;
  std::array<double, NZ + 1> a{};
  for (int t = 1; t <= NZ; ++t) a[t] = std::sin(1.3 * t) + 0.1 * t;
  std::array<double, NZ + 1> fin{};
  for (int t = M + 1; t <= NZ; ++t)
    for (int j = std::max(-M, t - NZ); j <= M; ++j) fin[t] += psi[j] * a[t - j];
  // The residual series: its last value is that of period NZ.
  std::array<double, NRES + 1> res{};
  for (int i = 1; i <= NRES; ++i) res[i] = a[NZ - NRES + i];
  std::array<double, L + 1> rt{};
  rltime(fin.data(), psi, res.data(), NRES, NZ, L, rt.data());
  for (int k = 1; k <= L; ++k) {
    const int t = NZ - k;
    double want = 0.0;
    for (int j = 0; j <= M; ++j) want += psi[j] * a[t - j];
    EXPECT_NEAR(rt[L + 1 - k], want, 1e-12) << k;
  }
}

class Levels : public ::testing::Test {
 protected:
  static constexpr int NZ = 36, FH = 24;
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  void clear() {
    vrnrst();
    vrnpar = Vrnpar{};
    sxdcm = Sxdcm{};
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    extpos.lobpos = NZ;
    cap.reset();
    cap.emplace(46);
    vrnstr.prtunt = cap->unit();
    vrnstr.nz = NZ;
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
    vrnpar.mq = 12;
    c = Sxctx{};
    c.mq = 12;
    c.fh = FH;
    c.x = x.data();
    for (int t = 1; t <= NZ + FH; ++t) {
      x[t] = std::log(100.0 + t);
      tc[t] = 100.0 + t, sa[t] = 101.0 + t, se[t] = 99.0, tr[t] = 100.5, ir[t] = 100.2;
      setc[t] = 0.5, sesa[t] = 0.25, sese[t] = 0.125, setr[t] = 0.0625;
    }
    for (int k = 1; k <= FH; ++k) ftc[k] = k, fsa[k] = 2 * k, fse[k] = 3 * k, ftr[k] = 4 * k, fser[k] = 5 * k;
    v = Sxcvw{};
    v.tc = tc.data(), v.sa = sa.data(), v.se = se.data(), v.tr = tr.data(), v.ir = ir.data();
    v.setc = setc.data(), v.sesa = sesa.data(), v.sese = sese.data(), v.setr = setr.data();
    v.ftc = ftc.data(), v.fsa = fsa.data(), v.fse = fse.data(), v.ftr = ftr.data(), v.fser = fser.data();
    // The airline: a seasonal denominator of 12 coefficients, no
    // transitory component.
    sxdcm.nse = 12;
    sxdcm.nsa = 3;
    sxdcm.ntr = 1;
  }
  std::vector<std::string> out() const {
    std::vector<std::string> l;
    std::istringstream s(cap->text());
    for (std::string y; std::getline(s, y);) {
      while (!y.empty() && y.back() == ' ') y.pop_back();
      l.push_back(y);
    }
    return l;
  }
  // The titles among the printed lines, in their order.
  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const std::string& s : out())
      if (s.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos && s.find("JAN") == std::string::npos &&
          s.find("1ST") == std::string::npos)
        t.push_back(s);
    return t;
  }
  Sxctx c;
  Sxcvw v;
  Sxser x{}, tc{}, sa{}, se{}, tr{}, ir{}, setc{}, sesa{}, sese{}, setr{};
  std::array<double, PVFH + 1> ftc{}, fsa{}, fse{}, ftr{}, fser{};
  std::optional<hvtest::Capture> cap;
};

TEST_F(Levels, PreadjustmentComponent) {
  // Effect rows of distinct values: in levels the sum, in logs 100 times
  // the product, the regression rows entering with npareg 1 only.
  struct Case {
    int lam, npareg;
    double want;
  } cases[] = {
      {1, 0, 1.0 + 2.0 + 4.0 + 8.0},
      {1, 1, 15.0 + (16.0 + 32.0 + 64.0 + 128.0 + 256.0 + 512.0) * 3.0},
      {0, 0, 100.0 * 1.0 * 2.0 * 4.0 * 8.0},
      {0, 1, 100.0 * 64.0 * (16.0 * 32.0 * 64.0 * 128.0 * 256.0 * 512.0) * 3.0},
  };
  for (const Case& k : cases) {
    vrgrst();
    const int rows[] = {VRLS, VRTO, VREE, VRTD, VRSEP, VRTCR, VRCAL, VRIRR, VROSA, VRTRR};
    double p = 1.0;
    for (int r : rows) {
      vrnreg.row(r)[5] = p;
      p *= 2.0;
    }
    vrnreg.row(VRSO)[5] = 1000.0;  // seasonal outliers are not in it
    vrnreg.row(VRSR)[5] = 1000.0;
    vrnreg.row(VRBCR)[5] = 3.0;
    std::array<double, 11> pr{};
    prdjcp(vrnreg, 10, k.lam, k.npareg, pr.data());
    EXPECT_DOUBLE_EQ(pr[5], k.want) << k.lam << " " << k.npareg;
  }
}

TEST_F(Levels, AirlineTablesInLogs) {
  c.lam = 0;
  vrnpar.zindo = 0;
  sxpt4(c, v);
  const std::vector<std::string> want = {
      " ARIMA SERIES",
      " (Corrected by regARIMA)",
      " \"Original Series\" FOR VORNE",
      "    STOCHASTIC COMPONENT",
      "    THE SE ARE THOSE OF THE TOTAL ESTIMATION ERROR =",
      "    REVISION ERROR AND FINAL ESTIMATION ERROR.",
      " SEASONAL FACTORS (X 100)",
      " STANDARD ERROR OF SEASONAL FACTORS (X 100)",
      " TREND-CYCLE",
      " STANDARD ERROR OF TREND-CYCLE",
      " SEASONALLY ADJUSTED SERIES",
      " STANDARD ERROR OF SEASONALLY ADJUSTED SERIES",
      " IRREGULAR FACTORS (X 100)",
  };
  EXPECT_EQ(titles(), want);
  // The ARIMA series in levels: exp of the log series, 101.000 first.
  const auto l = out();
  bool found = false;
  for (const auto& s : l) found = found || s.find("   101.000   102.000") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_FALSE(sxhnd.haspr);
}

TEST_F(Levels, TablesByModel) {
  struct Case {
    const char* what;
    int lam, tdstoc, ntr, nse, zindo;
    double varc;
    int vhist, vprel, vfcst;
    std::vector<std::string> has, hasnot;
  } cases[] = {
      {"levels", 1, 0, 1, 12, 0, 0.0, 2, 1, 1,
       {" SEASONAL COMPONENT", " STANDARD ERROR OF SEASONAL", " IRREGULAR COMPONENT"},
       {"    STOCHASTIC COMPONENT", "TRANSITORY COMPONENT", "    GIVEN THAT THE SEASONALITY IS NOT SIGNIFICANT, THE SEASONAL"}},
      {"stochastic trading day in levels", 1, 1, 3, 12, 0, 0.01, 2, 0, 0,
       {"STOCHASTIC TD COMPONENT", " STANDARD ERROR OF STOCHASTIC TD COMP."}, {"TRANSITORY COMPONENT"}},
      {"transitory in logs", 0, 0, 2, 12, 0, 0.01, 2, 0, 0,
       {"TRANSITORY FACTORS (X 100)", " STANDARD ERROR OF TRANSITORY COMP."}, {}},
      {"seasonality not significant", 0, 0, 1, 12, 0, 0.0, 1, 1, 1,
       {"    GIVEN THAT THE SEASONALITY IS NOT SIGNIFICANT, THE SEASONAL",
        "    COMPONENT ESTIMATE MAY WELL BE SPURIOUS"},
       {}},
      {"no seasonal", 1, 0, 1, 1, 0, 0.0, 1, 1, 1,
       {" TREND-CYCLE", " STANDARD ERROR OF TREND-CYCLE", " IRREGULAR COMPONENT"},
       {" SEASONALLY ADJUSTED SERIES", " SEASONAL COMPONENT", "    GIVEN THAT THE SEASONALITY IS NOT SIGNIFICANT, THE SEASONAL"}},
      {"preadjusted", 0, 0, 1, 12, 1, 0.0, 2, 0, 0,
       {" PREADJUSTMENT COMPONENT", " Outliers and Other Deterministic Effects", " (from regARIMA)", " ARIMA SERIES"},
       {}},
  };
  for (const Case& k : cases) {
    clear();
    c.lam = k.lam, c.tdstoc = k.tdstoc;
    sxdcm.ntr = k.ntr, sxdcm.nse = k.nse, sxdcm.cm.varc = k.varc;
    vrnpar.zindo = k.zindo;
    v.vhist = k.vhist, v.vprel = k.vprel, v.vfcst = k.vfcst;
    if (k.zindo == 1) {
      vrgrst();
      for (int r : {VRLS, VRTO, VREE, VRTD})
        for (int t = 1; t <= NZ + FH; ++t) vrnreg.row(r)[t] = 1.0;
    }
    sxpt4(c, v);
    const auto t = titles();
    for (const auto& h : k.has) EXPECT_NE(std::find(t.begin(), t.end(), h), t.end()) << k.what << ": " << h;
    for (const auto& h : k.hasnot) EXPECT_EQ(std::find(t.begin(), t.end(), h), t.end()) << k.what << ": " << h;
    if (k.zindo == 1) {
      EXPECT_TRUE(sxhnd.haspr);
      EXPECT_EQ(sxhnd.pradj[NZ + FH], 100.0) << k.what;
    }
  }
}

// The transitory table of a levels model shows the copy taken before the
// error analysis; a log model shows the component itself.
TEST_F(Levels, TransitoryTableFromItsCopyInLevels) {
  struct Case {
    int lam;
    const char* title;
    const char *value, *other;  // in the table's first row, and not
  } cases[] = {
      {1, "TRANSITORY COMPONENT", "  7.250", "100.500"},
      {0, "TRANSITORY FACTORS (X 100)", "100.500", "7.250"},
  };
  for (const Case& k : cases) {
    clear();
    Sxser copy{};
    for (int t = 1; t <= NZ + FH; ++t) copy[t] = 7.25;
    v.trcp = copy.data();
    c.lam = k.lam;
    sxdcm.ntr = 2, sxdcm.cm.varc = 0.01, sxdcm.hr.trsw = 1;
    sxpt4(c, v);
    const auto l = out();
    const auto at = std::find(l.begin(), l.end(), k.title);
    ASSERT_NE(at, l.end()) << k.lam;
    const auto row = std::find_if(at, l.end(), [](const std::string& s) { return s.rfind(" 1990", 0) == 0; });
    ASSERT_NE(row, l.end()) << k.lam;
    EXPECT_NE(row->find(k.value), std::string::npos) << *row;
    EXPECT_EQ(row->find(k.other), std::string::npos) << *row;
  }
}

// out 1: nothing printed, the preadjustment component and the real-time
// estimates made all the same.
TEST_F(Levels, QuietRunStillMakesItsResults) {
  c.lam = 0, c.out = 1;
  vrnpar.zindo = 1;
  vrgrst();
  for (int r : {VRLS, VRTO, VREE, VRTD})
    for (int t = 1; t <= NZ + FH; ++t) vrnreg.row(r)[t] = 1.0;
  std::array<double, 2 * 50 + 1> w{};
  w[50 - 1] = 0.5;  // the weight of the next period's innovation
  std::array<double, 40 + 1> res{};
  for (int i = 1; i <= 40; ++i) res[i] = i;
  v.psitc = v.psisa = w.data() + 50;
  v.res = res.data(), v.nres = 40;
  sxpt4(c, v);
  EXPECT_EQ(cap->text(), "");
  EXPECT_EQ(sxhnd.pradj[1], 100.0);
  ASSERT_EQ(sxhnd.nrt, 35);
  // The last real-time trend-cycle value, at nz - 1, less half the
  // last residual.
  EXPECT_DOUBLE_EQ(sxhnd.rttc[35], tc[NZ - 1] - 0.5 * 40.0);
  EXPECT_DOUBLE_EQ(sxhnd.rtsa[1], sa[1] - 0.5 * res[40 - 34]);
}

TEST_F(Levels, HandOverByModel) {
  struct Case {
    const char* what;
    int lam, zindo, ntr;
    double varc;
    int trsw;
    bool trans, setr;  // the transitory present; its standard errors handed over
  } cases[] = {
      {"levels, not preadjusted, no transitory", 1, 0, 1, 0.0, 0, false, false},
      {"logs, preadjusted", 0, 1, 1, 0.0, 0, false, false},
      {"levels, not preadjusted, a transitory", 1, 0, 3, 0.01, 1, true, true},
      // A transitory switch without variance: no component, but its
      // standard errors go over (their test reads no variance).
      {"levels, not preadjusted, switch without variance", 1, 0, 1, 0.0, 1, false, true},
  };
  for (const Case& k : cases) {
    clear();
    c.lam = k.lam;
    vrnpar.zindo = k.zindo;
    sxdcm.ntr = k.ntr, sxdcm.cm.varc = k.varc, sxdcm.hr.trsw = k.trsw;
    const bool trans = k.trans;
    sxhndo(c, v);
    EXPECT_EQ(vrnres.r1203[NZ + FH], sa[NZ + FH]) << k.what;
    EXPECT_EQ(vrnres.r1201[NZ + FH], 99.0) << k.what;
    EXPECT_EQ(vrnres.r1204[NZ], ir[NZ]) << k.what;
    EXPECT_EQ(vrnres.r1204[NZ + 1], 0.0) << k.what;
    EXPECT_EQ(vrnres.r2200[NZ], 0.5) << k.what;
    EXPECT_EQ(vrnres.r2203[1], 0.25) << k.what;
    EXPECT_EQ(vrnres.r2201[1], 0.125) << k.what;
    EXPECT_EQ(vrnres.r2202[1], k.setr ? 0.0625 : 0.0) << k.what;
    // Forecast standard errors: in a levels model from here, in logs not.
    EXPECT_EQ(vrnres.r2200[NZ + 2], k.lam == 1 ? 2.0 : 0.0) << k.what;
    EXPECT_EQ(vrnres.r2203[NZ + 2], k.lam == 1 ? 4.0 : 0.0) << k.what;
    EXPECT_EQ(vrnres.r2201[NZ + 2], k.lam == 1 ? 6.0 : 0.0) << k.what;  // the seasonal's (present)
    EXPECT_EQ(vrnres.r2202[NZ + 2], k.lam == 1 && trans ? 8.0 : 0.0) << k.what;
    // The forecasts' standard errors extend the saved span of the
    // estimates' (handed over first).
    EXPECT_EQ(vrnres.n2200, k.lam == 1 ? NZ + FH : NZ) << k.what;
    EXPECT_EQ(vrnres.n2203, k.lam == 1 ? NZ + FH : NZ) << k.what;
    EXPECT_EQ(vrnres.n2201, k.lam == 1 ? NZ + FH : NZ) << k.what;
    if (k.zindo < 1) {
      EXPECT_EQ(vrnres.r1310[NZ], tc[NZ]) << k.what;
      EXPECT_EQ(vrnres.r1309[NZ], sa[NZ]) << k.what;
      EXPECT_EQ(vrnres.r1313[1], 100.5) << k.what;  // handed over without a transitory too
      EXPECT_EQ(vrnres.n1410, FH) << k.what;
      EXPECT_EQ(vrnres.r1410[1], tc[NZ + 1]) << k.what;
      EXPECT_EQ(vrnres.n1413, trans ? FH : 0) << k.what;
      EXPECT_EQ(vrnres.n1412, 0) << k.what;
      EXPECT_EQ(vrnhst.vrnflg[VF1412], 0) << k.what;
    } else {
      EXPECT_EQ(vrnres.r1310[NZ], 0.0) << k.what;
      EXPECT_EQ(vrnres.n1410, 0) << k.what;
      EXPECT_EQ(vrnres.n1409, 0) << k.what;
    }
  }
  // Standard errors not computed (no component for them) go over as
  // zeros; the seasonal's needs the seasonal.
  clear();
  v.setc = v.sesa = v.sese = nullptr;
  v.ftc = v.fsa = v.fse = nullptr;
  vrnres.r2200[3] = vrnres.r2201[3] = 7.0;
  sxdcm.nse = 1;
  sxhndo(c, v);
  EXPECT_EQ(vrnres.r2200[3], 0.0);
  EXPECT_EQ(vrnres.r2201[3], 7.0);
  EXPECT_EQ(vrnhst.vrnflg[VF2200], 0);
}

// The view of the earlier stages' records: the levels when the levels
// stage ran, the standard errors computed, the forecast errors by lead,
// the psi-weights by lag.
TEST_F(Levels, ViewOfTheEarlierStages) {
  sxerst();
  ccfrst();
  lvlrst();
  sesrst();
  Sxctx k;
  Sxcvw w = sxcvw(k);
  EXPECT_EQ(w.tc, sxest.trend.data());
  EXPECT_EQ(w.tcm, nullptr);
  EXPECT_EQ(w.setc, nullptr);
  EXPECT_EQ(w.nres, 0);
  sxlvl.done = true;
  sxccf.hsetc = true;
  psiat(sxest.psiep, -3) = 0.75;
  psiat(sxest.psiea, 2) = 0.5;
  sestor.setc[sek(4)] = 1.25;
  sestor.sefx[4] = 2.5;
  w = sxcvw(k);
  EXPECT_EQ(w.tc, sxlvl.tc.data());
  EXPECT_EQ(w.sa, sxlvl.sa.data());
  EXPECT_EQ(w.tcm, sxest.trend.data());
  EXPECT_EQ(w.setc, sxccf.setc.data());
  EXPECT_EQ(w.sesa, nullptr);
  EXPECT_EQ(w.psitc[-3], 0.75);
  EXPECT_EQ(w.psisa[2], 0.5);
  EXPECT_EQ(w.ftc[4], 1.25);
  EXPECT_EQ(w.fser[4], 2.5);
  sxerst();
  ccfrst();
  lvlrst();
  sesrst();
}

}  // namespace
