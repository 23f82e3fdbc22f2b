// Timing of a revision history: ukdriverdeaths with the airline model and
// trading day, the moving-average adjustment and a history of the
// adjusted series, the likelihoods and the forecasts (96 end points),
// beside the plain run of the same specification.  The history should
// stay under half a second, each end point no dearer than the plain run.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const SPEC =
    "series{ start=1969.1 period=12 file=\"u.dat\" }\n"
    "transform{ function=log }\n"
    "regression{ variables=td }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n"
    "tessel{ }\n";

// A folder with the series, the history specification h.spc and the
// plain one p.spc.
fs::path setup() {
  std::string tmpl = (fs::temp_directory_path() / "halvo_bench_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  fs::copy_file(fs::path(HV_FIXTURES) / "series" / "ukdriverdeaths.dat", dir / "u.dat");
  std::ofstream(dir / "h.spc") << SPEC << "history{ estimates=(sadj aic fcst) }\n";
  std::ofstream(dir / "p.spc") << SPEC;
  return dir;
}

// Run halvo on specification base in dir with its screen discarded; its
// exit status.
int run(const fs::path& dir, const char* base) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
    ::execl(HV_HALVO_BIN, HV_HALVO_BIN, base, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void BM_HistoryOfAirlineWithTd(benchmark::State& state) {
  const fs::path dir = setup();
  for (auto _ : state) {
    if (run(dir, "h") != 0) state.SkipWithError("the history run failed");
  }
  // 1977.Jan to 1984.Dec: 96 end points.
  state.counters["endpoints"] = 96;
  fs::remove_all(dir);
}
BENCHMARK(BM_HistoryOfAirlineWithTd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainRunOfAirlineWithTd(benchmark::State& state) {
  const fs::path dir = setup();
  for (auto _ : state) {
    if (run(dir, "p") != 0) state.SkipWithError("the plain run failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlainRunOfAirlineWithTd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
