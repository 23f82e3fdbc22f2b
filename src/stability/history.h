/*
** The revision history's set-up: the check of the history options against
** what the run can deliver with the span positions of the end points, the
** R 0 summary of the options, and the outlier regressors that the shorter
** spans of the history runs cannot carry (table 241).  The driver that
** re-runs the analysis sequence (revdrv) lives in run.
**
** Invariants: after revchk leaves histst requested, hstopt's estimates,
** lag lists and forecast leads are consistent with the run and its span
** positions satisfy prend <= hbeg <= tblend <= hend and
** tblend <= adjend <= hend; the removed-outlier stores hold at most PB
** names, entry k of their coefficients and fixed flags belonging to name
** k of the list.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"
#include "records/fixtxt.h"
#include "records/rvarr.h"

namespace hv {

// nyrflt: the years of data a summary seasonal-filter code (-1 .. 5; any
// other code is the caller's fault) needs in front of the first history
// run: 3x1 6, none or mixed 5, 3x3 6, 3x5 8, 3x9 12, 3x15 18, stable 6.
int nyrflt(int sfc);

// tdcols: the trading-day columns of the model (rgmdsc, with the user
// types of usrrgr when rgefkd gives them): the codes of trading day,
// length of period, leap year, their stock, change-of-regime and
// one-coefficient variants and the user-defined trading-day kinds; a
// user-defined column of code 18 counts by its user type.
//   ntd    out  their number
//   nfree  out  those of them not fixed
void tdcols(int& ntd, int& nfree);

/*
** revchk: confront the history options with the run, withdraw with their
** messages the requests it cannot serve, choose and move the start, reset
** the end of the tables, check the forecast leads and the revision lags,
** and set the span positions (hstspn).
**   histst  in/out  the history state; HSTNON when the analysis is given up
**   histsa  in/out  -1 when given up (and it was positive; always for the
**                   signal-extraction case)
**   xregst  in   irregular-component regression state (> 0 in use)
**   sp      in   seasonal period
**   first, last  in  positions of the first and last observation
**   sfc     in   summary seasonal-filter code of the run (-1 .. 5)
**   nspobs, mspbeg, mspend  in  the series span
**   mdlbeg  in/out  start of the model span (reset to mspbeg when too short)
**   ltessel, lvorne, lmdl  in  moving-average, model-based adjustment
**                   selected; a regARIMA model present
**   cmpsta, ncomp  in  the composite state and its number of components
**   nfcexc  in/out  the forecast exclude count (set to 0 in a fcst history)
**   lyrlags out  the last lag list checked holds lags sp and 2 sp
**   lsadj   out  an estimate derived from the seasonal adjustment is left
**   lmodel  out  an estimate derived from the model is left
**   wrnu    in   the warning unit (the screen, or 0 under -q)
**   maeast  in   the moving-average Easter effect in use (> 0)
**   adjtyp  in   tessel run type: 0 adjustment, 1 summary, 2 trend
** Reads and writes hstopt, cmpst.hcmpst (indhst), the table requests of
** the history tables, xrgopt's span start and yearly period; reads the
** model (rgmdsc, usrrgr, rgefkd), serspn.nfcst and the signal-extraction
** presence flags.  ERROR lines go to the screen and the error file,
** WARNING and NOTE lines to wrnu and the error file.  Ends the run through
** abend (runctl.errflg) after an ERROR (a request the run cannot serve;
** all of them are reported first), when the model span is too short for a fixed
** model or fewer than five years precede the start with only adjustment
** estimates; returns at once when a date label fails.
*/
void revchk(int& histst, int& histsa, int xregst, int sp, int first, int last, int sfc,
            int nspobs, const Date& mspbeg, const Date& mspend, Date& mdlbeg, bool ltessel,
            bool lvorne, bool lmdl, int cmpsta, int ncomp, int& nfcexc, bool& lyrlags,
            bool& lsadj, bool& lmodel, int wrnu, int maeast, int adjtyp);

/*
** hstspn: hstopt's span positions from its start and endtable dates:
**   hbeg  position of start; hend = last; tblend = hend when endtable is
**   at hend, else its position + 1; ntbl = tblend - hbeg; adjend = tblend
**   without lags, else min(tblend + the largest lag, hend); prdate and
**   prend the start and its position, or, with the seasonal factors
**   asked, the last period of the year before the start year; prend2 =
**   prend.
**   mspbeg  in  the series-span start, at position first
**   sp      in  seasonal period
**   first, last  in  positions of the first and last observation
** The dates lie within the series span (caller's promise).
*/
void hstspn(const Date& mspbeg, int sp, int first, int last);

/*
** revhdr: table R 0 (240), the summary of the options the history runs
** with, to the output file.  Nothing when lprint is off or only ARMA or
** trading-day coefficients are asked.
**   lprint   in  print request of table 240
**   lyrlags, lsadj, lmodel  in  revchk's three flags
**   lmdl     in  a regARIMA model is present
**   sp       in  seasonal period
**   mspend   in  last date of the series span
**   cmpsta   in  composite state (CMPCMP: the aggregate of a composite)
** Reads hstopt and cmpst.hcmpst.  Returns at once when a date label fails
** (runctl.errflg), the lines written so far staying.
*/
void revhdr(bool lprint, bool lyrlags, bool lsadj, bool lmodel, bool lmdl, int sp,
            const Date& mspend, int cmpsta);

// The store of outliers removed from a model for the history runs until a
// run reaches their date: names as a packed list (position vector from
// 0), coefficient and fixed flag of each, in list order.  Two instances:
// rvotl for the regARIMA model, rvotlx for the irregular-component
// regression.  Lifetime: file (set_defaults; the driver empties them
// before it fills them).
inline constexpr int PRVOCR = 1840;  // characters of the name list
struct Rvotl {
  std::array<double, PB + 1> rvocof{};
  std::array<int, PB + 1> rvoptr = [] {
    std::array<int, PB + 1> a{};
    a.fill(1);
    return a;
  }();
  int rvonum = 0;
  std::array<bool, PB + 1> rvofix{};
  Fixtxt<PRVOCR, 0> rvonam;
};

extern Rvotl rvotl, rvotlx;

// The outlier options of the history spec (hstopt.hotlr).
inline constexpr int HOTKEP = 0, HOTRMV = 1, HOTAUT = 2, HOTRMA = 3;

/*
** rvrghd: the heading of table 241: with lsave its save file is opened
** (opnfil; abend when it cannot be) on unit su and gets its two heading
** lines; with lprint the page header (when page headers are on) and the
** printed heading go to the output file.
*/
void rvrghd(int& su, bool lsave, bool lprint);

/*
** rmatot: delete the automatically identified outliers (types 16, 17, 40)
** from the model; under outlier auto (HOTAUT, HOTRMA) those dated at or
** before prend - otlwin are put back as ordinary outliers (AO 13, LS 14,
** TC 39) with their coefficients and fixed flags (dfix when a column was
** not fixed) and the regression part of the model is copied into rgmsto.
** The actions go to table 241 (lprint, lsave; heading written once while
** hdpend is set, su its save unit); lnone is cleared when an outlier is
** kept or deleted.  nrxy rows of the regression matrix, begxy its first
** row's date.  An outlier name that cannot be read ends the run (abend).
*/
void rmatot(int nrxy, int otlopt, int otlwin, int prend, const Date& begxy, int& su, bool dfix,
            bool lprint, bool lsave, bool& hdpend, bool& lnone);

/*
** rmotrv: delete from the model every outlier dated after prend (a ramp
** or temporary level shift also when it ends after prend);
** with lstore each goes into st with its coefficient and fixed flag.  The
** action "deleted" goes to table 241 as in rmatot ("none" saved when
** nothing was deleted); lnone is cleared when something was.
*/
void rmotrv(const Date& begxy, int prend, int nrxy, Rvotl& st, bool lstore, int& su, bool lprint,
            bool lsave, bool& hdpend, bool& lnone);

/*
** chkorv: put back into the model the stored outliers dated at or before
** curend (the observation of the run's last observation), with their
** coefficients and fixed flags (dfix when none), the type of their kind;
** of the outliers at curend itself the one of lowest rank (AO, TC, SO,
** LS) stays in the model.  Those put back leave the store and are
** reported "added" in table 241; with lupdt the regression part of the
** model is copied into rgmsto.
*/
void chkorv(const Date& begxy, int curend, Rvotl& st, int& su, bool dfix, int nrxy, bool lprint,
            bool lsave, bool& hdpend, bool lupdt);

/*
** hstpct: one value and one period change of a history series at pos.
**   x       in  the series of the run, by position (slot 0 unused)
**   vout    out with vsw: x(pos), times 100 for kind RVKSF unless mode is 1
**   cout    out with csw: the change from x(pos - 1) to x(pos): in percent
**               unless mode is 1; in mode 1 the difference, or with neg 2
**               the percent change while x(pos - 1) > 0
**   acc     in/out with vsw, kind RVKSA, a component run (cmpsta CMPSPN,
**               cmpop >= 0) and indhst > 0: x(pos) weighted by
**               serdsc.cmpwt is added to, subtracted from, multiplied into
**               or divided into acc by cmpop 0, 1, 2, 3
**   vsw, csw  in, in/out  the value and change switches of the quantity;
**               csw (hstopt's switch itself) is cleared when a percent
**               change meets a non-positive previous value in mode 1,
**               which stops the change history for the later runs
**   mode    in  adjustment mode: 0 multiplicative, 1 additive, 2 log-additive
**   kind    in  RVKSF, RVKSA, RVKTR
**   neg     in/out  the collector's copy of additivesa (1 difference,
**               2 percent); -1 when the change history stopped here
**   indhst, cmpop, cmpsta  in  the indirect history asked (> 0) and the
**               composite words
** Caller's promise: pos - 1 >= 0 and pos <= PLEN.  Cannot fail.
*/
void hstpct(const double* x, double& vout, double& cout, double& acc, int pos, bool vsw, bool& csw,
            int mode, int kind, int& neg, int indhst, int cmpop, int cmpsta);

/*
** revdif: the errors of the stored history forecasts (rvarr.fcsth).
**   err, sqerr  out  row i, lead k: the error y - forecast at the i-th
**               target end point (fstep(1) + i) and its square; rows not
**               reached and leads not yet entering stay 0
**   y       in  the series by position (slot 0 unused)
** Leads enter as in the forecast-error history: every lead when there is
** one; otherwise lead k from the first target its forecasts reach on,
** i >= fstep(k) - fstep(1) + 1.  Sets
** hstopt.run to the last run.  Caller's promise: nfstep >= 1 and
** hend - hbeg + 1 <= PHRUN.  Cannot fail.
*/
void revdif(Rvfcs& err, Rvfcs& sqerr, const double* y);

/*
** rvstor: one series of the history run under way (hstopt.run r) into the
** history stores (records/rvarr.h), called by the adjustment through
** stbhks (tessel/stbhks.h).
**   x       in  the series of the run, by position (slot 0 unused)
**   pos     in  position of the run's last observation
**   mode    in  adjustment mode: 0 multiplicative, 1 additive, 2 log-additive
**   kind    in  RVKSF, RVKSA or RVKTR
**   sp      in  periods per year
**   cmpop, cmpsta  in  the series' composite operator and the composite
**           state: a component run (CMPSPN, cmpop >= 0) adds its adjusted
**           values, weighted by serdsc.cmpwt, into the indirect
**           accumulators when the indirect history is asked
** Kind RVKSF: with r >= 1 the concurrent factor; when pos ends a year the
** sp factors the run projects for the next year (end points r + j >= 1);
** in the last run (r = N) the final factors of every end point.  Kinds
** RVKSA and RVKTR (only r >= 1): the concurrent value and change, the
** values and changes at the revision lags L < r (row r - L), and in the
** last run the final values and changes of every end point.  Percent
** changes of an additive adjustment stop, with their WARNING on the
** warning unit and the error file, at the first non-positive previous
** value: hstopt's change switch is cleared, the values go on.  Counts the
** component in cmpst.ncmphs at its last run.
** Caller's promise: runctl.histst HSTRUN, hstopt's positions set, every
** position read within 1 .. PLEN and every end point written within
** 1 .. PHRUN.  Cannot fail.
*/
void rvstor(const double* x, int pos, int mode, int kind, int sp, int cmpop, int cmpsta);

}  // namespace hv
