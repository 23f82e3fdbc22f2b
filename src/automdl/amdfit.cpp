/*
** The shared steps of the automatic model selection (see amdfit.h).
*/
#include "automdl/amdfit.h"

#include <algorithm>

#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/estim.h"
#include "regarima/prlkhd.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"

namespace hv {

void amdmat(const double* y, int ny, int& nrow) {
  Rgmnum& r = rgmnum;
  int ifrst = 0;
  regvar(y, ny, estopt.nfcexc, std::max(serspn.nfcst, 0), 0, usrrgr.usrdat.data(), estopt.usrbeg,
         estopt.nusrob, trnopt.pradj, mdlopt.adjreg, r.nrxy, r.begxy, ifrst, true, mdlopt.eastmn);
  // The abort flag is not tested here, so a caller must look at it before relying on nrow.
  nrow = r.nrxy;
}

void Amdtol::raise() {
  Rgmdsc& m = rgmdsc;
  // A second raise does nothing, which keeps the tolerances saved by the first.
  if (raised || !(m.tol < 0.001)) return;
  tol = m.tol;
  nltol = m.nltol;
  m.tol = 0.001;
  m.nltol = 0.001;
  m.nltolc = 0.1;
  raised = true;
}

void Amdtol::restore() {
  if (!raised) return;
  Rgmdsc& m = rgmdsc;
  m.tol = tol;
  // nltolc is not saved but formed again from tol, in the same ratio of 100 that raise uses: a tol
  // of 0.00001 gives 0.001.
  m.nltolc = 100.0 * tol;
  m.nltol = nltol;
  raised = false;
}

bool amdest(bool lest, double* a, int& na, int& nobs, bool lrep) {
  bool lok = true;
  rgarma(lest, estopt.maxitr, estopt.mxnlit, false, a, na, nobs, lok);
  if (runctl.errflg || !lrep) return lok;
  prterr(nobs, true);
  return lok;
}

void amdlik() {
  prlkhd(serorg.data() + (estopt.spnidx - 1), priadj.prfact.data() + (priadj.prfbeg - 1), priadj.prmode,
         trnopt.trnfun, trnopt.trnpow, false, false, false);
}

int armoff() {
  const Rgmdsc& m = rgmdsc;
  // If the first AR slot is 3, the result is 2 and ARMA coefficient 1 is armcof[3].
  return m.fptr[static_cast<std::size_t>(m.kptr[1] - 1)] - 1;
}

}  // namespace hv
