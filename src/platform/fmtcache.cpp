/*
** The cache of compiled templates and the public compile entries: a
** program is found by its text address, then by its text, and compiled
** only the first time its text is met.
**
** Invariants:
**   - programs are never freed, so a pointer handed out stays valid until
**     the process ends, also for writes made while static objects are
**     torn down;
**   - a program is found by its text: by address alone only where the
**     text lies in the program's read-only memory.
*/
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/fmtprog.h"
#include "platform/rdonly.h"

namespace hv {

using namespace fmteng;

namespace {

// ---------------------------------------------------------------------------
// The cache
// ---------------------------------------------------------------------------

// The programs by their text: a table open-addressed by the hash of the
// text (kept in each program, so that growing needs no text read again),
// doubled when three quarters full (a run's few hundred templates then
// fit the first table).  Like the units and the scratch record, the
// cache serves the one thread of the program.  It is never destroyed, so
// programs stay valid until the process ends, also for writes made while
// static objects are torn down.
struct Progtab {
  const FmtProg** slot = nullptr;
  std::size_t mask = 0;  // the number of slots less one (a power of two)
  std::size_t used = 0;
};

Progtab& cache() {
  static Progtab t;
  return t;
}

// The hash of a template's text, eight characters at a time: a template
// is a few dozen characters, and the table needs its low bits well mixed,
// not a hash that is the same in every build.  The characters past the
// last whole eight are read as one word: the last eight of the text
// (some hashed already), or, in a text shorter than eight, two words of
// four or three characters that overlap; the length, hashed first, tells
// texts apart that these would read alike.
std::size_t text_hash(std::string_view t) {
  constexpr std::uint64_t K = 0x9E3779B97F4A7C15ULL;
  const char* p = t.data();
  std::size_t n = t.size();
  std::uint64_t h = K ^ n;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * K;
    h ^= h >> 29;
  }
  if (n > 0) {
    std::uint64_t w;
    if (t.size() >= 8) {
      std::memcpy(&w, t.data() + t.size() - 8, 8);
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      w = a | static_cast<std::uint64_t>(b) << 32;
    } else {
      const auto c = [p](std::size_t k) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])); };
      w = c(0) | c(n / 2) << 8 | c(n - 1) << 16;
    }
    h = (h ^ w) * K;
  }
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

// The program of text t (hash h), or null.
const FmtProg* find_prog(const Progtab& t, std::string_view text, std::size_t h) {
  if (!t.slot) return nullptr;
  for (std::size_t i = h & t.mask;; i = (i + 1) & t.mask) {
    const FmtProg* p = t.slot[i];
    if (!p) return nullptr;
    if (p->hash == h && p->text == text) return p;
  }
}

// Add a program whose text the table does not hold yet.
void add_prog(Progtab& t, const FmtProg* prog) {
  if (!t.slot || (t.used + 1) * 4 > 3 * (t.mask + 1)) {
    const std::size_t n = t.slot ? 2 * (t.mask + 1) : 256;
    const FmtProg** s = new const FmtProg*[n]();
    for (std::size_t k = 0; t.slot && k <= t.mask; ++k) {
      const FmtProg* p = t.slot[k];
      if (!p) continue;
      std::size_t i = p->hash & (n - 1);
      while (s[i]) i = (i + 1) & (n - 1);
      s[i] = p;
    }
    delete[] t.slot;
    t.slot = s;
    t.mask = n - 1;
  }
  std::size_t i = prog->hash & t.mask;
  while (t.slot[i]) i = (i + 1) & t.mask;
  t.slot[i] = prog;
  ++t.used;
}

// Room for the blocks of compiled programs, taken from chunks that are
// never freed, like the programs: a run compiles a few hundred templates,
// which then cost a few allocations instead of one each.  A chunk is a
// page less the allocator's header, so that a run's chunks, and what is
// allocated between them, take the pages its programs fill and hardly
// more (the unused end of a larger chunk leaves its page partly used and
// pushes what is allocated after it on to further pages); a block larger
// than a chunk is a chunk of its own.  n is rounded up to the programs' alignment.
char* prog_room(std::size_t n) {
  constexpr std::size_t al = alignof(FmtProg);
  constexpr std::size_t CHUNK = 4096 - 16;
  static char* next = nullptr;
  static std::size_t left = 0;
  n = (n + al - 1) / al * al;
  if (n > left) {
    const std::size_t sz = n > CHUNK ? n : CHUNK;
    next = static_cast<char*>(::operator new(sz));
    left = sz;
  }
  char* p = next;
  next += n;
  left -= n;
  return p;
}

// The block of a compiled program: the header, the text, the steps (on
// their alignment) and the literals; h is the hash of the text.  A text
// in the program's read-only memory (`shared`) is not copied: the program
// views it where it lies, which never changes, and a run's blocks take
// fewer pages.  Never freed, like the cache.
const FmtProg* pack(std::string_view tmpl, std::size_t h, const ProgBuild& b, bool shared) {
  constexpr std::size_t al = alignof(Step);
  static_assert(sizeof(FmtProg) % al == 0 && alignof(FmtProg) >= al);
  const std::size_t toff = sizeof(FmtProg);
  const std::size_t soff = shared ? toff : (toff + tmpl.size() + al - 1) / al * al;
  const std::size_t loff = soff + b.steps.size() * sizeof(Step);
  char* blk = prog_room(loff + b.lits.size() + 1);
  if (!shared) std::memcpy(blk + toff, tmpl.data(), tmpl.size());
  std::memcpy(blk + soff, b.steps.data(), b.steps.size() * sizeof(Step));
  std::memcpy(blk + loff, b.lits.data(), b.lits.size());
  const std::string_view text = shared ? tmpl : std::string_view(blk + toff, tmpl.size());
  const char* lits = b.lits.empty() ? text.data() : blk + loff;
  return new (blk) FmtProg{text, reinterpret_cast<const Step*>(blk + soff), lits, b.revpc,
                           b.revdata, h};
}

// A set of fmt_compile's table of programs by text address: the slots
// of the newest address and of the one it displaced.
struct AddrSlot {
  const char* p;
  std::uintptr_t prog;  // the program, its low bit set for a read-only text
};
struct alignas(32) AddrSet {
  std::array<AddrSlot, 2> way;
};
constexpr int ADDRBITS = 7;  // the table holds 2^ADDRBITS sets

// Contract: the program of tmpl, which the address set `set` does not
// hold, kept in that set as its newest address: the program `last` found
// last (when its text is tmpl), else the cache's by the text, else
// compiled in the build area `b` and added to the cache; `last` := the
// program found or compiled.  Null, set and last untouched, when tmpl is
// malformed.  Not reentrant: last and b are fmt_compile's.
[[gnu::noinline]] const FmtProg* find_or_compile(std::string_view tmpl, AddrSet& set,
                                                 const FmtProg*& last, ProgBuild& b) {
  const bool ro = readonly(tmpl.data());
  const auto keep = [&set, tmpl, ro](const FmtProg* q) {
    set.way[1] = set.way[0];
    set.way[0] = AddrSlot{tmpl.data(), reinterpret_cast<std::uintptr_t>(q) | (ro ? 1u : 0u)};
    return q;
  };
  // First the last template met, for a text built anew at another address.
  if (last && last->text == tmpl) return keep(last);
  Progtab& c = cache();
  const std::size_t th = text_hash(tmpl);
  if (const FmtProg* f = find_prog(c, tmpl, th)) {
    last = f;
    return keep(last);
  }
  b.steps.clear();
  b.lits.clear();
  b.revpc = 0;
  b.revdata = false;
  if (!compile(tmpl, b, true)) return nullptr;
  const FmtProg* prog = pack(tmpl, th, b, ro);
  add_prog(c, prog);
  last = prog;
  return keep(last);
}

}  // namespace

// ---------------------------------------------------------------------------
// Public routines
// ---------------------------------------------------------------------------

const FmtProg* fmt_compile(std::string_view tmpl) {
  // First the program last found for the same text address (the literal
  // of a call site, the buffer of a template built at run time).  The
  // literals of a run's call sites number a few hundred and lie packed in
  // memory: the set is taken from all the bits of the address (Fibonacci
  // hashing), so that neighbours seldom share one.  A text in the
  // program's read-only memory cannot change, so there the same address
  // and length are the same template; elsewhere the text is compared, so
  // that a buffer reused for another template finds its own program.
  // Whether the address lies in read-only memory is found when the slot
  // is filled and kept in the low bit of its program's address (programs
  // lie on 8 bytes), so that a hit asks nothing more.
  // The table is one page of sets of two slots (the newest first, the one
  // it displaced second): every run touches its few slots at random, so
  // a table of one page costs a run one page, and two addresses that
  // share a set and alternate in a loop both stay found.  A set lies in
  // one cache line.
  // Nearly every call is such a hit, so the rest is a call of its own:
  // the hit then needs few registers and a short frame.
  alignas(4096) static std::array<AddrSet, std::size_t{1} << ADDRBITS> byaddr{};
  static_assert(sizeof(byaddr) == 4096);
  const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tmpl.data()));
  const auto h = static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ULL) >> (64 - ADDRBITS));
  AddrSet& set = byaddr[h];
  static_assert(alignof(FmtProg) >= 2);
  for (const AddrSlot& sl : set.way) {
    const auto* sp = reinterpret_cast<const FmtProg*>(sl.prog & ~std::uintptr_t{1});
    if (sp && sl.p == tmpl.data() && sp->text.size() == tmpl.size() &&
        ((sl.prog & 1) != 0 || sp->text == tmpl))
      return sp;
  }
  // The last template met by its text, and one build area for every
  // compile, emptied but not freed: its vectors keep their room, so a
  // compile does not grow them step by step.
  static const FmtProg* last = nullptr;
  static ProgBuild b;
  return find_or_compile(tmpl, set, last, b);
}

const FmtProg* fmt_compile_grouped(std::string_view tmpl) {
  ProgBuild b;
  if (!compile(tmpl, b, false)) return nullptr;
  return pack(tmpl, text_hash(tmpl), b, readonly(tmpl.data()));
}

}  // namespace hv
