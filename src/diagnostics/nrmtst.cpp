/*
** Normality tests (see nrmtst.h).  The critical values are held as the
** doubles of their single-precision values (2.18 is 2.180000066757202),
** and the comparisons use those held values.
*/
#include "diagnostics/nrmtst.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "util/numlib.h"

namespace hv {

namespace {

// A table of up to 19 entries from slot 1, each given in single precision.
struct Tbl {
  // Slot 0 stays unused and so do the slots past the last given entry, all of them 0. The tables
  // are constexpr, so a twentieth entry would fail to compile instead of writing past y.
  std::array<double, 20> y{};
  constexpr Tbl(std::initializer_list<float> v) {
    std::size_t i = 1;
    for (float f : v) y[i++] = static_cast<double>(f);
  }
};

// An evenly spaced grid g(1), g(1) + step, ... from slot 1.
struct Grid {
  // All 19 slots are filled whatever the length of the table paired with the grid, so a grid alone
  // does not show where its table ends; the choice of i in nrmlim has to keep to the filled
  // entries.
  std::array<int, 20> g{};
  constexpr Grid(int first, int step) {
    for (std::size_t i = 1; i < g.size(); ++i) g[i] = first + static_cast<int>(i - 1) * step;
  }
};

// Neighbouring skewness tables share their boundary entry: SK1 ends and SK2 begins with 0.787 at n
// = 50, then 0.567 at 100 and 0.403 at 200. A changed boundary value must be changed in both
// tables, or the limit jumps there.
constexpr Tbl SK1{1.061F, 0.986F, 0.923F, 0.870F, 0.825F, 0.787F};
constexpr Tbl SK2{0.787F, 0.723F, 0.673F, 0.631F, 0.596F, 0.567F};
constexpr Tbl SK3{0.567F, 0.508F, 0.464F, 0.430F, 0.403F};
constexpr Tbl SK4{0.403F, 0.360F, 0.329F, 0.305F, 0.285F, 0.269F, 0.255F};
constexpr Tbl GL1{0.6675F, 0.6829F, 0.6950F, 0.7040F, 0.7110F, 0.7167F, 0.7216F, 0.7256F, 0.7291F};
constexpr Tbl GU1{0.9359F, 0.9137F, 0.9001F, 0.8901F, 0.8827F, 0.8769F, 0.8722F, 0.8682F, 0.8648F};
constexpr Tbl GL2{0.7216F, 0.7291F, 0.7347F, 0.7393F, 0.7430F, 0.7460F, 0.7487F};
constexpr Tbl GU2{0.8722F, 0.8648F, 0.8592F, 0.8549F, 0.8515F, 0.8484F, 0.8460F};
constexpr Tbl GL3{0.7487F, 0.7629F, 0.7693F, 0.7731F, 0.7757F,
                  0.7776F, 0.7791F, 0.7803F, 0.7814F, 0.7822F};
constexpr Tbl GU3{0.8460F, 0.8322F, 0.8260F, 0.8223F, 0.8198F,
                  0.8179F, 0.8164F, 0.8152F, 0.8142F, 0.8134F};
constexpr Tbl KL1{1.95F, 2.08F, 2.18F, 2.24F, 2.29F};
constexpr Tbl KU1{4.88F, 4.59F, 4.39F, 4.24F, 4.13F};
constexpr Tbl KL2{2.18F, 2.29F, 2.37F, 2.42F, 2.46F, 2.50F, 2.52F, 2.55F, 2.57F, 2.58F,
                  2.60F, 2.61F, 2.62F, 2.64F, 2.65F, 2.66F, 2.66F, 2.67F, 2.68F};
constexpr Tbl KU2{4.39F, 4.13F, 3.98F, 3.87F, 3.79F, 3.72F, 3.67F, 3.63F, 3.60F, 3.57F,
                  3.54F, 3.52F, 3.50F, 3.48F, 3.46F, 3.45F, 3.43F, 3.42F, 3.41F};

// Both arrays are passed from slot 0, so i counts from 1 as in the tables; it is the slot of the
// largest grid value not above n.
double interp(const Tbl& t, const Grid& g, int n, int i, bool quad) {
  return tblint(t.y.data(), g.g.data(), n, i, 0, quad);
}

// The two NOTE lines of a test that cannot be made.
void note(std::string_view l1, std::string_view l2) {
  writln(l1, iounit.outunt, iounit.errunt, true);
  writln(l2, iounit.outunt, iounit.errunt, false);
}

// Outcomes: 0 not significant, 1 significant (Geary's a, kurtosis),
// 2 significant negative and 3 significant positive skewness.
constexpr std::array<std::string_view, 4> VERDCT{
    " ", "(significant at one percent level)",
    "(significant negative skewness at one percent level)",
    "(significant positive skewness at one percent level)"};
// MARK and LOGTXT are indexed by the same outcome number as VERDCT, so the three must keep one
// order.
constexpr std::array<std::string_view, 4> MARK{" ", "*", "-", "+"};
constexpr std::array<std::string_view, 4> LOGTXT{" ", "   (significant)",
                                                 "   (significant negative skewness)",
                                                 "   (significant positive skewness)"};

}  // namespace

// Each limit is set only inside the range of n its tables cover and otherwise keeps its -999
// default, so a caller has to check n before comparing with it.
Nrmlim nrmlim(int n) {
  Nrmlim l;
  if (n >= 25) {
    // The integer division picks the slot at or below n: n = 49 gives 49 / 5 - 4 = 5, the entry
    // for 45, with slot 6 (50) above it. From n = 500 a formula takes over, and it joins the last
    // table closely: 2.326 sqrt(6 / 500) is about 0.2548 against 0.255.
    if (n <= 49)
      l.skew = interp(SK1, Grid(25, 5), n, n / 5 - 4, false);
    else if (n <= 99)
      l.skew = interp(SK2, Grid(50, 10), n, n / 10 - 4, false);
    else if (n <= 199)
      l.skew = interp(SK3, Grid(100, 25), n, n / 25 - 3, false);
    else if (n <= 499)
      l.skew = interp(SK4, Grid(200, 50), n, n / 50 - 3, false);
    else
      l.skew = 2.326 * std::sqrt(6.0 / n);
  }
  if (n >= 11 && n <= 1001) {
    // 46 is a point of the grid 11, 16, 21, ... but not of 41, 51, 61, ..., so it is looked up in
    // the finer table: i = (46 - 11) / 5 + 1 = 8, whose entry is 0.7256.
    if (n <= 40 || n == 46) {
      const int i = (n - 11) / 5 + 1;
      l.glo = interp(GL1, Grid(11, 5), n, i, true);
      l.ghi = interp(GU1, Grid(11, 5), n, i, true);
    } else if (n <= 100) {
      const int i = (n - 41) / 10 + 1;
      // The flag drops to false near the end of the table, where few entries remain above i: n =
      // 100 gives i = 6, and only slot 7 (101) follows.
      l.glo = interp(GL2, Grid(41, 10), n, i, n <= 80);
      l.ghi = interp(GU2, Grid(41, 10), n, i, n <= 80);
    } else {
      // The upper end n = 1001 gives i = 10, the last entry, and lies exactly on the grid; a
      // larger n would reach the unfilled slots, hence the bound on the whole block.
      const int i = (n - 101) / 100 + 1;
      l.glo = interp(GL3, Grid(101, 100), n, i, n <= 800);
      l.ghi = interp(GU3, Grid(101, 100), n, i, n <= 800);
    }
  }
  if (n >= 50 && n <= 1000) {
    // 125 is treated like 46 above: it is a point of the grid by 25 (i = 4) but falls between 100
    // and 150 on the grid by 50.
    if (n <= 99 || n == 125) {
      const int i = n / 25 - 1;
      l.klo = interp(KL1, Grid(50, 25), n, i, true);
      l.khi = interp(KU1, Grid(50, 25), n, i, true);
    } else {
      // n = 1000 gives i = 19, the last slot of KL2 and KU2.
      const int i = n / 50 - 1;
      l.klo = interp(KL2, Grid(100, 50), n, i, n <= 899);
      l.khi = interp(KU2, Grid(100, 50), n, i, n <= 899);
    }
  }
  return l;
}

void nrmtst(const double* e, int n, bool print, bool udg, bool log) {
  assert(n >= 1);
  // The moments are taken about the mean of e and divided by n, not n - 1.
  const double m = sumspn(e, 1, n, 1, 1);
  double m2 = 0.0, m3 = 0.0, m4 = 0.0, ma = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double d = e[i] - m;
    m2 += d * d / n;
    m3 += d * d * d / n;
    m4 += d * d * d * d / n;
    ma += std::abs(d) / n;
  }
  // The three ratios do not depend on the scale of e, so the residuals need no standardizing
  // first. For -2, 0, 0, 2 the moments are m2 = 2, m4 = 8 and ma = 1, which gives b1 = 0, ga =
  // 0.7071 and b2 = 2. No 3 is subtracted from b2, so a normal sample lies near 3.
  const double b1 = m3 / (m2 * std::sqrt(m2));
  const double ga = ma / std::sqrt(m2);
  const double b2 = m4 / (m2 * m2);
  // Writes one statistic to each of the requested files; the outcome picks the wording or mark
  // suited to that file.
  auto report = [&](std::string_view name, std::string_view key, std::string_view label, double v,
                    int outcome) {
    const std::size_t o = static_cast<std::size_t>(outcome);
    if (print) wrtfmt(iounit.outunt, "('    ',a,t26,':',f10.4,t40,a)", name, v, VERDCT[o]);
    if (udg) wrtfmt(iounit.udgunt, "(a,':',f10.4,1x,a)", key, v, MARK[o]);
    if (log) wrtfmt(iounit.logunt, "(a,':',f10.4,1x,a)", label, v, LOGTXT[o]);
  };
  if (print) wrtfmt(iounit.outunt, "(/,'    Number of residuals  :  ',i5,/)", n);

  // The order of the range checks decides what is still reported: n = 30 gets skewness and Geary's
  // a and then stops at the kurtosis note, while n = 1001 passes the Geary check and stops at the
  // upper kurtosis bound.
  if (n < 25) {
    note("NOTE: The program cannot compute the significance of skewness statistic",
         "      on less than 25 observations.");
    return;
  }
  const Nrmlim lim = nrmlim(n);
  const double c = lim.skew;
  // This relies on the return above for n < 25: with the default c = -999 the test b1 < 999 would
  // hold and ordinary residuals would be called negatively skewed. A value equal to the limit is
  // not significant.
  const int sk = b1 < -c ? 2 : b1 > c ? 3 : 0;
  report("Skewness coefficient", "skewness", "    Skewness coefficient", b1, sk);

  if (n > 1001) {
    note("NOTE: The program cannot compute the significance of Geary's a statistic",
         "      on more than 1001 observations.");
    return;
  }
  const bool gsig = ga < lim.glo || ga > lim.ghi;
  report("Geary's a", "a", "    Geary's a statistic", ga, gsig ? 1 : 0);

  if (n < 50) {
    note("NOTE: The program cannot perform hypothesis tests for kurtosis on",
         "      less than 50 observations.");
    return;
  }
  if (n > 1000) {
    note("NOTE: The program cannot perform hypothesis tests for kurtosis on more",
         "      than 1000 observations.");
    return;
  }
  const bool ksig = b2 < lim.klo || b2 > lim.khi;
  report("Kurtosis", "kurtosis", "    Kurtosis", b2, ksig ? 1 : 0);

  // Only 50 <= n <= 1000 gets this far, so the closing text rests on all three tests.
  if (!print) return;
  const int u = iounit.outunt;
  // Skewness is looked at first because it makes the other two unreliable; their general
  // explanation is given only when skewness is not significant.
  if (sk != 0) {
    wrtfmt(u, "(/,a)", "  Significant skewness has been detected in the model residuals;");
    wrtfmt(u, "(a)", "  this makes the Geary's a and Kurtosis statistics unreliable indicators");
    wrtfmt(u, "(a)", "  of the normality of the residuals.");
  } else if (gsig || ksig) {
    wrtfmt(u, "(/,a)", "  A significant value of one of these statistics indicates that the");
    wrtfmt(u, "(a)", "  standardized residuals do not follow a standard normal distribution.");
    wrtfmt(u, "(a)", "  If the regARIMA model fits the data well, such lack of normality");
    wrtfmt(u, "(a)", "  ordinarily causes no problems.");
    wrtfmt(u, "(/,a)", "  However, a significant value can occur because certain data effects are");
    wrtfmt(u, "(a)", "  not captured well by the model. Sometimes these effects can be captured");
    wrtfmt(u, "(a)", "  by additional or different regressors (e.g. trading day, holiday or ");
    wrtfmt(u, "(a)", "  outlier regressors).");
    wrtfmt(u, "(/,a)", "  There are other important effects that can cause a significant value,");
    wrtfmt(u, "(a)", "  such as random variation of the coefficients or time-varying conditional");
    wrtfmt(u, "(a)", "  variances, which cannot be represented by regARIMA models. These other");
    wrtfmt(u, "(a)", "  effects cause the t-tests, AIC's and forecast coverage intervals of");
    wrtfmt(u, "('  ',a,' to have reduced reliability. Their presence is often')", PRGNAM);
    wrtfmt(u, "(a)", "  indicated by significant (high) values of the Ljung-Box Q-statistics of");
    wrtfmt(u, "(a)", "  the squared residuals.");
  } else {
    wrtfmt(u, "(/,a)", "  No indication of lack of normality.");
  }
}

}  // namespace hv
