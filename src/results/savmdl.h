/*
** The estimated regARIMA model as the text of specs: the saved model file
** (table 61, "mdl": a regression spec and an arima spec that the estimate
** spec's file argument reads back) and the AR and MA coefficient lists of
** the arima spec, which the estimation's error report also prints.
**
** Invariant of the file: every line is an argument or keyword of the
** regression or arima spec, and reading it back through the reader gives
** the same columns, groups, types, coefficients and fixed marks, and the
** same ARIMA orders and coefficients.  The regression coefficients are
** written in the order the reader creates the columns again: those of
** the variables list in model order, then the user-defined ones.
*/
#pragma once

#include "records/date.h"

namespace hv {

// savmdl: write the model of rgmdsc and rgmnum, estimated, as the save
// file of table 61 (opened, written from its start and closed here).
//   begxy   in  the date of row 1 of the regression matrix (rgmnum.regmat)
//   nrxy    in  the rows of the regression matrix: backcasts, model span,
//               forecasts; the user-defined columns of those rows are the
//               data of the user regressors, dated from begxy
//   eastmn  in  the regression spec's eastermeans (false: no)
// Reads besides the model the user types (rgefkd.nutyp, the column
// types), the noapply flags of rgefkd.kind, priadj.tdlpyr, the
// transformation (whether the reader widens a trading day's b list by its
// leap year) and the save number format savfmt.  A file that cannot be
// opened ends in abend; a failure of a list element or a date label sets
// runctl.errflg and the file stays as far as written.
void savmdl(const Date& begxy, int nrxy, bool eastmn);

// prarma: the AR and then the MA coefficients as arima spec text on unit:
// "   ar  =(" or "   ma  =(", one line per slot of every factor of that
// kind in factor order (an "f" behind a fixed one), then "   )".  Kinds
// without factors and differencing are left out.
void prarma(int unit);

}  // namespace hv
