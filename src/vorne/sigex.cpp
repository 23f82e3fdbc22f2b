/*
** sigex: the order of the signal-extraction stages, the conditions that
** skip them and their return codes (sigex.h), and the stage table of the
** stages as built.
**
** Invariant: no stage runs after one that set the abort flag; each
** refusing stage names what it would do.
*/
#include "vorne/sigex.h"

#include <algorithm>
#include <cassert>

#include "core/messages.h"
#include "core/runrec.h"
#include "vorne/sxdcmp.h"
// The headers of the later stages, one line each under its group.
// stages 2 to 4
#include "vorne/sxest.h"
// stages 5 to 7
#include "vorne/sxccf.h"
// stages 8 and 9
#include "vorne/sigsub.h"
// stages 10 and 13 (cycle, hand-over)
#include "vorne/sxhand.h"
// stage 11 and the levels
#include "vorne/sxlvl.h"
// stage 14 and the final decomposition
#include "vorne/findec.h"
// stage 15
#include "vorne/prgrth.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The stages still to be built, one block each (a stage that is built
// removes its block and names its routine in the table below).

}  // namespace

// One entry per line, a comment between, so that stages built side by
// side touch lines of their own.
const Sxstg sxstgs = {
    .decomp = sxdcmp,
    // estmod
    .estmod = estmod,
    // wkest
    .wkest = wkest,
    // getdg
    .getdg = sxgtdg,
    // prwkfl
    .prwkfl = prwkfl,
    // moments
    .moments = sxmom,
    // ccf
    .ccf = sxcrs,
    // fsdtbl
    .fsdtbl = sxfstb,
    // altund
    .altund = sxaltu,
    // filters
    .filters = sxfilt,
    // sterr
    .sterr = sxster,
    // spchk
    .spchk = spchk,
    // sigsub
    .sigsub = errana,
    // cycle
    .cycle = sxcycl,
    // bias
    .bias = sxbias,
    // part4
    .part4 = sxlvtb,
    // handov
    .handov = sxhand,
    // forcng
    .forcng = sxfrcg,
    // closng
    .closng = sxclos,
};

int sigex(Sxctx& c, const Sxstg& st) {
  assert(c.mq >= 1 && c.mq <= 12 && c.iter == 0);
  // Entry: a horizon of at least two years (eight periods at least).
  c.fh = std::max({c.fh, 8, 2 * c.mq});
  assert(c.fh <= PVFH && vrnstr.nz + c.fh <= PVSER);
  if (c.noserie == 1) c.sdinno = 1.0;
  Vssum& v = vssum;
  v.sda = c.sdinno;
  v.mcol = c.imean;
  v.p = c.p;
  v.d = c.d;
  v.q = c.q;
  v.bp = c.bp;
  v.bd = c.bd;
  v.bq = c.bq;

  const bool series = c.noserie != 1;
  auto stop = [] { return runctl.errflg; };

  // 1. The decomposition; a changed or approximated model goes back to
  // the driver.
  const int r = st.decomp(c);
  if (stop() || r == 3) return 0;
  if (r == 1 || r == 2) return r;
  // 2. The estimator models.
  st.estmod(c);
  if (stop()) return 0;
  // 3. The estimates of the components, their finite-sample diagnostics
  // and the filters page.
  if (series) {
    st.wkest(c);
    if (stop()) return 0;
  }
  if (c.finite) {
    st.getdg(c);
    if (stop()) return 0;
  }
  st.prwkfl(c);
  if (stop()) return 0;
  // 4. The moments files.
  if (c.acfe >= 1) {
    st.moments(c);
    if (stop()) return 0;
  }
  // 5. Crosscorrelations and the moment tests.
  st.ccf(c);
  if (stop()) return 0;
  if (c.finite) {
    st.fsdtbl(c);
    if (stop()) return 0;
  }
  // The under- and over-estimation test reads the statistics of the
  // finite-sample diagnostics: with them it is run at every output level
  // (its flags feed the diagnostics file); without them the report says
  // in one line that it was not run.
  if (c.finite || c.out == 0) st.altund(c);
  if (stop()) return 0;
  // 6. The filters of the estimators.
  st.filters(c);
  if (stop()) return 0;
  // 7. Standard errors of the estimates (at every output level: the
  // saved tables take them).
  if (series) {
    st.sterr(c);
    if (stop()) return 0;
  }
  // 8. Spectral checks and residual seasonality.
  if (series && (c.mq == 4 || c.mq == 12)) {
    st.spchk(c);
    if (stop()) return 0;
  }
  // 9. The error analysis.
  st.sigsub(c);
  if (stop()) return 0;
  // 10. Long-term trend and cycle (the stage makes the automatic choice).
  if (c.hpcycle >= 1 || c.hpcycle == -1) {
    st.cycle(c);
    if (stop()) return 0;
  }
  // A model-only run ends with the cycle report.
  if (!series) return 0;
  // 11 to 15. Levels, the hand-over, forcing and the closing pages.
  for (void (*s)(Sxctx&) : {st.bias, st.part4, st.handov, st.forcng, st.closng}) {
    s(c);
    if (stop()) return 0;
  }
  return 0;
}

}  // namespace hv
