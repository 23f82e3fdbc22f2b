/*
** Model transfer into the signal-extraction module.  The module takes a
** multiplicative seasonal ARIMA model of at most `limit` coefficients in
** each of its four factors (regular AR, seasonal AR, regular MA, seasonal
** MA), with complete lags: 1, 2, ..., n for a regular factor, sp, 2 sp, ...,
** n sp for a seasonal one.  chkvmd refuses a model of the regARIMA store
** the module cannot take; nmlmdl turns the store into the module's orders
** and sign-reduced coefficients, passing each factor through the
** constrained parameterisation (untrnc, then back with transc), which sets
** an AR parameter close to the unit circle onto it and pulls an MA
** parameter close to it back to the bound xl.
**
** The store is read only.  Each factor's slots are located through the
** store's factor pointers (fptr), so a factor of another period (neither
** tested nor transferred) does not shift the slots read for later ones.
*/
#pragma once

#include <string>

#include "vorne/vrnpar.h"

namespace hv {

// mdlfct: factor f of the regARIMA store as the module sees it: label :=
// its label, s := its first slot, n := its number of terms, step := the
// lag step of a complete factor (1 for "Nonseasonal AR" or "Nonseasonal
// MA", sp for "Seasonal AR" or "Seasonal MA", 0 for a factor of another
// period, which the module neither checks nor takes).  false when the
// label could not be fetched (its routine called abend).
bool mdlfct(int f, std::string& label, int& s, int& n, int& step);

// chkvmd: check the regARIMA model before the module is entered.  For each
// AR factor, then each MA factor, in store order: more than `limit` terms
// writes the NOTE on too many terms (limit and factor label) on the output
// file, the error file and the screen (not under -q); a regular or seasonal
// factor whose lags are not complete writes the NOTE on missing lag models
// on the same units at its first wrong slot.  Either refusal ends with
// abend (runctl.errflg set), once, after the lag check of the factor that
// failed, so one factor can give both NOTEs.  A failed fetch of a factor
// label ends it at once (its routine called abend).  A model with no AR and
// no MA factor passes.
void chkvmd(int limit);

// nmlmdl: the module's model from the regARIMA store.  d, bd := the store's
// regular and seasonal differencing orders; p, bp, q, bq := the number of
// terms of the factors labelled "Nonseasonal AR", "Seasonal AR",
// "Nonseasonal MA", "Seasonal MA" (0 when absent); phi, bphi, th, bth
// (1..order) := the negated store coefficients after the constrained
// parameterisation with the bound xl (elements beyond the order are left
// as they were); nfixed := the number of fixed slots of those factors.
// A factor of more than `limit` terms or with incomplete lags writes its
// NOTE (output file, error file, screen) and calls abend; the outputs are
// then partly filled.  Caller's promise: limit <= PVCOEF.
void nmlmdl(int limit, int& p, int& bp, int& d, int& bd, int& q, int& bq, Vcoef& th, Vcoef& bth,
            Vcoef& phi, Vcoef& bphi, double xl, int& nfixed);

// untrnc: the coefficients coef(i1..i2) of one factor (1 to 3 terms, in
// the module's sign-reduced form) to its constrained parameters
// par(i1..i2).  n is the length of both vectors (slot 0 unused); indexes up
// to i3 are AR parameters, those above MA parameters; u is the unit value,
// b the bound.  A parameter beyond 0.98 b in magnitude becomes +-u (AR) or
// +-b (MA) with its own sign.  A guarded quotient with a zero divisor is
// taken as infinite with the sign of its numerator (the bound step then
// puts the parameter at its limit), and as 0 when the numerator is 0 too.
// Caller's promise: 1 <= i1 <= i2 <= n, i2 - i1 < 3.
void untrnc(const double* coef, int n, double* par, int i1, int i2, int i3, double u, double b);

// transc: the inverse of untrnc for one factor: the parameters
// par(i0+1..i1) (1 to 3 of them; none when i1 <= i0) to the coefficients
// coef(i0+1..i1).  For three terms the real root of the factor's depressed
// cubic is also sought by Newton steps; when 11 steps do not settle it the
// line "CUBIC ITERATIONS EXCEEDED" goes to the module's print unit (the
// root does not enter the coefficients).  Caller's promise: i1 - i0 <= 3,
// i1 <= n.
void transc(double* coef, int n, const double* par, int i0, int i1);

}  // namespace hv
