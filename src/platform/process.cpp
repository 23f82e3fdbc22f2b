/*
** Process services: standard descriptors, command line, clock, CPU time
** and the stop.
*/
#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/units.h"

// The sanitizers' leak check runs among the exit handlers: their builds
// keep the full exit.
#if defined(__SANITIZE_ADDRESS__)
#define HV_EXIT_RUNS_DESTRUCTORS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define HV_EXIT_RUNS_DESTRUCTORS 1
#endif
#endif
#ifndef HV_EXIT_RUNS_DESTRUCTORS
#define HV_EXIT_RUNS_DESTRUCTORS 0
#endif

namespace hv {

namespace {
std::vector<std::string>& args() {
  static std::vector<std::string> a;
  return a;
}
}  // namespace

void stdopn() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd, the ones below it being open.
    const int got = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got == fd) continue;
    if (got >= 0 && ::dup2(got, fd) == fd) {
      ::close(got);
      continue;
    }
    ::_exit(1);
  }
}

void set_args(int argc, const char* const* argv) {
  args().clear();
  for (int i = 1; i < argc; ++i) args().emplace_back(argv[i] ? argv[i] : "");
}

void set_args(int argc, char** argv) { set_args(argc, const_cast<const char* const*>(argv)); }

std::string getarg(int i) {
  if (i < 1 || i > static_cast<int>(args().size())) return std::string();
  return args()[static_cast<std::size_t>(i - 1)];
}

int argcount() { return static_cast<int>(args().size()); }

std::string datetime24() {
  std::time_t now = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&now, &tmv);
  char buf[32];
  // Weekday, month, day, time and year in 24 characters; the day keeps two
  // digits so that the layout never shifts.
  std::size_t n = std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &tmv);
  std::string s(buf, n);
  s.resize(24, ' ');
  return s;
}

double cpusec() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

[[noreturn]] void stopprog(int status) {
  // A run whose screen, log or any other file did not take all that was
  // written to it has not succeeded, whatever it found.
  // Closing every unit gives each output written to a temporary its name.
  if (uclose_all() != FMT_OK || uwfail()) {
    if (uflush(SCREEN_UNIT) != FMT_OK)
      std::fputs("halvo: the screen output could not be written completely\n", stderr);
    status = 1;
  }
#if HV_EXIT_RUNS_DESTRUCTORS
  std::exit(status);
#else
  // Nothing the program keeps needs its destructor at the end: every file
  // was closed above and the streams are flushed here.  Leaving the static
  // records' destructors out spares the stop the pages of every record a
  // run never used.  Handlers registered with at_quick_exit still run.
  std::fflush(nullptr);
  std::quick_exit(status);
#endif
}

}  // namespace hv
