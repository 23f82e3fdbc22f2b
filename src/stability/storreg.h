/*
** The user-regressor snapshot of the stability analyses: the user-defined
** regressors of a model kept in one of the two stored sets of usrset
** (records/usrset.h), from which the model's fixed-effects handling
** (addbak through addusr) puts them back after an estimation.
*/
#pragma once

#include <string>

#include "records/usrset.h"

namespace hv {

// The held-regressor list of the stability analyses: every user-defined
// regressor has at most 23 characters and a model at most PUREG of them,
// so a list of PHLDN names in PHLDCR characters holds them all.
inline constexpr int PHLDN = 52;
inline constexpr int PHLDCR = 1196;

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

/*
** zerreg: hold fixed the user-defined regressors of the working regARIMA
** model that have no variation in its model span.
**   lfound  in/out  on entry true: nothing is done; set when a regressor
**                   was held
**   hlist, hptr, hcount  in/out  a packed list (at most PHLDN names in
**                   PHLDCR characters, hlist of that size) that collects
**                   the held regressors' names, each once whatever its case
**   hpos    in/out  where the next name goes in; advanced by one per name
** A column of a user-defined type that is not fixed is held when its
** regressor over the model span (nspobs values from estopt.mdlbeg),
** differenced and filtered by the model's AR operator, is 0 everywhere:
** its colfix is set.  When one was held, regset becomes 3 if every column
** is now fixed, else 2.  A list operation that fails (abend) ends it with
** the abort flag set.  Reads rgmdsc, rgmnum, usrrgr, estopt.
*/
void zerreg(bool& lfound, std::string& hlist, int& hpos, int& hcount, int* hptr);

// zerxrg: the same for the user-defined regressors of the irregular-
// component regression kept in rgmbak (values of xrgusr), over its span
// (xrgopt.xspbeg to xspend) and without filtering (it has no ARIMA
// part): a held column's flag of rgmbak is set, its regset becomes 3 or 2.
void zerxrg(bool& lfound, std::string& hlist, int& hpos, int& hcount, int* hptr);

}  // namespace hv
