/*
** prmdch: the module's rules that simplify a model from its estimated
** coefficients (see vrnmch.h).  The seasonal rules come first; the regular
** ones are tried only for a model without regular difference.
*/
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/vrnmch.h"
#include "vorne/vrnrpt.h"
#include "vorne/vssum.h"

namespace hv {

int prmdch(int unit, int& flag, int nochmodel, int statseas, int posbphi, double rmod, int& p,
           int& d, int& q, int& bp, int& bd, int& bq, const Vcoef& th, const Vcoef& bth,
           const Vcoef& phi, const Vcoef& bphi, int& imean, int dropmean, bool silent, int prmark,
           int doprint) {
  if (nochmodel != 0) return 0;
  const int p0 = p, d0 = d, q0 = q, bp0 = bp, bd0 = bd, bq0 = bq, imean0 = imean, flag0 = flag;
  bool added = false;  // a seasonal difference was added
  bool seas = false;   // a seasonal rule changed the model
  // The seasonal rules.
  if (bd > 0) {
    if (posbphi == 1 && bp == 1 && bphi[1] <= 0.0) {
      bp = 0;
      bq = 1;
      seas = true;
    }
  } else if (bp == 1 && bq == 1) {
    if (std::fabs(bphi[1]) < std::fabs(bth[1]) && bphi[1] > 0.0) {
      if (bth[1] < 0.0 && statseas == 1) {
        bd = 1;
        bp = 0;
        added = seas = true;
        if (d > 0) imean = 0;
      } else if (bth[1] > 0.0) {
        bq = 0;
        seas = true;
      }
    }
  } else if (bp == 1 && bq == 0 && statseas == 1) {
    if (bphi[1] > rmod - 0.2) {
      bp = 0;
      bq = 1;
      bd = 1;
      added = seas = true;
      if (d > 0) imean = 0;
    } else if (0.2 - rmod <= bphi[1] && bphi[1] <= 0.0) {
      bp = 0;
      seas = true;
    }
  }
  int result = seas ? 1 : 0;
  if (d > 0 && !seas) return 0;
  if (d == 0) {
    // The regular rules.
    bool reg = false;
    if (p == 1 && q == 1) {
      if (std::fabs(phi[1]) < std::fabs(th[1]) && phi[1] > 0.0 && th[1] < 0.0 && statseas == 1) {
        d = 1;
        p = 0;
        imean = 0;
        result = 1;
        reg = true;
      }
    } else if (p == 1) {
      if (statseas == 1 && phi[1] > rmod) {
        p = 0;
        q = 1;
        d = 1;
        imean = 0;
        result = 1;
        reg = true;
      }
    } else if (p == 0 && q == 1 && bd0 == 0 && !added && bp == 0 && bq == 0) {
      q = 0;
      result = 4;
      reg = true;
    }
    if (!reg) {
      if (added) imean = 0;
      if (result == 0) return 0;
    }
  }
  // The report.
  if (dropmean != 0) imean = 0;
  flag = 0;
  vssum.mdlchg = 'Y';
  if (!silent) {
    if (doprint == 1)
      prmrga(unit, p0, d0, q0, bp0, bd0, bq0, th, bth, phi, bphi, imean0, prmark, flag0);
    wrtfmt(unit,
           "(2x,\"MODEL CHANGED TO :\",/,2x,\"(\",1x,i1,                 \",\",2x,i1,\",\",2x,i1,                                              \",\",1x,\")\",4x,\"(\",1x,i1,\",\",2x,i1,\",\",2x,i1,1x,\")\")",
           p, d, q, bp, bd, bq);
  }
  return result;
}

}  // namespace hv
