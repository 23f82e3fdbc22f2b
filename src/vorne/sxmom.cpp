/*
** sxmom: the moments files of the component estimates of one series
** (sxest.h): "acfes.m" with their autocorrelations, "vares.m" with their
** variances, in the "moments" folder of the module's output directory.
*/
#include <algorithm>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/sxest.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnstr.h"

namespace hv {

// An output directory ending in its separator (as the driver keeps it)
// takes no second one; an empty one names the folder in the current
// directory rather than at the root of the file system.
std::string momnam(const char* leaf) {
  std::string dir(vrnstr.outdir.data(), static_cast<std::size_t>(vrnstr.ldir));
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "moments/" + leaf;
}

bool momopn(const std::string& name) {
  int ierr = 0;
  vrnopn(name, VUMOM, 0, ierr);
  if (ierr == 0) return true;
  writln("WARNING: The moments file " + name + " cannot be opened; it is not written.", wrnunt(),
         iounit.errunt, false);
  return false;
}

void sxmom(Sxctx& c) {
  if (c.acfe < 1) return;
  const auto& e = sxest.wkmom.emp;
  // The moments hold lags 1 to 24: no row beyond them.
  const int nl = std::min(c.acfe, PVMOM);
  if (momopn(momnam("acfes.m"))) {
    for (int k = 1; k <= nl; ++k) {
      const auto j = static_cast<std::size_t>(k);
      wrtfmt(VUMOM, "(5(2x,g18.9))", e[WKTC][j], e[WKSA][j], e[WKSE][j], e[WKTR][j], e[WKIR][j]);
    }
    vrncls(VUMOM);
  }
  if (momopn(momnam("vares.m"))) {
    wrtfmt(VUMOM, "(5(2x,g18.9))", e[WKTC][0], e[WKSA][0], e[WKSE][0], e[WKTR][0], e[WKIR][0]);
    vrncls(VUMOM);
  }
}

}  // namespace hv
