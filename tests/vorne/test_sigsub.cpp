// The error analysis of the component estimators: the total and revision
// errors, the revision variance after further years and the convergence,
// the seasonal revision one year ahead, the standard errors around the end
// of the series, the recent-estimate and forecast tables, the sample means
// and the hand-off of stage 9 (summary fields 25 to 28).
//
// The airline figures, (0 1 1)(0 1 1) with theta 0.4, 0.6 decomposed by
// stage 1, come from an independent computation in this file:
//   - psi-weights of an estimator of a component c with model theta_c /
//     phi_c and variance V_c, complement AR phi_n, series MA theta:
//     V_c theta_c(B) theta_c(F) phi_n(F) / (phi_c(B) theta(F)) expanded
//     as the product of the power series g(B) = theta_c / phi_c and h(F) =
//     theta_c phi_n / theta: the weight of F^k is V_c sum g(n) h(n + k),
//     that of B^j V_c sum g(m + j) h(m) (no partial fractions);
//   - the series' psi-weights of lag j >= 0 are the Box-Jenkins weights of
//     theta(B) / ((1 - B)(1 - B^12));
//   - the final error of c has the spectrum S_c S_n / S_x =
//     V_c |theta_c|^2 N_n / |theta|^2 (N_n the complement's numerator),
//     whose autocovariances come from the trapezoidal rule on [0, pi].
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/fsdmat.h"
#include "vorne/sigsub.h"
#include "vorne/sxlvl.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Poly = std::vector<double>;

Poly mul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

// The first n coefficients of num / den (den[0] = 1).
Poly divser(const Poly& num, const Poly& den, int n) {
  Poly s(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) {
    double v = i < static_cast<int>(num.size()) ? num[static_cast<std::size_t>(i)] : 0.0;
    for (int j = 1; j < static_cast<int>(den.size()) && j <= i; ++j)
      v -= den[static_cast<std::size_t>(j)] * s[static_cast<std::size_t>(i - j)];
    s[static_cast<std::size_t>(i)] = v;
  }
  return s;
}

// Psi-weights of lags -550..550 (psi-weight table layout) of the
// estimator of a component (see the file head).
void estpsi(const Poly& thc, const Poly& phc, double vc, const Poly& phn, const Poly& th, hv::Psiw& w) {
  const int n = 6000;
  const Poly g = divser(thc, phc, n);
  const Poly h = divser(mul(thc, phn), th, n);
  w.fill(0.0);
  for (int lag = -550; lag <= 550; ++lag) {
    double s = 0.0;
    if (lag < 0) {
      for (int i = 0; i + (-lag) < n; ++i) s += g[static_cast<std::size_t>(i)] * h[static_cast<std::size_t>(i - lag)];
    } else {
      for (int m = 0; m + lag < n; ++m) s += g[static_cast<std::size_t>(m + lag)] * h[static_cast<std::size_t>(m)];
    }
    hv::psiat(w, lag) = vc * s;
  }
}

double mod2(const Poly& p, double w) {
  std::complex<double> z = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) z += p[k] * std::polar(1.0, -w * static_cast<double>(k));
  return std::norm(z);
}

// The final-error record (variance, autocorrelations 1..mq) of the
// spectrum vc |thc|^2 (sum of vn_i |pn_i|^2) / |th|^2.
void finerr(const Poly& thc, double vc, const std::vector<std::pair<double, Poly>>& num, const Poly& th, int mq,
            double* r) {
  const int m = 8192;
  std::vector<double> g(static_cast<std::size_t>(mq + 1), 0.0);
  for (int i = 0; i <= m; ++i) {
    const double w = M_PI * i / m;
    double nn = 0.0;
    for (const auto& [v, p] : num) nn += v * mod2(p, w);
    const double f = vc * mod2(thc, w) * nn / mod2(th, w) * ((i == 0 || i == m) ? 0.5 : 1.0);
    for (int j = 0; j <= mq; ++j) g[static_cast<std::size_t>(j)] += f * std::cos(j * w);
  }
  for (int j = 0; j <= mq; ++j) g[static_cast<std::size_t>(j)] /= m;
  r[0] = g[0];
  for (int j = 1; j <= mq; ++j) r[j] = g[static_cast<std::size_t>(j)] / g[0];
}

// The revision error of the concurrent estimator from its weights of lags
// -1..-550: the input the error analysis is defined on.
void reverr(const hv::Psiw& w, int mq, hv::Errvec& v) {
  v.fill(0.0);
  for (int k = 1; k <= 550; ++k) v[0] += hv::psiat(w, -k) * hv::psiat(w, -k);
  for (int j = 1; j <= mq; ++j) {
    double s = 0.0;
    for (int k = 1; k + j <= 550; ++k) s += hv::psiat(w, -k) * hv::psiat(w, -k - j);
    v[static_cast<std::size_t>(j)] = s / v[0];
  }
}

Poly poly(const double* p, int n) { return Poly(p, p + n); }

// The airline inputs, computed once.
struct Airline {
  hv::Psiw tc{}, sa{}, se{}, tr{}, x{};
  hv::Errvec vftc{}, vfsa{};
};

const Airline& airline() {
  static Airline a;
  static bool done = false;
  if (done) return a;
  done = true;
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.bth[1] = 0.6;
  hv::vrnpar.out = 2;
  hv::Sxctx c;
  c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12, c.noserie = 1, c.out = 2;
  const int r = hv::sxdcmp(c);
  EXPECT_EQ(r, 0);
  const hv::Cmpmod& m = hv::sxdcm.cm;
  const Poly th = mul({1.0, -0.4}, [] {
    Poly p(13, 0.0);
    p[0] = 1.0, p[12] = -0.6;
    return p;
  }());
  const Poly s12(12, 1.0), d2 = {1.0, -2.0, 1.0};
  const Poly tht = poly(m.tht.data(), m.ntht), ths = poly(m.ths.data(), m.nths), thsa = poly(m.thsa.data(), m.nthsa);
  const double vi = hv::sxdcm.hr.vu;
  estpsi(tht, d2, m.vart, s12, th, a.tc);
  estpsi(thsa, d2, m.varsa, s12, th, a.sa);
  estpsi(ths, s12, m.vars, d2, th, a.se);
  Poly d13(14, 0.0);
  d13[0] = 1.0, d13[1] = -1.0, d13[12] = -1.0, d13[13] = 1.0;
  const Poly bj = divser(th, d13, 600);
  for (int j = 0; j <= 550; ++j) hv::psiat(a.x, j) = bj[static_cast<std::size_t>(j)];
  finerr(tht, m.vart, {{m.vars, ths}, {vi, s12}}, th, 12, a.vftc.data());
  finerr(thsa, m.varsa, {{m.vars, ths}}, th, 12, a.vfsa.data());
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  return a;
}

int nlevels = 0;
void levels(const hv::Sgsin&) { ++nlevels; }

class Sigsub : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vssum = hv::Vssum{};
    hv::vrnres = hv::Vrnres{};
    hv::vrnhst = hv::Vrnhst{};
    hv::sgsrst();
    hv::fsdrev.fill(0.0);
    hv::vrnstr.prtunt = out.unit();
    nlevels = 0;
  }
  void TearDown() override {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::sgsrst();
    MessageTest::TearDown();
  }
  // The airline inputs into sgsrec and a (model only: stages 1 to 6).
  void airin(hv::Sgsin& a) {
    const Airline& x = airline();
    hv::Sgsrec& g = hv::sgsrec;
    g.wrtc = x.tc, g.wrsa = x.sa, g.wrs = x.se, g.wrtr = x.tr, g.psi = x.x;
    reverr(x.tc, 12, g.vrtc);
    reverr(x.sa, 12, g.vrsa);
    g.vrtr = 0.0;
    a.mq = 12, a.nf = 24, a.noserie = 1, a.seasin = 12, a.trnum = 1;
    a.vftc = x.vftc.data(), a.vfsa = x.vfsa.data(), a.vftr = 0.0;
    a.unit = out.unit();
    a.levels = levels;
  }
  hvtest::Capture out{51};
};

std::string line(const std::string& t, const std::string& head) {
  const auto p = t.find("\n" + head);
  if (p == std::string::npos) return "";
  return t.substr(p + 1, t.find('\n', p + 1) - p - 1);
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST_F(Sigsub, AirlineErrorsAndRevisions) {
  hv::Sgsin a;
  airin(a);
  hv::sigsub(a);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Sgsrec& g = hv::sgsrec;
  // Final, revision and total errors: variance, lag 1, lag 12.
  struct Row {
    const char* what;
    const double* v;
    double var, l1, l12;
  } rows[] = {
      {"final trend-cycle", a.vftc, 0.119, 0.736, 0.131}, {"final SA", a.vfsa, 0.100, 0.269, 0.716},
      {"revision trend-cycle", g.vrtc.data(), 0.150, 0.613, 0.137},
      {"revision SA", g.vrsa.data(), 0.103, 0.381, 0.612},
      {"total trend-cycle", g.vttc.data(), 0.269, 0.667, 0.135}, {"total SA", g.vtsa.data(), 0.204, 0.326, 0.663},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(r.v[0], r.var, 5e-4) << r.what;
    EXPECT_NEAR(r.v[1], r.l1, 5e-4) << r.what;
    EXPECT_NEAR(r.v[12], r.l12, 5e-4) << r.what;
  }
  EXPECT_NEAR(hv::vrnres.r1103, 0.149965, 1e-6);
  EXPECT_NEAR(hv::vrnres.r1106, 0.103398, 1e-6);
  EXPECT_EQ(g.nlag, 12);
  // The revision variance after 0..5 further years.
  const double rtc[] = {0.1500, 0.9424e-02, 0.3393e-02, 0.1221e-02, 0.4397e-03, 0.1583e-03};
  const double rsa[] = {0.1034, 0.3880e-01, 0.1397e-01, 0.5029e-02, 0.1810e-02, 0.6517e-03};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_NEAR(g.rvtc[static_cast<std::size_t>(k)] / rtc[k], 1.0, 5e-4) << k;
    EXPECT_NEAR(g.rvsa[static_cast<std::size_t>(k)] / rsa[k], 1.0, 5e-4) << k;
  }
  const double ctc[] = {74.93, 84.96, 90.98, 94.59, 96.75}, csa[] = {38.74, 63.24, 77.95, 86.77, 92.06};
  for (int y = 1; y <= 5; ++y) {
    EXPECT_NEAR(g.cvtc[static_cast<std::size_t>(y)], ctc[y - 1], 0.01) << y;
    EXPECT_NEAR(g.cvsa[static_cast<std::size_t>(y)], csa[y - 1], 0.01) << y;
    EXPECT_DOUBLE_EQ(hv::vrnres.r1517[static_cast<std::size_t>(y)], g.cvtc[static_cast<std::size_t>(y)]);
    EXPECT_DOUBLE_EQ(hv::vrnres.r1518[static_cast<std::size_t>(y)], g.cvsa[static_cast<std::size_t>(y)]);
  }
  EXPECT_NEAR(hv::vssum.cv1tc, 74.93, 0.01);
  EXPECT_NEAR(hv::vssum.cv1sa, 38.74, 0.01);
  EXPECT_NEAR(hv::vssum.cv5tc, 96.75, 0.01);
  EXPECT_NEAR(hv::vssum.cv5sa, 92.06, 0.01);
  // The seasonal factors projected one year ahead.
  EXPECT_NEAR(g.csea[0], 0.1034, 5e-5);
  EXPECT_NEAR(g.csea[12], 0.2102, 5e-5);
  EXPECT_NEAR(g.pcsea, 21.49, 0.01);
  // A model-only run stops after the standard errors: no levels, no
  // significance test.
  EXPECT_EQ(nlevels, 0);
  EXPECT_EQ(g.vhist, hv::NOTSET);
}

TEST_F(Sigsub, AirlineStandardErrorsAroundTheEnd) {
  hv::Sgsin a;
  airin(a);
  a.sda = 1.0;
  hv::sigsub(a);
  const hv::Sestor& s = hv::sestor;
  // sqrt(1 + psi_1^2 + ... + psi_(h-1)^2) of the series model.
  const std::pair<int, double> fx[] = {{1, 1.0}, {2, 1.166190}, {12, 2.227106}, {13, 2.441311}, {24, 3.704268}};
  for (auto [h, v] : fx) EXPECT_NEAR(s.sefx[static_cast<std::size_t>(h)], v, 1e-6) << h;
  const std::pair<int, double> tc[] = {{-24, 0.350495}, {0, 0.519056}, {1, 0.685659}, {12, 2.188177}};
  for (auto [k, v] : tc) EXPECT_NEAR(s.setc[hv::sek(k)], v, 1e-6) << k;
  EXPECT_NEAR(hv::sgsrec.sftc, 0.345621, 1e-6);
  EXPECT_NEAR(hv::sgsrec.sfsa, 0.316648, 1e-6);
  EXPECT_DOUBLE_EQ(s.sefsa, hv::sgsrec.sfsa);
  // The concurrent revision standard error is that of the revision input;
  // the seasonal estimator has the SA series' final error.
  EXPECT_NEAR(s.srtc[hv::sek(0)], std::sqrt(hv::sgsrec.vrtc[0]), 1e-12);
  EXPECT_NEAR(s.sesea[hv::sek(0)] * s.sesea[hv::sek(0)] - s.srs[hv::sek(0)] * s.srs[hv::sek(0)], a.vfsa[0], 1e-12);
  // Positions beyond -nf..nf hold 0, also after a call with a longer span.
  a.nf = 30;
  hv::sigsub(a);
  a.nf = 24;
  hv::sigsub(a);
  EXPECT_EQ(s.setc[hv::sek(25)], 0.0);
  EXPECT_EQ(s.sesa[hv::sek(-30)], 0.0);
  EXPECT_EQ(s.sefx[30], 0.0);
  // With another innovation SD every standard error scales by it.
  const double c0 = s.setc[hv::sek(0)];
  a.sda = 0.02;
  hv::sigsub(a);
  EXPECT_NEAR(s.setc[hv::sek(0)], 0.02 * c0, 1e-12);
  EXPECT_DOUBLE_EQ(s.sefx[1], 0.02);
}

TEST_F(Sigsub, AirlinePrintedTables) {
  hv::Sgsin a;
  airin(a);
  hv::sigsub(a);
  const std::string t = out.text();
  EXPECT_NE(t.find("\n\n\n PART 3 : ERROR ANALYSIS\n -----------------------\n\n\n"), std::string::npos) << t;
  const std::string b14(14, ' ');
  EXPECT_EQ(line(t, " VAR.(*)"), " VAR.(*)" + b14 + "   0.119" + std::string(10, ' ') + "   0.100" +
                                      std::string(17, ' ') + "   0.150" + std::string(8, ' ') + "   0.103");
  EXPECT_EQ(line(t, "       VAR.(*)"), "       VAR.(*)" + std::string(9, ' ') + "   0.269" + std::string(8, ' ') + "   0.204");
  EXPECT_EQ(line(t, "       1  "), "       1" + std::string(14, ' ') + "   0.736" + std::string(10, ' ') + "   0.269" +
                                        std::string(17, ' ') + "   0.613" + std::string(8, ' ') + "   0.381");
  EXPECT_EQ(line(t, "          12"), "          12" + std::string(11, ' ') + "   0.135" + std::string(8, ' ') + "   0.663");
  // Revision variance rows: k mq, then the two variances in G11.4 (a
  // value below 1 as " 0.dddd" or " 0.ddddE-ee", one of 10 to 100 as
  // "  dd.dd", each with four trailing blanks).
  EXPECT_EQ(rtrim(line(t, "      0 ")), "      0" + std::string(18, ' ') + "0.1500" + std::string(12, ' ') + "0.1034");
  EXPECT_EQ(rtrim(line(t, "     12 ")), "     12" + std::string(18, ' ') + "0.9424E-02" + std::string(8, ' ') + "0.3880E-01");
  EXPECT_EQ(rtrim(line(t, "   AFTER 1 YEAR")), "   AFTER 1 YEAR" + std::string(9, ' ') + "74.93" + std::string(13, ' ') + "38.74");
  EXPECT_NE(t.find("\n PERIODS AHEAD          VARIANCE (*)\n\n"), std::string::npos);
  EXPECT_EQ(rtrim(line(t, "        12     ")), "        12" + std::string(16, ' ') + "0.2102");
  EXPECT_EQ(rtrim(line(t, " AVERAGE PERCENTAGE")), " AVERAGE PERCENTAGE REDUCTION IN RMSE FROM  CONCURRENT ADJUSTMENT  21.49");
  EXPECT_NE(t.find("\n  (*) IN UNITS OF VAR(A)\n"), std::string::npos);
  // Printing off: nothing printed, the same results.
  const hv::Sgsrec g = hv::sgsrec;
  const hv::Sestor s = hv::sestor;
  const hv::Vssum v = hv::vssum;
  hv::sgsrst();
  airin(a);
  a.out = 1;
  hvtest::Capture quiet(52);
  a.unit = quiet.unit();
  hv::sigsub(a);
  EXPECT_EQ(quiet.text(), "");
  EXPECT_EQ(hv::sgsrec.vttc, g.vttc);
  EXPECT_EQ(hv::sgsrec.cvsa, g.cvsa);
  EXPECT_EQ(hv::sgsrec.csea, g.csea);
  EXPECT_EQ(hv::sestor.setc, s.setc);
  EXPECT_EQ(hv::vssum.cv5sa, v.cv5sa);
}

// Stage 9's hand-off: the revision inputs from the psi-weights of the
// estimators and summary fields 25 to 28.
TEST_F(Sigsub, HandOffFromThePsiWeights) {
  const Airline& x = airline();
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.bth[1] = 0.6;
  hv::vrnpar.out = 2;
  hv::Sxctx c;
  c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12, c.noserie = 1, c.out = 2, c.fh = 24;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  hv::sxerst();
  hv::ccfrst();
  hv::sxest.psiep = x.tc, hv::sxest.psiea = x.sa, hv::sxest.psies = x.se, hv::sxest.psix = x.x;
  hv::sxccf.fetc = x.vftc, hv::sxccf.fesa = x.vfsa;
  c.sdinno = 0.5;
  hv::vrnstr.nz = 60;
  for (int t = 1; t <= 60 + 24; ++t) hv::sxest.trans[static_cast<std::size_t>(t)] = 0.5 * t;
  hv::erranx(c, levels);
  // The transitory estimate is kept as stage 9 found it.
  EXPECT_EQ(hv::sgsrec.trcpy[1], 0.5);
  EXPECT_EQ(hv::sgsrec.trcpy[84], 42.0);
  EXPECT_EQ(hv::sgsrec.trcpy[85], 0.0);
  ASSERT_FALSE(hv::runctl.errflg);
  EXPECT_NEAR(hv::sgsrec.vrtc[0], 0.149965, 1e-6);
  EXPECT_NEAR(hv::sgsrec.vrsa[0], 0.103398, 1e-6);
  EXPECT_NEAR(hv::sgsrec.vrtc[1], 0.613, 5e-4);
  EXPECT_EQ(hv::sgsrec.vrtr, 0.0);
  const double f[] = {0.519056, 0.451292, 0.387253, 0.321556};
  const double got[] = {hv::vssum.setc, hv::vssum.sesa, hv::vssum.rvtc, hv::vssum.rvsa};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], 0.5 * f[i], 1e-6) << 25 + i;
}

// Hand-made inputs: revision weights that vanish, one period a year, the
// finite-sample figures.
TEST_F(Sigsub, EdgeCases) {
  hv::Errvec vf{};
  vf[0] = 0.2, vf[1] = 0.5;
  hv::Sgsin a;
  a.mq = 12, a.nf = 24, a.noserie = 1, a.seasin = 12;
  a.vftc = vf.data(), a.vfsa = vf.data();
  a.unit = out.unit();
  a.levels = levels;
  // No revision: the total error is the final one, no convergence.
  hv::sigsub(a);
  const hv::Sgsrec& g = hv::sgsrec;
  EXPECT_DOUBLE_EQ(g.vttc[0], 0.2);
  EXPECT_DOUBLE_EQ(g.vttc[1], 0.5);
  EXPECT_DOUBLE_EQ(g.vtsa[1], 0.5);
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(g.cvtc[static_cast<std::size_t>(y)], 0.0);
  EXPECT_EQ(hv::vssum.cv1sa, 0.0);
  EXPECT_EQ(g.pcsea, 0.0);
  EXPECT_DOUBLE_EQ(hv::sestor.setc[hv::sek(-24)], std::sqrt(0.2));
  EXPECT_DOUBLE_EQ(hv::sestor.srtc[hv::sek(24)], 0.0);

  // mq 1: one weight a year; weights 0.5 at lags -1, -2 and 0.3 at lag 0.
  hv::sgsrst();
  hvtest::Capture o1(53);
  a.unit = o1.unit();
  a.mq = 1, a.nf = 8, a.seasin = 2;
  hv::Sgsrec& h = hv::sgsrec;
  for (hv::Wrvec* w : {&h.wrtc, &h.wrsa, &h.wrs}) {
    (*w)[hv::PVNCW] = 0.5;      // lag -1
    (*w)[hv::PVNCW - 1] = 0.5;  // lag -2
    (*w)[hv::PVNCW + 1] = 0.3;  // lag 0
  }
  h.vrtc[0] = h.vrsa[0] = 0.5;
  h.vrtc[1] = h.vrsa[1] = 0.5;  // 0.5 0.5 / 0.5
  hv::sigsub(a);
  // Total: 0.2 + 0.5; lag 1 (0.2 0.5 + 0.5 0.5) / 0.7.
  EXPECT_DOUBLE_EQ(h.vttc[0], 0.7);
  EXPECT_NEAR(h.vttc[1], 0.35 / 0.7, 1e-15);
  // After one year 0.25 remains, after two none: 1 - sqrt(1/2), then 100.
  EXPECT_DOUBLE_EQ(h.rvtc[1], 0.25);
  EXPECT_EQ(h.rvtc[2], 0.0);
  EXPECT_NEAR(h.cvtc[1], (1.0 - std::sqrt(0.5)) * 100.0, 1e-12);
  EXPECT_DOUBLE_EQ(h.cvtc[2], 100.0);
  // Two rows ahead, C(0) = 0.5, C(1) = 0.59, and M = C(0): P = 0.
  EXPECT_DOUBLE_EQ(h.csea[0], 0.5);
  EXPECT_DOUBLE_EQ(h.csea[1], 0.59);
  EXPECT_DOUBLE_EQ(h.pcsea, 0.0);
  const std::string t = o1.text();
  EXPECT_NE(t.find("\n       1" + std::string(14, ' ') + "   0.500"), std::string::npos) << t;
  EXPECT_EQ(t.find("\n       2 "), std::string::npos) << t;
  EXPECT_NE(t.find("\n         1                0.5900"), std::string::npos) << t;
  EXPECT_EQ(t.find("\n         2    "), std::string::npos) << t;

  // With the finite-sample option the variances and percentages are the
  // diagnostics'.
  hv::sgsrst();
  hvtest::Capture o2(54);
  a.unit = o2.unit();
  a.mq = 12, a.nf = 24, a.finite = true;
  hv::Fsdrev& r = hv::fsdrev;
  r[1] = 0.211, r[2] = 0.322, r[34] = 0.111, r[35] = 0.122, r[37] = 0.100, r[38] = 0.200;
  for (int y = 1; y <= 5; ++y) {
    r[static_cast<std::size_t>(40 + 3 * (y - 1))] = 10.0 * y;      // SA
    r[static_cast<std::size_t>(41 + 3 * (y - 1))] = 10.0 * y + 1;  // trend-cycle
  }
  hv::sigsub(a);
  EXPECT_EQ(hv::sgsrec.cvsa[1], 10.0);
  EXPECT_EQ(hv::sgsrec.cvtc[5], 51.0);
  EXPECT_EQ(hv::vssum.cv5sa, 50.0);
  EXPECT_EQ(hv::vssum.cv1tc, 11.0);
  const std::string f = o2.text();
  EXPECT_NE(f.find("\n  FINAL ESTIMATION                0.122           0.111\n  ERROR (SEMI-INFINITE)\n\n"
                   "  REVISION IN CON-                0.200           0.100\n  CURRENT ERROR\n\n"
                   "  TOTAL ESTIMATION                0.322           0.211\n  ERROR (CONCURRENT\n  ESTIMATOR)\n"),
            std::string::npos)
      << f;
  EXPECT_EQ(f.find("ACF (LAG)"), std::string::npos);
}

}  // namespace

namespace {

// A series of nobs observations and nf forecasts with simple components:
// series t, trend-cycle t/2, SA t/2 + 1, seasonal 0.1 (-1)^t, transitory
// 0.01 t; revision weights 0.1 at lags -1..-30 and 0..29.
class Sigseries : public Sigsub {
 protected:
  void series(hv::Sgsin& a, int mq, int nobs, int nf) {
    n = nobs + nf;
    for (auto* v : {&x, &tc, &sa, &se, &tr, &ir}) v->assign(static_cast<std::size_t>(n + 1), 0.0);
    for (int t = 1; t <= n; ++t) {
      const auto i = static_cast<std::size_t>(t);
      x[i] = t, tc[i] = t / 2.0, sa[i] = t / 2.0 + 1.0, se[i] = (t % 2 ? -0.1 : 0.1), tr[i] = 0.01 * t;
    }
    hv::Sgsrec& g = hv::sgsrec;
    for (hv::Wrvec* w : {&g.wrtc, &g.wrsa, &g.wrs, &g.wrtr, &g.psi})
      for (int l = -30; l < 30; ++l) (*w)[static_cast<std::size_t>(hv::PVNCW + 1 + l)] = 0.1;
    vf.fill(0.0);
    vf[0] = 0.1;
    a.mq = mq, a.nobs = nobs, a.nf = nf, a.seasin = mq + 1, a.trnum = 1;
    a.vftc = vf.data(), a.vfsa = vf.data();
    a.xser = x.data(), a.tcmp = tc.data(), a.sacmp = sa.data(), a.scmp = se.data(), a.trcmp = tr.data();
    a.icmp = ir.data();
    a.unit = out.unit();
    a.levels = levels;
  }
  int n = 0;
  std::vector<double> x, tc, sa, se, tr, ir;
  hv::Errvec vf{};
};

int rows(const std::string& t, const std::string& from, const std::string& to, int k) {
  const auto b = t.find(from), e = t.find(to, b);
  const std::string s = t.substr(b, e - b);
  char buf[16];
  std::snprintf(buf, sizeof buf, "\n  %4d  ", k);
  return s.find(buf) != std::string::npos;
}

TEST_F(Sigseries, RecentRowsPerPeriod) {
  struct Case {
    int mq, nobs, nf, first;
  } cases[] = {{12, 60, 24, -24}, {4, 24, 8, -8}, {2, 24, 8, -8}, {1, 24, 8, -8}};
  for (const Case& c : cases) {
    SetUp();
    hv::Sgsin a;
    series(a, c.mq, c.nobs, c.nf);
    hvtest::Capture o(60);
    a.unit = o.unit();
    a.lam = 0;
    hv::sigsub(a);
    const std::string t = o.text();
    const std::string head = "\n             LOGS DECOMPOSITION OF THE SERIES: RECENT ESTIMATES\n";
    ASSERT_NE(t.find(head), std::string::npos) << c.mq;
    EXPECT_TRUE(rows(t, head, "STANDARD ERROR OF", c.first)) << c.mq;
    EXPECT_TRUE(rows(t, head, "STANDARD ERROR OF", 0)) << c.mq;
    EXPECT_FALSE(rows(t, head, "STANDARD ERROR OF", c.first - 1)) << c.mq;
    // The last forecast row, h = nf.
    const std::string fh = "FORECAST OF THE STOCHASTIC SERIES AND COMPONENTS (LOGS)";
    EXPECT_TRUE(rows(t, fh, " SEASONAL", c.nf)) << c.mq;
    EXPECT_FALSE(rows(t, fh, " SEASONAL", c.nf + 1)) << c.mq;
    EXPECT_EQ(nlevels, 1);
    const std::string means = c.mq == 1 ? "               COMPLETE PERIOD    LAST 12 OBSERVATIONS\n"
                                        : "               COMPLETE PERIOD    LAST THREE YEARS\n";
    EXPECT_NE(t.find("\n SAMPLE MEANS\n ------------\n\n" + means), std::string::npos) << c.mq << t;
    TearDown();
  }
}

TEST_F(Sigseries, RecentAndForecastFigures) {
  hv::Sgsin a;
  series(a, 12, 60, 24);
  a.lam = 1;
  hv::sigsub(a);
  const std::string t = out.text();
  EXPECT_NE(t.find("\n             ADDITIVE DECOMPOSITION OF THE SERIES: RECENT ESTIMATES\n"), std::string::npos);
  // k = 0: the weights of lags -1..-30 remain, 30 times 0.01: total
  // sqrt(0.1 + 0.3), revision sqrt(0.3).
  const hv::Sestor& s = hv::sestor;
  EXPECT_NEAR(s.setc[hv::sek(0)], std::sqrt(0.4), 1e-15);
  EXPECT_NEAR(s.srsa[hv::sek(-24)], std::sqrt(0.06), 1e-15);
  EXPECT_NEAR(s.srs[hv::sek(24)], std::sqrt(0.54), 1e-15);
  EXPECT_NEAR(s.sefx[24], std::sqrt(1.0 + 23 * 0.01), 1e-15);
  // Rows in 2x,i4,2x,g11.4,7x,g11.4,4x,g11.4,4x,g11.4,12x,g11.4,4x,g11.4,4x,g11.4
  // (G11.4: "  dd.dd    ", " 0.dddd    ", "  d.ddd    ").
  const std::string b4(4, ' ');
  EXPECT_EQ(rtrim(line(t, "     0 ")), "     0  " + std::string("  60.00    ") + "       " + "  30.00    " + b4 +
                                         " 0.6325    " + b4 + " 0.5477    " + std::string(12, ' ') + "  31.00    " +
                                         b4 + " 0.6325    " + b4 + " 0.5477");
  // h = 24: sefx sqrt(1.23); the revision variance 0.3 + 24 0.01; the SA
  // forecast is the trend-cycle's (no transitory AR).
  EXPECT_EQ(rtrim(line(t, "    24  ")), "    24  " + std::string("  84.00    ") + "  " + "  1.109    " + b4 +
                                          "  42.00    " + b4 + " 0.8000    " + b4 + " 0.7348    " +
                                          std::string(12, ' ') + "  42.00    " + b4 + " 0.8000    " + b4 + " 0.7348");
  // Sample means of 1..60 and of the last 36 observations.
  EXPECT_EQ(rtrim(line(t, " SERIES   ")), " SERIES          30.50            42.50");
  EXPECT_EQ(rtrim(line(t, " SEASONAL ")), " SEASONAL        0.000            0.000");
  // The forecasts go to the host; no transitory codes.
  EXPECT_TRUE(hv::vrnhas(hv::VF1133));
  EXPECT_EQ(hv::vrnres.rerr[1][1], 61.0);
  EXPECT_DOUBLE_EQ(hv::vrnres.rerr[2][2], std::sqrt(1.01));
  EXPECT_FALSE(hv::vrnhas(hv::VF1170));
  EXPECT_EQ(t.find("TRANS."), std::string::npos);
}

// The transitory in the tables and at the host, and the SA forecasts.
TEST_F(Sigseries, TransitoryAndSaForecasts) {
  struct Case {
    const char* name;
    double trvar;
    int trsw, trnum, seasin, tdstoc;
    bool shown, passed;
    double sa1;  // the first SA forecast (t = 61)
  } cases[] = {
      {"no transitory", 0.0, 0, 1, 13, 0, false, false, 30.5},
      {"transitory with AR, trsw 0", 0.1, 0, 2, 13, 0, true, false, 31.5},
      {"transitory estimated", 0.1, 1, 2, 13, 0, true, true, 31.5},
      {"tiny variance", 1e-11, 1, 2, 13, 0, false, false, 31.5},
      {"no seasonal", 0.0, 0, 1, 1, 0, false, false, 61.0},
      {"no seasonal, stochastic trading day", 0.1, 1, 2, 1, 1, true, true, 61.0 - 0.61},
  };
  for (const Case& c : cases) {
    SetUp();
    hv::Sgsin a;
    series(a, 12, 60, 24);
    a.trvar = c.trvar, a.trsw = c.trsw, a.trnum = c.trnum, a.seasin = c.seasin, a.tdstoc = c.tdstoc;
    hvtest::Capture o(60);
    a.unit = o.unit();
    a.lam = 1;
    hv::sigsub(a);
    const std::string t = o.text();
    EXPECT_EQ(t.find(" SEASONAL" + std::string(45, ' ') + "  TRANS.  ") != std::string::npos, c.shown) << c.name;
    EXPECT_EQ(t.find(" SEASONAL" + std::string(45, ' ') + "TRANS.") != std::string::npos, c.shown) << c.name;
    EXPECT_EQ(hv::vrnhas(hv::VF1170), c.passed) << c.name;
    EXPECT_EQ(hv::sgsrec.trest, c.passed) << c.name;
    EXPECT_DOUBLE_EQ(sa[61], c.sa1) << c.name;
    TearDown();
  }
}

// Printing off: the forecast stage runs only for a levels model or in
// several-series mode; nothing else changes.
TEST_F(Sigseries, ForecastStageWithPrintingOff) {
  struct Case {
    int lam, iter;
    bool runs;
  } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
  for (const Case& c : cases) {
    SetUp();
    hv::Sgsin a;
    series(a, 12, 60, 24);
    a.seasin = 1;
    a.out = 1, a.lam = c.lam, a.iter = c.iter;
    hvtest::Capture o(60);
    a.unit = o.unit();
    hv::sigsub(a);
    EXPECT_EQ(hv::vrnhas(hv::VF1133), c.runs) << c.lam << c.iter;
    EXPECT_EQ(hv::vrnhas(hv::VF1133 + 2), c.runs) << c.lam << c.iter;
    EXPECT_EQ(sa[61], c.runs ? 61.0 : 31.5) << c.lam << c.iter;
    EXPECT_EQ(o.text(), "");
    EXPECT_EQ(nlevels, 1);
    TearDown();
  }
}

// The verdicts of one call are never another's: a series whose test is
// skipped after one whose test ran has none.
TEST_F(Sigseries, VerdictsOfEachCall) {
  hv::Sgsin a;
  series(a, 12, 60, 24);
  a.out = 1;
  for (int t = 1; t <= n; ++t) se[static_cast<std::size_t>(t)] = 0.0;
  se[60 - 24] = 5.0;  // one historical t-value of 5 / sqrt(0.1)
  hv::sigsub(a);
  EXPECT_EQ(hv::sgsrec.vhist, -1);
  EXPECT_EQ(hv::sgsrec.vprel, 1);
  EXPECT_EQ(hv::vssum.sigsea, 1);
  a.seasin = 1;
  hv::sigsub(a);
  EXPECT_EQ(hv::sgsrec.vhist, hv::NOTSET);
  EXPECT_EQ(hv::sgsrec.vprel, hv::NOTSET);
  EXPECT_EQ(hv::sgsrec.vfcst, hv::NOTSET);
  EXPECT_EQ(hv::vssum.sigsea, 0);
  EXPECT_EQ(hv::vssum.nsigh, 0);
}

// Stage 10 is the levels stage on the error analysis's vectors: a log
// decomposition without bias correction comes back as exponentials, the
// series in levels from the series itself, and the final rate of growth
// from the final error (variance 0.1, no autocorrelation: 100 sqrt(0.2)).
TEST_F(Sigseries, LevelsStageRuns) {
  hv::Sgsin a;
  series(a, 12, 60, 24);
  a.out = 2;
  a.lam = 0;
  a.bias = 0;
  a.levels = nullptr;
  std::array<double, 121> f{};
  a.fx59 = a.fs59 = a.ft59 = f.data();
  hv::sigsub(a);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Sxlvl& l = hv::sxlvl;
  ASSERT_TRUE(l.done);
  EXPECT_EQ(l.nfc, 120);
  EXPECT_NEAR(l.tc[7], std::exp(3.5), 1e-12);
  EXPECT_NEAR(l.xl[7], std::exp(7.0), 1e-9);
  EXPECT_NEAR(l.se[7], 100.0 * std::exp(-0.1), 1e-12);
  EXPECT_NEAR(l.g.sgrtc[13], 100.0 * std::sqrt(0.2), 1e-12);
}

}  // namespace
