/*
** chkred and cntrts (see chkred.h).
*/
#include "automdl/chkred.h"

#include <array>
#include <cmath>

#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/roots.h"

namespace hv {

void cntrts(int& nar, int& sar, int& nma, int& sma) {
  nar = sar = nma = sma = 0;
  const Rgmdsc& m = rgmdsc;
  // The outputs are zeroed before this test, so a model without factors returns four valid zero
  // counts.
  if (m.nfct == 0) return;
  std::array<double, PORDER + 1> w{}, re{}, im{}, md{}, fr{};
  for (int kind = KAR; kind <= KMA; ++kind) {
    for (int f = m.kptr[static_cast<std::size_t>(kind - 1)]; f < m.kptr[static_cast<std::size_t>(kind)]; ++f) {
      int n = 0;
      fctply(f, w.data(), n);
      bool allout = true;
      roots(w.data(), n, allout, re.data(), im.data(), md.data(), fr.data());
      const bool seas = m.fctper[static_cast<std::size_t>(f)] > 1;
      // The counter is bound by reference, so the increment below goes straight to the caller's
      // output for this factor's kind and period.
      int& c = kind == KAR ? (seas ? sar : nar) : (seas ? sma : nma);
      for (int k = 1; k <= n; ++k)
        if (md[static_cast<std::size_t>(k)] <= RTNEAR) ++c;
    }
  }
}

void chkred(int& nsig, int nobs, int& p, int& q, int& bp, int& bq) {
  nsig = 0;
  Rgmdsc& m = rgmdsc;
  int d = 0, bd = 0, dfull = 0, pfull = 0, qfull = 0, nar = 0, nma = 0, npar = 0;
  mdlord(p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar);
  std::array<int, 5> nrt{};
  cntrts(nrt[1], nrt[2], nrt[3], nrt[4]);
  std::array<double, PLAG + 1> tval{};
  armtst(tval.data());
  // Leaving here keeps the orders that mdlord returned, and nsig is still 0.
  if (runctl.errflg) return;

  // The differencing slots before the ARMA ones.
  const int off = m.fptr[static_cast<std::size_t>(m.kptr[1] - 1)] - 1;
  const double lim = nobs > 150 ? 0.1 : 0.15;
  // Operator j (1 nonseasonal AR, 2 seasonal AR, 3 nonseasonal MA, 4
  // seasonal MA): its order and the place of its highest-lag coefficient.
  const std::array<int, 5> ord{0, p, bp, q, bq};
  // With p 2, bp 1, q 1, bq 1, nar 3 and nma 2 the places are 2, 3, 4 and 5, counted from the
  // first ARMA slot.
  const std::array<int, 5> pos{0, p, nar, nar + q, nar + nma};
  std::array<bool, 5> mark{};
  double tmin = 999.0;
  for (int j = 1; j <= 4; ++j) {
    if (ord[static_cast<std::size_t>(j)] <= 0 || nrt[static_cast<std::size_t>(j)] > 0) continue;
    const int k = pos[static_cast<std::size_t>(j)];
    const double t = std::fabs(tval[static_cast<std::size_t>(k)]);
    const double c = std::fabs(rgmnum.armcof[static_cast<std::size_t>(off + k)]);
    // Written as a negated conjunction, so a t-value that is not a number fails the comparison and
    // its operator is skipped.
    if (!(t < amdopt.amarml && c < lim)) continue;
    // A larger or equal |t| is marked without clearing anything. With |t| 0.8, 0.5 and 0.6 for
    // operators 1, 3 and 4, operator 3 clears 1, then 4 is marked as well, and nsig becomes 2.
    if (t < tmin) {
      for (int i = 1; i < j; ++i) mark[static_cast<std::size_t>(i)] = false;
      tmin = t;
    }
    mark[static_cast<std::size_t>(j)] = true;
  }
  for (int j = 1; j <= 4; ++j)
    if (mark[static_cast<std::size_t>(j)]) ++nsig;
  if (npar == 1 || nrt[1] + nrt[2] + nrt[3] + nrt[4] > 0) {
    nsig = 0;
    return;
  }
  if (nsig == 0) return;

  // At least one mark is set here, so the search ends within the array. The first mark belongs to
  // the smallest |t|, because any smaller one found later would have cleared it.
  int jred = 1;
  while (!mark[static_cast<std::size_t>(jred)]) ++jred;
  // The ARMA coefficients without the one removed, as starting values of
  // the smaller model (the set-up clears the store's slots).
  std::array<double, PLAG + 1> cof{};
  for (int k = 1; k <= npar; ++k) cof[static_cast<std::size_t>(k)] = rgmnum.armcof[static_cast<std::size_t>(off + k)];
  // With npar 5 and place 3, slots 3 and 4 take the values of 4 and 5. Slot 5 keeps its old value,
  // which the last loop does not copy.
  for (int k = pos[static_cast<std::size_t>(jred)]; k < npar; ++k) cof[static_cast<std::size_t>(k)] = cof[static_cast<std::size_t>(k + 1)];
  if (jred == 1) --p;
  if (jred == 2) --bp;
  if (jred == 3) --q;
  if (jred == 4) --bq;
  clrarm();
  bool lok = true;
  setarm(p, d, q, bp, bd, bq, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  // The offset is read again because the model has been set up anew since the first one was taken.
  const int off2 = m.fptr[static_cast<std::size_t>(m.kptr[1] - 1)] - 1;
  for (int k = 1; k < npar; ++k) rgmnum.armcof[static_cast<std::size_t>(off2 + k)] = cof[static_cast<std::size_t>(k)];
}

}  // namespace hv
