/*
** The numerics the decomposition runs once the component models exist:
** spectra of models and estimators on the 300-point grid and standard
** errors of estimates along the series (mdlspg, mdlsps, acgevl, acgevi,
** fulpol, cmpspg, secum1, secum2); the frequency response of filters (fltgph,
** fltfrq) and of the finite concurrent estimators (cncwgt, cncgph); the
** finite-sample Wiener-Kolmogorov estimation of the components with exact
** end conditions (wkestm) and the models and cross-correlations of the
** estimators (estmdl, estccr, sqrtnn); the Hodrick-Prescott split into a
** long-term trend and a cycle (hpparm, hpext, hpwgts, sxcmp3).
**
** Forms: polynomials in full form from index 0 with their leading 1
** (vrnpoly.h) unless a contract says sign-reduced; series, spectra and
** frequency grids from 1 (slot 0 unused) unless a contract says from 0.
** The 300-point grid is lambda(i) = i pi/300, i = 1..300, with pi/300
** taken as 0.010471975511965968; spectra are divided by 2 pi =
** 6.28318530717958 where a contract says so.
**
** Module storage of these routines is vrnwk (lifetime series, reset with
** the module storage by vrnrst): the evaluation storage acgevl reads, the
** spectra rows cmpspg fills, the partial-fraction numerators wkestm leaves
** and the sizes of the component AR polynomials wkestm and cncgph read.
*/
#pragma once

#include <array>

#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVGRD = 300;   // points of the spectrum grid
inline constexpr int PVEVL = 200;   // coefficients of either cosine series of the evaluation storage
inline constexpr int PVWKM = 57;    // coefficients of a component numerator of wkestm
inline constexpr int PVWKE = 1740;  // values of wkestm's filtered and recursion vectors
inline constexpr int PVWKF = 120;   // forecasts of the series and components wkestm extends

// Module storage of the estimation numerics.  Lifetime: series (wkrst).
//   evn, nevn   numerator cosine series of the evaluation storage (0-based)
//   evd, nevd   denominator cosine series of the evaluation storage
//   spc         spectra rows of cmpspg: 1 first component, 2 second
//               component, 3 estimator of the first, 4 of the second
//               (1-based on the grid)
//   gnum        wkestm's partial-fraction numerators g(0..m-1): 1
//               trend-cycle, 2 seasonal, 3 third component
//   ngnum       their count m
//   ntcar       coefficients of the trend-cycle's AR polynomial (1: none)
//   ntrar       coefficients of the third component's AR polynomial (1: none)
//   nsar        coefficients of the seasonal AR polynomial (cncgph; 1: none)
//   phis, nphis the series' full AR polynomial (with its differences) that
//               cncwgt reads (0-based, nphis coefficients)
//   thes, nthes the series' full MA polynomial that cncwgt reads
//   zlev        the preadjusted series in levels (1-based: observations,
//               then its forecasts), whose forecasts wkestm takes when
//               zindo is set
struct Vrnwk {
  std::array<double, PVEVL> evn{}, evd{};
  int nevn = 0, nevd = 0;
  std::array<std::array<double, PVGRD + 1>, 4 + 1> spc{};
  std::array<std::array<double, PVWKM>, 3 + 1> gnum{};
  int ngnum = 0;
  int ntcar = 1, ntrar = 1, nsar = 1;
  std::array<double, PVWKM + 3> phis{}, thes{};
  int nphis = 1, nthes = 1;
  std::array<double, PVSER + 1> zlev{};
};

extern Vrnwk vrnwk;

// wkrst: vrnwk at its start values (series lifetime; called by vrnrst).
void wkrst();

// ---------------------------------------------------------------------------
// Spectra on the grid and standard errors

// acgevl: the ratio, at the frequency lam (radians), of the numerator to the
// denominator cosine series of the evaluation storage (vrnwk.evn/nevn,
// evd/nevd).  The cosines cos(l lam) are taken at angles formed by adding
// lam l times.  A denominator of no terms counts as 1e-13, one of magnitude
// below 1e-13 as 1e-13 with its sign (a negative zero as -1e-13).  Not
// reentrant (reads vrnwk).
double acgevl(double lam);

// acgevi: acgevl(i PVGSTP) to the last bit, at point i (1..PVGRD) of the
// 300-point grid, its cosines read from the table built with the program
// (vrntab.h) as far as it goes.  Not reentrant (reads vrnwk).
double acgevi(int i);

// mdlspg: spec(1..300) the spectrum |num|^2 / |den|^2 of the model num(B) /
// den(B) (full form, nnum and nden coefficients, each 1..PVEVL) on the
// grid, without scaling: a value below -0.01 becomes the marker 1e11, any
// other its magnitude.  Writes the evaluation storage.
void mdlspg(const double* num, int nnum, const double* den, int nden, double* spec);

// mdlsps: spec(1..300) := var v / (2 pi), v the ratio of the cosine series
// num (nn terms) to den (nd terms), both copied into the evaluation
// storage as given; a v below -0.01 is replaced by 1000 before the scaling.
void mdlsps(const double* num, int nn, const double* den, int nd, double var, double* spec);

// mdlsp1: the spectra of the model num(B) / den(B) with innovation
// variance var, and of the model with a further (1 - B)^2 in its
// numerator, on the grid w(i) = i pi/120, i = 0..PVG120 (pi as
// 3.14159265358979): spec(i) := var g(w(i)) / (2 pi) and spec2(i) := var
// g2(w(i)) / (2 pi), g and g2 the ratios of the covariance-generating
// functions of the numerators to that of den (acgevl); so spec2(i) =
// (2 - 2 cos w(i))^2 spec(i).  num, den full form with nnum in 1..PVEVL - 2
// and nden in 1..PVEVL coefficients (caller's promise).  Writes the
// evaluation storage (vrnwk), which holds the second model on return.
inline constexpr int PVG120 = 120;  // last point of mdlsp1's grid
void mdlsp1(const double* num, int nnum, const double* den, int nden, double var, double* spec,
            double* spec2);

// fulpol: res(0..nres-1) := phi(B) (1 - B)^d sphi(B) (1 - B^s)^bd, the full
// AR polynomial of a model: phi regular AR (p + 1 coefficients), sphi the
// seasonal AR written in B (bp s + 1 coefficients, used when bp > 0).
// nres = p + d + bp s + bd s + 1 <= PVMUL.  res must not be phi or sphi.
void fulpol(const double* phi, int p, int d, const double* sphi, int bp, int bd, int s,
            double* res, int& nres);

// cmpspg: the spectra of two components and of their estimators into
// vrnwk.spc rows 1..4: row 1 = k1 S1 / (2 pi), row 2 = k2 S2 / (2 pi), row 3
// = (k1 S1)^2 / (2 pi Sx), row 4 = (k2 S2)^2 / (2 pi Sx), with S1 =
// mdlspg(ma1, ar1), S2 = mdlspg(ma2, ar2) and Sx the series' spectrum
// mdlspg(mas, fulpol(phi, p, d, sphi, bp, bd, s)).  Polynomials full form
// with their counts.
void cmpspg(const double* ar1, int nar1, const double* ma1, int nma1, double k1,
            const double* ar2, int nar2, const double* ma2, int nma2, double k2,
            const double* mas, int nmas, const double* phi, int p, int d, const double* sphi,
            int bp, int bd, int s);

// secum1: se(1..n), the standard errors of the estimates at n positions
// from the weights psi(1..m): with I = ceil(n/2), S(I) is the sum of the
// first m - I squared weights and S(t) = S(t-1) + psi(m - 2I + t)^2 for t
// = I+1..n; se(t) = sigma sqrt(vadd + S(t)) for t = I..n and se(t) =
// se(n+1-t) below I.  Unless nolog is set, se(t) becomes (exp(l(t) + 1.96
// se(t)) - exp(l(t) - 1.96 se(t))) / 3.92, l(1..n) the estimate in
// logarithms.  Caller's promise: n >= 1 and m >= I (every weight read is
// one of psi(1..m)).
void secum1(double* se, int n, const double* psi, int m, double vadd, double sigma,
            const double* l, bool nolog);

// secum2: se(1..n+h) as secum1 over n observations and h positions after
// them: J = floor(n/2), S(J+1) the sum of the first m - J - 1 squared
// weights, S(t) = S(t-1) + psi(m - 2J + t - 2)^2 for t = J+2..n+h; se(t) =
// sigma sqrt(vadd + S(t)) for t > J, se(t) = se(n+1-t) for t <= J; the same
// conversion unless nolog.  The sums reach past psi(m) when h > 2 - n +
// 2J: nwt is the number of weights the vector holds, psi(1..nwt).
// Caller's promise: m >= J + 1 and m - 2J + n + h - 2 <= nwt (every weight
// read is one the caller gave).
void secum2(double* se, int n, int h, const double* psi, int m, int nwt, double vadd,
            double sigma, const double* l, bool nolog);

// ---------------------------------------------------------------------------
// Finite-sample Wiener-Kolmogorov estimation

// wkestm: the trend-cycle, seasonal and third component (transitory or
// stochastic trading day), the SA series and the irregular of the series
// over its n = vrnstr.nz observations and nf forecasts, by the two-sided
// filters c(B, F) / (th(B) th(F)) of the components split into partial
// fractions g(F)/th(F) + g(B)/th(B), run as recursions over the series
// extended by its forecasts and backcasts, with exact end conditions.
//   z       io  z(1..n+L), L = max(nb + m - 2, nf), m = max(nb, nq): the
//               observations and forecasts; with zindo set z(n+1..n+nf)
//               become the preadjusted forecasts vrnwk.zlev (logged when
//               lam is 0)
//   zr      io  the reversed series with its backcasts, as many values; the
//               mean is taken out of it and put back in its first n + nf
//   phi, nq in  the series' full AR polynomial (differences included)
//   th, nb  io  its full MA polynomial; padded with zeros to nq
//               coefficients when nq > nb (th holds max(nb, nq)); nb kept
//   ctc, cs, ct  in  the numerators c(0..m-1) of trend-cycle, seasonal and
//               third component (c(k) the coefficient of B^k and of F^k)
//   s       in  the period
//   ctf, ctr io the trend-cycle's end-condition constants, forward and
//               reversed; set to 0 when the mean is removed
//   trend, seas, third, sa, irr  out  estimates at 1..n, forecasts after
//   nsar    in  coefficients of the seasonal AR polynomial (1: no seasonal)
//   d, bd   in  regular and seasonal differences
//   nf      io  forecasts; with zindo set it returns nf - floor(s/2)
//   f120    io  f120(1..120) the series' forecasts (mean taken out and put
//               back; logged preadjusted ones with zindo set)
//   tf120, sf120  out  120 forecasts of trend-cycle and seasonal
//   trsw    in  the decomposition's transitory flag
//   vthird  in  the third component's innovation variance
//   imean   in  1: the model has a mean
//   tdstoc  in  1: the third component is left out of the SA series too
// Reads vrnstr.nz, vrnwk.ntcar, vrnwk.ntrar, vrnpar.zindo, lam, noadmiss;
// leaves the numerators in vrnwk.gnum (ngnum = m).  Caller's promise: m <=
// 57, nb + nq <= 56, n + L <= 1680, n + 120 <= 1740, nb, nq >= 1, th(0) =
// phi(0) = 1.  No error exit (the systems are mtxinv's).
void wkestm(double* z, double* zr, const double* phi, int nq, double* th, int nb,
            const double* ctc, const double* cs, const double* ct, int s, double& ctf,
            double& ctr, double* trend, double* seas, double* third, double* sa, double* irr,
            int nsar, int d, int bd, int& nf, double* f120, double* tf120, double* sf120,
            int trsw, double vthird, int imean, int tdstoc);

// estmdl: the model of a component's estimator.  Sign-reduced inputs
// (from slot 1): a(1..na) the component's AR, th(1..nth) the series' MA,
// tc(1..ntc) the component's MA, pn(1..npn) the AR of the rest of the
// model; k the component's innovation variance in units of the series'.
// The ratio P(B) C(F) / (A(F) T(B)), P = 1 - pn tc (arpmul), is split into
// x(F)/A(F) + y(B)/T(B) (plyspl).
//   w      out  w(1..2nw+1): k y/T at lags nw..1, then k x/A at lags 0..nw
//   acf    out  acf(1) the variance of the estimator's model (0 below
//               1e-20), acf(2..13) its autocorrelations at lags 1..12 (0
//               with a variance of 0)
//   ma, nma, vma  out  the estimator's model: AR th, MA 1 - ma(1) B - ...
//               (sign-reduced, nma terms) from y without its leading zeros
//               normalised by its first non-zero v, vma = (|v| k)^2; y all
//               zero gives nma 0, vma 0
//   bnum, nbnum  out  x(0..nbnum) and its degree
// Caller's promise: na, nth, ntc, npn within the kernel's limits (arpmul,
// plyspl); ma holds the degree of y.
void estmdl(const double* a, const double* th, int na, int nth, const double* tc,
            const double* pn, int ntc, int npn, double k, double* w, int nw, double* acf,
            double* ma, int& nma, double& vma, double* bnum, int& nbnum);

// estccr: ccf(1001+k), k = -nlag..nlag, the cross-correlations of x(1..nx)
// and y(1..ny) aligned on their last m = min(nx, ny) values, each centred
// on its mean: the sum of x(i) y(i-k) over the common i, divided by m and
// by the product of the two standard deviations.  Nothing is written when
// nx < 1, ny < 1 or nlag < 0, when either series has no value above 1e-15
// in magnitude, or when either has no spread about its mean (a constant).
// Caller's promise: m <= PVSER + 120, nlag <= 1000.
void estccr(const double* x, const double* y, int nx, int ny, int nlag, double* ccf);

// sqrtnn: the square root of x, 0 when x < 0.
double sqrtnn(double x);

// psimlt: c(0 .. n + nv) := the weights psi(0 .. n) of 1 / (1 - p1 B -
// ... - p_np B^np) (psiar, with its cut of vanishing products) times x (1
// - v1 B - ... - v_nv B^nv), multiplied by polmlt: factors of magnitude
// below 1e-30 count as 0 and product coefficients c(k), k >= 1, below
// 1e-28 are set to 0.  Up to lag n, c holds the weights of x (1 - v(B))
// / (1 - p(B)); past n, the part of the product the truncation leaves
// (with v = p: x at lag 0, zeros to lag n, then -x times the cut tail).
// p(1 .. np), v(1 .. nv) sign-reduced (slot 0 not read).  Caller's
// promise: np in 0..PVDEN, n and nv in 0..PVMLT; c holds n + nv + 1
// values and is neither p nor v.
void psimlt(const double* p, int np, double x, const double* v, int nv, int n, double* c);

// ---------------------------------------------------------------------------
// Frequency response of filters

inline constexpr int PVFSYS = 300;   // equations of fltfrq's system (leading dimension)
inline constexpr int PVFWT = 600;    // last lag of fltfrq's weights
inline constexpr int PVFRQ = 1200;   // last point of fltfrq's frequency grid

// fltfrq's work area: the system by columns (element (i, j) at
// a[i + (j - 1) * PVFSYS]), its pivots and right-hand side.  No lifetime:
// every call writes what it reads.
struct Fltwrk {
  std::array<double, PVFSYS * PVFSYS + 1> a;
  std::array<int, PVFSYS + 1> ipvt;
  std::array<double, PVFSYS + 1> b;
};

extern Fltwrk fltwrk;

// fltgph: the response of the filter w(0..n-1) (w(j) applies to lag j) at
// the frequencies lam(1..nf): g2 the squared gain, ph the phase, dl the
// phase delay -ph/lam (0 where lam <= 1e-16), all from 1.  A real or
// imaginary part below 1e-10 in magnitude counts as 0 for the phase: both
// give -pi/2, an imaginary part alone 0 or pi by the sign of the real
// part, a real part alone pi/2 or -pi/2 by the sign of the imaginary
// part.  n = 0 gives gain 0 and phase -pi/2.
void fltgph(const double* w, int n, const double* lam, int nf, double* g2, double* ph, double* dl);

// One filter of fltgpj: its weights w(0..n-1) and where its g2, ph and
// dl (from 1) go.
struct Fltgp {
  const double* w;
  double* g2;
  double* ph;
  double* dl;
};

// fltgpj: fltgph of each filter f[0 .. nflt-1] (n weights each) at
// lam(1..nf), every value the one fltgph gives to the last bit, the
// cosine and sine of j lam(i) computed once for all the filters.  grid
// set promises that lam(i) is frq(i - 1) of the response grid (frqgrd,
// nf <= PVFRQ + 1), whose values are then read from the built table as
// far as it goes (frqpnt).  1 <= nflt, 0 <= n <= PLEN + 1, the outputs
// of two filters distinct (caller's promises).
void fltgpj(const Fltgp* f, int nflt, int n, const double* lam, int nf, bool grid);

// fltfrq: the preliminary estimator of a component whose estimate at t
// uses the data up to t + q, from the models: series MA th (degree r),
// component AR phc (degree pc) and MA thc (degree m), innovation variance
// k (in units of the series'), AR phn (degree u) of the other components;
// all full form from 0.  The split thc(B) thc(F) phn(F) / (phc(B) th(F)) =
// Y(B)/phc(B) + X(F)/th(F) is one system of N = o + e + 1 equations, e =
// max(pc - 1, m + q), o = max(m + u - q, r), solved by LU factorisation.
//   wts   out  wts(0..600): k phn(B) Y(B) / th(B), lags 0..600 (without
//              the shift by q)
//   g2, ph, dl, frq  out (0..1200): frq(j) = j pi/1200 (frq(1200) = pi), the
//              squared gain, phase and phase delay (0 at frq(0)) of k phn
//              Y e^(iq lam) / th, each part below 1e-10 (before k) as 0
//   fpart, nfp  out  nfp = o; fpart(0) = 0, fpart(j) the coefficient of
//              F^(j+q) of X (j = 1..o)
// Returns 0, or the singular column dgefa reports: then every result is
// 0 (nfp = o).  Caller's promise: N <= 300, m + u <= 300, u + e <= 301.
int fltfrq(double* wts, double* g2, double* ph, double* dl, double* frq, double* fpart, int& nfp,
           int q, const double* th, int r, const double* phc, int pc, const double* thc, int m,
           double k, const double* phn, int u);

// cncext: the series x(1..n) extended by the module's forecasts
// x(n+1..n+120) and its reversal xr(k) = x(n+1-k) with the backcasts after
// its n values, under the module's model (vrnpar, armsto, the search
// vector of the last evaluation armsto.xprev): the series differenced
// into armsto.wser (bd times at lag mq, then d times), calcfx's residuals,
// sxfcst; then the same on the reversed differenced series times (-1)^(d +
// bd).  c, cr out: the forecast functions' constants (0: the mean switch
// vrnpar.imean is off for the call; init is 2 for the call, so that the
// evaluator rebuilds the filtered series of the new data; both restored).
// wser and nw hold the reversed differenced series on return.  Returns 0,
// or 1 when calcfx's determinant test failed (silent).  x and xr hold n +
// 120 values at least (caller's promise, with n <= PVOBS).
int cncext(double* x, double* xr, double& c, double& cr, int n);

// cncwgt: the concurrent estimate at t0 of the SA series (sa = x - seasonal,
// less the third component when tdstoc is 1) and of the trend-cycle (tc),
// by the estimation of wkestm (numerators ctc, cs, ct) with the series'
// full AR vrnwk.phis and MA vrnwk.thes, on x(1..n) extended by cncext;
// no mean is removed and the trend-cycle's AR rows take half the
// constants cncext returns.  x must hold n + 120 values.  A failed
// extension gives sa = tc = 0.  Caller's promise: the sizes of wkestm, 1
// <= t0 <= n.
void cncwgt(int t0, double* x, int n, double& sa, double& tc, const double* ctc, const double* cs,
            const double* ct, int tdstoc);

// cncgph: the phase delays dtc(1..nf) and dsa(1..nf) of the finite
// concurrent trend-cycle and SA filters at the frequencies (k - 1) pi/nf:
// the weight of lag i (i = 0..n-1) is cncwgt's estimate at n of a unit at
// n - i; dtc is 0 when vrnwk.ntcar is 1 (no trend-cycle).  The two unnamed
// arguments are not read.
void cncgph(const double* ctc, const double* cs, const double* ct, int n, int nf, int, int,
            int tdstoc, double* dtc, double* dsa);

// ---------------------------------------------------------------------------
// Hodrick-Prescott split

// The end-condition matrix of the filter: 4 rows by columns (element (i, j)
// at emat[i + (j - 1) * 4]), with a fifth column for a right-hand side.
inline constexpr int PVHPM = 4 * 5 + 1;

// hpparm: the Hodrick-Prescott filter as a model.  s observations per year
// (in); lam (io) the smoothing parameter, per (io) the period of the cycle
// whose gain is one half, lam = 0.25 / (1 - cos(2 pi / per))^2:
//   per >= 2            mode 1, lam from per;
//   else lam < 0.0625   mode 0, per := 10 s, lam from per;
//   else                mode 2, per := 2 pi / acos(1 - 0.5 / sqrt(lam)).
// th(0..2) := (1, th1, th2), the invertible MA of (1 - B)^2 x = th(B) u
// with sigma^2 th(B) th(F) = 1 + lam (1 - B)^2 (1 - F)^2; rl := 1/sigma^2,
// rc := lam/sigma^2; g(0..2) with th(B) g(F) + th(F) g(B) = 1 (mtxinv);
// emat the end-condition matrix (rows (1, -2, 1, 0), (0, 1, -2, 1), (1,
// th1, th2, 0), (0, 1, th1, th2)), its right-hand-side column cleared.
void hpparm(int s, double& lam, double& per, int& mode, double* th, double& rl, double& rc,
            double* g, double* emat);

// hpext: the series x(1..n) extended by k backcasts and k forecasts under
// the filter's model (1 - B)^2 x = th(B) u (th = (1, th1, th2)): ext(1..k)
// the backcasts in time order, ext(k+1..k+n) the series, ext(k+n+1..
// k+n+k) the forecasts, each from calcfx's residuals by the module's
// forecasts (sxfcst, mean switch off), on the twice differenced series and
// on its reversal.  The module's model (vrnpar)
// and estimation storage (armsto: orders, coefficients, init, wser, nw)
// are replaced for the call and restored exactly on every return.
//   c    out  the forecast function's constant (0: the mean switch is off
//             for the call)
// Returns 0, or 1 when calcfx's determinant test failed (ext then holds
// the series alone; calcfx has printed and set its text).  Caller's
// promise: 3 <= n, n + 2k <= PVSER (and n + the forecasts sxfcst makes).
int hpext(const double* x, int n, const double* th, int k, double& c, double* ext);

// hpwgts: the long-term trend lt(1..m) and cycle cy(1..m) = x - lt of
// x(1..m), m = n + h (h forecasts at its end), by the filter of hpparm
// (th, rl, g, emat) over the series extended by hpext by 4 values at each
// end, with its exact end conditions (emat solved on a copy, twice).
// Returns hpext's status; on a failure lt and cy are not written.
int hpwgts(const double* x, int n, int h, double* lt, double* cy, const double* th, double rl,
           const double* g, const double* emat);

// sxcmp3: the polynomials of the split of a series whose model has the AR
// p1 (np1 coefficients), stationary AR p2 and MA p3, with n differences
// (n < 2: the cycle's MA takes (1 - B)^(2-n)), r seasonal differences of
// period e, variance v and the filter's th (3 coefficients), rl, rc:
//   flag     out  1 when n > 2 or r != 0, else 0
//   q1, nq1  out  p1 th (the long-term trend's AR)
//   a, na    out  p2 th (1 - B)^(n-2) (1 + B + ... + B^(e-1))^r (the cycle's
//                 AR)
//   b, nb    out  p3 without its trailing zero coefficients, times (1 -
//                 B)^(2-n) when n < 2 (the cycle's MA)
//   p3c      out  a copy of p3 (np3 coefficients)
//   vc, vl   out  rc v and rl v
// Results hold PVMUL coefficients.
void sxcmp3(int n, int e, int r, const double* p1, int np1, const double* p2, int np2,
            const double* p3, int np3, double v, const double* th, double rl, double rc, int& flag,
            double* q1, int& nq1, double* a, int& na, double* b, int& nb, double* p3c, double& vc,
            double& vl);

}  // namespace hv
