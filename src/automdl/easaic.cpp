/*
** easaic: the AIC test of the Easter regressor and its window (see
** automdl/amdsvc.h).  The candidates of aicopt.aiceaw are fitted in
** turn: no Easter regressor, then each window (99: every window of the
** list together).  A later candidate replaces the best so far only when
** its AICC is lower by more than the critical value; the best is kept
** only when it beats the model without Easter the same way.
*/
#include <string>

#include "automdl/aicfit.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "results/aicnam.h"

namespace hv {

namespace {

// Delete every Easter-type group of the model.
void deleas() {
  Rgmdsc& m = rgmdsc;
  // The search starts again from the first group after each deletion, since deleting columns
  // changes the group list and the pointers into it.
  for (;;) {
    int g = 0;
    // Once a title matches, the test on g skips the remaining ones, so one group goes per pass.
    // The test on ngttl avoids a lookup in an empty list.
    for (std::string_view t : {"Easter", "RaviDuzOrezad", "StockEaster"})
      if (g == 0 && m.ngttl > 0) g = fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, t);
    if (g == 0) break;
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    dlrgef(c1, rgmnum.nrxy, m.grpptr[static_cast<std::size_t>(g)] - c1);
    if (runctl.errflg) return;
  }
  // The count has to follow the deletion: the candidate without Easter adds nothing afterwards and
  // relies on finding 0 here.
  rgefkd.rgneas = 0;
}

}  // namespace

void easaic(Aicarg& a, bool& fail) {
  Aicopt& o = aicopt;
  Rgmdsc& m = rgmdsc;
  const int lgu = iounit.logunt, out = iounit.outunt;
  Aicsil sil;
  sil.hold(a.lprt);
  // This offset is added to a window both when its regressor is built and when it is printed, so
  // with holknd 1 a listed window of 8 appears as 9.
  const int hk = m.holknd;
  const bool lsc = hk == 1;
  const int ncand = o.naiceas;
  auto win = [&](int i) { return o.aiceaw[static_cast<std::size_t>(i)]; };
  // The candidates' names; 99 joins those of the windows before it.
  auto one = [&](int w) { return easnam(o.aicekd, lsc, w + hk, false); };
  std::string all;
  // The last entry is left out because it is the 99 itself when the joint candidate is present.
  // Without a 99 the joined name is not used.
  for (int i = 2; i <= ncand - 1; ++i) {
    if (!all.empty()) all += '+';
    all += one(win(i));
  }
  auto name = [&](int i) { return win(i) == 99 ? all : one(win(i)); };

  // Taken before the loop, because deleas sets the stored count to 0.
  const int neas = rgefkd.rgneas;
  const int len = static_cast<int>(name(ncand).size());
  // The column where the colon goes, wide enough for the longest label. With neas 0, a name of 12
  // characters gives 22 and one of 3 gives 14; with neas 2 and 12 characters it is 24 + 2 + 9 =
  // 35.
  const int nnn = neas == 0 ? (len > 4 ? len : 4) + 10 : (len * neas > 4 ? len * neas : 4) + neas + 9;
  // The result is itself a format: column 22 yields (1x,a,t022,a,1x,f15.4), used for each AICC
  // line of the log.
  const std::string tmpl = fmtstr("('(1x,a,t',i3.3,',a,1x,f15.4)')", nnn);
  aickey(a, "(a,': ',a)", "testalleaster", win(ncand) == 99 ? "yes" : "no");
  aickey(a, "(a,':',i5)", "aictest.easter.num", ncand - 1);

  double aicc0 = DNOTST, best = DNOTST;
  int ncol0 = 0, nbest = 0, ibest = 0;
  // Expects a model already cleared by deleas. For the joint candidate with ncand 5, entries 2 to
  // 4 are added and the count is 3; the entry -1 adds nothing.
  auto add = [&](int i) {
    if (win(i) == 99) {
      for (int j = 2; j <= ncand - 1; ++j) {
        addeas(win(j) + hk, hk, o.aicekd);
        if (runctl.errflg) return;
      }
      rgefkd.rgneas = ncand - 2;
    } else if (win(i) != -1) {
      addeas(win(i) + hk, hk, o.aicekd);
      rgefkd.rgneas = 1;
    }
  };
  // Each pass starts from a model without Easter, so candidates do not pile up. After the loop the
  // store holds the last candidate, which decides whether a refit is needed below.
  for (int i = 1; i <= ncand; ++i) {
    deleas();
    if (runctl.errflg) return;
    add(i);
    if (runctl.errflg) return;
    if (!aicfit(a, true, fail, Aicfail::abend)) {
      sil.restore();
      return;
    }
    if (a.lprt && !runctl.auxpas) {
      if (i == 1)
        wrtfmt(out, "(//,' Likelihood statistics for model without Easter')");
      else
        wrtfmt(out, "(//,' Likelihood statistics for model with ',a)", name(i));
    }
    const double aicc = aiclik(a, a.lform && i == ncand);
    if (runctl.errflg) return;
    // The model without Easter is kept apart as the baseline and does not compete inside the loop;
    // the best window meets it only afterwards.
    if (i == 1) {
      aicc0 = aicc;
      ncol0 = m.nb;
      if (a.llog) wrtfmt(lgu, tmpl, "AICC(no easter)", ":", aicc);
      aickey(a, "('aictest.e.aicc.',a,': ',e29.15)", "noeaster", aicc);
      continue;
    }
    if (a.llog) wrtfmt(lgu, tmpl, "AICC(" + name(i) + ")", ":", aicc);
    if (win(i) == 99)
      aickey(a, "('aictest.e.aicc.',a,': ',e29.15)", "alleaster", aicc);
    else
      aickey(a, "('aictest.e.aicc.',a,i2.2,': ',e29.15)", "easter", win(i), aicc);
    // The first window becomes the best without a comparison, even if its AICC is DNOTST. In that
    // case the first later candidate with a value takes its place.
    if (i == 2 || (fpeq(best, DNOTST) && !fpeq(aicc, DNOTST))) {
      ibest = i;
      best = aicc;
      nbest = m.nb;
      continue;
    }
    // With a p-value in use the critical value depends on how many columns the two models differ
    // by: three windows together against the best single one differ by 2.
    if (win(i) == 99 && !fpeq(otlrea.pvaic, DNOTST)) o.aicdif[3] = aiccv(m.nb - nbest, o.aicdif[3]);
    o.aidlea = fpeq(aicc, DNOTST) ? 0.0 : best - aicc;
    if (aicwin(best, aicc, o.aicdif[3])) {
      ibest = i;
      best = aicc;
      nbest = m.nb;
    }
  }

  // Replaces the differences stored during the loop. A baseline of 1010.0 and a best of 1004.5
  // give 5.5, so a positive value speaks for Easter.
  o.aidlea = fpeq(aicc0, DNOTST) || fpeq(best, DNOTST) ? 0.0 : aicc0 - best;
  // Computed anew for this last comparison, since the value left by the loop may belong to the
  // joint candidate against a single window.
  if (!fpeq(otlrea.pvaic, DNOTST)) o.aicdif[3] = aiccv(nbest - ncol0, o.aicdif[3]);
  const bool pv = !fpeq(otlrea.pvaic, DNOTST);
  const double cv = o.aicdif[3], p = 1.0 - otlrea.pvaic;
  const bool keep = aicwin(aicc0, best, cv);
  if (!keep) {
    o.aiearz = -1;
    if (a.lprt) {
      if (pv)
        wrtfmt(out, "(//,'   *****   AICC (with p-value = ',F7.5,' and aicdiff=',          F7.4,') prefers model without Easter   *****')", p, cv);
      else
        wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model without Easter   *****')", cv);
    }
  } else {
    // For the joint candidate this stores 99, not a window length, so readers of aiearz must tell
    // the two apart.
    o.aiearz = win(ibest);
    if (a.lprt && win(ibest) != 99) {
      const char* what = lsc ? "Statistics Canada Easter" : o.aicekd == 1 ? "Easter" : "Stock Easter";
      if (pv)
        wrtfmt(out, "(//,'   *****   AICC (with p-value = ',F7.5,' and aicdiff=',          F7.4,') prefers model with ',a,'[',i2,']   *****')", p, cv, what, win(ibest) + hk);
      else
        wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model with ',a,'[',i2,']   *****')", cv, what, win(ibest) + hk);
    } else if (a.lprt) {
      const int n = static_cast<int>(all.size());
      // The layout follows the length of the joined name: below 33 it shares the line, from 33 to
      // 54 it gets its own line with the closing stars at column 67, and from 55 on the stars
      // follow the name directly.
      if (n < 33) {
        if (pv)
          wrtfmt(out, "(//,'   *****   AICC (with p-value = ',F7.5,' and aicdiff=',          F7.4,') prefers model with ',a,'   *****')", p, cv, all);
        else
          wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model with ',a,t67,'*****')", cv, all);
      } else if (n < 55) {
        if (pv)
          wrtfmt(out, "(//,'   *****   AICC (with p-value = ',F7.5,' and aicdiff=',          F7.4,') prefers model with ',/,'   *****  ',a,t67,                '*****')", p, cv, all);
        else
          wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model with ',/,'   *****  ',a,t67,'*****')", cv, all);
      } else {
        if (pv)
          wrtfmt(out, "(//,'   *****   AICC (with p-value = ',F7.5,' and aicdiff=',          F7.4,') prefers model with ',/,'   *****  ',a,                    '   *****')", p, cv, all);
        else
          wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model with ',/,'   *****  ',a,'   *****')", cv, all);
      }
    }
  }
  sil.restore();

  // The preferred model, unless it is the one fitted last.
  const int chosen = keep ? ibest : 1;
  // With ncand 4 and candidate 2 preferred, the store still holds candidate 4, so the Easter
  // groups are rebuilt and the model refitted. For candidate 1 the deletion alone gives the right
  // regressors.
  if (chosen != ncand) {
    deleas();
    if (runctl.errflg) return;
    add(chosen);
    if (runctl.errflg) return;
    aicfit(a, true, fail, Aicfail::flag);
  }
}

}  // namespace hv
