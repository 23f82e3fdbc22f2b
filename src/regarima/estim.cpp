/*
** The one definition of each record that estim.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "regarima/estim.h"

namespace hv {

std::array<double, PJAC + 1> jacmat{};
std::array<double, PARW + 1> arwmat{};
std::array<double, PFWORK + 1> nlwrk{};
int jacend = 0, arwend = 0, nlwend = 0;

}  // namespace hv
