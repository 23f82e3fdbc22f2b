/*
** What the host keeps of the signal-extraction module: the flags of the
** results it holds, the lengths of the held component-model polynomials,
** five held summary values, and the forecast standard errors the regARIMA
** forecasts hand over for the module to copy.
**
** Lifetime: series.  The forecasts write vrnfse (vrnnfs values) when the
** driver asks for it; the history copy of the model snapshots saves and
** restores the flags, lengths and summary values.
** Invariant: 0 <= vrnnfs <= PFCST.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

struct Vrnhst {
  std::array<int, 38 + 1> vrnflg{};      // flags of the held results, slot 0 unused
  std::array<int, 13 + 1> vrnlen{};      // lengths of the held component-model polynomials
  std::array<double, 5 + 1> vrnsum{};    // held summary values
  std::array<double, PFCST + 1> vrnfse{};  // forecast standard errors for the module
  int vrnnfs = 0;                        // values held in vrnfse
  // The module's input series: the observations with their forecasts,
  // missing values replaced by their model estimates (from slot 1).
  std::array<double, PLEN + 1> vrnsrs{};
};

extern Vrnhst vrnhst;

}  // namespace hv
