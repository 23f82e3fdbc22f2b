/*
** The differencing matrices of the finite-sample diagnostics, held as band
** matrices: each row holds the differencing polynomial reversed, starting
** one column further right than the row above, so the band vector is the
** reversed polynomial and the pair says the shape.
*/
#include <cassert>
#include <cstddef>
#include <vector>

#include "vorne/fsdmat.h"
#include "vorne/vrnpoly.h"

namespace hv {

namespace {

// The band of rows x cols whose vector is poly[1..deg+1] reversed.
void revband(const double* poly, int deg, int rows, int cols, Fsband& b) {
  assert(cols - rows == deg);
  b.f.assign(static_cast<std::size_t>(deg) + 2, 0.0);
  for (int k = 1; k <= deg + 1; ++k) b.f[static_cast<std::size_t>(k)] = poly[deg + 2 - k];
  b.dim = {0, rows, cols};
}

}  // namespace

void fsdcov(int ds, int dn, int n, const double* dels, const double* deln, Fsddif& dif) {
  assert(ds >= 0 && dn >= 0 && n > ds + dn);
  const int d = ds + dn;
  revband(dels, ds, n - ds, n, dif.ds);
  revband(dels, ds, n - d, n - dn, dif.dsu);
  revband(deln, dn, n - dn, n, dif.dn);
  revband(deln, dn, n - d, n - ds, dif.dnu);
  std::vector<double> del(static_cast<std::size_t>(d) + 2, 0.0);
  int nc = 0;
  polmul(dels + 1, ds + 1, deln + 1, dn + 1, del.data() + 1, nc);
  assert(nc == d + 1);
  revband(del.data(), d, n - d, n, dif.dl);
}

}  // namespace hv
