/*
** What the two indirect adjustments of a composite share: the printing
** and saving of one indirect table, the heading page of table 295 and
** the switch of the diagnostics keys.
**
** Invariant: nothing here prints or saves in a silent pass (runctl.auxpas);
** every routine leaves the abort flag as the writers set it.
*/
#pragma once

#include <string>

namespace hv {

/*
** indtab: table t of x printed over i1..i2 when t (or its percent twin
** tp, 0 for none) is printed, saved over s1..s2 (the twin in percent
** unless the adjustment is additive) and, with lgraf, saved a second time
** for the graphics over the same range.  Returns false when the abort
** flag is set.  Codes a, b, c are the table printer's class, option and
** style.
*/
bool indtab(const double* x, int i1, int i2, int a, int b, int c, int t, int tp, int s1, int s2,
            bool lgraf);

/*
** indhdr: the heading page of the indirect adjustment on the output file:
** page eject, the program name after nb blanks (nbw in 132-column
** output), the title of the page, the version line, the series title
** under the label title (the moving-average path writes "Series Title- ",
** the signal-extraction path its own label), the run's date and time
** stamp, the composite span, the number of components and one line per
** component (operator, weight, specification file).
*/
void indhdr(const std::string& stamp, int nb, int nbw, const char* title);

// keys_on: the diagnostics keys of the indirect adjustment are written
// (the diagnostics file is open, its level positive, the sliding-spans
// state at most sspmax, outside the history re-runs).
bool indkey(int sspmax);

}  // namespace hv
