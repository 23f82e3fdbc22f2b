// The test-only path of the revision history (see hstrun.h).
#include "hstrun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/runrec.h"
#include "hvlimits.h"
#include "run/aaamain.h"
#include "run/runloop.h"

namespace hstt {

namespace {
// A file that cannot be opened gives empty text rather than an error, which is how a file the run
// did not write comes out empty in Result.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

Result run(const hvtest::TempDir& dir, const std::string& base, bool keys) {
  const std::filesystem::path old = std::filesystem::current_path();
  // base is handed on without dir's path, so the process-wide working directory has to be dir
  // while the loop runs; it is put back before returning.
  std::filesystem::current_path(dir.path());
  hv::inirun();
  hv::pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
  hv::Xopts xo;
  xo.datfil.assign(hv::PFILNM, ' ');
  xo.gdir.assign(hv::PFILNM, ' ');
  hv::fnames.specnm = base;
  // Names are blank-padded to PFILNM characters; resize would also cut a longer base.
  hv::fnames.specnm.resize(hv::PFILNM, ' ');
  hv::fnames.outnm = base;
  hv::fnames.outnm.resize(hv::PFILNM, ' ');
  // Cleared before the loop so that r.failed tells of this run, not of an earlier one in the same
  // process.
  hv::runctl.errflg = false;
  hv::runctl.quiet = false;
  hv::runctl.dglvl = keys ? 2 : 0;
  hv::runlst.cmpsrd = false;
  hv::runlst.cmpind = true;
  hv::specloop(xo);
  Result r;
  r.failed = hv::runctl.errflg;
  r.out = slurp(dir.path() / (base + ".out"));
  r.err = slurp(dir.path() / (base + ".err"));
  r.udg = slurp(dir.path() / (base + ".udg"));
  std::filesystem::current_path(old);
  return r;
}

}  // namespace hstt
