// Timing of the kernels that run inside every likelihood evaluation: the
// packed Cholesky factorisation of order 72 (with a solve) and the zeros of
// a polynomial of degree 72.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "util/numlib.h"

namespace {

using namespace hv;

// A well-conditioned packed SPD matrix of order n: a Toeplitz covariance
// 0.6^|i-j| plus the identity.
std::vector<double> spd(int n) {
  std::vector<double> ap(1 + n * (n + 1) / 2);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) ap[i + j * (j - 1) / 2] = std::pow(0.6, j - i) + (i == j ? 1.0 : 0.0);
  return ap;
}

void BM_DppfaOrder72(benchmark::State& state) {
  const int n = 72;
  const std::vector<double> a = spd(n);
  std::vector<double> ap(a.size());
  std::vector<double> b(n + 1, 1.0);
  for (auto _ : state) {
    ap = a;
    int info = 0;
    dppfa(ap.data(), n, info);
    dppsl(ap.data(), n, b.data(), true);
    benchmark::DoNotOptimize(info);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_DppfaOrder72);

// (x^12 - 0.9)(x^24 + 0.5)(x^36 + 0.8): 72 distinct zeros near the unit
// circle, like the AR and MA polynomials of a long seasonal model.
std::vector<double> poly72() {
  std::vector<double> op(74, 0.0), t(37, 0.0);
  std::vector<double> f1(13, 0.0), f2(25, 0.0), f3(37, 0.0);
  f1[0] = 1;
  f1[12] = -0.9;
  f2[0] = 1;
  f2[24] = 0.5;
  f3[0] = 1;
  f3[36] = 0.8;
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 24; ++j) t[i + j] += f1[i] * f2[j];
  for (int i = 0; i <= 36; ++i)
    for (int j = 0; j <= 36; ++j) op[1 + i + j] += t[i] * f3[j];
  return op;
}

void BM_RpolyDegree72(benchmark::State& state) {
  const std::vector<double> op = poly72();
  std::vector<double> zr(74), zi(74);
  for (auto _ : state) {
    int degree = 72;
    bool fail = false;
    rpoly(op.data(), degree, zr.data(), zi.data(), fail);
    benchmark::DoNotOptimize(fail);
    benchmark::DoNotOptimize(zr.data());
  }
}
BENCHMARK(BM_RpolyDegree72);

}  // namespace
