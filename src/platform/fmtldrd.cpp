/*
** List-directed reading: values separated by blanks, commas or record
** ends, r* repeat counts, nulls, quoted texts and a '/' that ends the
** read, stored through the field readers of formatted reading.
**
** Invariants:
**   - a read that is satisfied never fetches a further record (the
**     separator after a value is taken only when the next is asked for);
**   - a value stays in its record until it is stored; nothing is stored
**     outside the caller's targets.
*/
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fmtprog.h"

namespace hv {

using namespace fmteng;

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
