// Fixed notes of the module's report, the echo of the ARIMA model the
// module receives, and the phase diagrams of the concurrent estimators.
#include <array>
#include <cassert>
#include <string>

#include "platform/fmtio.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnrpt.h"

namespace hv {

namespace {

// One line of up to three coefficients after lead, printed with their sign
// reversed.
void coefs(int unit, std::string_view lead, int k, const double* c) {
  // The coefficients are 1-based and v is 0-based, hence the shift by one. prmrga calls this with
  // k from 1 to 3 only, which keeps the loop inside v; a k of 0 would print nothing. A stored
  // -0.45 is shown as 0.4500.
  std::array<double, 3> v{};
  for (int j = 1; j <= k; ++j) v[static_cast<std::size_t>(j - 1)] = -c[j];
  if (k == 1) wrtfmt(unit, "(11x,a,f10.4)", lead, v[0]);
  if (k == 2) wrtfmt(unit, "(11x,a,2f10.4)", lead, v[0], v[1]);
  if (k == 3) wrtfmt(unit, "(11x,a,3f10.4)", lead, v[0], v[1], v[2]);
}

// The element of a phase array (0..1200) for a cycle of y years.
std::size_t phidx(int q, int y) {
  assert(q >= 1);
  // A cycle of y years spans q * y observations, and slot j belongs to a cycle of 2400 / j
  // observations. With q 12, 20 years give slot 10 and 2 years slot 100; with q 1, 2 years give
  // 1200, the last slot.
  return static_cast<std::size_t>(2400 / (q * y));
}

// YEARS and YLBL are paired by position, so a change to one needs the same change in the other.
// Two years is the shortest cycle that fits at q 1: one year would index slot 2400, beyond the
// array.
constexpr std::array<int, 4> YEARS = {20, 10, 5, 2};
constexpr std::array<const char*, 4> YLBL = {"20 years cycle", "10 years cycle", " 5 years cycle",
                                             " 2 years cycle"};

}  // namespace

std::string ordwrd(int n) {
  static const std::array<const char*, 10> w = {"First", "Second", "Third", "Fourth", "Fifth",
                                                "Sixth", "Seventh", "Eighth", "ninth", "tenth"};
  assert(n >= 1);
  std::string s;
  // The table is 0-based, so n = 1 takes element 0. Past ten the number itself is edited, and 11
  // gives "   11TH", already seven characters wide.
  if (n <= 10)
    s = w[static_cast<std::size_t>(n - 1)];
  else
    s = fmtstr("(i5,'TH')", n);
  // Shorter words are padded to the width of "Seventh", so the text after the ordinal starts in
  // the same column.
  s.resize(7, ' ');
  return s;
}

void prmchg(int unit, int n, int p, int d, int q, int bp, int bd, int bq) {
  // Changes after the fifth model go unreported; the ordinal wording serves only n from 2 to 5.
  if (n > 5) return;
  if (n <= 1)
    wrtfmt(unit, "(\" Model changed to (\",i1,\",\",i1,\",\",i1,\")(\",i1,\",\",i1,\",\",i1,\")\")", p,
           d, q, bp, bd, bq);
  else
    wrtfmt(unit, "(//,a,\" model has changed.\",/,\" The model is approximated to (\",i1,\",\",i1,"
                 "\",\",i1,\")(\",i1,\",\",i1,\",\",i1,\")\",//)",
           ordwrd(n), p, d, q, bp, bd, bq);
}

void prnadm(int unit, int n) {
  // The first model gets no note here, and the upper limit matches that of prmchg.
  if (n <= 1 || n > 5) return;
  wrtfmt(unit, "(//,a,\" model has no admissible decomposition\",//)", ordwrd(n));
}

void prpfix(int unit, int suppress, int active, int count, const int* fix) {
  if (active == 0 || count < 1 || suppress != 0) return;
  int nf = 0;
  // Flags are read from fix[1], and only the value 1 counts as fixed.
  for (int i = 1; i <= count; ++i)
    if (fix[i] == 1) ++nf;
  if (nf == 0) return;
  wrtfmt(unit, "(/,' ',i1,'PARAMETERS FIXED ')", nf);
}

void prtrsm(int unit) {
  wrtlst(unit);
  wrtlst(unit, " Transitory innovation variance is very small. ");
  wrtlst(unit, " Transitory component can be ignored");
}

void prmrga(int unit, int p, int d, int q, int bp, int bd, int bq, const Vcoef& th,
            const Vcoef& bth, const Vcoef& phi, const Vcoef& bphi, int imean, int input, int full) {
  if (input == 0)
    wrtfmt(unit, "(//,\" ARIMA MODEL SELECTED BY REGARIMA: \",\"(\",i1,\",\",i1,\",\",i1,\")(\",i1,"
                 "\",\",i1,\",\",i1,\")\")",
           p, d, q, bp, bd, bq);
  else
    wrtfmt(unit, "(//,\"VORNE ARIMA MODEL INPUT: \",\"(\",i1,\",\",i1,\",\",i1,\")(\",i1,\",\",i1,"
                 "\",\",i1,\")\")",
           p, d, q, bp, bd, bq);
  wrtlst(unit, imean == 0 ? " with mean" : " without mean");
  if (full != 2) return;
  wrtfmt(unit, "(/,\" ARMA Parameters\")");
  // The range test skips an absent polynomial and protects the three-element buffer in coefs.
  if (p >= 1 && p <= 3) coefs(unit, "PHI    =", p, phi.data());
  if (bp == 1) wrtfmt(unit, "(11x,'BPHI  =',f10.4,/)", -bphi[1]);
  if (q >= 1 && q <= 3) coefs(unit, "THETA  =", q, th.data());
  if (bq == 1) wrtfmt(unit, "(11x,\"BTHETA= \",f10.4,/)", -bth[1]);
}

void prphd1(int unit, const double* tc, const double* sa, int q) {
  wrtfmt(unit, "(//,9x,'CONCURRENT ESTIMATOR:PHASE DIAGRAM',/)");
  // q picks the unit's wording and the slots; the delays themselves are printed unscaled.
  wrtfmt(unit, "(6x,'period of cycle',4x,'Delay(in ',a,')')", q == 12 ? "months" : "time periods");
  wrtfmt(unit, "(23x,'SA series',3x,'trend-cycle')");
  // Slot 0 is the infinitely long cycle, which phidx cannot yield for a finite number of years.
  wrtfmt(unit, "(7x,a,2x,F6.1,7x,F6.1)", "     INF      ", sa[0], tc[0]);
  for (std::size_t i = 0; i < YEARS.size(); ++i) {
    const std::size_t j = phidx(q, YEARS[i]);
    wrtfmt(unit, "(7x,a,2x,F6.1,7x,F6.1)", YLBL[i], sa[j], tc[j]);
  }
}

// The parameters run trend-cycle before SA, semi-infinite pair before finite pair, while the
// columns show both SA figures first. All four share one type, so a swapped argument would compile
// unnoticed.
void prphd2(int unit, const double* tcsi, const double* sasi, const double* tcfi,
            const double* safi, int q) {
  wrtfmt(unit, "(//,9x,'CONCURRENT ESTIMATOR:PHASE DIAGRAM',/)");
  if (q == 12)
    wrtfmt(unit, "(6x,'period of cycle',a,'Delay(in ',a,')')", "    ", "months");
  else
    wrtfmt(unit, "(6x,'period of cycle',a,'Delay(in ',a,')')", "              ", "time periods");
  wrtfmt(unit, "(23x,'SA series',20x,'trend-cycle')");
  wrtfmt(unit, "(23x,'Semi-infinite',3x,'finite',3x,'semi-infinite',3x,'finite')");
  wrtfmt(unit, "(7x,a,2x,F6.1,7x,F6.1,7x,F6.1,7x,F6.1)", "    INF      ", sasi[0], safi[0],
         tcsi[0], tcfi[0]);
  for (std::size_t i = 0; i < YEARS.size(); ++i) {
    const std::size_t j = phidx(q, YEARS[i]);
    wrtfmt(unit, "(7x,a,2x,F6.1,7x,F6.1,7x,F6.1,7x,F6.1)", YLBL[i], sasi[j], safi[j], tcsi[j],
           tcfi[j]);
  }
}

}  // namespace hv
