// Fuzz target for the whole run of a specification: the input is written
// as fz.spc in a work folder beside the shipped series and the data files
// of the test fixtures, and run in-process by the run loop, one entry as a
// metafile would run it (the records keep what the entry before left, as
// in a metafile).  So the model, the adjustments and the diagnostics are
// fuzzed, not only the readers.  No input may crash, hang or write outside
// a buffer.  The seeds are the fixtures' specifications (.ci/run).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/runrec.h"
#include "hvlimits.h"
#include "run/aaamain.h"
#include "run/runloop.h"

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
  hv::inirun();
  hv::pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = setup();
  (void)once;
  std::FILE* f = std::fopen("fz.spc", "wb");
  if (!f) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  // One specification, as the run loop takes a metafile entry: the
  // command line's settings of a plain run, the composite switches of a
  // fresh one (a composite specification ends a metafile).
  hv::Xopts xo;
  xo.datfil.assign(hv::PFILNM, ' ');
  xo.gdir.assign(hv::PFILNM, ' ');
  hv::fnames.specnm = "fz";
  hv::fnames.outnm = "fz";
  hv::runctl.errflg = false;
  hv::runctl.quiet = true;
  hv::runlst.cmpsrd = false;
  hv::runlst.cmpind = true;
  hv::specloop(xo);
  return 0;
}
