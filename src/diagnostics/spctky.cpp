/*
** The Tukey (Blackman-Tukey) spectrum and its peak probabilities, with the
** smoothed spectrum it is made of (see spcest.h; the lag windows are in
** spctab.cpp, beside the cosine tables).
**
** Invariants: window lengths are 120, 112, 79 (monthly) or 44, and the
** spectrum of window length m holds m / 2 + 2 values, at most PTKYSP;
** probabilities are P(F <= R) in [0, 1], 0 where nothing was tested; the
** cosines and the Tukey window of those lengths are read from the tables
** built with the program, never computed in a run.
*/
#include "diagnostics/spcest.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "diagnostics/spctab.h"
#include "records/optrec.h"
#include "util/lane2.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int TKYLIM = 600;  // lag bound of the frequency-0 figure (never below m)

// The frequencies tested for one window length (and period, for 44):
// indices j of spec, frequency (j - 1) / m; 0 where there is none.
struct Tkyrow {
  int nseas;
  std::array<int, 6> seas;
  int last;
  int td;
};

Tkyrow tkyrow(int m, int period) {
  switch (m) {
    case 120: return {5, {11, 21, 31, 41, 51}, 61, 43};
    case 112: return {5, {10, 20, 29, 38, 48}, 57, 40};
    case 79: return {5, {8, 14, 21, 27, 34}, 40, 29};
    default: break;
  }
  switch (period) {
    case 4: return {1, {12}, 22, 14};
    case 6: return {2, {8, 15}, 22, 0};
    case 3: return {1, {15}, 0, 0};
    default: return {0, {}, 22, 0};
  }
}

// The cosines of 2 pi k (j - 1) / m of the smoothed spectrum, by window
// length, made by smofill (the expression spcsmo used to evaluate at
// each point), so that the spectrum is the same to the last bit: the
// value of (j, k) at (j - 2) m + k.  The lengths spctky uses have tables
// built with the program (spctab.h); any other length a caller gives
// (a run uses one or two) is made here at run time.
struct Smotab {
  int m = 0;  // window length (0: the table is free)
  std::array<double, PTKYSP * PTKYM + 1> cs{};  // zero to start with: left to the loader
};
std::array<Smotab, 2> smotabs;
int smonext = 0;  // the table replaced next
int smoused = 0;  // tables made so far (at most 2): the others are free

// The built table of window length m, nullptr when none was built.
const Smotbl* smobld(int m) {
  for (int k = 0; k < nsmotb; ++k)
    if (smotbls[k].m == m) return &smotbls[k];
  return nullptr;
}

// Slot 0 of the cosines of window length m.
const double* smotab(int m) {
  if (const Smotbl* b = smobld(m)) return spcbdt + b->cs;
  // Only the tables made are looked at (a free one would cost its page).
  for (int k = 0; k < smoused; ++k)
    if (smotabs[static_cast<std::size_t>(k)].m == m) return smotabs[static_cast<std::size_t>(k)].cs.data();
  Smotab& t = smotabs[static_cast<std::size_t>(smonext)];
  smonext = (smonext + 1) % 2;
  smoused = std::min(smoused + 1, 2);
  t.m = m;
  smofill(m, t.cs.data());
  return t.cs.data();
}

}  // namespace

void spcsmo(double* spec, int m, const double* x, int n, const double* w, int lim) {
  assert(m >= 1 && m <= PTKYM && n >= 1);
  std::array<double, PTKYM + 2> c{};
  ccvlag(x, x, 1, n, n, c.data(), m + 1);  // c[k + 1] is lag k
  const double* tab = smotab(m);
  // Each term is (2 c(k) w(k)) cos, left to right: the product of the
  // first two, the same at every frequency, is formed once.
  std::array<double, PTKYM + 1> cw;
  for (int k = 1; k <= m; ++k) cw[static_cast<std::size_t>(k)] = 2.0 * c[k + 1] * w[k];
  const double s1 = c[1] * w[0];
  // Four frequencies at a time in the lanes of two Lane2, one product of
  // the lag's weight for all four: each lane is its frequency's sum,
  // term by term in the order of k as alone.
  const int jend = m / 2 + 2;
  int j = 2;
  for (; !plain_kernels && j + 3 <= jend; j += 4) {
    const double* ca = tab + (j - 2) * m;
    const double* cb = ca + m;
    const double* cc = cb + m;
    const double* cd = cc + m;
    Lane2 s01 = {s1, s1}, s23 = {s1, s1};
    for (int k = 1; k <= m; ++k) {
      const double v = cw[static_cast<std::size_t>(k)];
      const Lane2 wv = {v, v};
      s01 += wv * Lane2{ca[k], cb[k]};
      s23 += wv * Lane2{cc[k], cd[k]};
    }
    spec[j] = s01[0];
    spec[j + 1] = s01[1];
    spec[j + 2] = s23[0];
    spec[j + 3] = s23[1];
  }
  for (; j <= jend; ++j) {
    const double* cs = tab + (j - 2) * m;
    double s = s1;
    for (int k = 1; k <= m; ++k) s += cw[static_cast<std::size_t>(k)] * cs[k];
    spec[j] = s;
  }
  double s0 = 0.0;
  for (int k = 0; k <= std::min(m, lim); ++k) s0 += c[k + 1] * w[k];
  spec[1] = s0;
  // The slots past the last frequency, up to the vector's room, hold no
  // estimate of this window length: cleared, so that none of an earlier
  // spectrum of another length is read as this one's.
  for (int j = m / 2 + 3; j <= PTKYSP; ++j) spec[j] = 0.0;
}

void spctky(const double* x, int n, int period, double* spec, int& m, double& ptd,
            double* pseas) {
  if (period == 12)
    m = n >= 120 ? (spcopt.spct12 ? 120 : 112) : n >= 80 ? 79 : -1;
  else
    m = n >= 60 ? 44 : -1;
  if (m < 0) {
    ptd = 0.0;
    for (int i = 1; i <= 6; ++i) pseas[i] = 0.0;
    return;
  }
  // The Tukey window of a built length is read from its table.
  std::array<double, PTKYM + 1> wrun;
  const double* w = wrun.data();
  if (const Smotbl* b = smobld(m))
    w = spcbdt + b->w;
  else
    lagwgt(2, m, wrun.data());
  spcsmo(spec, m, x, n, w, TKYLIM);
  tkypks(spec, m, period, n, ptd, pseas);
}

void tkypks(const double* spec, int m, int period, int n, double& ptd, double* pseas) {
  ptd = 0.0;
  for (int i = 1; i <= 6; ++i) pseas[i] = 0.0;
  double df1 = 0.0, df2 = 0.0, df3 = 0.0, df4 = 0.0;
  tkydof(m, n, df1, df2, df3, df4);
  if (m == 44 && period == 1) return;
  Tkyrow row = tkyrow(m, period);
  int unit = filpool.scrunt;
  for (int i = 1; i <= row.nseas; ++i) {
    int k = row.seas[static_cast<std::size_t>(i - 1)];
    double r = 2.0 * spec[k] / (spec[k - 1] + spec[k + 1]);
    pseas[i] = fdist(r, df1, df2, unit);
  }
  // The last frequency belongs to the slot period / 2; a period beyond 13
  // would put it past the six slots, and is not tested.
  int slot = period / 2;
  if (row.last > 0 && slot >= 1 && slot <= 6) {
    int k = row.last;
    double r = spec[k] / spec[k - 1];
    pseas[slot] = fdist(r, df3, df4, unit);
  }
  if (row.td > 0) {
    int k = row.td;
    double r = 2.0 * spec[k] / (spec[k - 1] + spec[k + 1]);
    ptd = fdist(r, df1, df2, unit);
  }
}

void tkydof(int m, int n, double& df1, double& df2, double& df3, double& df4) {
  double u = n / 100.0;
  double v = 100.0 / n;
  switch (m) {
    case 120:
      df1 = 2.7706 * u + 0.317 + 2.6516 * v;
      df2 = 7.0464 * u + 2.0934 + 10.5217 * v;
      df3 = 1.4463 * u - 0.4336 + 3.0668 * v;
      df4 = 3.6073 * u + 0.6411 + 7.9892 * v;
      break;
    case 112:
      df1 = 2.9303 * u + 0.5463 + 2.2042 * v;
      df2 = 7.6924 * u + 1.1329 + 10.8795 * v;
      df3 = 1.533 * u - 0.3492 + 2.7696 * v;
      df4 = 3.8217 * u + 0.9829 + 6.9345 * v;
      break;
    case 79:
      df1 = 6.35251;
      df2 = 19.6308;
      df3 = 2.29316;
      df4 = 6.55412;
      break;
    case 44:
      df1 = 7.262 * u + 1.3779 + 0.3725 * v;
      df2 = 18.0654 * u + 3.1495 + 3.5564 * v;
      df3 = 3.6616 * u + 0.2504 + 0.7929 * v;
      df4 = 9.7201 * u + 0.504 + 3.0605 * v;
      break;
    default:
      break;
  }
}

}  // namespace hv
