/*
** sspdrv: the sliding-spans driver (contract in sspdrv.h), and the
** requests its spans cannot carry yet (sspref).
**
** Invariants: the span runs keep the positions of the full series (only
** the run offset moves); auxpas is set only between the silencing of the
** runs and the driver's return; the diagnostics level and the timer are
** zero only while a span's sequence runs.
*/
#include "run/sspdrv.h"

#include <array>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/strlst.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/logsw.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/tstrec.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "run/runloop.h"
#include "run/stages.h"
#include "stability/ssap.h"
#include "stability/sspans.h"
#include "stability/storreg.h"
#include "tessel/sfilt.h"

namespace hv {

namespace {

constexpr int TSSHDR = 268, TSSFT = 269;  // S 0 and the seasonality tests of the spans

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

void page_header() {
  if (!pgctl.pgflag) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar,
         std::string_view(pgtext.pgtitle).substr(0, static_cast<std::size_t>(pgtext.pttlen)),
         pgctl.pagen,
         std::string_view(pgtext.sername).substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  ++pgctl.pagen;
}

// Lines of a NOTE to the output and error files, through writln.
void outnote(std::initializer_list<std::pair<const char*, bool>> lines) {
  for (const auto& [l, blank] : lines) writln(l, iounit.outunt, iounit.errunt, blank);
}

// The fixed flags of the model's columns kept by name: the span's run may
// rebuild the user-defined columns in another order (addusr), so the flags
// go back to the columns of the same name.
struct Fixcpy {
  int n = 0;
  std::array<std::string, PB + 1> name;
  std::array<bool, PB + 1> fix{};
};
void keepfx(Fixcpy& k) {
  k.n = rgmdsc.nb;
  for (int c = 1; c <= k.n; ++c) {
    k.name[static_cast<std::size_t>(c)] = std::string(column_name(c));
    k.fix[static_cast<std::size_t>(c)] = rgmdsc.colfix[static_cast<std::size_t>(c)];
  }
}
void putfx(const Fixcpy& k) {
  for (int c = 1; c <= rgmdsc.nb; ++c) {
    const std::string_view nm = column_name(c);
    for (int j = 1; j <= k.n; ++j)
      if (k.name[static_cast<std::size_t>(j)] == nm) {
        rgmdsc.colfix[static_cast<std::size_t>(c)] = k.fix[static_cast<std::size_t>(j)];
        break;
      }
  }
}

// Withdraw the table requests of the span runs and the savelog switches
// of the full run (steps 5 and 6).
void silence(bool transparent) {
  for (int t = 1; t <= NTBL; ++t) {
    if (t >= 240 && t <= 288) continue;
    const auto k = static_cast<std::size_t>(t);
    if (transparent) {
      tblflg.prttab[k] = false;
      tblflg.savtab[k] = false;
    } else if (t != 63 && t != 221 && t != 222) {
      tblflg.savtab[k] = false;
    }
  }
  for (int k = 1; k <= NLOGSW; ++k)
    if (k < 50 || k > 60) logsw[static_cast<std::size_t>(k)] = false;
  // percents (the key after percent) asks for percent too.
  if (logsw[LSWSSP + 1] && !logsw[LSWSSP]) logsw[LSWSSP] = true;
}

// The composite's notes when the indirect analysis is not made.
void indirect_note(int sstype, int ncomp) {
  const int sc = sscom.sscmct;
  for (int u : {iounit.outunt, iounit.errunt}) {
    switch (sstype) {
      case -1:
        wrtfmt(u, "(/,' NOTE: Different span lengths were used for the ',               'sliding spans analysis ',                                      /,'       of the component seasonal adjustments.',/,              /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.  Use the length argument of the ',           'slidingspans spec ',                                           /,'       to ensure an appropriate span length is ',                'specified for each ',                                          /,'       of the component spec files.')");
        break;
      case -2:
        wrtfmt(u, "(/,' NOTE: The number of sliding spans used for the ',               'sliding spans analysis ',                                      /,'       has changed for one of the components in the ',           'composite seasonal adjustment.',/,                             /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.  Check the numspan argument',                ' of the slidingspans spec ',                                   /,'       to ensure the same number of sliding spans is ',          'specified for each ',                                          /,'       of the component spec files.')");
        break;
      case -3:
        wrtfmt(u, "(/,' NOTE: Composite seasonal adjustment performed with ',           i3,' components, ',                                             /,'       but the indirect seasonal adjustment for the',            ' sliding spans',                                               /,'       was updated for none of the components.',/,             /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.  Ensure that a slidingspans spec',           ' is present in the',                                           /,'       spec files of all the components.')",
               ncomp);
        break;
      case -4:
        wrtfmt(u, "(/,' NOTE: Composite seasonal adjustment performed with ',           i3,' components, ',                                             /,'       but the indirect seasonal adjustment for the',            ' sliding spans',                                               /,'       was updated for only ',i3,' components.',/,             /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.  Check for errors in the ',                  'sliding spans analysis of the',                                /,'       components, and ensure that a slidingspans spec',         ' is present in the',                                           /,'       spec files of all the components.')",
               ncomp, sc);
        break;
      case -5:
        wrtfmt(u, "(/,' NOTE: A different span length was specified for ',              'the sliding spans analysis',                                   /,'       of the direct seasonal adjustment of the ',               'composite than was used for',                                  /,'       the component seasonal adjustments.',/,                 /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.  Use the length argument of the ',           'slidingspans spec ',                                           /,'       to ensure the same span length is used for',              ' sliding spans analysis ',                                     /,'       of the direct seasonal adjustment and the ',              'component adjustments.')");
        break;
      case -6:
        wrtfmt(u, "(/,' NOTE: A different number of sliding spans was ',                'specified for the',                                            /,'       sliding spans analysis of the direct seasonal ',          'adjustment of the',                                            /,'       composite than was used for the component',               ' seasonal adjustments.',/,                                     /,'       Sliding spans analysis of the indirect ',                 'seasonal adjustments will not',                                /,'       be produced.')");
        break;
      default:
        return;
    }
  }
}

}  // namespace

int sspref(bool lmodel, std::string_view* what) {
  // Every model the spans can meet is carried now: nothing is refused.
  (void)lmodel;
  (void)what;
  return 0;
}

void sspdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf,
            int& cmpsta, int ncomp) {
  Runctl& r = runctl;
  Sspopt& o = sspopt;
  Sscom& s = sscom;

  // 1. What the specification gave.
  const bool lnspan = o.ssnspn > 0, llength = o.sslnth > 0;
  // 2. The aggregate's direct analysis takes its components' layout.
  if (cmpsta == CMPCMP && !lnspan && !llength && !lcomp) {
    o.ssnspn = s.sscmsp;
    o.sslnth = s.sscmln;
  }
  // 3. The layout.
  bool lfixotl = false;
  ssspan(r.sspst, rgmdsc.mspbeg, extpos.fobpos, extpos.lobpos, sfc, lmodel, vrnreq, o.ssnspn > 0,
         o.sslnth > 0, lfixotl);
  if (r.errflg || r.sspst == SSPNON) return;
  const int ns = o.ssnspn, len = o.sslnth;
  assert(ns >= 2 && ns <= PSPAN);

  // 4. The span runs are silent with transparent; from here auxpas is
  // cleared on every return.
  r.sspst = SSPRUN;
  if (o.sstrns) r.auxpas = true;
  struct Clear {
    ~Clear() { runctl.auxpas = false; }
  } clear;
  // 5, 6. Table requests and savelog switches of the runs.
  silence(o.sstrns);
  // 7. The composite aggregate: do its components' spans match its own?
  if (cmpsta == CMPCMP) {
    if (s.sstype == NOTSET) {
      s.sstype = -3;
    } else if (s.sstype > 0) {
      int t = 1;
      if (ncomp > s.sscmct)
        t = -4;
      else if (len != s.sscmln)
        t = -5;
      else if (ns != s.sscmsp)
        t = -6;
      if (t < 0) s.sstype = lcomp ? 0 : t;
    }
  }
  // 8. Each span's messages get their heading in the error file; the
  // comparison switches as they were before the runs.
  r.errhid = NOTSET;
  const int adsa0 = o.ssadsa;
  const bool adsw0 = o.ssadsw;
  // The full run's filter choice by the global MSR is every span's.
  bool msrfree = false;
  for (int j = 1; j <= rgmdsc.sp; ++j)
    if (rgmsto().flt.sfper[static_cast<std::size_t>(j)] == SFMSR) msrfree = true;
  if (adjopt.sfsum == SFMSR) msrfree = false;  // nothing was chosen
  if (msrfree) adjopt.msrfix = adjopt.sfsum;
  // The built-in Easter offsets were written for the whole series.
  eascnt.eafill = false;

  // 1. The user regressors held fixed in some span.
  std::string hlist(PHLDCR, ' ');
  std::array<int, PHLDN + 1> hptr{};
  int hcount = 0, hpos = 1;
  clrlst(hlist, hptr.data(), hcount);

  // 9. The spans.
  const int dglvl = r.dglvl;
  const bool timflg = r.timflg;
  // The factor arrays are reset at the full run's positions: the prior
  // factors are aligned with the full series, whichever span ran last.
  const Extpos full = extpos;
  for (int i = 1; i <= ns; ++i) {
    extpos = full;
    inifac();
    // No test of another span or specification shows in this span's slots.
    tstrec.spfsd8[static_cast<std::size_t>(i)] = DNOTST;
    tstrec.spfmsf[static_cast<std::size_t>(i)] = DNOTST;
    tstrec.spids[static_cast<std::size_t>(i)] = NOTSET;
    sstessela(i, lmodel, tslreq, vrnreq, msrfree);
    if (r.errflg) return;
    // 9.2 fixmdl=clear: each span estimates from the default start values.
    if (o.ssfxmd == 2 && lmodel) {
      for (int k = 1; k <= PLAG; ++k)
        if (!rgmdsc.armfix[static_cast<std::size_t>(k)]) rgmnum.armcof[static_cast<std::size_t>(k)] = DNOTST;
      if (rgmdsc.regset == 0) rgmnum.regcof.fill(DNOTST);
    }
    if (o.ssfxmd == 2 && xrgopt.xregst > XRGNON && rgmbak.regset == 0) rgmbak.regcof.fill(DNOTST);
    // 9.3 The irregular regression's user regressors without variation in
    // the span are held there (its stored model; the next span starts
    // from the copy the span layout took, flags and usrfix as they were).
    if (xrgopt.xregst > XRGNON && xrgusr.nxu > 0) {
      bool xheld = false;
      const bool xufix0 = rgmbak.usrfix;
      zerxrg(xheld, hlist, hpos, hcount, hptr.data());
      if (r.errflg) return;
      if (xheld) {
        rgmbak.usrfix = true;
        storreg(USRXRG, !xufix0);
      }
    }
    // 9.4 User regressors without variation in the span are held there:
    // the snapshot the estimation puts them back from takes them.
    bool uheld = false;
    const bool ufix0 = rgmdsc.usrfix;
    Fixcpy kept;
    if (lmodel && usrrgr.nusr > 0) {
      keepfx(kept);
      zerreg(uheld, hlist, hpos, hcount, hptr.data());
      if (r.errflg) return;
      if (uheld) {
        rgmdsc.usrfix = true;
        storreg(USRMDL, !ufix0);
        stormdl(true, false, false);
      }
    }
    // 9.5 The span's run: no diagnostics keys, timings or graphics files.
    r.dglsav = dglvl;
    r.dglvl = 0;
    r.timflg = false;
    tesselari(lmodel, tslreq, cmpind, vrnreq, lcomp, false);
    r.dglvl = dglvl;
    r.dglsav = 0;
    r.timflg = timflg;
    // 9.6 An estimation that reached its iteration limit ends the run (its
    // ERROR is written); other codes do not carry to the next span.
    if (!r.errflg && lmodel && rgmnum.esterr == 5) abend();
    if (r.errflg) return;
    rgmnum.esterr = 0;
    if (r.sspst < 0) {
      r.sspst = SSPNON;
      return;
    }
    // 9.7 The next span starts without this span's outliers of the
    // span-regressor list.
    if (ssreg.mdl.n > 0 && lmodel) {
      const Ssrlst& l = ssreg.mdl;
      std::string nm(PSSRCR, ' ');
      for (int i = 1; i <= l.n; ++i) {
        int n = 0;
        strlel(l.names, l.ptr.data(), l.n, i, nm, n);
        if (r.errflg) return;
        const int c = fndnam(true, rgmdsc.colchr, rgmdsc.colptr.data(), 1, rgmdsc.ncolnm,
                             std::string_view(nm).substr(0, static_cast<std::size_t>(n)));
        if (c == 0) continue;
        dlrgef(c, rgmnum.nrxy, 1);
        if (r.errflg) return;
      }
      stormdl(true, false, false);
    }
    // 9.8 The next span starts with the flags of the full model.
    if (uheld) {
      putfx(kept);
      rgmdsc.usrfix = ufix0;
      stormdl(true, false, false);
    }
  }

  // 10. After the runs.
  r.sspst = SSPAFT;
  if (r.errhid != NOTSET) errhdr();
  // 11. Non-positive adjusted values: the comparison by differences.
  if (o.ssadsa == 1 && adsa0 == 0)
    outnote({{"NOTE: Seasonally adjusted values for at least one ofthe spans was", true},
             {"      less than or equal to zero.", true},
             {"      The sliding spans analysis will be calculated from the maximum ", false},
             {"      differences of the seasonally adjusted series rather than ", false},
             {"      the implied adjustment factors.", false}});
  // 12. The user regressors held in some span.
  if (hcount > 0) {
    outnote({{"NOTE: The user defined regressors listed below were held fixed", true},
             {"      for at least one span during the sliding spans analysis:", false}});
    std::string nm(PHLDCR, ' ');
    for (int i = 1; i <= hcount; ++i) {
      int n = 0;
      strlel(hlist, hptr.data(), hcount, i, nm, n);
      if (r.errflg) return;
      const std::string line = "    " + nm.substr(0, static_cast<std::size_t>(n));
      writln(line, iounit.outunt, iounit.errunt, false);
    }
  }
  // 13. Nothing is compared after a summary, nor after a trend estimation
  // without calendar effects.
  if (adjopt.adjtyp == 1) return;
  if (adjopt.adjtyp == 2 && s.sstd == 0 && s.sshol == 0) return;

  // 14. S 0 and the seasonality tests of the spans.
  if (pgctl.pgflag && (prt(TSSHDR) || prt(TSSFT))) page_header();
  const bool lyy = prt(274) || prt(278);
  const bool liyy = (prt(275) || prt(279)) && cmpsta == CMPCMP;
  if (prt(TSSHDR) || sav(TSSHDR)) {
    ssphdr(pgtext.sername, cmpsta, ns, len, o.ssfxr2.data(), o.ssnfx2, lyy, liyy, o.ssfxmd,
           o.ssadsa == 1, lnspan, llength, prt(TSSHDR), sav(TSSHDR) && r.dglvl > 0);
    if (r.errflg) return;
  }
  if ((prt(TSSFT) || sav(TSSFT)) && !vrnreq) {
    ssftst(ns, prt(TSSFT), sav(TSSFT) && r.dglvl > 0);
    if (r.errflg) return;
  }
  // 15. Year-to-year changes in the comparison.
  const bool yyd = prt(274) || prt(278) || prt(286) || sav(274) || sav(278) || sav(286) || lgraf;
  const bool yyi = (prt(275) || prt(279) || prt(287) || sav(275) || sav(279) || sav(287) || lgraf) &&
                   cmpsta == CMPCMP;
  // 16. The comparison of the direct adjustment.
  cputky("bssap:");
  ssap(ssarr.sf, ssarr.sa, ssarr.td, ssarr.af, cmpsta, ns, len, r.dglvl, yyd, o.ssadsa == 1, lgraf);
  if (r.errflg) return;
  cputky("essap:");
  // 17, 18. The indirect analysis of a composite aggregate.
  if (cmpsta != CMPCMP) return;
  if (s.sstype > 0) {
    cmpsta = CMPSSI;
    page_header();
    wrtfmt(iounit.outunt, "(//,'  Sliding spans analysis: Indirect seasonal ',                   'adjustment',/)");
    if (r.dglvl > 0) wrtfmt(iounit.udgunt, "('indsspans: ',a)", "yes");
    if (o.ssadsw && !adsw0)
      outnote({{"NOTE: The indirect seasonal adjustment for at least one of the spans", true},
               {"      was less than or equal to zero.", true},
               {"      The sliding spans analysis will be calculated from the maximum", false},
               {"      differences of the indirect seasonally adjusted series rather", false},
               {"      than the implied adjustment factors.", false}});
    ssap(ssarr.isf, ssarr.isa, ssarr.td, ssarr.iaf, cmpsta, ns, len, r.dglvl, yyi, o.ssadsw, lgraf);
  } else {
    if (r.dglvl > 0) wrtfmt(iounit.udgunt, "('indsspans: ',a)", "no");
    indirect_note(s.sstype, ncomp);
  }
}

}  // namespace hv
