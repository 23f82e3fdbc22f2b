/*
** Histograms and five-number summaries (see hist.h).
*/
#include "diagnostics/hist.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int PEXTRM = 450;  // extremes kept for the list

// The median of the sorted x(1 .. n).
double median(const double* x, int n) {
  return n % 2 == 1 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2.0;
}

}  // namespace

void fivnum(double* x, int n, double* summ, double& extra, int kind) {
  assert(n >= 1);
  srtdp(n, x);
  summ[1] = x[1];
  summ[5] = x[n];
  summ[3] = median(x, n);
  const int h = (n + 1) / 2;
  if (h % 2 == 1) {
    const int j = (h + 1) / 2;
    summ[2] = x[j];
    summ[4] = x[n + 1 - j];
  } else {
    const int j = h / 2;
    summ[2] = (x[j] + x[j + 1]) / 2.0;
    summ[4] = (x[n - j] + x[n - j + 1]) / 2.0;
  }
  if (kind > 0) {
    const double f = kind <= 3 ? 0.15 : kind == 4 ? 0.4 : 0.1;
    const int m = n - static_cast<int>(n * f + 0.5);
    extra = x[std::max(m, 1)];
  }
}

void hist(const double* e, const Date& start, int sp, int n, int offset, int mode) {
  assert(n >= 1 && n <= PLEN);
  std::array<double, PLEN + 1> s{};
  for (int i = 1; i <= n; ++i) s[static_cast<std::size_t>(i)] = e[i];
  srtdp(n, s.data());
  const double xmin = s[1], xmax = s[static_cast<std::size_t>(n)];
  const double med = median(s.data(), n);
  double mad = 0.0;
  if (!medabs(e, n, mad, filpool.scrunt, iounit.errunt)) {
    abend();
    return;
  }
  const double sd = 1.49 * mad;
  std::array<int, 16> cnt{};
  std::array<double, PEXTRM + 1> xz{};
  std::array<int, PEXTRM + 1> xpos{};
  int next = 0;
  for (int i = 1; i <= n; ++i) {
    const double z = (e[i] - med) / sd;
    int bin = 15;
    if (z < -3.25) {
      bin = 1;
    } else {
      for (int k = 2; k <= 14; ++k)
        if (z < -3.25 + 0.5 * (k - 1)) {
          bin = k;
          break;
        }
    }
    ++cnt[static_cast<std::size_t>(bin)];
    if (bin == 1 || bin == 15) {
      ++next;
      if (next <= PEXTRM) {
        xz[static_cast<std::size_t>(next)] = z;
        xpos[static_cast<std::size_t>(next)] = i + offset;
      }
    }
  }
  const int big = *std::max_element(cnt.begin() + 1, cnt.end());
  const int c = static_cast<int>(ceilr(big / 69.0));
  if (c > 1)
    for (int k = 1; k <= 15; ++k) cnt[static_cast<std::size_t>(k)] /= c;
  const int u = iounit.outunt;
  const std::string marks(69, '#');
  auto hashes = [&](int k) { return arr(marks.data(), cnt[static_cast<std::size_t>(k)]); };
  wrtfmt(u, "(a)", "  Standard");
  wrtfmt(u, "(a)", "  Deviations     Frequency");
  if (cnt[1] > 0) {
    wrtfmt(u, "(/,a,69a1)", "  Outlier [", hashes(1));
    wrtfmt(u, "(a)", " ");
  }
  for (int k = 2; k <= 14; ++k) {
    if (k % 2 == 0)
      wrtfmt(u, "(i9,' +',69A1)", (k - 8) / 2, hashes(k));
    else
      wrtfmt(u, "(9x,' |',69A1)", hashes(k));
  }
  if (cnt[15] > 0) wrtfmt(u, "(/,a,69a1)", "  Outlier [", hashes(15));
  wrtfmt(u, "(/,'  One ''#''=',i2,' observation[s]')", c);

  wrtfmt(u, "(/,a,/)", " Tabular Histogram of the Standardized and Mean-Centered Residuals");
  wrtfmt(u, "(a)", "  Standard");
  wrtfmt(u, "(a)", "  Deviations     Frequency");
  for (int k = 2; k <= 14; ++k) {
    const double mid = -3.0 + 0.5 * (k - 2);
    if (mode == 1)
      wrtfmt(u, "(/,f7.1,t21,i4)", mid, cnt[static_cast<std::size_t>(k)]);
    else
      wrtfmt(u, "(/,f6.2,t21,i4)", mid, cnt[static_cast<std::size_t>(k)]);
  }
  if (next > 0) {
    wrtfmt(u, "(/,'  Residuals with |t|>3.25')");
    if (next > PEXTRM)
      wrtfmt(u, "(/,'  Only the first ',i3,' of the ',i3,' extreme residuals are shown.',/)",
             PEXTRM, next);
    wrtfmt(u, "(/,'  Obs       t-value',/,'  -----------------')");
    std::string lbl(10, ' ');
    for (int i = 1; i <= std::min(next, PEXTRM); ++i) {
      Date d;
      if (!addate(start, sp, xpos[static_cast<std::size_t>(i)] - offset - 1, d)) {
        abend();
        return;
      }
      int nc = 0;
      datlbl(d, sp, lbl, nc);
      wrtfmt(u, "('  ',a,t12,f8.2)", std::string_view(lbl).substr(0, static_cast<std::size_t>(nc)),
             xz[static_cast<std::size_t>(i)]);
    }
  }
  wrtfmt(u, "(/,a)", " Summary Statistics for the Unstandardized Residuals");
  wrtfmt(u, "(a,t21,f15.3)", "  Minimum", xmin);
  wrtfmt(u, "(a,t21,f15.3)", "  Maximum", xmax);
  wrtfmt(u, "(a,t21,f15.3)", "  Median", med);
  wrtfmt(u, "(a,t21,f15.3)", "  Robust Std Dev", sd);
}

}  // namespace hv
