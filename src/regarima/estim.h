/*
** Estimation of the regARIMA model: the exact (or conditional) likelihood
** of the ARMA errors, the Levenberg-Marquardt search over the free ARMA
** coefficients, its printed and saved iterations, the starting values and
** their admissibility, and the iterative GLS driver rgarma with the
** t-values of its estimates.
**
** The model is the store of records/rgmodel.h (operators in rgmdsc, their
** coefficients and the estimation's numbers in rgmnum).  The parameter
** vector x(1..nestpa) of the search is the coefficient of every slot
** whose armfix is false, over the factors in store order (differencing
** slots are always fixed, so x holds AR then MA coefficients); putprm
** writes it back into armcof.
**
** The large arrays of the estimation live here, outside rgmnum, so that
** the record's reset never builds them on the stack: jacmat, arwmat and
** the search's work area.  clrest gives their start values.
**
** Outcome codes left in rgmnum.esterr: 0 success; from the driver 1, 2,
** 4, 5, 6, 7, 8, 14, 15, 17, 18, 19; from the filter 11 (G'G of the MA
** part not positive definite), 12 (theoretical ARMA autocovariances
** failed), 13 (V not positive definite), 16 (a factor not stationary or
** not invertible).
*/
#pragma once

#include <array>
#include <string_view>

#include "hvlimits.h"

namespace hv {

// The Jacobian of the search by columns (leading dimension PFROWS): after
// an estimation with a full-rank covariance, the covariance of the
// estimated ARMA coefficients in units of sigsq, in coefficient order:
// (R'R)^-1 of the scaled residuals' Jacobian times D / (nefobs sigsq), D
// their sum of squares at the estimates.  Lifetime: file (clrest).
extern std::array<double, PJAC + 1> jacmat;
// W of the exact AR part with exact MA: rows of arord values (armflt).
extern std::array<double, PARW + 1> arwmat;
// The driver's work area: the filtered copy of [X y] (PFROWS rows of up
// to PB + 1 values), then the search's scaling and work vectors.
extern std::array<double, PFWORK + 1> nlwrk;
// The written range of each array above: the highest element that may
// have been written since the last clrest (0: none), raised by each writer
// before it writes (estend), so that clrest and the copies that keep and
// give back an array touch only that part; beyond it every element is 0.
extern int jacend, arwend, nlwend;
inline constexpr int LDJAC = PFROWS;  // leading dimension of jacmat
inline constexpr int PNLWRK = PFWORK;  // values of the work area

// clrest: zeros into jacmat, arwmat and the work area, in place, over
// their written ranges (jacend, arwend, nlwend), which become 0.  Called
// with the reset of the model's records.
void clrest();

// estend: raise the written range end to cover elements up to k (k at
// most the array's size, caller's promise).
inline void estend(int& end, int k) {
  if (k > end) end = k;
}

// setmdl_reset: the next call of setmdl is a first call again.  Called at
// the start of each specification's per-series run, so that a
// specification is estimated alike wherever it stands in a metafile; its
// re-runs (sliding spans, history) count as later calls.
void setmdl_reset();

// The objective's calling form: fcn(m, n, x, fvec, farg5, farg6, iflag,
// lstat); x and fvec are pointers to slot 0.
using Lmfcn = void (*)(int& m, int n, double* x, double* fvec, bool farg5, bool farg6,
                       int& iflag, bool lstat);

// An objective's two-point form, fcn2(xa, xb, fa, fb): fcn at xa into fa
// and then at xb into fb (each as fcn with lstat false), true when it
// made both; false when it cannot take the two, leaving fa, fb and what
// fcn writes partly done, for the caller to evaluate each with fcn.
using Lmpair = bool (*)(const double* xa, const double* xb, double* fa, double* fb);

// ---------------------------------------------------------------------------
// The likelihood

// armflt: filter the nrow rows of ncol values of xy (row by row, pointer
// to slot 0; room for nrow + arord + maord rows) by the model's operators,
// all columns in one pass: differencing, then AR (exactly: the first arord
// differenced rows kept in front and standardised at the end), then MA
// (exactly: maord presample rows in front).  With lexact the determinant
// term lgdet, the MA factor arcovp, V (arcovw) and W (arwmat) are made
// from the current coefficients first; without, those of the last call
// with lexact are used.  With lstat the factors are tested for
// stationarity and invertibility first (the AR ones only when exact).
//   nout  out  rows of the result (unchanged on failure)
//   ldim  in   capacity of xy, handed to mafilt
//   ierr  out  0, or 16 (a tested factor failed: nsfac names it), 11, 12,
//              13 (see the file head); xy is then partly filtered
// A model with no factor gives nout = nrow and leaves xy alone.
void armflt(int nrow, int ncol, bool lexact, bool lstat, double* xy, int& nout, int ldim,
            int& ierr);

// armflt_from: armflt of xy := src(1..nrow ncol) (src apart from xy), the
// differencing's first pass reading src instead of a copy: the same
// result rows, nout, ierr and factors bit for bit; the rows of xy past
// the differenced length are not written (a model without differencing,
// or a return before the filters, copies src whole).
void armflt_from(const double* src, int nrow, int ncol, bool lexact, bool lstat, double* xy,
                 int& nout, int ldim, int& ierr);

// armfac: the factors armflt(nrow, ncol, true, false, ...) makes before it
// filters (lgdet, the MA factor arcovp, V in arcovw and W in arwmat for
// the exact parts the model has), made from the current coefficients
// without filtering any column: bit for bit those of armflt.  For a caller
// that needs the factors of a number of rows other than those it filters.
//   ierr  out  0, or 11, 12, 13 as armflt (the factors then partly made)
// A model with no exact part, or no factor, leaves the store as it is.
void armfac(int nrow, int& ierr);

// fcnar: the objective of the search: putprm(x), then zres(1..nspobs)
// filtered exactly into fvec (room PFROWS values) and scaled by
// exp(0.5 lgdet / nefobs) when the MA part is exact; m := its length.
// A failed filter writes its warnings (only with itrprt; to the main
// output with lprt and not lquiet, always to the error file), fills
// fvec(1..m) with resbig and sets iflag := 0; otherwise iflag is left.
// n is not read.
void fcnar(int& m, int n, double* x, double* fvec, bool lquiet, bool lprt, int& iflag,
           bool lstat);

// fcnar2: fcnar(m, n, xa, fa, ..., false) and then fcnar(m, n, xb, fb, ...,
// false) at once, fa and fb bit for bit theirs and the model store left
// as the second leaves it, when the model's filter is the exact MA one of
// one column and neither filter fails; false otherwise, with fa, fb, the
// work areas and the store's coefficients and factor left partly done
// (the caller then makes the two with fcnar, which writes them all again).
// xa, xb hold the free coefficients as fcnar's x; fa, fb room PFROWS.
bool fcnar2(const double* xa, const double* xb, double* fa, double* fb);

// ---------------------------------------------------------------------------
// The Levenberg-Marquardt search (MINPACK lmdif, lmpar, fdjac2, covar)

// lmfit: minimise the sum of squares of fcn over x(1..n) from the given
// x, lmdif's arguments with these differences: ftol is the relative
// reduction test, xtol and gtol as published; maxfev bounds the accepted
// steps: info 5 when maxfev > 0 and nlitr reaches it, or after
// (n + 1) max(maxfev, 200) evaluations in this call; nlitr and nfev are
// counters carried on (accepted steps, evaluations); epsfcn the step of
// the differences; diag, mode, factor as published; nprint > 0 prints the
// iterations (prtitr).  fjac (m x n, leading dimension ldfjac) holds the
// last Jacobian's R factor on return (its diagonal on the diagonal);
// ipvt(n), qtf(n), wa1..wa3(n), wa4(m) are work (pointers to slot 0);
// fcn2 and wa5 are fdjac2's (fcn's two-point form, or null, and its wb).
// info: 0 improper input (nothing evaluated), 1..8 as published, or a
// negative iflag of fcn.  After every evaluation at a point that is not
// kept, putprm restores the model to the last accepted x.
void lmfit(Lmfcn fcn, Lmpair fcn2, int m, int n, double* x, double* fvec, bool farg5,
           bool farg6, double ftol, double xtol, double gtol, int maxfev, double epsfcn,
           double* diag, int mode, double factor, int nprint, int& info, int& nlitr, int& nfev,
           double* fjac, int ldfjac, int* ipvt, double* qtf, double* wa1, double* wa2,
           double* wa3, double* wa4, double* wa5);

// lmstep: MINPACK lmpar: the Levenberg-Marquardt parameter par and the
// step x for the trust region delta, from the QR factor r (n x n, ldr),
// ipvt, diag and qtb; sdiag(n), wa1(n), wa2(n) work.  Zero tests by fpeq.
void lmstep(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double delta, double& par, double* x, double* sdiag, double* wa1, double* wa2);

// fdjac2: forward-difference Jacobian of fcn at x into fjac (m x n,
// ldfjac): step sqrt(max(epsfcn, eps)) |x(j)| (that root alone when x(j)
// is zero); fvec the value at x; wa(m) work; lstat handed to fcn.  A
// negative iflag from fcn returns at once.  x is restored.  fcn2, when
// not null, is fcn's two-point form: two columns are then evaluated at
// once where it takes them (not with lstat, n <= PLAG, m <= PFROWS), the
// first into wb (room PFROWS; not read when fcn2 is null), with the same
// Jacobian, wa and state of fcn's as the columns one after another.
void fdjac2(Lmfcn fcn, Lmpair fcn2, int m, int n, double* x, const double* fvec, bool farg5,
            bool farg6, double* fjac, int ldfjac, int& iflag, double epsfcn, double* wa,
            double* wb, bool lstat);

// covar: MINPACK covar: (R'R)^-1 in the original order of the columns
// into the full n x n of r (ldr), from R of qrfac with pivoting (ipvt)
// and its diagonal on r's; the columns from the first whose |r(k,k)| <=
// tol |r(1,1)| (tol <= 0 taken as eps) on are singular and get zeros.
//   status  out  0 full rank; the rank k, 1 <= k < n; -32767 when n <= 0
//                or the first column fails the test
// wa(n) work.
void covar(int n, double* r, int ldr, const int* ipvt, double tol, double* wa, int& status);

// putprm: x(1..nestpa) into armcof of the free slots, in slot order.
void putprm(const double* x);

// stpitr: the driver's convergence test of outer iteration iter at the
// deviance dev (tol the relative tolerance): 1 go on, 0 stop.  estok :=
// 1, and 0 with esterr 5 (nlitr >= mxiter) or 14 (eps > tol / 2); esterr
// 15 when the deviance fell below eps.  A deviance higher than the last
// one writes a warning when lprt (to the screen and the output, or with
// silent to the error file only).  Not reentrant: the previous deviance is
// kept from call to call.
int stpitr(bool lprt, double dev, double tol, int iter, int nlitr, int mxiter, bool& estok,
           int& esterr, bool silent);

// prtitr: one block of the printed iterations on the main output: the
// heading when armed, the iteration (unless iter is NOTSET), the log
// likelihood of res (a deviance when nres = 1, else the residuals'
// squares) and the parameters par(1..npar) labelled "Regression" (label
// "IGLS") or "ARMA" (nothing with npar = 0); a printed ARMA line is
// handed to savitr when the iterations table is saved.  Not reentrant:
// the arming (armitr) is kept.
void prtitr(const double* res, int nres, const double* par, int npar, std::string_view label,
            int iter, int nfev);

// armitr: arm prtitr for the initial-values block of a new estimation.
void armitr();

// ---------------------------------------------------------------------------
// Starting values

// setmdl: x(1..nestpa) := the free coefficients, nestpa set; the starting
// values checked: an MA factor with a root inside the unit circle, or on
// it at the first call of a specification's run (later calls pull a free
// factor whose roots lie within 1.06 inside by theta(0.9B), silently), or
// an exact AR factor with a root on or inside is an error; a conditional
// AR one a warning.  lfail set on entry: an error clears it and returns;
// clear: the messages also go to the screen and the output with the
// factor's roots, and the run stops (abend).
void setmdl(double* x, bool& lfail);

// hrinit: Hannan-Rissanen starting values (in the sign convention of the
// regression: the negatives of the store's coefficients) of the orders p,
// bp (seasonal AR), q, bq (seasonal MA) for the series z(1..n) (already
// differenced) of seasonal period sp: a long autoregression of order nl
// from the autocorrelations r(1..nl) and the lag-0 autocovariance left by
// the autocorrelation routine (acfsto.acfvar) gives the innovations (lhr < 1:
// the series itself is taken as its innovations); the regression of z(t)
// on its lags and the lagged innovations (cross terms of the seasonal
// model as free columns, at most PB + 2 columns) gives par(1..p+bp) and
// par(mpos+1..mpos+q+bq).  nrow := rows of the regression; lag not read;
// info := 0, or 2 when the regression is singular (par not written).
void hrinit(int nl, const double* z, const double* r, double* par, int p, int bp, int q, int bq,
            int lhr, int mpos, int sp, int n, int& nrow, int lag, int& info);

// ---------------------------------------------------------------------------
// The driver

// rgarma: estimate the model of the store on rows 1..nspobs of regmat
// (lest; without it evaluate at the given ARMA values): GLS for the
// regression coefficients alternating with a search of the ARMA ones, at
// most mxiter accepted steps in all (mxnlit per search with regressors).
// lprt prints the iterations.  res(1..m) := the filtered GLS residuals of
// the last pass (room PFROWS), nobs := nspobs - nlost.  Leaves esterr,
// estok, regcof, armcof, sigsq, loglik, lgdet, nlitr, nfeval, and with a
// full-rank covariance armcvs and jacmat.  lerr set on entry: a failure
// that would stop the run clears it and returns; clear: abend.  A variance
// or likelihood that is not finite (an overflow) always ends the
// specification with its ERROR (abend).
void rgarma(bool lest, int mxiter, int mxnlit, bool lprt, double* res, int& m, int& nobs,
            bool& lerr);

// resid: r(t) := y(t) + s sum_{j=begcol..endcol} b(j) x_j(t), t = 1..nrow,
// y column ldx of the row-wise xy (rows of ldx values), s the sign of
// sign.  ncol = 0 or endcol = begcol - 1 copies y.  Any other range
// outside 1 <= begcol <= endcol <= ncol writes its message and abends.
// r does not overlap xy (rows are read two at a time before their r).
void resid(const double* xy, int nrow, int ncol, int ldx, int begcol, int endcol, double sign,
           const double* b, double* r);

// armtst: the t-value of every estimated ARMA coefficient, in coefficient
// order (fixed ones left out): tval(k) = coefficient / sqrt(jacmat(k,k)
// sigsq).  A singular covariance (esterr 18) is an error: message, abend.
void armtst(double* tval);

// regtst: the t-values of the regression coefficients, per column (0 for
// a fixed one); nothing written when sigsq is not above 2 eps or no
// coefficient is estimated.
void regtst(double* tval);

}  // namespace hv
