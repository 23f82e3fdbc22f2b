// Speed of the signal extraction: the log airline model (0 1 1)(0 1 1) on
// the 144 values of the vorne_airline fixture, estimated once by the
// module's estimation stage, then the decomposition stage (the model's
// evaluation and sigex from the canonical decomposition to the closing
// pages) once per iteration, the full report printed to the null unit 0.
// The aim is about 30 ms, well under 100 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "vorne/estvrn.h"
#include "vorne/sxccf.h"
#include "vorne/sxest.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

void BM_Sigex(benchmark::State& state) {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/vorne_airline.dat");
  std::vector<double> x;
  double v = 0.0;
  while (f >> v) x.push_back(v);
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::Vrnpar& p = hv::vrnpar;
  p.lam = 0;
  p.imean = 0;
  p.init = 0;
  p.out = 0;
  p.zindo = 0;
  p.rogtable = 0;
  hv::vrnstr.prtunt = 0;
  hv::vrnstr.inhost = false;
  hv::vrnstr.nz = static_cast<int>(x.size());
  hv::vrnstr.nyer = 1990;
  hv::vrnstr.nper = 1;
  for (size_t t = 0; t < x.size(); ++t) hv::vrnstr.ser[t + 1] = x[t];
  int status = 0;
  std::string msg;
  if (hv::estvrn(hv::Estent::first, status, msg) != hv::Vstep::go) {
    state.SkipWithError("the estimation stage did not reach the decomposition");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(hv::decomposition_stage(false, status, msg));
    if (hv::runctl.errflg) {
      state.SkipWithError("the signal extraction stopped");
      break;
    }
  }
}
BENCHMARK(BM_Sigex)->Unit(benchmark::kMillisecond);

// The estimator crosscovariances of the crosscorrelation stage: six pairs,
// lags 0 to 1000 both ways, over the 1101 psi-weights of four stationary
// estimators (two-sided geometric weights; the time does not depend on
// the values).  The aim is about 5 ms, well under 20 ms.
void BM_Estcrv(benchmark::State& state) {
  constexpr int nw = 1101;
  std::vector<double> w[4];
  for (int j = 0; j < 4; ++j) {
    w[j].assign(nw + 1, 0.0);
    for (int i = 1; i <= nw; ++i) w[j][static_cast<std::size_t>(i)] = std::pow(0.9 + 0.02 * j, std::abs(i - 551));
  }
  auto s = std::make_unique<hv::Sxccf>();
  for (auto _ : state) {
    hv::estcrv(w[0].data(), w[1].data(), w[2].data(), w[3].data(), nw, 2.0, 3.0, 4.0, 5.0, *s);
    benchmark::DoNotOptimize(s->cc[hv::CCTSR][1001]);
  }
}
BENCHMARK(BM_Estcrv)->Unit(benchmark::kMillisecond);

// Bartlett's standard errors of the moments page: five components, the
// estimator autocorrelations to lag 1000, lags 1 to 12.  The aim is about
// 0.5 ms.
void BM_Acfse(benchmark::State& state) {
  auto w = std::make_unique<hv::Wkmom>();
  for (auto& e : w->est) {
    e[0] = 1.0;
    for (int j = 1; j <= hv::PVEMM; ++j) e[static_cast<std::size_t>(j)] = std::pow(-0.7, j);
  }
  for (auto _ : state) {
    hv::acfse(192, 180, 181, 179, hv::PVEMM, 12, 0.5, 3, 3, 3, *w);
    benchmark::DoNotOptimize(w->se[hv::WKTC][12]);
  }
}
BENCHMARK(BM_Acfse)->Unit(benchmark::kMicrosecond);

// The Gauss-Jordan solver on a dense diagonally dominant system of 40
// unknowns and one right-hand side, the size of the autocovariance systems
// of a seasonal model.  The aim is well under 0.1 ms.
void BM_Mtxinv(benchmark::State& state) {
  constexpr int n = 40;
  std::vector<double> a0(1 + hv::PVSYS * (n + 1), 0.0), a;
  for (int j = 1; j <= n + 1; ++j)
    for (int i = 1; i <= n; ++i)
      a0[static_cast<std::size_t>(i + (j - 1) * hv::PVSYS)] = i == j ? 4.0 : 1.0 / (1.0 + i + 2 * j);
  for (auto _ : state) {
    a = a0;
    hv::mtxinv(a.data(), n, 1, hv::PVSYS);
    benchmark::DoNotOptimize(a[1 + n * hv::PVSYS]);
  }
}
BENCHMARK(BM_Mtxinv)->Unit(benchmark::kMicrosecond);

}  // namespace
