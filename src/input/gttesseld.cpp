/*
** The Tessel fixed-column layouts: one record (one or two lines) holds one
** year of one series (three years for the cansim layouts of quarterly
** data) with the series name and the year, so that one file can hold many
** series; the records of the series asked for are read in turn.
**
** Invariants: a record is read into a buffer of its own and placed in the
** value vector only once it is accepted and fits, so the vector never
** receives more than nmax values and no record of another series is left
** behind in it.
*/
#include <array>
#include <cassert>
#include <string>

#include "input/gtdata.h"
#include "records/serdsc.h"

namespace hv {

namespace {

constexpr int RECMAX = 12;  // values of one record

// The layout of keyword ifmt for sp with d implied decimals.
std::string layout(int ifmt, int sp, int d) {
  const bool q = sp == 4;
  switch (ifmt) {
    case FMT1R:
      return q ? fmtstr("('(4(12x,f6.',i1,'),i2,a6)')", d) : fmtstr("('(12f6.',i1,',i2,a6)')", d);
    case FMT2R:
      return q ? fmtstr("('(4f12.',i1,',24x,i2,a6)')", d)
               : fmtstr("('(6f12.',i1,',/,6f12.',i1,',i2,a6)')", d, d);
    case FMT1L:
      return q ? fmtstr("('(a6,i2,4(12x,f6.',i1,'))')", d) : fmtstr("('(a6,i2,12f6.',i1,')')", d);
    case FMT2L:
      return q ? fmtstr("('(a6,i2,4f12.',i1,')')", d)
               : fmtstr("('(a6,i2,6f12.',i1,',/,8x,6f12.',i1,')')", d, d);
    case FMT2L2:
      return q ? fmtstr("('(a8,i4,4f11.',i1,',2x)')", d)
               : fmtstr("('(a8,i4,6f11.',i1,',2x,/,12x,6f11.',i1,',2x)')", d, d);
    case FMTCAN:
    case FMTCS:
      return fmtstr("('(a8,i2,10x,12e16.10,18x)')");
    default:  // FMTCN2, FMTCS2
      return fmtstr("('(a8,i4,12x,12e16.10,13x)')");
  }
}

}  // namespace

void gttesseld(int nmax, int sp, int d, int ifmt, int unit, Date& start, Date& end, int& nobs,
               double* x, std::string_view sname, std::string_view fname, bool& lok) {
  assert(sp == 4 || sp == 12);
  assert(d >= 0 && d <= 9);
  const bool cansim = ifmt == FMTCAN || ifmt == FMTCS || ifmt == FMTCN2 || ifmt == FMTCS2;
  const bool rfirst = ifmt == FMT1R || ifmt == FMT2R;  // values before year and name
  const bool yr4 = ifmt == FMTCN2 || ifmt == FMTCS2 || ifmt == FMT2L2;
  const int k = cansim ? RECMAX : sp;
  const int y = cansim ? RECMAX / sp : 1;
  const std::size_t w = (ifmt >= FMT1R && ifmt <= FMT2L) ? 6 : 8;
  const std::string tmpl = layout(ifmt, sp, d);

  std::string key(w, ' ');
  for (std::size_t i = 0; i < w && i < sname.size(); ++i) key[i] = sname[i];

  std::string name(w, ' ');
  std::array<double, RECMAX + 1> row{};
  lok = false;
  nobs = 0;
  bool found = false;
  int expect = 0;
  int c = 1;  // first place of the next record's window
  for (;;) {
    int year = 0;
    const int st = rfirst ? rdfmt(unit, tmpl, arr(row.data() + 1, k), year, name)
                          : rdfmt(unit, tmpl, name, year, arr(row.data() + 1, k));
    if (st == FMT_EOF) break;
    if (st != FMT_OK) {
      datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        Check input file and format.',/)",
             fname);
      nobs = 0;
      return;
    }
    if (!yr4) year += (serdsc.yr2000 == 1 && year <= 45) ? 2000 : 1900;
    if (name != key) {
      if (found) break;  // the series ends at the first record of another
      continue;
    }
    if (!found) {
      if (!datyr(fname, year)) {
        nobs = 0;
        return;
      }
      found = true;
      start = {year, 1};
      expect = year;
    } else {
      expect += y;
      if (year != expect) {
        datmsg("(' ERROR: Expected to find year ',i4,' of series ',a,' not ',i4,'.',/,"
               "'        Check input file and format.',/)",
               expect, key, year);
        nobs = 0;
        return;
      }
    }
    if (c + k - 1 > nmax) {
      datmsg("(/,' ERROR: Problem reading ',a,'.',/,'        Too many observations in file.',/)",
             fname);
      nobs = 0;
      return;
    }
    for (int i = 1; i <= k; ++i) x[c + i - 1] = row[static_cast<std::size_t>(i)];
    c += k;
    nobs += k;
    end = {year, sp};
  }
  if (!found) {
    datmsg("(/,' ERROR: Cannot find series ',a,' in file ',a,'.',/,"
           "'        Check series name, input file, and format.',/)",
           key, fname);
    return;
  }
  lok = true;
}

}  // namespace hv
