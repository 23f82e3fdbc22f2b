/*
** The series and its spans: the series as read, the numbers of forecasts
** and backcasts with the array offset of the first observation, and the
** positions of the forecast-extended series in the series arrays (the
** first backcast, the first and last observation and the last forecast).
** The positions are set for each run (and each sliding span) from the
** series span and read by every routine that prints, saves or extends a
** series; so is the series map (its period, the year of array position 1
** and the positions that hold observations).
**
** Lifetime: file, every record here: the reader's defaults (set_defaults)
** give the start values again before each specification; the validation
** sets the positions, and the re-runs set them again for their spans.
**
** Invariant once set: fbcpos <= fobpos <= lobpos <= lfcpos <= PLEN; the
** numbers of backcasts and of forecasts in use after the last observation
** are fobpos - fbcpos and lfcpos - lobpos (nfcuse: fewer than the
** forecasts made when exclude moves a model-only run's origin back).  All
** four are 0 before a series is set up.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// Forecasts and backcasts.
struct Serspn {
  int nfcst = NOTSET;  // forecasts (maxlead)
  int nbcst = NOTSET;  // backcasts (maxback)
  int nfcuse = 0;      // forecasts in use
  int xoff = 0;        // array positions before the first observation
  int nobfc = 0;       // observations of the span plus the forecasts used as data
  Date xbeg{};         // date of the first value of the extended series (first backcast)
  int nfdat = 0;       // values of the data from the span start that the run uses
  int nall = 0;        // values of the extended series: nobfc plus the backcasts
};

struct Extpos {
  int fbcpos = 0;  // first backcast
  int fobpos = 0;  // first observation
  int lobpos = 0;  // last observation
  int lfcpos = 0;  // last forecast
};

// How the series lies in the year-aligned series arrays: array position p
// holds period (p - 1) mod speriod + 1 of year yrpos1 + (p - 1) div
// speriod.  Set when the series is set up; read by every printer and
// save file.
struct Sermap {
  int speriod = 12;     // periods per year
  int yrpos1 = 0;       // year of array position 1
  Date ybeg{};          // date of array position 1 (the save files' first date)
  bool misflg = false;  // the series holds missing values replaced by misval
  bool cnstsr = false;  // every value of the span is the same
  std::array<bool, PLEN + 1> obsmsk{};  // array positions of the observations
};

extern Extpos extpos;
extern Serspn serspn;
extern Sermap sermap;
extern std::array<double, PLEN + 1> serorg;  // the series as read

}  // namespace hv
