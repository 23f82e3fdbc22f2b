/*
** Options of the moving-average adjustment, the words of it in use that
** the printers read, and the observation-use flags kept with it.
**
** Lifetime: file.  The start values are those the reader's defaults
** (set_defaults) give again before each specification; the adjustment
** sets the words in use as it goes.  Only the words in use so far are
** declared.  Adjrea holds the real options and results.
**
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** sfper and irrsd hold one element per period (1 .. PSP).
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

// Table parts (tblprt): the stage whose tables are being printed, which
// chooses the printers' header notes and layout variants.
inline constexpr int TPVORN = -1;  // final tables of the signal-extraction module
inline constexpr int TPEAST = 0;   // Easter pass of the moving-average method
inline constexpr int TPPRIO = 1;   // A tables (prior adjustment); also the composite's
inline constexpr int TPITER = 2;   // B iteration (hendic keeps its preliminary lengths only here)
inline constexpr int TPITC = 3;    // C iteration
inline constexpr int TPITD = 4;    // D iteration
inline constexpr int TPINDR = TPITD;  // the composite's indirect adjustment prints as the D tables
inline constexpr int TPFINL = 5;   // D tables and the final tables up to E 4
inline constexpr int TPREST = 6;   // the other E tables and the F tables
inline constexpr int TPREVS = 7;   // revision history

struct Adjopt {
  // Working adjustment mode: 0 multiplicative (also pseudo-additive, which
  // has a switch of its own), 1 additive, 2 log-additive, NOTSET until the
  // input checks decide.  addmul and rmcomp add when it is not 0.
  int tslmod = NOTSET;
  int tslmdf = NOTSET;  // the mode in force, set with tslmod after the specification is read
  int adjtyp = 0;       // tessel spec type: 0 sa, 1 summary, 2 trend
  bool psadd = false;   // pseudo-additive adjustment (tslmod 0 with its own switch)
  bool tsleas = false;  // tesseleaster
  int maeast = 0;       // moving-average Easter effect in use (2: applied as prior factors)
  int maesav = 0;       // maeast as the current analysis started (the sequence records it)
  // The tessel spec's filters and limits.
  int sfsum = NOTSET;   // seasonal filter code given for all periods (NOTSET: not given)
  std::array<int, PSP + 1> sfper{};  // seasonal filter code of each period
  int shrink = 0;       // 0 none, 1 global, 2 local
  double sglow = 1.5;   // lower sigma limit
  double sgupp = 2.5;   // upper sigma limit
  // calendarsigma as read: 1 none, 2 signif, 3 all, 4 select.  calsig
  // starts as the option and the B iteration maps it to the treatment in
  // force (extval reads it); calopt keeps the option for the D iteration.
  int calsig = 1;
  int calopt = 1;
  // In use while the adjustment runs.
  int tblprt = TPPRIO;  // table part (TP... above)
  int sfcur = 1;        // seasonal moving average in use (index of the filter names)
  int hlenus = 13;      // length of the Henderson filter in use
  int mcdval = 1;       // months (quarters) for cyclical dominance
  int pritd = 0;        // prior trading-day factors in use when positive
  double icrat = 0.0;   // I/C ratio in use
  std::array<double, PSP + 1> irrsd{};  // standard deviation of the irregular by period
  // Seasonal filters (codes 0 tesseldefault, 1 3x3, 2 3x5, 3 3x9, 4 3x15,
  // 5 stable, 6 msr, 7 3x1).
  int sfstep = 1;       // which seasonal estimate of an iteration is made: 1 first, 2 second
  bool sfshort = false; // sfshort: short series keep their per-period filters
  int msrfix = 0;       // filter fixed for the stability re-runs; 6 while the choice is free

  // Henderson trend filters.
  int hendl = 0;        // trendma: the user's Henderson length, 0 = automatic choice
  bool true7term = false;  // true7term: a 7-term filter keeps its own end weights

  // Extreme values.
  int xtradj = 0;       // extremeadj: 0 std, 1 wmad, 2 wmadlog, 3 tau, 4 taulog
  std::array<bool, PSP + 1> sigmavec{};  // periods of the first group under calendarsigma=select
  bool excludefcst = false;  // excludefcst: sigmas from the observations only
  bool censea = false;  // centerseasonal

  // All data values of the series are the same (set by the input checks):
  // the tests on differenced values cannot be made.
  bool cnstsr = false;
};

extern Adjopt adjopt;

// The real options and results of the moving-average adjustment.
struct Adjrea {
  double trendic = 3.5;  // I/C ratio of the Henderson end weights (trendic)
  bool trendicgv = false;  // trendic was given in the tessel spec
  // Moving seasonality ratios by period: mean irregular change at 1..sp,
  // mean seasonal change at sp+1..2sp, their ratio at 2sp+1..3sp; 999.99
  // where undefined.
  std::array<double, 3 * PSP + 1> msrtab{};
  double msrglb = 999.99;  // global moving seasonality ratio (999.99 undefined)
};

extern Adjrea adjrea;

// Observation-use flags, one per series position (slot 0 unused): set for
// the positions of the observations by the input checks, cleared where a
// component that enters a ratio is not positive.  A cleared position takes
// no part in changes, equality tests and summary measures.  Lifetime: file.
extern std::array<bool, PLEN + 1> obsflg;

}  // namespace hv
