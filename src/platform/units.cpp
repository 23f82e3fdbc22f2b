/*
** Numbered units on top of C streams.
**
** Each unit number below PUNITS has a slot holding its stream, the name it
** was opened with and how it was opened.  The screen (6) and the keyboard
** (5) are bound to standard output and input and are never closed.
**
** Inputs ("old") are opened read-only, so that a pipe or FIFO comes to its
** end when its writer is done.  Every input opened is recorded (device and
** inode) with the sequence number of its open.
**
** An output ("new" or "unknown") whose name is a regular file of one name,
** or no file yet, is written to a temporary file beside it and renamed over
** it when the unit is closed (exchanged with it and the old one removed,
** where the system can), so that no file is ever seen half-written under
** its own name, nor the name without a file.  An existing file opened
** "unknown" stays readable through the unit until the first write, which
** starts the temporary; a unit that is never written leaves the file as it
** was.  A link, a file of several names or a device (or a file whose
** folder takes no temporary) is opened for update and cut at the first
** write, in place.  The close keeps
** the old file, and removes the temporary, when a write failed or when the
** final name was opened as an input while the unit was open or since the
** specification began (uinbeg); an output is refused at its open when its
** file is open as an input, and one over an input of the specification
** already closed is written to a temporary whatever its file (never in
** place) and dropped at its close (slot.guard), but for the one update
** uupdat allows.  "scratch" units
** are nameless temporaries.  A stream alternates between reading and
** writing only after a seek, as C streams require; the slot remembers which
** it did last.
**
** Invariants: a unit whose slot was never made is not connected, and a
** made slot's fp is null exactly when its unit is not connected (the screen
** and keyboard slots, made with the table, are connected from then on);
** slot.failed is set from the first write, flush or replacement that did
** not complete until the unit is opened again; slot.tmpname is not empty
** exactly while the unit's writes go to a temporary not yet renamed;
** slot.fidok is set only while fdev, fino are the identity of the file
** slot.fp is open on; a slot.buf handed to its stream outlives the stream.
**
** A signal that ends the run (SIGINT, SIGTERM, SIGHUP, unless the run was
** started to ignore it) removes the temporaries open at that moment, whose
** names a fixed array points at (tmpreg), and then takes its old course:
** every output keeps its old file and no temporary is left.
**
** A file the layer looks at itself (an input, a temporary) gets its
** stream's buffer from the unit, of the size the system advises for that
** file, so that the stream does not ask the system about the file again.
*/
#include "platform/units.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/format.h"

namespace hv {

namespace {

enum class LastOp : unsigned char { None, Read, Write };

struct UnitSlot {
  std::FILE* fp = nullptr;
  std::string name;
  std::string tmpname;      // the temporary the writes go to, renamed to name at the close
  bool scratch = false;
  bool output = false;      // opened "new", "unknown" or "scratch"
  bool input = false;       // opened "old"
  bool standard = false;    // screen or keyboard: never closed
  bool cutpending = false;  // an existing file written in place: cut on first write
  bool replpending = false; // an existing regular file: a temporary takes the first write
  bool failed = false;      // a write, flush or replacement did not complete
  bool guard = false;       // its file is an input of the specification: a write keeps it as it was
  std::uint64_t updseq = 0; // the update allowed of that input (uupdat): the sequence number of its read
  bool hastarget = false;   // the file of that name existed at the open: tdev, tino
  dev_t tdev = 0;
  ino_t tino = 0;
  mode_t tmode = 0;         // its permissions, which a temporary replacing it takes
  bool fidok = false;       // the file the stream reads or writes is known: fdev, fino
  dev_t fdev = 0;
  ino_t fino = 0;
  std::unique_ptr<char[]> buf;  // the stream's buffer, when the unit gave it one
  std::uint64_t since = 0;  // inputs opened from this sequence number on are checked at the close
  int limit = PRECDF;       // record limit of the reads
  int longrec = 0;          // the limit a read refused a record by, or 0
  LastOp last = LastOp::None;
};

bool anyfail = false;  // some write of the run failed

// The inputs of the run: device and inode, with the sequence number of
// the last open (or refusal) of each.
std::map<std::pair<dev_t, ino_t>, std::uint64_t>& inputs() {
  static std::map<std::pair<dev_t, ino_t>, std::uint64_t> m;
  return m;
}
std::uint64_t inseq = 0;
// Inputs recorded from this sequence number on are the current
// specification's (uinbeg); 0 before the first.
std::uint64_t inmark = 0;

// The update of an input that uupdat allows: the file (device, inode),
// the sequence number of its read and the name of the output that may
// replace it.
struct Update {
  bool set = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::uint64_t seq = 0;
  std::string out;
};
Update& update() {
  static Update u;
  return u;
}

// The slots, each made at its unit's first open (the screen's and the
// keyboard's with the table), so that a run writes only the pages of the
// units it uses rather than all PUNITS slots: a slot not made is a unit
// not connected.  Never destroyed: a stream still open when the process
// ends may be using the buffer its slot holds, and the C library writes
// such a stream out after the static destructors have run.
class Slottab {
 public:
  Slottab() {
    make(SCREEN_UNIT).fp = stdout;
    at(SCREEN_UNIT).standard = true;
    make(KEYBOARD_UNIT).fp = stdin;
    at(KEYBOARD_UNIT).standard = true;
  }
  Slottab(const Slottab&) = delete;
  Slottab& operator=(const Slottab&) = delete;
  // Unit u's slot if it was made, else null.  Caller's promise: 0 <= u < PUNITS.
  UnitSlot* find(int u) { return made_[static_cast<std::size_t>(u)] ? &at(u) : nullptr; }
  // Unit u's slot, made if it was not.
  UnitSlot& get(int u) { return made_[static_cast<std::size_t>(u)] ? at(u) : make(u); }

 private:
  UnitSlot& at(int u) { return *std::launder(reinterpret_cast<UnitSlot*>(raw_[u])); }
  UnitSlot& make(int u) {
    ::new (static_cast<void*>(raw_[u])) UnitSlot{};
    made_[static_cast<std::size_t>(u)] = true;
    return at(u);
  }
  std::array<bool, PUNITS> made_{};
  alignas(UnitSlot) unsigned char raw_[PUNITS][sizeof(UnitSlot)];
};

// The table, made at the first use of any unit (trivially destructible:
// no destructor runs at the end).
Slottab& slottab() {
  static Slottab t;
  return t;
}

// Unit u's slot if it was made, else null (the unit is not connected).
// Caller's promise: 0 <= u < PUNITS.
UnitSlot* made(int u) { return slottab().find(u); }

// What the slot of unit u holds: that of a unit not connected when it was
// never made.  Caller's promise as for made.
const UnitSlot& peek(int u) {
  static const UnitSlot none{};
  const UnitSlot* s = made(u);
  return s ? *s : none;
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

// Record an input.  Only inputs recorded since the oldest output now open
// was opened can still stop a rename, so the older ones are dropped from
// time to time: the record stays small however many runs a process makes.
void note_input(const struct stat& st) {
  auto& m = inputs();
  if (m.size() >= 4096) {
    std::uint64_t oldest = std::min(inseq + 1, inmark);
    for (int u = 0; u < PUNITS; ++u)
      if (const UnitSlot* s = made(u); s && s->fp && s->output && !s->standard && s->since < oldest)
        oldest = s->since;
    for (auto it = m.begin(); it != m.end();) it = it->second < oldest ? m.erase(it) : std::next(it);
  }
  m[{st.st_dev, st.st_ino}] = ++inseq;
}

// The file st is open on an input unit.  An input's slot holds the
// identity of the file its stream reads (taken from the stream at the
// open), so no call to the system is needed here.
bool open_input(const struct stat& st) {
  for (int u = 0; u < PUNITS; ++u)
    if (const UnitSlot* s = made(u);
        s && s->fp && s->input && !s->standard && s->hastarget && s->tdev == st.st_dev && s->tino == st.st_ino)
      return true;
  return false;
}

// The sequence number of the last read of the file st as an input of the
// current specification (recorded since uinbeg), or 0.
std::uint64_t spec_input(const struct stat& st) {
  auto it = inputs().find({st.st_dev, st.st_ino});
  return it != inputs().end() && it->second >= inmark ? it->second : 0;
}

// Give the stream fp, on a file of which st is what fstat said and on which
// no read or write has been made yet, the buffer the stream would have
// chosen for it (the system's block size for the file, at most BUFSIZ);
// buf keeps it.  An input (input true) shorter than that gets a buffer one
// byte longer than the file instead: its first read takes it whole and the
// next finds its end, the same reads as with the full buffer, and the
// heap keeps the rest (the specification and the data files of most runs
// are a few hundred bytes).  A file grown since fstat is still read
// whole, in more reads.  Only a regular file: the stream itself looks at
// a device (a terminal is line-buffered).  A stream left without one
// chooses its own at its first read or write.
void give_buffer(std::FILE* fp, const struct stat& st, bool input, std::unique_ptr<char[]>& buf) {
  if (!S_ISREG(st.st_mode)) return;
  std::size_t n =
      st.st_blksize > 0 && st.st_blksize < BUFSIZ ? static_cast<std::size_t>(st.st_blksize) : BUFSIZ;
  if (input && st.st_size >= 0 && static_cast<std::uintmax_t>(st.st_size) < n)
    n = static_cast<std::size_t>(st.st_size) + 1;
  std::unique_ptr<char[]> b(new (std::nothrow) char[n]);
  if (b && std::setvbuf(fp, b.get(), _IOFBF, n) == 0) buf = std::move(b);
}

// The process number in the names of this process's temporaries, asked of
// the system once.
const std::string& pid_text() {
  static const std::string t = std::to_string(::getpid());
  return t;
}

// The folder of a path ("." when it names none) and its last part.
std::pair<std::string, std::string> split_path(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// Two paths name the same entry of the same folder, whether or not it
// exists yet.
bool same_place(const std::string& a, const std::string& b) {
  const auto [da, fa] = split_path(a);
  const auto [db, fb] = split_path(b);
  if (fa != fb) return false;
  struct stat sa, sb;
  return ::stat(da.c_str(), &sa) == 0 && ::stat(db.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The temporaries of the units, for a signal that ends the run: entry u
// points at the name of unit u's temporary while that text stays as it is
// (from just before the file is created until its unit is closed), else
// it is null.  A fixed array of pointers that the handler only reads.
static_assert(std::atomic<const char*>::is_always_lock_free);
constinit std::array<std::atomic<const char*>, PUNITS> tmpreg{};

// The signals that end a run and what they did before the handler took
// them (SIGINT, SIGTERM, SIGHUP).
constexpr std::array<int, 3> ENDSIG = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> endold{};

// A signal that ends the run: the temporaries are removed (unlink is
// async-signal-safe) and the signal goes on to what it did before (the
// default: the process ends by it).  The outputs keep their old files.
extern "C" void endrun(int sig) {
  for (const std::atomic<const char*>& t : tmpreg)
    if (const char* n = t.load(std::memory_order_relaxed)) ::unlink(n);
  for (std::size_t i = 0; i < ENDSIG.size(); ++i)
    if (ENDSIG[i] == sig) ::sigaction(sig, &endold[i], nullptr);
  ::raise(sig);
}

// Take the ending signals, once, before the first temporary is made; a
// signal the run was started to ignore stays ignored.
void take_signals() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  // While the handler runs the three signals wait (the one raised again
  // among them): it reaches its old action when the handler returns.
  struct sigaction act {};
  act.sa_handler = endrun;
  sigemptyset(&act.sa_mask);
  for (int sig : ENDSIG) sigaddset(&act.sa_mask, sig);
  for (std::size_t i = 0; i < ENDSIG.size(); ++i) {
    if (::sigaction(ENDSIG[i], nullptr, &endold[i]) != 0 || endold[i].sa_handler == SIG_IGN) continue;
    ::sigaction(ENDSIG[i], &act, nullptr);
  }
}

// Unit u's temporary, for the handler: its name, or none (null).
void note_temporary(int u, const std::string* name) {
  tmpreg[static_cast<std::size_t>(u)].store(name && !name->empty() ? name->c_str() : nullptr,
                                            std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// A temporary file beside `name`, for unit u, created empty with the
// permissions a new file of that name would get (`keep` when not null:
// the permissions of the file it replaces).  Its name is the folder's,
// then ".hvtmp", the process number and a serial number: as long for any
// output name, so that it fits the file system's limit on names whenever
// the output's own name does.  Returns the stream, with its name in tmp
// (noted for the signal handler: tmp is to stay as it is until the unit
// notes another), the temporary's identity in s.fdev, s.fino (s.fidok)
// and its buffer in s.buf; or null when the folder takes none (tmp empty,
// nothing noted).
std::FILE* make_temporary(int u, const std::string& name, const mode_t* keep, std::string& tmp, UnitSlot& s) {
  static unsigned serial = 0;
  take_signals();
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  for (int tries = 0; tries < 100; ++tries) {
    note_temporary(u, nullptr);
    tmp = dir + ".hvtmp" + pid_text() + "." + std::to_string(++serial);
    note_temporary(u, &tmp);
    std::FILE* fp = std::fopen(tmp.c_str(), "w+x");  // created here, never an existing file
    if (!fp) {
      if (errno == EEXIST) continue;
      break;
    }
    // What the temporary was created with (the folder's default access
    // list may give other permissions than the mask does) says whether
    // its permissions need to be set.
    struct stat st;
    if (::fstat(fileno(fp), &st) == 0) {
      s.fidok = true;
      s.fdev = st.st_dev;
      s.fino = st.st_ino;
      if (keep && (st.st_mode & 07777) != (*keep & 07777)) ::fchmod(fileno(fp), *keep & 07777);
      give_buffer(fp, st, false, s.buf);
    } else if (keep) {
      ::fchmod(fileno(fp), *keep & 07777);
    }
    return fp;
  }
  note_temporary(u, nullptr);
  tmp.clear();
  return nullptr;
}

}  // namespace

int uopen(int unit, std::string_view name, std::string_view status) {
  if (!valid(unit) || unit == SCREEN_UNIT || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  UnitSlot& s = slottab().get(unit);
  if (s.fp) uclose(unit);
  std::string fname = trimmed(name);
  std::FILE* fp = nullptr;
  std::string tmp;
  UnitSlot fresh;  // what the open finds out of the stream, moved into s
  bool cut = false;
  bool repl = false;
  bool input = false;
  bool guard = false;
  std::uint64_t updseq = 0;
  struct stat st {};
  bool exists = false;
  if (same_word(status, "scratch")) {
    fp = std::tmpfile();
  } else {
    if (fname.empty()) return FMT_NOUNIT;
    const bool isnew = same_word(status, "new");
    if (same_word(status, "old")) {
      // The stream itself says what was opened (no file, a folder, or the
      // file whose identity the slot keeps): one lookup of the name.
      fp = std::fopen(fname.c_str(), "r");
      if (!fp) return FMT_NOUNIT;
      if (::fstat(fileno(fp), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(fp);
        return FMT_NOUNIT;
      }
      exists = true;
      input = true;
      give_buffer(fp, st, true, fresh.buf);
    } else if (isnew || same_word(status, "unknown")) {
      // One lookup answers whether the name is a file, a plain one of one
      // name or something else; only a link is looked up again, through
      // to what it names.
      struct stat lst;
      const bool named = ::lstat(fname.c_str(), &lst) == 0;
      if (named && S_ISLNK(lst.st_mode)) {
        exists = ::stat(fname.c_str(), &st) == 0;
      } else if (named) {
        exists = true;
        st = lst;
      }
      if (exists && S_ISDIR(st.st_mode)) return FMT_NOUNIT;
      if (isnew && exists) return FMT_NOUNIT;
      // The one update of an input the reader allowed (uupdat): this
      // output, on that file as it was read.
      Update& up = update();
      if (exists && up.set && up.dev == st.st_dev && up.ino == st.st_ino && same_place(up.out, fname)) {
        if (spec_input(st) == up.seq) updseq = up.seq;
        up.set = false;
      }
      // Writing over a file this run is reading would destroy its input.
      if (exists && !updseq && open_input(st)) return FMT_ISINPUT;
      // A file the specification has read and closed: the output is
      // written to a temporary, whatever kind of file it is, and its close
      // keeps the input (a link or a file of several names would be cut at
      // the first write in place).
      guard = exists && !updseq && spec_input(st) != 0;
      const bool plain = exists && named && S_ISREG(lst.st_mode) && lst.st_nlink == 1;
      if (!exists) {
        fp = make_temporary(unit, fname, nullptr, tmp, fresh);
        if (!fp) fp = std::fopen(fname.c_str(), isnew ? "w+x" : "w+");
      } else if (guard) {
        fp = std::fopen(fname.c_str(), "r");
        repl = fp != nullptr;
        if (!fp) return FMT_ISINPUT;
      } else if (plain && ::access(fname.c_str(), W_OK) == 0) {
        fp = std::fopen(fname.c_str(), "r");
        repl = fp != nullptr;
      }
      if (!fp && exists) {
        fp = std::fopen(fname.c_str(), "r+");
        cut = fp != nullptr;
      }
    } else {
      return FMT_NOUNIT;
    }
  }
  if (!fp) return FMT_NOUNIT;
  s = std::move(fresh);
  s.fp = fp;
  s.name = fname;
  s.tmpname = tmp;
  if (!tmp.empty()) note_temporary(unit, &s.tmpname);
  s.scratch = same_word(status, "scratch");
  s.cutpending = cut;
  s.replpending = repl;
  s.guard = guard;
  s.updseq = updseq;
  s.output = !input;
  s.input = input;
  s.hastarget = exists;
  s.tdev = exists ? st.st_dev : 0;
  s.tino = exists ? st.st_ino : 0;
  s.tmode = exists ? st.st_mode : 0;
  if (input) {
    // The stream reads the file fstat described.
    s.fidok = true;
    s.fdev = st.st_dev;
    s.fino = st.st_ino;
  }
  s.since = inseq + 1;
  s.failed = false;
  s.limit = PRECDF;
  s.longrec = 0;
  s.last = LastOp::None;
  if (input) note_input(st);
  return FMT_OK;
}

void uinput(std::string_view name) {
  std::string fname = trimmed(name);
  struct stat st;
  if (!fname.empty() && ::stat(fname.c_str(), &st) == 0) note_input(st);
}

void uinbeg() {
  inmark = inseq + 1;
  update().set = false;
}

void uupdat(std::string_view input, std::string_view output) {
  Update& up = update();
  up.set = false;
  const std::string fname = trimmed(input);
  struct stat st;
  if (fname.empty() || ::stat(fname.c_str(), &st) != 0) return;
  const std::uint64_t seq = spec_input(st);
  if (seq == 0) return;
  up = Update{true, st.st_dev, st.st_ino, seq, trimmed(output)};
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

// The file of the unit's final name was opened as an input of the run
// while the unit was open.  lst is what lstat said of the name (null when
// it names nothing); only a link is looked up again, through to its file.
bool replaces_input(const UnitSlot& s, const struct stat* lst) {
  // No input recorded since the open or the specification's start:
  // nothing to look up.
  const std::uint64_t from = std::min(s.since, inmark);
  if (inseq < from || !lst) return false;
  struct stat st = *lst;
  if (S_ISLNK(lst->st_mode) && ::stat(s.name.c_str(), &st) != 0) return false;
  auto it = inputs().find({st.st_dev, st.st_ino});
  // The update allowed stands while the file has not been read again.
  return it != inputs().end() && it->second >= from && it->second != s.updseq;
}

// Put the temporary tmp under name, of which lst is what lstat said (null
// when it names nothing).  Over a regular file of one name the two are
// exchanged and the old file, now under the temporary's name, removed:
// the name holds a whole file at every moment, as with a rename, but the
// file system is not made to start writing the new file out at once
// (some do when a rename replaces a file, which cost a run more than its
// writes).  Where the exchange is not available, a rename.
bool replace(const std::string& tmp, const std::string& name, [[maybe_unused]] const struct stat* lst) {
#ifdef RENAME_EXCHANGE
  if (lst && S_ISREG(lst->st_mode) && lst->st_nlink == 1 &&
      ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, name.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(tmp.c_str());
    return true;
  }
#endif
  return std::rename(tmp.c_str(), name.c_str()) == 0;
}

}  // namespace

int uclose(int unit) {
  if (!valid(unit) || !made(unit)) return FMT_OK;
  UnitSlot& s = *made(unit);
  if (!s.fp) return FMT_OK;
  if (s.standard) return unit == SCREEN_UNIT ? flush_slot(s) : FMT_OK;
  int st = flush_slot(s);
  if (std::fclose(s.fp) != 0 && !s.scratch) st = fail(s);  // a tmpfile is removed when closed
  // An input of the specification that was written to is kept, whatever
  // became of the write (its temporary, or the null device where the
  // folder took none).
  if (s.guard && !s.replpending) {
    anyfail = true;
    st = FMT_ISINPUT;
  }
  if (!s.tmpname.empty()) {
    // The old file stays as it was unless the whole of the new one was
    // written, and never gives way to it when it is an input of the run.
    // One lookup of the name serves both questions.
    struct stat lst;
    const bool named = st == FMT_OK && ::lstat(s.name.c_str(), &lst) == 0;
    if (st == FMT_OK && replaces_input(s, named ? &lst : nullptr)) {
      anyfail = true;
      st = FMT_ISINPUT;
    }
    if (st == FMT_OK && !replace(s.tmpname, s.name, named ? &lst : nullptr)) st = fail(s);
    if (st != FMT_OK) ::unlink(s.tmpname.c_str());
    // The file replaced is gone (the update of an input among them): a
    // file made later may get its identity, and is no input.
    if (st == FMT_OK && named && S_ISREG(lst.st_mode) && lst.st_nlink == 1)
      inputs().erase({lst.st_dev, lst.st_ino});
  }
  note_temporary(unit, nullptr);
  s = UnitSlot{};
  return st;
}

int uclose_all() {
  int st = FMT_OK;
  for (int u = 1; u < PUNITS; ++u) {
    const int c = uclose(u);
    if (c != FMT_OK) st = c;
  }
  return st;
}

int uflush(int unit) {
  if (!valid(unit) || !made(unit)) return FMT_NOUNIT;
  UnitSlot& s = *made(unit);
  if (!s.fp || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  return flush_slot(s);
}

void ulimit(int unit, int n) {
  // A unit not connected keeps none: its open sets the default.
  if (valid(unit) && n >= 1 && made(unit)) made(unit)->limit = n;
}

int ulongrec(int unit) { return valid(unit) ? peek(unit).longrec : 0; }

std::string uname(int unit) { return valid(unit) && peek(unit).fp ? peek(unit).name : std::string(); }

std::string uwhere(int unit) {
  if (!valid(unit) || !peek(unit).fp) return std::string();
  const UnitSlot& s = peek(unit);
  return s.tmpname.empty() ? s.name : s.tmpname;
}

bool uwfail() { return anyfail; }

int uoutof(std::string_view name) {
  std::string fname = trimmed(name);
  if (fname.empty()) return -1;
  struct stat st;
  if (::stat(fname.c_str(), &st) != 0) {
    // No such file yet: an output that will take that name when it closes.
    for (int u = 1; u < PUNITS; ++u) {
      const UnitSlot& s = peek(u);
      if (s.fp && s.output && !s.standard && !s.scratch && !s.hastarget && same_place(s.name, fname))
        return u;
    }
    return -1;
  }
  for (int u = 1; u < PUNITS; ++u) {
    const UnitSlot& s = peek(u);
    if (!s.fp || !s.output || s.standard) continue;
    // The file the unit replaces when it closes, or the one it writes in
    // place.
    if (s.hastarget && s.tdev == st.st_dev && s.tino == st.st_ino) return u;
    UnitSlot& w = *made(u);  // connected: made
    if (!w.fidok) {
      struct stat us;
      if (::fstat(fileno(w.fp), &us) != 0) continue;
      w.fidok = true;
      w.fdev = us.st_dev;
      w.fino = us.st_ino;
    }
    if (w.fdev == st.st_dev && w.fino == st.st_ino) return u;
  }
  return -1;
}

void urewind(int unit) {
  if (!valid(unit) || !made(unit)) return;
  UnitSlot& s = *made(unit);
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

bool uopened(int unit) { return valid(unit) && peek(unit).fp != nullptr; }

bool uhadfile(int unit) { return valid(unit) && peek(unit).fp && peek(unit).hastarget; }

int uunitof(std::string_view name) {
  std::string fname = trimmed(name);
  if (fname.empty()) return -1;
  for (int u = 1; u < PUNITS; ++u) {
    const UnitSlot& s = peek(u);
    if (s.fp && !s.standard && !s.scratch && s.name == fname) return u;
  }
  return -1;
}

int uwrite(int unit, std::string_view recs) {
  if (unit == 0) return FMT_OK;
  if (!valid(unit) || !made(unit)) return FMT_NOUNIT;
  UnitSlot& s = *made(unit);
  if (!s.fp || unit == KEYBOARD_UNIT) return FMT_NOUNIT;
  if (s.replpending) {
    // The old file has been read as far as it will be: the writes go to a
    // temporary that takes its place at the close.
    s.replpending = false;
    std::fclose(s.fp);
    s.fidok = false;
    s.buf.reset();
    s.fp = make_temporary(unit, s.name, &s.tmode, s.tmpname, s);
    // No temporary here: cut in place, unless the file is an input.
    if (!s.fp && !s.guard) s.fp = std::fopen(s.name.c_str(), "w+");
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
  // One thread writes every unit, as in urdrec: the stream's lock is not
  // taken per write (the unlocked form sets the same error state).
  if (fwrite_unlocked(recs.data(), 1, recs.size(), s.fp) != recs.size()) return fail(s);
  return s.failed ? FMT_WRFAIL : FMT_OK;
}

namespace {

// The input a stream holds in its buffer and has not yet given out, and
// the taking of n of those characters.  The glibc stream keeps it between
// _IO_read_ptr and _IO_read_end; elsewhere none is seen here, and the
// readers below read through the stream's own calls.
std::string_view buffered(std::FILE* fp) {
#ifdef __GLIBC__
  return std::string_view(fp->_IO_read_ptr, static_cast<std::size_t>(fp->_IO_read_end - fp->_IO_read_ptr));
#else
  (void)fp;
  return {};
#endif
}

void consume([[maybe_unused]] std::FILE* fp, [[maybe_unused]] std::size_t n) {
#ifdef __GLIBC__
  fp->_IO_read_ptr += n;
#else
  assert(n == 0);
#endif
}

// The characters of the record up to its line end (or to cap characters)
// that the stream already holds in its buffer are taken in one piece:
// their reads one by one were most of the cost of reading a data file.
// Returns whether the line end was among them (and consumed).
bool take_buffered(std::FILE* fp, std::string& rec, std::size_t cap) {
  const std::string_view b = buffered(fp);
  const std::size_t n = std::min(b.size(), cap - rec.size());
  if (n == 0) return false;
  if (const void* nl = std::memchr(b.data(), '\n', n)) {
    const auto e = static_cast<std::size_t>(static_cast<const char*>(nl) - b.data());
    rec.append(b.data(), e);
    consume(fp, e + 1);
    return true;
  }
  rec.append(b.data(), n);
  consume(fp, n);
  return false;
}

}  // namespace

int urdrec(int unit, std::string& rec, int maxlen) {
  rec.clear();
  UnitSlot* const sp = valid(unit) ? made(unit) : nullptr;
  if (!sp) return FMT_NOUNIT;
  UnitSlot& s = *sp;
  if (!s.fp || unit == SCREEN_UNIT) return FMT_NOUNIT;
  switch_to(s, LastOp::Read);
  if (unit == KEYBOARD_UNIT) std::fflush(stdout);
  // The program has one thread: the stream's lock is not taken per
  // character.
  int c = getc_unlocked(s.fp);
  if (c == EOF) return FMT_EOF;
  const std::size_t cap = static_cast<std::size_t>(maxlen < 0 ? s.limit : maxlen);
  while (c != EOF && c != '\n') {
    if (rec.size() == cap) {
      // One character more than the limit: the end of the record may still
      // follow (a CR LF line end), else the record is refused here.
      if (c == '\r') {
        int c2 = getc_unlocked(s.fp);
        if (c2 == EOF || c2 == '\n') return FMT_OK;
        std::ungetc(c2, s.fp);
      } else {
        std::ungetc(c, s.fp);
      }
      s.longrec = static_cast<int>(cap);
      return FMT_LONGREC;
    }
    rec.push_back(static_cast<char>(c));
    if (take_buffered(s.fp, rec, cap)) break;
    c = getc_unlocked(s.fp);
  }
  // A record from a file written on another system may end in CR LF.
  if (!rec.empty() && rec.back() == '\r') rec.pop_back();
  return FMT_OK;
}

int urdview(int unit, std::string_view& rec, std::string& buf, int maxlen) {
  UnitSlot* const sp = valid(unit) ? made(unit) : nullptr;
  if (sp && sp->fp && unit != SCREEN_UNIT && unit != KEYBOARD_UNIT) {
    UnitSlot& s = *sp;
    switch_to(s, LastOp::Read);
    const std::string_view b = buffered(s.fp);
    const std::size_t cap = static_cast<std::size_t>(maxlen < 0 ? s.limit : maxlen);
    // A record within its limit has its line end within cap + 2
    // characters (a CR may come before it); urdrec drops a CR at its end.
    const std::size_t look = std::min(b.size(), cap + 2);
    if (const void* nl = look > 0 ? std::memchr(b.data(), '\n', look) : nullptr) {
      const auto n = static_cast<std::size_t>(static_cast<const char*>(nl) - b.data());
      const std::size_t m = n > 0 && b[n - 1] == '\r' ? n - 1 : n;
      if (m <= cap) {
        rec = b.substr(0, m);
        consume(s.fp, n + 1);
        return FMT_OK;
      }
    }
  }
  const int st = urdrec(unit, buf, maxlen);
  rec = buf;
  return st;
}

int uflush_all() {
  int st = FMT_OK;
  for (int u = 0; u < PUNITS; ++u)
    if (UnitSlot* s = made(u); s && s->fp && u != KEYBOARD_UNIT && flush_slot(*s) != FMT_OK) st = FMT_WRFAIL;
  return st;
}

}  // namespace hv
