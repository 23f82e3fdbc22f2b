/*
** mntype: the month-type flag and the type-of-month set-up of the
** extended series (see calmon.h).
**
** A month's code is its first weekday w (1 Monday .. 7 Sunday) plus 0, 7,
** 14 or 21 for 30, 31, 28 and 29 days; a quarter's plus 0, 7, 14 or 21
** for 91 (second quarter), 92, 90 and 91 (a leap year's first quarter)
** days.
*/
#include <algorithm>
#include <cassert>

#include "core/dates.h"
#include "records/mastat.h"
#include "tessel/calmon.h"

namespace hv {

namespace {

int fdiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
int fmod7(int a) { return a - 7 * fdiv(a, 7); }

bool leapyr(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month-type flag (which trading-day factors the tables hold).
int mtflag_of(int tdgrp, int rgtdgr, int pretd, int preusr, int umcomb) {
  const bool irr = tdgrp > 0 && umcomb == 0;
  if (pretd == 1) return irr ? 3 : 2;
  if (rgtdgr >= 0) return irr ? (rgtdgr > 0 ? 3 : 1) : 0;
  // A user-defined trading-day regressor of the model: its factors count
  // when removed before the adjustment; the irregular regression's count
  // by themselves otherwise.
  if (preusr == 1) return irr ? 3 : 2;
  return irr ? 1 : 0;
}

}  // namespace

int mtwday(int y) {
  static constexpr int c[4] = {0, 2, 3, 4};
  const int g = fmod7(5 * fdiv(y, 4) + c[((y % 4) + 4) % 4] + fdiv(y - 1601, 400) -
                      fdiv(y - 1601, 100) - 2204);
  return g == 0 ? 7 : g;
}

void mntype(int sp, int tdgrp, const Date& xbeg, int first, int last, int rgtdgr, int xregst,
            int pretd, int preusr, int ptdsta, int umcomb) {
  Mntarr& m = mntarr;
  m.mtflag = mtflag_of(tdgrp, rgtdgr, pretd, preusr, umcomb);
  tdftbl = Tdftbl{};
  // Only what an earlier call wrote needs clearing: beyond it both are 0
  // (and an array nothing wrote keeps its pages untouched).
  if (m.mthi > 0) {
    std::fill_n(m.mlenc.begin(), m.mthi + 1, 0.0);
    std::fill_n(m.mlend.begin(), m.mthi + 1, 0.0);
    m.mthi = 0;
  }
  for (int i = 1; i <= NMTYPE; ++i) m.mtcode[static_cast<std::size_t>(i)] = 0;
  if (m.mtflag == 0 && xregst == 0 && ptdsta == 0) return;
  if (sp != 12 && sp != 4) return;
  assert(first >= 1 && last <= PLEN);
  static constexpr int omc[13] = {0, 0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
  static constexpr int oml[13] = {0, 0, 3, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
  static constexpr int oqc[5] = {0, 0, 6, 6, 0};
  static constexpr int oql[5] = {0, 0, 0, 0, 1};
  static constexpr int lm[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  static constexpr int lq[5] = {0, 90, 91, 92, 92};
  // The date of each position steps from that of the first, and the
  // year's leap day and first weekday are found once a year.
  Date d{};
  addate(xbeg, sp, 0, d);
  int y = d.year, p = d.period;
  bool lp = leapyr(y);
  int g = mtwday(y) % 7;  // Sunday 0
  for (int t = first; t <= last; ++t) {
    if (t > first && ++p > sp) {
      p = 1;
      ++y;
      lp = leapyr(y);
      g = mtwday(y) % 7;
    }
    int w = 0, len = 0;
    double lstar = 0.0;
    int code = 0;
    if (sp == 12) {
      w = (g + (lp ? oml[p] : omc[p])) % 7;
      if (w == 0) w = 7;
      len = lm[p] + (p == 2 && lp ? 1 : 0);
      lstar = p == 2 ? 28.25 : len;
      code = w + (len == 30 ? 0 : len == 31 ? 7 : len == 28 ? 14 : 21);
    } else {
      w = (g + (lp ? oql[p] : oqc[p])) % 7;
      if (w == 0) w = 7;
      len = lq[p] + (p == 1 && lp ? 1 : 0);
      lstar = p == 1 ? 90.25 : len;
      code = w + (p == 1 ? (lp ? 21 : 14) : len == 91 ? 0 : 7);
    }
    assert(code >= 1 && code <= NMTYPE);
    const auto k = static_cast<std::size_t>(t);
    m.mtcode[k] = code;
    m.mlen[k] = len;
    m.mlenc[k] = lstar;
    m.mlend[k] = len - lstar;
  }
  m.mthi = last;
  m.mtwhi = std::max(m.mtwhi, last);
  m.mlenm = sp == 12 ? 30.4375 : 91.25;
}

}  // namespace hv
