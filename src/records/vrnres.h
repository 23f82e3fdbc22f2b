/*
** The signal-extraction module's results as the host keeps them, by
** result code, each with its presence flag.  Only the series results the
** diagnostics read are declared so far; the module adds its other results
** here as it is built.  Series are indexed like every series of the run
** (records/serspn.h: extpos), slot 0 unused.
**
** Lifetime: series (inifac clears them before every analysis; the module's
** transfer writes them).
*/
#pragma once

#include "records/serarr.h"

namespace hv {

struct Vrnres {
  Serbuf r1203{};  // seasonally adjusted series modified for extreme values
  Serbuf r1204{};  // irregular modified for extreme values, in percent
  Serbuf r1309{};  // seasonally adjusted series
  Serbuf r1312{};  // irregular
  Serbuf r1310{};  // trend-cycle
  // Made from r1309 by the forcing on this path (composite/vornfr): the
  // adjusted series with forced yearly totals and the rounded one.
  Serbuf safin{}, sarnd{};
  bool f1203 = false, f1204 = false, f1309 = false, f1312 = false;  // present
  // Present, with no series kept yet: the seasonal component and the
  // trend-cycle (the revision history asks for them).
  bool f1201 = false, f1310 = false;
};

extern Vrnres vrnres;

}  // namespace hv
