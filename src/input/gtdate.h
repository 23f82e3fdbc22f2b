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

// ctodat: the date written in text from position ipos (1-based) up to
// position len, for sp periods a year: a year, then optionally "." and a
// period number or, for sp 12, a month abbreviation in any case.  ipos
// moves past it.  lok false (ipos restored) when no year is there or the
// date is not valid for sp.
void ctodat(std::string_view text, int sp, int& ipos, Date& date, bool& lok, int len);

// cvrerr: report, on the screen and in the error file, that the span of
// nobs2 observations from beg2 (called name2) does not lie within the span
// of nobs observations from beg (called name).  Changes no switch.
void cvrerr(std::string_view name, const Date& beg, int nobs, std::string_view name2,
            const Date& beg2, int nobs2, int sp);

}  // namespace hv
