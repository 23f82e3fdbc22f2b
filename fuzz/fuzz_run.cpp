// Fuzz target for the whole run of a specification: the input is written
// as fz.spc in a work folder beside the shipped series and the data files
// of the test fixtures, and run in-process by the run loop, one entry as a
// metafile would run it (the records keep what the entry before left, as
// in a metafile).  So the model, the adjustments and the diagnostics are
// fuzzed, not only the readers.  No input may crash, hang or write outside
// a buffer.  The seeds are the fixtures' specifications (.ci/run).
//
// An input of several specifications, each begun by a line "#next" (a
// comment to the reader), is a metafile of its own: the parts are written
// as fz1.spc, fz2.spc ... and run as the entries of fzm.mta by a fresh
// program run, so that a composite and its components make one input.
//
// The work of one input is bounded here, not by the program's limits:
// the input is first checked as -v checks it, and one that would run a
// long series, more iterations than the estimation's defaults allow, or an
// outlier search with a low critical value (an outlier at nearly every
// date, each one a new fit) is not run further; the check is cheap, the
// run of such an input would only count as a hang.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "run/aaamain.h"
#include "run/runloop.h"
#include "specparts.h"

namespace {

namespace fs = std::filesystem;

fs::path& workdir() {
  static fs::path p;
  return p;
}

// Every data file the fixtures' specifications name: the files of the
// fixture folders and of examples/, other than specifications and
// metafiles, flattened into the work folder (the first of a name wins).
void copy_data() {
  const fs::path src = HV_SOURCE_DIR;
  std::error_code ec;
  auto take = [&](const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext == ".spc" || ext == ".mta" || ext == ".py" || ext == ".md") continue;
      fs::copy_file(e.path(), workdir() / e.path().filename(), fs::copy_options::skip_existing, ec);
    }
  };
  take(src / "examples");
  for (const auto& d : fs::directory_iterator(src / "tests" / "fixtures", ec))
    if (d.is_directory()) take(d.path());
}

// A fresh program run: the run records at their start values.
void fresh() {
  hv::inirun();
  hv::pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
}

bool setup() {
  char tmpl[] = "/tmp/fuzz_run_XXXXXX";
  if (!::mkdtemp(tmpl)) std::abort();
  workdir() = tmpl;
  copy_data();
  if (::chdir(tmpl) != 0) std::abort();
  // The screen goes nowhere; libFuzzer reports on standard error.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(workdir(), ec);
  });
  fresh();
  return true;
}

// The bounds of one input's work (see the file head).
constexpr int MAXOBS = 240;      // observations of the series span
constexpr double MINCRIT = 2.5;  // a critical value of the outlier search given

void write(const std::string& name, const std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// One entry run by the run loop as the command line "fz" (or "-m fzm")
// would run it, with the composite switches of a fresh run.
void loop(const std::string& name, bool meta, bool check) {
  hv::Xopts xo;
  xo.datfil.assign(hv::PFILNM, ' ');
  xo.gdir.assign(hv::PFILNM, ' ');
  xo.lmeta = meta;
  xo.lchkin = check;
  hv::fnames.specnm = name;
  hv::fnames.outnm = name;
  hv::runctl.errflg = false;
  hv::runctl.quiet = true;
  hv::runlst.cmpsrd = false;
  hv::runlst.cmpind = true;
  hv::specloop(xo);
}

// The input check of one specification, written as fz.spc, and whether
// what it read stays within the bounds.  The composite state the check
// may touch is given back, so that the run that follows starts from what
// the entry before left.
bool within_bounds() {
  const hv::Cmpst keep = hv::cmpst;
  loop("fz", false, true);
  hv::cmpst = keep;
  if (hv::rgmdsc.nspobs > MAXOBS) return false;
  if (hv::estopt.maxitr > hv::Estopt{}.maxitr || hv::estopt.mxnlit > hv::Estopt{}.mxnlit) return false;
  if (hv::vornopt.maxit != hv::NOTSET && hv::vornopt.maxit > 100) return false;
  for (std::size_t i = 1; i <= 3; ++i) {
    const double c = hv::otlrea.critical[i];
    if (c != hv::DNOTST && c < MINCRIT) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = setup();
  (void)once;
  const std::vector<std::string> specs =
      fuzzin::specparts(std::string(reinterpret_cast<const char*>(data), size));
  for (const std::string& s : specs) {
    write("fz.spc", s);
    if (!within_bounds()) return 0;
  }
  if (specs.size() == 1) {
    // One specification, as the run loop takes a metafile entry.
    loop("fz", false, false);
    return 0;
  }
  // Several: a metafile of their own, run from a fresh start; the next
  // input starts fresh too (no entry follows a composite).
  std::string mta;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const std::string name = "fz" + std::to_string(i + 1);
    write(name + ".spc", specs[i]);
    mta += name + " " + name + "\n";
  }
  write("fzm.mta", mta);
  fresh();
  loop("fzm", true, false);
  fresh();
  return 0;
}
