/*
** Dates and spans in specifications.
**
** A date is written as a year (1990: an annual date), a year and a period
** number (1990.4, one real number) or a year and a month name (1990.jan:
** a real ending with its point, then a NAME of which the first three
** letters count).  Reading a date can fix the seasonal period when nothing
** has fixed it yet (perfix false): a year alone fixes 1, a month name 12.
** A span is a list of two dates, either of which may be left empty.
**
** Invariant: a date refused leaves the unset date (NOTSET, NOTSET) or the
** caller's value untouched; the acceptance convention of argval.h holds.
*/
#pragma once

#include <string_view>

#include "core/dates.h"

namespace hv {

// tokdat: read one date from the current tokens and read the token after
// it (the date is always consumed).
//   perfix, sp  in/out  the period is fixed / the period in force
//   date        out     the date read (untouched when refused)
//   dateok      out     the date was accepted
//   inok        in/out  and-ed with dateok
void tokdat(bool& perfix, int& sp, Date& date, bool& dateok, bool& inok);

// gtdatv: a date, or a list (opened by lparen) of at most maxn dates, into
// dates(1 .. n) (pointer to slot 0).  With lnull an empty element is
// refused, else it stores the unset date and counts.
void gtdatv(bool& perfix, int& sp, int lparen, bool lnull, int maxn, Date* dates, int& n, bool& ok,
            bool& inok);

// read_span: a span, a list of two dates either of which may be left
// empty (the unset date), for the caller to fill.  n := the dates read:
// 2 for a span (d1, d2 set), 1 for a single date and 0 for an empty list
// (d1, d2 untouched; the caller reports what it needs), -1 when the
// reader refused the value.  perfix, sp and inok as gtdatv.
void read_span(bool& perfix, int& sp, Date& d1, Date& d2, int& n, bool& inok);

}  // namespace hv
