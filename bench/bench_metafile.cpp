// The cost of one specification inside a metafile run: 1,000 entries of
// the shipped airline example (trading day, Easter, checks, forecasts,
// spectra and every file), 1,000 and 10,000 entries of a plain airline
// model of the same logged series (no regressors, checks or forecasts),
// each entry with outputs of its own.  The figure is the child's CPU time
// (user and system) divided by the number of entries; a 10,000-entry run
// should cost each specification what a 1,000-entry run does.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const PLAIN =
    "series{ title = \"UK driver deaths\" start = 1969.1 period = 12\n"
    "  file = \"ukdriverdeaths.dat\" }\n"
    "transform{ function = log }\n"
    "arima{ model = (0 1 1)(0 1 1) }\n"
    "estimate{ }\n";

fs::path setup(const char* spec, int n) {
  std::string tmpl = (fs::temp_directory_path() / "halvo_meta_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  for (const char* f : {"airline.spc", "ukdriverdeaths.dat"})
    fs::copy_file(fs::path(HV_EXAMPLES) / f, dir / f, fs::copy_options::overwrite_existing);
  std::ofstream(dir / "plain.spc") << PLAIN;
  std::ofstream mta(dir / "runs.mta");
  for (int i = 1; i <= n; ++i) mta << spec << " o" << i << "\n";
  return dir;
}

// halvo -m runs in dir with its screen discarded: its CPU seconds, negative
// when it failed.
double run(const fs::path& dir) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
    ::execl(HV_HALVO_BIN, HV_HALVO_BIN, "-m", "runs", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int st = 0;
  rusage ru{};
  ::wait4(pid, &st, 0, &ru);
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return -1.0;
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

void metafile(benchmark::State& state, const char* spec) {
  const int n = static_cast<int>(state.range(0));
  const fs::path dir = setup(spec, n);
  double total = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const double t = run(dir);
    if (t < 0.0) {
      state.SkipWithError("halvo failed");
      break;
    }
    state.SetIterationTime(t);
    total += t;
    ++runs;
  }
  if (runs > 0) state.counters["ms_per_spec"] = 1e3 * total / (runs * static_cast<double>(n));
  fs::remove_all(dir);
}

void BM_MetafileAirlineExample(benchmark::State& state) { metafile(state, "airline"); }
BENCHMARK(BM_MetafileAirlineExample)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafilePlainAirline(benchmark::State& state) { metafile(state, "plain"); }
BENCHMARK(BM_MetafilePlainAirline)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
