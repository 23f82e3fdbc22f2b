/*
** The candidate store of the model-list selection (rstcn2, rstcnd, see
** automdl/automx.h): one model kept while later candidates are tried, and
** brought back to be estimated again.
**
** Invariant: rstcn2 writes only rgmcnd; rstcnd writes only the model
** store, which afterwards describes the kept model with every coefficient
** to be estimated except the fixed ARIMA ones.
*/
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "automdl/automx.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmcnd.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace hv {

namespace {

// The fields both directions copy, in one list: f(store side, candidate
// side).
template <class F>
void each(Rgmdsc& m, Rgmnum& r, Rgmcnd& c, F f) {
  f(m.armfix, c.armfix);
  f(m.armlag, c.armlag);
  f(r.armcof, c.armcof);
  f(m.fptr, c.fptr);
  f(m.lblptr, c.lblptr);
  f(m.fctper, c.fctper);
  f(m.kptr, c.kptr);
  f(m.lblchr, c.lblchr);
  f(m.nfct, c.nfct);
  f(m.nlbl, c.nlbl);
  f(m.nmdef, c.nmdef);
  f(m.hassd, c.hassd);
  f(m.dnsea, c.dnsea);
  f(m.dsea, c.dsea);
  f(r.regcof, c.regcof);
  f(m.nb, c.nb);
  f(m.ncolnm, c.ncolnm);
  f(m.ncxy, c.ncxy);
  f(m.ngrp, c.ngrp);
  f(m.ngttl, c.ngttl);
  f(m.colchr, c.colchr);
  f(m.gttchr, c.gttchr);
  f(m.colptr, c.colptr);
  f(m.grpptr, c.grpptr);
  f(m.gttptr, c.gttptr);
  f(m.coltyp, c.coltyp);
}

}  // namespace

void rstcn2(int& len, std::string& text, bool& lpyw) {
  Rgmdsc& m = rgmdsc;
  rgmcnd.wrt = true;
  each(m, rgmnum, rgmcnd, [](auto& s, auto& c) { c = s; });
  rgmcnd.mstlen = m.mstlen;
  text.assign(132, ' ');
  text.replace(0, std::min<std::size_t>(m.mdltxt.size(), 132), m.mdltxt, 0, 132);
  len = m.mstlen;
  lpyw = priadj.tdlpyr;
}

void rstcnd(int len, const std::string& text) {
  assert(len >= 0 && len <= 132 && static_cast<int>(text.size()) >= len);
  clrarm();
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  each(m, r, rgmcnd, [](auto& s, auto& c) { s = c; });
  m.mdltxt.assign(132, ' ');
  m.mdltxt.replace(0, static_cast<std::size_t>(len), std::string_view(text).substr(0, static_cast<std::size_t>(len)));
  m.mstlen = len;
  for (int j = 1; j <= m.nb; ++j) r.regcof[static_cast<std::size_t>(j)] = DNOTST;
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  for (int k = 1; k <= nslot; ++k)
    if (!m.armfix[static_cast<std::size_t>(k)]) r.armcof[static_cast<std::size_t>(k)] = DNOTST;
  auto order = [&m](int kind, int& total) {
    total = 0;
    fullag(m.armlag.data(), m.fptr.data(), m.kptr[static_cast<std::size_t>(kind - 1)],
           m.kptr[static_cast<std::size_t>(kind)] - 1, total);
  };
  order(KDIFF, m.dford);
  order(KAR, m.arord);
  order(KMA, m.maord);
  m.npresm = (m.exctar ? m.arord : 0) + (m.exctma ? m.maord : 0);
  m.exarus = m.exctar && m.arord >= 1;
  m.exmaus = m.exctma && m.maord > 0;
  m.nlost = m.dford + (m.exctar ? 0 : m.arord);
}

}  // namespace hv
