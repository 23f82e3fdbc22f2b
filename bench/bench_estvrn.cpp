// Speed of the signal-extraction module's estimation stage: the log
// airline model on the 192 values of the ukdriverdeaths reference series,
// estimated from starting values (init 0) with its residual diagnostics,
// forecasts and backcasts, as one series through the stage.  The print
// unit is 0 (nothing written).  The aim is under 2 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "vorne/estvrn.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

void BM_EstimationStage(benchmark::State& state) {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/ukdriverdeaths.dat");
  std::vector<double> x;
  double v = 0.0;
  while (f >> v) x.push_back(v);
  for (auto _ : state) {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::Vrnpar& p = hv::vrnpar;
    p.lam = 0;
    p.imean = 0;
    p.init = 0;
    p.out = 1;
    p.zindo = 0;
    hv::vrnstr.nz = static_cast<int>(x.size());
    hv::vrnstr.nyer = 1969;
    hv::vrnstr.nper = 1;
    for (size_t t = 0; t < x.size(); ++t) hv::vrnstr.ser[t + 1] = x[t];
    int status = 0;
    std::string msg;
    benchmark::DoNotOptimize(hv::estvrn(hv::Estent::first, status, msg));
  }
}
BENCHMARK(BM_EstimationStage)->Unit(benchmark::kMillisecond);

}  // namespace
