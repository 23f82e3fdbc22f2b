// Speed of the regression forcing of yearly totals on the longest span an
// adjusting run forces: 1,020 monthly positions (85 years), proportional
// weights, with rho 0.9 (the correlated metric, columns of V J' by
// recursions) and rho 1 (the first-difference form through the banded
// bordered system).  Target: each well under 20 ms.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "core/runrec.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "records/frcopt.h"
#include "tessel/force.h"

namespace {

constexpr int N = 1020;
std::array<double, hv::PLEN + 1> x{}, tgt{}, out{};

void BM_FrcregMonthly(benchmark::State& state) {
  hv::runctl.errflg = false;
  hv::tblflg = hv::Tblflg{};
  for (int t = 1; t <= N; ++t) {
    x[t] = 200 + 30 * std::sin(t * 0.52) + 0.05 * t;
    tgt[t] = x[t] + 3 * std::cos(t * 0.013);
  }
  hv::frcopt = hv::Frcopt{};
  hv::frcopt.frctyp = 2;
  hv::frcopt.frcbeg = 1;
  hv::frcopt.frclam = 1.0;
  hv::frcopt.frcrho = state.range(0) == 0 ? 0.9 : 1.0;
  for (auto _ : state) {
    bool ok = hv::frcreg(tgt.data(), x.data(), out.data(), 1, N, 12, 0);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FrcregMonthly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
