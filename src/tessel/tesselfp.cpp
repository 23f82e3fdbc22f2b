/*
** tesselfp: the preliminary first pass of the moving-average adjustment.
** The irregular-component regression and the moving-average Easter
** effect must be known before the regARIMA model is estimated, because
** their factors come out of the series the model sees; the pass adjusts
** the series once, without forecasts or backcasts and with no regARIMA
** effect, keeps the calendar factors it yields and gives back every
** setting it disturbed.  Kept in a file of its own so that the tests of
** the analysis sequence can put a stand-in in its place.
**
** Invariant: on a normal return the model, the spans, the forecasts and
** backcasts, the user-defined regressors, the prior factors and the
** adjustment's options and working words (the calendar-sigma pair
** among them) are those of entry; only the
** factors (serarr.h1, the irregular regression's) and the result words
** (maeast, tsleas, the prior trading-day state, xregst, the caller's
** Easter pair) changed.
** After a failure nothing is given back: the run is abandoned.
*/
#include <algorithm>

#include "core/dates.h"
#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "regarima/snaps.h"
#include "tessel/easter.h"
#include "tessel/extval.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

// What the pass saves on entry (too large for the stack: the user-
// defined regressors and the prior factors).
struct Fpsave {
  Usrrgr usr;
  Serbuf a2;  // no initializer: the one copy is static, written before it is read
  Adjopt ao;
  Adjrea ar;
  int calsg2 = 0;
};

// Built on first use: the start values of its user-defined regressors
// (their blank names) would otherwise be written when the program
// starts, whether or not a pass runs.
Fpsave& fpsave() {
  static Fpsave s;
  return s;
}

// The combined prior factors from the user's prior series alone, over
// the observations, for a pass without the built-in length-of-period
// adjustment; neutral where neither series has a value.
void user_prior() {
  const Priadj& pa = priadj;
  const bool add = pa.prmode == 2;
  const double one = add ? 0.0 : 1.0;
  for (int t = extpos.fobpos; t <= extpos.lobpos; ++t) {
    const int k = pa.prfbeg + (t - extpos.fobpos);  // index in the combined factors
    double f = one;
    bool any = false;
    if (pa.ntmp > 0) {
      const int i = pa.tmpidx + k - 1;
      if (i >= 1 && i <= PLEN) {
        f = pa.prtmp[static_cast<std::size_t>(i)];
        any = true;
      }
    }
    if (pa.nprm > 0) {
      const int i = pa.prmidx + k - 1;
      if (i >= 1 && i <= PLEN) {
        const double p = pa.prprm[static_cast<std::size_t>(i)];
        f = any ? (add ? f + p : f * p) : p;
      }
    }
    serarr.a2[static_cast<std::size_t>(t)] = f;
  }
}

}  // namespace

void tesselfp(bool lmodel, bool tslreq, int& eassav, int& easprf, bool lgraf, bool lcomp) {
  // 1. The model and the estimation words; the options and working words
  // of the adjustment, which the pass's filter choices, calendar-sigma
  // treatment and Henderson lengths overwrite (the final pass makes its
  // own choices from the options as given).  The calendar-sigma map
  // writes two words, calsig and its companion calsg2: both come back,
  // or the final pass would read the pass's mapped pair as an option
  // (none as signif, all as five-year spans).
  stormdl(lmodel, tslreq, false);
  Fpsave& fs = fpsave();
  fs.ao = adjopt;
  fs.ar = adjrea;
  fs.calsg2 = extrec.calsg2;
  const bool estreq = mdlopt.estreq;
  const int nlost = rgmdsc.nlost, npresm = rgmdsc.npresm;
  mdlopt.estreq = true;
  rgmdsc.nlost = 0;
  rgmdsc.npresm = 0;
  const bool usr = usrrgr.nusr > 0;
  if (usr) fs.usr = usrrgr;
  // 2. No regARIMA effect enters the pass.
  const auto kinds = rgefkd.kind;
  for (int k : {EKTD, EKHOL, EKAO, EKLS, EKTC, EKSO, EKSEAS, EKUSR})
    if (rgefkd.kind[static_cast<std::size_t>(k)] == 1) rgefkd.kind[static_cast<std::size_t>(k)] = 0;
  // 3. A built-in length-of-period adjustment that the trading-day
  // regressors' leap year put there stays out of the pass.
  const int pradj = trnopt.pradj;
  const bool lpyrep = pradj >= 2 && priadj.tdlpyr;
  if (lpyrep) {
    trnopt.pradj = 0;
    priadj.tdlpyr = false;
    fs.a2 = serarr.a2;
    if (priadj.ntmp > 0 || priadj.nprm > 0) {
      user_prior();
    } else {
      const double one = priadj.prmode == 2 ? 0.0 : 1.0;
      for (int t = extpos.fobpos; t <= extpos.lobpos; ++t)
        serarr.a2[static_cast<std::size_t>(t)] = one;
      trnopt.prflag = false;  // given back by rstmdl
    }
  }
  // 4. The irregular regression's own model.
  if (xrgopt.xregst >= XRGSPC) mdlbak(false);
  // 5., 6. No forecasts or backcasts; the pass stops where the irregular
  // regression's span does.
  const Serspn spn = serspn;
  const Extpos ext = extpos;
  const Date mspend = rgmdsc.mspend;
  const int nfcst = std::max(serspn.nfcst, 0);
  serspn.nfcst = 0;
  serspn.nbcst = 0;
  serspn.nfcuse = 0;
  extpos.fbcpos = extpos.fobpos;
  serspn.nobfc = extpos.lobpos - extpos.fobpos + 1;
  serspn.nall = serspn.nobfc;
  serspn.xoff = extpos.fobpos - 1;
  if (xrgopt.xregst >= XRGSPC) {
    int n = 0;
    dtdiff(rgmdsc.mspend, xrgopt.xspend, rgmdsc.sp, n);
    if (n > 0) {
      extpos.lobpos -= n;
      rgmdsc.mspend = xrgopt.xspend;
      serspn.nobfc -= n;
      serspn.nall = serspn.nobfc;
    }
  }
  extpos.lfcpos = extpos.lobpos;

  // 7., 8. The pass: A tables, the iterations and, for Easter, the rest
  // of the D iteration and the Easter estimation.
  tesselpt1(false, lgraf, lcomp);
  if (runctl.errflg) return;
  tesselpt2(false, true, false, false);
  if (runctl.errflg) return;
  if (adjopt.maeast == 1) {
    tesselpt3(false);
    if (runctl.errflg) return;
    // The Easter factors reach past a cut at the end of the irregular
    // regression's span, as its own factors do.
    tslewr = true;
    holday(tslcmp.d13.data(), lgraf, nfcst, xrgopt.xregst >= XRGSPC ? xrgopt.xfcext : 0);
    if (runctl.errflg) return;
    if (adjopt.tsleas) {
      easprf = 1;
    } else {
      adjopt.maeast = 0;
      eassav = 0;
      easprf = 0;
    }
  }

  // 9., 10. The forecasts, backcasts and spans of the final pass; the
  // adjustment's words as they were, but for what the pass leaves: the
  // Easter state and the prior trading-day state.
  {
    const int maeast = adjopt.maeast, pritd = adjopt.pritd, maesav = eassav;
    const bool tsleas = adjopt.tsleas;
    adjopt = fs.ao;
    adjrea = fs.ar;
    extrec.calsg2 = fs.calsg2;
    adjopt.maeast = maeast;
    adjopt.tsleas = tsleas;
    adjopt.pritd = pritd;
    eassav = maesav;
  }
  serspn = spn;
  extpos = ext;
  rgmdsc.mspend = mspend;
  // 11. The irregular regression's model kept, the regARIMA model back.
  if (xrgopt.xregst >= XRGSPC) mdlbak(true);
  rstmdl(lmodel, tslreq, false);
  // 12. The prior adjustment.
  if (lpyrep) {
    trnopt.pradj = pradj;
    priadj.tdlpyr = true;
    serarr.a2 = fs.a2;
  }
  // 13. The estimation words and the user-defined regressors.
  rgmnum.nfeval = 0;
  mdlopt.estreq = estreq;
  rgmdsc.nlost = nlost;
  rgmdsc.npresm = npresm;
  rgefkd.kind = kinds;
  if (usr) usrrgr = fs.usr;
  // 14. The irregular regression has been estimated.
  if (xrgopt.xregst > 0) xrgopt.xregst = XRGFIN;
}

}  // namespace hv
