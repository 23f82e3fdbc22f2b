/*
** The input validation's checks of the prior adjustment and the
** moving-average method: prior factors and trading-day weights, the
** method's own checks in their order (with the irregular regression's,
** see input/edtxreg.cpp), the regression effects that enter the
** preadjustment factors, and the pseudo-additive adjustment.
**
** Invariants kept:
**   - every ERROR clears inptok; WARNINGs and NOTEs leave it alone;
**   - a routine returns at once when a called routine sets errflg.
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

}  // namespace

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

}  // namespace hv::edt
