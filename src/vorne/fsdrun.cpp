/*
** The revision study of the finite-sample diagnostics: the error
** variances of the estimates at the last observation of the series when
** one to five more years of observations are at hand, and how much they
** fall.  Also the one definition of the module storage of the
** finite-sample matrices and of the error and revision variances.
*/
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "hvlimits.h"

#include "core/vecutl.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdtop.h"

namespace hv {

Fsdmat& fsdmat() {
  static Fsdmat m;
  return m;
}
HV_CONSTINIT Fsdrev fsdrev{};

namespace {

inline std::size_t ux(int i) { return static_cast<std::size_t>(i); }

// The autocovariances of the processes of the study, lags 0 .. l - 1.
struct Runacv {
  std::vector<double> u, v, ci, sa, ur;  // u, v, C + I, v + deltaN (C + I), u + deltaS (C + I)
  bool ok = false;                        // every component model stationary
};

// g of x + F (C + I) for the differencing f[1 .. k + 1]: gx(h) + sum over
// a, b of f(a) f(b) gci(h + a - b).
void addfrm(const std::vector<double>& gx, const std::vector<double>& gci, const std::vector<double>& f,
            int l, std::vector<double>& g) {
  const int k = static_cast<int>(f.size()) - 2;
  g.assign(ux(l), 0.0);
  for (int h = 0; h < l; ++h) {
    double t = gx[ux(h)];
    for (int a = 0; a <= k; ++a)
      for (int b = 0; b <= k; ++b) {
        const int lag = std::abs(h + a - b);
        t += f[ux(a + 1)] * f[ux(b + 1)] * gci[ux(lag)];
      }
    g[ux(h)] = t;
  }
}

void runacv(const Fsdmdl& mdl, int l, int d, Runacv& r) {
  const int lc = l + d + 1;
  std::vector<double> gs(ux(lc) + 1), gt(gs), gc(gs), af(gs);
  int es = 0, et = 0, ec = 0;
  auto cmp = [&](const Fsdcmp& c, std::vector<double>& acv, int& ierr) {
    armcov(fsdeg(c.ar), fsdeg(c.ma), lc, c.ar.data(), c.ma.data(), c.var, acv.data(), af.data(), ierr);
  };
  cmp(mdl.sea, gs, es);
  cmp(mdl.trn, gt, et);
  cmp(mdl.trs, gc, ec);
  r.ok = es == 0 && et == 0 && ec == 0;
  if (!r.ok) return;
  // armcov's gamma(k) at acv[k + 1].
  r.u.assign(gs.begin() + 1, gs.begin() + 1 + lc);
  r.v.assign(gt.begin() + 1, gt.begin() + 1 + lc);
  r.ci.assign(gc.begin() + 1, gc.begin() + 1 + lc);
  r.ci[0] += mdl.vi;
  addfrm(r.v, r.ci, mdl.deln, l, r.sa);
  addfrm(r.u, r.ci, mdl.dels, l, r.ur);
}

// Work space of the study (grown once).
struct Runwrk {
  Fsdtop a, b;
  Fsddif dif;
};
Runwrk& runwrk() {
  static Runwrk w;
  return w;
}

}  // namespace

void fsdrun(int ds, int dn, int n, int s, bool seasonal, const Fsdmdl& mdl, Fsdrev& rev) {
  assert(n <= PFSOBS && s >= 1 && s <= PFSSP);
  Runwrk& w = runwrk();
  Fsdpq pq;
  fsdpq(mdl, ds, dn, pq);
  // Omega needs the autocovariances to lag max(p, q) + p.
  int l = 0;
  for (const auto& [phi, q] : {std::pair{&pq.u, pq.qu}, std::pair{&pq.sa, pq.qsa}, std::pair{&pq.v, pq.qv},
                               std::pair{&pq.ur, pq.qur}}) {
    const int p = static_cast<int>(phi->size()) - 1;
    l = std::max(l, std::max(p, q) + p + 1);
  }
  Runacv g;
  runacv(mdl, l, ds + dn, g);
  for (int k = 1; k <= 5; ++k) {
    const int nk = n + k * s;
    fsdcov(ds, dn, nk, mdl.dels.data(), mdl.deln.data(), w.dif);
    // MS = DeltaS' Sigma_u^-1 DeltaS + DeltaN' Sigma_vSA^-1 DeltaN, MT =
    // DeltaN' Sigma_v^-1 DeltaN + DeltaS' Sigma_uR^-1 DeltaS; their
    // inverses' element (n, n).  Without a seasonal part MS^-1 is zero.
    bool oks = false, okt = false;
    double vs = 0.0, vt = 0.0;
    if (g.ok) {
      if (seasonal) {
        mktop(g.u.data(), l, nk - ds, pq.u, pq.qu, false, w.a);
        mktop(g.sa.data(), l, nk - dn, pq.sa, pq.qsa, false, w.b);
        oks = fspd(w.a) && fspd(w.b) && fsdinv(w.a, w.dif.ds, w.b, w.dif.dn, n, vs, nullptr);
      } else {
        oks = true;
      }
      mktop(g.v.data(), l, nk - dn, pq.v, pq.qv, false, w.a);
      mktop(g.ur.data(), l, nk - ds, pq.ur, pq.qur, false, w.b);
      okt = fspd(w.a) && fspd(w.b) && fsdinv(w.a, w.dif.dn, w.b, w.dif.ds, n, vt, nullptr);
    }
    if (!oks) vs = 0.0;
    if (!okt) vt = 0.0;
    const int p = 3 * k;
    rev[ux(p)] = 0.0;
    rev[ux(p + 1)] = vs;
    rev[ux(p + 2)] = vt;
    rev[ux(p + 15)] = 0.0;
    rev[ux(p + 16)] = oks ? rev[1] - vs : 0.0;
    rev[ux(p + 17)] = okt ? rev[2] - vt : 0.0;
  }
}

}  // namespace hv
