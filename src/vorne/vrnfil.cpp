/*
** The module's file and text utilities (see vrnfil.h).
*/
#include "vorne/vrnfil.h"

#include <algorithm>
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

namespace {

// The position (1-based) of the last character of p(1..i) that is not a
// blank, 0 when there is none.  Formula texts are mostly blank, so the
// blanks go a block at a time: 256 with the library's vectorised compare,
// then a word of eight, then one by one.
int lastnb(const char* p, int i) {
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

}  // namespace

int trmlen(std::string_view text, int n) {
  assert(n >= 0 && static_cast<std::size_t>(n) <= text.size());
  if (n == 0) return 0;
  // The formula builders ask this of texts of 2000 characters on every
  // join.  The blanks at the end go first (they hold no NUL), so the
  // search for the first NUL covers only what is left: a NUL z before
  // text(n) ends the text there, and what precedes z holds none; a NUL
  // at n itself is dropped like a blank.
  const char* p = text.data();
  const int l = lastnb(p, n);
  if (l == 0) return 0;
  const int span = std::min(l, n - 1);
  if (span > 0) {
    if (const void* z = std::memchr(p, '\0', static_cast<std::size_t>(span)))
      return lastnb(p, static_cast<int>(static_cast<const char*>(z) - p));
  }
  if (l == n && p[n - 1] == '\0') return lastnb(p, n - 1);
  return l;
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
