/*
** The module's file and text utilities (see vrnfil.h).
*/
#include "vorne/vrnfil.h"

#include <cassert>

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
  int i = n;
  for (int k = 1; k <= n - 1; ++k) {
    if (text[static_cast<std::size_t>(k - 1)] == '\0') {
      i = k;
      break;
    }
  }
  while (i >= 1) {
    const char c = text[static_cast<std::size_t>(i - 1)];
    if (c != ' ' && c != '\0') break;
    --i;
  }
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
