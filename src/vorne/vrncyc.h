/*
** The module's cycle report (part 6: the modified Hodrick-Prescott split
** into a long-term part and a cycle) and the small fixed notes of its
** report: model changes and approximations, models without an admissible
** decomposition, fixed parameters, a negligible transitory component, the
** echo of the ARIMA model the module receives, and the phase diagrams of
** the concurrent estimators.  Every line goes to the unit given (the
** module's print unit) through the format layer; nothing is kept.
*/
#pragma once

#include <string>
#include <string_view>

#include "vorne/vrnpar.h"

namespace hv {

// What the cycle report prints, by role.
struct Vcycl {
  std::string_view textc, textm;  // formulas of the cycle c(t) and of m(t) (formula texts)
  const double* hp = nullptr;     // the filter's polynomial hp(1..3)
  double v = 0.0;                 // relative innovation variance of the filter model
  double period = 0.0, lambda = 0.0;
  int pgiven = 0;                 // 0: the period is the default
  int kind = 3;                   // split: 1 the trend-cycle, 2 the SA series, other the series
  double varc = 0.0, varm = 0.0;  // final-error variances of c(t) and m(t), in units of Va
  int errst = 0;                  // 0, 3 finite; 1 unit AR roots of the cycle; 2 roots near unity
  int mq = 12;                    // observations per year
  int ndif = 0;                   // d + bd of the model
  double w = 1.0;                 // innovation variance of the part split
  double sigma = 1.0;             // standard deviation of the model's residuals
  const double* spec = nullptr;   // the cycle's spectrum spec(1..300)
};

// rpcycl: part 6 of the report on the module's print unit.
void rpcycl(const Vcycl& c);

// prtcyc: the title, then the mode, mean and median period (years) of the
// spectrum s(1..n) (n <= 301) of a series of q observations a year; all
// three INF when ndif > 2 (s not read then).
void prtcyc(int unit, const double* s, int n, int q, std::string_view title, int ndif);

// ordwrd: "First" .. "tenth" for n 1..10, above that n in I5 and "TH"; 7
// characters, blank-padded (n >= 1, caller's promise).
std::string ordwrd(int n);

// prmchg: the note that the n-th model changed (n <= 1: the new orders
// only); nothing for n > 5.
void prmchg(int unit, int n, int p, int d, int q, int bp, int bd, int bq);

// prnadm: the note that the n-th model (2..5) has no admissible
// decomposition; nothing for other n.
void prnadm(int unit, int n);

// prpfix: with active non-zero and suppress 0, the note of how many of
// fix(1..count) are 1, when any is.
void prpfix(int unit, int suppress, int active, int count, const int* fix);

// prtrsm: the note that the transitory innovation variance is very small.
void prtrsm(int unit);

// prphd1: the phase diagram of the semi-infinite concurrent estimators:
// delays at infinite, 20, 10, 5 and 2 years cycles from tc[0..1200] and
// sa[0..1200] (element 2400 / (q Y)), q the period.
void prphd1(int unit, const double* tc, const double* sa, int q);

// prphd2: the same with the semi-infinite and the finite filters side by
// side.
void prphd2(int unit, const double* tcsi, const double* sasi, const double* tcfi,
            const double* safi, int q);

}  // namespace hv
