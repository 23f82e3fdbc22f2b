/*
** Numbered units on top of C streams.
**
** Each unit number below PUNITS has a slot holding its stream, the name it
** was opened with and how it was opened.  The screen (6) and the keyboard
** (5) are bound to standard output and input and are never closed.
**
** A unit opened "unknown" on a regular file that exists is opened for
** reading; the first write closes it, removes the file and creates it anew,
** so that its old contents can still be read but a run that writes it
** replaces them without cutting a file in place (which makes file systems
** flush the old blocks).  A link, a file of several names or a device is
** opened for update and cut at the first write, in place.  "new" and
** "scratch" units start empty.  A stream alternates between reading and
** writing only after a seek, as C streams require; the slot remembers which
** it did last.
**
** Invariants: slot.fp is null exactly when the unit is not connected (the
** screen and keyboard slots are connected from the start); slot.failed is
** set from the first write, flush or replacement that did not complete until
** the unit is opened again.
*/
#include "platform/units.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "platform/format.h"

namespace hv {

namespace {

enum class LastOp : unsigned char { None, Read, Write };

struct UnitSlot {
  std::FILE* fp = nullptr;
  std::string name;
  bool scratch = false;
  bool output = false;      // opened "new", "unknown" or "scratch"
  bool standard = false;    // screen or keyboard: never closed
  bool cutpending = false;  // an existing file opened "unknown": cut on first write
  bool replpending = false; // an existing regular file: replaced on first write
  bool failed = false;      // a write, flush or replacement did not complete
  int limit = PRECDF;       // record limit of the reads
  int longrec = 0;          // the limit a read refused a record by, or 0
  LastOp last = LastOp::None;
};

bool anyfail = false;  // some write of the run failed

std::array<UnitSlot, PUNITS>& slots() {
  static std::array<UnitSlot, PUNITS> s = [] {
    std::array<UnitSlot, PUNITS> t{};
    t[SCREEN_UNIT].fp = stdout;
    t[SCREEN_UNIT].standard = true;
    t[KEYBOARD_UNIT].fp = stdin;
    t[KEYBOARD_UNIT].standard = true;
    return t;
  }();
  return s;
}

bool valid(int unit) { return unit > 0 && unit < PUNITS; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Trailing blanks of a fixed-length name are not part of the file name.
std::string trimmed(std::string_view name) {
  std::size_t n = name.size();
  while (n > 0 && name[n - 1] == ' ') --n;
  return std::string(name.substr(0, n));
}

void switch_to(UnitSlot& s, LastOp op) {
  if (!s.standard && s.last != LastOp::None && s.last != op) std::fseek(s.fp, 0, SEEK_CUR);
  s.last = op;
}

}  // namespace

int uopen(int unit, std::string_view name, std::string_view status) {
  if (!valid(unit) || unit == SCREEN_UNIT || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  UnitSlot& s = slots()[unit];
  if (s.fp) uclose(unit);
  std::string fname = trimmed(name);
  std::FILE* fp = nullptr;
  bool cut = false;
  bool repl = false;
  if (same_word(status, "scratch")) {
    fp = std::tmpfile();
  } else {
    if (fname.empty()) return FMT_NOUNIT;
    struct stat st;
    bool exists = ::stat(fname.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return FMT_NOUNIT;
    if (same_word(status, "old")) {
      if (!exists) return FMT_NOUNIT;
      fp = std::fopen(fname.c_str(), "r+");
      if (!fp) fp = std::fopen(fname.c_str(), "r");  // read-only files are still readable
    } else if (same_word(status, "new")) {
      if (exists) return FMT_NOUNIT;
      fp = std::fopen(fname.c_str(), "w+x");
    } else if (same_word(status, "unknown")) {
      struct stat lst;
      bool plain = exists && ::lstat(fname.c_str(), &lst) == 0 && S_ISREG(lst.st_mode) &&
                   lst.st_nlink == 1;
      if (plain && ::access(fname.c_str(), W_OK) == 0) {
        fp = std::fopen(fname.c_str(), "r");
        repl = fp != nullptr;
        if (!fp && ::unlink(fname.c_str()) == 0) fp = std::fopen(fname.c_str(), "w+");
      } else if (exists) {
        fp = std::fopen(fname.c_str(), "r+");
        cut = fp != nullptr;
      } else {
        fp = std::fopen(fname.c_str(), "w+");
      }
    } else {
      return FMT_NOUNIT;
    }
  }
  if (!fp) return FMT_NOUNIT;
  s.fp = fp;
  s.name = fname;
  s.scratch = same_word(status, "scratch");
  s.cutpending = cut;
  s.replpending = repl;
  s.output = !same_word(status, "old");
  s.failed = false;
  s.limit = PRECDF;
  s.longrec = 0;
  s.last = LastOp::None;
  return FMT_OK;
}

namespace {

int fail(UnitSlot& s) {
  s.failed = true;
  anyfail = true;
  return FMT_WRFAIL;
}

// Write out the stream's buffer and test its error state.
int flush_slot(UnitSlot& s) {
  if (!s.fp) return FMT_NOUNIT;
  if (std::fflush(s.fp) != 0 || std::ferror(s.fp)) fail(s);
  return s.failed ? FMT_WRFAIL : FMT_OK;
}

}  // namespace

int uclose(int unit) {
  if (!valid(unit)) return FMT_OK;
  UnitSlot& s = slots()[unit];
  if (!s.fp) return FMT_OK;
  if (s.standard) return unit == SCREEN_UNIT ? flush_slot(s) : FMT_OK;
  int st = flush_slot(s);
  if (std::fclose(s.fp) != 0 && !s.scratch) st = fail(s);  // a tmpfile is removed when closed
  s = UnitSlot{};
  return st;
}

int uflush(int unit) {
  if (!valid(unit)) return FMT_NOUNIT;
  UnitSlot& s = slots()[unit];
  if (!s.fp || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  return flush_slot(s);
}

void ulimit(int unit, int n) {
  if (valid(unit) && n >= 1) slots()[unit].limit = n;
}

int ulongrec(int unit) { return valid(unit) ? slots()[unit].longrec : 0; }

std::string uname(int unit) { return valid(unit) && slots()[unit].fp ? slots()[unit].name : std::string(); }

bool uwfail() { return anyfail; }

int uoutof(std::string_view name) {
  std::string fname = trimmed(name);
  struct stat st;
  if (fname.empty() || ::stat(fname.c_str(), &st) != 0) return -1;
  for (int u = 1; u < PUNITS; ++u) {
    const UnitSlot& s = slots()[u];
    struct stat us;
    if (!s.fp || !s.output || ::fstat(fileno(s.fp), &us) != 0) continue;
    if (us.st_dev == st.st_dev && us.st_ino == st.st_ino) return u;
  }
  return -1;
}

void urewind(int unit) {
  if (!valid(unit)) return;
  UnitSlot& s = slots()[unit];
  if (!s.fp || s.standard) return;
  std::fflush(s.fp);
  std::rewind(s.fp);
  s.last = LastOp::None;
}

bool uexists(std::string_view name) {
  std::string fname = trimmed(name);
  struct stat st;
  return !fname.empty() && ::stat(fname.c_str(), &st) == 0;
}

bool uopened(int unit) { return valid(unit) && slots()[unit].fp != nullptr; }

int uunitof(std::string_view name) {
  std::string fname = trimmed(name);
  if (fname.empty()) return -1;
  for (int u = 1; u < PUNITS; ++u) {
    const UnitSlot& s = slots()[u];
    if (s.fp && !s.standard && !s.scratch && s.name == fname) return u;
  }
  return -1;
}

int uwrite(int unit, std::string_view recs) {
  if (unit == 0) return FMT_OK;
  if (!valid(unit)) return FMT_NOUNIT;
  UnitSlot& s = slots()[unit];
  if (!s.fp || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  if (s.replpending) {
    // The old file has been read as far as it will be: a new file of the
    // same name takes its place.
    s.replpending = false;
    std::fclose(s.fp);
    s.fp = nullptr;
    if (::unlink(s.name.c_str()) == 0) s.fp = std::fopen(s.name.c_str(), "w+");
    if (!s.fp) s.fp = std::fopen(s.name.c_str(), "w+");  // could not remove it: cut in place
    if (!s.fp) {
      // The unit stays connected, to a stream that takes nothing, so that
      // its later writes and its close report the failure.
      s.fp = std::fopen("/dev/null", "w");
      if (!s.fp) {
        s = UnitSlot{};
        anyfail = true;
        return FMT_WRFAIL;
      }
      fail(s);
    }
    s.last = LastOp::None;
  }
  switch_to(s, LastOp::Write);
  if (s.cutpending) {
    std::fflush(s.fp);
    long pos = std::ftell(s.fp);
    if (pos >= 0 && ::ftruncate(fileno(s.fp), pos) == 0) s.cutpending = false;
  }
  if (std::fwrite(recs.data(), 1, recs.size(), s.fp) != recs.size()) return fail(s);
  return s.failed ? FMT_WRFAIL : FMT_OK;
}

int urdrec(int unit, std::string& rec, int maxlen) {
  rec.clear();
  if (!valid(unit)) return FMT_NOUNIT;
  UnitSlot& s = slots()[unit];
  if (!s.fp || unit == SCREEN_UNIT) return FMT_NOUNIT;
  switch_to(s, LastOp::Read);
  if (unit == KEYBOARD_UNIT) std::fflush(stdout);
  int c = std::getc(s.fp);
  if (c == EOF) return FMT_EOF;
  const std::size_t cap = static_cast<std::size_t>(maxlen < 0 ? s.limit : maxlen);
  while (c != EOF && c != '\n') {
    if (rec.size() == cap) {
      // One character more than the limit: the end of the record may still
      // follow (a CR LF line end), else the record is refused here.
      if (c == '\r') {
        int c2 = std::getc(s.fp);
        if (c2 == EOF || c2 == '\n') return FMT_OK;
        std::ungetc(c2, s.fp);
      } else {
        std::ungetc(c, s.fp);
      }
      s.longrec = static_cast<int>(cap);
      return FMT_LONGREC;
    }
    rec.push_back(static_cast<char>(c));
    c = std::getc(s.fp);
  }
  // A record from a file written on another system may end in CR LF.
  if (!rec.empty() && rec.back() == '\r') rec.pop_back();
  return FMT_OK;
}

int uflush_all() {
  int st = FMT_OK;
  for (UnitSlot& s : slots())
    if (s.fp && &s != &slots()[KEYBOARD_UNIT] && flush_slot(s) != FMT_OK) st = FMT_WRFAIL;
  return st;
}

}  // namespace hv
