// Small helpers shared by the numerical-library tests.
#pragma once

#include <initializer_list>
#include <vector>

namespace numfix {

// A vector of the given values with slot 0 unused, as the routines index it.
inline std::vector<double> v1(std::initializer_list<double> xs) {
  std::vector<double> v{0.0};
  v.insert(v.end(), xs);
  return v;
}

}  // namespace numfix
