// Timing of the diagnostics' kernels on a run's sizes: the spectrum of
// 180 values on both grids of a monthly series (the AR model of order 30
// or the periodogram), the Tukey spectrum of window length 120, the lag
// products of 121 lags, 36 autocorrelations, the median and ends of 180
// residuals, and 17 years of trading-day counts.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/vecutl.h"
#include "diagnostics/acf.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "records/acfst.h"
#include "records/optrec.h"
#include "records/spcgrd.h"
#include "regarima/regvar.h"

namespace {

using namespace hv;

constexpr int N = 180;

// A seasonal series with trading-day wiggle and a slow trend.
std::vector<double> series() {
  std::vector<double> x(PLEN + 1, 0.0);
  for (int t = 1; t <= N; ++t)
    x[static_cast<std::size_t>(t)] =
        std::sin(0.5236 * t) + 0.3 * std::cos(2.188 * t) + 0.01 * t + 0.1 * std::sin(7.7 * t * t);
  return x;
}

void spectrum(benchmark::State& state, int type) {
  spcidx(1, false);
  spcfrq(1, false, false);
  spcopt.spctyp = type;
  const std::vector<double> x = series();
  std::array<double, PALLFQ + 1> all{};
  std::array<double, PDSPFQ + 1> s61{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(spcboth(x.data(), 1, N, 12, all.data(), s61.data()));
    benchmark::DoNotOptimize(all.data());
  }
  spcopt = Spcopt{};
}

void BM_SpectrumBothGridsAr30(benchmark::State& state) { spectrum(state, 0); }
BENCHMARK(BM_SpectrumBothGridsAr30);

void BM_SpectrumBothGridsPeriodogram(benchmark::State& state) { spectrum(state, 1); }
BENCHMARK(BM_SpectrumBothGridsPeriodogram);

void BM_TukeySpectrum120(benchmark::State& state) {
  const std::vector<double> x = series();
  std::array<double, PTKYSP + 1> spec{};
  std::array<double, 7> pseas{};
  for (auto _ : state) {
    int m = 0;
    double ptd = 0.0;
    spctky(x.data(), N, 12, spec.data(), m, ptd, pseas.data());
    benchmark::DoNotOptimize(spec.data());
  }
}
BENCHMARK(BM_TukeySpectrum120);

void BM_LagProducts121(benchmark::State& state) {
  const std::vector<double> x = series();
  std::array<double, PTKYM + 2> c{};
  for (auto _ : state) {
    ccvlag(x.data(), x.data(), 1, N, N, c.data(), 121);
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(BM_LagProducts121);

void BM_Autocorrelations36(benchmark::State& state) {
  const std::vector<double> x = series();
  std::array<double, PACFLG + 1> r{}, se{};
  for (auto _ : state) {
    acfcor(x.data(), N, 0.25, 0.7, 36, r.data(), se.data());
    benchmark::DoNotOptimize(r.data());
  }
}
BENCHMARK(BM_Autocorrelations36);

void BM_MedianAndEnds180(benchmark::State& state) {
  const std::vector<double> x = series();
  std::vector<double> w(x);
  for (auto _ : state) {
    w = x;
    double lo = 0.0, hi = 0.0, xmin = 0.0, xmax = 0.0;
    srtmid(N, w.data(), lo, hi, xmin, xmax);
    benchmark::DoNotOptimize(hi);
  }
}
BENCHMARK(BM_MedianAndEnds180);

void BM_TradingDayCounts204(benchmark::State& state) {
  std::vector<double> x(6 * 204 + 1, 0.0);
  std::array<bool, 205> flags;
  flags.fill(true);
  for (auto _ : state) {
    tdcount({1969, 1}, 12, 204, 6, 1, 6, 0, x.data(), flags.data(), false);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_TradingDayCounts204);

}  // namespace
