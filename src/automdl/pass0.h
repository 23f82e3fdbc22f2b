/*
** Keeping the regression part of the automatically selected model lean:
** pass 0 deletes trading-day, Easter and constant regressors whose
** t-values show them insignificant, the leap-year prior adjustment that
** went with a deleted trading day is taken out of the series, the
** constant term is tested by estimating the model with it, and the
** automatically identified outliers are deleted.
**
** Regression groups are found by their titles, case ignored.  Every
** routine returns at once when the abort flag is set.
*/
#pragma once

namespace hv {

// Whether a regression type code is of the trading-day family: trading
// day, length of month and quarter, leap year, their stock and
// one-coefficient kinds, their change-of-regime variants and the
// user-defined trading-day, length-of-month, length-of-quarter and
// leap-year kinds.
bool istdty(int itype);

// pass0: the t-values of the estimated model (regtst) decide.
//   y, ny   in/out  the working series (pointer to slot 0) and its values
//                   in the regression matrix; rebuilt by p0trns
//   nrow    out     rows of the regression matrix, when it is rebuilt
//   ndel    in/out  the kinds deleted are added (the caller sets 0)
//   lfinal  in      the final form: the constant's limit is armalimit
//                   (1.96 in the first form)
//   lprt    in      the deletion lines go to the output file
// Trading day ("Trading Day", else the title of the aictest kind) goes,
// with every group of the trading-day family, when aictest tests it, no
// coefficient of the family has |t| >= 1.96 and the derived coefficient
// of its group neither; Easter ("Easter", "RaviDuzOrezad", "StockEaster",
// leading parts) when aictest tests it and none of its coefficients has
// |t| >= 1.96; the constant when checkmu is set and |t| is below the
// limit.  A deleted trading day sets aictdc to 0 and ends the leap-year
// prior adjustment it carried (p0trns for a transformed series); a
// deleted Easter sets aiearz to 0.  The regression matrix is rebuilt
// when anything went; nothing changes when none of the three groups is
// in the model.
void pass0(double* y, int ny, int& nrow, int& ndel, bool lfinal, bool lprt);

// p0trns: take the leap-year (or length-of-period, by the prior
// adjustment kind) factors out of the prior factors: y(1 .. n) := the
// series as read over the prior factors with them, times the factors,
// transformed (over the observations only when data after the span
// cannot be transformed); prfact := prfact / factors, copied into the
// prior factors of the series arrays; the adjustment kind becomes 0 (not
// given) and, without a leap-year change of regime, the leap-year prior
// switches are cleared.
void p0trns(double* y, int n);

// chkmu: test the constant term.
//   y, ny   in      the working series and its values in the matrix
//   a, na   out     residuals of the estimation and their count
//   nobs    out     observations of the estimation
//   nrow    out     rows of the regression matrix
//   lpass   in      a later pass: the limit is 1.6 (else 1.96)
//   lprt    in      the lines go to the output file
// The model is estimated with a "Constant" group (added when absent);
// the constant stays when the fit converged and |t| is at least the
// limit.  A fit that does not converge is a NOTE (output file with lprt,
// always the error file) and the constant goes; "  Constant term removed
// from model" is written (lprt) only for a constant the model had on
// entry.  An estimation error ends the run after its ERROR lines and the
// messages of prterr.
void chkmu(const double* y, int ny, double* a, int& nobs, int& na, int& nrow, bool lpass,
           bool lprt);

// dlsreg: delete every automatically identified outlier column (types
// 16, 17, 40) from the last to the first and set nautol to 0; the
// regression matrix is not rebuilt (the callers do it).
void dlsreg(int nrow);

}  // namespace hv
