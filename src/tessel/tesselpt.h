/*
** The components of the moving-average adjustment and the stages that
** make them: tesselpt1 (the A tables), tesselpt2 (the B and C iterations
** and the D iteration up to D 7) and tesselpt3 (D 8 to D 18 and the series
** the E and F tables read), with their helpers.
**
** The records they fill are in records/tslcmp.h (tslcmp, tslfin, modsa,
** modirr, xevfac, tslwrk); every array is overwritten by each run of the
** stages, so nothing is carried from one run to the next.  All series are indexed by position in the year-aligned arrays (slot 0
** unused, 1 .. PLEN), between the first backcast and the last forecast of
** extpos (and one year after the last forecast for D 10 and D 16).
*/
#pragma once

#include "records/tslcmp.h"

namespace hv {

// tslref: true, after the refusal is written and abend called, when the
// specification asks for what this build of the moving-average
// adjustment does not do yet (the irregular-component regression).
bool tslref();

// tslprd: replacement of the extreme SI ratios si(i1..i2) (weight w(t)
// not 1) by (w si + four nearest full-weight values of the period) /
// (w + 4), or the mean of the period's ratios when four do not exist;
// rep(1..i2) := 1e17 except where a ratio was replaced (the new value).
void tslprd(double* si, double* rep, const double* w, int i1, int i2, int sp);

// lgbias: the bias correction of a log-additive trend-cycle.  bias(t) :=
// exp(s / (2 n)) times the annual level H(t) of the seasonal factors,
// with s = sum irr^2 (irr the irregular in logarithms), n = last-first+1,
// and H the centred 2 x sp moving average of sf, held at the nearest full
// average in the sp/2 positions at each end; trend(t) := trend(t)
// bias(t), t = first..last.  The 2 x sp average passes no annual
// harmonic, so the factors carry no seasonal ripple into D 12 and D 13.
// Caller's promise: 1 <= first, last <= PLEN, last - first + 1 > sp.
void lgbias(double* trend, const double* sf, const double* irr, int first, int last, double* bias,
            int sp);

// expvec: x(i) := exp x(i), i = first..last.
void expvec(double* x, int first, int last);

// prifct: f := the temporary (tmp) or permanent user prior factor of
// array position t; false, after an ERROR naming the series and abend,
// when the series holds no value for t.
bool prifct(bool tmp, int t, double& f);

// prifac: out(i1..i2) := the product (sum when mode is 1 or the factors
// are differences) of the user's temporary and permanent prior factors,
// the neutral value where there are none; false when prifct failed.
bool prifac(double* out, int i1, int i2, int mode);

// prtdmv: move the built-in prior factors, a2 / p (p the user prior
// factors of prifac), out of a2 over i1..i2: into the trading-day
// factors td when tdpres (a18 adjusted for them, tslcmp.prkind negated),
// else back into b1 and a18, which are then adjusted for p alone
// (tslcmp.prkind 0); a2 := p over the prior-factor span j1..j2.  mode 1
// additive.
void prtdmv(double* b1, double* a18, double* a2, double* td, int i1, int i2, int mode, bool tdpres,
            const double* p, int j1, int j2);

// rmfctr: x(first..last) (-) the prior factors: fac less the temporary
// user factors while a built-in prior kind is in use (tslcmp.prkind > 1),
// else the permanent user factors.  mode 1 subtracts, any other divides.
void rmfctr(double* x, const double* fac, int first, int last, int mode);

// prsvt2: A 2 of a2(i1..i2) with A 2.T and A 2.P for the user prior
// factors given, and serarr.a1cpy, serarr.a3p adjusted for them.
void prsvt2(const double* a2, int i1, int i2, int n, bool lgraf);

// The stages (called by the analysis sequence).
// tesselfp: the preliminary first pass (tesselfp.cpp): the irregular
// regression and the Easter effect estimated before the model, on the
// series without forecasts or backcasts; every setting it disturbs is
// given back.  eassav, easprf: the caller's copy of the Easter request
// (cleared when no Easter effect was found) and the word after it (1
// when Easter factors were estimated, else 0).  Not reentrant: what it
// saves is kept in static work space of tesselfp.cpp.
void tesselfp(bool lmodel, bool tslreq, int& eassav, int& easprf, bool lgraf, bool lcomp);
void tesselpt1(bool lmodel, bool lgraf, bool lcomp);
void tesselpt2(bool lmodel, bool tslreq, bool vrnreq, bool lgraf);
void tesselpt3(bool lgraf);
// prior_carries_effects: whether tesselpt3 leaves in serarr.a2 the prior
// factors proper combined with the regARIMA level shifts, additive
// outliers, temporary changes and user-defined effects removed in the
// preadjustment (rgefkd.rgls, rgao, rgtc, rgusr), so that a later reader
// of a2 removes those effects with it.  Read from rgefkd alone, so it
// tells of a2 only once tesselpt3 has run (the moving-average path; the
// module's path leaves a2 the prior factors proper).
bool prior_carries_effects();
// tslcal: what the start of tesselpt2 makes for the signal-extraction
// path, without its tables, keys or span store: the built-in length-of-
// period adjustment moved out of serarr.a18, the combined calendar
// factors serarr.d18 and the flags rgefkd.rgtd .. rgusr of the effects
// removed.  The sequence calls it where it skips tesselpt2 (-r without
// the moving-average method), so that the forcing targets of the module's
// adjusted series do not depend on the output switch.
void tslcal(bool lmodel, bool vrnreq);
// tesselef: the E tables, F 1 and the F 2 and F 3 summary and quality
// statistics with their keys (see tesselef.cpp).
void tesselef(bool lgraf);

// prtdtb: table F 4, the trading-day factors by type of month (tdftbl)
// for kind (the month-type flag mntarr.mtflag): 1 the irregular
// regression's, 2 the regARIMA model's, 3 both; then, unless the
// adjustment is additive, the leap-year factors (the model's, or the
// built-in 100 x 29/28.25 and 100 x 28/28.25).
void prtdtb(int kind);

}  // namespace hv

namespace hv {
// tsltab: print table itbl of x(i1..i2) when requested (printer codes cls,
// opt, styp), save it over s1..s2 when requested, and with lgraf write the
// graphics copy; nothing in a silent pass.
void tsltab(const double* x, int i1, int i2, int cls, int opt, int styp, int itbl, int s1, int s2,
            bool lgraf);
}  // namespace hv
