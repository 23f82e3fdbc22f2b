/*
** Small numerics and text routines of the signal-extraction module: the
** power-of-1000 scale of a series whose values are too large or too small
** (sclser), the runs test about a value (runtst), the median as the value
** that minimises the sum of absolute deviations (medvec), the period and
** year of the last observation (lstper, lstyr) and the plain letters of an
** accented Latin-1 title (rmacnt).
**
** Series are indexed from 1 (slot 0 unused); -99999.0 marks a missing
** value, which is never scaled.  None of these routines keeps state.
*/
#pragma once

#include <string>

namespace hv {

inline constexpr double VMISS = -99999.0;  // missing value inside the module's series

/*
** sclser: k := the scale exponent of x(1..n), the series then multiplied
** in place by 10^(3k).  Over the values that are not missing: when the
** smallest magnitude is at least 100000, k < 0 (one step for 100000, one
** more for every factor 100 above 10^6 ...: 2,000,000 gives -2); else when
** the largest magnitude is below 0.01, k > 0 (0.000005 gives 2); else 0.
** k is 0 and nothing changes when no value is present (also n < 1).
*/
void sclser(double* x, int n, int& k);

/*
** runtst: nabove, nbelow := the values of x(1..n) at or above c and below
** it; with want set, z := the standardised number of runs R of that
** indicator (R = 1 + its changes between neighbours), (R - E R) / sd R
** with E R = 2 na nb / (na + nb) + 1.  z := 0 when its standard deviation
** is not positive (every value on one side of c, n = 1, or one value on
** each side of it).  z is not touched when want is 0.
*/
void runtst(const double* x, int n, double c, int want, double& z, int& nabove, int& nbelow);

/*
** medvec: the median of x(1..n) as the value of the vector that minimises
** the sum of absolute deviations (the last such in order); for an even n
** the mean of that value and the last other value of the same sum, or the
** value itself when no other has it (equal middle values).  0 for n < 1.
*/
double medvec(const double* x, int n);

// lstper: the period (1..s) of observation n of a series whose first
// observation is in period p0; lstyr: its year, from y0 at the first.
// n <= 1 gives p0 and y0.
int lstper(int n, int p0, int y0, int s);
int lstyr(int n, int p0, int y0, int s);

// rmacnt: within its trimmed length, every character of title whose
// Latin-1 code is above 126 becomes its plain letter (the accented A to
// y), or "-" when it is none of them; the rest is left as it is.
void rmacnt(std::string& title);

}  // namespace hv
