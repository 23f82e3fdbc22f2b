/*
** The regression variables named in the regression and tesselregression
** specs: predefined regressors by keyword (with their bracketed arguments
** and change-of-regime dates), outliers by kind and date, and the
** regrouping of outlier regressors in time order.
**
** These routines read the token stream (the lexer and the value readers)
** and change the model's columns only through adrgef and dlrgef, so the
** invariants of rgmdsc hold after each call.  The calendar-regressor state
** they keep while a specification is read is in priadj (trading day,
** length of period, leap year and their regimes) and rgmdsc (seasonal
** effects, holiday kind).  Every refusal of the input is reported through
** inpter (an ERROR with the line echoed and a caret) and clears the
** caller's switches; a refusal of the model store (a full column table, a
** duplicate name) ends the run through abend, and callers test
** runctl.errflg after each call.
*/
#pragma once

#include <string_view>

#include "records/date.h"

namespace hv {

// Regime kinds read around the date of a change of regime: /D 0, /D/ 1,
// //D -1, //D/ 2.
inline constexpr int RGMAFT = 0, RGMBEF = 1, RGMSTR = -1, RGMBTH = 2;

// adpdrg: turn the regression variable whose name is the current token
// into model columns, reading the token's bracketed argument and regime
// date after it, and leave the token after them current (after an error
// too).
//   begdat  in   date of observation 1; enddat the date that ends an open
//                outlier sequence; nobs the number of observations
//   lser    in   a series has been given; lsp a seasonal period has
//   lxreg   in   the name comes from the tesselregression spec (fewer
//                keywords, and only AO outliers)
//   ltd, lhol, llom, llpy  in/out  a trading-day, holiday, length-of-period
//                or leap-year effect is present
//   lok     out  false when this name raised an input error
//   lall    in/out  and-ed with lok
// Every column gets the coefficient DNOTST, is not fixed, and is added in
// list order (lflag true).
void adpdrg(const Date& begdat, const Date& enddat, int nobs, bool lser, bool lsp, bool lxreg,
            bool& ltd, bool& lhol, bool& llom, bool& llpy, bool& lok, bool& lall);

// gtdate: the date of a change of regime between slashes; the current
// token is the first "/".  kind := 0 for /D, 1 for /D/, -1 for //D, 2 for
// //D/.  spset, sp as for tokdat; date out; ok, inok the acceptance
// convention ("Expected a date not " the token, at the previous token).
// The token after the date (and its closing slash) is current on return.
void gtdate(bool& spset, int& sp, Date& date, int& kind, bool& ok, bool& inok);

// adrgrm: read the regime date after a predefined keyword (the current
// token is its first "/") and add the regime columns of the plain group
// titled grpttl.
//   begdat, nobs  in   observation 1 and the number of observations
//   lsp     in   a seasonal period has been given
//   itypbf, itypaf  in  the codes of the before and after regimes
//   irgm    out  the regime kind read
//   lnew    in   the plain columns were added by the same keyword: kinds
//                other than 0 delete them
//   lrgm    in/out  the family's regime-present flag, set on success
//   lpres   in   the family's plain regressor was present before
//   lok     out  false on an input error (nothing is added then)
// The regime date goes to priadj (tdrgdt, lprgdt) by family.
void adrgrm(const Date& begdat, int nobs, bool lsp, std::string_view grpttl, int itypbf,
            int itypaf, int& irgm, bool lnew, bool& lrgm, bool lpres, bool& lok);

// regusr: gather the outlier regressors of the model into one block in
// time order: the outliers that follow the first outlier group are taken
// out (last column first) and added again among the outlier groups by
// their dates, keeping their coefficients, types and fixed flags.  A
// model without outliers, or whose outliers already stand together in
// date order, is left as it is.  Ends (errflg) when the store refuses.
void regusr();

}  // namespace hv
