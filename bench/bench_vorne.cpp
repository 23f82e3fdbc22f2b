// Speed of the signal extraction: the log airline model (0 1 1)(0 1 1) on
// the 144 values of the vorne_airline fixture, estimated once by the
// module's estimation stage, then the decomposition stage (the model's
// evaluation and sigex from the canonical decomposition to the closing
// pages) once per iteration, the full report printed to the null unit 0.
// The aim is about 30 ms, well under 100 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "vorne/estvrn.h"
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

}  // namespace
