/*
** pass0, p0trns, chkmu and dlsreg (see pass0.h).
*/
#include "automdl/pass0.h"

#include <array>
#include <cmath>
#include <string_view>

#include "automdl/amdfit.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/chitst.h"
#include "regarima/estim.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

// The group titled name (its leading part with lpart), 0 when none.
int group(std::string_view name, bool lpart) {
  const Rgmdsc& m = rgmdsc;
  if (m.ngttl == 0) return 0;
  return fndnam(lpart, m.gttchr, m.gttptr.data(), 1, m.ngttl, name);
}

// grpptr holds the first column of each group, with the next group's start as its end: group g has
// columns grpptr[g - 1] to grpptr[g] - 1. Starts 1, 2, 8 give group 2 the columns 2 to 7, so ncols
// is 6.
int first_col(int g) { return rgmdsc.grpptr[static_cast<std::size_t>(g - 1)]; }
int ncols(int g) { return rgmdsc.grpptr[static_cast<std::size_t>(g)] - first_col(g); }
// The type of the first column stands for the whole group.
int group_type(int g) { return rgmdsc.coltyp[static_cast<std::size_t>(first_col(g))]; }

// The titles are tried in turn and the first one found wins; 0 when the model has none of them.
int easter_group() {
  int g = group("Easter", true);
  if (g == 0) g = group("RaviDuzOrezad", true);
  if (g == 0) g = group("StockEaster", true);
  return g;
}

void dellin(std::string_view kind) {
  wrtfmt(iounit.outunt, "(a,a,a,a,a)", "     ", "Deleted ", kind, " regressor(s) due to insignificant ",
         "t-value.");
}

}  // namespace

bool istdty(int t) {
  for (int k : {4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 32, 33, 34, 35, 36, 37, 41, 42, 43, 46,
                47, 48, 57, 58, 59, 60})
    if (t == k) return true;
  return false;
}

// The verdicts on the three groups are reached from one set of t-values before anything is
// deleted, because a deletion renumbers columns and tv would no longer match them.
void pass0(double* y, int ny, int& nrow, int& ndel, bool lfinal, bool lprt) {
  Rgmdsc& m = rgmdsc;
  Aicopt& o = aicopt;
  // 1. The three groups.
  int itd = group("Trading Day", false);
  // Without a plain "Trading Day" group the title depends on aictd. The group found here is the
  // one grpchi tests; the deletion itself goes by type code and may take further groups.
  if (itd == 0) {
    const int k = o.aictd;
    if (k == 1 || k == 4 || k == 5) itd = group("1-Coefficient Trading Day", false);
    if (k == 3) itd = group("Stock Trading Day", true);
    if (k == 6) itd = group("1-Coefficient Stock Trading Day", true);
  }
  const int ieas = easter_group();
  const int icon = group("Constant", false);
  // Leaves before regtst, so nrow keeps the caller's value.
  if (itd == 0 && ieas == 0 && icon == 0) return;

  // 2. The t-values.
  std::array<double, PB + 1> tv{};
  regtst(tv.data());
  auto t = [&](int col) { return std::fabs(tv[static_cast<std::size_t>(col)]); };

  // 3 to 5. What goes.
  bool deltd = false, deleas = false, delcon = false;
  if (itd > 0 && o.aictd > 0) {
    // One significant coefficient anywhere in the family keeps it whole: |t| of 0.8, 1.2 and 2.1
    // give nsig 1. grpchi is called only when nsig is 0.
    int nsig = 0;
    for (int g = 1; g <= m.ngrp; ++g)
      if (istdty(group_type(g)))
        for (int c = first_col(g); c < first_col(g) + ncols(g); ++c)
          if (t(c) >= 1.96) ++nsig;
    deltd = nsig == 0 && std::fabs(grpchi(itd)) < 1.96;
  }
  if (ieas > 0 && o.aiceas) {
    deleas = true;
    for (int c = first_col(ieas); c < first_col(ieas) + ncols(ieas); ++c)
      if (t(c) >= 1.96) deleas = false;
  }
  if (icon > 0 && amdopt.amchmu) delcon = t(first_col(icon)) < (lfinal ? amdopt.amarml : 1.96);

  // 6. Delete in the order trading day, Easter, constant.
  if (deltd) {
    // Runs from the last group down, so that the renumbering after a deletion cannot reach groups
    // still to be visited.
    for (int g = m.ngrp; g >= 1; --g)
      if (istdty(group_type(g))) {
        dlrgef(first_col(g), rgmnum.nrxy, ncols(g));
        if (runctl.errflg) return;
      }
    // Counts kinds, not columns: six trading-day columns add 1. The matrix is rebuilt at the end
    // on the total, hence the need for the caller to start ndel at 0.
    ++ndel;
    if (lprt) dellin("trading day");
    o.aictdc = 0;
    if (priadj.tdlpyr) {
      priadj.tdlpyr = false;
      // With trnfun 4 or power 1 just the switch is cleared; y and the prior factors stay as they
      // are.
      if (trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0)) {
        p0trns(y, ny);
        if (runctl.errflg) return;
      }
    }
  }
  if (deleas) {
    // Looked up again, since ieas may be out of date once trading-day groups have gone.
    const int g = easter_group();
    if (g > 0) {
      dlrgef(first_col(g), rgmnum.nrxy, ncols(g));
      if (runctl.errflg) return;
    }
    ++ndel;
    if (lprt) dellin("Easter");
    o.aiearz = 0;
  }
  if (delcon) {
    const int g = group("Constant", false);
    if (g > 0) {
      dlrgef(first_col(g), rgmnum.nrxy, 1);
      if (runctl.errflg) return;
    }
    ++ndel;
    if (lprt) dellin("constant");
  }
  // 7.
  if (ndel > 0) amdmat(y, ny, nrow);
}

void p0trns(double* y, int n) {
  Priadj& pa = priadj;
  Trnopt& t = trnopt;
  const int sp = rgmdsc.sp;
  // 1. The factors over the prior-factor span, as ratios.
  std::array<double, PLEN + 1> fac;
  // Ones are neutral, so positions past nf, which lomreg is not asked to fill, leave series and
  // prior factors unchanged.
  fac.fill(1.0);
  std::array<bool, PLEN + 1> flags{};
  const int nf = pa.prfnob < PLEN ? pa.prfnob : PLEN;
  for (int i = 1; i <= PLEN; ++i) flags[static_cast<std::size_t>(i)] = true;
  if (pa.lprgm) {
    flags.fill(false);
    setspf(pa.prfdat, pa.lprgdt, pa.lprgkd, flags.data(), nf);
  }
  // Reads pradj, which must therefore not be reset until the end.
  const bool lday = t.pradj == 2 || t.pradj == 3;
  if (nf > 0) lomreg(pa.prfdat, sp, nf, 1, 1, lday, false, true, fac.data(), flags.data());
  // 2. The series again, with the factors.
  const int i0 = estopt.spnidx - 1, p0 = pa.prfbeg - 1;
  // Both offsets turn i into a slot: spnidx 13 and prfbeg 25 give y[1] = serorg[13] / prfact[25] *
  // fac[25]. A value of 206 with both factors 1.03 becomes 200 * 1.03 = 206. This has to precede
  // the division of prfact below, or the factors would be taken out twice.
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(p0 + i);
    y[i] = serorg[static_cast<std::size_t>(i0 + i)] / pa.prfact[k] * fac[k];
  }
  // 3.
  const int nt = rgmdsc.lfcmv || rgmdsc.lfcneg ? rgmdsc.nspobs : n;
  trnfcn(y, nt, t.trnfun, t.trnpow, y);
  if (runctl.errflg) return;
  // 4. The prior factors without them, into the series arrays (from the
  // first backcast).
  rngend(pa.prfend, PLEN);  // written whole
  for (int i = 1; i <= PLEN; ++i) pa.prfact[static_cast<std::size_t>(i)] /= fac[static_cast<std::size_t>(i)];
  // Slot 1 of prfact lands on slot fbcpos of a2: with fbcpos 13, a2[13] = prfact[1] and a2[14] =
  // prfact[2]. Slots before fbcpos are not touched.
  const int k = extpos.fbcpos;
  if (k >= 1)
    for (int i = PLEN; i >= k; --i)
      serarr.a2[static_cast<std::size_t>(i)] = pa.prfact[static_cast<std::size_t>(i - k + 1)];
  // 5.
  t.pradj = 0;
  if (!pa.lprgm && pa.lprgkd == 0) {
    t.lpyprs = false;
    t.lpypnd = false;
  }
}

// The model is estimated once, with the constant in it. When the constant is then removed the
// matrix is rebuilt but not refitted, so a, na and nobs still belong to the fit that had it.
void chkmu(const double* y, int ny, double* a, int& nobs, int& na, int& nrow, bool lpass,
           bool lprt) {
  Rgmnum& r = rgmnum;
  // Taken before the group is added, as the removal message at the end depends on it.
  const bool had = group("Constant", false) > 0;
  // 1.
  if (!had) {
    adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    if (runctl.errflg) return;
  }
  amdmat(y, ny, nrow);
  if (runctl.errflg) return;
  // 2, 3.
  const bool fitok = amdest(true, a, na, nobs);
  if (runctl.errflg) return;
  // A false fitok is an estimation error and ends the run; a fit that merely failed to converge
  // goes on and is told apart by estok.
  if (!fitok) {
    const int scr = filpool.scrunt, err = iounit.errunt;
    writln("ERROR: A model estimation error has occurred during testing for a constant", scr, err, true);
    writln("       term within the automatic model identification procedure.  The", scr, err, false);
    writln("       error message appears below.", scr, err, false);
    prterr(nobs, false);
    if (!runctl.errflg) abend();
    return;
  }
  if (r.estok) {
    // 4.
    std::array<double, PB + 1> tv{};
    regtst(tv.data());
    const int g = group("Constant", false);
    // Leaves with the constant in the model and in the matrix. A |t| of 1.7 passes with lpass
    // (1.6) and fails without it (1.96).
    if (g > 0 && std::fabs(tv[static_cast<std::size_t>(first_col(g))]) >= (lpass ? 1.6 : 1.96)) return;
  } else {
    // 5.
    for (int u : {lprt ? iounit.outunt : 0, iounit.errunt}) {
      // Unit 0 marks the output file as not wanted; the error file gets its header first.
      if (u == 0) continue;
      if (u == iounit.errunt) errhdr();
      wrtfmt(u, "(/,a,/,a,a,//,a,a,/)", " NOTE: Cannot perform test for constant term:",
             "       Model estimation does not converge when ", "constant term added.",
             "       Constant term will not be included in regARIMA", " model");
    }
  }
  // 6.
  const int g = group("Constant", false);
  if (g > 0) {
    dlrgef(first_col(g), r.nrxy, 1);
    if (runctl.errflg) return;
  }
  // The matrix built for the test still holds the constant's column, so it is made again.
  amdmat(y, ny, nrow);
  if (runctl.errflg) return;
  if (had && lprt) wrtfmt(iounit.outunt, "('  Constant term removed from model')");
}

void dlsreg(int nrow) {
  Rgmdsc& m = rgmdsc;
  // Goes from the last column down, so a deletion does not shift those still to be checked: with
  // outliers in columns 3 and 5, removing 5 leaves 3 in place.
  for (int c = m.nb; c >= 1; --c) {
    const int t = m.coltyp[static_cast<std::size_t>(c)];
    // The user's own outliers carry codes 13, 14 and 39 and therefore stay.
    if (t == 16 || t == 17 || t == 40) {
      dlrgef(c, nrow, 1);
      if (runctl.errflg) return;
    }
  }
  // Not reached when a deletion raises the abort flag; nautol then keeps its old count.
  m.nautol = 0;
}

}  // namespace hv
