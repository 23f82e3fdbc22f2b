/*
** stbhki: the stability analyses' entries of the adjustment's table of
** stores (contract in stbhki.h).
*/
#include "stability/stbhki.h"

#include "stability/history.h"
#include "stability/sspans.h"
#include "tessel/stbhks.h"

namespace hv {

void stbhki() {
  stbhks.ssstor = ssstor;
  stbhks.rvstor = rvstor;
}

}  // namespace hv
