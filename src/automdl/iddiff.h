/*
** Identification of the differencing orders of the automatic model
** selection by unit roots of autoregressive fits, with the mean test of
** the differenced series, and the services the ARMA-order search and the
** final checks share with it: the unit roots of the model's AR factors,
** Hannan-Rissanen starting values, and the lines of one model's
** estimates.
**
** Coefficients are read in the sign convention of the model store: an AR
** factor is 1 - phi_1 B^s - phi_2 B^2s - ..., so phi = 1 is a unit root.
** Every routine returns at once when the abort flag is set.
*/
#pragma once

namespace hv {

// iddiff: the differencing orders by unit-root models: model 1 a pure
// autoregression (p 0 0)(P 0 0), then up to six models (1 d 1)(1 D 1)
// ((1 d 1) for a series of one period a year or a model with seasonal
// regressors) until a decision finds no new root or a limit is passed.
//   d, bd  in/out  in: the largest orders allowed (maxdiff); out: the
//                  orders chosen
//   y      in      the working series of the model span (pointer to slot
//                  0), ny values in the regression matrix
//   nobs   out     effective observations of the last model set up
//   nrow   out     rows of the regression matrix
//   a, na  out     residuals of the last fit (room PFROWS) and their count
//   lcon   in      the user gave a constant: no mean test
//   lmu    out     1 when the mean test runs, 0 when the mean is not
//                  significant; unchanged without the test
//   ladf   in      the result lines also go to the log
//   dglvl  in      diagnostics level: keys when above 0
// Lowers amdopt.amcncl by 0.002 at each decision (kept for the rest of
// the specification).  The tolerances, maxiter and the exact-AR switch
// are back at their values on entry.  Fails (messages, abend) when a
// model cannot be set up, after the initial estimates' error code 2, and
// when a fit does not converge (also refitted conditionally under
// exactdiff=first); the orders are then not set.
void iddiff(int& d, int& bd, double* y, int ny, int& nobs, int& nrow, double* a, int& na,
            bool lcon, bool& lmu, bool ladf, int dglvl);

// The critical value of the mean test of iddiff at nspobs observations:
// of the differenced series (ldiff) 1.96 up to 80, 1.98 to 155, 2.1 to
// 230, 2.3 to 350, 2.5 above; of the undifferenced series 1.96 up to 80,
// 2.0 to 200, 2.55 above.
double mucrit(int nspobs, bool ldiff);

// urband: the band about 1 within which the nonseasonal AR coefficient of
// a unit-root model counts as a root: 0.136 when the last fit's error
// code ierr is 0 and ub2 (the second unit-root limit) is at least 0.869,
// else 1.005 - ub2.
double urband(int ierr, double ub2);

// urtchk: the unit roots of the AR factors of the model in the store.
//   nr, ns  out     roots of modulus at most lim, imaginary part at most
//                   0.05 (signed) and real part above 0: of factors of
//                   period 1 (nr) and of any other period (ns)
//   r1, r2  out     the largest 1/modulus over the roots of modulus above
//                   lim, imaginary part at most 0.02 (signed) and real
//                   part above 0, of period-1 factors (r1) and the others
//                   (r2); DNOTST when there is none
//   lok     in/out  1 on entry; cleared when a root lies inside the unit
//                   circle (never set again)
//   lim     in      the modulus limit
// The signed imaginary part is compared as the identification has always
// done: of a complex pair, the root with the negative part can count.
void urtchk(int& nr, int& ns, double& r1, double& r2, bool& lok, double lim);

// iniarm: Hannan-Rissanen starting values of the ARMA coefficients of
// the model in the store, fitted to x(1 .. n) (pointer to slot 0).
//   nefobs  in   effective observations (not used by the computation)
//   off     in   differencing slots before the ARMA slots of armcof
//   lflag   in   the autocorrelations of the long autoregression are
//                about the mean (else about zero)
//   status  out  0 the estimates were stored (signs reversed into the
//                ARMA slots, MA ones re-estimated from the AR-filtered
//                series when the model has both); 1 nothing stored (no
//                ARMA order, or no usable series); 2 the least-squares
//                step failed, which also sets rgmnum.esterr to 2
// The long autoregression has order max(int(ln(n)^2), 2 qfull, pfull),
// below n, at most 50; the second one's order is not capped at 50 and
// stays within PACFLG lags (asserted: the program limits keep it at 104).
void iniarm(const double* x, int n, int nefobs, int off, bool lflag, int& status);

// amdprt: the lines of the model in the store on the output file: its
// orders, and with lok its coefficients by kind and, with lbic, the BIC
// and BIC2 of the last likelihood statistics; without lok the line that
// the model is skipped.  off as for iniarm.
void amdprt(int off, bool lok, bool lbic);

}  // namespace hv
