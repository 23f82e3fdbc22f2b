// Timing of the finite-sample matrices of the signal-extraction module's
// estimators on a monthly model (seasonal sum with MA 1 + 0.8B, trend (1 -
// B)^2 with MA 1 + B, white-noise irregular) and 144 observations: the
// covariance matrices with their inverses, the estimators with their
// error covariances and the revision study, and the squared gains and time
// shifts of the estimators' filters.  Target: each under 1 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vorne/fsdmat.h"
#include "vorne/gphtab.h"

namespace {

using namespace hv;

constexpr int N = 144, S = 12, DS = 11, DN = 2;

Fsdmdl monthly() {
  Fsdmdl m;
  m.dels = std::vector<double>(13, 1.0);
  m.dels[0] = 0.0;
  m.sea.ma = {0, 1, 0.8};
  m.sea.var = 0.02;
  m.deln = {0, 1, -2, 1};
  m.trn.ma = {0, 1, 1};
  m.trn.var = 0.03;
  m.vi = 0.2;
  return m;
}

std::vector<double> series() {
  std::vector<double> y(N + 1, 0.0);
  for (int t = 1; t <= N; ++t) y[t] = 10 + 0.05 * t + 2 * std::cos(2 * 3.14159265358979 * t / S) + std::sin(0.37 * t * t);
  return y;
}

void setup(Fsdmat& m, const Fsdmdl& mdl) {
  fsdcov(DS, DN, N, mdl.dels.data(), mdl.deln.data(), m.dif);
  fsdsig(N, DS, DN, S, true, true, Fsdwant{}, mdl, m.dif, m.cov);
}

void BM_Fsdsig(benchmark::State& state) {
  const Fsdmdl mdl = monthly();
  Fsdmat& m = fsdmat();
  for (auto _ : state) {
    setup(m, mdl);
    benchmark::DoNotOptimize(m.cov.swi.a.data());
  }
}
BENCHMARK(BM_Fsdsig)->Unit(benchmark::kMillisecond);

void BM_Fsderr(benchmark::State& state) {
  const Fsdmdl mdl = monthly();
  const std::vector<double> y = series();
  Fsdmat& m = fsdmat();
  setup(m, mdl);
  for (auto _ : state) {
    fsderr(N, DS, DN, true, y.data(), mdl, m.dif, m.cov, m.est, m.ers, m.ert);
    benchmark::DoNotOptimize(m.ert.blk.a.data());
  }
}
BENCHMARK(BM_Fsderr)->Unit(benchmark::kMillisecond);

// The four filters' responses on the monthly grid of 1,201 points.
void BM_Cmpgph(benchmark::State& state) {
  const Fsdmdl mdl = monthly();
  const std::vector<double> y = series();
  Fsdmat& m = fsdmat();
  setup(m, mdl);
  fsderr(N, DS, DN, true, y.data(), mdl, m.dif, m.cov, m.est, m.ers, m.ert);
  for (auto _ : state) {
    cmpgph(DS, DN, N, S, m.dif.ds, m.est.wsa, m.est.wt);
    benchmark::DoNotOptimize(gphtab.sagcc.data());
  }
}
BENCHMARK(BM_Cmpgph)->Unit(benchmark::kMillisecond);

void BM_Fsdrun(benchmark::State& state) {
  const Fsdmdl mdl = monthly();
  Fsdrev rev{};
  rev[1] = 0.1;
  rev[2] = 0.1;
  for (auto _ : state) {
    fsdrun(DS, DN, N, S, true, mdl, rev);
    benchmark::DoNotOptimize(rev.data());
  }
}
BENCHMARK(BM_Fsdrun)->Unit(benchmark::kMillisecond);

}  // namespace
