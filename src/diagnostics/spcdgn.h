/*
** Spectral diagnostics of a run: the spectrum of the regARIMA residuals
** (or of the signal-extraction module's extended residuals) with its peak
** warnings, summary and plot (spcrsd); the spectra of the original,
** seasonally adjusted and irregular series of a monthly series with their
** save files, keys, peak tests, warnings, peak report and the printed
** spectrum tables G 0, G 1 and G 2 (spcdrv); the table of the Tukey peak
** probabilities (prtukp); and the helpers they share.
**
** Invariants kept here:
**   - spectra are held on the display grid (PDSPFQ values) and on the full
**     grid (spcgrd.nspecfreq values), 1-based;
**   - every Tukey spectrum registered goes into tukres once: a table code
**     is never listed twice, so the list never outgrows PTUKEY;
**   - a code enters a peak-summary list of pkslst at most once, and only
**     when it fits;
**   - a callee that sets the abort flag ends the routine at once; the
**     messages of these routines never set it.
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv {

// spcrsd: the spectrum of the residuals x(1 .. n), dated start .. end, of
// a series of the given period: the AR spectrum or the periodogram (the
// spectrum spec's type) from the spectrum start (from the first residual
// when that start is earlier), on both grids; for period 12 the Tukey
// spectrum and its peak probabilities (with at least 80 values), into the
// residual slot of tukres (table 94) or the extended-residual slot (99);
// the visually significant peaks, the WARNING and the printed summary
// when the table is printed; the peak-summary lists when spcopt.spksw;
// the save files of the table and of its Tukey table (104 for 94, 109 for
// 99; lgraph also into the graphics directory); the keys when udg > 0;
// the plot when the table is printed.
//   table  94 (regARIMA residuals) or 99 (extended residuals)
//   vorne  the residuals are the module's extended residuals
// A period other than 4 or 12 writes an ERROR (screen and error file) and
// nothing else; residuals without variance (AR spectrum) end it silently.
void spcrsd(const double* x, int n, const Date& start, int period, const Date& end, int table,
            bool vorne, int udg, bool lgraph);

// spcdrv: the spectral diagnostics of a monthly series after its
// adjustment (direct pass: cmpsta <= 3; the indirect pass of a composite
// aggregate: cmpsta 4).
//   tslmod  adjustment mode (0 multiplicative, 1 additive, 2 log-additive)
//   pritd   not read
//   speriod the seasonal period (12)
//   tslreq  the moving-average method adjusted the series; adjtyp its
//           type (0 sa, 1 summary, 2 trend)
//   cmpind  the indirect adjustment uses the moving-average method
//   vrnreq  the signal-extraction method adjusted the series
//   psadd   pseudo-additive adjustment
//   lgraf   save files go to the graphics directory as well
//   lmodel  a regARIMA model is specified
// Fills tukres and the peak-summary lists; in the direct pass leaves the
// lengths of those lists in spcopt.spcwk1 (seasonal) and spcwk2 (trading
// day).  Returns at once with runctl.errflg set when a save or a label
// failed.
void spcdrv(int tslmod, int cmpsta, int pritd, int speriod, bool tslreq, int adjtyp, bool cmpind,
            bool vrnreq, bool psadd, bool lgraf, bool lmodel);

// prtukp: the table of the Tukey peak probabilities of every spectrum
// registered in tukres, on unit; inlog 1 (the log) leaves out the page
// header and the values and writes the marks only.  cmpsta 4 titles the
// indirect adjustment.  speriod is not read.
void prtukp(int unit, int cmpsta, int speriod, int inlog);

// ---------------------------------------------------------------------------
// Shared helpers

// tkreg: register the Tukey spectrum of table code in tukres, unless it is
// registered already.  code in 94, 99, 103 .. 112 (caller's promise).
void tkreg(int code);

// pkadd: append code and one blank to the peak-summary list lst of length
// len in use, unless the list holds the code already.  The list has room
// (caller's promise, asserted).
void pkadd(std::string& lst, int& len, std::string_view code);

// spcboth: the spectrum of x(first .. last) on the full grid (specall) and
// on the display grid (spec61), by the spectrum spec's type, taper, order
// and decibel setting.  Returns false (spectra as they were) when the AR
// spectrum finds no variance.
bool spcboth(const double* x, int first, int last, int period, double* specall, double* spec61);

// spcplt: plot spec61(1 .. 61) under the two title lines (cut at 150
// characters), the scale widened by wide61 (spec61 itself for none): chart
// kind 20 when tdcheck (the span holds at least 61 values) else 21.
void spcplt(std::string_view t1, std::string_view t2, const double* spec61, const double* wide61,
            bool tdcheck, int period);

// spcpag: the page header of the output file when page headers are on
// (the page number then grows by one).
void spcpag();

}  // namespace hv
