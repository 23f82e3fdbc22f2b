/*
** Stage 5 of sigex: the crosscorrelations of the component estimators
** and of their estimates and the second-moment tests (sxcrs), then
** the finite-sample tables with the moment-test page (sxfstb) and the
** under- and over-estimation test of the finite-sample statistics
** (sxaltu).
**
** Every run takes the full computation (all 1101 weights, six pairs, 1000
** lags for the standard errors), whatever number of specifications the
** run holds, so that a series' results never depend on its neighbours.
**
** Invariant: the crosscorrelation store is cleared at the start of the
** stage; the estimate arrays stay 0 in a model-only run, the standard
** errors -1.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "util/lane2.h"
#include "vorne/altundovrtst.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

// GCC's predictive commoning carries the loads of one step into the
// registers of later steps (the factor a(i+k+2q) of step i is the one of
// q - 1 two steps on), which spills the accumulators of crvblk and costs
// more than the loads it saves: off for that loop.
#if defined(__GNUC__) && !defined(__clang__)
#define HV_NO_PCOM __attribute__((optimize("no-predictive-commoning")))
#else
#define HV_NO_PCOM
#endif

// estcrv's work array: the four weight vectors with each weight in both
// lanes, written over 1..nw before every read.
std::array<std::array<Lane2, PVPSN + 1>, 4> dup;

// The lags k .. k + L - 1 (L = 2 V) of one pair side by side: the L sums
// of each direction run in V two-lane accumulators over the window the L
// lags share, i = 1 .. nw - k - L + 1 (lane j of an up-accumulator adds
// a(i+k+j) b(i), of a down-accumulator a(i) b(i+k+j)); each lag then adds
// the terms only it reaches, in the order of i.  Every sum is thus formed
// term by term in the scalar order, and the independent chains keep the
// adder busy where one chain would wait on each addition.  ab and bb hold
// a(i) and b(i) in both lanes.
template <int V>
HV_NO_PCOM void crvblk(const double* a, const double* b, const Lane2* ab, const Lane2* bb, int nw,
                       int k, Ccfarr& r) {
  constexpr int L = 2 * V;
  Lane2 u[V] = {}, d[V] = {};
  const int m = nw - k - L + 1;
  for (int i = 1; i <= m; ++i) {
    const Lane2 bi = bb[i], ai = ab[i];
    const double* ak = a + i + k;
    const double* bk = b + i + k;
    for (int q = 0; q < V; ++q) u[q] += load2(ak + 2 * q) * bi;
    for (int q = 0; q < V; ++q) d[q] += ai * load2(bk + 2 * q);
  }
  double up[L], dn[L];
  for (int q = 0; q < V; ++q) {
    store2(up + 2 * q, u[q]);
    store2(dn + 2 * q, d[q]);
  }
  for (int j = 0; j < L; ++j) {
    const int l = k + j;
    for (int i = m + 1; i + l <= nw; ++i) {
      up[j] += a[i + l] * b[i];
      dn[j] += a[i] * b[i + l];
    }
    ccfat(r, l) = up[j];
    ccfat(r, -l) = dn[j];
  }
}

}  // namespace

void estcrv(const double* pt, const double* ps, const double* pc, const double* pu, int nw,
            double vt, double vs, double vc, double vi, Sxccf& s) {
  struct Pair {
    int arr;
    const double *a, *b;
    double va, vb;
  } const pairs[] = {
      {CCTSR, pt, ps, vt, vs}, {CCTIR, pt, pu, vt, vi}, {CCSIR, ps, pu, vs, vi},
      {CCTUR, pt, pc, vt, vc}, {CCSUR, ps, pc, vs, vc}, {CCUIR, pc, pu, vc, vi},
  };
  assert(nw >= 1 && nw <= PVPSN);
  // Each weight in both lanes, once for the six pairs.
  const double* const w[4] = {pt, ps, pc, pu};
  for (std::size_t q = 0; q < 4; ++q)
    for (int i = 1; i <= nw; ++i) dup[q][static_cast<std::size_t>(i)] = Lane2{w[q][i], w[q][i]};
  auto dupof = [&](const double* x) {
    std::size_t q = 0;
    while (w[q] != x) ++q;
    return dup[q].data();
  };
  for (const Pair& p : pairs) {
    Ccfarr& r = s.cc[static_cast<std::size_t>(p.arr)];
    r.fill(0.0);
    const int kmax = std::min(PVCCL, nw - 1);
    const Lane2 *ab = dupof(p.a), *bb = dupof(p.b);
    int k = 0;
    for (; !plain_kernels && k + 7 <= kmax; k += 8) crvblk<4>(p.a, p.b, ab, bb, nw, k, r);
    for (; k <= kmax; ++k) {
      double up = 0.0, dn = 0.0;
      for (int i = 1; i + k <= nw; ++i) {
        up += p.a[i + k] * p.b[i];
        dn += p.a[i] * p.b[i + k];
      }
      ccfat(r, k) = up;
      ccfat(r, -k) = dn;
    }
    // A pair with an estimator of zero variance keeps its covariances.
    const double prod = p.va * p.vb;
    if (prod > 0.0) {
      const double d = std::sqrt(prod);
      for (std::size_t i = 1; i < r.size(); ++i) r[i] /= d;
    }
  }
}

namespace {

// The stationary transformation u(1..nz-ndel+1) of an estimate e(1..nz) by
// its unit-root polynomial del(0..ndel-1); returns its length.
int statnr(const double* e, int nz, const double* del, int ndel, double* u) {
  const int n = nz - ndel + 1;
  for (int t = ndel; t <= nz; ++t) {
    double v = 0.0;
    for (int j = 0; j < ndel; ++j) v += del[j] * e[t - j];
    u[t - ndel + 1] = v;
  }
  return n;
}

}  // namespace

void sxcrs(Sxctx& c) {
  ccfrst();
  Sxccf& s = sxccf;
  const Sxdcm& x = sxdcm;
  const Sxest& e = sxest;
  const Wkmom& w = e.wkmom;
  const int u = vrnstr.prtunt;
  const int nz = vrnstr.nz;

  if (c.out == 0) {
    wrtfmt(u, "(//,'    For all components it should happen that :')");
    wrtfmt(u, "('        - Var(Component) > Var(Estimator)')");
    wrtfmt(u, "('        - Var(Estimator) close to Var(Estimate)',/)");
    wrtfmt(u, "(/,'    * If, for a component, Var(Estimator) >> Var(Estimate), there is UNDERESTIMATION')");
    wrtfmt(u, "('      of the component.',/)");
    wrtfmt(u, "('    * If Var(Estimator) << Var(Estimate), the component has been OVERESTIMATED.',/)");
  }

  // The estimators' crosscorrelations, from the weights of the stationary
  // estimators over their whole window.
  estcrv(e.psipst.data(), e.psisst.data(), e.psicst.data(), e.psiue.data(), PVPSN, w.est[WKTC][0],
         w.est[WKSE][0], w.est[WKTR][0], w.est[WKIR][0], s);
  if (c.noserie == 1) return;

  // The estimates' crosscorrelations at lags -mq..mq.
  const bool t = x.ntc >= 2, se = x.nse >= 2,
             tr = x.cm.varc > 1e-10 && (x.ntr >= 2 || x.hr.trsw >= 1);
  std::array<double, PVSER + 1> ut{}, us{}, uc{};  // the stationary estimates
  const int nt = statnr(e.trend.data(), nz, x.tcum.data(), x.ntcum, ut.data());
  const int ns = statnr(e.seas.data(), nz, x.seum.data(), x.nseum, us.data());
  const int nc = statnr(e.trans.data(), nz, x.trum.data(), x.ntrum, uc.data());
  const double* ir = e.irr.data();
  auto cc = [&](int arr) { return s.cc[static_cast<std::size_t>(arr)].data(); };
  if (t && se) estccr(ut.data(), us.data(), nt, ns, c.mq, cc(CCTSE));
  if (t && tr) estccr(ut.data(), uc.data(), nt, nc, c.mq, cc(CCTUE));
  if (t) estccr(ut.data(), ir, nt, nz, c.mq, cc(CCTIE));
  if (se && tr) estccr(us.data(), uc.data(), ns, nc, c.mq, cc(CCSUE));
  if (se) estccr(us.data(), ir, ns, nz, c.mq, cc(CCSIE));
  if (tr) estccr(uc.data(), ir, nc, nz, c.mq, cc(CCUIE));

  if (c.acfe >= 1 && momopn(momnam("ccfes.m"))) {
    auto at0 = [&s](int arr) { return ccfat(s.cc[static_cast<std::size_t>(arr)], 0); };
    wrtfmt(VUMOM, "(6(2x,g18.9))", at0(CCTSE), at0(CCSIE), at0(CCTIE), at0(CCSUE), at0(CCTUE),
           at0(CCUIE));
    vrncls(VUMOM);
  }

  // The standard errors of the estimators' lag-0 values.
  const int n = std::min(nz - x.nseum + 1, nz - x.ntcum);
  const std::array<const Ccfarr*, 6 + 1> r = {nullptr,         &s.cc[CCTSR], &s.cc[CCTUR], &s.cc[CCTIR],
                                              &s.cc[CCSUR],    &s.cc[CCSIR], &s.cc[CCUIR]};
  mom2cm(n, PVCCL, w.est[WKTC].data(), w.est[WKSE].data(), w.est[WKTR].data(), w.est[WKIR].data(), r,
         s.ccse.data(), x.hr.vu, x.cm.ntht, x.cm.nths, x.cm.nthc);
}

void sxfstb(Sxctx& c) {
  const Sxccf& s = sxccf;
  const Sxdcm& x = sxdcm;
  const Wkmom& w = sxest.wkmom;
  auto at0 = [&s](int arr) { return ccfat(s.cc[static_cast<std::size_t>(arr)], 0); };
  // The lag-0 values by pair: estimates, estimators.
  struct Pr {
    int p, est, estor;
  } const prs[] = {{MPTS, CCTSE, CCTSR}, {MPTU, CCTUE, CCTUR}, {MPTI, CCTIE, CCTIR},
                   {MPSU, CCSUE, CCSUR}, {MPSI, CCSIE, CCSIR}, {MPUI, CCUIE, CCUIR}};

  ccovar(x.nseum > 1);
  Ccsin in;
  for (const Pr& p : prs) {
    const auto k = static_cast<std::size_t>(p.p);
    in.ce[k] = at0(p.est);
    in.cr[k] = at0(p.estor);
    in.se[k] = s.ccse[k];
  }
  in.seas = x.nseum > 1;
  in.trsw = x.hr.trsw;
  in.noserie = c.noserie;
  in.ntrar = x.ntr;
  in.vtr = x.cm.varc;
  in.vi = x.hr.vu;
  in.nz = vrnstr.nz;
  in.trname = x.trname;
  ccstat(in);

  Mom2in m;
  const int slot[4 + 1] = {0, WKTC, WKSE, WKTR, WKIR};
  const auto q = static_cast<std::size_t>(c.mq);
  for (int k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const auto j = static_cast<std::size_t>(slot[k]);
    m.ev[i] = w.emp[j][0], m.rv[i] = w.est[j][0], m.sv[i] = w.se[j][0];
    m.e1[i] = w.emp[j][1], m.r1[i] = w.est[j][1], m.s1[i] = w.se[j][1];
    m.eq[i] = w.emp[j][q], m.rq[i] = w.est[j][q], m.sq[i] = w.se[j][q];
  }
  m.lc = x.cm.ntht;
  m.ls = x.cm.nths;
  m.lu = x.cm.nthc;
  m.vi = x.hr.vu;
  m.trname = x.trname;
  for (const Pr& p : prs) {
    const auto k = static_cast<std::size_t>(p.p);
    m.ce[k] = in.ce[k];
    m.cr[k] = in.cr[k];
    m.cse[k] = in.se[k];
  }
  prmom2(m);
}

void sxaltu(Sxctx& c) {
  if (!c.finite) {
    if (c.out == 0 || c.out == 2)
      wrtfmt(vrnstr.prtunt, "(////,2x,a)",
             std::string("OVER / UNDER ESTIMATION TESTS: not run; they need finite=yes in the vorne spec."));
    return;
  }
  altundovrtst(c.mq, c.out, sxdcm.ntc, sxdcm.nse);
}

}  // namespace hv
