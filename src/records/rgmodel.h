/*
** The regARIMA model description: the model store's words that the reader
** sets and every later stage reads (period, regression columns, ARIMA
** operators, model texts, the likelihood switches and the model span) and
** its numbers (variance, log determinant, estimation status, regression
** coefficients, the regression matrix), and the store of regression
** columns held out of the model.
**
** Lifetime: file.  The reader's defaults give the start values again for
** every specification; the model store's snapshots copy them whole.
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** nb <= PB, ngrp <= PGRP; kptr[3] - 1 = nfct <= PFCTR; fptr[nfct] - 1 <= PLAG;
** nlbl = nfct; arord, maord <= PORDER and dford <= PDIFOR.
*/
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>

#include "hvlimits.h"
#include "records/date.h"
#include "records/fixtxt.h"

namespace hv {

// A position vector of a packed list with every entry 1 (the empty list).
template <std::size_t N>
constexpr std::array<int, N> ones() {
  std::array<int, N> a{};
  a.fill(1);
  return a;
}

// The operator kinds of the ARIMA part.
inline constexpr int KDIFF = 1;
inline constexpr int KAR = 2;
inline constexpr int KMA = 3;

// The regression type codes of the user-defined family (18, 38, 49 .. 53,
// 57 .. 65; the code table is regarima/rgtype.h): the model's writers and
// its readers tell user columns by it.
constexpr bool isusrt(int itype) {
  return itype == 18 || itype == 38 || (itype >= 49 && itype <= 53) ||
         (itype >= 57 && itype <= 65);
}

// The model description.  Its ARIMA part: operator kinds are numbered
// 1 differencing, 2 AR, 3 MA; factors 1 .. nfct are stored grouped by kind
// in that order (kptr), each kind's factors in the order they were added;
// lag slots 1 .. PLAG are stored grouped by factor (fptr).  Every factor
// is 1 - sum c(k) B^armlag(k) over its slots, lags ascending within it; a
// differencing factor is stored expanded, every slot fixed.
struct Rgmdsc {
  int sp = 12;          // seasonal period
  int sertyp = NOTSET;  // series type: 1 flow, 2 stock
  int nb = 0, ncolnm = 0, ngrp = 0, ngttl = 0;  // regression columns, names, groups, titles
  int ncxy = 1;
  std::array<int, PB + 1> coltyp{};    // type code of each column
  std::array<bool, PB + 1> colfix{};
  int holknd = 0;
  bool hassrg = false;  // the model has seasonal regression effects
  bool hassd = false;   // the model has a seasonal difference (D > 0 with sp > 1)
  bool idsdif = false;  // the identify spec asks for a seasonal difference
  bool sesrgm = false;  // a seasonal change of regime is in the model
  int regset = 1;       // coefficients given: 0 none, 1 none fixed, 2 some fixed, 3 all fixed
  // Regression columns in model order, their names as a packed list, and
  // their groups: group g holds columns grpptr[g-1] .. grpptr[g]-1 and is
  // titled by title g of the packed list gttptr/gttchr.  Invariants:
  // ncolnm = nb = ncxy - 1 = grpptr[ngrp] - 1, ngttl = ngrp, every group has
  // a column, no two columns share a name, no two groups a title.
  std::array<int, PB + 1> colptr = ones<PB + 1>();
  Fixtxt<PCOLCR, 0> colchr;
  std::array<int, PGRP + 1> grpptr = ones<PGRP + 1>();
  std::array<int, PGRP + 1> gttptr = ones<PGRP + 1>();
  Fixtxt<PGRPCR, 0> gttchr;
  bool usrfix = false;  // a user-defined regressor of the model has a fixed coefficient

  // ARIMA operators.
  std::array<int, 4> kptr{1, 1, 1, 1};  // factors of kind k: kptr[k-1] .. kptr[k]-1
  int nfct = 0;                         // factors, at most PFCTR
  std::array<int, PFCTR + 1> fptr = [] {
    std::array<int, PFCTR + 1> a{};
    a.fill(1);
    return a;
  }();                                  // slots of factor f: fptr[f-1] .. fptr[f]-1
  std::array<int, PFCTR + 1> fctper{};  // period of each factor
  std::array<int, PFCTR + 1> lblptr = [] {
    std::array<int, PFCTR + 1> a{};
    a.fill(1);
    return a;
  }();                                  // packed list of the factor labels
  int nlbl = 0;
  Fixtxt<PLBLCH, 0> lblchr;
  std::array<int, PLAG + 1> armlag{};   // lag of each slot
  std::array<bool, PLAG + 1> armfix{};  // the slot's coefficient is fixed
  std::array<double, PLAG + 1> armsav{};  // armcof kept by the AIC tests
  int arord = 0, dford = 0, maord = 0;  // total orders: sums of each factor's largest lag
  int dnsea = 0, dsea = 0;              // d and D of the last model set up
  int nmdef = 0;                        // model definitions since the store was cleared
  int armset = 1;       // ARMA values given: 0 none, 1 none fixed, 2 some fixed, 3 all fixed
  bool armgiv = false;  // the arima spec gave differencing values
  int fixopt = 0;       // estimate spec fix: -1 nochange, 0 none, 1 arma, 2 reg, 3 all

  // Estimation options that travel with the model.
  double nltolc = 0.001;  // tolerance of the nonlinear search in force
  double nltol = 1.0e-5, tol = 1.0e-5;
  double stepsz = 0.0;    // step of the numerical derivatives
  bool exctar = true, exctma = true;  // exact likelihood wanted for the AR and MA parts
  bool exarus = false, exmaus = false;  // ... and in use (that part has an order)
  int npresm = 0;       // presample values of the exact likelihood
  int nlost = 0;        // observations lost to conditioning
  int nestpa = 0;       // ARMA coefficients estimated
  bool armcvs = false;  // the covariance of the ARMA estimates is of full rank
  bool itrprt = false;  // print the estimation iterations
  bool lfcmv = false, lfcneg = false;  // values after the series span: missing, not transformable

  Fixtxt<72> mdlttl = Fixtxt<72>::with("ARIMA Model");
  int mttlen = 11;
  Fixtxt<132> mdltxt = Fixtxt<132>::with("(0,0,0)");
  int mstlen = 7;
  double tcrate = DNOTST;  // decay rate of TC outliers
  double acflim = 1.6, qlim = 0.05;  // check spec acflimit and qlimit
  bool qtypbp = false;  // check spec qtype: Box-Pierce (false: Ljung-Box)
  Date mspbeg{}, mspend{};  // the series span
  int nspobs = 0;
  int nautol = 0;  // columns of the group "Automatically Identified Outliers"
};

// The model's numbers.
struct Rgmnum {
  double sigsq = 0.0, lgdet = 0.0;
  // The last estimation: log likelihood, observations the likelihood
  // counts (nspobs - nlost), the residual written by a failed filter, the
  // first singular GLS column, accepted search steps and evaluations, the
  // search's work size, the packed GLS cross products (their factor), the
  // covariance V of the first arord differenced values (then its factor)
  // and the regression residuals of the model span that the search fits.
  double loglik = 0.0, nefobs = 0.0, resbig = 1.0e6;
  int olsrnk = 0, nlitr = 0, nfeval = 0, nlwork = 0;
  // xpxpk, arcovw, zres and arcovp have no initializer: the record's
  // start values are the loader's zeros, and its reset clears them.
  // Written ranges of xpxpk, arcovw, arcovp and zres: a writer raises the
  // end to cover every element it writes (rngend), and beyond it the array
  // is zero, so that their clears and copies (rngclr, rngcpy) touch only
  // elements 0 .. end.
  int xpxend = 0, acwend = 0, acpend = 0, zrsend = 0;
  int esterr = 0;
  bool estok = true;
  int nsfac = 0;            // the factor arstat last found not stationary
  double eicpen = DNOTST;   // EIC penalty (estimate spec k)
  // The regression matrix's rows and the date of its first row (below).
  int nrxy = 0;
  Date begxy{};
  std::array<double, PB + 1> regcof = [] {
    std::array<double, PB + 1> a{};
    a.fill(DNOTST);
    return a;
  }();
  // armcof and rgtval start zero and have no initializer, so that the
  // start-up constructor writes only the page of the fields above: the
  // loader's zeros are their start values and the reset clears them.
  std::array<double, PLAG + 1> armcof;  // coefficient of each lag slot; DNOTST not set
  // The t-value of each regression column in the last model report (0 for
  // a fixed column or a zero standard error), read by the F tests.
  std::array<double, PB + 1> rgtval;
  // The large arrays come last, after every field with a start value, so
  // that the record's start-up constructor and a run write only the pages
  // of what they use.
  std::array<double, PXPX + 1> xpxpk;
  std::array<double, PARCOV + 1> arcovw;
  std::array<double, PLEN + 1> zres;
  std::array<double, PARCOV + 1> arcovp;  // packed factor of the G'G matrix of the MA part
  // The regression matrix, row by row: element (t, j), t = 1 .. nrxy,
  // j = 1 .. ncxy, is regmat[(t - 1) * ncxy + j]; columns 1 .. nb are the
  // regression columns in model order, column ncxy the series.  Row t is
  // dated begxy + (t - 1) periods.  nrxy * ncxy <= PXY.
  std::array<double, PXY + 1> regmat;  // no initializer: see the reset
};

// Columns taken out of the model for a while (rmfix) and put back
// (addbak): their names as a packed list, coefficient, type and the mode
// they were held in (1 fixed coefficient, 2 every column set aside), the
// titles of the groups they came from with the held columns of each, and
// the summed effect of the columns held in each mode by matrix row.
struct Rgmhld {
  int nhcol = 0;
  std::array<int, PB + 1> hcolpt = ones<PB + 1>();
  Fixtxt<PCOLCR, 0> hcolch;
  std::array<double, PB + 1> hldcof{};
  std::array<int, PB + 1> hldtyp{};
  std::array<int, PB + 1> hldmod{};
  int nhgtl = 0;
  std::array<int, PGRP + 1> hgtptr = ones<PGRP + 1>();
  Fixtxt<PGRPCR, 0> hgttch;
  int nhgrp = 0;
  std::array<int, PGRP + 1> hgrppt = ones<PGRP + 1>();
  // Zero to start with: the record is constinit, so the loader lays
  // them out, and its reset (a new record) clears them.
  std::array<double, PLEN + 1> hldef1{}, hldef2{};
  // Set by its writers (rmfix, addbak): while it is false the record is
  // as its reset left it, and the reader's reset skips its 39 KB.
  bool wrt = false;
};

// The backup of the irregular-component regression's model (its
// regression part, kept apart while the working store holds the regARIMA
// model; written and read by mdlbak), with the forecast and backcast
// counts of that regression.  Lifetime: file.
struct Rgmbak {
  int nb = 0, ncolnm = 0, ncxy = 1, ngrp = 0, ngttl = 0;
  Fixtxt<PCOLCR, 0> colchr;
  Fixtxt<PGRPCR, 0> gttchr;
  std::array<int, PB + 1> colptr = ones<PB + 1>();
  std::array<int, PGRP + 1> grpptr = ones<PGRP + 1>();
  std::array<int, PGRP + 1> gttptr = ones<PGRP + 1>();
  std::array<int, PB + 1> coltyp{};
  std::array<double, PB + 1> regcof = [] {
    std::array<double, PB + 1> a{};
    a.fill(DNOTST);
    return a;
  }();
  std::array<bool, PB + 1> colfix{};
  int regset = 1;
  int nrxy = 0;
  Date begxy{};
  Date usrbeg{};
  bool usrfix = false;
  int holknd = 0;
  int lomadj = 0;
  // The trading-day regime words of the calendar regressors.
  int tdrgkd = 0;
  Date tdrgdt{};
  bool tdlpyr = false, tdrgm = false, tdpres = false;
  int nfcst = 0, nbcst = 0;  // forecasts and backcasts of the irregular regression
};

extern Rgmdsc rgmdsc;
extern Rgmnum rgmnum;

// rngend: raise a written-range end to cover elements up to k (k at most
// the array's size, caller's promise).
inline void rngend(int& end, int k) {
  if (k > end) end = k;
}

// rngclr: zeros over elements 0 .. end of a, whose elements beyond end
// are zero (caller's promise); end becomes 0.  The same array as a
// whole-array clear.
template <std::size_t N>
void rngclr(std::array<double, N>& a, int& end) {
  std::fill_n(a.begin(), end + 1, 0.0);
  end = 0;
}

// rngzro: the elements of a beyond end are all zero, as a written range
// promises (for the assertions of the resets).
template <std::size_t N>
bool rngzro(const std::array<double, N>& a, int end) {
  for (std::size_t i = static_cast<std::size_t>(end) + 1; i < N; ++i)
    if (a[i] != 0.0 || std::signbit(a[i])) return false;
  return true;
}

// rngcpy: from (written to fromend) into to (written to toend): elements
// 0 .. fromend copied, zeros over what to held beyond, toend := fromend.
// With both arrays zero beyond their ends (caller's promise) the result
// is the whole-array copy.
template <std::size_t N>
void rngcpy(const std::array<double, N>& from, int fromend, std::array<double, N>& to, int& toend) {
  std::copy_n(from.begin(), fromend + 1, to.begin());
  if (toend > fromend) std::fill(to.begin() + (fromend + 1), to.begin() + (toend + 1), 0.0);
  toend = fromend;
}

// The reset of rgmnum, in place: every field takes its start value but
// regmat, whose cells are always written (by the matrix builder) before
// they are read; clearing its 1.1 MB for each specification would only
// cost the pages, and building a new record to copy in twice that.
inline void rgmrst() {
  static_assert(std::is_trivially_destructible_v<Rgmnum>);
  int xe = rgmnum.xpxend, we = rgmnum.acwend, pe = rgmnum.acpend, ze = rgmnum.zrsend;
  ::new (static_cast<void*>(&rgmnum)) Rgmnum;
  rgmnum.armcof.fill(0.0);
  rgmnum.rgtval.fill(0.0);
  rngclr(rgmnum.xpxpk, xe);
  rngclr(rgmnum.arcovw, we);
  assert(rngzro(rgmnum.zres, ze));
  rngclr(rgmnum.zres, ze);
  rngclr(rgmnum.arcovp, pe);
}
extern Rgmhld rgmhld;
extern Rgmbak rgmbak;

}  // namespace hv
