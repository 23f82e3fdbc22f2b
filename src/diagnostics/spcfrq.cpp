/*
** The spectrum frequency grids of monthly series and their peak positions
** (see spcpks.h and records/spcgrd.h), and the grid of the AR peak test.
**
** The position lists are fixed tables, one row per (altfreq, peakwidth):
** each entry is the position of its frequency in the ascending union of
** the 61 points k/120 and the trading-day triples t - w/120, t, t + w/120.
*/
#include <array>
#include <cassert>
#include <utility>

#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "core/vecutl.h"
#include "records/spcgrd.h"

namespace hv {

namespace {

struct Posrow {
  int nspec;
  std::array<int, 5> sidx, slow, supp;
  std::array<int, 3> tdidx, tdlow, tdupp;
};

// Rows by peakwidth 1 .. 4, without and with altfreq.
constexpr std::array<Posrow, 4> posnal{{
    {67, {11, 21, 31, 41, 54}, {10, 20, 30, 40, 53}, {12, 22, 32, 43, 56}, {44, 57}, {42, 55}, {46, 59}},
    {67, {11, 21, 31, 42, 55}, {9, 19, 29, 39, 52}, {13, 23, 33, 45, 58}, {44, 57}, {41, 54}, {47, 60}},
    {67, {11, 21, 31, 42, 55}, {8, 18, 28, 38, 51}, {14, 24, 34, 46, 59}, {44, 57}, {40, 53}, {48, 61}},
    {67, {11, 21, 31, 42, 55}, {7, 17, 27, 37, 50}, {15, 25, 35, 47, 60}, {44, 57}, {39, 52}, {49, 62}},
}};
constexpr std::array<Posrow, 4> posalt{{
    {70, {11, 21, 31, 44, 57}, {10, 20, 30, 43, 56}, {12, 22, 32, 46, 59}, {39, 47, 60}, {37, 45, 58}, {41, 49, 62}},
    {70, {11, 21, 31, 45, 58}, {9, 19, 29, 41, 55}, {13, 23, 33, 48, 61}, {39, 47, 60}, {36, 44, 57}, {42, 50, 63}},
    {70, {11, 21, 31, 45, 58}, {8, 18, 28, 40, 54}, {14, 24, 34, 49, 62}, {39, 47, 60}, {35, 42, 56}, {44, 51, 64}},
    {70, {11, 21, 31, 44, 58}, {7, 17, 27, 38, 53}, {15, 25, 36, 50, 63}, {39, 47, 60}, {34, 41, 55}, {45, 52, 65}},
}};

}  // namespace

void spcidx(int peakwidth, bool altfreq) {
  Spcgrd& g = spcgrd;
  constexpr std::array<double, 6> sf{0.083333333, 0.166666667, 0.25, 0.333333333, 0.416666667};
  for (int k = 1; k <= 5; ++k) g.sfreq[k] = sf[static_cast<std::size_t>(k - 1)];
  g.nsfreq = 5;
  if (altfreq) {
    g.tdfreq = {0.0, 0.3036, 0.3482, 0.432};
    g.ntdfreq = 3;
  } else {
    g.tdfreq = {0.0, 0.3482, 0.432, 0.0};
    g.ntdfreq = 2;
  }
  if (peakwidth < 1 || peakwidth > 4) return;
  const Posrow& r = (altfreq ? posalt : posnal)[static_cast<std::size_t>(peakwidth - 1)];
  g.nspecfreq = r.nspec;
  for (int k = 1; k <= 5; ++k) {
    auto j = static_cast<std::size_t>(k - 1);
    g.sidx[k] = r.sidx[j];
    g.slow[k] = r.slow[j];
    g.supp[k] = r.supp[j];
  }
  for (int i = 1; i <= g.ntdfreq; ++i) {
    auto j = static_cast<std::size_t>(i - 1);
    g.tdidx[i] = r.tdidx[j];
    g.tdlow[i] = r.tdlow[j];
    g.tdupp[i] = r.tdupp[j];
  }
}

void spcfrq(int peakwidth, bool altfreq, bool showseasonalfreq) {
  assert(peakwidth >= 1 && peakwidth <= 4);
  Spcgrd& g = spcgrd;
  const int w = peakwidth;
  for (int k = 0; k <= 60; ++k) g.dspfrq[k + 1] = k / 120.0;
  const double step = g.dspfrq[2];
  g.allfrq.fill(DNOTST);
  for (int i = 1; i <= g.ntdfreq; ++i) {
    g.allfrq[g.tdidx[i]] = g.tdfreq[i];
    g.allfrq[g.tdlow[i]] = g.tdfreq[i] - w * step;
    g.allfrq[g.tdupp[i]] = g.tdfreq[i] + w * step;
  }
  int j = 1;
  for (int i = 1; i <= g.nspecfreq; ++i)
    if (fpeq(g.allfrq[i], DNOTST)) g.allfrq[i] = g.dspfrq[j++];

  if (showseasonalfreq) return;
  // Put the trading-day frequencies and their neighbours in place of the
  // nearest display points; g(k), the point k/120, is dspfrq(k + 1).  No
  // seasonal point k/12 is replaced: peakwidth 4 with altfreq would hit
  // 4/12 at 0.3036 + 4/120, and peakwidth 2 the points 4/12 and 5/12 below
  // the other two.
  auto gset = [&](int k, double v) { g.dspfrq[k + 1] = v; };
  if (altfreq) {
    const double t = 0.3036;
    gset(36 - w, t - w * step);
    gset(36, t);
    if (w <= 3) gset(36 + w, t + w * step);
  }
  constexpr std::array<std::pair<double, int>, 2> tds{{{0.3482, 42}, {0.432, 52}}};
  for (const auto& [t, m] : tds) {
    if (w == 2) {
      gset(m, t);
      gset(m + 2, t + 2 * step);
    } else {
      gset(m - w, t - w * step);
      gset(m, t);
      gset(m + w, t + w * step);
    }
  }
}

void arfrq(int period, double* freq) {
  for (int j = 1; j <= 60; ++j) freq[j] = (j - 1) / 120.0;
  freq[PARFRQ] = 0.5;
  const double h = freq[2];
  // The trading-day frequencies are given in single precision.
  auto triple = [&](int j, float t) {
    const double td = static_cast<double>(t);
    freq[j - 1] = td - h;
    freq[j] = td;
    freq[j + 1] = td + h;
  };
  if (period == 12) {
    triple(43, 0.3482f);
    triple(53, 0.432f);
  } else {
    triple(36, 0.29465f);
    triple(42, 0.3393f);
  }
}

}  // namespace hv
