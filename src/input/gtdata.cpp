/*
** The data-file dispatcher and the readers of the free layouts: free,
** freecomma, datevalue and datevaluecomma.
**
** gtfldt owns the value vector for one read: it fills it with the missing
** code, lets one reader fill it, counts the places up to the last value
** that is not missing, drops runs of zeros at the two ends of fixed-layout
** data, and reconciles the dates and the period found in the file with
** those of the spec.  Invariant: nothing is written beyond place nmax.
*/
#include "input/gtdata.h"

#include <array>
#include <cassert>
#include <string>

#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "records/serdsc.h"
#include "platform/units.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

const Kwtab& fmtnames() {
  static constexpr const Kwtab& t =
      kwtab<"1r", "2r", "1l", "2l", "cansim", "datevalue", "tarnosave", "cs", "zindo", "cansim2",
            "cs2", "2l2", "freecomma", "datevaluecomma", "free", "halvosave">;
  return t;
}

bool is_tessel(int k) {
  return (k >= FMT1R && k <= FMTCAN) || k == FMTCS || (k >= FMTCN2 && k <= FMT2L2);
}

bool is_cansim(int k) { return k == FMTCAN || k == FMTCS || k == FMTCN2 || k == FMTCS2; }

std::string_view trimmed(std::string_view s) {
  return s.substr(0, static_cast<std::size_t>(lentrm(s)));
}

// A year written with two digits, completed by the yr2000 switch.
int fullyr(int y) {
  if (y >= 0 && y <= 99) return y + (serdsc.yr2000 == 1 ? 2000 : 1900);
  return y;
}

// The "Check your input file and format." pair that closes several
// messages of the line readers.
void check_pair(std::string_view fname) {
  datmsg("(/,' ERROR:  Problem reading ',a,'.',/,'         Check your input file and format.',/)",
         fname);
}

void too_many(std::string_view fname) {
  datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        Too many observations in file.',/)",
         fname);
}

// Drop the runs of zeros at the two ends of x(1 .. nobs).  fwin and jwin
// are the trailing and leading windows (below 1: no trimming at that
// end); ndrop := the places dropped at the front.
void trim_zeros(double* x, int& nobs, int ncol, int fwin, int jwin, int& ndrop) {
  ndrop = 0;
  if (fwin >= 1 && nobs > 0) {
    int w = fwin * ncol;
    if (w > nobs) w = 1;
    const int lo = nobs - w < 1 ? 1 : nobs - w;
    int n = nobs;
    for (int i = nobs; i >= lo && fpeq(x[i], 0.0); --i) n = i - 1;
    nobs = n;
  }
  if (jwin >= 1 && nobs > 0) {
    int len = jwin >= 2 ? ncol * nobs : ncol;
    if (len > nobs) len = nobs;
    int run = 0;
    while (run < len && fpeq(x[run + 1], 0.0)) ++run;
    if (run > 0) {
      cpyvec(x + run, nobs - run, 1, x);
      nobs -= run;
      ndrop = run;
    }
  }
}

}  // namespace

bool follows(const Date& prev, int sp, const Date& found, Date& expect) {
  addate(prev, sp, 1, expect);
  if (sp <= 1) expect.period = prev.period;
  if (expect.year < prev.year) return false;
  return expect.year == found.year && expect.period == found.period;
}

bool datyr(std::string_view fname, int year) {
  if (yrokay(year)) return true;
  datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        The year of the first date, ',i0,"
         "', is not from ',i0,' to ',i0,'.',/)",
         fname, year, PYRMIN, PYRMAX);
  return false;
}

int dtfmt(std::string_view fmt) {
  const Kwtab& t = fmtnames();
  return fndnam(false, t.list, t.ptrs, 1, t.n, trimmed(fmt));
}

void gtfldt(int nmax, std::string_view fname, bool lfmt, std::string_view fmt, int zrmode, double* x,
            int& nobs, bool& lper, int& sp, bool& lname, std::string& sname, int& nsname,
            bool& ltitle, std::string& title, int& ntitle, int ndec, bool& lstart, Date& start,
            int ncol, const Date& spnbeg, const Date& spnend, bool lusr, bool& lok, bool& lok2) {
  assert(nmax >= 1 && ncol >= 1);
  const std::string_view fn = trimmed(fname);
  const std::string_view tmpl = trimmed(fmt);
  lok = true;
  nobs = 0;
  filldp(DNOTST, nmax, x);
  int unit = 0;
  // A data file that is also a file this run writes (its output, error or
  // log file, whatever it is called) would be overwritten before or while
  // it is read: refused before the first line about it reaches the output,
  // and named as an input, so that the output does not replace it either.
  if (uoutof(fn) >= 0) {
    uinput(fn);
    datmsg("(/,' ERROR: The data file ',a,' is also a file this run writes.',/,"
           "'        Give the series data in a file of its own.',/)",
           fn);
    lok = false;
    lok2 = false;
    return;
  }
  fopen(fn, "data", "OLD", unit, lok);
  if (!lok) {
    lok2 = lok2 && lok;
    return;
  }
  // The longest record of a valid data file: every value of the series on
  // one line, each in at most 32 characters with its separator.
  ulimit(unit, 32 * nmax + 80);

  int kfmt = lfmt ? dtfmt(tmpl) : FMTFRE;
  if (lfmt && !lper && lstart && kfmt != FMTZND) {
    sp = 12;
    lper = true;
  }

  Date fstart{};  // start date found in the file
  Date fend{};    // end date found in a fixed layout
  bool dated = false;
  switch (kfmt) {
    case 0: {
      const int st = rdfmt(unit, tmpl, arr(x + 1, nmax));
      if (st != FMT_OK && st != FMT_EOF) {
        datmsg("(/,' ERROR: Problem reading ',a,' using format=',a,';',/,"
               "'        the program expects a Fortran format.',/,"
               "'        Check your input file and format.',/)",
               fn, tmpl);
        lok = false;
      }
      break;
    }
    case FMTDTV:
    case FMTDVC:
      gtedit(nmax, fn, x, fstart, unit, nobs, ncol, sp, trimmed(sname), kfmt == FMTDVC, lok);
      dated = true;
      break;
    case FMTTSV:
    case FMTHSV:
      gttarnos(nmax, fn, x, fstart, unit, nobs, ncol, sp, trimmed(sname), lok);
      dated = true;
      break;
    case FMTZND:
      if (lusr) {
        inpter(PERRNP, lexst.cpos, "Cannot use the zindo format to read in user-defined regressors.");
        lok = false;
        break;
      }
      {
        int zsp = sp;
        gtzndo(nmax, fn, x, fstart, unit, nobs, zsp, ltitle, title, ntitle, lname, sname, nsname,
               lok);
        if (!lok) break;
        if (lper && zsp != sp) {
          datmsg("(/,' ERROR: Seasonal period given in series spec does not match seasonal period',"
                 "/,'        of series as defined in ',a,'.',/)",
                 fn);
          lok = false;
          break;
        }
        sp = zsp;
        lper = true;
      }
      dated = true;
      break;
    case FMTFRC:
      gtfrcm(nmax, fn, x, unit, nobs, lok);
      break;
    case FMTFRE:
      gtfree(nmax, fn, x, unit, sp, nobs, lper, lstart, lok);
      break;
    default:  // the fixed moving-average layouts
      if (!lname) {
        inpter(PERRNP, lexst.cpos, " ***Must have series name to use Tessel format***");
        lok = false;
      }
      if (lusr) {
        inpter(PERRNP, lexst.cpos, "Cannot use Tessel formats to read in user-defined regressors.");
        lok = false;
      }
      if (sp != 4 && sp != 12) {
        inpter(PERRNP, lexst.cpos, "Can only use Tessel formats to read monthly or quarterly data.");
        lok = false;
      }
      if (!lok) break;
      gttesseld(nmax, sp, ndec, kfmt, unit, fstart, fend, nobs, x, sname, fn, lok);
      dated = true;
      break;
  }

  if (ulongrec(unit) > 0) {
    // The reader stopped at a record longer than any a valid file holds,
    // without reading the rest of it.
    datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        A record is longer than ',i0,"
           "' characters, the limit of this format.',/)",
           fn, ulongrec(unit));
    lok = false;
  }
  if (lok) {
    trmmsv(x, nmax, nobs);
    // Zero trimming of the fixed layouts and of templates.
    if (lfmt && (kfmt == 0 || is_tessel(kfmt)) && (zrmode == 0 || zrmode == 1)) {
      const bool qcan = sp == 4 && is_cansim(kfmt);
      int fwin = 0, jwin = 0;
      if (zrmode == 0) {
        fwin = sp == 4 ? (qcan ? 15 : 7) : 2 * sp - 1;
        jwin = sp == 4 ? (qcan ? 16 : 8) : 2 * sp;
      } else {
        Date dend = fend;
        if (kfmt == 0) addate(start, sp, nobs, dend);
        const Date dbeg = (kfmt == 0 || lstart) ? start : fstart;
        int n = 0;
        dtdiff(dend, spnend, sp, n);
        fwin = n - 1;
        dtdiff(spnbeg, dbeg, sp, jwin);
      }
      int ndrop = 0;
      trim_zeros(x, nobs, ncol, fwin, jwin, ndrop);
      if (ndrop > 0 && is_tessel(kfmt)) addate(fstart, sp, ndrop, fstart);
    }
    // The formats that carry dates: the file's start against the spec's.
    if (dated) {
      // An empty file has no start of its own to compare: it is reported
      // as empty below.
      if (lstart && nobs > 0) {
        int n = 0;
        dtdiff(start, fstart, sp, n);
        if (n != 0) {
          datmsg("(/,' ERROR: Starting date in series spec does not match starting date of series',"
                 "/,'        as defined in ',a,'.',/)",
                 fn);
          lok = false;
        }
      }
      lstart = true;
      start = fstart;
      lper = true;
    }
    if (lok && nobs == 0) {
      datmsg("(/,' ERROR: Input series is empty.',/)");
      lok = false;
    }
  }
  if (!lok) nobs = 0;
  lok2 = lok2 && lok;
  fclose(unit);
}

void gtfree(int nmax, std::string_view fname, double* x, int unit, int& sp, int& nobs, bool& lper,
            bool lstart, bool& lok) {
  lok = true;
  if (!lper && lstart) {
    sp = 12;
    lper = true;
  }
  const int st = rdlst(unit, arr(x + 1, nmax));
  if (st != FMT_OK && st != FMT_EOF) {
    datmsg("(/,' ERROR: Problem reading, ',a,'.',/,"
           "'        Check that file has only correctly formatted real numbers.',/)",
           fname);
    nobs = 0;
    lok = false;
  }
}

void gtfrcm(int nmax, std::string_view fname, double* x, int unit, int& nobs, bool& lok) {
  constexpr int LINEMX = 133;
  lok = true;
  nobs = 0;
  std::string rec;
  int nline = 1;
  int nval = 0;  // values stored
  for (;; ++nline) {
    if (urdrec(unit, rec, LINEMX) != FMT_OK) return;  // the end of the file
    int n = 0;
    cma2pt(rec, n);
    if (n == 0) {
      datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        No observations found in line ',i3,"
             "'.',/,'        Only use format=\"freecomma\" when there are commas in data file.',/)",
             fname, nline);
      lok = false;
      return;
    }
    // The commas are decimal commas: the values on the line are its
    // blank-separated fields, a value written without a comma among them.
    n = 0;
    for (std::size_t i = 0; i < rec.size(); ++i)
      if (rec[i] != ' ' && rec[i] != '\t' && (i == 0 || rec[i - 1] == ' ' || rec[i - 1] == '\t')) ++n;
    if (nval + n > nmax) break;
    const int st = rdintl(rec, arr(x + nval + 1, n));
    if (st != FMT_OK) {
      check_pair(fname);
      nobs = 0;
      lok = false;
      return;
    }
    nval += n;
    if (nval >= nmax) break;
  }
  too_many(fname);
  check_pair(fname);
  nobs = 0;
  lok = false;
}

void gtedit(int nmax, std::string_view fname, double* x, Date& start, int unit, int& nobs, int ncol,
            int sp, std::string_view sname, bool lcomma, bool& lok) {
  constexpr int LINEMX = 1000;
  assert(ncol >= 1 && sp >= 1);
  lok = true;
  nobs = 0;
  std::string rec;
  Date prev;  // the date of the line before
  int c = 1;      // next free place
  for (int nline = 0;; ++nline) {
    if (c + ncol - 1 > nmax) {
      too_many(fname);
      check_pair(fname);
      lok = false;
      return;
    }
    int year = 0, per = 0;
    int st;
    if (lcomma) {
      do {
        st = urdrec(unit, rec, LINEMX);
      } while (st == FMT_OK && lentrm(rec) == 0);
      if (st != FMT_OK) return;  // the end of the file
      int n = 0;
      cma2pt(rec, n);
      st = rdintl(rec, year, per, arr(x + c, ncol));
      if (st == FMT_EOF) st = FMT_BADVALUE;  // a line too short for its values
    } else {
      st = rdlst(unit, year, per, arr(x + c, ncol));
      if (st == FMT_EOF) return;
    }
    if (st != FMT_OK) {
      check_pair(fname);
      lok = false;
      return;
    }
    year = fullyr(year);
    if (nline == 0) {
      // The start comes from the file: its period must be one of the year.
      if (per < 1 || per > sp) {
        datmsg("(/,' ERROR: Problem reading ',a,'.',/,"
               "'        Period of the first date is not between 1 and ',i0,'.',/)",
               fname, sp);
        lok = false;
        return;
      }
      if (!datyr(fname, year)) {
        lok = false;
        return;
      }
      start = {year, per};
    } else {
      Date e;
      if (!follows(prev, sp, {year, per}, e)) {
        datmsg("(' ERROR: Expected to find observation ',i4,':',i2,' of series ',a,/,"
               "'        not ',i4,':',i2,'.  Check input file and format.')",
               e.year, e.period, sname, year, per);
        lok = false;
        return;
      }
    }
    prev = {year, per};
    c += ncol;
  }
}

}  // namespace hv
