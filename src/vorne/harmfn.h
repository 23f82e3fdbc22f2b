/*
** The analytic core of the canonical decomposition: the model's
** pseudo-spectrum, the harmonic function (covariance-generating function)
** of its MA polynomial over that of its complete AR polynomial, split by
** partial fractions into one term per component (trend-cycle, seasonal,
** transitory) and a quotient, the minimum of each component's spectrum
** over 0..pi, and the innovation variance of the irregular: the quotient's
** constant plus the three minima.
**
** Harmonic functions are the kernel's cosine series (vrnpoly.h: c0 +
** c1 cos w + ..., c_k = 2 gamma_k), so a harmonic function read as
** c0 + c1 (z + 1/z) + ... is this series with its terms after the first
** halved; ratios, partial fractions and minima are the same in either
** reading.
**
** Invariant: every array of the work record holds at most PVSPT terms (the
** model orders keep the complete AR within 31 coefficients: asserted).
*/
#pragma once

#include <array>

#include "vorne/vrndcm.h"

namespace hv {

// The decomposition work record: harmonic functions of the numerator (F),
// the complete denominator (H = T C S) and the trend-cycle (T), transitory
// (C) and seasonal (S) denominators, and the numerators of the component
// terms UT / T, V / S, UC / C.  Lifetime: one decomposition (harmfn writes
// it whole before the component models read it).
struct Decwrk {
  std::array<double, PVSPT> f{}, h{}, t{}, c{}, s{}, ut{}, v{}, uc{};
  int nf = 0, nh = 0, nt = 0, nc = 0, ns = 0, nut = 0, nv = 0, nuc = 0;
};

extern Decwrk decwrk;

// lincmb: c(k) := ca a(k) + cb b(k) for k < min(na, nb), the longer vector
// alone times its weight beyond; nc := max(na, nb).  c may be a or b.
void lincmb(const double* a, int na, double ca, const double* b, int nb, double cb, double* c, int& nc);

// The results of harmfn.
struct Hrmres {
  std::array<double, PVSPT> n{};  // N = T C
  int nn = 0;
  double mins = 0.0, mint = 0.0, minc = 0.0;  // spectrum minima: seasonal, trend-cycle, transitory
  double vu = 0.0;                            // irregular innovation variance
  int trsw = 0;                               // the quotient went into the transitory term
  bool noadm = false;                         // no admissible decomposition
};

/*
** harmfn: the decomposition of the model's pseudo-spectrum.
**   th, nth    in  total MA polynomial (full form) and its length
**   tden, ntd  in  trend-cycle denominator and length (1: absent)
**   cden, ncd  in  transitory denominator and length (1: absent)
**   sden, nsd  in  seasonal denominator and length (1, or mq 1: absent)
**   mq, bd, d  in  periods a year, seasonal and regular differencing
**   out, har   in  the harmonic functions and minima are printed on the
**                  module's print unit when out is 0 and har 1
**   allre, third  in  rtcomp's flags: a real root left the trend-cycle
**   r          out the results (see Hrmres); r.noadm is set here, never
**                  cleared (the caller clears it first)
** Fills decwrk and the component spectrum records 1 (V/S), 2 (UT/T) and 3
** (UC/C) of vrndcm, whose search settings it sets before each search.  Not
** reentrant (decwrk, vrndcm).  At least one denominator has a factor
** (caller's promise: the driver skips a model without AR or differencing).
*/
void harmfn(const double* th, int nth, const double* tden, int ntd, const double* cden, int ncd,
            const double* sden, int nsd, int mq, int bd, int d, int out, int har, int allre, int third,
            Hrmres& r);

}  // namespace hv
