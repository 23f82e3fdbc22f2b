/*
** prtdtb and prttd: table F 4, the trading-day factors of the final
** adjustment by type of month (or quarter) from tdftbl: the day-of-week
** component for the regARIMA model and for the irregular-component
** regression and, outside additive adjustment, the leap-year factors.
**
** The factor sets are copied before printing: an entry not computed
** becomes 1e17 in the copy, which prints as a field of asterisks; tdftbl
** itself is left as it is.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

using Tdset = std::array<double, NMTYPE + 1>;

// The change-of-regime words of one source of trading-day factors.
struct Regime {
  int kind = 0;     // regime kind 0, 1 or 2
  Date date{};      // change date
  bool chg = false; // a change of regime
  bool full = false;  // a trading-day regressor for the whole span too
};

std::string date_label(const Date& d, int sp) {
  std::string s(10, ' ');
  int n = 0;
  datlbl(d, sp, s, n);
  return s.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

void heading(int u, const char* label, const Regime& r, bool second) {
  const int sp = sermap.speriod;
  if (!r.chg) {
    wrtfmt(u, "(//,6x,'Day of Week Component for ',a,' Trading Day ',             'Factors:',/)", label);
    return;
  }
  const bool before = second ? r.kind == 1 : (r.full || r.kind > 0);
  const std::string d = date_label(r.date, sp);
  if (runctl.errflg) return;
  if (before)
    wrtfmt(u, "(//,6x,'Day of Week Component for ',a,' Trading Day ',             'Factors (before ',a,'):',/)", label, d);
  else
    wrtfmt(u, "(//,6x,'Day of Week Component for ',a,' Trading Day ',             'Factors (starting ',a,'):',/)", label, d);
}

void rows(int u, const Tdset& s, const std::string& fmt, int sp, const std::string& per) {
  wrtfmt(u, "(39x,a,'s starting on:',/,21x,'Mon      Tue      Wed',             '      Thu      Fri      Sat      Sun')", per);
  auto row = [&](const char* lab, int c0) {
    const auto* v = s.data() + c0;
    wrtfmt(u, fmt, lab, v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  };
  if (sp == 12) {
    row("31-day months  ", 7);
    row("30-day months  ", 0);
    row("Leap year Feb. ", 21);
  } else {
    row("92-day quarters", 7);
    row("91-day quarters", 0);
    row("Leap year Q1   ", 21);
    row("Non-Leap Q1    ", 14);
  }
}

/*
** prttd: one day-of-week block: the first set under its heading and,
** across a change of regime, the second set under its own.
*/
void prttd(const Tdset& s1, const Tdset& s2, const char* label, const Regime& r,
           const std::string& fmt, int sp, const std::string& per) {
  const int u = iounit.outunt;
  heading(u, label, r, false);
  if (runctl.errflg) return;
  rows(u, s1, fmt, sp, per);
  const bool second = r.chg && (r.full || r.kind == 2);
  if (!second) return;
  Regime r2 = r;
  if (!r.full) r2.kind = 0;  // headed "starting"
  heading(u, label, r2, true);
  if (runctl.errflg) return;
  rows(u, s2, fmt, sp, per);
}

}  // namespace

void prtdtb(int kind) {
  const int u = iounit.outunt;
  const int sp = sermap.speriod;
  if (pgctl.pgflag) {
    wrtfmt(u, pgtext.pgfmt, pgctl.ffchar,
           std::string_view(pgtext.pgtitle).substr(0, static_cast<std::size_t>(pgtext.pttlen)),
           pgctl.pagen, std::string_view(pgtext.sername).substr(0, static_cast<std::size_t>(pgctl.snmlen)));
    ++pgctl.pagen;
  }
  const bool add = adjopt.tslmod == 1;
  if (add)
    wrtfmt(u, "(/,' F 4.  Additive Day of the Week Trading Day Component',        ' Factors')");
  else
    wrtfmt(u, "(/,' F 4.  Multiplicative Trading Day Component Factors:',         /,'       Day of Week and Leap Year Factors')");

  const Regime rg{priadj.tdrgkd, priadj.tdrgdt, priadj.tdrgm, priadj.tdpres};
  const Regime rx{};  // the irregular regression records no change of regime here
  Tdset a1 = tdftbl.tdfac, a2 = tdftbl.tdfac2, x1 = tdftbl.xtdfac, x2 = tdftbl.xtdfac2;
  const int c1 = sp == 12 ? 16 : 1;
  auto stars = [&](Tdset& s) {
    for (int c = c1; c <= NMTYPE; ++c)
      if (fpeq(s[static_cast<std::size_t>(c)], DNOTST)) s[static_cast<std::size_t>(c)] = 1e17;
  };
  if (kind == 1 || kind == 3) {
    stars(x1);
    if (rx.chg) stars(x2);
  }
  if (kind == 2 || kind == 3) {
    stars(a1);
    if (rg.chg) stars(a2);
  }
  const int nd = add ? std::clamp(serdsc.decpl, 0, 9) : 2;
  const std::string fmt = "(1x,a,7(1x,f8." + std::to_string(nd) + "))";
  const std::string per = ttlwrd.perwrd.substr(0, static_cast<std::size_t>(std::max(lentrm(ttlwrd.perwrd), 0)));
  if (kind == 2 || kind == 3) {
    prttd(a1, a2, "regARIMA", rg, fmt, sp, per);
    if (runctl.errflg) return;
  }
  if (kind == 1 || kind == 3) {
    prttd(x1, x2, "Irregular Component Regression", rx, fmt, sp, per);
    if (runctl.errflg) return;
  }
  if (add) return;

  // The leap-year block, with the regARIMA trading-day regressors' regime.
  const auto& p1 = tdftbl.tdlpf;
  const auto& p2 = tdftbl.tdlpf2;
  const bool l1set = !fpeq(p1[2], DNOTST), l2set = !fpeq(p2[2], DNOTST);
  const int adj = trnopt.pradj < 0 ? -trnopt.pradj : trnopt.pradj;
  if (kind == 2 && !priadj.tdlpyr && adj != 4 && !l1set) return;
  const bool m = sp == 12;
  const char* l31 = m ? "31-day months  " : "92-day quarters";
  const char* l30 = m ? "30-day months  " : "91-day quarters";
  const char* lly = m ? "Leap year Feb. " : "Leap year Q1   ";
  const char* lnl = m ? "Non-Leap Feb.  " : "Non-Leap Q1    ";
  const std::string head =
      "      Nonseasonal component of length of " + per + " effect (\"Leap Year\" factors):";
  const std::string blank(15, ' ');
  auto block = [&](const std::array<double, 3>& pr) {
    wrtfmt(u, "(2x,a15,f7.2,2x,a15)", l31, 100.0, blank);
    wrtfmt(u, "(2x,a15,f7.2,2x,a15)", l30, 100.0, blank);
    wrtfmt(u, "(2x,a15,f7.2,2x,a15)", lly, pr[1], blank);
    wrtfmt(u, "(2x,a15,f7.2,2x,a15)", lnl, pr[2], blank);
  };
  if (l1set) {
    if (!l2set) {
      wrtfmt(u, "(//,a,/)", head);
      block(p1);
      return;
    }
    const std::string d = date_label(rg.date, sp);
    if (runctl.errflg) return;
    const bool start = !rg.full && rg.kind < 1;
    wrtfmt(u, "(//,a,/,a,/)", head, "      " + std::string(start ? "starting " : "before ") + d);
    block(p1);
    wrtfmt(u, "(//,a,/,a,/)", head,
           "      " + std::string(rg.kind == 1 ? "before " : "starting ") + d);
    block(p2);
    return;
  }
  wrtfmt(u, "(//,a,/)", head);
  const double lq = m ? 29.0 / 28.25 : 91.0 / 90.25, nq = m ? 28.0 / 28.25 : 90.0 / 90.25;
  wrtfmt(u, "(2x,a15,f7.2,2x,a15)", l31, 100.0, blank);
  wrtfmt(u, "(2x,a15,f7.2,2x,a15)", l30, 100.0, blank);
  wrtfmt(u, "(2x,a15,f7.2,2x,a15)", lly, 100.0 * lq, m ? "100*(29/28.25) " : "100*(91/90.25) ");
  wrtfmt(u, "(2x,a15,f7.2,2x,a15)", lnl, 100.0 * nq, m ? "100*(28/28.25) " : "100*(90/90.25) ");
}

}  // namespace hv
