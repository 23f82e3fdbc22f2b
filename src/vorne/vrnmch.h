/*
** Model changes of the signal-extraction module: mdlchg brings the orders
** in line with a search that fixed parameters at their limits (a seasonal
** MA at its invertibility limit cancels a seasonal difference, AR
** parameters at the unit value become differences), with the differenced
** series, its mean and the search vector; prmdch simplifies a model by the
** module's rules on its estimated coefficients and reports the new orders.
**
** Coefficients are in the sign-reduced form of the parameter set (vrnpar.h),
** indexed from 1; the series and the search vectors too.
*/
#pragma once

#include "vorne/vrnpar.h"

namespace hv {

/*
** mdlchg: true when the orders were changed; the caller then estimates
** again.
**   x, se     in/out  estimates and standard errors x(1..npar), se(1..npar)
**   npar      in/out  parameters of the search
**   p, q, bp, bq, d, bd  in/out  the orders
**   w, nw     in/out  the differenced series and its length
**   mean, var out     mean and uncentred mean square of w after a change
**                     of p or bp (the seasonal MA case: the mean of w,
**                     which is then centred)
**   mq        in      periods per year
**   arlim     in      the unit value of an AR parameter (callers pass 1)
**   xl        in      the limit value of the seasonal MA parameter
**   phi       out     recomputed from x(1..p) after a change of p or bp
**   nfix      in/out  parameters the search fixed (one less per AR
**                     parameter turned into a difference)
**   imean     out     1 when the seasonal MA or AR case changed the model
**   pass      in      0: every rule; 1: the unit-root rules of the AR
**                     parameters only; other values: false at once
**   ipbp, ipbpq, nparm, pstar  out  block ends of the search vector and
**                     degree of the full AR polynomial for the new orders
**                     (the seasonal cases)
**   z, nz     in      the undifferenced series
**   silent    in      no printed notes (otherwise on vrnstr.prtunt)
** Rules: with bq 1 and bd > 0 (pass 0) a seasonal MA within 1e-12 of xl
** lowers bd and clears bq, and w is z differenced d times and centred
** (nothing else is examined; farther from xl the result is false); with bp
** 1 and bd 0 a seasonal AR within 1e-12 of arlim drops it with one seasonal
** MA parameter less, within 1e-8 the result is false, and only then, or in
** pass 1, a regular AR within 1e-12 of arlim becomes a regular difference
** while d < 2 and a seasonal AR within 1e-10 a seasonal difference while
** bd is 0, the parameter leaving x and se.
** Caller's promise: nw, nz <= PVSER; npar <= 10.
*/
bool mdlchg(double* x, double* se, int& npar, int& p, int& q, int& bp, int& bq, int& d, int& bd,
            double* w, int& nw, double& mean, double& var, int mq, double arlim, double xl,
            Vcoef& phi, int& nfix, int& imean, int pass, int& ipbp, int& ipbpq, int& nparm,
            int& pstar, const double* z, int nz, bool silent);

/*
** prmdch: 0 no change, 1 the orders were changed, 4 the regular MA(1) was
** removed.  nochmodel nonzero changes nothing.  Otherwise the seasonal
** rules (a nonpositive seasonal AR with a seasonal difference and posbphi
** 1 becomes a seasonal MA; a near-cancelling seasonal ARMA(1,1) of a
** stationary seasonal part becomes a seasonal difference with statseas 1,
** or loses its MA; a seasonal AR(1) above rmod - 0.2 becomes the seasonal
** airline part with statseas 1, one at or below 0 down to 0.2 - rmod is
** dropped), then with d 0 the regular rules (a near-cancelling ARMA(1,1)
** or an AR(1) above rmod becomes a difference with statseas 1; a lone
** MA(1) of a model without seasonal part is removed).  On a change: imean
** := 0 with dropmean nonzero (and where a difference was added), flag :=
** 0, the summary's model-changed field 'Y', and unless silent, with
** doprint 1, the model before the change (prmrga with prmark and flag as
** it came), then "MODEL CHANGED TO :" and the new orders on unit.
*/
int prmdch(int unit, int& flag, int nochmodel, int statseas, int posbphi, double rmod, int& p,
           int& d, int& q, int& bp, int& bd, int& bq, const Vcoef& th, const Vcoef& bth,
           const Vcoef& phi, const Vcoef& bphi, int& imean, int dropmean, bool silent, int prmark,
           int doprint);

}  // namespace hv
