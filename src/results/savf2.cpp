/*
** The diagnostics keys and log summary of the summary measures and the
** quality statistics of the moving-average adjustment (see savf2.h).
**
** Invariants: every F 2 and F 3 key carries the caller's prefix; spans
** are written with two digits, 1 .. sp; the values are written as the
** records hold them.
*/
#include "results/savf2.h"

#include <array>
#include <cmath>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/f2rec.h"
#include "records/logsw.h"
#include "records/mqrec.h"
#include "records/serspn.h"
#include "records/tstrec.h"

namespace hv {

namespace {

bool lsw(int k) { return logsw[static_cast<std::size_t>(k)]; }

}  // namespace

void svf2f3(int udgunit, int logunit, bool savf2, bool savf3, std::string_view prefix) {
  const F2rec& r = f2rec;
  const Tstrec& s = tstrec;
  const int sp = sermap.speriod;
  // The first letter of the prefix alone tells the indirect adjustment from the direct one. It
  // picks the log wording and the set of savelog switches, so a direct prefix must not begin with
  // 'i'.
  const bool ind = !prefix.empty() && prefix[0] == 'i';
  const std::string_view pf = prefix;
  if (savf2) {
    for (int k = 1; k <= sp; ++k) {
      const auto u = static_cast<std::size_t>(k);
      wrtfmt(udgunit, "(a,'2.a',i2.2,':',1x,E15.8,10(1X,E15.8))", pf, k, r.obar[u], r.cibar[u],
             r.ibar[u], r.cbar[u], r.sbar[u], r.pbar[u], r.tdbar[u], r.mcdbar[u], r.mobar[u],
             r.mcibar[u], r.mibar[u]);
    }
    for (int k = 1; k <= sp; ++k) {
      const auto u = static_cast<std::size_t>(k);
      // The 2P scale factor multiplies by 100 on output, so a stored share of 0.25 prints as
      // 25.00. The fixed text is eight characters wide like the F8.2 columns, which keeps the
      // ratio after it aligned.
      wrtfmt(udgunit, "(a,'2.b',i2.2,':',1x,5(2PF8.2),'  100.00',2PF8.2)", pf, k, r.ib[u],
             r.cb[u], r.sb[u], r.pb[u], r.tdb[u], r.ratio[u]);
    }
    for (int k = 1; k <= sp; ++k) {
      const auto u = static_cast<std::size_t>(k);
      wrtfmt(udgunit, "(a,'2.c',i2.2,':',12(1x,E15.8))", pf, k, r.omn[u], r.osd[u], r.imn[u],
             r.isd[u], r.cmn[u], r.csd[u], r.smn[u], r.ssd[u], r.cimn[u], r.cisd[u], r.mcdmn[u],
             r.mcdsd[u]);
    }
    wrtfmt(udgunit, "(a,'2.d:',4F8.2)", pf, r.adrci, r.adri, r.adrc, r.adrmcd);
    // The arrays count from 1, so the data starts one past slot 0.
    wrtfmt(udgunit, "(a,'2.e:',12F8.2)", pf, arr(r.icr.data() + 1, sp));
    wrtfmt(udgunit, "(a,'2.mcd:',i8)", pf, r.mcd);
    wrtfmt(udgunit, "(a,'2.f:',6F8.2)", pf, r.vi, r.vc, r.vs, r.vp, r.vtdh, r.vtot);
    // Two values more than the period are written; for monthly series sp + 2 is 14, the repeat
    // count of the format.
    wrtfmt(udgunit, "(a,'2.g:',14F8.2)", pf, arr(r.acf.data() + 1, sp + 2));
    // One call writes two lines, split by the slash in the format, so the prefix is passed once
    // for each.
    wrtfmt(udgunit, "(a,'2.ic:',F12.2,/,a,'2.is:',F12.2)", pf, r.icfin, pf, r.isfin);
    wrtfmt(udgunit, "(a,'2.fsb1:',F11.3,F8.2)", pf, s.fsb1, s.psb1);
    wrtfmt(udgunit, "(a,'2.fsd8:',F11.3,F8.2,/,a,'2.kw:',F11.3,F8.2,/,                  a,'2.msf:',F11.3,F8.2)",
           pf, s.fsd8, s.psd8, pf, s.kwst, s.pkw, pf, s.fmsf, s.pmsf);
    wrtfmt(udgunit, "(a,'2.idseasonal: ',a)", pf, s.idseas == 1 ? "yes" : "no ");
  }

  // The log summary.
  const std::string_view txt = ind ? " (indirect adjustment) : " : " : ";
  // With adjtyp 2 the moving seasonality ratio is left out of the log, and M6 out of both the log
  // and the keys.
  const bool trend = adjopt.adjtyp == 2;
  if (!trend && lsw(ind ? LSWIMSR : LSWMSR))
    wrtfmt(logunit, "('  Moving seasonality ratio    ',a,f11.3)", txt, r.isfin);
  if (lsw(ind ? LSWIICR : LSWICR)) wrtfmt(logunit, "('  I/C Ratio                   ',a,f11.3)", txt, r.icfin);
  // Has no indirect counterpart, so an indirect call skips it whatever the switch says.
  if (!ind && lsw(LSWFB1)) wrtfmt(logunit, "('  Stable Seasonal F, B1 table ',a,f11.3)", txt, s.fsb1);
  if (lsw(ind ? LSWIFD8 : LSWFD8)) wrtfmt(logunit, "('  Stable Seasonal F, D8 table ',a,f11.3)", txt, s.fsd8);
  if (lsw(ind ? LSWIMSF : LSWMSF)) wrtfmt(logunit, "('  Moving Seasonal F, D8 table ',a,f11.3)", txt, s.fmsf);
  if (lsw(ind ? LSWIIDS : LSWIDS))
    wrtfmt(logunit, "('  Identifiable seasonality    ',a,a)", txt, s.idseas == 1 ? "yes" : "no ");

  // F 3.
  const int m1 = ind ? LSWIM1 : LSWM1;
  for (int k = 1; k <= mqrec.nmstat; ++k) {
    // The number is skipped, not reused, so M7 keeps its own label and switch.
    if (k == 6 && trend) continue;
    const double v = mqrec.mstat[static_cast<std::size_t>(k)];
    if (savf3) wrtfmt(udgunit, "(a,'3.m',i2.2,':',1x,f6.3)", pf, k, v);
    if (lsw(m1 + k - 1)) wrtfmt(logunit, "('    M',i2.2,a,f10.3)", k, txt, v);
  }
  if (savf3)
    wrtfmt(udgunit, "(a,'3.q:',1x,F5.2,/,a,'3.qm2:',1x,F5.2,/,a,'3.fail:',              1x,i2)",
           pf, mqrec.qstat, pf, mqrec.q2stat, pf, mqrec.nmfail);
  if (lsw(ind ? LSWIQ : LSWQ)) wrtfmt(logunit, "(a,a,f10.3)", "    Q  ", txt, mqrec.qstat);
  if (lsw(ind ? LSWIQ2 : LSWQ2)) wrtfmt(logunit, "(a,a,f10.3)", "    Q2 ", txt, mqrec.q2stat);
}

// Writes the root mean square of x over first to last, both included. The mean is not subtracted
// and the divisor is the number of values used.
void svchsd(const double* x, int first, int last, int cmpsta, int mode, std::string_view key) {
  double s = 0.0;
  int n = 0;
  for (int t = first; t <= last; ++t) {
    // The value -999 marks an element without a result; it enters neither the sum nor the count.
    if (fpeq(x[t], -999.0)) continue;
    // Modes other than 1 are scaled to percent: 0.03 and 0.04 become 3 and 4, and the result is
    // the root of 25 / 2, about 3.54.
    const double v = mode == 1 ? x[t] : 100.0 * x[t];
    s += v * v;
    ++n;
  }
  // When no element was usable the same -999 marker is written, which also avoids dividing by
  // zero.
  const double rms = n > 0 ? std::sqrt(s / n) : -999.0;
  wrtfmt(iounit.udgunt, "(a,a,': ',e21.14)", cmpsta == CMPIND ? "ichsd." : "chsd.", key, rms);
}

}  // namespace hv
