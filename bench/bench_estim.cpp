// Speed of one regARIMA estimate: the airline model (0 1 1)(0 1 1)12 with
// the exact likelihood, no regressors, on the 192 logged observations of
// the ukdriverdeaths reference series, from the default starting values
// to the converged estimate with its covariance.  Each iteration of the
// benchmark is one whole estimation (about 14 accepted steps and 45
// evaluations of the likelihood); a second case adds a constant, so that
// the iterative GLS alternates with the search.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "input/gtinpt.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"

namespace {

std::vector<double> logged() {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/ukdriverdeaths.dat");
  std::vector<double> v{0.0};
  double x = 0.0;
  while (f >> x) v.push_back(std::log(x));
  return v;
}

void setup(bool constant) {
  hv::set_defaults();
  hv::iounit.outunt = 0;
  hv::iounit.errunt = 0;
  hv::filpool.scrunt = 0;
  const std::vector<double> y = logged();
  hv::Rgmdsc& m = hv::rgmdsc;
  m.sp = 12;
  m.mspbeg = {1969, 1};
  m.nspobs = static_cast<int>(y.size()) - 1;
  hv::clrarm();
  bool lok = true;
  hv::setarm(0, 1, 1, 0, 1, 1, lok);
  if (constant) hv::adrgef(hv::DNOTST, "Constant", "Constant", 1, false, false);
  int nrxy = 0, ifrst = 0;
  hv::Date begxy{};
  hv::regvar(y.data(), m.nspobs, 0, 0, 0, nullptr, hv::Date{}, 0, 0, 0, nrxy, begxy, ifrst, false,
             false);
  hv::rgmnum.nrxy = nrxy;
}

void estimate(benchmark::State& state, bool constant) {
  setup(constant);
  std::array<double, hv::PFROWS + 1> res{};
  const int nslot = hv::rgmdsc.fptr[static_cast<std::size_t>(hv::rgmdsc.nfct)] - 1;
  for (auto _ : state) {
    for (int s = 1; s <= nslot; ++s)
      if (!hv::rgmdsc.armfix[static_cast<std::size_t>(s)]) hv::rgmnum.armcof[static_cast<std::size_t>(s)] = hv::DNOTST;
    int m = 0, nobs = 0;
    bool lerr = true;
    hv::rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    benchmark::DoNotOptimize(hv::rgmnum.loglik);
  }
  state.counters["evals"] = hv::rgmnum.nfeval;
}

void BM_AirlineEstimate(benchmark::State& state) { estimate(state, false); }
BENCHMARK(BM_AirlineEstimate)->Unit(benchmark::kMicrosecond);

void BM_AirlineWithConstant(benchmark::State& state) { estimate(state, true); }
BENCHMARK(BM_AirlineWithConstant)->Unit(benchmark::kMicrosecond);

}  // namespace
