/*
** Forecasts of the signal-extraction module: sxfcst extends a series with
** the forecasts of the module's ARIMA model (the generalised AR polynomial
** of the AR factors and the differences, the forecast recursion on the
** residuals of the last evaluation), and keeps the psi-weights and the
** standard errors of the forecasts by horizon in the forecast record.
**
** Lifetime of vrnfcs: series (fcsrst, called by vrnrst).  Invariants:
** fcse and fcpsi hold at most PVPSI values (slot 0 unused); the extended
** forecasts fill PVEXT positions at most.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "vorne/armsto.h"

namespace hv {

inline constexpr int PVPSI = 56;              // psi-weights and forecast standard errors
inline constexpr int PVEXT0 = 59;             // extended forecasts of the recursion's own horizon
inline constexpr int PVEXT = 120 + 3 * PSP;   // extended forecasts the bias correction of the levels reads
inline constexpr int PVGEN = PVSTAR + 3 + 2 * PSP;  // degree of the generalised AR polynomial

struct Vrnfcs {
  std::array<double, PVPSI + 1> fcse{};   // standard errors of the forecasts by horizon
  std::array<double, PVPSI + 1> fcpsi{};  // psi-weights of th(B) / gen(B), fcpsi(1) = 1
  double fcvar = 0.0;                     // innovation variance of the last call
  int nfcse = 0;                          // fcse(1 .. nfcse) set
  int nfpsi = 0;                          // fcpsi(1 .. nfpsi) set
};

extern Vrnfcs vrnfcs;

// fcsrst: vrnfcs at its start values (series lifetime).
void fcsrst();

// fcsnxt: the extended forecasts filled for a series of mq periods a year:
// 120 + 3 mq positions (the farthest horizon the bias correction of the
// levels reads), never fewer than 59 and at most PVEXT.
int fcsnxt(int mq);

// sxfcst: forecasts of the model phist(B) (1 - B)^d (1 - B^mq)^bd z_t =
// const + thst(B) a_t, phist and thst the full AR and MA polynomials of
// armsto.pstar and armsto.qstar coefficients (1 - c1 B - ... convention),
// mq = vrnpar.mq.
//   phist, thst  in      the full polynomials, slot 1 on
//   gen, K       out (mode -1), in (mode -2): gen(1 .. K), K = pstar + d +
//                        bd mq, the generalised AR polynomial, 1 - sum gen(k) B^k
//   z, n         in/out  z(1 .. n); the forecasts are written to z(n + 1 .. n + nf)
//   mean         in      mean of the differenced series
//   a, na        in/out  residuals, a(na) aligned with z(n); a(na + 1 .. na + nf) := 0
//   mode         in      -1 full computation; -2 forecasts with gen, K and cnst in hand
//   V            in      innovation variance (vrnfcs.fcvar := V)
//   lam          in      0: z is in logarithms (extended forecasts made); 1 levels
//   d, bd        in      differencing orders
//   imean        in      1: the model has a mean
//   cnst         out (mode -1), in (mode -2): constant of the recursion (0 without a mean)
//   L            in/out  forecasts wanted; raised to max(2 mq, L, 8) when below
//                        nmin = max(max(K, qstar) + qstar, 2 mq); nf = L when L >= nmin,
//                        else max(nmin, L)
//   tag          in      -300: no extended forecasts
//   ext          out     ext(1 .. fcsnxt(mq)) when lam is 0 and tag is not -300:
//                        the recursion run on from z(n) apart from z
//   sewant       in      1 (mode -1): vrnfcs.fcse(1 .. N1), N1 = min(max(2 mq, 8, L), 56)
//   nf           out     the forecasts made
// Mode -1 also sets vrnfcs.fcpsi(1 .. min(max(qstar + 1, nf), 56)).  The
// printing variant of a non-negative mode is sxfcpr: mode is -1 or -2
// (caller's promise), as are K <= PVGEN, n + nf <= PVSER, na + nf <= PVSER.
void sxfcst(const double* phist, const double* thst, double* gen, int& K, double* z, int n,
            double mean, double* a, int na, int mode, double V, int lam, int d, int bd, int imean,
            double& cnst, int& L, int tag, double* ext, int sewant, int& nf);

// genpol: gen(1 .. K), K returned, the generalised AR polynomial phist(B)
// (1 - B)^d (1 - B^mq)^bd in the 1 - sum gen(k) B^k convention, phist(1 ..
// pstar).  Caller's promise: K <= PVGEN.
int genpol(const double* phist, int pstar, int d, int bd, int mq, double* gen);

// fcsrec: the forecast recursion with future innovations 0: for s = 1 ..
// nf, a(na + s) := 0 and z(n + s) := cnst - sum thst(j) a(na + s - j), j
// = 1 .. qstar, + sum gen(k) z(n + s - k), k = 1 .. K.  Caller's promise:
// n >= K, na >= qstar, n + nf and na + nf within PVSER.
void fcsrec(const double* thst, int qstar, const double* gen, int K, double cnst, double* z, int n, double* a,
            int na, int nf);

inline constexpr int PVFPR = 45;  // forecasts of the printing variant

// sxfcpr: the printing variant of sxfcst.  The same generalised polynomial
// (genpol) and constant as mode -1 (0 without a mean, else mean (1 - sum
// phist)), then nf := L forecasts, cut to PVFPR with the lines "MAXIMUM
// ALLOWED VALUE FOR L IS 45" and "L CHANGED TO 45" (printed unless silent
// is 2), written to z(n + 1 .. n + nf) by the recursion of sxfcst with
// a(na + 1 .. na + nf) := 0; vrnfcs.fcvar := V.  Unless silent is 2 it
// prints on unit the title (" FORECAST OF TRANSFORMED SERIES" when lam is
// 0, " FORECAST OF ACTUAL SERIES" when 1), the heading of the lower limit,
// forecast and upper limit, and one row per horizon k: z - m, z, z + m with
// m = mult sqrt(V sum of psi(j)^2, j = 1 .. k), psi the weights of
// th(B)/gen(B) (psiarm); for lam 0 then a second table, " FORECAST OF
// ACTUAL SERIES", of the exponentials of the three.  L < 1 gives no
// forecasts (and no table).  Caller's promise as sxfcst's: n >= K, na >=
// qstar, n + nf and na + nf within PVSER.
void sxfcpr(const double* phist, const double* thst, double* z, int n, double mean, double* a,
            int na, double V, int lam, int d, int bd, int imean, int L, int silent, double mult,
            int unit, int& nf);

}  // namespace hv
