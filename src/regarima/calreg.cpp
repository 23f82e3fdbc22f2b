/*
** Calendar regressors of the regression matrix: trading day, length of
** period and leap year, fixed seasonal contrasts and trigonometric terms.
** Each writes only its own columns, row by row; unflagged rows get the
** neutral value.
*/
#include <cassert>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "records/rgmodel.h"
#include "regarima/calndr.h"
#include "regarima/regvar.h"
#include "regarima/rgmsg.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

constexpr int kPtr[13] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37};

// The weekday (Monday 1 .. Saturday 6) of a trading-day column by the
// first three letters of its name; 0 when none.
int day_of(std::string_view name) {
  if (name.size() < 3) return 0;
  return fndnam(false, "montuewedthufrisat", kPtr, 1, 6, name.substr(0, 3));
}

// The period of a seasonal-dummy column by its name: a month for monthly
// series, else the integer the name begins with; 0 when none.
int period_of(std::string_view name, int sp) {
  if (sp == 12)
    return name.size() >= 3
               ? fndnam(false, "janfebmaraprmayjunjulaugsepoctnov", kPtr, 1, 11, name.substr(0, 3))
               : 0;
  int p = 1;
  const int v = ctoi(name, p, static_cast<int>(name.size()));
  return p > 1 ? v : 0;
}

// The contrasts of a month of 28 + e days whose first day is weekday u
// (Sunday 0): the count of each weekday (Sunday first) less the count of
// Sundays, for every u and e.  The flow trading-day rows copy them.
struct Mcon {
  double v[7][4][7];
};
constexpr Mcon kMcon = [] {
  Mcon t{};
  for (int u = 0; u < 7; ++u)
    for (int e = 0; e < 4; ++e) {
      int c[7] = {4, 4, 4, 4, 4, 4, 4};
      for (int k = 0, d = u; k < e; ++k, d = d == 6 ? 0 : d + 1) ++c[d];
      for (int k = 0; k < 7; ++k) t.v[u][e][k] = c[k] - c[0];
    }
  return t;
}();

bool bad_range(int icol1, int icol2, int ldx) {
  if (icol1 >= 1 && icol1 <= icol2 && icol2 <= ldx - 1) return false;
  rgfail("(/,' Column error, 1<=begcol<=endcol<=    nb',/,26x,3I8)", icol1, icol2, ldx - 1);
  return true;
}

}  // namespace

// The weekday of the first day of a row is carried from the row before
// (the row starts as many days later as the row before has), and the
// contrasts of a row are made once as reals and copied to its columns
// (those of a monthly flow group looked up by the first weekday and the
// month's length: the counts of the days past the 28th were the most of
// a row's work).
void tdcount(const Date& begdate, int sp, int nrows, int ldx, int icol1, int icol2, int stkday,
             double* x, const bool* lflags, bool l1coef) {
  // The weekday of each column of a six-coefficient group.
  int wd[PB + 1] = {};
  if (!l1coef)
    for (int j = icol1; j <= icol2; ++j) {
      wd[j] = icol2 - icol1 > 4 ? j - icol1 + 1 : day_of(column_name(j));
      assert(wd[j] >= 0 && wd[j] <= 6);
    }
  const bool monthly = sp == 12;
  // Months and quarters follow one another without a gap; any other
  // period has its first weekday found afresh each row.
  const bool carry = monthly || sp == 4;
  long long y = begdate.year;
  int p = begdate.period;
  auto first_day = [&] { return monthly ? cal::weekday(y, p, 1) : cal::weekday(y, 3 * p - 2, 1); };
  int u = first_day();
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, sp)) {
    if (!carry) u = first_day();
    const int n = monthly ? cal::mdays(y, p) : cal::qdays(y, p);
    double* row = x + static_cast<long long>(i - 1) * ldx;
    if (!lflags[i]) {
      for (int j = icol1; j <= icol2; ++j) row[j] = 0.0;
    } else if (monthly && stkday <= 0 && !l1coef) {
      const double* dc = kMcon.v[u][n - 28];
      if (icol2 - icol1 == 5) {
        for (int k = 1; k <= 6; ++k) row[icol1 + k - 1] = dc[k];
      } else {
        for (int j = icol1; j <= icol2; ++j) row[j] = dc[wd[j]];
      }
    } else {
      int c[7];
      if (monthly) {
        if (stkday > 0) {
          for (int& v : c) v = 0;
          c[(u + (stkday < n ? stkday : n) - 1) % 7] = 1;
        } else {
          for (int& v : c) v = 4;
          for (int k = 0, d = u; k < n - 28; ++k, d = d == 6 ? 0 : d + 1) ++c[d];
        }
      } else {
        for (int& v : c) v = 13;
        if (n == 90) --c[(u + 6) % 7];
        if (n == 92) ++c[u];
      }
      if (!l1coef && icol2 - icol1 == 5) {
        // The full group: Monday to Saturday in their places.
        for (int k = 1; k <= 6; ++k) row[icol1 + k - 1] = c[k] - c[0];
      } else if (!l1coef) {
        // Column weekday 0 (a name of none) takes c(0) - c(0), the 0 it
        // is given.
        double dc[7];
        for (int k = 0; k < 7; ++k) dc[k] = c[k] - c[0];
        for (int j = icol1; j <= icol2; ++j) row[j] = dc[wd[j]];
      } else if (stkday <= 0) {
        row[icol1] = (c[1] + c[2] + c[3] + c[4] + c[5]) - 2.5 * (c[0] + c[6]);
      } else {
        row[icol1] = -0.6 * (c[1] - c[0]) - 0.2 * (c[2] - c[0]) + 0.2 * (c[3] - c[0]) +
                     0.6 * (c[4] - c[0]) + (c[5] - c[0]);
      }
    }
    u = (u + n) % 7;
  }
}

void lomreg(const Date& begdate, int sp, int nrows, int ldx, int icol, bool lday, bool l4yr,
            bool lratio, double* x, const bool* lflags) {
  const bool monthly = sp == 12;
  const double neutral = lratio ? 1.0 : 0.0;
  long long y = begdate.year;
  int p = begdate.period;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, sp)) {
    double& v = x[static_cast<long long>(i - 1) * ldx + icol];
    if (!lflags[i]) {
      v = neutral;
      continue;
    }
    if (lday && l4yr && !lratio) {
      static constexpr double jan[4] = {-0.375, 0.375, 0.125, -0.125};
      static constexpr double rest[4] = {0.375, 0.125, -0.125, -0.375};
      const int r = static_cast<int>(((y % 4) + 4) % 4);
      v = p == 1 ? jan[r] : rest[r];
    } else if (lday) {
      const double n = monthly ? cal::mdays(y, p) : cal::qdays(y, p);
      const double mean = monthly ? 30.4375 : 91.3125;
      v = lratio ? n / mean : n - mean;
    } else {
      const bool first = monthly ? p == 2 : p == 1;
      const bool lp = cal::leap(y);
      if (!first) {
        v = neutral;
      } else if (lratio) {
        v = monthly ? (lp ? 29.0 : 28.0) / 28.25 : (lp ? 91.0 : 90.0) / 90.25;
      } else {
        v = lp ? 0.75 : -0.25;
      }
    }
  }
}

void addsef(const Date& begdate, int nrows, int ldx, int icol1, int icol2, double* x,
            const bool* lflags) {
  if (bad_range(icol1, icol2, ldx)) return;
  const int sp = rgmdsc.sp;
  int per[PB + 1] = {};
  const bool full = icol2 - icol1 + 1 >= sp - 1;
  for (int j = icol1; j <= icol2; ++j)
    per[j] = full ? j - icol1 + 1 : period_of(column_name(j), sp);
  long long y = begdate.year;
  int p = begdate.period;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, sp)) {
    double* row = x + static_cast<long long>(i - 1) * ldx;
    for (int j = icol1; j <= icol2; ++j) row[j] = 0.0;
    if (!lflags[i]) continue;
    for (int j = icol1; j <= icol2; ++j) {
      if (p == sp) row[j] = -1.0;
      else if (per[j] == p) row[j] = 1.0;
    }
  }
}

void adsncs(const Date& begdate, int sp, int nrows, int ldx, std::string_view colchr,
            const int* colptr, int icol1, int icol2, double* x, const bool* lflags) {
  if (bad_range(icol1, icol2, ldx)) return;
  double omega[PB + 1] = {};
  bool sine[PB + 1] = {};
  for (int j = icol1; j <= icol2; ++j) {
    const int a = colptr[j - 1], b = colptr[j];
    const std::string_view name = colchr.substr(static_cast<std::size_t>(a - 1),
                                                static_cast<std::size_t>(b - a));
    sine[j] = name.substr(0, 3) == "sin";
    int ipos = 9;
    const int k = ctoi(name, ipos, static_cast<int>(name.size()));
    omega[j] = (6.28318530717958 / sp) * k;
  }
  long long y = begdate.year;
  int p = begdate.period;
  for (int i = 1; i <= nrows; ++i, cal::next(y, p, sp)) {
    double* row = x + static_cast<long long>(i - 1) * ldx;
    for (int j = icol1; j <= icol2; ++j) {
      if (!lflags[i]) {
        row[j] = 0.0;
      } else {
        const double t = omega[j] * (p - 1);
        row[j] = sine[j] ? std::sin(t) : std::cos(t);
      }
    }
  }
}

}  // namespace hv
