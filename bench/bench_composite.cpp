// Process CPU time of a composite metafile run: 100 components (the
// ukdriverdeaths series, tessel{ mode=mult }, comptype=add) and a
// composite spec, beside the same 100 specifications without comptype
// and one more plain run, which stands for the aggregate's direct
// adjustment, and beside one plain run alone.  What the composite adds
// (the accumulation of each component, the aggregate taken over) should
// cost at most 5 % more than the plain runs; the aggregate's run (its
// direct and indirect adjustments and their comparison: the composite
// run less 100/101 of the plain runs) at most three plain runs (1/101 of
// them each), whatever the number of components.  The single plain run
// shows what a process start adds to one run.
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

constexpr int NCOMP = 100;

// A folder with the data file, the specifications and the metafile runs.
// With composite, the component spec carries comptype and the metafile
// ends with the composite spec; without, nplain plain runs.
fs::path setup(bool composite, int nplain = NCOMP) {
  std::string tmpl = (fs::temp_directory_path() / "halvo_bench_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  fs::copy_file(fs::path(HV_FIXTURES) / "series" / "ukdriverdeaths.dat", dir / "u.dat");
  std::ofstream(dir / "c.spc") << "series{ file=\"u.dat\" start=1969.1 period=12"
                               << (composite ? " comptype=add" : "") << " }\ntessel{ mode=mult }\n";
  std::ofstream(dir / "agg.spc") << "composite{ name=\"total\" }\ntessel{ mode=mult }\n";
  std::ofstream mta(dir / "runs.mta");
  const int n = composite ? NCOMP : nplain;
  for (int i = 1; i <= n; ++i) mta << "c o" << i << "\n";
  if (composite) mta << "agg oagg\n";
  return dir;
}

// Run halvo -m runs in dir with its screen discarded; its CPU seconds
// (user and system) and its exit status.
double run(const fs::path& dir, int& status) {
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
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

void timed(benchmark::State& state, bool composite, int nplain) {
  const fs::path dir = setup(composite, nplain);
  for (auto _ : state) {
    int st = 0;
    state.SetIterationTime(run(dir, st));
    if (st != 0) state.SkipWithError("unexpected exit status");
  }
  fs::remove_all(dir);
}

void BM_CompositeMetafileCpu(benchmark::State& state) { timed(state, true, 0); }
BENCHMARK(BM_CompositeMetafileCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainMetafileCpu(benchmark::State& state) { timed(state, false, NCOMP + 1); }
BENCHMARK(BM_PlainMetafileCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

// One plain run of the series: the unit of the aggregate's budget.
void BM_SinglePlainCpu(benchmark::State& state) { timed(state, false, 1); }
BENCHMARK(BM_SinglePlainCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
