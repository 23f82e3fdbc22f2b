/*
** The driver of the signal-extraction module: one call of analts0 analyses
** one series with the model-based method.  It sets module storage for the
** series, runs the stages in order (series intake, opening of the report,
** ARIMA estimation, decomposition, summary tables and files) and ends the
** series by closing the module's files.  The re-entry analts1 ends the
** current series from the state analts0 keeps in module storage; the
** decomposition calls it when its approximation of the model fails.
**
** A stage tells the driver how to go on (Vstep); when a stage sets the
** program's abort flag the driver returns at once.  The driver is not
** reentrant except through analts1 (module storage is single-instance).
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// How the driver goes on after a stage.
enum class Vstep {
  go,     // the next stage
  end,    // the end of the series: files closed, the status as it stands
  soft,   // the soft end: status 0, message blank, through the re-entry path
  leave,  // return at once with the status the stage set; no file is closed
};

// analts0: analyse one series.  text1, text2 are not read; outdir is the
// output directory (the output base name up to and including its last "/"
// or ":", blank when it has none); text4, int5 and int6 are kept in module
// storage and not read by any stage of a host call.  status := 0 when the
// series went through (also when it ended without a decomposition), else
// positive with msg the failure text: the open error of the series summary
// file with "Error opening " and the file's whole name, or 1 with the
// text a stage set (a stage of the decomposition still to be built
// refuses itself through the abort flag).  lgraf (-g) goes to the decomposition, wide (-w) to
// the report banner.  On return the host's page-title length and the
// failure count of vornsum are 0.  When a stage sets runctl.errflg the
// call returns at once.
void analts0(std::string_view text1, std::string_view text2, std::string_view outdir,
             std::string_view text4, int int5, int int6, int& status, std::string& msg, bool lgraf,
             bool wide);

// analts1: the re-entry from the decomposition: the decomposition's two
// per-series switches and the re-entry flag are cleared and the series
// ends (its files closed) as analts0 left it.
void analts1();

// The end of a series: the decomposition's per-series switches cleared,
// the component table file (unit 36) closed when open, the summary file
// (65) when it was opened; then, with out above 2, the fixed units only;
// otherwise the rates-of-growth file (54) when rogtable is 1, and the
// fixed units (clsvrn).  Every close is checked.
void vrnend();

// clsvrn: close the module's fixed units 47, 22, 44, 36, 37, 70, 71, 61 to
// 65, 69, 72, 73 and 56, in that order (a unit not open is passed over).
// Unit 17, which the module only opens in its several-series mode, is one
// of the host's pooled units here and is left alone.
void clsvrn();

// open_summary_file: outside sliding-spans and history re-runs, when the
// series summary file is not yet open, open the output base name with
// ".sum" on unit 65 (vrnopn) and set the summary-file switch.  true when
// the file is open or not wanted; false when the open failed: status :=
// its error code, msg := "Error opening " and the whole file name.
bool open_summary_file(int& status, std::string& msg);

// minelt: the smallest of x(1..n), starting from x(1) (so x(1) when n < 1).
double minelt(const double* x, int n);

// The stages of a series, in the driver's order.  Each returns how the
// driver goes on and may set status and msg.
Vstep series_intake(int& status, std::string& msg);
Vstep report_opening(bool wide, int& status, std::string& msg);
Vstep estimation_stage(int& status, std::string& msg);
Vstep decomposition_stage(bool lgraf, int& status, std::string& msg);
Vstep summary_stage(int& status, std::string& msg);

}  // namespace hv
