/*
** ssirgfx: the irregular-component regression made ready for the
** sliding spans, before the span loop (contract in sspans.h).
**
** The irregular regression lives in rgmbak while the working store holds
** the regARIMA model; the spans start from the copy of rgmbak kept here
** (ssreg.xbak), so that no span's estimate, identified outlier or flag
** reaches the next span.  Whatever must hold in every span (held
** coefficients, outliers moved to the span-regressor list) is written
** into that copy.
*/
#include <cassert>
#include <cstddef>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/snaps.h"
#include "stability/hstreg.h"
#include "stability/sspans.h"
#include "stability/storreg.h"

namespace hv {

namespace {

// Kinds of the irregular regression's calendar groups (by the type of
// their first column).
bool xtdgrp(int t) {
  return (t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43) ||
         (t >= 46 && t <= 48) || (t >= 57 && t <= 60);
}
bool xholgrp(int t) { return t == 10 || t == 11 || t == 12 || t == 27 || t == 29; }

// Every column of the stored copy's groups of a kind is fixed (true
// without such a group).
bool bak_fixed(bool (*kind)(int)) {
  const Rgmbak& b = rgmbak;
  for (int g = 1; g <= b.ngrp; ++g) {
    const int c1 = b.grpptr[static_cast<std::size_t>(g - 1)], c2 = b.grpptr[static_cast<std::size_t>(g)] - 1;
    if (c2 < c1 || !kind(b.coltyp[static_cast<std::size_t>(c1)])) continue;
    for (int c = c1; c <= c2; ++c)
      if (!b.colfix[static_cast<std::size_t>(c)]) return false;
  }
  return true;
}

// A code appended to the fixreg codes S 0 reports, once.
void append(int code) {
  Sspopt& o = sspopt;
  for (int i = 1; i <= o.ssnfx2; ++i)
    if (o.ssfxr2[static_cast<std::size_t>(i)] == code) return;
  if (o.ssnfx2 < 4) o.ssfxr2[static_cast<std::size_t>(++o.ssnfx2)] = code;
}

}  // namespace

void ssirgfx(const Date& mspbeg, const Date& span1, bool fixtd, bool fixhol, bool fixotl, bool fixusr) {
  Sscom& s = sscom;
  Sspopt& o = sspopt;
  Xrgopt& x = xrgopt;
  const int sp = rgmdsc.sp;
  assert(x.xregst > XRGNON);

  // 1. A span of the irregular regression other than the series span: its
  // coefficients are the full run's in every span.
  {
    int d1 = 0, d2 = 0;
    dtdiff(x.xspbeg, mspbeg, sp, d1);
    dtdiff(rgmdsc.mspend, x.xspend, sp, d2);
    if (d1 > 0 || d2 > 0) {
      o.ssfxts = true;
      if (s.sstd > 0) s.sstd = -1;
      if (s.sshol > 0) s.sshol = -1;
      writln("NOTE: Since a span is used in the tesselregression spec, the irregular ", wrnunt(),
             iounit.errunt, true);
      writln("      regression coefficient estimates will be held fixed during the ", wrnunt(),
             iounit.errunt, false);
      writln("      sliding spans analysis.", wrnunt(), iounit.errunt, false);
    }
  }

  // 2. The irregular regression into the working store (the regARIMA
  // model is restored from its snapshot by the span layout).
  ssreg.xrg = Ssrlst{};
  mdlbak(false);

  // 3. Identified outliers that not every span can carry go to the
  // irregular regression's span-regressor list.
  const bool xotl = (x.crxgiv || x.xrcrit) && !fpeq(x.critxr, DNOTST);
  if (!o.sstsot && xotl) {
    Rgmdsc& m = rgmdsc;
    Date sl, e1;
    addate(span1, sp, (o.ssnspn - 1) * sp, sl);
    addate(m.mspend, sp, -(o.ssnspn - 1) * sp, e1);
    const bool fixsw = fixotl || o.ssfxts;
    bool changed = false;
    for (int g = m.ngrp; g >= 1; --g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (c2 < c1) continue;
      const int t = m.coltyp[static_cast<std::size_t>(c1)];
      if (t != 13 && t != 16) continue;
      for (int c = c2; c >= c1; --c) {
        m.coltyp[static_cast<std::size_t>(c)] = 13;
        ssotlc(c, mspbeg, span1, sl, e1, ssreg.xrg, fixsw, changed);
        if (runctl.errflg) return;
      }
    }
  }

  // 4. fixreg on the irregular regression.  The flags go to the working
  // store, which step 6 stores, so that the named groups are held in
  // every span as S 0 reports (on the stored copy they would be
  // overwritten by step 6).
  Rgmdsc& m = rgmdsc;
  if (m.nb > 0 && o.ssnfxr > 0)
    fixgrp(fixtd, fixhol, fixotl, fixusr, m.regset, m.colfix.data(), m.nb, m.coltyp.data(),
           xrgusr.xnutyp, xrgusr.xutyp.data(), xrgusr.nxu, m.usrfix);

  // 6 (first half). The working store back as the stored copy.
  mdlbak(true);

  // 5. Trading day and holiday of the irregular regression held fixed are
  // not compared.
  if (fixtd && s.sstd > 0) s.sstd = -1;
  if (fixhol && s.sshol > 0) s.sshol = -1;
  bool tdfx = false, holfx = false;
  if ((s.sstd == 1 && x.xhastd) || (s.sshol == 1 && x.xhashl && !fixhol)) {
    const int st = rgmbak.regset;
    if (st == 3) {
      tdfx = holfx = true;
    } else if (st == 2) {
      tdfx = bak_fixed(xtdgrp);
      holfx = bak_fixed(xholgrp);
    }
  }
  // (As for the regARIMA model, an effect is listed as held only when it
  // would have been compared: a model without holiday effects does not
  // report them held.)
  if (tdfx && s.sstd > 0) {
    s.sstd = -1;
    if (!fixtd) append(1);
  }
  if (holfx && s.sshol > 0) {
    s.sshol = -1;
    if (!fixhol) append(2);
  }

  // 6. fixtesselreg: every coefficient of the irregular regression is the
  // full run's.
  Rgmbak& b = rgmbak;
  if (o.ssfxts) {
    b.colfix.fill(true);
    if (b.regset <= 2) b.regset = 3;
    // Its user-defined regressors are put back from their stored set.
    if (!b.usrfix && xrgusr.nxu > 0) {
      b.usrfix = true;
      storreg(USRXRG, true);
    }
  }

  // 7. Reweighting the daily weights needs estimated trading-day
  // coefficients.
  if (x.xrewgt && (b.regset == 3 || tdfx)) x.xrewgt = false;

  // The copy every span starts from.
  ssreg.xbak = b;
}

}  // namespace hv
