// Timing of a metafile run of 1,000 specifications whose outputs already
// exist (a production re-run), beside the same run into fresh outputs.  A
// re-run replaces each old output by a new file rather than cutting it in
// place, so the two should cost about the same; wall time is what counts
// here, since cutting a file makes the file system flush it.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int NSPEC = 1000;

const char* const SPEC =
    "series{ title = \"x\" start = 1990.1 period = 12\n"
    "  data = (100 101 102 103 104 105 106 107 108 109 110 111\n"
    "          100 101 102 103 104 105 106 107 108 109 110 111\n"
    "          100 101 102 103 104 105 106 107 108 109 110 111) }\n";

// A folder holding the specification and the metafile of NSPEC entries,
// each with an output base of its own.
fs::path setup() {
  std::string tmpl = (fs::temp_directory_path() / "halvo_bench_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  std::ofstream(dir / "s.spc") << SPEC;
  std::ofstream mta(dir / "runs.mta");
  for (int i = 1; i <= NSPEC; ++i) mta << "s o" << i << "\n";
  return dir;
}

// Run halvo -m runs in dir with its screen discarded; its exit status.
int run(const fs::path& dir) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
    ::execl(HV_HALVO_BIN, HV_HALVO_BIN, "-m", "runs", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void remove_outputs(const fs::path& dir) {
  for (int i = 1; i <= NSPEC; ++i)
    for (const char* ext : {".out", ".err"}) fs::remove(dir / ("o" + std::to_string(i) + ext));
}

void BM_MetafileRerunOverExistingOutputs(benchmark::State& state) {
  const fs::path dir = setup();
  if (run(dir) != 0) state.SkipWithError("the first run failed");
  for (auto _ : state) {
    if (run(dir) != 0) state.SkipWithError("a re-run failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_MetafileRerunOverExistingOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetafileRunIntoFreshOutputs(benchmark::State& state) {
  const fs::path dir = setup();
  for (auto _ : state) {
    state.PauseTiming();
    remove_outputs(dir);
    state.ResumeTiming();
    if (run(dir) != 0) state.SkipWithError("a run failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_MetafileRunIntoFreshOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
