/*
** The checks of the input validation (input/editor.cpp runs them in
** their fixed order), by theme: the series and its spans (edtser.cpp),
** the prior adjustment and the moving-average method (edtadj.cpp), the
** irregular-component regression (edtxreg.cpp), the regARIMA model
** (edtmdl.cpp) and the listings (edtlst.cpp), with the message units and
** small helpers they share.  Only the validation includes this header.
**
** Invariants kept by every check:
**   - every ERROR clears inptok; WARNINGs and NOTEs leave it alone;
**   - a check returns at once when a called routine sets errflg.
*/
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/messages.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "input/editor.h"
#include "records/optrec.h"

namespace hv::edt {

// The message units of one call: an ERROR goes to the screen and the
// error file, a WARNING or NOTE to the error file and, unless -q, to the
// screen (the warning unit).
struct Msg {
  int scr = 6;
  int err = 0;
  int wrn = 6;
  bool& ok;
  void error(std::initializer_list<std::string_view> lines) {
    bool first = true;
    for (std::string_view l : lines) {
      writln(l, scr, err, first);
      first = false;
    }
    ok = false;
  }
  void warn(std::initializer_list<std::string_view> lines) {
    bool first = true;
    for (std::string_view l : lines) {
      writln(l, err, wrn, first);
      first = false;
    }
  }
};

inline std::string trim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(lentrm(s))); }

// The constant the transform spec adds to the series, DNOTST when none.
inline double prior_constant() { return priadj.prcnst; }

inline int pos_of(const Date& d, const Date& sbeg, int sp) {
  int n = 0;
  dtdiff(d, sbeg, sp, n);
  return n + 1;
}

// The Easter group of the model and the windows of its columns.
struct Eastgrp {
  int g = 0;                  // group index, 0 when none
  int n = 0;                  // its columns
  std::array<int, PB + 1> w{};  // the window of each column (1 .. n)
};

// Check group B: outlier regressors outside the model span, removed.
void outliers_outside(int ms, int me, Msg& m);

// Part of step 4 and step 5: the counts of the extended series and its
// positions (setspn).
void extended_counts(bool adjusting);

// The scan of the data values (group C) and the checks after it (D).
bool scan_values(const Edtarg& a, int ms, int me, double& xmax, double& xmin, Msg& m);

// Group E: the values after the span within the forecast horizon.  The
// values there still hold the missing-value code (only the span was
// replaced), so that is the marker tested.
void horizon_values(Msg& m);

// Group G: program limits.  ext is the largest position any later step
// writes; false when it or the years spanned exceed the limits.
bool program_limits(bool adjusting, Msg& m);

// The forecast origin lies exclude observations before the end of the
// span; the forecasts start from the differencing and AR orders' worth of
// observations up to it and at least one more to filter, so a larger
// exclude would make them read before the series arrays.  Without a
// model of known orders (one to be identified) the origin must at least
// lie in the span.
void forecast_origin(const Edtarg& a, Msg& m);

// The history spec against the series and the model: a window or a
// revision lag longer than the series span could never be served (and
// the lags index the history's tables), and the estimates of forecasts
// and of trading-day coefficients need forecasts and trading-day
// regressors (which an AIC test of trading day may still add).
void history_checks(const Edtarg& a, Msg& m);

// A component of a composite checked alone (-v) or run for the composite
// only (-c) records its span; every later component must have the same.
void component_span(const Edtarg& a, Msg& m);

// Step 15: the series arrays and the observation flags.
void series_arrays();

// Group H: prior adjustment.
void prior_checks(const Edtarg& a, Msg& m);

// The checks of the moving-average method, in their order: the prior
// trading-day weights, the irregular regression, the calendar effects
// against the regARIMA model's, the Tessel Easter adjustment, the
// irregular regression's state, the user mean and the prior factors,
// the final argument's user-defined effects, forcing, the seasonal and
// trend filters, the I/C ratio and the extreme-value method against the
// mode.
void tessel_checks(Msg& m);

// The regression effects that enter the preadjustment factors: none
// without an estimated model; outliers the model will identify are
// applied.  The columns' kinds are counted when the model is estimated
// (clsfac), which clears the switches of kinds without columns.
void effect_switches(const Edtarg& a);

// The pseudo-additive adjustment takes no factors from elsewhere: its
// messages go where warnings go, and its errors fail the input.
void pseudo_additive(const Edtarg& a, Msg& m);

// The groups of the irregular-component regression (kept in rgmbak).
int xgroup(std::string_view t);

// The integer after the first "[" of s, 0 when there is none.
int bracket_int(std::string_view s);

// The Easter variables an Easter test generates must lie within the
// years the built-in Easter dates cover.
void easter_generation(Msg& m);

// A trading-day test whose variables are generated needs a period and a
// start the calendar covers.
void td_generation(bool stock, Msg& m);

// The prior adjustment that takes out what a trading-day test measures.
void prior_vs_tdtest(const char* kind, const char* spec, Msg& m);

// The irregular-component regression: its Easter windows, the stock
// trading day against holidays, fixed coefficients, the sigma and
// critical value and its trading-day test against its variables.
void xreg_checks(Msg& m);

// The irregular regression and the Tessel Easter adjustment against the
// regARIMA model's calendar effects: each effect is estimated once.
void regarima_conflicts(Msg& m);

// The irregular regression runs a first pass when the Tessel Easter
// effect is estimated with it, or when its span stops short of the
// series span.
void xreg_state();

// The regression effects and the AIC tests: the group indexes and the
// trading-day and Easter tests that need only them.  STK is sought among
// the regARIMA model's own groups, the model the messages name.  Every
// ERROR here fails the input, the series-type conflict of the
// trading-day test included.  Returns the model's trading-day group
// ("Trading Day", else "1-Coefficient Trading Day"; negative: a user-
// defined trading-day regressor; 0 none).
int aic_checks(Msg& m);

// The regression variables of the model: stable seasonal regressors
// against the seasonal differencing of automatic identification, the
// store of the user-defined regressors for the re-runs, the Easter
// regressors and their windows, and the stock day a stock Easter
// regressor needs.
void model_variables(Eastgrp& e, Msg& m);

// The windows the Easter test compares: without an Easter regressor the
// three standard windows, generated (so the calendar must cover the
// series); with one, its own windows, and all of them together under
// testalleaster.
void easter_list(const Eastgrp& e, Msg& m);

// Group G of the regression checks (estimation), with the departure
// that every ERROR fails the input.
void estimation_checks(Msg& m);

// Step 10: table flags.
void table_flags(const Edtarg& a, Msg& m);

// The savelog "alldiagnostics" switches stand for their whole group of
// diagnostics; each sets its group's switches (after the table flags
// have cleared those that do not apply).
void savelog_all(const Edtarg& a, int sp);

// Output steps 1 to 3: the diagnostics file.  Returns false when the
// validation ends here (input errors).
bool open_udg(const Edtarg& a, bool& inptok, bool& ue);

// Output step 5: the listing of the save requests.
void save_listing(const Edtarg& a, bool ue);

// Output step 6: the echo of the specification.
void echo_input(const Edtarg& a, bool& inptok);

// Output step 7: a component of a composite joins the aggregate.
void add_component();

}  // namespace hv::edt
