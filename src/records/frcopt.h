/*
** Options of the force spec: whether and how the yearly totals of the
** adjusted series are forced, and whether it is rounded.  The printers
** read them for captions and notes; the forcing stage reads them all.
**
** Lifetime: file.  The start values are those the reader's defaults
** (set_defaults) give again before each specification.  Only the words in
** use so far are declared.
*/
#pragma once

#include "hvlimits.h"

namespace hv {

struct Frcopt {
  int frctyp = 0;       // forcing of yearly totals: 0 none, 1 Denton, 2 regression
  bool frcrnd = false;  // the adjusted series is rounded
  int frctgt = 0;       // target: 0 original, 1 calendaradj, 2 permprioradj, 3 both
  int frcbeg = 0;       // month or quarter that begins the year of the totals (0 none)
  double frclam = 0.0;  // lambda of the regression method
  double frcrho = 0.0;  // rho of the regression method
  int frcmod = NOTSET;  // mode: 0 ratio, 1 diff, NOTSET not given
  bool frcind = true;   // indforce
  bool frcufc = true;   // usefcst: forcing runs over the forecasts
  bool frcign = false;  // a force spec was read but is ignored (no adjustment asked)
};

extern Frcopt frcopt;

}  // namespace hv
