/*
** The test of computed series for values that are not finite numbers: an
** overflow (a fixed coefficient, a power or an exponential too large for
** the data) must end its specification with a message that names what
** overflowed, never run on into tables of NaN and Infinity.
*/
#pragma once

#include <string_view>

namespace hv {

// chkfin: true when x(i1 .. i2) (pointer to slot 0) are all finite (an
// empty range is).  Otherwise the ERROR "The <what> overflowed: value k of
// n is not a finite number." (k counted from i1) on the screen and the
// error file, a blank line first, then abend; false.
bool chkfin(const double* x, int i1, int i2, std::string_view what);

// chknan: the same for a series in which an infinity is a value (an upper
// bound that is unbounded): only a NaN fails it.
bool chknan(const double* x, int i1, int i2, std::string_view what);

// ovferr: the same ERROR for value k of n, without a test, then abend.
void ovferr(std::string_view what, int k, int n);

}  // namespace hv
