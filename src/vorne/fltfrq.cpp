/*
** Frequency response of filters (see wkest.h): of given weights (fltgph)
** and of a component's preliminary estimator derived in closed form from
** the component models (fltfrq).  Nothing is kept between calls; fltwrk
** is written before it is read.  fltfrq's grid is fixed, and the cosines
** and sines of its points are read from the tables built with the
** program (vrntab.h), each point's taken once for every polynomial the
** response evaluates there; fltgpj likewise takes each point's values
** once for all the filters it is given.
*/
#include <algorithm>
#include <cassert>
#include <cmath>
#include <complex>

#include "hvlimits.h"
#include "util/numlib.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrntab.h"
#include "vorne/wkest.h"

namespace hv {

Fltwrk fltwrk;

namespace {

constexpr double PI = 3.14159265358979323846;

// The argument of re + i im.
double phase(double re, double im) {
  if (re > 0.0) return std::atan(im / re);
  if (re < 0.0) return std::atan(im / re) + (im >= 0.0 ? PI : -PI);
  return im > 0.0 ? PI / 2.0 : -PI / 2.0;
}

// c(lam) = sum c(j) e^(-i j lam), j = 0..d, from cs(j) = cos(j lam) and
// sn(j) = sin(j lam).
std::complex<double> resp(const double* c, int d, const double* cs, const double* sn) {
  double re = 0.0, im = 0.0;
  for (int j = 0; j <= d; ++j) {
    re += c[j] * cs[j];
    im -= c[j] * sn[j];
  }
  return {re, im};
}

}  // namespace

void frqpnt(const double* frq, int i, int d, double* cs, double* sn) {
  assert(i >= 0 && i <= PVFRQ && d >= 0);
  const int nb = std::min(d, PVFTB);
  for (int j = 0; j <= nb; ++j) {
    const double* b = vrnfrt + j * PVFTBK;
    cs[j] = b[i];
    sn[j] = b[PVFRQ + 1 + i];
  }
  // The argument once, so that its cosine and sine are one library call
  // (the stores could otherwise change frq(i) for all the compiler knows).
  for (int j = nb + 1; j <= d; ++j) {
    const double x = j * frq[i];
    cs[j] = std::cos(x);
    sn[j] = std::sin(x);
  }
}

void fltgph(const double* w, int n, const double* lam, int nf, double* g2, double* ph, double* dl) {
  const Fltgp one{w, g2, ph, dl};
  fltgpj(&one, 1, n, lam, nf, false);
}

void fltgpj(const Fltgp* f, int nflt, int n, const double* lam, int nf, bool grid) {
  assert(nflt >= 1 && n >= 0 && n <= PLEN + 1 && (!grid || nf <= PVFRQ + 1));
  std::array<double, PLEN + 1> cs, sn;  // point i's cos(j lam(i)), sin(j lam(i)), j = 0..n-1
  for (int i = 1; i <= nf; ++i) {
    if (grid && n > 0) {
      frqpnt(lam + 1, i - 1, n - 1, cs.data(), sn.data());
    } else {
      for (int j = 0; j < n; ++j) {
        const double x = j * lam[i];
        cs[static_cast<std::size_t>(j)] = std::cos(x);
        sn[static_cast<std::size_t>(j)] = std::sin(x);
      }
    }
    for (int k = 0; k < nflt; ++k) {
      const double* w = f[k].w;
      double* const g2 = f[k].g2;
      double* const ph = f[k].ph;
      double re = 0.0, im = 0.0;
      for (int j = 0; j < n; ++j) {
        re += w[j] * cs[static_cast<std::size_t>(j)];
        im -= w[j] * sn[static_cast<std::size_t>(j)];
      }
      g2[i] = re * re + im * im;
      const bool zr = std::fabs(re) < 1e-10, zi = std::fabs(im) < 1e-10;
      if (zr && zi)
        ph[i] = -PI / 2.0;
      else if (zi)
        ph[i] = re > 0.0 ? 0.0 : PI;
      else if (zr)
        ph[i] = im > 0.0 ? PI / 2.0 : -PI / 2.0;
      else
        ph[i] = phase(re, im);
      f[k].dl[i] = lam[i] <= 1e-16 ? 0.0 : -ph[i] / lam[i];
    }
  }
}

int fltfrq(double* wts, double* g2, double* ph, double* dl, double* frq, double* fpart, int& nfp,
           int q, const double* th, int r, const double* phc, int pc, const double* thc, int m,
           double k, const double* phn, int u) {
  std::fill(wts, wts + PVFWT + 1, 0.0);
  std::fill(g2, g2 + PVFRQ + 1, 0.0);
  std::fill(ph, ph + PVFRQ + 1, 0.0);
  std::fill(dl, dl + PVFRQ + 1, 0.0);
  std::fill(frq, frq + PVFRQ + 1, 0.0);
  const int e = std::max(pc - 1, m + q);
  const int o = std::max(m + u - q, r);
  nfp = o;
  std::fill(fpart, fpart + o + 1, 0.0);
  const int n = o + e + 1;
  assert(q >= 0 && r >= 0 && pc >= 0 && m >= 0 && u >= 0);
  assert(n <= PVFSYS && m + u <= 300 && u + e <= 301);
  // R = phn(F) thc(B) thc(F) on the powers -300..300.
  std::array<double, 2 * 300 + 1> t{}, rr{};
  polcrs(thc, thc, m, m, t.data());
  lpmulf(phn, u, t.data(), m, m, m, rr.data(), 300, 300);
  // The system, row j + o + q for the power B^j, by columns from 1.
  Fltwrk& f = fltwrk;
  std::fill(f.a.begin(), f.a.begin() + PVFSYS * n + 1, 0.0);
  auto at = [&f](int row, int col) -> double& {
    return f.a[static_cast<std::size_t>(row + 1 + col * PVFSYS)];
  };
  for (int c = 0; c < o; ++c) {
    at(c, c) = 1.0;
    for (int d = 1; d <= pc; ++d) at(c + d, c) = phc[d];
  }
  for (int c = 0; c <= e; ++c) {
    at(o + c, o + c) = 1.0;
    for (int d = 1; d <= r; ++d) at(o + c - d, o + c) = th[d];
  }
  std::fill(f.b.begin(), f.b.end(), 0.0);
  for (int p = -(m + u); p <= m; ++p)
    f.b[static_cast<std::size_t>(o + q + p + 1)] = rr[static_cast<std::size_t>(p + 300)];
  int info = 0;
  dgefa(f.a.data(), PVFSYS, n, f.ipvt.data(), info);
  if (info != 0) return info;
  dgesl(f.a.data(), PVFSYS, n, f.ipvt.data(), f.b.data(), 0);
  const double* x = f.b.data() + 1;      // x(0..o-1)
  const double* y = f.b.data() + 1 + o;  // y(0..e)
  for (int j = 1; j <= o; ++j) fpart[j] = x[o - j];
  // Weights: k phn(B) y(B) / th(B), 1/th expanded over every lag kept
  // (a shorter expansion would leave the later weights without the tail
  // of a slowly decaying seasonal MA).
  std::array<double, PVFWT + 1> v{};
  v[0] = 1.0;
  for (int j = 1; j <= PVFWT; ++j) {
    double s = 0.0;
    for (int l = 1; l <= std::min(j, r); ++l) s -= th[l] * v[static_cast<std::size_t>(j - l)];
    v[static_cast<std::size_t>(j)] = s;
  }
  std::array<double, 302 + 1> py{};
  lpmulb(phn, u, y, e, py.data(), u + e);
  for (int j = 0; j <= PVFWT; ++j) {
    double s = 0.0;
    for (int i = 0; i <= std::min(j, u + e); ++i)
      s += py[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j - i)];
    wts[j] = k * s;
  }
  // The response on the grid, the shift e^(i q lam) being (cos(q lam),
  // sin(q lam)) of the point's values.
  frqgrd(frq);
  const int dmax = std::max(std::max(u, e), std::max(r, q));
  assert(dmax <= PVFSYS);
  std::array<double, PVFSYS + 1> cs, sn;  // point j's cos(l lam), sin(l lam), l = 0..dmax
  for (int j = 0; j <= PVFRQ; ++j) {
    const double lam = frq[j];
    frqpnt(frq, j, dmax, cs.data(), sn.data());
    const std::complex<double> shift(cs[static_cast<std::size_t>(q)], sn[static_cast<std::size_t>(q)]);
    const std::complex<double> h = resp(phn, u, cs.data(), sn.data()) * resp(y, e, cs.data(), sn.data()) *
                                   shift / resp(th, r, cs.data(), sn.data());
    double re = h.real(), im = h.imag();
    if (std::fabs(re) < 1e-10) re = 0.0;
    if (std::fabs(im) < 1e-10) im = 0.0;
    re *= k;
    im *= k;
    g2[j] = re * re + im * im;
    ph[j] = phase(re, im);
    dl[j] = j == 0 ? 0.0 : -ph[j] / lam;
  }
  return 0;
}

}  // namespace hv
