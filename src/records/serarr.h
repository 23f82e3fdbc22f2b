/*
** The series arrays of the current analysis that the regARIMA stage reads
** back from the moving-average adjustment: its Easter factors (h1) and the
** combined calendar factors of the irregular-component regression (d18),
** by position of the year-aligned series arrays (sermap).  The other
** arrays of the analysis join as the stages that fill them are built.
**
** Lifetime: series.  inifac gives the start values (all 0) before every
** analysis; they are read only when the adjustment has set them (maeast
** positive, or the irregular-component regression adjusting for trading
** day or holidays).
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

struct Serarr {
  std::array<double, PLEN + 1> h1{};   // Easter factors of the moving-average method
  std::array<double, PLEN + 1> d18{};  // combined calendar factors
};

inline Serarr serarr;

}  // namespace hv
