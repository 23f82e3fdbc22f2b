// Process time of one whole run of the shipped airline example: halvo
// reads the specification and the series, estimates the model with
// trading day and Easter, checks the residuals, forecasts a year and
// writes its output, error, log and save files.  The figure is the
// child's own CPU time (user and system), not the wall time of the fork.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path setup() {
  std::string tmpl = (fs::temp_directory_path() / "halvo_airline_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  for (const char* f : {"airline.spc", "ukdriverdeaths.dat"})
    fs::copy_file(fs::path(HV_EXAMPLES) / f, dir / f, fs::copy_options::overwrite_existing);
  return dir;
}

// One run in dir; the child's CPU seconds, negative when it failed.  The
// child is spawned (not forked from this process, whose copy would be
// charged to it), in dir, with its screen discarded.
double run(const fs::path& dir) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  char bin[] = HV_HALVO_BIN;
  char spec[] = "airline";
  char* argv[] = {bin, spec, nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, bin, &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1.0;
  int st = 0;
  rusage ru{};
  ::wait4(pid, &st, 0, &ru);
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return -1.0;
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

void BM_AirlineRun(benchmark::State& state) {
  const fs::path dir = setup();
  for (auto _ : state) {
    const double t = run(dir);
    if (t < 0.0) {
      state.SkipWithError("halvo failed");
      break;
    }
    state.SetIterationTime(t);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_AirlineRun)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
