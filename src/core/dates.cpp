/*
** Calendar arithmetic (contracts in dates.h).
**
** Period counts are formed in 64-bit arithmetic, so that a large year read
** from a specification cannot overflow year * sp; results that fit an int
** are exact.
*/
#include "core/dates.h"

#include <limits>
#include <span>
#include <string>

#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kOtlCodes = "AOLSTCSORpMV";
// kMonths as a packed list of twelve names, for fndnam.
constexpr int MONPTR[13] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37};
constexpr std::string_view MONTHS = kMonths;

// Write the label of date at str(ipos) on and advance ipos past it, as
// datlbl describes: the year and a period number go through itoc, which
// refuses a text that does not fit (message, abend); the point and the
// month letters are written only as far as str reaches.
void putlbl(const Date& date, int sp, std::string& str, int& ipos) {
  itoc(date.year, str, ipos);
  if (runctl.errflg || sp <= 1) return;
  const int size = static_cast<int>(str.size());
  if (ipos <= size) str[ipos++ - 1] = '.';
  if (sp == 12 && date.period >= 1 && date.period <= 12) {
    for (int k = 0; k < 3 && ipos <= size; ++k)
      str[ipos++ - 1] = kMonths[static_cast<std::size_t>(3 * (date.period - 1) + k)];
  } else {
    itoc(date.period, str, ipos);
  }
}

}  // namespace

namespace {

// v as an int, or the nearest int; ok := whether it fitted.
int narrow(long long v, bool& ok) {
  ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  if (ok) return static_cast<int>(v);
  return v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

}  // namespace

bool addate(const Date& date, int sp, int n, Date& newdate) {
  bool ok = true;
  if (sp <= 1) {
    newdate.year = narrow(static_cast<long long>(date.year) + n, ok);
    newdate.period = 0;
    return ok;
  }
  long long t = static_cast<long long>(date.year) * sp + date.period + n;
  long long y = t / sp;  // truncated toward zero
  long long p = t - y * sp;
  if (p <= 0) {
    --y;
    p += sp;
  }
  newdate.year = narrow(y, ok);
  newdate.period = static_cast<int>(p);
  return ok;
}

bool dtdiff(const Date& date1, const Date& date2, int sp, int& n) {
  bool ok = true;
  if (sp <= 1) {
    n = narrow(static_cast<long long>(date1.year) - date2.year, ok);
    return ok;
  }
  long long d = static_cast<long long>(sp) * (static_cast<long long>(date1.year) - date2.year) +
                date1.period - date2.period;
  n = narrow(d, ok);
  return ok;
}

bool inspan(const Date& begdate, int nobs, const Date& date, int n, int sp) {
  int d = 0;
  if (!dtdiff(date, begdate, sp, d) || d < 0) return false;
  return n > 0 && static_cast<long long>(d) + n <= nobs;
}

bool dtokay(const Date& date, int sp) {
  if (sp > 1 && (date.period < 1 || date.period > sp)) return false;
  // Year 0 stands for the year of the series' end in the fixed-period form
  // of a span (modelspan=(,0.12)).
  return date.year == 0 || yrokay(date.year);
}

void datlbl(const Date& date, int sp, std::string& str, int& nchr) {
  int ipos = 1;
  putlbl(date, sp, str, ipos);
  nchr = runctl.errflg ? 0 : ipos - 1;
}

void wrtotl(int itype, int iobs, int iobs2, const Date& begdate, int sp, std::string& str,
            int& nchr) {
  Date d;
  addate(begdate, sp, iobs - 1, d);
  int ipos = 3;
  putlbl(d, sp, str, ipos);
  if (runctl.errflg) return;
  if (itype == 5) {
    if (ipos <= static_cast<int>(str.size())) str[ipos++ - 1] = '-';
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

void ctodat(std::string_view text, int sp, int& ipos, Date& date, bool& lok, int len) {
  const int last = len < static_cast<int>(text.size()) ? len : static_cast<int>(text.size());
  const int start = ipos;
  lok = true;
  int p = ipos;
  Date d{ctoi(text, p, last), 0};
  if (p == start) {
    // No year: not a date (a NAME or a QUOTE read as a date).
    date = {0, 0};
    lok = false;
    return;
  }
  if (p <= last && text[static_cast<std::size_t>(p - 1)] == '.') {
    ++p;
    const int q = p;
    int per = ctoi(text, p, last);
    if (p != q) {
      d.period = per;
    } else {
      int idx = 0;
      if (p + 2 <= last)
        idx = fndnam(false, MONTHS, MONPTR, 1, 12, text.substr(static_cast<std::size_t>(p - 1), 3));
      if (idx == 0 || sp != 12) {
        ipos = start;
        lok = false;
        date = d;
        return;
      }
      d.period = idx;
      p += 3;
    }
  }
  date = d;
  if (!dtokay(d, sp)) {
    ipos = start;
    lok = false;
    return;
  }
  ipos = p;
}

void cvrerr(std::string_view name, const Date& beg, int nobs, std::string_view name2,
            const Date& beg2, int nobs2, int sp) {
  int d = 0;
  dtdiff(beg2, beg, sp, d);
  std::string l1(10, ' '), l2(10, ' ');
  int n1 = 0, n2 = 0;
  // Both units get the record; the error file its re-run heading first.
  auto both = [](std::string_view tmpl, std::string_view a, std::string_view b, std::string_view c,
                 std::string_view e) {
    wrtfmt(filpool.scrunt, tmpl, a, b, c, e);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, tmpl, a, b, c, e);
    }
  };
  auto label = [&](const Date& dt, std::string& s, int& k) {
    datlbl(dt, sp, s, k);
    return std::string_view(s).substr(0, static_cast<std::size_t>(k > 0 ? k : 0));
  };
  if (d < 0) {
    std::string_view a = label(beg2, l1, n1);
    std::string_view b = label(beg, l2, n2);
    if (runctl.errflg) return;
    both("(' ERROR: ',a,' start date, ',a,', must begin on or after ',/,'        ',a,' start date, ',a,'.',/)",
         name2, a, name, b);
  }
  bool late = nobs - d < nobs2;
  if (late) {
    Date e2, e1;
    addate(beg2, sp, nobs2 - 1, e2);
    addate(beg, sp, nobs - 1, e1);
    std::string_view a = label(e2, l1, n1);
    std::string_view b = label(e1, l2, n2);
    if (runctl.errflg) return;
    both("(' ERROR: ',a,' end date, ',a,', must end on or before ',/,        '        ',a,' end date, ',a,'.',/)",
         name2, a, name, b);
  } else if (nobs2 <= 0) {
    Date e2;
    addate(beg2, sp, nobs2 - 1, e2);
    std::string_view a = label(e2, l1, n1);
    std::string_view b = label(beg2, l2, n2);
    if (runctl.errflg) return;
    // The template has one text fewer than the others: the third item is
    // the start date.
    wrtfmt(filpool.scrunt,
           "(' ERROR: ',a,' end date, ',a,', must end after ',/,               '        its own start date, ',a,'.',/)",
           name2, a, b);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt,
             "(' ERROR: ',a,' end date, ',a,', must end after ',/,               '        its own start date, ',a,'.',/)",
             name2, a, b);
    }
  }
}

}  // namespace hv
