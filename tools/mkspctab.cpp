/*
** mkspctab: writes the source files of the spectral tables built with the
** program, run by the build before the library is compiled: those of the
** spectral diagnostics (diagnostics/spctab.h) and those of the
** decomposition's frequency grids (vorne/vrntab.h).  Usage: mkspctab
** <diagnostics.cpp> <vorne.cpp>.
**
** The values come from the program's own routines, compiled into this
** tool from the same source files with the same compiler and flags and
** linked with the same C library: the grids from spcidx, spcfrq, arfrq
** and frqgrd, the entries from arfill, smofill, lagwgt, frqfill and
** evlfill.  Each is written as an exact hexadecimal constant, so that a
** built entry is the double a run would compute.
**
** The grids and window lengths built are those no option and no series
** can change: the full and the display grid of a monthly spectrum with
** the spectrum options at their defaults (peakwidth 1, no altfreq, the
** trading-day points shown), the AR peak test's grids of monthly and of
** other series, the four window lengths of the Tukey spectrum, and the
** decomposition's response grid and 300-point grid.
**
** Each file is written beside its name and renamed over it once whole, so
** that a tool that fails leaves no file the build would take as made.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spctab.h"
#include "records/spcgrd.h"
#include "vorne/vrntab.h"

namespace {

using namespace hv;

// The values, slot 0 unused so that every offset plus a 1-based index
// reads its value.
std::vector<double> dat(1, 0.0);
std::string tbls;  // the initialisers of artbls
std::string smos;  // the initialisers of smotbls
int ntbl = 0, nsmo = 0;

int offset() { return static_cast<int>(dat.size()) - 1; }

void addar(const double* freq, int nfreq) {
  const int p = PARTBP;
  const int frq = offset();
  for (int i = 1; i <= nfreq; ++i) dat.push_back(freq[i]);
  const int cs = offset();
  std::vector<double> v(static_cast<std::size_t>(2 * nfreq * p) + 1);
  arfill(freq, nfreq, p, v.data(), v.data() + static_cast<std::ptrdiff_t>(nfreq) * p);
  dat.insert(dat.end(), v.begin() + 1, v.end());
  tbls += "    {" + std::to_string(nfreq) + ", " + std::to_string(p) + ", " + std::to_string(frq) +
          ", " + std::to_string(cs) + "},\n";
  ++ntbl;
}

void addsmo(int m) {
  const int cs = offset();
  std::vector<double> v(static_cast<std::size_t>((m / 2 + 1) * m) + 1);
  smofill(m, v.data());
  dat.insert(dat.end(), v.begin() + 1, v.end());
  const int w = offset() + 1;  // w(0) is a value in use
  std::vector<double> wv(static_cast<std::size_t>(m) + 1);
  lagwgt(2, m, wv.data());
  dat.insert(dat.end(), wv.begin(), wv.end());
  smos += "    {" + std::to_string(m) + ", " + std::to_string(cs) + ", " + std::to_string(w) + "},\n";
  ++nsmo;
}

// The initialiser of a table of doubles, four exact constants a line.
std::string values(const std::vector<double>& v) {
  std::string r;
  char buf[40];
  for (std::size_t k = 0; k < v.size(); ++k) {
    std::snprintf(buf, sizeof buf, "%s%a,%s", k % 4 == 0 ? "    " : " ", v[k],
                  k % 4 == 3 || k + 1 == v.size() ? "\n" : "");
    r += buf;
  }
  return r;
}

// Writes text to the file name through a temporary beside it; false
// (with the reason on stderr) when it cannot.
bool put_file(const std::string& name, const std::string& text) {
  const std::string tmp = name + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "w");
  if (out == nullptr) {
    std::perror(tmp.c_str());
    return false;
  }
  bool bad = std::fwrite(text.data(), 1, text.size(), out) != text.size();
  bad = std::ferror(out) != 0 || bad;
  bad = std::fclose(out) != 0 || bad;
  if (bad || std::rename(tmp.c_str(), name.c_str()) != 0) {
    std::perror(name.c_str());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// The decomposition's tables: the blocks of multiples 0..PVFTB of the
// response grid, then the cosines of terms 1..PVEVB of the 300-point grid.
std::string vrntext() {
  std::vector<double> frq(PVFRQ + 1);
  frqgrd(frq.data());
  std::vector<double> frt(PVFTN);
  for (int j = 0; j <= PVFTB; ++j) {
    double* b = frt.data() + static_cast<std::ptrdiff_t>(j) * PVFTBK;
    frqfill(frq.data(), j, b, b + PVFRQ + 1);
  }
  std::vector<double> evt(PVEVN, 0.0);
  evlfill(PVEVB, evt.data());
  return "// The decomposition's frequency-grid tables built with the program, written\n"
         "// by tools/mkspctab.cpp (see vorne/vrntab.h); made again by every build, never edited.\n"
         "#include \"vorne/vrntab.h\"\n\nnamespace hv {\n\nconst double vrnfrt[PVFTN] = {\n" +
         values(frt) + "};\n\nconst double vrnevt[PVEVN] = {\n" + values(evt) + "};\n\n}  // namespace hv\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkspctab <diagnostics.cpp> <vorne.cpp>\n");
    return 1;
  }
  // The tables most runs read come first and together, so that they
  // share the fewest pages: the monthly spectrum's grids with the options
  // at their defaults and the Tukey window of the default span (96
  // values: length 79), then that of a span of ten years or more.
  spcidx(1, false);
  spcfrq(1, false, false);
  addar(spcgrd.allfrq.data(), spcgrd.nspecfreq);
  addar(spcgrd.dspfrq.data(), PDSPFQ);
  addsmo(79);
  addsmo(120);
  // The AR peak test: every period other than 12 has the same grid.
  std::vector<double> f(PARFRQ + 1);
  arfrq(12, f.data());
  addar(f.data(), PARFRQ);
  arfrq(4, f.data());
  addar(f.data(), PARFRQ);
  addsmo(112);
  addsmo(44);

  std::string text =
      "// The spectral tables built with the program, written by tools/mkspctab.cpp\n"
      "// (see diagnostics/spctab.h); made again by every build, never edited.\n"
      "#include \"diagnostics/spctab.h\"\n\nnamespace hv {\n\n";
  text += "const double spcbdt[" + std::to_string(dat.size()) + "] = {\n" + values(dat) + "};\n\n";
  text += "const Artbl artbls[" + std::to_string(ntbl) + "] = {\n" + tbls + "};\nconst int nartbl = " +
          std::to_string(ntbl) + ";\n\n";
  text += "const Smotbl smotbls[" + std::to_string(nsmo) + "] = {\n" + smos + "};\nconst int nsmotb = " +
          std::to_string(nsmo) + ";\n\n}  // namespace hv\n";
  return put_file(argv[1], text) && put_file(argv[2], vrntext()) ? 0 : 1;
}
