/*
** analts1, the re-entry of the signal-extraction module's driver, and the
** end of a series (see vrndrv.h).  analts1 works on the state of the call
** of analts0 that is still active further up (analts0 -> stages ->
** decomposition -> analts1), which module storage keeps.
*/
#include <algorithm>
#include <array>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

void analts1() {
  vrnstr.dcsw1 = vrnstr.dcsw2 = false;
  vrnstr.reentr = false;
  vrnend();
}

void vrnend() {
  vrnstr.dcsw1 = vrnstr.dcsw2 = false;
  clsifo(VUTBS);
  if (vrnstr.sumopn) {
    vrncls(VUSUM);
    vrnstr.sumopn = false;
  }
  if (vrnpar.out > 2) {
    clsvrn();
    return;
  }
  if (vrnpar.rogtable == 1) vrncls(VUROG);
  clsvrn();
}

void clsvrn() {
  static constexpr std::array<int, 16> units{47, 22, 44, 36, 37, 70, 71, 61,
                                             62, 63, 64, 65, 69, 72, 73, 56};
  for (int u : units) vrncls(u);
}

bool open_summary_file(int& status, std::string& msg) {
  if (!vrnstr.mainrn || vrnstr.sumopn) return true;
  const std::string name = fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm))) + ".sum";
  int ierr = 0;
  opnvfl(VUSUM, name, ierr);
  if (ierr != 0) {
    status = ierr;
    msg = "Error opening " + name;
    return false;
  }
  vrnstr.sumopn = true;
  return true;
}

double minelt(const double* x, int n) {
  double m = x[1];
  for (int i = 2; i <= n; ++i) m = std::min(m, x[i]);
  return m;
}

}  // namespace hv
