/*
** The analysis sequence of one series, and the reset of its factor and
** component arrays before each analysis.
**
** The stages run in a fixed order, each under its condition; after every
** stage the sequence returns at once when runctl.errflg is set.  Re-runs of
** the sliding spans and the history stop after the final adjustment tables,
** so the diagnostics, the composite steps and the peak summary run only in
** the analysis proper.  The sequence decides which diagnostics run and
** where their results go (print, save, log) from the catalogue flags and
** the savelog switches; the stages only compute.
**
** Invariant: the prior trading-day state and the irregular-regression
** state that the composite steps clear for the indirect analysis are
** restored before the sequence returns.
*/
#include <array>
#include <memory>
#include <string>

#include "automdl/trnaic.h"
#include "core/dates.h"
#include "core/facfil.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "input/editor.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/f2rec.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/tukres.h"
#include "records/vornsum.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "run/runloop.h"
#include "automdl/arima.h"
#include "run/stages.h"
#include "vorne/mdltrn.h"
#include "vorne/vorndg.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"
#include "tessel/tesselpt.h"  // tesselfp, tesselpt1 .. tesselpt3

namespace hv {

void inifac() {
  // The first reset of the process finds the records below as they were
  // loaded, which are their start values: it leaves their pages alone.
  const bool loaded = runctl.ldfac;
  runctl.ldfac = false;
  // The arrays and words of the moving-average adjustment that the
  // regARIMA stage reads are neutral until that adjustment sets them.
  // The other series and component arrays wait for the modelling and the
  // moving-average adjustment, which reset them here as they are built.
  // The month types are the input validation's, made once per series
  // before the analysis: they are kept.
  if (!loaded) {
    mastat = Mastat{};
    tdftbl = Tdftbl{};
  }
  // The factor arrays start neutral for the adjustment mode: 0 for
  // additive adjustment, 1 otherwise.  The user-defined effect array is not
  // reset.  The final components of the moving-average method wait for the
  // moving-average adjustment.
  const double v = adjopt.tslmod == 1 ? 0.0 : 1.0;
  if (!loaded || v != 0.0) facfil(v);
  // The components the diagnostics read start empty, and the residual QS
  // values unset, until their stages write them.
  // Reset in place: a new record built to be copied in would touch twice
  // its 175 KB.  The components, the final E and F series and the
  // module's results are cleared only when a writer has marked them
  // (tslewr, vrnwrt): a run without those stages leaves their 620 KB as
  // the last reset did.
  if (!loaded) {
    if (tslewr) {
      std::destroy_at(&tslcmp);
      std::construct_at(&tslcmp);
      tslfin.e11.fill(0.0);
      tslfin.e18.fill(0.0);
      tslfin.f1.fill(0.0);
      modsa.fill(0.0);
      modirr.fill(0.0);
      xevfac.fill(0.0);
      tslewr = false;
    } else {
      tslcmp.prkind = 0;  // its start value: the one word written without the mark
    }
    f2rec = F2rec{};
    rsdqs = Rsdqs{};
    if (vrnwrt) {
      std::destroy_at(&vrnres);
      std::construct_at(&vrnres);
      // The module's input series comes from the regARIMA forecasts; a
      // series without them (a constant one) must not find the previous
      // specification's.
      vrnhst.vrnsrs.fill(0.0);
      vrnwrt = false;
    }
  }
  // The combined prior factors from the array position of their first
  // value (the first backcast) to the last position a run reads (facend),
  // as the other factor arrays: beyond it they are never read.
  const int k = extpos.fbcpos;
  if (priadj.prfnob > 0 && k >= 1) {
    const int hi = facend();
    for (int i = k; i <= hi; ++i)
      serarr.a2[static_cast<std::size_t>(i)] = priadj.prfact[static_cast<std::size_t>(i - k + 1)];
  }
}

namespace {

bool prtsav(int t) {
  return tblflg.prttab[static_cast<std::size_t>(t)] || tblflg.savtab[static_cast<std::size_t>(t)];
}
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool lsw(int k) { return logsw[static_cast<std::size_t>(k)]; }

// The switches of the peak summaries, chosen before the analysis.
struct Peaksw {
  bool spksw = false;  // spectral peak summary
  bool tukey = false;  // Tukey peak summary
  bool loghd = false;  // the summary heading in the log
};

Peaksw peak_switches(int sp) {
  Peaksw s;
  if (sp != 12) return s;
  const bool dg = runctl.dglvl > 0;
  const int c = cmpst.cmpsta;
  if (c > 3) {
    s.spksw = dg;
    s.tukey = dg;
    return s;
  }
  // The aggregate answers to its direct and indirect keys as well.
  const bool pk = lsw(LSWPK) || (c == 3 && (lsw(LSWDPK) || lsw(LSWIPK)));
  const bool tk = lsw(LSWTPK) || (c == 3 && (lsw(LSWDTP) || lsw(LSWITP)));
  s.spksw = pk || dg;
  s.tukey = tk || dg;
  s.loghd = pk || tk;
  return s;
}

// What the diagnostics steps share: the arguments every stage is handed,
// and what the spectral analyses leave for the peak summary.
struct Diagrun {
  bool lmodel, vrnreq, tslreq, cmpind, lgraf;
  int sp;
  int pk1 = 0, pk2 = 0;  // the two peak offsets
  int ntukey = 0;        // Tukey spectra registered, over all spectral analyses
  // The Tukey peak strings of the direct (tkd) and the indirect (tki)
  // pass, seasonal and trading day above 0.99, then above 0.90; "none"
  // until a pass with Tukey results fills them.
  std::array<std::string, 4> tkd = nonestr(), tki = nonestr();
  static std::array<std::string, 4> nonestr() {
    std::string s = "none";
    s.resize(PPKLST, ' ');
    return {s, s, s, s};
  }
};

/*
** One spectral analysis of a monthly series, direct (indirect false) or of
** the indirect adjustment of an aggregate: the spectra, the peak offsets,
** the Tukey peak probabilities printed, logged and saved as asked (the log
** and save key of the pass is dirtukeypeaks or indtukeypeaks beside
** tukeypeaks), and the quarterly seasonality check.  For the aggregate's
** direct pass the Tukey results are cleared afterwards, so that the
** indirect pass registers its own.  Returns with runctl.errflg set when a
** stage failed.
*/
void spectral(Diagrun& r, bool indirect) {
  cputky("bspectrum:");
  spcdrv(adjopt.tslmod, cmpst.cmpsta, adjopt.pritd, r.sp, r.tslreq, adjopt.adjtyp, r.cmpind,
         r.vrnreq, adjopt.psadd, r.lgraf, r.lmodel);
  if (runctl.errflg) return;
  r.pk1 = spcopt.spcwk1 > 0 ? spcopt.spcwk1 - 1 : 0;
  r.pk2 = spcopt.spcwk2 > 0 ? spcopt.spcwk2 - 1 : 0;
  r.ntukey += tukres.count;
  if (tukres.count > 0) {
    const bool logkey = lsw(LSWTPK) || lsw(indirect ? LSWITP : LSWDTP);
    if (prt(TBLTPK)) {
      prtukp(iounit.outunt, cmpst.cmpsta, r.sp, 0);
      if (runctl.errflg) return;
    }
    if (logkey) {
      prtukp(iounit.logunt, cmpst.cmpsta, r.sp, 1);
      if (runctl.errflg) return;
    }
    if (runctl.dglvl > 0 || logkey) {
      auto& k = indirect ? r.tki : r.tkd;
      svtukp(cmpst.cmpsta, runctl.dglvl, k[0], k[1], k[2], k[3], r.tslreq || r.vrnreq);
      if (runctl.errflg) return;
    }
    if (cmpst.cmpsta == CMPDIR && (prt(TBLTPK) || runctl.dglvl > 0 || logkey)) tukres = Tukres{};
  }
  if (spcopt.spcqck) {
    chqsea(r.lmodel, r.vrnreq, r.tslreq, prt(TBLQCH), lsw(LSWQCH), runctl.dglvl);
    if (runctl.errflg) return;
  }
  cputky("espectrum:");
}

// The diagnostics of the series itself: QS, the spectra (monthly series)
// and the NP test.
void direct_diagnostics(Diagrun& r) {
  if (prtsav(TBLQS) || lsw(LSWQS) || lsw(LSWDQS)) {
    genqs(r.lmodel, r.vrnreq, r.tslreq, r.cmpind, adjopt.psadd, adjopt.tslmod, adjopt.adjtyp,
          cmpst.cmpsta, r.sp, TBLQS, lsw(LSWQS) || lsw(LSWDQS), true);
    if (runctl.errflg) return;
  }
  if (r.sp == 12) {
    spectral(r, false);
    if (runctl.errflg) return;
  }
  if (prtsav(TBLNP) || lsw(LSWNP) || lsw(LSWDNP)) {
    gennpsa(r.lmodel, r.vrnreq, r.tslreq, r.cmpind, adjopt.tslmod, adjopt.adjtyp, cmpst.cmpsta,
            r.sp, TBLNP, lsw(LSWNP) || lsw(LSWDNP));
  }
}

/*
** The indirect adjustment of an aggregate and its diagnostics.  The
** indirect series carry no prior trading-day factors and no irregular
** regression of their own, so both states are cleared for it: the
** irregular-regression state until the NP test, the prior trading-day
** state until the end; both are restored on every return.
*/
void indirect_steps(Diagrun& r) {
  const int pritd = adjopt.pritd;
  const int xregst = xrgopt.xregst;
  adjopt.pritd = 0;
  xrgopt.xregst = XRGNON;
  auto restore = [&] {
    xrgopt.xregst = xregst;
    adjopt.pritd = pritd;
  };
  if (r.cmpind) {
    agr3(r.lgraf, rgmdsc.mspbeg, r.tslreq, runlst.rundat);
    if (runctl.errflg) return restore();
    tesselef(r.lgraf);
  } else {
    agr3s(r.lgraf, rgmdsc.mspbeg, r.tslreq, runlst.rundat);
  }
  if (runctl.errflg) return restore();

  // With qs the indirect QS is logged as a pass of its own; with indqs
  // alone it is logged together with a direct pass not logged by dirqs.
  if (prtsav(TBLQSI) || lsw(LSWQS) || lsw(LSWIQS)) {
    const bool logreq = lsw(LSWQS) || lsw(LSWIQS);
    const bool sw2 = lsw(LSWQS) ? false : !lsw(LSWDQS);
    genqs(r.lmodel, r.vrnreq, r.tslreq, r.cmpind, adjopt.psadd, adjopt.tslmod, adjopt.adjtyp,
          cmpst.cmpsta, r.sp, TBLQSI, logreq, sw2);
    if (runctl.errflg) return restore();
  }
  if (r.sp == 12) {
    spectral(r, true);
    if (runctl.errflg) return restore();
  }
  xrgopt.xregst = xregst;
  if (prtsav(TBLNPI) || lsw(LSWNP) || lsw(LSWINP)) {
    gennpsa(r.lmodel, r.vrnreq, r.tslreq, r.cmpind, adjopt.tslmod, adjopt.adjtyp, cmpst.cmpsta,
            r.sp, TBLNPI, lsw(LSWNP) || lsw(LSWINP));
  }
  restore();
}

}  // namespace

void tesselari(bool& lmodel, bool tslreq, bool cmpind, bool& vrnreq, bool lcomp, bool lgraf) {
  const bool rerun = runctl.sspst == SSPRUN || runctl.histst == HSTRUN;
  // Inside a sliding-spans or history re-run the timing keys say so.
  const bool diag = runctl.sspst > SSPREQ || runctl.histst >= HSTRUN;
  const int sp = sermap.speriod;

  // 1. The peak-summary switches; the model is given only when no
  // automatic selection will choose it.
  const Peaksw pks = peak_switches(sp);
  spcopt.spksw = pks.spksw;
  bool mdlgvn = lmodel && !amdopt.amdon && !pckopt.pckon;
  bool extok = true;
  const bool sadjrq = tslreq || vrnreq;
  const bool vrnadj = vrnreq;  // the adjustment this run makes

  // 2. Automatic transformation.
  if (trnopt.trnfun == 0) {
    trnaic(tslreq, lmodel);
    if (runctl.errflg) return;
  }
  // 3. First pass of the moving-average method; the Easter switch as the
  // analysis starts is recorded for the snapshot's restore.
  if (tslreq && tslref()) return;
  if (tslreq) {
    mastat.maeprf = 0;
    adjopt.maesav = adjopt.maeast;
  }
  if (tslreq && (xrgopt.xregst == XRGFST || adjopt.maeast == 1)) {
    tesselfp(lmodel, tslreq, adjopt.maesav, mastat.maeprf, lgraf, lcomp);
    if (runctl.errflg) return;
  }
  // 4. A tables; with -c a component only contributes its series.
  tesselpt1(lmodel, lgraf, lcomp);
  if (runctl.errflg) return;
  if (lcomp && cmpst.cmpsta != CMPDIR) return;

  // 5. regARIMA modelling, and the periods the adjustments can do.
  if (lmodel) {
    if (!sercnst()) {
      cputky(diag ? "barima.diag:" : "barima:");
      arima(lmodel, mdlgvn, extok, tslreq, vrnreq, lgraf);
      if (runctl.errflg) return;
      cputky(diag ? "earima.diag:" : "earima:");
    } else {
      writln("The program will not estimate a regARIMA model for a constant series.", filpool.scrunt,
             iounit.errunt, true);
      // No model is estimated, so no regression effect enters the
      // factors; the holiday removal stays only where the irregular
      // regression or the moving-average Easter effect still needs it.
      for (int k : {1, 2, 3, 4, 5, 6, 7, 9})
        if (rgefkd.kind[static_cast<std::size_t>(k)] == 1) rgefkd.kind[static_cast<std::size_t>(k)] = 0;
      for (int k = 2; k <= 5; ++k) rgefkd.cmpn[static_cast<std::size_t>(k)] = 0;
      if (!xrgopt.xhastd && !xrgopt.xhashl && adjopt.maeast < 1) rgefkd.hlrmv = false;
    }
    if (sercnst() || !mdlgvn || !extok) {
      // The forecast extension is dropped.
      const int nsave = serspn.nfcst;
      serspn.nfcst = 0;
      serspn.nbcst = 0;
      if (serspn.nfcuse > 0) serspn.nfcuse = 0;
      setspn(nsave, tslreq || vrnreq, estopt.nfcexc);
      int d = 0;
      if (priadj.nprm > 0 && dtdiff(priadj.prmbeg, rgmdsc.mspbeg, rgmdsc.sp, d)) priadj.prmidx = d + 1;
      if (priadj.ntmp > 0 && dtdiff(priadj.tmpbeg, rgmdsc.mspbeg, rgmdsc.sp, d)) priadj.tmpidx = d + 1;
      if (!mdlgvn) lmodel = false;
    }
    const int msp = rgmdsc.sp;
    if (tslreq && msp != 4 && msp != 12) {
      writln("NOTE: The program will only generate an Tessel seasonal adjustment for ", filpool.scrunt,
             iounit.errunt, true);
      writln("      monthly or quarterly series.", filpool.scrunt, iounit.errunt, false);
      return;
    }
    if (!tslreq && vrnreq && msp != 12 && msp != 6 && msp != 4 && msp != 2 && msp != 1) {
      writln("NOTE: The program will only generate a VORNE adjustment for ", filpool.scrunt,
             iounit.errunt, true);
      writln("      monthly, bimonthly, quarterly, biannual or annual.", filpool.scrunt, iounit.errunt,
             false);
      return;
    }
  }

  // 6. A history re-run that collects no adjustment estimates needs
  // nothing further.
  if (runctl.histst == HSTRUN) {
    const bool collect = hstopt.hstsa || hstopt.hstsf || hstopt.hstsac || hstopt.hsttr || hstopt.hsttrc;
    if (!collect || !sadjrq) return;
  }

  // 7. B and C iterations.  Under -r the signal-extraction path skips
  // their A tables but not the calendar factors its forcing reads.
  if (!(pgctl.rflag && !tslreq)) {
    if (tslreq) cputky(diag ? "btessel.diag:" : "btessel:");
    tesselpt2(lmodel, tslreq, vrnreq, lgraf);
    if (runctl.errflg) return;
  } else if (vrnreq) {
    tslcal(lmodel, vrnreq);
    if (runctl.errflg) return;
  }
  // 8. Final adjustment: the D iteration with the E and F tables, or the
  // model-based adjustment.
  if (!vrnreq && tslreq) {
    tesselpt3(lgraf);
    if (runctl.errflg || rerun) return;
    tesselef(lgraf);
    if (runctl.errflg) return;
    cputky(diag ? "etessel.diag:" : "etessel:");
  } else if (vrnreq) {
    chkvmd(PVCOEF);
    if (runctl.errflg) return;
    // The module's stage writes its results from here on.
    vrnwrt = true;
    initdg(runctl.dglvl, runctl.histst, runctl.sspst, adjopt.tslmod);
    if (runctl.errflg) return;
    cputky(diag ? "bvorne.diag:" : "bvorne:");
    vornsum.nvorn++;
    // The output directory: the base name up to its last separator.
    const int nout = lentrm(fnames.outnm);
    const std::string outdir = fnames.outnm.substr(0, static_cast<std::size_t>(lstsep(fnames.outnm, nout)));
    const std::string blank(PVTXT, ' ');
    int status = 0;
    std::string msg;
    analts0(blank, blank, outdir, blank, 0, 0, status, msg, lgraf, pgctl.wide);
    if (status > 0) {
      runctl.errflg = true;
      writln(msg, filpool.scrunt, iounit.errunt, true);
      abend();
      return;
    }
    if (runctl.errflg) return;
    vornsc(adjopt.tslmod, sp);
    if (runctl.errflg) return;
    vornfr(sp, cmpst.cmpsta);
    if (runctl.errflg) return;
    // A history that keeps only estimates needing no module clears the
    // switch for the history's runs; this run's own diagnostics still
    // describe the adjustment it made.
    vorndg(sp, vrnreq, lgraf);
    if (runctl.errflg) return;
    vorntb(lgraf);
    if (runctl.errflg) return;
    cputky(diag ? "evorne.diag:" : "evorne:");
    if (runctl.sspst == SSPRUN || runctl.sspst == -SSPRUN || runctl.histst == HSTRUN ||
        runctl.histst == -HSTRUN)
      return;
  }

  // 9. Seasonality and spectral diagnostics.
  Diagrun dr{lmodel, vrnadj, tslreq, cmpind, lgraf, sp};
  if (!sercnst()) {
    direct_diagnostics(dr);
    if (runctl.errflg) return;
  }

  // 10. Composite steps.
  if (!lcomp && cmpst.cmpsta >= CMPACC) {
    if (cmpst.cmpsta == CMPDIR) {
      indirect_steps(dr);
      if (runctl.errflg) return;
    }
    if (serdsc.cmpop >= 0 || cmpst.cmpsta == CMPIND) {
      agr2(runctl.sspst, runctl.histst, pks.spksw, rgmdsc.mspbeg, tslreq, cmpind);
      if (runctl.errflg) return;
    }
  }

  // 11. Peak summaries.
  if (pks.spksw || pks.tukey) {
    if (pks.loghd) wrtfmt(iounit.logunt, "(/,a)", " Spectral Peak Summary:");
    if (pks.spksw) savpk(cmpst.cmpsta, runctl.dglvl, dr.pk1, dr.pk2);
    if (dr.ntukey > 0 && pks.tukey)
      savtpk(cmpst.cmpsta, runctl.dglvl, dr.tkd[0], dr.tkd[1], dr.tkd[2], dr.tkd[3], dr.tki[0], dr.tki[1],
             dr.tki[2], dr.tki[3]);
  }
  if (runctl.sspst == SSPNON && runctl.histst == HSTNON && cmpst.cmpsta > CMPDIR)
    cmpst.cmpsta = CMPNON;
}

}  // namespace hv
