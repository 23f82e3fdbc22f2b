/*
** Spectral utilities of the module (vrnsut.h): the transform and its
** table, the periodogram and the AR spectrum over the diagnostics' copies,
** window weights and names, the peak flags and the peak finder.
**
** Invariant: the only state is the transform's table vrndft, written by
** dfttab over 0 .. n-1 and zero beyond, and reset over that range by
** dftrst.
*/
#include "vorne/vrnsut.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cmath>
#include <cstdint>

#include "diagnostics/spcest.h"
#include "hvlimits.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr double DFT2PI = 6.28318530717959;  // 2 pi of the module's transform

// A text of len characters from t, blank-padded or cut.
std::string padcut(const char* t, int len) {
  if (len < 1) return {};
  std::string s(t);
  s.resize(static_cast<std::size_t>(len), ' ');
  return s;
}

}  // namespace

HV_CONSTINIT Vrndft vrndft;

// dftrst: the table is written only by dfttab, over 0 .. n-1, so only
// that range is cleared (a run that never builds it touches nothing).
void dftrst() {
  if (vrndft.n == 0) return;
  const auto n = static_cast<std::ptrdiff_t>(vrndft.n);
  std::fill(vrndft.cs.begin(), vrndft.cs.begin() + n, 0.0);
  std::fill(vrndft.sn.begin(), vrndft.sn.begin() + n, 0.0);
  vrndft.n = 0;
}

// dftrl: i j is reduced modulo n before it is scaled, so that every angle
// is one of the n grid angles 2 pi r / n formed in one rounding, however
// large i j grows.
void dftrl(const double* x, int n, double* a, double* b) {
  if (n < 0) return;
  assert(n <= PVSER);
  if (n == 0) {
    a[0] = 0.0;
    b[0] = 0.0;
    return;
  }
  const int last = (n - 1) / 2;
  for (int i = 0; i <= last; ++i) {
    double cs = 0.0;
    double sn = 0.0;
    for (int j = 0; j < n; ++j) {
      std::int64_t r = (static_cast<std::int64_t>(i) * j) % n;
      double arg = DFT2PI * static_cast<double>(r) / n;
      cs += x[j + 1] * std::cos(arg);
      sn += x[j + 1] * std::sin(arg);
    }
    a[i] = cs;
    b[i] = sn;
  }
}

void dftfwd(const double* x, int n, double* a, double* b) { dftrl(x, n, a, b); }

void dfttab(int n) {
  dftrst();
  if (n < 1) return;
  assert(n <= PVSER);
  vrndft.n = n;
  for (int i = 0; i < n; ++i) {
    double arg = DFT2PI * i / n;
    vrndft.cs[static_cast<std::size_t>(i)] = std::cos(arg);
    vrndft.sn[static_cast<std::size_t>(i)] = std::sin(arg);
  }
}

void dfttbr(const double* x, int n, double* a, double* b) {
  dfttab(n);
  dftrl(x, n, a, b);
}

// prdgrm: the diagnostics' periodogram (spcprd) at the Fourier
// frequencies k/n; its sums are the transform's (a(k), b(k)) and the
// divisor is n, so one routine serves both and the point k = n/2 of an
// even n comes with the rest.
void prdgrm(const double* x, int n, double* p) {
  if (n < 1) return;
  assert(n <= PVSER);
  const int nk = n / 2 + 1;
  std::array<double, PVSER / 2 + 2> freq{};
  std::array<double, PVSER / 2 + 2> spec{};
  for (int k = 0; k < nk; ++k) freq[static_cast<std::size_t>(k + 1)] = static_cast<double>(k) / n;
  spcprd(x, spec.data(), freq.data(), 1, n, nk, false);
  for (int k = 0; k < nk; ++k) p[k] = spec[static_cast<std::size_t>(k + 1)];
}

double smpvar(const double* x, int n) {
  if (n < 1) return 0.0;
  double mean = 0.0;
  for (int t = 1; t <= n; ++t) mean += x[t];
  mean /= n;
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) ss += (x[t] - mean) * (x[t] - mean);
  return ss / n;
}

// przwgt: the ratio is taken as a real; in integer arithmetic k/m would be
// 0 below m and the weights above m/2 would all be 2.
double przwgt(int k, int m) {
  if (m < 1) return 1.0;
  double r = static_cast<double>(k) / m;
  if (k <= m / 2) return 1.0 - 6.0 * r * r + 6.0 * r * r * r;
  return 2.0 * (1.0 - r) * (1.0 - r) * (1.0 - r);
}

std::string wndnam(int code, int len) {
  static constexpr const char* names[6] = {"square", "Welch", "Tukey", "Bartlett", "Hamming",
                                           "Parzen"};
  int c = code >= 1 && code <= 5 ? code : 0;
  return padcut(names[c], len);
}

std::string wndlbl(int cov, int len) { return padcut(cov != 0 ? "windCovar" : "windData", len); }

// arspc: the diagnostics' density takes the polynomial 1 + sum c(j) B^j,
// so the fitted coefficients enter with their signs turned.
bool arspc(const double* x, int n, const double* freq, int nf, int r, double* spec) {
  if (r < 0 || r >= n) return false;
  assert(r <= PVSER);
  std::array<double, PVSER + 1> a{};
  double s = 0.0;
  bool fail = false;
  arlsq(x, n, r, a.data(), s, fail);
  if (fail) return false;
  for (int j = 1; j <= r; ++j) a[static_cast<std::size_t>(j)] = -a[static_cast<std::size_t>(j)];
  const double v = smpvar(x, n);
  for (int i = 1; i <= nf; ++i) spec[i] = ar_density(a.data(), r, v, freq[i]);
  return true;
}

void pkflag(const int* c1, int n1, const int* c2, int n2, const int* c3, int n3, const int* c4,
            int n4, std::string& flg) {
  flg.assign(16, '-');
  // Seasonal codes 11 .. 61 into positions off+1 .. off+6.
  auto seas = [&](const int* c, int n, int off) {
    for (int i = 1; i <= n; ++i)
      if (c[i] % 10 == 1 && c[i] >= 11 && c[i] <= 61)
        flg[static_cast<std::size_t>(off + c[i] / 10 - 1)] = 'Y';
  };
  // Trading-day codes: 6 or 43 at position p, 12 or 53 at p + 1.
  auto td = [&](const int* c, int n, int p) {
    for (int i = 1; i <= n; ++i) {
      if (c[i] == 6 || c[i] == 43) flg[static_cast<std::size_t>(p - 1)] = 'Y';
      if (c[i] == 12 || c[i] == 53) flg[static_cast<std::size_t>(p)] = 'Y';
    }
  };
  seas(c1, n1, 0);
  td(c2, n2, 7);
  seas(c3, n3, 8);
  td(c4, n4, 15);
}

int spcpks(const double* spec, int flag, const int* idx, const int* low, const int* upp, int nc,
           double h, double s, int period, const double* freq, double tol, int mode, int* pks) {
  const bool monthly = flag != 0 && period == 12;
  const int m = monthly ? nc - 1 : nc;
  if (monthly && nc < 2) return 0;
  int np = 0;
  for (int i = 1; i <= m; ++i) {
    const int c = idx[i];
    const double v = spec[c];
    if (!(v > s)) continue;
    const int e = monthly ? c - 1 : upp[i] - 1;
    bool topped = false;
    for (int j = low[i] + 1; j <= e && !topped; ++j) {
      if (j == c) continue;
      bool away = freq[j] < freq[c] - tol || freq[j] > freq[c] + tol;
      topped = away && spec[j] > v;
    }
    if (topped) continue;
    const bool both = !(i == nc && flag % 2 != 0);
    const double vl = spec[low[i]];
    bool peak;
    if (mode == 1) {
      peak = vl < v - h && (!both || spec[upp[i]] < v - h);
    } else {
      peak = v / vl >= h && (!both || v / spec[upp[i]] >= h);
    }
    if (peak) pks[++np] = c;
  }
  return np;
}

}  // namespace hv
