/*
** The cross-series record of the signal-extraction module's runs: how many
** series the run sent to the module, how many failed, and five parameters
** of the latest series, which the metafile summary prints.
**
** Lifetime: run.  The run loop gives the start values again before the
** first specification; the analysis sequence counts the series, the
** module's driver clears the failure count at every call and stores the
** five values after its parameter intake.
*/
#pragma once

namespace hv {

struct Vornsum {
  int nvorn = 0;       // series sent to the module
  int nvfail = 0;      // failures of the latest call
  double rmod = 0.0;   // the latest series' rmod
  double xl = 0.0;     // its xl
  int posbphi = 0;     // its posbphi
  int stochtd = 0;     // its stochtd
  int statseas = 0;    // its statseas
};

extern Vornsum vornsum;

}  // namespace hv
