/*
** Printers of the signal-extraction module's report that the driver and
** the estimation call and that are still to be built (their waiting forms
** are in vrnwait.cpp, weak, so that they are replaced when they are built
** and a test may link its own).
*/
#pragma once

#include "vorne/vrnpar.h"

namespace hv {

// vornhdr: the module's report banner on unit; wide selects the layout of
// 132 columns.
void vornhdr(int unit, bool wide);

// prmrga: the orders of an ARIMA model on unit, headed as the model input
// to the module (input nonzero) or as the model the regARIMA modelling
// selected, the line of the mean (imean), and with full 2 its ARMA
// coefficients (as many of th, bth, phi, bphi as the orders give).
void prmrga(int unit, int p, int d, int q, int bp, int bd, int bq, const Vcoef& th,
            const Vcoef& bth, const Vcoef& phi, const Vcoef& bphi, int imean, int input, int full);

}  // namespace hv
