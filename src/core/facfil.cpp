/*
** The neutral fill of the factor arrays (see facfil.h).  Only the
** positions a run of the series can reach are filled: up to a year past
** the later of the last forecast and a year after the last observation
** (the factor tables end there).  Nothing reads the arrays beyond, so
** their pages are left to the loader.
*/
#include "core/facfil.h"

#include <algorithm>
#include <cstddef>

#include "hvlimits.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"

namespace hv {

int facend() {
  const int sp = std::max(sermap.speriod, 1);
  return std::min(PLEN, std::max(extpos.lfcpos, extpos.lobpos + sp) + sp);
}

void facfil(double v) {
  const auto n = static_cast<std::ptrdiff_t>(facend() + 1);
  auto put = [&](Serbuf& a) { std::fill(a.begin(), a.begin() + n, v); };
  put(serarr.a4);
  for (int k = EKTD; k < EKUSR; ++k) put(serarr.rgfac[static_cast<std::size_t>(k)]);
  for (Serbuf* a : {&serarr.aolft, &serarr.lslft, &serarr.tclft}) put(*a);
  put(serarr.d18);
  put(serarr.h1);
  // The irregular-component regression's factors are read only by that
  // regression and where its factors are applied; a specification without
  // it never starts it (its state leaves XRGNON only from the spec's
  // reader), so their pages are left alone.
  const Xrgopt& x = xrgopt;
  if (x.xregst != XRGNON || x.xtdadj || x.xholadj) {
    put(serarr.xtdf);
    put(serarr.xhlf);
    put(serarr.xcaf);
    put(serarr.xrghol);
  }
}

}  // namespace hv
