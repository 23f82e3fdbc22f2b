/*
** initdg: the held diagnostics of the module at their missing codes before
** it runs, the regARIMA model's text for the comparison after it, and the
** two keys that describe the adjustment (see vorndg.h).
*/
#include <string>

#include "core/runrec.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "regarima/armops.h"
#include "vorne/vorndg.h"
#include "vorne/vrnhost.h"

namespace hv {

// Stores the model's text in vrnmdt on each call that meets no error, then resets held results and
// writes the descriptive lines only when sspst and histst mark no special run and some output is
// wanted. Each group of results follows its own switch in logsw, while a positive udg selects all
// the groups at once.
HV_CONSTINIT Vrnmdt vrnmdt;

void initdg(int udg, int histst, int sspst, int mode) {
  clrdgv();
  int p = 0, bp = 0, d = 0, bd = 0, q = 0, bq = 0, dfull = 0, pfull = 0, qfull = 0, nar = 0,
      nma = 0, npar = 0;
  mdlord(p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar);
  // The orders are used for the text only after this test, so a failed mdlord leaves rgmtxt as it
  // was.
  if (runctl.errflg) return;
  int len = 0;
  mdlstr(p, d, q, bp, bd, bq, vrnmdt.rgmtxt, len);
  if (runctl.errflg) return;
  if (sspst == SSPRUN || histst == HSTRUN) return;
  bool any = udg > 0;
  // The scan covers one unbroken range of switch numbers; a switch outside it cannot by itself get
  // past the return below.
  for (int k = LSWVMD; k <= LSWAAD; ++k) any = any || logsw[static_cast<std::size_t>(k)];
  if (!any) return;

  const auto want = [udg](int sw) { return udg > 0 || logsw[static_cast<std::size_t>(sw)]; };
  Vrnres& r = vrnres;
  if (want(LSWVNR))
    for (double* v : {&r.r1042, &r.r1043, &r.r1044, &r.r1045, &r.r1046, &r.r1047}) *v = DNOTST;
  if (want(LSWCEE)) r.r1103 = r.r1106 = DNOTST;
  if (want(LSWAAD)) vrnhst.vrnaad[1] = vrnhst.vrnaad[2] = DNOTST;
  if (want(LSWTSE))
    for (double* v : {&r.r1900, &r.r1901, &r.r1902, &r.r1903}) *v = DNOTST;
  if (want(LSWSSG)) r.i2051 = r.i2052 = r.i2053 = NOTSET;
  if (want(LSWPRS))
    for (int i = 1; i <= 5; ++i)
      r.r1517[static_cast<std::size_t>(i)] = r.r1518[static_cast<std::size_t>(i)] = DNOTST;
  if (want(LSWCVR))
    for (double* v : {&r.r1910, &r.r1911, &r.r1912, &r.r1913, &r.r1914, &r.r1915, &r.r1916,
                      &r.r1108, &r.r1109, &r.r1917, &r.r1918, &r.r1919})
      *v = DNOTST;
  if (want(LSWVMD))
    for (int* v : {&r.i1010, &r.i1011, &r.i1012, &r.i1013, &r.i1016, &r.i1017}) *v = NOTSET;

  // Tests the switch itself and not want, so a positive udg alone does not produce this log line.
  if (logsw[LSWHMD]) wrtfmt(iounit.logunt, "(a,': ',a)", "    Halvo-V model ", vrnmdt.rgmtxt);
  if (udg > 0) {
    wrtfmt(iounit.udgunt, "(a,': ',a)", "samodevorne",
           mode == 0 ? "logarithmic seasonal adjustment" : "additive seasonal adjustment");
    wrtfmt(iounit.udgunt, "(a,': ',a)", "halvomdl", vrnmdt.rgmtxt);
  }
}

}  // namespace hv
