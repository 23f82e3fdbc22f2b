/*
** Positions of the forecast-extended series in the series arrays: the
** first backcast, the first and last observation and the last forecast.
** They are set for each run (and each sliding span) from the series span
** and read by every routine that prints, saves or extends a series.
**
** Invariant once set: fbcpos <= fobpos <= lobpos <= lfcpos <= PLEN; the
** numbers of backcasts and forecasts are fobpos - fbcpos and
** lfcpos - lobpos.  All four are 0 before a series is set up.
*/
#pragma once

namespace hv {

struct Extpos {
  int fbcpos = 0;  // first backcast
  int fobpos = 0;  // first observation
  int lobpos = 0;  // last observation
  int lfcpos = 0;  // last forecast
};

inline Extpos extpos;

}  // namespace hv
