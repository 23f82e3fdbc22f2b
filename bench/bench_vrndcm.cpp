// Speed of the decomposition numerics of the signal-extraction module: the
// seasonal grid search over a 13-term pseudo-spectrum (about 93,000
// evaluations, the costliest search the decomposition runs), the spectral
// factorisation of the 14-term covariance-generating function of the
// airline MA (1 - 0.6B)(1 - 0.5B^12), and the roots of a degree-27 product
// of a seasonal factor and seven quadratics.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace {

void BM_spcmng(benchmark::State& st) {
  hv::vrndrs();
  hv::Cmpsr& r = hv::vrndcm.spc[1];
  r.nn = 13;
  r.nd = 1;
  r.num[0] = 1.1;
  r.num[1] = 0.1;
  r.num[12] = -1.0;
  r.den[0] = 1.0;
  hv::vrndcm.ctype = 1;
  for (auto _ : st) {
    double fmin = 0.0, wmin = 0.0;
    hv::spcmng(fmin, wmin, 12, 2.0, 1);
    benchmark::DoNotOptimize(fmin);
  }
}
BENCHMARK(BM_spcmng)->Unit(benchmark::kMillisecond);

void BM_spcfac(benchmark::State& st) {
  hv::vrnstr.prtunt = 0;
  std::vector<double> th(14, 0.0), g(14), ma(15);
  th[0] = 1.0;
  th[1] = -0.6;
  th[12] = -0.5;
  th[13] = 0.3;
  int ng = 0;
  hv::acgfml(th.data(), 14, th.data(), 14, g.data(), ng);
  for (auto _ : st) {
    int nma = 0;
    double var = 0.0, se = 0.0;
    hv::spcfac(g.data(), 14, ma.data(), nma, var, 0, 1, "", 0, se);
    benchmark::DoNotOptimize(var);
  }
}
BENCHMARK(BM_spcfac)->Unit(benchmark::kMicrosecond);

void BM_polrts27(benchmark::State& st) {
  std::vector<double> p{1.0};
  auto mul = [&p](const std::vector<double>& f) {
    std::vector<double> c(p.size() + f.size() - 1);
    int nc = 0;
    hv::polmul(p.data(), static_cast<int>(p.size()), f.data(), static_cast<int>(f.size()),
               c.data(), nc);
    p = c;
  };
  std::vector<double> s12(13, 0.0);
  s12[0] = 1.0;
  s12[12] = -0.6;
  mul({1, -0.4});
  mul(s12);
  for (int k = 1; k <= 7; ++k) {
    const double r = 0.35 + 0.08 * k, t = 0.4 * k;
    mul({1, -2 * r * std::cos(t), r * r});
  }
  const int n = static_cast<int>(p.size());
  std::vector<double> c(n + 1), re(n + 1), im(n + 1), md(n + 1), ag(n + 1), pr(n + 1);
  for (int i = 1; i <= n; ++i) c[i] = p[i - 1];
  for (auto _ : st) {
    hv::polrts(c.data(), n, re.data(), im.data(), md.data(), ag.data(), pr.data(), 1, 0);
    benchmark::DoNotOptimize(re.data());
  }
}
BENCHMARK(BM_polrts27)->Unit(benchmark::kMicrosecond);

}  // namespace
