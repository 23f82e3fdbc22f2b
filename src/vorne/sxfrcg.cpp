/*
** sxfrcg: stage 14 of sigex (see findec.h).  For a series the host did
** not preadjust the stochastic components are the final ones: the stage
** forces the SA series' yearly totals to those of the series and writes
** the component table file with the components in levels (sxlvl), the
** cycle columns of the split (sxhnd) and neutral calendar and
** preadjustment columns.  The columns it makes itself live in one
** file-scope work record (not reentrant: frwk).
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "records/frcopt.h"
#include "tessel/force.h"
#include "vorne/estvrn.h"
#include "vorne/findec.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrntxt.h"
#include "vorne/wrcmpt.h"

namespace hv {

namespace {

// The calendar, irregular, cycle and long-term columns and the target.
struct Frwk {
  Fdser cal, ir, cy, lt, tgt;
};
Frwk frwk;

}  // namespace

void sxfrcg(Sxctx& c) {
  const Vrnpar& v = vrnpar;
  if (v.zindo >= 1) return;  // the final decomposition does this part
  const int nz = vrnstr.nz, fh = c.fh, mq = c.mq, n = nz + fh;
  assert(nz >= 1 && n <= PVSER && c.x);
  const bool logs = c.lam == 0;
  Fdres& r = fdres;
  Frwk& w = frwk;
  const Sxlvl& l = sxlvl;
  if (vrnstr.inhost) {
    // 1. Calendar: no effect (0 in levels, the factor 1 in logs); the
    // irregular's forecasts 100 in logs.
    const int h0 = std::min(std::max({2 * mq, fh, 8}), PVSER - nz);
    w.cal.fill(logs ? 1.0 : 0.0);
    w.ir = l.ir;
    if (logs)
      for (int t = nz + 1; t <= nz + h0; ++t) w.ir[static_cast<std::size_t>(t)] = 100.0;
    // 2.
    if (v.iter >= 3) tabcod(v.tabtables, PVTABT);
    // 3. The split's columns in levels.
    const Sxhnd& s = sxhnd;
    const int hp = s.hpcycle;
    if (hp >= 1) {
      for (int t = 1; t <= n; ++t) {
        const auto i = static_cast<std::size_t>(t);
        w.cy[i] = logs ? 100.0 * std::exp(s.cy[i]) : s.cy[i];
        w.lt[i] = logs ? std::exp(s.lt[i]) : s.lt[i];
      }
    }
    // 4. Forcing of the SA series' yearly totals to the series'.
    r.ra = l.sa;
    r.forced = false;
    if ((mq == 4 || mq == 12) && v.bcmark == 1) {
      frcopt.frclam = v.blamda;
      frcopt.frcrho = v.brol > 0.99999 ? (mq == 12 ? 0.9 : 0.729) : v.brol;
      frcopt.frcbeg = 1;
      frcopt.frctgt = 0;
      frcopt.frcmod = v.bmid;
      double* y = w.tgt.data();
      for (int t = 1; t <= n; ++t) y[t] = logs ? std::exp(c.x[t]) : c.x[t];
      if (!frcreg(y, l.sa.data(), r.ra.data(), 1, n, mq, 0)) return;
      r.forced = true;
      if (c.out == 0) {
        wrtfmt(vrnstr.prtunt, "(//,2X,'FINAL SA SERIES WITH REVISED YEARLY',/)");
        prytbl(r.ra.data());
      }
      putres(r.ra.data(), 1, nz, 0, 0, 1314);
    }
    // 5. The table file, the forecasts after the observations.
    Tbsin tb;
    tb.title = vrnstr.title;
    tb.ser = c.x;
    tb.tc = l.tc.data(), tb.sa = l.sa.data(), tb.s = l.se.data(), tb.ir = w.ir.data(), tb.tr = l.tr.data();
    tb.pa = w.cal.data();  // written as the neutral constant in this mode
    tb.cal = w.cal.data();
    tb.res = c.res;
    tb.nres = c.res ? std::min(vrnest.nres, PVSER) : 0;
    tb.cy = w.cy.data(), tb.ltp = w.lt.data();
    tb.stc = l.tc.data(), tb.ssa = l.sa.data(), tb.rsa = r.ra.data();
    tb.nrt = std::min(s.nrt, nz - 1), tb.rtp = s.rttc.data(), tb.rtsa = s.rtsa.data();
    tb.hpcycle = hp, tb.lam = c.lam, tb.first = 1, tb.nz = nz, tb.sp = mq, tb.fmode = 1;
    tb.kunits = v.kunits, tb.nf = fh, tb.tdsw = c.tdstoc;
    wrcmpt(tb);
  }
  // 6. The series' forecasts in levels for the closing pages.
  for (int t = 1; t <= n; ++t) r.ofc[static_cast<std::size_t>(t)] = logs ? std::exp(c.x[t]) : c.x[t];
}

}  // namespace hv
