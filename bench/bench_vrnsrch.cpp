// Speed of the signal-extraction module's own ARMA search: the airline MA
// (0,1)(0,1)12 with the exact criterion on the 179 values of the twice
// differenced logged ukdriverdeaths reference series, bounds +-0.99, from
// (0.1, 0.1) to the estimate with its standard errors, as the module's
// estimation stage runs it (maxit 20, 200 evaluations).  Each iteration of
// the benchmark is one whole search (8 iterations, 25 evaluations).  The
// aim is under 1 ms.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

void setup() {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/ukdriverdeaths.dat");
  std::vector<double> z;
  double v = 0.0;
  while (f >> v) z.push_back(std::log(v));
  std::vector<double> w;
  for (size_t t = 13; t < z.size(); ++t) w.push_back(z[t] - z[t - 12] - z[t - 1] + z[t - 13]);
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::Vrnpar& p = hv::vrnpar;
  p.p = 0;
  p.bp = 0;
  p.q = 1;
  p.bq = 1;
  p.mq = 12;
  p.type = 0;
  p.init = 0;
  hv::Armsto& s = hv::armsto;
  s.ipbp = 0;
  s.ipbpq = 1;
  s.nparm = 2;
  s.pstar = 0;
  s.qstar = 13;
  s.nw = static_cast<int>(w.size());
  for (size_t i = 0; i < w.size(); ++i) s.wser[i + 1] = w[i];
}

void BM_VrnSearchAirline(benchmark::State& state) {
  setup();
  const int nres = hv::armsto.nw + hv::armsto.qstar;
  std::array<double, hv::PVSER + 1> res{};
  std::array<double, 101> corr{};
  for (auto _ : state) {
    std::array<double, 11> x{}, lo{}, up{}, tol{}, se{};
    std::array<int, 11> flag{};
    for (int i = 1; i <= 10; ++i) {
      lo[static_cast<size_t>(i)] = -0.99;
      up[static_cast<size_t>(i)] = 0.99;
    }
    x[1] = 0.1;
    x[2] = 0.1;
    double ssq = 0.0;
    int nfix = 0, iter = 0, ier = 0;
    std::string txt;
    hv::armsto.cfflag = false;
    hv::search(2, x.data(), lo.data(), up.data(), 0.001, flag.data(), tol.data(), nres, res.data(),
               ssq, 20, 200, 0, se.data(), corr.data(), nfix, 0, 0, 1.0, true, iter, 1, 1, ier,
               txt);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(ssq);
  }
}

BENCHMARK(BM_VrnSearchAirline)->Unit(benchmark::kMicrosecond);

}  // namespace
