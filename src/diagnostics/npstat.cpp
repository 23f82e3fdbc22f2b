/*
** The Friedman statistic, the NP verdict of a span and the printed table
** of verdicts (see npsa.h).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "diagnostics/npsa.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "util/numlib.h"

namespace hv {

double frdmst(const double* x, int n, int period) {
  assert(period >= 1 && period <= PSP);
  // One period a year has nothing to rank (an annual series' residuals).
  if (period < 2) return 0.0;
  const int k = period;
  const int y = n / k;
  if (y < 1) return 0.0;
  const int off = n % k;
  std::array<double, PSP + 1> rsum{};
  std::array<int, PSP + 1> ord{};
  for (int yr = 0; yr < y; ++yr) {
    const double* v = x + off + yr * k;  // v[1 .. k]: the year
    for (int j = 1; j <= k; ++j) ord[static_cast<std::size_t>(j)] = j;
    std::sort(ord.begin() + 1, ord.begin() + k + 1, [&](int a, int b) { return v[a] < v[b]; });
    // Ranks by position in the sorted order; the values within 1e-20 of
    // the smallest remaining one are its ties and share the mean of their
    // positions.
    for (int i = 1; i <= k;) {
      int e = i;
      const double lo = v[ord[static_cast<std::size_t>(i)]];
      while (e < k && std::fabs(v[ord[static_cast<std::size_t>(e + 1)]] - lo) <= 1e-20) ++e;
      const double rank = 0.5 * (i + e);
      for (int t = i; t <= e; ++t) rsum[static_cast<std::size_t>(ord[static_cast<std::size_t>(t)])] += rank;
      i = e + 1;
    }
  }
  const double mid = y * (k + 1) / 2.0;
  double ss = 0.0;
  for (int j = 1; j <= k; ++j) ss += (rsum[static_cast<std::size_t>(j)] - mid) * (rsum[static_cast<std::size_t>(j)] - mid);
  return 12.0 * ss / (static_cast<double>(y) * k * (k + 1));
}

int npstat(const double* x, int first, int last, bool lmodel, int d, int sd, int s, bool logflag) {
  assert(first >= 1 && last <= PLEN && s >= 1 && s <= PSP);
  int n = last - first + 1;
  if (n < 1) return 0;
  // Filled over 1 .. n, the only slots the differences, the mean and
  // frdmst read, so it is not cleared first.
  std::array<double, PLEN + 1> w;
  for (int i = 1; i <= n; ++i) {
    const double v = x[first + i - 1];
    w[static_cast<std::size_t>(i)] = logflag ? std::log(v) : v;
  }
  const int a = lmodel ? std::clamp(d + sd, 1, 2) : 1;
  for (int r = 0; r < a && n > 0; ++r) {
    for (int i = 1; i < n; ++i)
      w[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i + 1)] - w[static_cast<std::size_t>(i)];
    --n;
  }
  if (n < 1 || s < 2) return 0;
  double mean = 0.0;
  submean(w.data(), 1, n, n, mean);
  const double f = frdmst(w.data(), n, s);
  if (s == 12) return f > 24.73 ? 1 : 0;
  if (s == 4) return f > 11.35 ? 1 : 0;
  return 0;
}

void prnpsa(int unit, int sa, int samod, std::string_view subtitle, int len, bool logflag) {
  wrtfmt(unit, "(/,a)",
         "  NP statistic for residual seasonality " + std::string(subtitle.substr(0, static_cast<std::size_t>(len))));
  wrtfmt(unit, "(50x,'Residual Seasonality?')");
  auto row = [&](int v, std::string_view plain, std::string_view lg) {
    if (v == NOTSET) return;
    std::string l(logflag ? lg : plain);
    l.resize(45, ' ');
    wrtfmt(unit, "(a,14x,a)", l, v == 1 ? "yes" : "no");
  };
  row(sa, "  Seasonally Adjusted Series", "  log(Seasonally Adjusted Series)");
  row(samod, "  Seasonally Adjusted Series (EV adj)", "  log(Seasonally Adjusted Series (EV adj))");
}

}  // namespace hv
