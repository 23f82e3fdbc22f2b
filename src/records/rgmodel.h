/*
** The regARIMA model description: the model store's words that the reader
** sets and every later stage reads (period, regression columns, ARIMA
** operators, model texts, the likelihood switches and the model span) and
** its numbers (variance, log determinant, estimation status, regression
** coefficients).
**
** Lifetime: file.  The reader's defaults give the start values again for
** every specification; the model store's snapshots copy them whole.
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** nb <= PB, arord + maord <= PLAG.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The parts of the model description the reader sets.
struct Rgmdsc {
  int sp = 12;          // seasonal period
  int sertyp = NOTSET;  // series type: 1 flow, 2 stock
  int nb = 0, ncolnm = 0, ngrp = 0, ngttl = 0;  // regression columns, names, groups, titles
  int ncxy = 1;
  std::array<int, PB + 1> coltyp{};    // type code of each column
  std::array<bool, PB + 1> colfix{};
  int holknd = 0;
  bool hassrg = false, hassd = false;
  int regset = 1;       // 3: every regression coefficient given and fixed
  int nfct = 0, nmdef = 0;
  int arord = 0, dford = 0, maord = 0;
  std::array<bool, PLAG + 1> armfix{};
  std::array<int, PLAG + 1> armlag{};
  std::array<double, PLAG + 1> armcof{}, armsav{};
  int armset = 1;       // 3: every ARMA coefficient given and fixed
  int fixopt = 0;       // fixed coefficients: 1 ARMA, 2 regression, 3 both
  std::string mdlttl = "ARIMA Model" + std::string(61, ' ');
  int mttlen = 11;
  std::string mdltxt = "(0,0,0)" + std::string(125, ' ');
  int mstlen = 7;
  double tcrate = DNOTST;  // decay rate of TC outliers
  bool exctar = true, exctma = true;  // exact likelihood for the AR and MA parts
  bool exarus = false, exmaus = false;
  int npresm = 0, nlost = 0;
  Date mspbeg{}, mspend{};  // the series span
  int nspobs = 0;
};

struct Rgmnum {
  double sigsq = 0.0, lgdet = 0.0;
  int esterr = 0;
  bool estok = true;
  std::array<double, PB + 1> regcof = [] {
    std::array<double, PB + 1> a{};
    a.fill(DNOTST);
    return a;
  }();
};

inline Rgmdsc rgmdsc;
inline Rgmnum rgmnum;

}  // namespace hv
