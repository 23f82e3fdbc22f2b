/*
** The transfer of the signal-extraction module's parameter set: its
** defaults and the host program's settings (the vorne spec, the run
** switches, the regARIMA model and its residual checks).
*/
#pragma once

#include "vorne/vrnpar.h"

namespace hv {

// vrnprm: the operation that owns the parameter set par.  status := 0 on
// entry.
//   mode 0: every parameter takes its default (the start values of Vrnpar).
//   mode 1: the host copy: the Box-Cox power gives lam; the model's orders,
//     coefficients and fixed count come from the regARIMA store through
//     nmlmdl with the current xl (when that stops the run, runctl.errflg is
//     set and the later parameters keep their values, status 0); pg, init,
//     the print level out (2 in a transparent sliding-spans or history
//     re-run, which also clears vornopt.vrnvis; otherwise the spec's out,
//     whatever tables are to be printed, and vrnvis set), zindo, the
//     regression-effect switches
//     from the model's effect counts, blqt (the residuals' Ljung-Box Q at
//     lag min(2 sp, maxlag)), tmu (the mean of the series as read over the
//     model span, missing values skipped; -999.0 when none is left), mq,
//     noadmiss, outna, stochtd, imean, hpcycle, statseas, modelsumm, qmax,
//     maxit, printphtrf, tabtables, epsphi, xl, rmod, epsiv, hplan, fh and
//     bias from the vorne spec where it gives them.
//   modes 2 to 4 (the write, close and read-back of the keyword group
//     "input" on its scratch unit): the host never asks for them (iter is
//     always 0); they answer status 1, as any other mode does, and change
//     nothing.
void vrnprm(Vrnpar& par, int mode, int& status);

}  // namespace hv
