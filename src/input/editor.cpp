/*
** editor: the input validation of one specification, in its fixed order
** of checks and derived settings (see input/editor.h).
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

namespace hv {

namespace {

// The message units of one call: an ERROR goes to the screen and the
// error file, a WARNING or NOTE to the error file and, unless -q, to the
// screen (the warning unit).
struct Msg {
  int scr = 6;
  int err = 0;
  int wrn = 6;
  bool& ok;
  void error(std::initializer_list<std::string_view> lines) {
    bool first = true;
    for (std::string_view l : lines) {
      writln(l, scr, err, first);
      first = false;
    }
    ok = false;
  }
  void warn(std::initializer_list<std::string_view> lines) {
    bool first = true;
    for (std::string_view l : lines) {
      writln(l, err, wrn, first);
      first = false;
    }
  }
};

std::string trim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(lentrm(s))); }

// The constant the transform spec adds to the series, DNOTST when none.
double prior_constant() { return priadj.prcnst; }

int pos_of(const Date& d, const Date& sbeg, int sp) {
  int n = 0;
  dtdiff(d, sbeg, sp, n);
  return n + 1;
}

// The regression columns' type codes that the validation compares.
constexpr int TYAO = 13, TYLS = 14, TYRP = 15, TYMV = 28, TYTC = 39, TYQI = 44, TYQD = 45,
              TYTL = 54, TYSO = 55, TYAOS = 113, TYLSS = 114;

// Check group B: outlier regressors outside the model span, removed.
void outliers_outside(int ms, int me, Msg& m) {
  std::array<int, PB + 1> rec{};
  int nrec = 0;
  std::string name(PCOLCR, ' ');
  for (int c = 1; c <= rgmdsc.nb; ++c) {
    int t = rgmdsc.coltyp[static_cast<std::size_t>(c)];
    if (t == TYAOS) t = TYAO;
    if (t == TYLSS) t = TYLS;
    if (t != TYAO && t != TYLS && t != TYRP && t != TYMV && t != TYTC && t != TYQI && t != TYQD &&
        t != TYTL && t != TYSO)
      continue;
    int n = 0;
    strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c, name, n);
    if (runctl.errflg) return;
    const std::string nm = name.substr(0, static_cast<std::size_t>(n));
    int kind = 0, p1 = 0, p2 = 0;
    bool lok = true;
    rdotlr(nm, estopt.sbeg, rgmdsc.sp, kind, p1, p2, lok);
    if (runctl.errflg) return;
    if (!lok) continue;
    std::string msg;
    if ((t == TYAO || t == TYMV) && (p1 < ms || p1 > me)) {
      msg = std::string("WARNING: ") + (t == TYMV ? "MV" : "AO") + " regressor (" + nm + ") not within model span.";
    } else if (t == TYTL && p1 == me) {
      msg = "WARNING: TLS regressor (" + nm + ") not within model span.";
    } else if ((t == TYLS || t == TYTL) && p1 > me) {
      msg = std::string("WARNING: ") + (t == TYTL ? "TLS" : "LS") + " regressor (" + nm + ") not within model span.";
    } else if ((t == TYLS || t == TYTL) && p1 <= ms) {
      msg = std::string("WARNING: Beginning of ") + (t == TYTL ? "TLS" : "LS") + " regressor (" + nm +
            ") not within model span.";
    } else if ((t == TYRP || t == TYQI || t == TYQD) && p2 > me) {
      msg = "WARNING: End of ramp (" + nm + ") not within model span.";
    } else if ((t == TYRP || t == TYQI || t == TYQD) && p1 < ms) {
      msg = "WARNING: Beginning of ramp (" + nm + ") not within model span.";
    } else if (t == TYTC && (p1 < ms || p1 > me)) {
      msg = "WARNING: TC regressor (" + nm + ") not within model span.";
    } else if (t == TYSO && (p1 < ms || p1 > me)) {
      msg = "WARNING: SO regressor (" + nm + ") not within model span.";
    }
    if (msg.empty()) continue;
    m.warn({msg, "       Change the regARIMA model and rerun."});
    rec[static_cast<std::size_t>(++nrec)] = c;
  }
  for (int k = 1; k <= nrec; ++k) {
    dlrgef(rec[static_cast<std::size_t>(k)], 0, 1);
    if (runctl.errflg) return;
    for (int j = k + 1; j <= nrec; ++j) --rec[static_cast<std::size_t>(j)];
  }
}

// Part of step 4 and step 5: the counts of the extended series and its
// positions (setspn).
void extended_counts(bool adjusting) {
  const int nvs = estopt.nread - estopt.spnidx + 1;
  serspn.nobfc = rgmdsc.nspobs + serspn.nfcuse;
  serspn.nfdat = std::min(nvs, serspn.nobfc);
  serspn.nall = serspn.nobfc + serspn.nbcst;
  setspn(serspn.nfcuse, adjusting, estopt.nfcexc);
}

// The scan of the data values (group C) and the checks after it (D).
bool scan_values(const Edtarg& a, int ms, int me, double& xmax, double& xmin, Msg& m) {
  const int sp = rgmdsc.sp;
  const double cnst = prior_constant();
  if (!fpeq(cnst, DNOTST))
    for (int i = 1; i <= estopt.nread; ++i)
      if (!fpeq(serorg[static_cast<std::size_t>(i)], misopt.miscod)) serorg[static_cast<std::size_t>(i)] += cnst;
  std::array<bool, PSP + 1> novalue{};
  novalue.fill(true);
  std::array<int, PSP + 1> nval{}, nmis{};
  bool allzero = true, tstsgn = true, first = true;
  std::string lbl(10, ' ');
  // The period of observation i (that of sbeg + i - 1 periods) steps along
  // with i; only a missing value needs its whole date.
  Date d0{};
  addate(estopt.sbeg, sp, estopt.spnidx - 1, d0);
  int per = d0.period;
  for (int i = estopt.spnidx; i <= estopt.spnidx + rgmdsc.nspobs - 1; ++i, per = sp > 1 ? per % sp + 1 : 0) {
    const int k = per > 0 ? per : 1;
    double& v = serorg[static_cast<std::size_t>(i)];
    if (fpeq(v, misopt.miscod)) {
      sermap.misflg = true;
      v = misopt.misval;
      if (i < ms || i > me) {
        m.error({"ERROR: Missing value code found outside of model span, where missing value",
                 "       cannot be replaced."});
        allzero = false;
        tstsgn = false;
      } else {
        Date d{};
        addate(estopt.sbeg, sp, i - 1, d);
        int n = 0;
        datlbl(d, sp, lbl, n);
        if (runctl.errflg) return false;
        adrgef(DNOTST, "MV" + lbl.substr(0, static_cast<std::size_t>(n)), "Missing Value", TYMV, false, false);
        if (runctl.errflg) return false;
        ++nmis[static_cast<std::size_t>(k)];
      }
      continue;
    }
    if (i >= ms && i <= me) {
      ++nval[static_cast<std::size_t>(k)];
      novalue[static_cast<std::size_t>(k)] = false;
    }
    if (!fpeq(v, 0.0)) allzero = false;
    if (first) {
      xmax = xmin = v;
      first = false;
    }
    xmax = std::max(xmax, v);
    xmin = std::min(xmin, v);
    if (v <= 0.0 && tstsgn) {
      if (trnopt.trnfun == 0) {
        m.warn({"WARNING: Automatic transformation selection cannot be done on a",
                "         series with zero or negative values."});
        adjopt.tslmod = 1;
        trnopt.trnfun = 4;
        trnopt.trnpow = 1.0;
        tstsgn = false;
      } else if (a.tslreq && adjopt.tslmod != 1) {
        if (!adjopt.psadd) {
          m.error({"ERROR: Multiplicative or log-additive seasonal adjustment cannot be",
                   "       done with a series with zero or negative values."});
          tstsgn = false;
        } else if (v < 0.0) {
          m.error({"ERROR: Pseudo-additive seasonal adjustment cannot be done on a",
                   "       series with negative values."});
          tstsgn = false;
        }
      }
    }
  }
  // Group D.
  if (!a.tslreq && (trnopt.trnfun == 0 || trnopt.trnfun == 4 || fpeq(trnopt.trnpow, 1.0))) adjopt.tslmod = 1;
  if (sermap.misflg) {
    if (anytru(novalue.data(), 1, sp)) {
      m.error({sp == 12  ? "ERROR: All data values for at least one month are missing values."
               : sp == 4 ? "ERROR: All data values for at least one quarter are missing values."
                         : "ERROR: All data values for at least one period are missing values.",
               "       regARIMA model cannot be estimated."});
      adjopt.tslmod = 1;
    } else {
      int n = 0;
      for (int k = 1; k <= sp; ++k)
        if (nmis[static_cast<std::size_t>(k)] > nval[static_cast<std::size_t>(k)]) ++n;
      if (n > 0) {
        const char* pl = sp == 12 ? "months" : sp == 4 ? "quarters" : "periods";
        const char* sg = sp == 12 ? "month" : sp == 4 ? "quarter" : "period";
        for (int u : {m.wrn, m.err})
          wrtfmt(u,
                 "(' WARNING: For ',i2,1x,a,' the number of missing ',               'values for the ',a,' is',/,                                      '          greater than the number of data values ',              'specified.',//,                                                  '          The missing value replacement procedure ',             'used by ',a,/,                                                   '          cannot be considered optimal for this ',               'situation, and the user',/,                                      '          should consider other methods of missing ',            'value replacement.')",
                 n, pl, sg, "Halvorix-Vornes");
      }
    }
  }
  if (allzero && adjopt.adjtyp != 1) {
    m.error({"ERROR: All data values read into Halvorix-Vornes are equal to zero."});
    sermap.cnstsr = false;
  } else if (!first && fpeq(xmax, xmin)) {
    m.warn({"WARNING: All data values read into Halvorix-Vornes are the same."});
    sermap.cnstsr = true;
  } else {
    sermap.cnstsr = false;
  }
  return true;
}

// Group E: the values after the span within the forecast horizon.  The
// values there still hold the missing-value code (only the span was
// replaced), so that is the marker tested.
void horizon_values(Msg& m) {
  rgmdsc.lfcmv = false;
  rgmdsc.lfcneg = false;
  const int last = estopt.spnidx + rgmdsc.nspobs - 1;
  if (estopt.nread <= last || serspn.nfcst <= 0) return;
  const bool trn = trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0);
  const int end = std::min(estopt.nread, last + serspn.nfcst);
  for (int i = last + 1; i <= end; ++i) {
    const double v = serorg[static_cast<std::size_t>(i)];
    if (fpeq(v, misopt.miscod))
      rgmdsc.lfcmv = true;
    else if (v <= 0.0 && trn)
      rgmdsc.lfcneg = true;
  }
  if ((rgmdsc.lfcmv || rgmdsc.lfcneg) && trnopt.trnfun > 0) {
    m.warn({"NOTE: At least one value that is either less than or equal to zero or",
            "      equal to the missing value code was found after the span of data",
            "      to be analyzed, but within the time frame of the forecasts",
            "      generated by the regARIMA model."});
    writln("      In this situation, the forecast output will not include a", m.err, m.wrn, true);
    if (!trn) {
      writln("      comparison of the forecasts with the corresponding values of the", m.err, m.wrn, false);
      writln("      original series.", m.err, m.wrn, false);
    } else {
      writln("      comparison of the transformed forecasts with the corresponding", m.err, m.wrn, false);
      writln("      values of the transformed original series.", m.err, m.wrn, false);
    }
  }
}

// Group G: program limits.  ext is the largest position any later step
// writes; false when it or the years spanned exceed the limits.
bool program_limits(bool adjusting, Msg& m) {
  bool lenok = true;
  const int ext = edtext(sermap.speriod);
  if (ext > PLEN) {
    std::string n(12, ' ');
    int ip = 1;
    itoc(ext, n, ip);
    std::string lim(12, ' ');
    int il = 1;
    itoc(PLEN, lim, il);
    m.error({"ERROR: Length of forecast augmented series (" + n.substr(0, static_cast<std::size_t>(ip - 1)) +
                 ") exceeds program",
             "       limit (" + lim.substr(0, static_cast<std::size_t>(il - 1)) +
                 ").  See Section 2.7 of the Halvorix-Vornes Reference Manual."});
    lenok = false;
  }
  const int sp = sermap.speriod;
  const int y = (extpos.lfcpos + sp - 1) / sp;
  if (y > PYRS && adjusting) {
    m.error({"ERROR: Number of years spanned by the forecast augmented series (" + std::to_string(y) + ")",
             "       exceeds program limit (" + std::to_string(PYRS) + ").  See Section 2.7 of the Halvorix-Vornes",
             "       Reference Manual."});
  }
  if (rgmdsc.nspobs < 3 * sp)
    m.error({"ERROR: Series to be modelled and/or seasonally adjusted must have at",
             "       least 3 complete years of data."});
  return lenok;
}

// The forecast origin lies exclude observations before the end of the
// span; the forecasts start from the differencing and AR orders' worth of
// observations up to it and at least one more to filter, so a larger
// exclude would make them read before the series arrays.  Without a
// model of known orders (one to be identified) the origin must at least
// lie in the span.
void forecast_origin(const Edtarg& a, Msg& m) {
  if (!a.lmodel || estopt.nfcexc <= 0) return;
  const bool known = !amdopt.amdon && !pckopt.pckon;
  const int need = known ? fcneed() : 1;
  const int lim = rgmdsc.nspobs - need;
  if (estopt.nfcexc <= lim) return;
  if (known) {
    excerr(lim, need, m.scr, m.err);
    m.ok = false;
    return;
  }
  const std::string head = "ERROR: Value of exclude must be less than or equal to " + std::to_string(std::max(lim, 0));
  m.error({head + ", so that", "       the forecast origin lies in the series span."});
}

// The history spec against the series and the model: a window or a
// revision lag longer than the series span could never be served (and
// the lags index the history's tables), and the estimates of forecasts
// and of trading-day coefficients need forecasts and trading-day
// regressors (which an AIC test of trading day may still add).
void history_checks(const Edtarg& a, Msg& m) {
  if (runctl.histst == HSTNON) return;
  const Hstopt& h = hstopt;
  const int n = rgmdsc.nspobs;
  const std::string lim = std::to_string(n) + ",";
  const std::string_view tail = "       the length of the series span.";
  if (h.hotlwn != NOTSET && h.hotlwn > n)
    m.error({"ERROR: Value of outlierwin must be less than or equal to " + lim, tail});
  auto lags = [&](const auto& v, int k, const char* what) {
    for (int i = 1; i <= k; ++i)
      if (v[static_cast<std::size_t>(i)] > n) {
        m.error({std::string("ERROR: Entries for ") + what + " must be less than or equal to " + lim, tail});
        return;
      }
  };
  lags(h.hsalag, h.nsalag, "sadjlags");
  lags(h.htrlag, h.ntrlag, "trendlags");
  if (h.hstfc && !a.lmodel)
    m.error({"ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
             "       are specified."});
  else if (h.hstfc && serspn.nfcst <= 0)
    m.error({"ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
             "       are specified via the forecast spec."});
  if (h.hsttd && !a.lmodel) {
    m.error({"ERROR: Cannot calculate revision statistics for trading day ",
             "       coefficients if no ARIMA model is specified."});
  } else if (h.hsttd && aicopt.aictd <= 0) {
    int ntd = 0, nfree = 0;
    tdcols(ntd, nfree);
    if (ntd == 0)
      m.error({"ERROR: Cannot calculate revision statistics for trading day ",
               "       coefficients if no trading day regressors are specified."});
  }
}

// Group H: prior adjustment.
void prior_checks(const Edtarg& a, Msg& m) {
  if (trnopt.trnfun == 0) {
    if (trnopt.nprtyp > 0 || (trnopt.pradj > 1 && !priadj.tdlomf)) {
      m.error({"ERROR: Cannot specify prior adjustment factors when automatic",
               "       transformation selection is used."});
      trnopt.nprtyp = 0;
      trnopt.pradj = 1;
    }
    if (rgmdsc.regset > 1)
      m.error({"ERROR: Cannot specify fixed regression coefficients when automatic",
               "       transformation selection is used."});
  }
  const bool add = adjopt.tslmod == 1;
  if (trnopt.nprtyp > 0) {
    int kind1 = 0;
    for (int k = 1; k <= trnopt.nprtyp && k <= 2; ++k) {
      int& md = trnopt.prmode[static_cast<std::size_t>(k)];
      if (add) {
        if (md == NOTSET) md = 2;
        if ((md == 0 || md == 1) && a.tslreq) {
          m.error({"ERROR: Additive seasonal adjustment will not be performed when the",
                   "       prior adjustment factors are expressed as percentages."});
          continue;
        }
      } else if (md == NOTSET) {
        md = 0;
      }
      const int kind = md == 2 ? 2 : 1;
      priadj.prmode = kind;
      if (k == 1) {
        kind1 = kind;
      } else if (m.ok && kind != kind1) {
        m.error({"ERROR: Cannot combine prior adjustment factors expressed as differences",
                 "       with prior adjustment factors expressed as percentages."});
      }
    }
  } else {
    priadj.prmode = add ? 2 : 1;
  }
  const bool logt = fpeq(trnopt.trnpow, 0.0);
  if (trnopt.pradj == 4) {
    if (!logt)
      m.error({"ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
               "       when a log transformation is specified in the transform spec."});
    else if (a.tslreq && add)
      m.error({"ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
               "       when a multiplicative seasonal adjustment isspecified in the tessel spec."});
  } else if (trnopt.pradj == 2 || trnopt.pradj == 3) {
    const bool lom = trnopt.pradj == 2;
    if (!logt)
      m.error({lom ? "ERROR: Length of month prior adjustment (adjust=lom) can only be specified"
                   : "ERROR: Length of quarter prior adjustment (adjust=loq) can only be specified",
               "       when a log transformation is specified in the transform spec."});
    else if (a.tslreq && add)
      m.error({lom ? "ERROR: Length of month prior adjustment (adjust=lom) cannot be specified"
                   : "ERROR: Length of quarter prior adjustment (adjust=loq) cannot be specified",
               "       when an additive seasonal adjustment is specified in the tessel spec."});
  }
  if (xrgopt.xhastd && trnopt.pradj > 1) {
    m.error({trnopt.pradj == 2   ? "ERROR: Length of month prior adjustment (adjust=lom) cannot be specified"
             : trnopt.pradj == 3 ? "ERROR: Length of quarter prior adjustment (adjust=loq) cannot be specified"
                                 : "ERROR: Leap year prior adjustment (adjust=lpyear) cannot be specified",
             "       when td or td1coef is specified in the variables argument of the",
             "       tesselregression spec."});
    trnopt.pradj = 1;
  }
  if (xrgopt.xhastd) priadj.tdlomf = false;
}

// Step 10: table flags.
void table_flags(const Edtarg& a, Msg& m) {
  auto& p = tblflg.prttab;
  auto& s = tblflg.savtab;
  const int sp = rgmdsc.sp;
  if (sp != 12) {
    for (int t : {93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 115, 116}) p[static_cast<std::size_t>(t)] = s[static_cast<std::size_t>(t)] = false;
    for (int k : {61, 62, 63, 64, 65, 66, 70}) logsw[static_cast<std::size_t>(k)] = false;
    if (spcopt.spcqck) {
      m.warn({"WARNING: Can only use qcheck option with monthly series."});
      spcopt.spcqck = false;
    }
  }
  if (!frcopt.frcrnd) p[210] = p[332] = false;
  if (frcopt.frctyp < 1) p[209] = p[331] = false;
  if (a.lmodel && runctl.dglvl > 0 && estopt.maxlag == 0) {
    estopt.maxlag = 2 * sp;
    for (int t : {77, 78, 81, 82, 83, 84}) p[static_cast<std::size_t>(t)] = false;
  }
  if (a.lmodel)
    for (int i = 1; i <= PLAG; ++i)
      if (!rgmdsc.armfix[static_cast<std::size_t>(i)]) rgmdsc.armsav[static_cast<std::size_t>(i)] = rgmnum.armcof[static_cast<std::size_t>(i)];
  if (!a.ldata) s[4] = false;
}

// The savelog "alldiagnostics" switches stand for their whole group of
// diagnostics; each sets its group's switches (after the table flags
// have cleared those that do not apply).
void savelog_all(const Edtarg& a, int sp) {
  const auto set = [](int all, int lo, int hi) {
    if (!logsw[static_cast<std::size_t>(all)]) return;
    for (int k = lo; k <= hi; ++k) logsw[static_cast<std::size_t>(k)] = true;
  };
  if (a.tslreq) {
    set(48, 29, 47);
    set(94, 75, 93);
  }
  if (a.lmodel) {
    set(7, 2, 6);
    set(16, 9, 14);
    set(28, 20, 24);
  }
  set(58, 50, 57);
  set(74, 64, 70);
  if (sp == 12) set(74, 61, 63);
}

// The prior trading-day weights of the irregular regression: given ones
// are scaled to sum 7 where the adjustment takes ratios of them.
void prior_td_weights(Msg& m) {
  auto& w = xrgopt.tdprxr;
  if (fpeq(w[1], DNOTST)) {
    for (std::size_t i = 1; i <= 7; ++i) w[i] = 0.0;
    adjopt.pritd = 0;
  } else {
    for (std::size_t i = 1; i <= 7; ++i) {
      if (w[i] < 0.0 && adjopt.tslmod == 0)
        m.error({"ERROR: Prior Trading Day weights cannot be less than zero for a",
                 "       multiplicative seasonal adjustment."});
      if (!fpeq(w[i], 0.0)) adjopt.pritd = 1;
    }
  }
  if (adjopt.pritd == 1) {
    if ((adjopt.tslmod == 0 && !adjopt.psadd) || adjopt.tslmod == 2) {
      if (xrgopt.xrewgt)
        for (std::size_t i = 1; i <= 7; ++i) w[i] = std::max(w[i], 0.0);
      double s = 0.0;
      for (std::size_t i = 1; i <= 7; ++i) s += w[i];
      if (s > 0.0) {
        const double f = 7.0 / s;
        for (std::size_t i = 1; i <= 7; ++i) w[i] *= f;
        xrgopt.tdprsc *= f;
      }
    } else if (trnopt.trnfun == 0) {
      m.error({"ERROR: Prior Trading Day weights cannot be specified when automatic",
               "       transformation selection is performed."});
    } else {
      m.error({"ERROR: Prior Trading Day weights can only be specified for a",
               "       multiplicative or log-additive seasonal adjustment."});
    }
  } else if (adjopt.tslmod == 0) {
    for (std::size_t i = 1; i <= 7; ++i) w[i] = 1.0;
    xrgopt.tdprsc = 1.0;
  }
}

// The groups of the irregular-component regression (kept in rgmbak).
int xgroup(std::string_view t) {
  return rgmbak.ngttl > 0 ? fndnam(true, rgmbak.gttchr, rgmbak.gttptr.data(), 1, rgmbak.ngttl, t) : 0;
}

int xcols(int g) {
  const std::size_t k = static_cast<std::size_t>(g);
  return g > 0 ? rgmbak.grpptr[k] - rgmbak.grpptr[k - 1] : 0;
}

// The integer after the first "[" of s, 0 when there is none.
int bracket_int(std::string_view s) {
  const std::size_t b = s.find('[');
  if (b == std::string_view::npos) return 0;
  int ip = static_cast<int>(b) + 2;
  return ctoi(s, ip, static_cast<int>(s.size()));
}

std::string xtitle(int g) {
  std::string t(PGRPCR, ' ');
  int n = 0;
  strlel(rgmbak.gttchr, rgmbak.gttptr.data(), rgmbak.ngttl, g, t, n);
  return t.substr(0, static_cast<std::size_t>(n));
}

std::string xcolname(int c) {
  std::string t(PCOLCR, ' ');
  int n = 0;
  strlel(rgmbak.colchr, rgmbak.colptr.data(), rgmbak.ncolnm, c, t, n);
  return t.substr(0, static_cast<std::size_t>(n));
}

// The Easter variables an Easter test generates must lie within the
// years the built-in Easter dates cover.
void easter_generation(Msg& m) {
  const int sp = rgmdsc.sp;
  Date last{};
  addate(estopt.sbeg, sp, serspn.nobfc - 1, last);
  if (sp != 4 && sp != 12)
    m.error({"ERROR: Need monthly or quarterly data to perform aictest for Easter."});
  else if (estopt.sbeg.year <= 1900)
    m.error({"ERROR: Cannot generate Easter variables for aictest before 1901.",
             "       Either specify a starting date, or include the century in the",
             "       start or modelspan arguments of the series spec."});
  else if (last.year > 2100)
    m.error({"ERROR: Cannot generate Easter variables for aictest after 2100."});
}

// A trading-day test whose variables are generated needs a period and a
// start the calendar covers.
void td_generation(bool stock, Msg& m) {
  const int sp = rgmdsc.sp;
  if (stock) {
    if (sp != 12) m.error({"ERROR: Need monthly data to perform aictest for stock trading day."});
  } else if (sp != 4 && sp != 12) {
    m.error({"ERROR: Need monthly or quarterly data to perform aictest for trading day."});
  } else if (estopt.sbeg.year <= 1775) {
    m.error({"ERROR: Cannot generate trading variables for aictest before 1776.",
             "       Either specify a starting date, or include the century in the",
             "       start or modelspan arguments of the series spec."});
  }
}

// The prior adjustment that takes out what a trading-day test measures.
void prior_vs_tdtest(const char* kind, const char* spec, Msg& m) {
  const int pa = trnopt.pradj;
  if (pa < 2 || pa > 4) return;
  const char* what = pa == 2 ? "Length-of-month" : pa == 3 ? "Length-of-quarter" : "Leap year";
  const char* key = pa == 2 ? "lom" : pa == 3 ? "loq" : "lpyear";
  for (int u : {m.scr, m.err}) {
    wrtfmt(u, "(/,' ERROR: ',a,' prior adjustment (adjust=',a,') cannot ',        'be specified')", what, key);
    wrtfmt(u, "('        when ',a,' is given in the aictest argument ',           'of the ',a,/,                                                    '        spec.',/)", kind, spec);
  }
  m.ok = false;
}

// The irregular-component regression: its Easter windows, the stock
// trading day against holidays, fixed coefficients, the sigma and
// critical value and its trading-day test against its variables.
void xreg_checks(Msg& m) {
  Xrgopt& x = xrgopt;
  Rgmbak& b = rgmbak;
  // The whole set is kept, as for the model: the re-runs store only the
  // coefficients again when usrfix was already set.
  if (b.usrfix) storreg(USRXRG, true);
  // Easter windows.
  int eg = xgroup("Easter");
  if (eg == 0) eg = xgroup("RaviDuzOrezad");
  const int ne = xcols(eg);
  x.xeaswn.fill(0);
  if (eg > 0 && ne == 1) {
    const std::string nm = xcolname(b.grpptr[static_cast<std::size_t>(eg - 1)]);
    if (runctl.errflg) return;
    dlelt(eg, b.gttchr, b.gttptr.data(), b.ngttl);
    if (runctl.errflg) return;
    inselt(nm, eg, PGRP, b.gttchr, b.gttptr.data(), b.ngttl);
    if (runctl.errflg) return;
  }
  if (x.xaceas) {
    if (eg > 0 && ne > 4) {
      // The test compares no Easter and at most four windows.
      m.error({"ERROR: Too many Easter regressors specified in variables argument to use",
               "       aictest."});
    } else if (eg > 0) {
      x.xneasw = ne + 1;
      for (int k = 1; k <= ne; ++k) {
        const std::string nm = xcolname(b.grpptr[static_cast<std::size_t>(eg - 1)] + k - 1);
        if (runctl.errflg) return;
        x.xeaswn[static_cast<std::size_t>(k + 1)] = bracket_int(nm);
      }
    } else {
      x.xneasw = 4;
      x.xeaswn[2] = 1;
      x.xeaswn[3] = 8;
      x.xeaswn[4] = 15;
      rgefkd.hlrmv = true;
    }
    if (eg == 0 || ne == 3) easter_generation(m);
  }
  const int fg = xgroup("Trading Day");
  const int sg = xgroup("Stock Trading Day");
  int hg = eg;
  if (hg == 0) hg = xgroup("Thanksgiving");
  if (hg == 0) hg = xgroup("Labor");
  const int ag = xgroup("AO");
  x.tdgrp = fg;
  x.stkgrp = sg;
  x.holgrp = hg;
  x.easidx = eg;
  if (sg > 0 && hg > 0)
    m.error({"ERROR: Stock trading day and holiday irregular component regression",
             "       variables cannot be specified in the same run."});
  // Fixed trading-day coefficients: a daily weight below zero cannot be
  // reweighted; with every one fixed there is nothing to reweight.
  const auto fixed_in = [&](int g, int& nfix, double& lo) {
    nfix = 0;
    lo = 0.0;
    for (int c = b.grpptr[static_cast<std::size_t>(g - 1)]; c < b.grpptr[static_cast<std::size_t>(g)]; ++c)
      if (b.colfix[static_cast<std::size_t>(c)]) {
        lo = nfix == 0 ? b.regcof[static_cast<std::size_t>(c)] : std::min(lo, b.regcof[static_cast<std::size_t>(c)]);
        ++nfix;
      }
  };
  if (fg > 0 && x.xrewgt && b.regset > 1) {
    int nfix = 0;
    double lo = 0.0;
    fixed_in(fg, nfix, lo);
    if (nfix > 0 && lo < -1.0) {
      m.error({"ERROR: Cannot specify fixed coefficients for the trading day regressors",
               "       that imply daily weights less than zero w hen specifying",
               "       reweight=yes in the tesselregression spec."});
    } else if (nfix > 0 && nfix == xcols(fg)) {
      m.warn({"NOTE: Cannot reweight trading day coefficients if all trading day",
              "      regressors are fixed; reweighting of daily weights will not",
              "      be performed."});
      x.xrewgt = false;
    }
  }
  if (sg > 0 && b.regset > 1 && adjopt.tslmod == 0) {
    int nfix = 0;
    double lo = 0.0;
    fixed_in(sg, nfix, lo);
    if (nfix > 0 && lo <= -1.0)
      m.error({"ERROR: Cannot specify fixed coefficients for stock trading day",
               "       regressors in the tesselregression spec that produce a nonpositive",
               "       trading day factor.  Use the regression spec to estimate the",
               "       stock trading day effect."});
  }
  bool usrtd = false;
  for (int j = 1; j <= xrgusr.nxu; ++j) usrtd = usrtd || xrgusr.xutyp[static_cast<std::size_t>(j)] == 57;
  if (fg == 0 && sg == 0 && !usrtd) x.xhastd = false;
  // A trading-day test of user-defined trading-day regressors is the test
  // of the user-defined regressors.
  if (x.xaictd > 0 && fg == 0 && sg == 0 && usrtd) {
    x.xaictd = 0;
    x.xacusr = true;
  }
  // User-defined trading-day and holiday regressors stand for the
  // built-in groups they replace (the driver looks them up the same way).
  if (fg == 0 && sg == 0 && usrtd) x.tdgrp = xgroup("User-defined Trading Day");
  if (hg == 0) {
    x.holgrp = xgroup("User-defined Holiday");
    if (x.holgrp > 0) x.hlapl2 = x.xhlapl;
  }
  if (x.holgrp == 0) x.xhashl = false;
  // Sigma, or a critical value for the regressors other than flow
  // trading day.
  const bool flowonly = (fg > 0 || x.xaictd > 0) && ag == 0 && hg == 0 && !x.xaceas;
  if (fpeq(x.sigxrg, DNOTST)) {
    if (flowonly || x.crxgiv)
      x.sigxrg = 2.5;
    else
      x.xrcrit = true;
  } else if (fg == 0 || hg > 0 || x.xaceas || ag > 0) {
    m.error({"ERROR: The sigma argument of the tesselregression spec can only be",
             "       specified when flow trading day variables are the only",
             "       regressors in the irregular regression."});
  }
  if (x.xrcrit && fpeq(x.critxr, DNOTST)) {
    int n = 0;
    dtdiff(x.xspend, x.xspbeg, rgmdsc.sp, n);
    // A value that cannot be derived fails the input after the routine's
    // own ERROR lines.
    const double cv = x.xljung ? cvspan(n + 1, x.xcralp) : dfltcv(n + 1, x.xcralp);
    if (fpeq(cv, DNOTST))
      m.ok = false;
    else
      x.critxr = cv;
  }
  // The trading-day test against the variables given.
  if (x.xaictd > 0) {
    static constexpr std::array<const char*, 5> kname{"", "td", "tdstock", "td1coef", "tdstock1coef"};
    const auto disagree = [&](std::initializer_list<std::string_view> lines) {
      bool first = true;
      for (std::string_view l : lines) {
        writln(l, m.scr, m.err, first);
        first = false;
      }
      writln("       The type of trading day regressor must agree.", m.scr, m.err, false);
      m.ok = false;
    };
    const auto tdboth = [&] {
      disagree({"ERROR: A td or td1coef regressors has been specified in the variables argument",
                "       of tesselregression but tdstock is given in the aictest argument. "});
    };
    int& k = x.xaictd;
    if (sg == 0) {
      if (fg > 0 && xcols(fg) == 1 && k == 1)
        k = 3;
      else if (fg > 0 && xcols(fg) > 1 && k == 3)
        disagree({"ERROR: A td regressor has been specified in the variables argument of",
                  "       tesselregression but td1coef is given in th e aictest argument."});
      else if (fg > 0 && k == 2)
        tdboth();
    } else {
      if (k == 1)
        k = 2;
      else if (k == 3)
        disagree({"ERROR: A stocktd regressor has been specified in the variables argument",
                  "       of tesselregression but td1coef is given in the aictest argument."});
      else if (k == 2 && fg > 0)
        tdboth();
    }
    if (m.ok) {
      if (sg > 0) {
        x.xstkdy = bracket_int(xtitle(sg));
        if (runctl.errflg) return;
      }
      if (b.tdrgm) {
        bool found = false;
        for (std::string_view key : {"(before ", "(change for before ", "(starting ", "(change for after "}) {
          for (int g = 1; g <= b.ngttl && !found; ++g) {
            const std::string t = xtitle(g);
            if (runctl.errflg) return;
            const std::size_t p = t.find(key);
            if (p == std::string::npos) continue;
            found = true;
            int ip = static_cast<int>(p + key.size()) + 1;
            bool lok = false;
            Date d{};
            ctodat(t, rgmdsc.sp, ip, d, lok, static_cast<int>(t.size()));
            if (lok)
              b.tdrgdt = d;
            else
              m.ok = false;
          }
          if (found) break;
        }
      }
    }
    if (fg == 0 && sg == 0) td_generation(k == 2 || k == 4, m);
    prior_vs_tdtest(kname[static_cast<std::size_t>(std::clamp(k, 0, 4))], "tesselregression", m);
  }
}

// The irregular regression and the Tessel Easter adjustment against the
// regARIMA model's calendar effects: each effect is estimated once.
void regarima_conflicts(Msg& m) {
  if (rgefkd.kind[EKTD] == 1 && (xrgopt.xhastd || adjopt.pritd > 0))
    m.error({"ERROR: Irregular component regression and regARIMA model-based trading",
             "       day adjustment cannot be specified in the same run."});
  if (rgefkd.kind[EKHOL] == 1 && xrgopt.xhashl) {
    bool hol = false;
    if (rgmdsc.ngttl > 0)
      for (std::string_view t : {"Easter", "RaviDuzOrezad", "StockEaster", "Labor", "Thanksgiving"})
        hol = hol || fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t) > 0;
    if (hol)
      m.error({"ERROR: Irregular component regression and regARIMA model-based holiday",
               "       adjustment cannot be specified in the same run."});
  }
}

// The moving-average Easter adjustment.  adjopt.tsleas keeps whether it
// is in use for the re-runs.
void tessel_easter(Msg& m) {
  const int sp = rgmdsc.sp;
  if (adjopt.maeast <= 0) {
    adjopt.tsleas = false;
    return;
  }
  if (xrgopt.umgiv) {
    m.warn({"NOTE: An Tessel holiday adjustment cannot be performed when a user-defined",
            "      mean is specified for the irregular regression."});
    adjopt.maeast = 0;
    adjopt.tsleas = false;
    return;
  }
  adjopt.tsleas = true;
  eascnt.eafill = true;
  eascnt.eacovr = true;
  if (sp == 4) m.error({"ERROR: Cannot calculate Tessel holiday adjustment for a quarterly series."});
  if (trnopt.trnfun == 0)
    m.error({"ERROR: An Tessel holiday adjustment cannot be performed when the",
             "       automatic transformation selection option is chosen."});
  else if (adjopt.tslmod > 0)
    m.error({"ERROR: An Tessel holiday adjustment cannot be performed unless the",
             "       multiplicative seasonal adjustment option is chosen."});
  bool easter = false;
  if (rgmdsc.ngttl > 0)
    for (std::string_view t : {"Easter", "RaviDuzOrezad", "StockEaster"})
      easter = easter || fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t) > 0;
  if (rgefkd.kind[EKHOL] == 1 && easter)
    m.error({"ERROR: Tessel and regARIMA model-based Easter adjustment cannot be",
             "       specified in the same run."});
  if ((xgroup("Easter") > 0 || xgroup("RaviDuzOrezad") > 0) && xrgopt.xhashl)
    m.error({"ERROR: Tessel and irregular component regression-based Easter adjustment",
             "       cannot be specified in the same run."});
  if (rgmdsc.mspbeg.year <= 1900)
    m.error({"ERROR: No Tessel holiday effect before 1901.", "       Try including the century in the start date"});
}

// The irregular regression runs a first pass when the Tessel Easter
// effect is estimated with it, or when its span stops short of the
// series span.
void xreg_state() {
  xrgopt.xfcext = 0;
  if (xrgopt.xregst < XRGSPC) return;
  int n = 0;
  dtdiff(rgmdsc.mspend, xrgopt.xspend, rgmdsc.sp, n);
  // The factors of a first pass cut at the end of the regression span
  // reach the end of the series span.
  xrgopt.xfcext = std::max(n, 0);
  if (xrgopt.xregst != XRGSPC) return;
  if (adjopt.maeast > 0 || xrgopt.xspper > 0 || n > 0) xrgopt.xregst = XRGFST;
}

// A user-defined mean needs both calendar effects removed; prior factors
// that enter ratios must be ratios, and positive.
void user_mean_prior(Msg& m) {
  if (xrgopt.umuse && !rgefkd.hlrmv) {
    m.error({"ERROR: Must remove both trading day and holiday from final seasonally",
             "       adjusted series when user-defined mean is present."});
    return;
  }
  if (!m.ok || adjopt.tslmod == 1) return;
  auto& f = priadj.prfact;
  const int n = std::min(priadj.prfnob, PLEN);
  if (priadj.prmode == 2) {
    for (int i = 1; i <= n; ++i) f[static_cast<std::size_t>(i)] = std::exp(f[static_cast<std::size_t>(i)]);
    priadj.prmode = 0;
    return;
  }
  bool neg = false;
  for (int i = 1; i <= n; ++i) {
    double& v = f[static_cast<std::size_t>(i)];
    if (v < 0.0) neg = true;
    if (fpeq(v, 0.0)) v = 1.0;
  }
  if (neg)
    m.error({"ERROR: Negative prior adjustment factors cannot be used for a",
             "       multiplicative or log-additive seasonal adjustment."});
}

// The log methods of the extreme-value sigmas (wmadlog, taulog) take the
// logarithm of the irregular, which only a multiplicative or
// pseudo-additive adjustment centres on 1; about 0 the logarithms are
// meaningless and the weights with them.  Under the automatic
// transformation the mode is the selection's, so the check waits.
void log_sigma_mode(Msg& m) {
  const int x = adjopt.xtradj;
  if ((x != 2 && x != 4) || trnopt.trnfun == 0) return;
  const int md = adjopt.psadd ? 0 : adjopt.tslmod;
  if (md != 1 && md != 2) return;
  const std::string arg = std::string("extremeadj=") + (x == 2 ? "wmadlog" : "taulog");
  m.error({"ERROR: " + arg + " cannot be used with mode=" + (md == 1 ? "add" : "logadd") +
               " in the tessel spec.",
           "       The log methods of the sigmas need a multiplicative or pseudo-additive",
           "       seasonal adjustment."});
}

// The final argument's user-defined effects need a user-defined regressor
// of the model that is of no other kind (a usertype of ao, ls, so,
// holiday, seasonal or a calendar kind makes it an effect of that kind);
// without one there is nothing to remove, and the argument is dropped so
// that neither the adjusted series nor its titles claim the removal.
void final_user(Msg& m) {
  if (!tslopt.fnlusr) return;
  bool any = false;
  for (int i = 1; i <= usrrgr.nusr && !any; ++i) {
    const int t = rgefkd.nutyp > 0 ? usrrgr.usrtyp[static_cast<std::size_t>(i)] : 18;
    any = !(t == 38 || (t >= 49 && t <= 53) || (t >= 57 && t <= 63));
  }
  if (any) return;
  m.warn({"WARNING: The final argument of the tessel spec names user-defined effects,",
          "         but the regARIMA model has no user-defined regressors of that kind;",
          "         none are removed from the final seasonally adjusted series."});
  tslopt.fnlusr = false;
}

// The checks of the moving-average method, in their order: the prior
// trading-day weights, the irregular regression, the calendar effects
// against the regARIMA model's, the Tessel Easter adjustment, the
// irregular regression's state, the user mean and the prior factors,
// the final argument's user-defined effects, forcing, the seasonal and
// trend filters, the I/C ratio and the extreme-value method against the
// mode.
void tessel_checks(Msg& m) {
  const int sp = rgmdsc.sp;
  prior_td_weights(m);
  if (xrgopt.xregst >= XRGSPC) {
    xreg_checks(m);
    if (runctl.errflg) return;
  }
  regarima_conflicts(m);
  tessel_easter(m);
  xreg_state();
  user_mean_prior(m);
  final_user(m);
  if (frcopt.frctyp > 0) {
    int years = rgmdsc.mspend.year - rgmdsc.mspbeg.year;
    if (extpos.fbcpos == 1) ++years;
    if (rgmdsc.mspend.period != sp && sp > 1) --years;
    if (years < 5)
      m.error({"ERROR: The series must have at least five complete years to force the",
               "       yearly totals of the seasonally adjusted series."});
    if (frcopt.frcmod == NOTSET) frcopt.frcmod = adjopt.tslmod == 1 ? 1 : 0;
  }
  mqrec.stbsw = 0;
  mqrec.fsb35 = 0;
  if (adjopt.adjtyp == 2 && adjopt.sfsum != NOTSET) {
    m.error({"ERROR: Cannot specify a seasonal filter when type=trend."});
  } else {
    const int y = (extpos.lfcpos + sp - 1) / sp;
    bool warned = false;
    if (adjopt.sfsum == NOTSET) {
      adjopt.sfsum = 6;
      for (int k = 1; k <= sp; ++k) adjopt.sfper[static_cast<std::size_t>(k)] = 6;
    } else if (adjopt.sfsum >= 0 && adjopt.sfsum <= 5) {
      bool any6 = false;
      for (int k = 1; k <= sp; ++k) any6 = any6 || adjopt.sfper[static_cast<std::size_t>(k)] == 6;
      if (any6) {
        adjopt.sfsum = 6;
      } else if (adjopt.sfsum == 4 && y <= 19) {
        m.warn({"WARNING: The program will not use a 3x15 seasonal filter for",
                "         series shorter than 20 years."});
        adjopt.sfsum = 5;
        warned = true;
      }
    }
    for (int k = 1; k <= sp; ++k) {
      int& f = adjopt.sfper[static_cast<std::size_t>(k)];
      if (f == 4 && y <= 19) {
        f = 5;
        if (!warned)
          m.warn({"WARNING: The program will not use a 3x15 seasonal filter for series",
                  "         series shorter than 20 years."});
        warned = true;
      }
    }
    // The switches of the quality statistics: a stable filter in some
    // period leaves out M8 to M11; 3x5 factors in every period (the
    // default's second estimate is 3x5) let M6 into Q.
    bool s35 = adjopt.sfsum == 0 || adjopt.sfsum == 2;
    for (int k = 1; k <= sp; ++k) {
      const int f = adjopt.sfper[static_cast<std::size_t>(k)];
      if (f == 5) mqrec.stbsw = 1;
      if (f != 0 && f != 2) s35 = false;
    }
    mqrec.fsb35 = s35 ? 1 : 0;
  }
  if (adjopt.hendl > 101) {
    m.error({"ERROR: Length of Henderson filter cannot exceed 101."});
  } else if (adjopt.hendl == 1) {
    m.error({"ERROR: Length of Henderson filter must exceed 1."});
  } else if (adjopt.hendl > serspn.nall) {
    m.error({"ERROR: Not enough observations in the series to apply a Henderson filter",
             "       of length " + std::to_string(adjopt.hendl) + "."});
  }
  // The I/C ratio: a given one needs a fixed trend filter; otherwise it
  // follows the trend filter's length.
  if (adjrea.trendicgv) {
    if (adjopt.hendl == 0)
      m.error({"ERROR: I/C ratio cannot be specified when the automatic trend",
               "       filter option is used."});
  } else {
    const int h = adjopt.hendl;
    if (sp == 4)
      adjrea.trendic = h <= 5 ? 0.001 : h == 6 ? 1.0 : 4.5;
    else
      adjrea.trendic = h == 0 ? 3.5 : h <= 9 ? 1.0 : h <= 13 ? 3.5 : 4.5;
  }
  log_sigma_mode(m);
}

// The model's own trading-day group decides the kind the trading-day test
// compares: a plain td test takes the kind of the group, any other kind
// must be the group's.  Only the first disagreement is reported.  The
// stock day of a stock group becomes the test's.  A length-of-period
// group cannot stand beside a td or td1coef test of a transformed series.
void td_groups(Msg& m) {
  static constexpr std::array<const char*, 7> tdname{"", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear",
                                                     "tdstock1coef"};
  int& aictd = aicopt.aictd;
  bool told = false;
  const bool trn = trnopt.trnfun != 0 && trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0);
  std::string ttl(PGRPCR, ' ');
  for (int g = 1; g <= rgmdsc.ngrp; ++g) {
    const int c1 = rgmdsc.grpptr[static_cast<std::size_t>(g - 1)];
    const int nc = rgmdsc.grpptr[static_cast<std::size_t>(g)] - c1;
    const int t = rgmdsc.coltyp[static_cast<std::size_t>(c1)];
    const bool stock = t == 8 || t == 25 || t == 36 || t == 46 || t == 47 || t == 48;
    const bool flow = t == 4 || t == 21 || t == 32 || t == 41 || t == 42 || t == 43;
    if ((stock || flow) && !told) {
      const int kind = stock ? (nc == 1 ? 6 : 3) : priadj.tdlomf ? (nc == 1 ? 4 : 1) : (nc == 1 ? 5 : 2);
      if (aictd == 1) aictd = kind;
      if (aictd != kind) {
        for (int u : {m.scr, m.err}) {
          wrtfmt(u, "(/,' ERROR: ',a,' was specified in the variables argument ',       'of the regression')",
                 tdname[static_cast<std::size_t>(kind)]);
          wrtfmt(u, "('        spec but ',a,' is given in the aictest argument.')",
                 tdname[static_cast<std::size_t>(std::clamp(aictd, 0, 6))]);
        }
        writln("       The type of trading day regressor must agree.", m.scr, m.err, false);
        m.ok = false;
        told = true;
      } else if (stock) {
        int n = 0;
        strlel(rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl, g, ttl, n);
        if (runctl.errflg) return;
        aicopt.aicstk = bracket_int(std::string_view(ttl).substr(0, static_cast<std::size_t>(n)));
      }
    } else if ((t == 5 || t == 6 || t == 7 || t == 58 || t == 59 || t == 60) && trn && (aictd == 1 || aictd == 4)) {
      m.error({"ERROR: Can't specify a length of month, quarter, or leap year variable when",
               aictd == 1 ? "       using the td option of aictest." : "       using the td1coef option of aictest."});
    }
  }
}

// The regression effects and the AIC tests: the group indexes and the
// trading-day and Easter tests that need only them.  STK is sought among
// the regARIMA model's own groups, the model the messages name.  Every
// ERROR here fails the input, the series-type conflict of the
// trading-day test included.  Returns the model's trading-day group
// ("Trading Day", else "1-Coefficient Trading Day"; negative: a user-
// defined trading-day regressor; 0 none).
int aic_checks(Msg& m) {
  auto group = [](std::string_view t) {
    return rgmdsc.ngttl > 0 ? fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t) : 0;
  };
  int td = group("Trading Day");
  if (td == 0) td = group("1-Coefficient Trading Day");
  int stk = group("Stock Trading Day");
  if (stk == 0) stk = group("1-Coefficient Stock Trading Day");
  int lom = group("Length-of-Month"), loq = group("Length-of-Quarter"), lpy = group("Leap Year");
  if (td == 0 || stk == 0 || lom == 0 || loq == 0 || lpy == 0) {
    for (int j = 1; j <= usrrgr.nusr; ++j) {
      const int t = usrrgr.usrtyp[static_cast<std::size_t>(j)];
      if (t == 57 && td == 0) td = -j;
      if (t == 57 && rgmdsc.sertyp == 2 && stk == 0) stk = -j;
      if (t == 58 && lom == 0) lom = -j;
      if (t == 59 && loq == 0) loq = -j;
      if (t == 60 && lpy == 0) lpy = -j;
    }
  }
  int& aictd = aicopt.aictd;
  if (td < 0 || stk < 0) {
    if (aictd > 0) {
      aictd = 0;
      aicopt.aicusr = true;
    }
  } else if (aictd > 0) {
    if (td == 0) td_generation(aictd == 3 || aictd == 6, m);
    const bool flowbad = rgmdsc.sertyp == 1 && (aictd == 3 || aictd == 6);
    const bool stockbad = rgmdsc.sertyp == 2 && (aictd == 2 || aictd == 4 || aictd == 5);
    if (flowbad || stockbad) {
      const char* kind = flowbad ? (aictd == 3 ? "stock trading day" : "stock 1-coefficient trading day")
                                 : (aictd == 2 ? "flow trading day" : "flow 1-coefficient trading day");
      const char* kinderr = flowbad && aictd == 6 ? "stock 1-coefficient  trading day" : kind;
      const char* type = flowbad ? "flow" : "stock";
      wrtfmt(m.scr, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", kind, type);
      wrtfmt(m.err, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", kinderr, type);
      m.ok = false;
    }
    if (rgmdsc.ngrp > 0) td_groups(m);
    if (runctl.errflg) return td;
    if (rgmdsc.ngrp > 0 && !rgmdsc.exctar && !rgmdsc.exctma)
      m.error({"ERROR: The aictest argument can only be specified when the model is",
               "       estimated using maximum likelihood estimation."});
    // A length or leap-year prior adjustment would take out what the
    // test's variables measure.
    static constexpr std::array<const char*, 7> tdname{"", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear",
                                                       "tdstock1coef"};
    const int pa = trnopt.pradj;
    if ((aictd == 1 || aictd == 3 || aictd == 4 || aictd == 6) && (pa == 2 || pa == 3))
      prior_vs_tdtest(tdname[static_cast<std::size_t>(aictd)], "regression", m);
    else if ((aictd == 3 || aictd == 6) && pa == 4)
      prior_vs_tdtest("tdstock", "regression", m);
  }
  // The kinds the trading-day test compares: none, the kind asked and,
  // when its variables are generated, the one-coefficient variant; a
  // stock series without trading-day variables compares stock kinds.
  if (aictd > 0) {
    auto& l = aicopt.aictdl;
    aicopt.naictd = 2;
    l[1] = 0;
    l[2] = aictd;
    l[3] = 0;
    if ((aictd == 1 || aictd == 2) && td == 0) {
      aicopt.naictd = 3;
      l[3] = aictd + 3;
    } else if (aictd == 3 && stk == 0) {
      aicopt.naictd = 3;
      l[3] = 6;
    }
    if (rgmdsc.sertyp == 2 && td == 0 && stk == 0 && aictd != 3) {
      aictd = 3;
      l[2] = 3;
      l[3] = 6;
    }
  }
  // The length-of-month, length-of-quarter and leap-year test.
  if (aicopt.aiclom > 0) {
    int& al = aicopt.aiclom;
    if (lom < 0 || loq < 0 || lpy < 0) {
      al = 0;
      aicopt.aicusr = true;
    } else {
      static constexpr std::array<const char*, 4> lname{"", "lom", "loq", "lpyear"};
      const int given = std::clamp(al, 1, 3);
      const char* const gname = lname[static_cast<std::size_t>(given)];
      auto mismatch = [&](const char* grp) {
        for (int u : {m.scr, m.err}) {
          wrtfmt(u, "(/,' ERROR: ',a,' was specified in the variables argument ',       'of the regression')", grp);
          wrtfmt(u, "('        spec but ',a,' is given in the aictest argument.')", gname);
        }
        writln("       The type of regressor must agree.", m.scr, m.err, false);
        m.ok = false;
        al = 0;
      };
      if (lom > 0 && given != 1)
        mismatch("lom");
      else if (loq > 0 && (given == 1 || given == 3))
        mismatch("loq");
      if (lpy > 0 && (given == 1 || given == 2)) mismatch("lpyear");
      static constexpr std::array<const char*, 4> lhead{
          "", "ERROR: AIC test for the length of month regressor cannot be specified when",
          "ERROR: AIC test for the length of quarter regressor cannot be specified when",
          "ERROR: AIC test for the leap year regressor cannot be specified when"};
      // The test's own td or td1coef variables hold the length-of-month part.
      if (td == 0 && (aictd == 1 || aictd == 4)) {
        if (al == 1 || al == 2) {
          m.error({lhead[static_cast<std::size_t>(al)],
                   "       the td or td1coef option is given in the aictest argument."});
          al = 0;
        } else if (al == 3 && !fpeq(trnopt.trnpow, 1.0)) {
          m.error({"ERROR: AIC test for the leap year regressor cannot be specified when the",
                   "       td or td1coef option is given in the variables argument and a",
                   "       power transformation is performed."});
          al = 0;
        }
      }
      if (stk != 0) {
        m.error({lhead[static_cast<std::size_t>(given)],
                 stk > 0 ? "       stock trading day is specified in the regARIMA model."
                         : "       stock trading day is specified as a user defined regressor."});
        al = 0;
      }
    }
  }
  // The Easter test against the series type, and the generated variables.
  if (aicopt.aiceas) {
    if (aicopt.aicekd < 2 && rgmdsc.sertyp == 2) aicopt.aicekd = 2;
    if (aicopt.aicekd == 2 && rgmdsc.sertyp == 1) {
      for (int u : {m.scr, m.err})
        wrtfmt(u, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", "stock Easter", "flow");
      m.ok = false;
      aicopt.aiceas = false;
    } else {
      // The Easter groups of the model decide the kind the test compares.
      bool told = false;
      for (int g = 1; g <= rgmdsc.ngrp; ++g) {
        const int t = rgmdsc.coltyp[static_cast<std::size_t>(rgmdsc.grpptr[static_cast<std::size_t>(g - 1)])];
        if (t == 27 && aicopt.aicekd == 1) {
          aicopt.aicekd = 2;
        } else if ((t == 10 || t == 29) && aicopt.aicekd == 2 && !told) {
          for (int u : {m.scr, m.err}) {
            wrtfmt(u, "(/,' ERROR: ',a,' was specified in the variables argument ',       'of the regression')",
                   t == 10 ? "easter" : "sceaster");
            wrtfmt(u, "('        spec but ',a,' is given in the aictest argument.')", "easterstock");
          }
          writln("       The type of Easter regressor must agree.", m.scr, m.err, false);
          m.ok = false;
          told = true;
        }
      }
    }
  }
  return td;
}

// The Easter group of the model and the windows of its columns.
struct Eastgrp {
  int g = 0;                  // group index, 0 when none
  int n = 0;                  // its columns
  std::array<int, PB + 1> w{};  // the window of each column (1 .. n)
};

// The regression variables of the model: stable seasonal regressors
// against the seasonal differencing of automatic identification, the
// store of the user-defined regressors for the re-runs, the Easter
// regressors and their windows, and the stock day a stock Easter
// regressor needs.
void model_variables(Eastgrp& e, Msg& m) {
  if (amdopt.amdon && amdopt.amdiff[2] > 0 && rgmdsc.hassrg) {
    amdopt.amdiff[2] = 0;
    m.warn({"NOTE: Stable seasonal regressors present in the regARIMA model.",
            amdopt.amsrch ? "      Maximum seasonal difference in automatic model identification procedure set to zero."
                          : "      Seasonal difference in automatic model identification procedure set to zero."});
  }
  if (rgmdsc.usrfix || (usrrgr.nusr > 0 && amdopt.amdon)) storreg(USRMDL, true);
  if (rgmdsc.ngttl == 0) return;
  auto group = [](std::string_view t) {
    return fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t);
  };
  int g = 0;
  for (std::string_view t : {"Easter", "RaviDuzOrezad", "StockEaster"})
    if (g == 0) g = group(t);
  if (g > 0) {
    const std::size_t k = static_cast<std::size_t>(g);
    const int c1 = rgmdsc.grpptr[k - 1];
    const int n = rgmdsc.grpptr[k] - c1;
    e.g = g;
    e.n = n;
    rgefkd.rgneas = n;
    if (n > 3) {
      m.error({"ERROR: Too many Easter regressors specified in variables argument."});
      aicopt.aiceas = false;
    } else {
      std::string nm(PCOLCR, ' ');
      int len = 0;
      for (int j = 1; j <= n; ++j) {
        strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c1 + j - 1, nm, len);
        if (runctl.errflg) return;
        e.w[static_cast<std::size_t>(j)] = bracket_int(std::string_view(nm).substr(0, static_cast<std::size_t>(len)));
      }
      // A group of one column is named after it (its window shows).
      if (n == 1) {
        const std::string col = nm.substr(0, static_cast<std::size_t>(len));
        dlelt(g, rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
        if (runctl.errflg) return;
        inselt(col, g, PGRP, rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
        if (runctl.errflg) return;
      }
    }
  }
  // The stock Easter regressor measures the effect up to the month's end,
  // so the stock trading day must end there too.
  int stk = group("Stock Trading Day");
  if (stk == 0) stk = group("1-Coefficient Stock Trading Day");
  if (group("StockEaster") > 0 && stk > 0) {
    std::string ttl(PGRPCR, ' ');
    int len = 0;
    strlel(rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl, stk, ttl, len);
    if (runctl.errflg) return;
    if (bracket_int(std::string_view(ttl).substr(0, static_cast<std::size_t>(len))) != 31)
      m.error({"ERROR: Must use end-of-month stock trading day with current stock Easter",
               "       regressor.", "       Specify tdstock[31] in the variables argument of the regression spec."});
  }
}

// The windows the Easter test compares: without an Easter regressor the
// three standard windows, generated (so the calendar must cover the
// series); with one, its own windows, and all of them together under
// testalleaster.
void easter_list(const Eastgrp& e, Msg& m) {
  if (!aicopt.aiceas) return;
  auto& w = aicopt.aiceaw;
  w.fill(0);
  w[1] = -1;
  if (e.g == 0) {
    w[2] = 1;
    w[3] = 8;
    w[4] = 15;
    aicopt.naiceas = 4;
    rgefkd.hlrmv = true;
    easter_generation(m);
  } else {
    const int n = std::min(e.n, 3);
    for (int j = 1; j <= n; ++j) w[static_cast<std::size_t>(j + 1)] = e.w[static_cast<std::size_t>(j)];
    aicopt.naiceas = n + 1;
    if (aicopt.aicall) {
      w[static_cast<std::size_t>(n + 2)] = 99;
      aicopt.naiceas = n + 2;
    }
  }
}

// Group G of the regression checks (estimation), with the departure
// that every ERROR fails the input.
void estimation_checks(Msg& m) {
  const bool aic = aicopt.aictd > 0 || aicopt.aiceas || aicopt.aicusr;
  const bool autotr = trnopt.trnfun == 0;
  if ((amdopt.amdon || pckopt.pckon || aic || autotr) && tblflg.savtab[59]) {
    tblflg.savtab[59] = false;
    m.warn({"WARNING: Cannot save iteration iformation for regARIMA model estimation",
            "         when automatic modeling, AIC tests, or automatic transformation",
            "         selection is used."});
  }
  if ((amdopt.amdon || aic || autotr) && (!rgmdsc.exctar || !rgmdsc.exctma))
    m.error({"ERROR: Exact maximum likelihood estimation must be selected when",
             "       AIC tests, automdl, or automatic transformation selection is used.", "        "});
}

// A component of a composite checked alone (-v) or run for the composite
// only (-c) records its span; every later component must have the same.
void component_span(const Edtarg& a, Msg& m) {
  Cmpst& c = cmpst;
  if (c.cmpsta == CMPACC && (a.lchkin || a.lcomp)) {
    c.cmpsta = CMPSPN;
    c.cmpsp = rgmdsc.sp;
    c.cmpbeg = rgmdsc.mspbeg;
    c.cmpend = rgmdsc.mspend;
  } else if (c.cmpsta == CMPSPN && (rgmdsc.mspbeg.period != c.cmpbeg.period ||
                                    rgmdsc.mspend.period != c.cmpend.period ||
                                    rgmdsc.mspbeg.year != c.cmpbeg.year || rgmdsc.mspend.year != c.cmpend.year)) {
    m.error({"ERROR: Component series " + pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)) +
                 " to be aggregated has a different",
             "       time span.  Aggregation will not be computed."});
    c.cmpsta = CMPMIS;
  }
}

// The regression effects that enter the preadjustment factors: none
// without an estimated model; outliers the model will identify are
// applied.  The columns' kinds are counted when the model is estimated
// (clsfac), which clears the switches of kinds without columns.
void effect_switches(const Edtarg& a) {
  auto& k = rgefkd.kind;
  if (!a.lmodel || !mdlopt.estreq) {
    for (std::size_t i = 1; i <= NEFKND; ++i)
      if (k[i] == 1) k[i] = 0;
    return;
  }
  if (mdlopt.otlao && k[EKAO] == 0) k[EKAO] = 1;
  if (mdlopt.otlls && k[EKLS] == 0) k[EKLS] = 1;
  if (mdlopt.otltc && k[EKTC] == 0) k[EKTC] = 1;
}

// Whether a regression effect of the model will enter the preadjustment
// factors: a kind switched on with a column of its kind in the model (or
// an outlier kind the model identifies).  The SO effect never does.
bool preadjustment_effects() {
  const auto& k = rgefkd.kind;
  std::array<int, NEFKND + 1> cnt{};
  const auto in = [](int t, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), t) != set.end();
  };
  int iusr = 0;
  for (int j = 1; j <= rgmdsc.nb; ++j) {
    int t = rgmdsc.coltyp[static_cast<std::size_t>(j)];
    if (t == 18 && rgefkd.nutyp > 0 && ++iusr <= usrrgr.nusr) t = usrrgr.usrtyp[static_cast<std::size_t>(iusr)];
    if (in(t, {13, 28, 61, 113})) ++cnt[EKAO];
    if (in(t, {14, 15, 44, 45, 54, 62, 114})) ++cnt[EKLS];
    if (t == 39) ++cnt[EKTC];
    if (in(t, {10, 11, 12, 27, 29, 49, 50, 51, 52, 53})) ++cnt[EKHOL];
    if (in(t, {4, 21, 32, 41, 42, 43, 8, 25, 36, 5, 6, 22, 23, 33, 34, 58, 59, 7, 24, 35, 60, 9, 26, 37}))
      ++cnt[EKTD];
    if (t == 38) ++cnt[EKSEAS];
    if (t == 18) ++cnt[EKUSR];
  }
  if (mdlopt.otlao) ++cnt[EKAO];
  if (mdlopt.otlls) ++cnt[EKLS];
  if (mdlopt.otltc) ++cnt[EKTC];
  for (int i : {EKTD, EKHOL, EKAO, EKLS, EKTC, EKSEAS, EKUSR})
    if (k[static_cast<std::size_t>(i)] == 1 && cnt[static_cast<std::size_t>(i)] > 0) return true;
  return false;
}

// The pseudo-additive adjustment takes no factors from elsewhere: its
// messages go where warnings go, and its errors fail the input.
void pseudo_additive(const Edtarg& a, Msg& m) {
  const auto fail = [&](std::initializer_list<std::string_view> lines) {
    m.warn(lines);
    m.ok = false;
  };
  if (a.lmodel && mdlopt.estreq && preadjustment_effects()) {
    fail({"ERROR: Pseudo-additive seasonal adjustment cannot be performed when",
          "       preadjustment factors are derived from a REGARIMA model."});
  } else if (xrgopt.xhastd || xrgopt.xhashl) {
    fail({"ERROR: Pseudo-additive seasonal adjustment and irregular component",
          "       calendar adjustment cannot be specified in the same run."});
  } else if (trnopt.pradj > 1 || priadj.ntmp > 0 || priadj.nprm > 0) {
    fail({"ERROR: Cannot use prior adjustment factors in a pseudo-additive seasonal", "       adjustment."});
  } else if (serspn.nfcst == 0) {
    m.warn({"WARNING: Pseudo-additive seasonal adjustment will not produce forecasts",
            "         of the final seasonal difference unless regARIMA forecasts are",
            "         used to extend the series."});
    writln("         The regARIMA model used to extend the series cannot include", m.err, m.wrn, true);
    for (std::string_view l : {"         regressors that result in preadjustment factors (such as outlier,",
                               "         trading day or holiday regressors) when pseudo-additive seasonal",
                               "         adjustment is used.  If your model has such regressors, use the",
                               "         noapply argument of the regression spec."})
      writln(l, m.err, m.wrn, false);
  }
}

// Step 15: the series arrays and the observation flags.
void series_arrays() {
  const int nvs = estopt.nread - estopt.spnidx + 1;
  const int b = extpos.fobpos;
  const double* src = serorg.data() + (estopt.spnidx - 1);
  cpyvec(src, nvs, 1, serarr.srsext.data() + (b - 1));
  cpyvec(src, nvs, 1, serarr.srsreg.data() + (b - 1));
  // The observations after the span that the forecasts are compared with
  // (nfdat in all) go with it: the prior-adjusted series and the model's
  // working series are made from these positions.
  cpyvec(src, std::min(serspn.nfdat, nvs), 1, serarr.a1.data() + (b - 1));
  for (int i = extpos.fobpos; i <= extpos.lobpos; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    obsflg[k] = !(adjopt.psadd && serarr.a1[k] <= 0.0);
    sermap.obsmsk[k] = true;
  }
}

// Output steps 1 to 3: the diagnostics file.  Returns false when the
// validation ends here (input errors).
bool open_udg(const Edtarg& a, bool& inptok, bool& ue) {
  const int scr = filpool.scrunt;
  const bool diag = a.lgraf || runctl.dglvl > 0;
  std::string name;
  ue = false;
  if (a.lgraf)
    name = trim(fnames.gbase) + ".udg";
  else if (runctl.dglvl > 0 || mtdopt.metflg)
    name = trim(fnames.outnm) + ".udg";
  if (name.empty()) {
    if (!inptok) {
      writln("No seasonal adjustment this run", scr, iounit.errunt, true);
      return false;
    }
    wrtfmt(scr, "(a)", " ");
    return true;
  }
  bool ok = false;
  fopen(name, diag ? "seasonal adjustment and modeling diagnostics" : "user specified metadata", "UNKNOWN",
        iounit.udgunt, ok);
  // The open found out whether the file was there.
  ue = ok ? uhadfile(iounit.udgunt) : uexists(name);
  inptok = inptok && ok;
  if (ok) runctl.udgopn = true;
  wrtfmt(scr, "('  Storing any ',a,' into ',a,/)", diag ? "diagnostics output" : "metadata", name);
  if (inptok && a.lgraf) {
    const char* what = runctl.dglvl > 0 ? "diagnostic" : mtdopt.metflg ? "metadata" : nullptr;
    if (what)
      for (int u : {runctl.quiet ? 0 : scr, iounit.logunt})
        if (u > 0)
          wrtfmt(u,
                 "(/,'  NOTE: The ',a,' ',a,' file (.udg) has been stored',          /,'        in the directory specified by the graphics ',            '(-g) option.')",
                 "Halvorix-Vornes", what);
  }
  if (ok && runctl.dglvl == 1) {
    if (runctl.timflg && a.lgraf)
      wrtfmt(scr,
             "(/,'  NOTE: The ',a,' diagnostic file (.udg) is generated ',       /,'        since both the graphics (-g) and timer (-t) ',         'options were',/,'        specified.')",
             "Halvorix-Vornes");
    else
      wrtfmt(scr,
             "(/,'  NOTE: The ',a,' diagnostic file (.udg) is generated ',       /,'        since the ',a,' option was specified.')",
             "Halvorix-Vornes", runctl.timflg ? "timer (-t)" : "graphics (-g)");
  }
  if (!inptok) {
    writln("No seasonal adjustment this run", scr, iounit.errunt, true);
    return false;
  }
  return true;
}

// The 36 diagnostics entries of the catalogue, skipped by the listing.
bool diag_entry(int t) {
  static constexpr std::array<int, 20> one{1, 41, 42, 43, 53, 84, 85, 86, 191, 192, 196, 197, 240, 295, 296, 325, 326, 330, 0, 0};
  if ((t >= 113 && t <= 118) || (t >= 268 && t <= 279)) return true;
  return std::find(one.begin(), one.begin() + 18, t) != one.begin() + 18;
}

void fixed_lines(int u, const Edtarg& a, bool ue) {
  const std::string out = trim(fnames.outnm);
  wrtfmt(u, "('  ',a,a,' ',a)", out + ".out", a.outexs ? "*" : " ", "program output file");
  wrtfmt(u, "('  ',a,a,' ',a)", out + ".err", a.errexs ? "*" : " ", "program error file");
  if (runctl.dglvl > 0)
    wrtfmt(u, "('  ',a,a,' ',a)", out + ".udg", ue ? "*" : " ", "seasonal adjustment and model diagnostics file");
  if (a.lgraf) wrtfmt(u, "('  ',a,a,' ',a)", out + ".gmt", a.gmtex ? "*" : " ", "graphics metafile");
}

void listing_heading(int u) {
  wrtfmt(u, "(/,' FILE SAVE REQUESTS (* indicates file exists and will ',         'be overwritten)')");
}

// The full listing on unit u.  When no table of its own is listed (only
// diagnostics entries are saved) the heading is still written before the
// fixed lines, so that they never stand without it.
void full_listing(int u, const Edtarg& a, bool ue) {
  edtsto.srqunt = u;
  edtsto.srqhdr = true;
  for (int t = 1; t <= NTBL; ++t) {
    // The save switch first: it is off for nearly every table.
    if (!tblflg.savtab[static_cast<std::size_t>(t)] || diag_entry(t)) continue;
    int fh = 0;
    bool ok = true;
    opnfil(false, false, t, fh, ok);
  }
  if (edtsto.srqhdr) {
    listing_heading(u);
    edtsto.srqhdr = false;
  }
  fixed_lines(u, a, ue);
}

void warning_form(const Edtarg& a, bool s, bool ue) {
  edtsto.srqunt = iounit.errunt;
  wrtfmt(runctl.quiet ? iounit.outunt : filpool.scrunt,
         "(/,' WARNING: Existing files will be overwritten by ',               'this run of ',a,'.',                                           /,10x,'A complete listing of all the files produced by ',           'this run ',                                                    /,10x,'can be found in ',a,'.err')",
         "Halvorix-Vornes", trim(fnames.outnm));
  if (s) {
    full_listing(iounit.errunt, a, ue);
  } else {
    edtsto.srqunt = iounit.errunt;
    listing_heading(iounit.errunt);
    fixed_lines(iounit.errunt, a, ue);
  }
}

// Output step 5: the listing of the save requests.
void save_listing(const Edtarg& a, bool ue) {
  const bool s = anytru(tblflg.savtab.data(), 1, NTBL);
  const bool p = tblflg.prttab[5] && !runctl.noprnt;
  const bool d = runctl.dglvl > 0;
  const bool exs = a.outexs || a.errexs;
  if (s) {
    if (p) {
      full_listing(iounit.outunt, a, ue);
    } else if (exs || (d && ue)) {
      warning_form(a, true, ue);
    } else {
      edtsto.srqunt = 0;
      edtsto.srqexs = false;
      for (int t = 1; t <= NTBL; ++t) {
        if (!tblflg.savtab[static_cast<std::size_t>(t)] || diag_entry(t)) continue;
        int fh = 0;
        bool ok = true;
        opnfil(false, false, t, fh, ok);
        if (edtsto.srqexs) {
          warning_form(a, true, ue);
          break;
        }
      }
    }
  } else if ((exs || d) && p) {
    edtsto.srqunt = iounit.outunt;
    listing_heading(iounit.outunt);
    fixed_lines(iounit.outunt, a, ue);
  } else if (exs || (d && ue)) {
    warning_form(a, false, ue);
  }
}

void page_heading() {
  if (!pgctl.pgflag) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, std::string(1, pgctl.ffchar),
         pgtext.pgtitle.substr(0, static_cast<std::size_t>(pgtext.pttlen)), pgctl.pagen,
         pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  ++pgctl.pagen;
}

// Echo the lines of unit in, numbered, on the output file (when prt) and
// copied to unit cpy (when above 0).
void echo_lines(int in, bool prt, int cpy) {
  std::string rec;
  int n = 0;
  // Whole lines: the reader takes lines of up to 132 characters, each
  // echoed as its first 132 characters without the blanks at their end
  // (a line of none as one blank).
  while (urdrec(in, rec) == FMT_OK) {
    ++n;
    const std::string_view head = std::string_view(rec).substr(0, 132);
    std::string_view t = head.substr(0, static_cast<std::size_t>(lentrm(head)));
    if (t.empty()) t = " ";
    if (cpy > 0) wrtfmt(cpy, "(a)", t);
    if (prt) wrtfmt(iounit.outunt, "(1x,i6,': ',a)", n, t);
  }
}

// Output step 6: the echo of the specification.
void echo_input(const Edtarg& a, bool& inptok) {
  const bool prt = tblflg.prttab[4];
  const bool sav = tblflg.savtab[4];
  int cpy = 0;
  if (sav) {
    bool ok = false;
    fopen(trim(fnames.outnm) + ".spc", "input specification file", "UNKNOWN", cpy, ok);
    inptok = inptok && ok;
    if (!ok) cpy = 0;
  }
  if (!prt && !sav) return;
  urewind(iounit.inunit);
  if (prt) {
    page_heading();
    wrtfmt(iounit.outunt, "(/,5x,'Contents of spc file ',a,//,' Line #',/,' ------')", trim(fnames.specnm));
  }
  echo_lines(iounit.inunit, prt, cpy);
  fclose(iounit.inunit);
  iounit.inunit = 0;
  if (cpy > 0) fclose(cpy);
  if (a.mdlfil && iounit.mdlunt > 0) {
    urewind(iounit.mdlunt);
    page_heading();
    wrtfmt(iounit.outunt, "(/,5x,'Contents of model file ',a,//,' Line #',/,                    ' ------')",
           trim(a.mdlfnm));
    echo_lines(iounit.mdlunt, true, 0);
    fclose(iounit.mdlunt);
    iounit.mdlunt = 0;
  }
}

// Output step 7: a component of a composite joins the aggregate.
void add_component() {
  if (cmpst.cmpsta == CMPSPN && serdsc.cmpop >= 0 && serdsc.cmpop <= 3) {
    cmpspn(0, 0, rgmdsc.mspbeg, rgmdsc.sp);
    agrcmb(serarr.a1.data(), cmpagg.data(), serdsc.cmpop, extpos.fobpos, extpos.lobpos, extpos.fobpos,
           serdsc.cmpwt);
    chkfin(cmpagg.data(), extpos.fobpos, extpos.lobpos, aggwhat());
  }
}

}  // namespace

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
