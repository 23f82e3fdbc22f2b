// Process time of one whole run of the automdl procedure with the outlier
// search of all types on the 240-value planted series of
// tests/fixtures/automdl (log airline, an AO, a level shift and a TC
// planted): the default model with its outliers, the identification of
// the differencing and ARMA orders, the outliers of the identified model,
// the final checks, the reports and the adjustment.  The figure is the
// child's own CPU time (user and system), not the wall time of the
// fork; the target is under 0.5 s.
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
  std::string tmpl = (fs::temp_directory_path() / "halvo_automd_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  fs::copy_file(fs::path(HV_FIXTURES) / "automdl" / "otlplant.dat", dir / "p.dat",
                fs::copy_options::overwrite_existing);
  std::FILE* f = std::fopen((dir / "automd.spc").c_str(), "w");
  if (f != nullptr) {
    std::fputs("series{ title=\"planted\" file=\"p.dat\" start=1990.1 period=12 }\n"
               "transform{ function=log }\nautomdl{ }\noutlier{ types=all }\ntessel{ }\n",
               f);
    std::fclose(f);
  }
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
  char spec[] = "automd";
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

void BM_AutomdRun(benchmark::State& state) {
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
BENCHMARK(BM_AutomdRun)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
