/*
** The correlation-matrix save files: empty stages until the result files
** are built.  They are weak, so that a test program may link recording
** ones.
*/
#include "results/savcm.h"

namespace hv {

[[gnu::weak]] void svamcm() {
  // waits for the result files
}

[[gnu::weak]] void svrgcm(int, const double*, const int*) {
  // waits for the result files
}

}  // namespace hv
