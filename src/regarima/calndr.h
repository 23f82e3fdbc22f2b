/*
** Calendar rules of the regressors: Gregorian leap years, month and
** quarter lengths, days of the year, weekdays (Sunday 0 .. Saturday 6)
** and the holiday dates, computed for any year (no table to run past).
*/
#pragma once

namespace hv::cal {

inline bool leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The same for a year whose leap day is known (lp: the year is a leap
// year), for the callers that find it once a year; lp matters only for
// February (mdays_of), the months after it (mstart_of) and the first
// quarter (qdays_of).
inline int mdays_of(bool lp, int m) {
  static constexpr int d[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && lp ? 29 : d[m];
}

// Day of the year of the first day of month m: the days of the months
// before it in a common year, one more after February of a leap year.
inline int mstart_of(bool lp, int m) {
  static constexpr int s[13] = {1, 1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  return s[m] + (m > 2 && lp ? 1 : 0);
}

inline int qdays_of(bool lp, int q) { return q == 1 ? (lp ? 91 : 90) : q == 2 ? 91 : 92; }

inline int qstart_of(bool lp, int q) { return q == 1 ? 1 : mstart_of(lp, 3 * q - 2); }

inline int mdays(long long y, int m) { return mdays_of(m == 2 && leap(y), m); }

inline int mstart(long long y, int m) { return mstart_of(m > 2 && leap(y), m); }

inline int qdays(long long y, int q) { return qdays_of(q == 1 && leap(y), q); }

inline int qstart(long long y, int q) { return q == 1 ? 1 : mstart(y, 3 * q - 2); }

// Days from 1970-01-01 to the date (proleptic Gregorian, any year).
inline long long civil(long long y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Weekday of a date: Sunday 0 .. Saturday 6 (1970-01-01 was a Thursday).
inline int weekday(long long y, int m, int d) {
  const long long w = (civil(y, m, d) + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

// Day of the year of Easter Sunday (anonymous Gregorian computus).
inline int easter(long long y) {
  // Every quantity below is at least 0 when the year is (the divisions
  // then truncate as they floor), so that such a year needs no
  // correction of the remainders' signs.
  const bool pos = y >= 0;
  auto mod = [pos](long long a, long long b) { return pos ? a % b : ((a % b) + b) % b; };
  auto div = [pos, &mod](long long a, long long b) { return pos ? a / b : (a - mod(a, b)) / b; };
  const long long a = mod(y, 19), b = div(y, 100), c = mod(y, 100);
  const long long d = div(b, 4), e = mod(b, 4), f = div(b + 8, 25), g = div(b - f + 1, 3);
  const long long h = mod(19 * a + b - d - g + 15, 30);
  const long long i = div(c, 4), k = mod(c, 4);
  const long long l = mod(32 + 2 * e + 2 * i - h - k, 7);
  const long long m = div(a + 11 * h + 22 * l, 451);
  const int month = static_cast<int>(div(h + l - 7 * m + 114, 31));
  const int day = static_cast<int>(mod(h + l - 7 * m + 114, 31)) + 1;
  return mstart(y, month) + day - 1;
}

// Day of the year of Labor Day (first Monday of September) and of
// Thanksgiving (fourth Thursday of November).
inline int labor(long long y) {
  const int u = weekday(y, 9, 1);
  return mstart(y, 9) + (8 - u) % 7;
}

inline int thanks(long long y) {
  const int u = weekday(y, 11, 1);
  return mstart(y, 11) + (4 - u + 7) % 7 + 21;
}

// Days of [a1, a2] within [b1, b2].
inline int overlap(int a1, int a2, int b1, int b2) {
  const int lo = a1 > b1 ? a1 : b1, hi = a2 < b2 ? a2 : b2;
  return hi >= lo ? hi - lo + 1 : 0;
}

// The row after (y, p) at sp periods a year.
inline void next(long long& y, int& p, int sp) {
  if (++p > sp) {
    p = 1;
    ++y;
  }
}

}  // namespace hv::cal
