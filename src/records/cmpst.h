/*
** The composite state: the state word of a composite run with its state
** machine, the composite span and extents, the accumulators into which
** every component adds its series and adjustment results, and the list
** of the components added.
**
** Lifetime: kept.  These words live from one specification of a metafile
** run to the next, so that the components' runs build the aggregate; the
** run starts them (inirun), the loop clears cmpsta for its first entry,
** and agrini clears the accumulators when the first component opens a
** composite.  The per-specification words of a component (its operator
** cmpop and weight cmpwt) are in serdsc.
**
** cmpsta (CMP...): 0 no composite in progress; 1 opened by the first
** component's series spec, accumulators cleared; 2 components being
** accumulated, the composite span fixed; 3 the composite spec was read,
** its series is the aggregate and its direct adjustment is running; 4 the
** indirect adjustment of the aggregate under way; 5 direct and indirect
** adjustment compared, the indirect results kept for a following
** sliding-spans or history analysis or the spectral diagnostics; 6 set by
** the sliding-spans driver for the indirect analysis of the aggregate; a
** negative value (-1, or NOTSET once the composite spec has reported it)
** abandons the composite.
**
** Invariant: the accumulators and cmpdtr are indexed like the series
** arrays of a run (position 1 is period 1 of the first year of the
** extended span); cmppos names their first backcast, first observation,
** last observation and last forecast.
*/
#pragma once

#include <array>
#include <string>
#include <vector>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The states of cmpsta.
inline constexpr int CMPNON = 0;   // no composite in progress
inline constexpr int CMPACC = 1;   // opened by the first component; accumulators cleared
inline constexpr int CMPSPN = 2;   // components accumulated; the composite span fixed
inline constexpr int CMPDIR = 3;   // the aggregate's direct adjustment running
inline constexpr int CMPIND = 4;   // its indirect adjustment being built
inline constexpr int CMPCMP = 5;   // direct and indirect adjustment compared
inline constexpr int CMPSSI = 6;   // the sliding spans' indirect analysis of the aggregate
inline constexpr int CMPMIS = -1;  // a component failed (NOTSET once the composite spec reported it)

// One entry of the component list: how the component entered the
// aggregate and the name of its specification file.
struct Cmpent {
  double wt = 1.0;
  int op = NOTSET;
  std::string spf;
};

struct Cmpst {
  int cmpsta = CMPNON;
  int ncomp = 0;        // entries of the component list (cmpnc)
  // The revision history of the indirect adjustment asked for by the
  // components (indhst: 1 asked, 0 not, NOTSET undecided) and its start
  // (inddate).
  int hcmpst = NOTSET;
  Date hcmpbg{};
  // Components whose final indirect estimates the history of the
  // indirect adjustment has collected (ncmphs); counted across the
  // components, so kept with them.
  int ncmphs = 0;
  // The composite span: its period and its first and last dates.
  int cmpsp = 12;
  Date cmpbeg{}, cmpend{};
  // The composite extents: the smallest numbers of forecasts and
  // backcasts over the components (cmpnf NOTSET until the first component
  // sets them), the positions of the first backcast, first observation,
  // last observation and last forecast (slot 0 unused), and the
  // year-aligned start (year of the first backcast, period 1).
  int cmpnf = NOTSET;
  int cmpnb = NOTSET;
  std::array<int, 5> cmppos{};
  Date cmpyal{};
  // The aggregate run's own numbers of forecasts and backcasts, kept
  // while the indirect adjustment works on the composite extents.
  int cmpsvf = 0, cmpsvb = 0;
  int cmpaof = 0;  // 1: additive-outlier-type effects were left in some component
  int cmplsf = 0;  // 1: level shifts or permanent prior factors were left in some component
  int cmpclf = 0;  // 1: the combined calendar factors of some component are not all equal
  bool cmpiot = true;   // composite spec indoutlier
  // The component list, entry ncomp the newest; it grows as components
  // are added (at most one per metafile entry).
  std::vector<Cmpent> cmplst;
};

extern Cmpst cmpst;

// The accumulators, each the operator-combined, weighted sum over the
// components, by position (slot 0 unused), and the kept direct trend.
// Lifetime: kept, with cmpst; cleared in place by inirun and agrini.
//   cmpagg  the series extended by backcasts and forecasts; becomes the
//           composite spec's series
//   cmppri  the prior-adjusted series
//   cmpadj  adjusted for prior factors and the regARIMA outlier and
//           user-defined effects removed in the preadjustment
//   cmplsa  adjusted for level shifts and permanent prior factors left in
//   cmpaoa  adjusted for the additive-outlier-type effects left in
//   cmpcal  cmpadj further adjusted for the combined calendar factors
//   cmpsa   the final seasonally adjusted series (the indirect one)
//   cmpfsa  the adjusted series with forced yearly totals
//   cmpext  the original series modified for extremes (moving averages)
//   cmpadk  adjusted for the prior factors and for the regARIMA effects
//           the component's final adjusted series leaves out (the tessel
//           spec's final argument), the effects it keeps left in: the
//           final adjusted series with its seasonal and calendar factors
//           put back, which the indirect D 10 and D 16 are made from
//   cmpdtr  not accumulated: the trend of the direct adjustment
extern std::array<double, PLEN + 1> cmpagg, cmppri, cmpadj, cmplsa, cmpaoa, cmpcal, cmpsa, cmpfsa,
    cmpext, cmpadk, cmpdtr;

// The ten accumulators and cmpdtr, in the order above.
inline constexpr int NCMPAR = 11;
std::array<std::array<double, PLEN + 1>*, NCMPAR> cmparrays();

}  // namespace hv
