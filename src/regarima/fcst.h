/*
** Forecasts and backcasts of the estimated regARIMA model: the forecasts
** and standard errors in the transformed, prior-adjusted scale (fcstse),
** the log-normal correction (lnrmfc), the printed, saved and converted
** forecasts (prtfct) and backcasts (mkback), the span words of the model
** span (mdlspn) and the average absolute percentage forecast errors
** (prafce).
**
** The model is the store of records/rgmodel.h after an estimation: the
** regression matrix with the series in its last column, the coefficients,
** sigsq, the Cholesky factor of the last GLS step in xpxpk and the
** operators with their coefficients.
** Invariant: at most PFCST forecasts or backcasts; the routines return
** at once when a callee has set runctl.errflg.
*/
#pragma once

#include "records/date.h"

namespace hv {

// fcstse: forecasts fcst(1..nfc), their standard errors se(1..nfc) and the
// regression part of the error variance regvar(1..nfc) (pointers to slot
// 0) from the first nobs rows of regmat (the observations up to the
// origin) and the nfc rows after them: the ARIMA prediction of every
// column from its own past (the filter's innovations for the MA part), the
// regression effect of the errors in predicting the regressors, and se(h)^2
// = sigsq (|R'^-1 d(h)|^2 + sum_{i<h} psi(i)^2), R the GLS factor over
// the estimated columns and d(h) their prediction errors.  Caller's
// promise: 1 <= nfc <= PFCST and nobs + nfc <= nrxy.  Not reentrant: its
// work matrices are static.
void fcstse(int nobs, int nfc, double* fcst, double* se, double* regvar);

// lnrmfc: y(i) := x(i) + s(i)^2 / 2, i = 1..n, then e^y(i) when lexp; y
// may be x.
void lnrmfc(int n, const double* x, const double* s, double* y, bool lexp);

// prtfct: the forecasts of the estimated model: fcstse over the nfcst
// periods after the origin (nfcexc observations before the span's end),
// compared with the data beyond the origin (nfdat usable observations
// from the span start), printed, saved and written to the diagnostics
// file as the table flags of tables 88 to 90 ask; ftrans(1..nfcst) := the
// transformed-scale forecasts (with half the squared standard error in
// the log case), forig(1..nfcst) := the forecasts in the original scale
// with the prior and other factors combined.  lastob is the array
// position of the last observation; ldiag asks for the diagnostics keys;
// lvorne hands the plain standard errors to the signal-extraction module
// (vrnhst).  A file that cannot be opened, or a callee's failure, sets
// runctl.errflg and returns.
void prtfct(int nfdat, int nrxy, int trnfun, double trnpow, bool fclgnm, int nfcexc, int nfcst,
            double fcprob, double* ftrans, double* forig, int decpl, int lastob, bool lgraph,
            bool ldiag, bool lvorne, int maeast, int tdpflg);

// mkback: the nbcst backcasts of the estimated model, by forecasting the
// time-reversed series with the same model from the regression matrix
// rebuilt over backcast, observation and forecast rows from y (the
// transformed series from the span start, nspobs values) with lomadj:
// brev(1..nbcst) := transformed-scale backcasts in reverse time order
// (with half the squared standard error in the log case), bfwd(1..nbcst)
// := the backcasts in time order in the original scale with the prior
// and other factors combined; tables 91 and 92 printed and saved as their
// flags ask.  extpos4 the positions of the extended series (first
// backcast, first observation, last observation, last forecast).  The
// regression matrix is as rebuilt on return.  Failure as prtfct.
void mkback(const double* y, int lomadj, double* brev, double* bfwd, const int* extpos4,
            int decpl, bool lgraph);

// mdlspn: the span words of the model span: spnend := mdlend + nend
// periods when nend > 0, mspbeg := mdlbeg - nbeg when nbeg > 0; then
// nspobs (mspbeg .. spnend), spnidx (periods from sbeg to mspbeg, plus 1),
// nspdat = nread - spnidx + 1, nfdat = min(nspobs + max(nfcst - nfcexc,
// 0), nspdat) and prfbeg (periods from prfdat to mspbeg, plus 1).
void mdlspn(int sp, int nend, int nbeg, Date& mspbeg, Date& spnend, const Date& mdlbeg,
            const Date& mdlend, int& nspobs, int& spnidx, int& nfdat, const Date& sbeg,
            int nread, int nfcst, int nfcexc, int& nspdat, const Date& prfdat, int& prfbeg);

// fcneed: the observations a forecast origin needs up to it under the
// model of the store, its differencing and AR orders plus one (the
// forecasts filter that many before the first one).
int fcneed();

// excerr: the ERROR of an exclude past lim (the span's observations less
// fcneed() = need), its three lines on units scr and err; the caller
// fails the specification.
void excerr(int lim, int need, int scr, int err);

// prafce: the average absolute percentage errors ape(1..4) of the last
// year, the two years before it and the last three years, out-of-sample
// (lout) or within-sample, of forecasts (lfcst) or backcasts, on unit.
void prafce(int unit, const double* ape, bool lout, bool lfcst);

}  // namespace hv
