/*
** The format engine's compiler: a template's text parsed into the flat
** program of steps of platform/fmtprog.h, the positions before a data
** descriptor and one-descriptor groups folded on the way.
**
** Invariants:
**   - a malformed template of any bytes gives false; widths, repeat
**     counts and positions are bounded by FMT_MAXNUM and the group depth
**     by FMT_MAXDEPTH, so no step can index or size anything unchecked;
**   - a template whose one pass would cost more than FOLDWORK units of
**     the grouped walk is compiled without folding.
*/
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/fmtprog.h"

namespace hv::fmteng {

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

}  // namespace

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

}  // namespace hv::fmteng
