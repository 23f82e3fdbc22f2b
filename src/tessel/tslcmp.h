/*
** The components of the moving-average adjustment and the stages that
** make them: tesselpt1 (the A tables), tesselpt2 (the B and C iterations
** and the D iteration up to D 7) and tesselpt3 (D 8 to D 18 and the series
** the E and F tables read), with their helpers.
**
** Records kept here (lifetime: analysis; every array is overwritten by
** each run of the stages, so nothing is carried from one run to the next):
**   tslcmp  the components of the iteration under way and, after
**           tesselpt3, the final ones;
**   tslfin  the final series the E and F tables and the diagnostics read;
**   tslwrk  one scratch series shared by the seasonality tests and the
**           replacement of extreme SI ratios; no caller keeps data in it
**           across those calls.
** All series are indexed by position in the year-aligned arrays (slot 0
** unused, 1 .. PLEN), between the first backcast and the last forecast of
** extpos (and one year after the last forecast for D 10 and D 16).
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

using Tslser = std::array<double, PLEN + 1>;

struct Tslcmp {
  Tslser tal{};   // trend-cycle of the iteration (2 x sp average, then Henderson)
  Tslser si{};    // SI ratios (differences in additive mode)
  Tslser d10{};   // seasonal factors
  Tslser d11{};   // seasonally adjusted series
  Tslser d12{};   // final trend-cycle with the effects that belong to it
  Tslser d13{};   // irregular
  Tslser xfac{};  // extreme-value factors of the iteration (B 20, C 20)
  Tslser d8{};    // SI ratios before extreme-value replacement (D 8)
  Tslser d9{};    // replacement values of D 9 (-999 where none)
  Tslser d16{};   // combined adjustment factors
  Tslser bias{};  // bias factors of the log-additive trend-cycle
  Tslser psa{};   // the preliminary adjusted series (b1 less D 10)
  Tslser sns{};   // D 10 before shrinkage
  std::array<char, PLEN + 1> trnmrk{};  // marks of replaced trend-cycle values
};

struct Tslfin {
  Tslser e1{};     // original series modified for extremes
  Tslser e2{};     // seasonally adjusted series modified for extremes
  Tslser e3{};     // irregular modified for extremes
  Tslser safin{};  // final adjusted series (forced when forcing is on)
  Tslser sarnd{};  // rounded adjusted series
};

inline Tslcmp tslcmp;
inline Tslfin tslfin;
inline Tslser tslwrk{};

// tslref: true, after the refusal is written and abend called, when the
// specification asks for what this build of the moving-average
// adjustment does not do yet (tesseleaster=yes, tesselregression,
// forcing or rounding of the adjusted series).
bool tslref();

// tslprd: replacement of the extreme SI ratios si(i1..i2) (weight w(t)
// not 1) by (w si + four nearest full-weight values of the period) /
// (w + 4), or the mean of the period's ratios when four do not exist;
// rep(1..i2) := 1e17 except where a ratio was replaced (the new value).
void tslprd(double* si, double* rep, const double* w, int i1, int i2, int sp);

// lgbias: bias(t) := exp(sum irr^2 / (2 n)) times the (2 sp - 1)-term
// Henderson average of sf (I/C ratio 4.5 at the ends), n = last-first+1,
// and trend(t) := trend(t) bias(t), t = first..last.
void lgbias(double* trend, const double* sf, const double* irr, int first, int last, double* bias,
            int sp);

// expvec: x(i) := exp x(i), i = first..last.
void expvec(double* x, int first, int last);

// The stages (called by the analysis sequence).
void tesselpt1(bool lmodel, bool lgraf, bool lcomp);
void tesselpt2(bool lmodel, bool tslreq, bool vrnreq, bool lgraf);
void tesselpt3(bool lgraf);

}  // namespace hv

namespace hv {
// tsltab: print table itbl of x(i1..i2) when requested (printer codes cls,
// opt, styp), save it over s1..s2 when requested, and with lgraf write the
// graphics copy; nothing in a silent pass.
void tsltab(const double* x, int i1, int i2, int cls, int opt, int styp, int itbl, int s1, int s2,
            bool lgraf);
}  // namespace hv
