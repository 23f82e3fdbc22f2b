/*
** urtchk (see iddiff.h).
*/
#include <array>

#include "automdl/iddiff.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "regarima/roots.h"

namespace hv {

// Takes the roots of each KAR factor in turn. Roots with positive real part that pass the
// imaginary-part limit are counted in nr or ns when their modulus is at most lim; beyond it they
// compete for r1 or r2. The caller sets lok beforehand, as it is only ever cleared here.
void urtchk(int& nr, int& ns, double& r1, double& r2, bool& lok, double lim) {
  nr = ns = 0;
  r1 = r2 = DNOTST;
  const Rgmdsc& m = rgmdsc;
  const int f1 = m.kptr[static_cast<std::size_t>(KAR - 1)];
  const int f2 = m.kptr[static_cast<std::size_t>(KAR)] - 1;
  if (m.nfct == 0 || f2 < f1) return;
  std::array<double, PORDER + 1> w{}, re{}, im{}, md{}, fr{};
  for (int f = f1; f <= f2; ++f) {
    int n = 0;
    fctply(f, w.data(), n);
    bool allout = true;
    roots(w.data(), n, allout, re.data(), im.data(), md.data(), fr.data());
    if (lok) lok = allout;
    const bool seas = m.fctper[static_cast<std::size_t>(f)] != 1;
    for (int k = 1; k <= n; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (md[i] <= lim && im[i] <= 0.05 && re[i] > 0.0) {
        ++(seas ? ns : nr);
      } else if (md[i] > lim && im[i] <= 0.02 && re[i] > 0.0) {
        // Keeps the largest reciprocal, so the root nearest lim wins: moduli 1.25 then 1.6 leave
        // 0.8, not 0.625.
        double& r = seas ? r2 : r1;
        if (1.0 / md[i] > r) r = 1.0 / md[i];
      }
    }
  }
}

}  // namespace hv
