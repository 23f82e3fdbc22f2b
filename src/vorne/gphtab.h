/*
** Squared gains and time shifts of the signal-extraction module's
** trend-cycle and SA filters: the symmetric filter (the estimate at the
** middle of the sample) and the concurrent one (at the last observation),
** on a grid of frequencies f(i) = i/200 cycles a year, i = 0 .. K with K =
** 200 ((s + 1)/2), and the filters' weights on the series.
**
** Invariants: the grid arrays are indexed by the grid index i from 0; the
** weights from 1, weight k multiplying y(n + 1 - k) (weight 1 that of the
** last observation); only the first K + 1 grid entries and the first n
** weights are written, and a filter without weights leaves its part of the
** table as it was.  Frequencies are in cycles a year, time shifts in
** periods (positive: the filter lags the series).
*/
#pragma once

#include <array>

#include "vorne/fsdmat.h"

namespace hv {

inline constexpr int NGPHGR = 1201;  // grid points of the frequency grid (monthly series: 0 to 6)

using Gphgrd = std::array<double, NGPHGR>;     // by grid index 0 .. 1200
using Gphwgt = std::array<double, PFSOBS + 1>;  // by weight 1 .. PFSOBS

// Filters of the table, for the availability flags.
inline constexpr int GPHTRN = 0, GPHSA = 6;  // first flag of the trend-cycle, of the SA filters
inline constexpr int GPHWGT = 1, GPHGAI = 3, GPHSHF = 5;  // the pairs: weights, squared gain, time shift

// The gain-and-phase table.  Lifetime: series (the module's diagnostics
// reset clears it before the module runs; cmpgph writes it).
struct Gphtab {
  Gphgrd freq{};         // f(i) = i / 200
  Gphwgt trnwsy{}, trnwcc{};  // trend-cycle weights: symmetric, concurrent
  Gphgrd trngsy{}, trngcc{};  // trend-cycle squared gains
  Gphgrd trntsy{}, trntcc{};  // trend-cycle time shifts
  Gphwgt sawsy{}, sawcc{};    // SA weights
  Gphgrd sagsy{}, sagcc{};    // SA squared gains
  Gphgrd satsy{}, satcc{};    // SA time shifts
  // Set when the concurrent filter's squared gain on the differenced series
  // fell below 1e-10 at some grid point.
  bool savan = false, trnvan = false;
  // Availability, 1 .. 12: six (symmetric, concurrent) pairs, the weights,
  // squared gain and time shift of the trend-cycle (1 .. 6), then of the
  // SA filters (7 .. 12); flag GPHTRN + GPHGAI + 1, for example, is the
  // trend-cycle's concurrent squared gain.  The three pairs of a filter are
  // set alike.
  std::array<bool, 13> avail{};
};

extern Gphtab gphtab;

// frqgph: the frequency response H of the filter with weights w[1..m],
// w(m + 1 - j) at lag lag0 + j - 1 (positive lags: past observations), for
// s periods a year, at the grid indices i = 0 .. K = 200 ((s + 1)/2):
//   freq   out  f(i) = i/200
//   g2     out  |H|^2
//   ph     out  arg H s / (2 pi)
//   delay  out  -ph / f for i > 0; the weighted mean lag at i = 0
// ph and delay are -999 where H is 0.  s in 1 .. PFSSP (caller's promise).
void frqgph(const double* w, int m, int lag0, int s, Gphgrd& freq, Gphgrd& g2, Gphgrd& ph,
            Gphgrd& delay);

// Filters of one frqgph_joint call: the table's four, and the concurrent
// ones on the series itself, whose phases give the time shifts.
inline constexpr int PGPHF = 6;

// One filter of frqgph_joint: frqgph's w, m and lag0, and where its g2,
// ph and delay go.
struct Gphflt {
  const double* w;
  int m;
  int lag0;
  Gphgrd* g2;
  Gphgrd* ph;
  Gphgrd* delay;
};

// frqgph_joint: frqgph of each filter f[0 .. nf-1] on the one grid of s,
// every value the one frqgph gives to the last bit, the cosine and sine
// of a lag at a grid point computed once for all the filters that have
// the lag.  freq as frqgph's.  1 <= nf <= PGPHF, s in 1 .. PFSSP, the
// outputs of two filters distinct (caller's promises).
void frqgph_joint(const Gphflt* f, int nf, int s, Gphgrd& freq);

// cmpgph: the squared gains, time shifts and weights of the four filters
// into gphtab.
//   ds       in  degree of the seasonal differencing (0: none)
//   dn       in  not read
//   n, s     in  observations and periods a year
//   dels     in  the seasonal differencing matrix DeltaS ((n - ds) x n)
//   wsa, wt  in  the weight pairs of the SA and trend-cycle filters on the
//                seasonally differenced series ((n - ds) x 2: symmetric,
//                concurrent); an empty pair leaves its filters unavailable
// The concurrent filters' gains are those on the differenced series times
// the squared gain of 1 + B + ... + B^(s-1) when ds >= 1 (that is, the
// gains of the weights on y); their time shifts are those of the weights
// on y (DeltaS' w, lag 0 the last observation), from the principal value
// of their phase, 0 where that filter's squared gain vanishes.  No
// message.  n <= PFSOBS (caller's promise).
void cmpgph(int ds, int dn, int n, int s, const Fsband& dels, const Fsmat& wsa, const Fsmat& wt);

}  // namespace hv
