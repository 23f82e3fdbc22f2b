/*
** The one definition of each record that cmpst.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/cmpst.h"
#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Cmpst cmpst;
std::array<double, PLEN + 1> cmpagg{}, cmppri{}, cmpadj{}, cmplsa{}, cmpaoa{}, cmpcal{}, cmpsa{},
    cmpfsa{}, cmpext{}, cmpadk{}, cmpdtr{};

std::array<std::array<double, PLEN + 1>*, NCMPAR> cmparrays() {
  return {&cmpagg, &cmppri, &cmpadj, &cmplsa, &cmpaoa, &cmpcal, &cmpsa, &cmpfsa, &cmpext, &cmpadk, &cmpdtr};
}

}  // namespace hv
