/*
** storreg: the storing half of the user-regressor snapshot (see
** storreg.h).  A stored set always holds a regressor's coefficient and
** fixed flag at the regressor's own index in the set's name list.
*/
#include "stability/storreg.h"

#include <cassert>
#include <cstddef>
#include <string_view>

#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"

namespace hv {

namespace {

// The regression part storreg reads, from whichever store holds it.
struct Part {
  int nb, ngrp;
  const int* coltyp;
  const bool* colfix;
  const double* regcof;
  const int* grpptr;
  std::string_view colchr;
  const int* colptr;
};

std::string_view column(const Part& p, int c) {
  const int a = p.colptr[c - 1], b = p.colptr[c];
  return p.colchr.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a));
}

}  // namespace

void storreg(int slot, bool lall) {
  assert(slot == USRMDL || slot == USRXRG);
  Usrstd& set = usrset().set[static_cast<std::size_t>(slot)];
  Part p{};
  if (slot == USRMDL) {
    const Rgmdsc& m = rgmdsc;
    p = {m.nb, m.ngrp, m.coltyp.data(), m.colfix.data(), rgmnum.regcof.data(), m.grpptr.data(),
         m.colchr, m.colptr.data()};
    if (lall) set.rgr = usrrgr;
  } else {
    const Rgmbak& b = rgmbak;
    p = {b.nb, b.ngrp, b.coltyp.data(), b.colfix.data(), b.regcof.data(), b.grpptr.data(),
         b.colchr, b.colptr.data()};
    if (lall) {
      const Xrgusr& x = xrgusr;
      Usrrgr& r = set.rgr;
      r.nusr = x.nxu;
      r.nusrhg = 0;
      r.usrtyp = x.xutyp;
      r.usrptr = x.xuptr;
      r.usrchr = x.xuchr;
      r.usrdat = x.xudat;
    }
  }
  if (lall) {
    set.usrcof.fill(0.0);
    set.usrfxd.fill(false);
  }
  const Usrrgr& r = set.rgr;
  if (r.nusr == 0) return;
  for (int g = 1; g <= p.ngrp; ++g) {
    const int c1 = p.grpptr[g - 1], c2 = p.grpptr[g] - 1;
    if (c2 < c1 || !isusrt(p.coltyp[c1])) continue;
    for (int c = c1; c <= c2; ++c) {
      const int i = fndnam(false, r.usrchr, r.usrptr.data(), 1, r.nusr, column(p, c));
      if (i == 0) continue;
      set.usrcof[static_cast<std::size_t>(i)] = p.regcof[c];
      set.usrfxd[static_cast<std::size_t>(i)] = p.colfix[c];
    }
  }
}

}  // namespace hv
