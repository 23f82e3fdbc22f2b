/*
** What the autocorrelation routine leaves for its callers: the lag-0
** autocovariance c0 of the series whose autocorrelations it computed last,
** which the Hannan-Rissanen starting values read with them.
**
** Lifetime: file (set_defaults); each autocorrelation call writes it
** before its caller reads it.
*/
#pragma once

namespace hv {

struct Acfst {
  double c0 = 0.0;
};

inline Acfst acfst;

}  // namespace hv
