/*
** The residual ACF and PACF tables, plots and save files of the check spec
** (tables 77 to 82) and of the identify spec (36 to 39), and the ACF
** diagnostics of the model residuals: the significant lags of the
** portmanteau statistics and of the (partial) autocorrelations as
** diagnostics-file keys and log summaries.
**
** The model quantities are read from the model description (rgmdsc: sp,
** qtypbp, nb, armfix, acflim, qlim), its numbers (rgmnum.sigsq) and the
** transformation settings (trnopt); the number of estimated ARMA
** parameters is counted afresh by each routine.
*/
#pragma once

#include <array>

namespace hv {

// The four units of the ACF files: the ACF save file, the PACF save file,
// the ACF graphics file, the PACF graphics file (slot 0 unused).  When the
// caller gives differencing orders (the identify spec) it opens these
// units before prtacf and closes them after; otherwise prtacf opens and
// closes its own.  Lifetime: file (set_defaults).
extern std::array<int, 5> acfunt;

// count_np: the estimated ARMA coefficients of the model, the slots of
// every factor whose fixed flag is clear (differencing slots are fixed).
int count_np();

// acfhdr: the header of kind 1 (PACF table or plot), 2 (ACF table), 3 (ACF
// table of the squared residuals), 4 (ACF plot), 5 (plot of the squared-
// residual ACF) on unit, with the differencing line when d is given (not
// NOTSET).
void acfhdr(int unit, int d, int ds, int kind);

// prtacf: the ACF (table t + 1), its plot (t + 2), the PACF (t + 3) and its
// plot (t + 4) of x(last - n + 1 .. last), printed and saved as the table
// flags ask, with graphics files when graph.  nlag in/out: the lags asked
// for (0 the default, 10 or 2 sp), capped at n - 1, written back.  udg only
// keeps the routine from returning before the lags are set.  d, ds: the
// differencing orders of the headers, NOTSET for residuals.  A model
// without variance writes its NOTE (when anything was asked for) and
// returns.  A failed open or plot sets runctl.errflg; the routine returns.
void prtacf(int t, int n, const double* x, int last, int& nlag, bool graph, bool udg, int d,
            int ds);

// pracf2: the ACF of the squared residuals e(last - n + 1 .. last)
// (tables 81 and 82) with its note, save file, plot and, with udg, the
// keys acf2q$sp and acf2q$2sp.  nlag in/out as for prtacf, the default
// one year.  Refused with its NOTE for a model without variance or at most
// ten years of residuals.
void pracf2(int n, const double* e, int last, int& nlag, bool graph, bool udg);

// acfdgn: the ACF diagnostics of the residuals e(last - n + 1 .. last):
// seasonal summary and keys, significant Ljung-Box and Box-Pierce Qs, and
// significant autocorrelations and partial autocorrelations over lags
// 1 .. ns, to the diagnostics file (udg) and the log (savelog switches).
// nlag in/out: 0 becomes 10 or 2 sp, then at most n / 4; a nonzero value
// is capped at n - 1.  ns is capped at the lags computed.  After acf's
// no-variance NOTE nothing is written.
void acfdgn(int n, const double* e, int last, int& nlag, int ns, bool udg);

}  // namespace hv
