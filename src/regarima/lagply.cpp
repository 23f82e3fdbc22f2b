/*
** Sparse lag polynomials (see lagply.h): filters, recursive division,
** expansion and multiplication of products of factors kept in their
** sparse form, and the numerics of the exact likelihood built on them.
**
** The in-place loops rely on the direction of their index: a filter that
** reads ahead of its write position ascends, a recursion that reads values
** already replaced runs in the direction that makes them the new ones.
*/
#include "regarima/lagply.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "util/kernel.h"
#include "util/lane2.h"
#include "util/numlib.h"

namespace hv {

namespace {

// The one-slot passes at a lag of 2 or more take rows two at a time in
// the lanes of a Lane2: neither row of a pair reads the other.


constexpr double TINY = 1e-150;   // products below this are left out of plyexp
constexpr double FLUSH = 1e-300;  // plyflt stores results up to this as 0

constexpr int PRING = 2 * (PB + 1);  // the first lag exp_pair and flt_pair take at most
constexpr int PWIN = 4 * PRING;      // rows of their window of first values

// Element i of two arrays as the lanes of a Lane2, and back: the chains
// of two arrays (or two models) go side by side in one register, each
// lane the scalar chain's expression.
inline Lane2 pick2(const double* p, const double* q, int i) { return Lane2{p[i], q[i]}; }

inline void put2(double* p, double* q, int i, Lane2 v) {
  p[i] = v[0];
  q[i] = v[1];
}

// The rows of the two lanes' arrays for the chains: apart (row i of each
// at p[i] and q[i]) or woven (row i of lane k at v[2 i + k], one load or
// store a row, the series read apart); the chains' expressions are the
// same in either form.
struct Apart2 {
  double* p;
  double* q;
  Lane2 get(int i) const { return pick2(p, q, i); }
  void set(int i, Lane2 x) const { put2(p, q, i, x); }
};
struct Apart2In {
  const double* p;
  const double* q;
  Lane2 get(int i) const { return pick2(p, q, i); }
};
struct Woven2 {
  double* v;
  Lane2 get(int i) const { return load2(v + 2 * i); }
  void set(int i, Lane2 x) const { store2(v + 2 * i, x); }
};

// t + c v where |v| > TINY and t where not (|v| <= TINY or v a NaN), in
// each lane, from nc = -c with c not a NaN: t - (-c v) is t + c v exactly
// (a difference is the sum with the negated operand, and -c v is c v
// negated, both rounded alike; a kept product is never a NaN, v being
// neither 0 nor a NaN), and t - (+0) is t for every t, -0 included, as
// t + c z is for the zero z of the sign that makes c z -0.  A product
// with a value left out is cleared, not chosen: one mask instead of a
// select.
inline Lane2 guarded_add(Lane2 t, Lane2 nc, Lane2 v) {
  const Bits2 keep = abs2(v) > TINY;
  return t - reinterpret_cast<Lane2>(keep & reinterpret_cast<Bits2>(nc * v));
}

// c v where |v| > TINY, else +0, in each lane.
inline Lane2 guarded_product(Lane2 c, Lane2 v) {
  const Bits2 keep = abs2(v) > TINY;
  return reinterpret_cast<Lane2>(keep & reinterpret_cast<Bits2>(c * v));
}

// The MA filter's work area, and the psi weights of arcovl and their copy.
std::array<double, PFWORK + 1> mawork;
std::array<double, PFROWS + 1> psiw, psiu;

// The same of the first model of arcmaf2 (one column), and its factor.
std::array<double, PFROWS + 1> mawork2, psiw2, psiu2;
std::array<double, PARCOV + 1> arcovp2;
// arcmaf2's work when one pass of chains takes each stage: the two
// models' work areas, psi weights and their division woven (row i
// of model k at 2 i + k); a row past the last for covfac_at's read of
// pw(nw + 1).
std::array<double, 2 * (PFROWS + 2)> wvw, wvpw, wvpu;

}  // namespace

/*
** arfilt: each factor f in turn, x(i) := x(i+m) - sum c(k) x(i+m-l(k)) for
** i ascending (every read is at or after i, so one array serves), m the
** factor's largest lag.  nout is n for an empty range.
**
** Every value a factor's pass reads is one it has not written, so the
** first pass reads the same values from a source array as from x holding
** a copy of it (arfilt_from).
*/
namespace {

// One factor (slots s1..s2, largest lag m) over rows 1..len, reading in.
// Inlined, so that arfilt's passes (in == x) compile as the in-place loops.
[[gnu::always_inline]] inline void arfac(int len, const double* coef, const int* lags, int s1,
                                         int s2, int m, const double* in, double* x) {
  if (len > 0 && s1 == s2 && m >= 1) {
    // One slot: x(i) := x(i+m) - c x(i).  Every row reads only itself
    // and a row not yet written (i + m > i), lag 1 included: no row
    // depends on another, so the rows run as one loop (the compiler
    // checks the distance).
    const double c = coef[s1];
    for (int i = 1; i <= len; ++i) {
      double t = in[i + m];
      t -= c * in[i];
      x[i] = t;
    }
  } else if (len > 0) {
    for (int i = 1; i <= len; ++i) {
      double t = in[i + m];
      for (int k = s1; k <= s2; ++k) t -= coef[k] * in[i + m - lags[k]];
      x[i] = t;
    }
  }
}

}  // namespace

/*
** The plain forms.  plyflt's recursion runs down, so y(i + l) is already
** the new value when y(i) is made; plyexp's runs up, so a(i - l) is the
** new value and a(i) still the old one: both work in place.
*/
void arfilt_plain(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                  double* x, int& nout) {
  int len = n;
  nout = n;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    const int m = s2 >= s1 ? lags[s2] : 0;
    len -= m;
    for (int i = 1; i <= len; ++i) {
      double t = x[i + m];
      for (int s = s1; s <= s2; ++s) t -= coef[s] * x[i + m - lags[s]];
      x[i] = t;
    }
    nout = len;
  }
}

void plyflt_plain(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                  double* y) {
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    if (s2 < s1) continue;
    for (int i = n - lags[s1]; i >= 1; --i) {
      double t = y[i];
      for (int s = s1; s <= s2; ++s) {
        const int j = i + lags[s];
        if (j <= n) t += coef[s] * y[j];
      }
      y[i] = std::fabs(t) <= FLUSH ? 0.0 : t;
    }
  }
}

void plyexp_plain(int nold, const double* coef, const int* lags, const int* fptr, int f1,
                  int f2, int nnew, double* a) {
  int cur = nold;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    for (int i = 1; i <= nnew; ++i) {
      double t = i <= cur ? a[i] : 0.0;
      for (int s = s1; s <= s2; ++s) {
        const double c = coef[s];
        const int d = i - lags[s];
        if (d < 1 || !(std::fabs(c) > TINY)) continue;
        const double v = a[d];
        if (std::fabs(v) > TINY) t += c * v;
      }
      a[i] = t;
    }
    cur = nnew;
  }
}

void arfilt(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            double* x, int& nout) {
  if constexpr (plain_kernels) {
    arfilt_plain(n, coef, lags, fptr, f1, f2, x, nout);
    return;
  }
  int len = n;
  nout = n;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    const int m = s2 >= s1 ? lags[s2] : 0;
    len -= m;
    arfac(len, coef, lags, s1, s2, m, x, x);
    nout = len;
  }
}

void arfilt_from(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                 const double* src, double* x, int& nout) {
  if (f2 < f1) {
    std::copy_n(src + 1, std::max(n, 0), x + 1);
    nout = n;
    return;
  }
  const int s1 = fptr[f1 - 1], s2 = fptr[f1] - 1;
  const int m = s2 >= s1 ? lags[s2] : 0;
  if constexpr (plain_kernels) {
    for (int i = 1; i <= n - m; ++i) {
      double t = src[i + m];
      for (int s = s1; s <= s2; ++s) t -= coef[s] * src[i + m - lags[s]];
      x[i] = t;
    }
  } else {
    arfac(n - m, coef, lags, s1, s2, m, src, x);
  }
  arfilt(n - m, coef, lags, fptr, f1 + 1, f2, x, nout);
}

/*
** plyflt: below n - lmax (lmax the factor's largest lag) every slot
** reaches within the series, so those rows need no test of the reach; the
** terms are added in the same order either way.
*/
namespace {

// One factor (slots s1..s2, at least one) of plyflt.
void fltfac(int n, const double* coef, const int* lags, int s1, int s2, double* y) {
  const int lmin = lags[s1], lmax = lags[s2];
  int i = n - lmin;
  for (; i >= 1 && i + lmax > n; --i) {
    double t = y[i];
    for (int k = s1; k <= s2 && i + lags[k] <= n; ++k) t += coef[k] * y[i + lags[k]];
    y[i] = std::fabs(t) <= FLUSH ? 0.0 : t;
  }
  if (s1 == s2) {
    const double c = coef[s1];
    if (lmin == 1) {
      // Each row reads the one just written: carried in a register, not
      // read back from memory.
      double prev = i >= 1 ? y[i + 1] : 0.0;
      for (; i >= 1; --i) {
        const double t = y[i] + c * prev;
        prev = std::fabs(t) <= FLUSH ? 0.0 : t;
        y[i] = prev;
      }
    } else {
      // Rows i - 1 and i read rows i - 1 + lmin and i + lmin, both after
      // i and final: the rows go two at a time.
      const Lane2 zero = {0.0, 0.0};
      for (; i >= 2; i -= 2) {
        const Lane2 t = load2(y + i - 1) + c * load2(y + i - 1 + lmin);
        store2(y + i - 1, abs2(t) <= FLUSH ? zero : t);
      }
      if (i == 1) {
        const double t = y[1] + c * y[1 + lmin];
        y[1] = std::fabs(t) <= FLUSH ? 0.0 : t;
      }
    }
    return;
  }
  for (; i >= 1; --i) {
    double t = y[i];
    for (int k = s1; k <= s2; ++k) t += coef[k] * y[i + lags[k]];
    y[i] = std::fabs(t) <= FLUSH ? 0.0 : t;
  }
}

}  // namespace

/*
** A factor of one slot of lag 1 is a chain of dependent operations; a
** next factor of one slot of lag L >= 2 reads only rows its own pass has
** finished.  Both passes then run as one loop: row i takes the first
** factor's value (carried on the chain) and, once L rows are behind it,
** the second factor's term from the row it has already finished, each
** value the expression the two passes compute, so that the second pass
** costs nothing beside the chain.
*/
namespace {

// The slot of factor f + 1 when it is the only one and its lag is at least
// 2 (false otherwise, or when f is the last factor of f1..f2).
bool next_single(const double* coef, const int* lags, const int* fptr, int f, int f2, int& lag,
                 double& c) {
  if (f >= f2) return false;
  const int t1 = fptr[f], t2 = fptr[f + 1] - 1;
  if (t1 != t2 || lags[t1] < 2) return false;
  lag = lags[t1];
  c = coef[t1];
  return true;
}

// flt_chains of G groups of two lanes, group g's rows r[g], its slots
// cg[g] and clg[g] (clg unread unless FUSE).
template <int G, bool FUSE, class R>
void flt_groups(int n, const Lane2* cg, int l, const Lane2* clg, const R* r) {
  const Lane2 zero = {0.0, 0.0};
  Lane2 p[G];
  for (int g = 0; g < G; ++g) p[g] = n >= 2 ? r[g].get(n) : zero;
  // The rows the next factor reaches past the end of, then the rest (the
  // fused rows), each in a loop of its own.
  int i = n - 1;
  for (; i >= 1 && !(FUSE && i + l <= n); --i) {
    for (int g = 0; g < G; ++g) {
      const Lane2 t = r[g].get(i) + cg[g] * p[g];
      p[g] = abs2(t) <= FLUSH ? zero : t;
      r[g].set(i, p[g]);
    }
  }
  for (; i >= 1; --i) {
    for (int g = 0; g < G; ++g) {
      const Lane2 t = r[g].get(i) + cg[g] * p[g];
      p[g] = abs2(t) <= FLUSH ? zero : t;
      const Lane2 u = p[g] + clg[g] * r[g].get(i + l);
      r[g].set(i, abs2(u) <= FLUSH ? zero : u);
    }
  }
}

// fltfac of a lag-1 slot and then of a lag-l slot on M arrays at once,
// array m with its own slots c[m], cl[m] (cl unread unless FUSE): each
// row as the two passes compute it for that array alone.
template <int M, bool FUSE>
void flt_chains(int n, const double* c, int l, const double* cl, double* const* y) {
  if constexpr (M % 2 == 0) {
    // Arrays 2g and 2g+1 in the lanes of group g.
    constexpr int G = M / 2;
    const Lane2 zero = {0.0, 0.0};
    Lane2 cg[G], clg[G];
    Apart2 r[G];
    for (int g = 0; g < G; ++g) {
      cg[g] = Lane2{c[2 * g], c[2 * g + 1]};
      clg[g] = FUSE ? Lane2{cl[2 * g], cl[2 * g + 1]} : zero;
      r[g] = Apart2{y[2 * g], y[2 * g + 1]};
    }
    flt_groups<G, FUSE>(n, cg, l, clg, r);
    return;
  }
  double p[M];
  for (int m = 0; m < M; ++m) p[m] = n >= 2 ? y[m][n] : 0.0;
  for (int i = n - 1; i >= 1; --i) {
    for (int m = 0; m < M; ++m) {
      const double t = y[m][i] + c[m] * p[m];
      p[m] = std::fabs(t) <= FLUSH ? 0.0 : t;
      if (FUSE && i + l <= n) {
        const double u = p[m] + cl[m] * y[m][i + l];
        y[m][i] = std::fabs(u) <= FLUSH ? 0.0 : u;
      } else {
        y[m][i] = p[m];
      }
    }
  }
}

// The backward division's path for factor f (plyflt, plyflt2 and the two
// models'): -1 none (no slot), 0 fltfac on each array, 1 the lag-1
// chains, 2 with the next factor fused in; it depends on the lags alone,
// so that all models take the same.
int flt_path(const double* coef, const int* lags, const int* fptr, int f, int f2, int& l,
             double& cl) {
  const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
  if (s2 < s1) return -1;
  if (!(s1 == s2 && lags[s1] == 1)) return 0;
  return next_single(coef, lags, fptr, f, f2, l, cl) ? 2 : 1;
}

// The backward division of factors f1..f2 on M arrays, array m with its
// own coefficients coef[m]: factor by factor the path of flt_path, the
// chains of all arrays side by side, or fltfac on each.
template <int M>
void flt_arrays(int n, const double* const* coef, double* const* y, const int* lags,
                const int* fptr, int f1, int f2) {
  for (int f = f1; f <= f2; ++f) {
    int l = 0, path = -1;
    double cl[M] = {};
    for (int m = 0; m < M; ++m) path = flt_path(coef[m], lags, fptr, f, f2, l, cl[m]);
    if (path < 0) continue;
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    double c[M];
    for (int m = 0; m < M; ++m) c[m] = coef[m][s1];
    if (path == 2) {
      flt_chains<M, true>(n, c, l, cl, y);
      ++f;
    } else if (path == 1) {
      flt_chains<M, false>(n, c, l, cl, y);
    } else {
      for (int m = 0; m < M; ++m) fltfac(n, coef[m], lags, s1, s2, y[m]);
    }
  }
}

}  // namespace

namespace {

// The backward divisions of factors f and f + 1 of y(1..n) in one, when
// each is one slot, the first of lag l1 from 2 to PRING and the second
// of a lag l2 above it: each row as fltfac makes it for the first factor
// and then for the second, in place.  Rows above n - l1 are left by both;
// the first factor's values are kept in a window of rows (row r's at
// win[r - lo], its l1 rows above the current stretch at its top, moved
// there when the window is used up), as the rows below read them; rows
// i - 1 and i read only rows above i, of either factor.  False, nothing
// written, for any other pair of factors.
bool flt_pair(int n, const double* coef, const int* lags, const int* fptr, int f, int f2,
              double* y) {
  if (f + 1 > f2) return false;
  const int s1 = fptr[f - 1], s2 = fptr[f] - 1, t1 = fptr[f], t2 = fptr[f + 1] - 1;
  if (s1 != s2 || t1 != t2) return false;
  const double c1 = coef[s1], c2 = coef[t1];
  const int l1 = lags[s1], l2 = lags[t1];
  if (!(l1 >= 2 && l1 <= PRING && l2 > l1)) return false;
  std::array<double, PWIN> win;
  const Lane2 zero = {0.0, 0.0};
  // The rows above n - l1, unchanged: the first ones the others read.
  int lo = n - PWIN + 1;
  for (int r = std::max(n - l1 + 1, 1); r <= n; ++r) win[static_cast<std::size_t>(r - lo)] = y[r];
  int i = n - l1;  // the next row, downwards
  while (i >= 1) {
    if (i - 1 < lo) {
      // Rows i + 1 .. i + l1 to the top of the window.
      const int nlo = i + l1 - PWIN + 1;
      std::copy_n(win.begin() + (i + 1 - lo), l1, win.begin() + (i + 1 - nlo));
      lo = nlo;
    }
    // Rows i down to end within the window, and on one side of n - l2.
    const int end = std::max({1, lo, i > n - l2 ? n - l2 + 1 : 1});
    double* w = win.data() - lo;  // w[r]: row r's first value
    if (i <= n - l2) {
      for (; i - 1 >= end; i -= 2) {
        const Lane2 t = load2(y + i - 1) + c1 * load2(w + i - 1 + l1);
        const Lane2 v = abs2(t) <= FLUSH ? zero : t;
        store2(w + i - 1, v);
        const Lane2 u = v + c2 * load2(y + i - 1 + l2);
        store2(y + i - 1, abs2(u) <= FLUSH ? zero : u);
      }
      if (i == end) {
        const double t = y[i] + c1 * w[i + l1];
        const double v = std::fabs(t) <= FLUSH ? 0.0 : t;
        w[i] = v;
        const double u = v + c2 * y[i + l2];
        y[i] = std::fabs(u) <= FLUSH ? 0.0 : u;
        --i;
      }
    } else {
      for (; i - 1 >= end; i -= 2) {
        const Lane2 t = load2(y + i - 1) + c1 * load2(w + i - 1 + l1);
        const Lane2 v = abs2(t) <= FLUSH ? zero : t;
        store2(w + i - 1, v);
        store2(y + i - 1, v);
      }
      if (i == end) {
        const double t = y[i] + c1 * w[i + l1];
        const double v = std::fabs(t) <= FLUSH ? 0.0 : t;
        w[i] = v;
        y[i] = v;
        --i;
      }
    }
  }
  return true;
}

}  // namespace

void plyflt(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            double* y) {
  if constexpr (plain_kernels) {
    plyflt_plain(n, coef, lags, fptr, f1, f2, y);
    return;
  }
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    int l = 0;
    double cl = 0.0;
    const int path = flt_path(coef, lags, fptr, f, f2, l, cl);
    if (path == 2) {
      flt_chains<1, true>(n, &coef[s1], l, &cl, &y);
      ++f;
    } else if (path == 0 && flt_pair(n, coef, lags, fptr, f, f2, y)) {
      ++f;
    } else if (path >= 0) {
      fltfac(n, coef, lags, s1, s2, y);
    }
  }
}

/*
** plyexp: a slot whose coefficient is below the underflow guard adds
** nothing at any row, so only the others are kept (in lag order) for the
** rows; past the largest of their lags every one reaches back within the
** series, and past cur every row starts from 0.  The terms are added in
** the same order as slot by slot.
*/
namespace {

// One factor (slots s1..s2) of plyexp, a(1..cur) the coefficients so far.
void expfac(int cur, const double* coef, const int* lags, int s1, int s2, int nnew, double* a) {
  const int s = s2 - s1 + 1 >= 2 ? lags[s1] + 1 : 1;
  for (int i = cur + 1; i <= s - 1; ++i) a[i] = 0.0;
  std::array<double, PLAG + 1> c;
  std::array<int, PLAG + 1> l;
  int nk = 0;
  for (int k = s1; k <= s2; ++k) {
    if (!(std::fabs(coef[k]) > TINY)) continue;
    ++nk;
    c[static_cast<std::size_t>(nk)] = coef[k];
    l[static_cast<std::size_t>(nk)] = lags[k];
  }
  const int lmax = nk > 0 ? l[static_cast<std::size_t>(nk)] : 0;
  int i = s;
  // Rows where a slot may reach before the series.
  for (; i <= nnew && i <= lmax; ++i) {
    double t = i <= cur ? a[i] : 0.0;
    for (int k = 1; k <= nk; ++k) {
      const int d = i - l[static_cast<std::size_t>(k)];
      if (d < 1) break;  // lags ascend: no later slot reaches back within the series
      if (std::fabs(a[d]) > TINY) t += c[static_cast<std::size_t>(k)] * a[d];
    }
    a[i] = t;
  }
  // One slot of finite coefficient takes the faster forms below; any
  // other factor the general loop.
  const double c1 = nk >= 1 ? c[1] : 0.0;
  const int l1 = nk >= 1 ? l[1] : 0;
  if (nk == 1 && l1 == 1) {
    // Each row reads the one just written: carried in a register, not
    // read back from memory.
    double v = i <= nnew ? a[i - 1] : 0.0;
    for (; i <= nnew && i <= cur; ++i) {
      double t = a[i];
      if (std::fabs(v) > TINY) t += c1 * v;
      a[i] = t;
      v = t;
    }
    // Past cur a row is 0 + c1 v: the product alone is carried to the
    // next row (it is never a zero when kept, both factors exceeding
    // the guard), so the addition is off the recursion's path.
    for (; i <= nnew; ++i) {
      const double p = std::fabs(v) > TINY ? c1 * v : 0.0;
      a[i] = 0.0 + p;
      v = p;
    }
  } else if (nk == 1 && std::isfinite(c1)) {
    // Rows i .. i + l1 - 1 read only rows before i, all final: each
    // block of l1 rows has no dependence within it.  A value under the
    // guard is replaced by a zero of the sign that makes c1 times it
    // -0, which leaves every sum as it was: the rows need no branch.
    const double z = std::signbit(c1) ? 0.0 : -0.0;
    // Rows i and i + 1 read rows i - l1 and i + 1 - l1, both before i
    // (l1 >= 2 here) and final: the rows go two at a time, each as
    // guarded_add computes it.
    const int top = std::min(nnew, cur);
    const Lane2 nc = {-c1, -c1};
    for (; i + 1 <= top; i += 2) store2(a + i, guarded_add(load2(a + i), nc, load2(a + i - l1)));
    for (; i <= top; ++i) {
      const double v = a[i - l1];
      const double w = std::fabs(v) > TINY ? v : z;
      a[i] = a[i] + c1 * w;
    }
    for (; i <= nnew; ++i) {
      const double v = a[i - l1];
      const double w = std::fabs(v) > TINY ? v : z;
      a[i] = 0.0 + c1 * w;
    }
  } else {
    for (; i <= nnew; ++i) {
      double t = i <= cur ? a[i] : 0.0;
      for (int k = 1; k <= nk; ++k) {
        const double v = a[i - l[static_cast<std::size_t>(k)]];
        if (std::fabs(v) > TINY) t += c[static_cast<std::size_t>(k)] * v;
      }
      a[i] = t;
    }
  }
}

}  // namespace

namespace {

// The second factor of a fused pair in plyexp: a slot below the guard or
// not finite takes expfac's other paths.
bool next_expanding(const double* coef, const int* lags, const int* fptr, int f, int f2, int& lag,
                    double& c) {
  return next_single(coef, lags, fptr, f, f2, lag, c) && std::fabs(c) > TINY && std::isfinite(c);
}

// expd_chains of two models in the lanes of rows a, each row as
// guarded_add makes it (the coefficients are numbers, the next factor's
// finite).
template <bool FUSE, class R>
void expd_lanes(int n, const double* c1, int l, const double* cl, R a) {
  const Lane2 nc = {-c1[0], -c1[1]}, ncv = {-cl[0], -cl[1]};
  Lane2 v = n >= 1 ? a.get(1) : Lane2{0.0, 0.0};
  for (int i = 2; i <= n; ++i) {
    Lane2 t = a.get(i);
    t = guarded_add(t, nc, v);
    v = t;
    if (FUSE && i > l) {
      const Lane2 u = a.get(i - l);
      a.set(i, guarded_add(t, ncv, u));
    } else {
      a.set(i, t);
    }
  }
}

// plyexp's pass over data (cur = nnew = n) of a lag-1 factor for K models
// (model k's coefficient c1[k], array a[k]), the next factor's one-slot
// pass of lag l (slot cl[k]) fused in when FUSE: each row as expfac's
// lag-1 path and then expfac's one-slot blocks compute it for one model.
template <int K, bool FUSE>
void expd_chains(int n, const double* c1, int l, const double* cl, double* const* a) {
  if constexpr (K == 2) {
    expd_lanes<FUSE>(n, c1, l, cl, Apart2{a[0], a[1]});
    return;
  }
  double v[K], z[K];
  for (int k = 0; k < K; ++k) {
    v[k] = n >= 1 ? a[k][1] : 0.0;
    z[k] = std::signbit(cl[k]) ? 0.0 : -0.0;
  }
  for (int i = 2; i <= n; ++i) {
    for (int k = 0; k < K; ++k) {
      double t = a[k][i];
      if (std::fabs(v[k]) > TINY) t += c1[k] * v[k];
      v[k] = t;
      if (FUSE && i > l) {
        const double u = a[k][i - l];
        a[k][i] = t + cl[k] * (std::fabs(u) > TINY ? u : z[k]);
      } else {
        a[k][i] = t;
      }
    }
  }
}

// plyexp's path over data for factor f: 0 expfac, 1 the lag-1 chain, 2
// with the next factor fused in.
int expd_path(const double* coef, const int* lags, const int* fptr, int f, int f2, int& l,
              double& cl) {
  const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
  if (!(s1 == s2 && lags[s1] == 1 && std::fabs(coef[s1]) > TINY)) return 0;
  return next_expanding(coef, lags, fptr, f, f2, l, cl) ? 2 : 1;
}

// The passes over data (cur = nnew = n) of factors f and f + 1 in one,
// when each is one slot of finite coefficient above the guard, the first
// of lag l1 from 2 to PRING and the second of a lag above it: each row as
// expfac's blocks make it for the first factor and then for the second,
// its value before both read from src (a itself, or an array apart; then
// every row of a is written).  The first factor's values are kept in a
// window (row i's at win[i - base], the l1 rows before the current
// stretch at its start, the window's last l1 moved to its start when it
// is full), as its later rows read them; rows i and i + 1 read only rows
// before i, of either factor.  False, nothing written, for any other
// pair of factors.
bool exp_pair(int n, const double* coef, const int* lags, const int* fptr, int f, int f2,
              const double* src, double* a) {
  if (f + 1 > f2) return false;
  const int s1 = fptr[f - 1], s2 = fptr[f] - 1, t1 = fptr[f], t2 = fptr[f + 1] - 1;
  if (s1 != s2 || t1 != t2) return false;
  const double c1 = coef[s1], c2 = coef[t1];
  const int l1 = lags[s1], l2 = lags[t1];
  auto kept = [](double c) { return std::fabs(c) > TINY && std::isfinite(c); };
  if (!(kept(c1) && kept(c2) && l1 >= 2 && l1 <= PRING && l2 > l1)) return false;
  std::array<double, PWIN> win;
  const Lane2 n1 = {-c1, -c1}, n2 = {-c2, -c2};
  const double z1 = std::signbit(c1) ? 0.0 : -0.0, z2 = std::signbit(c2) ? 0.0 : -0.0;
  // The rows up to the first lag reach before the series: as given.
  const int top = std::min(n, l1);
  for (int i = 1; i <= top; ++i) {
    win[static_cast<std::size_t>(i - 1)] = src[i];
    a[i] = src[i];
  }
  int base = 1;  // win[k]: the first factor's value of row base + k
  int i = top + 1;
  while (i <= n) {
    if (i - base >= PWIN) {
      std::copy_n(win.begin() + (i - l1 - base), l1, win.begin());
      base = i - l1;
    }
    // Rows i .. end within the window, and on one side of the second lag.
    const int wend = base + PWIN - 1;
    const int end = std::min({n, wend, i <= l2 ? l2 : n});
    double* w = win.data() - base;  // w[i]: row i's first value
    if (i > l2) {
      for (; i + 1 <= end; i += 2) {
        const Lane2 v = guarded_add(load2(src + i), n1, load2(w + i - l1));
        store2(w + i, v);
        store2(a + i, guarded_add(v, n2, load2(a + i - l2)));
      }
      if (i == end) {
        const double p = w[i - l1], x = std::fabs(p) > TINY ? p : z1;
        const double v = src[i] + c1 * x;
        w[i] = v;
        const double o = a[i - l2], u = std::fabs(o) > TINY ? o : z2;
        a[i] = v + c2 * u;
        ++i;
      }
    } else {
      for (; i + 1 <= end; i += 2) {
        const Lane2 v = guarded_add(load2(src + i), n1, load2(w + i - l1));
        store2(w + i, v);
        store2(a + i, v);
      }
      if (i == end) {
        const double p = w[i - l1], x = std::fabs(p) > TINY ? p : z1;
        const double v = src[i] + c1 * x;
        w[i] = v;
        a[i] = v;
        ++i;
      }
    }
  }
  return true;
}

}  // namespace

void plyexp(int nold, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            int nnew, double* a) {
  if constexpr (plain_kernels) {
    plyexp_plain(nold, coef, lags, fptr, f1, f2, nnew, a);
    return;
  }
  int cur = nold;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    int l = 0;
    double cl = 0.0;
    if (cur == nnew && expd_path(coef, lags, fptr, f, f2, l, cl) == 2) {
      expd_chains<1, true>(nnew, &coef[s1], l, &cl, &a);
      ++f;
    } else if (cur == nnew && exp_pair(nnew, coef, lags, fptr, f, f2, a, a)) {
      ++f;
    } else {
      expfac(cur, coef, lags, s1, s2, nnew, a);
    }
    cur = nnew;
  }
}

/*
** plyexp2, plyflt2: a factor of one slot of lag 1 makes a chain of
** dependent operations in each array; two chains in one loop take the
** time of one.  Each row is computed as expfac or fltfac computes it
** (plyexp2: row 1 kept, in b each row adds c times the one before, in a
** each row is that product alone); any other factor, or other lengths,
** take expfac's or fltfac's on each array.  The loops serve K models at
** once (arcmaf2: the two of a Jacobian's differences), model k with its
** own coefficients c1[k] and arrays a[k], b[k]; a next factor of one
** slot of lag l is fused in when FUSE (see plyflt), its slot cl[k].
** The chains read each row's own value of b[k] from sb[k], b[k] itself or
** an array apart (the series before the pass; every row of b[k] is then
** written): a row reads its own value before it writes it, and the rows
** it reaches back to from b[k], already written.
*/
namespace {

// exp_chains of two models in the lanes of rows a and b, each row's own
// value of b read from sb, as expd_chains.
template <bool FUSE, class R, class S>
void exp_lanes(int n, const double* c1, int l, const double* cl, R a, S sb, R b) {
  const Lane2 c = {c1[0], c1[1]}, nc = -c, ncv = {-cl[0], -cl[1]};
  Lane2 va = a.get(1), vb = sb.get(1);
  b.set(1, vb);
  for (int i = 2; i <= n; ++i) {
    const Lane2 pr = guarded_product(c, va);
    const Lane2 ta = 0.0 + pr;
    va = pr;
    Lane2 tb = sb.get(i);
    tb = guarded_add(tb, nc, vb);
    vb = tb;
    if (FUSE && i > l) {
      const Lane2 ua = a.get(i - l), ub = b.get(i - l);
      a.set(i, guarded_add(ta, ncv, ua));
      b.set(i, guarded_add(tb, ncv, ub));
    } else {
      a.set(i, ta);
      b.set(i, tb);
    }
  }
}

template <int K, bool FUSE>
void exp_chains(int n, const double* c1, int l, const double* cl, double* const* a,
                const double* const* sb, double* const* b) {
  if constexpr (K == 2) {
    exp_lanes<FUSE>(n, c1, l, cl, Apart2{a[0], a[1]}, Apart2In{sb[0], sb[1]}, Apart2{b[0], b[1]});
    return;
  }
  if constexpr (K == 1) {
    // The psi weights' chain and the series' in the lanes: a kept product
    // is never a zero (both factors exceed the guard), so 0 + pr is pr and
    // the weights' row is the series' form from a row of 0: each lane
    // adds c1 times its last value to its row when the guard holds.
    double* const a0 = a[0];
    const double* const s0 = sb[0];
    double* const b0 = b[0];
    const Lane2 nc = {-c1[0], -c1[0]}, ncv = {-cl[0], -cl[0]};
    Lane2 v = {a0[1], s0[1]};
    b0[1] = s0[1];
    for (int i = 2; i <= n; ++i) {
      const Lane2 x = {0.0, s0[i]};
      const Lane2 t = guarded_add(x, nc, v);
      v = t;
      if (FUSE && i > l) {
        const Lane2 u = pick2(a0, b0, i - l);
        put2(a0, b0, i, guarded_add(t, ncv, u));
      } else {
        put2(a0, b0, i, t);
      }
    }
    return;
  }
  double va[K], vb[K], z[K];
  for (int k = 0; k < K; ++k) {
    va[k] = a[k][1];
    vb[k] = sb[k][1];
    b[k][1] = vb[k];
    z[k] = std::signbit(cl[k]) ? 0.0 : -0.0;
  }
  for (int i = 2; i <= n; ++i) {
    for (int k = 0; k < K; ++k) {
      const double pr = std::fabs(va[k]) > TINY ? c1[k] * va[k] : 0.0;
      const double ta = 0.0 + pr;
      va[k] = pr;
      double tb = sb[k][i];
      if (std::fabs(vb[k]) > TINY) tb += c1[k] * vb[k];
      vb[k] = tb;
      if (FUSE && i > l) {
        const double ua = a[k][i - l], ub = b[k][i - l];
        a[k][i] = ta + cl[k] * (std::fabs(ua) > TINY ? ua : z[k]);
        b[k][i] = tb + cl[k] * (std::fabs(ub) > TINY ? ub : z[k]);
      } else {
        a[k][i] = ta;
        b[k][i] = tb;
      }
    }
  }
}

// plyexp2's path for factor f: 0 the general one (expfac on each array),
// 1 the lag-1 chains, 2 the chains with the next factor fused in.
int exp_path(int cura, int curb, const double* coef, const int* lags, const int* fptr, int f,
             int f2, int n, int& l, double& cl) {
  // The psi weights from one coefficient beside a whole series: the data
  // path's test otherwise.
  if (!(n >= 2 && cura == 1 && curb >= n)) return 0;
  return expd_path(coef, lags, fptr, f, f2, l, cl);
}

}  // namespace

namespace {

// plyexp2 with b(1..curb) := sb(1..curb) first (sb b itself or an array
// apart): the first factor's chains read sb; a first factor of another
// path has the values copied into b before its pass (so has an empty
// range).
void exp2_from(int cura, double* a, int curb, const double* sb, double* b, const double* coef,
               const int* lags, const int* fptr, int f1, int f2, int n) {
  const double* src = sb;  // the series' values before the next pass
  auto settle = [&] {
    if (src != b) std::copy_n(src + 1, std::max(std::min(curb, n), 0), b + 1);
    src = b;
  };
  for (int f = f1; f <= f2; ++f) {
    int l = 0;
    double cl = 0.0;
    const int path = exp_path(cura, curb, coef, lags, fptr, f, f2, n, l, cl);
    const double c1 = coef[fptr[f - 1]];
    if (path == 2) {
      exp_chains<1, true>(n, &c1, l, &cl, &a, &src, &b);
      ++f;
    } else if (path == 1) {
      exp_chains<1, false>(n, &c1, l, &cl, &a, &src, &b);
    } else {
      settle();
      const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
      expfac(cura, coef, lags, s1, s2, n, a);
      expfac(curb, coef, lags, s1, s2, n, b);
    }
    src = b;
    cura = curb = n;
  }
  settle();
}

}  // namespace

void plyexp2(int cura, double* a, int curb, double* b, const double* coef, const int* lags,
             const int* fptr, int f1, int f2, int n) {
  if constexpr (plain_kernels) {
    plyexp_plain(cura, coef, lags, fptr, f1, f2, n, a);
    plyexp_plain(curb, coef, lags, fptr, f1, f2, n, b);
    return;
  }
  exp2_from(cura, a, curb, b, b, coef, lags, fptr, f1, f2, n);
}

void plyflt2(int n, double* a, double* b, const double* coef, const int* lags, const int* fptr,
             int f1, int f2) {
  if constexpr (plain_kernels) {
    plyflt_plain(n, coef, lags, fptr, f1, f2, a);
    plyflt_plain(n, coef, lags, fptr, f1, f2, b);
    return;
  }
  const double* const c[2] = {coef, coef};
  double* const y[2] = {a, b};
  flt_arrays<2>(n, c, y, lags, fptr, f1, f2);
}

/*
** psiflt: j descends, so a(j - l) is still the old value when a(j) is
** replaced: the product needs no work copy.
*/
void psiflt(int nold, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            int nnew, double* a) {
  if (f2 < f1) return;
  for (int j = std::max(nold, 0) + 1; j <= nnew; ++j) a[j] = 0.0;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    for (int j = nnew; j >= 1; --j) {
      double t = a[j];
      for (int k = s1; k <= s2; ++k) {
        const int d = j - lags[k];
        if (d < 1) break;
        t -= coef[k] * a[d];
      }
      a[j] = t;
    }
  }
}

/*
** lagmul: the product is built in a buffer of PLGMUL slots (the largest
** product of the program: full differencing times the AR operators), then
** copied out, so the outputs may share the second input's arrays.
*/
bool lagmul(const double* c1, const int* l1, int k1, const double* c2, const int* l2, int k2,
            int cap, double* c, int* l, int& k) {
  std::array<double, PLGMUL + 1> bc;
  std::array<int, PLGMUL + 1> bl;
  const int room = std::min(cap, PLGMUL);
  int n = 0;
  bool fits = true;
  for (int i = 1; i <= k1 && fits; ++i) fits = addlag(c1[i], l1[i], n, bc.data(), bl.data(), room);
  for (int j = 1; j <= k2 && fits; ++j) {
    fits = addlag(c2[j], l2[j], n, bc.data(), bl.data(), room);
    for (int i = 1; i <= k1 && fits; ++i)
      fits = addlag(-c1[i] * c2[j], l1[i] + l2[j], n, bc.data(), bl.data(), room);
  }
  if (!fits) {
    k = 0;
    return false;
  }
  for (int i = 1; i <= n; ++i) {
    c[i] = bc[static_cast<std::size_t>(i)];
    l[i] = bl[static_cast<std::size_t>(i)];
  }
  k = n;
  return true;
}

/*
** psiwt: i ascends and x(i) is read before it is replaced, so the given
** coefficients need no copy.
*/
void psiwt(const double* a, int p, int c, int n, double* x, [[maybe_unused]] int nwork) {
  assert(c <= nwork);
  for (int i = 0; i <= n; ++i) {
    double t = i <= c ? x[i] : 0.0;
    for (int k = 1; k <= std::min(i, p); ++k) t -= a[k] * x[i - k];
    x[i] = t;
  }
}

void maacv(const double* t, int q, double* g) {
  for (int k = 0; k <= q; ++k) {
    double s = t[k];
    for (int j = 1; j <= q - k; ++j) s += t[j] * t[j + k];
    g[k] = s;
  }
}

/*
** armtcv: the AR polynomial is stepped down to its reflection coefficients
** while the numerator is reduced against it, then the numerator is
** stepped up again.  Pairs (j, b - j) are replaced from their old values,
** a middle element once.
*/
void armtcv(const double* a, double* w1, double* w2, int m, int p, int q, double* g, int& ierr) {
  ierr = 0;
  for (int k = 1; k <= p; ++k) w1[k] = a[k];
  if (m <= 0) {
    g[0] *= 0.5;
    return;
  }
  for (int b = m; b >= 1; --b) {
    if (b > p && b > q) {
      g[b] = 0.0;
      continue;
    }
    if (b > p) {
      if (p == 0) {
        g[0] *= 0.5;
        return;
      }
      for (int j = 1; j <= p; ++j) g[b - j] -= w1[j] * g[b];
      continue;
    }
    const double kappa = w1[b];
    if (std::fabs(kappa) > 1.0) {
      ierr = 1;
      return;
    }
    w2[b] = 1.0 / (1.0 - kappa * kappa);
    if (b == 1) {
      if (q == 0) g[1] = 0.0;
      break;
    }
    for (int j = 1; j <= b / 2; ++j) {
      const int jj = b - j;
      const double wj = w1[j], wjj = w1[jj];
      w1[j] = (wj - kappa * wjj) * w2[b];
      if (jj != j) w1[jj] = (wjj - kappa * wj) * w2[b];
    }
    if (b > q) {
      g[b] = 0.0;
    } else {
      for (int j = 1; j <= b - 1; ++j) g[b - j] -= w1[j] * g[b];
    }
  }
  g[0] *= 0.5;
  for (int i = 1; i <= p; ++i) {
    const double kappa = w1[i], d = w2[i];
    for (int j = 0; j <= i / 2; ++j) {
      const int jj = i - j;
      const double gj = g[j], gjj = g[jj];
      g[j] = (gj - kappa * gjj) * d;
      if (jj != j) g[jj] = (gjj - kappa * gj) * d;
    }
  }
}

/*
** arstat: each tested factor is written densely in powers of B^period and
** stepped down: 1 - kappa^2 <= 0 at any order means a root on or inside
** the unit circle.
*/
int arstat(int f1, int f2) {
  const Rgmdsc& m = rgmdsc;
  int result = 0;
  std::array<double, PDIFOR + 1> w;
  for (int f = f1; f <= f2; ++f) {
    const int s1 = m.fptr[static_cast<std::size_t>(f - 1)];
    const int s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
    if (s2 < s1) continue;
    bool anyfree = false;
    for (int k = s1; k <= s2; ++k) anyfree = anyfree || !m.armfix[static_cast<std::size_t>(k)];
    if (!anyfree) continue;
    const int per = m.fctper[static_cast<std::size_t>(f)];
    assert(per >= 1);
    const int r = m.armlag[static_cast<std::size_t>(s2)] / per;
    assert(r <= PDIFOR);
    for (int h = 1; h <= r; ++h) w[static_cast<std::size_t>(h)] = 0.0;
    for (int k = s1; k <= s2; ++k)
      w[static_cast<std::size_t>(m.armlag[static_cast<std::size_t>(k)] / per)] =
          rgmnum.armcof[static_cast<std::size_t>(k)];
    for (int h = r; h >= 1; --h) {
      const double kappa = w[static_cast<std::size_t>(h)];
      const double den = 1.0 - kappa * kappa;
      if (den <= 0.0) {
        rgmnum.nsfac = f;
        result = 1;
        break;
      }
      for (int j = 1; j <= h / 2; ++j) {
        const auto uj = static_cast<std::size_t>(j), ujj = static_cast<std::size_t>(h - j);
        const double wj = w[uj], wjj = w[ujj];
        if (uj == ujj) {
          w[uj] = (wj + kappa * wj) / den;
        } else {
          w[uj] = (wj + kappa * wjj) / den;
          w[ujj] = (wjj + kappa * wj) / den;
        }
      }
    }
  }
  return result;
}

namespace {

// arcovl's G'G from the psi weights psiw(1..nw) and their division psiu,
// its factor into rgmnum.arcovp and its log determinant.
// covfac of the psi weights pw and their division pu into ap and lgdet.
// Row i of pw and pu at index st i (st 2 for a model's lane of the woven
// arrays, 1 apart).
void covfac_at(int nw, const double* pw, const double* pu, int st, double* ap, double& lgdet,
               int& ierr) {
  const int q = rgmdsc.maord;
  // Element (i, j) is element (i - 1, j - 1) less pw(nw+2-i) pw(nw+2-j):
  // made in ap itself, column by column from the one before, with the
  // last q weights in reverse (e(i) = pw(nw+2-i)) at unit stride.
  // e(1), the weight of row nw + 1, takes part in no product (column 1
  // is its first element alone): it is not read, so that a work area of
  // the filter's full length is never read past its last row.
  std::array<double, PORDER + 1> e;
  e[1] = 0.0;
  for (int i = 2; i <= q; ++i) e[static_cast<std::size_t>(i)] = pw[st * (nw + 2 - i)];
  int cj = 0;  // column j's elements at ap[cj + 1 .. cj + j]
  for (int j = 1; j <= q; ++j) {
    double* __restrict col = ap + cj;
    const double* __restrict prev = ap + (cj - (j - 1));  // column j - 1
    const double ej = e[static_cast<std::size_t>(j)];
    col[1] = pu[st * j];
    for (int i = 2; i <= j; ++i) col[i] = prev[i - 1] - e[static_cast<std::size_t>(i)] * ej;
    cj += j;
  }
  int info = 0;
  dppfa(ap, q, info);
  if (info > 0) {
    ierr = info;
    return;
  }
  lgdetc(ap, q, lgdet);
}

void covfac(int nw, int& ierr) {
  rngend(rgmnum.acpend, rgmdsc.maord * (rgmdsc.maord + 1) / 2);
  covfac_at(nw, psiw.data(), psiu.data(), 1, rgmnum.arcovp.data(), rgmnum.lgdet, ierr);
}

// x(1..len) moved behind b zeros (x(1..b + len) the MA filter's work
// area, its first b rows the presample rows).  The caller's promise: x
// holds b + len rows (PFROWS for one column, at most PFWORK).
void behind(int b, double* x, int len) {
  assert(b >= 0 && len >= 0 && len + b <= PFWORK);
  std::copy_backward(x + 1, x + len + 1, x + len + b + 1);
  for (int i = 1; i <= b; ++i) x[i] = 0.0;
}

// The presample innovations into x(1..ncol maord), solved with the MA
// factor ap from w (the work area expanded and divided).
void presolve(const double* ap, int ncol, double* w, double* x) {
  const int q = rgmdsc.maord, b = ncol * q;
  dppslm(ap, q, ncol, true, w);
  sclvec(-1.0, b, w);
  std::copy_n(w + 1, b, x + 1);
}

// expfac's pass of factor f over data (cur = nnew = n) made from src into
// a: each row's own value read from src, the rows it reaches back to from
// a, where they are final; the same rows as expfac's.  Taken only by a
// factor of one slot of lag at least 2 whose coefficient is finite and
// above the guard (expfac's blocks); false, nothing written, for any
// other.
bool expone_from(int n, const double* coef, const int* lags, const int* fptr, int f,
                 const double* src, double* a) {
  const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
  if (s1 != s2) return false;
  const double c1 = coef[s1];
  const int l1 = lags[s1];
  if (!(std::fabs(c1) > TINY && std::isfinite(c1) && l1 >= 2)) return false;
  // Rows up to the lag reach before the series: their values as given.
  const int top = std::min(n, l1);
  for (int i = 1; i <= top; ++i) a[i] = src[i];
  int i = l1 + 1;
  const Lane2 nc = {-c1, -c1};
  for (; i + 1 <= n; i += 2) store2(a + i, guarded_add(load2(src + i), nc, load2(a + i - l1)));
  const double z = std::signbit(c1) ? 0.0 : -0.0;
  for (; i <= n; ++i) {
    const double v = a[i - l1];
    const double w = std::fabs(v) > TINY ? v : z;
    a[i] = src[i] + c1 * w;
  }
  return true;
}

}  // namespace

void arcovl(int nw, int& ierr) {
  const Rgmdsc& m = rgmdsc;
  ierr = 0;
  if (!m.exmaus) {
    rgmnum.lgdet = 0.0;
    return;
  }
  assert(nw >= 1 && nw <= PFROWS);
  assert(m.maord >= 1 && m.maord <= PORDER);
  const double* coef = rgmnum.armcof.data();
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  const int f1 = m.kptr[2], f2 = m.kptr[3] - 1;
  psiw[1] = 1.0;
  plyexp(1, coef, lags, fptr, f1, f2, nw, psiw.data());
  std::copy_n(psiw.begin() + 1, nw, psiu.begin() + 1);
  plyflt(nw, coef, lags, fptr, f1, f2, psiu.data());
  covfac(nw, ierr);
}

void arcmaf(int nw, double* x, int& len, int& ierr) {
  const Rgmdsc& m = rgmdsc;
  ierr = 0;
  assert(m.exmaus && m.maord >= 1 && m.maord <= PORDER && nw == len + m.maord && len >= 1 &&
         nw <= PFROWS);
  const double* coef = rgmnum.armcof.data();
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  const int f1 = m.kptr[2], f2 = m.kptr[3] - 1;
  // The psi weights and the series behind q zeros, expanded and divided
  // side by side (mafilt's w is arcovl's length here).  x shifted behind
  // its presample rows is the work area's start, read by the first pass
  // (as in mafilt), so the series is moved once.
  if constexpr (plain_kernels) {
    arcovl(nw, ierr);
    if (ierr == 0) mafilt(1, x, len, nw);
    return;
  }
  const int q = m.maord;
  behind(q, x, len);
  double* w = mawork.data();
  psiw[1] = 1.0;
  exp2_from(1, psiw.data(), nw, x, w, coef, lags, fptr, f1, f2, nw);
  std::copy_n(psiw.begin() + 1, nw, psiu.begin() + 1);
  plyflt2(nw, psiu.data(), w, coef, lags, fptr, f1, f2);
  covfac(nw, ierr);
  if (ierr > 0) {
    std::copy_n(x + q + 1, len, x + 1);  // x(1..len) as given
    return;
  }
  presolve(rgmnum.arcovp.data(), 1, w, x);
  len = nw;
  plyexp(len, coef, lags, fptr, f1, f2, len, x);
}

namespace {

// Two models' plyexp2(1, pw[k], n, w[k], c[k], ...) with w[k](1..n) :=
// sw[k](1..n) first (exp2_from), their chains side by side while both
// take the same path; from a factor where they part, each model's own
// exp2_from for the rest.
void exp2_models(int n, const double* const* c, double* const* pw, const double* const* sw,
                 double* const* w, const int* lags, const int* fptr, int f1, int f2) {
  const double* src[2] = {sw[0], sw[1]};  // the series' values before the next pass
  int cura = 1, curb = n;
  for (int f = f1; f <= f2; ++f) {
    int l0 = 0, l1 = 0;
    double cl[2] = {0.0, 0.0};
    const int p0 = exp_path(cura, curb, c[0], lags, fptr, f, f2, n, l0, cl[0]);
    const int p1 = exp_path(cura, curb, c[1], lags, fptr, f, f2, n, l1, cl[1]);
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    if (p0 == p1 && p0 > 0) {
      const double c1[2] = {c[0][s1], c[1][s1]};
      if (p0 == 2) {
        exp_chains<2, true>(n, c1, l0, cl, pw, src, w);
        ++f;
      } else {
        exp_chains<2, false>(n, c1, l0, cl, pw, src, w);
      }
    } else if (p0 == 0 && p1 == 0) {
      for (int k = 0; k < 2; ++k) {
        if (src[k] != w[k]) std::copy_n(src[k] + 1, n, w[k] + 1);
        expfac(cura, c[k], lags, s1, s2, n, pw[k]);
        expfac(curb, c[k], lags, s1, s2, n, w[k]);
      }
    } else {
      for (int k = 0; k < 2; ++k)
        exp2_from(cura, pw[k], curb, src[k], w[k], c[k], lags, fptr, f, f2, n);
      return;
    }
    src[0] = w[0];
    src[1] = w[1];
    cura = curb = n;
  }
  for (int k = 0; k < 2; ++k)
    if (src[k] != w[k]) std::copy_n(src[k] + 1, n, w[k] + 1);
}

// Two models' plyflt2(n, pu[k], w[k], c[k], ...): the paths depend on the
// lags alone, so the chains always run side by side.
void flt2_models(int n, const double* const* c, double* const* pu, double* const* w,
                 const int* lags, const int* fptr, int f1, int f2) {
  const double* const c4[4] = {c[0], c[0], c[1], c[1]};
  double* const y[4] = {pu[0], w[0], pu[1], w[1]};
  flt_arrays<4>(n, c4, y, lags, fptr, f1, f2);
}

// Two models' plyexp(n, c[k], ..., n, x[k]) over data, side by side while
// both take the same path.
void expd2_models(int n, const double* const* c, double* const* x, const int* lags,
                  const int* fptr, int f1, int f2) {
  for (int f = f1; f <= f2; ++f) {
    int l0 = 0, l1 = 0;
    double cl[2] = {0.0, 0.0};
    const int p0 = expd_path(c[0], lags, fptr, f, f2, l0, cl[0]);
    const int p1 = expd_path(c[1], lags, fptr, f, f2, l1, cl[1]);
    const int s1 = fptr[f - 1], s2 = fptr[f] - 1;
    if (p0 == p1 && p0 > 0) {
      const double c1[2] = {c[0][s1], c[1][s1]};
      if (p0 == 2) {
        expd_chains<2, true>(n, c1, l0, cl, x);
        ++f;
      } else {
        expd_chains<2, false>(n, c1, l0, cl, x);
      }
    } else if (p0 == 0 && p1 == 0) {
      for (int k = 0; k < 2; ++k) expfac(n, c[k], lags, s1, s2, n, x[k]);
    } else {
      for (int k = 0; k < 2; ++k) plyexp(n, c[k], lags, fptr, f, f2, n, x[k]);
      return;
    }
  }
}

}  // namespace

namespace {

// The path of chains (1, or 2 with the next factor fused in) both models
// take at every stage of arcmaf2 when that pass is all of factors f1..f2;
// 0 when either takes another anywhere (then the stages go apart).  The
// expansions' paths are the same at the first factor, and the division's
// is the same as theirs there; no later factor is left.
int woven_path(int nw, const double* const* c, const int* lags, const int* fptr, int f1, int f2,
               int& l, double* cl) {
  if (f1 > f2) return 0;
  int l1 = 0;
  const int p0 = exp_path(1, nw, c[0], lags, fptr, f1, f2, nw, l, cl[0]);
  const int p1 = exp_path(1, nw, c[1], lags, fptr, f1, f2, nw, l1, cl[1]);
  if (p0 != p1 || p0 == 0 || f1 + p0 - 1 != f2) return 0;
  return p0;
}

// arcmaf2's stages on the woven arrays, for path (woven_path) and its
// next factor's lag l and slots cl: each row of each model as the stages
// apart make it, one load or store a row of both models.
template <bool FUSE>
bool arcmaf2_woven(int nw, const double* const* c, int l, const double* cl, double* xa,
                   double* xb, int& len, double& lgdeta) {
  const int q = rgmdsc.maord, f1 = rgmdsc.kptr[2];
  const int s1 = rgmdsc.fptr[f1 - 1];
  const double c1[2] = {c[0][s1], c[1][s1]};
  // Each series behind its presample rows, read by the first pass.
  behind(q, xa, len);
  behind(q, xb, len);
  double* const w = wvw.data();
  double* const pw = wvpw.data();
  double* const pu = wvpu.data();
  store2(pw + 2, Lane2{1.0, 1.0});
  exp_lanes<FUSE>(nw, c1, l, cl, Woven2{pw}, Apart2In{xa, xb}, Woven2{w});
  std::copy_n(pw + 2, 2 * nw, pu + 2);
  const Lane2 cg[2] = {Lane2{c1[0], c1[1]}, Lane2{c1[0], c1[1]}};
  const Lane2 clg[2] = {FUSE ? Lane2{cl[0], cl[1]} : Lane2{0.0, 0.0},
                        FUSE ? Lane2{cl[0], cl[1]} : Lane2{0.0, 0.0}};
  const Woven2 r[2] = {Woven2{pu}, Woven2{w}};
  flt_groups<2, FUSE>(nw, cg, l, clg, r);
  int ierr = 0;
  covfac_at(nw, pw, pu, 2, arcovp2.data(), lgdeta, ierr);
  if (ierr > 0) return false;
  rngend(rgmnum.acpend, q * (q + 1) / 2);
  covfac_at(nw, pw + 1, pu + 1, 2, rgmnum.arcovp.data(), rgmnum.lgdet, ierr);
  if (ierr > 0) return false;
  // The presample innovations of each model, its work area's first q rows
  // solved apart, in front of its series.
  std::array<double, PORDER + 1> wk;
  const double* const ap[2] = {arcovp2.data(), rgmnum.arcovp.data()};
  double* const x[2] = {xa, xb};
  for (int k = 0; k < 2; ++k) {
    for (int i = 1; i <= q; ++i) wk[static_cast<std::size_t>(i)] = w[2 * i + k];
    presolve(ap[k], 1, wk.data(), x[k]);
  }
  len = nw;
  expd_lanes<FUSE>(len, c1, l, cl, Apart2{xa, xb});
  return true;
}

}  // namespace

bool arcmaf2(int nw, const double* ca, double* xa, double* xb, int& len, double& lgdeta) {
  const Rgmdsc& m = rgmdsc;
  assert(m.exmaus && m.maord >= 1 && m.maord <= PORDER && nw == len + m.maord && len >= 1 &&
         nw <= PFROWS);
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  const int f1 = m.kptr[2], f2 = m.kptr[3] - 1;
  const double* const c[2] = {ca, rgmnum.armcof.data()};
  int l = 0;
  double cl[2] = {0.0, 0.0};
  const int wp = woven_path(nw, c, lags, fptr, f1, f2, l, cl);
  if (wp == 2) return arcmaf2_woven<true>(nw, c, l, cl, xa, xb, len, lgdeta);
  if (wp == 1) return arcmaf2_woven<false>(nw, c, l, cl, xa, xb, len, lgdeta);
  // Each series behind its presample rows, read by the first pass (as in
  // arcmaf).
  const int q = m.maord;
  behind(q, xa, len);
  behind(q, xb, len);
  const double* const sw[2] = {xa, xb};
  double* const w[2] = {mawork2.data(), mawork.data()};
  double* const pw[2] = {psiw2.data(), psiw.data()};
  double* const pu[2] = {psiu2.data(), psiu.data()};
  pw[0][1] = pw[1][1] = 1.0;
  exp2_models(nw, c, pw, sw, w, lags, fptr, f1, f2);
  for (int k = 0; k < 2; ++k)
    std::copy_n(pw[k] + 1, nw, pu[k] + 1);
  flt2_models(nw, c, pu, w, lags, fptr, f1, f2);
  int ierr = 0;
  covfac_at(nw, pw[0], pu[0], 1, arcovp2.data(), lgdeta, ierr);
  if (ierr > 0) return false;
  covfac(nw, ierr);
  if (ierr > 0) return false;
  // Each series behind its solved presample innovations, the two
  // divisions by theta(B) side by side.
  double* const x[2] = {xa, xb};
  presolve(arcovp2.data(), 1, w[0], xa);
  presolve(rgmnum.arcovp.data(), 1, w[1], xb);
  len = nw;
  expd2_models(len, c, x, lags, fptr, f1, f2);
  return true;
}

void mafilt(int ncol, double* x, int& len, [[maybe_unused]] int ldim) {
  const Rgmdsc& m = rgmdsc;
  if (m.nfct == 0) return;
  const double* coef = rgmnum.armcof.data();
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  const int f1 = m.kptr[2], f2 = m.kptr[3] - 1;
  if (m.exmaus) {
    // x behind ncol maord zeros is the work area's start, and x is where
    // the presample innovations go in front of the series: x is shifted
    // once, and the first factor's pass reads it into the work area (a
    // copy where that pass cannot), instead of a copy of x into the work
    // area and a shift of x after.
    const int b = ncol * m.maord, nw = len + b;
    behind(b, x, len);
    double* w = mawork.data();
    if (plain_kernels) {
      std::copy_n(x + 1, nw, w + 1);
      plyexp(nw, coef, lags, fptr, f1, f2, nw, w);
    } else if (exp_pair(nw, coef, lags, fptr, f1, f2, x, w)) {
      plyexp(nw, coef, lags, fptr, f1 + 2, f2, nw, w);
    } else if (f1 <= f2 && expone_from(nw, coef, lags, fptr, f1, x, w)) {
      plyexp(nw, coef, lags, fptr, f1 + 1, f2, nw, w);
    } else {
      std::copy_n(x + 1, nw, w + 1);
      plyexp(nw, coef, lags, fptr, f1, f2, nw, w);
    }
    plyflt(nw, coef, lags, fptr, f1, f2, w);
    presolve(rgmnum.arcovp.data(), ncol, w, x);
    len = nw;
    plyexp(len, coef, lags, fptr, f1, f2, len, x);
    return;
  }
  plyexp(len, coef, lags, fptr, f1, f2, len, x);
}

}  // namespace hv
