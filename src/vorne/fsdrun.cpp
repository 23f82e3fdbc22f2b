/*
** The revision study of the finite-sample diagnostics: the error
** variances of the estimates at the last observation of the series when
** one to five more years of observations are at hand, and how much they
** fall.  Also the one definition of the module storage of the
** finite-sample matrices and of the error and revision variances.
*/
#include <cassert>
#include "hvlimits.h"

#include "core/vecutl.h"
#include "vorne/fsdmat.h"

namespace hv {

Fsdmat& fsdmat() {
  static Fsdmat m;
  return m;
}
HV_CONSTINIT Fsdrev fsdrev{};

void fsdrun(int ds, int dn, int n, int s, bool seasonal, const Fsdmdl& mdl, Fsdmat& mat,
            Fsdrev& rev) {
  assert(n <= PFSOBS && s >= 1 && s <= PFSSP);
  // The trend-cycle's own matrices are needed only when a component has no
  // variance; otherwise its error follows from the seasonal one.
  const bool a = fpeq(mdl.sea.var, 0.0) || fpeq(mdl.trn.var, 0.0);
  Fsdwant want;
  want.su = true;
  want.sv = a;
  want.sw = false;
  want.sur = a;
  want.svsa = true;
  for (int k = 1; k <= 5; ++k) {
    const int nk = n + k * s;
    fsdcov(ds, dn, nk, mdl.dels.data(), mdl.deln.data(), mat.dif);
    fsdsig(nk, ds, dn, s, seasonal, false, want, mdl, mat.dif, mat.cov);
    fsdprd(nk, ds, dn, seasonal, mat.dif, mat.cov, a, mat.msi, mat.mti);
    const int p = 3 * k;
    const bool oks = mat.msi.dim[1] == nk && mat.msi.dim[2] == nk;
    const bool okt = mat.mti.dim[1] == nk && mat.mti.dim[2] == nk;
    const double vs = oks ? fsat(mat.msi, n, n) : 0.0;
    const double vt = okt ? fsat(mat.mti, n, n) : 0.0;
    rev[static_cast<std::size_t>(p)] = 0.0;
    rev[static_cast<std::size_t>(p + 1)] = vs;
    rev[static_cast<std::size_t>(p + 2)] = vt;
    rev[static_cast<std::size_t>(p + 15)] = 0.0;
    rev[static_cast<std::size_t>(p + 16)] = oks ? rev[1] - vs : 0.0;
    rev[static_cast<std::size_t>(p + 17)] = okt ? rev[2] - vt : 0.0;
  }
}

}  // namespace hv
