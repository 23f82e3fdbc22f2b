/*
** The module's root finder and its evaluation at a complex point.  The
** polynomial is kept normalised (coefficients near 1 in their geometric
** mean) and scaled so that one root at least lies in the unit disc before
** each search; the true roots are the scale times the roots found.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <complex>

#include "core/vecutl.h"
#include "util/numlib.h"
#include "vorne/vrnroot.h"

namespace hv {

Evlpnt evlpnt;

void evalp(const double* a, int n, double tol) {
  assert(n >= 4 && n <= PVRTC);
  const double x = evlpnt.x, y = evlpnt.y;
  const double s = 2.0 * x, q = x * x + y * y, r = std::sqrt(q);
  // b[j + 1] and c[j + 1] hold b_j and c_j, j = -1 .. n - 3.
  std::array<double, PVRTC + 1> b;
  std::array<double, PVRTC + 1> c;
  b[0] = 0.0;
  c[0] = 0.0;
  b[1] = a[1];
  c[1] = a[1];
  double e = 0.8 * std::fabs(a[1]);
  for (int j = 1; j <= n - 3; ++j) {
    const double bj = a[j + 1] + s * b[j] - q * (j >= 2 ? b[j - 1] : 0.0);
    b[j + 1] = bj;
    e = e * r + std::fabs(bj);
  }
  for (int j = 1; j <= n - 3; ++j) c[j + 1] = b[j + 1] + s * c[j] - q * (j >= 2 ? c[j - 1] : 0.0);
  const double bn3 = b[n - 2], bn4 = b[n - 3];
  const double cn3 = c[n - 2], cn4 = c[n - 3];
  const double bb = a[n - 1] + s * bn3 - q * bn4;
  const double aa = a[n] + x * bb - q * bn3;
  evlpnt.pr = aa;
  evlpnt.pi = y * bb;
  evlpnt.dr = bb - 2.0 * y * y * cn4;
  evlpnt.di = 2.0 * y * (cn3 - x * cn4);
  const double bound =
      10.0 * ((e * r + std::fabs(bb)) * r + std::fabs(aa)) - 8.0 * (std::fabs(bb) * r + std::fabs(aa)) +
      2.0 * std::fabs(x * bb);
  evlpnt.rnderr = tol * bound > std::sqrt(aa * aa + (y * bb) * (y * bb));
}

namespace {

// Normalise a[1..n] by the power of 2 nearest the geometric mean of its
// coefficients of magnitude 1e-5 or more.
void rtnorm(double* a, int n) {
  double sl = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(a[i]) >= 1e-5) sl += std::log(std::fabs(a[i]));
  }
  const int k = static_cast<int>(sl / (n * std::log(2.0)) + 0.5);
  for (int i = 1; i <= n; ++i) a[i] = std::ldexp(a[i], -k);
}

// True when every root of w[1..n] lies outside the unit circle by the
// reduction test; w is destroyed.
bool allout(double* w, int n) {
  std::array<double, PVRTC + 1> t;
  for (int j = 2; j <= n; ++j) {
    const int k = n - j + 2;
    if (fpeq(w[k], 0.0) || std::fabs(w[1] / w[k]) >= 1.0) return false;
    const double d = w[1] / w[k];
    for (int i = 1; i <= k - 1; ++i) t[i] = w[i + 1] - d * w[k - i];
    for (int i = 1; i <= k - 1; ++i) w[i] = t[i];
  }
  return true;
}

void evalat(const double* a, int n, double tol, std::complex<double> z) {
  evlpnt.x = z.real();
  evlpnt.y = z.imag();
  evalp(a, n, tol);
}

double sqmag(double u, double v) { return u * u + v * v; }

}  // namespace

void rtfind(double* a, int& n, double* re, double* im, double& tol, int& ifail) {
  const double eps = dpmpar(1);
  if (tol < eps) tol = eps;
  const double cap = std::sqrt(dpmpar(3));
  if (n < 2 || n > PVRTC) {
    ifail = 1;
    return;
  }
  while (n >= 2 && fpeq(a[n], 0.0)) {
    re[n - 1] = 0.0;
    im[n - 1] = 0.0;
    --n;
  }
  double m = 1.0;
  std::array<double, PVRTC + 1> w;
  std::array<double, PVRTC + 1> f;
  std::array<double, PVRTC + 1> b;
  for (;;) {
    rtnorm(a, n);
    if (n == 1) {
      ifail = 0;
      return;
    }
    if (n == 2) {
      re[1] = -(a[2] / a[1]) * m;
      im[1] = 0.0;
      n = 1;
      ifail = 0;
      return;
    }
    if (n == 3) {
      const double d = a[2] * a[2] - 4.0 * a[1] * a[3];
      if (d <= 0.0) {
        re[1] = re[2] = -(a[2] / (2.0 * a[1])) * m;
        im[1] = -(std::sqrt(-d) / (2.0 * a[1])) * m;
        im[2] = (std::sqrt(-d) / (2.0 * a[1])) * m;
      } else {
        im[1] = im[2] = 0.0;
        if (a[2] < 0.0) {
          re[1] = ((std::sqrt(d) - a[2]) / (2.0 * a[1])) * m;
        } else if (fpeq(a[2], 0.0)) {
          re[1] = -(std::sqrt(d) / (2.0 * a[1])) * m;
        } else {
          re[1] = ((-a[2] - std::sqrt(d)) / (2.0 * a[1])) * m;
        }
        re[2] = a[3] * m * m / (a[1] * re[1]);
      }
      n = 1;
      ifail = 0;
      return;
    }
    const double g = std::pow(tol, 1.5);
    // Bring a root into the unit disc: z -> 2z halves every root.  A
    // polynomial that never passes (no finite root to bring in: all its
    // leading coefficients zero) would double its scale for ever, and is
    // refused once the scale leaves the range of the reals.
    for (int i = 1; i <= n; ++i) w[i] = a[i];
    while (allout(w.data(), n)) {
      m *= 2.0;
      if (m > 1e300) {
        ifail = 1;
        return;
      }
      for (int i = 1; i <= n - 1; ++i) a[n - i] = std::ldexp(a[n - i], i);
      for (int i = 1; i <= n; ++i) w[i] = a[i];
    }

    // Newton search with step control from 0.001 + 0.1i.
    std::complex<double> z(0.001, 0.1);
    evalat(a, n, tol, z);
    double jv = sqmag(evlpnt.pr, evlpnt.pi);
    if (g * jv > sqmag(evlpnt.dr, evlpnt.di)) {
      ifail = 1;
      return;
    }
    for (bool found = false; !found;) {
      std::complex<double> delta =
          -std::complex<double>(evlpnt.pr, evlpnt.pi) / std::complex<double>(evlpnt.dr, evlpnt.di);
      double h = 2e-4;
      const double ad = std::abs(delta);
      if (ad > 1.0) {
        delta /= ad;
        h = 2e-4 / ad;
      }
      z += delta;
      evalat(a, n, tol, z);
      for (;;) {
        if (evlpnt.rnderr) {
          found = true;
          break;
        }
        const double pv = sqmag(evlpnt.pr, evlpnt.pi);
        if (jv - pv >= h * jv) {
          jv = pv;
          if (g * pv > sqmag(evlpnt.dr, evlpnt.di)) {
            ifail = 1;
            return;
          }
          break;
        }
        delta /= 2.0;
        if (std::fabs(delta.real()) <= eps * std::fabs(z.real()) &&
            std::fabs(delta.imag()) <= eps * std::fabs(z.imag())) {
          ifail = 1;
          return;
        }
        z -= delta;
        h /= 2.0;
        evalat(a, n, tol, z);
      }
    }

    // Accept z: a real root when the real point is as good, else the pair.
    const double x = z.real(), y = z.imag();
    bool real = false;
    if (std::fabs(y) <= 0.1) {
      evalat(a, n, tol, std::complex<double>(x, 0.0));
      real = evlpnt.rnderr;
    }
    bool over = false;
    auto capped = [&over, cap](double v) {
      if (over || std::fabs(v) > cap) {
        over = true;
        return cap;
      }
      return v;
    };
    if (real) {
      re[n - 1] = x * m;
      im[n - 1] = 0.0;
      --n;
      f[1] = a[1];
      for (int i = 2; i <= n; ++i) f[i] = x * f[i - 1] + a[i];
      b[n] = -a[n + 1] / x;
      for (int i = n; i >= 2; --i) b[i - 1] = capped((b[i] - a[i]) / x);
    } else {
      re[n - 2] = re[n - 1] = x * m;
      im[n - 2] = -y * m;
      im[n - 1] = y * m;
      n -= 2;
      const double s = 2.0 * x, q = x * x + y * y;
      f[1] = a[1];
      if (n >= 2) f[2] = s * f[1] + a[2];
      for (int i = 3; i <= n; ++i) f[i] = s * f[i - 1] - q * f[i - 2] + a[i];
      b[n] = a[n + 2] / q;
      if (n >= 2) b[n - 1] = (s * b[n] + a[n + 1]) / q;
      for (int i = n - 2; i >= 1; --i) b[i] = capped((a[i + 2] + s * b[i + 1] - b[i + 2]) / q);
    }
    // Join the forward and the backward quotient where they agree best.
    int sel = 0;
    double best = 1.0 / g;
    for (int i = 1; i <= n; ++i) {
      const double sm = std::fabs(f[i]) + std::fabs(b[i]);
      if (sm > tol) {
        const double rel = std::fabs(f[i] - b[i]) / sm;
        if (rel < best) {
          best = rel;
          sel = i;
        }
      }
    }
    if (sel == 0) {
      for (int i = 1; i <= n; ++i) a[i] = b[i];
    } else {
      for (int i = 1; i < sel; ++i) a[i] = f[i];
      a[sel] = (f[sel] + b[sel]) / 2.0;
      for (int i = sel + 1; i <= n; ++i) a[i] = b[i];
    }
  }
}

}  // namespace hv
