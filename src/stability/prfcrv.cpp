/*
** prfcrv: the forecast-error history, tables R 8 and R 8.A (contract in
** revtbl.h).
**
** The r-th target is the position hbeg + fstep(1) + r - 1, end point t =
** fstep(1) + r.  Lead i has its first forecast at the target fstep(i) -
** fstep(1) + 1 and enters the sums there, so that its sum always holds the
** t - fstep(i) errors its mean square error divides by.  The leads are
** ascending, so the leads entered at a target are the first m.
*/
#include <cassert>
#include <cmath>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "results/savlin.h"
#include "stability/revtbl.h"

namespace hv {

namespace {

using Leads = std::array<double, NRVFS + 1>;

// Lead i's number in two digits, as the headings and save names write it.
std::string lead2(int lead) {
  std::string s;
  addcnt(s, lead);
  return s;
}

}  // namespace

void prfcrv(const double* y, const Date& de, int sp, double lam, int trnfun, int t0, int logkey,
            bool lgraf, int dglvl) {
  Hstopt& h = hstopt;
  const int nf = h.nfstep;
  if (nf < 1) return;
  assert(nf <= NRVFS);
  const int o = iounit.outunt;
  auto fstep = [&h](int i) { return h.hfstep[static_cast<std::size_t>(i)]; };
  const bool trans = h.htrnfc && !fpeq(lam, 1.0);
  const int pfirst = h.hbeg + fstep(1);
  const char tc = spchar.tabch;

  // The errors and forecast values of the leads entered at target r
  // (position p): their number m.
  Leads e{}, v{};
  auto errors = [&](int p, int r, int& m) {
    const int t = p - h.hbeg + 1;
    const double x = y[p];
    m = 0;
    for (int i = 1; i <= nf; ++i) {
      if (nf > 1 && r < fstep(i) - fstep(1) + 1) break;
      const double f = rvarr.fcsth[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
      double ee = 0.0, vv = f;
      if (!trans) {
        ee = x - f;
      } else if (fpeq(lam, 0.0)) {
        vv = std::log(f);
        ee = std::log(x) - vv;
      } else if (trnfun == 3) {
        vv = std::log(f / (1.0 - f));
        ee = std::log(x / (1.0 - x)) - vv;
      } else {
        auto g = [lam](double z) { return (std::pow(z, lam) - 1.0) / lam + lam * lam; };
        vv = g(f);
        ee = g(x) - vv;
      }
      e[static_cast<std::size_t>(i)] = ee;
      v[static_cast<std::size_t>(i)] = vv;
      m = i;
    }
  };

  // The two lines under each title: whether the model was re-estimated,
  // and the forecast dates.
  Date d0;
  if (!addate(h.hstart, sp, fstep(1), d0)) {
    abend();
    return;
  }
  std::string l0, le;
  if (!rvdlbl(d0, sp, l0) || !rvdlbl(de, sp, le)) return;
  auto dates_lines = [&] {
    wrtfmt(o, "(/,'       The regARIMA model ',a,' reestimated for ',               'each span.')",
           h.hfixmd ? "is not" : "is");
    wrtfmt(o, "(/,'       Forecast dates vary from ',a,' to ',a,'.',//)", l0, le);
  };

  // First pass: table R 8.
  {
    const bool lprt = tblflg.prttab[static_cast<std::size_t>(t0)];
    const bool lsav = tblflg.savtab[static_cast<std::size_t>(t0)];
    Rvfile sf;
    if (!sf.open(t0, lsav, lgraf)) return;
    std::string head = "date", dash = "------";
    for (int i = 1; i <= nf; ++i) {
      head += tc;
      head += "SumSqFcstError(" + lead2(fstep(i)) + ")";
      dash += tc;
      dash.append(22, '-');
    }
    if (runctl.errflg) return;
    sf.put(head);
    sf.put(dash);
    // The title and headings of a page of R 8 (r the first row on it).
    auto heading = [&](int r) {
      rvpage();
      wrtfmt(o, "(/,1x,a,'.  Evolving Sum of Squared Forecast Errors and',            ' evolving Mean Square Error',/,                                  '       of forecasts of the original data adjusted',              ' for any AO, LS, TC outliers',/,                                 '       or ramps at specified leads from the end of',             ' each data span.')",
             "R 8");
      if (r == 1) dates_lines();
      std::string h1 = " Date of ", h2 = " Forecast", h3 = " --------";
      for (int i = 1; i <= nf; ++i) {
        h1 += fmtstr("(18x,a,i2)", "Lead ", fstep(i));
        if (i < nf) h1.append(8, ' ');  // the trailing 8x of the last lead writes nothing
        h2 += fmtstr("(7x,a)", "SS Fct. Err.     Mean S.E.");
        h3 += fmtstr("(7x,a)", "------------     ---------");
      }
      wrtfmt(o, "(a)", h1);
      wrtfmt(o, "(a)", h2);
      wrtfmt(o, "(a)", h3);
    };
    // A first target past the end: the headings alone.
    if (lprt && pfirst > h.hend) heading(1);
    Leads s{}, mse{};
    std::string line;
    for (int p = pfirst; p <= h.hend; ++p) {
      const int r = p - pfirst + 1;
      const int t = p - h.hbeg + 1;
      h.run = t;
      int m = 0;
      errors(p, r, m);
      for (int i = 1; i <= m; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        s[ii] += e[ii] * e[ii];
        mse[ii] = s[ii] / (t - fstep(i));
      }
      Date d;
      if (!addate(d0, sp, r - 1, d)) {
        abend();
        return;
      }
      if (lprt) {
        if ((r - 1) % 48 == 0) heading(r);
        std::string lbl;
        if (!rvdlbl(d, sp, lbl)) return;
        std::string row = " " + lbl;
        for (int i = 1; i <= nf; ++i) {
          const auto ii = static_cast<std::size_t>(i);
          if (i <= m)
            row += fmtstr("(5x,e14.8,2x,e12.6)", s[ii], mse[ii]);
          else
            row += fmtstr("(5x,a,2x,a)", std::string(14, '*'), std::string(12, '*'));
        }
        wrtfmt(o, "(a)", row);
      }
      if (lsav || lgraf) {
        line.clear();
        addint(line, d.year * 100 + d.period);
        for (int i = 1; i <= nf; ++i) {
          line += tc;
          addnum(line, i <= m ? s[static_cast<std::size_t>(i)] : 0.0);
        }
        if (runctl.errflg) return;
        sf.put(line);
      }
      if (p == h.hend) {
        if (dglvl > 0) {
          const int u = iounit.udgunt;
          wrtfmt(u, "('transformfcst: ',a)", h.htrnfc ? "yes" : "no");
          FmtItems<NRVFS> it;
          for (int i = 1; i <= nf; ++i) it.integer(fstep(i));
          wrtitm(u, "('rvfcstlag: ',6i3)", it);
          wrtfmt(u, "('meanssfe:',6(2x,E17.10))", arr(mse.data() + 1, nf));
        }
        if (logsw[static_cast<std::size_t>(logkey)]) {
          const int lu = iounit.logunt;
          wrtfmt(lu, "(/,'  Average of Squared History Forecast Errors:')");
          for (int i = 1; i <= nf; ++i)
            wrtfmt(lu, "('     Lead ',i3,' forecasts : ',t40,E17.10)", fstep(i),
                   mse[static_cast<std::size_t>(i)]);
        }
      }
    }
    sf.close();
  }

  // Second pass: table R 8.A.
  const int t1 = t0 + 1;
  const bool lprt = tblflg.prttab[static_cast<std::size_t>(t1)];
  const bool lsav = tblflg.savtab[static_cast<std::size_t>(t1)];
  if (!lprt && !lsav && !lgraf) return;
  Rvfile sf;
  if (!sf.open(t1, lsav, lgraf)) return;
  std::string head = "date", dash = "------";
  for (int i = 1; i <= nf; ++i) {
    const std::string l = lead2(fstep(i));
    head += tc;
    head += trans ? "Trans(Forecast(" + l + "))" : "Forecast(" + l + ") ";
    head += tc;
    head += "FcstError(" + l + ")";
    dash += tc;
    dash.append(22, '-');
    dash += tc;
    dash.append(22, '-');
  }
  if (runctl.errflg) return;
  sf.put(head);
  sf.put(dash);
  std::string line;
  for (int p = pfirst; p <= h.hend; ++p) {
    const int r = p - pfirst + 1;
    h.run = p - h.hbeg + 1;
    int m = 0;
    errors(p, r, m);
    Date d;
    if (!addate(d0, sp, r - 1, d)) {
      abend();
      return;
    }
    if (lprt) {
      if ((r - 1) % 48 == 0) {
        rvpage();
        wrtfmt(o, "(/,1x,a,'.A  Forecasts of the outlier adjusted data ',               '(Table B1) at specified leads',/,                                '        from the end of each data span and ',                    'associated forecast errors.')",
               "R 8");
        dates_lines();
        std::string h1 = " Date of ", h2 = " Forecast", h3 = " --------";
        for (int i = 1; i <= nf; ++i) {
          h1 += fmtstr("(2x,2(9x,a,i2))", "Lead ", fstep(i), "Lead ", fstep(i));
          h2 += fmtstr("(7x,a)", trans ? " Trns(Fcst)     Fcst. Error" : "   Forecast     Fcst. Error");
          h3 += fmtstr("(7x,a)", "-----------     -----------");
        }
        wrtfmt(o, "(a)", h1);
        wrtfmt(o, "(a)", h2);
        wrtfmt(o, "(a)", h3);
      }
      std::string lbl;
      if (!rvdlbl(d, sp, lbl)) return;
      std::string row = " " + lbl;
      for (int i = 1; i <= nf; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        if (i <= m)
          row += fmtstr("(2x,2(3x,e13.7))", v[ii], e[ii]);
        else
          row += fmtstr("(2x,2(3x,a))", std::string(13, '*'), std::string(13, '*'));
      }
      wrtfmt(o, "(a)", row);
    }
    if (lsav || lgraf) {
      line.clear();
      addint(line, d.year * 100 + d.period);
      for (int i = 1; i <= nf; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        line += tc;
        addnum(line, i <= m ? v[ii] : 0.0);
        line += tc;
        addnum(line, i <= m ? e[ii] : 0.0);
      }
      if (runctl.errflg) return;
      sf.put(line);
    }
  }
  sf.close();
}

}  // namespace hv
