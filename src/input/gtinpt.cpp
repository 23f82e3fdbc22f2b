/*
** The specification reader: start of a file, spec names and the dispatch
** to the spec parsers with the checks around them.
*/
#include "input/gtinpt.h"
#include "records/serdsc.h"

#include <string>

#include "records/cmpst.h"
#include "records/adjopt.h"
#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "input/specs.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"

namespace hv {

namespace {

// Spec numbers, in the order of the name table.
enum Spec {
  SERIES = 1, TRANSFORM, IDENTIFY, REGRESSION, ARIMA, AUTOMDL, ESTIMATE, OUTLIER, CHECK,
  FORECAST, TESSEL, HISTORY, SLIDINGSPANS, COMPOSITE, TESSELREGRESSION, VORNE, PICKMDL, FORCE,
  METADATA, SPECTRUM
};

const Kwtab& specnames() {
  static constexpr const Kwtab& t =
      kwtab<"series", "transform", "identify", "regression", "arima", "automdl", "estimate",
            "outlier", "check", "forecast", "tessel", "history", "slidingspans", "composite",
            "tesselregression", "vorne", "pickmdl", "force", "metadata", "spectrum">;
  return t;
}

// Skip the body of a spec whose parser is still to be built, as its parser
// would read it: up to and including its "}", or to the end of the file,
// which may come before the last "}" without complaint.
void skip_body() {
  while (lexst.toktyp != TRBRC && lexst.toktyp != TEOF) nxttok();
  if (lexst.toktyp == TRBRC) nxttok();
}

// The parser of spec idx; a parser still to be built has its body skipped.
// The outputs of gtinpt that some parsers set.
struct Rdrout {
  std::array<double, 6>& sscut;
  std::array<std::string, NTSLTL + 1>& tslttl;
  int& ntslttl;
};

void parse(int idx, Rdrout& out, bool& vrnreq, bool& mdlfil, std::string& mdlfnm, bool& inptok) {
  switch (idx) {
    case SERIES: gtseri(inptok); break;
    case TRANSFORM: gttrns(inptok); break;
    case IDENTIFY: gtiden(inptok); break;
    case REGRESSION: getreg(inptok); break;
    case ARIMA: gtarma(inptok); break;
    case AUTOMDL: gtauto(inptok); break;
    case ESTIMATE: gtestm(mdlfil, mdlfnm, inptok); break;
    case OUTLIER: gtotlr(inptok); break;
    case CHECK: gtchck(inptok); break;
    case FORECAST: gtfcst(inptok); break;
    case TESSEL: gttessel(out.tslttl, out.ntslttl, inptok); break;
    case HISTORY: gtrvst(inptok); break;
    case SLIDINGSPANS: gtsspn(out.sscut, inptok); break;
    case COMPOSITE: gtcomp(inptok); break;
    case TESSELREGRESSION: gtxreg(inptok); break;
    case VORNE: gtvorne(vrnreq, inptok); break;
    case PICKMDL: gtpick(inptok); break;
    case FORCE: gtfrce(inptok); break;
    case METADATA: gtmeta(inptok); break;
    case SPECTRUM: gtspct(inptok); break;
    default: break;
  }
  if (!runctl.errflg && spec_waiting(idx)) skip_body();
}

// The irregular-component regression is built with the regression
// machinery of the model store and kept in the store's backup copy, while
// the regARIMA model itself is left as it was.
void tesselregression(Rdrout& out, bool& vrnreq, bool& mdlfil, std::string& mdlfnm, bool& inptok) {
  stormdl(true, false, false);
  if (runctl.errflg) return;
  Rgmdsc& m = rgmdsc;
  if (m.nb > 0) {
    // Every regression group goes, from the last to the first, with its
    // first column and column count; then the lists are emptied.
    for (int g = m.ngrp; g >= 1; --g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      dlrgef(c1, rgmnum.nrxy, m.grpptr[static_cast<std::size_t>(g)] - c1);
      if (runctl.errflg) return;
    }
    clrlst(m.gttchr, m.gttptr.data(), m.ngttl);
    m.ngrp = 0;
    m.grpptr[0] = 1;
    m.ncolnm = 0;
    priadj.tdpres = false;
  }
  parse(TESSELREGRESSION, out, vrnreq, mdlfil, mdlfnm, inptok);
  if (runctl.errflg) return;
  mdlbak(true);
  rstmdl(true, false, false);
}

// What a spec's check looks at: the specs read before it and the
// saved-model file.
enum Excond { AMDON = 1, PCKON, ARIMSP, MDLFIL, NOSERIES, TSLREQ, VRNREQ };

// One check made before a spec's parser: when `cond` holds, `msg` is
// reported (ERROR at the current token) with `line2` after it, and inptok
// is cleared.  Rows of one spec with the same `alt` are alternatives: only
// the first of them that holds is reported.  The rows of a spec are made
// in table order.
struct Excl {
  int spec;
  int alt;
  Excond cond;
  std::string_view msg;
  std::string_view line2;
};

constexpr std::string_view MDLFIL2 = "        of the estimate spec.";

constexpr Excl EXCLUSIONS[] = {
    {REGRESSION, 1, MDLFIL, "Cannot specify regression variables when a model file is given.", {}},
    {ARIMA, 1, AMDON, "Cannot specify arima and automdl spec in the same input file.", {}},
    {ARIMA, 1, PCKON, "Cannot specify arima and pickmdl spec in the same input file.", {}},
    {ARIMA, 2, MDLFIL, "Cannot specify arima spec if model is read in from the file argument",
     MDLFIL2},
    {AUTOMDL, 1, ARIMSP, "Cannot specify arima and automdl spec in the same input file.", {}},
    {AUTOMDL, 1, PCKON, "Cannot specify automdl and pickmdl spec in the same input file.", {}},
    {AUTOMDL, 2, MDLFIL, "Cannot specify automdl spec if model is read in from the file argument",
     MDLFIL2},
    {OUTLIER, 1, NOSERIES, "Need to specify a series to identify outliers", {}},
    {TESSEL, 1, VRNREQ, "Cannot specify tessel and vorne spec in the same input file.", {}},
    {VORNE, 1, TSLREQ, "Cannot specify tessel and vorne spec in the same input file.", {}},
    {PICKMDL, 1, ARIMSP, "Cannot specify arima and pickmdl spec in the same input file.", {}},
    {PICKMDL, 1, AMDON, "Cannot specify automdl and pickmdl spec in the same input file.", {}},
    {PICKMDL, 2, MDLFIL, "Cannot specify pickmdl spec if model is read in from the file argument",
     MDLFIL2},
};

bool holds(Excond c, bool tslreq, bool vrnreq, bool mdlfil) {
  switch (c) {
    case AMDON: return amdopt.amdon;
    case PCKON: return pckopt.pckon;
    case ARIMSP: return rdrsw.arimsp;
    case MDLFIL: return mdlfil;
    case NOSERIES: return !rdrsw.hasdat;
    case TSLREQ: return tslreq;
    case VRNREQ: return vrnreq;
  }
  return false;
}

}  // namespace

void spexcl(int idx, bool tslreq, bool vrnreq, bool mdlfil, bool& inptok) {
  int done = 0;  // the last group reported
  for (const Excl& e : EXCLUSIONS) {
    if (e.spec != idx || e.alt == done || !holds(e.cond, tslreq, vrnreq, mdlfil)) continue;
    inpter(PERROR, lexst.cpos, e.msg);
    if (!e.line2.empty()) writln(e.line2, filpool.scrunt, iounit.errunt, false);
    inptok = false;
    done = e.alt;
  }
}

namespace {

// Checks, parser and effects of spec idx.
void dispatch(int idx, Rdrout& out, bool& tslreq, bool& cmpind, bool& vrnreq, bool& lmodel,
              bool& cmpsrd, bool& mdlfil, std::string& mdlfnm, bool& inptok) {
  Rdrsw& r = rdrsw;
  spexcl(idx, tslreq, vrnreq, mdlfil, inptok);
  switch (idx) {
    case SERIES:
      rgmdsc.mspend = {0, 0};
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      if (r.hasdat) {
        if (!r.otlspc) {
          estopt.otlbeg = estopt.mdlbeg;
          estopt.otlend = estopt.mdlend;
        }
        addate(rgmdsc.mspbeg, rgmdsc.sp, rgmdsc.nspobs - 1, rgmdsc.mspend);
      }
      if (r.iscmpc) {
        agrini(serorg.data(), estopt.nread);
        if (runctl.errflg) return;
        cmpind = true;
      }
      return;
    case REGRESSION:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      lmodel = true;
      r.regspc = true;
      r.ndmdl = true;
      return;
    case ARIMA:
      rgmdsc.armset = 1;
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      lmodel = true;
      r.arimsp = true;
      r.mdlspc = true;
      return;
    case AUTOMDL:
      rgmdsc.armset = 1;
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      lmodel = true;
      r.mdlspc = true;
      if (amdopt.amdon) mdlopt.estreq = true;
      return;
    case PICKMDL:
      rgmdsc.armset = 1;
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      lmodel = true;
      r.mdlspc = true;
      if (r.npick > 0) {
        mdlopt.estreq = true;
        pckopt.pckon = true;
      }
      return;
    case ESTIMATE:
    case CHECK:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      mdlopt.estreq = true;
      lmodel = true;
      r.ndmdl = true;
      return;
    case OUTLIER:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      mdlopt.estreq = true;
      lmodel = true;
      r.ndmdl = true;
      return;
    case FORECAST:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      if (serspn.nfcst > 0 || serspn.nbcst > 0) mdlopt.estreq = true;
      lmodel = true;
      r.ndmdl = true;
      r.fcstsp = true;
      return;
    case IDENTIFY:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      lmodel = true;
      return;
    case TESSEL:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      tslreq = true;
      return;
    case VORNE:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);  // sets vrnreq when the spec was read without error
      if (runctl.errflg) return;
      mdlopt.estreq = true;
      lmodel = true;
      r.ndmdl = true;
      return;
    case HISTORY:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      if (hstopt.hstfc || hstopt.hstaic) mdlopt.estreq = true;
      return;
    case SLIDINGSPANS:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      if (sspopt.ssadsa == 0) sspopt.ssadsw = false;
      return;
    case COMPOSITE:
      if (cmpst.cmpsta == CMPNON) {
        inpter(PERROR, lexst.cpos, "No component series were specified for composite adjustment.");
        inptok = false;
      } else if (cmpst.cmpsta < CMPNON || cmpst.cmpsta == CMPACC) {
        // Opened by a component but added to by none: every component
        // failed before its series reached the aggregate, whose span and
        // values were then never set.
        inpter(PERROR, lexst.ppos, "Error(s) were found while executing the spec file(s) of component");
        writln("         series used for this composite adjustment.  The direct and indirect",
               filpool.scrunt, iounit.errunt, false);
        writln("         seasonal adjustment of the total series will not be performed.",
               filpool.scrunt, iounit.errunt, false);
        inptok = false;
        cmpst.cmpsta = NOTSET;
      }
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      cmpsrd = true;
      if (r.iscmpc) {
        r.hasdat = true;
        if (!r.otlspc) {
          estopt.otlbeg = estopt.mdlbeg;
          estopt.otlend = estopt.mdlend;
        }
        // The aggregate's span ends where the composite span does, as a
        // series spec's span ends at its last observation.
        addate(rgmdsc.mspbeg, rgmdsc.sp, rgmdsc.nspobs - 1, rgmdsc.mspend);
      }
      return;
    case TESSELREGRESSION:
      tesselregression(out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      tslreq = true;
      return;
    case SPECTRUM:
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      if (runctl.errflg) return;
      r.spcspc = r.spcspc || inptok;
      return;
    default:  // transform, force, metadata
      parse(idx, out, vrnreq, mdlfil, mdlfnm, inptok);
      return;
  }
}

}  // namespace

bool gtspnm(int& idx, bool& inptok) {
  return gtspnm(specnames(), rdrsw.spcpos.data(), idx, inptok);
}

bool gtspnm(const Kwtab& names, std::array<int, 2>* spcpos, int& idx, bool& inptok) {
  for (;;) {
    if (lexst.toktyp == TEOF) return false;
    const std::string name(toktext());
    const std::array<int, 2> pos = lexst.cpos;
    int i = 0;
    bool isname = false;
    kwmtch(names, i, isname);
    if (runctl.errflg) return false;  // a line refused as too long ended the run
    if (!isname) {
      inpter(PERROR, pos, "Expected specification name but found \"" + name + "\"");
    } else if (i == 0) {
      inpter(PERROR, pos, name + " is not a valid spec name.");
    } else if (lexst.toktyp != TLBRC) {
      inpter(PERROR, lexst.cpos, " Expected \"{\" but found " + std::string(toktext()));
    } else {
      std::array<int, 2>& first = spcpos[i];
      if (first[0] == NOTSET) {
        first = pos;
        nxttok();
        idx = i;
        return true;
      }
      inpter(PERROR, pos,
             name + " also found on line " + std::to_string(first[0]) + " position " +
                 std::to_string(first[1]) + " of the input file.");
    }
    inptok = false;
    skpbrc(name);
    if (runctl.errflg) return false;
  }
}

void gtinpt(std::array<double, 6>& sscut, std::string& sertit, int& sertln,
            std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& tslreq, bool& cmpind,
            bool& vrnreq, bool& lmodel, bool ldata, const std::string& datfil, bool& cmpsrd,
            bool& mdlfil, std::string& mdlfnm, bool& inptok) {
  bgnspc(iounit.inunit);
  if (runctl.errflg) return;

  set_defaults();
  serdsc.ldata = ldata;
  serdsc.datfil = datfil;
  serdsc.datfil.resize(PFILNM, ' ');
  inptok = true;
  tslreq = vrnreq = lmodel = mdlfil = false;
  mdlfnm.assign(PFILNM, ' ');
  sertit.assign(79, ' ');
  sertln = 0;
  for (std::size_t i = 1; i <= NTSLTL; ++i) tslttl[i].assign(80, ' ');
  ntslttl = 0;
  sscut = SSCUT0;
  Rdrout out{sscut, tslttl, ntslttl};

  int idx = 0;
  while (gtspnm(idx, inptok)) {
    dispatch(idx, out, tslreq, cmpind, vrnreq, lmodel, cmpsrd, mdlfil, mdlfnm, inptok);
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  sertit = serdsc.sertit;
  sertln = serdsc.sertln;
  end_of_input(tslreq, cmpind, vrnreq, lmodel, mdlfil, mdlfnm, inptok);
}

}  // namespace hv
