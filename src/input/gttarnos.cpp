/*
** The save-file layout read back as series data: a header line, a line of
** dashes, then one observation a line, a date code (year * 100 + period)
** and ncol values, in free form.
**
** Invariants: the first date code's period must be one of the year, as
** every later code must follow the one before it; an observation is
** placed only when all of its values fit in the vector.
*/
#include <array>
#include <cassert>
#include <string>

#include "input/gtdata.h"
#include "records/optrec.h"
#include "platform/units.h"

namespace hv {

namespace {

void read_error(std::string_view fname) {
  datmsg("(/,' ERROR: Problem reading , ',a,'.'/,'        Check your input file and format.',/)",
         fname);
}

}  // namespace

void gttarnos(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs,
              int ncol, int sp, std::string_view sname, bool& lok) {
  assert(ncol >= 1 && ncol <= PUREG && sp >= 1);
  lok = false;
  nobs = 0;
  std::string rec;
  for (int i = 0; i < 2; ++i) {
    if (urdrec(unit, rec) != FMT_OK) {
      read_error(fname);
      return;
    }
  }
  std::array<double, PUREG + 1> row{};
  int c = 1;
  Date prev;  // the date of the observation before
  for (bool first = true;; first = false) {
    int code = 0;
    const int st = rdlst(unit, code, arr(row.data() + 1, ncol));
    if (st == FMT_EOF) break;
    if (st != FMT_OK) {
      read_error(fname);
      nobs = 0;
      return;
    }
    if (c + ncol - 1 > nmax) {
      datmsg("(/,' ERROR: Problem reading , ',a,'.',/,'        Too many observations in file.',/)",
             fname);
      nobs = 0;
      return;
    }
    const int year = code / 100;
    const int per = code - 100 * year;
    if (first) {
      if (per < 1 || per > sp) {
        datmsg("(/,' ERROR: Problem reading , ',a,'.',/,"
               "'        Period of the first date is not between 1 and ',i0,'.',/)",
               fname, sp);
        return;
      }
      if (!datyr(fname, year)) return;
      start = {year, per};
    } else {
      Date e;
      if (!follows(prev, sp, {year, per}, e)) {
        datmsg("(' ERROR: Expected to find observation ',i4,':',i2,' of series ',a,/,"
               "'        not ',i4,':',i2,'.  Check input file and ','format.',/)",
               e.year, e.period, sname, year, per);
        nobs = 0;
        return;
      }
    }
    prev = {year, per};
    for (int j = 1; j <= ncol; ++j) x[c + j - 1] = row[static_cast<std::size_t>(j)];
    c += ncol;
  }
  nobs = c - 1;
  lok = true;
}

}  // namespace hv
