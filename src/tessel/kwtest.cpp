/*
** kwtest: the Kruskal-Wallis rank test for stable seasonality.  See
** tessel/seatst.h.
**
** Invariant: ranks follow the order of an exchange sort that never swaps
** equal values, so tied values take consecutive ranks and no mid-ranks
** (values all distinct have one ascending order, which a faster sort
** makes);
** the rank sums are kept in reals, which hold every sum of PLEN ranks
** exactly.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cassert>
#include <string>
#include <utility>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/tstrec.h"
#include "tessel/seatst.h"
#include "util/numlib.h"

namespace hv {

namespace {

// When every value of x(first..last) is a number and no two are equal,
// the exchange sort's arrangement is the one ascending order there is:
// made by a sort of the values with their positions, into x and pos.
// False, with x as it was, when a NaN or two equal values (0 beside -0
// too) are among them: their order is the exchange sort's own.
bool sort_distinct(double* x, int first, int last, int* pos) {
  const int n = last - first + 1;
  std::array<std::pair<double, int>, PLEN> v;  // the first n used
  for (int i = 0; i < n; ++i) {
    const double a = x[first + i];
    if (std::isnan(a)) return false;
    v[static_cast<std::size_t>(i)] = {a, first + i};
  }
  std::sort(v.begin(), v.begin() + n, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 1; i < n; ++i)
    if (!(v[static_cast<std::size_t>(i - 1)].first < v[static_cast<std::size_t>(i)].first)) return false;
  for (int i = 0; i < n; ++i) {
    x[first + i] = v[static_cast<std::size_t>(i)].first;
    pos[first + i] = v[static_cast<std::size_t>(i)].second;
  }
  return true;
}

}  // namespace

void kwtest(double* x, int first, int last, int sp, bool print) {
  assert(first >= 1 && first <= last && last <= PLEN && sp >= 2 && sp <= PSP);
  const int n = last - first + 1;
  // The starting position of each value travels with it through the sort.
  std::array<int, PLEN + 1> pos;
  if (!sort_distinct(x, first, last, pos.data())) {
    for (int t = first; t <= last; ++t) pos[static_cast<std::size_t>(t)] = t;
    for (int j = first; j <= last; ++j)
      for (int k = j; k <= last; ++k)
        if (x[j] > x[k]) {
          std::swap(x[j], x[k]);
          std::swap(pos[static_cast<std::size_t>(j)], pos[static_cast<std::size_t>(k)]);
        }
  }

  std::array<double, PSP + 1> rsum{};
  std::array<int, PSP + 1> cnt{};
  for (int k = 1; k <= n; ++k) {
    int g = (pos[static_cast<std::size_t>(first + k - 1)] - 1) % sp + 1;
    rsum[static_cast<std::size_t>(g)] += k;
    ++cnt[static_cast<std::size_t>(g)];
  }
  double sum = 0;
  for (int g = 1; g <= sp; ++g)
    if (cnt[static_cast<std::size_t>(g)] > 0)
      sum += rsum[static_cast<std::size_t>(g)] * rsum[static_cast<std::size_t>(g)] /
             cnt[static_cast<std::size_t>(g)];
  const double dn = n;
  const double h = 12.0 * sum / (dn * (dn + 1.0)) - 3.0 * (dn + 1.0);
  const int df = sp - 1;
  const double p = 100.0 * chiprb(h, df);
  tstrec.kwst = h;
  tstrec.pkw = p;

  if (!print || runctl.auxpas) return;
  const int u = iounit.outunt;
  const int i = pgctl.wide ? 18 : 0;
  auto bl = [](int m) { return std::string(static_cast<std::size_t>(m), ' '); };
  if (pgctl.rflag) {
    wrtfmt(u, "(/,'  Nonparametric Test for the Presence of Seasonality ',       'Assuming Stability')");
    wrtfmt(u, "()");
    wrtfmt(u, "(a,'Kruskal-Wallis statistic',2x,'Dgrs.freedom',2x,'Probability level')", bl(11));
    wrtfmt(u, "(a,f11.4,6x,i3,7x,f9.3,'%')", bl(24), h, df, p);
    wrtfmt(u, "()");
  } else {
    wrtfmt(u, "(//,a,'Nonparametric Test for the Presence of Seasonality',       ' Assuming Stability')",
           bl(2 + i));
    wrtfmt(u, "()");
    wrtfmt(u, "(a,'Kruskal-Wallis',6x,'Degrees of',4x,'Probability')", bl(17 + i));
    wrtfmt(u, "(a,'Statistic',8x,'Freedom',9x,'Level')", bl(19 + i));
    wrtfmt(u, "()");
    wrtfmt(u, "(a,f11.4,9x,i3,8x,f9.3,'%')", bl(18 + i), h, df, p);
    wrtfmt(u, "()");
  }
  if (p <= 1.0)
    wrtfmt(u, "(a,'Seasonality present at the one percent level.')", bl(pgctl.wide ? 30 : 12));
  else
    wrtfmt(u, "(a,'No evidence of seasonality at the one percent level.')",
           bl(pgctl.wide ? 30 : 12));
}

}  // namespace hv
