/*
** mstest: the F-test for moving seasonality, a two-way analysis of
** variance (years by periods) of the absolute deviations of the SI ratios
** over the whole years of the span.  See tessel/seatst.h.
**
** Invariant: the work values live in a local series; the caller's series
** is not changed.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/tstrec.h"
#include "tessel/seatst.h"
#include "util/numlib.h"

namespace hv {

// Trims the span to whole years, splits the squared deviations into a period, a year and a
// residual part, and takes F as the year mean square over the residual mean square.
void mstest(const double* x, int first, int last, int sp, bool print) {
  assert(first >= 1 && last <= PLEN && sp >= 2 && sp <= PSP);
  int s = first;
  while ((s - 1) % sp != 0) ++s;
  // Position 1 opens a year, so s moves up to a year's first period and e down to a year's last.
  // With sp = 12, first = 3 and last = 40 the span becomes 13 to 36, and k = 23 / 12 + 1 = 2 in
  // integer division.
  const int e = last - last % sp;
  const int k = (e - s) / sp + 1;
  assert(k >= 2);  // caller's promise: two whole years

  const bool mult = adjopt.tslmod == 0;
  // Squares of ratio deviations are put on a percent scale: 0.02 gives 4 instead of 0.0004. The
  // factor cancels in F but affects the printed sums and the zero test on mse.
  const double c = mult ? 10000.0 : 1.0;
  std::array<double, PLEN + 1> w;
  double m = 0;
  for (int t = s; t <= e; ++t) {
    w[static_cast<std::size_t>(t)] = mult ? std::abs(x[t] - 1.0) : std::abs(x[t]);
    m += w[static_cast<std::size_t>(t)];
  }
  m /= static_cast<double>(k) * sp;

  double ssp = 0, ssy = 0, sst = 0;
  for (int j = 0; j < sp; ++j) {
    double mp = 0;
    for (int t = s + j; t <= e; t += sp) mp += w[static_cast<std::size_t>(t)];
    mp /= k;
    ssp += (mp - m) * (mp - m);
  }
  for (int y = 0; y < k; ++y) {
    double my = 0;
    for (int t = s + y * sp; t < s + (y + 1) * sp; ++t) {
      my += w[static_cast<std::size_t>(t)];
      sst += (w[static_cast<std::size_t>(t)] - m) * (w[static_cast<std::size_t>(t)] - m);
    }
    my /= sp;
    ssy += (my - m) * (my - m);
  }
  // Each period mean stands for k values and each year mean for sp values, so the sums of squared
  // mean deviations need these weights before they can be subtracted from sst.
  ssp *= c * k;
  ssy *= c * sp;
  sst *= c;
  const double sse = sst - ssp - ssy;
  const int dy = k - 1, de = (k - 1) * (sp - 1);
  const double msy = ssy / dy, mse = sse / de;

  auto bl = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  // Without residual variance there is no F to form. The warning is written even when print is
  // false, and tstrec keeps its earlier fmsf and pmsf.
  if (fpeq(mse, 0.0)) {
    std::string ind = bl(pgctl.wide ? 30 : 12);
    wrtfmt(iounit.outunt,
           "(/,a,'Cannot compute moving F-statistic since residual ',              'mean square',                                                /,a,'error is equal to zero for this series.')",
           ind, ind);
    errhdr();
    wrtfmt(iounit.errunt,
           "(/,a,'Cannot compute moving F-statistic since residual ',              'mean square',                                                /,a,'error is equal to zero for this series.')",
           " WARNING: ", bl(10));
    return;
  }
  double fm = msy / mse;
  const double p = 100.0 * fprob(fm, dy, de);
  // Stored ahead of the print check, so a silent call or an auxiliary pass still records its
  // result.
  tstrec.fmsf = fm;
  tstrec.pmsf = p;
  if (runctl.sspst == SSPRUN && tstrec.spanix >= 1 && tstrec.spanix <= PSPAN)
    tstrec.spfmsf[static_cast<std::size_t>(tstrec.spanix)] = fm;

  if (!print || runctl.auxpas) return;
  const int u = iounit.outunt;
  const int i = pgctl.wide ? 18 : 0;
  std::string_view mark = seamrk(p);
  if (pgctl.rflag) {
    wrtfmt(u, "(/,'  Moving Seasonality Test',/)");
    wrtfmt(u, "(a,'Sum of squares',2x,'Dgrs.freedom',2x,'Mean square',5x,'F-value')",
           bl(21 + i));
    wrtfmt(u, "(a,'Between Years',f17.4,i9,f17.6,f12.3,a2)", bl(5 + i), ssy, dy, msy, fm, mark);
    wrtfmt(u, "(a,'Error',f17.4,i9,f17.6)", bl(13 + i), sse, de, mse);
  } else {
    wrtfmt(u, "(//,a,'Moving Seasonality Test')", bl(2 + i));
    wrtfmt(u, "(a,'Sum of',5x,'Dgrs.of',9x,'Mean')", bl(25 + i));
    wrtfmt(u, "(a,'Squares',5x,'Freedom',8x,'Square',7x,'F-value')", bl(24 + i));
    wrtfmt(u, "(a,'Between Years',f17.4,i9,f17.6,f12.3,a2)", bl(3 + i), ssy, dy, msy, fm, mark);
    wrtfmt(u, "(a,'Error',f17.4,i9,f17.6)", bl(11 + i), sse, de, mse);
  }
  wrtfmt(u, "()");
  // A nonblank mark selects the one percent text. With a blank mark p decides: 3.0 reads as
  // present at five percent, 5.0 as no evidence.
  if (mark != "  ")
    wrtfmt(u, "(a,a,'Moving seasonality present at the one percent level.')", bl(10 + i), mark);
  else if (p >= 5.0)
    wrtfmt(u, "(a,'  No evidence of moving seasonality at the five percent level.')", bl(10 + i));
  else
    wrtfmt(u, "(a,'Moving seasonality present at the five percent level.')", bl(12 + i));
}

}  // namespace hv
