/*
** A printer of the signal-extraction module's report that the estimation
** calls and that is still to be built (its waiting form
** is in vrnwait.cpp, weak, so that it is replaced when it is built
** and a test may link its own).
*/
#pragma once

#include "vorne/vrnpar.h"

namespace hv {

// prmrga: the orders of an ARIMA model on unit, headed as the model input
// to the module (input nonzero) or as the model the regARIMA modelling
// selected, the line of the mean (imean), and with full 2 its ARMA
// coefficients (as many of th, bth, phi, bphi as the orders give).
void prmrga(int unit, int p, int d, int q, int bp, int bd, int bq, const Vcoef& th,
            const Vcoef& bth, const Vcoef& phi, const Vcoef& bphi, int imean, int input, int full);

}  // namespace hv
