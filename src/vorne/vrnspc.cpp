/*
** The spectral checks of the module's components (vrnspc.h).
**
** Invariant: no routine here writes into its caller's series; the work
** copies are file-scope arrays sized to the module's longest series.
*/
#include "vorne/vrnspc.h"

#include <cassert>
#include <string>

#include "diagnostics/npsa.h"
#include "diagnostics/spcest.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "util/numlib.h"
#include "vorne/sxrpt.h"

namespace hv {

namespace {

constexpr int PVRSD = 1681;  // values the residual-seasonality copy holds
// vornsp and rsdseas share this copy and each refills it from its own argument, so nothing carries
// over between calls, but two calls must not overlap in time.
std::array<double, PLEN + 2> cpy{};
std::array<double, PARFRQ + 1> arsp{}, arfr{};
std::array<double, PTKYSP + 1> tksp{};

}  // namespace

void vornsp(const double* x, int n, int period, int ndiff, Pkcodes& codes, int& npeak) {
  // The limit applies to n itself, because the whole series is copied before any difference
  // shortens it.
  assert(n >= 1 && n <= PLEN && ndiff >= 0);
  for (int i = 1; i <= n; ++i) cpy[static_cast<std::size_t>(i)] = x[i];
  int m = n;
  // Differencing in place works because i ascends: cpy(i+1) still holds its old value when cpy(i)
  // is overwritten. Each pass drops one value, so 1, 4, 9 becomes 3, 5 and then 2; what lies
  // beyond m is stale and must not be read.
  for (int k = 0; k < ndiff && m > 1; ++k, --m)
    for (int i = 1; i < m; ++i) cpy[static_cast<std::size_t>(i)] = cpy[static_cast<std::size_t>(i + 1)] - cpy[static_cast<std::size_t>(i)];
  // The length after differencing decides: 80 monthly values differenced once leave 79 and are not
  // tested.
  const bool test = m >= 60 && (period != 12 || m >= 80);
  int tdpks[8] = {}, sepks[8] = {};
  double tdprob[8] = {}, seprob[8] = {};
  int ntd = 0, nse = 0;
  // This call comes before submean, so it receives the differenced values with their mean still
  // in; the Tukey call below comes after the mean is removed.
  if (test)
    spcarp(cpy.data(), m, period, arsp.data(), arfr.data(), tdpks, ntd, tdprob, sepks, nse, seprob, false);
  double mean = 0.0;
  submean(cpy.data(), 1, m, m, mean);
  int win = 0;
  double ptd = 0.0, pseas[8] = {};
  spctky(cpy.data(), m, period, tksp.data(), win, ptd, pseas);
  npeak = 0;
  if (!test) {
    // Without the AR probabilities there is nothing to combine, so pkcode is skipped and all seven
    // cells are filled here, leaving no code of an earlier series behind.
    for (int k = 1; k <= 7; ++k) codes[static_cast<std::size_t>(k)] = "nc";
    return;
  }
  pkcode(seprob, tdprob, pseas, ptd, codes);
  for (int k = 1; k <= 7; ++k) {
    const std::string& c = codes[static_cast<std::size_t>(k)];
    // A cell counts once however many estimators agree: AT, A- and -T each add one, -- adds none.
    // The size test guards the read of the second character.
    if (c.size() >= 2 && (c[0] == 'A' || c[1] == 'T')) ++npeak;
  }
}

int rsdseas(int d, int bd, int& acfev, int& npev, int& spev, int n, const double* x,
            const Pkcodes& codes, int period, int prt, int unit) {
  assert(n >= 1 && n <= PVRSD - 1);
  for (int i = 1; i <= n; ++i) cpy[static_cast<std::size_t>(i)] = x[i];
  // Seasonal differences are counted as regular ones: d = 1 with bd = 1 gives two passes at lag 1,
  // not one at the seasonal lag.
  const int k = d + bd < 1 ? 1 : d + bd > 2 ? 2 : d + bd;
  int m = n;
  for (int p = 0; p < k && m > 1; ++p, --m)
    for (int i = 1; i < m; ++i) cpy[static_cast<std::size_t>(i)] = cpy[static_cast<std::size_t>(i + 1)] - cpy[static_cast<std::size_t>(i)];
  double mean = 0.0;
  submean(cpy.data(), 1, m, m, mean);
  // Both statistics are taken from the same differenced, mean-free copy, so the steps above must
  // be finished first.
  const double qs = qsrsd(cpy.data(), m, period);
  const double fr = frdmst(cpy.data(), m, period);
  acfev = qs > 9.21 ? 1 : 0;
  // A period other than 12 or 4 has no limit here and gives 0, so the count can then come only
  // from the other two checks.
  npev = (period == 12 && fr > 24.73) || (period == 4 && fr > 11.35) ? 1 : 0;
  // This evidence comes from the caller's codes, not from the copy; they must belong to the same
  // series as x, which nothing here checks.
  spev = chkpkc(codes, period);
  const int count = acfev + npev + spev;
  if (prt > 0) prtrss(count, acfev, npev, spev, unit);
  return count;
}

void prspdg(int unit, const Pkcodes& sa, const Pkcodes& tc, const Pkcodes& ir, int period, int ntc, int nsa,
            int nir, bool long_form) {
  if (period != 12) return;
  auto blank = [&](int k) {
    for (int i = 0; i < k; ++i) wrtfmt(unit, "()");
  };
  blank(3);
  if (long_form) {
    wrtfmt(unit, "(1x,a)", "SPECTRAL DIAGNOSTICS");
    wrtfmt(unit, "(1x,a)", "--------------------");
    blank(1);
    wrtfmt(unit, "('A. STOCHASTIC SEASONAL AND TRADING DAY SPECTRAL PEAKS')");
  } else {
    wrtfmt(unit, "(3x,'Stochastic seaonal and trading day spectral peaks')");
  }
  blank(1);
  wrtfmt(unit, "(36x,'Frequency (cycles per yer)',14x,'TD')");
  wrtfmt(unit, "(29x,6(A7),2x,'(',A6,' rad)')", "  One  ", "  Two  ", " Three ", " Four  ", " Five  ", "  Six  ",
         "2.1878");
  auto row = [&](const char* name, const Pkcodes& c) {
    std::string nm = name;
    // Padding to 26, the length of the longest name, starts the codes in column 32, under the
    // first letter of the heading One; each code with its 5 blanks then matches the 7-character
    // headings. A longer name would be cut.
    nm.resize(26, ' ');
    wrtfmt(unit, "(1x,a,4x,6(A2,5x),3x,A2)", nm, c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  };
  row("Seasonally adjusted series", sa);
  row("Trend-Cycle component", tc);
  row("Irregular   component", ir);
  blank(1);
  wrtfmt(unit, "(1x,a,' : ',a)", "AT", "peaks detected in AR(30) and using Tukey spectrum estimator");
  wrtfmt(unit, "(1x,a,' : ',a)", "A-", "only peaks detected in AR(30) spectrum estimator");
  wrtfmt(unit, "(1x,a,' : ',a)", "-T", "only peaks detected using Tukey estimator spectrum");
  wrtfmt(unit, "(1x,a,' : ',a)", "--", "No peaks detected in AR(30) nor using Tukey spectrum estimator");
  blank(1);
  if (long_form) {
    blank(2);
    wrtfmt(unit, "(1x,a)", "B. STOCHASTIC SEASONALITY: SPECTRAL EVIDENCE");
    blank(1);
    wrtfmt(unit, "(1x,a)", " 1 :  EVIDENCE OF RESIDUAL SEASONALITY.");
    wrtfmt(unit, "(1x,a)", " 0 :  NO EVIDENCE OF RESIDUAL SEASONALITY OR EVIDENCE IS TOO WEAK.");
    blank(1);
    auto dig = [](bool b) { return b ? "1" : "0"; };
    // The counts are taken as passed, not recomputed from the codes, and five is the first that
    // gives 1. The parameter list has ntc before nsa, unlike the codes, and a swap of these ints
    // would still compile.
    wrtfmt(unit, "(x,a,1x,A1)", "IN SEASONALLY ADJUSTED SERIES :", dig(nsa > 4));
    wrtfmt(unit, "(x,a,1x,A1)", "IN TREND-CYCLE COMPONENT :     ", dig(ntc > 4));
    wrtfmt(unit, "(x,a,1x,A1)", "IN IRREGULAR COMPONENT :       ", dig(nir > 4));
    blank(3);
    wrtfmt(unit, "(1x,a)", "C. TRADING DAY EFFECT: SPECTRAL EVIDENCE");
    blank(1);
    wrtfmt(unit, "(1x,a)", " 1 :  EVIDENCE OF RESIDUAL TRADING DAY EFFECT");
    wrtfmt(unit, "(1x,a)", " 0 :  NO EVIDENCE OF RESIDUAL TRADING DAY EFFECT OR EVIDENCE IS TOO WEAK.");
    blank(1);
    // The trading-day lines read the codes themselves, so they can show 1 whatever the counts say.
    wrtfmt(unit, "(x,a,1x,A1)", "IN SEASONALLY ADJUSTED SERIES :", dig(chkatc(sa)));
    wrtfmt(unit, "(x,a,1x,A1)", "IN TREND-CYCLE COMPONENT :     ", dig(chkatc(tc)));
    wrtfmt(unit, "(x,a,1x,A1)", "IN IRREGULAR COMPONENT :       ", dig(chkatc(ir)));
  }
  blank(1);
}

}  // namespace hv
