/*
** sxgtdg: the finite-sample diagnostics of the component estimators
** (getdiag) from the component models of the decomposition (sxest.h).
*/
#include <array>

#include "vorne/getdiag.h"
#include "vorne/fsdmat.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"

namespace hv {

void sxgtdg(Sxctx& c) {
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  const int n = vrnstr.nz;
  const int ds = x.nseum - 1, dn = x.ntcum - 1;
  // The exact estimators need observations beyond the differences.
  if (c.x == nullptr || n <= ds + dn || n > PFSOBS) return;
  // The full AR polynomial of the non-trend part (seasonal and transitory
  // with the irregular).
  std::array<double, 2 * PVFCT> phr{};
  int nphr = 0;
  polmul(x.se.data(), x.nse, x.tr.data(), x.ntr, phr.data(), nphr);
  const int ord[4] = {c.p, c.q, c.bp, c.bq};
  const int dif[2] = {c.d, c.bd};
  // With its parameters fixed (init 2) the model used none of the
  // degrees of freedom of the moment statistics.
  const int k0 = c.init == 2 ? c.p + c.q + c.bp + c.bq : 0;
  getdiag(ds, dn, n, c.x, c.out, c.init, x.sest.data(), x.nsest - 1, x.seum.data(), ds, m.ths.data(),
          m.nths - 1, x.tcst.data(), x.ntcst - 1, x.tcum.data(), dn, m.tht.data(), m.ntht - 1,
          x.trst.data(), x.ntrst - 1, m.thc.data(), m.nthc - 1, x.th.data(), x.nth - 1, m.thsa.data(),
          m.nthsa - 1, x.sa.data(), x.nsa - 1, m.thta.data(), m.nthta - 1, phr.data(), nphr - 1, m.vars,
          m.vart, m.varc, m.varsa, m.varta, x.hr.vu, c.sdinno, c.mq, ord, k0, dif);
}

}  // namespace hv
