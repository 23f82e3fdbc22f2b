/*
** The composite state: whether components are being accumulated into an
** aggregate series or the aggregate is being adjusted, and the composite
** history words.
**
** Lifetime: kept.  These words live from one specification of a metafile
** run to the next, so that the components' runs build the aggregate; the
** run starts them (inirun) and the loop clears cmpsta for its first
** entry.  The per-specification words of a component (its operator and
** weight) are in serdsc.
**
** cmpsta: 0 none, 1 components read and run, 2 a component's span
** recorded, 3 the aggregate adjusted directly, 4 its indirect adjustment
** being built, -1 after a span mismatch, NOTSET after a failed component.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The states of cmpsta.
inline constexpr int CMPNON = 0;   // no composite
inline constexpr int CMPACC = 1;   // components read and run
inline constexpr int CMPSPN = 2;   // a component's span recorded
inline constexpr int CMPDIR = 3;   // the aggregate adjusted directly
inline constexpr int CMPIND = 4;   // its indirect adjustment being built
inline constexpr int CMPMIS = -1;  // after a span mismatch (NOTSET after a failed component)

struct Cmpst {
  int cmpsta = CMPNON;
  int ncomp = 0;        // component series added to the aggregate
  int hcmpst = NOTSET;  // composite history state
  Date hcmpbg{};        // kept with it
  // The aggregate series the components built (written as they are
  // added): its period and its first and last dates.
  int cmpsp = 12;
  Date cmpbeg{}, cmpend{};
  bool cmpiot = true;   // composite spec indoutlier
};

extern Cmpst cmpst;

// The aggregate series the components build, by position in the series
// arrays (slot 0 unused): what the indirect adjustment's E tables relate
// their changes and ratios to.  Lifetime: kept, with cmpst; written by the
// composite adjustment as it adds the components.
extern std::array<double, PLEN + 1> cmpagg;

}  // namespace hv
