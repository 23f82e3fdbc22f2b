/*
** tdtype: the extreme irregulars left out of the irregular-component
** regression (see calmon.h), printed and saved as B 14 or C 14.
**
** Invariant: a position whose code is above NMTYPE (excluded, or a code
** above 21 in the means of the B pass) never enters a mean or a scale.
*/
#include <algorithm>
#include <array>
#include <cmath>

#include "core/runrec.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "records/mastat.h"
#include "tessel/calmon.h"

namespace hv {

void tdtype(const double* irr, const double* ref, const int* mtcode, double sigma, int pass,
            int mode, int itbl, int f, int e) {
  static std::array<int, PLEN + 1> code;  // not reentrant: the working codes
  static std::array<double, PLEN + 1> tab;
  xrgexc = Xrgexc{};
  code.fill(0);
  tab.fill(DNOTST);
  f = std::max(f, 1);
  e = std::min(e, PLEN);
  for (int t = 1; t <= e; ++t) code[static_cast<std::size_t>(t)] = mtcode[t];
  const double neutral = mode == 1 ? 0.0 : 1.0;
  int count = 0;
  std::array<double, NMTYPE + 1> v{};
  for (int cycle = 1; cycle <= 2; ++cycle) {
    // The reference of each position and the scale.
    double ss = 0.0;
    int n = 0;
    if (pass == 2) {
      std::array<double, NMTYPE + 1> sum{};
      std::array<int, NMTYPE + 1> cnt{};
      for (int t = f; t <= e; ++t) {
        const int c = code[static_cast<std::size_t>(t)];
        if (c < 1 || c > 21) continue;
        const int k = c >= 15 ? 15 : c;  // the 28-day months share one mean
        sum[static_cast<std::size_t>(k)] += irr[t];
        ++cnt[static_cast<std::size_t>(k)];
      }
      for (int c = 1; c <= NMTYPE; ++c) {
        const int k = c >= 15 && c <= 21 ? 15 : c;
        const auto kk = static_cast<std::size_t>(k);
        v[static_cast<std::size_t>(c)] =
            c > 21 ? neutral : (cnt[kk] > 0 ? sum[kk] / cnt[kk] : neutral);
      }
      for (int t = f; t <= e; ++t) {
        const int c = code[static_cast<std::size_t>(t)];
        if (c < 1 || c > 21) continue;
        const double d = irr[t] - v[static_cast<std::size_t>(c)];
        ss += d * d;
        ++n;
      }
    } else {
      for (int t = f; t <= e; ++t) {
        if (code[static_cast<std::size_t>(t)] > NMTYPE) continue;
        const double d = irr[t] - ref[t];
        ss += d * d;
        ++n;
      }
    }
    if (n == 0) break;
    const double lim = std::sqrt(ss / n) * sigma;
    for (int t = f; t <= e; ++t) {
      int& c = code[static_cast<std::size_t>(t)];
      if (c > NMTYPE) continue;
      const double r = pass == 2 ? (c >= 1 ? v[static_cast<std::size_t>(c)] : neutral) : ref[t];
      if (std::fabs(irr[t] - r) > lim) {
        xrgexc.xexcl[static_cast<std::size_t>(t - f + 1)] = true;
        c += NMTYPE;
        tab[static_cast<std::size_t>(t)] = irr[t];
        ++count;
      }
    }
  }
  if (count > 0) xrgexc.nxexcl = count;
  if (runctl.auxpas) return;
  const auto k = static_cast<std::size_t>(itbl);
  if (tblflg.prttab[k]) {
    table(tab.data(), f, e, TCXRA, 1, 5, nullptr, itbl);
    if (runctl.errflg) return;
  }
  if (tblflg.savtab[k]) savser(tab.data(), f, e, itbl, false, false);
}

}  // namespace hv
