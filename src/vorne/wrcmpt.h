/*
** The component table file of the signal-extraction module (".tbs", unit
** VUTBS): one title line, one header line of column names, then one row
** per date with the period, the year and one G18.9 value per column.
**   wrcmpt  the title, the header and the rows of the observations (and,
**           in forecast mode 1, of the forecasts that follow them in
**           every column vector);
**   wrcmpr  the forecast rows, when the caller writes them apart from
**           the observations (the final decomposition does).
** The columns are chosen by the table-code flags of module storage
** (vrnstr.tabflg, set by tabcod from the vorne spec's tabtables) in one
** fixed order; the dates by the series record of module storage
** (vrnstr.nyer, vrnstr.nper) and the module's periods per year.
**
** Invariants: a row holds exactly the columns its header names, in the
** same order, and only finite values (a row that would hold another is
** not written: the overflow ERROR of chkfin names it, abend, and the file
** ends there); nothing of an earlier call shows in a later one (the rows
** are made afresh from the vectors of the call); vectors are 1-based by
** position (observation t at t, the k-th forecast at nz + k), windows
** indexed by k around the last observation (pointer to element 0).
*/
#pragma once

#include <string_view>

namespace hv {

// The columns of wrcmpt, each a vector by position (1 .. nz, then the
// forecasts), and the settings of the call.  A vector whose column is not
// selected may be null.
struct Tbsin {
  std::string_view title;           // series title (blank-padded or not)
  const double* ser = nullptr;      // "Series" (in logs with lam 0 in forecast mode 1)
  const double* tc = nullptr;       // "TrendCycle"
  const double* sa = nullptr;       // "SA Series"
  const double* s = nullptr;        // "Seasonal"
  const double* ir = nullptr;       // "Irregular"
  const double* tr = nullptr;       // "Transitory" or "finalTD"
  const double* pa = nullptr;       // "Preadjust"
  const double* cal = nullptr;      // "Calendar" (a factor in logs: written times 100)
  const double* res = nullptr;      // "E-Resid": res(1 .. nres)
  int nres = 0;
  const double* cy = nullptr;       // "Cycle"
  const double* ltp = nullptr;      // the long-term column
  const double* stc = nullptr;      // "Stoch TrendCycle"
  const double* ssa = nullptr;      // "Stoch. SASeries"
  const double* rsa = nullptr;      // "Y. Revised SA"
  // The real-time estimates: nrt values each (0 <= nrt < nz), rtp(1 ..
  // nrt) and rtsa(1 .. nrt) in time order, the last at observation nz - 1.
  int nrt = 0;
  const double* rtp = nullptr;
  const double* rtsa = nullptr;
  int hpcycle = 0;  // target of the cycle: 1 trend-cycle, 2 SA series, 3 series; <= 0 none
  int lam = 1;      // 0 the model is in logs
  int first = 1;    // first position written: 1 (caller's promise)
  int nz = 0;       // observations
  int sp = 12;      // periods per year (steps the dates)
  int fmode = 1;    // 1: the forecasts follow in every vector and are written as rows
  int kunits = 0;   // the input series was multiplied by 1000^kunits
  int nf = 0;       // forecasts
  int tdsw = 0;     // non-zero: the column of code c is "finalTD"
};

/*
** wrcmpt: the component table file on unit VUTBS from in.
**   A failed series (nz 1 and vrnstr.nyer + vrnstr.nper + vrnpar.mq = 0)
**   gets three lines only: the quoted title, "  DATE           Failed" and
**   " 0-   0" with -1.0.
**   Otherwise the title line: the trimmed title in double quotes, with
**   "  (Series in input file has been multiplied by 10**" 3 kunits ")."
**   before the closing quote when kunits is not 0; the header line
**   "  DATE", 17 - H blanks (at least one; H the length of the first word
**   of the header) and the names of the selected columns; then rows
**   1 .. nz (nz + nf in forecast mode 1) from vrnstr.nper, vrnstr.nyer.
**   "Y. Revised SA" needs vrnpar.bcmark 1, sp 4 or 12 and code n; "Cycle"
**   and the long-term column hpcycle > 0; in forecast mode 1 the series
**   is exp(ser) in logs, "Preadjust" the constant 100 in logs and 0 in
**   levels, and "Cycle" and the long-term column 0 after nz + nf / 2.
**   Real-time and residual columns are 0 where they hold no value.
** Caller's promises (asserted): first 1, 1 <= nz, nz + nf <= PVSER, a
** non-null vector for every selected column.  Reports nothing.
*/
void wrcmpt(const Tbsin& in);

// The forecast rows of wrcmpr: windows by k (pointer to element 0, the
// forecast k steps ahead at [k]), vectors by position (element nz + k).
struct Tbsfc {
  const double* tcw = nullptr;  // "TrendCycle"
  const double* saw = nullptr;  // "SA Series"
  const double* sw = nullptr;   // "Seasonal"
  const double* irw = nullptr;  // "Irregular"
  const double* trw = nullptr;  // "Transitory" / "finalTD"
  const double* pa = nullptr;   // "Preadjust"
  const double* cal = nullptr;  // "Calendar" (times 100 in logs)
  const double* cy = nullptr;   // "Cycle" (hpcycle > 0)
  const double* ltp = nullptr;  // the long-term column (hpcycle > 0)
  const double* stc = nullptr;  // "Stoch TrendCycle"
  const double* ssa = nullptr;  // "Stoch. SASeries"
  const double* rsa = nullptr;  // "Y. Revised SA"
  int hpcycle = 0;
  int lam = 1;
  int first = 1;  // first forecast row: 1 (caller's promise)
  int last = 0;   // forecast rows, at most PVFH
  int nz = 0;
  int sp = 12;
};

/*
** wrcmpr: the forecast rows k = 1 .. last on unit VUTBS, the columns of
** wrcmpt's order and conditions without a header: "Series" the
** uncorrected series of vrnreg (row VRY) at nz + k, the real-time and
** residual columns 0; dates from the first forecast's (vrnstr.nper,
** vrnstr.nyer advanced nz periods).  Caller's promises (asserted): first
** 1, 0 <= last <= PVFH, nz + last <= PVSER, a non-null vector for every
** selected column.
*/
void wrcmpr(const Tbsfc& in);

}  // namespace hv
