/*
** lomaic: the AIC test of the length-of-month, length-of-quarter or
** leap-year regressor (see automdl/amdsvc.h): the model as specified
** and the model with the regressor added or taken out.  Each fit starts
** from the coefficients the one before it left.
**
** When the regressor was part of the specification and is kept, the model
** comes back as it was on entry (its settings, coefficients and fixed
** flags); the model is then estimated again.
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

// Take out, one column at a time, every column whose name begins
// "Length-of-" or "Leap Year".
void dellom() {
  Rgmdsc& m = rgmdsc;
  for (;;) {
    int c = 0;
    if (m.ncolnm > 0) c = fndnam(true, m.colchr, m.colptr.data(), 1, m.ncolnm, "Length-of-");
    if (c == 0 && m.ncolnm > 0) c = fndnam(true, m.colchr, m.colptr.data(), 1, m.ncolnm, "Leap Year");
    if (c == 0) return;
    dlrgef(c, rgmnum.nrxy, 1);
    if (runctl.errflg) return;
  }
}

}  // namespace

void lomaic(Aicarg& a, bool& fail) {
  Aicopt& o = aicopt;
  Rgmdsc& m = rgmdsc;
  const int lgu = iounit.logunt, out = iounit.outunt;
  Aicsil sil;
  sil.hold(a.lprt);
  std::string name, key;
  lomnam(o.aiclom, priadj.lprgdt, priadj.lprgkd, m.sp, name, key);
  static constexpr const char* title[4] = {"", "Length-of-Month", "Length-of-Quarter", "Leap Year"};
  const int kind = o.aiclom >= 1 && o.aiclom <= 3 ? o.aiclom : 3;
  const bool held = m.ngttl > 0 && fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, title[kind]) > 0;
  // The model as specified, for a kept regressor of the specification.
  const Rgmdsc m0 = m;
  const auto b0 = rgmnum.regcof;

  double with = DNOTST, without = DNOTST;
  for (int fit = 1; fit <= 2; ++fit) {
    const bool lwith = fit == 1 ? held : !held;
    if (!aicfit(a, false, fail, Aicfail::abend)) {
      sil.restore();
      return;
    }
    if (a.lprt && !runctl.auxpas) {
      if (lwith)
        wrtfmt(out, "(//,' Likelihood statistics for model with ',a,                         ' regressors')", name);
      else
        wrtfmt(out, "(//,' Likelihood statistics for model without ',a,                      ' regressors')", name);
    }
    const double aicc = aiclik(a, fit == 2 && a.lform);
    if (runctl.errflg) return;
    if (lwith) {
      with = aicc;
      if (a.llog) wrtfmt(lgu, "(' AICC(',a,')',t27,': ',f15.4)", fit == 1 ? name : key, aicc);
      aickey(a, "('aictest.',a,'.aicc.',a,': ',e29.15)", key, key, aicc);
    } else {
      without = aicc;
      if (a.llog) wrtfmt(lgu, "(' AICC(no ',a,')',t27,': ',f15.4)", key, aicc);
      aickey(a, "('aictest.',a,'.aicc.',a,': ',e29.15)", key, "no" + key, aicc);
    }
    if (fit == 2) break;
    if (lwith)
      dellom();
    else
      addlom(priadj.lprgdt, priadj.lprgkd, m.sp, kind);
    if (runctl.errflg) return;
  }
  sil.restore();

  o.aidllm = fpeq(without, DNOTST) || fpeq(with, DNOTST) ? 0.0 : without - with;
  if (!fpeq(otlrea.pvaic, DNOTST)) o.aicdif[2] = aiccv(1, o.aicdif[2]);
  const bool keep = aicwin(without, with, o.aicdif[2]);
  if (a.lprt) aicdec(o.aicdif[2], std::string(keep ? "with " : "without ") + name + " regressor");
  if (!keep && !held) {
    // The last fit was of the model with it.
    dellom();
    if (runctl.errflg) return;
    aicfit(a, false, fail, Aicfail::flag);
  } else if (keep && held) {
    m = m0;
    rgmnum.regcof = b0;
    aicfit(a, false, fail, Aicfail::flag);
  }
}

}  // namespace hv
