// The canonical component models of the airline model: the figures of an
// independent factorisation of its components' spectra, the identities
// that tie the component models to the model's spectrum (lag by lag), and
// the report block of the models.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/cmpmdl.h"
#include "vorne/harmfn.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Poly = std::vector<double>;

Poly cgf(const Poly& p) {
  Poly c(p.size(), 0.0);
  for (std::size_t k = 0; k < p.size(); ++k)
    for (std::size_t j = 0; j + k < p.size(); ++j) c[k] += (k == 0 ? 1.0 : 2.0) * p[j] * p[j + k];
  return c;
}

// Product of two cosine series.
Poly smul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) {
      const double v = a[i] * b[j] / 2.0;
      c[i + j] += v;
      c[i > j ? i - j : j - i] += v;
    }
  return c;
}

// |p(e^{-i w})|^2 evaluated directly.
double sq(const Poly& p, double w) {
  std::complex<double> z = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) z += p[k] * std::polar(1.0, -w * static_cast<double>(k));
  return std::norm(z);
}

class Cmpmdl : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnstr.prtunt = out.unit();
    hv::vssum = hv::Vssum{};
    th.assign(14, 0.0);
    th[0] = 1.0;
    th[1] = -0.4;
    th[12] = -0.6;
    th[13] = 0.24;
    hv::harmfn(th.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 0, 0, 0, r);
    den = {t.data(), 3, s.data(), 12, c.data(), 1, t.data(), 3, th.data(), 14};
    flag = "OK";
    flag.resize(80, ' ');
  }
  void TearDown() override {
    hv::vrndrs();
    hv::vrnrst();
    MessageTest::TearDown();
  }
  Poly th;
  const Poly t = {1.0, -2.0, 1.0};
  const Poly s = Poly(12, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::Cmpden den{};
  std::string flag;
  hvtest::Capture out{51};
};

TEST_F(Cmpmdl, AirlineComponentModels) {
  int noadmiss = 0;
  bool diagsw = true;
  hv::Cmpmod m;
  ASSERT_EQ(hv::cmpmdl(noadmiss, 1, den, r, 0, false, "TRANSITORY", flag, diagsw, m), 0);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  ASSERT_EQ(m.ntht, 3);
  EXPECT_NEAR(m.tht[1], 0.0416195, 5e-6);
  EXPECT_NEAR(m.tht[2], -0.9583805, 5e-6);
  EXPECT_NEAR(m.vart, 0.0577305, 5e-6);
  EXPECT_NEAR(m.vars, 0.0442781, 5e-6);
  ASSERT_EQ(m.nthsa, 3);
  EXPECT_NEAR(m.thsa[1], -1.3672126, 5e-6);
  EXPECT_NEAR(m.thsa[2], 0.3918456, 5e-6);
  EXPECT_NEAR(m.varsa, 0.659217, 5e-6);
  EXPECT_EQ(m.varc, 0.0);

  // F = vu H + VT |thT|^2 S + VS |thS|^2 T, lag by lag.
  const Poly F = cgf(th), H = cgf({1.0, -1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0, 1.0});
  const Poly ths(m.ths.begin(), m.ths.begin() + m.nths), tht(m.tht.begin(), m.tht.begin() + m.ntht);
  const Poly a = smul(cgf(tht), cgf(s)), b = smul(cgf(ths), cgf(t));
  for (std::size_t k = 0; k < F.size(); ++k) {
    const double rhs = r.vu * H[k] + m.vart * (k < a.size() ? a[k] : 0.0) + m.vars * (k < b.size() ? b[k] : 0.0);
    EXPECT_NEAR(F[k], rhs, 1e-8) << k;
  }
  // VSA |thSA|^2 = vu |(1-B)^2|^2 + VT |thT|^2.
  const Poly thsa(m.thsa.begin(), m.thsa.begin() + m.nthsa);
  const Poly lhs = cgf(thsa), t2 = cgf(t), tt = cgf(tht);
  for (std::size_t k = 0; k < lhs.size(); ++k)
    EXPECT_NEAR(m.varsa * lhs[k], r.vu * t2[k] + m.vart * tt[k], 1e-8) << k;
  // Trend-cycle gain 1 at frequency 0: VT thT(1)^2 S(1)^2 = th(1)^2.
  const double th1 = 0.24, tt1 = 1.0 + m.tht[1] + m.tht[2];
  EXPECT_NEAR(m.vart * tt1 * tt1 * 144.0, th1 * th1, 1e-8);

  // The spectra on the grid against a direct evaluation of each model,
  // var |theta|^2 / |phi|^2 / (2 pi) at i pi / 300; no transitory.
  const double pi = std::acos(-1.0);
  for (int i : {1, 7, 25, 50, 150, 299, 300}) {
    const double w = i * pi / 300.0;
    const auto at = [&](const Poly& ma, const Poly& ar, double v) { return v * sq(ma, w) / sq(ar, w) / (2 * pi); };
    const std::size_t j = static_cast<std::size_t>(i);
    const auto near = [&](double got, double want) { EXPECT_NEAR(got, want, 1e-6 * want + 1e-10) << i; };
    near(m.spt[j], at(tht, t, m.vart));  // 0 at pi: thT has the root -1
    if (i % 25 != 0) {
      near(m.sps[j], at(ths, s, m.vars));  // S vanishes at k pi / 6
    }
    near(m.spsa[j], at(thsa, t, m.varsa));
    EXPECT_EQ(m.spc[j], 0.0);
  }
}

TEST_F(Cmpmdl, ReportBlock) {
  int noadmiss = 0;
  bool diagsw = true;
  hv::Cmpmod m;
  hv::cmpmdl(noadmiss, 0, den, r, 0, true, "TRANSITORY", flag, diagsw, m);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const std::string o = out.text();
  for (const char* l : {"\n      DERIVATION OF THE COMPONENT MODELS :  OK",
                        "\n" "                     MODELS FOR THE COMPONENTS\n",
                        "\n TREND-CYCLE NUMERATOR (MOVING AVERAGE POL.)\n    1.00000    0.04162   -0.95838\n",
                        "\n INNOV. VAR. (*)\n    0.057730\n", "\n VAR. (*)      0.31364\n",
                        "\nFACTORIZATION OF THE MA POLYN FOR THE COMPONENTS\n"})
    EXPECT_NE(o.find(l), std::string::npos) << l << "\n" << o;
}

// With out 1 the trend-cycle block is not printed, but its model reaches
// the host and its variance is tested as at out 0 (the saved component
// models keep it); the seasonal and later blocks are printed.
TEST_F(Cmpmdl, OutOneSkipsTheTrendBlock) {
  int noadmiss = 0;
  bool diagsw = true;
  hv::Cmpmod m;
  hv::vrnhst.vrnsum[hv::VS2003] = 0.0;
  hv::cmpmdl(noadmiss, 1, den, r, 0, true, "TRANSITORY", flag, diagsw, m);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const std::string o = out.text();
  EXPECT_EQ(o.find("TREND-CYCLE NUMERATOR"), std::string::npos);
  EXPECT_NE(o.find(" SEAS. NUMERATOR (MOVING AVERAGE POL.)"), std::string::npos);
  EXPECT_NEAR(hv::vrnhst.vrnsum[hv::VS2003], 0.057730, 5e-7);
  EXPECT_EQ(hv::vrnhst.vrnsum[hv::VS2003], m.vart);
  for (int lvl : {1, 2}) {
    m.vart = 1.5;
    hv::prtcmdl(lvl, flag, den, m, r.vu, 0, "TRANSITORY", diagsw);
    EXPECT_TRUE(hv::runctl.errflg) << lvl;
    EXPECT_NE(err.text().find("  The innovation variance of the trend is greater than one,\n"), std::string::npos)
        << err.text();
    hv::runctl.errflg = false;
  }
}

// A component variance above one stops the series.
TEST_F(Cmpmdl, VarianceAboveOne) {
  hv::Cmpmod m;
  int noadmiss = 0;
  bool diagsw = true;
  hv::cmpmdl(noadmiss, 1, den, r, 0, false, "TRANSITORY", flag, diagsw, m);
  m.vars = 1.2;
  hv::prtcmdl(1, flag, den, m, r.vu, 0, "TRANSITORY", diagsw);
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_NE(err.text().find("  The innovation variance of the seasonal is greater than one,\n"
                            "  an indication that the model is not suitable for signal extraction.\n"),
            std::string::npos)
      << err.text();
  hv::runctl.errflg = false;
  // A variance of exactly 1 passes.
  m.vars = 1.0;
  m.varsa = 1.0;
  hv::prtcmdl(1, flag, den, m, r.vu, 0, "TRANSITORY", diagsw);
  EXPECT_FALSE(hv::runctl.errflg);
}

// A decomposition that is not admissible, (1 - 0.4B)(1 + 0.3B^12) with
// d = bd = 1 (its irregular variance is negative, the independent figure
// of the decomposition tests): its models are printed under
// "NO ADMISSIBLE" and none of them reaches the host's results, while the
// same printer on the accepted path passes them.
TEST_F(Cmpmdl, NotAdmissibleModelsStayOffTheHost) {
  std::destroy_at(&hv::vrnres);
  std::construct_at(&hv::vrnres);
  Poly thn(14, 0.0);
  thn[0] = 1.0;
  thn[1] = -0.4;
  thn[12] = 0.3;
  thn[13] = -0.12;
  hv::Hrmres rn;
  hv::harmfn(thn.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 0, 0, 0, rn);
  ASSERT_LT(rn.vu, 0.0);
  EXPECT_NEAR(rn.vu, -0.092536, 5e-6);
  const hv::Cmpden dn{t.data(), 3, s.data(), 12, c.data(), 1, t.data(), 3, thn.data(), 14};
  bool diagsw = false;
  hv::Cmpmod m;
  hv::cmpmdi(0, dn, rn, 0, true, "TRANSITORY", flag, diagsw, m);
  EXPECT_EQ(flag, "NO ADMISSIBLE" + std::string(67, ' '));
  const std::string o = out.text();
  for (const char* l : {"\nFACTORIZATION OF THE MA POLYN FOR THE COMPONENTS\n",
                        "\n      DERIVATION OF THE COMPONENT MODELS :\n          \"NO ADMISSIBLE\"\n",
                        "\n TREND-CYCLE NUMERATOR (MOVING AVERAGE POL.)\n", "\n VAR. (*)     -0.09254\n"})
    EXPECT_NE(o.find(l), std::string::npos) << l << "\n" << o;
  EXPECT_GT(m.ntht, 1);
  for (double v : hv::vrnres.r2001) EXPECT_EQ(v, 0.0);
  for (double v : hv::vrnres.r2004) EXPECT_EQ(v, 0.0);
  for (double v : hv::vrnres.r2011) EXPECT_EQ(v, 0.0);
  // Without the print switch nothing of the models is printed.
  hv::runctl.errflg = false;
  const std::size_t n = out.text().size();
  hv::cmpmdi(0, dn, rn, 0, false, "TRANSITORY", flag, diagsw, m);
  EXPECT_EQ(out.text().find("MODELS FOR THE COMPONENTS", n), std::string::npos);
  // The accepted path's printer passes its models.
  hv::runctl.errflg = false;
  hv::harmfn(th.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 0, 0, 0, r);
  int noadmiss = 0;
  hv::cmpmdl(noadmiss, 0, den, r, 0, true, "TRANSITORY", flag, diagsw, m);
  EXPECT_NEAR(hv::vrnres.r2001[1], 1.0, 1e-12);
  EXPECT_NEAR(hv::vrnres.r2001[2], 0.0416195, 5e-6);
}

// The formula texts of the summary file for the airline: the trend-cycle
// line of its models, every power with its digits (the seasonal MA runs to
// B^11), lines closed before 130 characters, variances in the units of the
// series (sdinno 2: four times the model's).
TEST_F(Cmpmdl, FormulaTexts) {
  int noadmiss = 1;
  bool diagsw = false;
  hv::Cmpmod m;
  ASSERT_EQ(hv::cmpmdl(noadmiss, 1, den, r, 0, false, "TRANSITORY", flag, diagsw, m), 0);
  const Poly one = {1.0};
  const hv::Cmpfac f{one.data(), 1, one.data(), 1, one.data(), 1, one.data(), 1};
  std::string tc, se, sa, tr = "old", ir;
  hv::cmptxt(f, 1, 1, m, r.vu, 2.0, tc, se, sa, tr, ir);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(tc.rfind("(1-B)^2 p(t) = (1 + 0.04B - 0.96B^2) ap(t), ap(t)~N(0,", 0), 0u) << tc;
  EXPECT_EQ(tc.substr(tc.size() - 6), ") niid") << tc;
  EXPECT_EQ(sa.rfind("(1-B)^2 n(t) = (1 - 1.37B + 0.39B^2) an(t) an(t)~N(0,", 0), 0u) << sa;
  EXPECT_EQ(se.rfind(" S s(t) = (1 +", 0), 0u) << se;
  for (const char* p : {"B^10", "B^11"}) EXPECT_NE(se.find(p), std::string::npos) << p << "\n" << se;
  EXPECT_EQ(se.find('*'), std::string::npos) << se;
  EXPECT_NE(se.find('\n'), std::string::npos) << se;  // eleven terms do not fit one line
  for (const std::string* t : {&tc, &se, &sa})
    for (std::size_t b = 0; b <= t->size();) {
      const std::size_t e = std::min(t->find('\n', b), t->size());
      EXPECT_LE(e - b, 130u) << *t;
      b = e + 1;
    }
  EXPECT_TRUE(tr.empty());  // no transitory component
  EXPECT_EQ(ir.rfind("u(t) = N(0,  1.25456", 0), 0u) << ir;
}

// A transitory innovation variance below 1e-10: the note that the
// component can be ignored, with printing only.
TEST_F(Cmpmdl, VerySmallTransitoryVariance) {
  const Poly cd = {1.0, -0.5}, one = {1.0}, ma = {1.0, -0.3};
  const hv::Cmpden tr{one.data(), 1, one.data(), 1, cd.data(), 2, cd.data(), 2, ma.data(), 2};
  const double numc[1] = {1e-12};
  for (int noprt : {0, 1}) {
    SCOPED_TRACE(noprt);
    hvtest::Capture cap(52);
    hv::vrnstr.prtunt = cap.unit();
    hv::Cmpmod m;
    hv::mafact(noprt, flag, tr, nullptr, 0, nullptr, 0, numc, 1, 0, 0.5, 0, m);
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    EXPECT_LT(m.varc, 1e-10);
    EXPECT_EQ(cap.text().find(" Transitory innovation variance is very small.") != std::string::npos, noprt == 0)
        << cap.text();
  }
}

}  // namespace
