/*
** The span store of the sliding spans, as the adjustment calls it while a
** span is re-run (runctl.sspst SSPRUN), and the collector of the revision
** history, as it calls it while an end point is re-run (runctl.histst
** HSTRUN).  Both belong to the stability analyses, which define them
** (stability/ssstor.cpp, stability/rvstor.cpp); they are declared here,
** below them, because the moving-average method, the module and the
** composite hand them each run's series.
*/
#pragma once

namespace hv {

// The kinds of series a span run stores.
inline constexpr int SSKTD = 1;  // trading-day factors
inline constexpr int SSKSF = 2;  // seasonal factors
inline constexpr int SSKSA = 3;  // seasonally adjusted series

/*
** ssstor: store x(first .. last) (array positions of the span's run) as
** the current span's (tstrec.spanix) series of kind (SSK... above) in the
** span stores, each position p in row p - ssoff + 1; the rows before
** first and after last, up to the end of the last span's year, become
** DNOTST.  Factors are stored times 100 unless the adjustment is
** additive; trading-day factors only when they are compared (sscom.sstd
** 1).  For kind SSKSA, y is the unadjusted series of the run: an additive
** adjustment compared in percent also stores 100 y / x, and switches the
** comparison to differences (sspopt.ssadsa) at the first x <= 0.  In a
** composite, a component's adjusted series is combined into the
** indirect store isa by its operator and weight, and the aggregate forms
** its indirect factors from isa and the composite series.
** Caller's promise: tstrec.spanix in 1 .. PSPAN, 1 <= first <= last, and
** every row within the stores (the layout of ssspan).  Cannot fail.
*/
void ssstor(const double* x, int first, int last, int kind, const double* y);

}  // namespace hv

namespace hv {

// The kinds of series a history run hands to the collector.
inline constexpr int RVKSF = 0;  // seasonal factors
inline constexpr int RVKSA = 1;  // seasonally adjusted series
inline constexpr int RVKTR = 2;  // trend

/*
** rvstor: one series of the history run under way (hstopt.run r) into the
** history stores (records/rvarr.h).  The collector of the revision
** history, defined with it (stability/rvstor.cpp); declared here because
** the moving-average method and the module hand it each run's series.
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
