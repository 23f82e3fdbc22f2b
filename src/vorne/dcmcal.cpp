/*
** The decomposition call of the module's driver and what follows it (see
** dcmstg.h): the preparation of each call of sigex, the round trips to the
** estimation while the model changes, and the count, summary block and
** units warning of a completed decomposition.
**
** A decomposition that ended on a fatal error (the abort flag) is counted
** as one that ran, but writes no summary block: the block would describe
** a decomposition that failed.
*/
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/dcmstg.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

int dcmcal(Sxctx& c, const Sxstg& st) {
  for (int k = 1; k <= 3; ++k) {
    std::string& p = vrnstr.pkcode[static_cast<std::size_t>(k)];
    p.assign(static_cast<std::size_t>(2 * PVPKC), '-');
  }
  const int r = sigex(c, st);
  if ((r == 1 || r == 2) && vrnpar.noadmiss == 2 && vrnstr.prtunt == VUTRL) {
    vrnstr.prtunt = vrnstr.svpunt;
    vrncls(VUTRL);
  }
  return r;
}

Vstep dcmlop(Sxctx& c, const Sxstg& st, Reestfn reest, int& status, std::string& msg) {
  for (;;) {
    const int r = dcmcal(c, st);
    if (r == 0) return Vstep::go;
    if (runctl.errflg) return Vstep::end;
    const Vstep s = reest(r, c, status, msg);
    if (s != Vstep::go) return s;
    if (runctl.errflg) return Vstep::end;
  }
}

void dcmend(const Vdcsm& s, int out, int kunits) {
  dcmcnt(s);
  dcmsum(s, out, kunits);
}

void dcmcnt(const Vdcsm& s) { vscnt(s.mq, s.tdstoc, s.rssacf, s.rssnp, s.rssspc, 0); }

void dcmsum(const Vdcsm& s, int out, int kunits) {
  if (vrnstr.sumopn && !runctl.errflg) wrsmdc(VUSUM, vssum, s);
  if (out == 0 && kunits != 0) {
    wrtfmt(vrnstr.prtunt, "(//,4x,A,A,i2,A,//)", "WARNING : to recover the units of the original ",
           "input file, the series should be multiplied by 10**", -3 * kunits, ".");
  }
}

}  // namespace hv
