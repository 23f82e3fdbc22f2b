/*
** The models of the estimators of the long-term trend and of the cycle
** (sxcmp1, sxcmp2; see sxhand.h).  The two components of the split sit
** beside the other components of the model: the rest R of the series
** around the filtered component.  Multiplying the series' MA by the
** filter's MA writes the split's components, whose AR polynomials carry
** the filter's MA, as components of one series model.
**
** Nothing is kept between calls.
*/
#include <algorithm>
#include <array>
#include <cassert>

#include "core/runrec.h"
#include "vorne/cmpsto.h"
#include "vorne/sxhand.h"
#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

using Sred = std::array<double, PVSYS + 1>;

// Sign-reduced form s(1..n-1) of the full form f(0..n-1), f(0) = 1.
int sred(const double* f, int n, Sred& s) {
  assert(n >= 1 && n <= PVSYS);
  for (int k = 1; k < n; ++k) s[static_cast<std::size_t>(k)] = -f[k];
  return n - 1;
}

// The store of the other components of mode.
void others(int mode, const Hpoth& o, Cmpsto& st) {
  static constexpr double one[1] = {1.0};
  if (mode == 1 || mode == 2) addcmp(o.sear, o.nsear, o.sema, o.nsema, o.sevar, st);
  if (runctl.errflg || mode != 1) return;
  addcmp(one, 1, one, 1, o.vu, st);
  if (runctl.errflg) return;
  addcmp(o.trar, o.ntrar, o.trma, o.ntrma, o.trvar, st);
}

// The estimator of c against the rest r (full form, nr coefficients) in
// the series whose MA is ms (nms): weights, autocorrelations, variance of
// its model.
void estim(Hpcmp& c, const double* ms, int nms, const double* r, int nr, int nw) {
  Sred a{}, t{}, m{}, p{};
  const int na = sred(c.ar, c.nar, a), nt = sred(ms, nms, t), nm = sred(c.ma, c.nma, m),
            np = sred(r, nr, p);
  Sred ma{};
  std::array<double, PVSYS + 1> bnum{};
  int nma = 0, nb = 0;
  double vma = 0.0;
  std::array<double, 13 + 1> acf{};
  estmdl(a.data(), t.data(), na, nt, m.data(), p.data(), nm, np, c.var, c.w, nw, acf.data(),
         ma.data(), nma, vma, bnum.data(), nb);
  if (c.acf != nullptr) std::copy(acf.begin() + 1, acf.end(), c.acf + 1);
  std::array<double, 1> acov{}, acor{};
  double acov0 = 0.0;
  armacv(t.data(), ma.data(), nt, nma, 0, acov.data(), acor.data(), acov0, vma, 0);
  c.vest = acov0;
}

// r (full form, nr) times (1 - B)^k in place.
void difmul(double* r, int& nr, int k) {
  static constexpr double dif[2] = {1.0, -1.0};
  for (int i = 0; i < k; ++i) polmul(dif, 2, r, nr, r, nr);
}

// Both estimators against the rest r: c1's against r, c2's against r (1 -
// B)^ndif.
void both(const double* thx, int nthx, const double* th, Hpcmp& c1, Hpcmp& c2, int ndif, int nw,
          const double* r, int nr) {
  assert(ndif >= 0 && ndif <= 2 && nw >= 0 && nw <= PVHPW / 2);
  std::array<double, PVSYS + 3> ms{};
  int nms = 0;
  polmul(thx, nthx, th, 3, ms.data(), nms);
  estim(c1, ms.data(), nms, r, nr, nw);
  std::array<double, PVCMBP + 2> r2{};
  std::copy(r, r + nr, r2.begin());
  int nr2 = nr;
  difmul(r2.data(), nr2, ndif);
  estim(c2, ms.data(), nms, r2.data(), nr2, nw);
}

}  // namespace

void sxcmp1(int mode, const Hpoth& o, const double* thx, int nthx, const double* th, Hpcmp& c1,
            Hpcmp& c2, int ndif, int nw) {
  Cmpsto st;
  others(mode, o, st);
  if (runctl.errflg) return;
  std::array<double, PVCMBP> ar{}, ma{};
  int nar = 1, nma = 1;
  double var = 0.0, err = 0.0;
  cmbcmp(st, ar.data(), nar, ma.data(), nma, var, err);
  if (runctl.errflg) return;
  both(thx, nthx, th, c1, c2, ndif, nw, ar.data(), nar);
}

void sxcmp2(int mode, const Hpoth& o, const double* thx, int nthx, const double* th, Hpcmp& c1,
            Hpcmp& c2, int ndif, int nw, int& flag, double& v1, double& v2, double* rar,
            int& nrar) {
  Cmpsto base;
  others(mode, o, base);
  if (runctl.errflg) return;
  Cmpsto e1, e2;
  cpycmp(base, base.n, e1);
  cpycmp(base, base.n, e2);
  addcmp(c1.ar, c1.nar, c1.ma, c1.nma, c1.var, e1);
  if (runctl.errflg) return;
  addcmp(c2.ar, c2.nar, c2.ma, c2.nma, c2.var, e2);
  if (runctl.errflg) return;
  std::array<double, PVCMBP> ma{}, ar1{}, ma1{}, ar2{}, ma2{};
  int nma = 1, nar1 = 1, nma1 = 1, nar2 = 1, nma2 = 1;
  double var = 0.0, var1 = 0.0, var2 = 0.0, err = 0.0;
  cmbcmp(base, rar, nrar, ma.data(), nma, var, err);
  if (runctl.errflg) return;
  cmbcmp(e1, ar1.data(), nar1, ma1.data(), nma1, var1, err);
  if (runctl.errflg) return;
  cmbcmp(e2, ar2.data(), nar2, ma2.data(), nma2, var2, err);
  if (runctl.errflg) return;

  v1 = v2 = 0.0;
  if (flag == 0) {
    // The AR of both: (series MA times the filter's MA) times c2's AR.
    std::array<double, PVSYS + 3> ms{};
    int nms = 0;
    polmul(thx, nthx, th, 3, ms.data(), nms);
    std::array<double, 2 * PVSYS> arv{}, mv{};
    int narv = 0, nmv = 0;
    polmul(ms.data(), nms, c2.ar, c2.nar, arv.data(), narv);
    Sred a{}, m{};
    const int na = sred(arv.data(), narv, a);
    std::array<double, 1> acov{}, acor{};
    const auto variance = [&](const double* mc, int nmc, const double* mt, int nmt, double v) {
      if (nmt < 1) return 0.0;  // a table whose sum vanished: no variance
      polmul(mc, nmc, mt, nmt, mv.data(), nmv);
      const int nm = sred(mv.data(), nmv, m);
      double acov0 = 0.0;
      armacv(a.data(), m.data(), na, nm, 0, acov.data(), acor.data(), acov0, v, 0);
      return acov0;
    };
    v1 = variance(c1.ma, c1.nma, ma2.data(), nma2, c1.var * var2);
    v2 = variance(c2.ma, c2.nma, ma1.data(), nma1, c2.var * var1);
    if (v1 < 0.0 || v2 < 0.0) {
      v1 = v2 = 0.0;
      flag = 2;
    }
  }
  both(thx, nthx, th, c1, c2, ndif, nw, rar, nrar);
}

}  // namespace hv
