/*
** The record of the long-term trend and cycle, the Part 4 tables and the
** hand-over (sxhand.h) and its reset.
*/
#include "vorne/sxhand.h"

namespace hv {

Sxhnd sxhnd;

void hndrst() { sxhnd = Sxhnd{}; }

}  // namespace hv
