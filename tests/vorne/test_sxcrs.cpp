// The crosscorrelations of the component estimators and the standard
// errors of the estimates (stages 5 and 7 of the signal extraction) on the
// airline model (0 1 1)(0 1 1), theta 0.4, Theta 0.6, decomposed in-process
// with its estimators formed (stages 1, 2 and the filters page).  The
// lag-0 crosscorrelations of the stationary estimators are checked against
// the integral of their cross-spectrum delta_a(z) delta_b(1/z) g_a g_b / g_x
// over the variances, computed here directly from the component models.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sxafix.h"
#include "core/runrec.h"
#include "vorne/estvrn.h"
#include "vorne/sigex.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using sxafix::at;
using sxafix::integ;

class Sxcrs : public sxafix::Airline {};

TEST_F(Sxcrs, EstimatorCrosscorrelationsOfTheAirline) {
  c.out = 2;
  hv::sxcrs(c);
  const hv::Sxdcm& x = hv::sxdcm;
  const hv::Cmpmod& m = x.cm;
  const double vi = x.hr.vu;
  // The stationary estimator of c is delta_c(B) (g_c / g_x) x, g_c = V_c
  // |th_c|^2 / |phi_c|^2, g_x = |th|^2 / |phi|^2; its lag-0 cross-
  // covariance with another is the integral of Re(h_a conj(h_b)) g_x.
  // Written with the unit roots cancelled (delta_c / phi_c = 1 / the
  // stationary factor; the airline has no transitory), with A = |th|^2,
  // T = V_t |th_t|^2, S = V_s |th_s|^2, Pt = |phi_t|^2, Ps = |phi_s|^2:
  //   tt = T^2 Ps / (A |st_t|^2), ss = S^2 Pt / (A |st_s|^2), ii = vi^2 Pt Ps / A,
  //   ts = Re(d_t conj d_s) T S / A, ti = Re(d_t) T vi Ps / A, si = Re(d_s) S vi Pt / A.
  auto A = [&](double w) { return std::norm(at(x.th, x.nth, w)); };
  auto T = [&](double w) { return m.vart * std::norm(at(m.tht, m.ntht, w)); };
  auto S = [&](double w) { return m.vars * std::norm(at(m.ths, m.nths, w)); };
  auto Pt = [&](double w) { return std::norm(at(x.tc, x.ntc, w)); };
  auto Ps = [&](double w) { return std::norm(at(x.se, x.nse, w)); };
  auto dt = [&](double w) { return at(x.tcum, x.ntcum, w); };
  auto ds = [&](double w) { return at(x.seum, x.nseum, w); };
  ASSERT_EQ(x.ntr, 1);
  const double vt = integ([&](double w) { return T(w) * T(w) * Ps(w) / (A(w) * std::norm(at(x.tcst, x.ntcst, w))); });
  const double vs = integ([&](double w) { return S(w) * S(w) * Pt(w) / (A(w) * std::norm(at(x.sest, x.nsest, w))); });
  const double vv = integ([&](double w) { return vi * vi * Pt(w) * Ps(w) / A(w); });
  const double cts = integ([&](double w) { return (dt(w) * std::conj(ds(w))).real() * T(w) * S(w) / A(w); });
  const double cti = integ([&](double w) { return dt(w).real() * T(w) * vi * Ps(w) / A(w); });
  const double csi = integ([&](double w) { return ds(w).real() * S(w) * vi * Pt(w) / A(w); });
  const hv::Sxccf& s = hv::sxccf;
  struct Case {
    const char* pair;
    int arr;
    double want, indep;
  } cases[] = {
      {"trend-cycle/seasonal", hv::CCTSR, -0.1203, cts / std::sqrt(vt * vs)},
      {"trend-cycle/irregular", hv::CCTIR, -0.1537, cti / std::sqrt(vt * vv)},
      {"seasonal/irregular", hv::CCSIR, 0.0531, csi / std::sqrt(vs * vv)},
  };
  for (const Case& k : cases) {
    const double r0 = hv::ccfat(s.cc[static_cast<std::size_t>(k.arr)], 0);
    EXPECT_NEAR(r0, k.indep, 1e-6) << k.pair;
    EXPECT_NEAR(r0, k.want, 5e-5) << k.pair;
  }
  // No transitory: its estimator arrays are 0; a model-only run leaves the
  // estimate arrays 0 and the standard errors -1.
  for (int a = 0; a < 12; ++a) {
    if (a == hv::CCTSR || a == hv::CCTIR || a == hv::CCSIR) continue;
    for (double v : s.cc[static_cast<std::size_t>(a)]) ASSERT_EQ(v, 0.0) << a;
  }
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(s.ccse[static_cast<std::size_t>(p)], -1.0) << p;
  // The window reaches the last lag of 1000 both ways.
  EXPECT_NE(hv::ccfat(s.cc[hv::CCTSR], 12), 0.0);
}

TEST(Estcrv, SumsOverTheWindowAndTheNormalisation) {
  // Window of three weights: a = (1, 2, 3), b = (4, 5, 6) (from slot 1).
  // Lag 1: a(2) b(1) + a(3) b(2) = 8 + 15; lag -1: a(1) b(2) + a(2) b(3) =
  // 5 + 12; lag 2: a(3) b(1) = 12, lag -2: a(1) b(3) = 6; lag 0: 32.
  const double a[4] = {0, 1, 2, 3}, b[4] = {0, 4, 5, 6}, z[4] = {};
  auto s = std::make_unique<hv::Sxccf>();
  struct Case {
    double va, vb, scale;  // variances of a and b; the divisor expected
  } cases[] = {{4.0, 9.0, 6.0}, {0.0, 9.0, 1.0}, {-1.0, 4.0, 1.0}};
  for (const Case& k : cases) {
    // a as the trend-cycle, b as the seasonal: array CCTSR.
    hv::estcrv(a, b, z, z, 3, k.va, k.vb, 1.0, 1.0, *s);
    const hv::Ccfarr& r = s->cc[hv::CCTSR];
    EXPECT_DOUBLE_EQ(hv::ccfat(r, 0), 32.0 / k.scale);
    EXPECT_DOUBLE_EQ(hv::ccfat(r, 1), 23.0 / k.scale);
    EXPECT_DOUBLE_EQ(hv::ccfat(r, -1), 17.0 / k.scale);
    EXPECT_DOUBLE_EQ(hv::ccfat(r, 2), 12.0 / k.scale);
    EXPECT_DOUBLE_EQ(hv::ccfat(r, -2), 6.0 / k.scale);
    EXPECT_EQ(hv::ccfat(r, 3), 0.0);
    EXPECT_EQ(hv::ccfat(r, -1000), 0.0);
  }
  // The pairs by array: b as the irregular against a as the seasonal.
  hv::estcrv(z, a, z, b, 3, 1.0, 1.0, 1.0, 1.0, *s);
  EXPECT_DOUBLE_EQ(hv::ccfat(s->cc[hv::CCSIR], 1), 23.0);
  EXPECT_EQ(hv::ccfat(s->cc[hv::CCTSR], 0), 0.0);
}

TEST(Estcrv, EverySumAsTheTermByTermLoop) {
  // Each lag's sums against the plain loop, bit for bit: weights spread
  // over many magnitudes and signs so that any other order of the terms
  // shows in the last bits.  Windows below one block of eight lags, of
  // exactly one block, of blocks with lags left over, and the full window
  // whose last lag (1000) is short of the window's end.
  const int maxw = hv::PVPSN;
  std::vector<double> w[4];
  for (int q = 0; q < 4; ++q) {
    w[q].assign(static_cast<std::size_t>(maxw + 1), 0.0);
    unsigned x = 12345u + 77u * static_cast<unsigned>(q);
    for (int i = 1; i <= maxw; ++i) {
      x = x * 1103515245u + 12345u;
      const double u = static_cast<double>((x >> 8) & 0xffff) / 65536.0 - 0.5;
      w[q][static_cast<std::size_t>(i)] = std::ldexp(u, static_cast<int>((x >> 24) % 40) - 20);
    }
  }
  const double* pt = w[0].data();
  const double* ps = w[1].data();
  const double* pc = w[2].data();
  const double* pu = w[3].data();
  struct Pr {
    int arr;
    const double *a, *b;
    double va, vb;
  };
  auto s = std::make_unique<hv::Sxccf>();
  auto want = std::make_unique<hv::Ccfarr>();
  for (int nw : {3, 8, 9, 16, 30, 1001, 1002, 1009, maxw}) {
    const double vt = 2.5, vs = 0.7, vc = 0.0, vi = 1.3;
    hv::estcrv(pt, ps, pc, pu, nw, vt, vs, vc, vi, *s);
    const Pr prs[] = {{hv::CCTSR, pt, ps, vt, vs}, {hv::CCTIR, pt, pu, vt, vi},
                      {hv::CCSIR, ps, pu, vs, vi}, {hv::CCTUR, pt, pc, vt, vc},
                      {hv::CCSUR, ps, pc, vs, vc}, {hv::CCUIR, pc, pu, vc, vi}};
    for (const Pr& p : prs) {
      want->fill(0.0);
      for (int k = 0; k <= std::min(hv::PVCCL, nw - 1); ++k) {
        double up = 0.0, dn = 0.0;
        for (int i = 1; i + k <= nw; ++i) {
          up += p.a[i + k] * p.b[i];
          dn += p.a[i] * p.b[i + k];
        }
        hv::ccfat(*want, k) = up;
        hv::ccfat(*want, -k) = dn;
      }
      if (p.va * p.vb > 0.0)
        for (std::size_t i = 1; i < want->size(); ++i) (*want)[i] /= std::sqrt(p.va * p.vb);
      const hv::Ccfarr& got = s->cc[static_cast<std::size_t>(p.arr)];
      for (int k = -hv::PVCCL; k <= hv::PVCCL; ++k)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(hv::ccfat(got, k)),
                  std::bit_cast<std::uint64_t>(hv::ccfat(*want, k)))
            << "nw " << nw << " array " << p.arr << " lag " << k << ": " << hv::ccfat(got, k)
            << " vs " << hv::ccfat(*want, k);
    }
  }
}

TEST_F(Sxcrs, ExplanationOnlyWithFullReport) {
  for (int lvl : {0, 1}) {
    fresh();
    c.out = lvl;
    hv::sxcrs(c);
    const std::string t = cap->text();
    const bool shown = t.find("    For all components it should happen that :\n"
                              "        - Var(Component) > Var(Estimator)\n"
                              "        - Var(Estimator) close to Var(Estimate)\n\n\n"
                              "    * If, for a component, Var(Estimator) >> Var(Estimate), there is "
                              "UNDERESTIMATION\n      of the component.\n\n"
                              "    * If Var(Estimator) << Var(Estimate), the component has been OVERESTIMATED.\n") !=
                       std::string::npos;
    EXPECT_EQ(shown, lvl == 0) << t;
  }
}

// A model-only run writes no "ccfes.m"; with a series it holds the build
// line and one line of the six lag-0 values of the estimates.
TEST_F(Sxcrs, CrosscorrelationFileOnlyWithASeries) {
  const std::filesystem::path d =
      std::filesystem::temp_directory_path() / ("halvo_ccf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d / "moments");
  const std::string dir = d.string() + "/";
  hv::vrnstr.outdir = dir;
  hv::vrnstr.outdir.resize(hv::PFILNM, ' ');
  hv::vrnstr.ldir = static_cast<int>(dir.size());
  c.acfe = 1;
  c.out = 2;
  hv::sxcrs(c);
  EXPECT_FALSE(std::filesystem::exists(d / "moments" / "ccfes.m"));

  // A series: a smooth trend with a seasonal pattern and a wiggle, its
  // estimates formed by the estimation stage.
  const int n = 144;
  hv::vrnstr.nz = n;
  std::array<double, hv::PVSER + 1> z{}, zr{};
  for (int t = 1; t <= n + 120; ++t)
    z[static_cast<std::size_t>(t)] = 0.01 * t + 0.1 * std::sin(2 * M_PI * t / 12.0) + 0.003 * std::sin(2.7 * t);
  for (int t = 1; t <= n + 120; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1)] - 0.01 * t;
  for (int t = 1; t <= n; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1 - t)];
  hv::vrnest.fcdone = true;
  hv::vrnest.nf = hv::vrnest.nb = 30;
  c.noserie = 0;
  c.x = z.data();
  c.cmps = zr.data();
  c.fh = 24;
  hv::wkest(c);
  hv::prwkfl(c);
  ASSERT_FALSE(hv::runctl.errflg);
  hv::sxcrs(c);
  std::ifstream f(d / "moments" / "ccfes.m");
  std::vector<std::string> l;
  for (std::string s; std::getline(f, s);) l.push_back(s);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].rfind("  *** Vorne Build date :", 0), 0u) << l[0];
  std::istringstream r(l[1]);
  const hv::Sxccf& s = hv::sxccf;
  for (int a : {hv::CCTSE, hv::CCSIE, hv::CCTIE, hv::CCSUE, hv::CCTUE, hv::CCUIE}) {
    double v = 0.0;
    ASSERT_TRUE(r >> v) << a;
    EXPECT_NEAR(v, hv::ccfat(s.cc[static_cast<std::size_t>(a)], 0), 1e-8) << a;
  }
  // Estimated with a trend-cycle, seasonal and irregular: those three
  // pairs are real crosscorrelations, the transitory ones 0.
  for (int a : {hv::CCTSE, hv::CCSIE, hv::CCTIE}) {
    const double v = hv::ccfat(s.cc[static_cast<std::size_t>(a)], 0);
    EXPECT_TRUE(v != 0.0 && std::fabs(v) <= 1.0) << a;
  }
  for (int a : {hv::CCSUE, hv::CCTUE, hv::CCUIE}) EXPECT_EQ(hv::ccfat(s.cc[static_cast<std::size_t>(a)], 0), 0.0);
  // mom2cm: the three pairs present have standard errors, n = min(144 -
  // 12 + 1, 144 - 3) = 133 observations; the others 0.
  EXPECT_GT(s.ccse[hv::MPTS], 0.0);
  EXPECT_GT(s.ccse[hv::MPTI], 0.0);
  EXPECT_GT(s.ccse[hv::MPSI], 0.0);
  for (int p : {hv::MPTU, hv::MPSU, hv::MPUI}) EXPECT_EQ(s.ccse[static_cast<std::size_t>(p)], 0.0);
  // Bartlett's sums over the estimators' moments divided by those 133
  // observations (not by the 141 of the trend-cycle's transformation).
  const hv::Wkmom& w = hv::sxest.wkmom;
  const std::array<const hv::Ccfarr*, 7> ra = {nullptr,        &s.cc[hv::CCTSR], &s.cc[hv::CCTUR], &s.cc[hv::CCTIR],
                                              &s.cc[hv::CCSUR], &s.cc[hv::CCSIR], &s.cc[hv::CCUIR]};
  double se133[7];
  hv::mom2cm(133, 1000, w.est[hv::WKTC].data(), w.est[hv::WKSE].data(), w.est[hv::WKTR].data(),
             w.est[hv::WKIR].data(), ra, se133, hv::sxdcm.hr.vu, hv::sxdcm.cm.ntht, hv::sxdcm.cm.nths,
             hv::sxdcm.cm.nthc);
  for (int p = 1; p <= 6; ++p) EXPECT_DOUBLE_EQ(s.ccse[static_cast<std::size_t>(p)], se133[p]) << p;
  std::filesystem::remove_all(d);
}

// ---------------------------------------------------------------------------
// Standard errors of the estimates

TEST(Sesrs, HalvesMirrorAndRevisionSums) {
  // Weights of lags -550 .. -1 in slots 1 .. 550: psi(550) (lag -1) = 0.5,
  // psi(549) (lag -2) = 0.3, the rest 0.  vf 0.04, sdinno 2.
  std::vector<double> psi(551, 0.0);
  psi[550] = 0.5;
  psi[549] = 0.3;
  struct Case {
    int n;
  } cases[] = {{10}, {11}, {1}, {2}, {1200}, {1201}};
  for (const Case& k : cases) {
    std::vector<double> se(static_cast<std::size_t>(k.n) + 1, -1.0), x(static_cast<std::size_t>(k.n) + 1, 0.0);
    hv::sesrs(se.data(), k.n, psi.data(), 0.04, 2.0, x.data(), 1);
    const int h = (k.n + 1) / 2;
    for (int t = 1; t <= k.n; ++t) {
      // Distance from the end; the first half mirrors the second.
      const int tt = t >= h ? t : k.n + 1 - t;
      const int m = k.n - tt;
      double r = 0.0;
      if (m < 1) r += 0.25;  // lag -1 still to come
      if (m < 2) r += 0.09;  // lag -2
      EXPECT_NEAR(se[static_cast<std::size_t>(t)], 2.0 * std::sqrt(0.04 + r), 1e-14) << k.n << " " << t;
    }
  }
  // A weight 550 periods ahead still counts at the last observation, and
  // not at the one before it.
  std::vector<double> far(551, 0.0);
  far[1] = 1.0;
  // (1200 observations: both in the second half.)
  std::vector<double> se(1201, 0.0), x(1201, 0.0);
  hv::sesrs(se.data(), 1200, far.data(), 0.0, 1.0, x.data(), 1);
  EXPECT_DOUBLE_EQ(se[1200], 1.0);
  EXPECT_DOUBLE_EQ(se[1200 - 549], 1.0);
  EXPECT_DOUBLE_EQ(se[1200 - 550], 0.0);
  // In logs: the SE of a level, (exp(x + 1.96 s) - exp(x - 1.96 s)) / 3.92;
  // a factor of 1 with s 0.01 gives 0.0100006 (1.00006 times 100).
  std::vector<double> zero(551, 0.0), s1(3, 0.0), l1(3, 0.0);
  hv::sesrs(s1.data(), 2, zero.data(), 1e-4, 1.0, l1.data(), 0);
  EXPECT_NEAR(100 * s1[2], 1.00006, 5e-6);
  EXPECT_NEAR(s1[2], (std::exp(0.0196) - std::exp(-0.0196)) / 3.92, 1e-15);
}

TEST_F(Sxcrs, StandardErrorsOfTheAirline) {
  // Levels, 144 observations, the final errors of the filters stage.
  hv::vrnstr.nz = 144;
  c.noserie = 0;
  c.lam = 1;
  c.out = 2;
  hv::sxfilt(c);
  // The concurrent filter's weight on the last observation is that of its
  // innovation in the final estimator (the psi-weight of lag 0).
  EXPECT_NEAR(hv::sxccf.cwtc[0], hv::psiat(hv::sxest.psiep, 0), 1e-9);
  EXPECT_NEAR(hv::sxccf.cwsa[0], hv::psiat(hv::sxest.psiea, 0), 1e-9);
  // The same at every output level: the saved tables take them whatever
  // the report prints.
  struct Case {
    int out;
    bool se, tr, tc, sa;
  } cases[] = {{0, true, false, true, true}, {1, true, false, true, true}, {2, true, false, true, true}};
  double se0 = 0.0;
  for (const Case& k : cases) {
    c.out = k.out;
    c.sdinno = 1.0;
    hv::sxster(c);
    const hv::Sxccf& s = hv::sxccf;
    EXPECT_EQ(s.hsese, k.se) << k.out;
    EXPECT_EQ(s.hsetr, k.tr) << k.out;
    EXPECT_EQ(s.hsetc, k.tc) << k.out;
    EXPECT_EQ(s.hsesa, k.sa) << k.out;
    if (k.tc) {
      EXPECT_NEAR(s.setc[144], 0.519056, 5e-7);
      EXPECT_NEAR(s.setc[143], 0.426855, 5e-7);
      EXPECT_NEAR(s.setc[72], 0.345703, 5e-7);
      EXPECT_DOUBLE_EQ(s.setc[1], s.setc[144]);
      EXPECT_NEAR(s.sesa[144], 0.451292, 5e-7);
    } else {
      EXPECT_EQ(s.setc[144], 0.0);
      EXPECT_EQ(s.sesa[144], 0.0);
    }
    if (!k.se) {
      EXPECT_EQ(s.sese[144], 0.0);
    } else if (k.out == 0) {
      se0 = s.sese[144];
      EXPECT_GT(se0, 0.0);
    } else {
      EXPECT_EQ(s.sese[144], se0) << k.out;
    }
  }
  // The innovation SD scales them; in logs the seasonal is in the units of
  // its factors: at an estimate of 0 (a factor of 100), 100 (exp(1.96 s) -
  // exp(-1.96 s)) / 3.92 of the levels' s.
  c.out = 0;
  c.sdinno = 1.0;
  hv::sxster(c);
  const double lev = hv::sxccf.sese[144];
  c.sdinno = 0.01;
  c.lam = 0;
  hv::sxster(c);
  const double s = 0.01 * lev;
  EXPECT_NEAR(hv::sxccf.sese[144], 100 * (std::exp(1.96 * s) - std::exp(-1.96 * s)) / 3.92, 1e-12);
  EXPECT_NEAR(hv::sxccf.setc[144], 0.01 * 0.519056 * 1.0, 1e-6);  // the estimate 0: a level of 1
}

}  // namespace
