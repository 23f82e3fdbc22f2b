/*
** tesselpt1: the A tables of the moving-average adjustment: the series
** A 1 and the series that enters the iterations.
**
** Invariants: the A tables work multiplicatively (a log-additive working
** mode becomes 0 here and the B iteration sets it back); adjopt.tblprt is
** TPPRIO while they print; serarr.b1 holds the prior-adjusted series over
** the observations on return.
*/
#include "core/runrec.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/tesselpt.h"

namespace hv {

/*
** tesselpt1: A 1 and the copies of it the later stages read.
**   lmodel  in  a regARIMA model is in use
**   lgraf   in  graphics save files are written
**   lcomp   in  a component of a composite run under -c: only A 1
** The prior factors (A 2), the transform constant (A 1.C), the calendar
** factors of a first pass and the prior trading-day factors (A 4) wait
** for the prior-adjustment stage that sets them; without them A 3 is A 1.
*/
void tesselpt1(bool lmodel, bool lgraf, bool lcomp) {
  (void)lmodel;
  if (adjopt.tslmod == 2) adjopt.tslmod = 0;
  adjopt.tblprt = TPPRIO;
  const int p2 = extpos.fobpos, p3 = extpos.lobpos;
  if (p2 < 1 || p3 < p2) return;  // no series set up
  for (int t = 1; t <= p3; ++t) {
    serarr.a1cpy[t] = serarr.a1[t];
    serarr.a3p[t] = serarr.a1[t];
    serarr.a18[t] = serarr.a1[t];
  }
  const int na = serspn.nobfc > 0 ? serspn.nobfc : p3 - p2 + 1;
  for (int t = p2; t < p2 + na && t <= PLEN; ++t) serarr.a3[t] = serarr.a1[t];
  // A 1, unless a first pass has printed it.
  if (!(adjopt.maeast == 2 || xrgopt.xregst == XRGFIN)) {
    tsltab(serarr.a1.data(), p2, p3, 1, 1, 2, 2, p2, p3, lgraf);
    if (runctl.errflg) return;
  }
  if (lcomp) return;
  for (int t = p2; t <= p3; ++t) serarr.b1[t] = serarr.a3[t];
}

}  // namespace hv
