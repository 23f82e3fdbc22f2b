/*
** The one definition of the sliding-spans control record and the span
** stores (sspans.h), and the start of their composite words.
*/
#include "stability/sspans.h"
#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Sscom sscom;
HV_CONSTINIT Ssarr ssarr;
HV_CONSTINIT Ssreg ssreg;

void sscmpi() {
  for (Ssmat* m : {&ssarr.isa, &ssarr.isf, &ssarr.iaf})
    for (auto& col : *m) col.fill(0.0);
  sscom.sstype = NOTSET;
  sscom.sscmsp = sscom.sscmln = sscom.sscmct = 0;
}

}  // namespace hv
