/*
** The loop over specifications and the run log.
**
** There is one log per program run, opened on unit 8 outside the pool and
** closed when the loop is done (it takes its name then); every other file
** belongs to one specification and is closed by fclose(-1) when its run
** ends, whatever the outcome.
*/
#include <algorithm>
#include <string>

#include "records/cmpst.h"
#include "records/vornsum.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/process.h"
#include "platform/units.h"
#include "run/aaamain.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "run/runloop.h"
#include "input/amxrd.h"
#include "stability/stbhki.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "vorne/vrnout.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

std::string trim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(lentrm(s))); }

std::string pad(const std::string& s, std::size_t n) {
  std::string t = s.substr(0, s.size() < n ? s.size() : n);
  t.resize(n, ' ');
  return t;
}

}  // namespace

void qcontr(int code, int sp) {
  static const char* const monthly[] = {"M-AUTO", "M-NONE", "M-MLT", "M-ADD", "M-LOG"};
  static const char* const quarterly[] = {"Q-AUTO", "Q-NONE", "Q-MLT", "Q-ADD", "Q-LOG"};
  std::string cell(8, ' ');
  if (code >= -2 && code <= 2) cell = pad((sp == 4 ? quarterly : monthly)[code + 2], 8);
  std::string comp = cmpst.cmpsta == CMPDIR   ? "DIRECT  "
                     : cmpst.cmpsta == CMPIND ? "INDIRECT"
                                              : "        ";
  wrtfmt(iounit.logunt, "(/,2X,A7,2X,A6,' -------- -------- ',A40,2x,A8)", cell, pgtext.sername,
         pad(pgtext.pgtitle, 80), comp);
  if (pgtext.pttlen > 40)
    wrtfmt(iounit.logunt, "(36X,A)",
           pgtext.pgtitle.substr(40, static_cast<std::size_t>(pgtext.pttlen - 40)));
}

void prtlog(const std::string& logfil) {
  const int log = iounit.logunt;
  const std::string& mta = runlst.mtanam;
  wrtfmt(log, "(' Error messages for the input files defined in ',a)", mta);
  wrtfmt(6,
         "(//,'   Check ',a,' to see which input files defined ',            'in ',a,/,'   were "
         "terminated due to errors.')",
         logfil, mta);
  bool head = false;
  for (int j : runlst.failst) {
    const std::string& spc = runlst.spclst[static_cast<std::size_t>(j - 1)];
    const std::string& out = runlst.outlst[static_cast<std::size_t>(j - 1)];
    if (lentrm(spc) == 0 || lentrm(out) == 0) continue;
    if (!head) {
      wrtfmt(log, "(///,'  Input or runtime errors were found in the ',                   'following files:')");
      head = true;
    }
    if (uexists(trim(out) + ".err"))
      wrtfmt(log, "(5x,a,'.spc  (Error messages stored in ',a,'.err)')", trim(spc), trim(out));
    else
      wrtfmt(log, "(5x,a,'.spc')", trim(spc));
  }
  if (!runlst.opnfst.empty()) {
    wrtfmt(log,
           "(///,'  ',a,' is unable to open input/output files ',              'for the following "
           "sets of filenames:')",
           "Halvorix-Vornes");
    int k = 0;
    for (int j : runlst.opnfst) {
      ++k;
      std::string spc = trim(runlst.spclst[static_cast<std::size_t>(j - 1)]);
      std::string out = trim(runlst.outlst[static_cast<std::size_t>(j - 1)]);
      if (!spc.empty() && !out.empty())
        wrtfmt(log, "(2x,i3,2x,'Input filename:  ',a,/,                                       7x,'Output filename: ',a)", k, spc, out);
      else if (spc.empty() && !out.empty())
        wrtfmt(log, "(2x,i3,2x,'Input filename:  NOT SPECIFIED',/,                            7x,'Output filename: ',a)", k, out);
      else if (!spc.empty())
        wrtfmt(log, "(2x,i3,2x,'Input filename:  ',a,/,                                       7x,'Output filename: NOT SPECIFIED')", k, spc);
      else
        wrtfmt(log, "(2x,i3,2x,'Input filename:  NOT SPECIFIED',/,                            7x,'Output filename: NOT SPECIFIED')", k);
    }
  }
}

int specloop(Xopts& xo) {
  // The floors above the adjustment and the automatic modelling fill the
  // tables through which those call them back.
  stbhki();
  amxhki();
  std::string logbas;
  runlst.failst.clear();
  runlst.opnfst.clear();
  runlst.nhalt = 0;
  runlst.mtalim = false;
  if (xo.lmeta) {
    gtmtfl(xo.ldata, xo.datfil);
    if (runctl.errflg) return 1;
    // A composite adjustment ends a metafile: one with entries after it
    // is refused before anything runs, rather than run in part.
    if (const int j = mtacmp(xo.ldata); j > 0) {
      cmperr(j, xo.ldata, false);
      abend();
      return 1;
    }
    logbas = runlst.mtanam.substr(0, runlst.mtanam.size() - 4);
  } else {
    filpool.nspec = 1;
    runlst.spclst.assign(1, trim(fnames.specnm));
    runlst.outlst.assign(1, trim(fnames.outnm));
    runlst.datlst.assign(1, std::string());
    logbas = trim(fnames.outnm);
    runlst.mtanam.clear();
  }
  vornsum = Vornsum{};
  vscnt0();

  const std::string logfil = trim(logbas) + ".log";
  if (uopen(iounit.logunt, logfil, "UNKNOWN") != FMT_OK) {
    wrtfmt(filpool.scrunt, "(/,a)", " ERROR: Unable to open " + logfil);
    abend();
    return 1;
  }
  wrtfmt(iounit.logunt, "('1')");
  if (!xo.lchkin) {
    const int l = 67 + lentrm(VERNUM) + lentrm(BUILDN);
    const int w = pgctl.wide ? 133 : 80;
    const std::string lpad(static_cast<std::size_t>(w > l ? (w - l) / 2 : 0), ' ');
    wrtfmt(iounit.logunt, "(A,'Log for ',a,' program (Version ',a,' Build ',a,') ',a)", lpad,
           PRGNAM, VERNUM, BUILDN, runlst.rundat);
    std::string rulefmt = fmtstr("('(a,',i2,'a2,a)')", l / 2);
    std::string pairs;
    for (int i = 0; i < l / 2; ++i) pairs += "*-";
    wrtfmt(iounit.logunt, rulefmt, lpad, TxtArr{pairs.data(), l / 2, 2}, "*");
    wrtfmt(iounit.logunt,
           "(///,                                                             ' Type of  "
           "Series',6x,'Additional',19x,'Series title',/,          ' Adjust.  Ident.',6x,'Identifiers',/)");
  }
  if (xo.lmeta && runlst.mtalim) mtawrn(iounit.logunt, xo.ldata);

  // Specifications whose series went through the signal-extraction
  // module and that failed: the module's own failure count covers only
  // its latest call, and the metafile summary must not count them as
  // processed.
  int nvbad = 0;
  // Entries left unrun after a composite spec that the scan of the
  // metafile did not see (a specification its reader took otherwise).
  bool cut = false;
  for (int j = 1; j <= filpool.nspec; ++j) {
    bool inptok = true;
    const int nv0 = vornsum.nvorn;
    xo.datfil.assign(PFILNM, ' ');
    if (runlst.cmpsrd) {
      cmperr(j - 1, xo.ldata, true);
      filpool.nspec = j - 1;
      cut = true;
      break;
    }
    if (xo.lmeta) {
      fnames.specnm = runlst.spclst[static_cast<std::size_t>(j - 1)];
      fnames.outnm = runlst.outlst[static_cast<std::size_t>(j - 1)];
      if (xo.ldata) xo.datfil = runlst.datlst[static_cast<std::size_t>(j - 1)];
    }
    fnames.specnm.resize(PFILNM, ' ');
    fnames.outnm.resize(PFILNM, ' ');
    xo.datfil.resize(PFILNM, ' ');
    const int nspc = lentrm(fnames.specnm);
    filpool.nout = lentrm(fnames.outnm);
    bool gmtok = true;
    bool filok = true;
    bool gmtex = false;
    runctl.errflg = false;
    filpool.wrfail = false;
    // What this specification reads, no output of it replaces.
    uinbeg();
    if (xo.lgraf) {
      std::string g = trim(xo.gdir);
      if (lstsep(g, static_cast<int>(g.size())) != static_cast<int>(g.size())) g += "/";
      std::string out = trim(fnames.outnm);
      g += out.substr(static_cast<std::size_t>(lstsep(out, static_cast<int>(out.size()))));
      fnames.gbase = g;
      filpool.ngbase = static_cast<int>(g.size());
      fnames.gbase.resize(PFILNM, ' ');
      gmtex = uexists(g + ".gmt");
      bool ok = false;
      fopen(g + ".gmt", "graphical meta file", "UNKNOWN", iounit.grfunt, ok);
      if (!ok) {
        abend();
        filok = false;
        gmtok = false;
      }
    }
    if (filok) tarnorun(j, xo, inptok, filok, nspc, gmtex);
    // Closing the specification's files tells whether all of them were
    // written: one that was not makes the specification fail.
    fclose(-1);
    if (filpool.wrfail) runctl.errflg = true;
    const std::string name = fnames.specnm.substr(0, static_cast<std::size_t>(nspc));
    if (runctl.errflg) {
      if (vornsum.nvorn > nv0) ++nvbad;
      if (inptok) {
        wrtlst(6, " Program error(s) halt execution for " + name + ".spc");
        runlst.nhalt++;
      }
      if (gmtok && filok) wrtfmt(6, "(/,a)", " Check error file " + trim(fnames.outnm) + ".err");
      runlst.failst.push_back(j);
    } else if (!xo.lchkin) {
      cvdttm(runlst.rundat, datetime24());
      wrtfmt(6, "(/,a)", " Execution complete for " + name + ".spc at " + runlst.rundat);
    }
  }

  if (!runctl.quiet && runlst.nhalt < static_cast<int>(runlst.failst.size()))
    wrtfmt(6,
           "(/,                                                           ' NOTE:  Correct input "
           "errors in the order they are detected',/,  '        since the first one or two may be "
           "responsible for',/,    '        the others (especially if there are errors in the',/,  "
           "  '        SERIES or COMPOSITE spec).',/)");
  if (filpool.nspec > 1) {
    if (!runlst.opnfst.empty() || !runlst.failst.empty()) prtlog(logfil);
    // The metafile summary of the model-based method, when more than
    // PVSMS series went through the module: after the metafile's base
    // name, with the values of the latest series.
    if (xo.lmeta && vornsum.nvorn > PVSMS) {
      const Vornsum& v = vornsum;
      prsmry(trim(logbas) + ".sms", v.nvorn, std::min(v.nvorn, v.nvfail + nvbad), v.posbphi, v.stochtd,
             v.statseas, v.rmod, v.xl);
    }
  }
  if (xo.lgraf && runctl.dglvl > 0)
    wrtfmt(iounit.logunt,
           "(/,'  NOTE: The diagnostic files produced by the -s ',             'option are stored "
           "in the',/,                                    '        directory specified by the "
           "graphics (-g) option.')");
  // The log is the run's own record: a log that could not be written
  // completely, or that would replace an input of the run, fails the run.
  const bool logtmp = uwhere(iounit.logunt) != uname(iounit.logunt);
  const bool loghad = uhadfile(iounit.logunt);
  const int lst = uclose(iounit.logunt);
  if (lst == FMT_ISINPUT) {
    wrtfmt(filpool.scrunt, "(/,' ERROR: ',a,' is also an input of this run: it is kept as it was,',/,'        and what this run wrote for it is dropped.')", logfil);
    return 1;
  }
  if (lst != FMT_OK) {
    wrtfail(filpool.scrunt, logfil, logtmp, loghad);
    return 1;
  }
  return runlst.failst.empty() && !cut ? 0 : 1;
}

}  // namespace hv

namespace hv {

// The records of runloop.h, defined once here.
HV_CONSTINIT Runlst runlst;
HV_CONSTINIT Runval runval;

}  // namespace hv
