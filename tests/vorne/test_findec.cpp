/*
** The final decomposition.  The stochastic components and the effects are
** made up so that the series is exactly their composition (in logs the
** product, in levels the sum): the final series must then recompose the
** series, which the component table file shows row by row (identities of
** its columns), and each flag must reach the pages, codes and summary
** fields it governs.  The forcing is checked by the yearly totals it
** must meet, computed here from the target.
*/
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "vorne/findec.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;

// What findec hands over, by code: the values of the last call.
std::map<int, std::vector<double>> stored;
void record(const double* x, int first, int last, int base, int, int code) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(x[i - base]);
  stored[code] = v;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::vector<double> values(const std::string& row) {
  std::istringstream in(row.substr(7));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

bool has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

// The effect rows a case sets, by their row in vrnreg.
enum Eff : unsigned { LS = 1, AO = 2, SO = 4, EE = 8, TD = 16, SEP = 32, RTC = 64, RCAL = 128, RIRR = 256,
                      RSA = 512, RTRA = 1024, RBC = 2048 };

class Findec : public ::testing::Test {
 protected:
  static constexpr int NZ = 30, FH = 24, N = NZ + FH;
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    frcopt = Frcopt{};
    priadj.nprm = 0;
    stored.clear();
    vrnstr.nz = NZ;
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
    vrnstr.prtunt = rep.unit();
    vrnpar.mq = 12;
    vrnpar.zindo = 1;
    std::string l = "xo,p,n,s,u,c,rg0,rgsa";
    tabcod(l + std::string(100 - l.size(), ' '), 100);
    for (auto& x : psi) x = 0.0;
    for (int j = 0; j < 40; ++j) psi[j] = 0.5 / (1 + j);
    for (auto& x : sef) x = 1.0;
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    frcopt = Frcopt{};
  }
  // The components and the effects of mask, the series made of them.
  void make(bool logs, unsigned mask) {
    const double pi = std::acos(-1.0);
    lam = logs ? 0 : 1;
    const double neu = logs ? 1.0 : 0.0;
    for (int r = 1; r < NVROW; ++r)
      for (int t = 1; t <= N; ++t) vrnreg.row(r)[t] = neu;
    auto eff = [&](unsigned bit, int row, double amp, int per) {
      if (!(mask & bit)) return;
      for (int t = 1; t <= N; ++t) {
        const double e = amp * std::sin(2 * pi * t / per + row);
        vrnreg.row(row)[t] = logs ? 1.0 + e : 100.0 * e;
      }
    };
    if (mask & LS)
      for (int t = 12; t <= N; ++t) vrnreg.row(VRLS)[t] = logs ? 1.04 : 40.0;
    if (mask & AO) vrnreg.row(VRTO)[7] = logs ? 1.1 : 75.0;
    eff(SO, VRSO, 0.02, 12);
    eff(EE, VREE, 0.03, 12);
    eff(TD, VRTD, 0.01, 7);
    eff(SEP, VRSEP, 0.015, 5);
    eff(RTC, VRTCR, 0.02, 29);
    eff(RCAL, VRCAL, 0.01, 6);
    eff(RIRR, VRIRR, 0.005, 3);
    eff(RSA, VROSA, 0.01, 11);
    eff(RTRA, VRTRR, 0.004, 4);
    eff(RBC, VRBCR, 0.02, 17);
    vrnpar.noutr = mask & LS ? 1 : 0;
    vrnpar.nouir = mask & AO ? 1 : 0;
    vrnpar.nous = mask & SO ? 1 : 0;
    vrnpar.neast = mask & EE ? 1 : 0;
    vrnpar.npatd = mask & TD ? 6 : 0;
    const unsigned reg = SEP | RTC | RCAL | RIRR | RSA | RTRA | RBC;
    vrnpar.npareg = mask & reg ? 1 : 0;
    const std::pair<unsigned, int> fl[] = {{SEP, VRSEP}, {RTC, VRTCR}, {RCAL, VRCAL}, {RIRR, VRIRR},
                                           {RSA, VROSA}, {RTRA, VRTRR}, {RBC, VRBCR}};
    for (auto [bit, row] : fl) vrnreg.rgflg[static_cast<std::size_t>(row - VRSEP + 1)] = mask & bit ? 1 : 0;
    for (int t = 1; t <= N; ++t) {
      T[t] = 1000.0 + 3.0 * t;
      const double s = 0.05 * std::sin(2 * pi * t / 12), i = t <= NZ ? 0.01 * std::cos(1.7 * t) : 0.0,
                   u = 0.004 * std::sin(0.9 * t);
      double prod = 1.0, sum = 0.0;
      for (int r = VRLS; r < NVROW; ++r) prod *= vrnreg.row(r)[t], sum += vrnreg.row(r)[t];
      if (logs) {
        S[t] = 100.0 * (1 + s), I[t] = 100.0 * (1 + i), U[t] = 100.0 * (1 + u);
        A[t] = T[t] * I[t] * U[t] / 1e4;
        L[t] = std::log(A[t] * S[t] / 100.0);
        vrnreg.row(VRY)[t] = std::exp(L[t]) * prod;
      } else {
        S[t] = 1000.0 * s, I[t] = 1000.0 * i, U[t] = 1000.0 * u;
        A[t] = T[t] + I[t] + U[t];
        L[t] = A[t] + S[t];
        vrnreg.row(VRY)[t] = L[t] + sum;
      }
    }
  }
  Fdin input() {
    Fdin in;
    in.t = T, in.a = A, in.s = S, in.ir = I, in.u = U, in.l = L;
    in.vu = 0.1, in.trsw = 1, in.ntrd = 2, in.nsed = 12, in.ntcd = 3;
    in.nz = NZ, in.mq = 12, in.lam = lam, in.fh = FH;
    in.psitc = psi, in.psisa = psi, in.nw = 30, in.sef = sef;
    in.begper = 1, in.begyr = 1990;
    in.out = 1;
    return in;
  }
  void run(const Fdin& in) { findec(in, record); }
  hvtest::Capture rep{43};
  int lam = 0;
  double T[N + 1]{}, A[N + 1]{}, S[N + 1]{}, I[N + 1]{}, U[N + 1]{}, L[N + 1]{};
  double psi[200]{}, sef[121]{};
};

TEST_F(Findec, TableFileColumnsRecomposeTheSeries) {
  // Every kind of effect at once; the rows of the table file must hold
  // the identities of the decomposition (values to G18.9).
  for (bool logs : {true, false}) {
    SCOPED_TRACE(logs ? "logs" : "levels");
    make(logs, LS | AO | SO | EE | TD | SEP | RTC | RCAL | RIRR | RSA | RTRA | RBC);
    Fdin in = input();
    in.cmptab = true;
    vrnpar.fortr = 1;
    hvtest::Capture tbs(VUTBS);
    run(in);
    const auto l = lines(tbs.text());
    ASSERT_EQ(l.size(), 2u + N);
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * std::fabs(b) + 1e-6; };
    for (int t = 1; t <= N; ++t) {
      SCOPED_TRACE(t);
      const auto v = values(l[static_cast<std::size_t>(t + 1)]);
      ASSERT_EQ(v.size(), 8u);
      const double ser = v[0], tc = v[1], sa = v[2], se = v[3], ir = v[4], tr = v[5], g0 = v[6], gsa = v[7];
      if (logs) {
        EXPECT_PRED2(near, sa * se / 100.0 * g0 / 100.0, ser);
        if (t <= NZ)
          EXPECT_PRED2(near, tc * ir / 100.0 * tr / 100.0 * gsa / 100.0, sa);
        else
          EXPECT_PRED2(near, tc * ir / 100.0 * tr / 100.0, sa);
      } else {
        EXPECT_PRED2(near, sa + se + g0, ser);
        if (t <= NZ)
          EXPECT_PRED2(near, tc + ir + tr + gsa, sa);
        else
          EXPECT_PRED2(near, tc + ir + tr, sa);
      }
    }
  }
}

TEST_F(Findec, FlagsDecidePagesCodesAndSummaryFields) {
  struct Case {
    std::string name;
    unsigned mask;
    std::string fields;       // 11 to 15
    std::vector<std::string> pages, absent;
  } cases[] = {
      // A level shift goes to the trend-cycle and so is in the final SA series.
      {"LS", LS, "YNNNY", {"  LEVEL SHIFT (X100)", "  FINAL TREND-CYCLE", "  FINAL SEASONALLY ADJUSTED SERIES"},
       {"  TRADING DAY EFFECT (X100)"}},
      {"AO", AO, "NNYNY", {"  TRANSITORY OUTLIERS (X100)", "  FINAL TRANSITORY-IRREGULAR COMPONENT"},
       {"  LEVEL SHIFT (X100)"}},
      // Trading day is taken out with the seasonal: the SA series is not modified.
      {"TD", TD, "NYNNN", {"  TRADING DAY EFFECT (X100)", "  FINAL SEASONAL FACTORS"}, {"  LEVEL SHIFT (X100)"}},
      {"RSA", RSA, "NNNNY", {"  OTHER REGRESSION EFFECT FACTORS IN SA SERIES (X100)"}, {}},
      // Seasonal outliers: no table in logs, yet in the seasonal factors.
      {"SO", SO, "NYNNN", {"  FINAL SEASONAL FACTORS"}, {"  SEASONAL OUTLIERS"}},
      {"none", 0, "NNNNN", {"  FINAL IRREGULAR FACTORS", "    The same as the stochastic irregular."},
       {"  FINAL TRANSITORY-IRREGULAR COMPONENT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    make(true, c.mask);
    Fdin in = input();
    in.out = 0;
    in.vu = 0.0;  // no transitory component: the irregular page tells the effects
    in.ntrd = 1, in.trsw = 0;
    const std::size_t before = rep.text().size();
    run(in);
    const Vssum& s = vssum;
    EXPECT_EQ(std::string({s.dettc, s.dets, s.detu, s.dettr, s.detsa}), c.fields);
    const std::string text = rep.text().substr(before);
    EXPECT_TRUE(has(text, "    DETERMINISTIC COMPONENT (from regARIMA)"));
    EXPECT_TRUE(has(text, "  FINAL DECOMPOSITION"));
    EXPECT_TRUE(has(text, "  FINAL COMPONENT"));
    EXPECT_TRUE(has(text, " FORECAST OF FINAL COMPONENT"));
    for (const auto& p : c.pages) EXPECT_TRUE(has(text, p)) << p;
    for (const auto& p : c.absent) EXPECT_FALSE(has(text, p)) << p;
    // The seasonal outliers still divide the SA series and multiply the
    // final seasonal, forecasts included.
    if (c.mask == SO) {
      for (int t = 1; t <= NZ; ++t)
        EXPECT_NEAR(stored[1309][static_cast<std::size_t>(t - 1)],
                    vrnreg.row(VRY)[t] / (S[t] / 100.0 * vrnreg.row(VRSO)[t]), 1e-9 * A[t]);
      ASSERT_EQ(stored[1311].size(), static_cast<std::size_t>(N));
      for (int t = 1; t <= N; ++t)
        EXPECT_NEAR(stored[1311][static_cast<std::size_t>(t - 1)], S[t] * vrnreg.row(VRSO)[t], 1e-12 * S[t]);
    }
    TearDown();
  }
}

TEST_F(Findec, NothingWithoutPreadjustmentAndFAIsTheSeriesWithoutEffects) {
  make(true, LS);
  vrnpar.zindo = 0;
  Fdin in = input();
  in.out = 0;
  run(in);
  EXPECT_TRUE(stored.empty());
  EXPECT_EQ(rep.text(), "");
  EXPECT_FALSE(fdres.done);
  // No effect, no seasonal component, no prior factors: FA is the series,
  // without its page and without forcing, whatever bcmark.
  vrnpar.zindo = 1;
  vrnpar.bcmark = 1;
  make(true, 0);
  in.nsed = 1;
  run(in);
  for (int t = 1; t <= NZ; ++t) EXPECT_EQ(stored[1309][static_cast<std::size_t>(t - 1)], vrnreg.row(VRY)[t]);
  EXPECT_FALSE(has(rep.text(), "  FINAL SEASONALLY ADJUSTED SERIES"));
  EXPECT_FALSE(fdres.forced);
  EXPECT_EQ(stored.count(1314), 0u);
  EXPECT_EQ(fdres.ra, fdres.fa);
}

TEST_F(Findec, ForcingMeetsTheYearlyTotalsOfItsTarget) {
  struct Case {
    int mq;
    double brol;
    int bserie;
    double rho;  // -1: no forcing
  } cases[] = {{12, 1.0, 0, 0.9}, {12, 0.5, 3, 0.5}, {4, 1.0, 0, 0.729}, {6, 1.0, 0, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq);
    SetUp();
    vrnpar.mq = c.mq;
    make(true, LS | TD);
    vrnpar.bcmark = 1;
    vrnpar.brol = c.brol;
    vrnpar.bserie = c.bserie;
    Fdin in = input();
    in.mq = c.mq;
    run(in);
    if (c.rho < 0) {
      EXPECT_FALSE(fdres.forced);
      EXPECT_EQ(stored.count(1314), 0u);
      TearDown();
      continue;
    }
    ASSERT_TRUE(fdres.forced);
    EXPECT_DOUBLE_EQ(frcopt.frcrho, c.rho);
    EXPECT_EQ(frcopt.frcbeg, 1);
    EXPECT_EQ(frcopt.frctgt, c.bserie);
    // Complete years from position 1 over the observations and forecasts:
    // the revised series adds up to the target's totals (the series itself,
    // or the linearised series in levels).
    for (int y = 0; (y + 1) * c.mq <= N; ++y) {
      double sr = 0.0, st = 0.0, sf = 0.0;
      for (int t = y * c.mq + 1; t <= (y + 1) * c.mq; ++t) {
        sr += fdres.ra[static_cast<std::size_t>(t)];
        sf += fdres.fa[static_cast<std::size_t>(t)];
        st += c.bserie == 3 ? std::exp(L[t]) : vrnreg.row(VRY)[t];
      }
      EXPECT_NEAR(sr, st, 1e-7 * st) << y;
      EXPECT_GT(std::fabs(sf - st), 1e-3) << y;  // the forcing had work to do
    }
    EXPECT_EQ(stored[1314].size(), static_cast<std::size_t>(NZ));
    TearDown();
  }
}

TEST_F(Findec, WindowsAndTheForecastsHandedBack) {
  // Logs: h = fh positions each side; the window values are the codes'
  // last values; the irregular's forecasts 100 TC RIRR; 1413 with trsw 1
  // even for a null transitory variance; out 1 and no table file.
  make(true, AO | RIRR | LS);
  Fdin in = input();
  in.vu = 0.0;
  run(in);
  EXPECT_EQ(fdres.h, FH);
  for (int code : {1409, 1410, 1411, 1412, 1413}) EXPECT_EQ(stored[code].size(), static_cast<std::size_t>(FH)) << code;
  for (int k = 1; k <= FH; ++k) {
    const int t = NZ + k;
    const auto K = static_cast<std::size_t>(k - 1);
    EXPECT_NEAR(stored[1412][K], 100.0 * vrnreg.row(VRTO)[t] * vrnreg.row(VRIRR)[t], 1e-12);
    EXPECT_EQ(stored[1409][K], fdres.fa[static_cast<std::size_t>(t)]);
    EXPECT_EQ(stored[1410][K], fdres.ft[static_cast<std::size_t>(t)]);
    // The series' forecasts are the uncorrected ones, with the effects
    // its observations have (not exp L, the linearised series').
    EXPECT_EQ(fdres.ofc[static_cast<std::size_t>(t)], vrnreg.row(VRY)[t]);
    EXPECT_GT(std::fabs(fdres.ofc[static_cast<std::size_t>(t)] - std::exp(L[t])), 1.0);
    // fortr 1: the trend-cycle's forecast is the SA forecast without the
    // irregular and transitory.
    EXPECT_NEAR(stored[1410][K], stored[1409][K] / (stored[1412][K] / 100.0) / (U[t] / 100.0), 1e-9 * T[t]);
  }
  EXPECT_EQ(rep.text(), "");
  // Levels: the same model stores no 1413.
  stored.clear();
  make(false, AO);
  in = input();
  in.vu = 0.0;
  run(in);
  EXPECT_EQ(stored.count(1413), 0u);
  EXPECT_EQ(stored[1412].size(), static_cast<std::size_t>(FH));
}

TEST_F(Findec, StochasticEstimatesThenFinalOnesByCode) {
  // The codes end with the final series; 1311 over observations and
  // forecasts, the others over the observations.
  make(true, LS | TD | AO);
  run(input());
  ASSERT_EQ(stored[1311].size(), static_cast<std::size_t>(N));
  for (int code : {1309, 1310, 1312, 1313}) ASSERT_EQ(stored[code].size(), static_cast<std::size_t>(NZ)) << code;
  for (int t = 1; t <= NZ; ++t) {
    const auto i = static_cast<std::size_t>(t - 1);
    EXPECT_NEAR(stored[1310][i], T[t] * vrnreg.row(VRLS)[t], 1e-12 * T[t]);
    EXPECT_NEAR(stored[1311][i], S[t] * vrnreg.row(VRTD)[t], 1e-12 * S[t]);
    EXPECT_NEAR(stored[1312][i], I[t] * vrnreg.row(VRTO)[t], 1e-12 * I[t]);
    EXPECT_NEAR(stored[1313][i], U[t], 1e-12 * U[t]);
    EXPECT_NEAR(stored[1303][i], 100.0 * vrnreg.row(VRTD)[t], 1e-12);
  }
  // Without a transitory component (switch 0, denominator of one
  // coefficient) and without a transitory regression effect, nothing goes
  // under 1313, neither the stochastic nor the final transitory nor its
  // forecasts; in levels the same.
  for (bool logs : {true, false}) {
    SCOPED_TRACE(logs ? "logs" : "levels");
    stored.clear();
    make(logs, LS | TD | AO);
    Fdin in = input();
    in.trsw = 0, in.ntrd = 1;
    run(in);
    EXPECT_EQ(stored.count(1313), 0u);
    EXPECT_EQ(stored[1309].size(), static_cast<std::size_t>(NZ));
    EXPECT_EQ(stored[1311].size(), static_cast<std::size_t>(N));
  }
}

TEST_F(Findec, OutputLevelChangesOnlyWhatIsPrinted) {
  // The same series with the full report and with none: the same results
  // by code, the same final series, windows and forecasts.
  make(true, LS | TD | AO | RSA);
  Fdin in = input();
  in.out = 0;
  run(in);
  const auto full = stored;
  const Fdres kept = fdres;
  EXPECT_NE(rep.text(), "");
  const std::size_t before = rep.text().size();
  stored.clear();
  make(true, LS | TD | AO | RSA);
  in.out = 1;
  run(in);
  EXPECT_EQ(rep.text().size(), before);  // nothing more printed
  EXPECT_EQ(stored, full);
  EXPECT_EQ(fdres.fa, kept.fa);
  EXPECT_EQ(fdres.ft, kept.ft);
  EXPECT_EQ(fdres.ofc, kept.ofc);
  EXPECT_EQ(fdres.trwin, kept.trwin);
  EXPECT_EQ(fdres.sawin, kept.sawin);
}

}  // namespace
