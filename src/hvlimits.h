/*
** Program limits.  Every fixed-size array of the program is sized from one
** of these names, and every index that comes from input is checked against
** the limit it must respect where it enters the program.
*/
#pragma once

// A record whose start values are all constants is defined HV_CONSTINIT, so
// that the loader lays it out (see docs/CONVENTIONS.md).  Clang cannot yet
// evaluate the standard library's short strings at compile time, so its
// builds (the fuzzing build) initialise such records at start-up instead:
// the same values, a little later.
#if defined(__clang__)
#define HV_CONSTINIT
#else
#define HV_CONSTINIT constinit
#endif

namespace hv {

inline constexpr int PLEN = 1800;      // values of a series with its backcasts and forecasts
inline constexpr int PSP = 24;         // largest seasonal period accepted
inline constexpr int PFCST = 120;      // forecasts (and backcasts) of a series
inline constexpr int PYRS = 85;        // years a forecast-extended series may span
inline constexpr int PHRUN = 1780;     // end points (runs) of a revision history
inline constexpr int NTBL = 396;       // tables of the catalogue
inline constexpr int PB = 80;          // regression columns
inline constexpr int PGRP = 80;        // regression groups
inline constexpr int PCOLCR = 1840;    // characters of the regression column names
inline constexpr int PGRPCR = 5760;    // characters of the regression group titles
inline constexpr int PGRPTL = 72;      // characters of a group title
inline constexpr int PXY = 145800;     // cells of the regression matrix with the series column
inline constexpr int PORDER = 72;      // AR or MA order
inline constexpr int PDIFOR = 288;     // order of the expanded differencing
inline constexpr int PFCTR = 9;        // ARIMA operator factors
inline constexpr int PLAG = 265;       // shared lag slots of the ARIMA store
inline constexpr int PLBLCH = 648;     // characters of the ARIMA factor labels
inline constexpr int PFCLBL = 72;      // characters of one factor label
inline constexpr int PARCOV = PORDER * (PORDER + 1) / 2;  // packed G'G matrix of the MA part
inline constexpr int PLGMUL = PDIFOR + PORDER;  // slots of a product of differencing and AR
inline constexpr int PFROWS = PLEN + 2 * PORDER;  // rows of the ARMA filter with presample rows
inline constexpr int PFWORK = PFROWS * (PB + 1);  // values of the MA filter's work area
inline constexpr int PMETA = 10000;    // entries of a metafile
inline constexpr int PFILNM = 512;     // characters of a file or base name
inline constexpr int PPOOL = 10;       // units of the file pool (10 to 19)
inline constexpr int PLINE = 132;      // characters of a specification line
inline constexpr int PMTLIN = 2 * (PFILNM + 2) + 1;  // characters of a metafile line: two quoted names
inline constexpr int PMSG = 131;       // characters of one message line
inline constexpr int PXPX = (PB + 2) * (PB + 3) / 2;  // packed cross products of the filtered [X y]
inline constexpr int PARW = (PLEN + PORDER) * PORDER;  // cross terms of the exact AR and MA parts
inline constexpr int PJAC = PFROWS * PLAG;  // Jacobian of the ARMA search (PFROWS rows)

// Codes for what was not given or cannot be computed.
// Years a date given by the user may have: every date computation of the
// program holds them, with their backcasts and forecasts, without overflow,
// and every real series lies within them.
inline constexpr int PYRMIN = 1;
inline constexpr int PYRMAX = 9999;

inline constexpr int NOTSET = -32767;
inline constexpr double DNOTST = -999.0;

}  // namespace hv
