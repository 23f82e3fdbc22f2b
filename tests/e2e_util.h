/*
** Running the real halvo binary in a fresh temporary folder, for the
** end-to-end tests: copy fixtures in, run with arguments, read back the
** screen output, the exit status and the files written.
*/
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace hvtest {

struct RunResult {
  int status = -1;      // exit status of halvo
  std::string screen;   // what it wrote on standard output
  std::string errout;   // what it wrote on standard error
};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "halvoXXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* d = ::mkdtemp(buf.data());
    path_ = d ? d : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (path_.empty()) return;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::remove(path_.string() + ".screen", ec);
    std::filesystem::remove(path_.string() + ".stderr", ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

  // Copy a file of tests/fixtures/ in, under its own name or `as`.
  void fixture(const std::string& name, const std::string& as = "") const {
    std::filesystem::copy_file(std::filesystem::path(HV_FIXTURES) / name,
                               path_ / (as.empty() ? name : as),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Write a file of the given text.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream f(path_ / name, std::ios::binary);
    f << text;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  std::string read(const std::string& name) const { return slurp(path_ / name); }

  // Run halvo with the arguments in this folder; its standard output goes
  // to `screen_to` when given (a device such as /dev/full), else it is
  // captured.  `child`, when given, runs in the child just before halvo
  // starts (to set a limit or close a descriptor).  A run whose standard
  // error reports a sanitizer's runtime error fails the test, whatever its
  // status.
  RunResult run(const std::vector<std::string>& args, const std::string& screen_to = "",
                const std::function<void()>& child = {}) const {
    RunResult r;
    // The captures live beside the folder, not in it, so that the folder
    // holds only what halvo wrote.
    const std::string scr = path_.string() + ".screen";
    const std::string err = path_.string() + ".stderr";
    std::string out = screen_to.empty() ? scr : screen_to;
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(path_.c_str()) != 0) ::_exit(127);
      std::FILE* f = std::freopen(out.c_str(), "w", stdout);
      if (!f) ::_exit(127);
      if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
      std::vector<char*> argv;
      std::string bin = HV_HALVO_BIN;
      argv.push_back(bin.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      if (child) child();
      ::execv(bin.c_str(), argv.data());
      ::_exit(127);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.screen = screen_to.empty() ? slurp(scr) : std::string();
    r.errout = slurp(err);
    EXPECT_EQ(r.errout.find("runtime error"), std::string::npos) << r.errout;
    EXPECT_TRUE(WIFEXITED(st)) << "halvo ended by signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0)
                               << "\n" << r.errout;
    // The sanitizers' reports reach the test's own output too.
    if (!r.errout.empty()) std::fputs(r.errout.c_str(), stderr);
    return r;
  }

 private:
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path path_;
};

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

// The tab-separated fields of the lines of a save file after the first skip.
inline std::vector<std::vector<std::string>> fields(const std::string& text, int skip) {
  std::vector<std::vector<std::string>> rows;
  int n = 0;
  for (const std::string& l : lines(text)) {
    if (++n <= skip) continue;
    std::vector<std::string> f;
    std::istringstream s(l);
    for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
    rows.push_back(f);
  }
  return rows;
}

// The values of a series save file: the number after the date of each
// line below the heading and dash lines.
inline std::vector<double> values(const std::string& text) {
  std::vector<double> v;
  for (const std::vector<std::string>& f : fields(text, 2))
    if (f.size() >= 2) v.push_back(std::stod(f[1]));
  return v;
}

}  // namespace hvtest
