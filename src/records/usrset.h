/*
** The two stored sets of user-defined regressors (numbered 0 and 1) that
** the stability analyses keep and the model store's addusr switches the
** model to: each holds what usrrgr holds for the model, and per regressor
** the coefficient and fixed flag it had.
**
** Lifetime: run.  storreg (stability/storreg.h) fills a set, from the
** input validation on; addusr reads it and records the coefficients of
** the columns it replaces in it.
** Invariants: nusr <= PUREG; arrays indexed from 1 have slot 0 unused.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/optrec.h"

namespace hv {

// The numbers of the two sets: the regARIMA model's and the irregular-
// component regression's.
inline constexpr int USRMDL = 0;
inline constexpr int USRXRG = 1;

struct Usrstd {
  // The small arrays before the regressors, whose values come last.
  std::array<double, PUREG + 1> usrcof{};  // coefficient of each regressor
  std::array<bool, PUREG + 1> usrfxd{};    // its coefficient is fixed
  Usrrgr rgr;                             // values, types, names and count
};

struct Usrset {
  std::array<Usrstd, 2> set;
};

// The record, built at its first use: its start values (the regressor
// lists' positions and blank names) would otherwise be written at every
// start-up on two pages that only runs with stored user regressors use.
Usrset& usrset();

}  // namespace hv
