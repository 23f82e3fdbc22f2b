/*
** Module storage of the signal-extraction module: the one place its stages
** share for the series under way.  The driver (analts0) sets it at the
** start of every series; the stages, the decomposition and the re-entry
** analts1 read it.  It holds the print unit in force, the path texts, the
** series record, the report state and the driver's per-call switches.
**
** Lifetime: series.  vrnrst gives the start values again (analts0 step 1);
** nothing of a series survives into the next call but the cross-series
** record vornsum (records/vornsum.h) and what was written.
** Invariants: 0 <= nz <= PVOBS; outdir keeps PFILNM characters (the
** output base name's width), sumnam PVTXT, title PVTITL; ldir is the trimmed length of outdir.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

inline constexpr int PVSER = 1680;  // values of the module's series: observations, then forecasts
inline constexpr int PVOBS = 1560;  // observations the module takes
inline constexpr int PVTXT = 180;   // characters of the module's path and message texts
inline constexpr int PVTITL = 80;   // characters of the series title
inline constexpr int PVPKC = 7;     // two-character codes of a spectral-peak row
inline constexpr int NTABFL = 18;   // table-code flags

// The module's fixed units.
inline constexpr int VUPAR = 32;  // scratch: the keyword group "input"
inline constexpr int VUTBS = 36;  // the component table file ".tbs"
inline constexpr int VUTRL = 42;  // scratch: a trial estimation printed to be discarded
inline constexpr int VUROG = 54;  // the rates-of-growth file ".rog"
inline constexpr int VUSUM = 65;  // the series summary file ".sum"
inline constexpr int VUSCR = 99;  // scratch: the report when out is 3

struct Vrnstr {
  // Units and texts of the call.
  int prtunt = 0;                                   // print unit in force
  int svpunt = 0;                                   // print unit when the series started
  std::string outdir = std::string(PFILNM, ' ');    // output directory: the base name up to its last "/" or ":"
  int ldir = 0;                                     // trimmed length of outdir
  std::string path2 = std::string(PVTXT, ' ');      // the driver's second path text (kept, not read)
  int iarg5 = 0, iarg6 = 0;                         // the driver's integer arguments (kept, not read)
  bool inhost = true;                               // host-call flag (cleared when tabtables is blank)
  bool reentr = false;                              // re-entry flag (set by the decomposition before analts1)
  int nser = 1;                                     // series number
  std::string title = std::string(PVTITL, ' ');     // series title
  std::string sumnam = std::string(PVTXT, ' ');     // quoted series name of the summary rows
  // Series record.
  int nz = 0;                                       // observations in use
  int nyer = 0, nper = 0;                           // year and period of observation 1 in use
  int nobsrc = 0;                                   // observations received from the host
  int nfirst = 1, nlast = -1;                       // first/last-observation rule (nlast -1: none)
  // ser, the series in use, is the last field (below).
  int nfpos = 0;                                    // forecast positions of the effect arrays
  // Flags of the series kept by the intake.
  bool pread = false;                               // preadjusted by the host's regARIMA model
  bool sncntr = false;                              // seasonal effects left uncentred
  bool usable = false;                              // enough observations (trmmis)
  int dcini = 0;                                    // the decomposition's start switch: -1, or 0 with init 2
  int maxfev = 0;                                   // evaluation limit of the search (10 maxit)
  // Table-code flags (tabcod): the columns of the component table file,
  // by the positions of NTABFL (position 6 is never set).
  std::array<int, NTABFL + 1> tabflg{};
  // Report state.
  std::array<std::string, 3 + 1> pkcode{};          // spectral-peak codes: SA series, trend-cycle, irregular
  std::string dcmtxt = std::string(600, ' ');       // text area of the decomposition report
  bool dcsw1 = false, dcsw2 = false;                // the decomposition's two per-series switches
  // Per-call switches of the driver (the re-entry reads them).
  bool mainrn = true;                               // not a sliding-spans or history re-run
  bool sumopn = false;                              // the ".sum" file is open
  // The end of a series reads rogtable (1: the ".rog" file is open) and
  // out as the intake left them in the parameter set (vrnpar).
  // The series in use, forecasts after it: last, after every field with a
  // start value, and with no initializer, so that the static record's
  // start-up constructor writes none of its pages; its start values are
  // the loader's zeros, and the reset's Vrnstr{} (an aggregate) zeroes it.
  std::array<double, PVSER + 1> ser;
};

extern Vrnstr vrnstr;

// vrnrst: module storage at its start values (series lifetime): units 0,
// texts blank, series number 1, the peak codes "--" in every place, the
// switches cleared, the forecast record vrnfcs (vorne/sxfcst.h), the
// estimation storage armsto (vorne/armsto.h),
// the estimation numerics' vrnwk (vorne/wkest.h) and the preadjustment
// record vrnreg (vorne/vrnreg.h) with it, the split and hand-over
// record sxhnd (vorne/sxhand.h), the error analysis's standard errors
// sestor (vorne/sigsub.h) and the levels record sxlvl (vorne/sxlvl.h).
// The driver then sets what its
// arguments give.
void vrnrst();

}  // namespace hv
