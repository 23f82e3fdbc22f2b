/*
** Holding regression columns out of the model and putting them back.
**
** rmfix moves columns into rgmhld (names, coefficients, types, modes and
** the titles of their groups, group by group from the last, each group's
** columns from the last) and takes their summed effect out of the series;
** addbak restores them through adrgef, so they regain their ordered
** places, and adds the effect back.  The held names, coefficients, types
** and modes stay aligned: a restored column leaves all four.
*/
#include <cassert>
#include <string>

#include "core/chkfin.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "util/numlib.h"

namespace hv {

namespace {

std::string_view held_name(int i) {
  const Rgmhld& h = rgmhld;
  const int a = h.hcolpt[static_cast<std::size_t>(i - 1)], b = h.hcolpt[static_cast<std::size_t>(i)];
  return std::string_view(h.hcolch).substr(static_cast<std::size_t>(a - 1),
                                           static_cast<std::size_t>(b - a));
}

std::string_view held_title(int g) {
  const Rgmhld& h = rgmhld;
  const int a = h.hgtptr[static_cast<std::size_t>(g - 1)], b = h.hgtptr[static_cast<std::size_t>(g)];
  return std::string_view(h.hgttch).substr(static_cast<std::size_t>(a - 1),
                                           static_cast<std::size_t>(b - a));
}

// Forget held column k: its name, coefficient, type and mode, and its
// place in its held group.
void drop_held(int k) {
  Rgmhld& h = rgmhld;
  const int n = h.nhcol;
  dlelt(k, h.hcolch, h.hcolpt.data(), h.nhcol);
  if (runctl.errflg) return;
  for (int i = k; i < n; ++i) {
    const auto d = static_cast<std::size_t>(i), s = static_cast<std::size_t>(i + 1);
    h.hldcof[d] = h.hldcof[s];
    h.hldtyp[d] = h.hldtyp[s];
    h.hldmod[d] = h.hldmod[s];
  }
  for (int g = 1; g <= h.nhgrp; ++g)
    if (h.hgrppt[static_cast<std::size_t>(g)] > k) --h.hgrppt[static_cast<std::size_t>(g)];
}

}  // namespace

void rmfix(double* y, int ipos, int nrow, int mode) {
  assert(mode == 1 || mode == 2);
  Rgmdsc& m = rgmdsc;
  Rgmhld& h = rgmhld;
  h.wrt = true;
  if (mode == 1 || h.nhcol == 0) {
    clrlst(h.hcolch, h.hcolpt.data(), h.nhcol);
    clrlst(h.hgttch, h.hgtptr.data(), h.nhgtl);
    h.nhgrp = 0;
    h.hgrppt[0] = 1;
    filldp(0.0, PLEN, h.hldef1.data());
  }
  if (mode == 2) filldp(0.0, PLEN, h.hldef2.data());
  double* eff = mode == 1 ? h.hldef1.data() : h.hldef2.data();
  assert(nrow <= PLEN);

  for (int g = m.ngrp; g >= 1; --g) {
    const std::string title(group_title(g));
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    int nheld = 0;
    for (int c = c2; c >= c1; --c) {
      const auto k = static_cast<std::size_t>(c);
      if (mode == 1 && !m.colfix[k]) continue;
      const std::string name(column_name(c));
      addstr(name, PB, h.hcolch, h.hcolpt.data(), h.nhcol);
      if (runctl.errflg) return;
      const auto hk = static_cast<std::size_t>(h.nhcol);
      h.hldcof[hk] = rgmnum.regcof[k];
      h.hldtyp[hk] = m.coltyp[k];
      h.hldmod[hk] = mode;
      if (!(mode == 2 && m.coltyp[k] == 1)) {
        daxpy(nrow, rgmnum.regcof[k], rgmnum.regmat.data() + (c - 1), m.ncxy, eff, 1);
        // A fixed coefficient too large for its regressor overflows the
        // effect: nothing can be estimated or adjusted with it.
        if (!chkfin(eff, 1, nrow, "regression effect of the fixed coefficient of " + name)) return;
      }
      if (isusrt(m.coltyp[k])) {
        // The user regressor of the same name leaves the user storage.
        const int iu = usrrgr.nusr > 0
                           ? fndnam(false, usrrgr.usrchr, usrrgr.usrptr.data(), 1, usrrgr.nusr, name)
                           : 0;
        if (iu > 0) {
          dlusrg(iu);
          if (runctl.errflg) return;
        }
      }
      dlrgef(c, nrow, 1);
      if (runctl.errflg) return;
      ++nheld;
    }
    if (nheld > 0) {
      addstr(title, PGRP, h.hgttch, h.hgtptr.data(), h.nhgtl);
      if (runctl.errflg) return;
      ++h.nhgrp;
      h.hgrppt[static_cast<std::size_t>(h.nhgrp)] =
          h.hgrppt[static_cast<std::size_t>(h.nhgrp - 1)] + nheld;
    }
  }
  if (h.nhcol > 0) {
    for (int i = 1; i <= m.nspobs; ++i) y[i] -= eff[ipos + i];
    chkfin(y, 1, m.nspobs, "series less the fixed regression effects");
  }
}

void addbak(double* y, int ipos, int iuset, int mode) {
  assert(mode == 1 || mode == 2);
  Rgmhld& h = rgmhld;
  if (h.nhcol == 0) return;
  h.wrt = true;
  bool usrmet = false;
  for (int g = h.nhgrp; g >= 1; --g) {
    const int k1 = h.hgrppt[static_cast<std::size_t>(g - 1)];
    const int k2 = h.hgrppt[static_cast<std::size_t>(g)] - 1;
    if (k2 < k1) continue;
    const bool user = isusrt(h.hldtyp[static_cast<std::size_t>(k1)]);
    usrmet = usrmet || user;
    const std::string title(held_title(g));
    for (int k = k2; k >= k1; --k) {
      const auto hk = static_cast<std::size_t>(k);
      if (h.hldmod[hk] != mode) continue;
      if (!user) {
        adrgef(h.hldcof[hk], held_name(k), title, h.hldtyp[hk], mode == 1, false);
        if (runctl.errflg) return;
      }
      drop_held(k);
      if (runctl.errflg) return;
    }
  }
  if (rgmdsc.usrfix || (usrmet && mode == 2)) {
    addusr(iuset);
    if (runctl.errflg) return;
  }
  const double* eff = mode == 1 ? h.hldef1.data() : h.hldef2.data();
  for (int i = 1; i <= rgmdsc.nspobs; ++i) y[i] += eff[ipos + i];
}

}  // namespace hv
