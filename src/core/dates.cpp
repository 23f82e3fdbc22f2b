/*
** Calendar arithmetic (contracts in dates.h).
**
** Period counts are formed in 64-bit arithmetic, so that a large year read
** from a specification cannot overflow year * sp; results that fit an int
** are exact.
*/
#include "core/dates.h"

#include <cassert>
#include <span>

#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kOtlCodes = "AOLSTCSORpMV";

// Write the label of date at str(ipos) on and advance ipos past it.  The
// year and a non-monthly period go through itoc, which refuses a text that
// does not fit (message, abend); the point and the month letters are
// written only as far as str reaches (callers give room for them).
void putlbl(const Date& date, int sp, std::string& str, int& ipos) {
  itoc(date.year, str, ipos);
  if (runctl.errflg || sp <= 1) return;
  int size = static_cast<int>(str.size());
  assert(ipos <= size);
  if (ipos <= size) str[ipos++ - 1] = '.';
  if (sp == 12 && date.period >= 1 && date.period <= 12) {
    assert(ipos + 2 <= size);
    for (int k = 0; k < 3 && ipos <= size; ++k)
      str[ipos++ - 1] = kMonths[static_cast<std::size_t>(3 * (date.period - 1) + k)];
  } else {
    // A monthly period outside 1 .. 12 is the caller's fault; its number is
    // written in place of a month name.
    assert(sp != 12);
    itoc(date.period, str, ipos);
  }
}

}  // namespace

void addate(const Date& date, int sp, int n, Date& newdate) {
  if (sp <= 1) {
    newdate.year = static_cast<int>(static_cast<long long>(date.year) + n);
    newdate.period = 0;
    return;
  }
  long long t = static_cast<long long>(date.year) * sp + date.period + n;
  long long y = t / sp;  // truncated toward zero
  long long p = t - y * sp;
  if (p <= 0) {
    --y;
    p += sp;
  }
  newdate.year = static_cast<int>(y);
  newdate.period = static_cast<int>(p);
}

void dtdiff(const Date& date1, const Date& date2, int sp, int& n) {
  if (sp <= 1) {
    n = static_cast<int>(static_cast<long long>(date1.year) - date2.year);
    return;
  }
  long long d = static_cast<long long>(sp) * (static_cast<long long>(date1.year) - date2.year) +
                date1.period - date2.period;
  n = static_cast<int>(d);
}

bool inspan(const Date& begdate, int nobs, const Date& date, int n, int sp) {
  int d = 0;
  dtdiff(date, begdate, sp, d);
  if (d < 0) return false;
  return n > 0 && static_cast<long long>(d) + n <= nobs;
}

bool dtokay(const Date& date, int sp) {
  if (sp > 1 && (date.period < 1 || date.period > sp)) return false;
  return date.year >= 0;
}

void datlbl(const Date& date, int sp, std::string& str, int& nchr) {
  int ipos = 1;
  putlbl(date, sp, str, ipos);
  nchr = runctl.errflg ? 0 : ipos - 1;
}

/*
** wrtotl: the name of an outlier.
**   itype  in  kind 1 .. 6 (AO LS TC SO Rp MV)
**   iobs   in  observation of the outlier (of a ramp, its start)
**   iobs2  in  last observation of a ramp (read for itype 5 only)
**   begdate, sp in: the span start and the periods per year
**   str    out the name, blank-filled; nchr out its length
** The label of observation iobs goes from str(3) on, for a ramp followed by
** '-' and the label of iobs2; the rest of str is blanked; the kind's code
** fills str(1 .. 2).  A label that does not fit fails through itoc.  An
** itype outside 1 .. 6 writes the invalid-type message with the label text
** built so far and calls abend.
*/
void wrtotl(int itype, int iobs, int iobs2, const Date& begdate, int sp, std::string& str,
            int& nchr) {
  Date d;
  addate(begdate, sp, iobs - 1, d);
  int ipos = 3;
  putlbl(d, sp, str, ipos);
  if (runctl.errflg) return;
  if (itype == 5) {
    int size = static_cast<int>(str.size());
    assert(ipos <= size);
    if (ipos <= size) str[ipos++ - 1] = '-';
    addate(begdate, sp, iobs2 - 1, d);
    putlbl(d, sp, str, ipos);
    if (runctl.errflg) return;
  }
  nchr = ipos - 1;
  fillch(' ', static_cast<int>(str.size()) - nchr,
         std::span<char>(str).subspan(static_cast<std::size_t>(nchr)));
  if (itype >= 1 && itype <= 6) {
    str[0] = kOtlCodes[static_cast<std::size_t>(2 * (itype - 1))];
    str[1] = kOtlCodes[static_cast<std::size_t>(2 * (itype - 1) + 1)];
    return;
  }
  std::string_view built = std::string_view(str).substr(2, static_cast<std::size_t>(nchr - 2));
  errhdr();
  wrtfmt(filpool.scrunt, "(/,' ERROR: Invalid outlier type,',i5,', ',a,'.')", itype, built);
  wrtfmt(iounit.errunt, "(/,' ERROR: Invalid outlier type,',i5,', ',a,'.')", itype, built);
  abend();
}

}  // namespace hv
