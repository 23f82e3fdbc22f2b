/*
** Formatted reading through a compiled template, and the readers of one
** input field (integer, real, logical, text) that list-directed reading
** shares.
**
** Reads build a decimal text of the field and convert it with
** std::from_chars, so the nearest double is stored.  A numeric input
** field ends at the end of a short record (so BZ does not turn the
** padding into zeros); a literal passes over its width on input; a '/'
** met after the last target reads a record, as the template asks.
**
** Invariants:
**   - nothing is stored outside the caller's targets, a text target
**     taking at most its length;
**   - a walk that runs FMT_BUDGET units of work without reaching a
**     target stops with FMT_BADTMPL.
*/
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/fmtprog.h"

namespace hv {

using namespace fmteng;

namespace fmteng {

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

}  // namespace fmteng

namespace {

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

}  // namespace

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

}  // namespace hv
