/*
** prtrev: the revisions of the adjusted series, its changes, the indirect
** adjustment, the trend and its changes (contract in revtbl.h).
**
** Row t of the tables is history end point t = l - hbeg + 1 for the
** positions l = hbeg .. tblend - 1.  Column 0 revises the concurrent
** estimate to the final one; column k belongs to lag k: with target
** final it revises the estimate lag k periods later to the final one
** (available while a later run moved it: l < adjend - lag), with target
** concurrent the concurrent estimate to the one lag k periods later
** (l <= adjend - lag); with the one-year switch the last column revises
** the estimate one year later to the one two years later.
*/
#include <algorithm>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/serspn.h"
#include "results/savlin.h"
#include "stability/revtbl.h"

namespace hv {

namespace {

// What names a kind in the save files and the log.
struct Kindnm {
  const char* revnam;  // name of revision column 0
  const char* suffix;  // suffix of the estimates file's names
  const char* lognam;  // name in the log line
};
constexpr std::array<Kindnm, 6> KINDS{{{"", "", ""},
                                       {"SA_revision", "_SA", "Seasonal Adj."},
                                       {"CHNG_revision", "_CHNG", "Changes in Adj."},
                                       {"Ind_SA_revision", "_Ind_SA", "Ind. Seasonal Adj."},
                                       {"TRND_revision", "_TRND", "Trend"},
                                       {"CHNG_TRND_revision", "_CHNG_TRND", "Changes in Trend"}}};

using Rvtab = std::array<Rvrow, PHRUN + 1>;

void keys(int kind, const Rvsum& s, int ncol, int nlag, const int* lags, bool lyr, int sp,
          int y1) {
  const int u = iounit.udgunt;
  for (int j = 0; j <= ncol; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    std::string cname = "lag00";
    if (lyr && j == ncol)
      cname = "d2y1y";
    else if (j >= 1 && j <= nlag)
      cname = lags[j] < 100 ? fmtstr("('lag',i2.2)", lags[j]) : "lag" + std::to_string(lags[j]);
    wrtfmt(u, "('r0',i1,'.',a,'.',a,': ',E17.10)", kind, cname, "aar.all", s.tot[jj]);
    for (int p = 1; p <= sp; ++p) {
      const double v = s.per[static_cast<std::size_t>(p)][jj];
      if (fpeq(v, DNOTST)) continue;
      wrtfmt(u, "('r0',i1,'.',a,'.',a,': ',a,' ',E17.10)", kind, cname,
             fmtstr("('aar.',a,i2.2)", "p", p), rvprnm(p, sp), v);
    }
    for (int y = 1; y <= s.ny; ++y) {
      const double v = s.yr[static_cast<std::size_t>(y)][jj];
      if (fpeq(v, DNOTST)) continue;
      wrtfmt(u, "('r0',i1,'.',a,'.',a,': ',i4,' ',E17.10)", kind, cname,
             fmtstr("('aar.',a,i2.2)", "y", y), y1 + y - 1, v);
    }
    static constexpr std::array<const char*, 6> HNG{"",          "hinge.min", "hinge.25p",
                                                    "hinge.med", "hinge.75p", "hinge.max"};
    for (int k = 1; k <= 5; ++k)
      wrtfmt(u, "('r0',i1,'.',a,'.',a,': ',E17.10)", kind, cname, HNG[static_cast<std::size_t>(k)],
             s.hng[static_cast<std::size_t>(k)][jj]);
  }
}

}  // namespace

void prtrev(const Rvlag& later, const Rvser& conc, const Date& date1, int kind, int t0, int nlag,
            const int* lags, int dglvl, bool lgraf, bool lyr) {
  assert(kind >= 1 && kind <= 5 && nlag >= 0 && nlag <= NRVLAG);
  Hstopt& h = hstopt;
  const int sp = sermap.speriod;
  assert(sp >= 1 && sp <= 12);
  const int ntbl = h.ntbl;
  assert(ntbl >= 0 && ntbl < PHRUN);
  const bool target_conc = h.htargt == 1;
  const bool chng = kind == 2 || kind == 5;
  auto E = [&](int k, int t) {
    return later[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
  };
  auto c = [&](int t) { return conc[static_cast<std::size_t>(t)]; };

  // 1. Percent or difference.
  bool pct = !chng;
  if (pct && adjopt.tslmod == 1) {
    if (h.haddsa == 1) {
      pct = false;
    } else if (h.hbeg <= h.tblend) {
      for (int t = 1; t <= h.tblend - h.hbeg + 1; ++t)
        if (c(t) <= 0.0) {
          pct = false;
          break;
        }
    }
  }
  h.revpct = pct;
  if (dglvl > 0 && !chng)
    wrtfmt(iounit.udgunt, "('r',i2.2,'.aarmode: ',a)", kind, pct ? "percent" : "difference");

  const bool prt1 = tblflg.prttab[static_cast<std::size_t>(t0 + 1)];
  const bool prt2 = tblflg.prttab[static_cast<std::size_t>(t0 + 2)];
  const bool lsw = logsw[static_cast<std::size_t>(LSWREV1 + kind - 1)];
  const int ncol = nlag + (lyr ? 1 : 0);
  assert(ncol <= PRVCOL);
  const int lastc = lyr ? ncol : -1;  // the one-year column

  // 3. Column headings.
  Rvhead h1, h2;
  h1.n = h2.n = ncol + 1;
  h1.e[0] = "Conc -";
  h2.e[0] = "Final ";
  for (int k = 1; k <= nlag; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const std::string l = std::to_string(lags[k]);
    h1.e[kk] = target_conc ? "Conc -" : l + " later-";
    h2.e[kk] = target_conc ? l + " later " : "Final ";
  }
  if (lyr) {
    h1.e[static_cast<std::size_t>(lastc)] = std::to_string(sp) + " later-";
    h2.e[static_cast<std::size_t>(lastc)] = std::to_string(2 * sp) + " later ";
  }

  // 4, 5. The revisions and their sums.
  Rvtab tab;
  Rvsum sum{};
  const bool acc = prt1 || dglvl > 0 || lsw;
  auto rev = [pct](double v, double base) {
    const double d = v - base;
    return pct ? d / base * 100.0 : d;
  };
  int p = date1.period, y = 1;
  for (int l = h.hbeg; l <= h.tblend - 1; ++l) {
    const int t = l - h.hbeg + 1;
    if (t > 1 && ++p > sp) {
      p = 1;
      ++y;
    }
    assert(y <= PYRS);
    Rvrow& r = tab[static_cast<std::size_t>(t)];
    r.fill(DNOTST);
    r[0] = rev(E(0, t), c(t));
    double g = DNOTST;
    for (int k = 1; k <= nlag; ++k) {
      const int L = lags[k];
      const auto kk = static_cast<std::size_t>(k);
      if (target_conc) {
        if (l <= h.adjend - L) r[kk] = rev(E(k, t), c(t));
      } else if (l < h.adjend - L) {
        r[kk] = rev(E(0, t), E(k, t));
      }
      if (lyr && L == sp) g = E(k, t);
      if (lyr && L == 2 * sp && l < h.adjend - 2 * sp)
        r[static_cast<std::size_t>(lastc)] = rev(E(k, t), g);
    }
    if (acc)
      for (int j = 0; j <= ncol; ++j)
        if (!fpeq(r[static_cast<std::size_t>(j)], DNOTST)) rvacc(sum, p, y, j, r[static_cast<std::size_t>(j)]);
  }
  h.run = ntbl;
  sum.ny = y;

  // 6 to 10. Tables R n and R n.S, the averages and hinges.
  rvtbs(tab.data(), ntbl, ncol, sum, date1, sp, h1, h2, t0, dglvl > 0, acc);
  if (runctl.errflg) return;

  // 11. The log line.
  if (lsw)
    wrtfmt(iounit.logunt, "(' AveAbsRev of ',a,' : ',t40,f10.3)",
           KINDS[static_cast<std::size_t>(kind)].lognam, sum.tot[0]);

  // 12. The keys.
  if (dglvl > 0) keys(kind, sum, ncol, nlag, lags, lyr, sp, date1.year);

  // 13. Table R n.A, one part per lag.
  if (prt2) {
    const int w = std::max(tblfmt.tbwid, 10);
    const int d = chng ? 2 : 1;
    const std::array<Rvcell, PRVCOL + 1> ecells{{{1, w, d}, {1, w, d}, {1, w, 2}}};
    Rvhead he, none;
    he.n = 3;
    he.e[2] = "Revision";
    Rvtab est;
    for (int a = 0; a <= nlag; ++a) {
      const int L = a == 0 ? 0 : lags[a];
      he.e[0] = a == 0 || target_conc ? "Concurrent" : "Final";
      he.e[1] = a == 0 ? std::string("Final") : std::to_string(L) + " later";
      const int e = a == 0 ? h.tblend - 1 : std::min(h.tblend - 1, h.adjend - L - 1);
      const int nrow = std::max(0, e - h.hbeg + 1);
      for (int t = 1; t <= nrow; ++t) {
        Rvrow& r = est[static_cast<std::size_t>(t)];
        r.fill(DNOTST);
        r[0] = a == 0 || target_conc ? c(t) : E(0, t);
        r[1] = E(a, t);
        r[2] = tab[static_cast<std::size_t>(t)][static_cast<std::size_t>(a)];
      }
      std::string title;
      if (!rvcapt(t0 + 2, title)) return;
      prtshd(title, date1, sp, nrow, true);
      if (runctl.errflg) return;
      rvyblk(est.data(), nrow, 2, date1, sp, he, none, ecells.data(), w, title);
      if (runctl.errflg) return;
    }
  }

  const char tab_ch = spchar.tabch;
  const Kindnm& nm = KINDS[static_cast<std::size_t>(kind)];

  // 14. The revision save file.
  if (tblflg.savtab[static_cast<std::size_t>(t0)]) {
    int fh = 0;
    if (!rvopen(t0, false, fh)) return;
    const std::string base = std::string(nm.revnam, std::char_traits<char>::length(nm.revnam) - 5);
    std::string head = "date", dash = "----";
    for (int j = 0; j <= ncol; ++j) {
      head += tab_ch;
      if (j == 0)
        head += nm.revnam;
      else if (j == lastc)
        head += base + "(1yr-2yr)";
      else
        head += base + "(" + std::to_string(lags[j]) + ")";
      dash += tab_ch;
      dash.append(23, '-');
    }
    putlin(fh, head);
    putlin(fh, dash);
    std::string line;
    for (int t = 1; t <= ntbl; ++t) {
      h.run = t;
      line.clear();
      if (!rvdcod(date1, sp, t, line)) return;
      for (int j = 0; j <= ncol; ++j) {
        line += tab_ch;
        addnum(line, tab[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)]);
      }
      if (runctl.errflg) return;
      putlin(fh, line);
    }
    h.run = ntbl;
    fclose(fh);
  }

  // 15. The estimates save file, and its copy for the graphics.
  const bool lsav = tblflg.savtab[static_cast<std::size_t>(t0 + 2)];
  if (!lsav && !lgraf) return;
  Rvfile ef;
  if (!ef.open(t0 + 2, lsav, lgraf)) return;
  std::string head = "date", dash = "----";
  auto name = [&](const std::string& n) {
    head += tab_ch;
    head += n;
    head += nm.suffix;
    dash += tab_ch;
    dash.append(23, '-');
  };
  name("Conc");
  name("Final");
  for (int k = 1; k <= nlag; ++k) {
    std::string n = "Conc(";
    addcnt(n, lags[k]);
    name(n + ")");
  }
  if (runctl.errflg) return;
  ef.put(head);
  ef.put(dash);
  // An estimate lag k later exists only where a run reached that far
  // (l <= adjend - lag); where none did it is saved as missing, not as
  // the empty cell of the store.
  std::string line;
  for (int t = 1; t <= ntbl; ++t) {
    const int l = h.hbeg + t - 1;
    line.clear();
    if (!rvdcod(date1, sp, t, line)) return;
    line += tab_ch;
    addnum(line, c(t));
    for (int k = 0; k <= nlag; ++k) {
      line += tab_ch;
      addnum(line, k == 0 || l <= h.adjend - lags[k] ? E(k, t) : DNOTST);
    }
    if (runctl.errflg) return;
    ef.put(line);
  }
  ef.close();
}

}  // namespace hv
