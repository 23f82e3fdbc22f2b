// The cost of the model-based method's finite-sample diagnostics by the
// length of the series.
// - BM_Finite: halvo on a simulated log airline series ((1 - B)(1 - B^12)
//   log y = (1 - 0.4 B)(1 - 0.6 B^12) a, SD(a) 0.03, the same values at
//   every run) of 120, 240, 480 and 960 monthly values with vorne{
//   finite=yes }, each beside the same specification without finite.
//   Counters: the child's CPU time (user and system) with and without
//   finite, their ratio, and the child's peak resident memory (MB) with and
//   without (getrusage of the child).  A whole run takes at most 85 years
//   with its forecasts, so no monthly run reaches the module's 1,560
//   values.
// - BM_FiniteChain: the diagnostics' computation itself (matrices,
//   estimators, moment statistics, revision study) in this process on a
//   monthly airline-type decomposition of 480, 960 and 1,560 values, with
//   the process's peak resident memory (MB) after it.
// Targets on the development machine: 960 values within 1 s and within 20
// times the run without finite; growth exponent at most 2 from 480 to
// 1,560 values; at most 64 MB at 1,560 values.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vorne/fsdmat.h"
#include "vorne/fsdgrw.h"
#include "vorne/fsdmom.h"

namespace {

namespace fs = std::filesystem;

// The simulated series of n values (a burn-in of five years dropped).
std::vector<double> airline(int n) {
  unsigned long long r = 20240101ULL;
  auto uniform = [&r] {
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    return (static_cast<double>(r >> 11) + 0.5) / 9007199254740992.0;
  };
  const int m = n + 60;
  std::vector<double> a(static_cast<std::size_t>(m)), x(a);
  const double pi = std::acos(-1.0);
  for (double& v : a) v = 0.03 * std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * pi * uniform());
  auto at = [](const std::vector<double>& v, int t) { return t >= 0 ? v[static_cast<std::size_t>(t)] : 0.0; };
  for (int t = 0; t < m; ++t) {
    const double w = at(a, t) - 0.4 * at(a, t - 1) - 0.6 * at(a, t - 12) + 0.24 * at(a, t - 13);
    x[static_cast<std::size_t>(t)] = w + at(x, t - 1) + at(x, t - 12) - at(x, t - 13);
  }
  std::vector<double> y;
  for (int t = 60; t < m; ++t) y.push_back(std::exp(4.6 + 0.002 * (t - 60) + x[static_cast<std::size_t>(t)]));
  return y;
}

fs::path setup(int n) {
  std::string tmpl = (fs::temp_directory_path() / "halvo_finite_XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const fs::path dir = ::mkdtemp(buf.data());
  std::ofstream d(dir / "s.dat");
  char line[64];
  for (double v : airline(n)) {
    std::snprintf(line, sizeof line, "%.4f\n", v);
    d << line;
  }
  const std::string head =
      "series{ start=1900.1 period=12 file=\"s.dat\" }\ntransform{ function=log }\n"
      "arima{ model=(0 1 1)(0 1 1) }\n";
  std::ofstream(dir / "fin.spc") << head << "vorne{ finite=yes }\n";
  std::ofstream(dir / "plain.spc") << head << "vorne{ }\n";
  return dir;
}

struct Child {
  bool ok = false;
  double cpu = 0.0;   // CPU seconds, user and system
  double peak = 0.0;  // peak resident memory, MB
};

Child spawn(const fs::path& dir, const char* spec) {
  std::string bin = HV_HALVO_BIN, arg = spec;
  char* argv[] = {bin.data(), arg.data(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  Child c;
  if (rc != 0) return c;
  int st = 0;
  rusage ru{};
  ::wait4(pid, &st, 0, &ru);
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  c.ok = WIFEXITED(st) && WEXITSTATUS(st) == 0;
  c.cpu = sec(ru.ru_utime) + sec(ru.ru_stime);
  c.peak = static_cast<double>(ru.ru_maxrss) / 1024.0;
  return c;
}

void BM_Finite(benchmark::State& state) {
  const fs::path dir = setup(static_cast<int>(state.range(0)));
  Child f, p;
  for (auto _ : state) {
    f = spawn(dir, "fin");
    p = spawn(dir, "plain");
    if (!f.ok || !p.ok) {
      state.SkipWithError("halvo failed");
      break;
    }
    state.SetIterationTime(f.cpu);
  }
  state.counters["cpu_ms"] = 1e3 * f.cpu;
  state.counters["plain_cpu_ms"] = 1e3 * p.cpu;
  state.counters["ratio"] = p.cpu > 0.0 ? f.cpu / p.cpu : 0.0;
  state.counters["peak_MB"] = f.peak;
  state.counters["plain_peak_MB"] = p.peak;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_Finite)->Arg(120)->Arg(240)->Arg(480)->Arg(960)->UseManualTime()->Unit(
    benchmark::kMillisecond)->Iterations(1);

// A monthly airline-type decomposition: seasonal sum with an MA of degree
// 11, trend (1 - B)^2 with an MA of degree 2, white-noise irregular.
hv::Fsdmdl monthly() {
  hv::Fsdmdl m;
  m.dels = std::vector<double>(13, 1.0);
  m.dels[0] = 0.0;
  m.sea.ma = {0, 1, 0.93, 0.84, 0.74, 0.63, 0.51, 0.39, 0.27, 0.15, 0.04, -0.06, -0.15};
  m.sea.var = 0.012;
  m.deln = {0, 1, -2, 1};
  m.trn.ma = {0, 1, 0.08, -0.92};
  m.trn.var = 0.045;
  m.vi = 0.31;
  return m;
}

void BM_FiniteChain(benchmark::State& state) {
  using namespace hv;
  const int n = static_cast<int>(state.range(0)), s = 12, ds = 11, dn = 2;
  const Fsdmdl mdl = monthly();
  std::vector<double> y(1, 0.0);
  for (double v : airline(n)) y.push_back(std::log(v));
  Fsdmat& m = fsdmat();
  for (auto _ : state) {
    fsdcov(ds, dn, n, mdl.dels.data(), mdl.deln.data(), m.dif);
    fsdsig(n, ds, dn, s, true, true, Fsdwant{false, false, false, false, false}, mdl, m.dif, m.cov);
    fsderr(n, ds, dn, true, y.data(), mdl, m.dif, m.cov, m.est, m.ers, m.ert);
    moment_tests(n, ds, dn, s, 1.0, 0.03, y.data(), mdl, m.dif, m.cov, m.est);
    Fsdrev rev{};
    rev[1] = erat(m.ers, n, n);
    rev[2] = erat(m.ert, n, n);
    Fsdgrw g;
    dgcalc(n, ds, dn, s, 12, mdl, m, Fsdlag{}, 0.03, g);
    fsdrun(ds, dn, n, s, true, mdl, rev);
    benchmark::DoNotOptimize(rev.data());
  }
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FiniteChain)->Arg(480)->Arg(960)->Arg(1560)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
