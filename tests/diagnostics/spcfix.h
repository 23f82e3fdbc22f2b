// Helpers shared by the spectrum tests: bitwise equality of two reals and
// the noise series of the spectrum fixtures.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace spcfix {

inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// tests/fixtures/spectrum/noise.dat, slot 0 unused.
inline std::vector<double> noise() {
  std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/noise.dat");
  std::vector<double> x{0.0};
  double v = 0.0;
  while (f >> v) x.push_back(v);
  return x;
}

}  // namespace spcfix
