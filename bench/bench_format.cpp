// Speed of the format engine: one million records of a typical table line,
// "(1x,i4,2x,f12.3,e16.7)", formatted into the reused record buffer, and written to
// a file through a unit (each run of those is the whole million); a
// hundred thousand year rows of a monthly table; and two thousand spectrum
// charts drawn and written to a file.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "output/chart.h"
#include "platform/fmtio.h"
#include "platform/units.h"

namespace {

constexpr int NREC = 1000000;

void BM_FormatIntoString(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t total = 0;
    for (int n = 0; n < NREC; ++n) {
      int i = n % 10000;
      double x = n * 0.37 - 1000.0;
      double y = n * 1.0e-3 + 0.5;
      // The lookup of the template is part of every write, as at a call site.
      hv::FmtItems<3> items;
      items.integer(i);
      items.real(x);
      items.real(y);
      int st = 0;
      const std::string& out = hv::fmtrecs("(1x,i4,2x,f12.3,e16.7)", items, st);
      total += out.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * NREC);
}
BENCHMARK(BM_FormatIntoString)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteToUnit(benchmark::State& state) {
  const char* name = "bench_format_records.txt";
  constexpr int unit = 41;
  for (auto _ : state) {
    if (hv::uopen(unit, name, "unknown") != hv::FMT_OK) {
      state.SkipWithError("cannot open the file");
      return;
    }
    for (int n = 0; n < NREC; ++n) {
      int i = n % 10000;
      double x = n * 0.37 - 1000.0;
      double y = n * 1.0e-3 + 0.5;
      hv::wrtfmt(unit, "(1x,i4,2x,f12.3,e16.7)", i, x, y);
    }
    hv::uclose(unit);
  }
  std::remove(name);
  state.SetItemsProcessed(state.iterations() * NREC);
}
BENCHMARK(BM_WriteToUnit)->Unit(benchmark::kMillisecond)->Iterations(3);

// A year row of a monthly table as the table printer writes it: the year,
// twelve values and their total through a template built at run time (the
// number width filled in), one record per row.  The values go in as one
// run of items, as the printer passes them.
void BM_TableRows(benchmark::State& state) {
  const std::string tmpl = "(2x,i4,4x,12(1x,f10.1),4x,f12.1)";
  double v[13];
  for (auto _ : state) {
    std::size_t total = 0;
    for (int n = 0; n < NREC / 10; ++n) {
      hv::FmtItems<14> items;
      items.integer(1950 + n % 60);
      for (int k = 0; k < 13; ++k) v[k] = (n % 977) * 12.3456 + k * 101.7 - 500.0;
      items.reals(v, 13);  // the values one run, as the printer passes them
      int st = 0;
      const std::string& out = hv::fmtrecs(tmpl, items, st);
      total += out.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * NREC / 10);
}
BENCHMARK(BM_TableRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A spectrum chart as the spectral diagnostics draw it: 61 points, ten
// frequencies a seasonal step, the seasonal and trading-day columns,
// written to a file through a unit.
void BM_SpectrumCharts(benchmark::State& state) {
  const char* name = "bench_format_charts.txt";
  constexpr int unit = 42;
  double s[62];
  for (int k = 1; k <= 61; ++k) s[k] = -40.0 + (k * 37 % 23) * 0.7;
  const std::array<std::string, 2> title{std::string("Spectrum of the residuals"), std::string()};
  const std::array<int, 2> tlen{25, 0};
  for (auto _ : state) {
    if (hv::uopen(unit, name, "unknown") != hv::FMT_OK) {
      state.SkipWithError("cannot open the file");
      return;
    }
    hv::iounit.outunt = unit;
    for (int n = 0; n < 2000; ++n) {
      s[1 + n % 61] += 0.001;
      hv::pltscl(1, 61, 0, s, s, 61, 10, 0);
      hv::pltdrv(title, tlen, n % 2 == 0 ? 20 : 21, 1, 10);
    }
    hv::uclose(unit);
  }
  std::remove(name);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SpectrumCharts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The compile of templates met for the first time, as a run meets each
// of its call sites' templates once: 20,000 distinct texts a run of the
// benchmark (a number in a literal makes each new), of the shapes a
// report writes (literals with and without a doubled quote, groups with
// and without repeats, positions, the numeric and text descriptors).
// Compiled programs are never freed, so the runs are few.
void BM_CompileTemplates(benchmark::State& state) {
  constexpr int NTMPL = 20000;
  static const char* const shapes[] = {
      "(' Table %d',i4,': ',a,t40,'Page',i4)",
      "(2x,i4,4x,6(1x,f8.1):,/,10x,6(1x,f8.1),4x,f10.1) %d",
      "(/,' It''s row %d',i4,2x,a,3x,'Mean- ',f10.2)",
      "(1x,a5,4x,12(1x,a8),'%d')",
      "(sp,a,e22.15,a,e22.15,2x,'%d')",
      "(' ',a,t26,':',f10.4,t40,a,7H(%05d))",
  };
  constexpr int NSHAPE = sizeof shapes / sizeof shapes[0];
  static int run = 0;
  std::vector<std::string> texts(NTMPL);
  for (auto _ : state) {
    state.PauseTiming();
    ++run;
    char buf[128];
    for (int n = 0; n < NTMPL; ++n) {
      std::snprintf(buf, sizeof buf, shapes[n % NSHAPE], (run * NTMPL + n) % 100000);
      texts[static_cast<std::size_t>(n)] = buf;
    }
    state.ResumeTiming();
    std::size_t ok = 0;
    for (const std::string& t : texts) ok += hv::fmtvalid(t) ? 1 : 0;  // compiles t
    benchmark::DoNotOptimize(ok);
    if (ok != NTMPL) state.SkipWithError("a template did not compile");
  }
  state.SetItemsProcessed(state.iterations() * NTMPL);
}
BENCHMARK(BM_CompileTemplates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
