/*
** The input validation's checks of the series and its spans: the model
** and forecast spans against the data, outlier regressors outside the
** model span, the scan of the data values, the program limits, the
** forecast origin, the history spec, a composite component's span, and
** the series arrays made from the data (see input/edtchk.h).
**
** Invariants kept:
**   - once the program-limit check has failed, no step here writes into
**     the series arrays (each would run past PLEN);
**   - every ERROR clears inptok; WARNINGs and NOTEs leave it alone.
*/
#include "input/edtchk.h"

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

namespace hv::edt {

namespace {

// The regression columns' type codes that the validation compares.
constexpr int TYAO = 13, TYLS = 14, TYRP = 15, TYMV = 28, TYTC = 39, TYQI = 44, TYQD = 45,
              TYTL = 54, TYSO = 55, TYAOS = 113, TYLSS = 114;

}  // namespace

// Works in two passes. The first parses each outlier, ramp and missing-value column's name into
// positions, warns about those outside ms .. me and notes their column numbers; the second deletes
// them. Deleting during the first pass would renumber the columns still to be read. A name that
// rdotlr cannot place (lok false) leaves its column in the model.
void outliers_outside(int ms, int me, Msg& m) {
  std::array<int, PB + 1> rec{};
  int nrec = 0;
  std::string name(PCOLCR, ' ');
  for (int c = 1; c <= rgmdsc.nb; ++c) {
    int t = rgmdsc.coltyp[static_cast<std::size_t>(c)];
    // The TYAOS and TYLSS codes are folded into TYAO and TYLS in the local copy only, so those
    // columns meet the same span rules while their stored type is unchanged.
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
    // The chain gives a column at most one message, so the order of the tests decides the wording.
    // A point effect may lie on either end of the span: with ms = 13 and me = 132, positions 13
    // and 132 stay, while 12 and 133 go.
    if ((t == TYAO || t == TYMV) && (p1 < ms || p1 > me)) {
      msg = std::string("WARNING: ") + (t == TYMV ? "MV" : "AO") + " regressor (" + nm + ") not within model span.";
    } else if (t == TYTL && p1 == me) {
      // A TYTL column that starts on the last point is dropped, whereas a TYLS column starting
      // there is kept, since only p1 > me rejects it below.
      msg = "WARNING: TLS regressor (" + nm + ") not within model span.";
    } else if ((t == TYLS || t == TYTL) && p1 > me) {
      msg = std::string("WARNING: ") + (t == TYTL ? "TLS" : "LS") + " regressor (" + nm + ") not within model span.";
    } else if ((t == TYLS || t == TYTL) && p1 <= ms) {
      // The bound is <= here but < for the point effects: a level shift dated at the first point
      // has no earlier observation in the span to differ from, so it cannot be estimated.
      msg = std::string("WARNING: Beginning of ") + (t == TYTL ? "TLS" : "LS") + " regressor (" + nm +
            ") not within model span.";
    } else if ((t == TYRP || t == TYQI || t == TYQD) && p2 > me) {
      // A ramp has two positions, p1 for its start and p2 for its end. The end is tested first, so
      // a ramp that overruns both sides is reported for its end alone.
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
  // Each deletion moves the later columns down by one, so the numbers still waiting are lowered to
  // match. With 3, 5 and 9 noted, deleting 3 turns the rest into 4 and 8, and deleting 4 turns the
  // last into 7. This relies on rec being in ascending order, which the column loop gives.
  for (int k = 1; k <= nrec; ++k) {
    dlrgef(rec[static_cast<std::size_t>(k)], 0, 1);
    if (runctl.errflg) return;
    for (int j = k + 1; j <= nrec; ++j) --rec[static_cast<std::size_t>(j)];
  }
}

// nfdat is the part of the span plus forecasts for which data were read. With nread = 130, spnidx
// = 7, nspobs = 120 and nfcuse = 12, nvs is 124 and nobfc is 132, so nfdat is 124; with nread =
// 150 it would be 132. series_arrays later takes its copy length from nfdat.
void extended_counts(bool adjusting) {
  const int nvs = estopt.nread - estopt.spnidx + 1;
  serspn.nobfc = rgmdsc.nspobs + serspn.nfcuse;
  serspn.nfdat = std::min(nvs, serspn.nobfc);
  serspn.nall = serspn.nobfc + serspn.nbcst;
  setspn(serspn.nfcuse, adjusting, estopt.nfcexc);
}

// One pass over the span replaces missing codes, adds their regressors, finds the extremes and
// tests the signs; the checks after it use what the pass gathered. False comes back only when
// runctl.errflg stops the labelling or adding of a regressor. Errors sent through m still return
// true. xmax and xmin are left as passed in if the span holds no observed value.
bool scan_values(const Edtarg& a, int ms, int me, double& xmax, double& xmin, Msg& m) {
  const int sp = rgmdsc.sp;
  const double cnst = prior_constant();
  // The constant goes onto all the observations read, not just the span, so values after the span
  // stay on the same scale. Missing codes are skipped, because a shifted code would no longer
  // compare equal to miscod.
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
  // The period wraps from sp back to 1: for sp = 12, 12 % 12 + 1 gives 1. With sp = 1 it is set to
  // 0, and k then maps it to slot 1 of the counters.
  for (int i = estopt.spnidx; i <= estopt.spnidx + rgmdsc.nspobs - 1; ++i, per = sp > 1 ? per % sp + 1 : 0) {
    const int k = per > 0 ? per : 1;
    double& v = serorg[static_cast<std::size_t>(i)];
    if (fpeq(v, misopt.miscod)) {
      sermap.misflg = true;
      // v refers to the element of serorg, so the code itself is overwritten by the replacement
      // value. Later steps learn of missing values in the span from misflg and the TYMV columns,
      // not from comparing with miscod.
      v = misopt.misval;
      if (i < ms || i > me) {
        m.error({"ERROR: Missing value code found outside of model span, where missing value",
                 "       cannot be replaced."});
        // Clearing both switches keeps the all-zero and sign messages from piling onto this error.
        allzero = false;
        tstsgn = false;
      } else {
        Date d{};
        addate(estopt.sbeg, sp, i - 1, d);
        int n = 0;
        datlbl(d, sp, lbl, n);
        if (runctl.errflg) return false;
        // The DNOTST argument leaves the coefficient without an initial value, and the first false
        // adds it as not fixed, so the missing value can be estimated with the model.
        adrgef(DNOTST, "MV" + lbl.substr(0, static_cast<std::size_t>(n)), "Missing Value", TYMV, false, false);
        if (runctl.errflg) return false;
        ++nmis[static_cast<std::size_t>(k)];
      }
      continue;
    }
    // The per-period counts cover the model span only, because the regressors for missing values
    // exist only there. The extremes and sign tests below use the whole span.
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
    // tstsgn drops once a message has been given, so a series with many such values is reported
    // once. Under automatic selection the request becomes no transformation with tslmod = 1, and
    // the scan goes on.
    if (v <= 0.0 && tstsgn) {
      if (trnopt.trnfun == 0) {
        m.warn({"WARNING: Automatic transformation selection cannot be done on a",
                "         series with zero or negative values."});
        adjopt.tslmod = 1;
        trnopt.trnfun = 4;
        trnopt.trnpow = 1.0;
        tstsgn = false;
      } else if (a.tslreq && adjopt.tslmod != 1) {
        // Pseudo-additive adjustment accepts zeros, so a zero leaves tstsgn set and a later
        // negative is still caught: 5, 0, -2 fails at -2, not at 0.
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
    // A period with no observed value in the model span has nothing from which its seasonal level
    // could be estimated, so this is an error and not the weaker warning below.
    if (anytru(novalue.data(), 1, sp)) {
      m.error({sp == 12  ? "ERROR: All data values for at least one month are missing values."
               : sp == 4 ? "ERROR: All data values for at least one quarter are missing values."
                         : "ERROR: All data values for at least one period are missing values.",
               "       regARIMA model cannot be estimated."});
      adjopt.tslmod = 1;
    } else {
      int n = 0;
      // n counts periods, not observations. With ten Januaries, six missing and four observed add
      // one to n, while five and five do not. The text goes straight to the two units and leaves
      // the validation result alone.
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
  // With adjtyp equal to 1 an all-zero series is let through; its extremes are then equal, so the
  // next branch marks it constant with a warning. The test on first avoids comparing extremes that
  // were not set.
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

// Looks at the observations read after the span, as far as the forecasts reach. With spnidx = 7,
// nspobs = 120, nread = 150 and nfcst = 12, last is 126 and positions 127 to 138 are examined.
// Both flags are cleared before the early return, so nothing lingers from a previous series.
void horizon_values(Msg& m) {
  rgmdsc.lfcmv = false;
  rgmdsc.lfcneg = false;
  const int last = estopt.spnidx + rgmdsc.nspobs - 1;
  if (estopt.nread <= last || serspn.nfcst <= 0) return;
  const bool trn = trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0);
  const int end = std::min(estopt.nread, last + serspn.nfcst);
  for (int i = last + 1; i <= end; ++i) {
    const double v = serorg[static_cast<std::size_t>(i)];
    // The code is tested first so that a negative missing code counts as missing, not as a value
    // that cannot be transformed.
    if (fpeq(v, misopt.miscod))
      rgmdsc.lfcmv = true;
    else if (v <= 0.0 && trn)
      rgmdsc.lfcneg = true;
  }
  // While trnfun is 0 the transformation is still to be chosen, so the note is held back, though
  // the flags keep what was found.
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

// The result reports the array length alone. The tests on years and on the minimum span record
// their errors through m but can still return true, since they do not concern the length of the
// arrays.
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
    // itoc leaves its position one past the last digit, hence the minus one: 1320 ends with ip = 5
    // and four characters are taken.
    m.error({"ERROR: Length of forecast augmented series (" + n.substr(0, static_cast<std::size_t>(ip - 1)) +
                 ") exceeds program",
             "       limit (" + lim.substr(0, static_cast<std::size_t>(il - 1)) +
                 ").  See Section 2.7 of the Halvorix-Vornes Reference Manual."});
    lenok = false;
  }
  const int sp = sermap.speriod;
  // Rounds up to whole years: for sp = 12, lfcpos = 132 gives 143 / 12 = 11, and 133 gives 144 /
  // 12 = 12.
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

// The observations left before the forecast origin must be enough for the model. With nspobs = 120
// and fcneed() returning 27, at most 93 may be excluded. While the model is still to be selected
// its needs are unknown, so only one observation is required and the limit is 119.
void forecast_origin(const Edtarg& a, Msg& m) {
  if (!a.lmodel || estopt.nfcexc <= 0) return;
  const bool known = !amdopt.amdon && !pckopt.pckon;
  const int need = known ? fcneed() : 1;
  const int lim = rgmdsc.nspobs - need;
  if (estopt.nfcexc <= lim) return;
  if (known) {
    excerr(lim, need, m.scr, m.err);
    // excerr is handed only the units, not m, so the failure has to be recorded here.
    m.ok = false;
    return;
  }
  const std::string head = "ERROR: Value of exclude must be less than or equal to " + std::to_string(std::max(lim, 0));
  m.error({head + ", so that", "       the forecast origin lies in the series span."});
}

void history_checks(const Edtarg& a, Msg& m) {
  if (runctl.histst == HSTNON) return;
  const Hstopt& h = hstopt;
  const int n = rgmdsc.nspobs;
  const std::string lim = std::to_string(n) + ",";
  const std::string_view tail = "       the length of the series span.";
  if (h.hotlwn != NOTSET && h.hotlwn > n)
    m.error({"ERROR: Value of outlierwin must be less than or equal to " + lim, tail});
  // Stops at the first entry that is too large, so a list yields one message however many of its
  // lags exceed the span. The lists are 1-based, with k entries in use.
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
    // This branch is reached only when no trading day AIC test is requested, because with such a
    // test the regressors may be chosen later. Only the presence of columns matters here, so nfree
    // is not consulted.
    int ntd = 0, nfree = 0;
    tdcols(ntd, nfree);
    if (ntd == 0)
      m.error({"ERROR: Cannot calculate revision statistics for trading day ",
               "       coefficients if no trading day regressors are specified."});
  }
}

// cmpsta carries the state from one component to the next. The first accepted component stores its
// model span and moves CMPACC to CMPSPN; later ones are compared with that span by year and
// period. A mismatch sets CMPMIS, which neither branch here acts on, so the error is not repeated
// for the following components.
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

// Observation spnidx lands on position fobpos in the three arrays. The lengths are not checked
// here, so extended_counts must have set nfdat and program_limits must have returned true
// beforehand.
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
    // A pseudo-additive adjustment cannot use a value at or below zero, so such positions are
    // flagged out; otherwise each position counts as good.
    obsflg[k] = !(adjopt.psadd && serarr.a1[k] <= 0.0);
    sermap.obsmsk[k] = true;
  }
}

}  // namespace hv::edt
