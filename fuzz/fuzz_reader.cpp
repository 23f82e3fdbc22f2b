// Fuzz target for the specification lexer and reader: any bytes as a .spc
// file, read by gtinpt, then the value readers over the same bytes.  No
// input may crash, hang or write outside a buffer.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "input/argval.h"
#include "input/gtdate.h"
#include "input/gtinpt.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "platform/units.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "inputfile.h"

namespace {

constexpr int INUNIT = 30;

const std::string& path() { return fuzzin::input_file("reader", ".spc"); }

void start(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path().c_str(), "wb");
  if (!f) return;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  hv::uclose(INUNIT);
  hv::uopen(INUNIT, path(), "old");
  hv::runctl.errflg = false;
  hv::iounit.inunit = INUNIT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = [] {
    hv::inirun();
    hv::filpool.scrunt = 0;  // reports are made but written nowhere
    hv::iounit.errunt = 0;
    return true;
  }();
  (void)once;

  // The whole reader.
  start(data, size);
  std::array<double, 6> sscut{};
  std::string sertit, mdlfnm;
  std::array<std::string, hv::NTSLTL + 1> tslttl{};
  int sertln = 0, ntslttl = 0;
  bool tslreq = false, cmpind = true, vrnreq = false, lmodel = false, cmpsrd = false,
       mdlfil = false, inptok = true;
  hv::gtinpt(sscut, sertit, sertln, tslttl, ntslttl, tslreq, cmpind, vrnreq, lmodel, false, "",
             cmpsrd, mdlfil, mdlfnm, inptok);

  // The value readers, each on the token stream from its current token.
  start(data, size);
  hv::bgnspc(INUNIT);
  const hv::Kwtab tab = hv::kwtab<"a", "b", "print", "save", "savelog">;
  std::array<hv::Argpos, 6> pos{};
  for (auto& p : pos) p = {hv::NOTSET, hv::NOTSET};
  std::array<int, 9> iv{};
  std::array<double, 9> dv{};
  std::array<hv::Date, 9> dates{};
  std::array<int, 9> ptrs{};
  std::string names(40, ' ');
  int idx = 0, n = 0, sp = 12, base = 0, nblk = 0;
  bool ok = true, inok = true, perfix = false, dateok = false;
  hv::table_block("tessel", base, nblk);
  for (int round = 0; round < 10000 && !hv::runctl.errflg && hv::lexst.toktyp != hv::TEOF; ++round) {
    switch (round % 9) {
      case 0:
        if (hv::gtargn(tab, idx, pos.data(), inok)) hv::gtnverr();
        for (auto& p : pos) p = {hv::NOTSET, hv::NOTSET};
        break;
      case 1: hv::gtintv(hv::TLPAR, round % 2 == 0, 8, iv.data(), n, ok, inok); break;
      case 2: hv::gtdblv(hv::TLPAR, false, 8, dv.data(), n, ok, inok); break;
      case 3: hv::gtdatv(perfix, sp, hv::TLPAR, false, 8, dates.data(), n, ok, inok); break;
      case 4: hv::gtstrv(hv::TLPAR, false, 8, names, ptrs.data(), n, 6, ok, inok); break;
      case 5: hv::gtnamv(hv::TLPAR, false, 1, names, ptrs.data(), n, ok, inok); break;
      case 6: hv::gtprnt(base, nblk, ok); break;
      case 7: hv::gtsave(base, nblk, ok); break;
      default: hv::tokdat(perfix, sp, dates[1], dateok, inok); break;
    }
  }
  hv::uclose(INUNIT);
  return 0;
}
