/*
** nodcmp: the components of a model without stochastic decomposition
** (see dcmstg.h).  The rows are built in one work record of the module's
** series length, then handed over code by code.
**
** The linearised series goes to the host with its forecasts as the module
** holds them: putting a constant in the forecast stretch would hand the
** host forecasts that no model made.
*/
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/dcmstg.h"
#include "vorne/vrnstr.h"

namespace hv {

Ndwrk ndwrk;

void nodcmp(const Vndin& in, Putfn put) {
  assert(in.n >= 1 && in.n <= PVSER);
  assert(in.lin && in.y && in.ls && in.so && in.cal && in.ee && in.td && in.tcr && in.bcr && in.trr);
  if (in.out == 0) {
    wrtfmt(in.unit,
           "(                                                             //,4x,' NO STOCHASTIC "
           "DECOMPOSITION IS PERFORMED FOR A ',        'NOISE OR PURELY MOVING AVERAGE MODEL',  "
           "                         /,8x,' P+D+BP+BD>0 IS REQUIRED ')");
    wrtfmt(in.unit,
           "(//,4x,                                                      'STOCHASTIC SA SERIES = "
           "LINEARIZED SERIES')");
  }
  Ndwrk& w = ndwrk;
  const double unt = std::pow(1000.0, -in.kunits);
  const bool logs = in.lam == 0;
  const double emu = logs ? std::exp(in.mu) : 0.0;
  for (int t = 1; t <= in.n; ++t) {
    const auto i = static_cast<std::size_t>(t);
    if (logs) {
      const double cal = in.td[t] * in.ee[t] * in.cal[t] * in.so[t];
      w.tc[i] = emu * in.ls[t] * in.tcr[t] * in.bcr[t];
      w.cal[i] = cal * 100.0;
      w.sa[i] = in.y[t] / cal;
      w.ir[i] = w.sa[i] / w.tc[i];
      w.tr[i] = in.trr[t] * 100.0;
      w.s[i] = 1.0;
    } else {
      const double cal = in.so[t] + in.cal[t] + in.ee[t] + in.td[t];
      w.tc[i] = in.ls[t] + in.mu + in.tcr[t] + in.bcr[t];
      w.cal[i] = cal;
      w.sa[i] = in.y[t] - cal;
      w.tr[i] = in.trr[t];
      w.ir[i] = w.sa[i] - w.tc[i] - w.tr[i];
      w.s[i] = 0.0;
    }
    w.lin[i] = in.lin[t];
    w.linu[i] = in.lin[t] * unt;
  }
  put(w.tc.data(), 1, in.n, 0, 0, 1310);
  put(w.cal.data(), 1, in.n, 0, 0, 1311);
  put(w.tr.data(), 1, in.n, 0, 0, 1313);
  put(w.sa.data(), 1, in.n, 0, 0, 1309);
  put(w.ir.data(), 1, in.n, 0, 0, 1312);
  put(w.s.data(), 1, in.n, 0, 0, 1201);
  put(w.lin.data(), 1, in.n, 0, 0, 1203);
  put(w.linu.data(), 1, in.n, 0, 0, 1204);
}

}  // namespace hv
