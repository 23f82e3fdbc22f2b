/*
** Two doubles side by side, one in each lane: the compiler's generic
** vectors, whose every lane operation is the one rounded operation of the
** scalar code (SIMD registers where the target has them, pairs of scalars
** where not).  Loops over independent elements take two at a time with
** them where the compiler would not vectorise the scalar form (a select,
** a test per element, strides it cannot prove apart); each lane's value is
** that of the scalar expression, bit for bit.
*/
#pragma once

#include <cstring>

#include "util/kernel.h"

namespace hv {

using Lane2 = double __attribute__((vector_size(16)));
using Bits2 = long long __attribute__((vector_size(16)));  // a lane mask: -1 true, 0 false

inline Lane2 load2(const double* p) {
  Lane2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store2(double* p, Lane2 v) { std::memcpy(p, &v, sizeof v); }

inline Bits2 loadb2(const long long* p) {
  Bits2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void storeb2(long long* p, Bits2 v) { std::memcpy(p, &v, sizeof v); }

// |v| of each lane: its sign bit cleared, as std::fabs does.
inline Lane2 abs2(Lane2 v) {
  Bits2 b;
  std::memcpy(&b, &v, sizeof b);
  b &= 0x7fffffffffffffffLL;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// The lane traversal of t = t1 .. t2: blocks of four positions (four(t)
// makes t .. t + 3), then of two (two(t): t, t + 1), then one at a time
// (one(t)), each lane forming the scalar chain of its position in its
// order, so that every value is one(t)'s bit for bit.  The plain build
// (util/kernel.h) takes every position one at a time.
template <class Four, class Two, class One>
inline void lanes(int t1, int t2, Four four, Two two, One one) {
  int t = t1;
  if constexpr (!plain_kernels) {
    for (; t + 3 <= t2; t += 4) four(t);
    for (; t + 1 <= t2; t += 2) two(t);
  }
  for (; t <= t2; ++t) one(t);
}

}  // namespace hv
