/*
** Holiday regressors of the regression matrix: Easter (standard, stock
** and Statistics Canada forms) with its long-run means, Labor Day and
** Thanksgiving-Christmas.  Holiday dates come from the calendar rules of
** calndr.h for every year, so no table of dates is read; the built-in
** table of Easter means covers windows 0 to 25 and a longer window takes
** its means from the calendar.
*/
#include <array>
#include <cmath>

#include "regarima/calndr.h"
#include "regarima/regvar.h"

namespace hv {

namespace {

// Long-run shares of a w-day Easter window (w = 0 .. 25) falling in
// February, March and April.
constexpr std::array<std::array<double, 3>, 26> kEasMeans{{
    {0, 0.232, 0.768},
    {0, 0.266, 0.734},
    {0, 0.281, 0.719},
    {0, 0.2966667, 0.7033333},
    {0, 0.3125, 0.6875},
    {0, 0.3304, 0.6696},
    {0, 0.3483333, 0.6516667},
    {0, 0.3654286, 0.6345714},
    {0, 0.382, 0.618},
    {0, 0.3975556, 0.6024444},
    {0, 0.4136, 0.5864},
    {0, 0.4305455, 0.5694545},
    {0, 0.4476667, 0.5523333},
    {0, 0.4643077, 0.5356923},
    {0, 0.4807143, 0.5192857},
    {0, 0.4973333, 0.5026667},
    {0, 0.514625, 0.485375},
    {0, 0.5318824, 0.4681176},
    {0, 0.549, 0.451},
    {0, 0.5661053, 0.4338947},
    {0, 0.583, 0.417},
    {0, 0.5999048, 0.4000952},
    {0.0002727273, 0.6162727, 0.3834545},
    {0.001130435, 0.6311304, 0.3677391},
    {0.002083333, 0.6450833, 0.3528333},
    {0.00368, 0.6576, 0.33872},
}};

double round4(double v) { return std::round(v * 1.0e4) / 1.0e4; }

// The Easter value of period p of a year before any mean: the window of w
// days (holknd c) against the days [d1, d2] of the period; lp says whether
// the year is a leap year (cal::leap) and e is the day of the year of its
// Easter Sunday (cal::easter), both found once a year by the callers.
double easter_raw(bool lp, int p, int sp, int w, int c, int e) {
  const bool monthly = sp == 12;
  const int d1 = monthly ? cal::mstart_of(lp, p) : cal::qstart_of(lp, p);
  const int d2 = d1 + (monthly ? cal::mdays_of(lp, p) : cal::qdays_of(lp, p)) - 1;
  const int w1 = w > 0 ? e - w + c : e - c;
  const int w2 = w > 0 ? e + c - 1 : e - c;
  const int n = cal::overlap(w1, w2, d1, d2);
  if (c == 0) return n == 0 ? 0.0 : w > 0 ? static_cast<double>(n) / w : n;
  const bool second = monthly ? p == 4 : p == 2;
  if (n == 0) return second ? -1.0 : 0.0;
  return eastpr(w, n, monthly ? p == 3 : p == 1, d2 >= e);
}

// The value of a row: the raw value less the mean, and the stock form.
double easter_value(bool lp, int p, int sp, int w, int c, int e, bool lmean, const double* means,
                    bool lstock) {
  const bool monthly = sp == 12;
  auto base = [&](int q) {
    double v = easter_raw(lp, q, sp, w, c, e);
    if (c == 0 && lmean) v -= means[q];
    return v;
  };
  if (lstock) {
    if (monthly && p == 4) return 0.0;
    if (!monthly && p == 2) return 0.0;
    // March adds what February holds; a March in the first row takes
    // February's value computed the same way.
    if (monthly && p == 3) return base(3) + base(2);
  }
  return base(p);
}

}  // namespace

double eastpr(int w, int n, bool lfirst, bool lhas) {
  // A window of no length is the single day of the holiday.
  const double len = w > 0 ? w : 1.0;
  if (lfirst) return (n == w || lhas) ? 1.0 : n / len;
  return n == w ? 0.0 : (n - w) / len;
}

void easmn(const Date& begdate, int nrows, int sp, int w, bool leasmn, double* means, bool lstock) {
  const bool monthly = sp == 12;
  for (int p = 1; p <= sp; ++p) means[p] = 0.0;
  if (leasmn && w >= 0 && w <= 25) {
    const auto& t = kEasMeans[static_cast<std::size_t>(w)];
    if (monthly) {
      means[2] = t[0];
      means[3] = t[1];
      means[4] = t[2];
    } else {
      means[1] = t[0] + t[1];
      means[2] = t[2];
    }
    return;
  }
  // The calendar mean of each period over the whole years of the rows,
  // at most the first 29.
  const long long y1 = begdate.year;
  const long long last = begdate.year + (static_cast<long long>(begdate.period) - 1 + nrows - 1) / sp;
  long long ny = last - y1 + 1;
  if (ny > 29) ny = 29;
  if (ny < 1) ny = 1;
  double sum[13] = {};
  for (long long y = y1; y < y1 + ny; ++y) {
    const int e = cal::easter(y);
    const bool lp = cal::leap(y);
    for (int p = 1; p <= sp && p <= 12; ++p) {
      double v = easter_raw(lp, p, sp, w, 0, e);
      if (lstock) {
        if ((monthly && p == 4) || (!monthly && p == 2)) v = 0.0;
        else if (monthly && p == 3) v += easter_raw(lp, 2, sp, w, 0, e);
      }
      sum[p] += v;
    }
  }
  if (monthly) {
    for (int p = 2; p <= 4; ++p) means[p] = sum[p] / static_cast<double>(ny);
  } else {
    for (int p = 1; p <= 2; ++p) means[p] = sum[p] / static_cast<double>(ny);
  }
}

void mkeasr(const Date& begdate, int nrows, int ldx, int sp, int icol, int w, int holknd, double* x,
            bool lmean, const double* means, bool lstock) {
  long long y = begdate.year;
  int p = begdate.period;
  long long ey = y - 1;  // the year e and lp belong to
  int e = 0;
  bool lp = false;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, sp)) {
    if (y != ey) {
      ey = y;
      e = cal::easter(y);
      lp = cal::leap(y);
    }
    x[static_cast<long long>(i - 1) * ldx + icol] =
        easter_value(lp, p, sp, w, holknd, e, lmean, means, lstock);
  }
}

void mklabr(const Date& begdate, int nrows, int ldx, int icol, int w, double* x, bool lmean) {
  double sep = 0.0;
  for (int k = 0; k <= 6; ++k) sep += static_cast<double>(k < w ? k : w) / w;
  sep = round4(sep / 7.0);
  const double aug = round4(1.0 - sep);
  long long y = begdate.year;
  int p = begdate.period;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, 12)) {
    const int l = cal::labor(y);
    const int d1 = cal::mstart(y, p), d2 = d1 + cal::mdays(y, p) - 1;
    double v = static_cast<double>(cal::overlap(l - w, l - 1, d1, d2)) / w;
    if (lmean && p == 8) v -= aug;
    if (lmean && p == 9) v -= sep;
    x[static_cast<long long>(i - 1) * ldx + icol] = v;
  }
}

void mkthkr(const Date& begdate, int nrows, int ldx, int icol, int w, double* x, bool lmean) {
  // The long-run November share over Thanksgiving on November 22 .. 28
  // (the window's length does not depend on the year's leap day).
  double nov = 0.0;
  for (int d = 22; d <= 28; ++d) {
    const int start = d - w;  // day of November the window starts on
    const int len = 30 - start + 1 + 24;
    int innov = 30 - start + 1;
    if (innov > len) innov = len;
    if (innov < 0) innov = 0;
    nov += static_cast<double>(innov) / len;
  }
  nov = round4(nov / 7.0);
  const double dec = round4(1.0 - nov);
  long long y = begdate.year;
  int p = begdate.period;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, 12)) {
    const int t = cal::thanks(y);
    const int dec24 = cal::leap(y) ? 359 : 358;
    const int d1 = cal::mstart(y, p), d2 = d1 + cal::mdays(y, p) - 1;
    double v = static_cast<double>(cal::overlap(t - w, dec24, d1, d2)) / (dec24 - (t - w) + 1);
    if (lmean && p == 11) v -= nov;
    if (lmean && p == 12) v -= dec;
    x[static_cast<long long>(i - 1) * ldx + icol] = v;
  }
}

}  // namespace hv
