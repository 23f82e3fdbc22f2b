/*
** The module's file and text utilities (see vrnfil.h).
*/
#include "vorne/vrnfil.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "core/filpool.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "vorne/vrnstr.h"

namespace hv {

std::string vrnbnr() {
  std::string b = std::string(PRGNAM) + " " + VERNUM + " (build " + BUILDN + ")";
  b.resize(100, ' ');
  return b;
}

int trmlen(std::string_view text, int n) {
  assert(n >= 0 && static_cast<std::size_t>(n) <= text.size());
  if (n == 0) return 0;
  // The formula builders ask this of texts of 2000 characters on every
  // join, so both scans go a block at a time: memchr for the first NUL of
  // text(1..n-1), then eight blanks a word.  Before the end found, no
  // character is NUL, so only that end itself can be a NUL to drop.
  const char* p = text.data();
  int i = n;
  if (n > 1) {
    if (const void* z = std::memchr(p, '\0', static_cast<std::size_t>(n - 1)))
      i = static_cast<int>(static_cast<const char*>(z) - p) + 1;
  }
  if (p[i - 1] == '\0') --i;
  // A text mostly blank (a formula text of a few lines) goes back over its
  // blanks a block at a time with the library's vectorised compare.
  static constexpr std::array<char, 256> blk = [] {
    std::array<char, 256> b{};
    b.fill(' ');
    return b;
  }();
  while (i >= 256 && std::memcmp(p + i - 256, blk.data(), 256) == 0) i -= 256;
  constexpr std::uint64_t blanks = 0x2020202020202020ULL;
  while (i >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i - 8, sizeof w);
    if (w != blanks) break;
    i -= 8;
  }
  while (i >= 1 && p[i - 1] == ' ') --i;
  return i;
}

void vrnopn(std::string_view name, int unit, int mode, int& ierr) {
  ierr = 0;
  const std::string banner = vrnbnr();
  if (mode != 2) fclsun(unit);
  if (uopened(unit)) return;
  const std::string file(name.substr(0, static_cast<std::size_t>(trmlen(name, static_cast<int>(name.size())))));
  if (mode == 1 && !uexists(file)) {
    ierr = 2;
    return;
  }
  const bool old = mode == 2 && uexists(file);
  if (uopen(unit, file, old ? "old" : "unknown") != FMT_OK) {
    ierr = 1;
    return;
  }
  if (old) return;
  const std::string_view dir(vrnstr.outdir.data(), static_cast<std::size_t>(vrnstr.ldir));
  if (file.find(dir) != std::string::npos)
    wrtfmt(unit, "(2x,'*** Vorne Build date :',A,' ***')", banner);
}

void opnvfl(int unit, std::string_view name, int& ierr) { vrnopn(name, unit, 0, ierr); }

void vrncls(int unit) { fclsun(unit); }

void clsifo(int unit) {
  if (uopened(unit)) fclsun(unit);
}

void opnscr(int unit) {
  fclsun(unit);
  uopen(unit, "", "scratch");
}

void ljstr(std::string& text, int n) {
  const int m = trmlen(text, n);
  int i = 1;
  while (i <= m && text[static_cast<std::size_t>(i - 1)] == ' ') ++i;
  if (i <= 1 || i > m) return;
  const int len = m - i + 1;
  text.replace(0, static_cast<std::size_t>(m), text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(len)) +
                                                   std::string(static_cast<std::size_t>(i - 1), ' '));
}

}  // namespace hv
