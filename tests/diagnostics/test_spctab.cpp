// The spectral tables built with the program: every entry is the double
// the straightforward expression gives when evaluated here (compared bit
// for bit), the grids they hold are the ones the program makes, and the
// spectra read from them equal the directly evaluated ones to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spctab.h"
#include "hvlimits.h"
#include "spcfix.h"
#include "records/spcgrd.h"

namespace {

using namespace hv;

using spcfix::noise;
using spcfix::same_bits;

// The built AR table holding freq(1 .. nfreq) with at least p orders,
// nullptr when there is none.
const Artbl* built_grid(const double* freq, int nfreq, int p) {
  for (int k = 0; k < nartbl; ++k) {
    const Artbl& b = artbls[k];
    if (b.nfreq != nfreq || b.p < p) continue;
    bool same = true;
    for (int i = 1; i <= nfreq; ++i) same = same && same_bits(spcbdt[b.frq + i], freq[i]);
    if (same) return &b;
  }
  return nullptr;
}

// The grids the program makes and never changes by option or series.
struct Grids {
  Spcgrd monthly;  // the spectrum grids with the options at their defaults
  std::array<double, PARFRQ + 1> ar12{}, ar4{};
};

Grids program_grids() {
  const Spcgrd kept = spcgrd;
  Grids g;
  spcidx(1, false);
  spcfrq(1, false, false);
  g.monthly = spcgrd;
  spcgrd = kept;
  arfrq(12, g.ar12.data());
  arfrq(4, g.ar4.data());
  return g;
}

}  // namespace

TEST(Spctab, EveryArEntryIsTheCosineAndSineOfItsArgument) {
  ASSERT_GE(nartbl, 1);
  for (int k = 0; k < nartbl; ++k) {
    const Artbl& b = artbls[k];
    ASSERT_EQ(b.p, PARTBP);
    const double* cs = spcbdt + b.cs;
    const double* sn = cs + b.nfreq * b.p;
    int bad = 0;
    for (int i = 1; i <= b.nfreq; ++i) {
      const double f = spcbdt[b.frq + i];
      for (int j = 1; j <= b.p; ++j) {
        const double arg = SPC2PI * j * f;
        if (!same_bits(cs[(j - 1) * b.nfreq + i], std::cos(arg)) || !same_bits(sn[(j - 1) * b.nfreq + i], std::sin(arg)))
          ++bad;
      }
    }
    EXPECT_EQ(bad, 0) << "table " << k;
  }
}

TEST(Spctab, EveryTukeyEntryIsItsCosineAndWindowWeight) {
  // The four window lengths spctky chooses, each built.
  std::vector<int> lengths;
  for (int k = 0; k < nsmotb; ++k) lengths.push_back(smotbls[k].m);
  std::sort(lengths.begin(), lengths.end());
  EXPECT_EQ(lengths, (std::vector<int>{44, 79, 112, 120}));
  for (int t = 0; t < nsmotb; ++t) {
    const Smotbl& b = smotbls[t];
    const int m = b.m;
    int bad = 0;
    for (int j = 2; j <= m / 2 + 2; ++j)
      for (int k = 1; k <= m; ++k)
        if (!same_bits(spcbdt[b.cs + (j - 2) * m + k], std::cos(SPC2PI * k * (j - 1) / m))) ++bad;
    EXPECT_EQ(bad, 0) << "cosines of " << m;
    // The Tukey window (1 + cos(pi k / m)) / 2: 1 at lag 0, 1/2 at the
    // half (to rounding), 0 at m (to rounding), and lagwgt's bits.
    const double* w = spcbdt + b.w;
    EXPECT_EQ(w[0], 1.0);
    EXPECT_NEAR(w[m], 0.0, 1e-15);
    if (m % 2 == 0) {
      EXPECT_NEAR(w[m / 2], 0.5, 1e-15);
    }
    std::array<double, PTKYM + 1> direct{};
    lagwgt(2, m, direct.data());
    for (int k = 0; k <= m; ++k) {
      const double r = static_cast<double>(k) / m;
      const double e = k == 0 ? 1.0 : (1.0 + std::cos(SPCPI * r)) / 2.0;
      EXPECT_TRUE(same_bits(w[k], e) && same_bits(w[k], direct[static_cast<std::size_t>(k)])) << m << " lag " << k;
    }
  }
}

// A grid the program makes that no built table held would be computed at
// run time again: the tables are the program's grids, bit for bit.
TEST(Spctab, TheProgramsFixedGridsAreBuilt) {
  const Grids g = program_grids();
  struct Case {
    const char* name;
    const double* freq;
    int nfreq;
  };
  const std::array<Case, 4> cases{{{"full", g.monthly.allfrq.data(), g.monthly.nspecfreq},
                                   {"display", g.monthly.dspfrq.data(), PDSPFQ},
                                   {"AR test, monthly", g.ar12.data(), PARFRQ},
                                   {"AR test, other periods", g.ar4.data(), PARFRQ}}};
  for (const Case& c : cases) EXPECT_NE(built_grid(c.freq, c.nfreq, PARTBP), nullptr) << c.name;
}

// spcarm on a built grid, at the default order, a lower one and a fit
// that stops early (a sine wave), gives ar_density's bits; so does
// spcarm on the same grid with one frequency changed (made at run time).
TEST(Spctab, SpectraOnBuiltGridsAreTheDirectDensity) {
  const Grids g = program_grids();
  std::vector<double> x = noise();
  std::array<double, PLEN + 1> wave{};
  for (int t = 1; t <= 240; ++t) wave[t] = std::sin(0.9 * t);
  std::array<double, PALLFQ + 1> other = g.monthly.allfrq;
  other[5] += 1e-3;
  struct Case {
    const double* x;
    const double* freq;
    int nfreq, order;
  };
  const std::array<Case, 5> cases{{{x.data(), g.monthly.allfrq.data(), g.monthly.nspecfreq, 30},
                                   {x.data(), g.monthly.dspfrq.data(), PDSPFQ, 7},
                                   {x.data(), g.ar4.data(), PARFRQ, 10},
                                   {wave.data(), g.ar12.data(), PARFRQ, 30},
                                   {x.data(), other.data(), g.monthly.nspecfreq, 30}}};
  for (const Case& c : cases) {
    std::array<double, PALLFQ + 1> s{};
    bool ok = true;
    spcarm(c.x, s.data(), c.freq, 0.0, 1, 240, c.nfreq, 12, c.order, false, ok);
    ASSERT_TRUE(ok);
    std::array<double, PLEN + 1> w{};
    for (int t = 1; t <= 240; ++t) w[t] = c.x[t];
    std::array<double, PSPAR + 2> cv{};
    bool ok2 = true;
    spcacf(w.data(), cv.data(), 1, 240, 240, c.order + 1, 0.0, ok2);
    std::array<double, PSPAR + 1> a{};
    double v = 0.0;
    int pfit = 0;
    arlevd(cv.data(), c.order + 1, a.data(), pfit, v);
    for (int i = 1; i <= c.nfreq; ++i)
      EXPECT_TRUE(same_bits(s[static_cast<std::size_t>(i)], ar_density(a.data(), pfit, v, c.freq[i])))
          << "order " << c.order << " at " << i;
  }
}

// The smoothed spectrum of every built window length, with the Tukey
// window, equals the sum evaluated here term by term in the same order.
TEST(Spctab, SmoothedSpectraOfBuiltLengthsAreTheDirectSum) {
  std::vector<double> x = noise();
  const int n = 200;
  for (int m : {120, 112, 79, 44}) {
    std::array<double, PTKYM + 1> w{};
    lagwgt(2, m, w.data());
    std::array<double, PTKYSP + 1> s{};
    spcsmo(s.data(), m, x.data(), n, w.data(), 600);
    std::array<double, PTKYM + 2> c{};
    ccvlag(x.data(), x.data(), 1, n, n, c.data(), m + 1);
    for (int j = 2; j <= m / 2 + 2; ++j) {
      double e = c[1] * w[0];
      for (int k = 1; k <= m; ++k) e += 2.0 * c[static_cast<std::size_t>(k + 1)] * w[static_cast<std::size_t>(k)] * std::cos(SPC2PI * k * (j - 1) / m);
      EXPECT_TRUE(same_bits(s[static_cast<std::size_t>(j)], e)) << m << " at " << j;
    }
  }
}
