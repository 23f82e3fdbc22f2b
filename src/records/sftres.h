/*
** The seasonal F-test store: the statistics the F test of the seasonal
** regressors leaves for its callers (the overdifferencing test of the
** automatic modelling reads the p-value to decide whether the seasonal
** regressors stay in the model).
**
** Lifetime: file (set_defaults).  Each run of sftest writes sff and
** sfpval for every test it computes, in order (each seasonal group, then
** the combined test), so that they hold the last one; usff and usfpval
** the combined test of the user-defined seasonal regressors.  A test not
** computed (every coefficient fixed, or a covariance block that is not
** positive definite) leaves the values of the test before it; -999.0
** (DNOTST) means no test has been computed since the reset.
*/
#pragma once

#include "hvlimits.h"

namespace hv {

struct Sftres {
  double sfpval = DNOTST;   // p-value of the last seasonal F test computed
  double sff = DNOTST;      // its F statistic
  double usfpval = DNOTST;  // p-value of the user-defined seasonal regressors' test
  double usff = DNOTST;     // its F statistic
};

extern Sftres sftres;

}  // namespace hv
