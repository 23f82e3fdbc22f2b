/*
** The estimators of the components and their estimates (stages 2 to 4 of
** sigex): the ARMA models of the minimum-mean-squared-error estimators
** with their psi-weights (the weights of the series innovations in each
** estimator, lags -550 to 550), the printed "MOVING AVERAGE
** REPRESENTATION OF ESTIMATORS" with the deterministic-component list and
** the filter check; the component estimates of the series by wkestm with
** their spectral checks; the Wiener-Kolmogorov filters page with the
** moments of components, estimators and estimates (wkmom) and their
** large-sample standard errors (acfse); the moments files.
**
** The record sxest keeps what the later stages read.  Lifetime: one call
** of sigex (sxerst, called at the start of stage 2, clears it in place:
** the record is too large to be rebuilt on the stack).  Invariants: a
** psi-weight table holds lag l at index l + PVPSH + 1 (1 .. PVPSN; slot 0
** unused), so that lag -550 (the innovation 550 periods after the period
** estimated) comes first; negative lags are future innovations, positive
** lags past ones, lag 0 the period's own.  An estimator not formed keeps
** zeros everywhere.
*/
#pragma once

#include <array>
#include <string>

#include "vorne/dcmstg.h"
#include "vorne/sigex.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVPSH = 550;             // half-length of a psi-weight table
inline constexpr int PVPSN = 2 * PVPSH + 1;   // its weights (lags -550 .. 550)
inline constexpr int PVWKL = 60;              // last lag of a Wiener-Kolmogorov filter
inline constexpr int PVMOM = 24;              // last lag of the component and estimate moments
inline constexpr int PVEMM = 1000;            // last lag of the estimator moments
inline constexpr int PVSEL = 120;             // last element of a standard-error vector

// A psi-weight table (see the invariants above).
using Psiw = std::array<double, PVPSN + 1>;

// psiat: the weight of lag l (-PVPSH .. PVPSH) of a table.
inline double psiat(const Psiw& w, int l) { return w[static_cast<std::size_t>(l + PVPSH + 1)]; }
inline double& psiat(Psiw& w, int l) { return w[static_cast<std::size_t>(l + PVPSH + 1)]; }

// The model of one estimator as estmdl gives it: acf(1) the variance of
// the estimator's model, acf(2..13) its autocorrelations at lags 1..12;
// the MA of its future part ma(1..nma) (sign-reduced) with the variance
// vma of its innovation (the gain of the revision is sqrt(vma)); the
// numerator of its past part bnum(0..nbnum) (full form), divided by the
// component's AR polynomial in the concurrent estimator.
struct Estmd {
  std::array<double, 13 + 1> acf{};
  std::array<double, PVSYS + 1> ma{};
  int nma = 0;
  double vma = 0.0;
  std::array<double, PVSYS + 1> bnum{};
  int nbnum = 0;
};

// Component slots of the filters and of the moments, in the page's order.
inline constexpr int WKTC = 1, WKSA = 2, WKSE = 3, WKTR = 4, WKIR = 5;

// wkmom, the moments of the stationary transformations of components,
// estimators and estimates, by component slot (WKTC .. WKIR):
//   cmp   element 0 the component's variance, 1..L its autocorrelations
//   est   element 0 the estimator's variance, 1..1000 its autocorrelations
//   emp   element 0 the estimate's variance in units of sdinno^2, 1..L its
//         autocorrelations (L = min(2 mq, 24))
//   se    the standard errors of the estimate's moments (acfse): element 0
//         that of its variance, k = 1..mq that of its lag-k
//         autocorrelation; -9999 marks one that is imaginary
struct Wkmom {
  std::array<std::array<double, PVMOM + 1>, 5 + 1> cmp{}, emp{};
  std::array<std::array<double, PVEMM + 1>, 5 + 1> est{};
  std::array<std::array<double, PVSEL + 1>, 5 + 1> se{};
};

struct Sxest {
  // Psi-weights of the estimators: trend-cycle, seasonal, transitory (or
  // stochastic trading day), SA series, irregular; of the estimators of
  // the stationary transformations of trend-cycle, seasonal and
  // transitory; psix their column sum psiep + psies + psiec + psiue.
  Psiw psiep{}, psies{}, psiec{}, psiea{}, psiue{}, psipst{}, psisst{}, psicst{}, psix{};
  // The estimators' models, by component slot (WKTC .. WKIR).
  std::array<Estmd, 5 + 1> emd{};
  // The filter check: the 80-character verdict ("OK" or "SOME OF THE
  // FILTERS ARE NUMERICALLY UNSTABLE", blank-filled); empty until the
  // record's reset, so that the record is laid out by the loader.
  std::string fltvrd;
  // The component estimates over 1..nz (observations) and nz+1..nz+fh
  // (forecasts, where wkestm gives them; the irregular over the
  // observations), in the units of the model (logs when lam is 0).
  std::array<double, PVSER + 1> trend{}, seas{}, trans{}, sa{}, irr{};
  // wkestm's 120 forecasts of the series (mean put back), trend-cycle and
  // seasonal, and its end-condition constants of the trend-cycle.
  std::array<double, 120 + 1> f120{}, tf120{}, sf120{};
  double ctf = 0.0, ctr = 0.0;
  bool estd = false;             // the components were estimated (a series)
  int nfest = 0;                 // forecasts of the components wkestm filled (fh less half a year
                                 // with a preadjusted series)
  // The Wiener-Kolmogorov filters, lags 0..60, by component slot; zeros
  // for a component whose block did not run.
  std::array<std::array<double, PVWKL + 1>, 5 + 1> wkf{};
  Wkmom wkmom;
};

extern Sxest sxest;

// sxerst: sxest at its start values, cleared in place.
void sxerst();

// The cleaning thresholds of the psi-weights (estmod step 6): weights of
// the trend-cycle, transitory and irregular estimators below psimin in
// magnitude become 0; a sum of the SA series' parts below psirel times the
// sum of the magnitudes of its terms becomes 0; then the SA series' weights
// below psiamn become 0, and its first weight (lag -550) too when the
// psilst weights after it are all 0.
struct Psicln {
  double psimin = 1e-28;
  double psirel = 1e-10;
  double psiamn = 1e-27;
  int psilst = 49;
};
inline constexpr Psicln psicln{};

/*
** psiclr: the cleaning of the psi-weights in place over every lag: psiep,
** psiec, psiue cut by psicln.psimin; psiea := psiep + psiue (tdstoc set)
** or psiep + psiec + psiue, cut relative to its terms by psicln.psirel;
** then psiea cut by psiamn, and its lag -550 weight cleared when the
** psilst weights at lags -549 .. -501 are all 0.
*/
void psiclr(Psiw& psiep, Psiw& psiec, Psiw& psiue, Psiw& psiea, int tdstoc);

/*
** fltchk: the verdict of the filter check on psix over lags -L..0, L =
** max(8, 2 mq): s = (sum of psix(-L..0)) - 1; "SOME OF THE FILTERS ARE
** NUMERICALLY UNSTABLE" when s > 0.1 (L + 1), else "OK"; blank-filled to
** 80 characters.
*/
std::string fltchk(const Psiw& psix, int mq);

/*
** estmod: stage 2 of sigex.  sxerst, then the estimator models of the
** components of sxdcm through estmdl (half-length 550): trend-cycle
** (trend-cycle AR degree >= 1), seasonal (seasonal AR degree >= 1),
** transitory (variance above 1e-10 and trsw or an AR), SA series,
** irregular, each with its stationary transformation where it has one;
** the cleaning (psiclr) and psix at every lag.  With out 0: the estimators'
** models (presmd), the psi-weight table of lags -L..L, the deterministic
** components of the preadjustment (vrnpar) and the filter check.  Codes
** 1501 (psiep), 1502 (psiea), 1503 (psies), lags -550..549, always.
** Returns at once with the abort flag set by presmd.  put receives the
** results (putres in the stage table).
*/
void estmod(Sxctx& c, Putfn put);
inline void estmod(Sxctx& c) { estmod(c, putres); }

/*
** prdetc: with the module's print unit, the deterministic components of
** the preadjustment ("  DETERMINISTIC COMPONENT FROM regARIMA"; the flags
** of vrnpar and the separate regression effects of vrnreg) and the
** filter check's verdict (fltchk) on one line when it is "OK", else on a
** line of its own between double quotes.
*/
void prdetc(const std::string& verdict);

/*
** wkest: stage 3's estimation (with a series): the components of the
** extended series c.x (companion c.cmps) by wkestm into sxest, then the
** spectral checks (vornsp) of the differenced trend-cycle (only with a
** trend-cycle AR factor; else its count c.ntc := 0 and its codes stay
** as the driver left them), of the differenced SA series and of the
** irregular, over the nz observations: their codes into
** vrnstr.pkcode(2, 1, 3), their counts into c.ntc, c.nsa, c.nir.
*/
void wkest(Sxctx& c);

/*
** acfse: the large-sample standard errors of the estimates' variances and
** autocorrelations by Bartlett's formula on the estimators' moments of
** mom.est.  nz, nc, ns, na: the numbers of values of the irregular (and
** transitory), the differenced trend-cycle, seasonal and SA estimates; m
** the estimator autocorrelations used (1000); n the last lag (mq); vi the
** irregular variance; ltc, lts, ltu the lengths of the MA polynomials of
** trend-cycle, seasonal and transitory.  Clears elements 0..24 of the
** five vectors of mom.se first; which vectors are computed: with vi not 0
** the trend-cycle (ltc > 1), seasonal, SA (lts > 1) and irregular; always
** the transitory (ltu > 1); a vector whose count of values is below 1
** keeps its zeros.  An imaginary value is -9999 (for a transitory lag
** 0.0001).
*/
void acfse(int nz, int nc, int ns, int na, int m, int n, double vi, int ltc, int lts, int ltu,
           Wkmom& mom);

/*
** empmom: the moments of the estimate e(1..nz) after its unit-root
** polynomial del(0..ndel-1) (full form; ndel 1 for none): u of N = nz -
** ndel + 1 values, its mean removed, c(k) = (1/N) sum (u(i) - mean)(u(i+k)
** - mean) for k = 0..lmax (0 when k > N - 1); mom(k) := c(k)/c(0) for k =
** 1..lmax and mom(0) := c(0) / (sdinno^2 uvar).  Returns N.  A series of
** no spread (c(0) = 0) gives autocorrelations 0.  Caller's promise: ndel
** <= nz, lmax <= PVMOM.
*/
int empmom(const double* e, int nz, const double* del, int ndel, int lmax, double sdinno, double uvar,
           double* mom);

/*
** prmtab: one table of the page on unit: the title template head (with
** its column heads), rows k = 1..mq of the component's, estimator's and
** estimate's autocorrelations with the standard error se(k) ("(***)" in
** its place when negative), then the variance row from element 0.
** Returns the number of rows marked "(***)".
*/
int prmtab(int unit, const std::string& head, int mq, const std::array<double, PVMOM + 1>& cmp,
           const std::array<double, PVEMM + 1>& est, const std::array<double, PVMOM + 1>& emp,
           const std::array<double, PVSEL + 1>& se);

/*
** acfchk: the check of the estimates against their estimators on the
** variances of mom (component Vx, estimator Ex, estimate Hx, standard
** error SEx): a component fails when Ex - 0.0001 >= Vx or |Ex - Hx| >
** 2.58 SEx.  Checked in order: the trend-cycle when vi > 0 or seas (the
** seasonal component is present), the SA series when seas, the
** irregular, the seasonal (its first condition only when seas).  true
** when any fails.
*/
bool acfchk(const Wkmom& mom, double vi, bool seas);

/*
** prwkfl: the Wiener-Kolmogorov filters page (printed only with out 0):
** the filters and moments of the components of sxdcm into sxest.wkf and
** sxest.wkmom, the estimate moments and standard errors from the
** estimates of sxest (not with noserie: then the estimate moments are
** cleared), the check of the estimates (vssum field 9 'E' on a failure),
** the filters to the host (codes 2014 to 2018, for the blocks that run)
** and the twelve variances (1910 .. 1919, 1108, 1109).
*/
void prwkfl(Sxctx& c);

inline constexpr int VUMOM = 48;  // the unit of the moments files of one series

// momnam: the name of the file leaf in the "moments" folder of the
// module's output directory, kept whole.
std::string momnam(const char* leaf);

// momopn: opens the moments file name on VUMOM (vrnopn, the build line
// first); a file that cannot be opened is named in a WARNING (the run
// goes on) and false is returned: it gets no lines.
bool momopn(const std::string& name);

/*
** sxgtdg: stage 3's finite-sample diagnostics (finite set): getdiag on the
** nz observations of c.x with the component models of sxdcm: seasonal
** (stationary AR, unit roots, MA), trend-cycle (the same), transitory
** (stationary AR, MA), the series' MA, the SA series' model as the
** nonseasonal part, the trend-adjusted series' model (AR seasonal times
** transitory) as the non-trend part, their variances and the irregular's;
** the study switch is c.out, the method code c.init (k0 the ARMA orders'
** sum with init 2, else 0).  Nothing runs without observations beyond the
** differences.
*/
void sxgtdg(Sxctx& c);

/*
** sxmom: stage 4, the moments files of one series: with c.acfe >= 1,
** "acfes.m" (the lag-k autocorrelations of the estimates, k = 1 ..
** min(acfe, 24), of trend-cycle, SA series, seasonal, transitory and
** irregular, a line each) and "vares.m" (their five variances), each on
** unit 48 under the output directory followed by "/moments/", opened by
** vrnopn (the build line first) and closed after its lines.  A file that
** cannot be opened gets a WARNING naming it and no lines; the run goes
** on.
*/
void sxmom(Sxctx& c);

}  // namespace hv
