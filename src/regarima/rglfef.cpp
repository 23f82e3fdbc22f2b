/*
** rglfef: the factors of the outlier effects kept in the adjusted series
** (see rgeff.h).  A composite takes level shifts, additive outliers and
** temporary changes that its components leave in their adjustments out
** of its outlier-adjusted accumulations, so a component's run needs their
** factors although its own adjustment never uses them.  They go to arrays
** of their own: the flagged kinds' factor arrays stay neutral for every
** reader of the run's own adjustment.
**
** Row i of the regression matrix is local index i of the effects, array
** position extpos.fbcpos + i - 1 of serarr; the positions written never
** pass PLEN (rgefsr has refused a longer span before).
*/
#include <algorithm>
#include <array>
#include <string_view>

#include "core/chkfin.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/rgeff.h"
#include "regarima/trnfcn.h"

namespace hv {

void rglfef(int nrxy, int itype, double lam, int nfac) {
  if (!(fpeq(lam, 0.0) || fpeq(lam, 1.0))) return;
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int p0 = extpos.fbcpos - 1;  // array position of local index 0
  const int nrow = std::min({nrxy, nfac, PLEN - p0});
  struct Left {
    int ek, tbkind;
    Serbuf* fac;
    std::string_view what;
  };
  const std::array<Left, 3> kinds{{{EKAO, 7, &serarr.aolft, "AO regression factors"},
                                   {EKLS, 8, &serarr.lslft, "LS regression factors"},
                                   {EKTC, 9, &serarr.tclft, "TC regression factors"}}};
  static Serbuf eff;
  for (const Left& k : kinds) {
    if (rgefkd.kind[static_cast<std::size_t>(k.ek)] != -1) continue;
    bool any = false;
    std::fill(eff.begin(), eff.begin() + nfac + 1, 0.0);
    for (int j = 1; j <= m.nb; ++j) {
      if (!of_kind(m.coltyp[static_cast<std::size_t>(j)], k.tbkind)) continue;
      any = true;
      const double b = r.regcof[static_cast<std::size_t>(j)];
      for (int t = 1; t <= nrow; ++t)
        eff[static_cast<std::size_t>(t)] += b * r.regmat[static_cast<std::size_t>((t - 1) * m.ncxy + j)];
    }
    if (!any) continue;
    invfcn(eff.data(), nfac, itype, trnopt.trnpow, eff.data());
    if (!chkfin(eff.data(), 1, nfac, k.what)) return;
    Serbuf& f = *k.fac;
    for (int i = 1; i <= nfac; ++i) f[static_cast<std::size_t>(p0 + i)] = eff[static_cast<std::size_t>(i)];
  }
}

}  // namespace hv
