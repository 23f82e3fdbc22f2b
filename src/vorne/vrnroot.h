/*
** Roots of real polynomials for the signal-extraction module: the finder
** (rtfind, with its evaluation evalp), the driver that turns the roots into
** moduli, arguments and periods and prints their table (polrts, prroot),
** the operations on root lists of the spectral factorisation (rtdist,
** rtmrge, rtsel) and the small complex routines.
**
** Coefficients c[1] .. c[n] (slot 0 unused) stand for c1 z^(n-1) + ... +
** cn, the highest power first; applied to a model polynomial 1 + k1 B +
** ... + km B^m stored in ascending powers they give the inverse roots, the
** reciprocals of the roots in B.  Root lists are parallel arrays from slot
** 1: real part, imaginary part, modulus, argument in degrees in (-180, 180]
** with the sign of the imaginary part, and period 360 / argument; a root
** without a period carries the marker RTNOPR.  The lists of the
** factorisation also carry a 4-character period text and a multiplicity.
** Complex polynomials (cxpmul) are indexed from 0.
*/
#pragma once

#include <complex>
#include <string>
#include <string_view>

namespace hv {

inline constexpr int PVRTC = 100;  // coefficients the finder takes
inline constexpr int PVCXP = 100;  // degree of either factor of cxpmul
// 999.99 as held in single precision: the period of a root without one.
inline constexpr double RTNOPR = 999.989990234375;
inline constexpr double RTTOL = 2.225073858507201e-14;  // polrts' tolerance

// True when per is the no-period marker (within 1e-12).
bool rtnopr(double per);

// The evaluation point of the finder: evalp evaluates at (x, y) and fills
// the value, the derivative and the rounding-error flag; rtfind sets the
// point and reads the rest.  Lifetime: series (each search sets its point
// before any evaluation; no reset is needed).
struct Evlpnt {
  double x = 0.0, y = 0.0;    // the point z = x + i y
  double pr = 0.0, pi = 0.0;  // p(z)
  double dr = 0.0, di = 0.0;  // p'(z)
  bool rnderr = false;        // |p(z)| within the bound of the rounding errors
};

extern Evlpnt evlpnt;

// evalp: p(z) and p'(z) of a[1..n] (n >= 4, caller's promise) at the point
// of evlpnt, by division by z^2 - 2x z + (x^2 + y^2), and the flag that
// |p(z)| lies within tol times the bound of the rounding errors of that
// division.  Not reentrant (evlpnt).
void evalp(const double* a, int n, double tol);

// rtfind: the roots of a[1..n], 2 <= n <= PVRTC, in re[1..n-1], im[1..n-1].
//   a      in/out  the coefficients; destroyed (scaled and deflated)
//   n      in/out  the count; on return what is left undeflated (1 on
//                  success)
//   tol    in/out  the relative tolerance, raised to the machine precision
//                  (dpmpar(1)) when smaller
//   ifail  out     0 success; 1 when n < 2 or n > PVRTC, when the search
//                  meets a derivative too small against the value, or when
//                  its halved step becomes negligible
// Zero coefficients at the end give zero roots in the last places; the
// roots found by the search fill the arrays from n - 1 downward in the
// order found, the one or two solved in closed form stand at the front.
// On failure the roots found stay in their places and the others keep what
// the arrays held.  Each root is a Newton search from 0.001 + 0.1i with
// step control, after the polynomial is scaled to have a root in the unit
// disc; each deflation runs in both directions and joins the two halves
// where they agree best.  Not reentrant (evlpnt).
// Kept as the module's own rather than util's rpoly (another finder): the
// root tables and root lists read the storage order above.
void rtfind(double* a, int& n, double* re, double* im, double& tol, int& ifail);

// polrts: the n - 1 roots of c[1..n] with their moduli, arguments (degrees)
// and periods, each output from slot 1; c is not changed (n <= PVRTC + 1,
// caller's promise).  n <= 1 gives re[1] = im[1] = 0 and no root; n = 2
// the root -c2 (c1 taken to be 1).  Non-real roots are put before the real
// ones (by the finder's tolerance), conjugate pairs together.
//   silent  1: no failure line and no table; other non-zero: no failure
//           line
//   noprt   non-zero: neither
// A failure of the finder is told by the line "IFAIL= 1   C02AEF
// UNSUCCESFULL" on the module's print unit and the roots found are used
// all the same; the table (prroot) follows on the print unit.  Returns at
// once, the outputs incomplete, when the abort flag is set after the
// finder.  Not reentrant (evlpnt).
void polrts(const double* c, int n, double* re, double* im, double* mod, double* arg,
            double* per, int silent, int noprt);

// prroot: the root table of n roots on unit: the heading, then the roots
// whose argument is not negative (the upper root of a pair), the period or,
// for the marker, "2.0 " when the real part is negative and " -  "
// otherwise.
void prroot(int unit, int n, const double* re, const double* im, const double* mod,
            const double* arg, const double* per);

// rtdist: the distinct roots of the list (re .. text)[1..n] into (ore ..
// otext)[1..nout] with their multiplicities mult[1..nout] (nout <= n): a
// root equal to an entry (both parts within 1e-30) raises its
// multiplicity; a new non-real root is followed by its conjugate from later
// in the list (multiplicity 0 until the conjugate itself comes); then each
// single root on the unit circle (modulus within 1e-13 of 1) is merged
// (rtmrge) with the nearest entry after it.
void rtdist(const double* re, const double* im, const double* mod, const double* arg,
            const double* per, const std::string* text, int n, double* ore, double* oim,
            double* omod, double* oarg, double* oper, std::string* otext, int* mult, int& nout);

// rtmrge: entry k of the list (1..n) absorbs entry e: multiplicities added,
// modulus the geometric mean of the two, the direction the
// multiplicity-weighted mean of the two points (entry k's own when that
// mean is 0), argument and period recomputed (the marker for argument 0);
// entry e is removed and n decreases by one.
void rtmrge(double* re, double* im, double* mod, double* arg, double* per, std::string* text,
            int* mult, int& n, int k, int e);

// rtsel: from the distinct roots of rtdist, the roots of the invertible
// factor into (ore .. otext)[1..nout]: a root inside the unit circle as
// often as its multiplicity, a root on it half as often (integer
// division), each non-real one followed by the next entry when that is its
// conjugate (the same real part within 1e-10); roots outside are dropped;
// two single unit-circle roots in a row become one real root of the second
// one's modulus (argument 0, period 999.0 when its real part is positive;
// argument 180, period 2.0 otherwise).
void rtsel(const double* re, const double* im, const double* mod, const double* arg,
           const double* per, const std::string* text, const int* mult, int n, double* ore,
           double* oim, double* omod, double* oarg, double* oper, std::string* otext,
           int& nout);

// cxsqrt: u + i v := the principal square root of x + i y (the imaginary
// part of the root of a negative real taken negative).
void cxsqrt(double x, double y, double& u, double& v);

// cxquad: the two roots z1, z2 of z^2 + (b + i c) z + 1 = 0.
void cxquad(double b, double c, std::complex<double>& z1, std::complex<double>& z2);

// cxpmul: C(0..da+db) := A(B) Bc(B) for complex coefficients of degrees da,
// db in 0..PVCXP (caller's promise); C may be A or Bc.
void cxpmul(const std::complex<double>* a, const std::complex<double>* bc, int da, int db,
            std::complex<double>* c);

// ---------------------------------------------------------------------------
// Small complex and root-list routines offered beside the finder

// cxdiv: u + i v := (x1 + i y1) / (x2 + i y2).  Caller's promise: the
// divisor is not 0.
void cxdiv(double x1, double y1, double x2, double y2, double& u, double& v);

// cxmul: u + i v := (x1 + i y1) (x2 + i y2).
void cxmul(double x1, double y1, double x2, double y2, double& u, double& v);

// cxarg: the argument of x + i y in radians, in (-pi, pi]: atan(y/x) for x
// > 0; pi - |atan(y/x)| for x < 0, negated when y < 0 (the lower half
// plane); pi/2 with the sign of y for x = 0 (pi/2 at the origin).
double cxarg(double x, double y);

// cxcbrt: u + i v := the cube root of x + i y of modulus (x^2 + y^2)^(1/6)
// and argument cxarg(x, y) / 3; for y = 0 the real cube root, with the
// sign of x.
void cxcbrt(double x, double y, double& u, double& v);

// cardan: the three roots (re, im)[1..3] of c1 z^3 + c2 z^2 + c3 z + c4
// (c[1..4], the highest power first) by Cardano's formulas; nothing is
// written when n differs from 4 or c1 is 0.  With three real roots (a
// negative discriminant) the imaginary parts are 0; with one, it stands
// first and the complex pair follows, the upper root first.
void cardan(const double* c, int n, double* re, double* im);

// rtbig: the largest real (dpmpar(3)); rteps: the machine precision
// (dpmpar(1)); rttolv: polrts' tolerance RTTOL.
double rtbig();
double rteps();
double rttolv();

// rtnear: the index k in i1 .. i2 of the root list (re, im) nearest to x +
// i y (squared distance; the first on ties); 0 when i2 < i1.
int rtnear(const double* re, const double* im, int i1, int i2, double x, double y);

// rtfndb, rtfndf: the first k of the root list (re, im)[1..n] whose real
// and imaginary parts both lie within tol of x and y, searched from n
// down (rtfndb) or from 1 up (rtfndf); 0 when none does.
int rtfndb(const double* re, const double* im, int n, double x, double y, double tol);
int rtfndf(const double* re, const double* im, int n, double x, double y, double tol);

// wrttrm: text written on unit as one line without its trailing blanks
// (up to trmlen).
void wrttrm(int unit, std::string_view text);

// rpqabn: the abnormal end of the specification (abend) and nothing else.
void rpqabn();

// The unit the root routines' error exit writes on besides the print unit
// (0: none).  Lifetime: series (rpqrst, called by vrnrst).
struct Rpqst {
  int unit = 0;
};

extern Rpqst rpqst;

// rpqrst: rpqst at its start values.
void rpqrst();

// rpqunt: get (set false: unit := rpqst.unit) or set (set true: rpqst.unit
// := unit) the error exit's unit.
void rpqunt(int& unit, bool set);

// rpqerr: for a non-zero code, the lines " ** ABNORMAL EXIT from RPQ" with
// the code and then " ** RPQ soft failure - control returned" (hard false)
// or " ** RPQ hard failure - execution terminated" (hard true) on the unit
// of rpqunt and on the module's print unit (once when they are the same);
// a hard failure then ends the specification (abend).  Nothing for code 0.
void rpqerr(int code, bool hard);

}  // namespace hv
