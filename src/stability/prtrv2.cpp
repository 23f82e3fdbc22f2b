/*
** prtrv2: the revisions of the seasonal factors (contract in revtbl.h).
** Row t (end point t = l - hbeg + 1, l = hbeg .. tblend - 1) revises the
** concurrent factor (column 0) and the projected factor (column 1) to the
** final one; every row has both.  The tables share the layout of the
** adjustment revisions and their block printer.
*/
#include <algorithm>
#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/caption.h"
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

// The log switches continue the run that prtrev indexes as LSWREV1 + kind - 1: kinds 1 to 5 take
// offsets 0 to 4, so the seasonal factors take 5 and 6.
constexpr int LSWSF = LSWREV1 + 5;   // aveabsrevsf
constexpr int LSWSFP = LSWREV1 + 6;  // aveabsrevsfproj

// The keys of one column under prefix ("r06.lag00." or "r06.proj.").
void keys(const Rvsum& s, int j, const char* prefix, int sp, int y1) {
  // Reads column j of the finished sums, so it has to run after rvtbs. The total and the five
  // hinge values are written unconditionally; a period or year average still holding DNOTST had no
  // revision and gets no key.
  const int u = iounit.udgunt;
  const auto jj = static_cast<std::size_t>(j);
  const std::string pre(prefix);
  wrtfmt(u, "(a,': ',E17.10)", pre + "aar.all", s.tot[jj]);
  for (int p = 1; p <= sp; ++p) {
    const double v = s.per[static_cast<std::size_t>(p)][jj];
    if (fpeq(v, DNOTST)) continue;
    // For prefix "r06.lag00." and period 3 the key reads r06.lag00.aar.p03.
    wrtfmt(u, "(a,a,': ',a,' ',E17.10)", pre, fmtstr("('aar.',a,i2.2)", "p", p), rvprnm(p, sp), v);
  }
  for (int y = 1; y <= s.ny; ++y) {
    const double v = s.yr[static_cast<std::size_t>(y)][jj];
    if (fpeq(v, DNOTST)) continue;
    // Year slots count from 1 while the value shows the calendar year: with y1 1990, slot 2 is
    // written as aar.y02 with 1991.
    wrtfmt(u, "(a,a,': ',i4,' ',E17.10)", pre, fmtstr("('aar.',a,i2.2)", "y", y), y1 + y - 1, v);
  }
  // Slot 0 is a filler, so that k = 1 .. 5 indexes the names and s.hng alike.
  static constexpr std::array<const char*, 6> HNG{"",          "hinge.min", "hinge.25p",
                                                  "hinge.med", "hinge.75p", "hinge.max"};
  for (int k = 1; k <= 5; ++k)
    wrtfmt(u, "(a,': ',E17.10)", pre + HNG[static_cast<std::size_t>(k)],
           s.hng[static_cast<std::size_t>(k)][jj]);
}

}  // namespace

// Computes the revisions into tab once; the printed tables, the log lines, the keys and the
// revision file then draw on tab or on the sums built from it. A failure reported by a helper ends
// the routine at once, so the outputs after it are not produced.
void prtrv2(const Rvser& sffin, const Rvser& sfcon, const Rvser& sfprj, const Date& date1, int t0,
            int dglvl, bool lgraf) {
  Hstopt& h = hstopt;
  const int sp = sermap.speriod;
  assert(sp >= 1 && sp <= 12);
  const int ntbl = h.ntbl;
  assert(ntbl >= 0 && ntbl < PHRUN);
  auto at = [](const Rvser& x, int t) { return x[static_cast<std::size_t>(t)]; };

  // 1. Percent or difference.
  const bool pct = adjopt.tslmod != 1;
  // The mode depends on tslmod alone; unlike prtrev, the values are not searched for ones that are
  // zero or negative. It is stored in hstopt as well as used here, so it has to be set before the
  // tables are printed.
  h.revpct = pct;
  if (dglvl > 0) wrtfmt(iounit.udgunt, "('r06.aarmode: ',a)", pct ? "percent" : "difference");

  const bool prt1 = tblflg.prttab[static_cast<std::size_t>(t0 + 1)];
  const bool prt2 = tblflg.prttab[static_cast<std::size_t>(t0 + 2)];
  const bool lsw0 = logsw[static_cast<std::size_t>(LSWSF)];
  const bool lsw1 = logsw[static_cast<std::size_t>(LSWSFP)];

  // 2. Headings.
  Rvhead h1, h2;
  h1.n = h2.n = 2;
  h1.e[0] = "Conc -";
  h1.e[1] = "Proj -";
  h2.e[0] = h2.e[1] = "Final ";

  // 3, 4. The revisions and their sums.
  std::array<Rvrow, PHRUN + 1> tab;
  Rvsum sum{};
  // The sums are gathered when the summary table, the keys or either log line will use them.
  const bool acc = prt1 || dglvl > 0 || lsw0 || lsw1;
  // The earlier estimate is the base: a final 52.5 against 50.0 gives 2.5 as a difference and 5.0
  // as a percent.
  auto rev = [pct](double v, double base) {
    const double d = v - base;
    return pct ? d / base * 100.0 : d;
  };
  // p and y follow the calendar of row t. With sp 12 and a start in period 11, rows 1, 2 and 3
  // fall in periods 11, 12 and 1, and y becomes 2 at row 3. The test t > 1 keeps the first row at
  // the starting period.
  int p = date1.period, y = 1;
  for (int t = 1; t <= ntbl; ++t) {
    if (t > 1 && ++p > sp) {
      p = 1;
      ++y;
    }
    assert(y <= PYRS);
    Rvrow& r = tab[static_cast<std::size_t>(t)];
    // Columns 0 and 1 are set next; the columns after them stay marked as missing.
    r.fill(DNOTST);
    r[0] = rev(at(sffin, t), at(sfcon, t));
    r[1] = rev(at(sffin, t), at(sfprj, t));
    if (acc) {
      rvacc(sum, p, y, 0, r[0]);
      rvacc(sum, p, y, 1, r[1]);
    }
  }
  // Bounds the loop over years in keys; it counts calendar years touched, not full years.
  sum.ny = y;

  // 5 to 7. Tables R 6 and R 6.S, the averages and hinges.
  rvtbs(tab.data(), ntbl, 1, sum, date1, sp, h1, h2, t0, dglvl > 0, acc);
  if (runctl.errflg) return;
  // 8. The log lines.
  if (lsw0)
    wrtfmt(iounit.logunt, "(' AveAbsRev of ',a,' : ',t40,f10.3)", "Seasonal", sum.tot[0]);
  if (lsw1)
    wrtfmt(iounit.logunt, "(' AveAbsRev of ',a,' : ',t40,f10.3)", "Projected Seasonal", sum.tot[1]);
  // 9. The keys.
  if (dglvl > 0) {
    // The keys and the log lines read sum after rvtbs has handled it; moving them before that call
    // would change what they report.
    keys(sum, 0, "r06.lag00.", sp, date1.year);
    keys(sum, 1, "r06.proj.", sp, date1.year);
  }
  // 10. Table R 6.A.
  if (prt2) {
    const int w = std::max(tblfmt.tbwid, 10);
    const std::array<Rvcell, PRVCOL + 1> ecells{
        {{1, w, 1}, {1, w, 1}, {1, w, 2}, {1, w, 1}, {1, w, 1}, {1, w, 2}}};
    Rvhead he, none;
    he.n = 6;
    he.e = {"Conc", "Final", "Revision", "Proj", "Final", "Revision", ""};
    std::array<Rvrow, PHRUN + 1> est;
    for (int t = 1; t <= ntbl; ++t) {
      const Rvrow& r = tab[static_cast<std::size_t>(t)];
      // The final factor appears twice so that each half reads as estimate, final, revision. The
      // seventh cell lies outside the six headed columns and is filled as missing.
      est[static_cast<std::size_t>(t)] = {at(sfcon, t), at(sffin, t), r[0],
                                          at(sfprj, t), at(sffin, t), r[1], DNOTST};
    }
    std::string title;
    if (!rvcapt(t0 + 2, title)) return;
    prtshd(title, date1, sp, ntbl, true);
    if (runctl.errflg) return;
    // The 5 is the index of the last column, counted from 0, and so matches the six headings.
    rvyblk(est.data(), ntbl, 5, date1, sp, he, none, ecells.data(), w, title);
    if (runctl.errflg) return;
  }

  const char tc = spchar.tabch;
  // 11. The revision save file.
  if (tblflg.savtab[static_cast<std::size_t>(t0)]) {
    int fh = 0;
    if (!rvopen(t0, false, fh)) return;
    std::string head = "date", dash = "----";
    for (const char* n : {"SF_revision", "PROJ_SF_revision"}) {
      head += tc;
      head += n;
      dash += tc;
      dash.append(23, '-');
    }
    putlin(fh, head);
    putlin(fh, dash);
    std::string line;
    for (int t = 1; t <= ntbl; ++t) {
      line.clear();
      if (!rvdcod(date1, sp, t, line)) return;
      for (int j = 0; j <= 1; ++j) {
        line += tc;
        addnum(line, tab[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)]);
      }
      // Tested before putlin, so a row with a number that could not be converted is not written.
      if (runctl.errflg) return;
      putlin(fh, line);
    }
    fclose(fh);
  }
  // 12. The estimates save file, and its copy for the graphics.
  const bool lsav = tblflg.savtab[static_cast<std::size_t>(t0 + 2)];
  if (!lsav && !lgraf) return;
  Rvfile ef;
  if (!ef.open(t0 + 2, lsav, lgraf)) return;
  std::string head = "date", dash = "----";
  // This order, concurrent, projected, final, differs from that of the parameters. The list of
  // series in the row loop below must keep the same order, or the values land under the wrong
  // names.
  for (const char* n : {"Conc_SF", "Proj_SF", "Final_SF"}) {
    head += tc;
    head += n;
    dash += tc;
    dash.append(23, '-');
  }
  ef.put(head);
  ef.put(dash);
  std::string line;
  for (int t = 1; t <= ntbl; ++t) {
    line.clear();
    if (!rvdcod(date1, sp, t, line)) return;
    for (const Rvser* x : {&sfcon, &sfprj, &sffin}) {
      line += tc;
      addnum(line, at(*x, t));
    }
    if (runctl.errflg) return;
    ef.put(line);
  }
  ef.close();
}

}  // namespace hv
