/*
** sxclos: the closing stage of sigex.  A preadjusted series gets its
** final decomposition (findec, with the split's columns in levels); a
** sliding-spans or history re-run ends there.  Then the rates of growth
** of the series, the final (or, without preadjustment, the stochastic)
** trend-cycle and SA series, and the cycle tables of a split.
*/
#include <algorithm>
#include <array>

#include "core/runrec.h"
#include "vorne/estvrn.h"
#include "vorne/findec.h"
#include "vorne/fsdmat.h"
#include "vorne/prgrth.h"
#include "vorne/sigsub.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

void sxclos(Sxctx& c) {
  const int nz = vrnstr.nz, n = nz + c.fh;
  const Sxlvl& l = sxlvl;
  if (vrnpar.zindo >= 1) {
    // 1. The split's columns in levels.
    const Sxhnd& h = sxhnd;
    std::array<double, PVSER + 1> ltc{}, cyc{};
    if (c.hpcycle >= 1) clscol(c.lam, h.hpsrc.data(), h.lt.data(), h.cy.data(), n, ltc.data(), cyc.data());
    // 2. The final decomposition.
    const Sxdcm& d = sxdcm;
    Fdin in;
    in.t = l.tc.data(), in.a = l.sa.data(), in.s = l.se.data(), in.ir = l.ir.data(), in.u = l.tr.data();
    in.l = c.x;
    in.vu = d.cm.varc, in.trsw = d.hr.trsw, in.ntrd = d.ntr, in.nsed = d.nse, in.ntcd = d.ntc;
    in.tdstoc = c.tdstoc, in.out = c.out, in.nz = nz, in.mq = c.mq, in.lam = c.lam, in.fh = c.fh;
    in.frcb = 0;
    in.cy = cyc.data(), in.ltp = ltc.data(), in.hpcycle = c.hpcycle;
    in.pa = h.pradj.data();
    in.res = c.res;
    in.nres = c.res ? std::min(vrnest.nres, PVSER) : 0;
    in.nrt = std::min(h.nrt, nz - 1), in.rttc = h.rttc.data(), in.rtsa = h.rtsa.data();
    // The estimators' weights from lag -PVPSH (the farthest innovation
    // after the period) on: PVPSH of them make the last observation's
    // revision.
    in.psitc = sxest.psiep.data() + 1, in.psisa = sxest.psiea.data() + 1, in.nw = PVPSH;
    in.sdinno = c.sdinno;
    in.sef = sestor.sefx.data();
    // With the finite-sample diagnostics, their standard errors of
    // revision of the last periods, oldest first: the trend-cycle's from
    // position 114 of fsdrev, the SA series' from 54.
    if (c.finite) in.ftc = fsdrev.data() + 113, in.fsa = fsdrev.data() + 53;
    in.begper = vrnstr.nper, in.begyr = vrnstr.nyer;
    in.cmptab = vrnstr.inhost;
    findec(in);
    if (runctl.errflg) return;
    // 3. A re-run of a span or of a history end point ends here.
    if (runctl.sspst == SSPRUN || runctl.histst == HSTRUN) return;
    // 4 to 6. The rates of growth of the final series (findec completed
    // their forecasts and those of the series in levels).
    clsgrw(c, fdres.ofc.data(), fdres.ft.data(), fdres.fa.data());
  } else {
    clsgrw(c, fdres.ofc.data(), l.tc.data(), l.sa.data());
  }
  if (runctl.errflg) return;
  // 7. The cycle tables.
  clscyc(c);
}

}  // namespace hv
