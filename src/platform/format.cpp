/*
** The format engine: compiling edit-descriptor templates, formatted writes
** and reads through a compiled template, and list-directed writes and reads.
**
** A template is compiled into a flat program of steps: one step per edit
** descriptor, with Open/Close steps around each group (Open knows its
** repeat count, Close the index of its Open) and an End step for the outer
** right parenthesis.  A walker runs the program with a small stack of group
** frames; writing and reading share it.  The compiler folds the positions
** before a data descriptor into it and a group of one descriptor into a
** repeated descriptor (see Compiling), so that a walk takes fewer steps.
** Programs live in a cache keyed by
** their text and are never freed, so a pointer handed out stays valid.
**
** Numbers are rounded half away from zero, decided exactly, never by
** floating-point arithmetic on the value: a field of up to 19 digits from
** the value's bits times a power of ten as an exact 128-bit integer
** (fix_int), any other with std::to_chars, which gives the exact decimal
** expansion, an exact tie being recognised from the bits (is_tie).  Reads
** build a decimal text of the field and convert it with std::from_chars,
** so the nearest double is stored.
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
**     loop for ever or grow a record without bound;
**   - writing appends to the caller's string and allocates nothing per
**     field: conversions use buffers on the stack, and a record is made in
**     a buffer of the writer and appended when it ends;
**   - a program is found by its text: by address alone only where the
**     text lies in the program's read-only memory.
*/
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <link.h>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

namespace {

constexpr int FMT_MAXNUM = 10000;     // largest width, repeat count, position or |scale|
constexpr int FMT_MAXDEPTH = 32;      // deepest nesting of groups
constexpr long FMT_BUDGET = 1L << 24; // work allowed between two items
constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();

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

}  // namespace

// A compiled template, laid out in one block with its text (unless that
// lies in read-only memory), steps and literals after it, so that finding
// it by its text and walking it touch neighbouring memory.
struct FmtProg {
  std::string_view text;  // the template, the key of the cache (copied or read-only)
  const Step* steps;      // ends with an End step
  const char* lits;       // texts of the literals: the text, or the pool (see Step)
  int revpc;              // where format reversion resumes
  bool revdata;           // the steps from revpc on hold a data descriptor
  std::size_t hash;       // of the text, where the cache's table looks first
};

namespace {

// ---------------------------------------------------------------------------
// Compiling
// ---------------------------------------------------------------------------

// Most templates are walked over and over (a table row, the lines of a
// report), and a walk spends most of its steps on moving over blanks and
// on entering and repeating groups rather than on fields.  So, as it
// parses, the compiler
//   - adds the positions of X and TR steps (both move the position on,
//     for writing and reading alike) right before a data descriptor of
//     the same group to that descriptor, which moves over them before
//     each of its repetitions (a descriptor of several repetitions is
//     split, its first repetition taking them);
//   - sums X and TR steps that follow each other into one;
//   - merges a data descriptor into an equal one right before it in the
//     same group, their repeat counts summed;
//   - makes a group whose body is one data descriptor that descriptor,
//     repeated as often as the group and it together are.
// The walk of such a program makes the same records and reads the same
// fields: positioning alone writes nothing, so moving over positions at
// the next field instead of in steps of their own changes no record; a
// top-level group made a descriptor stays where the group began, which
// is where reversion resumes, and is never merged into the step before
// it; nothing is folded across the start or the end of a group.  The
// walk charges less work than the grouped walk, which matters only to a
// template that would run out of its work budget: a pass over the
// template costing more than FOLDWORK units of the grouped walk is
// therefore compiled again without folding, and below that bound
// neither walk can run out (between two items a walk makes at most two
// passes, one to the end and one from the reversion point to a data
// descriptor, which it has when it reverts).
constexpr long long FOLDWORK = FMT_BUDGET / 4;  // work of one pass folded at most
constexpr int FOLDREP = 32767;                  // repeat count of a folded step at most
constexpr int FOLDPOS = 1000000;                // positions summed into one step at most

struct Parser {
  std::string_view s;
  std::size_t i = 0;
  ProgBuild* prog = nullptr;
  int depth = 0;
  int lasttop = -1;  // Open index of the last top-level group
  bool fold = true;  // fold the steps as they are parsed
  int collapsed = -1;  // the last step made of a group, merged with nothing before it
  // Per group depth (0: the template), the index of the group's Open (-1
  // at depth 0) and the work of one pass over its body so far, at most
  // FOLDWORK + 1; set as a group is entered (not cleared whole for each
  // template compiled).
  std::array<int, FMT_MAXDEPTH + 1> open;
  std::array<long long, FMT_MAXDEPTH + 1> work;
};

// The work the grouped walk charges for non-data steps, kept at most
// FOLDWORK + 1.
inline void charge(Parser& ps, long long units) {
  long long& w = ps.work[static_cast<std::size_t>(ps.depth)];
  w = std::min(w + units, FOLDWORK + 1);
}

// True when the last step parsed lies in the group being parsed (not the
// group's Open or a step of an inner group).
inline bool in_body(const Parser& ps) {
  return static_cast<int>(ps.prog->steps.size()) - 1 > ps.open[static_cast<std::size_t>(ps.depth)];
}

constexpr char upc(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What peek makes of each character: 0 for a blank or a tab (passed
// over), 1 for a NUL, the upper case of a letter, any other as it is.
constexpr std::array<char, 256> PEEKED = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = upc(static_cast<char>(c));
  t[' '] = t['\t'] = '\0';
  t[0] = '\1';
  return t;
}();

// Next significant character, upper-cased; 0 at the end of the text (a NUL
// inside the text reads as 1, which nothing accepts).  One look in PEEKED
// a character.
inline char peek(Parser& ps) {
  const char* p = ps.s.data();
  const std::size_t n = ps.s.size();
  std::size_t i = ps.i;
  for (; i < n; ++i) {
    const char u = PEEKED[static_cast<unsigned char>(p[i])];
    if (u != '\0') {
      ps.i = i;
      return u;
    }
  }
  ps.i = i;
  return '\0';
}

// An unsigned number (blanks inside are not significant).  False when no
// digit is there or the value exceeds FMT_MAXNUM.  The digits up to a
// blank are taken in one loop.
inline bool number(Parser& ps, int& v) {
  if (!is_digit(peek(ps))) return false;
  long acc = 0;
  do {
    const char* p = ps.s.data();
    const std::size_t n = ps.s.size();
    std::size_t i = ps.i;
    for (; i < n && is_digit(p[i]); ++i) {
      acc = acc * 10 + (p[i] - '0');
      if (acc > FMT_MAXNUM) return false;
    }
    ps.i = i;
  } while (is_digit(peek(ps)));
  v = static_cast<int>(acc);
  return true;
}

// A step that is neither a data descriptor nor a group's Open or Close
// (their work is charged by the group); X and TR steps are summed.  This
// and add_data are inline: at each call the kind of step is known, and
// most of the folding's tests fall away.
inline int add_step(Parser& ps, Op op, int rep = 1, int w = 0, int d = -1, int e = 0) {
  std::vector<Step>& st = ps.prog->steps;
  if (op != Op::Open && op != Op::Close && op != Op::End)
    charge(ps, op == Op::X || op == Op::TR ? w : op == Op::Lit ? w + 1 : rep);
  if (ps.fold && op == Op::TR) op = Op::X;  // the same move, on output and input
  if (ps.fold && op == Op::X && in_body(ps) && st.back().op == Op::X && st.back().w + w <= FOLDPOS) {
    st.back().w += w;
    return static_cast<int>(st.size()) - 1;
  }
  st.push_back(Step{op, false, static_cast<std::int16_t>(rep), w, static_cast<std::int16_t>(d),
                    static_cast<std::int16_t>(e), 0});
  return static_cast<int>(st.size()) - 1;
}

// A data step, folded with the positions or the equal step before it.
inline void add_data(Parser& ps, Step s) {
  std::vector<Step>& st = ps.prog->steps;
  if (ps.fold && in_body(ps)) {
    if (st.back().op == Op::X) {
      s.aux = st.back().w;
      st.pop_back();
      if (s.rep > 1) {
        Step first = s;
        first.rep = 1;
        add_data(ps, first);
        s.rep = static_cast<std::int16_t>(s.rep - 1);
        s.aux = 0;
      }
    }
    if (in_body(ps) && static_cast<int>(st.size()) - 1 != ps.collapsed) {
      Step& b = st.back();
      if (b.op == s.op && b.hasw == s.hasw && b.w == s.w && b.d == s.d && b.e == s.e &&
          b.aux == s.aux && b.rep + s.rep <= FOLDREP) {
        b.rep = static_cast<std::int16_t>(b.rep + s.rep);
        return;
      }
    }
  }
  st.push_back(s);
}

inline Step data_step(Op op, int rep, int w, int d = -1, int e = 0) {
  return Step{op, false, static_cast<std::int16_t>(rep), w, static_cast<std::int16_t>(d),
              static_cast<std::int16_t>(e), 0};
}

bool parse_list(Parser& ps);

// A data descriptor whose letter is at ps.i, repeated rep times.
bool parse_data(Parser& ps, int rep) {
  char c = upc(ps.s[ps.i]);
  ++ps.i;
  int w = 0, d = -1, e = 0;
  switch (c) {
    case 'I': {
      if (!number(ps, w)) return false;
      if (peek(ps) == '.') {
        ++ps.i;
        if (!number(ps, d)) return false;
        if (w > 0 && d > w) return false;
      }
      add_data(ps, data_step(Op::I, rep, w, d));
      return true;
    }
    case 'F':
    case 'E':
    case 'D':
    case 'G': {
      if (!number(ps, w)) return false;
      if (w == 0 && c != 'F') return false;
      if (peek(ps) != '.') return false;
      ++ps.i;
      if (!number(ps, d)) return false;
      if ((c == 'E' || c == 'G') && peek(ps) == 'E') {
        ++ps.i;
        if (!number(ps, e) || e == 0) return false;
      }
      Op op = c == 'F' ? Op::F : c == 'E' ? Op::E : c == 'D' ? Op::D : Op::G;
      add_data(ps, data_step(op, rep, w, d, e));
      return true;
    }
    case 'L':
      if (!number(ps, w) || w == 0) return false;
      add_data(ps, data_step(Op::L, rep, w));
      return true;
    case 'A': {
      bool hasw = false;
      if (is_digit(peek(ps))) {
        if (!number(ps, w) || w == 0) return false;
        hasw = true;
      }
      Step a = data_step(Op::A, rep, w);
      a.hasw = hasw;
      add_data(ps, a);
      return true;
    }
    default:
      return false;
  }
}

// A literal whose characters are text(off .. off + n) of the template: the
// step refers to them there, the program keeping its text.
void add_text_lit(Parser& ps, std::size_t off, std::size_t n) {
  const int k = add_step(ps, Op::Lit, 1, static_cast<int>(n));
  Step& st = ps.prog->steps[static_cast<std::size_t>(k)];
  st.aux = static_cast<int>(off);
  st.hasw = true;
}

// A quoted literal starting at ps.i (the quote); a doubled quote inside
// stands for one quote.  One without a doubled quote, as most are, is
// the text between its quotes; one with is made in the pool.
bool parse_quoted(Parser& ps) {
  char q = ps.s[ps.i++];
  const std::size_t first = ps.s.find(q, ps.i);
  if (first == std::string_view::npos) return false;
  if (first + 1 >= ps.s.size() || ps.s[first + 1] != q) {
    add_text_lit(ps, ps.i, first - ps.i);
    ps.i = first + 1;
    return true;
  }
  int off = static_cast<int>(ps.prog->lits.size());
  for (;;) {
    // The text up to the next quote in one piece.
    const std::size_t end = ps.s.find(q, ps.i);
    if (end == std::string_view::npos) return false;
    ps.prog->lits.append(ps.s.substr(ps.i, end - ps.i));
    ps.i = end + 1;
    if (ps.i < ps.s.size() && ps.s[ps.i] == q) {
      ps.prog->lits.push_back(q);
      ++ps.i;
      continue;
    }
    break;
  }
  int k = add_step(ps, Op::Lit, 1, static_cast<int>(ps.prog->lits.size()) - off);
  ps.prog->steps[k].aux = off;
  return true;
}

bool parse_group(Parser& ps, int rep) {
  ++ps.i;  // the '('
  if (++ps.depth > FMT_MAXDEPTH) return false;
  int open = add_step(ps, Op::Open, rep);
  if (ps.depth == 1) ps.lasttop = open;
  const auto dp = static_cast<std::size_t>(ps.depth);
  ps.open[dp] = open;
  ps.work[dp] = 0;
  if (!parse_list(ps)) return false;
  // The grouped walk charges the Open once and each Close it meets.
  const long long body = ps.work[dp];
  --ps.depth;
  charge(ps, std::min(1 + rep * (body + 1), FOLDWORK + 1));
  std::vector<Step>& st = ps.prog->steps;
  const auto ko = static_cast<std::size_t>(open);
  if (ps.fold && st.size() == ko + 2 && is_data(st[ko + 1].op) && rep * st[ko + 1].rep <= FOLDREP) {
    st[ko] = st[ko + 1];
    st[ko].rep = static_cast<std::int16_t>(rep * st[ko + 1].rep);
    st.pop_back();
    ps.collapsed = open;
    return true;
  }
  int close = add_step(ps, Op::Close);
  st[ko].aux = close;
  st[static_cast<std::size_t>(close)].aux = open;
  return true;
}

bool parse_item(Parser& ps) {
  char c = peek(ps);
  if (c == '+' || c == '-') {  // only a scale factor takes a sign
    ++ps.i;
    int k;
    if (!number(ps, k) || peek(ps) != 'P') return false;
    ++ps.i;
    add_step(ps, Op::P, 1, c == '-' ? -k : k);
    return true;
  }
  if (is_digit(c)) {
    int r;
    if (!number(ps, r)) return false;
    c = peek(ps);
    if (c == 'P') {
      ++ps.i;
      add_step(ps, Op::P, 1, r);
      return true;
    }
    if (r == 0) return false;
    switch (c) {
      case 'X':
        ++ps.i;
        add_step(ps, Op::X, 1, r);
        return true;
      case 'H': {
        ++ps.i;
        if (ps.s.size() - ps.i < static_cast<std::size_t>(r)) return false;
        add_text_lit(ps, ps.i, static_cast<std::size_t>(r));
        ps.i += r;
        return true;
      }
      case '(':
        return parse_group(ps, r);
      case '/':
        ++ps.i;
        add_step(ps, Op::Slash, r);
        return true;
      case 'I': case 'F': case 'E': case 'D': case 'G': case 'L': case 'A':
        return parse_data(ps, r);
      default:
        return false;
    }
  }
  switch (c) {
    case 'X':  // a bare X is one blank, as older templates write it
      ++ps.i;
      add_step(ps, Op::X, 1, 1);
      return true;
    case '(':
      return parse_group(ps, 1);
    case 'I': case 'F': case 'E': case 'D': case 'G': case 'L': case 'A':
      return parse_data(ps, 1);
    case '/':
      ++ps.i;
      add_step(ps, Op::Slash);
      return true;
    case ':':
      ++ps.i;
      add_step(ps, Op::Colon);
      return true;
    case '\'':
    case '"':
      return parse_quoted(ps);
    case 'T': {
      ++ps.i;
      Op op = Op::T;
      char c2 = peek(ps);
      if (c2 == 'L' || c2 == 'R') {
        op = c2 == 'L' ? Op::TL : Op::TR;
        ++ps.i;
      }
      int n;
      if (!number(ps, n) || n == 0) return false;
      add_step(ps, op, 1, n);
      return true;
    }
    case 'S': {
      ++ps.i;
      char c2 = peek(ps);
      if (c2 == 'P') {
        ++ps.i;
        add_step(ps, Op::SP);
      } else if (c2 == 'S') {
        ++ps.i;
        add_step(ps, Op::SS);
      } else {
        add_step(ps, Op::S);
      }
      return true;
    }
    case 'B': {
      ++ps.i;
      char c2 = peek(ps);
      if (c2 != 'N' && c2 != 'Z') return false;
      ++ps.i;
      add_step(ps, c2 == 'N' ? Op::BN : Op::BZ);
      return true;
    }
    default:
      return false;
  }
}

// The items of a list up to and including its ')', the '(' already taken.
// Commas between items may be left out; an empty item (",,", "(,", ",)")
// is an error.
bool parse_list(Parser& ps) {
  if (peek(ps) == ')') {
    ++ps.i;
    return true;
  }
  for (;;) {
    if (!parse_item(ps)) return false;
    char c = peek(ps);
    if (c == ',') {
      ++ps.i;  // an empty item after it (",)", ",,", "," at the end) fails as an item
    } else if (c == ')') {
      ++ps.i;
      return true;
    } else if (c == '\0') {
      return false;
    }
  }
}

// Contract: compile the template text into `prog` (empty), its steps
// folded as the Parser says when `fold` is set and the template is cheap
// enough to be folded, as they are written otherwise.  Returns false when
// the text does not start with one well-formed parenthesised list
// (blanks before it allowed; anything after it is ignored); prog is then
// partly filled and must be dropped.
bool compile(std::string_view tmpl, ProgBuild& prog, bool fold) {
  Parser ps;
  ps.s = tmpl;
  ps.prog = &prog;
  ps.fold = fold;
  ps.open[0] = -1;
  ps.work[0] = 0;
  if (peek(ps) != '(') return false;
  ++ps.i;
  if (!parse_list(ps)) return false;
  if (fold && ps.work[0] > FOLDWORK) {
    prog.steps.clear();
    prog.lits.clear();
    return compile(tmpl, prog, false);
  }
  // Whatever follows the closing parenthesis of the template is ignored.
  add_step(ps, Op::End);
  prog.revpc = ps.lasttop >= 0 ? ps.lasttop : 0;
  // From the end back, as a data descriptor mostly stands right before it.
  for (std::size_t k = prog.steps.size(); k-- > static_cast<std::size_t>(prog.revpc);) {
    if (is_data(prog.steps[k].op)) {
      prog.revdata = true;
      break;
    }
  }
  // The literals all in one place, so that a walk takes each from the
  // program's one base: the text when none needed the pool, else the pool.
  if (!prog.lits.empty()) {
    for (Step& st : prog.steps) {
      if (st.op != Op::Lit || !st.hasw) continue;
      const std::size_t off = prog.lits.size();
      prog.lits.append(tmpl.substr(static_cast<std::size_t>(st.aux), static_cast<std::size_t>(st.w)));
      st.aux = static_cast<int>(off);
      st.hasw = false;
    }
  }
  return true;
}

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
void adv(Walk& wk) {
  if (--wk.left == 0) ++wk.pc;
}

void revert(Walk& wk) {
  wk.pc = wk.prog->revpc;
  wk.left = 0;
  wk.depth = 0;
}

// Work charged for a step that is not a data descriptor.
long cost(const Step& s) {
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
// Exact decimal digits
// ---------------------------------------------------------------------------

// Copies and fills of the few characters a field is made of, without a
// library call for each: the pieces of a number are mostly 1 to 20
// characters long.
inline void copy_short(char* d, const char* p, std::size_t n) {
  if (n > 32) {
    std::memcpy(d, p, n);
  } else if (n >= 16) {
    char a[16], b[16];
    std::memcpy(a, p, 16);
    std::memcpy(b, p + n - 16, 16);
    std::memcpy(d, a, 16);
    std::memcpy(d + n - 16, b, 16);
  } else if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    d[0] = p[0];
    if (n > 1) d[1] = p[1];
    if (n > 2) d[2] = p[2];
  }
}

inline void fill_short(char* d, char c, std::size_t n) {
  if (n >= 16) {
    std::memset(d, c, n);
  } else if (n >= 8) {
    const std::uint64_t v = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    std::memcpy(d, &v, 8);
    std::memcpy(d + n - 8, &v, 8);
  } else if (n >= 4) {
    const std::uint32_t v = 0x01010101U * static_cast<unsigned char>(c);
    std::memcpy(d, &v, 4);
    std::memcpy(d + n - 4, &v, 4);
  } else if (n > 0) {
    d[0] = c;
    if (n > 1) d[1] = c;
    if (n > 2) d[2] = c;
  }
}

constexpr int SCICAP = 780;   // a double has at most 767 significant digits
constexpr int FIXCAP = 1080;  // ... and at most 1074 decimals
constexpr int CVTBUF = 1500;  // holds 309 integer digits, a point and FIXCAP+1 decimals

// True when |x| (ax > 0) lies exactly halfway between two multiples of
// 10^r, i.e. 2*ax/10^r is an odd integer.  With ax = M * 2^E, M odd, that
// needs E + 1 == r and, for r > 0, 5^r dividing M.
bool is_tie(double ax, int r) {
  std::uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  int ex = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e2;
  if (ex == 0) {
    e2 = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e2 = ex - 1075;
  }
  if (m == 0) return false;
  int tz = std::countr_zero(m);
  m >>= tz;
  e2 += tz;
  if (e2 + 1 != r) return false;
  if (r <= 0) return true;
  if (r > 22) return false;  // 5^23 exceeds any 53-bit M
  std::uint64_t p5 = 1;
  for (int k = 0; k < r; ++k) p5 *= 5;
  return m % p5 == 0;
}

// Contract: the first n (1 <= n <= SCICAP) significant digits of ax > 0
// (finite), rounded half away from zero, into dig[0..n); returns the
// decimal exponent of the first digit (ax ~ d1.d2d3... * 10^X).  tmp is
// scratch of CVTBUF characters.
bool sci_digits_int(double ax, int n, char* dig, int& x);

int sci_digits(double ax, int n, char* dig, char* tmp) {
  assert(n >= 1 && n <= SCICAP);
  int fx;
  if (sci_digits_int(ax, n, dig, fx)) return fx;
  auto parse = [&](char* end, int ndig) {
    int k = 0;
    char* q = tmp;
    for (; q < end && *q != 'e'; ++q) {
      if (*q != '.' && k < ndig) dig[k++] = *q;
    }
    int x = 0;
    bool neg = false;
    ++q;  // the 'e'
    if (q < end && (*q == '-' || *q == '+')) neg = *q++ == '-';
    for (; q < end; ++q) x = x * 10 + (*q - '0');
    return neg ? -x : x;
  };
  // One digit more than asked decides the rounding, unless that digit is a
  // 5 that may come from rounding itself.
  char* end = std::to_chars(tmp, tmp + CVTBUF, ax, std::chars_format::scientific, n).ptr;
  int x = parse(end, n + 1);
  char last = dig[n];
  bool up;
  if (last != '5') {
    up = last > '5';
  } else if (is_tie(ax, x - n + 1)) {
    up = true;
  } else {
    end = std::to_chars(tmp, tmp + CVTBUF, ax, std::chars_format::scientific, n - 1).ptr;
    return parse(end, n);
  }
  if (up) {
    int q = n - 1;
    while (q >= 0 && dig[q] == '9') dig[q--] = '0';
    if (q < 0) {
      dig[0] = '1';
      ++x;
    } else {
      ++dig[q];
    }
  }
  return x;
}

// ax rounded half away from zero to d decimals, as the digits of the
// integer part followed by those of the fraction, without a point:
// buf[*start .. *start+ni) integer digits, then nf fraction digits;
// the d - nf further decimals (beyond FIXCAP) are zeros.
struct FixDig {
  const char* p;
  int ni;
  int nf;
};

constexpr std::uint64_t POW10[20] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL,
                                     10000000000000000000ULL};

// Contract: ax >= 0 (finite) rounded half away from zero to d decimals,
// as the integer n = round(ax * 10^d), for the fields a table prints: d <=
// 19 decimals and n below 2^64.  With ax = m * 2^e exactly (m below 2^53),
// ax * 10^d = m * 10^d * 2^e is an exact 128-bit integer shifted by e, so
// the integer nearest to it, a tie (remainder exactly half) taken away from
// zero, is found without any rounding of its own: its digits are those the
// exact conversion gives.  Returns false, n untouched, when the value is
// beyond that reach.
template <bool DecOk = false>
[[gnu::always_inline]] inline bool fix_int(double ax, int d, std::uint64_t& n) {
  if (!DecOk && (d < 0 || d > 19)) return false;
  assert(d >= 0 && d <= 19);
  std::uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int ex = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e2 = -1074;
  if (ex != 0) {
    m |= std::uint64_t{1} << 52;
    e2 = ex - 1075;
  }
  using u128 = unsigned __int128;
  const u128 p = static_cast<u128>(m) * POW10[d];  // below 2^117
  if (e2 >= 0) {
    if (e2 >= 64 || (p >> (64 - e2)) != 0) return false;
    n = static_cast<std::uint64_t>(p << e2);
  } else if (-e2 >= 118) {
    n = 0;  // p is below half of 2^-e2: the value rounds to zero
  } else {
    // Half of 2^s added before the shift rounds a remainder of half or
    // more up: floor((p + 2^(s-1)) / 2^s) is floor(p / 2^s), plus one
    // exactly when p mod 2^s >= 2^(s-1).  The sum stays below 2^118.
    const int s = -e2;
    const auto p64 = static_cast<std::uint64_t>(p);
    if (s < 64 && (p >> 64) == 0) {
      // The same in 64 bits, as most fields of a table are: p mod 2^s >=
      // 2^(s-1) exactly when bit s-1 of p is set.
      n = (p64 >> s) + ((p64 >> (s - 1)) & 1);
      return true;
    }
    const u128 q = (p + (static_cast<u128>(1) << (s - 1))) >> s;
    if ((q >> 64) != 0) return false;
    n = static_cast<std::uint64_t>(q);
  }
  return true;
}

// fix_digits through fix_int; false when it is out of fix_int's reach.
bool fix_digits_int(double ax, int d, char* buf, FixDig& fd) {
  std::uint64_t n;
  if (!fix_int(ax, d, n)) return false;
  char t[24];
  const int len = static_cast<int>(std::to_chars(t, t + sizeof t, n).ptr - t);
  // At least one integer digit, as the exact conversion writes "0.00".
  const int nz = len < d + 1 ? d + 1 - len : 0;
  char* b = buf + 1;
  fill_short(b, '0', static_cast<std::size_t>(nz));
  copy_short(b + nz, t, static_cast<std::size_t>(len));
  fd.p = b;
  fd.ni = nz + len - d;
  fd.nf = d;
  return true;
}

FixDig fix_digits(double ax, int d, char* buf) {
  FixDig fast;
  if (fix_digits_int(ax, d, buf, fast)) return fast;
  int pd = d < FIXCAP ? d : FIXCAP;
  bool tie = ax != 0 && d <= 1074 && is_tie(ax, -d);
  char* b = buf + 1;  // room for a carry
  char* end = std::to_chars(b, buf + CVTBUF, ax, std::chars_format::fixed, tie ? pd + 1 : pd).ptr;
  char* start = b;
  if (tie) {
    --end;  // drop the exact 5, then round the rest up
    char* q = end - 1;
    bool carry = true;
    while (carry && q >= b) {
      if (*q == '.') {
        --q;
      } else if (*q == '9') {
        *q-- = '0';
      } else {
        ++*q;
        carry = false;
      }
    }
    if (carry) *--start = '1';
  }
  char* dot = static_cast<char*>(std::memchr(start, '.', static_cast<std::size_t>(end - start)));
  FixDig fd;
  fd.p = start;
  if (!dot) {
    fd.ni = static_cast<int>(end - start);
    fd.nf = 0;
  } else {
    fd.ni = static_cast<int>(dot - start);
    std::memmove(dot, dot + 1, static_cast<std::size_t>(end - dot - 1));
    fd.nf = static_cast<int>(end - dot - 1);
  }
  return fd;
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

// The record being written.  It is made in `rec` and appended to the
// caller's string whole when it ends, so that a field costs no append to
// the string; a record that outgrows rec moves into the string (from r0
// on) and goes on there.  pos is the position of the next character
// (0-based), len the length of the record so far.  Positions passed over
// by X, T, TL, TR are filled with blanks only when something is written at
// or after them, so positioning alone never lengthens a record.
struct Out {
  static constexpr std::size_t RECCAP = 1024;
  std::string& s;
  std::size_t r0 = 0;
  std::size_t pos = 0;
  std::size_t len = 0;
  bool ins = false;  // the record is in s from r0 on
  char rec[RECCAP + 1];  // a record of up to RECCAP characters and its line end

  explicit Out(std::string& out) : s(out) {}

  // Room for n characters at pos (blanks put in any gap before it), and
  // pos moved past them; the caller writes all n.
  [[gnu::always_inline]] char* span(std::size_t n) {
    if (!ins && pos <= RECCAP && n <= RECCAP - pos) [[likely]] {
      if (pos > len) fill_short(rec + len, ' ', pos - len);
      if (pos + n > len) len = pos + n;
      char* p = rec + pos;
      pos += n;
      return p;
    }
    return span_long(n);
  }
  // span(n) whose first `lead` characters are blanks: a field
  // right-justified after its leading blanks.  The blanks and any gap
  // before pos are filled as one run.
  [[gnu::always_inline]] char* span_lead(std::size_t n, std::size_t lead) {
    if (!ins && pos <= RECCAP && n <= RECCAP - pos) [[likely]] {
      const std::size_t from = pos > len ? len : pos;
      fill_short(rec + from, ' ', pos + lead - from);
      if (pos + n > len) len = pos + n;
      char* p = rec + pos;
      pos += n;
      return p + lead;
    }
    char* p = span_long(n);
    fill_short(p, ' ', lead);
    return p + lead;
  }
  [[gnu::noinline]] char* span_long(std::size_t n) {
    if (!ins) {
      r0 = s.size();
      s.append(rec, len);
      ins = true;
    }
    std::size_t have = s.size() - r0;
    if (pos + n > have) s.append(pos + n - have, ' ');
    char* p = &s[r0 + pos];
    pos += n;
    return p;
  }
  void put(const char* p, std::size_t n) {
    if (n > 0) copy_short(span(n), p, n);
  }
  void fill(char c, std::size_t n) {
    if (n > 0) fill_short(span(n), c, n);
  }
  void endrec() {
    if (!ins) {
      rec[len] = '\n';  // len <= RECCAP while the record is in rec
      s.append(rec, len + 1);
    } else {
      s.push_back('\n');
    }
    ins = false;
    pos = 0;
    len = 0;
  }
};

// The text of a number field, as pieces (a piece with p null is `n` copies
// of `f`), placed right-justified in a field of width w, or made of
// asterisks when longer than w.  w = 0 means the minimal width.
struct Pieces {
  const char* p[12];
  long n[12];
  char f[12];
  int k = 0;
  long total = 0;
  void add(const char* s, long len) {
    if (len <= 0) return;
    assert(k < 12);
    p[k] = s;
    n[k] = len;
    f[k] = 0;
    ++k;
    total += len;
  }
  void fill(char c, long len) {
    if (len <= 0) return;
    assert(k < 12);
    p[k] = nullptr;
    n[k] = len;
    f[k] = c;
    ++k;
    total += len;
  }
};

// Returns false when the field was filled with asterisks.
bool emit(Out& o, int w, const Pieces& pc) {
  if (w > 0 && pc.total > w) {
    o.fill('*', static_cast<std::size_t>(w));
    return false;
  }
  std::size_t n = static_cast<std::size_t>(w > pc.total ? w : pc.total);
  char* d = o.span(n);
  std::size_t lead = n - static_cast<std::size_t>(pc.total);
  fill_short(d, ' ', lead);
  d += lead;
  for (int i = 0; i < pc.k; ++i) {
    std::size_t m = static_cast<std::size_t>(pc.n[i]);
    if (pc.p[i]) {
      copy_short(d, pc.p[i], m);
    } else {
      fill_short(d, pc.f[i], m);
    }
    d += m;
  }
  return true;
}

struct WState {
  int scale = 0;
  bool sp = false;
  char tmp[CVTBUF];
  char dig[SCICAP + 2];
};

const char* sign_of(bool neg, bool sp) { return neg ? "-" : sp ? "+" : ""; }

// Infinity and NaN in a real field, the way the usual compilers write them.
bool put_special(Out& o, int w, double x, bool sp) {
  Pieces pc;
  if (std::isnan(x)) {
    pc.add("NaN", 3);
  } else {
    const char* sg = sign_of(std::signbit(x), sp);
    long ls = static_cast<long>(std::strlen(sg));
    pc.add(sg, ls);
    if (w == 0 || ls + 8 <= w) {
      pc.add("Infinity", 8);
    } else {
      pc.add("Inf", 3);
    }
  }
  return emit(o, w, pc);
}

// The two digits of 0 .. 99, for making numbers two digits at a time.
constexpr char DIGIT2[201] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last k digits of n written backwards, so that they end just before
// q (zeros in front where n has fewer); returns the first of them, and n
// := n / 10^k.  U is the width of the arithmetic: a table's numbers
// mostly fit 32 bits, whose divisions by constants are cheaper.
template <class U>
inline char* last_digits(char* q, U& n, int k) {
  for (; k >= 2; k -= 2) {
    q -= 2;
    std::memcpy(q, DIGIT2 + 2 * (n % 100), 2);
    n /= 100;
  }
  if (k == 1) {
    *--q = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return q;
}

// Every digit of n > 0 written backwards, so that they end just before q;
// returns the first of them.
template <class U>
inline char* all_digits(char* q, U n) {
  while (n >= 100) {
    q -= 2;
    std::memcpy(q, DIGIT2 + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    q -= 2;
    std::memcpy(q, DIGIT2 + 2 * n, 2);
  } else {
    *--q = static_cast<char>('0' + n);
  }
  return q;
}

// The digits of round(|x| * 10^d) = n as put_fix lays them out, ending
// just before q: the integer digits (none when the integer part is 0) and
// the point and d decimals; returns the first of them, izero := whether
// the integer part is 0.
template <class U>
inline char* fix_text(char* q, U n, int d, bool& izero) {
  q = last_digits(q, n, d);
  *--q = '.';
  izero = n == 0;
  return izero ? q : all_digits(q, n);
}

// Iw and Iw.m (m < 0: absent); w = 0 is the minimal width.  An Iw
// field is made from the right in a buffer whose last IB characters start
// as blanks, and one that ends the record so far, with any gap before
// it, within those IB characters, is copied into the record with its
// blanks and the gap's in one piece (the years and counts of a table).
void put_i(Out& o, int w, int m, long long v, bool sp) {
  bool neg = v < 0;
  unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (m < 0 && w > 0) {  // Iw: sign and digits right-justified
    constexpr std::size_t IB = 32;
    char b[IB];  // 20 digits and a sign at most
    char* const end = b + sizeof b;
    std::memset(b, ' ', IB);
    char* q = end;
    if (a == 0) {
      *--q = '0';
    } else if ((a >> 32) == 0) {
      q = all_digits(q, static_cast<std::uint32_t>(a));
    } else {
      q = all_digits(q, static_cast<std::uint64_t>(a));
    }
    if (neg || sp) *--q = neg ? '-' : '+';
    const auto total = static_cast<std::size_t>(end - q);
    const auto fw = static_cast<std::size_t>(w);
    if (total > fw) {
      o.fill('*', fw);
      return;
    }
    if (!o.ins && o.pos >= o.len && o.pos + fw <= Out::RECCAP && fw + (o.pos - o.len) <= IB) [[likely]] {
      const std::size_t n = fw + (o.pos - o.len);
      copy_short(o.rec + o.len, end - n, n);
      o.pos += fw;
      o.len = o.pos;
      return;
    }
    copy_short(o.span_lead(fw, fw - total), q, total);
    return;
  }
  char b[24];
  long nd = std::to_chars(b, b + sizeof b, a).ptr - b;
  Pieces pc;
  if (m == 0 && a == 0) {  // Iw.0 writes zero as blanks
    if (w > 0) o.fill(' ', static_cast<std::size_t>(w));
    return;
  }
  pc.add(sign_of(neg, sp), neg || sp ? 1 : 0);
  if (m > nd) pc.fill('0', m - nd);
  pc.add(b, nd);
  emit(o, w, pc);
}


// Contract: sci_digits through fix_int, for n <= 19 digits of a value whose
// rounding lies within fix_int's reach; false (dig untouched) otherwise.
// Rounded to n significant digits, ax is round(ax * 10^(n-1-X)) for the
// exponent X of its first digit; X is first taken from the binary exponent
// (it may be one too small) and mended until the rounded value has n
// digits.  When rounding carries into a new digit (9.9999996 to 7 digits),
// the next exponent gives 10^(n-1), the digits of the carry.
bool sci_digits_int(double ax, int n, char* dig, int& x) {
  if (n < 1 || n > 19 || !(ax > 0)) return false;
  // ax in [2^(e2-1), 2^e2): from the exponent bits of a normal number, as
  // frexp gives it, without the call.
  int e2;
  std::uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int ex = static_cast<int>((bits >> 52) & 0x7ff);
  if (ex != 0) {
    e2 = ex - 1022;
  } else {
    std::frexp(ax, &e2);
  }
  int x0 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
  std::uint64_t q = 0;
  for (int tries = 0; tries < 4; ++tries) {
    const int d = n - 1 - x0;
    if (!fix_int(ax, d, q)) return false;
    if (q >= POW10[n]) {
      ++x0;
    } else if (q < POW10[n - 1]) {
      --x0;
    } else {
      // Exactly n digits: q has no more, and its first is not 0.
      if ((q >> 32) == 0) {
        auto q32 = static_cast<std::uint32_t>(q);
        last_digits(dig + n, q32, n);
      } else {
        last_digits(dig + n, q, n);
      }
      x = x0;
      return true;
    }
  }
  return false;
}

// Contract: Fw.d of a table (w > 0, no scale factor) written straight
// from the digits of round(|x| * 10^d), in the layout of put_f's general
// form: blanks, the sign, the integer digits (a lone zero before the point
// when it fits, always when d is 0), the point and d decimals.  Returns 1
// when the field was written, 0 when it was filled with asterisks (the
// number does not fit), and -1, nothing written, when x is not finite, the
// point and decimals alone do not fit or the value is beyond fix_int's
// reach: put_f's general form decides those.  The field is made from the
// right in a buffer on the stack whose last FB characters start as
// blanks.  It is the body of put_fix, a function of its own with a small
// frame, since most fields of a run come here, and of put_fix_run, which
// writes the fields of a table row one after the other in one call.  A
// field that ends the record so far (the usual case: a table's numbers
// one after the other), with any gap before it, within those FB
// characters, is copied into the record with its blanks and the gap's in
// one piece.  With Ends set the caller has found the field to be such a
// one (put_fix_run, for all the fields of its run at once), and it is
// not asked again.
constexpr std::size_t FB = 32;  // the blanks a field is made after, gap included

template <bool Ends = false>
[[gnu::always_inline]] inline int fix_field(Out& o, int w, int d, double x, bool sp) {
  assert(!Ends || (d >= 0 && d + 1 <= w && d <= 19));
  if (!std::isfinite(x) || (!Ends && d + 1 > w)) return -1;
  const bool neg = std::signbit(x);
  std::uint64_t n;
  if (!fix_int<Ends>(std::fabs(x), d, n)) return -1;
  char b[48 + FB];  // d <= 19 decimals, 20 digits, the point, a zero and a sign
  char* const end = b + sizeof b;
  std::memset(end - FB, ' ', FB);
  bool izero;
  char* q = (n >> 32) == 0 ? fix_text(end, static_cast<std::uint32_t>(n), d, izero)
                           : fix_text(end, n, d, izero);
  const int sg = neg || sp ? 1 : 0;
  if (izero && (d == 0 || sg + 1 + d + 1 <= w)) *--q = '0';
  if (sg) *--q = neg ? '-' : '+';
  const std::size_t total = static_cast<std::size_t>(end - q);
  const std::size_t fw = static_cast<std::size_t>(w);
  if (total > fw) {
    o.fill('*', fw);
    return 0;
  }
  if (Ends || (!o.ins && o.pos >= o.len && o.pos + fw <= Out::RECCAP && fw + (o.pos - o.len) <= FB))
      [[likely]] {
    assert(!o.ins && o.pos >= o.len && o.pos + fw <= Out::RECCAP && fw + (o.pos - o.len) <= FB);
    // The gap, the leading blanks and the number, from the blanks of b.
    const std::size_t m = fw + (o.pos - o.len);
    copy_short(o.rec + o.len, end - m, m);
    o.pos += fw;
    o.len = o.pos;
    return 1;
  }
  copy_short(o.span_lead(fw, fw - total), q, total);
  return 1;
}

[[gnu::noinline]] int put_fix(Out& o, int w, int d, double x, bool sp) {
  return fix_field(o, w, d, x, sp);
}

// Fw.d under scale factor k: the value times 10^k.  The product is formed
// by moving the decimal point in the exact digits; only a scale factor
// beyond the decimals (k < -d) or very many decimals fall back to a
// product in binary.
//
// A negative value that rounds to zero keeps its minus sign ("-0.00" for
// -0.001 in F5.2), as the common compilers write it; so does -0.0.
// Returns false when the field overflowed.
bool put_f(Out& o, int w, int d, double x, int k, WState& ws) {
  if (k == 0 && w > 0) {
    const int r = put_fix(o, w, d, x, ws.sp);
    if (r >= 0) return r == 1;
  }
  if (!std::isfinite(x)) return put_special(o, w, x, ws.sp);
  bool neg = std::signbit(x);
  double ax = std::fabs(x);
  if (w > 0 && d + 1 > w) {  // not even the point and the decimals fit
    o.fill('*', static_cast<std::size_t>(w));
    return false;
  }
  if (k != 0 && (d + k < 0 || d + k > FIXCAP)) {
    if (ax != 0) ax *= std::pow(10.0, k);
    k = 0;
    if (!std::isfinite(ax)) {
      o.fill('*', static_cast<std::size_t>(w > 0 ? w : 1));
      return false;
    }
  }
  FixDig fd = fix_digits(ax, d + k, ws.tmp);
  // Digits fd.p[0 .. ni+nf) then zeros to d+k decimals; the point of the
  // scaled value stands after ni + k of them.
  long all = fd.ni + fd.nf;
  long pt = fd.ni + k;
  long zpad = (d + k) - fd.nf;
  const char* ip = fd.p;
  long ni = pt < 0 ? 0 : pt;  // integer digits taken from fd.p
  long lead = 0;              // zeros before the fraction digits
  const char* fp = fd.p + ni;
  long nf = all - ni;
  if (pt < 0) {
    lead = -pt;
    fp = fd.p;
    nf = all;
  }
  while (ni > 0 && *ip == '0') {
    ++ip;
    --ni;
  }
  Pieces pc;
  bool sg = neg || ws.sp;
  pc.add(sign_of(neg, ws.sp), sg ? 1 : 0);
  if (ni > 0) {
    pc.add(ip, ni);
  } else {
    // The zero before the point is optional: written when it fits, always
    // when there are no decimals.
    long without = (sg ? 1 : 0) + 1 + d;
    if (w == 0 || d == 0 || without + 1 <= w) pc.fill('0', 1);
  }
  pc.add(".", 1);
  pc.fill('0', lead);
  pc.add(fp, nf);
  pc.fill('0', zpad);
  return emit(o, w, pc);
}

// Contract: k >= 2 repetitions of the F step s (w > 0, no scale factor)
// over the reals v[0 .. k), the positions folded into the step moved over
// before each but the first (the caller has moved over those of the
// first): what k walks of the step through put_fix and put_f write, in
// one call that keeps the step's width, decimals and sign at hand (the
// values of a table row, one run of items).
//
// Every field of a run leaves the record ending right after it (a number,
// asterisks or put_f's form, all of the step's width), so when the first
// field ends the record with its gap within FB characters, the step's
// positions are a gap within them too and all the fields fit the
// writer's buffer, each field of the run ends the record: found here once
// for the whole run.
[[gnu::noinline]] void put_fix_run(Out& o, const Step& s, const double* v, int k, WState& ws) {
  assert(k >= 2 && s.op == Op::F && s.w > 0 && ws.scale == 0);
  const int w = s.w, d = s.d;
  const bool sp = ws.sp;
  const auto aux = static_cast<std::size_t>(s.aux);
  const auto fw = static_cast<std::size_t>(w);
  const auto n = static_cast<std::size_t>(k);
  const bool ends = d + 1 <= w && d <= 19 && !o.ins && o.pos >= o.len && fw + (o.pos - o.len) <= FB &&
                    fw + aux <= FB && o.pos + n * fw + (n - 1) * aux <= Out::RECCAP;
  for (std::size_t j = 0; j < n; ++j) {
    if (j > 0) o.pos += aux;
    const int r = ends ? fix_field<true>(o, w, d, v[j], sp) : put_fix(o, w, d, v[j], sp);
    if (r < 0) put_f(o, w, d, v[j], 0, ws);
  }
}

// Contract: Ew.d or Dw.d (1 <= d, no exponent width, no scale factor) of
// a finite x written straight in its full layout, as put_e's general form
// writes it when all of it fits: blanks, the sign, "0.", the d digits of
// x rounded to d significant digits, the letter, the exponent's sign and
// two digits.  Returns false, nothing written, when that layout does not
// fit w, the exponent needs three digits or the digits are beyond
// sci_digits_int's reach: the general form decides those.  The fields of
// the save files (sp,e22.15) come here.
bool put_e_full(Out& o, int w, int d, char letter, double x, bool sp) {
  if (d < 1 || d > 19) return false;
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  char dig[20];
  int expo = 0;
  if (ax == 0) {
    std::memset(dig, '0', static_cast<std::size_t>(d));
  } else {
    int x10;
    if (!sci_digits_int(ax, d, dig, x10)) return false;
    expo = x10 + 1;
  }
  const int ae = expo < 0 ? -expo : expo;
  if (ae > 99) return false;
  const int sg = neg || sp ? 1 : 0;
  const int total = sg + 2 + d + 4;
  if (total > w) return false;
  char* p = o.span_lead(static_cast<std::size_t>(w), static_cast<std::size_t>(w - total));
  if (sg) *p++ = neg ? '-' : '+';
  p[0] = '0';
  p[1] = '.';
  copy_short(p + 2, dig, static_cast<std::size_t>(d));
  p += 2 + d;
  p[0] = letter;
  p[1] = expo < 0 ? '-' : '+';
  std::memcpy(p + 2, DIGIT2 + 2 * ae, 2);
  return true;
}

// Ew.d, Ew.dEe (e > 0) and Dw.d (letter 'D') under scale factor k.
// The value is written as a mantissa and a decimal exponent; for k <= 0 the
// mantissa is 0.(-k zeros)(d+k digits), for 0 < k < d+2 it has k digits
// before the point and d-k+1 after.  Without e the exponent is E+dd, or
// +ddd when it needs three digits.
void put_e(Out& o, int w, int d, int e, char letter, double x, int k, WState& ws) {
  if (k == 0 && e == 0 && std::isfinite(x) && put_e_full(o, w, d, letter, x, ws.sp)) return;
  if (!std::isfinite(x)) {
    put_special(o, w, x, ws.sp);
    return;
  }
  if (!(k > -d && k < d + 2) || w < d + 1) {
    o.fill('*', static_cast<std::size_t>(w));
    return;
  }
  bool neg = std::signbit(x);
  double ax = std::fabs(x);
  long nsig = k > 0 ? d + 1 : d + k;
  long ndig = nsig < SCICAP ? nsig : SCICAP;  // the rest are zeros
  int expo = 0;
  if (ax == 0) {
    std::memset(ws.dig, '0', static_cast<std::size_t>(ndig));
  } else {
    int x10 = sci_digits(ax, static_cast<int>(ndig), ws.dig, ws.tmp);
    expo = x10 + 1 - k;
  }
  int ae = expo < 0 ? -expo : expo;
  char db[12];
  long nd = std::to_chars(db, db + sizeof db, ae).ptr - db;
  char eh[2];
  long neh = 2;
  long ezeros;
  eh[0] = letter;
  eh[1] = expo < 0 ? '-' : '+';
  if (e > 0) {
    if (nd > e) {
      o.fill('*', static_cast<std::size_t>(w));
      return;
    }
    ezeros = e - nd;
  } else if (ae <= 99) {
    ezeros = 2 - nd;
  } else if (ae <= 999) {
    eh[0] = eh[1];
    neh = 1;
    ezeros = 0;
  } else {
    o.fill('*', static_cast<std::size_t>(w));
    return;
  }
  long nexp = neh + ezeros + nd;
  Pieces pc;
  bool sg = neg || ws.sp;
  pc.add(sign_of(neg, ws.sp), sg ? 1 : 0);
  if (k > 0) {
    long ki = std::min<long>(k, ndig);
    pc.add(ws.dig, ki);
    pc.fill('0', k - ki);
    pc.add(".", 1);
    pc.add(ws.dig + ki, ndig - ki);
    pc.fill('0', (nsig - k) - (ndig - ki));
  } else {
    // "0." is written when it fits.
    if ((sg ? 1 : 0) + 1 + 1 + d + nexp <= w) pc.fill('0', 1);
    pc.add(".", 1);
    pc.fill('0', -k);
    pc.add(ws.dig, ndig);
    pc.fill('0', nsig - ndig);
  }
  pc.add(eh, neh);
  pc.fill('0', ezeros);
  pc.add(db, nd);
  emit(o, w, pc);
}

// Gw.d and Gw.dEe for a real: the F form F(w-n).(d-q) followed by n blanks
// (n = 4, or e+2 with an exponent width) when the value rounded to d
// significant digits lies in [0.1, 10^d), q being its number of integer
// digits; zero is written as F(w-n).(d-1).  Otherwise the E form, under
// the scale factor (which the F form ignores).
void put_g(Out& o, int w, int d, int e, double x, WState& ws) {
  if (!std::isfinite(x)) {
    put_special(o, w, x, ws.sp);
    return;
  }
  double ax = std::fabs(x);
  int nb = e > 0 ? e + 2 : 4;
  int q = -1;
  if (d > 0) {
    if (ax == 0) {
      q = 1;
    } else if (d <= SCICAP) {
      int x10 = sci_digits(ax, d, ws.dig, ws.tmp);
      if (x10 + 1 >= 0 && x10 + 1 <= d) q = x10 + 1;
    } else if (ax >= 0.1) {
      // More digits than a double holds: no rounding can reach 10^d.
      q = static_cast<int>(std::floor(std::log10(ax))) + 1;
      if (q < 0) q = -1;
    }
  }
  if (q < 0) {
    put_e(o, w, d, e, 'E', x, ws.scale, ws);
    return;
  }
  if (w - nb <= 0) {
    o.fill('*', static_cast<std::size_t>(w));
    return;
  }
  // The F part overflowing fills the whole field with asterisks.
  bool fits = put_f(o, w - nb, d - q, x, 0, ws);
  o.fill(fits ? ' ' : '*', static_cast<std::size_t>(nb));
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

// Walks the elements of a list of item runs, element by element.  It
// always stands on an element or past the last one (runs of no elements
// passed over as it moves), so that asking for more is one comparison.
struct ArgIt {
  const FmtArg* cur;  // the run of the current element, or end
  const FmtArg* end;
  int ei = 0;
  ArgIt(const FmtArg* args, int nargs) : cur(args), end(args + (nargs < 0 ? 0 : nargs)) { norm(); }
  void norm() {
    while (cur < end && ei >= cur->count) {
      ++cur;
      ei = 0;
    }
  }
  bool more() const { return cur < end; }
  const FmtArg& arg() const { return *cur; }
  long long ival() const {
    return cur->len == 8 ? static_cast<const long long*>(cur->p)[ei]
                         : static_cast<const int*>(cur->p)[ei];
  }
  double dval() const { return static_cast<const double*>(cur->p)[ei]; }
  bool bval() const { return static_cast<const bool*>(cur->p)[ei]; }
  const char* text() const {
    return static_cast<const char*>(cur->p) + static_cast<std::ptrdiff_t>(ei) * cur->len;
  }
  void next() {
    if (++ei >= cur->count) norm();
  }
};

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

// Contract: write one data descriptor `s` for the current item.  Returns
// false when the item's kind does not suit the descriptor (nothing is
// written then).
bool write_item(Out& o, const Step& s, const ArgIt& it, WState& ws) {
  FmtKind kind = it.arg().kind;
  Op op = s.op;
  if (op == Op::G && kind != FmtKind::Real) {  // G edits other kinds as I, L, A
    op = kind == FmtKind::Int ? Op::I : kind == FmtKind::Logical ? Op::L : Op::A;
  }
  switch (op) {
    case Op::I:
      if (kind != FmtKind::Int) return false;
      put_i(o, s.w, s.op == Op::G ? -1 : s.d, it.ival(), ws.sp);
      return true;
    case Op::F:
      if (kind != FmtKind::Real) return false;
      // A table's field straight from its digits, without the frame of
      // the general form.
      if (ws.scale != 0 || s.w <= 0 || put_fix(o, s.w, s.d, it.dval(), ws.sp) < 0)
        put_f(o, s.w, s.d, it.dval(), ws.scale, ws);
      return true;
    case Op::E:
    case Op::D:
      if (kind != FmtKind::Real) return false;
      put_e(o, s.w, s.d, s.e, op == Op::D ? 'D' : 'E', it.dval(), ws.scale, ws);
      return true;
    case Op::G:
      put_g(o, s.w, s.d, s.e, it.dval(), ws);
      return true;
    case Op::L:
      if (kind != FmtKind::Logical) return false;
      if (s.w > 1) o.fill(' ', static_cast<std::size_t>(s.w - 1));
      o.put(it.bval() ? "T" : "F", 1);
      return true;
    case Op::A: {
      if (kind != FmtKind::Text) return false;
      std::size_t len = it.arg().len > 0 ? static_cast<std::size_t>(it.arg().len) : 0;
      bool hasw = s.op == Op::G || s.hasw;
      if (!hasw) {
        o.put(it.text(), len);
      } else {
        std::size_t w = static_cast<std::size_t>(s.w);
        if (len >= w) {
          o.put(it.text(), w);
        } else {
          o.fill(' ', w - len);
          o.put(it.text(), len);
        }
      }
      return true;
    }
    default:
      assert(false);
      return false;
  }
}

// How many elements of a run of texts (an array of texts, a rule of
// dashes) the current A step without a width takes one after the other:
// those its own repeat count ("120a") or, for a step alone in a repeated
// group ("120(a)"), the group's repetitions still have in common with the
// run.  Written together they make the record one element at a time
// makes, without a walk through the template per element.  1 when nothing
// is to be taken together, or when the step moves the position before
// each text (a folded "120(1x,a)").
int text_run(const Walk& wk, const Step& s, const ArgIt& it) {
  if (s.op != Op::A || s.hasw || s.aux != 0) return 1;
  const FmtArg& a = it.arg();
  // A text alone (most are) is a run of one whatever the repetitions.
  const int avail = a.count - it.ei;
  if (avail <= 1 || a.kind != FmtKind::Text || a.len <= 0) return 1;
  int reps = 1;
  if (wk.left > 1) {
    reps = wk.left;
  } else if (s.rep == 1 && wk.depth > 0 && wk.st[wk.depth - 1].open == wk.pc - 1 &&
             wk.prog->steps[static_cast<std::size_t>(wk.pc) + 1].op == Op::Close) {
    reps = wk.st[wk.depth - 1].left;
  }
  return reps < avail ? reps : avail;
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

// Contract: the integer in the field (optional sign, digits; blanks
// skipped under BN, zeros under BZ, an all-blank field is 0).  Returns
// false for any other character, a sign without digits, or a value out of
// the range of int.
bool rd_int(const Field& f, bool bz, int& out) {
  int j = 0;
  while (j < f.w && is_blank(f.at(j))) ++j;
  if (j == f.w) {
    out = 0;
    return true;
  }
  bool neg = false;
  if (f.at(j) == '+' || f.at(j) == '-') neg = f.at(j++) == '-';
  long long acc = 0;
  bool any = false;
  for (; j < f.w; ++j) {
    char c = f.at(j);
    int dg;
    if (is_blank(c)) {
      if (!bz) continue;
      dg = 0;
    } else if (is_digit(c)) {
      dg = c - '0';
    } else {
      return false;
    }
    any = true;
    acc = acc * 10 + dg;
    if (acc > static_cast<long long>(kIntMax) + 1) return false;
  }
  if (!any) return false;
  if (neg) acc = -acc;
  if (acc > kIntMax || acc < kIntMin) return false;
  out = static_cast<int>(acc);
  return true;
}

// The powers of ten that are exact doubles.
constexpr double P10D[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Contract: the real number in the field.  Forms: optional sign, digits
// with an optional point, optional exponent (E, D, e or d with an optional
// sign, or a sign alone, then digits).  Without a point the last d digits
// are decimals; without an exponent the value is divided by 10^scale.
// Blanks as in rd_int.  buf is scratch of at least f.w + 32 characters.
// Returns false for a malformed field or a value beyond the range of
// double (a value below the smallest normal double reads as zero: a
// subnormal keeps few digits, and its logarithm or inverse overflows).
bool rd_real(const Field& f, int d, int scale, bool bz, double& out, char* buf) {
  int j = 0;
  while (j < f.w && is_blank(f.at(j))) ++j;
  if (j == f.w) {
    out = 0;
    return true;
  }
  bool neg = false;
  if (f.at(j) == '+' || f.at(j) == '-') neg = f.at(j++) == '-';
  int nd = 0;        // mantissa digits in buf
  int nfrac = 0;     // of them after the point
  bool point = false;
  bool any = false;
  std::uint64_t mant = 0;  // the digits' value while there are at most 19
  for (; j < f.w; ++j) {
    char c = f.at(j);
    if (is_blank(c)) {
      if (!bz) continue;
      c = '0';
    }
    if (is_digit(c)) {
      buf[nd++] = c;
      if (nd <= 19) mant = mant * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++nfrac;
      any = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any) return false;
  bool hasexp = false;
  long ex = 0;
  if (j < f.w) {
    char c = f.at(j);
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++j;
      while (j < f.w && is_blank(f.at(j)) && !bz) ++j;
      if (j < f.w && (f.at(j) == '+' || f.at(j) == '-')) c = f.at(j++);
    } else if (c == '+' || c == '-') {
      ++j;
    } else {
      return false;
    }
    bool eneg = c == '-';
    bool edig = false;
    for (; j < f.w; ++j) {
      char e = f.at(j);
      if (is_blank(e)) {
        if (!bz) continue;
        e = '0';
      }
      if (!is_digit(e)) return false;
      edig = true;
      if (ex < 1000000) ex = ex * 10 + (e - '0');
    }
    if (!edig) return false;
    if (eneg) ex = -ex;
    hasexp = true;
  }
  long e10 = ex - (point ? nfrac : d) - (hasexp ? 0 : scale);
  // At most 15 digits are an exact double, and so is 10^k up to k = 22:
  // their product or quotient rounded once is the correctly rounded value
  // the full conversion gives, without forming the text for it.
  if (nd <= 15 && e10 >= -22 && e10 <= 22) {
    const double m = static_cast<double>(mant);
    const double v = e10 >= 0 ? m * P10D[e10] : m / P10D[-e10];
    out = neg ? -v : v;
    return true;
  }
  buf[nd] = 'e';
  char* end = std::to_chars(buf + nd + 1, buf + nd + 24, e10).ptr;
  double v = 0;
  auto r = std::from_chars(buf, end, v);
  if (r.ec == std::errc::result_out_of_range) {
    int lead = 0;  // position of the first nonzero digit
    while (lead < nd && buf[lead] == '0') ++lead;
    if (lead == nd || e10 + (nd - lead) < 0) {
      v = 0;
    } else {
      return false;
    }
  } else if (r.ec != std::errc()) {
    return false;
  }
  if (std::fabs(v) < std::numeric_limits<double>::min()) v = 0;
  out = neg ? -v : v;
  return true;
}

// Contract: a logical field: optional blanks, an optional point, then T or
// F in either case (the rest of the field is not looked at).
bool rd_log(const Field& f, bool& out) {
  int j = 0;
  while (j < f.w && is_blank(f.at(j))) ++j;
  if (j < f.w && f.at(j) == '.') ++j;
  if (j >= f.w) return false;
  char c = upc(f.at(j));
  if (c != 'T' && c != 'F') return false;
  out = c == 'T';
  return true;
}

// Store text into the current text target as a fixed-length character
// variable is assigned: the leftmost characters, blank-padded.  (A input
// takes the rightmost instead; the caller selects the characters.)
void store_text(const FmtRef& r, int ei, const char* p, std::size_t n, std::size_t pad) {
  if (r.str) {
    std::string& s = *r.str;
    if (s.empty()) {
      s.assign(p, n);
      s.append(pad, ' ');
      return;
    }
    // The characters, then blanks to the text's end, each in one piece (a
    // move: an internal read may take its record from the text it fills).
    const std::size_t m = n < s.size() ? n : s.size();
    if (m > 0) std::memmove(s.data(), p, m);
    std::memset(s.data() + m, ' ', s.size() - m);
    return;
  }
  if (r.len <= 0 || !r.p) return;
  char* t = static_cast<char*>(r.p) + static_cast<std::ptrdiff_t>(ei) * r.len;
  const std::size_t len = static_cast<std::size_t>(r.len);
  const std::size_t m = n < len ? n : len;
  if (m > 0) std::memmove(t, p, m);
  std::memset(t + m, ' ', len - m);
}

struct RState {
  int scale = 0;
  bool bz = false;
  char buf[FMT_MAXNUM + 64];
};

// Contract: read one data descriptor `s` from record `rec` at `pos` into
// the current target (advancing pos past the field).  Returns FMT_OK,
// FMT_BADVALUE (the field is not a value of the target's kind) or
// FMT_MISMATCH (the descriptor does not suit the target).
int read_item(const Step& s, std::string_view rec, std::size_t& pos, const RefIt& it, RState& rs) {
  const FmtRef& r = it.ref();
  Op op = s.op;
  if (op == Op::G && r.kind != FmtKind::Real) {
    op = r.kind == FmtKind::Int ? Op::I : r.kind == FmtKind::Logical ? Op::L : Op::A;
  }
  if (op == Op::A) {
    if (r.kind != FmtKind::Text) return FMT_MISMATCH;
    std::size_t tlen = r.str ? r.str->size() : static_cast<std::size_t>(r.len > 0 ? r.len : 0);
    bool hasw = s.op == Op::G || s.hasw;
    std::size_t avail = pos < rec.size() ? rec.size() - pos : 0;
    const char* p = rec.data() + (pos < rec.size() ? pos : rec.size());
    if (!hasw && tlen == 0) {  // the rest of the record, whole
      store_text(r, it.ei, p, avail, 0);
      pos += avail;
      return FMT_OK;
    }
    std::size_t w = hasw ? static_cast<std::size_t>(s.w) : tlen;
    std::size_t k = std::min(avail, w);
    if (tlen == 0) {
      store_text(r, it.ei, p, k, w - k);
    } else if (w >= tlen) {
      // The rightmost tlen characters of the (padded) field.
      std::size_t from = w - tlen;
      std::size_t n = from < k ? k - from : 0;
      store_text(r, it.ei, p + std::min(from, k), n, 0);
    } else {
      store_text(r, it.ei, p, k, 0);
    }
    pos += w;
    return FMT_OK;
  }
  if (s.w == 0) return FMT_BADVALUE;  // minimal width has no meaning on input
  // A numeric or logical field ends with the record: the blanks that pad a
  // short record are not part of it (so BZ does not make them zeros).
  Field f;
  f.p = rec.data() + (pos < rec.size() ? pos : rec.size());
  std::size_t avail = pos < rec.size() ? rec.size() - pos : 0;
  f.k = static_cast<int>(std::min<std::size_t>(avail, static_cast<std::size_t>(s.w)));
  f.w = f.k;
  pos += static_cast<std::size_t>(s.w);
  switch (op) {
    case Op::I: {
      if (r.kind != FmtKind::Int) return FMT_MISMATCH;
      int v;
      if (!rd_int(f, rs.bz, v)) return FMT_BADVALUE;
      static_cast<int*>(r.p)[it.ei] = v;
      return FMT_OK;
    }
    case Op::F:
    case Op::E:
    case Op::D:
    case Op::G: {
      if (r.kind != FmtKind::Real) return FMT_MISMATCH;
      double v;
      if (!rd_real(f, s.d, rs.scale, rs.bz, v, rs.buf)) return FMT_BADVALUE;
      static_cast<double*>(r.p)[it.ei] = v;
      return FMT_OK;
    }
    case Op::L: {
      if (r.kind != FmtKind::Logical) return FMT_MISMATCH;
      bool v;
      if (!rd_log(f, v)) return FMT_BADVALUE;
      static_cast<bool*>(r.p)[it.ei] = v;
      return FMT_OK;
    }
    default:
      assert(false);
      return FMT_MISMATCH;
  }
}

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

// The address ranges of the program's own segments that are mapped
// without write permission (its code and constants, the string literals
// of the call sites among them), read once from its program headers.
struct Roseg {
  int n = 0;
  std::array<std::uintptr_t, 16> lo{}, hi{};
};

int add_roseg(dl_phdr_info* info, std::size_t, void* data) {
  auto* r = static_cast<Roseg*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0 || r->n >= static_cast<int>(r->lo.size()))
      continue;
    const auto k = static_cast<std::size_t>(r->n++);
    r->lo[k] = static_cast<std::uintptr_t>(info->dlpi_addr + ph.p_vaddr);
    r->hi[k] = r->lo[k] + static_cast<std::uintptr_t>(ph.p_memsz);
  }
  return 1;  // the first object is the program itself: no others
}

// True when p lies in memory of the program that nothing can write.
bool readonly(const char* p) {
  static const Roseg r = [] {
    Roseg v;
    dl_iterate_phdr(add_roseg, &v);
    return v;
  }();
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  for (int k = 0; k < r.n; ++k)
    if (a >= r.lo[static_cast<std::size_t>(k)] && a < r.hi[static_cast<std::size_t>(k)]) return true;
  return false;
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

int fmt_write(const FmtProg* prog, const FmtArg* args, int nargs, std::string& out) {
  if (!prog) return FMT_BADTMPL;
  Out o(out);
  Walk wk;
  wk.prog = prog;
  WState ws;
  ArgIt it(args, nargs);
  for (;;) {
    // A step other than a group's Open or Close, most steps of a walk, is
    // taken as cur takes it, without the call.
    const Step* s = &prog->steps[static_cast<std::size_t>(wk.pc)];
    if (s->op != Op::Open && s->op != Op::Close) [[likely]] {
      if (wk.left == 0) wk.left = s->rep;
    } else {
      s = cur(wk);
      if (!s) {
        o.endrec();
        return FMT_BADTMPL;
      }
    }
    if (s->op == Op::End) {
      if (!it.more()) break;
      if (!prog->revdata) {
        o.endrec();
        return FMT_MISMATCH;
      }
      o.endrec();
      revert(wk);
      continue;
    }
    if (is_data(s->op)) {
      if (!it.more()) break;
      o.pos += static_cast<std::size_t>(s->aux);  // the positions folded into the step
      if (s->op == Op::F && it.arg().kind == FmtKind::Real && ws.scale == 0 && s->w > 0) {
        // A table's fields, as write_item writes them, without its
        // dispatch: the repetitions of the step one after the other while
        // real items last, as the walk would take them.
        for (;;) {
          // The elements of the current item that the step still takes:
          // several (a table row's values) in one call.
          const FmtArg& a = it.arg();
          const int k = std::min(wk.left, a.count - it.ei);
          const double* v = static_cast<const double*>(a.p) + it.ei;
          if (k > 1) {
            put_fix_run(o, *s, v, k, ws);
          } else if (put_fix(o, s->w, s->d, *v, ws.sp) < 0) {
            put_f(o, s->w, s->d, *v, 0, ws);
          }
          it.ei += k - 1;
          it.next();
          wk.left -= k;
          if (wk.left == 0) {
            ++wk.pc;
            break;
          }
          if (!it.more() || it.arg().kind != FmtKind::Real) break;
          o.pos += static_cast<std::size_t>(s->aux);
        }
        wk.budget = FMT_BUDGET;
        continue;
      }
      const int m = s->op == Op::A ? text_run(wk, *s, it) : 1;
      if (m > 1) {
        // m texts of the run, written as one: the walk and the items are
        // moved past all but the last of them, which the code below passes.
        o.put(it.text(), static_cast<std::size_t>(m) * static_cast<std::size_t>(it.arg().len));
        it.ei += m - 1;
        if (wk.left > 1) {
          wk.left -= m - 1;
        } else {
          wk.st[wk.depth - 1].left -= m - 1;
        }
        it.next();
        wk.budget = FMT_BUDGET;
        adv(wk);
        continue;
      }
      if (!write_item(o, *s, it, ws)) {
        o.endrec();
        return FMT_MISMATCH;
      }
      it.next();
      wk.budget = FMT_BUDGET;
      adv(wk);
      continue;
    }
    wk.budget -= cost(*s);
    if (wk.budget < 0) {
      o.endrec();
      return FMT_BADTMPL;
    }
    switch (s->op) {
      case Op::Colon:
        if (!it.more()) {
          o.endrec();
          return FMT_OK;
        }
        break;
      case Op::Lit:
        o.put(prog->lits + s->aux, static_cast<std::size_t>(s->w));
        break;
      case Op::X:
      case Op::TR:
        o.pos += static_cast<std::size_t>(s->w);
        break;
      case Op::T:
        o.pos = static_cast<std::size_t>(s->w - 1);
        break;
      case Op::TL:
        o.pos = o.pos > static_cast<std::size_t>(s->w) ? o.pos - static_cast<std::size_t>(s->w) : 0;
        break;
      case Op::Slash:
        o.endrec();
        break;
      case Op::P:
        ws.scale = s->w;
        break;
      case Op::SP:
        ws.sp = true;
        break;
      case Op::SS:
      case Op::S:
        ws.sp = false;
        break;
      default:  // BN, BZ: input only
        break;
    }
    adv(wk);
  }
  o.endrec();
  return FMT_OK;
}

int fmt_read(const FmtProg* prog, RecSrc src, const FmtRef* refs, int nrefs) {
  if (!prog) return FMT_BADTMPL;
  std::string_view rec;
  if (!src.next(src.ctx, &rec)) return FMT_EOF;
  std::size_t pos = 0;
  Walk wk;
  wk.prog = prog;
  RState rs;
  RefIt it{refs, nrefs < 0 ? 0 : nrefs};
  for (;;) {
    const Step* s = cur(wk);
    if (!s) return FMT_BADTMPL;
    if (s->op == Op::End) {
      if (!it.more()) return FMT_OK;
      if (!prog->revdata) return FMT_MISMATCH;
      if (!src.next(src.ctx, &rec)) return FMT_EOF;
      pos = 0;
      revert(wk);
      continue;
    }
    if (is_data(s->op)) {
      if (!it.more()) return FMT_OK;
      pos += static_cast<std::size_t>(s->aux);  // the positions folded into the step
      int st = read_item(*s, rec, pos, it, rs);
      if (st != FMT_OK) return st;
      it.next();
      wk.budget = FMT_BUDGET;
      adv(wk);
      continue;
    }
    wk.budget -= cost(*s);
    if (wk.budget < 0) return FMT_BADTMPL;
    switch (s->op) {
      case Op::Colon:
        if (!it.more()) return FMT_OK;
        break;
      case Op::Lit:  // a literal on input passes over its width
      case Op::X:
      case Op::TR:
        pos += static_cast<std::size_t>(s->w);
        break;
      case Op::T:
        pos = static_cast<std::size_t>(s->w - 1);
        break;
      case Op::TL:
        pos = pos > static_cast<std::size_t>(s->w) ? pos - static_cast<std::size_t>(s->w) : 0;
        break;
      case Op::Slash:
        if (!src.next(src.ctx, &rec)) return FMT_EOF;
        pos = 0;
        break;
      case Op::P:
        rs.scale = s->w;
        break;
      case Op::BN:
        rs.bz = false;
        break;
      case Op::BZ:
        rs.bz = true;
        break;
      default:  // SP, SS, S: output only
        break;
    }
    adv(wk);
  }
}

// ---------------------------------------------------------------------------
// List-directed output
// ---------------------------------------------------------------------------

// Reals are written in the shortest form that reads back to the same
// double (std::to_chars without a precision, which picks fixed or
// scientific notation, whichever is shorter), with a point always present
// and an upper-case exponent letter: 1.0, 0.1, 1990.0, 1.5E-07, 1.0E+21.
int ld_write(const FmtArg* args, int nargs, std::string& out) {
  ArgIt it(args, nargs);
  if (!it.more()) {
    out.push_back('\n');
    return FMT_OK;
  }
  // A list-directed record starts with one blank.  Messages are written
  // with that blank as their own first character, so a first text that
  // already begins with a blank supplies it.
  if (!(it.arg().kind == FmtKind::Text && it.arg().len > 0 && it.text()[0] == ' '))
    out.push_back(' ');
  bool first = true;
  bool prevtext = false;
  char b[48];
  while (it.more()) {
    FmtKind kind = it.arg().kind;
    bool text = kind == FmtKind::Text;
    if (!first && !prevtext && !text) out.push_back(' ');
    switch (kind) {
      case FmtKind::Text:
        out.append(it.text(), static_cast<std::size_t>(it.arg().len > 0 ? it.arg().len : 0));
        break;
      case FmtKind::Int:
        out.append(b, std::to_chars(b, b + sizeof b, it.ival()).ptr);
        break;
      case FmtKind::Logical:
        out.push_back(it.bval() ? 'T' : 'F');
        break;
      case FmtKind::Real: {
        double v = it.dval();
        if (std::isnan(v)) {
          out.append("NaN");
        } else if (std::isinf(v)) {
          out.append(v < 0 ? "-Infinity" : "Infinity");
        } else {
          char* end = std::to_chars(b, b + sizeof b, v).ptr;
          char* ep = static_cast<char*>(std::memchr(b, 'e', static_cast<std::size_t>(end - b)));
          char* mend = ep ? ep : end;
          bool dot = std::memchr(b, '.', static_cast<std::size_t>(mend - b)) != nullptr;
          out.append(b, mend);
          if (!dot) out.append(".0");
          if (ep) {
            out.push_back('E');
            out.append(ep + 1, end);
          }
        }
        break;
      }
    }
    first = false;
    prevtext = text;
    it.next();
  }
  out.push_back('\n');
  return FMT_OK;
}

// ---------------------------------------------------------------------------
// List-directed input
// ---------------------------------------------------------------------------

namespace {

enum LdTok { LD_VALUE, LD_NULL, LD_SLASH, LD_EOF, LD_BAD };

// The scanner of a list-directed read.  A record end acts as a blank.  The
// separator that follows a value is taken only when the next value is
// asked for, so a read that is satisfied never fetches a further record.
struct LdScan {
  RecSrc src;
  std::string_view rec;
  std::size_t pos = 0;
  bool started = false;
  bool aftval = false;  // a value (not a null made by a comma) was just taken
  int nrep = 0;         // further repetitions of the last value or null
  bool repnull = false;
  bool quoted = false;
  std::string val;       // a quoted value's text, its quotes undone
  std::string_view tok;  // the value last taken: in the record, or val when quoted
};

inline bool ld_sep(char c) { return is_blank(c) || c == ',' || c == '/'; }

int ld_next(LdScan& s) {
  if (s.nrep > 0) {
    --s.nrep;
    return s.repnull ? LD_NULL : LD_VALUE;
  }
  if (!s.started) {
    if (!s.src.next(s.src.ctx, &s.rec)) return LD_EOF;
    s.started = true;
    s.pos = 0;
  }
  for (;;) {
    while (s.pos < s.rec.size() && is_blank(s.rec[s.pos])) ++s.pos;
    if (s.pos >= s.rec.size()) {
      if (!s.src.next(s.src.ctx, &s.rec)) return LD_EOF;
      s.pos = 0;
      continue;
    }
    char c = s.rec[s.pos];
    if (c == ',') {
      ++s.pos;
      if (s.aftval) {  // the separator of the value before
        s.aftval = false;
        continue;
      }
      return LD_NULL;
    }
    if (c == '/') return LD_SLASH;
    break;
  }
  // A repeat count r* in front of a value, or alone for r nulls.
  int rep = 1;
  std::size_t j = s.pos;
  while (j < s.rec.size() && is_digit(s.rec[j])) ++j;
  if (j > s.pos && j < s.rec.size() && s.rec[j] == '*') {
    long r = 0;
    for (std::size_t q = s.pos; q < j; ++q) {
      r = r * 10 + (s.rec[q] - '0');
      if (r > kIntMax / 10) return LD_BAD;
    }
    if (r == 0) return LD_BAD;
    rep = static_cast<int>(r);
    s.pos = j + 1;
    if (s.pos >= s.rec.size() || ld_sep(s.rec[s.pos])) {
      s.aftval = true;
      s.repnull = true;
      s.nrep = rep - 1;
      return LD_NULL;
    }
    j = s.pos;
  }
  char q = s.rec[s.pos];
  if (q == '\'' || q == '"') {
    // A quoted text; a doubled quote stands for one; it may go on over
    // record ends, which add nothing to it.
    s.val.clear();
    ++s.pos;
    for (;;) {
      if (s.pos >= s.rec.size()) {
        if (!s.src.next(s.src.ctx, &s.rec)) return LD_EOF;
        s.pos = 0;
        continue;
      }
      char c = s.rec[s.pos++];
      if (c == q) {
        if (s.pos < s.rec.size() && s.rec[s.pos] == q) {
          s.val.push_back(q);
          ++s.pos;
          continue;
        }
        break;
      }
      s.val.push_back(c);
    }
    s.quoted = true;
    s.tok = s.val;
  } else {
    // The value stays in the record: nothing fetches another record before
    // it is stored (a repeated value too is stored from the same record).
    // Its leading digits, passed over in the look for a repeat count, are
    // no separators: the scan goes on after them.
    const std::size_t t0 = s.pos;
    const std::size_t n = s.rec.size();
    while (j < n && !ld_sep(s.rec[j])) ++j;
    s.pos = j;
    s.tok = s.rec.substr(t0, j - t0);
    s.quoted = false;
  }
  s.aftval = true;
  s.repnull = false;
  s.nrep = rep - 1;
  return LD_VALUE;
}

// A list-directed real in its plain form, the form of most data files:
// an optional sign and at most 15 digits with at most one point.  Its value
// is the one rd_real gives such a text (the digits as an exact integer
// divided once by the exact power of ten of its decimals), found without
// rd_real's handling of blanks, exponents and implied decimals.
//
// Contract: the plain form read from p[j .. n) as far as it goes, j := the
// position after it (where a character outside the form, or the end,
// stands).  True, out := its value, when it has 1 to 15 digits; false,
// out untouched, otherwise (j then anywhere in the text).  One body out
// of line for ld_plain and plain_real: a copy in each would cost the
// rest of this file the inlining its hot paths rely on.
[[gnu::noinline]] bool plain_prefix(const char* p, std::size_t n, std::size_t& j, double& out) {
  bool neg = false;
  if (j < n && (p[j] == '+' || p[j] == '-')) neg = p[j++] == '-';
  // The digits before the point, then those after it, each run in a loop
  // of its own; more than 15 digits in all (their value then of no use)
  // are refused after the runs.
  std::uint64_t mant = 0;
  const std::size_t i0 = j;
  for (; j < n; ++j) {
    const unsigned dg = static_cast<unsigned>(static_cast<unsigned char>(p[j])) - unsigned{'0'};
    if (dg > 9) break;
    mant = mant * 10 + dg;
  }
  std::size_t nd = j - i0;
  std::size_t nfrac = 0;
  if (j < n && p[j] == '.') {
    const std::size_t f0 = ++j;
    for (; j < n; ++j) {
      const unsigned dg = static_cast<unsigned>(static_cast<unsigned char>(p[j])) - unsigned{'0'};
      if (dg > 9) break;
      mant = mant * 10 + dg;
    }
    nfrac = j - f0;
    nd += nfrac;
  }
  if (nd == 0 || nd > 15) return false;
  const double m = static_cast<double>(mant);
  const double v = nfrac == 0 ? m * P10D[0] : m / P10D[nfrac];
  out = neg ? -v : v;
  return true;
}

// The text t whole in the plain form: its value into out, or false, out
// untouched, for any other text, which rd_real then reads.
[[gnu::always_inline]] inline bool plain_real(std::string_view t, double& out) {
  std::size_t j = 0;
  double v;
  if (!plain_prefix(t.data(), t.size(), j, v) || j != t.size()) return false;
  out = v;
  return true;
}

// Store the scanner's current value into target element ei of r.
int ld_store(const LdScan& s, const FmtRef& r, int ei, char* buf) {
  Field f{s.tok.data(), static_cast<int>(s.tok.size()), static_cast<int>(s.tok.size())};
  switch (r.kind) {
    case FmtKind::Text:
      store_text(r, ei, s.tok.data(), s.tok.size(), 0);
      return FMT_OK;
    case FmtKind::Int: {
      int v;
      if (s.quoted || f.w == 0 || !rd_int(f, false, v)) return FMT_BADVALUE;
      static_cast<int*>(r.p)[ei] = v;
      return FMT_OK;
    }
    case FmtKind::Real: {
      double v;
      if (s.quoted || f.w == 0) return FMT_BADVALUE;
      if (!plain_real(s.tok, v) && (f.w > FMT_MAXNUM || !rd_real(f, 0, 0, false, v, buf)))
        return FMT_BADVALUE;
      static_cast<double*>(r.p)[ei] = v;
      return FMT_OK;
    }
    case FmtKind::Logical: {
      bool v;
      if (s.quoted || !rd_log(f, v)) return FMT_BADVALUE;
      static_cast<bool*>(r.p)[ei] = v;
      return FMT_OK;
    }
  }
  return FMT_BADVALUE;
}

// Contract: the next value of a list-directed read, when it is a real in
// plain_real's form ending at a separator or at the end of its record, as
// ld_next takes it and ld_store stores it into a real target: the
// scanner moved past it as after a value, out := its value, and 1.  0
// for anything else next (a null, a '/', a repeat count, a quoted text,
// another form of number), with only the blanks and record ends before it
// passed over, as ld_next passes over them before it looks; -1 at the end
// of the file.  The caller's promise: the read has taken its first record
// and no repetition is pending.  Most values of a data file are such
// reals, and this takes them without ld_next's look for a repeat count
// and a quote and without ld_store's dispatch.
int ld_plain(LdScan& s, double& out) {
  assert(s.started && s.nrep == 0);
  for (;;) {
    while (s.pos < s.rec.size() && is_blank(s.rec[s.pos])) ++s.pos;
    if (s.pos < s.rec.size()) break;
    if (!s.src.next(s.src.ctx, &s.rec)) return -1;
    s.pos = 0;
  }
  // The value is the text up to the next separator; in the plain form it
  // ends where that form does.
  const std::size_t n = s.rec.size();
  std::size_t j = s.pos;
  double v;
  if (!plain_prefix(s.rec.data(), n, j, v) || (j < n && !ld_sep(s.rec[j]))) return 0;
  out = v;
  s.tok = s.rec.substr(s.pos, j - s.pos);
  s.pos = j;
  s.quoted = false;
  s.aftval = true;
  s.repnull = false;
  return 1;
}

}  // namespace

int ld_read(RecSrc src, const FmtRef* refs, int nrefs) {
  LdScan s;
  s.src = src;
  RefIt it{refs, nrefs < 0 ? 0 : nrefs};
  if (!it.more()) {  // an empty list passes over one record
    std::string_view rec;
    return src.next(src.ctx, &rec) ? FMT_OK : FMT_EOF;
  }
  char buf[FMT_MAXNUM + 64];
  while (it.more()) {
    const FmtRef& r = it.ref();
    if (r.kind == FmtKind::Real && s.started && s.nrep == 0) {
      double v;
      const int k = ld_plain(s, v);
      if (k < 0) return FMT_EOF;
      if (k > 0) {
        static_cast<double*>(r.p)[it.ei] = v;
        it.next();
        continue;
      }
    }
    switch (ld_next(s)) {
      case LD_EOF:
        return FMT_EOF;
      case LD_SLASH:
        return FMT_OK;
      case LD_BAD:
        return FMT_BADVALUE;
      case LD_NULL:
        break;
      case LD_VALUE: {
        int st = ld_store(s, it.ref(), it.ei, buf);
        if (st != FMT_OK) return st;
        break;
      }
    }
    it.next();
  }
  return FMT_OK;
}

}  // namespace hv
