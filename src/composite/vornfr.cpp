/*
** vornfr: forcing and rounding of the seasonally adjusted series that the
** signal-extraction module made, so that a series adjusted by the module
** gets the forced (D 11.A) and rounded (D 11.R) series that the
** moving-average method makes for its own adjustment.
**
** Invariants: vrnres.safin holds the forced series over 1..E (E the last
** forecast with usefcst, else the last observation), vrnres.sarnd the
** rounded series over F..L; the adjusted series itself is not changed; a
** forcing that fails leaves the abort flag set and its output unwritten
** past what frcdnt or frcreg wrote.
*/
#include "composite/composite.h"
#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/vrnres.h"
#include "tessel/force.h"

namespace hv {

namespace {

Serbuf tgt{};  // the target series (file scope: too large for the stack)

}  // namespace

void vornfr(int sp, int state) {
  const int pF = extpos.fobpos, pL = extpos.lobpos;
  const int pE = frcopt.frcufc ? extpos.lfcpos : pL;
  const int mode = adjopt.tslmod;
  const double* sa = vrnres.r1309.data();
  double* frc = vrnres.safin.data();

  if (frcopt.frctyp == 0) {
    for (int t = 1; t <= pE; ++t) frc[t] = sa[t];
  } else {
    for (int t = 1; t <= pE; ++t) {
      double v = serarr.a1[t];
      if (frcopt.frctgt == 1) v = serarr.a18[t];
      if (frcopt.frctgt == 2 || frcopt.frctgt == 3) v = serarr.a3p[t];
      if (frcopt.frctgt == 3 && t >= pF) v = mode == 1 ? v - serarr.d18[t] : v / serarr.d18[t];
      tgt[static_cast<std::size_t>(t)] = v;
    }
    for (int t = 1; t < pF; ++t) frc[t] = sa[t];
    if (frcopt.frctyp == 1) {
      if (!frcdnx(tgt.data(), sa, frc, pF, pE, sp, frcopt.frcbeg)) return;
    } else if (!frcreg(tgt.data(), sa, frc, pF, pE, sp, state)) {
      return;
    }
  }
  // Rounding stops at the last observation, even when the forcing runs
  // over the forecasts.
  if (frcopt.frcrnd) {
    bool ok = true;
    rndsa(frc, vrnres.sarnd.data(), pF, pL, ok);
  }
}

}  // namespace hv
