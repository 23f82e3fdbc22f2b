/*
** The date of the program: a year and a period within the year.  A shared
** type rather than a record, kept here so that every record that holds a
** date can be declared without the date arithmetic (core/dates.h).
**
** Invariant: a date not given is (NOTSET, NOTSET), the start value.
*/
#pragma once

#include "hvlimits.h"

namespace hv {

// A (year, period) pair.  Kept as two consecutive integers, so that a
// list of dates is an array of Date.
struct Date {
  int year = NOTSET;
  int period = NOTSET;
};

}  // namespace hv
