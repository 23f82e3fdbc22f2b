/*
** The zindo layout: a file that carries its own title, length, start date
** and seasonal period ahead of its values, all in free (list-directed)
** form, each of the three parts starting on a new line.
**
** The header is outside input like any data: the period must be one the
** program accepts (1 .. PSP) and the start period one of its year, else
** the file is refused before any value is read.
*/
#include <string>

#include "hvlimits.h"
#include "input/gtdata.h"
#include "records/serdsc.h"
#include "core/txtutl.h"

namespace hv {

namespace {

constexpr int ZTTLEN = 80;  // characters of the title item
constexpr int ZNMLEN = 16;  // characters of a name taken from the title

void read_error(std::string_view fname) {
  datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        Check your input file and format.',/)",
         fname);
}

void end_error(std::string_view fname) {
  datmsg("(/,' ERROR: End of file encountered while reading ',a,'.',/,"
         "'        Check your input file and format.',/)",
         fname);
}

// The message of a read status other than FMT_OK.
void status_error(int st, std::string_view fname) {
  if (st == FMT_EOF)
    end_error(fname);
  else
    read_error(fname);
}

}  // namespace

// gtzndo: read the zindo file open on unit.
//   nmax    in      places of x
//   fname   in      file name, for the messages
//   x       out     x(1 .. nobs) the values
//   start   out     start date of the file
//   nobs    out     number of values (0 on failure)
//   sp      out     period of the file
//   ltitle, title, ntitle  in/out  the title item becomes the title when
//                   none is known (cut to title's size)
//   lname, sname, nsname   in/out  its first word (at most 16 characters)
//                   becomes the name when none is known
//   lok     out     false after a message
void gtzndo(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs, int& sp,
            bool& ltitle, std::string& title, int& ntitle, bool& lname, std::string& sname,
            int& nsname, bool& lok) {
  lok = false;
  nobs = 0;
  std::string ttl(ZTTLEN, ' ');
  int st = rdlst(unit, ttl);
  if (st != FMT_OK) {
    status_error(st, fname);
    return;
  }
  if (!ltitle) {
    int n = lentrm(ttl);
    if (n > static_cast<int>(title.size())) n = static_cast<int>(title.size());
    if (n > 0) title.replace(0, static_cast<std::size_t>(n), ttl, 0, static_cast<std::size_t>(n));
    ntitle = n;
    ltitle = true;
  }
  if (!lname) {
    const std::size_t p = ttl.find(' ');  // 0-based position of the first blank
    if (p != std::string::npos && p >= 1) {
      std::size_t n = p < ZNMLEN ? p : ZNMLEN;
      if (n > sname.size()) n = sname.size();
      sname.replace(0, n, ttl, 0, n);
      nsname = static_cast<int>(n);
      lname = true;
    }
  }

  int n = 0, year = 0, per = 0, fsp = 0;
  st = rdlst(unit, n, year, per, fsp);
  if (st != FMT_OK) {
    status_error(st, fname);
    return;
  }
  if (fsp < 1 || fsp > PSP) {
    datmsg("(/,' ERROR: Problem reading ',a,'.',/,"
           "'        Seasonal period of the series must be between 1 and ',i0,'.',/)",
           fname, PSP);
    return;
  }
  if (per < 1 || per > fsp) {
    datmsg("(/,' ERROR: Problem reading ',a,'.',/,"
           "'        Starting period of the series must be between 1 and ',i0,'.',/)",
           fname, fsp);
    return;
  }
  if (year >= 0 && year <= 99) year += serdsc.yr2000 == 1 ? 2000 : 1900;
  if (n > nmax) {
    datmsg("(/,' ERROR: Problem reading , ',a,'.'/,'        Too many observations in file.',/)",
           fname);
    return;
  }
  if (n > 0) {
    st = rdlst(unit, arr(x + 1, n));
    if (st != FMT_OK) {
      status_error(st, fname);
      return;
    }
  }
  if (!datyr(fname, year)) return;
  start = {year, per};
  sp = fsp;
  nobs = n < 0 ? 0 : n;
  lok = true;
}

}  // namespace hv
