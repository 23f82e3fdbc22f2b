/*
** The one definition of module storage (vrnstr.h) and its reset.
*/
#include "vorne/vrnstr.h"

#include "vorne/armsto.h"
#include "vorne/sigsub.h"
#include "vorne/sxfcst.h"
#include "vorne/estvrn.h"
#include "vorne/wkest.h"
#include "vorne/vrnreg.h"
#include "vorne/sxhand.h"
#include "vorne/findec.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnsut.h"

namespace hv {

Vrnstr vrnstr;

void vrnrst() {
  // This comes before the loop below, because the fresh record has empty peak-code strings and
  // would wipe any codes set earlier.
  vrnstr = Vrnstr{};
  armrst();
  fcsrst();
  estrst();
  wkrst();
  vrgrst();
  hndrst();
  fdrst();
  sesrst();
  lvlrst();
  dftrst();
  rpqrst();
  for (int k = 1; k <= 3; ++k) {
    std::string& c = vrnstr.pkcode[static_cast<std::size_t>(k)];
    c.clear();
    // Seven pairs give each row 14 characters; slot 0 stays empty.
    for (int i = 1; i <= PVPKC; ++i) c += "--";
  }
}

}  // namespace hv
