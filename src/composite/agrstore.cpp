/*
** The storage operations of the composite store: one component added
** into one accumulator (agrcmb), the composite extents set and narrowed
** by each component (cmpspn), and the aggregate run laid on the store's
** positions (agrspn).
**
** Invariant: after agrspn, position k of the aggregate run's series
** arrays and position k of every array of the store hold the same date.
*/
#include <algorithm>
#include <cassert>

#include "composite/composite.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "records/cmpst.h"
#include "records/serspn.h"

namespace hv {

void agrcmb(const double* x, double* agg, int op, int first, int last, int start, double& w) {
  if (fpeq(w, 0.0)) w = 1.0;
  if (last < first) return;
  assert(start >= 1 && start + (last - first) <= PLEN);
  for (int k = 0; k <= last - first; ++k) {
    const double v = x[first + k] * w;
    double& a = agg[start + k];
    switch (op) {
      case 0: a = a + v; break;
      case 1: a = a - v; break;
      case 2: a = v * a; break;
      case 3: a = a / v; break;
      default: break;
    }
  }
}

std::string aggwhat() {
  return "composite series with the weight (compwt) of " +
         fnames.specnm.substr(0, static_cast<std::size_t>(lentrm(fnames.specnm)));
}

void cmpspn(int nb, int nf, const Date& date, int sp) {
  Cmpst& c = cmpst;
  const int f = extpos.fobpos, l = extpos.lobpos;
  if (c.cmpnf == NOTSET) {
    c.cmpnf = nf;
    c.cmpnb = nb;
    c.cmppos = {0, f - nb, f, l, l + nf};
    addate(date, sp, -nb, c.cmpyal);
    if (c.cmpyal.period > 1) c.cmpyal.period = 1;
    return;
  }
  // The run's own numbers are those it was called with.
  if (c.cmpnb > nb) {
    c.cmpnb = nb;
    c.cmppos[1] = c.cmppos[2] - c.cmpnb;
  }
  if (nf < c.cmpnf) {
    c.cmpnf = nf;
    c.cmppos[4] = c.cmppos[3] + c.cmpnf;
  }
}

void agrspn(const Date& date, int sp) {
  Cmpst& c = cmpst;
  const int f = extpos.fobpos, big = c.cmppos[2];
  if (f > big) {
    const int d = f - big;
    // Values past the last position of the arrays are not used.
    const int top = std::min(c.cmppos[4], PLEN - d);
    for (auto* a : cmparrays())
      for (int k = top; k >= 1; --k) (*a)[static_cast<std::size_t>(k + d)] = (*a)[static_cast<std::size_t>(k)];
    const int l = extpos.lobpos;
    c.cmppos = {0, f - c.cmpnb, f, l, l + c.cmpnf};
    c.cmpyal = sermap.ybeg;
  } else if (f < big) {
    extpos.fbcpos = big - serspn.nbcst;
    extpos.fobpos = big;
    extpos.lobpos = c.cmppos[3];
    extpos.lfcpos = c.cmppos[3] + serspn.nfcst;
    sermap.ybeg = c.cmpyal;
    dtdiff(date, c.cmpyal, sp, serspn.xoff);
  }
}

}  // namespace hv
