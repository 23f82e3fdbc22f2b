/*
** otlset: the settings every automatic outlier search of the regARIMA
** model shares (the driver's search, the one inside the automatic model
** identification and the one of each model-list candidate), read from
** the records in one place.
*/
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "automdl/amdsvc.h"

namespace hv {

void otlset(Otlcall& c, const double* y, bool lout) {
  c.lao = mdlopt.otlao;
  c.lls = mdlopt.otlls;
  c.ltc = mdlopt.otltc;
  c.addone = mdlopt.addone;
  c.almost = otlrea.almost;
  c.begotl = estopt.otlbeg;
  c.endotl = estopt.otlend;
  c.lest = mdlopt.estprm;
  c.mxiter = estopt.maxitr;
  c.mxnlit = estopt.mxnlit;
  c.y = y;
  c.nrxy = rgmnum.nrxy;
  c.lout = lout;
}

}  // namespace hv
