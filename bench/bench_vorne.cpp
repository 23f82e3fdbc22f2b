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

}  // namespace
