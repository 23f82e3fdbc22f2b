/*
** The composite state: whether components are being accumulated into an
** aggregate series or the aggregate is being adjusted.
**
** cmpsta: 0 none, 1 components read and run, 2 a component's span
** recorded, 3 the aggregate adjusted directly, 4 its indirect adjustment
** being built, -1 after a span mismatch, NOTSET after a failed component.
*/
#pragma once

#include "hvlimits.h"

namespace hv {

struct Cmpst {
  int cmpsta = 0;
  int cmpop = NOTSET;  // operator of this component: NOTSET none, 0 add, 1 subtract, 2 multiply, 3 divide
  int ncomp = 0;       // component series added to the aggregate
};

inline Cmpst cmpst;

}  // namespace hv
