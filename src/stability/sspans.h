/*
** The sliding spans: the control record of the analysis (span layout,
** compared effects, the composite's consistency words), the span stores
** that hold each span's series by calendar row, and the routines that lay
** the spans out, set each span's run up, and print the S 0 header and the
** seasonality tests of the spans.  The driver that re-runs the analysis
** sequence (sspdrv) lives in run; the store that the adjustment calls
** while a span runs (ssstor) is called through tessel/stbhks.h.
**
** Invariants: the layout fields hold one analysis's values from ssspan
** until the next; row r of a store is period ((r - 1) mod ssny) + 1 of
** year ssyr + (r - 1) div ssny, the array position ssoff + r - 1 in every
** span's run; a row a span does not cover holds DNOTST.  The spans are
** at most PSPAN (4), each at most 23 years long, so every row lies in
** 1 .. PSSROW; ssspan asserts it.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hvlimits.h"
#include "records/date.h"
#include "records/fixtxt.h"
#include "records/rgmodel.h"
#include "records/tstrec.h"

namespace hv {

// Rows of the span stores: 23 years of at most 24 periods.
inline constexpr int PSSROW = 552;

// The sliding-spans control record.  Lifetime: series for the layout
// words (ssspan sets every one of them for its analysis), kept for the
// composite's consistency words sstype, sscmsp, sscmln and sscmct, which
// live from the first component of a composite to its aggregate (agrini
// starts them).
struct Sscom {
  int ssyr = 0, ssper = 0;   // year and period of the first observation of span 1
  int ssny = 0;              // periods per year
  int ssntot = 0;            // observations covered by all spans
  int ssfrow = 0;            // store row of the first comparison date
  int ssfyr = 0, ssfper = 0; // that date
  std::array<int, 6> ssncmp{};  // compared observations of the kinds 1 .. 5
  // Effects compared: 1 yes; -1 held fixed (the model is fixed); -2 the
  // spans are shorter than 5 years; 0 not compared.
  int sstd = 0, sshol = 0;
  int ssoff = 0;             // array position of period 1 of year ssyr
  // The composite's consistency: NOTSET no component stored its spans
  // yet; 1 every component so far used one layout; -1 different lengths,
  // -2 different numbers of spans (ssstor); -3 .. -6 set by the aggregate's
  // driver; 0 with -c.
  int sstype = NOTSET;
  int sscmsp = 0, sscmln = 0;  // numspans and length of the first component stored
  int sscmct = 0;              // components that stored their spans
};

// One span store: column j (1 .. PSPAN) is span j, row r (1 .. PSSROW).
using Ssmat = std::array<std::array<double, PSSROW + 1>, PSPAN + 1>;

// The span stores.  Lifetime: series for sf, sa, af and td (each span's
// run writes its own column); kept for isa, isf and iaf, which the
// components of a composite accumulate for the aggregate (agrini zeroes
// them).
struct Ssarr {
  Ssmat isf{};  // indirect seasonal factors of a composite aggregate
  Ssmat iaf{};  // its indirect implied adjustment factors (additive)
  Ssmat isa{};  // indirect seasonally adjusted series, combined from the components
  Ssmat sf{};   // seasonal factors, times 100 unless additive
  Ssmat sa{};   // seasonally adjusted series
  Ssmat af{};   // implied adjustment factors of an additive adjustment, 100 y / sa
  Ssmat td{};   // trading-day factors, times 100 unless additive
};

extern Sscom sscom;
extern Ssarr ssarr;

// A span-regressor list: the outliers of the full model that not every
// span can carry, taken out of the model before the spans and added back
// to each span that holds them; each name with its coefficient and fixed
// flag.  A model has at most PB columns of at most 23 characters, so the
// list holds every outlier it can give (asserted where names go in).
inline constexpr int PSSRN = PB;
inline constexpr int PSSRCR = 1840;
struct Ssrlst {
  Fixtxt<PSSRCR, 0> names;
  std::array<int, PSSRN + 1> ptr = [] {
    std::array<int, PSSRN + 1> a{};
    a.fill(1);
    return a;
  }();
  int n = 0;
  std::array<double, PSSRN + 1> cof{};
  std::array<bool, PSSRN + 1> fix{};
};
// The lists of the regARIMA model and of the irregular-component
// regression, and the copy of the irregular regression's stored model
// (rgmbak) that every span starts from.  Lifetime: series (emptied and
// taken by the span layout).
struct Ssreg {
  Ssrlst mdl, xrg;
  Rgmbak xbak;
};
extern Ssreg ssreg;

/*
** ssotlc: decide for the outlier in column col of the working model
** whether the spans keep it.
**   base   in  the date observation numbers count from (estopt.sbeg)
**   s1, sl, e1  in  the start of span 1, of the last span, the end of span 1
**   lst    in/out  the span-regressor list
**   fixsw  in  the fixed flag a listed outlier takes when its column is not fixed
**   changed  out  set when the model changed
** An outlier before s1 is deleted.  One in the part common to all spans
** (AO, TC from sl to e1; LS, ramp, SO strictly inside; other kinds always)
** stays untouched; any other goes to lst with its coefficient and flag
** and is deleted.  A name that cannot be read ends the run through abend.
*/
void ssotlc(int col, const Date& base, const Date& s1, const Date& sl, const Date& e1, Ssrlst& lst,
            bool fixsw, bool& changed);

/*
** sschgr: the regARIMA model made estimable in every span, before the
** span loop: the AIC tests are not repeated; fixreg groups are held
** (fixtd .. fixusr the codes given), given fixed coefficients or a model
** span hold the effects (sstd, sshol -1; fixmdl becomes yes for a model
** span); change-of-regime variables a span cannot carry are listed and
** fixed (unless fixmdl is yes); outliers outside the part common to the
** spans go to the span-regressor list, automatically identified ones are
** kept as ordinary outliers (outlier=keep) or deleted.  The snapshot the
** spans start from takes the result.  ok is false when a call failed
** (abort flag set).  Reads sscom's layout and sspopt, writes rgmsto.
*/
void sschgr(bool fixtd, bool fixhol, bool fixotl, bool fixusr, bool& ok);

/*
** ssirgfx: the irregular-component regression made ready for every span,
** before the span loop (after sschgr; the working store holds the
** irregular regression on return, the span layout restores the regARIMA
** model).
**   mspbeg  in  the series-span start (observation numbers count from it)
**   span1   in  the start of span 1
**   fixtd .. fixusr  in  the fixreg codes given
** A span of the tesselregression spec other than the series span sets
** fixtesselreg (a NOTE on the screen unless -q and in the error file);
** with tesseloutlier=no and the irregular regression's outlier test on,
** its AO outside the part common to the spans go to ssreg.xrg; fixreg
** groups are held; trading day and holiday held fixed set sstd, sshol
** to -1 (and append their fixreg code for S 0); fixtesselreg fixes every
** coefficient (given-coefficients state 3, its user-defined regressors
** stored in set 1 with usrfix); reweight is turned off when
** the trading-day coefficients are fixed.  rgmbak and ssreg.xbak take
** the result.  An outlier name that cannot be read ends the run through
** abend.
*/
void ssirgfx(const Date& mspbeg, const Date& span1, bool fixtd, bool fixhol, bool fixotl, bool fixusr);

// sscmpi: the composite's words of the span stores at their start (isa,
// isf, iaf zero; sstype NOTSET, the other three 0): the composite store's
// opening calls it.
void sscmpi();

/*
** ssspan: lay the sliding spans of the series out and check its data.
**   sspst   in/out  the sliding-spans state; 0 when the data do not allow
**                   the analysis (a NOTE says why; numspans and length of
**                   sspopt are then 0)
**   mspbeg  in   the series-span start
**   first, last  in  array positions of the first and last observation
**   sfcode  in   summary seasonal-filter code of the full run (-1 .. 5)
**   lmodel  in   a regARIMA model is specified
**   lvorne  in   the signal-extraction module adjusts
**   lnspan, llength  in  numspans, length were given
**   lfixotl out  the fixreg codes include outlier
** On return (sspst unchanged): the layout of sscom, sspopt's numspans,
** length, start and the second copy of the fixreg codes, serspn.xoff for
** span 1; with a model the model is restored from the snapshot.  Type
** summary outside a composite ends the run through abend after its
** WARNING; a component goes on (its spans still feed the composite).
** Messages go to the screen (not under -q) and the error file.
*/
void ssspan(int& sspst, const Date& mspbeg, int first, int last, int sfcode, bool lmodel,
            bool lvorne, bool lnspan, bool llength, bool& lfixotl);

// sslen: the default span length in periods of a model-based adjustment,
// from the seasonal MA coefficient c of the model (smacof, 0 without
// one): (i + 3) sp for the first of the fifteen thresholds above c, 19 sp
// when none is.
int sslen(int sp);
// sslenc: the same for a given c (the table itself).
int sslenc(double c, int sp);

/*
** sstessela: turn the series span of the run into span ispan.
**   ispan   in   the span number, 1 .. numspans (caller's promise)
**   lmodel, ltessel, lvorne  in  as for the analysis sequence
**   msrfree in   the full run chose its seasonal filter by the global MSR
**                (the spans then use the filter it chose, adjopt.msrfix)
** Sets the span's positions, counts and dates (the model span is the
** span), restores the model snapshot, copies the span's observations
** into the working series, checks once per series that every span holds
** years of every Easter class (else the moving-average Easter adjustment
** is switched off for all spans, with its messages), and deletes from the
** model the outliers that lie outside the span.  The irregular-component
** regression (xregst > 0) takes its span and starts from ssreg.xbak:
** with fixtesselreg its identified AO go (its outlier test covers the
** span), else those outside the span go and the listed ones it holds
** come back.  An outlier name that
** cannot be read ends the run through abend.
*/
void sstessela(int ispan, bool lmodel, bool ltessel, bool lvorne, bool msrfree);

/*
** ssphdr: the S 0 summary of the options and the span layout (table 268)
** with its diagnostics keys.
**   sername  the series name (its first 8 characters are printed)
**   cmpsta   the composite state (the title by it)
**   numspans, length  the span count and length
**   fixcodes, fixcount  the fixreg codes (slot 1 on) and their number
**   lyy, liyy  year-to-year changes compared, direct and indirect
**   fixmdl   the fixmdl option (1 yes)
**   ldiff    the additivesa switch (the adjusted series compared by differences)
**   lnspan, llength  numspans, length were given
**   lprint, lsave  print and save flags of table 268
*/
void ssphdr(std::string_view sername, int cmpsta, int numspans, int length, const int* fixcodes,
            int fixcount, bool lyy, bool liyy, int fixmdl, bool ldiff, bool lnspan, bool llength,
            bool lprint, bool lsave);

// ssm7: the M7 of one span from its stable and moving F:
// sqrt((min(7 / fs, 9) + min(3 fm / fs, 9)) / 2); DNOTST when fs is not
// positive (no test was made in that span).
double ssm7(double fs, double fm);

// ssftst: the table of the D 8 seasonality tests of each span (table
// 269) from tstrec's span slots, and the keys ssfstab, ssfmov, ssm7 and
// ssident.  numspans 1 .. PSPAN (caller's promise).
void ssftst(int numspans, bool lprint, bool lsave);

/*
** ssstor: the span store, called by the adjustment through stbhks
** (tessel/stbhks.h): store x(first .. last) (array positions of the span's run) as
** the current span's (tstrec.spanix) series of kind (SSK... above) in the
** span stores, each position p in row p - ssoff + 1; the rows before
** first and after last, up to the end of the last span's year, become
** DNOTST.  Factors are stored times 100 unless the adjustment is
** additive; trading-day factors only when they are compared (sscom.sstd
** 1).  For kind SSKSA, y is the unadjusted series of the run: an additive
** adjustment compared in percent also stores 100 y / x, and switches the
** comparison to differences (sspopt.ssadsa) at the first x <= 0.  In a
** composite, a component's adjusted series is combined into the
** indirect store isa by its operator and weight, and the aggregate forms
** its indirect factors from isa and the composite series.
** Caller's promise: tstrec.spanix in 1 .. PSPAN, 1 <= first <= last, and
** every row within the stores (the layout of ssspan).  Cannot fail.
*/
void ssstor(const double* x, int first, int last, int kind, const double* y);

}  // namespace hv
