/*
** The routines of later subsystems that the input validation calls: the
** composite's aggregate span and sum.
** Until their subsystems are built they are empty stages (edtstg.cpp,
** defined weak, so that the subsystem's own definition replaces them).
*/
#pragma once

#include "records/date.h"

namespace hv {

// agrspn: the composite aggregate's span from the span start; cmpspn:
// record a component's span in the aggregate's; agrcmb: combine the
// component x (positions i1 .. i2) into the aggregate with operator op and
// weight wt, at the aggregate's position j1 on.
void agrspn(const Date& mspbeg, int sp);
void cmpspn(int i1, int i2, const Date& mspbeg, int sp);
void agrcmb(const double* x, int op, int i1, int i2, int j1, double wt);

}  // namespace hv
