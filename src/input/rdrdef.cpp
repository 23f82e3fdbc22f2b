/*
** The reader's defaults before each specification and its end-of-input
** checks and derived settings after the last spec.
**
** The defaults make one specification file independent of the one before
** it in a metafile run: every record starts again from its initialisers,
** except the composite words that a composite run carries from file to
** file.  The end-of-input steps run in a fixed order, each on what the
** steps before it left; a stop leaves the later settings at their
** defaults.
*/
#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "records/cmpst.h"
#include "records/adjopt.h"
#include "input/gtinpt.h"
#include "records/logsw.h"
#include "records/mastat.h"
#include "records/frcopt.h"
#include "records/edtsto.h"
#include "records/hstopt.h"
#include "stability/history.h"
#include "records/optrec.h"
#include "records/mqrec.h"
#include "records/serdsc.h"
#include "records/tukres.h"
#include "records/tstrec.h"
#include "tessel/extval.h"
#include "records/lkstat.h"
#include "records/amdtxt.h"
#include "input/specs.h"
#include "regarima/rgvars.h"
#include "regarima/estim.h"
#include "regarima/snaps.h"
#include "diagnostics/prtacf.h"
#include "records/acfst.h"
#include "records/rgmcnd.h"
#include "records/sftres.h"
#include "platform/fmtio.h"
#include "output/caption.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "core/vecutl.h"

namespace hv {

namespace {

// A record rebuilt in place from its initialisers: `r = T{}` builds the
// new record as a temporary and copies it in, which touches the arrays of
// a large record twice, and the temporary's room in this routine's frame
// puts every call below it on stack pages of their own.
template <class T>
void renew(T& r) {
  std::destroy_at(&r);
  std::construct_at(&r);
}

// A record rebuilt in place but for its large arrays, which have no
// initializer: a default-initialised record gives every other field its
// start value and leaves them as they are, for the caller to clear over
// what their writers wrote.
template <class T>
void renew_fields(T& r) {
  std::destroy_at(&r);
  ::new (static_cast<void*>(&r)) T;
}

}  // namespace

void set_defaults() {
  // The first specification of the process finds the records that only
  // take their start values here as they were loaded, which are those
  // values: it leaves their pages to the loader.  So does it the model
  // description, which the model's clearing before the reader leaves alone
  // in that specification.  The words whose start values are not the
  // loaded ones and the resets that clear written ranges are always set.
  const bool loaded = runctl.ldrdr;
  runctl.ldrdr = false;
  // The file words of the lower layers: run control and the output's
  // request flags, title words and print layout.
  set_control_defaults();
  set_table_defaults(runctl.noprnt, runctl.dglvl);

  // The records several subsystems read.
  if (!loaded) {
    logsw.fill(false);
    rdrsw = Rdrsw{};
    adjopt = Adjopt{};
    adjrea = Adjrea{};
    obsflg.fill(false);
    trnopt = Trnopt{};
    {
      // 43 KB, of which a run without prior series writes a few hundred
      // combined factors.
      const bool uw = priadj.usrwrt;
      int pe = priadj.prfend;
      assert(rngzro(priadj.prfact, pe));
      assert(uw || (rngzro(priadj.prtmp, 0) && rngzro(priadj.prprm, 0)));
      renew_fields(priadj);
      if (uw) {
        priadj.prtmp.fill(0.0);
        priadj.prprm.fill(0.0);
      }
      rngclr(priadj.prfact, pe);
    }
    idnopt = Idnopt{};
    mdlopt = Mdlopt{};
    estopt = Estopt{};
    aicopt = Aicopt{};
    otlrea = Otlrea{};
    amdopt = Amdopt{};
    pckopt = Pckopt{};
    sspopt = Sspopt{};
    spcopt = Spcopt{};
    vornopt = Vornopt{};
    hstopt = Hstopt{};
    rvotl = Rvotl{};
    rvotlx = Rvotl{};
    mtdopt = Mtdopt{};
    {
      const bool uw = xrgopt.umwrt;  // 15 KB, but for a user-defined mean 200 bytes
      assert(uw || rngzro(xrgopt.umval, 0));
      renew_fields(xrgopt);
      if (uw) xrgopt.umval.fill(0.0);
    }
  }
  // In place: a new record built and copied in would write its texts
  // twice, once on the stack.
  static_assert(std::is_trivially_destructible_v<Rgmdsc>);
  if (!loaded) {
    ::new (static_cast<void*>(&rgmdsc)) Rgmdsc{};
    rgmrst();
  }
  clrest();
  if (!loaded) {
    if (acfsto.wrt) renew(acfsto);  // 12 KB, written only by the autocorrelations
    sftres = Sftres{};
    if (rgmcnd.wrt) renew(rgmcnd);  // 14 KB, written only by the model-list selection
    acfunt = {};
    if (rgmhld.wrt) renew(rgmhld);  // 39 KB, written only with fixed coefficients
    lkstat = Lkstat{};
    amdtxt = Amdtxt{};
    clrsnp();
  }
  // The irregular regression's user-defined regressors: their values are
  // only read through the count, so they are not cleared.
  xrgusr.nxu = 0;
  xrgusr.xutyp.fill(0);
  xrgusr.xuptr.fill(1);
  xrgusr.xuchr.assign(static_cast<std::size_t>(PUSRCR), ' ');
  xrgusr.nxuobs = 0;
  xrgusr.xnutyp = 0;
  // The user-defined regressors: no type, no name; their values are only
  // read through the count, so they are not cleared.
  usrrgr.nusr = 0;
  usrrgr.nusrhg = 0;
  usrrgr.usrtyp.fill(0);
  usrrgr.usrptr.fill(1);
  usrrgr.usrchr.assign(static_cast<std::size_t>(PUSRCR), ' ');
  if (!loaded) {
    serspn = Serspn{};
    extpos = Extpos{};
    sermap = Sermap{};
    serorg.fill(0.0);
    edtsto = Edtsto{};
    rgefkd = Rgefkd{};
    tslopt = Tslopt{};
    misopt = Misopt{};
    frcopt = Frcopt{};
    mqrec = Mqrec{};
    // The seasonality tests and the extreme-value words of the moving-average
    // adjustment: a test that cannot be computed, or a calendar-sigma
    // treatment mapped by an earlier series, must not carry over.
    tstrec = Tstrec{};
    extrst();
    tukres = Tukres{};
    pkslst = Pkslst{};
    // The month types and the Easter counts the input checks set up.
    // Only what mntype wrote: beyond its marks the arrays are 0.
    mntarr.mtflag = 0;
    if (mntarr.mtwhi > 0) {
      std::fill_n(mntarr.mtcode.begin(), mntarr.mtwhi + 1, 0);
      std::fill_n(mntarr.mlen.begin(), mntarr.mtwhi + 1, 0.0);
    }
    if (mntarr.mthi > 0) {
      std::fill_n(mntarr.mlenc.begin(), mntarr.mthi + 1, 0.0);
      std::fill_n(mntarr.mlend.begin(), mntarr.mthi + 1, 0.0);
    }
    mntarr.mlenm = 0.0;
    mntarr.mthi = 0;
    mntarr.mtwhi = 0;
    eascnt = Eascnt{};
  }
  cmpst.cmpiot = true;  // the composite spec's indoutlier is a word of the file
  serdef();
}

namespace {

void line(std::string_view msg, bool blank) { writln(msg, filpool.scrunt, iounit.errunt, blank); }

// A message written line by line on the screen and then in the error file,
// after a blank line, and with a closing blank line when `after`.
void block(std::initializer_list<std::string> lines, bool after) {
  for (int u : {filpool.scrunt, iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    wrtfmt(u, "()");
    for (const std::string& l : lines) wrtfmt(u, "(a)", l);
    if (after) wrtfmt(u, "()");
  }
}

// A prior length-of-period adjustment of the transform spec conflicts with
// the leap-year or length-of-period effect implied by td.
void prior_conflict(bool logtrn) {
  const int k = trnopt.pradj;
  const std::string x = k == 2 ? "Length-of-month" : k == 3 ? "Length-of-quarter" : "Leap year";
  const std::string kw = k == 2 ? "lom" : k == 3 ? "loq" : "lpyear";
  const bool trend = adjopt.adjtyp == 2;
  const bool quarter = rgmdsc.sp == 4;
  const std::string head = " ERROR: " + x + " prior adustment requested in transform spec";
  if (logtrn && !trend) {
    block({head, "        which conflicts with inclusion of leap year prior adjustment implied ",
           "        from variable=td in regression spec (with log transformation).  ",
           "        Take out adjust=" + kw + " in the transform spec or change td in the",
           "        variables argument of the regression spec."},
          true);
  } else if (logtrn) {
    block({head,
           std::string("        which conflicts with inclusion of length-of-") +
               (quarter ? "quarter" : "month") + " prior adjustment",
           "        implied from variable=td in regression spec (with log transformation",
           "        and type=trend in tessel spec).  Take out adjust=" + kw + " in the transform",
           "        spec or change td in the variables argument of the regression spec."},
          false);
  } else if (!trend) {
    block({head, "        which conflicts with inclusion of lpyear regression variable from ",
           "        variable=td in regression spec (with no transformation).  ",
           "        Take out adjust=" + kw + " in the transform spec or change td in the",
           "        variables argument of the regression spec."},
          true);
  } else {
    block({head,
           std::string("        which conflicts with inclusion of ") + (quarter ? "loq" : "lom") +
               " regression variable from",
           "        variable=td in regression spec (with no transformation and",
           "        type=trend in tessel spec).  Take out adjust=" + kw + " in the transform spec or",
           "        change td in the variables argument of the regression spec."},
          true);
  }
}

}  // namespace

void end_of_input(bool& tslreq, bool& cmpind, bool vrnreq, bool& lmodel, bool mdlfil,
                  const std::string& mdlfnm, bool& inptok) {
  Rdrsw& r = rdrsw;
  Rgmdsc& m = rgmdsc;
  const int err = iounit.errunt;  // WARNINGs reach the screen through wrnunt: not under -q

  // The history a composite's member asks for, now that the series spec
  // has said whether this specification is one, whatever the order of
  // its specs.
  hstcmp();

  // 1-3: nothing to go on with.
  if (!inptok) return;
  if (!r.hasdat) {
    line("ERROR: Series for analysis not specifed; a valid series or composite", true);
    line("       spec is required.", false);
    inptok = false;
    return;
  }
  if (r.ndmdl && !r.mdlspc && !mdlfil) {
    line("ERROR: A spec that requires modeling was found ", true);
    line("       (regression, check, estimate, forecast, outlier or vorne),", false);
    line("       but no provision for an ARIMA model was found.", false);
    line("       If modeling was intended, please provide an ARIMA model ", false);
    line("       using the arima spec or allow for automatic ARIMA", false);
    line("       model selection using an automdl or pickmdl spec. ", false);
    inptok = false;
    return;
  }

  // 4: is a seasonal adjustment done, and by which method.
  if (tslreq || vrnreq) {
    r.sadjfl = true;
  } else {
    r.sadjfl = false;
    const Hstopt& h = hstopt;
    if (h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc || runctl.sspst == SSPREQ) {
      tslreq = true;
      r.sadjfl = true;
    }
  }

  // 5: adjustment mode against the transformation.
  if (adjopt.tslmod == NOTSET) {
    const int f = trnopt.trnfun;
    if (f == 0 || f == 4 || (f == 5 && fpeq(trnopt.trnpow, 1.0))) {
      adjopt.tslmod = 1;
    } else {
      adjopt.tslmod = 0;
      if (f == NOTSET) trnopt.trnfun = 4;
    }
    adjopt.tslmdf = adjopt.tslmod;
  } else {
    if (trnopt.trnfun == 0) {
      line("ERROR: Cannot set seasonal adjustment mode when automatic transformation", true);
      line("       selection is done.", false);
      inptok = false;
      return;
    }
    adjopt.tslmdf = adjopt.tslmod;
    if (trnopt.trnfun == NOTSET) trnopt.trnfun = 4;
  }
  // Without a transform spec the series is modelled as it is: power 1.
  if (trnopt.trnfun == 4 && fpeq(trnopt.trnpow, DNOTST)) trnopt.trnpow = 1.0;

  // 6: the forecast spec's append switches.
  if (r.fcstsp) {
    if (r.appfcv != NOTSET) tblflg.appfct = r.appfcv == 1;
    if (r.appbcv != NOTSET) tblflg.appbct = r.appbcv == 1;
  }

  // 7: the saved model file.
  if (mdlfil) {
    gtmdfl(mdlfnm, lmodel, inptok);
    if (runctl.errflg) return;
  }

  // 8: a prior length-of-period adjustment against td.
  if (priadj.tdlomf) {
    const int k = trnopt.pradj;
    const bool logtrn = fpeq(trnopt.trnpow, 0.0);
    if (logtrn) {
      if (k == 0 || k == 1) {
        // rmlpyr turns an adjust code not given into the prior adjustment
        // that replaces the regressors.
        rmlpyr(trnopt.pradj, adjopt.adjtyp, rgmnum.nrxy);
        if (runctl.errflg) return;
      } else {
        prior_conflict(true);
        inptok = false;
      }
    } else {
      if ((k == 0 || k == 1) && adjopt.adjtyp == 2) {
        lomrgm();
        if (runctl.errflg) return;
      } else if (k >= 2 && k <= 4) {
        prior_conflict(false);
        inptok = false;
      }
    }
  }

  // 9: a length-of-period regressor and a prior adjustment together.
  if (trnopt.pradj >= 2 && m.nb > 0) {
    for (int i = 1; i <= m.nb && i <= PB; ++i) {
      const int t = m.coltyp[static_cast<std::size_t>(i)];
      if (t == 5 || t == 6 || t == 7 || t == 9 || t == 58 || t == 59 || t == 60) {
        block({" ERROR: Cannot include a length-of-month type variable as both a",
               "        regression variable and a prior adjustment.",
               "        Drop at least one from the model."},
              true);
        inptok = false;
        break;
      }
    }
  }

  // 10: the exact-likelihood words.
  m.exmaus = m.exctma;
  if (m.exctar) {
    m.exarus = m.arord > 0;
    if (m.exctma) m.exmaus = m.maord > 0;
    m.npresm = m.arord + m.maord;
    m.nlost = m.dford;
  } else {
    m.exarus = false;
    m.nlost = m.dford + m.arord;
    if (m.exctma) {
      m.exmaus = m.maord > 0;
      m.npresm = m.maord;
    } else {
      m.exmaus = false;
      m.npresm = 0;
    }
  }

  // 11: every coefficient given and fixed.
  if (!mdlfil && m.fixopt == 0 && lmodel) {
    if (m.regset == 3) m.fixopt = 2;
    if (m.armset == 3) m.fixopt += 1;
  }

  // 12: the moving-average method.
  if (tslreq) {
    if (estopt.nfcexc > 0) {
      writln("WARNING: No observations should be excluded from forecasting when a", wrnunt(), err,
             true);
      writln("         seasonal adjustment is done.", wrnunt(), err, false);
      estopt.nfcexc = 0;
    }
    if (m.sp != 4 && m.sp != 12) {
      line("ERROR: Seasonal period must be 4 or 12 if a seasonal adjustment is done.", true);
      inptok = false;
      return;
    }
  }

  // 13: no outlier type identified: sliding spans remove none.
  if (!mdlopt.otlao && !mdlopt.otlls && !mdlopt.otltc) sspopt.ssotlr = 0;

  // 14: the forecast horizon.
  if (serspn.nbcst == NOTSET) serspn.nbcst = 0;
  if (serspn.nfcst == NOTSET) {
    if (!lmodel) {
      serspn.nfcst = 0;
    } else if (tslreq) {
      mdlopt.estreq = true;
      serspn.nfcst = m.sp;
    } else if (vrnreq) {
      mdlopt.estreq = true;
      serspn.nfcst = 3 * m.sp > 12 ? 3 * m.sp : 12;
    } else {
      serspn.nfcst = r.fcstsp ? m.sp : 0;
    }
  }
  if (vrnreq && estopt.maxlag == 0) estopt.maxlag = 3 * m.sp;

  // 15: a composite component is adjusted for the indirect adjustment only
  // with the moving-average method.  A specification of the metafile that
  // is no component (no comptype, or none) has no say in it.
  if ((cmpst.cmpsta == CMPACC || cmpst.cmpsta == CMPSPN) && serdsc.cmpop >= 0) cmpind = cmpind && tslreq;

  // 16: the forecast and backcast counts of the irregular-component
  // regression's backup model, at least a year of forecasts.
  if (xrgopt.xregst > 0) {
    rgmbak.nfcst = serspn.nfcst < m.sp ? m.sp : serspn.nfcst;
    rgmbak.nbcst = serspn.nbcst;
  }

  // 17: the save number format.
  if (savfmt.prec <= 14) savfmt.width = savfmt.prec + 7;
  savfmt.fmt = fmtstr("('(sp,e',i2.2,'.',i2.2,')')", savfmt.width, savfmt.prec);

  // 18: modes of the prior series read from save-layout files.
  if ((adjopt.tslmod != 1 || trnopt.trnfun == 1) && trnopt.nprtyp > 0) {
    for (int i = 1; i <= trnopt.nprtyp && i <= 2; ++i) {
      std::size_t k = static_cast<std::size_t>(i);
      if (r.prsvfm[k] && trnopt.prmode[k] == NOTSET) trnopt.prmode[k] = 1;
    }
  }

  // 19: with a regARIMA model.
  if (lmodel) {
    if (xrgopt.xregst == XRGSPC) xrgopt.xregst = XRGFST;
    if (r.estoos != NOTSET)
      mdlopt.outofs = r.estoos == 1;
    else
      mdlopt.outofs = r.pckoos != NOTSET && r.pckoos == 1;
    pckopt.outofs = r.pckoos != NOTSET ? r.pckoos == 1 : mdlopt.outofs;
    if (fpeq(m.tcrate, DNOTST)) {
      if (m.sp >= 4) {
        m.tcrate = std::pow(0.7, 12.0 / static_cast<double>(m.sp));
      } else {
        int ntc = 0;
        for (int i = 1; i <= m.nb && i <= PB; ++i)
          if (m.coltyp[static_cast<std::size_t>(i)] == 39) ++ntc;
        rgefkd.ntccol = ntc;
        if (ntc > 0 || mdlopt.otltc) {
          line("ERROR: If the seasonal period is less than 4, the user must specify the ", true);
          line("       decay rate for TC outliers.", false);
          inptok = false;
          return;
        }
      }
    }
  }

  // 20: the moving-average Easter effect.
  adjopt.maeast = adjopt.tsleas ? 1 : 0;

  // 21: no holiday effect estimated: nothing to remove.
  if (!r.reghol && !xrgopt.xholadj && !adjopt.tsleas) rgefkd.hlrmv = false;

  // 22: regression effects and estimation.
  if (!r.regspc) {
    for (std::size_t k = 1; k <= 9; ++k) rgefkd.kind[k] = 0;
  } else if (!mdlopt.estreq && tslreq) {
    bool any = false;
    for (std::size_t k = 1; k <= 9; ++k) any = any || rgefkd.kind[k] == 1;
    any = any || tslopt.fnlao || tslopt.fnlls || tslopt.fnltc || tslopt.fnlusr;
    any = any || (rgefkd.hlrmv && !xrgopt.xholadj) || adjopt.tsleas;
    if (any) mdlopt.estreq = true;
  }
  if (!tslreq && !vrnreq && frcopt.frctyp > 0) {
    writln("WARNING: Must specify either the tessel or vorne spec when the force spec is specified.",
           wrnunt(), err, true);
    writln("         Options from force spec ignored.", wrnunt(), err, false);
    frcopt.frctyp = 0;
    frcopt.frcign = true;
  }

  // 23: the spectrum of the last 96 observations by default.
  if (!r.spcspc) {
    if (spcopt.spcbgn.year == NOTSET) {
      Date d;
      addate(m.mspend, m.sp, -95, d);
      int n = 0;
      dtdiff(d, m.mspbeg, m.sp, n);
      spcopt.spcbgn = n < 0 ? m.mspbeg : d;
    }
    if (spcopt.spcpkw == NOTSET) spcopt.spcpkw = m.sp == 4 ? 3 : 1;
  } else if (m.sp != 12) {
    writln("WARNING: Spectrums are only generated for monthly series.", wrnunt(), err, true);
  }
}

}  // namespace hv
