/*
** The module's year-by-period tables (prytbl, prtbyr): one row per year
** (per group of years for one to three periods a year), one column per
** period, every value of a table under one power-of-ten scale.
**
** Invariant: the stored start period vrnstr.nper is the same after a call
** as before it; nothing is read past x(nz) (prytbl) or x(nz + nf)
** (prtbyr).
*/
#include <cassert>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/chkfin.h"
#include "platform/fmtio.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

constexpr const char* MONTHS[] = {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ",
                                  "JUL ", "AUG ", "SEP ", "OCT ", "NOV ", "DEC "};
constexpr const char* ORDS[] = {"1ST ", "2ND ", "3RD ", "4TH ", "5TH ", "6TH ",
                                "7TH ", "8TH ", "9TH ", "10TH", "11TH"};

// Values per row.
int ncols(int mq) { return mq > 3 ? mq : mq == 3 ? 6 : 4; }

// The start period in use: 0 counts as 1, one above mq as mq.
int start_period(int per, int mq) { return per > mq ? mq : per == 0 ? 1 : per; }

// The scale factor of x(1..n) and its exponent line: factor 10^e for small
// values (the line shows -e), 10^-s for large ones (the line shows s).
double scale(const double* x, int n, int unit) {
  if (n < 1) return 1.0;
  bool pos = false;
  double lmax = -1e300;
  for (int i = 1; i <= n; ++i) {
    const double l = std::log10(std::fabs(x[i]) + 1e-10);
    pos = pos || l > 0.0;
    lmax = std::max(lmax, l);
  }
  if (!pos) {
    const double m = -lmax;
    if (m > 1.0) {
      const int e = static_cast<int>(std::min(m, 6.0));
      wrtfmt(unit, "(4X, 'X  10.0D',I2,/)", -e);
      return std::pow(10.0, e);
    }
  }
  // The largest of L1 and the positive logarithms is the largest of all
  // once one is positive, and L1 itself otherwise.
  const double c = pos ? lmax : std::log10(std::fabs(x[1]) + 1e-10);
  if (c > 4.0) {
    // A finite double's logarithm is below 309 (prytbl refuses the others).
    const int s = static_cast<int>(std::min(c, 400.0)) - 2;
    wrtfmt(unit, "(4X, 'X  10.0D',I2,/)", s);
    return std::pow(10.0, -s);
  }
  return 1.0;
}

void header(int mq, int unit) {
  if (mq == 12) {
    wrtfmt(unit, "(/,1x,'YEAR',2x,12(6x,a4)/)", MONTHS[0], MONTHS[1], MONTHS[2], MONTHS[3], MONTHS[4],
           MONTHS[5], MONTHS[6], MONTHS[7], MONTHS[8], MONTHS[9], MONTHS[10], MONTHS[11]);
  } else if (mq == 3) {
    wrtfmt(unit, "(/,3x,'YEAR',5x,6(6x,a4)/)", ORDS[0], ORDS[1], ORDS[2], ORDS[0], ORDS[1], ORDS[2]);
  } else if (mq == 2) {
    wrtfmt(unit, "(/,3x,'YEAR',5x,4(6x,a4)/)", ORDS[0], ORDS[1], ORDS[0], ORDS[1]);
  } else if (mq == 1) {
    wrtfmt(unit, "(/,3x,'YEAR',5x,4(6x,a4)/)", ORDS[0], ORDS[1], ORDS[2], ORDS[3]);
  } else {
    std::string t = "(/,1X,'YEAR',2X,";
    t += std::to_string(mq) + "(6X,A4))";
    std::string labs;
    for (int i = 0; i < mq; ++i) labs += ORDS[i];
    wrtfmt(unit, t, TxtArr{labs.data(), mq, 4});
  }
}

// One row: the year (or year range), b blanks, then the n values
// x(from..from+n-1) times f.
void row(int unit, bool grouped, int y1, int y2, int b, const double* x, int from, int n, double f) {
  double v[13];
  assert(n <= 12);
  for (int k = 0; k < n; ++k) v[k] = x[from + k] * f;
  std::string t = grouped ? "(1X,I4,'-',I4," : "(1X,I4,";
  t += std::to_string(b) + "X";
  if (n > 0) {
    t += ',';
    t += std::to_string(n);
    t += "(F10.3)";
  }
  t += ")";
  if (grouped) {
    wrtfmt(unit, t, y1, y2, arr(v, n));
  } else {
    wrtfmt(unit, t, y1, arr(v, n));
  }
}

// The observation rows of x(1..nz) from start period per; returns the year
// count after the last row.  With fcst the grouped year count leaves out
// the places of a last row past nz.
int obsrows(const double* x, int nz, int mq, int per, int y, double f, int unit, bool fcst) {
  const int nc = ncols(mq);
  const bool grouped = mq <= 3;
  const int ystep = nc / mq;
  for (int r = 1;; ++r) {
    const int first = r == 1 ? 1 : (r - 1) * nc - per + 2;
    const int last = std::min(r * nc - per + 1, nz);
    if (first > nz) break;
    const int b = r == 1 ? 10 * (per - 1) + 2 : 2;
    row(unit, grouped, y, y + ystep - 1, b, x, first, last - first + 1, f);
    if (!grouped) {
      ++y;
    } else {
      const int excess = std::max(r * nc - per + 1 - nz, 0);
      y += fcst ? ystep - excess / mq : ystep;
    }
    if (last >= nz) break;
  }
  return y;
}

}  // namespace

void prytbl(const double* x) {
  const int mq = vrnpar.mq, nz = vrnstr.nz, unit = vrnstr.prtunt;
  assert(mq >= 1 && mq <= 12);
  // A table is never printed with values that are not numbers.
  if (!chkfin(x, 1, nz, "series of a table of the signal extraction")) return;
  const int per = start_period(vrnstr.nper, mq);
  const double f = scale(x, nz, unit);
  header(mq, unit);
  obsrows(x, nz, mq, per, vrnstr.nyer, f, unit, false);
}

void prtbyr(const double* x, int nf) {
  const int mq = vrnpar.mq, nz = vrnstr.nz, unit = vrnstr.prtunt;
  assert(mq >= 1 && mq <= 12 && nf >= 0);
  const int per = start_period(vrnstr.nper, mq);
  const double f = scale(x, nz + nf, unit);
  header(mq, unit);
  int y = obsrows(x, nz, mq, per, vrnstr.nyer, f, unit, true);

  // The first forecast period, from the stored start period.
  const int g = (nz + vrnstr.nper - 1) % mq;
  int h = 1;
  if (g > 0) {
    h = g + 1;
    --y;
  }
  wrtfmt(unit, "(1X,'FORECAST : ')");
  if (nf == 0 && h == 1) return;
  const int nc = ncols(mq);
  const bool grouped = mq <= 3;
  const int ystep = nc / mq;
  const double* fx = x + nz;  // fx(k) is forecast k
  for (int r = 1;; ++r) {
    const int first = r == 1 ? 1 : (r - 1) * nc - h + 2;
    const int last = std::min(r * nc - h + 1, nf);
    const int b = r == 1 ? 10 * (h - 1) + 2 : 2;
    row(unit, grouped, y, y + ystep - 1, b, fx, first, std::max(last - first + 1, 0), f);
    y += grouped ? ystep : 1;
    if (last >= nf) break;
  }
}

}  // namespace hv
