/*
** The finite-sample diagnostics driver: matrices, estimators, moment
** tests, gains, the error models of the SA and trend-cycle estimators, the
** revision standard errors of the last periods, the growth-rate errors and
** the revision study, in that order.
*/
#include "vorne/getdiag.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/vrndgn.h"
#include "vorne/fsdgrw.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdmom.h"
#include "vorne/fsdpol.h"
#include "vorne/gphtab.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnsml.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// A full-form polynomial of degree p as the finite-sample layout (slot 0
// unused, the coefficient of B^0 at 1).
std::vector<double> slot1(const double* a, int p) {
  std::vector<double> v(ix(p + 2), 0.0);
  for (int i = 0; i <= p; ++i) v[ix(i + 1)] = a[i];
  return v;
}

Fsdlag lags;  // the error models' autocovariances (module storage)

}  // namespace

int dgncmp(int s) { return lstper(vrnstr.nz, vrnstr.nper, vrnstr.nyer, s); }

void getdiag(int ds, int dn, int n, const double* y, int study, int method, const double* phis,
             int pphis, const double* dels, int pdels, const double* ths, int pths,
             const double* phit, int pphit, const double* deln, int pdeln, const double* tht,
             int ptht, const double* phic, int pphic, const double* thc, int pthc,
             const double* th, int pth, const double* thn, int pthn, const double* phn, int pphn,
             const double* thr, int pthr, const double* phr, int pphr, double vs, double vt,
             double vc, double vn, double vr, double vi, double sda, int s, const int* ord,
             int k0, const int* dif) {
  assert(n >= 1 && n <= PFSOBS && s >= 1 && s <= PFSSP && s <= PMOMLG);
  assert(pdels == ds && pdeln == dn && n > ds + dn);
  const int p = ord[0], q = ord[1], bp = ord[2], bq = ord[3];
  const int d = dif[0], bd = dif[1];
  if (d == 0 && bd == 0) {
    static constexpr const char* msg =
        "( ' *** No differencing provided, finite sample',                   ' diagnostic processing aborted. ***' )";
    if (runctl.sspst < SSPRUN && runctl.histst <= 3) wrtfmt(filpool.scrunt, msg);
    wrtfmt(iounit.errunt, msg);
    return;
  }

  Fsdmdl mdl;
  mdl.sea = {slot1(phis, pphis), slot1(ths, pths), vs};
  mdl.trn = {slot1(phit, pphit), slot1(tht, ptht), vt};
  mdl.trs = {slot1(phic, pphic), slot1(thc, pthc), vc};
  mdl.vi = vi;
  mdl.dels = slot1(dels, pdels);
  mdl.deln = slot1(deln, pdeln);

  Fsdmat& mat = fsdmat();
  fsdcov(ds, dn, n, mdl.dels.data(), mdl.deln.data(), mat.dif);
  const bool seasonal = bp + bq + bd > 0;
  // No inverse of a covariance matrix: every solve with one goes through
  // its banded factors.
  fsdsig(n, ds, dn, s, seasonal, true, Fsdwant{false, false, false, false, false}, mdl, mat.dif,
         mat.cov);
  fsderr(n, ds, dn, seasonal, y, mdl, mat.dif, mat.cov, mat.est, mat.ers, mat.ert);

  // Degrees-of-freedom ratio of the moment statistics.
  const int nd = n - d - s * bd, kk = p + q + bp + bq;
  const bool altered = vssum.mdlchg == 'Y' || vssum.mdlapx == 'Y';
  const double b = altered || method != 2 ? double(nd) / double(nd - p - s * bp - kk)
                                          : double(nd) / double(nd + k0 - kk);

  Fsdrev& rv = fsdrev;
  const bool oks = mat.ers.ok, okt = mat.ert.ok;
  rv[0] = 0.0;
  rv[1] = oks ? erat(mat.ers, n, n) : 0.0;
  rv[2] = okt ? erat(mat.ert, n, n) : 0.0;
  const int m = std::min(n, 60);
  std::array<double, 61> diags{}, diagt{};  // the last m diagonal elements, oldest first
  for (int i = 1; i <= m; ++i) {
    const int t = n - m + i;
    diags[ix(i)] = oks ? erat(mat.ers, t, t) : 0.0;
    diagt[ix(i)] = okt ? erat(mat.ert, t, t) : 0.0;
  }

  moment_tests(n, ds, dn, s, b, sda, y, mdl, mat.dif, mat.cov, mat.est);
  cmpgph(ds, dn, n, s, mat.dif.ds, mat.est.wsa, mat.est.wt);
  const int pos = dgncmp(s);
  rv[33] = 0.0;
  rv[36] = 0.0;

  // The error models of the SA series (signal: the seasonal, complement:
  // the nonseasonal part) and of the trend-cycle (signal: the trend-cycle,
  // complement: the non-trend part).  A signal or complement without
  // variance has none, but for a white-noise complement of the irregular.
  const double one = 1.0;
  Fsdlag& lg = lags;
  lg = Fsdlag{};
  auto model = [&](int col, const double* phi, int pphi, const double* dlt, int pdlt,
                   const double* ma, int pma, double vsig, const double* thx, int pthx,
                   const double* phx, int pphx, double vx, int pfin, int prev, int pvar) {
    std::vector<double> full(ix(pphi + pdlt + 1));
    int nf = 0;
    polmul(phi, pphi + 1, dlt, pdlt + 1, full.data(), nf);
    const std::size_t c = ix(col);
    if (fpeq(vsig, 0.0) || fpeq(vx, 0.0)) {
      if (fpeq(vsig, 0.0) || fpeq(vi, 0.0) || !fpeq(vc, 0.0)) {
        rv[ix(pfin)] = 0.0;
        rv[ix(prev)] = 0.0;
        return;
      }
      fsdpol(full.data(), nf - 1, &one, 0, ma, pma, &one, 0, th, pth, s, pos, vsig, vi, n - m,
             n + s - 1, lg.g0[c].data(), lg.g1[c].data(), lg.gs[c].data(), lg.gp[c].data());
    } else {
      fsdpol(full.data(), nf - 1, thx, pthx, ma, pma, phx, pphx, th, pth, s, pos, vsig, vx,
             n - m, n + s - 1, lg.g0[c].data(), lg.g1[c].data(), lg.gs[c].data(),
             lg.gp[c].data());
    }
    rv[ix(pfin)] = lg.g0[c][ix(m - 1)];
    rv[ix(prev)] = rv[ix(pvar)] - rv[ix(pfin)];
  };
  model(FLSA, phis, pphis, dels, pdels, ths, pths, vs, thn, pthn, phn, pphn, vn, 34, 37, 1);
  model(FLTRN, phit, pphit, deln, pdeln, tht, ptht, vt, thr, pthr, phr, pphr, vr, 35, 38, 2);

  // Revision standard errors of the last m periods.
  for (int i = 1; i <= m; ++i) {
    const double es = diags[ix(i)] - lg.g0[FLSA][ix(i - 1)];
    const double et = diagt[ix(i)] - lg.g0[FLTRN][ix(i - 1)];
    rv[ix(53 + i)] = rv[37] > 0.0 && es > 0.0 ? sda * std::sqrt(es) : 0.0;
    rv[ix(113 + i)] = rv[38] > 0.0 && et > 0.0 ? sda * std::sqrt(et) : 0.0;
  }

  dgcalc(n, ds, dn, s, pos, mdl, mat, lg, sda, fsdgrw);

  if (study == 0) {
    fsdrun(ds, dn, n, s, seasonal, mdl, rv);
    for (int k = 0; k <= 4; ++k)
      for (int j = 0; j <= 2; ++j) {
        const double v = rv[ix(36 + j)], r = rv[ix(18 + 3 * k + j)];
        double pct = 0.0;
        if (v > 0.0 && v >= r)
          pct = 100.0 * (1.0 - std::sqrt((v - r) / v));
        else if (std::fabs(v - r) < 1e-5)
          pct = 100.0;
        rv[ix(39 + 3 * k + j)] = pct;
      }
  }
}

}  // namespace hv
