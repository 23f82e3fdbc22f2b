/*
** The iterations of the estimation: the driver's convergence test stpitr
** and the printed (and saved) iteration blocks of prtitr (contracts in
** estim.h).  Both keep state between calls, as the iterations of one
** estimation need: the previous deviance, and prtitr's arming for the
** initial values and the heading.
*/
#include <cmath>
#include <string>
#include <string_view>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "results/savitr.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr double TWOPI = 6.28318530717958;

double dprev = 0.0;  // stpitr: the deviance of the previous call
struct Itrarm {
  bool ini = false;  // the next block is the initial values
  bool hdr = false;  // the next block starts with the heading
  int ovr = 0;       // the last driver iteration printed (the save file's overall column)
};
Itrarm itrarm;

}  // namespace

int stpitr(bool lprt, double dev, double tol, int iter, int nlitr, int mxiter, bool& estok,
           int& esterr, bool silent) {
  const double eps = dpmpar(1);
  int result = 1;
  estok = true;
  if (nlitr >= mxiter) {
    esterr = 5;
    estok = false;
    result = 0;
  } else if (iter < 2 || fpeq(dev, 0.0)) {
    result = 1;
  } else if (eps > 0.5 * tol) {
    esterr = 14;
    estok = false;
    result = 0;
  } else {
    const double rel = dprev / dev - 1.0;
    if (lprt && rel < 0.0) {
      int u1 = 0, u2 = 0;
      if (silent) {
        errhdr();
        u1 = iounit.errunt;
      } else {
        u1 = wrnunt();
        u2 = iounit.outunt;
      }
      for (int u : {u1, u2}) {
        if (u <= 0) continue;
        wrtfmt(u, "(a)", "");
        wrtfmt(u, "(a)", " WARNING:  Deviance value increased during likelihood maximization");
        wrtfmt(u, "(a,e25.15,a,e25.14,a)", "           by ", dev - dprev, " from ", dprev, ".");
        wrtfmt(u, "(a)", "           This might indicate a convergence problem of the successive");
        wrtfmt(u, "(a)", "           estimates.  Print the iterations and iterationerrors tables");
        wrtfmt(u, "(a)", "           of the estimate spec to check for this. If there are convergence");
        wrtfmt(u, "(a)", "           problems, try specifying initial values obtained from setting");
        wrtfmt(u, "(a)", "           exact=none in estimate, or try a simpler model without parameter");
        wrtfmt(u, "(a)", "           constraints (See Section 5 of the Reference Manual).");
      }
    }
    if (std::fabs(rel) < tol) {
      result = 0;
    } else if (dev < eps) {
      esterr = 15;
      result = 0;
    }
  }
  dprev = dev;
  return result;
}

void armitr() {
  itrarm.ini = true;
  itrarm.hdr = false;
  // The initial values are saved as overall iteration 1: the IGLS
  // iteration that follows them is the driver's first.
  itrarm.ovr = 1;
}

void prtitr(const double* res, int nres, const double* par, int npar, std::string_view label,
            int iter, int nfev) {
  const Rgmdsc& m = rgmdsc;
  const int u = iounit.outunt;
  const bool reg = m.nb > 0;
  bool hdrnow = false;
  if (itrarm.hdr) {
    wrtfmt(u, "(a)", "");
    if (reg) {
      wrtfmt(u, "(a)", " Iterations");
      wrtfmt(u, "(a)", "  IGLS:  Estimate regression parameters given last values of ARMA parameters.");
      wrtfmt(u, "(a)", "  ARMA:  Estimate ARMA parameters using residuals from last IGLS regression.");
      wrtfmt(u, "(a)", "  NOTE:  ARMA iteration counts are cumulative over IGLS iterations.");
    } else {
      wrtfmt(u, "(a)", " ARMA Iterations");
    }
    itrarm.hdr = false;
    hdrnow = true;
  }
  double ss = 0.0;
  if (nres == 1)
    ss = res[1];
  else
    sumsq(res, nres, ss);
  const double n = rgmnum.nefobs;
  const double ll = fpeq(ss, 0.0) ? 0.0 : -n * 0.5 * (std::log(TWOPI * ss / n) + 1.0);
  const bool igls = label == "IGLS";
  if (iter != NOTSET) {
    if (itrarm.ini) {
      itrarm.hdr = true;
      wrtfmt(u, "(a)", "");
      if (reg) {
        wrtfmt(u, "(a)", " Initial values for the ");
      } else {
        wrtfmt(u, "(a)", " Initial values for the ARMA parameters");
        wrtfmt(u, "('  Log Likelihood',1p,e23.9)", ll);
      }
    } else {
      if (!hdrnow) wrtfmt(u, "(a)", " ");
      if (reg && igls)
        wrtfmt(u, "(/,' ',a,' Iteration',t30,i10)", label, iter);
      else if (reg)
        wrtfmt(u, "('  ',a,' Iteration',t30,i10)", label, iter);
      else
        wrtfmt(u, "('  ','Iteration',t30,i10)", iter);
      wrtfmt(u, "('  Function evaluations',t30,i10)", nfev);
      wrtfmt(u, "('  Log Likelihood',1p,e23.9)", ll);
    }
  }
  if (igls) itrarm.ovr = iter;
  if (npar > 0) {
    const std::string_view what = igls ? "Regression" : "ARMA";
    wrtfmt(u, "('  ',a,' parameters',t25,3g23.9,/,(t22,3g23.9))", what, arr(par + 1, npar));
    // The iterations file holds one line per printed ARMA line: with every
    // ARMA coefficient fixed there is no nonlinear iteration to save, and
    // the file keeps its two heading lines only.
    if (!igls && tblflg.savtab[static_cast<std::size_t>(TBLITR)])
      savitr(false, itrarm.ovr, iter, ll, par, npar);
  }
  itrarm.ini = false;
}

}  // namespace hv
