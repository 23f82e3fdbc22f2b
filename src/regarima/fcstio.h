/*
** What the forecast and backcast tables share: the column widths, the
** date labels, the dash rules, the save files of several columns, the
** factors combined into the original-scale values and the prior-coverage
** test.  Used by prtfct and mkback only.
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv::fcstio {

// The width w and decimals p of a column of x(1..n) (pointer to slot 0)
// and, when n2 > 0, of x2(1..n2) as well, printed with decpl decimals.
void widths(const double* x, int n, const double* x2, int n2, int decpl, int& w, int& p);

// The label of date into a 10-character buffer; false (abort flag set)
// when it cannot be written.
bool label(const Date& d, int sp, std::string& lbl, int& nl);

// A rule of n dashes on the main output, 77 to a line, after three blanks.
void rule(int n);

// The derived words of one call over the nh periods from first.
struct Derived {
  bool transformed = false;  // the model's series is transformed
  bool logcase = false;      // the log-normal correction is in force
  bool cover = false;        // the prior factors cover the periods
  bool prkind = false;       // prior kinds are present
  bool other = false;        // other preadjustment factors are present
  bool addop = false;        // factors are combined by addition
};
Derived derive(int trnfun, double trnpow, bool fclgnm, const Date& first, int nh, int sp,
               int maeast, int tdpflg);

// Combine x(1..nh) with the factors: the prior factors from index pfidx
// when withprior, and the three factor arrays of the series from array
// position pos (Easter factors when maeast is 2, the irregular
// regression's holiday factors when it removes holidays in its final
// state, the prior trading-day factors when tdpflg is 1 or the irregular
// regression removes trading day in its final state).
void combine(double* x, int nh, bool withprior, int pfidx, int pos, const Derived& dv, int maeast,
             int tdpflg);

// Save files: the file of table itbl (fh1) when its save flag is set and,
// with graph, its copy in the graphics directory (fh2); the header line of
// the columns and the dash rule.  False with the abort flag set when a
// file cannot be opened.
bool opnsav(int itbl, bool save, bool graph, int ncol, const std::string_view* cols, int& fh1,
            int& fh2);

// One save row: the date number, then the values v(0..nv-1), each after a
// TAB, to each open file.  False with the abort flag set on failure.
bool savrow(const Date& d, int sp, const double* v, int nv, int fh1, int fh2);

// Close the open save files.
void clssav(int fh1, int fh2);

// The interval table of the original scale (90 for forecasts, lfcst; 92
// for backcasts): when lprt its title, the subtitle when not empty, the
// log-normal note, and the rows from date d1 on (lower, the value mid,
// upper; nh of them, 0 <= nh <= PFCST, pointers to slot 0) in widths fitted to the bounds,
// an upper bound of +infinity (unbounded) printed as a field of asterisks;
// then the save rows to the open files fh1, fh2, which are closed.  False
// with the abort flag set on failure.
bool ivltab(bool lfcst, bool lprt, std::string_view title, std::string_view sub, bool logcase,
            int decpl, int dw, const Date& d1, int sp, int nh, const double* lo, const double* mid,
            const double* up, int fh1, int fh2);

// The warning of prior factors that do not cover the forecast (lfcst) or
// backcast period: on the screen unless quiet, always in the error file.
void nocover(bool lfcst);

}  // namespace hv::fcstio
