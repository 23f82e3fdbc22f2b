// Speed of the finite-sample Wiener-Kolmogorov estimation of the
// signal-extraction module: the three component estimates with forecasts
// of 1,560 monthly values under the airline model (1 - B)(1 - B^12) z =
// (1 - 0.6B)(1 - 0.5B^12) a, and the phase delays of the finite concurrent
// filters of 240 monthly values (240 estimations of a unit impulse, each
// extended by the model's forecasts and backcasts, and the responses on
// 1,200 frequencies).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using Vec = std::vector<double>;

Vec airar() {
  Vec p(14, 0.0);
  p[0] = 1.0;
  p[1] = -1.0;
  p[12] = -1.0;
  p[13] = 1.0;
  return p;
}
Vec airma() {
  Vec t(14, 0.0);
  t[0] = 1.0;
  t[1] = -0.6;
  t[12] = -0.5;
  t[13] = 0.3;
  return t;
}
// Numerators of the size the airline model gives (values only shape the
// figures, not the work).
Vec numer(double a) {
  Vec c(14);
  for (int k = 0; k < 14; ++k) c[static_cast<std::size_t>(k)] = a * std::pow(0.5, k);
  return c;
}

void BM_wkestm1560(benchmark::State& st) {
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::vrnpar.zindo = 0;
  hv::vrnwk.ntcar = 3;
  hv::vrnwk.ntrar = 1;
  const int n = 1560;
  hv::vrnstr.nz = n;
  Vec z(hv::PVSER + 1), zr(hv::PVSER + 1);
  for (int t = 1; t <= n + 40; ++t) z[static_cast<std::size_t>(t)] = 100.0 + 0.1 * t + 5.0 * std::sin(t * 0.5236);
  for (int t = 1; t <= n + 40; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 41 - t)];
  const Vec phi = airar(), ctc = numer(0.3), cs = numer(0.2), ct = numer(0.0);
  Vec th = airma(), tr(hv::PVSER + 1), se(hv::PVSER + 1), tt(hv::PVSER + 1), sa(hv::PVSER + 1),
      ir(hv::PVSER + 1), f(hv::PVWKF + 1, 100.0), tf(hv::PVWKF + 1), sf(hv::PVWKF + 1);
  for (auto _ : st) {
    double ctf = 0.0, ctr = 0.0;
    int nf = 24;
    hv::wkestm(z.data(), zr.data(), phi.data(), 14, th.data(), 14, ctc.data(), cs.data(), ct.data(),
               12, ctf, ctr, tr.data(), se.data(), tt.data(), sa.data(), ir.data(), 12, 1, 1, nf,
               f.data(), tf.data(), sf.data(), 0, 0.0, 0, 0);
    benchmark::DoNotOptimize(tr.data());
  }
}
BENCHMARK(BM_wkestm1560)->Unit(benchmark::kMicrosecond);

void BM_cncgph240(benchmark::State& st) {
  hv::vrnrst();
  // The module's airline model, (0 1 1)(0 1 1)12 with th 0.6 and bth 0.5.
  hv::vrnpar = hv::Vrnpar{};
  hv::vrnpar.p = 0;
  hv::vrnpar.d = 1;
  hv::vrnpar.q = 1;
  hv::vrnpar.bp = 0;
  hv::vrnpar.bd = 1;
  hv::vrnpar.bq = 1;
  hv::vrnpar.mq = 12;
  hv::armsto.pstar = 0;
  hv::armsto.qstar = 13;
  hv::armsto.ipbp = 0;
  hv::armsto.ipbpq = 1;
  hv::armsto.nparm = 2;
  hv::armsto.nfev = 5;
  hv::armsto.xprev[1] = 0.6;
  hv::armsto.xprev[2] = 0.5;
  const Vec phi = airar(), th = airma();
  std::copy(phi.begin(), phi.end(), hv::vrnwk.phis.begin());
  std::copy(th.begin(), th.end(), hv::vrnwk.thes.begin());
  hv::vrnwk.nphis = 14;
  hv::vrnwk.nthes = 14;
  hv::vrnwk.ntcar = 3;
  const Vec ctc = numer(0.3), cs = numer(0.2), ct = numer(0.0);
  Vec dtc(1201), dsa(1201);
  for (auto _ : st) {
    hv::cncgph(ctc.data(), cs.data(), ct.data(), 240, 1200, 0, 0, 0, dtc.data(), dsa.data());
    benchmark::DoNotOptimize(dsa.data());
  }
}
BENCHMARK(BM_cncgph240)->Unit(benchmark::kMillisecond);

}  // namespace
