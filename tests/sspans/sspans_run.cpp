// The test-only path of the sliding spans (see sspans_run.h).
#include "sspans_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/runrec.h"
#include "platform/process.h"
#include "run/aaamain.h"
#include "run/stages.h"

namespace sspt {

namespace {
std::string slurp(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
// What the run leaves in run control, read back by the tests from
// state.txt of the run's folder.
void dump_state() {
  std::FILE* f = std::fopen("state.txt", "w");
  if (!f) return;
  std::fprintf(f, "auxpas %d\nsspst %d\n", hv::runctl.auxpas ? 1 : 0, hv::runctl.sspst);
  std::fclose(f);
}

}  // namespace

hvtest::RunResult run(const hvtest::TempDir& dir, const std::vector<std::string>& args) {
  hvtest::RunResult r;
  const std::string scr = dir.path().string() + ".screen";
  const std::string err = dir.path().string() + ".stderr";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    if (!std::freopen(scr.c_str(), "w", stdout)) ::_exit(127);
    if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
    std::vector<std::string> copy = args;
    copy.insert(copy.begin(), "halvo");
    std::vector<const char*> argv;
    for (auto& a : copy) argv.push_back(a.c_str());
    hv::set_args(static_cast<int>(argv.size()), argv.data());
    // The program's stop runs the one or the other (the full exit in the
    // sanitizer builds).
    std::atexit(dump_state);
    std::at_quick_exit(dump_state);
    hv::aaamain();
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.screen = slurp(scr);
  r.errout = slurp(err);
  EXPECT_EQ(r.errout.find("runtime error"), std::string::npos) << r.errout;
  EXPECT_TRUE(WIFEXITED(st)) << "the run ended by signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  return r;
}

}  // namespace sspt
