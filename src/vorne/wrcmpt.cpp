/*
** wrcmpt, wrcmpr: the component table file (see wrcmpt.h).  The columns
** are a fixed list of kinds; a call takes the kinds its flags select, in
** list order, and makes each row's values from the vectors of the call,
** so a header and its rows always agree and no call sees an earlier one.
*/
#include "vorne/wrcmpt.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/chkfin.h"
#include "platform/fmtio.h"
#include "vorne/sigex.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace hv {

namespace {

// The column kinds in the order of the file.
enum Tbk { KXO, KP, KRTP, KN, KRTSA, KRSA, KS, KCAL, KU, KC, KPA, KCY, KLTP, KER, KRG0, KRGSA, KSTP, KSTN, NTBK };

// Each kind's name with the blanks before it.
std::string_view tbname(int k, int hpcycle, int tdsw) {
  switch (k) {
    case KXO: return "              Series";
    case KP: return "          TrendCycle";
    case KRTP: return "  RealTimeTrendCycle";
    case KN: return "           SA Series";
    case KRTSA: return "  RealTime SA Series";
    case KRSA: return "       Y. Revised SA";
    case KS: return "            Seasonal";
    case KCAL: return "            Calendar";
    case KU: return "           Irregular";
    case KC: return tdsw != 0 ? "          finalTD" : "          Transitory";
    case KPA: return "           Preadjust";
    case KCY: return "               Cycle";
    case KLTP:
      return hpcycle == 1 ? "     LONG TERM TREND" : hpcycle == 2 ? "     SA series without BC" : "     Series without BC";
    case KER: return "             E-Resid";
    case KRG0: return "      Sep. REG Comp.";
    case KRGSA: return "    REG Comp. in SA";
    case KSTP: return "    Stoch TrendCycle";
    default: return "     Stoch. SASeries";
  }
}

// The selected kinds, in order; returns their number.
int tbsel(std::array<int, NTBK>& kinds, int hpcycle, int sp) {
  const auto& f = vrnstr.tabflg;
  auto on = [&](int pos) { return f[static_cast<std::size_t>(pos)] == 1; };
  const bool yrev = vrnpar.bcmark == 1 && (sp == 4 || sp == 12) && on(TFN);
  const bool cyc = hpcycle > 0;
  const std::array<bool, NTBK> sel{on(TFXO), on(TFP),  on(TFRTP), on(TFN),   on(TFRTSA),
                                   yrev,     on(TFS),  on(TFCAL), on(TFU),   on(TFC),
                                   on(TFPA), on(TFCY) && cyc, on(TFLTP) && cyc, on(TFER),
                                   on(TFRG0), on(TFRGSA), on(TFSTP), on(TFSTN)};
  int n = 0;
  for (int k = 0; k < NTBK; ++k)
    if (sel[static_cast<std::size_t>(k)]) kinds[static_cast<std::size_t>(n++)] = k;
  return n;
}

// The header: each name, trailing blanks dropped, right after the last
// non-blank character so far, then left-justified.
std::string tbhead(const std::array<int, NTBK>& kinds, int n, int hpcycle, int tdsw) {
  std::string h;
  for (int j = 0; j < n; ++j) h += tbname(kinds[static_cast<std::size_t>(j)], hpcycle, tdsw);
  h.resize(std::max<std::size_t>(h.size(), 1280), ' ');
  ljstr(h, static_cast<int>(h.size()));
  h.resize(static_cast<std::size_t>(trmlen(h, static_cast<int>(h.size()))));
  return h;
}

// The title line: the trimmed title in double quotes, with the note of
// the scaling before the closing quote.
void tbtitl(std::string_view title, int kunits) {
  const std::string t(title.substr(0, static_cast<std::size_t>(trmlen(title, static_cast<int>(title.size())))));
  if (kunits == 0) {
    wrtlst(VUTBS, "\"" + t + "\"");
  } else {
    wrtfmt(VUTBS, "(2A,2x,A,i3,2A)", "\"", t, "(Series in input file has been multiplied by 10**", 3 * kunits,
           ").", "\"");
  }
}

// The DATE line: "  DATE", 17 - H blanks (H the first word's length; at
// least one blank, so that a long first name stays apart), the header.
void tbdate(const std::string& head) {
  std::string w(20, ' ');
  getfld(w, 20, head, 1, static_cast<int>(head.size()));
  const int h = trmlen(w, 20);
  const std::string gap(static_cast<std::size_t>(std::max(17 - h, 1)), ' ');
  wrtfmt(VUTBS, "(2x,'DATE',A,A)", gap, head);
}

// One row: period, year and the values.
void tbrow(int period, int year, const std::array<double, NTBK>& v, int n) {
  FmtItems<NTBK + 2> it;
  it.integer(period);
  it.integer(year);
  for (int j = 0; j < n; ++j) it.real(v[static_cast<std::size_t>(j)]);
  wrtitm(VUTBS, "(I2,'-',I4,64(2X,G18.9))", it);
}

// A row is written only with finite values: otherwise the overflow ERROR
// names row k of n and the file ends before it (false).
bool finrow(const std::array<double, NTBK>& v, int n, int k, int nrows) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[static_cast<std::size_t>(j)])) {
      ovferr("component table file of the signal extraction", k, nrows);
      return false;
    }
  return true;
}

void tbnext(int& period, int& year, int sp) {
  if (++period > sp) {
    period = 1;
    ++year;
  }
}

}  // namespace

void wrcmpt(const Tbsin& in) {
  // A series the module failed on carries this mark in its description.
  if (in.nz == 1 && vrnstr.nyer + vrnstr.nper + vrnpar.mq == 0) {
    tbtitl(in.title, 0);
    wrtfmt(VUTBS, "(2x,'DATE',11x,A)", "Failed");
    wrtfmt(VUTBS, "(I2,'-',I4,64(6X,G18.9))", 0, 0, -1.0);
    return;
  }
  assert(in.first == 1 && in.nz >= 1 && in.nf >= 0 && in.nz + in.nf <= PVSER);
  assert(in.nrt >= 0 && in.nrt < in.nz);
  tbtitl(in.title, in.kunits);
  const bool fcst = in.fmode == 1;
  const int last = fcst ? in.nz + in.nf : in.nz;
  std::array<int, NTBK> kinds{};
  const int n = tbsel(kinds, in.hpcycle, in.sp);
  tbdate(tbhead(kinds, n, in.hpcycle, in.tdsw));
  const bool logs = in.lam == 0;
  const double pc = logs ? 100.0 : 1.0;
  const int cyend = fcst ? in.nz + in.nf / 2 : last;
  const int rt0 = in.nz - in.nrt;  // position of the first real-time value
  const double* g0 = vrnreg.row(VRSEP);
  const double* gsa = vrnreg.row(VROSA);
  int period = vrnstr.nper, year = vrnstr.nyer;
  std::array<double, NTBK> v{};
  for (int t = 1; t <= last; ++t) {
    for (int j = 0; j < n; ++j) {
      double x = 0.0;
      switch (kinds[static_cast<std::size_t>(j)]) {
        case KXO: x = fcst && logs ? std::exp(in.ser[t]) : in.ser[t]; break;
        case KP: x = in.tc[t]; break;
        case KRTP: x = t >= rt0 && t < in.nz ? in.rtp[t - rt0 + 1] : 0.0; break;
        case KN: x = in.sa[t]; break;
        case KRTSA: x = t >= rt0 && t < in.nz ? in.rtsa[t - rt0 + 1] : 0.0; break;
        case KRSA: x = in.rsa[t]; break;
        case KS: x = in.s[t]; break;
        case KCAL: x = in.cal[t] * pc; break;
        case KU: x = in.ir[t]; break;
        case KC: x = in.tr[t]; break;
        case KPA: x = fcst ? (logs ? 100.0 : 0.0) : in.pa[t]; break;
        case KCY: x = t <= cyend ? in.cy[t] : 0.0; break;
        case KLTP: x = t <= cyend ? in.ltp[t] : 0.0; break;
        case KER: {
          // The last residual falls on the last observation.
          const int r = in.nres - (in.nz - t);
          x = t <= in.nz && r >= 1 ? in.res[r] : 0.0;
          break;
        }
        case KRG0: x = g0[t] * pc; break;
        case KRGSA: x = gsa[t] * pc; break;
        case KSTP: x = in.stc[t]; break;
        default: x = in.ssa[t]; break;
      }
      v[static_cast<std::size_t>(j)] = x;
    }
    if (!finrow(v, n, t, last)) return;
    tbrow(period, year, v, n);
    tbnext(period, year, in.sp);
  }
}

void wrcmpr(const Tbsfc& in) {
  assert(in.first == 1 && in.last >= 0 && in.last <= PVFH && in.nz + in.last <= PVSER);
  std::array<int, NTBK> kinds{};
  const int n = tbsel(kinds, in.hpcycle, in.sp);
  const double pc = in.lam == 0 ? 100.0 : 1.0;
  const double* y = vrnreg.row(VRY);
  const double* g0 = vrnreg.row(VRSEP);
  const double* gsa = vrnreg.row(VROSA);
  int period = vrnstr.nper, year = vrnstr.nyer;
  for (int k = 1; k <= in.nz; ++k) tbnext(period, year, in.sp);
  std::array<double, NTBK> v{};
  for (int k = 1; k <= in.last; ++k) {
    const int t = in.nz + k;
    for (int j = 0; j < n; ++j) {
      double x = 0.0;
      switch (kinds[static_cast<std::size_t>(j)]) {
        case KXO: x = y[t]; break;
        case KP: x = in.tcw[k]; break;
        case KN: x = in.saw[k]; break;
        case KRSA: x = in.rsa[t]; break;
        case KS: x = in.sw[k]; break;
        case KCAL: x = in.cal[t] * pc; break;
        case KU: x = in.irw[k]; break;
        case KC: x = in.trw[k]; break;
        case KPA: x = in.pa[t]; break;
        case KCY: x = in.cy[t]; break;
        case KLTP: x = in.ltp[t]; break;
        case KRG0: x = g0[t] * pc; break;
        case KRGSA: x = gsa[t] * pc; break;
        case KSTP: x = in.stc[t]; break;
        case KSTN: x = in.ssa[t]; break;
        default: x = 0.0; break;  // real-time and residual columns
      }
      v[static_cast<std::size_t>(j)] = x;
    }
    if (!finrow(v, n, k, in.last)) return;
    tbrow(period, year, v, n);
    tbnext(period, year, in.sp);
  }
}

}  // namespace hv
