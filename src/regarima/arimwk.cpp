/*
** The one definition of each record that arimwk.h declares, its reset
** and the regression matrix of the working series, which the driver and
** the forecasts both build.  A record is defined in a source file, never
** inline in its header, so that the address sanitizer gives it redzones
** and sees a write past its end.
*/
#include "regarima/arimwk.h"

#include <algorithm>

#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/regvar.h"

namespace hv {

Arwork arwork;

void arwini() {
  Arwork& w = arwork;
  // The first start of the process finds the working series as it was
  // loaded, all zero: its 14 KB are left to the loader, of which a run
  // writes the first few hundred values.
  const bool loaded = runctl.ldarw;
  runctl.ldarw = false;
  if (!loaded) w.y.fill(0.0);
  w.ny = w.nres = w.nobs = w.d1 = w.d2 = 0;
  w.lomad0 = 0;
  w.dflcv = DNOTST;
  w.lmodel = w.rerun = w.keys = w.lauto = w.lauto2 = w.lotl = w.adjreq = w.sxreq = w.tsterr = false;
}

void armatx(int ny, int nbcst) {
  int ifrst = 0;
  regvar(arwork.y.data(), ny, estopt.nfcexc, std::max(serspn.nfcst, 0), nbcst, usrrgr.usrdat.data(),
         estopt.usrbeg, estopt.nusrob, trnopt.pradj, mdlopt.adjreg, rgmnum.nrxy, rgmnum.begxy, ifrst,
         true, mdlopt.eastmn);
}

}  // namespace hv
