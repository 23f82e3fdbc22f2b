/*
** The model tables of a revision history: R 7 (likelihoods), R 9 (the
** signal-extraction module's models), R 9.A (ARMA coefficients) and R 9.B
** (trading-day coefficients), and prhmdl, which runs them with the
** forecast-error history in their order (contracts in revtbl.h).
**
** Row t is the run ending at hbeg + t - 1, dated start + t - 1 periods.
** Heading and save lines are made whole as texts, so that any number of
** coefficients keeps its columns (a label is cut at its column's width).
*/
#include <algorithm>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/armops.h"
#include "results/savlin.h"
#include "stability/hstreg.h"
#include "stability/revtbl.h"

namespace hv {

namespace {

// Prints and saves per-run results of a revision history as tables with one row for each run.
// prhmdl works out the date of the last run for the headings, then calls the table writers one
// after another, going on only while runctl.errflg is clear. Each writer reads its print and save
// switches from tblflg under its own table number and walks rows 1 to nruns(), getting each date
// through row_date or addate. The writers return nothing, so a failure reaches the caller only
// through the shared run state.
constexpr int TBLLKH = 261, TBLFCE = 262, TBLSMH = 264, TBLAMH = 266, TBLTDH = 267;

// The runs of the history.
int nruns() { return hstopt.hend - hstopt.hbeg + 1; }

// The date and label of row t; false (run ended) when either fails.
bool row_date(const Date& date, int sp, int t, Date& d, std::string& lbl) {
  // Row 1 is the start date itself: with a monthly start of period 11 of 2019, row 3 is two
  // periods on, period 1 of 2020.
  if (!addate(date, sp, t - 1, d)) {
    abend();
    return false;
  }
  return rvdlbl(d, sp, lbl);
}

// text cut to w characters and right-justified in w.
std::string rjust(std::string_view text, int w) {
  // Text longer than w keeps its first w characters and gets no padding, so the subtraction below
  // cannot wrap. "AR" in a width of 5 gets three blanks in front.
  const auto uw = static_cast<std::size_t>(w);
  std::string_view t = text.substr(0, std::min(text.size(), uw));
  std::string s(uw - t.size(), ' ');
  s += t;
  return s;
}

// Makes the rule under n value columns of a save file. Each column brings its own leading tab, so
// the caller puts the six dashes of the date column first, and n = 0 adds nothing.
std::string dashes(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += spchar.tabch;
    s.append(23, '-');
  }
  return s;
}

}  // namespace

// lkhll and lkhaic are read from index 1, one entry for each run. Printing and saving are
// independent: a row of the file is formed when either lsav or lgraf asks for it, whether or not
// the table is printed.
void prtlkh(const double* lkhll, const double* lkhaic, const Date& date, const Date& e, int sp,
            bool lgraf) {
  const int o = iounit.outunt;
  const bool lprt = tblflg.prttab[TBLLKH];
  const bool lsav = tblflg.savtab[TBLLKH];
  Rvfile sf;
  if (!sf.open(TBLLKH, lsav, lgraf)) return;
  const char tc = spchar.tabch;
  sf.put(std::string("date") + tc + "Log_Likelihood" + tc + "AICC");
  sf.put("------" + dashes(2));
  std::string line, lbl;
  for (int t = 1; t <= nruns(); ++t) {
    Date d;
    // row_date has already ended the run when it gives false, so a plain return is enough.
    if (!row_date(date, sp, t, d, lbl)) return;
    if (lprt) {
      // A new page with its headings comes before rows 1, 49, 97 and so on.
      if ((t - 1) % 48 == 0) {
        rvpage();
        wrtfmt(o, "(' R 7.  Likelihood statistics from estimating ',                  'regARIMA model over spans with',/,                               '       ending dates ',i2,':',i4,' to ',i2,':',i4,//)",
               date.period, date.year, e.period, e.year);
        wrtfmt(o, "(3x,'Span End',9x,'Log Likelihood',15x,'AICC',/,                   3x,'--------',9x,'--------------',15x,'----')");
      }
      wrtfmt(o, "(3x,a,5x,2(3x,f15.3))", lbl, lkhll[t], lkhaic[t]);
    }
    if (lsav || lgraf) {
      line.clear();
      // The saved date is one number, year times 100 plus period: period 3 of 2020 becomes 202003.
      addint(line, d.year * 100 + d.period);
      line += tc;
      addnum(line, lkhll[t]);
      line += tc;
      addnum(line, lkhaic[t]);
      // Tested before the line goes out, so that a row whose numbers could not all be formed is
      // not written.
      if (runctl.errflg) return;
      sf.put(line);
    }
  }
  sf.close();
}

// Unlike the other tables here, the saved rows carry the printed date label and not the
// year-and-period number.
void prtsmh(const Vrnmdl* mdl, const Date& date, const Date& e, int sp) {
  const int o = iounit.outunt;
  const bool lprt = tblflg.prttab[TBLSMH];
  const bool lsav = tblflg.savtab[TBLSMH];
  if (!lprt && !lsav) return;
  int su = 0;
  if (lsav) {
    if (!rvopen(TBLSMH, false, su)) return;
    putlin(su, std::string("date") + spchar.tabch + "VORNE_Model");
    putlin(su, "------" + dashes(1));
  }
  std::string lbl, text;
  for (int t = 1; t <= nruns(); ++t) {
    Date d;
    if (!row_date(date, sp, t, d, lbl)) return;
    if (lprt && (t - 1) % 48 == 0) {
      rvpage();
      wrtfmt(o, "(' R 9.  VORNE ARIMA model used for spans with',/,                 '       ending dates ',i2,':',i4,' to ',i2,':',i4,//)",
             date.period, date.year, e.period, e.year);
      wrtfmt(o, "(3x,'Span End',9x,'ARIMA Model',/,                                 3x,'--------',9x,'-----------')");
    }
    const Vrnmdl& m = mdl[t];
    // NOTSET in p marks a run without a model. text then still holds the model of an earlier row,
    // so both outputs below must test none before using it.
    const bool none = m.p == NOTSET;
    if (!none) {
      int n = 0;
      mdlstr(m.p, m.d, m.q, m.bp, m.bd, m.bq, text, n);
      // Cuts text to the length mdlstr gave. The lower bound keeps a negative n from turning into
      // a huge size.
      text.resize(static_cast<std::size_t>(std::clamp(n, 0, 132)));
    }
    if (lprt) wrtfmt(o, "(3x,a,5x,a)", lbl, none ? std::string("no model") : text);
    if (lsav) putlin(su, lbl + spchar.tabch + (none ? std::string("none") : text));
  }
  if (lsav) fclose(su);
}

void prtamh(const Armlbl& lbl, int ncoef, const Date& date, const Date& e, int sp) {
  const int o = iounit.outunt;
  const bool lprt = tblflg.prttab[TBLAMH];
  const bool lsav = tblflg.savtab[TBLAMH];
  if (!lprt && !lsav) return;
  // Coefficients are numbered from 1 to ncoef, both in the labels and in each run's row of
  // armhst.cof. With ncoef = 0 only the dates are left.
  assert(ncoef >= 0 && ncoef <= PLAG);
  // Gives a view into lbl, not a copy. The length is raised to 0 before the cast and held to the
  // string's size, so a negative one gives an empty name.
  auto name = [&lbl](int k) {
    const auto kk = static_cast<std::size_t>(k);
    return std::string_view(lbl.lbl[kk]).substr(
        0, std::min(lbl.lbl[kk].size(), static_cast<std::size_t>(std::max(lbl.len[kk], 0))));
  };
  const char tc = spchar.tabch;
  int su = 0;
  if (lsav) {
    if (!rvopen(TBLAMH, false, su)) return;
    std::string head = "date";
    // The save file has the names in full; only the printed heading cuts them to 25 characters.
    for (int k = 1; k <= ncoef; ++k) {
      head += tc;
      head += name(k);
    }
    putlin(su, head);
    putlin(su, "------" + dashes(ncoef));
  }
  std::string head = "  Span End", dash = "  --------";
  for (int k = 1; k <= ncoef; ++k) {
    // Three blanks and 25 characters make 28 columns, the same as the 10x,f18.6 of each value
    // below. Change the two together or the columns drift.
    head += "   " + rjust(name(k), 25);
    dash += "   " + std::string(25, '-');
  }
  std::string dl, line;
  for (int t = 1; t <= nruns(); ++t) {
    Date d;
    if (!row_date(date, sp, t, d, dl)) return;
    const auto& cof = armhst.cof[static_cast<std::size_t>(t)];
    if (lprt) {
      if ((t - 1) % 48 == 0) {
        rvpage();
        wrtfmt(o, "(' R 9.A ARIMA model coefficients used for spans with',/,          '       ending dates ',i2,':',i4,' to ',i2,':',i4,//)",
               date.period, date.year, e.period, e.year);
        wrtfmt(o, "(a)", head);
        wrtfmt(o, "(a)", dash);
      }
      line = "  " + dl;
      for (int k = 1; k <= ncoef; ++k) line += fmtstr("(10x,f18.6)", cof[static_cast<std::size_t>(k)]);
      wrtfmt(o, "(a)", line);
    }
    if (lsav) {
      line.clear();
      addint(line, d.year * 100 + d.period);
      for (int k = 1; k <= ncoef; ++k) {
        line += tc;
        addnum(line, cof[static_cast<std::size_t>(k)]);
      }
      if (runctl.errflg) return;
      putlin(su, line);
    }
  }
  if (lsav) fclose(su);
}

// Prints one table for each group, but saves all groups side by side in a single file. The
// coefficients are numbered straight through the groups, so the group counts must add up to ncof
// for the saved heading to match its values.
void prttdh(const Tdlbl& lbl, const Date& date, const Date& e, int sp) {
  const int o = iounit.outunt;
  const bool lprt = tblflg.prttab[TBLTDH];
  const bool lsav = tblflg.savtab[TBLTDH];
  if (!lprt && !lsav) return;
  assert(lbl.ngrp >= 0 && lbl.ngrp <= PB && lbl.ncof >= 0 && lbl.ncof <= PTDH);
  auto cut = [](const std::string& s, int n) {
    return std::string_view(s).substr(0, std::min(s.size(), static_cast<std::size_t>(std::max(n, 0))));
  };
  auto gname = [&](int g) {
    const auto gg = static_cast<std::size_t>(g);
    return cut(lbl.gname[gg], lbl.glen[gg]);
  };
  auto cname = [&](int i) {
    const auto ii = static_cast<std::size_t>(i);
    return cut(lbl.lbl[ii], lbl.len[ii]);
  };
  auto count = [&](int g) { return lbl.gcnt[static_cast<std::size_t>(g)]; };
  const char tc = spchar.tabch;
  const int n = nruns();

  if (lprt) {
    // With groups of 6 and 1 coefficients, the first table takes entries 1 to 6 and the second
    // starts at 7.
    int first = 1;  // the group's first entry
    for (int g = 1; g <= lbl.ngrp; ++g) {
      const int nc = count(g);
      std::string head = "  Span End", dash = "  --------";
      for (int i = first; i < first + nc; ++i) {
        // Three blanks and 17 characters match the 20 columns of the 5x,f15.6 used for the values.
        head += "   " + rjust(cname(i), 17);
        dash += "   " + std::string(17, '-');
      }
      // Takes g, head and dash by reference, so it must be called after the loop above has
      // completed both lines.
      auto heading = [&] {
        rvpage();
        wrtfmt(o, "(' R 9.B regARIMA trading day coefficients used for ',             'spans with',/,                                                   '       ending dates ',i2,':',i4,' to ',i2,':',i4,/)",
               date.period, date.year, e.period, e.year);
        wrtfmt(o, "(/,5x,'Group ',i2,' : ',a,/)", g, gname(g));
        wrtfmt(o, "(a)", head);
        wrtfmt(o, "(a)", dash);
      };
      heading();
      std::string dl, line;
      for (int t = 1; t <= n; ++t) {
        // The first heading is already out, hence t > 1; the next ones come before rows 46 and 91.
        if (t > 1 && (t - 1) % 45 == 0) heading();
        Date d;
        if (!row_date(date, sp, t, d, dl)) return;
        const auto& cof = tdhst.cof[static_cast<std::size_t>(t)];
        line = "  " + dl;
        for (int i = first; i < first + nc; ++i)
          line += fmtstr("( 5x,f15.6)", cof[static_cast<std::size_t>(i)]);
        wrtfmt(o, "(a)", line);
      }
      first += nc;
    }
  }

  if (lsav) {
    int su = 0;
    if (!rvopen(TBLTDH, false, su)) return;
    std::string head = "Span End";
    int first = 1;
    for (int g = 1; g <= lbl.ngrp; ++g) {
      for (int i = first; i < first + count(g); ++i) {
        head += tc;
        // The group name goes in front, so that equal coefficient names in two groups stay apart.
        head += gname(g);
        head += '.';
        head += cname(i);
      }
      first += count(g);
    }
    putlin(su, head);
    putlin(su, "------" + dashes(lbl.ncof));
    std::string line;
    for (int t = 1; t <= n; ++t) {
      Date d;
      // No label is needed here, so the date is formed directly and a failure has to end the run
      // itself.
      if (!addate(date, sp, t - 1, d)) {
        abend();
        return;
      }
      line.clear();
      addint(line, d.year * 100 + d.period);
      const auto& cof = tdhst.cof[static_cast<std::size_t>(t)];
      for (int i = 1; i <= lbl.ncof; ++i) {
        line += tc;
        addnum(line, cof[static_cast<std::size_t>(i)]);
      }
      if (runctl.errflg) return;
      putlin(su, line);
    }
    fclose(su);
  }
}

void prhmdl(const double* lkhll, const double* lkhaic, const Vrnmdl* mdl, const Armlbl& albl,
            const Tdlbl& tlbl, bool lvorne, bool lgraf, int dglvl) {
  const Hstopt& h = hstopt;
  const int sp = sermap.speriod;
  Date e;
  // With ntbl = 24 the end date lies 23 periods after hstart, or 24 when the likelihood or
  // forecast-error history is on. The same date then serves every table called below, while the
  // number of rows comes from nruns().
  if (!addate(h.hstart, sp, h.ntbl - 1 + (h.hstaic || h.hstfc ? 1 : 0), e)) {
    abend();
    return;
  }
  if (h.hstaic) {
    prtlkh(lkhll, lkhaic, h.hstart, e, sp, lgraf);
    if (runctl.errflg) return;
  }
  if (h.hstfc) {
    // A series without a transformation has the power 1.
    double lam = trnopt.trnpow;
    // With trnfun 3 an unset power is passed on unchanged, together with trnfun.
    if (fpeq(lam, DNOTST) && trnopt.trnfun != 3) lam = 1.0;
    prfcrv(serarr.srsreg.data(), e, sp, lam, trnopt.trnfun, TBLFCE, LSWFCE, lgraf, dglvl);
    if (runctl.errflg) return;
  }
  if (lvorne) {
    prtsmh(mdl, h.hstart, e, sp);
    if (runctl.errflg) return;
  }
  if (h.hstarm) {
    prtamh(albl, h.ncoef, h.hstart, e, sp);
    if (runctl.errflg) return;
  }
  // Nothing follows this table, so errflg is left for the caller to test.
  if (h.hsttd) prttdh(tlbl, h.hstart, e, sp);
}

}  // namespace hv
