/*
** Options of the moving-average adjustment, and the observation-use flags
** kept with that adjustment.
**
** Adjopt is the adjustment options record; only the words in use so far are
** declared.  Its start values are those the reader's defaults give before
** each specification.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

struct Adjopt {
  // Working adjustment mode: 0 multiplicative (also pseudo-additive, which
  // has a switch of its own), 1 additive, 2 log-additive, NOTSET until the
  // input checks decide.  addmul and rmcomp add when it is not 0.
  int tslmod = NOTSET;
  int tslmdf = NOTSET;  // the mode in force, set with tslmod after the specification is read
  int adjtyp = 0;       // tessel spec type: 0 sa, 1 summary, 2 trend
  bool tsleas = false;  // tesseleaster
  int maeast = 0;       // moving-average Easter effect in use (2: applied as prior factors)
};

inline Adjopt adjopt;

// Observation-use flags, one per series position (slot 0 unused): set for
// the positions of the observations by the input checks, cleared where a
// component that enters a ratio is not positive.  A cleared position takes
// no part in changes, equality tests and summary measures.
inline std::array<bool, PLEN + 1> obsflg{};

}  // namespace hv
