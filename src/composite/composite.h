/*
** The composite adjustment: the storage operations of the composite
** store (records/cmpst.h) that the input validation calls while the
** components and the aggregate are set up, the accumulation of each
** component's series and adjustment results at the end of its analysis,
** and the comparison of the direct and indirect adjustments of the
** aggregate by their roughness (table 296, its keys and log lines).
**
** agrini, the opening and closing of the store, lives with the
** specification reader that calls it (input/specs.h), since it also
** clears stores of the stability analyses.
*/
#pragma once

#include <string>

#include "records/date.h"

namespace hv {

// agrcmb: add one component into one accumulator.
//   x      in      the component's series, by position (slot 0 unused)
//   agg    in/out  the accumulator, by position
//   op     in      0 agg + v, 1 agg - v, 2 v * agg, 3 agg / v, with
//                  v = x(first + k) * w; any other leaves agg unchanged
//   first, last  in  positions of x to add; nothing when last < first
//   start  in      position of agg that receives x(first)
//   w      in/out  the weight; a weight equal to 0.0 (fpeq) becomes 1.0
//                  here, in the caller's variable (the caller passes
//                  serdsc.cmpwt, so the stored weight changes)
// Every accumulator starts at zero, so a product or quotient composite
// needs its first component added.  start + (last - first) <= PLEN
// (caller's promise).
void agrcmb(const double* x, double* agg, int op, int first, int last, int start, double& w);

// aggwhat: the words of the overflow ERROR of an aggregate that a
// component's weight made non-finite: "composite series with the weight
// (compwt) of <spec>", the specification's name from fnames.specnm.
std::string aggwhat();

// cmpspn: set or narrow the composite extents (cmpst.cmpnf, cmpnb,
// cmppos, cmpyal) from a component with nb backcasts and nf forecasts
// whose first observation is date, period sp, and which lies in the
// series arrays as extpos says.  The first call (cmpnf NOTSET) takes the
// component's extents; later calls keep the smallest numbers of backcasts
// and forecasts, moving the first-backcast and last-forecast positions
// with them.
void cmpspn(int nb, int nf, const Date& date, int sp);

// agrspn: in the aggregate run (cmpsta 3), once its extended span is
// known (extpos, serspn, sermap), lays the run and the store on the same
// positions.  With f the run's first observation and F = cmppos(2): when
// f > F every array of the store is moved up by f - F positions (from
// the last forecast down, so overlapping values are kept) and cmppos and
// cmpyal take the run's positions and year-aligned start; when f < F the
// run's positions become the composite's (F - nbcst, F, cmppos(3),
// cmppos(3) + nfcst), its year-aligned start cmpyal and its offset of the
// first observation (serspn.xoff) the periods from cmpyal to date.
// Nothing changes when f = F.
void agrspn(const Date& date, int sp);

// roughm: roughness of the adjusted series x over positions first..last
// (first < last, caller's promise: the analysis spans three years at
// least) against its trend y.
//   r1mse, r1rmse  out  R1 = mean of the squared period-to-period
//                       differences of x over the last - first
//                       differences, and its root
//   r2mse, r2rmse  out  with dor2: R2 = mean of the squared deviations
//                       of q from its mean, q = x / y (mode 0) or x - y
//                       (any other mode), over the last - first + 1
//                       positions, and its root; left as they were
//                       without dor2
void roughm(const double* x, const double* y, double& r1mse, double& r1rmse, double& r2mse,
            double& r2rmse, int first, int last, int mode, bool dor2);

// The comparison of the direct and indirect adjustments: the 24 values
// of table 296 (by measure: R1 mean squared error, R1 root, R2 mean
// squared error, R2 root; each direct full span, direct last three years,
// indirect full, indirect last three years, percentage change full, last
// three years).
struct Cmprgh {
  double v[4][6]{};
  bool r2 = false;  // R2 was computed
};

// cmpcmp: the comparison table of the direct adjusted series dsa with
// trend dtr and the indirect adjusted series isa with trend itr over the
// observations first..last (first < last - 3 * sp + 1, caller's
// promise), period sp, adjustment mode (0 multiplicative), R2 with dor2.
// A percentage change against a direct measure of 0 is -999.0.
Cmprgh cmpcmp(const double* dsa, const double* dtr, const double* isa, const double* itr, int first,
              int last, int sp, int mode, bool dor2);

// prtrgh: table 296 of c on the output file (when its print flag is
// set), its keys r1mse, r1rmse (with R2 r2mse, r2rmse) on the
// diagnostics file (when its save flag is set) and, with the composite
// spec's savelog indtest, its lines on the log.  Sets the abort flag
// when a write fails.
void prtrgh(const Cmprgh& c);

// agr2: the composite step at the end of the analysis of a run that
// takes part in a composite (cmpsta positive and not 3), unless -c was
// given.
//   sspst, histst  in  the run's sliding-spans and history states
//   spcflg         in  the spectral diagnostics of the run will follow
//   date           in  the run's first observation
//   ma             in  the run was adjusted by the moving-average method
//                      (else by the signal-extraction module)
//   maind          in  the composite's indirect adjustment is the
//                      moving-average one (R2, and the modified series)
// In a component run (any state but 4) it adds the component's series
// and results into the accumulators and records it in the component list;
// a component whose span differs from the composite's, or that the
// signal-extraction module could not decompose, gets its message in the
// error file and sets cmpsta to -1.  In the aggregate run after the
// indirect adjustment (state 4) it compares the direct and indirect
// adjustments (prtrgh), sets cmpsta to 5 or 0 and puts the aggregate's
// own extended span back.
void agr2(int sspst, int histst, bool spcflg, const Date& date, bool ma, bool maind);

/*
** agr3: the indirect seasonal adjustment of the composite aggregate by
** the moving-average method, in the aggregate run after its direct
** adjustment (cmpsta 3; not with -c), before the E and F tables.
**   lgraf  in  graphics save files are written
**   date   in  the run's first observation
**   ma     in  the aggregate was adjusted directly by the moving-average
**              method (its results in tslcmp), else by the
**              signal-extraction module (vrnres)
**   stamp  in  the run's date and time (24 characters) for the heading
** Prints the heading page (table 295, key "indirect:"), the indirect
** tables A 3, A 8.ILS, A 8.IAO, D 8 to D 13, D 16, D 18 with the
** seasonality tests (D 8.A, the residual seasonality F-tests), the forced
** (D 11.A, D 11.F and with regression forcing tables 346, 347) and rounded
** (D 11.R) series, as their print and save flags ask; the keys
** "indtrendma:" and "indforce:".  Leaves cmpsta 4, the run on the
** composite extents (cmpsvf, cmpsvb keep its own), serarr.srsext the
** direct adjusted series, cmpdtr the direct trend, tslcmp, tslfin, modsa,
** modirr and serarr.d18 the indirect components the E and F tables read.
** In a sliding-spans re-run it stores the forced (or rounded) series for
** the span and returns.  Fails through the abort flag (a save, a trend
** without any positive value, a forcing that cannot be made), returning
** at once.
*/
void agr3(bool lgraf, const Date& date, bool ma, const std::string& stamp);

/*
** agr3s: the indirect seasonal adjustment of the composite aggregate when
** its components were adjusted by the signal-extraction module, in the
** aggregate run after its direct adjustment (cmpsta 3; not with -c).
**   lgraf  in  graphics save files are written
**   date   in  the run's first observation
**   ma     in  the aggregate was adjusted directly by the moving-average
**              method (its results in tslcmp), else by the module (vrnres)
**   stamp  in  the run's date and time (24 characters) for the heading
** The indirect adjusted series is the accumulated one (cmpsa); from it and
** the other accumulators come the indirect seasonal factors (D 10), the
** calendar factors (serarr.d18), the outlier factors (A 8.ILS, A 8.IAO),
** the forced and rounded series (D 11.A, D 11.F, D 11.R, with regression
** forcing tables 346, 347) and the path's own E 5, E 6, E 6.A, E 6.R,
** E 18 and E 18.B, as their print and save flags ask; the keys
** "indirect:" and "indforce:".  Leaves cmpsta 4, the run on the composite
** extents (cmpsvf, cmpsvb keep its own), serarr.srsext the direct
** adjusted series and cmpdtr the direct trend.  In a sliding-spans re-run
** it stores the forced (or rounded) series for the span and returns.
** Fails through the abort flag (a save, a forcing that cannot be made),
** returning at once.
*/
void agr3s(bool lgraf, const Date& date, bool ma, const std::string& stamp);

// e6astr: the first position of the changes of a forced series (E 6.A,
// and E 6.R with forcing): the second position of the first forcing year
// that starts in period p (1..sp) at or after the first observation
// first.  The period of first counts 1..sp.
int e6astr(int p, int first, int sp);

/*
** vornfr: the forced and the rounded seasonally adjusted series of a run
** adjusted by the signal-extraction module.
**   sp     in  the run's seasonal period
**   state  in  the composite state (cmpsta), the regression forcing's
**              table selector
** Reads the module's adjusted series (vrnres.r1309), the force options
** (frcopt) and, by the force target, serarr.a1 (original), a18
** (calendar-adjusted), a3p (permanent-prior-adjusted; with target both,
** the combined calendar factors serarr.d18 removed from the first
** observation).  Writes vrnres.safin over 1..E, E the last forecast with
** usefcst and else the last observation (type none: the adjusted series
** itself), and with round=yes vrnres.sarnd over the observations (the
** rounding never reaches the forecasts).  Fails through the abort flag
** when the forcing cannot be made.
*/
void vornfr(int sp, int state);

}  // namespace hv
