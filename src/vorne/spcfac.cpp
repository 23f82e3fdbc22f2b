/*
** Partial fractions of cosine-series ratios and the spectral factorisation
** of a covariance-generating function into an MA polynomial and its
** innovation variance.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <complex>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace hv {

void pfrsum(const double* d, int nd, int m, int n, double* col) {
  for (int i = 0; i < nd && i + m < n; ++i) col[i + m + 1] += d[i];
}

/*
** parfrc: the column of u(m) holds d2 times cos(mw) in the product rule of
** cosine series, d2(i) going to the terms i + m and |i - m|, halved; the
** column of v(m) likewise with d1.
*/
void parfrc(const double* num, const double* d1, int nd1, const double* d2, int nd2, double* u,
            int& nu, double* v, int& nv) {
  const int n = nd1 + nd2 - 2;
  assert(n <= PVPFR);
  nu = nd1 - 1;
  nv = nd2 - 1;
  if (n < 1) return;
  std::array<double, PVPFR * (PVPFR + 1) + 1> sys{};
  auto at = [&sys](int i, int j) -> double& { return sys[i + (j - 1) * PVPFR]; };
  // The sums go in before the differences: each row still receives its
  // terms in the order of i.
  auto column = [&](int col, int m, const double* d, int nd) {
    pfrsum(d, nd, m, n, &at(1, col) - 1);
    for (int i = 0; i < nd; ++i) at(std::abs(i - m) + 1, col) += d[i];
    for (int r = 1; r <= n; ++r) at(r, col) /= 2.0;
  };
  for (int m = 0; m < nu; ++m) column(m + 1, m, d2, nd2);
  for (int m = 0; m < nv; ++m) column(nu + m + 1, m, d1, nd1);
  for (int r = 1; r <= n; ++r) at(r, n + 1) = num[r - 1];
  mtxinv(sys.data(), n, 1, PVPFR);
  for (int m = 0; m < nu; ++m) u[m] = at(m + 1, n + 1);
  for (int m = 0; m < nv; ++m) v[m] = at(nu + m + 1, n + 1);
}

namespace {

// Argument in radians of a root as the factorisation takes it: pi/2 with
// the sign of the imaginary part near 0, else the angle with that sign.
double rtangle(double re, double im, double md) {
  if (md < 1e-8) return im < 0.0 ? -3.14159265358979 / 2.0 : 3.14159265358979 / 2.0;
  if (std::fabs(re / md) <= 1.0) {
    const double a = std::acos(re / md);
    return im < 0.0 ? -a : a;
  }
  return re < 0.0 ? 3.14159265358979 : 0.0;
}

}  // namespace

void spcfac(const double* a, int n, double* ma, int& nma, double& var, int unitopt, int prt,
            std::string_view title, int tlen, double& sqerr) {
  assert(n >= 1 && n <= PVFAC);
  constexpr int NZ = 2 * (PVFAC - 1);
  // 2 a(w) as a polynomial in x = 2 cos w: cos(kw) = C_k(x) / 2 with C_0 =
  // 2, C_1 = x, C_(k+1) = x C_k - C_(k-1); pc[j] the coefficient of x^j.
  std::array<std::array<double, PVFAC + 1>, 3> ck{};
  std::array<double, PVFAC + 1> pc{};
  ck[0][0] = 2.0;
  ck[1][1] = 1.0;
  for (int k = 0; k < n; ++k) {
    const std::array<double, PVFAC + 1>& cur = ck[k % 3];
    for (int j = 0; j <= k; ++j) pc[j] += a[k] * cur[j];
    if (k >= 1 && k + 1 < n) {
      std::array<double, PVFAC + 1>& nxt = ck[(k + 1) % 3];
      const std::array<double, PVFAC + 1>& prv = ck[(k - 1) % 3];
      nxt.fill(0.0);
      for (int j = 0; j <= k; ++j) nxt[j + 1] += cur[j];
      for (int j = 0; j <= k - 1; ++j) nxt[j] -= prv[j];
    }
  }

  // The roots x_j of P (n - 1 of them).
  std::array<double, PVFAC + 2> xr{}, xi{};
  if (n == 2) {
    xr[1] = -2.0 * a[0] / a[1];
  } else if (n > 2) {
    std::array<double, PVFAC + 1> c{};
    for (int i = 1; i <= n; ++i) c[i] = pc[n - i];
    std::array<double, PVFAC + 2> md{}, ag{}, pr{};
    polrts(c.data(), n, xr.data(), xi.data(), md.data(), ag.data(), pr.data(), 1, 0);
    if (runctl.errflg) return;
  }

  // Each x_j gives the pair z, 1/z of z^2 - x_j z + 1 = 0.
  std::array<double, NZ + 1> zr{}, zi{}, zm{}, za{}, zp{};
  std::array<std::string, NZ + 1> zt;
  int nz = 0;
  for (int j = 1; j <= n - 1; ++j) {
    std::complex<double> z[2];
    cxquad(-xr[j], -xi[j], z[0], z[1]);
    for (const std::complex<double>& zz : z) {
      ++nz;
      zr[nz] = zz.real();
      zi[nz] = zz.imag();
      zm[nz] = std::abs(zz);
      const double ang = rtangle(zr[nz], zi[nz], zm[nz]);
      zt[nz] = " -  ";
      if (std::fabs(zi[nz]) > 1e-5) {
        zp[nz] = 6.28318530717958 / ang;
      } else {
        zp[nz] = RTNOPR;
        if (zr[nz] < 0.0) zt[nz] = "2.0 ";
      }
      za[nz] = ang * 180.0 / 3.14159265358979;
    }
  }
  std::array<double, NZ + 1> dr{}, di{}, dm{}, da{}, dp{};
  std::array<std::string, NZ + 1> dt;
  std::array<int, NZ + 1> mult{};
  int nd = 0;
  rtdist(zr.data(), zi.data(), zm.data(), za.data(), zp.data(), zt.data(), nz, dr.data(), di.data(),
         dm.data(), da.data(), dp.data(), dt.data(), mult.data(), nd);
  std::array<double, NZ + 1> sr{}, si{}, sm{}, sa{}, sp{};
  std::array<std::string, NZ + 1> st;
  int ns = 0;
  rtsel(dr.data(), di.data(), dm.data(), da.data(), dp.data(), dt.data(), mult.data(), nd,
        sr.data(), si.data(), sm.data(), sa.data(), sp.data(), st.data(), ns);
  assert(ns <= n - 1);

  if (unitopt == 1) {
    for (int i = 1; i <= ns; ++i) {
      if (std::fabs(sm[i] - 1.0) < 1e-8) {
        const double f = vrnpar.xl / sm[i];
        sr[i] *= f;
        si[i] *= f;
        sm[i] = vrnpar.xl;
      }
    }
  }

  const int unit = vrnstr.prtunt;
  if (prt != 1) {
    if (tlen > 0) {
      wrtfmt(unit,
             "(//,5x,A,/,4x,                                               "
             "' ---------------------------------------------------------')",
             title.substr(0, static_cast<size_t>(tlen)));
    }
    wrtfmt(unit,
           "(                                                          3x,' REAL PART   ',"
           "' IMAGINARY PART','     MODULUS   ',            '     ARGUMENT','    PERIOD')");
    for (int i = 1; i <= ns; ++i) {
      if (si[i] < -1e-5) continue;
      if (rtnopr(sp[i])) {
        wrtfmt(unit, "(2x,f11.3,4x,f11.3,5x,f11.3,4x,f11.3,5x,a4)", sr[i], si[i], sm[i], sa[i],
               st[i]);
      } else {
        wrtfmt(unit, "(2x,f11.3,4x,f11.3,5x,f11.3,4x,f11.3,1x,f11.3)", sr[i], si[i], sm[i], sa[i],
               sp[i]);
      }
    }
  }

  // ma = (1 - r_1 B) ... (1 - r_ns B); the constant 1 when no root is kept.
  nma = ns + 1;
  std::array<std::complex<double>, NZ + 1> pm{};
  pm[0] = 1.0;
  for (int i = 1; i <= ns; ++i) {
    const std::complex<double> f[2] = {1.0, -std::complex<double>(sr[i], si[i])};
    cxpmul(pm.data(), f, i - 1, 1, pm.data());
  }
  for (int k = 0; k < nma; ++k) ma[k] = pm[k].real();
  double ss = 0.0;
  for (int k = 0; k < nma; ++k) ss += ma[k] * ma[k];
  var = a[0] / ss;

  std::array<double, NZ + 1> c{};
  int nc = 0;
  acgfml(ma, nma, ma, nma, c.data(), nc);
  sqerr = 0.0;
  for (int k = 0; k < nc; ++k) {
    const double e = var * c[k] - (k < n ? a[k] : 0.0);
    sqerr += e * e;
  }
  if (prt != 1) {
    if (nc != n) {
      wrtfmt(unit,
             "(                                                         /,' ',"
             "'THE LENGTH OF THE MA DOESN''T MATCH WITH THE ACF')");
    }
    wrtfmt(unit, "(/,5x,'TOTAL SQUARED ERROR=',d15.7)", sqerr);
  }
}

}  // namespace hv
