/*
** The words of every outcome of an estimation: the message of each code
** rgarma leaves in rgmnum.esterr, the note on the screen, the line that
** says a sliding-spans or history re-run was under way, and the stop for
** the codes that leave the model unusable; the block of an estimation
** that ran out of iterations; the report of a singular irregular-
** component regression.
**
** Messages go to the main output, the error file (its re-run heading
** first) and, for the screen note, the screen.  A stop is abend.
*/
#pragma once

#include <string_view>

namespace hv {

// prterr: report rgmnum.esterr.  nobs is the observation count after
// differencing (rgarma's nobs); lquiet the caller handles failures itself
// (automatic modelling): the screen note and the main-output text are
// left out (except for codes 1 and 4 in the cases they say) and no code
// stops the run.  Codes 0, 11, 12, 13, 16 and 20 on write nothing (a
// filter failure was reported while the search ran); codes 1 and below
// clear estok and sigsq; 2, 3, 9, 10, 14 and 19 stop the run (abend)
// unless lquiet.  Returns at once when a callee sets the abort flag.
void prterr(int nobs, bool lquiet);

// itrerr: the block of an estimation that reached its maximum of what
// ("iterations" or "function evaluations"): the advice, and outside a
// re-run (sspst <= 1, histst <= 3) the coefficients at the last
// iteration as arima spec text in the error file.  Never stops the run.
void itrerr(std::string_view what, bool lquiet, int sspst, int histst);

// prterx: a singular irregular-component regression: the note on the
// screen, the message on the main output and in the error file, the
// regression matrix when table 237 is printed; then abend, always.
void prterx();

}  // namespace hv
