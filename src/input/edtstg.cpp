/*
** The empty stages of the input validation's calls into later
** subsystems, each defined weak until its subsystem supplies it.
*/
#include "input/edtstg.h"

namespace hv {

[[gnu::weak]] void agrspn(const Date&, int) {}  // waits for the composite adjustment
[[gnu::weak]] void cmpspn(int, int, const Date&, int) {}  // waits for the composite adjustment
[[gnu::weak]] void agrcmb(const double*, int, int, int, int, double) {}  // waits for the composite adjustment

}  // namespace hv
