// The dense form of the inverses of the finite-sample covariance matrices
// (fsdref.h): the matrices as fsdsig builds them, then every inverse
// asked for by the Cholesky inverse of the full matrix.
#include "fsdref.h"
#include "vorne/fsdmat.h"

namespace fsdref {

using namespace hv;

void fsdsig(int n, int ds, int dn, int s, bool seasonal, bool extend, const Fsdwant& want,
            const Fsdmdl& mdl, const Fsddif& dif, Fsdcvm& cov) {
  hv::fsdsig(n, ds, dn, s, seasonal, extend, want, mdl, dif, cov);
  // Without a seasonal part Sigma_u^-1 stays the zero matrix.
  if (want.su && seasonal) inv_spd(cov.su, cov.sui);
  if (want.sv) inv_spd(cov.sv, cov.svi);
  if (want.sur) inv_spd(cov.sur, cov.suri);
  if (want.svsa) inv_spd(cov.svsa, cov.svsai);
  if (want.sw) inv_spd(cov.sw, cov.swi);
}

}  // namespace fsdref
