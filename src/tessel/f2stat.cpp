/*
** The computing helpers of the summary measures: average changes by span,
** period-to-period changes, the average duration of run, the sums of
** squares of the variance shares and the observation-flag helpers (see
** f2stat.h).
**
** Invariant: every position read or written lies in 1 .. PLEN; a position
** whose obsflg is cleared takes no part where the contract says so.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/serspn.h"
#include "tessel/f2stat.h"
#include "util/kernel.h"
#include "util/lane2.h"

namespace hv {

namespace {

bool flg(int t) { return obsflg[static_cast<std::size_t>(t)]; }

}  // namespace

/*
** avgchg: see f2stat.h.  The signed changes are summed in the first pass
** and their deviations about the mean in a second pass over the same
** flagged pairs (the changes kept from the first), so the standard
** deviation does not lose precision to a large mean.
**
** Neighbouring spans take both passes side by side, one in each lane
** (util/lane2.h), four at a time (two pairs of lanes), then two, then
** one alone: in the first pass they read the flag of t and x(t) once,
** and their ends x(t + k), x(t + k + 1) ... lie together; their changes
** are kept interleaved, so that the second pass takes the i-th of each
** at once.  The last pairs of the shorter spans of a group, past its
** longest span's last, are added alone after the others in each pass.
** Each lane forms and sums its span's changes and deviations in the order
** and with the operations of a span taken alone, so every output is the
** one-span loop's, bit for bit.
*/
namespace {

// The outputs of span k but its deviation, from the sums a (absolute)
// and s (signed) of its h changes; with none, the deviation too.
void span_out(int k, double a, double s, int h, double* avg, double* mean, double* sq,
              double* sd, bool withmn, bool withsq) {
  if (h == 0) {
    avg[k] = -999.0;
    if (withmn) {
      mean[k] = -999.0;
      sd[k] = 0.0;
    }
    if (withsq) sq[k] = -999.0;
    return;
  }
  avg[k] = a / h;
  if (withsq) sq[k] = fpeq(avg[k], -999.0) ? -999.0 : avg[k] * avg[k];
  if (withmn) mean[k] = s / h;
}

// The deviation of span k from the sum d of its h > 0 squared deviations.
void span_sd(int k, double d, int h, double* sd) { sd[k] = d > 0.0 ? std::sqrt(d / h) : 0.0; }

// The change of the pair (t, t + k): the difference, as a percent of
// x(t) when Mult.
template <bool Mult>
double change1(const double* x, int t, int k) {
  const double m = x[t + k] - x[t];
  return Mult ? 100.0 * m / x[t] : m;
}

// The spans of avgchg; WithMn: the means and deviations are made (and
// the changes kept for them).
template <bool Mult, bool WithMn>
void avgchg_spans(const double* x, double* avg, double* mean, double* sq, double* sd, int sp,
                  int first, int last, bool withsq) {
  // The changes of the flagged pairs, kept from the first pass for the
  // second (each the value the second pass would form again) when it is
  // made: of spans k .. k + 3 the i-th at c(4 i) .. c(4 i + 3), of spans k
  // and k + 1 at c(2 i), c(2 i + 1), of a span alone at c(i).
  std::array<double, 4 * (PLEN + 1)> c;
  int k = 1;
  // Four spans at a time, k .. k + 3, in two pairs of lanes: the flag and
  // x(t) read once for all four, their i-th changes kept together at c(4
  // i) .. c(4 i + 3).  The pairs of t = last - k - 2 .. last - k that only
  // the first three, two or one of them have are added alone after the
  // others, in the order of t.
  for (; k + 3 <= sp; k += 4) {
    Lane2 a01{0.0, 0.0}, s01{0.0, 0.0}, a23{0.0, 0.0}, s23{0.0, 0.0};
    int h = 0;
    for (int t = first; t <= last - k - 3; ++t) {
      if (!flg(t)) continue;
      const Lane2 xt{x[t], x[t]};
      Lane2 m01 = load2(x + t + k) - xt;
      Lane2 m23 = load2(x + t + k + 2) - xt;
      if (Mult) {
        m01 = 100.0 * m01 / xt;
        m23 = 100.0 * m23 / xt;
      }
      a01 += abs2(m01);
      s01 += m01;
      a23 += abs2(m23);
      s23 += m23;
      ++h;
      if (WithMn) {
        store2(c.data() + 4 * h, m01);
        store2(c.data() + 4 * h + 2, m23);
      }
    }
    std::array<double, 4> a{a01[0], a01[1], a23[0], a23[1]}, sg{s01[0], s01[1], s23[0], s23[1]};
    std::array<int, 4> hs{h, h, h, h};
    // The changes of the pairs past span k + 3's last, by span.
    std::array<std::array<double, 3>, 4> more{};
    for (int t = std::max(first, last - k - 2); t <= last - k; ++t) {
      if (!flg(t)) continue;
      for (int j = 0; j <= last - k - t; ++j) {  // the spans with the pair (t, t + k + j)
        const double m = change1<Mult>(x, t, k + j);
        const auto js = static_cast<std::size_t>(j);
        a[js] += std::fabs(m);
        sg[js] += m;
        more[js][static_cast<std::size_t>(hs[js] - h)] = m;
        ++hs[js];
      }
    }
    for (int j = 0; j < 4; ++j) {
      const auto js = static_cast<std::size_t>(j);
      span_out(k + j, a[js], sg[js], hs[js], avg, mean, sq, sd, WithMn, withsq);
    }
    if (!WithMn) continue;
    auto mn = [&](int j) { return hs[static_cast<std::size_t>(j)] > 0 ? mean[k + j] : 0.0; };
    const Lane2 mn01{mn(0), mn(1)}, mn23{mn(2), mn(3)};
    Lane2 d01{0.0, 0.0}, d23{0.0, 0.0};
    for (int i = 1; i <= h; ++i) {
      const Lane2 e01 = load2(c.data() + 4 * i) - mn01;
      const Lane2 e23 = load2(c.data() + 4 * i + 2) - mn23;
      d01 += e01 * e01;
      d23 += e23 * e23;
    }
    std::array<double, 4> d{d01[0], d01[1], d23[0], d23[1]};
    for (int j = 0; j < 4; ++j) {
      const auto js = static_cast<std::size_t>(j);
      if (hs[js] == 0) continue;
      for (int e = 0; e < hs[js] - h; ++e) {
        const double dv = more[js][static_cast<std::size_t>(e)] - mean[k + j];
        d[js] += dv * dv;
      }
      span_sd(k + j, d[js], hs[js], sd);
    }
  }
  for (; k + 1 <= sp; k += 2) {
    Lane2 a{0.0, 0.0}, s{0.0, 0.0};
    int h = 0;
    for (int t = first; t <= last - k - 1; ++t) {
      if (!flg(t)) continue;
      const Lane2 xt{x[t], x[t]};
      Lane2 m = load2(x + t + k) - xt;
      if (Mult) m = 100.0 * m / xt;
      a += abs2(m);
      s += m;
      ++h;
      if (WithMn) store2(c.data() + 2 * h, m);
    }
    double a0 = a[0], s0 = s[0], mlast = 0.0;
    int h0 = h;
    const int t = last - k;
    if (t >= first && flg(t)) {
      mlast = change1<Mult>(x, t, k);
      a0 += std::fabs(mlast);
      s0 += mlast;
      ++h0;
    }
    span_out(k, a0, s0, h0, avg, mean, sq, sd, WithMn, withsq);
    span_out(k + 1, a[1], s[1], h, avg, mean, sq, sd, WithMn, withsq);
    if (!WithMn || h0 == 0) continue;
    const Lane2 mn{mean[k], h > 0 ? mean[k + 1] : 0.0};
    Lane2 d{0.0, 0.0};
    for (int i = 1; i <= h; ++i) {
      const Lane2 e = load2(c.data() + 2 * i) - mn;
      d += e * e;
    }
    double d0 = d[0];
    if (h0 > h) {
      const double e = mlast - mean[k];
      d0 += e * e;
    }
    span_sd(k, d0, h0, sd);
    if (h > 0) span_sd(k + 1, d[1], h, sd);
  }
  if (k <= sp) {
    double a = 0.0, s = 0.0;
    int h = 0;
    for (int t = first; t <= last - k; ++t) {
      if (!flg(t)) continue;
      const double m = change1<Mult>(x, t, k);
      a += std::fabs(m);
      s += m;
      ++h;
      if (WithMn) c[static_cast<std::size_t>(h)] = m;
    }
    span_out(k, a, s, h, avg, mean, sq, sd, WithMn, withsq);
    if (WithMn && h > 0) {
      double d = 0.0;
      for (int i = 1; i <= h; ++i) {
        const double e = c[static_cast<std::size_t>(i)] - mean[k];
        d += e * e;
      }
      span_sd(k, d, h, sd);
    }
  }
}

}  // namespace

// The standard deviation's pass makes each change again (the same
// expression, the same value) rather than keeping them.
void avgchg_plain(const double* x, double* avg, double* mean, double* sq, double* sd, int mode,
                  int first, int last) {
  assert(mode >= 0 && mode <= 3 && first >= 1 && last <= PLEN);
  const bool mult = adjopt.tslmod == 0;
  const bool withmn = mode == 0 || mode == 1, withsq = mode == 0 || mode == 2;
  auto change = [x, mult](int t, int k) {
    double m = x[t + k] - x[t];
    if (mult) m = 100.0 * m / x[t];
    return m;
  };
  for (int k = 1; k <= sermap.speriod; ++k) {
    double a = 0.0, s = 0.0;
    int h = 0;
    for (int t = first; t <= last - k; ++t) {
      if (!obsflg[static_cast<std::size_t>(t)]) continue;
      const double m = change(t, k);
      a += std::fabs(m);
      s += m;
      ++h;
    }
    if (h == 0) {
      avg[k] = -999.0;
      if (withmn) mean[k] = -999.0, sd[k] = 0.0;
      if (withsq) sq[k] = -999.0;
      continue;
    }
    avg[k] = a / h;
    if (withsq) sq[k] = fpeq(avg[k], -999.0) ? -999.0 : avg[k] * avg[k];
    if (!withmn) continue;
    mean[k] = s / h;
    double d = 0.0;
    for (int t = first; t <= last - k; ++t) {
      if (!obsflg[static_cast<std::size_t>(t)]) continue;
      const double e = change(t, k) - mean[k];
      d += e * e;
    }
    sd[k] = d > 0.0 ? std::sqrt(d / h) : 0.0;
  }
}

void avgchg(const double* x, double* avg, double* mean, double* sq, double* sd, int mode,
            int first, int last) {
  assert(mode >= 0 && mode <= 3 && first >= 1 && last <= PLEN);
  if constexpr (plain_kernels) {
    avgchg_plain(x, avg, mean, sq, sd, mode, first, last);
    return;
  }
  const int sp = sermap.speriod;
  const bool withmn = mode == 0 || mode == 1;
  const bool withsq = mode == 0 || mode == 2;
  const bool mult = adjopt.tslmod == 0;
  if (mult && withmn)
    avgchg_spans<true, true>(x, avg, mean, sq, sd, sp, first, last, withsq);
  else if (mult)
    avgchg_spans<true, false>(x, avg, mean, sq, sd, sp, first, last, withsq);
  else if (withmn)
    avgchg_spans<false, true>(x, avg, mean, sq, sd, sp, first, last, withsq);
  else
    avgchg_spans<false, false>(x, avg, mean, sq, sd, sp, first, last, withsq);
}

void relchg(const double* x, double* out, int first, int last) {
  assert(first >= 2 && last <= PLEN);
  if (adjopt.tslmod == 1) {
    for (int t = first; t <= last; ++t) out[t] = x[t] - x[t - 1];
    return;
  }
  for (int t = first; t <= last; ++t)
    out[t] = flg(t - 1) ? (x[t] - x[t - 1]) / x[t - 1] : -999.0;
}

double avgrun(const double* x, int first, int last, double& out) {
  assert(first >= 1 && first < last && last <= PLEN);
  int runs = 1;
  int t = first;
  // The first run starts at the first pair that rises or falls.
  if (fpeq(x[first + 1], x[first])) {
    t = first + 1;
    while (t < last && x[t + 1] == x[t]) ++t;
  }
  if (t < last) {
    bool rising = x[t + 1] > x[t];
    for (++t; t < last; ++t) {
      if (rising && x[t] > x[t + 1]) {
        rising = false;
        ++runs;
      } else if (!rising && x[t] < x[t + 1]) {
        rising = true;
        ++runs;
      }
    }
  }
  out = static_cast<double>(last - first) / runs;
  return out;
}

double ssqadd(const double* x, int first, int last, int kind) {
  if (first > last) return 0.0;
  double m = kind == 1 ? 0.0 : kind == 2 ? 1.0 : 0.0;
  if (kind != 1 && kind != 2) {
    for (int t = first; t <= last; ++t) m += x[t];
    m /= last - first + 1;
  }
  double s = 0.0;
  for (int t = first; t <= last; ++t) s += (x[t] - m) * (x[t] - m);
  return s;
}

double ssqlog(const double* x, int first, int last, int kind) {
  if (first > last) return kind == 1 ? 0.0 : -999.0;
  double m = 0.0;
  int n = 0;
  if (kind != 1) {
    for (int t = first; t <= last; ++t)
      if (flg(t) && x[t] > 0.0) m += std::log(x[t]), ++n;
    if (n == 0) return -999.0;
    m /= n;
  }
  double s = 0.0;
  n = 0;
  for (int t = first; t <= last; ++t) {
    if (!flg(t) || !(x[t] > 0.0)) continue;
    const double d = std::log(x[t]) - m;
    s += d * d;
    ++n;
  }
  if (n == 0 && kind != 1) return -999.0;
  return s;
}

double ssqdev(const double* x, int first, int last, int kind, int mode) {
  return mode == 1 ? ssqadd(x, first, last, kind) : ssqlog(x, first, last, kind);
}

void clrflg(const double* a, const double* b, const double* f, const double* r, const double* cal,
            int first, int last, int kind) {
  assert(first >= 1 && last <= PLEN);
  for (int t = first; t <= last; ++t) {
    auto& fl = obsflg[static_cast<std::size_t>(t)];
    if (!fl) continue;
    if (!(a[t] > 0.0 && kind == 0 && b[t] > 0.0 && cal[t] > 0.0)) {
      fl = false;
    } else if ((frcopt.frctyp > 0 && f[t] <= 0.0) || (frcopt.frcrnd && r[t] <= 0.0)) {
      fl = false;
    }
  }
}

void ratflg(double* out, const double* x, const double* y, int first, int last) {
  assert(first >= 1 && last <= PLEN);
  for (int t = first; t <= last; ++t) out[t] = flg(t) ? x[t] / y[t] : -999.0;
}

int mcdcal(const double* icr, int sp) {
  if (icr[sp] >= 1.0) return sp;
  for (int k = sp - 1; k >= 1; --k)
    if (icr[k] >= 1.0) return k + 1;
  return 1;
}

void mcdord(int mcd, int& a, int& b) {
  b = std::min(mcd, 6);
  a = mcd > 6 || b % 2 == 0 ? 2 : 1;
}

double trnslp(const double* tal, int first, int last, bool logs, double c) {
  assert(first >= 1 && first < last && last <= PLEN);
  const double n = last - first + 1;
  double s = 0.0;
  for (int t = first; t <= last; ++t) {
    const double y = logs ? std::log(tal[t] + c) : tal[t];
    s += (2.0 * t - first - last) * y;
  }
  return 6.0 * s / (n * (n * n - 1.0));
}

}  // namespace hv
