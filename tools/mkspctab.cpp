/*
** mkspctab: writes the source file of the spectral tables built with the
** program (diagnostics/spctab.h), run by the build before the library is
** compiled.  Usage: mkspctab <file.cpp>.
**
** The values come from the program's own routines, compiled into this
** tool from the same source files with the same compiler and flags and
** linked with the same C library: the grids from spcidx, spcfrq and arfrq,
** the entries from arfill, smofill and lagwgt.  Each is written as an
** exact hexadecimal constant, so that a built entry is the double a run
** would compute.
**
** The grids and window lengths built are those no option and no series
** can change: the full and the display grid of a monthly spectrum with
** the spectrum options at their defaults (peakwidth 1, no altfreq, the
** trading-day points shown), the AR peak test's grids of monthly and of
** other series, and the four window lengths of the Tukey spectrum.
**
** The file is written beside its name and renamed over it once whole, so
** that a tool that fails leaves no file the build would take as made.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spctab.h"
#include "records/spcgrd.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkspctab <file.cpp>\n");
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

  const std::string name = argv[1];
  const std::string tmp = name + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "w");
  if (out == nullptr) {
    std::perror(tmp.c_str());
    return 1;
  }
  std::fprintf(out,
               "// The spectral tables built with the program, written by tools/mkspctab.cpp\n"
               "// (see diagnostics/spctab.h); made again by every build, never edited.\n"
               "#include \"diagnostics/spctab.h\"\n\nnamespace hv {\n\n");
  std::fprintf(out, "const double spcbdt[%zu] = {\n", dat.size());
  for (std::size_t k = 0; k < dat.size(); ++k)
    std::fprintf(out, "%s%a,%s", k % 4 == 0 ? "    " : " ", dat[k], k % 4 == 3 || k + 1 == dat.size() ? "\n" : "");
  std::fprintf(out, "};\n\nconst Artbl artbls[%d] = {\n%s};\nconst int nartbl = %d;\n\n", ntbl, tbls.c_str(), ntbl);
  std::fprintf(out, "const Smotbl smotbls[%d] = {\n%s};\nconst int nsmotb = %d;\n\n}  // namespace hv\n", nsmo,
               smos.c_str(), nsmo);
  bool bad = std::ferror(out) != 0;
  bad = std::fclose(out) != 0 || bad;
  if (bad || std::rename(tmp.c_str(), name.c_str()) != 0) {
    std::perror(name.c_str());
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
