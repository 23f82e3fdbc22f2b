/*
** Stage 7 of sigex: the standard error of each component estimate, that
** of its total estimation error (the final error plus the revision the
** estimate near the end of the series is still open to).
**
** Made at every output level: the print level decides what the report
** shows, not which standard errors the saved tables get.
**
** Invariant: a series is written whole (1..nz) with its flag, or not at
** all; the seasonal of a log model is in the units of its factors (times
** 100).
*/
#include <algorithm>
#include <array>
#include <cassert>

#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

void sesrs(double* se, int n, const double* psi, double vf, double sdinno, const double* x, int lam) {
  assert(n >= 1 && n <= PVOBS);
  // secum1 sums the first m - h weights at observation h = ceil(n/2) and
  // one more weight at each later observation, the last one taking m - h
  // + n - h of them.  The weights are laid out so that this is exactly
  // the revision sum: leading zeros when the half series is longer than
  // the 550 weights (no weight remains there), and for an odd n one
  // trailing zero, since its last observation is reached after m - 1.
  const int h = (n + 1) / 2, odd = n % 2;
  const int m = std::max(PVPSH, h) + odd;
  std::array<double, PVOBS / 2 + PVPSH + 2> w{};
  const int lead = m - odd - PVPSH;
  std::copy(psi + 1, psi + 1 + PVPSH, w.begin() + 1 + lead);
  secum1(se, n, w.data(), m, vf, sdinno, x, lam != 0);
}

void sxster(Sxctx& c) {
  Sxccf& s = sxccf;
  const Sxdcm& x = sxdcm;
  const Sxest& e = sxest;
  const int nz = vrnstr.nz;
  for (auto* v : {&s.sese, &s.setr, &s.setc, &s.sesa}) v->fill(0.0);
  s.hsese = s.hsetr = s.hsetc = s.hsesa = false;
  // The psi-weights from slot 1 are those of lags -550 .. -1.
  if (x.nse >= 2) {
    sesrs(s.sese.data(), nz, e.psies.data(), s.fesa[0], c.sdinno, e.seas.data(), c.lam);
    if (c.lam == 0)
      for (int t = 1; t <= nz; ++t) s.sese[static_cast<std::size_t>(t)] *= 100.0;
    s.hsese = true;
  }
  if ((x.cm.varc > 1e-10 && x.hr.trsw == 1) || x.ntr >= 2) {
    sesrs(s.setr.data(), nz, e.psiec.data(), s.fetr[0], c.sdinno, e.trans.data(), c.lam);
    s.hsetr = true;
  }
  if (x.ntc >= 2) {
    sesrs(s.setc.data(), nz, e.psiep.data(), s.fetc[0], c.sdinno, e.trend.data(), c.lam);
    s.hsetc = true;
  }
  if (x.nsa >= 2) {
    sesrs(s.sesa.data(), nz, e.psiea.data(), s.fesa[0], c.sdinno, e.sa.data(), c.lam);
    s.hsesa = true;
  }
}

}  // namespace hv
