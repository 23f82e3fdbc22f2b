/*
** The input validation's checks of the regARIMA model: its trading-day
** groups, the regression effects and the AIC tests, the model's
** regression variables and Easter windows, and the estimation.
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

// The model's own trading-day group decides the kind the trading-day test
// compares: a plain td test takes the kind of the group, any other kind
// must be the group's.  Only the first disagreement is reported.  The
// stock day of a stock group becomes the test's.  A length-of-period
// group cannot stand beside a td or td1coef test of a transformed series.
void td_groups(Msg& m) {
  // Indexed by the test kind 0 to 6, the same codes that aictd holds.
  static constexpr std::array<const char*, 7> tdname{"", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear",
                                                     "tdstock1coef"};
  // A reference, so the kind adopted below changes the option itself, and aic_checks goes on with
  // the new value.
  int& aictd = aicopt.aictd;
  bool told = false;
  // True only for a transformation fixed in advance: 0, the automatic choice, does not count, nor
  // does a power of 1.
  const bool trn = trnopt.trnfun != 0 && trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0);
  std::string ttl(PGRPCR, ' ');
  for (int g = 1; g <= rgmdsc.ngrp; ++g) {
    // Group g owns the columns from grpptr[g-1] up to but not including grpptr[g]. Pointers 3 and
    // 9 give six columns, 3 to 8. The type of the first column stands for the whole group.
    const int c1 = rgmdsc.grpptr[static_cast<std::size_t>(g - 1)];
    const int nc = rgmdsc.grpptr[static_cast<std::size_t>(g)] - c1;
    const int t = rgmdsc.coltyp[static_cast<std::size_t>(c1)];
    const bool stock = t == 8 || t == 25 || t == 36 || t == 46 || t == 47 || t == 48;
    const bool flow = t == 4 || t == 21 || t == 32 || t == 41 || t == 42 || t == 43;
    if ((stock || flow) && !told) {
      // One column means a one-coefficient kind. A flow group of six columns is kind 1 (td) when
      // tdlomf is set and 2 (tdnolpyear) when not; with a single column these become 4 and 5.
      // Stock groups give 3 or 6.
      const int kind = stock ? (nc == 1 ? 6 : 3) : priadj.tdlomf ? (nc == 1 ? 4 : 1) : (nc == 1 ? 5 : 2);
      // Only the plain td request adapts. If the group is of kind 2, aictd turns from 1 to 2 and
      // the comparison below passes; a request for 5 would be reported.
      if (aictd == 1) aictd = kind;
      if (aictd != kind) {
        for (int u : {m.scr, m.err}) {
          wrtfmt(u, "(/,' ERROR: ',a,' was specified in the variables argument ',       'of the regression')",
                 tdname[static_cast<std::size_t>(kind)]);
          // The clamp keeps the lookup inside the seven names.
          wrtfmt(u, "('        spec but ',a,' is given in the aictest argument.')",
                 tdname[static_cast<std::size_t>(std::clamp(aictd, 0, 6))]);
        }
        writln("       The type of trading day regressor must agree.", m.scr, m.err, false);
        m.ok = false;
        told = true;
      } else if (stock) {
        // The day stands in brackets in the group title: a title ending in "[31]" gives 31, and
        // one without a bracket gives 0.
        int n = 0;
        strlel(rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl, g, ttl, n);
        if (runctl.errflg) return;
        aicopt.aicstk = bracket_int(std::string_view(ttl).substr(0, static_cast<std::size_t>(n)));
      }
    } else if ((t == 5 || t == 6 || t == 7 || t == 58 || t == 59 || t == 60) && trn && (aictd == 1 || aictd == 4)) {
      // This looks at aictd as the groups before this one left it, so a td request already turned
      // into tdnolpyear is not reported. Unlike the disagreement above, it is reported for each
      // such group.
      m.error({"ERROR: Can't specify a length of month, quarter, or leap year variable when",
               aictd == 1 ? "       using the td option of aictest." : "       using the td1coef option of aictest."});
    }
  }
}

}  // namespace

int aic_checks(Msg& m) {
  // Without group titles the search is skipped and the answer is 0, the same as for a name not
  // found.
  auto group = [](std::string_view t) {
    return rgmdsc.ngttl > 0 ? fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t) : 0;
  };
  int td = group("Trading Day");
  if (td == 0) td = group("1-Coefficient Trading Day");
  int stk = group("Stock Trading Day");
  if (stk == 0) stk = group("1-Coefficient Stock Trading Day");
  int lom = group("Length-of-Month"), loq = group("Length-of-Quarter"), lpy = group("Leap Year");
  // The sign tells the source from here on: positive is a group of the model, negative a
  // user-defined regressor, 0 none. Groups come first; a user regressor only fills an index that
  // is still 0, and the first match wins. If the second user regressor has type 57 and there is no
  // trading-day group, td becomes -2.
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
  // With user-defined trading-day regressors in the model there is no built-in kind to compare, so
  // the request becomes a test of the user-defined regressors.
  if (td < 0 || stk < 0) {
    if (aictd > 0) {
      aictd = 0;
      aicopt.aicusr = true;
    }
  } else if (aictd > 0) {
    if (td == 0) td_generation(aictd == 3 || aictd == 6, m);
    // Kind 1 on a stock series is not refused here, because the list built further down turns it
    // into the stock kind when the model has no trading-day variables.
    const bool flowbad = rgmdsc.sertyp == 1 && (aictd == 3 || aictd == 6);
    const bool stockbad = rgmdsc.sertyp == 2 && (aictd == 2 || aictd == 4 || aictd == 5);
    if (flowbad || stockbad) {
      const char* kind = flowbad ? (aictd == 3 ? "stock trading day" : "stock 1-coefficient trading day")
                                 : (aictd == 2 ? "flow trading day" : "flow 1-coefficient trading day");
      // For kind 6 the error file's text has two blanks before "trading day" and the screen's has
      // one, so the two writes cannot share one string.
      const char* kinderr = flowbad && aictd == 6 ? "stock 1-coefficient  trading day" : kind;
      const char* type = flowbad ? "flow" : "stock";
      wrtfmt(m.scr, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", kind, type);
      wrtfmt(m.err, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", kinderr, type);
      m.ok = false;
    }
    // May replace a plain td request by the kind of the model's group, so the checks after it see
    // the settled kind. An errflg raised in there ends this routine at once.
    if (rgmdsc.ngrp > 0) td_groups(m);
    if (runctl.errflg) return td;
    // Reported when neither the AR nor the MA part is estimated exactly; estimation_checks also
    // refuses a model where just one of them is not.
    if (rgmdsc.ngrp > 0 && !rgmdsc.exctar && !rgmdsc.exctma)
      m.error({"ERROR: The aictest argument can only be specified when the model is",
               "       estimated using maximum likelihood estimation."});
    // A length or leap-year prior adjustment would take out what the
    // test's variables measure.
    static constexpr std::array<const char*, 7> tdname{"", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear",
                                                       "tdstock1coef"};
    // Kinds 2 and 5 pass with any prior adjustment. Adjustment 4 conflicts with the stock kinds
    // only, and its message says tdstock for both of them.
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
    // Entry 1 is 0, the model without trading day. A td request with no trading-day group gives 0,
    // 1, 4 and a count of 3; tdnolpyear gives 0, 2, 5. When the model has its own group, only 0
    // and that kind are compared.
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
    // A plain td request on a stock series first got the list 0, 1, 4; it is rewritten to 0, 3, 6
    // and aictd becomes 3, so that later steps see a stock test.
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
      // The request is remembered because al drops to 0 at the first error, while the messages
      // after it must still name what the user asked for.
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
      // Each group agrees with one request only: lom with 1, loq with 2, lpyear with 3. The
      // leap-year check stands apart from the other two, so a request for loq with both lom and
      // lpyear in the model reports two errors.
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
      // Runs even if an error above has already cleared al, which is why the heading is chosen by
      // given.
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
    // On a stock series any lower kind is raised to the stock Easter test, so only a flow series
    // can fail the next check.
    if (aicopt.aicekd < 2 && rgmdsc.sertyp == 2) aicopt.aicekd = 2;
    if (aicopt.aicekd == 2 && rgmdsc.sertyp == 1) {
      for (int u : {m.scr, m.err})
        wrtfmt(u, "(/,' ERROR: Cannot perform an AICtest for ',a,/,                     '        regressors on a ',a,' time series.')", "stock Easter", "flow");
      m.ok = false;
      aicopt.aiceas = false;
    } else {
      // The Easter groups of the model decide the kind the test compares.
      bool told = false;
      // A group of type 27 raises kind 1 to 2, and a group of type 10 or 29 after it then
      // disagrees. The disagreement is reported once and fails the input, but the test itself
      // stays switched on.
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

void model_variables(Eastgrp& e, Msg& m) {
  // Seasonal differencing turns fixed seasonal effects into columns of zeros, so the two cannot be
  // estimated together. The regressors stay and the difference is given up, with a note only.
  if (amdopt.amdon && amdopt.amdiff[2] > 0 && rgmdsc.hassrg) {
    amdopt.amdiff[2] = 0;
    m.warn({"NOTE: Stable seasonal regressors present in the regARIMA model.",
            amdopt.amsrch ? "      Maximum seasonal difference in automatic model identification procedure set to zero."
                          : "      Seasonal difference in automatic model identification procedure set to zero."});
  }
  // Stands before the return below, so the store is made for a model without group titles as well.
  if (rgmdsc.usrfix || (usrrgr.nusr > 0 && amdopt.amdon)) storreg(USRMDL, true);
  if (rgmdsc.ngttl == 0) return;
  auto group = [](std::string_view t) {
    return fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t);
  };
  // The three kinds are tried in this order and the first one found is used; a second Easter group
  // of another kind is not looked at.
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
    // Three windows are the limit of the Easter test. Past it the windows stay 0 and the test is
    // switched off, so easter_list returns without using them.
    if (n > 3) {
      m.error({"ERROR: Too many Easter regressors specified in variables argument."});
      aicopt.aiceas = false;
    } else {
      std::string nm(PCOLCR, ' ');
      int len = 0;
      for (int j = 1; j <= n; ++j) {
        // Column j of the group is model column c1 + j - 1, and its window is the number in
        // brackets: "Easter[8]" gives 8.
        strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c1 + j - 1, nm, len);
        if (runctl.errflg) return;
        e.w[static_cast<std::size_t>(j)] = bracket_int(std::string_view(nm).substr(0, static_cast<std::size_t>(len)));
      }
      // A group of one column is named after it (its window shows).
      if (n == 1) {
        // nm still holds the name of the only column. The old title is deleted and the new one
        // inserted at the same index g, so the indexes of the other groups stay valid.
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
    // A title without a bracket yields 0 and is refused too.
    if (bracket_int(std::string_view(ttl).substr(0, static_cast<std::size_t>(len))) != 31)
      m.error({"ERROR: Must use end-of-month stock trading day with current stock Easter",
               "       regressor.", "       Specify tdstock[31] in the variables argument of the regression spec."});
  }
}

// Relies on e as filled by model_variables and on aiceas as the earlier checks left it. Entry 1 is
// -1 in either case and the windows start at entry 2, so the count is one more than the number of
// windows.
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
    // Windows 1 and 8 give -1, 1, 8 and a count of 3; with aicall a 99 follows and the count is 4.
    const int n = std::min(e.n, 3);
    for (int j = 1; j <= n; ++j) w[static_cast<std::size_t>(j + 1)] = e.w[static_cast<std::size_t>(j)];
    aicopt.naiceas = n + 1;
    if (aicopt.aicall) {
      w[static_cast<std::size_t>(n + 2)] = 99;
      aicopt.naiceas = n + 2;
    }
  }
}

// Reads the test switches after aic_checks and model_variables have changed them, so it belongs
// behind both.
void estimation_checks(Msg& m) {
  const bool aic = aicopt.aictd > 0 || aicopt.aiceas || aicopt.aicusr;
  const bool autotr = trnopt.trnfun == 0;
  // Only the save request is dropped, and the input stays valid.
  if ((amdopt.amdon || pckopt.pckon || aic || autotr) && tblflg.savtab[59]) {
    tblflg.savtab[59] = false;
    m.warn({"WARNING: Cannot save iteration iformation for regARIMA model estimation",
            "         when automatic modeling, AIC tests, or automatic transformation",
            "         selection is used."});
  }
  // One part not estimated exactly is enough to fail. The pckon option matters for the save
  // request above but not here.
  if ((amdopt.amdon || aic || autotr) && (!rgmdsc.exctar || !rgmdsc.exctma))
    m.error({"ERROR: Exact maximum likelihood estimation must be selected when",
             "       AIC tests, automdl, or automatic transformation selection is used.", "        "});
}

}  // namespace hv::edt
