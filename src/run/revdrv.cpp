/*
** revdrv: the revision-history driver (contract in revdrv.h).
**
** Every run works on the full series arrays: only the last observation
** moves, so that a position of the history stores names the same period
** in every run.  Every run starts from the model snapshot rgmsto, which
** the set-up makes (held coefficients, outliers removed until a run
** reaches them) and which a run's changes to fixed flags retake.
**
** Invariants: auxpas is set only between the silencing of the runs and
** the driver's return; the diagnostics level and the timer are zero only
** while a run's sequence runs; an end point's index is within 1 .. PHRUN.
*/
#include "run/revdrv.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/lkstat.h"
#include "records/logsw.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/rvarr.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "results/svrvhd.h"
#include "run/runloop.h"
#include "run/stages.h"
#include "stability/history.h"
#include "stability/hstreg.h"
#include "stability/revtbl.h"
#include "stability/storreg.h"
#include "core/filpool.h"
#include "core/spnset.h"
#include "tessel/easter.h"
#include "tessel/sfilt.h"
#include "vorne/vorndg.h"

namespace hv {

namespace {

constexpr int TR0 = 240, TROT = 241, TRSF = 242, TSFH = 265;

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }
bool prt(int t) { return tblflg.prttab[ix(t)]; }
bool sav(int t) { return tblflg.savtab[ix(t)]; }

void page_header() {
  if (!pgctl.pgflag) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar,
         std::string_view(pgtext.pgtitle).substr(0, ix(pgtext.pttlen)), pgctl.pagen,
         std::string_view(pgtext.sername).substr(0, ix(pgctl.snmlen)));
  ++pgctl.pagen;
}

// The position of date d in the series arrays.
int datpos(const Date& d, int sp) {
  int n = 0;
  dtdiff(d, sermap.ybeg, sp, n);
  return n + 1;
}
// The regression-matrix row (from begxy) of array position p: the
// outlier routines compare their outliers' rows with it.
int xyrow(int p, int sp) { return p - datpos(rgmnum.begxy, sp) + 1; }
bool before(const Date& a, const Date& b) {
  return a.year < b.year || (a.year == b.year && a.period < b.period);
}
bool given(const Date& d) { return d.year != NOTSET && d.year > 0; }

// Change-of-regime groups for the regime after the change date.
bool after_rgm(int t) { return (t >= 30 && t <= 37) || t == 43 || t == 48; }

// The regression part of the snapshot, kept while the outlier routines
// work on the irregular regression in the working store (their copies
// into the snapshot are for the regARIMA model only).
struct Snpreg {
  int nb = 0, ncolnm = 0, ncxy = 1, ngrp = 0, ngttl = 0, regset = 1;
  decltype(Rgmdsc::colchr) colchr;
  decltype(Rgmdsc::gttchr) gttchr;
  std::array<int, PB + 1> colptr{}, coltyp{};
  std::array<int, PGRP + 1> grpptr{}, gttptr{};
  std::array<double, PB + 1> regcof{};
  std::array<bool, PB + 1> colfix{};
};
void keep_snap(Snpreg& k) {
  const Mdlpart& s = rgmsto().mdl;
  k.nb = s.nb, k.ncolnm = s.ncolnm, k.ncxy = s.ncxy, k.ngrp = s.ngrp, k.ngttl = s.ngttl;
  k.regset = s.regset;
  k.colchr = s.colchr, k.gttchr = s.gttchr;
  k.colptr = s.colptr, k.coltyp = s.coltyp, k.grpptr = s.grpptr, k.gttptr = s.gttptr;
  k.regcof = s.regcof, k.colfix = s.colfix;
}
void put_snap(const Snpreg& k) {
  Mdlpart& s = rgmsto().mdl;
  s.nb = k.nb, s.ncolnm = k.ncolnm, s.ncxy = k.ncxy, s.ngrp = k.ngrp, s.ngttl = k.ngttl;
  s.regset = k.regset;
  s.colchr = k.colchr, s.gttchr = k.gttchr;
  s.colptr = k.colptr, s.coltyp = k.coltyp, s.grpptr = k.grpptr, s.gttptr = k.gttptr;
  s.regcof = k.regcof, s.colfix = k.colfix;
}

// The collections of the runs, one entry per end point (slot 0 unused).
struct Revloc {
  std::array<double, PHRUN + 1> lkhll{}, lkhaic{};
  std::array<Vrnmdl, PHRUN + 1> mdl{};
  std::array<int, PHRUN + 1> msrcod{};
  Armlbl albl;
  Tdlbl tlbl;
  Snpreg snp;
  std::array<bool, PB + 1> colfx{}, xcolfx{};
};

// Withdraw the table requests of the runs and the savelog switches of
// the full run: the history keeps its own tables and switches.
void silence(bool transparent) {
  for (int t = 1; t <= NTBL; ++t) {
    if (t >= 240 && t <= 267) continue;
    if (transparent) {
      tblflg.prttab[ix(t)] = false;
      tblflg.savtab[ix(t)] = false;
    } else if (t != 63 && t != 221 && t != 222) {
      tblflg.savtab[ix(t)] = false;
    }
  }
  for (int k = 1; k <= NLOGSW; ++k)
    if (k < 50 || k > 58) logsw[ix(k)] = false;
}

// The calendar factors of a trend estimation run count as held fixed.
bool calendar_held(bool fixtd, bool fixhol) {
  const Rgefkd& e = rgefkd;
  const Xrgopt& x = xrgopt;
  const bool xreg = x.xregst > XRGNON;
  if (fixtd && (e.rgtd == 1 || (xreg && x.xhastd))) return true;
  if (fixhol && (e.rghol == 1 || (xreg && x.xhashl) || adjopt.maeast > 0)) return true;
  return hstopt.hfixmd && (e.rgtd == 1 || e.rghol == 1);
}

// Step 6: sadj and sadjchng of a trend estimation run whose calendar
// factors are held; false when nothing is left to analyse (the WARNING
// written, histst 0).
bool trend_run_check(bool fixtd, bool fixhol) {
  Hstopt& h = hstopt;
  if (!(h.hstsa || h.hstsac) || adjopt.adjtyp != 2 || !calendar_held(fixtd, fixhol)) return true;
  const int scr = filpool.scrunt, eu = iounit.errunt;
  bool error = false;
  if (h.hstsa) {
    const int c = cmpst.cmpsta;
    if (c == CMPNON || c > CMPIND) {
      writln("ERROR: Cannot calculate revision statistics for seasonally adjusted data", scr, eu, true);
      writln("       if a trend estimation run is specified in the tessel spec and", scr, eu, false);
      writln("       trading day and/or holiday factors are held fixed.", scr, eu, false);
      h.hstsa = false;
      error = true;
    } else {
      // A component's (or the aggregate's) adjusted series still feeds the
      // indirect adjustment: only its own revision tables go.
      for (int t : {243, 244, 245}) tblflg.prttab[ix(t)] = false;
      tblflg.savtab[243] = false;
    }
  }
  if (h.hstsac) {
    writln("ERROR: Cannot calculate revision statistics for changs in the adjusted data", scr, eu, true);
    writln("       if a trend estimation run is specified in the tessel spec and", scr, eu, false);
    writln("       trading day and/or holiday factors are held fixed.", scr, eu, false);
    h.hstsac = false;
    error = true;
  }
  if (error && !(h.hstsa || h.hstsf || h.hstsac || h.hstaic || h.hstfc || h.hsttr || h.hsttrc)) {
    writln("WARNING: History analysis will not be performed for this run because", wrnunt(), eu, true);
    writln("         of error(s) indicated above.", wrnunt(), eu, false);
    runctl.histst = HSTNON;
    return false;
  }
  return true;
}

// Step 7.1: change-of-regime variables not defined for a year before the
// first run are fixed at the full run's estimates.
void regime_check(const Date& prdate, int sp) {
  Rgmdsc& m = rgmdsc;
  if (!(m.sesrgm || priadj.tdrgm || priadj.lprgm)) return;
  const int out = iounit.outunt, eu = iounit.errunt;
  bool any = false;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c1 = m.grpptr[ix(g - 1)], c2 = m.grpptr[ix(g)] - 1;
    if (c2 < c1 || !after_rgm(m.coltyp[ix(c1)])) continue;
    const std::string title(group_title(g));
    static constexpr std::string_view key = "(starting ";
    const std::size_t p = title.find(key);
    if (p == std::string::npos) continue;
    int ipos = static_cast<int>(p + key.size()) + 1;
    Date r{};
    bool lok = false;
    ctodat(title, sp, ipos, r, lok, static_cast<int>(title.size()));
    if (!lok) continue;
    int n = 0;
    dtdiff(prdate, r, sp, n);
    if (n > sp) continue;
    if (!any) {
      writln("NOTE: The following change of regime regression variables are not", out, eu, true);
      writln("      defined for at least one year before the startup period of the", out, eu, false);
      writln("      history analysis:", out, eu, false);
      any = true;
    }
    writln("    " + title, out, eu, false);
    for (int c = c1; c <= c2; ++c) m.colfix[ix(c)] = true;
  }
  if (!any) return;
  writln("      The regressors listed above will be fixed to their estimated", out, eu, false);
  writln("      values from the original series.", out, eu, false);
  // Some columns are held now; a model held whole stays so.
  if (m.regset < 3) m.regset = 2;
}

// Step 15.2: does the span up to position last hold years of every Easter
// class?  Else the moving-average Easter adjustment is off for the runs.
void easter_coverage(int last) {
  const int scr = filpool.scrunt, eu = iounit.errunt;
  int m0 = 1;
  while ((m0 - 1) % 12 + 1 != 3) ++m0;
  eascls(m0, last);
  const auto& c = eascnt.ecount;
  if (c[1] != 0 && c[2] != 0 && c[3] != 0 && c[4] != 0) return;
  errhdr();
  static constexpr const char* head =
      "(/,'ERROR: Tessel Easter adjustment cannot be estimated ',             'for the history',                                              /,'       analysis specified in this run',a,/)";
  wrtfmt(eu, head, " because there are:");
  wrtfmt(scr, head, ".");
  adjopt.tsleas = false;
  if (c[1] == 0) wrtfmt(eu, "(8x,'No years of data with Easter before April 1st.')");
  if (c[2] == 0) wrtfmt(eu, "(8x,'No years of data with Easter after April 16th.')");
  if (c[3] == 0) wrtfmt(eu, "(8x,'No years of data with Easter between April 2nd ',                'and April 8th.')");
  if (c[4] == 0) wrtfmt(eu, "(8x,'No years of data with Easter between April 8th ',                'and April 15th.')");
  for (int u : {eu, scr})
    wrtfmt(u, "(/,8x,'Either choose a later starting date for the ',                   'history analysis',                                          /,8x,'or preadjust the series using Easter ',                          'effects estimated from a',                                  /,8x,'regARIMA model.')");
}

// The names of a packed list as NOTE continuation lines.
void list_names(const std::string& list, const int* ptr, int n) {
  std::string nm(PHLDCR, ' ');
  for (int i = 1; i <= n; ++i) {
    int len = 0;
    strlel(list, ptr, n, i, nm, len);
    if (runctl.errflg) return;
    writln("    " + nm.substr(0, ix(len)), iounit.outunt, iounit.errunt, false);
  }
}

}  // namespace

void revdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf) {
  Runctl& r = runctl;
  Hstopt& h = hstopt;
  Rgmdsc& m = rgmdsc;
  const int sp = sermap.speriod;

  // 1, 2. The options checked and the span positions set.
  const int wrnu = wrnunt();
  bool lyrlags = false, lsadj = false, lmdlest = false;
  revchk(r.histst, r.histsa, xrgopt.xregst, sp, extpos.fobpos, extpos.lobpos, sfc, m.nspobs, m.mspbeg,
         m.mspend, estopt.mdlbeg, tslreq, vrnreq, lmodel, cmpst.cmpsta, cmpst.ncomp, estopt.nfcexc, lyrlags,
         lsadj, lmdlest, wrnu, adjopt.maeast, adjopt.adjtyp);
  if (r.histst == HSTNON || r.errflg) return;
  const int nend = h.hend - h.hbeg + 1;
  if (nend > PHRUN) {
    writln("ERROR: The history analysis has " + std::to_string(nend) + " end points; the program limit is " +
               std::to_string(PHRUN) + ".",
           filpool.scrunt, iounit.errunt, true);
    writln("       Choose a later starting date for the history analysis.", filpool.scrunt, iounit.errunt,
           false);
    abend();
    return;
  }
  assert(h.prend >= 1 && h.prend <= h.hbeg && h.hbeg <= h.hend && h.hend <= PLEN);

  // 3. R 0.
  if (prt(TR0)) {
    page_header();
    revhdr(prt(TR0), lyrlags, lsadj, lmdlest, lmodel, sp, m.mspend, cmpst.cmpsta);
    if (r.errflg) return;
  }

  // 4. Every run estimates the full run's model.
  amdopt.amdon = false;
  pckopt.pckon = false;

  // 5. fixreg.
  bool fixtd = false, fixhol = false, fixusr = false, fixotl = false;
  Rgmbak& bak = rgmbak;
  const bool xreg = xrgopt.xregst > XRGNON;
  const bool xgroups = xreg && bak.ngrp > 0;
  if (h.nfxreg >= 1 && !((m.nb >= 1 && m.regset > 2 && !xgroups) || (m.nb == 0 && !xgroups))) {
    for (int i = 1; i <= h.nfxreg; ++i) {
      switch (h.hfxreg[ix(i)]) {
        case 1: fixtd = true; break;
        case 2: fixhol = true; break;
        case 3: fixusr = true; break;
        case 4: fixotl = true; break;
        default: break;
      }
    }
    if (m.nb >= 1)
      fixgrp(fixtd, fixhol, fixotl, fixusr, m.regset, m.colfix.data(), m.nb, m.coltyp.data(), rgefkd.nutyp,
             usrrgr.usrtyp.data(), usrrgr.nusr, m.usrfix);
    if (xgroups)
      fixgrp(fixtd, fixhol, fixotl, fixusr, bak.regset, bak.colfix.data(), bak.nb, bak.coltyp.data(),
             xrgusr.xnutyp, xrgusr.xutyp.data(), xrgusr.nxu, bak.usrfix);
  }

  // 6. Trend runs whose calendar factors are held.
  if (!trend_run_check(fixtd, fixhol)) return;

  // From here auxpas is cleared on every return.
  struct Clear {
    ~Clear() { runctl.auxpas = false; }
  } clear;
  auto loc = std::make_unique<Revloc>();
  Revloc& L = *loc;
  int su = 0;               // unit of table 241's save file
  bool hdpend = true;       // table 241's heading still to be written
  bool lnone = true;        // no outlier kept or deleted
  const bool dfix = fixotl || h.hfixmd;  // fixed flag of outliers put back

  // 7. The regARIMA model of the runs.
  const Date mdlend0 = estopt.mdlend;
  if (lmodel) {
    regime_check(h.prdate, sp);
    if (h.hfixmd) {
      m.armfix.fill(true);
      m.colfix.fill(true);
      m.regset = 3;
      if (!m.usrfix && usrrgr.nusr > 0) {
        m.usrfix = true;
        storreg(USRMDL, true);
      }
    }
    if (h.hotlr == HOTKEP || h.hotlr == HOTRMV) {
      mdlopt.otlao = mdlopt.otlls = mdlopt.otltc = false;
    } else if (!mdlopt.otlao && !mdlopt.otlls && !mdlopt.otltc) {
      mdlopt.otlao = mdlopt.otlls = true;
    }
    const int prow = xyrow(h.prend, sp);
    if (h.hotlr != HOTKEP) {
      rmatot(rgmnum.nrxy, h.hotlr, h.hotlwn, prow, rgmnum.begxy, su, dfix, prt(TROT), sav(TROT), hdpend,
             lnone);
      if (r.errflg) return;
    }
    rvotl = Rvotl{};
    rmotrv(rgmnum.begxy, prow, rgmnum.nrxy, rvotl, h.hotlr == HOTKEP || h.hotlr == HOTAUT, su, prt(TROT),
           sav(TROT), hdpend, lnone);
    if (r.errflg) return;
    if (rvotl.rvonum > 0) stormdl(lmodel, false, false);
  }

  // 8. The irregular-component regression of the runs.
  const Date xspend0 = xrgopt.xspend;
  if (xreg) {
    if (h.hfxtsr) {
      bak.colfix.fill(true);
      if (bak.regset <= 2) bak.regset = 3;
      if (!bak.usrfix && xrgusr.nxu > 0) {
        bak.usrfix = true;
        storreg(USRXRG, true);
      }
    }
    if (xrgopt.xrewgt) {
      const int g = fndnam(false, bak.gttchr, bak.gttptr.data(), 1, bak.ngttl, "Trading Day");
      if (g >= 1 && g <= bak.ngrp) {
        bool anyfix = false;
        for (int c = bak.grpptr[ix(g - 1)]; c < bak.grpptr[ix(g)]; ++c) anyfix = anyfix || bak.colfix[ix(c)];
        xrgopt.xrewgt = !anyfix;
      }
    }
    // The working regARIMA model goes into the snapshot first: the outlier
    // routines swap the irregular regression into the working store, and
    // the model comes back from the snapshot afterwards.
    if (lmodel) stormdl(true, false, false);
    keep_snap(L.snp);
    mdlbak(false);
    const int prow = xyrow(h.prend, sp);
    if (h.htsotl) {
      rmatot(rgmnum.nrxy, h.hotlr, h.hotlwn, prow, rgmnum.begxy, su, dfix, prt(TROT), sav(TROT), hdpend,
             lnone);
      if (r.errflg) return;
    }
    rvotlx = Rvotl{};
    rmotrv(rgmnum.begxy, prow, rgmnum.nrxy, rvotlx, !h.htsotl, su, prt(TROT), sav(TROT), hdpend, lnone);
    if (r.errflg) return;
    mdlbak(true);
    put_snap(L.snp);
    if (lmodel) rstmdl(lmodel, false, false);
  }

  // 9. The runs are silent with transparent.
  if (h.hsttrn) r.auxpas = true;
  silence(h.hsttrn);

  // 10. The snapshot every run starts from.
  stormdl(lmodel, false, false);
  r.histst = HSTRUN;
  std::string hlist(PHLDCR, ' ');
  std::array<int, PHLDN + 1> hptr{};
  int hcount = 0, hpos = 1;
  clrlst(hlist, hptr.data(), hcount);
  r.errhid = NOTSET;
  const bool tsl0 = tslreq, vrn0 = vrnreq;
  // The filters the moving seasonality ratio chooses are collected.
  bool msrcol = false;
  for (int j = 1; j <= sp; ++j) msrcol = msrcol || rgmsto().flt.sfper[ix(j)] == SFMSR;
  bool fchg = false;
  // A specification's history is its own: the cells it reaches start
  // clear (the indirect accumulators are the composite's).
  clrrvs(1, std::min(nend + sp, PHRUN));

  // 11. The seasonal-factor forecasts of each run.
  h.hunit = 0;
  if (sav(TSFH)) {
    bool lok = false;
    opnfil(true, false, TSFH, h.hunit, lok);
    if (!lok) {
      h.hunit = 0;
      if (!r.errflg) abend();
      return;
    }
  }

  // The loop over the end points.
  const Extpos full = extpos;
  const int nfc0 = serspn.nfcst, nbc0 = serspn.nbcst;
  const int dglvl = r.dglvl;
  const bool timflg = r.timflg;
  for (int R = h.prend; R <= h.hend; ++R) {
    // 12. Which runs are made, with which adjustment.
    bool a3 = tsl0, a5 = vrn0;
    if (R < h.hbeg) {
      if (R != h.prend) continue;
    } else if (R > h.adjend && R != h.hend) {
      a3 = a5 = false;
    }
    if (R >= h.hbeg && !a3 && !a5 && !lmdlest) continue;

    // 13. The span of the run.
    serspn.nfcst = nfc0;
    serspn.nbcst = nbc0;
    extpos = full;
    extpos.lobpos = R;
    inifac();
    extpos.lfcpos = R + nfc0;
    const int n = R - extpos.fobpos + 1;
    m.nspobs = n;
    serspn.nobfc = n + nfc0;
    serspn.nall = serspn.nobfc + nbc0;
    {
      const int nf = std::max(nfc0 - estopt.nfcexc, 0);
      serspn.nfdat = std::min(n + nf, estopt.nread - estopt.spnidx + 1);
    }
    // The data after the end point too: an earlier run left its
    // forecasts there, and the run compares its own forecasts with the
    // data it finds past its end.
    const int plast = std::min(PLEN, extpos.fobpos + estopt.nread - estopt.spnidx);
    for (int p = extpos.fobpos; p <= std::max(R, plast); ++p) {
      serarr.b1[ix(p)] = serarr.srsreg[ix(p)];
      serarr.a1[ix(p)] = serarr.srsreg[ix(p)];
    }
    Date last{};
    addate(m.mspbeg, sp, R - extpos.fobpos, last);
    m.mspend = last;
    r.hstend = R;
    {
      std::string lbl(10, ' ');
      int nl = 0;
      datlbl(last, sp, lbl, nl);
      if (r.errflg) return;
      r.hdlab = lbl;
      r.hdlab.resize(10, ' ');
      r.hdlen = nl;
    }
    if (lmodel) estopt.mdlend = given(mdlend0) && before(mdlend0, last) ? mdlend0 : last;
    if (xrgopt.xspper > 0) {
      xrgopt.xspend = Date{last.period >= xrgopt.xspper ? last.year : last.year - 1, xrgopt.xspper};
    } else if (xreg) {
      xrgopt.xspend = before(xspend0, last) ? xspend0 : last;
    } else {
      xrgopt.xspend = last;
    }
    if (h.hotlr == HOTAUT || h.hotlr == HOTRMA) {
      addate(last, sp, -h.hotlwn, estopt.otlbeg);
      estopt.otlend = last;
    }
    h.run = R - h.hbeg + 1;
    assert(h.run <= PHRUN);

    // 14. The model every run starts from; a filter chosen by the moving
    // seasonality ratio is chosen again.
    rstmdl(lmodel, a3, xrgopt.xregst > XRGNON);
    if (msrcol) adjopt.sfsum = SFMSR;

    // 15. State words before the run.
    if (xrgopt.xregst == XRGFIN)
      xrgopt.xregst = (lmodel || xrgopt.xspper > 0 || adjopt.maeast > 0) ? XRGFST : XRGSPC;
    if (eascnt.eacovr) {
      eascnt.eacovr = false;
      if (adjopt.tsleas) easter_coverage(R);
    }
    if (adjopt.maeast == 2) adjopt.maeast = adjopt.tsleas ? 1 : 0;

    // 16. Outliers removed before and now inside the model span.
    if (lmodel && R > h.hbeg && rvotl.rvonum > 0) {
      int gap = 0;
      dtdiff(last, estopt.mdlend, sp, gap);
      chkorv(rgmnum.begxy, xyrow(R - gap, sp), rvotl, su, dfix, rgmnum.nrxy, prt(TROT), sav(TROT), hdpend,
             true);
      if (r.errflg) return;
    }
    // 17. The irregular regression's outliers.
    if (xrgopt.xregst > XRGNON) {
      keep_snap(L.snp);
      mdlbak(false);
      if (h.htsotl) {
        rmatot(rgmnum.nrxy, h.hotlr, h.hotlwn, xyrow(R, sp), rgmnum.begxy, su, dfix, prt(TROT), sav(TROT),
               hdpend, lnone);
      } else if (R > h.hbeg && rvotlx.rvonum > 0) {
        chkorv(rgmnum.begxy, xyrow(R, sp), rvotlx, su, dfix, rgmnum.nrxy, prt(TROT), sav(TROT), hdpend,
               false);
      }
      if (r.errflg) return;
      mdlbak(true);
      put_snap(L.snp);
      if (lmodel) rstmdl(lmodel, false, false);
    }
    // 18. Missing values are found again by the run.
    sermap.misflg = false;

    // 19. User-defined regressors without variation in the span are held
    // for this run.
    bool xheld = false, uheld = false;
    const bool xufix0 = bak.usrfix, ufix0 = m.usrfix;
    if (xrgopt.xregst > XRGNON && xrgusr.nxu > 0) {
      L.xcolfx = bak.colfix;
      zerxrg(xheld, hlist, hpos, hcount, hptr.data());
      if (r.errflg) return;
      if (xheld) {
        bak.usrfix = true;
        storreg(USRXRG, !xufix0);
      }
    }
    if (lmodel && usrrgr.nusr > 0) {
      L.colfx = m.colfix;
      zerreg(uheld, hlist, hpos, hcount, hptr.data());
      if (r.errflg) return;
      if (uheld) {
        m.usrfix = true;
        storreg(USRMDL, !ufix0);
        stormdl(true, false, false);
      }
    }
    // The held regressors go back for the next run (also when this run's
    // estimation failed): their fixed flags and the snapshot as they were.
    auto unhold = [&]() {
      if (lmodel && uheld) {
        m.colfix = L.colfx;
        m.usrfix = ufix0;
        stormdl(true, false, false);
      }
      if (xheld) {
        bak.colfix = L.xcolfx;
        bak.usrfix = xufix0;
      }
    };

    // 20. The run: no diagnostics keys, timings or graphics files.
    r.dglsav = dglvl;
    r.dglvl = 0;
    r.timflg = false;
    tesselari(lmodel, a3, cmpind, a5, lcomp, false);
    r.dglvl = dglvl;
    r.dglsav = 0;
    r.timflg = timflg;
    if (r.errflg) return;

    // 21. Its outcome.
    if (r.histst < 0) {
      r.histst = HSTNON;
      if (r.histsa > 0) r.histsa = -1;
      return;
    }
    if (lmodel && rgmnum.esterr >= 2) {
      prterr(m.nspobs - m.nlost, false);
      if (r.errflg) return;
      if (rgmnum.esterr == 5) {
        abend();
        return;
      }
      rgmnum.esterr = 0;
      unhold();
      continue;
    }

    // 22. What the run leaves.
    const int t = h.run;
    if (t >= 1) {
      if (h.hstaic) {
        L.lkhll[ix(t)] = lkstat.lladj;
        L.lkhaic[ix(t)] = lkstat.aicc;
      }
      if (h.hstarm) {
        hstcoef(t, L.albl, h.ncoef);
        if (r.errflg) return;
      }
      if (h.hsttd) {
        tdname(t, priadj.tdpres, L.tlbl);
        if (r.errflg) return;
        if (L.tlbl.ngrp == 0) h.hsttd = false;
      }
      // The orders of the model the module used in this run (it may have
      // changed the model): none when it made no decomposition.
      if (vrn0) {
        Vrnmdl m;
        if (!vrnord(sp, m.p, m.d, m.q, m.bp, m.bd, m.bq)) m = Vrnmdl{};
        L.mdl[ix(t)] = m;
      }
      if (msrcol) {
        L.msrcod[ix(t)] = adjopt.sfsum;
        if (!fchg && L.msrcod[ix(t)] != L.msrcod[1]) fchg = true;
      }
    }
    // 23. The outliers this run identified, unless kept.
    if (lmodel && (h.hotlr == HOTAUT || h.hotlr == HOTRMA)) {
      rmatot(rgmnum.nrxy, h.hotlr, h.hotlwn, xyrow(R, sp), rgmnum.begxy, su, dfix, prt(TROT), sav(TROT),
             hdpend, lnone);
      if (r.errflg) return;
    }
    // 24, 25.
    unhold();
    if (lmodel && h.hrefsh) rstmdl(lmodel, false, false);
  }
  extpos = full;
  serspn.nfcst = nfc0;
  serspn.nbcst = nbc0;

  // 26. After the runs.
  if (h.hunit > 0) {
    fclose(h.hunit);
    h.hunit = 0;
  }
  r.histst = HSTAFT;
  if (r.errhid != NOTSET) errhdr();
  // 27.
  if (lnone && prt(TROT))
    wrtfmt(iounit.outunt, "(/,'   No ',a,' kept or deleted during this history ',               'analysis.')",
           "outliers");
  // 28.
  if (hcount > 0) {
    writln("NOTE: The user defined regressors listed below were held fixed", iounit.outunt, iounit.errunt, true);
    writln("      for at least one span during the history analysis:", iounit.outunt, iounit.errunt, false);
    list_names(hlist, hptr.data(), hcount);
    if (r.errflg) return;
  }
  // 29. The history keys.
  Date tend{};
  addate(h.hstart, sp, h.ntbl - 1, tend);
  if (r.dglvl > 0) {
    svrvhd(tend, sp, r.histsa);
    if (r.errflg) return;
  }
  // 30, 31. The seasonal filters the runs chose.
  if (fchg) {
    static constexpr const char* note =
        "(/,' NOTE: The seasonal filter used to generate the ',               'seasonal component has ',                                      /,'       changed during the revision period.  This ',              'could increase the size',                                      /,'       of revisions.')";
    if (!r.noprnt) wrtfmt(iounit.outunt, note);
    wrtfmt(iounit.errunt, note);
    tblflg.prttab[TRSF] = true;
  }
  if (msrcol) {
    prtmsr(L.msrcod.data(), h.hstart, sp, TRSF);
    if (r.errflg) return;
  }
  // 32.
  r.auxpas = false;
  adjopt.tblprt = TPREVS;

  // 33. The revision tables.
  const Rvarr& v = rvarr;
  if (h.hstsa) {
    prtrev(v.salat, v.sacon, h.hstart, 1, 243, h.nsalag, h.hsalag.data(), r.dglvl, lgraf, lyrlags);
    if (r.errflg) return;
  }
  if (h.hstsac) {
    prtrev(v.chlat, v.chcon, h.hstart, 2, 246, h.nsalag, h.hsalag.data(), r.dglvl, lgraf, lyrlags);
    if (r.errflg) return;
  }
  if (cmpst.cmpsta > CMPIND && h.hstsa) {
    if (cmpst.ncmphs == cmpst.ncomp && cmpst.hcmpst > 0) {
      if (r.dglvl > 0) wrtfmt(iounit.udgunt, "('historyindsa: ',a)", "yes");
      prtrev(v.islat, v.iscon, h.hstart, 3, 249, h.nsalag, h.hsalag.data(), r.dglvl, lgraf, lyrlags);
      if (r.errflg) return;
    } else if (r.dglvl > 0) {
      wrtfmt(iounit.udgunt, "('historyindsa: ',a)", "no");
    }
  }
  if (h.hsttr) {
    prtrev(v.trlat, v.trcon, h.hstart, 4, 252, h.ntrlag, h.htrlag.data(), r.dglvl, lgraf, false);
    if (r.errflg) return;
  }
  if (h.hsttrc) {
    prtrev(v.tclat, v.tccon, h.hstart, 5, 255, h.ntrlag, h.htrlag.data(), r.dglvl, lgraf, false);
    if (r.errflg) return;
  }
  if (h.hstsf) {
    prtrv2(v.sffin, v.sfcon, v.sfprj, h.hstart, 258, r.dglvl, lgraf);
    if (r.errflg) return;
  }
  // 34. The model tables.
  prhmdl(L.lkhll.data(), L.lkhaic.data(), L.mdl.data(), L.albl, L.tlbl, vrn0, lgraf, r.dglvl);
}

}  // namespace hv
