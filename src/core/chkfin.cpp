/*
** The finiteness test of computed series (see chkfin.h).
*/
#include "core/chkfin.h"

#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

// Both scans stop at the first bad value and hand its position to ovferr, which reports it and
// ends the specification.
void ovferr(std::string_view what, int k, int n) {
  std::string msg = "ERROR: The ";
  msg += what;
  msg += " overflowed: value " + std::to_string(k) + " of " + std::to_string(n) +
         " is not a finite number.";
  // Written before abend, because abend closes the pooled units, the error file's among them.
  writln(msg, filpool.scrunt, iounit.errunt, true);
  abend();
}

bool chkfin(const double* x, int i1, int i2, std::string_view what) {
  for (int i = i1; i <= i2; ++i) {
    if (std::isfinite(x[i])) continue;
    ovferr(what, i - i1 + 1, i2 - i1 + 1);
    return false;
  }
  return true;
}

bool chknan(const double* x, int i1, int i2, std::string_view what) {
  for (int i = i1; i <= i2; ++i) {
    if (!std::isnan(x[i])) continue;
    // With i1 = 5, i2 = 10 and a NaN in x[7], this reports value 3 of 6.
    ovferr(what, i - i1 + 1, i2 - i1 + 1);
    return false;
  }
  return true;
}

}  // namespace hv
