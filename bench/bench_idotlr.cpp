// Speed of one automatic outlier identification: all types, add one, the
// default critical value of 240 observations (3.99), on the planted
// outlier series of tests/fixtures/automdl (log airline model, an AO, a
// level shift and a TC planted).  Each iteration starts from the model
// estimated without outliers (set up outside the timing) and runs the
// whole search: the forward passes over 240 observations of three types
// each, a re-estimation after each pass that adds, the backward deletion
// test and the almost pass.  Nothing is printed or saved.  The target is
// under 50 ms (about 27 ms on the build machine when it was written).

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
#include "automdl/amdsvc.h"

namespace {

std::vector<double> logged() {
  std::ifstream f(std::string(HV_FIXTURES) + "/automdl/otlplant.dat");
  std::vector<double> v{0.0};
  double x = 0.0;
  while (f >> x) v.push_back(std::log(x));
  return v;
}

// The airline model estimated on the series; nobs, nres and res as the
// estimation leaves them.
void setup(const std::vector<double>& y, std::array<double, hv::PFROWS + 1>& res, int& nres,
           int& nobs) {
  hv::set_defaults();
  hv::iounit.outunt = 0;
  hv::iounit.errunt = 0;
  hv::iounit.udgunt = 0;
  hv::filpool.scrunt = 0;
  hv::Rgmdsc& m = hv::rgmdsc;
  m.sp = 12;
  m.mspbeg = {1990, 1};
  m.nspobs = static_cast<int>(y.size()) - 1;
  m.tcrate = 0.7;
  hv::clrarm();
  bool lok = true;
  hv::setarm(0, 1, 1, 0, 1, 1, lok);
  int nrxy = 0, ifrst = 0;
  hv::regvar(y.data(), m.nspobs, 0, 0, 0, nullptr, hv::Date{}, 0, 0, 0, nrxy, hv::rgmnum.begxy, ifrst,
             false, false);
  hv::rgmnum.nrxy = nrxy;
  bool lerr = true;
  hv::rgarma(true, 1500, 40, false, res.data(), nres, nobs, lerr);
}

void BM_IdotlrAllTypesAddOne(benchmark::State& state) {
  const std::vector<double> y = logged();
  std::array<double, hv::PFROWS + 1> res{};
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int nres = 0, nobs = 0;
    setup(y, res, nres, nobs);
    hv::Otlcall c;
    c.lao = c.lls = c.ltc = true;
    c.addone = true;
    c.begotl = {1990, 1};
    c.endotl = {2009, 12};
    c.mxiter = 1500;
    c.mxnlit = 40;
    c.y = y.data();
    c.nrxy = hv::rgmnum.nrxy;
    std::array<double, 4> crit{hv::DNOTST, 3.99, 3.99, 3.99};
    bool lfret = false, afcok = false;
    state.ResumeTiming();
    hv::idotlr(c, crit.data(), nobs, res.data(), nres, lfret, afcok);
    found = hv::rgmdsc.nautol;
    benchmark::DoNotOptimize(found);
  }
  state.counters["outliers"] = found;
}

}  // namespace

BENCHMARK(BM_IdotlrAllTypesAddOne)->Unit(benchmark::kMillisecond);
