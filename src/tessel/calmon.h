/*
** Month types of the moving-average adjustment: the type-of-month set-up
** of the extended series (mntype, into mntarr of records/mastat.h) and
** the extreme irregulars that the irregular-component regression leaves
** out, found by comparing each irregular with the mean of its month type
** or with the calendar factors of the first regression (tdtype, into
** xrgexc).
**
** Invariants: a type-of-month code that indexes a table is 1 .. NMTYPE;
** the weekday of any year from 1 on is computed with floor division, so
** that it is right before 1764 too; xrgexc.nxexcl counts the flags set.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The irregulars left out of the irregular regression, one flag per row
// of the regression (row 1 = its first position).  Lifetime: series; reset
// by each call of tdtype.
struct Xrgexc {
  int nxexcl = 0;
  std::array<bool, PLEN + 1> xexcl{};
};
extern Xrgexc xrgexc;

// mtwday: weekday of 1 January of year y (y >= 1), 1 Monday .. 7 Sunday.
int mtwday(int y);

/*
** mntype: the month-type flag and the type-of-month set-up (mntarr).
**   sp      in  periods per year (12 or 4 for month types; other periods
**               get the flag and no set-up)
**   tdgrp   in  the irregular regression's "Trading Day" group (> 0 present)
**   xbeg    in  date of position first
**   first, last in  positions set up; caller's promise 1 <= first, last <= PLEN
**   rgtdgr  in  the regARIMA model's trading-day group (negative: a user-
**               defined trading-day regressor, 0 none)
**   xregst, pretd, preusr, ptdsta, umcomb  in  the irregular-regression
**               state, the regARIMA trading-day and user-defined effects
**               removed before the adjustment, the prior trading-day
**               state and the user mean that enters only the combined
**               calendar factors
** On return mntarr.mtflag is 0 .. 3, the factor tables of tdftbl are
** DNOTST, and, unless nothing needs month types (flag, xregst and ptdsta
** all 0), every position first .. last holds its code, L, L* and L - L*.
*/
void mntype(int sp, int tdgrp, const Date& xbeg, int first, int last, int rgtdgr, int xregst,
            int pretd, int preusr, int ptdsta, int umcomb);

/*
** tdtype: the extreme irregulars of positions f .. e left out of the
** irregular regression (xrgexc), with table B 14 or C 14.
**   irr     in  the irregular, by position (pointer to slot 0)
**   ref     in  the calendar factors of the B-pass regression (C pass)
**   mtcode  in  the type codes by position; copied, the excluded ones
**               raised by NMTYPE in the copy (the caller's is not changed)
**   sigma   in  the sigma limit
**   pass    in  2 B iteration (means by month type), 3 C iteration
**   mode    in  1 additive (neutral 0), else neutral 1
**   itbl    in  catalogue number of the table printed and saved
** Two cycles each compute a reference and a scale and flag the irregulars
** farther than sigma scales from the reference; a flagged position leaves
** the second cycle.  Nothing is printed in a silent pass.  Not
** reentrant: the working codes and the table are static work space.
*/
void tdtype(const double* irr, const double* ref, const int* mtcode, double sigma, int pass,
            int mode, int itbl, int f, int e);

}  // namespace hv
