/*
** The neutral fill of the factor arrays (see facfil.h).
*/
#include "core/facfil.h"

#include <cstddef>

#include "records/serarr.h"

namespace hv {

void facfil(double v) {
  serarr.a4.fill(v);
  for (int k = EKTD; k < EKUSR; ++k) serarr.rgfac[static_cast<std::size_t>(k)].fill(v);
  serarr.d18.fill(v);
  serarr.xtdf.fill(v);
  serarr.xhlf.fill(v);
  serarr.xcaf.fill(v);
  serarr.xrghol.fill(v);
  serarr.h1.fill(v);
}

}  // namespace hv
