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

namespace {

// vrnopn's open, the banner line written when banner is set.
void opnnam(std::string_view name, int unit, int mode, bool banner, int& ierr) {
  ierr = 0;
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
  if (old || !banner) return;
  const std::string_view dir(vrnstr.outdir.data(), static_cast<std::size_t>(vrnstr.ldir));
  if (file.find(dir) != std::string::npos)
    wrtfmt(unit, "(2x,'*** Vorne Build date :',A,' ***')", vrnbnr());
}

// The k-th word (from 1) of t, empty when there is none.
std::string_view word(std::string_view t, int k) {
  return fldat(t, k, [](char c) { return c == ' '; });
}

// text(1 .. n) up to its trimmed length.
std::string_view trimmed(std::string_view text, int n) {
  const int m = static_cast<int>(std::min(text.size(), static_cast<std::size_t>(std::max(n, 0))));
  return text.substr(0, static_cast<std::size_t>(trmlen(text, m)));
}

}  // namespace

void vrnopn(std::string_view name, int unit, int mode, int& ierr) {
  opnnam(name, unit, mode, true, ierr);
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

std::string_view fldat(std::string_view t, int k, bool (*sep)(char)) {
  std::size_t i = 0;
  int seen = 0;
  while (i < t.size()) {
    while (i < t.size() && sep(t[i])) ++i;
    if (i >= t.size()) break;
    std::size_t j = i;
    while (j < t.size() && !sep(t[j])) ++j;
    if (++seen == k) return t.substr(i, j - i);
    i = j;
  }
  return {};
}

bool isopen(int unit) { return uopened(unit); }

void lwcase(std::string& text, int n) {
  const int m = trmlen(text, n);
  for (int i = 0; i < m; ++i) {
    char& c = text[static_cast<std::size_t>(i)];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void mdopen(std::string_view name, int unit, int mode, int& ierr) {
  // A unit left connected would keep mode 2 from opening the file while
  // ierr said 0, so it is closed in every mode.
  fclsun(unit);
  // The screen's and the keyboard's units stay connected to the standard
  // streams: no file can be put on them, which is a failed open, not the
  // success an untouched unit would report.
  if (uopened(unit)) {
    ierr = 1;
    return;
  }
  opnnam(name, unit, mode, false, ierr);
}

void opnstd(std::string_view name, int& ierr) { mdopen(name, 5, 1, ierr); }

void clsstd() { fclsun(5); }

bool isnum(std::string_view text, int n) {
  const std::string_view t = text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(n, 0))));
  double v = 0.0;
  return rdint(t, "(f18.0)", v) == FMT_OK;
}

int nwords(std::string_view text, int n) {
  const std::string_view t = trimmed(text, n);
  int k = 0;
  while (!word(t, k + 1).empty()) ++k;
  return k;
}

void getwrd(std::string& word_, int wlen, std::string_view text, int k, int n) {
  std::string w(word(trimmed(text, n), k));
  w.resize(static_cast<std::size_t>(std::max(wlen, 0)), ' ');
  word_ = w;
}

bool nonnum(std::string_view text) {
  const std::string_view t = trimmed(text, static_cast<int>(std::min<std::size_t>(text.size(), 180)));
  for (int k = 1;; ++k) {
    const std::string_view w = word(t, k);
    if (w.empty()) return false;
    if (!isnum(w, static_cast<int>(w.size()))) return true;
  }
}

int lstidx(std::string_view text, std::string_view sub, int tlen, int slen) {
  assert(tlen >= 0 && static_cast<std::size_t>(tlen) <= text.size());
  assert(slen <= 0 || static_cast<std::size_t>(slen) <= sub.size());
  if (slen < 1) return 0;
  const std::string_view t = text.substr(0, static_cast<std::size_t>(trmlen(text, tlen)));
  const std::size_t at = t.rfind(sub.substr(0, static_cast<std::size_t>(slen)));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace hv
