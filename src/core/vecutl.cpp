/*
** Vector and series helpers (contracts in vecutl.h).
**
** Every routine makes one pass over its data and allocates nothing.  The
** strided copies visit exactly the positions of their contract, from the
** lowest up for inc > 0 and from the highest down for inc < 0, which is
** what makes the overlapping shift with inc = -1 safe.
*/
#include "core/vecutl.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "hvlimits.h"

namespace hv {

namespace {

// The strided copy shared by the real, integer and logical twins.
template <class T>
void stride_copy(const T* x, int n, int inc, T* y) {
  assert(inc != 0);
  if (n < 1) return;
  if (inc > 0) {
    for (int i = 1; i <= n; i += inc) y[i] = x[i];
  } else {
    for (int i = n; i >= 1; i += inc) y[i] = x[i];
  }
}

template <class T>
void fill(T val, int n, T* x) {
  for (int i = 1; i <= n; ++i) x[i] = val;
}

}  // namespace

void cpyvec(const double* x, int n, int inc, double* y) { stride_copy(x, n, inc, y); }
void cpyint(const int* ix, int n, int inc, int* iy) { stride_copy(ix, n, inc, iy); }
void cpylog(const bool* lx, int n, int inc, bool* ly) { stride_copy(lx, n, inc, ly); }

void cpycol(const double* x, int n, int incx, int ix, int incy, int iy, double* y) {
  for (int k = 0; k < n; ++k) y[iy + k * incy] = x[ix + k * incx];
}

void cpyblk(const double* a, const int* dima, double* b, int* dimb) {
  dimb[1] = dima[1];
  dimb[2] = dima[2];
  int m = dima[1] * dima[2];
  for (int k = 1; k <= m; ++k) b[k] = a[k];
}

void fillch(char ch, int n, std::span<char> str) {
  if (n <= 0) return;
  assert(static_cast<std::size_t>(n) <= str.size());
  for (int i = 0; i < n; ++i) str[static_cast<std::size_t>(i)] = ch;
}

void filldp(double val, int n, double* x) { fill(val, n, x); }
void fillin(int ival, int n, int* ix) { fill(ival, n, ix); }
void filllg(bool lval, int n, bool* lx) { fill(lval, n, lx); }

void fillwh(double* x, const bool* lmask, double val, int i1, int i2) {
  for (int i = i1; i <= i2; ++i)
    if (lmask[i]) x[i] = val;
}

void addmul(double* out, const double* x, const double* y, int i1, int i2, int tslmod) {
  if (tslmod != 0) {
    for (int i = i1; i <= i2; ++i) out[i] = x[i] + y[i];
  } else {
    for (int i = i1; i <= i2; ++i) out[i] = x[i] * y[i];
  }
}

void rmcomp(double* out, const double* x, const double* comp, int i1, int i2, int tslmod) {
  if (tslmod != 0) {
    for (int i = i1; i <= i2; ++i) out[i] = x[i] - comp[i];
  } else {
    for (int i = i1; i <= i2; ++i) out[i] = x[i] / comp[i];
  }
}

void srsop(int iop, const double* x, const double* y, int n, [[maybe_unused]] char tag,
           double* out) {
  switch (iop) {
    case 1:
      for (int i = 1; i <= n; ++i) out[i] = x[i] + y[i];
      break;
    case 2:
      for (int i = 1; i <= n; ++i) out[i] = x[i] - y[i];
      break;
    case 3:
      for (int i = 1; i <= n; ++i) out[i] = x[i] * y[i];
      break;
    case 4:
      for (int i = 1; i <= n; ++i) out[i] = x[i] / y[i];
      break;
    default:
      break;
  }
}

void ivop(int iop, int ival, const int* ix, int n, [[maybe_unused]] char tag, int* iout) {
  switch (iop) {
    case 1:
      for (int i = 1; i <= n; ++i) iout[i] = ix[i] + ival;
      break;
    case 2:
      for (int i = 1; i <= n; ++i) iout[i] = ix[i] - ival;
      break;
    case 3:
      for (int i = 1; i <= n; ++i) iout[i] = ival * ix[i];
      break;
    case 4:
      assert(ival != 0 || n < 1);
      for (int i = 1; i <= n; ++i) iout[i] = ix[i] / ival;
      break;
    default:
      break;
  }
}

void addmat(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc) {
  if (dima[1] != dimb[1] || dima[2] != dimb[2]) {
    dimc[1] = 0;
    dimc[2] = 0;
    return;
  }
  dimc[1] = dima[1];
  dimc[2] = dima[2];
  int m = dima[1] * dima[2];
  for (int k = 1; k <= m; ++k) c[k] = a[k] + b[k];
}

void addsub(const double* a, const double* b, double* c, int nrow, int ncol, int ld, int isign) {
  if (ld < 0) ld = 0;
  for (int j = 1; j <= ncol; ++j) {
    int off = (j - 1) * ld;
    if (isign > 0) {
      for (int i = 1; i <= nrow; ++i) c[i + off] = a[i + off] + b[i + off];
    } else {
      for (int i = 1; i <= nrow; ++i) c[i + off] = a[i + off] - b[i + off];
    }
  }
}

bool anyzro(const int* ix, int i1, int i2) {
  for (int i = i1; i <= i2; ++i)
    if (ix[i] == 0) return true;
  return false;
}

bool allpos(const double* x, int i1, int i2) {
  for (int i = i1; i <= i2; ++i)
    if (!(x[i] > 0.0)) return false;
  return true;
}

bool alleql(const double* x, int i1, int i2, const bool* obsflg) {
  assert(i2 <= PLEN);
  for (int i = i1 + 1; i <= i2; ++i)
    if (obsflg[i] && !fpeq(x[i], x[i1])) return false;
  return true;
}

bool anytru(const bool* lx, int i1, int i2) {
  for (int i = i1; i <= i2; ++i)
    if (lx[i]) return true;
  return false;
}

void trmmsv(const double* x, int n, int& nlast) {
  // The data readers call this over every slot of a series array, most
  // of them the missing code they filled in.  Within fpeq's tolerance of
  // DNOTST lies only DNOTST itself (its neighbours are 1e-13 away), and a
  // double equals that nonzero constant exactly when its bits are its
  // bits: the trailing run is found by integer comparisons, four slots a
  // step.
  constexpr std::uint64_t miss = std::bit_cast<std::uint64_t>(DNOTST);
  auto off = [x, miss](int i) { return std::bit_cast<std::uint64_t>(x[i]) ^ miss; };
  int k = n > 0 ? n : 0;
  while (k >= 4 && (off(k) | off(k - 1) | off(k - 2) | off(k - 3)) == 0) k -= 4;
  while (k > 0 && off(k) == 0) --k;
  nlast = k;
}

void sclvec(double s, int n, double* x) {
  for (int i = 1; i <= n; ++i) x[i] = s * x[i];
}

namespace {

// Number of elements of the strided span i1, i1+inc, ... towards i2; 0 when
// the span is empty (i2 behind i1 in the direction of inc).
int span_count(int i1, int i2, int inc) {
  assert(inc != 0);
  if (inc > 0 ? i2 < i1 : i1 < i2) return 0;
  int d = i2 > i1 ? i2 - i1 : i1 - i2;
  int s = inc > 0 ? inc : -inc;
  return d / s + 1;
}

}  // namespace

double sumspn(const double* x, int i1, int i2, int inc, int itype) {
  assert(itype >= 0 && itype <= 3);
  int m = span_count(i1, i2, inc);
  double sum = 0.0;
  int cnt = 0;
  for (int k = 0, i = i1; k < m; ++k, i += inc) {
    if (fpeq(x[i], DNOTST)) continue;
    sum += itype == 2 ? std::fabs(x[i]) : x[i];
    ++cnt;
  }
  switch (itype) {
    case 0:
      return sum;
    case 3:
      return static_cast<double>(cnt);
    default:
      return cnt > 0 ? sum / cnt : DNOTST;
  }
}

double rmsdev(const double* x, int i1, int i2, int inc, int itype) {
  int m = span_count(i1, i2, inc);
  if (m == 0) return DNOTST;
  double c = itype <= 0 ? sumspn(x, i1, i2, inc, 1) : (itype == 1 ? 0.0 : 1.0);
  double sum = 0.0;
  int cnt = 0;
  for (int k = 0, i = i1; k < m; ++k, i += inc) {
    if (fpeq(x[i], DNOTST)) continue;
    double d = x[i] - c;
    sum += d * d;
    ++cnt;
  }
  return cnt > 0 ? std::sqrt(sum / cnt) : DNOTST;
}

void revrow(const double* x, int nrow, int ncol, double* y) {
  for (int i = 1; i <= (nrow + 1) / 2; ++i) {
    int r1 = (i - 1) * ncol;
    int r2 = (nrow - i) * ncol;
    for (int k = 1; k <= ncol; ++k) {
      double t = x[r1 + k];
      y[r1 + k] = x[r2 + k];
      y[r2 + k] = t;
    }
  }
}

void srtdp(int n, double* x) {
  // Without a zero (whose two signs compare equal) or a NaN every order of
  // equal values is the same array, so any sort gives the arrangement of
  // the diminishing-increment sort below; the library's is faster.
  bool plain = true;
  for (int i = 1; i <= n; ++i) plain &= x[i] != 0.0 && x[i] == x[i];
  if (plain) {
    if (n >= 2) std::sort(x + 1, x + n + 1);
    return;
  }
  for (int g = n / 2; g > 0; g /= 2) {
    for (int j = 1; j <= n - g; ++j) {
      // Sink x(j + g) backwards through the chain j, j - g, ... while the
      // earlier element is the larger: the larger ones move up one place
      // of the chain each and the sunk value is stored once where it
      // stops (the same comparisons and order as swapping it down).
      const double v = x[j + g];
      int i = j;
      for (; i >= 1 && v < x[i]; i -= g) x[i + g] = x[i];
      x[i + g] = v;
    }
  }
}

// Without a zero or a NaN among the values, every arrangement that puts
// the right values in place holds the same doubles there as the sort, so
// a selection of the middle and scans of the two sides give them without
// sorting the rest.
void srtmid(int n, double* x, double& mlo, double& mhi, double& xmin, double& xmax) {
  assert(n >= 1);
  bool plain = true;
  for (int i = 1; i <= n; ++i) plain &= x[i] != 0.0 && x[i] == x[i];
  const int h = n / 2 + 1;
  if (!plain) {
    srtdp(n, x);
    mhi = x[h];
    mlo = n >= 2 ? x[h - 1] : mhi;
    xmin = x[1];
    xmax = x[n];
    return;
  }
  std::nth_element(x + 1, x + h, x + n + 1);
  mhi = x[h];
  mlo = n >= 2 ? *std::max_element(x + 1, x + h) : mhi;
  xmin = n >= 2 ? *std::min_element(x + 1, x + h) : mhi;
  xmax = *std::max_element(x + h, x + n + 1);
}

double ceilr(double x) {
  // Beyond 2**63 (and for NaN) the conversion to a 64-bit integer is not
  // defined; every such real is already whole.
  if (!(std::fabs(x) < 9.2233720368547758e18)) return x;
  long long t = static_cast<long long>(x);
  double dt = static_cast<double>(t);
  return x > dt ? dt + 1.0 : dt;
}

}  // namespace hv
