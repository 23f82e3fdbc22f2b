/*
** Moving averages and seasonal filters (see sfilt.h): the centred
** composite average, the per-period seasonal filters with their end
** weights, the centring of the factors and the extension by seasonal
** differences.
**
** Invariants: work vectors are fixed arrays of PLEN + 1 reals on the
** stack; a period's values are copied to a contiguous vector v(1..n)
** before they are filtered, and the filtered values go back to the same
** positions; no position outside the span given is written.
*/
#include "tessel/sfilt.h"

#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "util/lane2.h"

namespace hv {

namespace {

int period_of(int t, int sp) {
  const int p = t % sp;
  return p == 0 ? sp : p;
}

// End weights of the 3x9 filter: row k (m + k weights, m = 5) for the
// k-th value from an end.
constexpr std::array<double, 41> W3X9 = {
    0.0,
    0.246, 0.221, 0.197, 0.173, 0.112, 0.051,
    0.208, 0.192, 0.176, 0.16, 0.144, 0.092, 0.028,
    0.173, 0.163, 0.154, 0.143, 0.133, 0.123, 0.079, 0.032,
    0.141, 0.137, 0.132, 0.128, 0.123, 0.117, 0.113, 0.075, 0.034,
    0.084, 0.12, 0.118, 0.117, 0.116, 0.114, 0.113, 0.111, 0.073, 0.034};

// End weights of the 3x15 filter (m = 8), rows as for the 3x9 filter.  The
// last two weights of each row differ in the fifth decimal from row to row
// as the table was published; each row is divided by its own sum.
constexpr std::array<double, 101> W3X15 = {
    0.0,
    0.16, 0.16, 0.16, 0.16, 0.16, 0.06667, 0.06667, 0.04444, 0.02222,
    0.14667, 0.14667, 0.14667, 0.14667, 0.14667, 0.06667, 0.06667, 0.06667, 0.04444, 0.0222,
    0.13333, 0.13333, 0.13333, 0.13333, 0.13333, 0.06667, 0.06667, 0.06667, 0.06667, 0.04444,
    0.02223,
    0.12, 0.12, 0.12, 0.12, 0.12, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.04444, 0.02221,
    0.10667, 0.10667, 0.10667, 0.10667, 0.10667, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.04444, 0.02219,
    0.09333, 0.09333, 0.09333, 0.09333, 0.09333, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.04444, 0.02222,
    0.08, 0.08, 0.08, 0.08, 0.08, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.04444, 0.0222,
    0.04889, 0.07111, 0.07111, 0.07111, 0.07111, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.06667, 0.06667, 0.04444, 0.0222};

// The stable filter: every out(k) the mean of v(1..n), missing values left
// out.
void stable(const double* v, double* out, int n) {
  const double mean = sumspn(v, 1, n, 1, 1);
  for (int k = 1; k <= n; ++k) out[k] = mean;
}

// 3x3 with its end weights; n >= 3.
void f3x3(const double* v, double* out, int n) {
  cmaxb(v, out, 1, n, 3, 3);
  out[1] = (11.0 * (v[1] + v[2]) + 5.0 * v[3]) / 27.0;
  out[n] = (11.0 * (v[n] + v[n - 1]) + 5.0 * v[n - 2]) / 27.0;
  if (n == 3) {
    out[2] = (v[1] + v[2] + v[3]) / 3.0;
  } else {
    out[2] = (0.7 * (v[1] + v[3]) + v[2] + 0.3 * v[4]) / 2.7;
    out[n - 1] = (0.7 * (v[n] + v[n - 2]) + v[n - 1] + 0.3 * v[n - 3]) / 2.7;
  }
}

// 3x5 with its end weights; n >= 4.
void f3x5(const double* v, double* out, int n) {
  cmaxb(v, out, 1, n, 3, 5);
  out[1] = (17.0 * (v[1] + v[2] + v[3]) + 9.0 * v[4]) / 60.0;
  out[n] = (17.0 * (v[n] + v[n - 1] + v[n - 2]) + 9.0 * v[n - 3]) / 60.0;
  if (n >= 5) {
    out[2] = (15.0 * (v[1] + v[2] + v[3]) + 11.0 * v[4] + 4.0 * v[5]) / 60.0;
    out[n - 1] = (15.0 * (v[n] + v[n - 1] + v[n - 2]) + 11.0 * v[n - 3] + 4.0 * v[n - 4]) / 60.0;
  }
  if (n >= 6) {
    out[3] = (9.0 * v[1] + 13.0 * (v[2] + v[3] + v[4]) + 8.0 * v[5] + 4.0 * v[6]) / 60.0;
    out[n - 2] =
        (9.0 * v[n] + 13.0 * (v[n - 1] + v[n - 2] + v[n - 3]) + 8.0 * v[n - 4] + 4.0 * v[n - 5]) /
        60.0;
  }
  if (n == 4) {
    out[2] = out[3] = (v[1] + v[2] + v[3] + v[4]) / 4.0;
  } else if (n == 5) {
    out[3] = (v[1] + v[2] + v[3] + v[4] + v[5]) / 5.0;
  }
}

// 3x1 with its end weights; n >= 2.
void f3x1(const double* v, double* out, int n) {
  cmaxb(v, out, 1, n, 1, 3);
  out[1] = 0.61 * v[1] + 0.39 * v[2];
  out[n] = 0.39 * v[n - 1] + 0.61 * v[n];
}

}  // namespace

void filter_period(int type, const double* v, double* out, int n) {
  switch (type) {
    case 2: f3x3(v, out, n); break;
    case 3: f3x5(v, out, n); break;
    case 4:
      cmaxb(v, out, 1, n, 3, 9);
      mawend(v, out, n, W3X9.data(), 5);
      break;
    case 5:
      if (n > 19) {
        cmaxb(v, out, 1, n, 3, 15);
        mawend(v, out, n, W3X15.data(), 8);
      } else {
        stable(v, out, n);
      }
      break;
    case 7: f3x1(v, out, n); break;
    default:
      assert(type == 6);
      stable(v, out, n);
      break;
  }
}

/*
** cmaxb: see sfilt.h.  Neighbouring positions are averaged side by
** side, one in each lane (util/lane2.h), four at a time (two pairs of
** lanes), then two, then a last one alone: the terms x(j + l), x(j + 1 +
** l) ... of positions t, t + 1 ... lie together, and each lane adds its
** own terms in the order of the one-position sum, so every y(t) is that
** sum's, bit for bit.
*/
void cmaxb(const double* x, double* y, int i1, int i2, int a, int b) {
  assert(a >= 1 && b >= 1 && x != y);
  const int m = (a + b) / 2;
  const double scale = 1.0 / (static_cast<double>(a) * b);
  lanes(
      i1 + m - 1, i2 - m + 1,
      [&](int t) {
        Lane2 s01{0.0, 0.0}, s23{0.0, 0.0};
        for (int j = t - m + 1; j <= t - m + a; ++j) {
#pragma GCC unroll 2
          for (int l = 0; l < b; ++l) {
            s01 += load2(x + j + l);
            s23 += load2(x + j + l + 2);
          }
        }
        store2(y + t, scale * s01);
        store2(y + t + 2, scale * s23);
      },
      [&](int t) {
        Lane2 sum{0.0, 0.0};
        for (int j = t - m + 1; j <= t - m + a; ++j) {
          // Unrolled: the adds stay one chain in order, the loop's own
          // instructions come once for four of them.
#pragma GCC unroll 4
          for (int l = 0; l < b; ++l) sum += load2(x + j + l);
        }
        store2(y + t, scale * sum);
      },
      [&](int t) {
        double sum = 0.0;
        for (int j = t - m + 1; j <= t - m + a; ++j)
          for (int l = 0; l < b; ++l) sum += x[j + l];
        y[t] = scale * sum;
      });
}

void mawend(const double* v, double* out, int n, const double* w, int m) {
  int off = 0;  // weights of the rows before row k
  for (int k = 1; k <= m; ++k) {
    if (k > n - k + 1) break;
    const int len = m + k;
    if (n < len) {
      out[k] = out[n - k + 1] = sumspn(v, 1, n, 1, 1);
    } else {
      double sw = 0.0, lo = 0.0, hi = 0.0;
      for (int j = 1; j <= len; ++j) {
        sw += w[off + j];
        lo += w[off + j] * v[j];
        hi += w[off + j] * v[n + 1 - j];
      }
      out[k] = lo / sw;
      out[n - k + 1] = hi / sw;
    }
    off += len;
  }
}

/*
** sfilt: the seasonal factors of one iteration's seasonal estimate.
**   s   out  factors over i1..i2 (other positions untouched)
**   si  in   SI ratios or differences over i1..i2
**   sp  in   periods per year
** Reads adjopt.sfstep, adjopt.sfshort, adjopt.sfsum and adjopt.sfper;
** leaves adjopt.sfcur at the filter type of the last period filtered.
** A period with fewer values than its filter's end weights read (3 for
** 3x3, 4 for 3x5, 2 for 3x1; possible only with sfshort on a very short
** span) takes the stable filter.
*/
void sfilt(double* s, const double* si, int i1, int i2, int sp) {
  assert(sp >= 1 && sp <= PSP && i1 >= 1 && i2 <= PLEN && i2 - i1 + 1 >= 2 * sp);
  adjopt.sfcur = adjopt.sfsum + 1;
  const bool allstb = i2 - i1 + 1 < 5 * sp && !adjopt.sfshort;
  if (allstb) adjopt.sfcur = 6;
  std::array<double, PLEN + 1> v;
  std::array<double, PLEN + 1> out;
  for (int p = i1; p < i1 + sp; ++p) {
    if (!allstb) {
      int ty = adjopt.sfper[static_cast<std::size_t>(period_of(p, sp))] + 1;
      if (ty == 1 || ty == 7) ty = adjopt.sfstep == 1 ? 2 : 3;
      else if (ty == 8) ty = 7;
      adjopt.sfcur = ty;
    }
    int n = 0;
    for (int t = p; t <= i2; t += sp) v[static_cast<std::size_t>(++n)] = si[t];
    if (adjopt.sfshort && n == 3 && adjopt.sfcur == 3) adjopt.sfcur = 6;
    // Too few values for the end weights of the filter: the stable filter.
    const int ty = adjopt.sfcur;
    if ((ty == 2 && n < 3) || (ty == 3 && n < 4) || (ty == 7 && n < 2)) adjopt.sfcur = 6;
    filter_period(adjopt.sfcur, v.data(), out.data(), n);
    for (int k = 1; k <= n; ++k) s[p + (k - 1) * sp] = out[static_cast<std::size_t>(k)];
  }
  sfstbl(s, i1, i2, sp, adjopt.sfper.data());
}

void sfstbl(double* s, int i1, int i2, int sp, const int* codes) {
  assert(sp >= 1 && i1 >= 1 && i2 <= PLEN && i2 - i1 + 1 >= 2 * sp);
  const int h = sp / 2;
  std::array<double, PLEN + 1> w;
  cmaxb(s, w.data(), i1, i2, 2, sp);
  for (int t = i1 + h - 1; t >= i1; --t)
    w[static_cast<std::size_t>(t)] =
        codes[period_of(t, sp)] == SFSTBL ? w[static_cast<std::size_t>(t + sp)]
                                          : w[static_cast<std::size_t>(i1 + h)];
  for (int t = i2 - h + 1; t <= i2; ++t)
    w[static_cast<std::size_t>(t)] =
        codes[period_of(t, sp)] == SFSTBL ? w[static_cast<std::size_t>(t - sp)]
                                          : w[static_cast<std::size_t>(i2 - h)];
  if (adjopt.tslmod == 0) {
    for (int t = i1; t <= i2; ++t) s[t] /= w[static_cast<std::size_t>(t)];
  } else {
    for (int t = i1; t <= i2; ++t) s[t] -= w[static_cast<std::size_t>(t)];
  }
}

/*
** extsea: see sfilt.h.  With c = 0 (the B and C iterations) each value
** beyond the data repeats the value of the same period one year nearer the
** data and the differences are not read.
*/
void extsea(double* x, int first, int last, int end, int sp, int k, double c, double r) {
  if (end <= last) return;
  assert(sp >= 1 && k >= 1 && first >= 1 && first <= last);
  if (!fpeq(r, 1.0)) c = c * (r - 1.0) / (std::pow(r, k) - 1.0);
  const bool diffs = !fpeq(c, 0.0);
  const int fend = end < PLEN ? end : PLEN;
  for (int t = last + 1; t <= fend; ++t) {
    assert(t - sp >= 1 && (!diffs || t - (k + 1) * sp >= 1));
    double v = x[t - sp];
    if (diffs) {
      for (int j = 0; j < k; ++j)
        v += c * std::pow(r, k - 1 - j) * (x[t - (j + 1) * sp] - x[t - (j + 2) * sp]);
    }
    x[t] = v;
  }
  if (first <= 1) return;
  const int bend = first - (end - last) >= 1 ? first - (end - last) : 1;
  for (int t = first - 1; t >= bend; --t) {
    assert(t + sp <= PLEN && (!diffs || t + (k + 1) * sp <= PLEN));
    double v = x[t + sp];
    if (diffs) {
      for (int j = 0; j < k; ++j)
        v += c * std::pow(r, k - 1 - j) * (x[t + (j + 1) * sp] - x[t + (j + 2) * sp]);
    }
    x[t] = v;
  }
}

}  // namespace hv
