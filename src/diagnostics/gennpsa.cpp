/*
** gennpsa: the NP diagnostics of a run (see npsa.h).  Four verdicts, NOTSET
** until computed: the seasonally adjusted series and its version modified
** for extreme values, each over the observations and from the spectrum
** start.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "diagnostics/npsa.h"
#include "diagnostics/qssrc.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"

namespace hv {

// Judges the adjusted series and its extreme-value version by npstat, each over the full span and,
// where one exists, from the spectrum start. The series is picked first, and with none to test the
// routine returns before writing anything. The verdicts are then worked out, the start date is put
// into words, and the error flag is checked ahead of all output. The print, the diagnostics keys
// and the log lines follow, each under its own switch.
void gennpsa(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, int tslmod, int adjtyp,
             int cmpsta, int speriod, int table, bool logreq) {
  const int s = speriod;
  const int p1 = extpos.fobpos, pl = extpos.lobpos;
  const bool indir = cmpsta == 4;
  const bool logflg = qslogf(tslreq, tslmod);
  int nspc = 0;
  bool lstart = false;
  // The later span begins at nspc + 1, so nspc >= p1 keeps it shorter than the full one. With p1 =
  // 1, nspc = 0 would only repeat the full span, while nspc = 24 starts at observation 25.
  if (spcopt.spcbgn.year != NOTSET && dtdiff(spcopt.spcbgn, sermap.ybeg, s, nspc))
    lstart = nspc >= p1 && nspc < pl;  // a start past the data gives no span

  const Serbuf* sa = nullptr;
  if (vrnreq) {
    if (vrnhas(VF1203)) sa = &vrnres.r1309;
  } else if (tslreq && adjtyp == 0) {
    sa = &tslcmp.d11;
  }
  if (!sa) return;
  int vsa = NOTSET, vsam = NOTSET, vssa = NOTSET, vssam = NOTSET;
  auto verdict = [&](const Serbuf& x, int first) {
    return npstat(x.data(), first, pl, lmodel, rgmdsc.dnsea, rgmdsc.dsea, s, logflg);
  };
  vsa = verdict(*sa, p1);
  if (lstart) vssa = verdict(*sa, nspc + 1);
  Serbuf work;  // assigned whole just below
  if (indir)
    work = cmpind ? modsa : tslcmp.d11;
  else
    work = tslreq ? modsa : vrnres.r1203;
  // Must precede both verdicts below, since they read the same work buffer.
  qsrmtc(work, tslmod);
  vsam = verdict(work, p1);
  if (lstart) vssam = verdict(work, nspc + 1);

  std::string dstr(10, ' ');
  int nchr = 0;
  if (lstart) datlbl(spcopt.spcbgn, s, dstr, nchr);
  if (runctl.errflg) return;
  // Without a later span nchr stays 0 and no date is filled in, but tables uses this text only
  // under lstart.
  const std::string sub = "(Series start in " + dstr.substr(0, static_cast<std::size_t>(nchr)) + ")";
  auto tables = [&](int u, std::string_view head) {
    wrtfmt(u, "(/,a)", head);
    prnpsa(u, vsa, vsam, "(Full series)", 13, logflg);
    if (lstart) prnpsa(u, vssa, vssam, sub, static_cast<int>(sub.size()), logflg);
  };
  if (tblflg.prttab[static_cast<std::size_t>(table)])
    tables(iounit.outunt, indir ? "  NP statistic for residual seasonality: (indirect adjustment)"
                                : "  NP statistic for residual seasonality:");
  if (tblflg.savtab[static_cast<std::size_t>(table)]) {
    const int u = iounit.udgunt;
    if (cmpsta <= 3) wrtfmt(u, "(a,': ',a)", "nplog", logflg ? "yes" : "no");
    const std::array<int, 4> v{vsa, vsam, vssa, vssam};
    static constexpr std::array<std::string_view, 4> dkey{"npsadj", "npsadjevadj", "npssadj", "npssadjevadj"};
    static constexpr std::array<std::string_view, 4> ikey{"npindsadj", "npindsadjevadj", "npsindsadj",
                                                          "npsindsadjevadj"};
    // A verdict left at NOTSET writes no key, so an absent key means not computed rather than
    // "no".
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] != NOTSET) wrtfmt(u, "(a,': ',a)", indir ? ikey[i] : dkey[i], v[i] == 1 ? "yes" : "no");
  }
  if (logreq) tables(iounit.logunt, "  NP statistic for residual seasonality:");
}

}  // namespace hv
