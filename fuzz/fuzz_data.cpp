// Fuzz target for the series data readers: any bytes as a data file, read
// by gtfldt with a format keyword (or a template) and a capacity chosen by
// the first two bytes.  No input may crash, hang or write beyond the
// value vector, which is checked after each read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hvlimits.h"
#include "input/gtdata.h"
#include "records/serdsc.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "inputfile.h"

namespace {

const std::string& path() { return fuzzin::input_file("data", ".dat"); }

// The format values tried: every keyword, a template of the fixed kind and
// a malformed template.
const char* const FORMATS[] = {"1r",      "2r",   "1l",        "2l",        "cansim", "datevalue",
                               "tarnosave", "cs", "zindo",     "cansim2",   "cs2",    "2l2",
                               "freecomma", "datevaluecomma",  "free",      "halvosave",
                               "(6f8.2)", "(6f8.2"};
constexpr int NFMT = sizeof FORMATS / sizeof FORMATS[0];
constexpr double GUARD = 12345.25;  // the place after the vector's last

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = [] {
    hv::inirun();
    hv::filpool.scrunt = 0;  // messages are made but written nowhere
    hv::iounit.errunt = 0;
    hv::iounit.outunt = 0;
    return true;
  }();
  (void)once;
  if (size < 2) return 0;
  const int kfmt = data[0] % NFMT;
  // Small capacities reach the limits quickly; the full one now and then.
  const int nmax = data[1] >= 250 ? hv::PLEN : 1 + data[1] % 40;
  const int zrmode = (data[1] >> 6) % 3;
  {
    std::FILE* f = std::fopen(path().c_str(), "wb");
    if (!f) return 0;
    if (size > 2) std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);
  }
  hv::runctl.errflg = false;
  hv::serdsc.yr2000 = data[0] & 1;

  static std::vector<double> x;
  x.assign(static_cast<std::size_t>(nmax) + 2, 0.0);
  x[static_cast<std::size_t>(nmax) + 1] = GUARD;
  int nobs = 0;
  bool lper = (data[0] & 2) != 0;
  int sp = (data[0] & 4) ? 4 : 12;
  bool lname = (data[0] & 32) == 0;
  std::string sname = "SERA" + std::string(60, ' ');
  int nsname = 4;
  bool ltitle = (data[0] & 8) != 0;
  std::string title(79, ' ');
  int ntitle = 0;
  bool lstart = (data[0] & 16) != 0;
  hv::Date start{1990, 1};
  const hv::Date spnbeg{1990, 2}, spnend{1991, 11};
  bool lok = false, lok2 = true;
  hv::gtfldt(nmax, path(), true, FORMATS[kfmt], zrmode, x.data(), nobs, lper, sp, lname, sname,
             nsname, ltitle, title, ntitle, data[1] % 10, lstart, start, 1, spnbeg, spnend, false,
             lok, lok2);
  if (x[static_cast<std::size_t>(nmax) + 1] != GUARD) std::abort();
  if (nobs < 0 || nobs > nmax) std::abort();
  if (lok && (sp < 1 || sp > hv::PSP)) std::abort();
  if (title.size() != 79 || sname.size() != 64) std::abort();
  hv::fclose(-1);
  return 0;
}
