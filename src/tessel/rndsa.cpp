/*
** rndsa, rndint: rounding of the adjusted series to its decimals so that
** each calendar year's rounded values add up to the year's rounded total.
**
** Invariants: blocks are calendar years of the year-aligned positions,
** cut to the span; only the positions of the span are written; a scaled
** value above 1000 keeps its whole thousands, so only the part below them
** enters the year's totals and the correction; the arithmetic of whole
** units is 64-bit.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "tessel/force.h"

namespace hv {

std::int64_t rndint(double x) {
  const double up = std::ceil(x);
  const double half = std::ceil(x - 0.5);
  if (fpeq(half, up)) return static_cast<std::int64_t>(up);
  const double xm = x - 0.5;
  return static_cast<std::int64_t>(xm == std::floor(xm) ? up : up - 1.0);
}

/*
** rndsa: see force.h.  The high part H of a scaled value v above 1000 is
** v rounded to a whole number with its last three whole digits set to
** zero (what writing v as a whole number and blanking those digits
** gives); r + H is then the rounding of v itself.
*/
void rndsa(const double* x, double* out, int first, int last, bool& ok) {
  const int sp = sermap.speriod;
  assert(sp >= 1 && sp <= PSP && first >= 1 && last <= PLEN);
  const double s = std::pow(10.0, serdsc.decpl);
  ok = true;
  int p = first;
  if (p <= last && p % sp == 0) {
    out[p] = static_cast<double>(rndint(s * x[p])) / s;
    ++p;
  }
  std::array<double, PSP + 1> hi{}, err{};
  std::array<std::int64_t, PSP + 1> rnd{};
  while (p <= last) {
    const int e = std::min(last, sp * ((p - 1) / sp + 1));
    const int nb = e - p + 1;
    double rsum = 0.0;
    std::int64_t ssum = 0;
    for (int i = 1; i <= nb; ++i) {
      const double v = s * x[p + i - 1];
      double hh = 0.0;
      if (v > 1000.0) {
        hh = std::round(v);
        hh -= std::fmod(hh, 1000.0);
      }
      const double rem = v - hh;
      const std::int64_t r = rndint(rem);
      hi[static_cast<std::size_t>(i)] = hh;
      rnd[static_cast<std::size_t>(i)] = r;
      err[static_cast<std::size_t>(i)] = static_cast<double>(r) - rem;
      rsum += rem;
      ssum += r;
    }
    // The units by which the roundings miss the rounded total go to (or
    // come from) the entries with the largest errors, the end of the
    // stable ascending order.
    std::int64_t d = rndint(rsum) - ssum;
    if (d != 0) {
      std::array<int, PSP + 1> ord{};
      for (int i = 1; i <= nb; ++i) ord[static_cast<std::size_t>(i)] = i;
      std::stable_sort(ord.begin() + 1, ord.begin() + nb + 1, [&](int a, int b) {
        return err[static_cast<std::size_t>(a)] < err[static_cast<std::size_t>(b)];
      });
      const std::int64_t step = d > 0 ? 1 : -1;
      for (int q = nb; q >= 1 && d != 0; --q, d -= step)
        rnd[static_cast<std::size_t>(ord[static_cast<std::size_t>(q)])] += step;
    }
    for (int i = 1; i <= nb; ++i)
      out[p + i - 1] = (static_cast<double>(rnd[static_cast<std::size_t>(i)]) + hi[static_cast<std::size_t>(i)]) / s;
    p = e + 1;
  }
}

}  // namespace hv
