/*
** The reduction of insignificant ARMA coefficients in the final checks of
** the automatic model selection: the highest-lag coefficient of each ARMA
** operator that is both small and insignificant is a candidate, and one
** of them goes by lowering its operator's order by one; nothing goes
** while a root of the model's ARMA factors lies on or near the unit
** circle.
**
** Operators are always taken in the order nonseasonal AR, seasonal AR,
** nonseasonal MA, seasonal MA, the order of the model store's coefficient
** list after its differencing slots.
*/
#pragma once

namespace hv {

// The modulus at or below which a root of an ARMA factor counts as on or
// near the unit circle (1 / 0.95).
inline constexpr double RTNEAR = 1.0526315789473684;

// cntrts: the roots of modulus at most RTNEAR of the model's factors:
// nar of the nonseasonal AR factors (period 1), sar of the seasonal AR
// ones (any other period), nma and sma the same for MA.  All 0 when the
// model has no factor.
void cntrts(int& nar, int& sar, int& nma, int& sma);

// chkred: examine the highest-lag coefficient of each operator of the
// estimated model in the store.
//   nsig  out  the number of insignificant highest-lag coefficients still
//              marked (see below); 0 when the model has exactly one ARMA
//              coefficient or any root counted by cntrts
//   nobs  in   observations of the estimation: the size limit of a
//              coefficient is 0.1 above 150, else 0.15
//   p, q, bp, bq  out  the nonseasonal AR, nonseasonal MA, seasonal AR and
//              seasonal MA orders of the model on return
// A coefficient is a candidate when |t| < amdopt.amarml and |coefficient|
// < the size limit, and its operator has no root counted.  Candidates are
// examined in operator order keeping the smallest |t| so far (999 at the
// start): one below it clears the marks of the earlier ones.  With nsig
// at least 1 the first marked operator loses its highest lag: the later
// coefficients move down one slot, the model is set up again with that
// order lowered (clrarm, setarm; the differencing unchanged) and keeps
// the other coefficients as starting values.  The t-values come from
// armtst (its singular covariance ends the run: the abort flag).  A
// model that setarm refuses sets the abort flag after its message.
void chkred(int& nsig, int nobs, int& p, int& q, int& bp, int& bq);

}  // namespace hv
