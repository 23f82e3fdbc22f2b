/*
** The Easter adjustment of the moving-average method: the effect of the
** date of Easter on March and April estimated from the irregular.  Years
** are grouped into four classes by the offset of Easter from 22 March,
** the March and April irregulars of each class are averaged robustly,
** the averages interpolated across the Easter dates and the (March,
** April) factors normalised so that their expected value over the
** distribution of Easter dates is 100.
**
** Records: easoff (the offset of each year's Easter, written at the
** positions of its February to May) and easwrk (the irregular times 100),
** series lifetime, overwritten by each estimation; the counts by class
** are eascnt of records/mastat.h, the factors serarr.h1.
**
** Invariants: an offset is 0 .. 34 (0 is 22 March, 10 is 1 April, 24 is
** 15 April); monthly series only (the input validation refuses others).
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

struct Easwrk {
  std::array<double, PLEN + 1> easoff{};
  std::array<double, PLEN + 1> easwrk{};
};
extern Easwrk easwrk;

// EASWT: the relative frequencies of the Easter offsets 0 .. 34 (sum 1).
extern const std::array<double, 35> EASWT;

// easofs: the offset of Easter Sunday from 22 March in year y (y >= 1):
// the built-in table for 1901 .. 2100, the Gregorian rule elsewhere.
int easofs(int y);
// easrul: the same by the Gregorian rule alone (the regression variables'
// calendar; the table's check).
int easrul(int y);

// eascls: the counts of eascnt set to the years of each Easter class,
// over the Marches first, first + 12, ... <= last (easoff at each).
void eascls(int first, int last);

/*
** easirr: the Easter factors (x 100) into fac, see easter.h's head.
**   fac     in/out  factors by position (pointer to slot 0); 100 on entry
**   m1      in  the first March whose year has observed Easter months
**   m0      in  the first March of the span (m0 <= m1)
**   apr     in  3 when the first observation is an April, else 0
**   last    in  the last observation E
**   tsleas  in/out  the Easter request, cleared when a class has no year
**   ext     in  periods past E for which factors are made
** Reads easwrk (and mirrors its Aprils around 100) and easoff.
*/
void easirr(double* fac, int m1, int m0, int apr, int last, bool& tsleas, int ext);

/*
** easgrp: the span of the Easter estimation and the offsets of its years.
**   fac     in/out  the factors (x 100)
**   nyears  in  years of the span from the year of fpos
**   fobs, fpos, last  in  first observation, first position of the span,
**               last observation
**   ext     in  periods past the last observation for which factors are made
**   tsleas  in/out, maeast out  the request; maeast is 2 on return
** With the fill switch of eascnt the built-in offsets go to easoff; the
** counts are -99 each when no estimate is requested.
*/
void easgrp(double* fac, int nyears, int fobs, int fpos, int last, int ext, bool& tsleas,
            int& maeast);

/*
** holday: the Easter factors of the irregular x (D 13 of the first pass)
** into serarr.h1, printed and saved as table 180 (H 1).
**   x       in  the irregular by position (pointer to slot 0)
**   lgrsav  in  write the graphics copy
**   nfcst   in  forecasts (the factors reach nfcst, else 12, periods
**               past the last observation, and xfcext more)
**   xfcext  in  periods past the last observation of the irregular
**               regression's factors
** With a class without years the factors stay 1, the request is
** withdrawn and the table gives the class lines instead.
*/
void holday(const double* x, bool lgrsav, int nfcst, int xfcext);

}  // namespace hv
