/*
** The diagnostics keys and log summary of the moving-average adjustment's
** summary measures: the F 2 and F 3 keys with their savelog lines
** (svf2f3) and the standard deviation of one table of changes (svchsd).
** Every key line is the key, a colon and the value(s).
*/
#pragma once

#include <string_view>

namespace hv {

// svf2f3: the F 2 keys (savf2) and the F 3 keys (savf3) of f2rec,
// tstrec and mqrec on udgunit, each beginning with prefix ("f" direct,
// "if" indirect, which also chooses the indirect savelog switches and
// the text " (indirect adjustment) : " of the log lines); the log lines
// on logunit whatever the two flags, each under its savelog switch.
// M6 and the moving seasonality ratio line are left out for the trend
// type (adjopt.adjtyp 2).  No failure.
void svf2f3(int udgunit, int logunit, bool savf2, bool savf3, std::string_view prefix);

// svchsd: the key "chsd." (or "ichsd." when cmpsta is 4) followed by key,
// with the root mean square about 0 of x(first .. last), times 100
// unless mode is 1 (additive), the values -999 left out (-999 when none
// is left), on the diagnostics file.  x is not changed.
void svchsd(const double* x, int first, int last, int cmpsta, int mode, std::string_view key);

}  // namespace hv
