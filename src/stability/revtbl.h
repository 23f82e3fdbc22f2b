/*
** The revision tables of a revision history, printed and saved after its
** runs: the revisions of the adjusted series, its changes, the indirect
** adjustment, the trend and its changes (R 1 to R 5, with their summaries
** and estimates), of the seasonal factors (R 6), the forecast errors
** (R 8), the likelihoods and models of the runs (R 7, R 9 to R 9.B) and
** the seasonal filters the runs chose (table 242).  The year-by-year
** blocks of the revision tables go through one block printer, prrvob.
**
** Invariants:
**   - the tables read the history stores (records/rvarr.h) and hstopt's
**     positions as the driver left them; nothing here writes a store;
**   - a revision that does not exist is DNOTST: printed "XXXXX", saved as
**     -999; an average or hinge of no revision is DNOTST too;
**   - every save-file and heading line is made whole as one text before
**     it is written, so no count of columns can split or star it;
**   - each routine returns at once when runctl.errflg becomes set.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hvlimits.h"
#include "records/date.h"
#include "records/rvarr.h"

namespace hv {

struct Armlbl;
struct Tdlbl;

inline constexpr int PRVCOL = 6;  // last column of a revision table (7 columns)
// Revision-table rows: columns 0 .. PRVCOL.
using Rvrow = std::array<double, PRVCOL + 1>;

// The column headings of a block: entry j (0 .. n - 1) is column j's.
struct Rvhead {
  std::array<std::string, PRVCOL + 1> e;
  int n = 0;
};

// One number cell of a block row: gap blanks, then the value in w columns
// with d decimals (Fortran fw.d); a missing value is "XXXXX" at the right
// of the w columns.
struct Rvcell {
  int gap = 1, w = 9, d = 2;
};

// Row-label kinds of prrvob.
inline constexpr int RVLBLK = 0;  // five blanks
inline constexpr int RVLPER = 1;  // the period label of period lbl0 + k
inline constexpr int RVLYR = 2;   // the year lbl0 + 1 + k
inline constexpr int RVLHNG = 3;  // " Min ", " 25% ", " Med ", " 75% ", " Max "

/*
** prrvob: print rows i1, i1 + step, ... up to i2 (down to it for a
** negative step) of x, columns 0 .. ncol, as one block on the output file.
**   x       in  the rows (x[i] is row i)
**   ncol    in  last column printed, 0 .. PRVCOL
**   i1, i2, step  in  the rows; step not 0 (caller's promise)
**   lblkind in  RVLBLK, RVLPER, RVLYR or RVLHNG: the label of row k of the
**               block (k from 0); RVLYR rows open with "(2x,i4,1x)", the
**               others with "(1x,a5,1x)"
**   label   in  the block label, written after two blanks
**   h1, h2  in  the first and second heading lines (h2.n 0: none)
**   lines   in/out the page line counter of the table: 0 writes the
**               column headings first; with page headers on (pgctl.pgflag)
**               a count that passes 60 opens a new page (page header,
**               title, headings), and a negative count opens one at once;
**               with page headers off only a count of 0 writes headings
**               (once per table), and no page is opened
**   cells   in  the formats of columns 0 .. ncol
**   lbl0    in  the first row label (RVLPER: period; RVLYR: year - 1)
**   width   in  the heading field width (entries right-aligned in
**               width + 1 columns)
**   title   in  the table title, written again on a new page
**   blank   in  a line of two blanks after the block
**   sp      in  periods per year (the period labels)
** Cannot fail.
*/
void prrvob(const Rvrow* x, int ncol, int i1, int i2, int step, int lblkind, std::string_view label,
            const Rvhead& h1, const Rvhead& h2, int& lines, const Rvcell* cells, int lbl0,
            int width, std::string_view title, bool blank, int sp);

/*
** prtrev: the revisions of one history quantity: tables R n (t0), R n.S
** (t0 + 1) and R n.A (t0 + 2) each on its print request, the revision
** save file (t0) and the estimates save file (t0 + 2; also in the graphics
** directory with lgraf), the "r0n." keys (dglvl > 0) and the AveAbsRev log
** line (the kind's savelog switch).
**   later  in  the later store of the kind: later[t][0] the final
**              estimate of end point t, later[t][k] the one lags[k]
**              periods later
**   conc   in  the concurrent store: conc[t] for end point t
**   date1  in  date of the first history end point
**   kind   in  1 adjusted series, 2 its changes, 3 indirect adjustment,
**              4 trend, 5 changes of the trend
**   t0     in  the revision table's number (243, 246, 249, 252, 255)
**   nlag   in  revision lags, 0 .. NRVLAG
**   lags   in  lags[1 .. nlag], ascending (pointer to slot 0)
**   dglvl  in  diagnostics level
**   lgraf  in  graphics output (-g)
**   lyr    in  the lags hold sp and 2 sp: one more column, the revision
**              from one year later to two years later
** Reads hstopt (hbeg, tblend, adjend, ntbl, target, additivesa),
** sermap.speriod, adjopt.tslmod, logsw and the table requests; writes
** hstopt.revpct (percent or difference revisions) and leaves hstopt.run
** at ntbl.  The history's years and periods are those of an adjusting
** run: sp <= 12 and at most PYRS years (caller's promise).  A caption, a
** label or a number that does not fit, or a save file that cannot be
** opened, ends the run (abend); the routine returns at once.
*/
void prtrev(const Rvlag& later, const Rvser& conc, const Date& date1, int kind, int t0, int nlag,
            const int* lags, int dglvl, bool lgraf, bool lyr);

/*
** prtrv2: the revisions of the seasonal factors: R 6 (t0), R 6.S (t0 + 1)
** and R 6.A (t0 + 2) on their print requests, the save files of t0 and
** t0 + 2 (the latter also in the graphics directory with lgraf), the
** "r06." keys (dglvl > 0) and the AveAbsRev log lines.  Column 0 revises
** the concurrent factor sfcon[t] to the final sffin[t], column 1 the
** projected one sfprj[t]; percent revisions unless the adjustment is
** additive.
**   date1 in  date of the first history end point
**   t0    in  258
** Reads and writes as prtrev; fails as prtrev.
*/
void prtrv2(const Rvser& sffin, const Rvser& sfcon, const Rvser& sfprj, const Date& date1, int t0,
            int dglvl, bool lgraf);

/*
** prfcrv: the forecast-error history: R 8 (t0), the evolving sums of
** squared errors and mean square errors of each lead, and R 8.A (t0 + 1),
** the forecasts and their errors, each printed and saved on its request
** (also in the graphics directory with lgraf); at the last target the
** "transformfcst", "rvfcstlag" and "meanssfe" keys (dglvl > 0) and, with
** savelog switch logkey set, the mean square errors in the log.
**   y      in  the series handed to the model, by position (slot 0)
**   de     in  the last date of the forecast dates
**   sp     in  periods per year
**   lam    in  Box-Cox power of the model's transformation
**   trnfun in  transformation code (3 logistic)
**   t0     in  262
**   logkey in  index of the avesumsqfcsterr savelog switch
** Reads hstopt (hbeg, hend, start, fstep, nfstep, transformfcst, fixmdl)
** and rvarr.fcsth; leaves hstopt.run at the last end point.  A lead
** enters at the first target its forecast reaches (fstep(i) - fstep(1)
** targets after the first), and its mean square error at end point t
** divides its sum by t - fstep(i), the number of errors in that sum.
** Fails as prtrev.
*/
void prfcrv(const double* y, const Date& de, int sp, double lam, int trnfun, int t0, int logkey,
            bool lgraf, int dglvl);

/*
** prtmsr: table tbl (242), the seasonal filter each history run chose,
** printed year by period on its print request and saved one end point a
** line on its save request, runs 1 .. N - 1 (N = hend - hbeg + 1).
**   codes in  codes[t], the summary filter code of run t (1 "3x3",
**             2 "3x5", 3 "3x9"; any other code prints three blanks)
**   date  in  date of the first history end point
**   sp    in  periods per year, 1 .. PSP
**   tbl   in  table number
** Sets hstopt.run.  Fails as prtrev.
*/
void prtmsr(const int* codes, const Date& date, int sp, int tbl);

// The orders of the model the signal-extraction module used in one
// history run: (p d q)(bp bd bq), the seasonal ones in years; p NOTSET
// when the module produced no model.
struct Vrnmdl {
  int p = NOTSET, d = 0, q = 0, bp = 0, bd = 0, bq = 0;
};

/*
** The model tables of a history, rows t = 1 .. N (N = hend - hbeg + 1),
** row t dated date + (t - 1) periods; headings give the ending dates
** from date to e.  Each prints on its table's print request (a page every
** 48 rows) and saves on its save request.  They fail as prtrev.
**
** prtlkh: R 7 (table 261), the log likelihood lkhll[t] and AICC lkhaic[t]
**   of each run; with lgraf its save file also in the graphics directory.
** prtsmh: R 9 (table 264), the model of each run: "no model" printed and
**   "none" saved for a run without one.
** prtamh: R 9.A (table 266), the ncoef ARMA coefficients of each run
**   (armhst) under their labels (lbl; a label is cut at 25 characters).
** prttdh: R 9.B (table 267), the trading-day coefficients of each run
**   (tdhst) group after group under their labels (lbl; cut at 17
**   characters), a page every 45 rows.
*/
void prtlkh(const double* lkhll, const double* lkhaic, const Date& date, const Date& e, int sp,
            bool lgraf);
void prtsmh(const Vrnmdl* mdl, const Date& date, const Date& e, int sp);
void prtamh(const Armlbl& lbl, int ncoef, const Date& date, const Date& e, int sp);
void prttdh(const Tdlbl& lbl, const Date& date, const Date& e, int sp);

/*
** prhmdl: the model tables after the revision tables, in order: R 7 when
** the likelihoods are asked, the forecast-error history (prfcrv, table
** 262, savelog switch LSWFCE) when the forecasts are, R 9 with lvorne,
** R 9.A when the ARMA coefficients are asked and R 9.B when the
** trading-day ones are.  The ending date of their headings is the date of
** the last revision-table row (hstart + ntbl - 1 periods), one period
** later when the likelihoods or the forecasts are asked.
**   lkhll, lkhaic, mdl  in  the driver's collections of the runs (slot 0
**              unused)
**   albl, tlbl in  the labels of the coefficient histories
**   lvorne     in  the signal-extraction module adjusted the runs
**   lgraf      in  graphics output (-g)
**   dglvl      in  diagnostics level
** Reads hstopt, sermap.speriod, the series handed to the model and its
** transformation.  Fails as prtrev.
*/
void prhmdl(const double* lkhll, const double* lkhaic, const Vrnmdl* mdl, const Armlbl& albl,
            const Tdlbl& tlbl, bool lvorne, bool lgraf, int dglvl);

// The savelog switch of the mean squared forecast errors (avesumsqfcsterr).
inline constexpr int LSWFCE = 57;

// ---- Shared by the revision printers ----

// The summary of one revision table: sums of absolute revisions and their
// counts by period (1 .. 12), year (1 .. PYRS) and in total, per column;
// rvavg turns the sums into averages (DNOTST for a count of 0).
struct Rvsum {
  std::array<Rvrow, 13> per{}, pcnt{};
  std::array<Rvrow, PYRS + 1> yr{}, ycnt{};
  Rvrow tot{}, tcnt{};
  std::array<Rvrow, 6> hng{};  // rows 1 .. 5: min, 25%, median, 75%, max
  int ny = 1;                  // years the rows reach
};

// rvacc: add |v| to column j of period p and year y (caller's promise:
// 1 <= p <= 12, 1 <= y <= PYRS).
void rvacc(Rvsum& s, int p, int y, int j, double v);
// rvavg: the averages of columns 0 .. ncol for periods 1 .. sp and years
// 1 .. s.ny.
void rvavg(Rvsum& s, int ncol, int sp);
// rvhng: the five-number summaries of |tab[t][j]|, t = 1 .. the column's
// total count, for columns 0 .. ncol (DNOTST when the count is 0).  Call
// before rvavg (it reads the counts).
void rvhng(Rvsum& s, const Rvrow* tab, int ncol);
// rvsblk: the four summary blocks (periods, years, total, hinges) of a
// summary table, headings first; y1 the first year.
void rvsblk(const Rvsum& s, int ncol, int sp, int y1, const Rvhead& h1, const Rvhead& h2,
            std::string_view title);
// rvprnm: the three-letter name of period p in the keys: "Jan" .. "Dec",
// "1st" .. "4th" for a quarterly series, else the number in three columns.
std::string rvprnm(int p, int sp);
// rvyblk: the rows 1 .. n of x in calendar-year blocks from date1 (block
// label the year, period row labels), under headings h1, h2 of width
// width, as tables R n, R 6 and their estimates print them.
// rvcapt: the caption of table itbl with its label in front (tbldsc);
// false, with the run ended, when it cannot be made.
bool rvcapt(int itbl, std::string& title);
// rvopen: open the save file of itbl (in the graphics directory with
// lgraph) on fh; false, with the run ended (abend), when it cannot be.
bool rvopen(int itbl, bool lgraph, int& fh);
// rvdcod: append the date code year x 100 + period of end point t (date1
// the first) to line; false, with the run ended, when it cannot be made.
bool rvdcod(const Date& date1, int sp, int t, std::string& line);
// rvtbs: tables t0 (the revisions tab[1 .. ntbl], columns 0 .. ncol, in
// year blocks) and t0 + 1 (the summary blocks) on their print requests,
// under headings h1, h2; on return s holds the hinges (when t0 + 1 is
// printed or hinges is set) and the averages (with avg).  Fails when a
// caption or a date label cannot be made (runctl.errflg).
void rvtbs(const Rvrow* tab, int ntbl, int ncol, Rvsum& s, const Date& date1, int sp,
           const Rvhead& h1, const Rvhead& h2, int t0, bool hinges, bool avg);
// rvdlbl: the date label of d; false, with the run ended, when it cannot
// be written.
bool rvdlbl(const Date& d, int sp, std::string& lbl);
// rvpage: the page header of the output file, when page headers are on
// (the page number then grows by one).
void rvpage();
// A table's save file and its copy in the graphics directory, written
// line for line: the copy is written only when it is another file.
struct Rvfile {
  int su = 0, gu = 0;
  bool lsav = false, lcopy = false;
  // Open the save file of itbl with lsav, the graphics copy with lgraf;
  // false, with the run ended (abend), when one cannot be opened.
  bool open(int itbl, bool save, bool lgraf);
  void put(const std::string& line) const;
  void close() const;
};
void rvyblk(const Rvrow* x, int n, int ncol, const Date& date1, int sp, const Rvhead& h1,
            const Rvhead& h2, const Rvcell* cells, int width, std::string_view title);

}  // namespace hv
