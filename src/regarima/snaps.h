/*
** Snapshots of the regARIMA model for re-runs.  Three copies of the model
** store and of the settings an analysis changes are kept:
**   - rgmsto, the model that re-runs must use (stormdl writes it, rstmdl
**     reads it back);
**   - rgmhst, the state the main analysis left, kept across the sliding
**     spans for a following revision history (storrun, cpyspc);
**   - rgmbak (records/rgmodel.h), the regression part of the irregular-
**     component regression's own model (mdlbak).
** Each copy is divided into parts that the caller selects; the operations
** only copy and report no error.  The ARIMA operator structure (factors,
** lags, labels) is never part of a copy: a restore brings back the
** coefficients, fixed flags and derived orders, and the operators stay as
** the working store has them.
**
** Lifetime: file for rgmsto and rgmhst (the per-series run stores rgmsto
** once the specification is validated; the reader's defaults reset both).
** rgmhst is read and written only here (snaps.cpp), and made when it is
** first used, so that a run without sliding spans or a history does not
** pay for its start values.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"

namespace hv {

// The model part of a snapshot: the regression columns, the ARIMA
// coefficients and derived orders, the estimation's numbers and the
// regression-effect kinds.
struct Mdlpart {
  int nb = 0, ncolnm = 0, ncxy = 1, ngrp = 0, ngttl = 0;
  Fixtxt<PCOLCR, 0> colchr;
  Fixtxt<PGRPCR, 0> gttchr;
  std::array<int, PB + 1> colptr = ones<PB + 1>();
  std::array<int, PGRP + 1> grpptr = ones<PGRP + 1>();
  std::array<int, PGRP + 1> gttptr = ones<PGRP + 1>();
  std::array<int, PB + 1> coltyp{};
  std::array<double, PB + 1> regcof{};
  std::array<bool, PB + 1> colfix{};
  int regset = 1;
  int nrxy = 0;
  int nusr = 0, nusrob = 0;
  int lomadj = 0;
  std::array<double, PLAG + 1> armcof{};
  std::array<bool, PLAG + 1> armfix{};
  int arord = 0, dford = 0, maord = 0, nlost = 0, npresm = 0;
  bool exarus = false, exmaus = false;
  double sigsq = 0.0, lgdet = 0.0;
  // The small fields come before the large arrays, so that a copy of a
  // small model writes few pages.
  std::array<int, 10> kind{};
  std::array<int, 6> cmpn{};
  bool tdlpyr = false, tdpres = false;
  // xpxpk and arcovp have no initializer: a static snapshot starts with
  // the loader's zeros, and clear_model clears them.  Their written ranges
  // (as rgmnum's: beyond them the arrays are zero) let the copies touch
  // only what was written.
  int xpxend = 0, acpend = 0;
  // The covariance block of the ARMA estimates that the estimation left
  // in jacmat: njac rows of each of its first njac columns, column by
  // column.  Only njac * njac values are ever read, so the array has no
  // initializer (a static snapshot starts zero; copies write what they
  // read).
  int njac = 0;
  std::array<double, PXPX + 1> xpxpk;
  std::array<double, PARCOV + 1> arcovp;
  std::array<double, PLAG * PLAG + 1> jaccov;  // njac * njac values: see njac
};

// The filter part: the seasonal filter codes by period, the Henderson
// length and the trend I/C ratio.
struct Fltpart {
  std::array<int, PSP + 1> sfper{};
  int hendl = 0;
  double trendic = 3.5;
};

struct Rgmsto {
  bool prflag = false;  // always
  // The small parts before the model part, whose large arrays come last.
  Fltpart flt;     // filters
  int tdpflg = 0;  // prior td
  Mdlpart mdl;     // model
};

// The history copy.  Its always part holds the spans and the run words
// the sliding spans change.
struct Rgmhst {
  // always
  bool prflag = false;
  int cmpsta = 0;
  int prfbeg = 0;
  Date mspbeg{}, mspend{};
  int nspobs = 0;
  int xoff = 0;
  Date begxy{};
  Date mdlbeg{}, mdlend{};
  int xregst = 0;
  bool tsleas = false;
  int maeast = 0;
  std::array<bool, NTBL + 1> prttab{};
  // model
  Mdlpart mdl;
  bool otlao = false, otlls = false, otltc = false;
  // filters
  Fltpart flt;
  // prior td: the snapshot's word, part of the backup, the irregular
  // regression's user-regressor count
  int tdpflg = 0;
  Rgmbak bak;
  int nxu = 0;
  // module
  std::array<int, 38 + 1> vrnflg{};
  std::array<int, 13 + 1> vrnlen{};
  std::array<double, 5 + 1> vrnsum{};
};

// The record, built at its first use: its start values (the column and
// group positions, the trend I/C ratio, the cleared texts and
// coefficients) would otherwise be written at every start-up on four
// pages that only runs which estimate a model use.
Rgmsto& rgmsto();

// clrsnp: the start values of rgmsto, rgmhst and rgmbak, in place (the
// copies are too large to be built on the stack).  Called with the
// reader's defaults.
void clrsnp();

// stormdl: the working state into rgmsto: the prior switch always (a
// set one stored as clear when there are no user prior series and the
// validation's second switch is 0), then each part asked for.  With model,
// when the trading-day regressor carries the leap year under the log
// transformation and the working lomadj is not positive, the working
// lomadj takes the snapshot's value (so that re-runs keep the leap-year
// prior adjustment); otherwise the snapshot takes it.
void stormdl(bool model, bool filters, bool priortd);

// rstmdl: rgmsto back into the working state: the prior switch always,
// then each part asked for; priortd also sets maeast to the value it had
// when the current analysis started (adjopt.maesav).
void rstmdl(bool model, bool filters, bool priortd);

// storrun: the working state into rgmhst: the always part; filters and
// the prior-td word from the snapshot; priortd also the listed items of
// rgmbak and the irregular regression's user-regressor count; model from
// the working store with lomadj from the snapshot; module the host's
// record of the signal-extraction results.
void storrun(bool model, bool filters, bool priortd, bool module);

// cpyspc: rgmhst back (snapshot, backup and working words; the saved
// model goes to the working store and to the snapshot), then the span
// words that depend on it: nobfc, the positions of the extended series
// (setspn with nfcst, filters or else module, nfcexc), and the series
// handed to the model copied into the prepared, starting and prior-
// adjusted series arrays.
void cpyspc(bool model, bool filters, bool priortd, bool module);

// mdlbak: lsave copies the working regression part into rgmbak; !lsave
// loads rgmbak into the working store with the irregular regression's
// user-defined regressors and clears the ARIMA-derived words (the
// irregular regression has no ARIMA part).
void mdlbak(bool lsave);

}  // namespace hv
