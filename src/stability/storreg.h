/*
** The user-regressor snapshot of the stability analyses: the user-defined
** regressors of a model kept in one of the two stored sets of usrset
** (records/usrset.h), from which the model's fixed-effects handling
** (addbak through addusr) puts them back after an estimation.
*/
#pragma once

#include "records/usrset.h"

namespace hv {

// storreg: keep the user-defined regressors of one model in stored set
// slot (USRMDL: the working regARIMA model, rgmdsc and rgmnum, with the
// regressors of usrrgr; USRXRG: the irregular-component regression kept
// in rgmbak, with the regressors of xrgusr).  Every column of a group
// whose first column has a user-defined type records its coefficient and
// fixed flag in the set under the regressor of the same name (addusr
// reads them by regressor, and the columns of typed groups need not lie
// in regressor order); a column the set does not name records nothing.
// With lall the whole regressor set (values, types, names, count) is
// stored first, replacing what the slot held; without it the slot's set
// is kept and only the coefficients and flags change.  slot is USRMDL or
// USRXRG (caller's promise).  Cannot fail.
void storreg(int slot, bool lall);

}  // namespace hv
