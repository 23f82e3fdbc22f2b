/*
** The table printers of the output file: the print layout of the run's
** year-by-period tables (tblfmt), the catalogue table printer with its
** row writers, the table headers, the compact year-by-period printer with
** its dash-framed column headings, and the trend-table printer.
**
** Invariants:
**   - tblfmt is rebuilt whole by each successful tfmts and read by every
**     printer; a failed tfmts leaves it as it was;
**   - every printed line stays within 80 columns, or 132 with -w;
**   - nothing is printed while runctl.auxpas is set; every printer
**     returns at once when runctl.errflg becomes set.
*/
#pragma once

#include <string>
#include <string_view>

#include "core/dates.h"

namespace hv {

inline constexpr int PTFMT = 110;   // characters of a row or heading format
inline constexpr int PTHDR = 22;    // characters of one column heading
inline constexpr int PTCOL = 25;    // row cells: 24 periods and the total

// Table classes (cls) of the time-series table printer: what a table
// holds, which chooses its percent display, notes and layout variants.
inline constexpr int TCORIG = 1;   // original and prior-adjusted series (A 1.C, MV 1, B 1, E 1), H 1
inline constexpr int TCPRIO = 2;   // prior-adjustment factors (A 2), E 2; the iterations' centred trend
inline constexpr int TCPADJ = 3;   // prior-adjusted data (A 3), E 3
inline constexpr int TCPRTD = 4;   // prior trading-day factors (A 4), the annual totals E 4
inline constexpr int TCCHNG = 5;   // changes (E 5); the iterations' seasonal estimates
inline constexpr int TCTD = 6;     // trading-day component (A 6), SA changes (E 6)
inline constexpr int TCHOL = 7;    // holiday component (A 7); the iterations' Henderson trend
inline constexpr int TCOTL = 8;    // outlier components (A 8 ...), SI ratios (D 8)
inline constexpr int TCUSR = 9;    // user-defined component (A 9), modified SI (C 9, D 9), D 9.A
inline constexpr int TCSF = 10;    // seasonal factors (D 10 and its variants, A 10, S 10)
inline constexpr int TCSA = 11;    // seasonally adjusted series (D 11 and its variants, S 11)
inline constexpr int TCTRN = 12;   // trend cycle (D 12, S 12)
inline constexpr int TCIRR = 13;   // irregular (D 13, A 13, S 13)
inline constexpr int TCTRS = 14;   // transitory and cycle (S 14), trading day by type of month
inline constexpr int TCFRST = 15;  // first-pass tables of the irregular regression
inline constexpr int TCCAF = 16;   // combined adjustment factors (D 16, A 16, S 16)
inline constexpr int TCIRW = 17;   // irregular weights (C 17)
inline constexpr int TCCAL = 18;   // combined calendar factors (D 18), adjustment ratios (E 18, S 18)
inline constexpr int TCITB = 19;   // B and C iteration tables (19 and 20)
inline constexpr int TCITC = 20;
inline constexpr int TCXRA = 21;   // irregular-regression tables (21 and 22)
inline constexpr int TCXRB = 22;

// The print layout of the run's tables.  Lifetime: file (set_table_defaults
// gives the start values again; tfmts builds it for the series).
struct Tblfmt {
  std::string tbhfmt = std::string(PTFMT, ' ');  // heading format
  std::string tbchdr = std::string((PTCOL) * PTHDR, ' ');  // headings 0 .. 24, 22 characters each
  int tbgyr = 0;    // blanks after the year of a year row
  int tbgval = 0;   // blanks before each number
  int tbgtot = 0;   // blanks before the row total
  int tbtmpl = 0;   // year-row template; the summary-row template is the next one
  int tbncol = 0;   // numbers per printed line
  int tbwid = 0;    // width of a number field
  int tbrlen = 0;   // used length of tbrfmt
  int tbslen = 0;   // used length of tbsfmt
  std::string tbrfmt = std::string(PTFMT, ' ');  // year-row format
  std::string tbsfmt = std::string(PTFMT, ' ');  // summary-row format
  std::string tbffmt = std::string(132, ' ');    // footer format
};

extern Tblfmt tblfmt;

// tfmts: choose the print layout of the series.
//   sp    in   periods per year
//   ndec  in   decimals of the series
//   xmax, xmin  in  largest and smallest value of the series
//   mode  in   adjustment mode: 0 multiplicative, 1 additive, 2 log-additive
//   wide  in   132-column layout (-w)
//   ok    out  false when the values need more than 21 columns: the three
//              message lines are written and tblfmt is left unchanged
// A span whose largest value is not positive is measured by its larger
// magnitude.
void tfmts(int sp, int ndec, double xmax, double xmin, int mode, bool wide, bool& ok);

// tfmts3: the footer format for numbers of width `width` into ftrfmt
// (132 characters, blank-padded).
void tfmts3(int ndec, int mode, int width, bool wide, std::string& ftrfmt);

// tmplfl: out := tmpl(1 .. ntmpl) with each '@' replaced by s1 and each '#'
// by s2, both without trailing blanks; nout := the length written.  out
// keeps its size (blank after the text) when it is long enough, and grows
// to the text otherwise.
void tmplfl(std::string_view tmpl, std::string& out, std::string_view s1, std::string_view s2,
            int ntmpl, int& nout);

// Row template k (1 .. 24) of the plain and of the flagged lists.
std::string_view rowtpl(int k);
std::string_view flgtpl(int k);

// The number slots of the row templates.  Every template holds a cycle of
// tblslt(nper) numbers before its total column: 4 for a quarterly series,
// 12 for every other period.  A row of more numbers (periods 13 to 24)
// goes on with further cycles on continuation lines; its total column is
// the one after the last cycle.  A row of fewer numbers puts its total in
// the next number slot, written like a number.  tbnewl(k, ncol, nper)
// tells whether number k (k > 1) of a row opens a new line, with ncol
// numbers to a line of a cycle (the last line of a cycle may hold fewer).
int tblslt(int nper);
bool tbnewl(int k, int ncol, int nper);

// The footer's sums of a table over the non-missing values of x(i1 ..
// i2), i1 <= i2 (missing: -999.0 by fpeq), made in one pass instead of
// one pass each: their count, their sum and the sum of their absolute
// values, each summed in the order of i, so that cnt, sum and sabs / cnt
// are what sumspn gives for itype 3, 0 and 2, bit for bit.
struct Spnsum {
  int cnt = 0;
  double sum = 0.0, sabs = 0.0;
};
Spnsum spnsum(const double* x, int i1, int i2);

// rmsabt: rmsdev(x, i1, i2, 1, itype) with the centre c given instead of
// made (c the mean sum / cnt of spnsum for itype <= 0, 0 for itype 1, 1
// above), bit for bit: the root-mean-square deviation of the non-missing
// values of x(i1 .. i2) about c; -999.0 when there are none.
double rmsabt(const double* x, int i1, int i2, double c);

// tblftr: the footer's statistics of a table in one pass over x(i1 ..
// i2), i1 <= i2, instead of a pass each: spnsum's count and sums of the
// non-missing values (missing: -999.0 by fpeq); with withsq (a centre c
// known before the pass: 0 or 1, rmsdev's itype 1 or 2) the sum sq of
// their squared deviations about c, so that sqrt(sq / cnt) is rmsabt(x,
// i1, i2, c), bit for bit; and the least lo and greatest hi of the
// non-missing values whose mask element msk[i] is set, taken in the
// order of i with the first of them starting both (-999.0 when there is
// none).  Every sum is made in the order of i.
struct Tblftr {
  Spnsum s;
  double sq = 0.0;
  double lo = -999.0, hi = -999.0;
};
Tblftr tblftr(const double* x, const bool* msk, int i1, int i2, bool withsq, double c);

// table: print catalogue table itbl for x(i1 .. i2).
//   x     in  series array (pointer to slot 0), indexed by array position
//   i1, i2 in the span; i1 = i2 = 0 prints the page heading and title only
//   cls, opt, styp  in  table class 1 .. 22, option code, summary type 0 .. 5
//   vec   in  row totals (styp 4), the second column of the annual-totals
//             layout, or the prior daily weights (pointer to slot 0)
//   itbl  in  catalogue table number
// Fails through the abort flag (a caption that cannot be made); the rest
// of the table is then not printed.
void table(const double* x, int i1, int i2, int cls, int opt, int styp, const double* vec,
           int itbl);

// wrttbl: write one row x(1 .. n) on unit with the row format fmt.  label
// "XXXXX" marks a year row (year printed); other labels stand in its place.
// Missing cells (-999.0 or 1e17 and above) print as w asterisks, or blank
// when their index is below nskl or above nskt (nskt > 0); the row is then
// composed cell by cell in the template's columns (ncol numbers a line,
// gapyr, gapval, gaptot the blanks of the template), and so is a row of
// more numbers than the template's slots (tblslt of the n numbers less the
// total, which is the period of the row).  pct = 1 shows the values times
// 100; with ndec 0 halves round up.  hastot: x(n) is the row total.  The
// caller's row is not changed.
void wrttbl(const double* x, int year, std::string_view label, int n, int ndec, int unit,
            std::string_view fmt, int w, int ncol, int gapyr, int gapval, int gaptot, int nskl,
            int nskt, int pct, bool hastot);

// wrttb2: wrttbl with a one-character flag after each number; fw is the
// width of the flag taken out of the gap before the next number.
void wrttb2(const double* x, const char* flags, int year, std::string_view label, int n, int ndec,
            int unit, std::string_view fmt, int w, int ncol, int gapyr, int gapval, int gaptot,
            int nskl, int nskt, int pct, int fw, bool hastot);

// tblhdr: the head of a table (page heading of the prior-adjustment tables,
// title block, first-pass note, notes of the table part).
//   cls, opt  in  table class and option code
//   xrs   in  state of the irregular-component regression
//   nobs, begdate, sp  in  span of the table (sp 1 for the annual totals)
//   vec   in  the prior daily weights vec(1 .. 7) (pointer to slot 0)
//   title in  the table's title
// Returns at once with the abort flag set when the title block fails.
void tblhdr(int cls, int opt, int xrs, int nobs, const Date& begdate, int sp, const double* vec,
            std::string_view title);

// tblsub: the second title line of the current table part for cls and opt
// into line (105 characters, blank after the text), its length len; made
// is false when the table has none.
void tblsub(std::string& line, int& len, int cls, int opt, bool& made);

// The first-pass note of a table (none outside the preliminary passes).
void fstpsn(int cls, int xrs);

// prttbl: print x(1 .. nobs), starting at begdate with sp periods a year,
// as a compact year-by-period table with at least ndec decimals, under
// title (no title line when its length is 1 or less).  nobs <= PLEN.
void prttbl(const Date& begdate, int sp, const double* x, int nobs, std::string_view title,
            int ndec);

// rwidth: iw := widest printed width of x(1 .. n) with ndec decimals; nz :=
// the most decimals a small value needs to show its first digit.
void rwidth(const double* x, int n, int ndec, int& iw, int& nz);

// iwidth: iw := widest printed width of ix(1 .. n) (sign included, 1 for
// zero); 0 when n <= 0.
void iwidth(const int* ix, int n, int& iw);

// prtcol: the dash-framed column headings of a table.  Headings of more
// periods than the template's slots (tblslt) are composed line by line in
// the columns of the rows, the blanks after the row label being those of
// the run's year rows (tblfmt.tbgyr).
//   ncol    in  labels counted with the row-label heading
//   ipanel  in  0 all labels; k > 0 the k-th line of a wrapped table
//   ncolpp  in  period columns per line
//   colw    in  width of a number column
//   nper    in  periods of the table
//   unit    in  output unit
//   sumtyp  in  summary type (5: no summary column)
//   sumlbl  in  label of the summary column (5 characters)
//   gap, code  in  blanks before each number and before the total
//   fmt     in  heading format
//   labels  in  22-character headings, element 0 first, packed
// The headings are written as one piece.  Not reentrant: the records of
// the last headings made are kept with what they were made from (its
// Colkeep) and written again for a call that would make them the same.
void prtcol(int ncol, int ipanel, int ncolpp, int colw, int nper, int unit, int sumtyp,
            std::string_view sumlbl, int gap, int code, std::string_view fmt,
            std::string_view labels);

// prttrn: print x(i1 .. i2) with one flag character per array position
// (flags[i] for position i) as trend table itbl of class cls.
void prttrn(const double* x, const char* flags, int i1, int i2, int cls, int itbl);

}  // namespace hv
