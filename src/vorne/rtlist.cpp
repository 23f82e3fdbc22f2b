/*
** Root lists of the spectral factorisation (distinct roots with their
** multiplicities, merging, the choice of the invertible factor) and the
** small complex routines.  Lists are parallel arrays from slot 1.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "vorne/vrnroot.h"

namespace hv {

// The RTNOPR marker stands where the angle is 0, since rtmrge would otherwise divide 360 by 0.
bool rtnopr(double per) { return std::fabs(per - RTNOPR) < 1e-12; }

namespace {

// rtdist merges and rtsel halves by this one test, so both see the same roots as lying on the
// circle.
bool oncirc(double mod) { return std::fabs(mod - 1.0) < 1e-13; }

}  // namespace

// A repeated root only raises the multiplicity of its first entry. A complex root pulls its
// conjugate in right behind it, the adjacency that rtsel relies on. For the input z, conj z, z the
// output is z with multiplicity 2 and conj z with 1.
void rtdist(const double* re, const double* im, const double* mod, const double* arg,
            const double* per, const std::string* text, int n, double* ore, double* oim,
            double* omod, double* oarg, double* oper, std::string* otext, int* mult, int& nout) {
  nout = 0;
  auto append = [&](int i, int mlt) {
    ++nout;
    ore[nout] = re[i];
    oim[nout] = std::fabs(im[i]) <= 1e-30 ? 0.0 : im[i];
    omod[nout] = mod[i];
    oarg[nout] = arg[i];
    oper[nout] = per[i];
    otext[nout] = text[i];
    mult[nout] = mlt;
  };
  for (int i = 1; i <= n; ++i) {
    int hit = 0;
    for (int j = 1; j <= nout && hit == 0; ++j) {
      if (std::fabs(re[i] - ore[j]) <= 1e-30 && std::fabs(im[i] - oim[j]) <= 1e-30) hit = j;
    }
    if (hit != 0) {
      ++mult[hit];
      continue;
    }
    append(i, 1);
    if (oim[nout] == 0.0) continue;
    for (int j = n; j > i; --j) {
      if (std::fabs(re[j] - re[i]) <= 1e-30 && std::fabs(im[j] + im[i]) <= 1e-30) {
        // Multiplicity 0 because the outer loop still has to reach entry j; it then hits this
        // entry and counts it.
        append(j, 0);
        break;
      }
    }
  }
  // Second pass: a single root on the circle is merged with its nearest later entry, giving the
  // even multiplicity that rtsel can halve. rtmrge lowers nout, so the bounds must be read afresh.
  for (int i = 1; i <= nout; ++i) {
    if (mult[i] != 1 || !oncirc(omod[i])) continue;
    int near = 0;
    double dist = 1e10;
    for (int j = i + 1; j <= nout; ++j) {
      const double dr = ore[j] - ore[i], di = oim[j] - oim[i];
      if (dr * dr + di * di < dist) {
        dist = dr * dr + di * di;
        near = j;
      }
    }
    if (near != 0) rtmrge(ore, oim, omod, oarg, oper, otext, mult, nout, i, near);
  }
}

// Entry k becomes the mean weighted by multiplicity, rescaled to the geometric mean of the moduli:
// single roots 0.8 and 1.25 average to 1.025 but are stored as 1. Entry k keeps its text.
void rtmrge(double* re, double* im, double* mod, double* arg, double* per, std::string* text,
            int* mult, int& n, int k, int e) {
  assert(k >= 1 && k <= n && e >= 1 && e <= n && k != e);
  const int mk = mult[k], me = mult[e], mm = mk + me;
  const double gm = std::sqrt(mod[k] * mod[e]);
  double xr = mm != 0 ? (mk * re[k] + me * re[e]) / mm : re[k];
  double xi = mm != 0 ? (mk * im[k] + me * im[e]) / mm : im[k];
  double am = std::sqrt(xr * xr + xi * xi);
  // Two opposite points average to the origin, which has no direction:
  // entry k keeps its own.
  if (am == 0.0) {
    xr = re[k];
    xi = im[k];
    am = std::sqrt(xr * xr + xi * xi);
  }
  if (am > 0.0) {
    re[k] = xr * gm / am;
    im[k] = xi * gm / am;
  }
  mod[k] = gm;
  mult[k] = mm;
  double a;
  if (fpeq(re[k], 0.0)) {
    a = im[k] < 0.0 ? -90.0 : 90.0;
  } else {
    a = std::atan2(im[k], re[k]) * 180.0 / 3.14159265358979;
    if (a <= -180.0) a = 180.0;
  }
  arg[k] = a;
  per[k] = a == 0.0 ? RTNOPR : 360.0 / a;
  // Closing the gap at e moves the merged entry to k - 1 when e < k; rtdist passes e > k, so its
  // index stays valid.
  for (int j = e; j < n; ++j) {
    re[j] = re[j + 1];
    im[j] = im[j + 1];
    mod[j] = mod[j + 1];
    arg[j] = arg[j + 1];
    per[j] = per[j + 1];
    text[j] = text[j + 1];
    mult[j] = mult[j + 1];
  }
  --n;
}

// Roots inside the circle are kept with full multiplicity, those outside are dropped, and those on
// it are kept half as often (3 gives 1).
void rtsel(const double* re, const double* im, const double* mod, const double* arg,
           const double* per, const std::string* text, const int* mult, int n, double* ore,
           double* oim, double* omod, double* oarg, double* oper, std::string* otext,
           int& nout) {
  nout = 0;
  auto put = [&](int i) {
    ++nout;
    ore[nout] = re[i];
    oim[nout] = im[i];
    omod[nout] = mod[i];
    oarg[nout] = arg[i];
    oper[nout] = per[i];
    otext[nout] = text[i];
  };
  // Root i written times times, each followed by its conjugate when the
  // next entry is one; returns the entries consumed.
  auto putpair = [&](int i, int times) {
    const bool conj = im[i] != 0.0 && i < n && std::fabs(re[i + 1] - re[i]) <= 1e-10;
    for (int t = 0; t < times; ++t) {
      put(i);
      if (conj) put(i + 1);
    }
    return conj ? 2 : 1;
  };
  int i = 1;
  while (i <= n) {
    if (!oncirc(mod[i])) {
      if (mod[i] < 1.0) {
        i += putpair(i, mult[i]);
      } else {
        ++i;
      }
    } else if (mult[i] >= 2) {
      i += putpair(i, mult[i] / 2);
    } else if (mult[i] == 1 && i < n && mult[i + 1] == 1 && oncirc(mod[i + 1])) {
      // Two neighbouring single roots on the circle give one real root, with the sign of the
      // second's real part.
      const double g = mod[i + 1];
      ++nout;
      const bool pos = re[i + 1] > 0.0;
      ore[nout] = pos ? g : -g;
      oim[nout] = 0.0;
      omod[nout] = g;
      oarg[nout] = pos ? 0.0 : 180.0;
      oper[nout] = pos ? 999.0 : 2.0;
      otext[nout] = text[i + 1];
      i += 2;
    } else {
      ++i;
    }
  }
}

// The larger part comes from the root and the other from y = 2uv, which avoids cancellation: 3 +
// 4i gives u = 2, v = 1. A negative real x gives a negative v.
void cxsqrt(double x, double y, double& u, double& v) {
  const double r = std::sqrt(x * x + y * y);
  if (x >= 0.0) {
    u = std::sqrt((x + r) / 2.0);
    v = std::fabs(u) < 1e-8 ? 0.0 : y / (2.0 * u);
  } else {
    v = std::sqrt((std::fabs(x) + r) / 2.0);
    if (!(y > 0.0)) v = -v;
    u = std::fabs(v) < 1e-8 ? 0.0 : y / (2.0 * v);
  }
}

// Solves z^2 + (b + ic)z + 1 = 0, whose roots are reciprocal: b = -2.5, c = 0 gives 2 and 0.5.
void cxquad(double b, double c, std::complex<double>& z1, std::complex<double>& z2) {
  double u = 0.0, v = 0.0;
  cxsqrt(b * b - c * c - 4.0, 2.0 * b * c, u, v);
  z1 = std::complex<double>((u - b) / 2.0, (v - c) / 2.0);
  z2 = std::complex<double>((-b - u) / 2.0, (-c - v) / 2.0);
}

// Coefficients start at slot 0. The inputs are copied first, so c may be either of them; it needs
// da + db + 1 slots.
void cxpmul(const std::complex<double>* a, const std::complex<double>* bc, int da, int db,
            std::complex<double>* c) {
  assert(da >= 0 && da <= PVCXP && db >= 0 && db <= PVCXP);
  std::array<std::complex<double>, PVCXP + 1> ac;
  std::array<std::complex<double>, PVCXP + 1> bcc;
  std::copy(a, a + da + 1, ac.begin());
  std::copy(bc, bc + db + 1, bcc.begin());
  for (int k = 0; k <= da + db; ++k) c[k] = 0.0;
  for (int i = 0; i <= da; ++i) {
    for (int j = 0; j <= db; ++j) c[i + j] += ac[i] * bcc[j];
  }
}

}  // namespace hv
