/*
** The unit pool of units 10 to 19.
**
** unittab(1 .. PPOOL) lists the units in hand-out order; the units handed
** out are positions 2 .. nopen (from position 1 after the pool was shut),
** so a unit closed singly moves to the position just above the new top and
** is the next one handed out.  Every close is checked: a file that was not
** written completely is named on the screen and sets filpool.wrfail, which
** makes its specification count as failed, and so does an output that was
** not kept because its name is an input of the run.
*/
#include "core/filpool.h"

#include <string>

#include "platform/fmtio.h"
#include "platform/units.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace hv {

namespace {

void setup() {
  if (filpool.pooled) return;
  filpool.pooled = true;
  filpool.nopen = 1;
  for (int i = 1; i <= PPOOL; ++i) filpool.unittab[i] = 9 + i;
}

// Close a pooled unit; a file that did not take all that was written to it
// is reported on the screen and marks the specification as failed.
void close_unit(int u) {
  std::string name = uname(u);
  // Asked before the close: an output written to a temporary leaves the
  // file of its name as it was when its writes fail; one written in place
  // (a link, a device, a file of several names) is then cut short.
  const bool viatmp = uwhere(u) != name;
  const bool hadfil = uhadfile(u);
  const int st = uclose(u);
  if (st == FMT_OK) return;
  filpool.wrfail = true;
  if (st == FMT_ISINPUT)
    wrtfmt(filpool.scrunt, "(/,' ERROR: ',a,' is also an input of this run: it is kept as it was,',/,'        and what this run wrote for it is dropped.')", name);
  else
    wrtfail(filpool.scrunt, name, viatmp, hadfil);
}

bool is_word(std::string_view s, std::string_view w) {
  if (s.size() < w.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (i < w.size() ? c != w[i] : c != ' ') return false;
  }
  return true;
}

}  // namespace

void wrtfail(int u, std::string_view name, bool viatmp, bool hadfil) {
  if (!viatmp)
    wrtfmt(u, "(/,' ERROR: Unable to write all of ',a,'; the file is incomplete.')", name);
  else if (hadfil)
    wrtfmt(u, "(/,' ERROR: Unable to write all of ',a,'; the file was not replaced:',/,'        the previous one is kept.')", name);
  else
    wrtfmt(u, "(/,' ERROR: Unable to write all of ',a,'; the file was not made.')", name);
}

void fopen(std::string_view name, std::string_view desc, std::string_view status, int& unit,
           bool& ok) {
  setup();
  ok = true;
  std::string_view fname = name.substr(0, static_cast<std::size_t>(lentrm(name)));
  std::string_view fdesc = desc.substr(0, static_cast<std::size_t>(lentrm(desc)));
  if (filpool.nopen > PPOOL - 1) {
    wrtfmt(filpool.scrunt, "(/,' ERROR: Too many open files',i3,'>',i3,'.')", filpool.nopen, PPOOL);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, "(/,' ERROR: Too many open files',i3,'>',i3,'.')", filpool.nopen,
             PPOOL);
    }
    ok = false;
    return;
  }
  int u = filpool.unittab[static_cast<std::size_t>(filpool.nopen + 1)];
  filpool.nopen++;
  unit = u;
  const int st = uopen(u, fname, status);
  if (st == FMT_ISINPUT) {
    // An output over a file this run is reading would destroy its input.
    wrtfmt(filpool.scrunt, "(/,' ERROR: ',a,' ',a,' is also an input of',/,'        this run; it is not overwritten.',/)",
           fdesc, fname);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, "(/,' ERROR: ',a,' ',a,' is also an input of',/,'        this run; it is not overwritten.',/)",
             fdesc, fname);
    }
    ok = false;
    return;
  }
  if (st != FMT_OK) {
    bool isnew = is_word(status, "NEW");
    if (isnew) {
      wrtfmt(filpool.scrunt, "(/,' ERROR: ',a,' ',a,' already exists.',/)", fdesc, fname);
      if (iounit.errunt > 0) {
        errhdr();
        wrtfmt(iounit.errunt, "(/,' ERROR: ',a,' ',a,' already exists.',/)", fdesc, fname);
      }
    } else {
      wrtfmt(filpool.scrunt, "(/,' ERROR: Unable to open ',a,', ',a,'.',/)", fdesc, fname);
      if (iounit.errunt > 0 && iounit.errunt != u) {
        errhdr();
        wrtfmt(iounit.errunt, "(/,' ERROR: Unable to open ',a,', ',a,'.',/)", fdesc, fname);
      }
    }
    ok = false;
    return;
  }
  if (is_word(status, "OLD")) {
    int to = iounit.outunt > 0 ? iounit.outunt : filpool.scrunt;
    wrtlst(to, " Reading ", fdesc, " from ", fname);
  }
}

void fclose(int unit) {
  setup();
  if (unit == -1) {
    if (filpool.nopen > 1) {
      for (int i = filpool.nopen; i >= 2; --i) close_unit(filpool.unittab[static_cast<std::size_t>(i)]);
      filpool.nopen = 1;
    }
    // The unit at position 1 is handed out only after an abort shut the
    // pool; the end of the specification closes it too, so that no file of
    // a specification outlives it.  The count is left as it is, so the shut
    // state survives.
    close_unit(filpool.unittab[1]);
    return;
  }
  for (int i = 1; i <= filpool.nopen; ++i) {
    if (filpool.unittab[static_cast<std::size_t>(i)] != unit) continue;
    close_unit(unit);
    for (int j = i; j < filpool.nopen; ++j)
      filpool.unittab[static_cast<std::size_t>(j)] = filpool.unittab[static_cast<std::size_t>(j + 1)];
    filpool.unittab[static_cast<std::size_t>(filpool.nopen)] = unit;
    filpool.nopen--;
    return;
  }
  wrtfmt(6, "(/,' File',i3,' not found to close')", unit);
}

void fstop() {
  setup();
  for (int i = 1; i <= filpool.nopen; ++i) close_unit(filpool.unittab[static_cast<std::size_t>(i)]);
  filpool.nopen = 0;
}

void fclsun(int unit) { close_unit(unit); }

bool fisopn(int unit, std::string_view name) {
  return unit > 0 && !name.empty() && uname(unit) == name;
}

}  // namespace hv
