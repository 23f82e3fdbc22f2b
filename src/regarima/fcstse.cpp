/*
** fcstse and lnrmfc: forecasts of the estimated model and their standard
** errors in the transformed scale (see fcst.h).
**
** The forecast of every column of [X y] is its ARIMA prediction from its
** own past: the differencing-and-AR polynomial applied to the presample
** and earlier predictions, less the MA polynomial applied to the filter's
** innovations up to the origin.  Row h of D holds, per regressor, that
** prediction less the regressor's value, and in the series column the
** prediction of the series; the forecast is the series' prediction less
** the regression effect of D.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/fcst.h"
#include "regarima/lagply.h"
#include "util/numlib.h"

namespace hv {

namespace {

inline constexpr int PPSI = 480;       // dense psi weights
inline constexpr int PMAMUL = PORDER;  // terms of the MA product
inline constexpr int PBROWS = PLGMUL + PFCST;  // presample and forecast rows

// The product of factors f1..f2 of the model store as one slot list
// (c, l, k), slot 0 unused; false when it needs more than cap slots.
bool multiply(int f1, int f2, int cap, double* c, int* l, int& k) {
  const Rgmdsc& m = rgmdsc;
  k = 0;
  // Each factor's slots are written before they are read: no clearing.
  std::array<double, PLGMUL + 1> fc;
  std::array<int, PLGMUL + 1> fl;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = m.fptr[static_cast<std::size_t>(f - 1)];
    const int s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
    int nf = 0;
    for (int s = s1; s <= s2; ++s) {
      ++nf;
      fc[static_cast<std::size_t>(nf)] = rgmnum.armcof[static_cast<std::size_t>(s)];
      fl[static_cast<std::size_t>(nf)] = m.armlag[static_cast<std::size_t>(s)];
    }
    if (k == 0) {
      if (nf > cap) return false;
      for (int i = 1; i <= nf; ++i) {
        c[i] = fc[static_cast<std::size_t>(i)];
        l[i] = fl[static_cast<std::size_t>(i)];
      }
      k = nf;
    } else if (!lagmul(fc.data(), fl.data(), nf, c, l, k, cap, c, l, k)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void fcstse(int nobs, int nfc, double* fcst, double* se, double* regvar) {
  assert(nfc >= 1 && nfc <= PFCST);
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int ncxy = m.ncxy;
  assert(nobs + nfc <= r.nrxy);
  static std::array<double, PBROWS * (PB + 1) + 1> b;    // presample and forecast rows, then D

  // 1. The innovations of every column up to the origin, filtered in the
  // estimation's work area: its contents are dead once the estimation is
  // done, and its pages are those the estimation's filtered copy of the
  // same rows already took.  The filter's first pass reads the matrix
  // itself (no copy of it first); only the result rows are read below.
  double* const a = nlwrk.data();
  estend(nlwend, std::min(PNLWRK, (nobs + m.arord + m.maord) * ncxy));
  int nf = nobs, ierr = 0;
  armflt_from(r.regmat.data(), nobs, ncxy, false, false, a, nf, PFROWS, ierr);
  if (runctl.errflg) return;

  // 2. The differencing-and-AR product and the MA product.
  const int nar = m.kptr[2] - 1;  // factors of differencing and AR: 1 .. nar
  // The products' slots 1 .. kc and 1 .. km are written before they are
  // read (none when a product is refused): no clearing.
  std::array<double, PLGMUL + 1> c;
  std::array<int, PLGMUL + 1> l;
  int kc = 0;
  if (!multiply(1, nar, PLGMUL, c.data(), l.data(), kc)) kc = 0;
  std::array<double, PMAMUL + 1> th;
  std::array<int, PMAMUL + 1> ml;
  int km = 0;
  if (!multiply(m.kptr[2], m.kptr[3] - 1, PMAMUL, th.data(), ml.data(), km)) km = 0;

  // 3. Psi weights: the MA product divided by the AR-and-differencing one.
  // Only the weights 1 .. nfc are made and read: those are cleared.
  std::array<double, PPSI + 1> psi;
  std::fill_n(psi.begin() + 1, nfc, 0.0);
  psi[1] = 1.0;
  int nold = 1;
  for (int k = 1; k <= km; ++k) {
    const int lag = ml[static_cast<std::size_t>(k)];
    if (lag + 1 <= nfc) {
      psi[static_cast<std::size_t>(lag + 1)] = -th[static_cast<std::size_t>(k)];
      if (lag + 1 > nold) nold = lag + 1;
    }
  }
  plyexp(nold, r.armcof.data(), m.armlag.data(), m.fptr.data(), 1, nar, nfc, psi.data());

  // 4. Presample rows and forecast rows, the series unknown beyond the origin.
  const int pst = m.dford + m.arord;
  assert(pst <= PLGMUL);
  const int row0 = nobs - pst;  // rows row0+1 .. nobs+nfc
  for (int i = 1; i <= (pst + nfc) * ncxy; ++i)
    b[static_cast<std::size_t>(i)] = r.regmat[static_cast<std::size_t>(row0 * ncxy + i)];
  for (int h = 1; h <= nfc; ++h) b[static_cast<std::size_t>((pst + h) * ncxy)] = 0.0;

  // 5. The recursion over the forecast rows' elements, D in front of B.
  const int nfe = nf * ncxy;
  for (int e = 1; e <= nfc * ncxy; ++e) {
    const int t = pst * ncxy + e;
    double s = 0.0;
    for (int k = 1; k <= kc; ++k)
      s += c[static_cast<std::size_t>(k)] * b[static_cast<std::size_t>(t - l[static_cast<std::size_t>(k)] * ncxy)];
    for (int k = 1; k <= km; ++k) {
      const int idx = nfe + e - ml[static_cast<std::size_t>(k)] * ncxy;
      if (idx >= 1 && idx <= nfe) s -= th[static_cast<std::size_t>(k)] * a[idx];
    }
    const double d = s - b[static_cast<std::size_t>(t)];
    if (pst > 0) b[static_cast<std::size_t>(t)] = s;
    b[static_cast<std::size_t>(e)] = d;
  }

  // 6. The forecasts: the series' prediction less the regression effect.
  resid(b.data(), nfc, m.nb, ncxy, 1, m.nb, -1.0, r.regcof.data(), fcst);
  if (runctl.errflg) return;

  // 7. The estimated columns.
  int nr = m.nb;
  if (m.regset > 1)
    for (int j = 1; j <= m.nb; ++j)
      if (m.colfix[static_cast<std::size_t>(j)]) --nr;

  // 8. The error variances.
  std::array<double, PB + 1> d;  // 1 .. nr written before each solve
  double sumpsi = 0.0;
  for (int h = 1; h <= nfc; ++h) {
    double v = 0.0;
    if (nr > 0) {
      for (int j = 1; j <= nr; ++j) d[static_cast<std::size_t>(j)] = b[static_cast<std::size_t>((h - 1) * ncxy + j)];
      dppsl(r.xpxpk.data(), nr, d.data(), true);
      for (int j = 1; j <= nr; ++j) v += d[static_cast<std::size_t>(j)] * d[static_cast<std::size_t>(j)];
    }
    regvar[h] = r.sigsq * v;
    sumpsi += psi[static_cast<std::size_t>(h)] * psi[static_cast<std::size_t>(h)];
    se[h] = std::sqrt(r.sigsq * (v + sumpsi));
  }
}

void lnrmfc(int n, const double* x, const double* s, double* y, bool lexp) {
  for (int i = 1; i <= n; ++i) {
    y[i] = x[i] + s[i] * s[i] / 2.0;
    if (lexp) y[i] = std::exp(y[i]);
  }
}

}  // namespace hv
