/*
** Readers of series data files: the dispatcher gtfldt, which opens a data
** file and reads it by the format keyword or a user's template, and the
** readers of the single layouts.
**
** Values go into a vector of nmax places (pointer to slot 0, x[1] first)
** filled first with the missing code DNOTST; files of several columns are
** stored row by row, value j of date t at place (t - 1) * ncol + j.  A
** reader never writes beyond place nmax: a file that holds more values is
** refused.  A data file is outside input like the specification itself,
** so every date, period and count taken from it is checked before use.
**
** Failures are written on the screen and then in the error file, and set
** the reader's lok false; none ends the run.  The two-digit years of the
** dated layouts are completed by serdsc.yr2000.
*/
#pragma once

#include <string>
#include <string_view>

#include "platform/fmtio.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

// Format keywords, numbered as the dispatcher's table.
inline constexpr int FMT1R = 1, FMT2R = 2, FMT1L = 3, FMT2L = 4, FMTCAN = 5, FMTDTV = 6,
                     FMTTSV = 7, FMTCS = 8, FMTZND = 9, FMTCN2 = 10, FMTCS2 = 11, FMT2L2 = 12,
                     FMTFRC = 13, FMTDVC = 14, FMTFRE = 15, FMTHSV = 16;
inline constexpr int NDTFMT = 16;

// The number of the format keyword fmt (whole, ignoring case), 0 when it
// is none (a template).
int dtfmt(std::string_view fmt);

// gtfldt: open the data file fname and read it.
//   nmax           in      places of x
//   fname          in      file name (trimmed length used)
//   lfmt, fmt      in      a format was given, and its text (keyword or template)
//   zrmode         in      zero trimming: 0 yes, 1 span, 2 no
//   x              out     the values
//   nobs           out     places read (after zero trimming)
//   lper, sp       in/out  the period is known, and the period
//   lname, sname, nsname    in/out  a name is known, the name (64), its length
//   ltitle, title, ntitle   in/out  a title is known, the title, its length
//   ndec           in      implied decimals of the fixed layouts (0 .. 9)
//   lstart, start  in/out  the start is known, and the start
//   ncol           in      values per date
//   spnbeg, spnend in      the span (for zrmode 1)
//   lusr           in      the file holds user-defined regressors
//   lok            out     the file was read without error and is not empty
//   lok2           in/out  and-ed with lok
// The file is closed on return when it was opened.
void gtfldt(int nmax, std::string_view fname, bool lfmt, std::string_view fmt, int zrmode, double* x,
            int& nobs, bool& lper, int& sp, bool& lname, std::string& sname, int& nsname,
            bool& ltitle, std::string& title, int& ntitle, int ndec, bool& lstart, Date& start,
            int ncol, const Date& spnbeg, const Date& spnend, bool lusr, bool& lok, bool& lok2);

// The readers of one layout, on the file already open on unit.  On failure
// nobs is 0 and lok false; on success the caller counts the places.
//   gtfree   values separated by blanks, commas or line ends; values
//            beyond nmax are ignored; lper and sp as gtfldt
//   gtfrcm   values with decimal commas, line by line
//   gtedit   a date and ncol values a line; start := the first date;
//            lcomma: decimal commas
//   gtzndo   title, then count, start year and period, period of the
//            file, then the values; fills the title and the name when not
//            known; sp := the file's period
void gtfree(int nmax, std::string_view fname, double* x, int unit, int& sp, int& nobs, bool& lper,
            bool lstart, bool& lok);
void gtfrcm(int nmax, std::string_view fname, double* x, int unit, int& nobs, bool& lok);
void gtedit(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs, int ncol,
            int sp, std::string_view sname, bool lcomma, bool& lok);
void gtzndo(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs, int& sp,
            bool& ltitle, std::string& title, int& ntitle, bool& lname, std::string& sname,
            int& nsname, bool& lok);

// gttesseld: read the records of series sname in the fixed layout ifmt
// (FMT1R .. FMT2L2) from the file open on unit.
//   nmax    in   places of x (x holds DNOTST everywhere on entry)
//   sp      in   4 or 12
//   d       in   implied decimals of the value fields, 0 .. 9
//   ifmt    in   the layout's keyword number
//   start, end  out  the first date found and (the last record's year, sp)
//   nobs    out  values placed (0 on failure)
//   x       out  x(1 .. nobs)
//   sname   in   series name; its first 6 or 8 characters (blank-padded)
//                are compared with the records' name fields
//   fname   in   file name, for the messages
//   lok     out  false after a message
void gttesseld(int nmax, int sp, int d, int ifmt, int unit, Date& start, Date& end, int& nobs,
               double* x, std::string_view sname, std::string_view fname, bool& lok);

// gttarnos: read the save-layout file open on unit: two header lines, then
// a date code (year * 100 + period) and ncol values an observation.
//   nmax    in      places of x
//   fname   in      file name, for the messages
//   x       in/out  x(1 .. nobs) the values, row by row
//   start   out     the date of the first observation
//   nobs    out     places filled (0 on failure)
//   ncol    in      values per observation, 1 .. PUREG
//   sp      in      periods a year
//   sname   in      series name, for the messages
//   lok     out     false after a message
void gttarnos(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs,
              int ncol, int sp, std::string_view sname, bool& lok);

// follows: the date-sequence check of the dated readers.  expect := the
// date after prev (addate); true when found is that date.  The period of
// an annual file's lines is the one its first line carries.  A year at the
// end of the int range has no date after it: nothing follows it.
bool follows(const Date& prev, int sp, const Date& found, Date& expect);

// cpspan: copy a part of the series src into dst, as the transform spec
// does to take one prior-adjustment series out of what was read.
//   dst, ndst       out  the values dst(1 .. ndst)
//   dname, ndname   out  the name (blank-padded to PSRNAM), its length
//   dstart          out  the start date
//   dflag           in/out  set when sflag is set, never cleared
//   m               in   the step between the places copied, not 0
//   src, q          in   the values and the last place that may be copied
//   sstart          in   the start date of src
//   sname, nsname   in   the name and its length
//   k               in   the first place; k <= 0 copies src(1 .. q)
//   sflag           in
// For m > 0 the places k, k + m, ... up to q are copied; for m < 0 those
// down to q.  ndst is 0 when k already lies beyond q.  dst must hold as
// many values as are copied (at most q).
void cpspan(double* dst, int& ndst, std::string& dname, int& ndname, Date& dstart, bool& dflag,
            int m, const double* src, int q, const Date& sstart, std::string_view sname,
            int nsname, int k, bool sflag);

// datyr: true when year, the year of the first date of the data file
// fname, is one a date may have; else the message is written (datmsg).
bool datyr(std::string_view fname, int year);

// datmsg: write a data-file message, the formatted write of tmpl with the
// items, on the screen and then (after the re-run heading) in the error
// file.
template <class... T>
void datmsg(std::string_view tmpl, const T&... items) {
  wrtfmt(filpool.scrunt, tmpl, items...);
  if (iounit.errunt > 0 && iounit.errunt != filpool.scrunt) {
    errhdr();
    wrtfmt(iounit.errunt, tmpl, items...);
  }
}

}  // namespace hv
