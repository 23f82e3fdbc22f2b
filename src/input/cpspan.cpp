/*
** Copying a part of a series read from a data file: the transform spec
** takes each prior-adjustment series out of what the data-file reader
** read (every m-th value from a first place), with its name and start.
**
** Invariant: no place beyond q is read, and exactly ndst values are
** written.
*/
#include <cassert>
#include <string>

#include "input/gtdata.h"
#include "records/serdsc.h"

namespace hv {

void cpspan(double* dst, int& ndst, std::string& dname, int& ndname, Date& dstart, bool& dflag,
            int m, const double* src, int q, const Date& sstart, std::string_view sname,
            int nsname, int k, bool sflag) {
  assert(m != 0);
  ndst = 0;
  if (k <= 0) {
    for (int i = 1; i <= q; ++i) dst[i] = src[i];
    ndst = q > 0 ? q : 0;
  } else if (m > 0) {
    for (int i = k; i <= q; i += m) dst[++ndst] = src[i];
  } else {
    // Down to q, never below the first place.
    for (int i = k; i >= q && i >= 1; i += m) dst[++ndst] = src[i];
  }
  std::size_t len = nsname > 0 ? static_cast<std::size_t>(nsname) : 0;
  if (len > sname.size()) len = sname.size();
  if (len > static_cast<std::size_t>(PSRNAM)) len = static_cast<std::size_t>(PSRNAM);
  dname.assign(static_cast<std::size_t>(PSRNAM), ' ');
  dname.replace(0, len, sname.substr(0, len));
  ndname = static_cast<int>(len);
  dstart = sstart;
  if (sflag) dflag = true;
}

}  // namespace hv
