/*
** savmtx: the matrix save file (see savmtx.h).
*/
#include "results/savmtx.h"

namespace hv {

void savmtx(int, const Date&, int, const double*, int, int, std::string_view, const int*, int) {
  // waits for the result files
}

}  // namespace hv
