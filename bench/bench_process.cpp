// The cost of one whole halvo process beside the cost of a process that
// does nothing (/bin/true, the floor): halvo -v on a series-only
// specification (start, reading, input checks, exit) and the shipped
// airline example (the whole analysis with its files).  Each iteration
// runs the floor and the command in turn, so that the ratio holds when the
// shared machine's speed drifts; the counters give the medians of the wall
// time from spawn to reaping and of the child's own CPU time (user and
// system, which leaves out the waits of the file system on this shared
// machine), the ratios of the medians, and each run's minor page faults
// (getrusage of the child, which do not vary with the machine's load).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path setup() {
  std::string tmpl = (fs::temp_directory_path() / "halvo_process_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  fs::path dir = ::mkdtemp(buf.data());
  for (const char* f : {"airline.spc", "ukdriverdeaths.dat"})
    fs::copy_file(fs::path(HV_EXAMPLES) / f, dir / f, fs::copy_options::overwrite_existing);
  std::ofstream(dir / "sonly.spc")
      << "series{ title = \"UK driver deaths\" start = 1969.1 period = 12\n"
         "  file = \"ukdriverdeaths.dat\" }\n";
  return dir;
}

struct Child {
  double wall = -1.0;  // seconds from spawn to reaping; negative when it failed
  double cpu = 0.0;    // its own CPU seconds, user and system
  long minflt = 0;     // its minor page faults
};

// One run of argv in dir with its screen discarded.
Child spawn(const fs::path& dir, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  timespec t0{}, t1{};
  ::clock_gettime(CLOCK_MONOTONIC, &t0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  Child c;
  if (rc != 0) return c;
  int st = 0;
  rusage ru{};
  ::wait4(pid, &st, 0, &ru);
  ::clock_gettime(CLOCK_MONOTONIC, &t1);
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return c;
  c.wall = static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
  c.minflt = ru.ru_minflt;
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  c.cpu = sec(ru.ru_utime) + sec(ru.ru_stime);
  return c;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The floor and the command in turn; the command's time is the iteration's.
void measure(benchmark::State& state, const std::vector<std::string>& cmd) {
  const fs::path dir = setup();
  const std::vector<std::string> floor = {"/bin/true"};
  std::vector<double> tf, tc, cf, cc, ff, fc;
  for (int i = 0; i < 3; ++i) {  // warm the page cache and the outputs
    spawn(dir, floor);
    spawn(dir, cmd);
  }
  for (auto _ : state) {
    const Child f = spawn(dir, floor);
    const Child c = spawn(dir, cmd);
    if (f.wall < 0.0 || c.wall < 0.0) {
      state.SkipWithError("a run failed");
      break;
    }
    tf.push_back(f.wall);
    tc.push_back(c.wall);
    cf.push_back(f.cpu);
    cc.push_back(c.cpu);
    ff.push_back(static_cast<double>(f.minflt));
    fc.push_back(static_cast<double>(c.minflt));
    state.SetIterationTime(c.wall);
  }
  const double mf = median(tf), mc = median(tc), pf = median(cf), pc = median(cc);
  state.counters["floor_ms"] = 1e3 * mf;
  state.counters["median_ms"] = 1e3 * mc;
  state.counters["ratio"] = mf > 0.0 ? mc / mf : 0.0;
  state.counters["floor_cpu_ms"] = 1e3 * pf;
  state.counters["cpu_ms"] = 1e3 * pc;
  state.counters["cpu_ratio"] = pf > 0.0 ? pc / pf : 0.0;
  state.counters["floor_minflt"] = median(ff);
  state.counters["minflt"] = median(fc);
  fs::remove_all(dir);
}

void BM_ProcessFloor(benchmark::State& state) { measure(state, {"/bin/true"}); }
BENCHMARK(BM_ProcessFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ProcessVerifySeries(benchmark::State& state) { measure(state, {HV_HALVO_BIN, "sonly", "-v"}); }
BENCHMARK(BM_ProcessVerifySeries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ProcessAirline(benchmark::State& state) { measure(state, {HV_HALVO_BIN, "airline"}); }
BENCHMARK(BM_ProcessAirline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
