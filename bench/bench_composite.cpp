// Process CPU time of a composite metafile run: 100 components (the
// ukdriverdeaths series, tessel{ mode=mult }, comptype=add) and a
// composite spec, beside the same 100 specifications without comptype
// and one more plain run, which stands for the aggregate's direct
// adjustment.  What the composite adds (the accumulation of each
// component, the aggregate taken over) should cost at most 5 % more.
// Until the indirect adjustment is built the composite run ends with its
// refusal after the direct adjustment (status 1), which is the part timed.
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
// ends with the composite spec; without, 101 plain runs.
fs::path setup(bool composite) {
  std::string tmpl = (fs::temp_directory_path() / "halvo_bench_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  fs::copy_file(fs::path(HV_FIXTURES) / "series" / "ukdriverdeaths.dat", dir / "u.dat");
  std::ofstream(dir / "c.spc") << "series{ file=\"u.dat\" start=1969.1 period=12"
                               << (composite ? " comptype=add" : "") << " }\ntessel{ mode=mult }\n";
  std::ofstream(dir / "agg.spc") << "composite{ name=\"total\" }\ntessel{ mode=mult }\n";
  std::ofstream mta(dir / "runs.mta");
  for (int i = 1; i <= NCOMP; ++i) mta << "c o" << i << "\n";
  mta << (composite ? "agg oagg" : "c o0") << "\n";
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

void timed(benchmark::State& state, bool composite) {
  const fs::path dir = setup(composite);
  // The composite run refuses the indirect adjustment (status 1) until it
  // is built; the plain runs complete.
  const int want = composite ? 1 : 0;
  for (auto _ : state) {
    int st = 0;
    state.SetIterationTime(run(dir, st));
    if (st != want) state.SkipWithError("unexpected exit status");
  }
  fs::remove_all(dir);
}

void BM_CompositeMetafileCpu(benchmark::State& state) { timed(state, true); }
BENCHMARK(BM_CompositeMetafileCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainMetafileCpu(benchmark::State& state) { timed(state, false); }
BENCHMARK(BM_PlainMetafileCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
