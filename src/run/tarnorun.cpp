/*
** The per-series run: one specification from its files to its last
** analysis.
**
** tarnorun returns to the loop over specifications with runctl.errflg
** telling whether the specification failed.  Every pooled file it opens is
** closed by the loop (fclose(-1)), or already by abend.
*/
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "records/cmpst.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/logsw.h"
#include "input/editor.h"
#include "input/gtinpt.h"
#include "input/lexst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "input/specs.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/process.h"
#include "platform/units.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "run/runloop.h"
#include "core/runrec.h"
#include "run/revdrv.h"
#include "run/sspdrv.h"
#include "run/stages.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/snaps.h"
#include "results/savitr.h"
#include "results/svolit.h"
#include "tessel/extval.h"
#include "tessel/msr.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

std::string trim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(lentrm(s))); }

bool ends_with_ci(const std::string& s, std::string_view ext) {
  if (s.size() < ext.size()) return false;
  for (std::size_t i = 0; i < ext.size(); ++i) {
    char c = s[s.size() - ext.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}


// The closing timer keys of a specification.
void endkeys(bool inptok) {
  if (!runctl.timflg || !inptok || !runctl.udgopn) return;
  double now = static_cast<float>(cpusec());
  wrtfmt(iounit.udgunt, "(a,e15.8)", "etarnorun:", now);
  wrtfmt(iounit.udgunt, "(a,e15.8)", "run.time:", static_cast<double>(static_cast<float>(now - runval.t0)));
}

void dgkey(const char* tmpl, const char* value) {
  if (runctl.dglvl > 0) wrtfmt(iounit.udgunt, tmpl, value);
}

// The stages of the analysis this build does not have yet: a
// specification that asks for one stops, after its input was read and
// checked, with the program's one refusal naming each; true when one was
// refused.  (The regARIMA driver, the moving-average adjustment and the
// signal-extraction module refuse their own unbuilt parts where they
// start.)
bool unbuilt_stages(bool lmodel) {
  if (runctl.sspst != SSPREQ) return false;
  // What the spans cannot carry until the regressors across spans are
  // treated.
  std::array<std::string_view, SSPNRF> what{};
  const int n = sspref(lmodel, what.data());
  if (n > 0) notbld(what.data(), n);
  return n > 0;
}

// The savelog keys of the stability analyses whose failure the log reports.
bool logsw_sspans() { return logsw[LSWSSP]; }
bool logsw_history() {
  for (int k = LSWREV1; k <= LSWREV7; ++k)
    if (logsw[k]) return true;
  return false;
}

}  // namespace

void genfor(bool& filok, bool lchkin, int j) {
  const int scr = filpool.scrunt;
  if (j == 1) {
    pgctl.ffchar = '\f';
    cmpst.cmpsta = CMPNON;
    iounit.udgunt = 0;
  }
  iounit.errunt = 0;
  iounit.outunt = 0;
  std::string spec = trim(fnames.specnm);
  std::string out = trim(fnames.outnm);
  filpool.nout = static_cast<int>(out.size());

  bool bad = false;
  if (ends_with_ci(spec, ".spc")) {
    wrtfmt(scr, "(a)", " ERROR: Enter input spec filename without \"" + spec.substr(spec.size() - 4) +
                           "\" file extension.");
    bad = true;
  }
  if (ends_with_ci(out, ".out")) {
    wrtfmt(scr, "(a)", " ERROR: Enter output filename without \"" + out.substr(out.size() - 4) +
                           "\" file extension.");
    bad = true;
  }
  if (spec.empty()) {
    wrtfmt(scr, "('  No filename specified for input specification file.')");
    bad = true;
  }
  if (out.empty()) {
    wrtfmt(scr, "('  No output filename specified.')");
    bad = true;
  }
  if (bad) {
    filok = false;
    abend();
    return;
  }

  bool ok = false;
  fopen(out + ".out", "program output file", "UNKNOWN", iounit.outunt, ok);
  // The open found out whether the file was there; only a failed open
  // leaves the question to be asked.
  runval.outexs = ok ? uhadfile(iounit.outunt) : uexists(out + ".out");
  if (ok) {
    fnames.specnm = spec + ".spc";
    fnames.specnm.resize(PFILNM, ' ');
    fopen(spec + ".spc", "input spec file", "OLD", iounit.inunit, ok);
  }
  if (ok) {
    fopen(out + ".err", "program error file", "UNKNOWN", iounit.errunt, ok);
    runval.errexs = ok ? uhadfile(iounit.errunt) : uexists(out + ".err");
  }
  if (!ok) {
    filok = false;
    fclose(-1);
    return;
  }
  wrtfmt(scr,
         "(/,'  Reading input spec file from ',a,/,                          '  Storing any program "
         "output into ',a,/,                         '  Storing any program error messages into ',a)",
         spec + ".spc", out + ".out", out + ".err");
  wrtfmt(iounit.errunt,
         "(5x,'Error messages generated from processing the ',a,                ' spec file',/,5x,A,':',//)",
         "Halvorix-Vornes", spec + ".spc");
  if (!lchkin && pgctl.pgflag) pgctl.pagen = 1;
}

void tarnorun(int j, Xopts& xo, bool& inptok, bool& filok, int nspc, bool gmtex) {
  // The values of the entry before start afresh (the one reset of runval).
  runval = Runval{};
  runval.gmtex = gmtex;
  if (runctl.timflg) runval.t0 = static_cast<float>(cpusec());
  runctl.errflg = false;
  runctl.udgopn = false;

  genfor(filok, xo.lchkin, j);
  if (!filok) {
    wrtlst(6, " error in genfor - unable to open input/output files for Halvorix-Vornes");
    runlst.opnfst.push_back(j);
    runctl.errflg = true;
    return;
  }

  // The short name: the output base's file name, at most 16 characters.
  {
    std::string out = trim(fnames.outnm);
    std::string file = out.substr(static_cast<std::size_t>(lstsep(out, static_cast<int>(out.size()))));
    runval.shrtnm = file.substr(0, file.size() < 16 ? file.size() : 16);
    runval.shrtnm.resize(16, ' ');
  }

  // The process's first specification finds the model store as the
  // program was loaded, which is what the clearing gives and what the
  // reader's reset then leaves to the loader (runctl.ldrdr).
  if (!runctl.ldrdr) clrarm();
  setmdl_reset();
  savitr_reset();
  svolit_reset();

  gtinpt(runval.sscut, runval.sertit, runval.sertln, runval.tslttl, runval.ntslttl, runval.tslreq,
         runlst.cmpind, runval.vrnreq, runval.lmodel, xo.ldata, xo.datfil, runlst.cmpsrd,
         runval.mdlfil, runval.mdlfnm, inptok);
  if (runctl.errflg) return;

  if (pgctl.snmlen == 0) {
    pgtext.sername = runval.shrtnm;
    pgtext.sername.resize(64, ' ');
    pgctl.snmlen = lentrm(pgtext.sername);
  }
  if (pgctl.snmlen > 16) pgctl.snmlen = 16;

  const std::string name = fnames.specnm.substr(0, static_cast<std::size_t>(nspc));
  if (inptok && lexst.okflg) {
    if ((cmpst.cmpsta == CMPDIR && !runlst.failst.empty()) || cmpst.cmpsta == NOTSET) {
      const int scr = filpool.scrunt, err = iounit.errunt;
      if (cmpst.cmpsta == CMPDIR) {
        writln("ERROR: Error(s) were found while executing the spec file(s) of component ", scr, err, true);
        writln("       series used for this composite adjustment.  The direct and indirect", scr, err, false);
        writln("       seasonal adjustment of the total series will not be performed.", scr, err, false);
      }
      writln("       Correct the error(s) for the component series and rerun the ", scr, err, true);
      writln("       metafile " + trim(runlst.mtanam) + ".", scr, err, false);
      runctl.errflg = true;
      return;
    }
    Edtarg ea;
    ea.sscut = runval.sscut;
    ea.sertit = runval.sertit;
    ea.sertln = runval.sertln;
    ea.tslttl = runval.tslttl.data();
    ea.ntslttl = runval.ntslttl;
    ea.lchkin = xo.lchkin;
    ea.lcomp = xo.lcomp;
    ea.tslreq = runval.tslreq;
    ea.vrnreq = runval.vrnreq;
    ea.lmodel = runval.lmodel;
    ea.ldata = xo.ldata;
    ea.mdlfil = runval.mdlfil;
    ea.mdlfnm = runval.mdlfnm;
    ea.rundat = runlst.rundat;
    ea.lgraf = xo.lgraf;
    ea.gmtex = runval.gmtex;
    ea.outexs = runval.outexs;
    ea.errexs = runval.errexs;
    editor(ea, inptok);
    if (runctl.errflg) return;
  }

  runctl.auxpas = false;
  if (!lexst.okflg || !inptok) {
    wrtlst(6, " **Correct input and rerun " + name + ".spc**");
    runctl.errflg = true;
    endkeys(inptok);
    return;
  }
  if (xo.lchkin) {
    wrtlst(6, " Input checking complete for " + name + ".spc");
    endkeys(inptok);
    return;
  }

  if (unbuilt_stages(runval.lmodel)) return;

  dgkey("('mdg: ',a)", runval.lmodel ? "yes" : "no");
  stormdl(runval.lmodel, true, true);
  int code = -1;
  if (trnopt.trnfun == 0 && fpeq(trnopt.trnpow, DNOTST))
    code = -2;
  else if (runval.tslreq)
    code = adjopt.tslmdf;
  qcontr(code, sermap.speriod);
  // A stage the specification asked for but cannot have is listed under
  // its series (the WARNING in the error file says why).
  if (frcopt.frcign) wrtfmt(iounit.logunt, "(/,' Forcing of yearly totals not done : check error file.')");

  inifac();
  if (runctl.timflg) {
    wrtfmt(iounit.udgunt, "(a,e15.8)", "btarnorun:", runval.t0);
    cputky("btesselari:");
  }
  tesselari(runval.lmodel, runval.tslreq, runlst.cmpind, runval.vrnreq, xo.lcomp, xo.lgraf);
  if (runctl.errflg) return;
  cputky("etesselari:");

  if (xo.lcomp && cmpst.cmpsta != CMPDIR) return;

  if (runctl.sspst == SSPNON && runctl.histst == HSTNON) {
    dgkey("('history: ',a)", "no");
    dgkey("('sspans: ',a)", "no");
    dgkey("('historysa: ',a)", "no");
    endkeys(inptok);
    return;
  }
  runval.sfc = sfcode(adjopt.sfsum, adjopt.sfper.data(), rgmdsc.sp);
  const bool xregfl = xrgopt.xregst > XRGNON;
  if (runctl.sspst != SSPNON && runctl.histst != HSTNON)
    storrun(runval.lmodel, runval.tslreq, xregfl, runval.vrnreq);

  // The words the span set-up moves that the history snapshot does not
  // keep: the full run's are given back to a following history.
  struct Spnfull {
    int spnidx, nfdat, sgyoff;
    Date otlbeg, otlend, xspbeg, xspend;
  } const spnfull{estopt.spnidx, serspn.nfdat, extrec.sgyoff, estopt.otlbeg, estopt.otlend,
                  xrgopt.xspbeg, xrgopt.xspend};
  if (runctl.sspst == SSPREQ) {
    cputky("bsspan:");
    vornopt.tabtbl.assign(100, ' ');
    sspdrv(runval.sfc, runval.lmodel, runval.tslreq, runlst.cmpind, runval.vrnreq, xo.lcomp, xo.lgraf,
           cmpst.cmpsta, cmpst.ncomp);
    bool failed = runctl.sspst <= SSPNON && filpool.nopen > 0;
    if (failed) {
      dgkey("('sspans: ',a)", "failed");
      // The log lists a stage given up (its NOTE says why) whether or not
      // its summary was asked for.
      if (logsw_sspans())
        wrtfmt(iounit.logunt, "(/,' Sliding spans analysis failed : check error file.')");
      else if (!runctl.errflg)
        wrtfmt(iounit.logunt, "(/,' Sliding spans analysis not done : check error file.')");
    }
    if (runctl.errflg) return;
    cputky("esspan:");
    if (runctl.histst != HSTNON) {
      // The history runs on the full series: the positions the spans
      // moved come back with the run offset of the full run.
      sspopt.spnbas = 1;
      estopt.spnidx = spnfull.spnidx;
      serspn.nfdat = spnfull.nfdat;
      extrec.sgyoff = spnfull.sgyoff;
      estopt.otlbeg = spnfull.otlbeg;
      estopt.otlend = spnfull.otlend;
      xrgopt.xspbeg = spnfull.xspbeg;
      xrgopt.xspend = spnfull.xspend;
      cpyspc(runval.lmodel, runval.tslreq, xregfl, runval.vrnreq);
      rstmdl(runval.lmodel, runval.tslreq, xregfl);
      runctl.sspst = SSPNON;
    } else {
      runctl.sspst = SSPNON;
      dgkey("('history: ',a)", "no");
      endkeys(inptok);
      return;
    }
  } else {
    dgkey("('sspans: ',a)", "no");
    if (runctl.histst == HSTNON) {
      dgkey("('history: ',a)", "no");
      endkeys(inptok);
      return;
    }
  }

  cputky("bhist:");
  vornopt.tabtbl.assign(100, ' ');
  revdrv(runval.sfc, runval.lmodel, runval.tslreq, runlst.cmpind, runval.vrnreq, xo.lcomp, xo.lgraf);
  if (runctl.histst == HSTNON && filpool.nopen > 0) {
    dgkey("('history: ',a)", "failed");
    if (runctl.histsa < 0) dgkey("('historysa: ',a)", "failed");
    if (logsw_history())
      wrtfmt(iounit.logunt, "(/,' History analysis failed : check error file.')");
    else if (!runctl.errflg)
      wrtfmt(iounit.logunt, "(/,' History analysis not done : check error file.')");
  }
  cputky("ehist:");
  endkeys(inptok);
}

}  // namespace hv
