/*
** The two stored sets of user-defined regressors (numbered 0 and 1) that
** the stability analyses keep and the model store's addusr switches the
** model to: each holds what usrrgr holds for the model, and per regressor
** the coefficient and fixed flag it had.
**
** Lifetime: run.  The stability analyses fill a set; addusr reads it and
** records the coefficients of the columns it replaces in it.
** Invariants: nusr <= PUREG; arrays indexed from 1 have slot 0 unused.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/optrec.h"

namespace hv {

struct Usrstd {
  Usrrgr rgr;                             // values, types, names and count
  std::array<double, PUREG + 1> usrcof{};  // coefficient of each regressor
  std::array<bool, PUREG + 1> usrfxd{};    // its coefficient is fixed
};

struct Usrset {
  std::array<Usrstd, 2> set;
};

extern Usrset usrset;

}  // namespace hv
