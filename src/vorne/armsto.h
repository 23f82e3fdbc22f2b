/*
** Module storage of the signal-extraction module's own ARMA estimation: the
** sizes of the model being fitted, the differenced series, the full AR and
** MA polynomials, the counters and switches of one search, the portmanteau
** results of the last autocorrelations, and what the evaluator calcfx
** keeps from one call to the next (the last search vector, the lag list of
** the MA polynomial, the real inverse roots of the regular factors).
**
** Lifetime: series (armrst, called by vrnrst, gives the start values
** again).  Invariants:
** pstar, qstar <= PVSTAR; nparm <= PVNPAR; nw <= PVSER; nmalag <= PVLAGS;
** the root counts are at most 3.  Arrays are indexed from 1.
** The work areas of the evaluator and of the search (armwrk) have no
** lifetime: every use writes them before it reads them.
*/
#pragma once

#include <array>

#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVSTAR = 27;  // degree of the full AR or MA polynomial
inline constexpr int PVNPAR = 10;  // parameters of the module's ARMA search
inline constexpr int PVLAGS = 40;  // entries of the evaluator's retained lists
inline constexpr int PVACF = 50;   // autocorrelations the estimation keeps

struct Armsto {
  // The model of the estimation (set by the estimation stage).
  int pstar = 0, qstar = 0;                     // degrees of phist and thst
  int ipbp = 0, ipbpq = 0, nparm = 0;           // block ends of the search vector
  int nw = 0;                                   // values of wser
  std::array<double, PVSER + 1> wser{};         // the differenced series
  std::array<double, PVSTAR + 1> phist{};       // phi(B) bphi(B^mq), sign-reduced
  std::array<double, PVSTAR + 1> thst{};        // th(B) bth(B^mq), sign-reduced
  double detfac = 1.0;                          // scale of the last residual vector
  // One search.
  int nfev = 0;                                 // evaluations so far (0 before the first)
  bool nocfck = false;                          // skip the common-factor check
  bool refilt = false;                          // the series changed: filter it anew at the next evaluation
  bool cfrep = false;                           // a common factor was passed over in this search
  bool cfflag = false;                          // a common factor was found (the stage clears it)
  // Portmanteau results of autcor.
  double qlb = 0.0;                             // last Ljung-Box statistic
  double qdf = 0.0;                             // its degrees of freedom
  double qsea = 0.0;                            // last seasonal statistic on lags s and 2s
  double qseadf = 0.0;                          // 2 once qsea is computed
  // Kept by calcfx between calls.
  std::array<double, PVNPAR + 1> xprev{};       // search vector of the last completed evaluation
  std::array<int, PVLAGS + 1> malags{};         // lags at which thst can be non-zero
  int nmalag = 0;
  int narrt = 0, nmart = 0;                     // real inverse roots of phi and of th
  std::array<double, 3 + 1> arrt{}, mart{};
};

extern Armsto armsto;

// The pre-sample response matrix Z of calcfx (PVSER rows, PVSTAR columns,
// column-major, leading dimension PVSER) and the Jacobian of search (PVSER
// rows, PVNPAR columns), with their trial residual vectors.
struct Armwrk {
  std::array<double, PVSER * PVSTAR + 1> z;
  std::array<double, PVSER * PVNPAR + 1> jac;
  std::array<double, PVSER + 1> u;       // the AR-filtered series
  std::array<double, PVSER + 1> rtry;    // residuals of a trial point of the search
};

extern Armwrk armwrk;

// armrst: armsto at its start values (series lifetime).
void armrst();

}  // namespace hv
