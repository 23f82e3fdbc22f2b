/*
** Normality tests of the regARIMA model residuals: the skewness
** coefficient, Geary's a and the kurtosis, each against its one-percent
** critical values interpolated in small tables by the number of residuals.
*/
#pragma once

namespace hv {

// The one-percent critical values for n residuals: the skewness limit c
// (|b1| > c is significant) and the lower and upper limits of Geary's a and
// of the kurtosis; DNOTST where the test cannot be made for this n.
struct Nrmlim {
  double skew = -999.0;
  double glo = -999.0, ghi = -999.0;
  double klo = -999.0, khi = -999.0;
};
Nrmlim nrmlim(int n);

// nrmtst: test e(1 .. n).  print: the lines and the closing verdict in the
// output file; udg: the keys "skewness", "a" and "kurtosis" in the
// diagnostics file; log: the lines in the log.  A test that cannot be made
// for this n (skewness below 25, Geary's a above 1001, kurtosis below 50
// or above 1000) writes its two NOTE lines to the output file and the
// error file and ends the routine: the later tests and the verdict are not
// made.  Nothing aborts.  n >= 1 (caller's promise).
void nrmtst(const double* e, int n, bool print, bool udg, bool log);

}  // namespace hv
