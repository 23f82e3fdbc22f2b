/*
** The block printer of the revision tables and the summary helpers the
** adjustment and seasonal-factor revisions share (contracts in revtbl.h).
**
** Every heading and row line is made whole as one text and written with
** "(a)": a row of missing cells keeps the columns of its number cells.
*/
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/hist.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "results/savlin.h"
#include "stability/revtbl.h"

namespace hv {

namespace {

// Prints blocks of table rows under shared headings, and condenses absolute revisions into
// averages and hinge values. rvacc adds single values to an Rvsum; rvtbs then has rvhng and rvavg
// finish it and rvsblk print it, while rvyblk prints the full table year by year. Both printers go
// through prrvob, and the line counter they hand from block to block decides when headings or a
// new page are due. rvavg overwrites the sums with averages, so it must run once, after the last
// rvacc. The remaining helpers make labels, titles and page headers, and open, write and close the
// save files.
constexpr std::array<const char*, 13> MONTHS{"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 5> QUARTERS{"", "1st", "2nd", "3rd", "4th"};
constexpr std::array<const char*, 6> HINGES{"", " Min ", " 25% ", " Med ", " 75% ", " Max "};

// The 5-character label of period p: a blank, the name, a blank; the
// number at the right for periods without names.
std::string perlbl(int p, int sp) {
  if ((sp == 12 && p >= 1 && p <= 12) || (sp == 4 && p >= 1 && p <= 4)) {
    std::string s(1, ' ');
    s += sp == 12 ? MONTHS[static_cast<std::size_t>(p)] : QUARTERS[static_cast<std::size_t>(p)];
    s += ' ';
    return s;
  }
  return fmtstr("(i5)", p);
}

// A negative n adds nothing; cast unclamped to an unsigned size it would ask for a huge string.
void blanks(std::string& s, int n) { s.append(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// One heading line: lead, then each entry right-aligned in width + 1.
std::string headline(std::string_view lead, const Rvhead& h, int width) {
  std::string s(lead);
  for (int j = 0; j < h.n; ++j) {
    const std::string& e = h.e[static_cast<std::size_t>(j)];
    // With width 9 an entry of 7 characters gets 3 blanks and ends at column 10 of its field. An
    // entry longer than the width still gets one blank and pushes the later columns right.
    blanks(s, std::max(1, width - static_cast<int>(e.size()) + 1));
    s += e;
  }
  return s;
}

void headings(const Rvhead& h1, const Rvhead& h2, int width) {
  const int o = iounit.outunt;
  wrtfmt(o, "(a)", headline("  Date ", h1, width));
  if (h2.n >= 1) wrtfmt(o, "(a)", headline("       ", h2, width));
  // The dashes stand under the lower heading of each column.
  std::string s = "  ---- ";
  for (int j = 0; j < h1.n; ++j) {
    const auto k = static_cast<std::size_t>(j);
    // A column without a lower heading takes the length of its upper one. The padding matches
    // headline, so dashes and heading end in the same column.
    const int len = static_cast<int>(h2.n >= 1 && j < h2.n ? h2.e[k].size() : h1.e[k].size());
    blanks(s, std::max(1, width - len + 1));
    s.append(static_cast<std::size_t>(len), '-');
  }
  wrtfmt(o, "(a)", s);
}

// One number cell: gap blanks and v as fw.d, or "XXXXX" at the right of
// the w columns when v is missing.
void cell(std::string& s, const Rvcell& c, double v) {
  if (fpeq(v, DNOTST)) {
    // The blanks and the five characters together fill gap + w columns, as a number does.
    blanks(s, c.gap + c.w - 5);
    s += "XXXXX";
    return;
  }
  // A value that rounds to zero shows as 0, never with a minus sign.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -c.d)) v = 0.0;
  // A gap of 1, width 9 and 2 decimals give the format "(1x,f9.2)".
  std::string f = "(";
  f += std::to_string(c.gap);
  f += "x,f";
  f += std::to_string(c.w);
  f += '.';
  f += std::to_string(c.d);
  f += ')';
  s += fmtstr(f, v);
}

}  // namespace

// On entry, lines steers the headings: 0 asks for them, a negative value asks for a new page first
// when page headers are on, and a positive value continues under the present ones. Columns 0 to
// ncol are printed, so cells must hold ncol + 1 entries.
void prrvob(const Rvrow* x, int ncol, int i1, int i2, int step, int lblkind, std::string_view label,
            const Rvhead& h1, const Rvhead& h2, int& lines, const Rvcell* cells, int lbl0,
            int width, std::string_view title, bool blank, int sp) {
  assert(step != 0 && ncol >= 0 && ncol <= PRVCOL);
  const int o = iounit.outunt;
  // 1. Page control.
  if (pgctl.pgflag) {
    if (lines > 0) {
      // A block counts as its rows and one label line: rows 1 to 12 by step 1 add 2 + 11 = 13.
      // Dividing by step keeps the count positive when the rows run downwards.
      lines += 2 + (i2 - i1) / step;
      if (lines > 60) lines = -1;
    }
    if (lines < 0) {
      rvpage();
      wrtfmt(o, "(/,1x,a,/)", title);
      headings(h1, h2, width);
      lines = 8;
    } else if (lines == 0) {
      headings(h1, h2, width);
      lines = 8;
    }
  } else if (lines == 0) {
    // Without page headers the headings open each table once.
    headings(h1, h2, width);
    lines = 8;
  }
  // 2. The block label.
  std::string s = "  ";
  s += label;
  wrtfmt(o, "(a)", s);
  // 3. The rows.
  int k = 0;
  // i follows the sign of step, while k counts the printed rows upwards from 0, so the labels
  // ascend even when the rows are read backwards.
  for (int i = i1; step > 0 ? i <= i2 : i >= i2; i += step, ++k) {
    if (lblkind == RVLYR) {
      // Year labels start at lbl0 + 1 but period labels at lbl0, which is why rvsblk passes y1 - 1
      // for its years. Each label form is 7 characters wide, like the lead of the headings.
      s = fmtstr("(2x,i4)", lbl0 + 1 + k);
      s += ' ';
    } else {
      std::string lab = "     ";
      if (lblkind == RVLPER) lab = perlbl(lbl0 + k, sp);
      if (lblkind == RVLHNG && k + 1 <= 5) lab = HINGES[static_cast<std::size_t>(k + 1)];
      lab.resize(5, ' ');
      s = " " + lab + " ";
    }
    const Rvrow& r = x[i];
    for (int j = 0; j <= ncol; ++j) cell(s, cells[j], r[static_cast<std::size_t>(j)]);
    wrtfmt(o, "(a)", s);
  }
  if (blank) wrtfmt(o, "(a)", "  ");
}

// One value goes into three groupings, by period, by year and in total, each with its own count,
// so that gaps in the data do not distort the averages.
void rvacc(Rvsum& s, int p, int y, int j, double v) {
  assert(p >= 1 && p <= 12 && y >= 1 && y <= PYRS && j >= 0 && j <= PRVCOL);
  const auto jj = static_cast<std::size_t>(j);
  const double a = std::fabs(v);
  s.per[static_cast<std::size_t>(p)][jj] += a;
  s.pcnt[static_cast<std::size_t>(p)][jj] += 1.0;
  s.yr[static_cast<std::size_t>(y)][jj] += a;
  s.ycnt[static_cast<std::size_t>(y)][jj] += 1.0;
  s.tot[jj] += a;
  s.tcnt[jj] += 1.0;
}

void rvavg(Rvsum& s, int ncol, int sp) {
  // A group without values becomes DNOTST, which cell prints as XXXXX.
  auto avg = [](double& sum, double cnt) { sum = fpeq(cnt, 0.0) ? DNOTST : sum / cnt; };
  for (int j = 0; j <= ncol; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    avg(s.tot[jj], s.tcnt[jj]);
    for (int p = 1; p <= sp && p <= 12; ++p)
      avg(s.per[static_cast<std::size_t>(p)][jj], s.pcnt[static_cast<std::size_t>(p)][jj]);
    for (int y = 1; y <= s.ny; ++y)
      avg(s.yr[static_cast<std::size_t>(y)][jj], s.ycnt[static_cast<std::size_t>(y)][jj]);
  }
}

void rvhng(Rvsum& s, const Rvrow* tab, int ncol) {
  std::array<double, PHRUN + 1> a;
  std::array<double, 6> summ{};
  for (int j = 0; j <= ncol; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    // The count left by rvacc says how many rows to read, so the column's values must stand in
    // rows 1 to n of tab without gaps. rvavg leaves the counts alone.
    const int n = static_cast<int>(s.tcnt[jj]);
    if (n < 1) {
      for (int h = 1; h <= 5; ++h) s.hng[static_cast<std::size_t>(h)][jj] = DNOTST;
      continue;
    }
    assert(n <= PHRUN);
    for (int t = 1; t <= n; ++t) a[static_cast<std::size_t>(t)] = std::fabs(tab[t][jj]);
    double extra = 0.0;
    fivnum(a.data(), n, summ.data(), extra, 0);
    for (int h = 1; h <= 5; ++h) s.hng[static_cast<std::size_t>(h)][jj] = summ[static_cast<std::size_t>(h)];
  }
}

void rvsblk(const Rvsum& s, int ncol, int sp, int y1, const Rvhead& h1, const Rvhead& h2,
            std::string_view title) {
  std::array<Rvcell, PRVCOL + 1> cells{};
  // Passed by reference through the four blocks, so the headings open the first block and return
  // only on a new page.
  int lines = 0;
  prrvob(s.per.data(), ncol, 1, std::min(sp, 12), 1, RVLPER, sp == 12 ? "Months:" : "Quarters:", h1,
         h2, lines, cells.data(), 1, 9, title, true, sp);
  prrvob(s.yr.data(), ncol, 1, s.ny, 1, RVLYR, "Years:", h1, h2, lines, cells.data(), y1 - 1, 9,
         title, true, sp);
  // Row 0 is a filler, because the printer is asked for row 1.
  std::array<Rvrow, 2> tot{};
  tot[1] = s.tot;
  prrvob(tot.data(), ncol, 1, 1, 1, RVLBLK, "Total:", h1, h2, lines, cells.data(), 0, 9, title,
         true, sp);
  prrvob(s.hng.data(), ncol, 1, 5, 1, RVLHNG, "Hinge Values:", h1, h2, lines, cells.data(), 0, 9,
         title, true, sp);
}

std::string rvprnm(int p, int sp) {
  if (sp == 12 && p >= 1 && p <= 12) return MONTHS[static_cast<std::size_t>(p)];
  if (sp == 4 && p >= 1 && p <= 4) return QUARTERS[static_cast<std::size_t>(p)];
  return fmtstr("(i3)", p);
}

void rvyblk(const Rvrow* x, int n, int ncol, const Date& date1, int sp, const Rvhead& h1,
            const Rvhead& h2, const Rvcell* cells, int width, std::string_view title) {
  int lines = 0;
  int first = 1;
  int per = date1.period;
  int year = date1.year;
  while (first <= n) {
    // The first year may be partial: with date1 in period 4 of 12, the first block covers rows 1
    // to 9, and the next starts at row 10 with period 1.
    const int last = std::min(n, first + (sp - per));
    prrvob(x, ncol, first, last, 1, RVLPER, std::to_string(year), h1, h2, lines, cells, per, width,
           title, false, sp);
    if (runctl.errflg) return;
    first = last + 1;
    per = 1;
    ++year;
  }
}

void rvtbs(const Rvrow* tab, int ntbl, int ncol, Rvsum& s, const Date& date1, int sp,
           const Rvhead& h1, const Rvhead& h2, int t0, bool hinges, bool avg) {
  const bool prt0 = tblflg.prttab[static_cast<std::size_t>(t0)];
  const bool prt1 = tblflg.prttab[static_cast<std::size_t>(t0 + 1)];
  const std::array<Rvcell, PRVCOL + 1> cells{};
  std::string title;
  if (prt0) {
    if (!rvcapt(t0, title)) return;
    prtshd(title, date1, sp, ntbl, true);
    if (runctl.errflg) return;
    rvyblk(tab, ntbl, ncol, date1, sp, h1, h2, cells.data(), 9, title);
    if (runctl.errflg) return;
  }
  if (prt1) {
    if (!rvcapt(t0 + 1, title)) return;
    prtshd(title, date1, sp, 0, true);
    if (runctl.errflg) return;
  }
  // The hinges and avg switches have the summary computed even when it is not printed, leaving the
  // results in s for the caller.
  if (prt1 || hinges) rvhng(s, tab, ncol);
  if (prt1 || avg) rvavg(s, ncol, sp);
  if (prt1) rvsblk(s, ncol, sp, date1.year, h1, h2, title);
}

bool rvdlbl(const Date& d, int sp, std::string& lbl) {
  std::string s(10, ' ');
  int n = 0;
  datlbl(d, sp, s, n);
  if (runctl.errflg) return false;
  // Only the first n characters are the label; the rest of the buffer is padding. On an error lbl
  // is left unchanged.
  lbl = s.substr(0, static_cast<std::size_t>(n));
  return true;
}

void rvpage() {
  if (!pgctl.pgflag) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar,
         std::string_view(pgtext.pgtitle).substr(0, static_cast<std::size_t>(pgtext.pttlen)),
         pgctl.pagen, std::string_view(pgtext.sername).substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  ++pgctl.pagen;
}

bool Rvfile::open(int itbl, bool save, bool lgraf) {
  su = gu = 0;
  lsav = save;
  lcopy = false;
  if (lsav && !rvopen(itbl, false, su)) return false;
  if (lgraf && !rvopen(itbl, true, gu)) return false;
  // When both opens yield the same unit, the copy is off, so put does not write each line twice
  // and close does not close the unit twice.
  lcopy = lgraf && gu != su;
  return true;
}

void Rvfile::put(const std::string& line) const {
  if (lsav) putlin(su, line);
  if (lcopy) putlin(gu, line);
}

void Rvfile::close() const {
  if (lsav) fclose(su);
  if (lcopy) fclose(gu);
}

bool rvcapt(int itbl, std::string& title) {
  std::string desc;
  int n = 0;
  tbldsc(itbl, desc, n, true);
  if (runctl.errflg) return false;
  title = desc.substr(0, static_cast<std::size_t>(n));
  return true;
}

bool rvopen(int itbl, bool lgraph, int& fh) {
  bool lok = false;
  opnfil(true, lgraph, itbl, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  return true;
}

bool rvdcod(const Date& date1, int sp, int t, std::string& line) {
  Date d;
  // t counts from 1, so t = 1 is date1 itself. Period 3 of 2001 gives the code 200103.
  if (!addate(date1, sp, t - 1, d)) {
    abend();
    return false;
  }
  addint(line, d.year * 100 + d.period);
  return !runctl.errflg;
}

}  // namespace hv
