/*
** Numerics of the canonical decomposition of the signal-extraction module
** and the rules that change or approximate a model without an admissible
** decomposition.
**
** The decomposition writes the model's spectrum as a sum of component
** pseudo-spectra, each a ratio of cosine series (vorne/vrnpoly.h) held in
** one of five component spectrum records; it removes from each the minimum
** over frequency (cmpspc and the minimisers spcmnb, spcmnp, spcmni,
** spcmng), splits ratios into partial fractions (parfrc) and factorises
** the numerators into MA polynomials (spcfac).  When some minimum is
** negative the model is changed (chgmdl) or approximated by fixed values
** that are known to decompose (aprxmd).
**
** Frequencies are in radians, 0 <= w <= pi; minimisers return conv 0 when
** they met their tolerance and 1 otherwise.
*/
#pragma once

#include <array>
#include <string_view>

#include "vorne/vrnpar.h"

namespace hv {

inline constexpr int PVSPT = 32;   // terms of a component spectrum's cosine series
inline constexpr int PVFAC = 33;   // terms of a series spcfac factorises
inline constexpr int PVPFR = 60;   // equations of parfrc

// One component pseudo-spectrum: num(w) / den(w), cosine series of nn and
// nd terms (indexed from 0).
struct Cmpsr {
  int nn = 0, nd = 0;
  std::array<double, PVSPT> num{}, den{};
};

// The decomposition's work records.  Lifetime: series (vrndrs, from the
// module's driver at the start of every series).
//   spc         the five component spectrum records, type codes 1..5 (1
//               the seasonal component), filled by the decomposition
//   ctype       the type code of the record cmpspc evaluates
//   w0, h, tolw the minimisers' start point, half-width of the first
//               bracket and tolerance, set by the caller before a search
//   mdlst       the model-state letter of the model changes: "Z" at the
//               start of a series; the decomposition sets "X" or "Y",
//               chgmdl "Z", "G", "F" and "H", aprxmd "J"
//   cp..cbq, cphi..cbth  aprxmd's copy of the model (orders and
//               coefficients), refreshed by each call that does not restore
struct Vrndcm {
  std::array<Cmpsr, 5 + 1> spc{};
  int ctype = 1;
  double w0 = 0.0, h = 0.01, tolw = 5e-6;
  char mdlst = 'Z';
  int cp = 0, cq = 0, cd = 0, cbd = 0, cbp = 0, cbq = 0;
  Vcoef cphi{}, cth{}, cbphi{}, cbth{};
};

extern Vrndcm vrndcm;

// vrndcm at its start values (series lifetime).
void vrndrs();

// cmpspc: the pseudo-spectrum of record vrndcm.ctype at w: num(w) / den(w),
// a denominator within 1e-13 of 0 taken as 1e-13 with its sign (1e-13 when
// it has no terms).  Not reentrant (vrndcm).
double cmpspc(double w);

// cmpspd: as cmpspc, but for type 2 with flag non-zero every w below deg
// degrees is evaluated at deg degrees.  Not reentrant (vrndcm).
double cmpspd(double w, int flag, double deg);

// spcmnb: a local minimum of cmpspc on [wl, wu] from vrndcm.w0 by
// bracketing (first bracket w0 -+ h) and parabolic steps: fmin, wmin the
// minimum and where it is; conv 0 when a parabolic step came within tolw of
// the bracket, 1 when 51 steps did not get there (fmin, wmin then the last
// value computed and the last trial point).  Not reentrant (vrndcm).
void spcmnb(double& fmin, double& wmin, double wl, double wu, int& conv);

// spcmnp: the same search through cmpspd (flag, deg), at most 501 steps
// (an extension of the bracket stops, with conv 1, once the count passes
// 50).  Not reentrant (vrndcm).
void spcmnp(double& fmin, double& wmin, double wl, double wu, int& conv, int flag, double deg);

// spcmni: the smallest of the minima of spcmnp runs over [wl, wu] started
// from the nsub + 1 points wl + i (wu - wl) / nsub, i = 0..nsub (nsub >= 1,
// caller's promise); conv that of the last run; vrndcm.w0 is left at wu.
// fmin = wmin = 1e21 before the first run.  Not reentrant (vrndcm).
void spcmni(double& fmin, double& wmin, double wl, double wu, int& conv, int nsub, int flag,
            double deg);

// spcmng: the minimum of cmpspc on the grid of step pi/100000.  mode 1 (the
// seasonal component, s periods a year): 0 and the grid off the bands of
// deg degrees around the seasonal frequencies k 2pi/s; mode 2: from deg
// degrees to pi; other modes: from 0 to pi.  A point replaces the minimum
// only when strictly smaller.  Not reentrant (vrndcm).
void spcmng(double& fmin, double& wmin, int s, double deg, int mode);

// parfrc: num / (d1 d2) = u / d1 + v / d2 for cosine series: d1, d2 of nd1,
// nd2 terms, num of nd1 + nd2 - 2 (<= PVPFR, caller's promise); u gets nu
// := nd1 - 1 and v nv := nd2 - 1 terms (none when nd1 + nd2 - 2 < 1).
// Solved by mtxinv.
void parfrc(const double* num, const double* d1, int nd1, const double* d2, int nd2, double* u,
            int& nu, double* v, int& nv);

// pfrsum: the sum-index half of a column of parfrc's system: col(r) +=
// d(i) at r = i + m + 1 for the terms i = 0 .. nd - 1 whose term i + m of
// the product lies among the n rows (i + m < n); col from slot 1, the
// rows of the product's terms 0 .. n - 1.  This is what the term m of one
// factor times the cosine series d (nd terms) gives at the sums of the
// indexes, before the halving of the product rule; the differences |i - m|
// make the other half.
void pfrsum(const double* d, int nd, int m, int n, double* col);

// spcfac: the MA polynomial ma(0..nma-1) (ma(0) = 1) and innovation
// variance var whose covariance-generating function is the cosine series
// a(0..n-1), 1 <= n <= PVFAC (caller's promise): the roots of the series as
// a polynomial in 2 cos w (polrts, silent), their pairs z, 1/z, the
// invertible one of each pair (rtdist, rtsel; unit-circle roots split
// between the halves).
//   unitopt  1: selected roots within 1e-8 of the unit circle are moved to
//            modulus vrnpar.xl
//   prt      not 1: the root table on the module's print unit (after
//            title(1..tlen) and a rule when tlen > 0), then the check lines
//   sqerr    out  the squared error of var acgfml(ma, ma) against a
// With no root selected (a single term among them) ma = (1) and var =
// a(0).  A failure of the root finder goes on with the roots found; returns
// at once when the abort flag is set after it.  Writes "THE LENGTH OF THE
// MA DOESN'T MATCH WITH THE ACF" when the check series is not n terms long
// and "TOTAL SQUARED ERROR=" (prt not 1).  Not reentrant (evlpnt).
void spcfac(const double* a, int n, double* ma, int& nma, double& var, int unitopt, int prt,
            std::string_view title, int tlen, double& sqerr);

// chgmdl: one step of the model changes for a model without an admissible
// decomposition, by the state letter st (vrndcm.mdlst as a rule):
//   "X": q lowered by one (if positive), rec5(1..5) cleared, letter "Z";
//   "G": d = q = bd = bq = 1, type 1, letter "F";
//   "I": q = 1, type 1, letter "H";
//   otherwise the first rule that applies: orders above their caps (p, q 3,
//   d 2, bp, bd, bq 1) brought down; an AR order lowered, its largest
//   positive real root (rer, imr 1..p, from polrts) made a difference when
//   above 0.5; a seasonal AR factor (bphi1 its coefficient) dropped or
//   turned into a difference; a seasonal MA dropped or the MA order
//   lowered; the regular orders rearranged (letter "G" for (0 1 3)).
// Every change sets init 0 and noadmiss 2; imean := 0 first when mreset is
// non-zero and where a difference replaces the mean.  Returns 1 when the
// model was changed, 0 when no rule applies.  The MA order never goes below
// 0.
int chgmdl(int& p, int& q, int& d, int& bd, int& bp, int& bq, const double* rer,
           const double* imr, int& init, int& noadmiss, int& imean, int& type, const Vcoef& bphi,
           char& st, double* rec5, int mreset);

// aprxmd: the approximation of a model with one seasonal difference and no
// seasonal AR by fixed coefficient values that decompose (mq 12 or 4), or,
// with the letter "J", the restore of the model held in vrndcm's copy (d
// keeps its value; noadmiss -1; result 1).  Otherwise the copy is refreshed
// from the model and the result is 0 when the model is left unchanged, 2
// when it was approximated (init the start code of its estimation, 1 or 2,
// noadmiss 2, letter "J" for the fixed-value rules), 1 when only the
// seasonal MA order was dropped.  Not reentrant (vrndcm's copy).
int aprxmd(int& p, int& q, int& d, int& bd, int& bp, int& bq, int& init, int& noadmiss,
           Vcoef& th, Vcoef& bth, Vcoef& phi, Vcoef& bphi, int mq, char& st);

}  // namespace hv
