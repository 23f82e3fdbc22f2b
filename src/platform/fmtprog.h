/*
** The format engine's shared parts: the compiled program of a template
** (its steps and groups), the walker that writing and reading run over
** it, the input-field readers that formatted and list-directed reads
** share, and the compiler's entry.  The engine is made of the compiler
** (fmtcomp.cpp), formatted writing and list-directed output
** (fmtwrite.cpp), formatted reading with the field readers (fmtread.cpp),
** list-directed reading (fmtldrd.cpp) and the cache of programs with the
** public compile entries (fmtcache.cpp); nothing outside src/platform
** includes this header.
**
** A template is compiled into a flat program of steps: one step per edit
** descriptor, with Open/Close steps around each group (Open knows its
** repeat count, Close the index of its Open) and an End step for the outer
** right parenthesis.  A walker runs the program with a small stack of group
** frames; writing and reading share it.  The compiler folds the positions
** before a data descriptor into it and a group of one descriptor into a
** repeated descriptor (see fmtcomp.cpp), so that a walk takes fewer steps.
** Programs live in a cache keyed by their text and are never freed, so a
** pointer handed out stays valid.
**
** Where compilers differ, this engine: never lengthens a record by
** positioning alone (a trailing 1x writes nothing); keeps the minus sign of
** a negative value that rounds to zero; ends a numeric input field at the
** end of a short record (so BZ does not turn the padding into zeros);
** passes over a literal's width on input; reads a record for a '/' met
** after the last target, as the template asks.
**
** Invariants:
**   - a malformed template of any bytes gives a null program; widths,
**     repeat counts and positions are bounded by FMT_MAXNUM and the group
**     depth by FMT_MAXDEPTH, so no step can index or size anything unchecked;
**   - a template that runs a long way without reaching a data descriptor
**     (nested repeats of positioning or literals) is stopped after
**     FMT_BUDGET units of work per item with FMT_BADTMPL, so no template can
**     loop for ever or grow a record without bound.
*/
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace hv::fmteng {

inline constexpr int FMT_MAXNUM = 10000;     // largest width, repeat count, position or |scale|
inline constexpr int FMT_MAXDEPTH = 32;      // deepest nesting of groups
inline constexpr long FMT_BUDGET = 1L << 24; // work allowed between two items
inline constexpr long long kIntMax = std::numeric_limits<int>::max();
inline constexpr long long kIntMin = std::numeric_limits<int>::min();

enum class Op : std::uint8_t {
  End, Open, Close,
  I, F, E, D, G, A, L,                 // data descriptors, I .. L
  Lit, X, T, TL, TR, Slash, Colon, P, SP, SS, S, BN, BZ
};

inline bool is_data(Op op) { return op >= Op::I && op <= Op::L; }

// One edit step.  rep: repetitions of the step (data descriptors and '/'),
// or of the group for Open.  w, d: width and decimals (m for Iw.m, -1 when
// absent); e: exponent digits of Ew.dEe / Gw.dEe, 0 when absent; hasw: A
// with a width, or, while the template is parsed, a literal that stands in
// the template's own text (its characters as they are written there, no
// quote doubled).  aux: literal offset (Lit) in the text when no literal
// needs the pool (one with a doubled quote), else in the pool, index of the Close
// (Open) or of the Open (Close), positions to move over before each
// repetition (a data descriptor).  For X, T, TL, TR, P the count is w.
// Counts, decimals and exponent digits are bounded by FMT_MAXNUM and fit
// 16 bits, so that a step takes 16 bytes; w holds a literal's length too.
struct Step {
  Op op;
  bool hasw;
  std::int16_t rep;
  int w;
  std::int16_t d;
  std::int16_t e;
  int aux;
};
static_assert(FMT_MAXNUM <= 32767, "step fields of 16 bits");

// A program as the parser builds it.
struct ProgBuild {
  std::vector<Step> steps;   // ends with an End step
  std::string lits;          // texts of the literals
  int revpc = 0;
  bool revdata = false;
};

constexpr char upc(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace hv::fmteng

namespace hv {

// A compiled template, laid out in one block with its text (unless that
// lies in read-only memory), steps and literals after it, so that finding
// it by its text and walking it touch neighbouring memory.
struct FmtProg {
  std::string_view text;  // the template, the key of the cache (copied or read-only)
  const fmteng::Step* steps;  // ends with an End step
  const char* lits;       // texts of the literals: the text, or the pool (see Step)
  int revpc;              // where format reversion resumes
  bool revdata;           // the steps from revpc on hold a data descriptor
  std::size_t hash;       // of the text, where the cache's table looks first
};

}  // namespace hv

namespace hv::fmteng {

// ---------------------------------------------------------------------------
// Walking a program
// ---------------------------------------------------------------------------

struct Frame {
  int open;
  int left;
};

struct Walk {
  const FmtProg* prog;
  int pc = 0;
  int left = 0;  // repetitions of steps[pc] still to do; 0 = not started
  int depth = 0;
  long budget = FMT_BUDGET;
  Frame st[FMT_MAXDEPTH + 1];
};

// The step to perform next (groups entered and left on the way), or null
// when the work budget is spent.
[[gnu::always_inline]] inline const Step* cur(Walk& wk) {
  for (;;) {
    const Step& s = wk.prog->steps[static_cast<std::size_t>(wk.pc)];
    if (s.op == Op::Open) {
      if (--wk.budget < 0) return nullptr;
      assert(wk.depth < FMT_MAXDEPTH);
      wk.st[wk.depth++] = Frame{wk.pc, s.rep};
      ++wk.pc;
      continue;
    }
    if (s.op == Op::Close) {
      if (--wk.budget < 0) return nullptr;
      assert(wk.depth > 0);
      Frame& f = wk.st[wk.depth - 1];
      if (--f.left > 0) {
        wk.pc = f.open + 1;
      } else {
        --wk.depth;
        ++wk.pc;
      }
      continue;
    }
    if (wk.left == 0) wk.left = s.rep;
    return &s;
  }
}

// One repetition of the current step is done.
inline void adv(Walk& wk) {
  if (--wk.left == 0) ++wk.pc;
}

inline void revert(Walk& wk) {
  wk.pc = wk.prog->revpc;
  wk.left = 0;
  wk.depth = 0;
}

// Work charged for a step that is not a data descriptor.
inline long cost(const Step& s) {
  switch (s.op) {
    case Op::X:
    case Op::TR:
      return s.w;
    case Op::Lit:
      return s.w + 1;
    default:
      return 1;
  }
}

// ---------------------------------------------------------------------------
// Input fields
// ---------------------------------------------------------------------------

// A field of w characters of a record: the first k come from p, the rest
// are the blanks that pad a short record.
struct Field {
  const char* p;
  int k;
  int w;
  char at(int j) const { return j < k ? p[j] : ' '; }
};

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The powers of ten that are exact doubles.
inline constexpr double P10D[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Contract: the integer in the field (optional sign, digits; blanks
// skipped under BN, zeros under BZ, an all-blank field is 0).  Returns
// false for any other character, a sign without digits, or a value out of
// the range of int.
bool rd_int(const Field& f, bool bz, int& out);

// Contract: the real number in the field.  Forms: optional sign, digits
// with an optional point, optional exponent (E, D, e or d with an optional
// sign, or a sign alone, then digits).  Without a point the last d digits
// are decimals; without an exponent the value is divided by 10^scale.
// Blanks as in rd_int.  buf is scratch of at least f.w + 32 characters.
// Returns false for a malformed field or a value beyond the range of
// double (a value below the smallest normal double reads as zero: a
// subnormal keeps few digits, and its logarithm or inverse overflows).
bool rd_real(const Field& f, int d, int scale, bool bz, double& out, char* buf);

// Contract: a logical field: optional blanks, an optional point, then T or
// F in either case (the rest of the field is not looked at).
bool rd_log(const Field& f, bool& out);

// Store text into the current text target as a fixed-length character
// variable is assigned: the leftmost characters, blank-padded.  (A input
// takes the rightmost instead; the caller selects the characters.)
void store_text(const FmtRef& r, int ei, const char* p, std::size_t n, std::size_t pad);

// The number of elements a target stands for: a std::string target is one.
inline int ref_count(const FmtRef& r) { return r.str ? 1 : r.count; }

struct RefIt {
  const FmtRef* a;
  int n;
  int ai = 0;
  int ei = 0;
  void norm() {
    while (ai < n && ei >= ref_count(a[ai])) {
      ++ai;
      ei = 0;
    }
  }
  bool more() { norm(); return ai < n; }
  const FmtRef& ref() const { return a[ai]; }
  void next() { ++ei; }
};

// Contract: compile the template text into `prog` (empty), its steps
// folded as the Parser says when `fold` is set and the template is cheap
// enough to be folded, as they are written otherwise.  Returns false when
// the text does not start with one well-formed parenthesised list
// (blanks before it allowed; anything after it is ignored); prog is then
// partly filled and must be dropped.
bool compile(std::string_view tmpl, ProgBuild& prog, bool fold);

}  // namespace hv::fmteng
