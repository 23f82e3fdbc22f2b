/*
** The Levenberg-Marquardt search over the free ARMA coefficients: MINPACK
** lmdif, lmpar, fdjac2 and covar (contracts in estim.h), with the program's
** limits, counters, stationarity switch and printing, and putprm, which
** keeps the model's coefficients equal to the point the search stands on.
**
** Matrices are by columns, element (i, j) of fjac at fjac[i + (j-1)*ld];
** vectors are pointers to slot 0.  Every test of a real for zero is fpeq.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "util/numlib.h"

namespace hv {

void putprm(const double* x) {
  const Rgmdsc& m = rgmdsc;
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  int k = 0;
  for (int s = 1; s <= nslot; ++s)
    if (!m.armfix[static_cast<std::size_t>(s)]) rgmnum.armcof[static_cast<std::size_t>(s)] = x[++k];
}

/*
** fdjac2: the columns are independent, and with the exact likelihood each
** evaluation is mostly chains of dependent operations: two columns'
** evaluations run side by side (fcn2, the first into the caller's wb),
** each as it is alone, the second last as in the loop; where fcn2 cannot
** take them, one after the other.
*/
void fdjac2(Lmfcn fcn, Lmpair fcn2, int m, int n, double* x, const double* fvec, bool farg5,
            bool farg6, double* fjac, int ldfjac, int& iflag, double epsfcn, double* wa,
            double* wb, bool lstat) {
  const double eps = std::sqrt(std::max(epsfcn, dpmpar(1)));
  // The forward-difference step of a coefficient, and column j of the
  // differences from the residuals f at the stepped coefficients.
  auto step = [eps](double v) {
    const double h = eps * std::fabs(v);
    return fpeq(h, 0.0) ? eps : h;
  };
  auto column = [&](int j, const double* f, double h) {
    double* col = fjac + (j - 1) * ldfjac;
    for (int i = 1; i <= m; ++i) col[i] = (f[i] - fvec[i]) / h;
  };
  for (int j = 1; j <= n; ++j) {
    if (fcn2 != nullptr && !lstat && j < n && n <= PLAG && m <= PFROWS) {
      std::array<double, PLAG + 1> xa, xb;
      for (int k = 1; k <= n; ++k) xa[static_cast<std::size_t>(k)] = xb[static_cast<std::size_t>(k)] = x[k];
      const double ha = step(x[j]), hb = step(x[j + 1]);
      xa[static_cast<std::size_t>(j)] = x[j] + ha;
      xb[static_cast<std::size_t>(j + 1)] = x[j + 1] + hb;
      if (fcn2(xa.data(), xb.data(), wb, wa)) {
        column(j, wb, ha);
        column(j + 1, wa, hb);
        ++j;
        continue;
      }
    }
    const double temp = x[j];
    const double h = step(temp);
    x[j] = temp + h;
    int mm = m;
    fcn(mm, n, x, wa, farg5, farg6, iflag, lstat);
    if (iflag < 0) return;
    x[j] = temp;
    column(j, wa, h);
  }
}

void lmstep(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double delta, double& par, double* x, double* sdiag, double* wa1, double* wa2) {
  constexpr double p1 = 0.1, p001 = 0.001;
  const double dwarf = dpmpar(2);
  auto R = [r, ldr](int i, int j) -> double& { return r[i + (j - 1) * ldr]; };
  // The Gauss-Newton direction; a singular R gives a least-squares one.
  int nsing = n;
  for (int j = 1; j <= n; ++j) {
    wa1[j] = qtb[j];
    if (fpeq(R(j, j), 0.0) && nsing == n) nsing = j - 1;
    if (nsing < n) wa1[j] = 0.0;
  }
  for (int k = 1; k <= nsing; ++k) {
    const int j = nsing - k + 1;
    wa1[j] /= R(j, j);
    const double temp = wa1[j];
    for (int i = 1; i <= j - 1; ++i) wa1[i] -= R(i, j) * temp;
  }
  for (int j = 1; j <= n; ++j) x[ipvt[j]] = wa1[j];
  int iter = 0;
  for (int j = 1; j <= n; ++j) wa2[j] = diag[j] * x[j];
  double dxnorm = enorm(n, wa2);
  double fp = dxnorm - delta;
  if (fp > p1 * delta) {
    double parl = 0.0;
    if (nsing >= n) {
      for (int j = 1; j <= n; ++j) {
        const int l = ipvt[j];
        wa1[j] = diag[l] * (wa2[l] / dxnorm);
      }
      for (int j = 1; j <= n; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= j - 1; ++i) sum += R(i, j) * wa1[i];
        wa1[j] = (wa1[j] - sum) / R(j, j);
      }
      const double temp = enorm(n, wa1);
      parl = ((fp / delta) / temp) / temp;
    }
    for (int j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int i = 1; i <= j; ++i) sum += R(i, j) * qtb[i];
      wa1[j] = sum / diag[ipvt[j]];
    }
    const double gnorm = enorm(n, wa1);
    double paru = gnorm / delta;
    if (fpeq(paru, 0.0)) paru = dwarf / std::min(delta, p1);
    par = std::max(par, parl);
    par = std::min(par, paru);
    if (fpeq(par, 0.0)) par = gnorm / dxnorm;
    for (;;) {
      ++iter;
      if (fpeq(par, 0.0)) par = std::max(dwarf, p001 * paru);
      const double temp = std::sqrt(par);
      for (int j = 1; j <= n; ++j) wa1[j] = temp * diag[j];
      qrsolv(n, r, ldr, ipvt, wa1, qtb, x, sdiag, wa2);
      for (int j = 1; j <= n; ++j) wa2[j] = diag[j] * x[j];
      dxnorm = enorm(n, wa2);
      const double told = fp;
      fp = dxnorm - delta;
      if (std::fabs(fp) <= p1 * delta || (fpeq(parl, 0.0) && fp <= told && told < 0.0) ||
          iter == 10)
        break;
      for (int j = 1; j <= n; ++j) {
        const int l = ipvt[j];
        wa1[j] = diag[l] * (wa2[l] / dxnorm);
      }
      for (int j = 1; j <= n; ++j) {
        wa1[j] /= sdiag[j];
        const double t = wa1[j];
        for (int i = j + 1; i <= n; ++i) wa1[i] -= R(i, j) * t;
      }
      const double tn = enorm(n, wa1);
      const double parc = ((fp / delta) / tn) / tn;
      if (fp > 0.0) parl = std::max(parl, par);
      if (fp < 0.0) paru = std::min(paru, par);
      par = std::max(parl, par + parc);
    }
  }
  if (iter == 0) par = 0.0;
}

void covar(int n, double* r, int ldr, const int* ipvt, double tol, double* wa, int& status) {
  if (n <= 0) {
    status = NOTSET;
    return;
  }
  auto R = [r, ldr](int i, int j) -> double& { return r[i + (j - 1) * ldr]; };
  if (tol <= 0.0) tol = dpmpar(1);
  const double tolr = tol * std::fabs(R(1, 1));
  // The inverse of R in the full upper triangle, up to the rank l.
  int l = 0;
  for (int k = 1; k <= n; ++k) {
    if (std::fabs(R(k, k)) <= tolr) break;
    R(k, k) = 1.0 / R(k, k);
    for (int j = 1; j <= k - 1; ++j) {
      const double temp = R(k, k) * R(j, k);
      R(j, k) = 0.0;
      for (int i = 1; i <= j; ++i) R(i, k) -= temp * R(i, j);
    }
    l = k;
  }
  // (R'R)^-1 in the upper triangle.
  for (int k = 1; k <= l; ++k) {
    for (int j = 1; j <= k - 1; ++j) {
      const double temp = R(j, k);
      for (int i = 1; i <= j; ++i) R(i, j) += temp * R(i, k);
    }
    const double temp = R(k, k);
    for (int i = 1; i <= k; ++i) R(i, k) *= temp;
  }
  // The covariance in the original order, lower triangle and diagonal.
  for (int j = 1; j <= n; ++j) {
    const int jj = ipvt[j];
    const bool sing = j > l;
    for (int i = 1; i <= j; ++i) {
      if (sing) R(i, j) = 0.0;
      const int ii = ipvt[i];
      if (ii > jj) R(ii, jj) = R(i, j);
      if (ii < jj) R(jj, ii) = R(i, j);
    }
    wa[jj] = R(j, j);
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= j; ++i) R(i, j) = R(j, i);
    R(j, j) = wa[j];
  }
  status = l == n ? 0 : l >= 1 ? l : NOTSET;
}

/*
** lmfit: lmdif step for step.  The first iteration of a call is the one at
** which nlitr still has its value at entry; the published iteration count
** is nlitr - nlitr0 + 1.
*/
void lmfit(Lmfcn fcn, Lmpair fcn2, int m, int n, double* x, double* fvec, bool farg5,
           bool farg6, double ftol, double xtol, double gtol, int maxfev, double epsfcn,
           double* diag, int mode, double factor, int nprint, int& info, int& nlitr, int& nfev,
           double* fjac, int ldfjac, int* ipvt, double* qtf, double* wa1, double* wa2,
           double* wa3, double* wa4, double* wa5) {
  constexpr double p1 = 0.1, p5 = 0.5, p25 = 0.25, p75 = 0.75, p0001 = 1.0e-4;
  const double epsmch = dpmpar(1);
  auto F = [fjac, ldfjac](int i, int j) -> double& { return fjac[i + (j - 1) * ldfjac]; };
  info = 0;
  int iflag = 0;
  const int nlitr0 = nlitr, nfev0 = nfev;
  const long evlim = static_cast<long>(n + 1) * std::max(maxfev, 200);
  double ratio = 0.0;
  bool ok = n > 0 && m >= n && ldfjac >= m && ftol >= 0.0 && xtol >= 0.0 && gtol >= 0.0 &&
            maxfev >= 0 && factor > 0.0;
  if (ok && mode == 2)
    for (int j = 1; j <= n; ++j) ok = ok && diag[j] > 0.0;
  if (!ok) return;
  iflag = 1;
  fcn(m, n, x, fvec, farg5, farg6, iflag, false);
  ++nfev;
  if (iflag >= 0) {
    double fnorm = enorm(m, fvec);
    double par = 0.0, delta = 0.0, xnorm = 0.0;
    for (;;) {
      iflag = 2;
      fdjac2(fcn, fcn2, m, n, x, fvec, farg5, farg6, fjac, ldfjac, iflag, epsfcn, wa4, wa5,
             false);
      nfev += n;
      putprm(x);
      if (iflag < 0) break;
      if (nprint > 0 && nlitr != nlitr0) prtitr(fvec, m, x, n, "ARMA      ", nlitr, nfev);
      qrfac(m, n, fjac, ldfjac, true, ipvt, n, wa1, wa2, wa3);
      const bool first = nlitr == nlitr0;
      if (first) {
        if (mode != 2)
          for (int j = 1; j <= n; ++j) diag[j] = fpeq(wa2[j], 0.0) ? 1.0 : wa2[j];
        for (int j = 1; j <= n; ++j) wa3[j] = diag[j] * x[j];
        xnorm = enorm(n, wa3);
        delta = factor * xnorm;
        if (fpeq(delta, 0.0)) delta = factor;
      }
      // Q' fvec into qtf, the R diagonal back onto fjac.
      std::copy_n(fvec + 1, m, wa4 + 1);
      for (int j = 1; j <= n; ++j) {
        if (!fpeq(F(j, j), 0.0)) {
          double sum = 0.0;
          for (int i = j; i <= m; ++i) sum += F(i, j) * wa4[i];
          const double temp = -sum / F(j, j);
          for (int i = j; i <= m; ++i) wa4[i] += F(i, j) * temp;
        }
        F(j, j) = wa1[j];
        qtf[j] = wa4[j];
      }
      double gnorm = 0.0;
      if (!fpeq(fnorm, 0.0)) {
        for (int j = 1; j <= n; ++j) {
          const int l = ipvt[j];
          if (fpeq(wa2[l], 0.0)) continue;
          double sum = 0.0;
          for (int i = 1; i <= j; ++i) sum += F(i, j) * (qtf[i] / fnorm);
          gnorm = std::max(gnorm, std::fabs(sum / wa2[l]));
        }
      }
      if (gnorm <= gtol) info = 4;
      if (info != 0) break;
      if (mode != 2)
        for (int j = 1; j <= n; ++j) diag[j] = std::max(diag[j], wa2[j]);
      // The inner loop: trial steps until one is accepted or a test ends it.
      for (;;) {
        lmstep(n, fjac, ldfjac, ipvt, diag, qtf, delta, par, wa1, wa2, wa3, wa4);
        for (int j = 1; j <= n; ++j) {
          wa1[j] = -wa1[j];
          wa2[j] = x[j] + wa1[j];
          wa3[j] = diag[j] * wa1[j];
        }
        const double pnorm = enorm(n, wa3);
        if (nlitr == nlitr0) delta = std::min(delta, pnorm);
        iflag = 1;
        int mm = m;
        fcn(mm, n, wa2, wa4, farg5, farg6, iflag, true);
        ++nfev;
        if (iflag < 0) break;
        const double fnorm1 = enorm(m, wa4);
        double actred = -1.0;
        if (p1 * fnorm1 < fnorm) actred = 1.0 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
        for (int j = 1; j <= n; ++j) {
          wa3[j] = 0.0;
          const double temp = wa1[ipvt[j]];
          for (int i = 1; i <= j; ++i) wa3[i] += F(i, j) * temp;
        }
        const double temp1 = enorm(n, wa3) / fnorm;
        const double temp2 = (std::sqrt(par) * pnorm) / fnorm;
        const double prered = temp1 * temp1 + temp2 * temp2 / p5;
        const double dirder = -(temp1 * temp1 + temp2 * temp2);
        ratio = fpeq(prered, 0.0) ? 0.0 : actred / prered;
        if (ratio <= p25) {
          double temp = actred >= 0.0 ? p5 : p5 * dirder / (dirder + p5 * actred);
          if (p1 * fnorm1 >= fnorm || temp < p1) temp = p1;
          delta = temp * std::min(delta, pnorm / p1);
          par /= temp;
        } else if (fpeq(par, 0.0) || ratio >= p75) {
          delta = pnorm / p5;
          par *= p5;
        }
        if (ratio >= p0001) {
          for (int j = 1; j <= n; ++j) {
            x[j] = wa2[j];
            wa2[j] = diag[j] * x[j];
          }
          std::copy_n(wa4 + 1, m, fvec + 1);
          xnorm = enorm(n, wa2);
          fnorm = fnorm1;
          ++nlitr;
        } else {
          putprm(x);
        }
        if (std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0) info = 1;
        if (delta <= xtol * xnorm) info = 2;
        if (std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0 && info == 2) info = 3;
        if (info != 0) break;
        if (nfev - nfev0 >= evlim || (maxfev > 0 && nlitr >= maxfev)) info = 5;
        if (std::fabs(actred) <= epsmch && prered <= epsmch && p5 * ratio <= 1.0) info = 6;
        if (delta <= epsmch * xnorm) info = 7;
        if (gnorm <= epsmch) info = 8;
        if (info != 0) break;
        if (ratio >= p0001) break;
      }
      if (info != 0 || iflag < 0) break;
    }
  }
  if (iflag < 0) info = iflag;
  if (nprint > 0 && nlitr != nlitr0 && ratio >= p0001)
    prtitr(fvec, m, x, n, "ARMA      ", nlitr, nfev);
}

}  // namespace hv
