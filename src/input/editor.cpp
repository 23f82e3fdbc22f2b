/*
** editor: the input validation of one specification, in its fixed order
** of checks and derived settings (see input/editor.h); the checks
** themselves, by theme, are those of input/edtchk.h.
**
** Invariants kept:
**   - once the program-limit check has failed (lenok false), no step
**     writes into the series arrays, the prior factors or the month types
**     (each would run past PLEN);
**   - every ERROR clears inptok; WARNINGs and NOTEs leave it alone;
**   - the routine returns at once when a called routine sets errflg.
*/
#include "input/editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "composite/composite.h"
#include "core/chkfin.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "diagnostics/spcpks.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "records/adjopt.h"
#include "records/mqrec.h"
#include "records/cmpst.h"
#include "records/edtsto.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/mastat.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "regarima/fcst.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"
#include "stability/history.h"
#include "stability/storreg.h"
#include "tessel/calmon.h"
#include "vorne/vssum.h"
#include "input/edtchk.h"

namespace hv {

using namespace edt;

int edtext(int sp) {
  // The last forecast, one year past the observations without forecasts
  // (the month types), the prior factors' year of forecasts, and the
  // values of the data file past the span copied into the arrays.
  int ext = extpos.lfcpos;
  if (extpos.lfcpos == extpos.lobpos) ext = extpos.lfcpos + sp;
  if (serspn.nfcst < sp) ext = std::max(ext, extpos.lfcpos + sp - serspn.nfcst);
  const int prior = extpos.fbcpos - 1 + serspn.nbcst + rgmdsc.nspobs +
                    std::max(serspn.nfcst - estopt.nfcexc, sp);
  ext = std::max(ext, prior);
  const int copy = extpos.fobpos - 1 + (estopt.nread - estopt.spnidx + 1);
  return std::max(ext, copy);
}

bool sercnst() { return sermap.cnstsr; }

void editor(const Edtarg& a, bool& inptok) {
  Msg m{filpool.scrunt, iounit.errunt, runctl.quiet ? 0 : filpool.scrunt, inptok};
  const int sp = rgmdsc.sp;
  const bool adjusting = a.tslreq || a.vrnreq;

  // Preliminaries (speriod, the series map's period).
  sermap.speriod = sp;
  sermap.misflg = false;
  sermap.cnstsr = false;
  xrgopt.xneasw = 0;
  trnopt.prflag = false;  // until the prior factors are set up
  aicopt.aictdc = 0;
  // The run's count of series by adjustment method.
  ++vscnts.cnt[a.tslreq ? VSCMA : (a.vrnreq ? VSCMB : VSCNSA)];
  if (fpeq(aicopt.traicd, DNOTST)) aicopt.traicd = sp == 4 || sp == 12 ? -2.0 : 0.0;

  // Backcasts.
  if (serspn.nbcst == NOTSET) serspn.nbcst = 0;
  if (serspn.nfcst == NOTSET) serspn.nfcst = 0;
  if (serspn.nbcst > 0) {
    int d = 0;
    dtdiff(estopt.mdlbeg, rgmdsc.mspbeg, sp, d);
    if (mdlopt.estreq && estopt.mdlbeg.year != NOTSET && d > 0) {
      m.warn({"WARNING: The program will not generate backcasts for series with a",
              "         modelspan that starts after the start of the span."});
      serspn.nbcst = 0;
    }
    if (a.vrnreq) {
      m.warn({"WARNING: The program will not generate backcasts for use with VORNE",
              "         seasonal adjustments."});
      serspn.nbcst = 0;
    }
  }

  // The extended span.
  addate(rgmdsc.mspbeg, sp, -serspn.nbcst, serspn.xbeg);
  if (sp > 1 && serspn.xbeg.period >= 2) {
    serspn.xoff = serspn.nbcst + serspn.xbeg.period - 1;
    sermap.ybeg = Date{serspn.xbeg.year, 1};
  } else {
    serspn.xoff = serspn.nbcst;
    sermap.ybeg = serspn.xbeg;
  }
  // The first year is the span's until the last settings, which move it
  // to the year of array position 1 when the span does not start there.
  sermap.yrpos1 = rgmdsc.mspbeg.year;
  estopt.spnidx = pos_of(rgmdsc.mspbeg, estopt.sbeg, sp);
  serspn.nfcuse = serspn.nfcst;
  if (!adjusting && estopt.nfcexc > 0) serspn.nfcuse = std::max(serspn.nfcst - estopt.nfcexc, 0);
  extended_counts(adjusting);
  sspopt.sscurs = 1;
  sspopt.ssyr1 = sermap.yrpos1;
  sspopt.sstdcm = sspopt.sshlcm = false;
  if (cmpst.cmpsta == CMPDIR) agrspn(rgmdsc.mspbeg, sp);

  const int ms = estopt.mdlbeg.year == NOTSET ? estopt.spnidx : pos_of(estopt.mdlbeg, estopt.sbeg, sp);
  const int me = estopt.mdlend.year == NOTSET ? estopt.spnidx + rgmdsc.nspobs - 1
                                              : pos_of(estopt.mdlend, estopt.sbeg, sp);
  outliers_outside(ms, me, m);
  if (runctl.errflg) return;

  // The longer horizon of the signal extraction.
  if (a.vrnreq) {
    const int mm = std::max(12, 3 * sp);
    if (serspn.nfcst < mm) {
      serspn.nfcst = mm;
      serspn.nfcuse = mm;
      extended_counts(true);
      for (int u : {iounit.outunt, iounit.errunt}) {
        writln("NOTE: A longer forecast horizon is required by the VORNE signal extraction", u, 0, true);
        writln("      procedure, so the number of forecasts generated by this run has", u, 0, false);
        writln("      been changed to " + std::to_string(mm) + ".", u, 0, false);
      }
    }
    if (amdopt.amsovd) {
      amdopt.amsovd = false;
      for (int u : {iounit.outunt, iounit.errunt}) {
        writln("NOTE: Since VORNE signal extraction is selected, the seasonal overdifferencing test ", u, 0, true);
        writln("      of the automatic model identification procedure is turned off.", u, 0, false);
      }
    }
  }

  double xmax = 0.0, xmin = 0.0;
  if (!scan_values(a, ms, me, xmax, xmin, m)) return;
  horizon_values(m);

  // divpower and the print format.
  if (serdsc.divpow != NOTSET) {
    const double f = std::pow(10.0, serdsc.divpow);
    for (int i = 1; i <= PLEN; ++i) {
      double& v = serorg[static_cast<std::size_t>(i)];
      if (!fpeq(v, misopt.misval) && !fpeq(v, DNOTST)) v /= f;
    }
    xmax /= f;
    xmin /= f;
  }
  bool fmtok = true;
  tfmts(sp, serdsc.decpl, xmax, xmin, adjopt.tslmod, pgctl.wide, fmtok);
  if (runctl.errflg) return;
  inptok = inptok && fmtok;

  // The missing-value procedure and the program limits.
  if (sermap.misflg) {
    if (!a.lmodel)
      m.error({"ERROR: Must specify a regARIMA model when the Missing Value procedure is used."});
    else if (xrgopt.xregst == XRGFST)
      m.error({"ERROR: Cannot specify irregular component regression with a",
               "       regARIMA model when the Missing Value procedure is used."});
  }
  const bool lenok = program_limits(adjusting, m);
  forecast_origin(a, m);
  history_checks(a, m);

  prior_checks(a, m);
  if (lenok) {
    bool ok = true;
    setprr(rgmdsc.nspobs, sp, rgmdsc.mspbeg, estopt.nfcexc, serspn.nfcst, serspn.nbcst, ok);
    if (runctl.errflg) return;
    inptok = inptok && ok;
  }

  table_flags(a, m);
  savelog_all(a, sp);
  if (!anytru(tblflg.prttab.data(), 1, NTBL) && !anytru(tblflg.savtab.data(), 1, NTBL))
    m.error({"ERROR: No tables were specified for printing or saving."});

  const int tdg = aic_checks(m);
  if (runctl.errflg) return;
  Eastgrp eg;
  if (a.lmodel && rgmdsc.nb > 0) model_variables(eg, m);
  if (runctl.errflg) return;
  easter_list(eg, m);
  if (a.tslreq) {
    tessel_checks(m);
    if (runctl.errflg) return;
  }
  if (runctl.sspst > SSPNON) {
    // The spans compare the calendar factors that can differ between
    // them: those of the irregular regression, and the regARIMA model's
    // unless its model is fixed for every span.
    const bool refit = sspopt.ssfxmd != 1;
    sspopt.sstdcm = (xrgopt.xhastd && !xrgopt.umuse) || (rgefkd.kind[EKTD] == 1 && refit);
    sspopt.sshlcm = adjopt.maeast > 0 || ((rgefkd.kind[EKHOL] == 1 || rgefkd.hlrmv) && refit);
  }
  if (runctl.sspst > SSPNON && sspopt.sslnth > 0 && sspopt.sslnth < 3 * sp) {
    m.warn({"WARNING: Length of sliding span must be at least 3 years.",
            "         Sliding spans analysis will not be performed."});
    runctl.sspst = SSPNON;
  } else if (runctl.sspst > SSPNON) {
    // Each level of the comparison is one point wider, two for the fourth
    // threshold, whose last level is wider by one more.
    for (std::size_t c = 1; c <= 5; ++c)
      for (std::size_t l = 0; l <= 3; ++l)
        sspopt.sscutt[c][l] = a.sscut[c] + static_cast<double>(c == 4 ? 2 * l : l);
    sspopt.sscutt[4][3] += 1.0;
  }
  if (lenok) {
    // The irregular regression's trading-day group counts as present
    // when its spec gives trading-day regressors.
    // The trading-day group an aictest will add counts as present.
    const int xtdg = xrgopt.tdgrp > 0 ? xrgopt.tdgrp : xrgopt.xaictd > 0 && xrgopt.xaictd != 2 ? 1 : 0;
    mntype(sp, xtdg, serspn.xbeg, extpos.fbcpos, std::min(edtext(sp), PLEN), tdg,
           xrgopt.xregst, rgefkd.kind[EKTD], rgefkd.kind[EKUSR], adjopt.pritd, xrgopt.umuse ? 1 : 0);
  }
  component_span(a, m);
  effect_switches(a);
  if (a.lmodel) estimation_checks(m);
  if (!a.tslreq) {
    if (a.lmodel && amdopt.amrjfc) {
      amdopt.amrjfc = false;
      m.warn({"NOTE: Since Tessel seasonal adjustment is not done, the forecast error will not",
              "      be checked after the ARIMA model is identified."});
    }
    if (spcopt.spcser == 3) {
      spcopt.spcser = 2;
      m.warn({"NOTE: Since Tessel seasonal adjustment is not done, the E1 table is not available.",
              "      The B1 table will be used for the spectrum of the original series."});
    }
  }

  if (lenok) series_arrays();
  if (adjopt.psadd) pseudo_additive(a, m);

  if (a.lchkin) {
    add_component();
    return;
  }
  // The signal extraction's settings and the last words: the prior
  // factors set up here stay in use for the re-runs.
  trnopt.prflg2 = trnopt.prflag;
  if (a.vrnreq) {
    if (amdopt.ammxor[1] == 4) {
      amdopt.ammxor[1] = 3;
      writln("NOTE: The maximum regular ARIMA order that the automatic model selection", m.scr, m.err, true);
      writln("      procedure will identify has been changed to three (3) since VORNE", m.scr, m.err, false);
      writln("      seasonal adjustments are generated in this run.", m.scr, m.err, false);
    }
    if (rgmdsc.hassrg) rgefkd.kind[EKSEAS] = 1;
    if (logsw[109])
      for (int k = 95; k <= 106; ++k) logsw[static_cast<std::size_t>(k)] = true;
    if (frcopt.frctyp == NOTSET) frcopt.frctyp = 0;
  }
  if (serspn.xoff > 0) sermap.yrpos1 = sermap.ybeg.year;
  if (sp == 12) {
    spcidx(spcopt.spcpkw, spcopt.spcalt);
    spcfrq(spcopt.spcpkw, spcopt.spcalt, spcopt.spcssf);
  }

  bool ue = false;
  if (!open_udg(a, inptok, ue)) return;

  Hdrarg h;
  h.nfcst = serspn.nfcst;
  h.title = a.sertit;
  h.title.resize(79, ' ');
  h.ntitle = a.sertln;
  h.ttllin = a.tslttl;
  h.nttl = a.ntslttl;
  h.lsa = a.tslreq;
  h.lmodel = a.lmodel;
  h.lvorne = a.vrnreq;
  h.lwide = pgctl.wide;
  h.begspn = rgmdsc.mspbeg;
  h.nperm = priadj.nprm;
  h.ntemp = priadj.ntmp;
  h.lboxp = rgmdsc.qtypbp;
  h.trnfun = trnopt.trnfun;
  h.trnpow = trnopt.trnpow;
  h.ciprob = otlrea.fcprob;
  h.dattim = a.rundat;
  h.cnstnt = prior_constant();
  h.dtype = rgmdsc.sertyp == 2 ? 2 : 1;
  h.lognrm = mdlopt.fclgnm;
  tarnohdr(h);
  if (runctl.errflg) return;

  save_listing(a, ue);
  echo_input(a, inptok);
  if (a.lcomp) add_component();
}

}  // namespace hv