/*
** The series arrays of the current analysis: the series as handed to the
** regARIMA model and as extended for the adjustment, the prepared and
** prior-adjusted series, the prior, calendar and Easter factors, and the
** factor (or effect) arrays of the regression effects by kind.  Every
** array is indexed by position in the year-aligned series arrays
** (records/serspn.h: extpos), 1 .. PLEN, slot 0 unused.
**
** Lifetime: series.  inifac gives the factor arrays their neutral value
** (0 for additive adjustment, else 1) before every analysis (those of the
** irregular-component regression only when the specification has that
** regression: core/facfil.h); the other arrays are written by the stages
** that make them.
**
** The regression-effect factor arrays follow one another in the order
** td, hol, ao, ls, tc, so, seas, trn, usr (rgfac(k), k = 1 .. 9, in the
** order of the kind flags of rgefkd).  aolft, lslft and tclft hold the
** factors of the AO, LS and TC effects kept in the adjusted series.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

using Serbuf = std::array<double, PLEN + 1>;

// The regression-effect kinds, in the order of rgefkd.kind and of the
// factor arrays.
inline constexpr int EKTD = 1, EKHOL = 2, EKAO = 3, EKLS = 4, EKTC = 5, EKSO = 6, EKSEAS = 7,
                     EKTRN = 8, EKUSR = 9;
inline constexpr int NEFKND = 9;

// Each array of the record starts on a page of its own: a run uses the
// first few hundred positions of an array, which then lie in one page
// instead of straddling two (the arrays hold 14,408 bytes each).
inline constexpr int PGSIZE = 4096;
struct alignas(PGSIZE) Pgser : Serbuf {};

struct Serarr {
  alignas(PGSIZE) Serbuf srsreg{};  // the series handed to the regARIMA model
  alignas(PGSIZE) Serbuf srsext{};  // the series extended by forecasts and backcasts
  alignas(PGSIZE) Serbuf a1{};      // the series as prepared for the run
  alignas(PGSIZE) Serbuf a1cpy{};   // its copy
  alignas(PGSIZE) Serbuf a3{};      // the prior-adjusted series
  alignas(PGSIZE) Serbuf a3p{};     // adjusted for the permanent prior factors only
  alignas(PGSIZE) Serbuf a2{};      // the combined prior factors
  alignas(PGSIZE) Serbuf a18{};     // adjusted for the regARIMA calendar effects
  alignas(PGSIZE) Serbuf b1{};      // the series entering the moving-average adjustment
  alignas(PGSIZE) Serbuf h1{};      // Easter factors of the moving-average method
  alignas(PGSIZE) Serbuf xrghol{};  // holiday factors of the irregular-component regression
  alignas(PGSIZE) Serbuf a4{};      // prior trading-day factors
  alignas(PGSIZE) Serbuf d18{};     // combined calendar factors
  // The factors of the irregular-component regression: trading day,
  // holiday and combined calendar factors (d18 carries the combined ones
  // with the calendar factors of the other sources).
  alignas(PGSIZE) Serbuf xtdf{};
  alignas(PGSIZE) Serbuf xhlf{};
  alignas(PGSIZE) Serbuf xcaf{};
  // The regression-effect factors by kind (EK...), slot 0 unused; each
  // on a page of its own as the other arrays.
  std::array<Pgser, NEFKND + 1> rgfac{};
  // The factors of the AO, LS and TC effects the user keeps in the
  // adjusted series (noapply), made only in a composite component's run:
  // the composite takes them out of its outlier-adjusted accumulations.
  // rgfac of those kinds stays neutral, as every other reader expects.
  alignas(PGSIZE) Serbuf aolft{};
  alignas(PGSIZE) Serbuf lslft{};
  alignas(PGSIZE) Serbuf tclft{};
};

extern Serarr serarr;

}  // namespace hv
