/*
** The moment statistics of the finite-sample diagnostics, formed from
** banded factors (vorne/fsdmom.cpp), against their dense forms
** (fsdref.h): over a table of component models (monthly and quarterly
** airline-type decompositions, AR factors in the seasonal and the
** trend-cycle, a transitory component, no seasonal part, a long series)
** every stored statistic and the estimators' covariances agree within
** 1e-9 relative.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fsdref.h"
#include "records/vrndgn.h"
#include "vorne/fsdgrw.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdmom.h"

namespace {

using namespace hv;

struct Model {
  const char* name;
  int s, n;
  std::vector<double> dels, deln;  // finite-sample layout (slot 0 unused)
  std::vector<double> phis, ths;
  double vs;
  std::vector<double> phit, tht;
  double vt;
  std::vector<double> phic, thc;
  double vc, vi;
};

std::vector<double> sum1(int s) {  // 1 + B + ... + B^(s-1)
  std::vector<double> v(static_cast<std::size_t>(s) + 1, 1.0);
  v[0] = 0.0;
  return v;
}

// A monthly seasonal MA of degree 11 whose weights fall off over the year.
const std::vector<double> THS12{0, 1, 0.93, 0.84, 0.74, 0.63, 0.51, 0.39, 0.27, 0.15, 0.04, -0.06, -0.15};

const Model MODELS[] = {
    {"monthly airline", 12, 192, sum1(12), {0, 1, -2, 1}, {0, 1}, THS12, 0.012, {0, 1}, {0, 1, 0.08, -0.92},
     0.045, {0, 1}, {0, 1}, 0.0, 0.31},
    {"quarterly airline", 4, 80, sum1(4), {0, 1, -2, 1}, {0, 1}, {0, 1, 0.55, 0.1, -0.4}, 0.021, {0, 1},
     {0, 1, 0.2, -0.8}, 0.06, {0, 1}, {0, 1}, 0.0, 0.25},
    {"AR factors", 12, 144, sum1(12), {0, 1, -1}, {0, 1, 0.35}, THS12, 0.015, {0, 1, -0.7}, {0, 1, 0.5},
     0.1, {0, 1}, {0, 1}, 0.0, 0.2},
    {"transitory component", 12, 120, sum1(12), {0, 1, -2, 1}, {0, 1}, THS12, 0.012, {0, 1},
     {0, 1, 0.08, -0.92}, 0.04, {0, 1, -0.5, 0.2}, {0, 1, 0.4}, 0.15, 0.22},
    {"no seasonal part", 4, 60, {0, 1}, {0, 1, -1}, {0, 1}, {0, 1}, 0.0, {0, 1}, {0, 1, 0.3}, 0.2, {0, 1},
     {0, 1}, 0.0, 0.4},
    {"long monthly series", 12, 360, sum1(12), {0, 1, -2, 1}, {0, 1}, THS12, 0.012, {0, 1},
     {0, 1, 0.08, -0.92}, 0.045, {0, 1, -0.6}, {0, 1}, 0.05, 0.31},
};

// A series of n values: trend, a seasonal pattern and a deterministic
// noise (a linear congruential sequence), the same at every run.
std::vector<double> series(int n, int s) {
  std::vector<double> y(static_cast<std::size_t>(n) + 1, 0.0);
  unsigned long long r = 12345;
  const double pi = std::acos(-1.0);
  for (int t = 1; t <= n; ++t) {
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    const double e = static_cast<double>(r >> 11) / 9007199254740992.0 - 0.5;
    y[static_cast<std::size_t>(t)] = 10 + 0.05 * t + 2 * std::cos(2 * pi * t / s) + std::sin(4 * pi * t / s) + e;
  }
  return y;
}

// |a - b| within tol relative to |b|, or to scale where b is smaller.
void near(double a, double b, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(std::fabs(b), scale)) << what << ": " << a << " vs " << b;
}

void nearmat(const Fsmat& a, const Fsmat& b, const char* what) {
  ASSERT_EQ(a.dim[1], b.dim[1]) << what;
  ASSERT_EQ(a.dim[2], b.dim[2]) << what;
  ASSERT_FALSE(fsempty(b)) << what;
  double big = 0.0, dif = 0.0;
  for (int j = 1; j <= a.dim[2]; ++j)
    for (int i = 1; i <= a.dim[1]; ++i) {
      big = std::max(big, std::fabs(fsat(b, i, j)));
      dif = std::max(dif, std::fabs(fsat(a, i, j) - fsat(b, i, j)));
    }
  EXPECT_LE(dif, 1e-9 * big) << what;
}

// The module's matrices with the full error covariances beside them.
struct Dense : Fsdmat {
  Fsmat msi, mti;
};

double maxabs(const Fsmat& a) {
  double x = 0.0;
  for (int j = 1; j <= a.dim[2]; ++j)
    for (int i = 1; i <= a.dim[1]; ++i) x = std::max(x, std::fabs(fsat(a, i, j)));
  return x;
}

Fsdmdl components(const Model& md) {
  Fsdmdl mdl;
  mdl.sea = {md.phis, md.ths, md.vs};
  mdl.trn = {md.phit, md.tht, md.vt};
  mdl.trs = {md.phic, md.thc, md.vc};
  mdl.vi = md.vi;
  mdl.dels = md.dels;
  mdl.deln = md.deln;
  return mdl;
}

void PrintTo(const Model& m, std::ostream* os) { *os << m.name; }

class Fsdcmp : public ::testing::TestWithParam<Model> {};

TEST_P(Fsdcmp, MomentStatisticsAgreeWithTheDenseForms) {
  const Model& md = GetParam();
  const Fsdmdl mdl = components(md);
  const int n = md.n, s = md.s, ds = fsdeg(mdl.dels), dn = fsdeg(mdl.deln);
  const std::vector<double> y = series(n, s);
  const bool seasonal = ds > 0;
  // The matrices and estimates twice: from the banded factors and from
  // the dense inverses.
  Fsdmat m;
  Dense r;
  fsdcov(ds, dn, n, mdl.dels.data(), mdl.deln.data(), m.dif);
  fsdsig(n, ds, dn, s, seasonal, true, Fsdwant{}, mdl, m.dif, m.cov);
  fsdcov(ds, dn, n, mdl.dels.data(), mdl.deln.data(), r.dif);
  fsdref::fsdsig(n, ds, dn, s, seasonal, true, Fsdwant{}, mdl, r.dif, r.cov);
  fsdref::fsderr(n, ds, dn, seasonal, y.data(), r.dif, r.cov, r.est, r.msi, r.mti);
  if (seasonal) nearmat(m.cov.sui, r.cov.sui, "Sigma_u^-1");
  nearmat(m.cov.svi, r.cov.svi, "Sigma_v^-1");
  nearmat(m.cov.suri, r.cov.suri, "Sigma_uR^-1");
  nearmat(m.cov.svsai, r.cov.svsai, "Sigma_vSA^-1");
  nearmat(m.cov.swi, r.cov.swi, "Sigma_W^-1");
  // The estimators take a row of an inverse for its column: each is
  // exactly symmetric.
  for (const Fsmat* v : {&m.cov.svi, &m.cov.suri, &m.cov.svsai, &m.cov.swi}) {
    int asym = 0;
    for (int j = 1; j <= v->dim[2]; ++j)
      for (int i = 1; i < j; ++i) asym += fsat(*v, i, j) != fsat(*v, j, i);
    EXPECT_EQ(asym, 0);
  }
  // The estimates as the diagnostics make them: without any inverse.
  fsdsig(n, ds, dn, s, seasonal, true, Fsdwant{false, false, false, false, false}, mdl, m.dif, m.cov);
  for (const Fsmat* v : {&m.cov.sui, &m.cov.svi, &m.cov.suri, &m.cov.svsai, &m.cov.swi}) EXPECT_TRUE(fsempty(*v));
  fsderr(n, ds, dn, seasonal, y.data(), mdl, m.dif, m.cov, m.est, m.ers, m.ert);
  // The error covariances of the estimates (MS^-1, MT^-1) from their
  // factored systems against the full inverses of the dense matrices:
  // the block of the last rows and columns, and E x for a vector that
  // reaches every row.
  for (const auto& [e, d, what] : {std::tuple{&m.ers, &r.msi, "MS^-1"}, std::tuple{&m.ert, &r.mti, "MT^-1"}}) {
    ASSERT_TRUE(e->ok) << what;
    ASSERT_EQ(d->dim[1], n) << what;
    const int t0 = n - std::min(n, 60) + 1;
    EXPECT_EQ(e->t0, t0);
    Fsmat blk;
    fsfit(blk, n - t0 + 1, n - t0 + 1);
    subblk(d->a.data(), d->dim.data(), t0, n, t0, n, blk.a.data(), blk.dim.data());
    if (e == &m.ers && !seasonal) {
      EXPECT_TRUE(e->zero);
      EXPECT_EQ(maxabs(e->blk), 0.0);
      continue;
    }
    nearmat(e->blk, blk, what);
    std::vector<double> x(y), ex(y);
    ersol(*e, ex.data());
    Fsmat xv, dx, gx;
    fsfit(xv, n, 1);
    xv.dim = {0, n, 1};
    for (int i = 1; i <= n; ++i) xv.a[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
    mul_ab(*d, xv, dx);
    fsfit(gx, n, 1);
    gx.dim = {0, n, 1};
    for (int i = 1; i <= n; ++i) gx.a[static_cast<std::size_t>(i)] = ex[static_cast<std::size_t>(i)];
    nearmat(gx, dx, what);
  }
  // Without a seasonal part there is no S^ to compare.
  if (seasonal) {
    nearmat(m.est.sh, r.est.sh, "S^");
    nearmat(m.est.ws, r.est.ws, "S weights");
  } else {
    EXPECT_TRUE(fsempty(m.est.sh));
  }
  for (const auto& [a, e, what] : {std::tuple{&m.est.th, &r.est.th, "T^"},
                                   std::tuple{&m.est.ci, &r.est.ci, "C^+I^"}, std::tuple{&m.est.wsa, &r.est.wsa, "SA weights"},
                                   std::tuple{&m.est.wt, &r.est.wt, "T weights"},
                                   std::tuple{&m.est.wci, &r.est.wci, "C+I weights"}})
    nearmat(*a, *e, what);

  // The growth rates' errors: every stored figure at every position of the
  // year, from the factored systems and from the full matrices, with
  // error models' autocovariances of a closed form (any values serve).
  Fsdlag lag;
  for (int c = 0; c < 2; ++c)
    for (std::size_t j = 0; j < lag.g0[0].size(); ++j) {
      lag.g0[static_cast<std::size_t>(c)][j] = 0.002 * (c + 1) / (1.0 + 0.01 * static_cast<double>(j));
      lag.g1[static_cast<std::size_t>(c)][j] = 0.7 * lag.g0[static_cast<std::size_t>(c)][j];
      lag.gs[static_cast<std::size_t>(c)][j] = 0.2 * lag.g0[static_cast<std::size_t>(c)][j];
      lag.gp[static_cast<std::size_t>(c)][j] = 0.4 * lag.g0[static_cast<std::size_t>(c)][j];
    }
  for (int pos : {1, s / 2, s}) {
    Fsdgrw got, ref;
    dgcalc(n, ds, dn, s, pos, mdl, m, lag, 0.7, got);
    fsdref::dgcalc(n, ds, dn, s, pos, r.dif, r.cov, r.msi, r.mti, lag, 0.7, ref);
    const std::string at = std::string(md.name) + " pos " + std::to_string(pos);
    EXPECT_EQ(got.k1, ref.k1);
    EXPECT_EQ(got.k2, ref.k2);
    // A table that is zero throughout would compare nothing: only the SA
    // series' revisions without a seasonal part (its error is 0) may be.
    auto cmp = [&](const double* a, const double* e, int len, const char* what, bool sa = false) {
      double big = 0.0;
      for (int i = 1; i <= len; ++i) big = std::max(big, std::fabs(e[i]));
      if (seasonal || !sa) {
        EXPECT_GT(big, 0.0) << at << " " << what;
      }
      for (int i = 1; i <= len; ++i) near(a[i], e[i], big, at + " " + what + " " + std::to_string(i));
    };
    cmp(got.r11.data(), ref.r11.data(), 6, "r11");
    cmp(got.r1s.data(), ref.r1s.data(), 6, "r1s");
    cmp(got.s11sa.data(), ref.s11sa.data(), ref.k1, "s11sa", true);
    cmp(got.s11t.data(), ref.s11t.data(), ref.k1, "s11t");
    cmp(got.s1ssa.data(), ref.s1ssa.data(), ref.k2, "s1ssa", true);
    cmp(got.s1st.data(), ref.s1st.data(), ref.k2, "s1st");
    cmp(got.acc.data(), ref.acc.data(), 2, "acc");
    cmp(got.cen.data(), ref.cen.data(), 12, "cen");
    cmp(got.fct.data(), ref.fct.data(), 9, "fct");
  }
  const double b = 1.08, sda = 0.7;

  Fsdest& ref = r.est;
  fsdref::vcv(r.dif, r.cov, ref);
  momtst = Momtst{};
  fsdres = Fsdres{};
  fsdref::moment_tests(n, ds, dn, s, b, sda, y.data(), r.dif, r.cov, ref);
  const Momtst mref = momtst;
  const Fsdres fref = fsdres;

  momtst = Momtst{};
  fsdres = Fsdres{};
  moment_tests(n, ds, dn, s, b, sda, y.data(), mdl, m.dif, m.cov, m.est);
  nearmat(m.est.vci, ref.vci, "vci");
  if (seasonal) nearmat(m.est.vs, ref.vs, "vs");
  nearmat(m.est.vt, ref.vt, "vt");
  nearmat(m.est.vsa, ref.vsa, "vsa");

  // Every stored statistic: moments in units of Var(a) (against the
  // largest moment of their kind), z-statistics against 1.
  const Momtst& t = momtst;
  for (int h : {0, 1, s})
    for (int c : {MTTRN, MTSA, MTSEA, MTIRR}) {
      const std::size_t hh = static_cast<std::size_t>(h), cc = static_cast<std::size_t>(c);
      const std::string at = std::string(md.name) + " lag " + std::to_string(h) + " component " + std::to_string(c);
      for (int v : {MTFULL, MTNOEN}) {
        const std::size_t vv = static_cast<std::size_t>(v);
        for (int k : {MTEXP, MTSAM}) {
          const std::size_t kk = static_cast<std::size_t>(k);
          near(t.mom[vv][cc][kk][hh], mref.mom[vv][cc][kk][hh], std::fabs(mref.mom[vv][cc][kk][0]) + 1e-300,
               at + " moment");
        }
        near(t.z[vv][cc][hh], mref.z[vv][cc][hh], 1.0, at + " z");
      }
      for (int k : {MTEXP, MTSAM}) {
        const std::size_t kk = static_cast<std::size_t>(k);
        near(t.wmom[cc][kk][hh], mref.wmom[cc][kk][hh], std::fabs(mref.wmom[cc][kk][0]) + 1e-300, at + " weighted");
      }
      near(t.wz[cc][hh], mref.wz[cc][hh], 1.0, at + " weighted z");
    }
  for (int p = CCSI; p <= CCTI; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    const std::string at = std::string(md.name) + " pair " + std::to_string(p);
    near(fsdres.sample[pp], fref.sample[pp], 1e-300, at + " sample");
    near(fsdres.expect[pp], fref.expect[pp], 1e-300, at + " expected");
    near(fsdres.var[pp], fref.var[pp], 1e-300, at + " variance");
    near(fsdres.z[pp], fref.z[pp], 1.0, at + " z");
  }
  // The table's models all reach every statistic but those they cannot
  // have: a reference that is zero throughout would compare nothing.
  EXPECT_NE(mref.mom[MTFULL][MTIRR][MTEXP][0], 0.0);
  EXPECT_NE(mref.wmom[MTTRN][MTEXP][1], 0.0);
  EXPECT_NE(fref.expect[CCTI], 0.0);
  if (seasonal) {
    EXPECT_NE(fref.var[CCSI], 0.0);
  }
}

TEST_P(Fsdcmp, RevisionStudyAgreesWithTheDenseForm) {
  const Model& md = GetParam();
  const Fsdmdl mdl = components(md);
  const int ds = fsdeg(mdl.dels), dn = fsdeg(mdl.deln);
  // The study's variances and their reductions from the variances of the
  // sample (any positive values serve).
  Fsdrev ref{}, got{};
  ref[1] = got[1] = 0.3;
  ref[2] = got[2] = 0.4;
  fsdref::fsdrun(ds, dn, md.n, md.s, ds > 0, mdl, ref);
  fsdrun(ds, dn, md.n, md.s, ds > 0, mdl, got);
  for (int p = 3; p <= 32; ++p) {
    const std::size_t pp = static_cast<std::size_t>(p);
    EXPECT_LE(std::fabs(got[pp] - ref[pp]), 1e-9 * std::fabs(ref[pp])) << md.name << " position " << p;
  }
  // Every variance of the table's models is formed and falls with more
  // years (the trend-cycle's at least; the SA series' with a seasonal part).
  for (int k = 1; k <= 5; ++k) {
    const std::size_t p = static_cast<std::size_t>(3 * k);
    EXPECT_GT(ref[p + 2], 0.0) << md.name << " " << k;
    if (ds > 0) {
      EXPECT_GT(ref[p + 1], 0.0) << md.name << " " << k;
    }
    if (k > 1) {
      EXPECT_LE(ref[p + 2], ref[p - 1] * (1 + 1e-12)) << md.name << " " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, Fsdcmp, ::testing::ValuesIn(MODELS), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

}  // namespace
