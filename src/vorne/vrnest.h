/*
** The module's report of the derivation of the component models (part 2:
** the model, the factorisation of its AR polynomial) and of the ARIMA
** models of the component estimators (historical, concurrent, revision),
** with the root table of a concurrent estimator and the templates of the
** forecast tables.
**
** Polynomials are the complete polynomials in B the decomposition stores,
** constant term first, c(1..n) (slot 0 unused).  Every line goes to the
** module's print unit (or the unit given) through the format layer.  A
** formula that passes the bounds of the formula texts stops through
** ABORTA (vorne/vrnfrm.h): the routines return with runctl.errflg set.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {

// A stored polynomial: c(1..n), read only.
struct Vpoly {
  const double* c = nullptr;
  int n = 0;
};

// prdrvm: with noprint 0, the opening of part 2: the series title, the
// orders and the coefficients of the theta, btheta, phi and bphi
// polynomials (16 to a line).
void prdrvm(int noprint, int unit, std::string_view title, int p, int d, int q, int bp, int bd,
            int bq, Vpoly th, Vpoly bth, Vpoly phi, Vpoly bphi);

// The AR factors of one component: stationary, non-stationary and their
// product.  A factor whose array holds 99.99 (single precision) just after
// its last coefficient may have a unit root: the array holds n + 1 values.
struct Vfact {
  Vpoly st, ns, ar;
};

// prarfc: with noprint 0, the numerator of the model and the factors of
// the trend-cycle, transitory (named trname), seasonal and SA components,
// then the total AR polynomial (12 to a line), with the unit-root warnings
// (none for init 2, none for the SA series); in every case the line
// " WARNING: DIMENSION PROBLEM" when the total AR polynomial is not nexp
// long.
void prarfc(int noprint, int unit, int init, int nexp, Vpoly num, const Vfact& tc,
            const Vfact& tr, const Vfact& sea, const Vfact& sa, Vpoly total,
            std::string_view trname);

// One component's estimator: the historical gain K, the revision
// polynomial r(1..nr) with its gain Kr, and the concurrent estimator's MA
// polynomial g(1..ng+1).
struct Vestc {
  double k = 0.0;
  const double* r = nullptr;
  int nr = 0;
  double kr = 0.0;
  const double* g = nullptr;
  int ng = 0;
};

// The component models presmd reads: the series' total MA polynomial, the
// AR and MA polynomials of the trend-cycle, the seasonal and the
// transitory component, and the SA series' MA polynomial.
struct Vcmpmd {
  Vpoly theta, trar, trma, sar, sma, tar, tma, sama;
};

// presmd: the section of the estimators' models on the print unit, the
// components trend-cycle, seasonal, transitory, SA series and irregular
// given by est[1..5] in that order (printed SA series first), each only
// when it has a model; tdstoch: the fourth is the stochastic trading-day
// component.  The stored polynomials enter the formulas as they are.
void presmd(int mq, int d, int bd, int tdstoch, const Vcmpmd& cm,
            const std::array<Vestc, 5 + 1>& est);

// prcrts: the table of the roots re, im, mod, arg (degrees) [1..n] under
// title: one root of each complex pair, its period or, for a real root,
// "2.0 " when negative and " -  " otherwise.
void prcrts(const double* re, const double* im, const double* mod, const double* arg, int n,
            std::string_view title);

// vornfm: pieces[1..] := template kind (0 to 4) of the forecast tables in
// pieces of 12 characters, one of them "N" (the caller's repeat count);
// returns their number, 0 (pieces untouched) for another kind.
int vornfm(std::array<std::string, 10 + 1>& pieces, int kind);

}  // namespace hv
