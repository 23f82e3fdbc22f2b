/*
** The record of the crosscorrelations, final errors, concurrent filters
** and standard errors of the estimates (sxccf.h) and its reset.
*/
#include "vorne/sxccf.h"

#include <algorithm>

namespace hv {

Sxccf sxccf;

void ccfrst() {
  Sxccf& s = sxccf;
  for (Ccfarr& a : s.cc) a.fill(0.0);
  s.ccse.fill(-1.0);
  s.ccse[0] = 0.0;
  for (auto* r : {&s.fetc, &s.fetr, &s.fesa}) r->fill(0.0);
  s.cwtc.fill(0.0);
  s.cwsa.fill(0.0);
  for (auto* g : {&s.frq, &s.gtc, &s.phtc, &s.dltc, &s.gsa, &s.phsa, &s.dlsa}) g->fill(0.0);
  s.fdtc.fill(0.0);
  s.fdsa.fill(0.0);
  s.cncd = false;
  for (auto* e : {&s.sese, &s.setr, &s.setc, &s.sesa}) e->fill(0.0);
  s.hsese = s.hsetr = s.hsetc = s.hsesa = false;
}

}  // namespace hv
