/*
** Roots of the AR and MA operator factors: the roots of one factor's
** polynomial in z = B^period, the diagnostic listing of the factors with
** roots inside the unit circle, and the report of the roots of the final
** model (printed table, log, save file and diagnostics keys).
**
** A factor's polynomial w(0..n) is w(0) = -1 and w(armlag(s)/period) =
** armcof(s) for its slots s, zero elsewhere: the operator 1 - sum c B^l
** with its sign changed, which has the same roots.
*/
#pragma once

#include <string>

namespace hv {

// fctply: w(0..n) := the polynomial of factor f (w a pointer to w(0),
// room for PORDER + 1 values); n := the factor's largest lag divided by
// its period.
void fctply(int f, double* w, int& n);

// fctlab: the label of factor f from the model's label list.
std::string fctlab(int f);

// roots: the roots of coef(0) + coef(1) z + ... + coef(n) z^n (coef a
// pointer to coef(0)): re, im, modul, freq (pointers to slot 0) their real
// and imaginary parts, moduli and frequencies atan2(im, re) / 2 pi, a
// complex root followed by its conjugate.  Leading zero coefficients
// lower n first (degree 1 to 0: no roots, allout true).  allout := every
// modulus is at least 1.  A failed root search writes a warning (screen
// unless -q, and the output); n then counts the roots found and modul,
// freq and allout are not set.
void roots(const double* coef, int& n, bool& allout, double* re, double* im, double* modul,
           double* freq);

// roottb: the roots table of one factor (labelled lbl) on unit: the
// heading, the rule, one line per root, the rule.
void roottb(int unit, const std::string& lbl, int n, const double* re, const double* im,
            const double* modul, const double* freq);

// chkrt2: for each factor from the first AR one (with the estimate spec's
// exact AR) or the first MA one to the last MA one with a root inside the
// unit circle, when iterations are printed (itrprt): with lmsg the line
// "<label> roots inside the unit circle.  Will attempt to invert them."
// on the error file and the screen, then its roots table on the error
// file (lerr) or the output.  lout := false always.
void chkrt2(bool lmsg, bool& lout, bool lerr);

// prtrts: the roots of every AR and MA factor of the final model: printed
// (lprint) and logged (llog) under the model title, saved (lsave, table
// 67) and as diagnostics keys "roots.<op>.<kind>.<nn>:" (ldiag).  A save
// file that cannot be opened ends the run (abend).
void prtrts(bool lprint, bool lsave, bool llog, bool ldiag);

}  // namespace hv
