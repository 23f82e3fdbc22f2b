/*
** Calendar arithmetic of the program: a date is a year and a period within
** the year, for a series of sp periods a year (1 .. PSP).
**
** Invariants:
**   - for sp > 1 a valid date has a period in 1 .. sp (12 monthly, 4
**     quarterly); for sp = 1 the period is 0 and every routine here ignores
**     it; a valid year is PYRMIN .. PYRMAX (1 .. 9999), the years a date
**     of the user may have, or 0 in the fixed-period form of a span; dates computed from them (backcasts and
**     forecasts) may lie a few thousand years outside, never near the
**     limits of an int;
**   - a date not given is (NOTSET, NOTSET), the start value of a Date;
**   - a span is a start date and a number of observations; observation k
**     of a span that starts at b is addate(b, sp, k - 1);
**   - a result date may be the same object as an input date.
*/
#pragma once

#include <string>
#include <string_view>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// newdate := date plus n periods (n may be negative).  For sp = 1 the
// result is (year + n, 0); for sp > 1 the unique (Y, P) with 1 <= P <= sp
// and Y*sp + P = year*sp + period + n, for negative years as well.
// Returns false when the year of the result does not fit an int (it is
// then the nearest int): never for dates that entered through the checks
// of the readers.
bool addate(const Date& date, int sp, int n, Date& newdate);

// n := the number of periods from date2 to date1 (positive when date1 is
// later); the periods are ignored when sp <= 1.  Returns false when the
// difference does not fit an int (n is then the nearest int).
bool dtdiff(const Date& date1, const Date& date2, int sp, int& n);

// True when year is one a date of the user may have (PYRMIN .. PYRMAX).
inline bool yrokay(int year) { return year >= PYRMIN && year <= PYRMAX; }

// True when the n periods that start at date lie within the nobs
// observations that start at begdate (false when n <= 0).
bool inspan(const Date& begdate, int nobs, const Date& date, int n, int sp);

// True when the year is PYRMIN .. PYRMAX, or 0 (the fixed-period form of
// a span), and, for sp > 1, the period is 1 .. sp.
bool dtokay(const Date& date, int sp);

// datlbl: write the label of date from str(1) on: the year, and for sp > 1
// a point and the month abbreviation (sp = 12) or the period number
// (1990.Jan, 1990.3, 1990).  nchr := its length.  The year and the period
// number are checked for room by itoc (message and abend on failure, nchr
// := 0).  A monthly period outside 1 .. 12 is written as its number; the
// point and the month letters are cut where str ends.
void datlbl(const Date& date, int sp, std::string& str, int& nchr);

// wrtotl: the name of an outlier of kind itype (1 AO, 2 LS, 3 TC, 4 SO,
// 5 Rp, 6 MV) at observation iobs of the span that starts at begdate (sp
// periods a year), into str: the two-letter code in str(1 .. 2) and the
// date label from str(3) on, for a ramp also '-' and the label of
// observation iobs2 (read for itype 5 only): AO1990.May,
// Rp1990.Jan-1991.Jan.  The rest of str is blank; nchr := the length of the
// name.  A label that does not fit fails as datlbl; another itype writes
// the invalid-type message with the label text built so far and calls
// abend.

void wrtotl(int itype, int iobs, int iobs2, const Date& begdate, int sp, std::string& str,
            int& nchr);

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
