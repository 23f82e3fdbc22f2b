/*
** The regression matrix of the model and the generators that fill its
** columns: calendar regressors (trading day, length of period and leap
** year, seasonal contrasts, trigonometric terms, Easter, Labor Day,
** Thanksgiving), outliers and ramps, user-defined regressors and the trend
** constant.
**
** Every generator works on a matrix stored row by row with ldx values a
** row (element (i, j) is x[(i - 1) * ldx + j], x a pointer to slot 0),
** row i standing for begdate + (i - 1) periods, writes only its own
** columns and honours the regime flags lflags(1 .. nrows): a flagged row
** gets the regressor's value, another row the neutral value (0, or 1 for
** a ratio).  Calendar rules (Gregorian leap years, weekdays, Easter by the
** Gregorian computus, Labor Day the first Monday of September,
** Thanksgiving the fourth Thursday of November) are computed for any
** year, so backcast and forecast rows outside 1901 .. 2100 follow them
** too.
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv {

// tdcount: trading-day contrasts of columns icol1 .. icol2 (monthly when sp
// is 12, else quarterly): with l1coef false the count of each weekday
// less the count of Sundays, the weekday of a column being its place in a
// full group of six (Monday first) or the first three letters of its
// name; with l1coef true one column, weekdays less 2.5 times the weekend
// days.  stkday > 0: stock trading day of day min(stkday, days of the
// month) (monthly only).
void tdcount(const Date& begdate, int sp, int nrows, int ldx, int icol1, int icol2, int stkday,
             double* x, const bool* lflags, bool l1coef);

// lomreg: length of period (lday) or leap year (not lday) in column icol:
// differences from the mean length (n - 30.4375, n - 91.3125; February
// 0.75 or -0.25), ratios to it (lratio), or the stock length-of-month
// table by year mod 4 (l4yr, monthly).
void lomreg(const Date& begdate, int sp, int nrows, int ldx, int icol, bool lday, bool l4yr,
            bool lratio, double* x, const bool* lflags);

// addsef: fixed seasonal contrasts of the model's period in columns
// icol1 .. icol2: 1 in the column of the row's period, -1 in every column
// in the last period of the year.  Columns outside 1 .. ldx - 1 are
// refused (message, abend).
void addsef(const Date& begdate, int nrows, int ldx, int icol1, int icol2, double* x,
            const bool* lflags);

// adsncs: trigonometric seasonal columns icol1 .. icol2, each "sin(2pi*j"
// or "cos(2pi*j" by its name in the packed list colchr/colptr: the sine or
// cosine of (2 pi / sp) j (p - 1) at period p.  Refused as addsef.
void adsncs(const Date& begdate, int sp, int nrows, int ldx, std::string_view colchr,
            const int* colptr, int icol1, int icol2, double* x, const bool* lflags);

// eastpr: the Statistics Canada share of an Easter window of w days that
// has n days in the period: the first period of the window (lfirst) gets
// 1 when it holds the whole window or Easter itself (lhas), else n / w;
// the next one 0 or (n - w) / w.
double eastpr(int w, int n, bool lfirst, bool lhas);

// easmn: means(1 .. sp) := the long-run shares of a w-day Easter window in
// February, March and April (quarterly: the first two quarters), 0 for the
// other periods: from the built-in table (leasmn, w 0 .. 25) or from the
// calendar of the whole years of the nrows rows from begdate (at most the
// first 29).
void easmn(const Date& begdate, int nrows, int sp, int w, bool leasmn, double* means, bool lstock);

// mkeasr: the Easter regressor of window w in column icol, every row:
// standard (holknd 0) the share of the w days before Easter in the period,
// less means(period) when lmean; Statistics Canada (holknd 1) by eastpr;
// lstock: the stock form (March adds February, April 0).
void mkeasr(const Date& begdate, int nrows, int ldx, int sp, int icol, int w, int holknd, double* x,
            bool lmean, const double* means, bool lstock);

// mklabr: Labor Day regressor (monthly) of the w days before Labor Day,
// less the long-run August and September shares when lmean.
void mklabr(const Date& begdate, int nrows, int ldx, int icol, int w, double* x, bool lmean);

// mkthkr: Thanksgiving-Christmas regressor (monthly) of the days from
// Thanksgiving less w to December 24, less the long-run November and
// December shares when lmean.
void mkthkr(const Date& begdate, int nrows, int ldx, int icol, int w, double* x, bool lmean);

// addotl: the outlier, ramp and missing-value columns icol1 .. icol2 of
// regmat (row length ncxy) over nrows rows from begxy, nbcst of them
// backcasts; a regressor that the series span cannot estimate is removed
// from the model (a NOTE, dlrgef) and icol2 lowered by one.  A bad range
// or a name that is no outlier is refused (message, abend).
void addotl(const Date& begxy, int nrows, int nbcst, int icol1, int& icol2);

// regvar: build regmat for the current model: nrxy := nbcst + nspobs +
// max(0, nfcst - nfcexc) rows from begxy := mspbeg - nbcst, the regression
// columns in model order and y(1 .. ny) in the series column from the
// first observation row (0 on backcast and forecast rows); ifrst := nbcst * ncxy + 1
// (with the column count on entry).  usrx holds the user-defined
// regressors (nusrob observations from usrbeg); lomadj, adjreg the
// transform spec's adjust and adjustreg; lmean subtracts the long-run
// holiday means, leasmn takes the Easter means from the table.  Outliers
// outside the span leave the model.  Refused (message, abend): a matrix
// beyond PXY cells, user regressors that do not cover the rows.
void regvar(const double* y, int ny, int nfcexc, int nfcst, int nbcst, const double* usrx,
            const Date& usrbeg, int nusrob, int lomadj, int adjreg, int& nrxy, Date& begxy,
            int& ifrst, bool lmean, bool leasmn);

// rgscal: divide the calendar and holiday columns (by their own type code:
// 4, 7, 10, 11, 12, 21, 24, 29, 32, 35, 41, 42, 43, 49, 57, 58, 59, 60) of
// regmat by w(t), t = 1 .. nrxy.
void rgscal(const double* w);

// rstreg: drop the forecasts and backcasts (serspn counts, positions by
// setspn with lall) and rebuild regmat over the series span alone from y
// (pointer to slot 0, nspobs values); ibeg := the cell of the first row.
void rstreg(const double* y, int& ibeg, bool lall);

}  // namespace hv
