/*
** The component-model store: a few component models (AR polynomial, MA
** polynomial, innovation variance), collected to form the ARIMA model of
** their sum.  A store is a local of its caller, which clears it (a fresh
** Cmpsto, count 0), fills it with addcmp and cpycmp and reads the model of
** the sum with cmbcmp, which leaves it unchanged.
**
** Invariants: 0 <= n <= PVCMP; components occupy rows 1..n; every stored
** length is within PVCMPC.  Polynomials are in full form from index 0.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int PVCMP = 5;    // components a store holds
inline constexpr int PVCMPC = 59;  // coefficients of a stored polynomial
inline constexpr int PVCMBS = 50;  // lags of the summed covariance-generating function
inline constexpr int PVCMBP = 60;  // coefficients of cmbcmp's products and results

struct Cmpsto {
  std::array<std::array<double, PVCMPC>, PVCMP + 1> ar{}, ma{};  // rows 1..PVCMP
  std::array<int, PVCMP + 1> nar{}, nma{};                       // their lengths
  std::array<double, PVCMP + 1> var{};                           // innovation variances
  int n = 0;                                                     // components stored
};

// addcmp: appends the component ar(0..nar-1), ma(0..nma-1), var to the
// store when var > 0; a store already holding PVCMP components ends the
// specification (whatever var): "nComp pass the MaxComp components" on the
// screen and the error file, abend, the store unchanged; the caller
// returns when runctl.errflg is set.  Caller's promise: 1 <= nar, nma <=
// PVCMPC.
void addcmp(const double* ar, int nar, const double* ma, int nma, double var, Cmpsto& st);

// cpycmp: appends components 1..n of src (its count not read) to dst after
// its last one, variances as they are; rows that would pass the fifth are
// dropped without a message (dst.n stops at PVCMP).  n <= 0 copies nothing.
void cpycmp(const Cmpsto& src, int n, Cmpsto& dst);

// cmbcmp: the model of the sum of the stored components.  ar(0..nar-1) the
// product of their AR polynomials; ma(0..nma-1) and var the MA polynomial
// and innovation variance whose covariance-generating function is the sum
// over i of var(i) MA(i)(B) MA(i)(F) prod over j != i of AR(j)(B) AR(j)(F)
// (spcfac, silent); err the factorisation's total squared error (0 when
// none is run).  No component: ar = ma = (1), lengths 1, var 0.  One: a copy
// of it.  A sum below 1e-20 at every lag gives ma = (1) with nma 0 and var
// 0.  ar, ma hold PVCMBP coefficients.  Caller's promise: the products
// keep within PVCMBP coefficients and the sum within PVCMBS lags.  Returns
// at once when the factorisation set the abort flag.
void cmbcmp(const Cmpsto& st, double* ar, int& nar, double* ma, int& nma, double& var,
            double& err);

}  // namespace hv
