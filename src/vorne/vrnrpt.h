/*
** The echo of the ARIMA model the signal-extraction module receives, as
** the model-change report and the decomposition print it (prnote.cpp).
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
