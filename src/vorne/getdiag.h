/*
** The finite-sample diagnostics driver of the signal-extraction module:
** from the component models and the series it builds the exact
** finite-sample estimators and fills the module's diagnostics stores (the
** error and revision variances fsdrev, the moment tests momtst and fsdres,
** the gain table gphtab, the growth-rate errors fsdgrw).  Everything is in
** units of Var(a), the standard errors times SD(a).
*/
#pragma once

namespace hv {

// getdiag.  Polynomials are in full form (the coefficient of B^0 first,
// signs included), each followed by its degree.
//   ds, dn          degrees of the seasonal and the nonseasonal differencing
//   n, y            observations and the series y[1 .. n] (1 <= n <=
//                   PFSOBS, assertion)
//   study           0: the revision study over one to five more years
//   method          2 selects the degrees-of-freedom ratio with k0
//   phis..thc       the component models: seasonal AR phis, differencing
//                   dels (degree ds), MA ths; trend-cycle AR phit,
//                   differencing deln (degree dn), MA tht; transitory AR
//                   phic, MA thc
//   th, pth         the series model's full MA polynomial
//   thn, phn        MA and full AR polynomials of the nonseasonal part
//                   (T + C + I)
//   thr, phr        the same of the non-trend part (S + C + I)
//   vs, vt, vc, vn, vr, vi   innovation variances of the seasonal,
//                   trend-cycle, transitory, nonseasonal and non-trend
//                   parts, and the irregular's variance
//   sda             SD(a) > 0
//   s               periods a year (1 .. 12, assertion)
//   ord             p, q, bp, bq of the model (ord[0 .. 3])
//   k0              added to the degrees of freedom by method 2
//   dif             d and bd of the model (dif[0 .. 1])
// Without differencing (d = bd = 0) writes " *** No differencing provided,
// finite sample diagnostic processing aborted. ***" on the error file and,
// unless a sliding span or a history end point is being re-run, on the
// screen, and changes no store; the abort flag is not set.  Reads the
// summary's model-changed and model-approximated flags (vssum) and the
// module's series length and first period (vrnstr).  Not reentrant.
void getdiag(int ds, int dn, int n, const double* y, int study, int method, const double* phis,
             int pphis, const double* dels, int pdels, const double* ths, int pths,
             const double* phit, int pphit, const double* deln, int pdeln, const double* tht,
             int ptht, const double* phic, int pphic, const double* thc, int pthc,
             const double* th, int pth, const double* thn, int pthn, const double* phn, int pphn,
             const double* thr, int pthr, const double* phr, int pphr, double vs, double vt,
             double vc, double vn, double vr, double vi, double sda, int s, const int* ord,
             int k0, const int* dif);

// dgncmp: the position (1 .. s) within its year of the module series' last
// observation.
int dgncmp(int s);

}  // namespace hv
