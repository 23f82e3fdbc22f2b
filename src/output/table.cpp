/*
** The catalogue table printer: one table of one series as a page of year
** rows with their row summaries, a summary row under the columns, a footer
** and, for tables that carry forecasts, a small table of the forecasts;
** and the row writers wrttbl and wrttb2 shared with the other printers.
**
** Invariants:
**   - the caller's series is never changed: values are shown from a copy;
**   - a row is written by its format in one statement when every cell has
**     a value, and composed cell by cell in the same columns otherwise, so
**     a missing cell prints as asterisks filling the number width;
**   - the third percent class follows the table part of each call.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "records/adjopt.h"
#include "records/optrec.h"
#include "platform/fmtio.h"
#include "output/caption.h"
#include "records/frcopt.h"
#include "records/serdsc.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

constexpr int NCLS = 22;
constexpr double BIGVAL = 1e17;  // at or above it a value is a missing cell
constexpr std::string_view SUMLAB = "AVABS AVGETOTAL S.D. S.D.     ";

// Percent classes: the values of a class print as percentages in the
// multiplicative modes.  Class 3 (prior-adjusted data) is the exception
// that follows the table part: see pct_class.
constexpr std::array<int, NCLS + 1> pctcls{0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0,
                                 1, 1, 0, 1, 1, 1, 0, 1, 1, 1};

// The percent class of cls in table part `part`: the prior-adjusted data of
// the A tables print as they are, in every other part as percentages.
int pct_class(int cls, int part) {
  if (cls == TCPADJ) return part == TPPRIO ? 0 : 1;
  return pctcls[static_cast<std::size_t>(cls)];
}

struct Fcap {
  int itbl;
  std::string_view text;
};

// Captions of the forecast parts; a table not named here prints none.
constexpr Fcap FCAPS[] = {
    {9, "forecasts of (prior adjusted) original series"},
    {24, "regARIMA outlier component"},
    {27, "regARIMA temporary change outlier component"},
    {28, "regARIMA seasonal outlier component"},
    {29, "regARIMA trading day component forecasts"},
    {30, "regARIMA holiday component forecasts"},
    {31, "regARIMA user-defined regression component forecasts"},
    {32, "regARIMA seasonal component forecasts"},
    {33, "regARIMA transitory component forecasts"},
    {157, "final seasonal component forecasts"},
    {158, "final seasonal component forecasts"},
    {159, "final seasonal difference forecasts"},
    {160, "final seasonal component forecasts, adjusted for regARIMA seasonal component"},
    {161, "seasonal factors forecasts, before shrinkage applied"},
    {180, "Tessel Easter adjustment factor forecasts"},
    {181, "combined holiday component forecasts"},
    {182, "combined adjustment component forecasts"},
    {183, "combined adjustment component forecasts"},
    {184, "final adjustment difference forecasts"},
    {185, "combined calendar adjustment component forecasts"},
    {186, "final adjustment ratio forecasts"},
    {187, "total adjustment factor forecasts"},
    {217, "forecasted factors applied to get adjusted series with forced yearly totals"},
    {218, "prior trading day component forecasts"},
    {224, "final irregular component regression trading day component forecasts"},
    {226, "final irregular component regression trading day component forecasts"},
    {228, "final irregular component regression holiday component forecasts"},
    {230, "final irregular component regression calendar component forecasts"},
    {232, "final irregular component regression combined calendar component forecasts"},
    {291, "forecasts of (prior adjusted) original series"},
    {299, "final indirect seasonal component forecasts"},
    {300, "final indirect seasonal component forecasts"},
    {301, "indirect final seasonal difference forecasts"},
    {322, "final indirect adjustment ratio forecasts"},
    {323, "indirect total adjustment factor forecasts"},
    {343, "final indirect calendar component forecasts"},
    {344, "final indirect adjustment component forecasts"},
    {345, "final indirect adjustment component forecasts"},
    {348, "forecasted factors applied to get indirect adjusted series with forced yearly totals"},
    {349, "Final trend component forecast (Vorne)"},
    {350, "Final trend component forecast with constant added (Vorne)"},
    {351, "Final seasonal component forecast (Vorne)"},
    {352, "Final seasonal component forecast (Vorne)"},
    {353, "Final irregular component forecast (Vorne)"},
    {354, "Final irregular component forecast (Vorne)"},
    {355, "Final seasonally adjusted series forecast (Vorne)"},
    {356, "Final seasonally adjusted series forecast with constant added (Vorne)"},
    {357, "Final transitory component forecast (Vorne)"},
    {358, "Final transitory component forecast (Vorne)"},
    {359, "Final combined adjustment factor forecast (Vorne)"},
    {360, "Final combined adjustment factor forecast (Vorne)"},
    {366, "final adjustment ratio forecasts (Vorne)"},
    {367, "total adjustment factor forecasts (Vorne)"},
    {384, "Final differenced forecast after transformation, prior adjustment (Vorne)"},
    {385, "Final differenced seasonally adjusted series forecast (Vorne)"},
    {386, "Final differenced trend forecast (Vorne)"},
    {387, "Final seasonal component forecast (Vorne)"},
    {388, "final cycle forecast"},
    {389, "final long term trend forecast"},
    {394, "Final seasonally adjusted series forecast adjusted for outliers (Vorne)"},
    {395, "Final irregular component forecast outlier adjusted (Vorne)"},
};

// The forecast caption of table itbl as the one element of a packed
// list (text, ptrs: ptrs[0] = 1, ptrs[1] its end + 1): the texts FCAPS
// gives it, one after the other (none: an empty element).  Only the
// caption of the table printed is made, rather than the lists of every
// table kept for the run.
void fcstcap(int itbl, std::string& text, std::array<int, 2>& ptrs) {
  text.clear();
  for (const Fcap& f : FCAPS)
    if (f.itbl == itbl) text.append(f.text);
  ptrs = {1, static_cast<int>(text.size()) + 1};
}

bool has_fcap(int itbl) {
  for (const Fcap& f : FCAPS)
    if (f.itbl == itbl) return true;
  return false;
}

bool missing(double v) { return fpeq(v, DNOTST) || v >= BIGVAL; }

// v as a row writer shows it: times 100 for percentages, halves nudged up
// when no decimals are shown.
double shown(double v, int ndec, int pct) {
  if (pct == 1) v *= 100.0;
  if (ndec == 0 && fpeq(std::fabs(v - std::ceil(v - 0.5)), 0.5)) v += 0.01;
  return v;
}

// The cell templates of a composed row (see write_row) for a number width,
// decimals, gap before a number and, for a row with flags, flag width:
// the same for every row of a table, so made again only when one of them
// changes.  They are a function of those numbers alone, so keeping the
// last ones carries nothing from one table or specification to the next.
struct Celltpl {
  bool made = false, flags = false;
  int w = 0, ndec = 0, gapval = 0, fw = 0;
  std::string num, tot, cell;
};

// The year-row and summary-row formats of a table shown with other
// decimals than the series' (see table, step 10): a function of the row
// template, the number width and the decimals alone, so made again only
// when one of them changes, like the cell templates.
struct Decfmt {
  bool made = false;
  int tmpl = 0, w = 0, dd = 0;
  std::string rfmt, sfmt;
};

// The two kept sets, in one object (one guard for both).
struct Tplkeep {
  Celltpl cell;
  Decfmt dec;
};
Tplkeep& tplkeep() {
  static Tplkeep k;
  return k;
}

const Decfmt& dec_formats(int tmpl, int w, int dd) {
  Decfmt& f = tplkeep().dec;
  if (f.made && f.tmpl == tmpl && f.w == w && f.dd == dd) return f;
  std::string s1 = fmtstr("('f',i2,'.',i1)", w, dd);
  std::string s2 = fmtstr("('f',i2,'.',i1)", w + 2, dd);
  int nout = 0;
  std::string_view yt = rowtpl(tmpl), st = rowtpl(tmpl + 1);
  tmplfl(yt, f.rfmt, s1, s2, static_cast<int>(yt.size()), nout);
  f.rfmt.resize(static_cast<std::size_t>(nout));
  tmplfl(st, f.sfmt, s1, s2, static_cast<int>(st.size()), nout);
  f.sfmt.resize(static_cast<std::size_t>(nout));
  f.tmpl = tmpl;
  f.w = w;
  f.dd = dd;
  f.made = true;
  return f;
}

const Celltpl& cell_templates(int w, int ndec, int gapval, bool flags, int fw) {
  Celltpl& c = tplkeep().cell;
  if (!flags) fw = 0;  // the flag width only matters with flags
  if (c.made && c.w == w && c.ndec == ndec && c.gapval == gapval && c.flags == flags && c.fw == fw)
    return c;
  c.num = w < 10 ? fmtstr("('(',i1,'x,f',i1,'.',i1,')')", gapval, w, ndec)
                 : fmtstr("('(',i1,'x,f',i2,'.',i1,')')", gapval, w, ndec);
  c.tot = fmtstr("('(   f',i2,'.',i1,')')", w + 2, ndec);
  if (!flags) {
    c.cell = c.num;
  } else if (fw < gapval) {
    c.cell = w - 1 < 10 ? fmtstr("('(',i1,'x,f',i1,'.',i1,',a)')", gapval - fw, w - 1, ndec)
                        : fmtstr("('(',i1,'x,f',i2,'.',i1,',a)')", gapval - fw, w - 1, ndec);
  } else {
    c.cell = w - 1 < 10 ? fmtstr("('(f',i1,'.',i1,',a)')", w - 1, ndec)
                        : fmtstr("('(f',i2,'.',i1,',a)')", w - 1, ndec);
  }
  c.w = w;
  c.ndec = ndec;
  c.gapval = gapval;
  c.flags = flags;
  c.fw = fw;
  c.made = true;
  return c;
}

// line += fmtstr(tmpl, items...), the records appended in place rather
// than through a text of their own: the one line end that follows them
// taken off, the ones between them kept.
template <class... T>
void append_fmt(std::string& line, std::string_view tmpl, const T&... items) {
  const std::size_t n0 = line.size();
  fmtapp(line, tmpl, items...);
  if (line.size() > n0 && line.back() == '\n') line.pop_back();
}

// The period-column items of one row: year or label, then the values and,
// for wrttb2, their flags.
using Rowargs = FmtItems<2 * PTCOL + 2>;

// Shared body of wrttbl and wrttb2 (flags null for wrttbl).  With recs
// set the row's records are appended there for the caller to write, and
// unit is not written.
void write_row(const double* x, const char* flags, int year, std::string_view label, int n,
               int ndec, int unit, std::string_view fmt, int w, int ncol, int gapyr, int gapval,
               int gaptot, int nskl, int nskt, int pct, int fw, bool hastot,
               std::string* recs = nullptr) {
  // A line of the row: to the caller's records or to the unit.
  auto put_line = [unit, recs](const std::string& line) {
    if (recs)
      fmtapp(*recs, "(a)", line);
    else
      wrtfmt(unit, "(a)", line);
  };
  assert(n >= 1 && n <= PTCOL && ncol >= 1);
  // Filled over 1 .. n, the only cells read.
  std::array<double, PTCOL + 1> v;
  std::array<bool, PTCOL + 1> miss;
  bool anymis = false;
  for (int i = 1; i <= n; ++i) {
    miss[i] = missing(x[i]);
    anymis = anymis || miss[i];
    v[i] = miss[i] ? x[i] : shown(x[i], ndec, pct);
  }
  bool yrrow = label == "XXXXX";
  std::string_view lab = label.substr(0, std::min<std::size_t>(5, label.size()));
  // The numbers of the row less its total are the period of its template.
  const int nval = n - (hastot ? 1 : 0);
  const int slots = tblslt(nval);

  if (!anymis && nval <= slots) {
    Rowargs r;
    if (yrrow)
      r.integer(year);
    else
      r.text(lab);
    if (!flags) {
      r.reals(&v[1], n);  // the values one run, as they lie in v
    } else {
      for (int i = 1; i <= n; ++i) {
        r.real(v[i]);
        if (!(hastot && i == n)) r.chr(flags[i]);
      }
    }
    if (recs)
      fmtapp(*recs, fmt, r);
    else
      wrtitm(unit, fmt, r);
    return;
  }

  // Composed row: the cells in the template's number slots, ncol to a line
  // of each cycle of slots; continuation lines open with the blanks of the
  // year field.  The total stands in the total column when the numbers
  // fill the cycles, else in the next number slot like a number.
  const bool totcol = hastot && nval % slots == 0;
  const Celltpl& ct = cell_templates(w, ndec, gapval, flags != nullptr, fw);
  const std::string& numfmt = ct.num;
  const std::string& totfmt = ct.tot;
  const std::string& cellfmt = ct.cell;
  std::string line;
  line.reserve(160);
  if (yrrow)
    line = fmtstr("(i6)", year);
  else
    line.assign(6, ' ').replace(1, lab.size(), lab);
  line.append(static_cast<std::size_t>(gapyr), ' ');
  const int ncell = totcol ? nval : n;
  for (int i = 1; i <= ncell; ++i) {
    if (i > 1 && tbnewl(i, ncol, nval)) {
      put_line(line);
      line.assign(static_cast<std::size_t>(6 + gapyr), ' ');
    }
    if (miss[i]) {
      bool blank = i <= nval && (i < nskl || (nskt > 0 && i > nskt));
      line.append(static_cast<std::size_t>(gapval), ' ');
      line.append(static_cast<std::size_t>(w), blank ? ' ' : '*');
    } else if (i > nval) {
      append_fmt(line, numfmt, v[i]);  // the total in a number slot carries no flag
    } else if (flags) {
      append_fmt(line, cellfmt, v[i], flags[i]);
    } else {
      append_fmt(line, cellfmt, v[i]);
    }
  }
  if (totcol) {
    line.append(static_cast<std::size_t>(gaptot), ' ');
    if (miss[n])
      line.append(static_cast<std::size_t>(w + 2), '*');
    else
      append_fmt(line, totfmt, v[n]);
  }
  put_line(line);
}

// The first position of the year-aligned array that holds period p of the
// year of position i.
int year_start(int i, int sp) { return i - (i - 1) % sp; }

}  // namespace

void wrttbl(const double* x, int year, std::string_view label, int n, int ndec, int unit,
            std::string_view fmt, int w, int ncol, int gapyr, int gapval, int gaptot, int nskl,
            int nskt, int pct, bool hastot) {
  write_row(x, nullptr, year, label, n, ndec, unit, fmt, w, ncol, gapyr, gapval, gaptot, nskl,
            nskt, pct, 0, hastot);
}

void wrttb2(const double* x, const char* flags, int year, std::string_view label, int n, int ndec,
            int unit, std::string_view fmt, int w, int ncol, int gapyr, int gapval, int gaptot,
            int nskl, int nskt, int pct, int fw, bool hastot) {
  write_row(x, flags, year, label, n, ndec, unit, fmt, w, ncol, gapyr, gapval, gaptot, nskl, nskt,
            pct, fw, hastot);
}

Spnsum spnsum(const double* x, int i1, int i2) {
  // The sums in locals of their own, so that they stay in registers.
  double sum = 0.0, sabs = 0.0;
  int cnt = 0;
  for (int i = i1; i <= i2; ++i) {
    if (fpeq(x[i], DNOTST)) continue;
    sum += x[i];
    sabs += std::fabs(x[i]);
    ++cnt;
  }
  Spnsum s;
  s.cnt = cnt;
  s.sum = sum;
  s.sabs = sabs;
  return s;
}

Tblftr tblftr(const double* x, const bool* msk, int i1, int i2, bool withsq, double c) {
  // In locals of their own, so that they stay in registers; each sum and
  // the extremes in the order of i, as the passes of their own make them.
  double sum = 0.0, sabs = 0.0, sq = 0.0, lo = DNOTST, hi = DNOTST;
  int cnt = 0;
  bool found = false;
  for (int i = i1; i <= i2; ++i) {
    const double v = x[i];
    if (fpeq(v, DNOTST)) continue;
    sum += v;
    sabs += std::fabs(v);
    ++cnt;
    if (withsq) {
      const double d = v - c;
      sq += d * d;
    }
    if (!msk[i]) continue;
    if (!found) {
      lo = hi = v;
      found = true;
    } else {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  Tblftr t;
  t.s.cnt = cnt;
  t.s.sum = sum;
  t.s.sabs = sabs;
  t.sq = sq;
  t.lo = lo;
  t.hi = hi;
  return t;
}

double rmsabt(const double* x, int i1, int i2, double c) {
  double sum = 0.0;
  int cnt = 0;
  for (int i = i1; i <= i2; ++i) {
    if (fpeq(x[i], DNOTST)) continue;
    double d = x[i] - c;
    sum += d * d;
    ++cnt;
  }
  return cnt > 0 ? std::sqrt(sum / cnt) : DNOTST;
}

void table(const double* x, int i1, int i2, int cls, int opt, int styp, const double* vec,
           int itbl) {
  assert(cls >= 1 && cls <= NCLS && styp >= 0 && styp <= 5);
  if (runctl.auxpas) return;
  const int part = adjopt.tblprt;
  const int xrs = xrgopt.xregst;
  // 1. A first pass with print1stpass off prints only its own tables.
  if (!pgctl.prt1ps && (xrs == XRGFST || adjopt.maeast == 1)) {
    bool keep = cls == TCTRS || cls == TCFRST || cls == TCCAF || cls == TCCAL || cls == TCXRA ||
                cls == TCXRB || (cls == TCORIG && (part == TPEAST || part == TPPRIO)) ||
                (cls == TCPRTD && part == TPPRIO);
    if (!keep) return;
  }
  const int sp = sermap.speriod;
  assert(sp >= 1 && sp <= PSP);
  const int w = tblfmt.tbwid;
  const int unit = iounit.outunt;

  // 2. Missing observations replaced by misval: no summaries.
  if (sermap.misflg && styp <= 4 && i1 >= 1) {
    for (int i = i1; i <= i2; ++i) {
      if (fpeq(x[i], misopt.misval)) {
        styp = 5;
        break;
      }
    }
  }

  // 3. Percent display P, decimals D and the centre C of the deviations.
  const int d = serdsc.decpl;
  const int p = pct_class(cls, part);
  const bool additive = adjopt.tslmod == 1;
  int pp, dd, cc;
  auto pct_on = [&](int centre) {
    pp = 1;
    dd = std::max(d, 1);
    cc = centre;
  };
  if (additive) {
    pp = 0;
    dd = d;
    cc = p;
    if (cls == TCIRW) {
      pp = 1;
      dd = d;
      cc = 2;
    } else if (part == TPFINL && cls == TCHOL) {
      pp = 0;
      dd = d;
      cc = 1;
    } else if (part == TPFINL && cls == TCCAL && opt == 1) {
      pp = 1;
      dd = d == 0 ? 3 : d;
      cc = 2;
    }
  } else {
    pp = p;
    dd = pp == 1 ? std::max(d, 1) : d;
    cc = pp == 1 ? 2 : 0;
    if (part == TPEAST && cls == TCORIG) {
      pct_on(2);
    } else if (part == TPPRIO && (cls == TCPRIO || cls == TCTD || cls == TCHOL)) {
      pct_on(2);
    } else if (part == TPPRIO && cls == TCSF) {
      pct_on(0);
    } else if (part == TPPRIO && cls == TCCAF) {
      if (d == 0) dd = 2;
    } else if (part == TPPRIO && cls == TCCAL) {
      pp = 0;
      dd = d;
      cc = 1;
    } else if (part == TPINDR && (cls == TCSF || cls == TCCAF) && opt == 1) {
      if (d == 0) dd = 2;
    } else if (part == TPINDR && (cls == TCSF || cls == TCCAF) && opt == 2) {
      pp = 0;
      dd = d;
      cc = 1;
    } else if (part == TPINDR && ((cls == TCSA && opt == 6) || (cls == TCTRN && opt == 3))) {
      pct_on(2);
    } else if (part == TPFINL && cls >= TCCHNG && cls <= TCOTL) {
      pct_on(1);
    } else if (part == TPVORN && cls == TCSF && opt == 2) {
      pp = 0;
      dd = d;
      cc = 1;
    }
  }

  // 4. Values shown after i2.
  int f = 0;
  if (has_fcap(itbl) && i1 >= 1) {
    int nf = extpos.lfcpos - extpos.lobpos;
    f = std::max(nf, 0);
    if (nf == 0) {
      bool oneyear =
          (part == TPEAST && cls == TCORIG) ||
          (part == TPPRIO && serspn.nfcst == 0 &&
           (cls == TCPRTD || cls == TCTD || cls == TCHOL || cls == TCOTL || cls == TCCAF)) ||
          (part == TPINDR && (cls == TCOTL || (cls == TCSF && opt != 2) ||
                              (cls == TCCAF && (opt == 1 || opt == 6)) || (cls == TCCAL && opt != 3)));
      if (oneyear) f = sp;
    }
    if (part == TPINDR && cls == TCSA && opt == 6 && !frcopt.frcufc) f = 0;
    f = std::min(f, PLEN - i2);
  }

  // 5. Title (and, for a title-only call, nothing more).
  std::string title(PCAPT, ' ');
  int ntitle = 0;
  tbldsc(itbl, title, ntitle, true);
  if (runctl.errflg) return;
  std::string_view ttl(title.data(), static_cast<std::size_t>(ntitle));
  if (i1 == 0 && i2 == 0) {
    if (pgctl.pgflag && !(part == TPINDR && cls == TCUSR)) {
      wrtfmt(unit, pgtext.pgfmt, pgctl.ffchar,
             std::string_view(pgtext.pgtitle).substr(0, static_cast<std::size_t>(pgtext.pttlen)),
             pgctl.pagen,
             std::string_view(pgtext.sername).substr(0, static_cast<std::size_t>(pgctl.snmlen)));
      ++pgctl.pagen;
    }
    if (ntitle > 0) wrtfmt(unit, "(/,' ',a)", ttl);
    return;
  }
  assert(i1 >= 1 && i1 <= i2 && i2 <= PLEN);

  // 6. The copy of the shown values.
  const bool logadd = adjopt.tslmod == 2;
  const bool asis =
      cls == TCIRW || (part == TPITER && (cls == TCCAF || cls == TCXRA || cls == TCXRB));
  const double misshow = std::max(misopt.misval, std::pow(10.0, w + 1));
  std::array<double, PLEN + 1> xv;
  for (int i = i1; i <= i2 + f; ++i) {
    double v = x[i];
    if (logadd && !asis && !fpeq(v, DNOTST) && v < BIGVAL) v = std::exp(v);
    if (sermap.misflg && fpeq(x[i], misopt.misval)) v = misshow;
    xv[static_cast<std::size_t>(i)] = v;
  }

  // 7. Dates.
  const int p0 = (i1 - 1) % sp + 1;
  int y0 = sermap.yrpos1 + (i1 - 1) / sp;
  if (extpos.fbcpos >= i1 && (serspn.nbcst > 0 || (xrs != XRGFST && i1 <= sp))) y0 = sermap.yrpos1;
  const int nvals = i2 - i1 + 1;
  Date begdate{y0, sp > 1 ? p0 : 0};
  const int yrow1 = sermap.yrpos1 + (i1 - 1) / sp;
  const int bblk = sp >= 5 ? 5 : 10;
  auto gap_after = [&](int year, bool last, std::string& recs) {
    if (!pgctl.rflag || last || (year % bblk) + 1 == bblk) fmtapp(recs, "()");
  };

  // 8. The two-column layout of the annual totals.
  if (part == TPFINL && cls == TCPRTD) {
    tblhdr(cls, opt, xrs, nvals, Date{y0, 0}, 1, vec, ttl);
    if (runctl.errflg) return;
    int v = std::max(w, 12);
    int dv = (serdsc.decpl != 0 || additive) ? serdsc.decpl : 2;
    std::string dash(static_cast<std::size_t>(2 * (v + tblfmt.tbgval) + 10), '-');
    dash[0] = ' ';
    std::string av = fmtstr("('a',i2)", v);
    std::string fv = fmtstr("('f',i2,'.',i1)", v, dv);
    std::string sfmt, rfmt;
    int nout = 0;
    std::string_view st = rowtpl(tblfmt.tbtmpl + 1), yt = rowtpl(tblfmt.tbtmpl);
    tmplfl(st, sfmt, av, av, static_cast<int>(st.size()), nout);
    sfmt.resize(static_cast<std::size_t>(nout));
    tmplfl(yt, rfmt, fv, fv, static_cast<int>(yt.size()), nout);
    rfmt.resize(static_cast<std::size_t>(nout));
    auto last = [v](std::string_view s) { return s.substr(s.size() - static_cast<std::size_t>(v)); };
    wrtfmt(unit, "(a)", dash);
    wrtfmt(unit, sfmt, " Year", last("           Unmodified"), last("             Modified"));
    wrtfmt(unit, sfmt, "     ", last("                (D11)"), last("                 (E2)"));
    wrtfmt(unit, "(a)", dash);
    for (int k = 1; k <= i2; ++k) {
      int year = y0 + k - 1;
      wrtfmt(unit, rfmt, year, x[k], vec[k]);
      if (!pgctl.rflag || (year % bblk) + 1 == bblk) wrtfmt(unit, "()");
    }
    return;
  }

  // 9. Header and column headings.
  tblhdr(cls, opt, xrs, nvals, begdate, sp, vec, ttl);
  if (runctl.errflg) return;
  // The numbers of a year row: the periods and, unless styp is 5, the
  // total.  The headings count the row-label heading and every period;
  // prtcol itself leaves the summary heading out for styp 5.
  const int nlab = styp == 5 ? sp : sp + 1;
  const std::string_view sumlab = SUMLAB.substr(static_cast<std::size_t>(5 * styp), 5);
  auto headings = [&] {
    prtcol(sp + 1, 0, tblfmt.tbncol, w, sp, unit, styp, sumlab, tblfmt.tbgval, tblfmt.tbgtot,
           std::string_view(tblfmt.tbhfmt), tblfmt.tbchdr);
  };
  headings();
  if (runctl.errflg) return;

  // 10. Row formats for the decimals shown.
  std::string rfmt, sfmt;
  if (dd != serdsc.decpl) {
    const Decfmt& df = dec_formats(tblfmt.tbtmpl, w, dd);
    rfmt = df.rfmt;
    sfmt = df.sfmt;
  } else {
    rfmt.assign(tblfmt.tbrfmt, 0, static_cast<std::size_t>(tblfmt.tbrlen));
    sfmt.assign(tblfmt.tbsfmt, 0, static_cast<std::size_t>(tblfmt.tbslen));
  }

  // 11. Year rows (also the rows of the forecast part, step 15).  The rows
  // and the blank lines between them are made one after another and
  // written as one piece, rather than a write each.
  std::array<double, PTCOL + 1> row;
  // The records' buffer keeps its room from table to table (it is emptied
  // before each use), rather than growing again for every table printed.
  static std::string recs;
  auto year_rows = [&](int j1, int j2, bool fcst) {
    recs.clear();
    row.fill(DNOTST);
    int ylast = sermap.yrpos1 + (j2 - 1) / sp;
    int j = j1;
    for (int year = sermap.yrpos1 + (j1 - 1) / sp; year <= ylast; ++year) {
      bool first = j == j1, last = year == ylast;
      if (last) std::fill(row.begin() + 1, row.begin() + 1 + sp, DNOTST);
      int ys = year_start(j, sp);
      int pfirst = j - ys + 1;
      int pend = std::min(ys + sp - 1, j2);
      for (; j <= pend; ++j) row[static_cast<std::size_t>(j - ys + 1)] = xv[static_cast<std::size_t>(j)];
      int plast = pend - ys + 1;
      double tot = DNOTST;
      int kind = styp;
      if (fcst) kind = styp == 2 ? 2 : styp == 0 ? 0 : styp == 5 ? 5 : 1;
      switch (kind) {
        case 0: tot = sumspn(row.data(), 1, sp, 1, 2); break;
        case 1: tot = sumspn(row.data(), 1, sp, 1, 1); break;
        case 2: tot = sumspn(row.data(), 1, sp, 1, 0); break;
        case 3: tot = rmsdev(row.data(), 1, sp, 1, cc); break;
        case 4: tot = vec[year - yrow1 + 1]; break;
        default: break;
      }
      row[static_cast<std::size_t>(sp + 1)] = tot;
      int nskl = first && pfirst > 1 ? pfirst : 0;
      int nskt = last && plast != sp ? plast : 0;
      write_row(row.data(), nullptr, year, "XXXXX", nlab, dd, unit, rfmt, w, tblfmt.tbncol,
                tblfmt.tbgyr, tblfmt.tbgval, tblfmt.tbgtot, nskl, nskt, pp, 0, nlab == sp + 1,
                &recs);
      // The rows of a table are as long as its first (the cells of a short
      // year are blanks of their width): room for all of them and a blank
      // line after each, taken once, instead of the buffer doubling (a new
      // block and a copy each time) over the first tables of a run.
      if (first) recs.reserve(static_cast<std::size_t>(ylast - year + 1) * (recs.size() + 1));
      gap_after(year, last, recs);
    }
    putrecs(unit, recs);
  };
  year_rows(i1, i2, false);
  if (runctl.errflg) return;

  if (styp <= 4) {
    if (part == TPITER && (cls == TCPRTD || cls == TCUSR || cls == TCIRW)) {
      // 12. The irregular's standard deviations stand for the summaries.
      if (adjopt.calsig > 0)
        wrttbl(adjopt.irrsd.data(), 0, " S.D.", sp, dd, unit, sfmt, w, tblfmt.tbncol,
               tblfmt.tbgyr, tblfmt.tbgval, tblfmt.tbgtot, 0, 0, pp, false);
    } else {
      // 13. Summary row.
      row.fill(DNOTST);
      int cmin = sp + 1, cmax = 0;
      for (int k = 0; k < sp; ++k) {
        int pos = i1 + k;
        if (pos > i2) break;
        int c = (pos - 1) % sp + 1;
        double s = styp == 0   ? sumspn(xv.data(), pos, i2, sp, 2)
                   : styp <= 2 ? sumspn(xv.data(), pos, i2, sp, 1)
                               : rmsdev(xv.data(), pos, i2, sp, cc);
        row[static_cast<std::size_t>(c)] = s;
        cmin = std::min(cmin, c);
        cmax = std::max(cmax, c);
      }
      std::string_view lab = styp == 0 ? "AVABS" : styp <= 2 ? " AVGE" : " S.D.";
      wrttbl(row.data(), 0, lab, sp, dd, unit, sfmt, w, tblfmt.tbncol, tblfmt.tbgyr, tblfmt.tbgval,
             tblfmt.tbgtot, cmin > 1 ? cmin : 0, cmax < sp ? cmax : 0, pp, false);
      if (runctl.errflg) return;

      // 14. Footer: the count, the sums and the extremes of the shown
      // values of the observations (a missing value takes no part in
      // them) in one pass, with the deviations about the centre of cc
      // when it is known before the pass, else in a second pass about
      // the mean.
      const bool known = cc > 0;
      const Tblftr ft =
          tblftr(xv.data(), sermap.obsmsk.data(), i1, i2, known, cc == 1 ? 0.0 : 1.0);
      const Spnsum& ss = ft.s;
      const int n = ss.cnt;
      if (n > 0) {
        double tot, mean;
        if (styp == 0) {
          mean = ss.sabs / n;
          tot = n * mean;
        } else {
          tot = ss.sum;
          mean = tot / n;
        }
        double sd = known ? std::sqrt(ft.sq / n) : rmsabt(xv.data(), i1, i2, ss.sum / n);
        double lo = ft.lo, hi = ft.hi;
        if (pp == 1) {
          tot *= 100.0;
          mean *= 100.0;
          sd *= 100.0;
          lo *= 100.0;
          hi *= 100.0;
        }
        wrtfmt(unit, std::string_view(tblfmt.tbffmt).substr(0, static_cast<std::size_t>(lentrm(tblfmt.tbffmt))),
               tot, mean, sd, lo, hi);
      }
    }
  }

  // 15. The forecast part.
  if (f > 0) {
    std::string ctext;
    std::array<int, 2> cptrs{};
    fcstcap(itbl, ctext, cptrs);
    std::string cap(PCAPT, ' ');
    int ncap = 0;
    mklbl(ctext, cptrs.data(), 1, itbl, itbl - 1, cap, ncap, true, true);
    if (runctl.errflg) return;
    Date fdate;
    addate(begdate, sp, nvals, fdate);
    prtshd(std::string_view(cap.data(), static_cast<std::size_t>(ncap)), fdate, sp, f, false);
    if (runctl.errflg) return;
    fstpsn(cls, xrs);
    headings();
    if (runctl.errflg) return;
    year_rows(i2 + 1, i2 + f, true);
  }
}

}  // namespace hv
