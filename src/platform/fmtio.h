/*
** Formatted and list-directed reads and writes on numbered units and on
** internal files (text buffers), the calls every routine of the program
** makes to print, log, save or read a line.
**
**   wrtfmt(unit, "(1x,i4,f8.2)", n, x);       formatted write to a unit
**   wrtlst(unit, " Reading ", desc);           list-directed write
**   wrtint(buf, "(i2.2)", k);                  internal write into buf
**   wrtsub(line, 8, 22, "(e22.15)", x);        ... into a part of line
**   fmtapp(recs, "(1x,a)", t); putrecs(u, recs);  records made, then written
**   rdfmt(unit, "(a)", line);                  formatted read from a unit
**   rdlst(unit, n, y, sp);                     list-directed read
**   rdint(text, "(6(i2,1x))", a, b, ...);      internal read from a text
**
** Items are integers of any width (written whole, never narrowed),
** doubles, bools, texts (std::string, string_view, string literals, single
** chars) and arrays passed as arr(pointer, count).  A line whose number of
** items is known only at run time is built in an FmtItems list and written
** with wrtitm.  Every call returns a FMT_ status; a write to unit 0, or to a
** unit that is not open, writes nothing.
**
** Invariant: the records of one write go to their unit in one piece, so
** output of different units never interleaves inside a record.
*/
#pragma once

#include <array>
#include <cassert>
#include <limits>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/units.h"

namespace hv {

// A run of array elements written or read as consecutive items.
template <class T>
struct ArrRef {
  T* p;
  int n;
};
template <class T>
ArrRef<T> arr(T* p, int n) { return {p, n}; }
template <class T>
ArrRef<const T> arr(const T* p, int n) { return {p, n}; }

// A run of `n` fixed-length texts of `len` characters packed in `p`.
struct TxtArr {
  const char* p;
  int n;
  int len;
};

namespace fmtdetail {

// Values live in per-item slots of the caller's frame so that a temporary
// converted from another integer width stays alive for the write.
struct Slot {
  long long i;
  double d;
  bool b;
  char c;
};

// An integer item's len is the width of its elements in bytes (0: int).
inline FmtArg item(const int& v, Slot&) { return {FmtKind::Int, 1, &v, 0}; }
inline FmtArg item(const short& v, Slot& s) { s.i = v; return {FmtKind::Int, 1, &s.i, 8}; }
inline FmtArg item(const long& v, Slot& s) { s.i = v; return {FmtKind::Int, 1, &s.i, 8}; }
inline FmtArg item(const long long& v, Slot&) { return {FmtKind::Int, 1, &v, 8}; }
inline FmtArg item(const unsigned& v, Slot& s) { s.i = v; return {FmtKind::Int, 1, &s.i, 8}; }
// An unsigned value beyond the widest signed one is written as that
// maximum; the program's counts never come near it.
inline FmtArg item(const unsigned long& v, Slot& s) {
  s.i = v > static_cast<unsigned long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(v);
  return {FmtKind::Int, 1, &s.i, 8};
}
inline FmtArg item(const unsigned long long& v, Slot& s) {
  s.i = v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(v);
  return {FmtKind::Int, 1, &s.i, 8};
}
inline FmtArg item(const double& v, Slot&) { return {FmtKind::Real, 1, &v, 0}; }
inline FmtArg item(const float& v, Slot& s) { s.d = v; return {FmtKind::Real, 1, &s.d, 0}; }
inline FmtArg item(const bool& v, Slot&) { return {FmtKind::Logical, 1, &v, 0}; }
inline FmtArg item(const char& v, Slot&) { return {FmtKind::Text, 1, &v, 1}; }
inline FmtArg item(const std::string& v, Slot&) {
  return {FmtKind::Text, 1, v.data(), static_cast<int>(v.size())};
}
inline FmtArg item(const std::string_view& v, Slot&) {
  return {FmtKind::Text, 1, v.data(), static_cast<int>(v.size())};
}
inline FmtArg item(const char* const& v, Slot&) {
  return {FmtKind::Text, 1, v, static_cast<int>(std::char_traits<char>::length(v))};
}
template <std::size_t N>
inline FmtArg item(const char (&v)[N], Slot&) {
  return {FmtKind::Text, 1, v, static_cast<int>(N > 0 && v[N - 1] == '\0' ? N - 1 : N)};
}
inline FmtArg item(const ArrRef<const double>& a, Slot&) { return {FmtKind::Real, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<double>& a, Slot&) { return {FmtKind::Real, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<const int>& a, Slot&) { return {FmtKind::Int, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<int>& a, Slot&) { return {FmtKind::Int, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<const long long>& a, Slot&) { return {FmtKind::Int, a.n, a.p, 8}; }
inline FmtArg item(const ArrRef<long long>& a, Slot&) { return {FmtKind::Int, a.n, a.p, 8}; }
inline FmtArg item(const ArrRef<const bool>& a, Slot&) { return {FmtKind::Logical, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<bool>& a, Slot&) { return {FmtKind::Logical, a.n, a.p, 0}; }
inline FmtArg item(const ArrRef<const char>& a, Slot&) { return {FmtKind::Text, a.n, a.p, 1}; }
inline FmtArg item(const ArrRef<char>& a, Slot&) { return {FmtKind::Text, a.n, a.p, 1}; }
inline FmtArg item(const TxtArr& a, Slot&) { return {FmtKind::Text, a.n, a.p, a.len}; }

inline FmtRef ref(int& v) { return {FmtKind::Int, 1, &v, 0, nullptr}; }
inline FmtRef ref(double& v) { return {FmtKind::Real, 1, &v, 0, nullptr}; }
inline FmtRef ref(bool& v) { return {FmtKind::Logical, 1, &v, 0, nullptr}; }
inline FmtRef ref(char& v) { return {FmtKind::Text, 1, &v, 1, nullptr}; }
inline FmtRef ref(std::string& v) { return {FmtKind::Text, 1, nullptr, 0, &v}; }
inline FmtRef ref(ArrRef<double> a) { return {FmtKind::Real, a.n, a.p, 0, nullptr}; }
inline FmtRef ref(ArrRef<int> a) { return {FmtKind::Int, a.n, a.p, 0, nullptr}; }
inline FmtRef ref(ArrRef<bool> a) { return {FmtKind::Logical, a.n, a.p, 0, nullptr}; }
inline FmtRef ref(ArrRef<char> a) { return {FmtKind::Text, a.n, a.p, 1, nullptr}; }

// The scratch record buffer of the calling thread, reused by every write.
// Inline, as every write asks for it.
inline std::string& scratch() {
  static std::string buf = [] {
    std::string s;
    s.reserve(4096);
    return s;
  }();
  return buf;
}

// Write records already made (each ending in '\n') to a unit.
inline int put_records(int unit, const std::string& recs) { return uwrite(unit, recs); }
// The record source of a unit, or of a text (records split at '\n').
RecSrc unit_source(int unit);
struct TextCursor {
  std::string_view text;
  std::size_t pos;
  bool done;
};
RecSrc text_source(TextCursor& cur);

// Store the first record of `recs` into buf(pos .. pos + len), the
// fixed-length buffer that part of buf stands for; FMT_OVERFLOW when that
// part does not lie within buf or the record does not fit it.
int put_internal_at(std::string& buf, std::size_t pos, std::size_t len, const std::string& recs);

}  // namespace fmtdetail

/*
** A line of items whose number is known only at run time (a table row of n
** values).  Items are added in order; integers are copied into the list,
** everything else is referred to where it lives, so the values, flags and
** texts added must outlive the write.  At most N items; adding more is the
** caller's fault (asserted) and is dropped in a release build.
*/
template <int N>
struct FmtItems {
  // The slots past n are never read: they are left as they are, so that a
  // list of many slots costs nothing to set up.
  std::array<FmtArg, N> a;
  std::array<long long, N> ints;
  int n = 0;

  void integer(long long v) {
    if (!room()) return;
    const std::size_t k = static_cast<std::size_t>(n++);
    ints[k] = v;
    a[k] = {FmtKind::Int, 1, &ints[k], 8};
  }
  void real(const double& v) { reals(&v, 1); }
  // m consecutive values from x[0].
  void reals(const double* x, int m) {
    if (room()) a[static_cast<std::size_t>(n++)] = {FmtKind::Real, m, x, 0};
  }
  void text(std::string_view s) {
    if (room()) a[static_cast<std::size_t>(n++)] = {FmtKind::Text, 1, s.data(), static_cast<int>(s.size())};
  }
  void chr(const char& c) { text(std::string_view(&c, 1)); }

 private:
  bool room() {
    assert(n < N);
    return n < N;
  }
};

namespace fmtdetail {
int make_items(std::string_view tmpl, const FmtArg* a, int n, std::string& out);
}  // namespace fmtdetail

// Make the records of a run-time list with `tmpl` into the reused record
// buffer (each record ending in '\n') and return it; st := the FMT_ status.
// The caller may edit the records before writing them with putrecs; the
// buffer is reused by the next write of this thread.
template <int N>
std::string& fmtrecs(std::string_view tmpl, const FmtItems<N>& items, int& st) {
  std::string& out = fmtdetail::scratch();
  out.clear();
  st = fmtdetail::make_items(tmpl, items.a.data(), items.n, out);
  return out;
}

// Write records already made (each ending in '\n') to a unit.
int putrecs(int unit, std::string_view recs);

// Append the records of a run-time list made with `tmpl` to `out` (each
// ending in '\n'), as fmtapp does for a formatted write; returns the FMT_
// status.
template <int N>
int fmtapp(std::string& out, std::string_view tmpl, const FmtItems<N>& items) {
  return fmtdetail::make_items(tmpl, items.a.data(), items.n, out);
}

// Formatted write of a run-time list: as wrtfmt with the list's items.
template <int N>
int wrtitm(int unit, std::string_view tmpl, const FmtItems<N>& items) {
  if (unit == 0) return FMT_OK;
  int st = FMT_OK;
  std::string& out = fmtrecs(tmpl, items, st);
  if (st == FMT_BADTMPL) return st;
  int st2 = putrecs(unit, out);
  return st != FMT_OK ? st : st2;
}

// True when `tmpl` is a well-formed template (the check of the literal
// templates of the program).
bool fmtvalid(std::string_view tmpl);

template <class... T>
int wrtfmt(int unit, std::string_view tmpl, const T&... items) {
  if (unit == 0) return FMT_OK;
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  std::string& out = fmtdetail::scratch();
  out.clear();
  int st = fmt_write(prog, args.data(), static_cast<int>(sizeof...(T)), out);
  int st2 = fmtdetail::put_records(unit, out);
  return st != FMT_OK ? st : st2;
}

template <class... T>
int wrtlst(int unit, const T&... items) {
  if (unit == 0) return FMT_OK;
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  std::string& out = fmtdetail::scratch();
  out.clear();
  int st = ld_write(args.data(), static_cast<int>(sizeof...(T)), out);
  int st2 = fmtdetail::put_records(unit, out);
  return st != FMT_OK ? st : st2;
}

// Internal write into a part of a text: as wrtint with buf(pos .. pos +
// len) as the fixed-length buffer; the rest of buf is untouched, and so is
// that part when the write fails.  A part that does not lie within buf is
// FMT_OVERFLOW, nothing written.  For a line filled field by field (the
// values of a save file), without a buffer of its own for each field.
template <class... T>
int wrtsub(std::string& buf, std::size_t pos, std::size_t len, std::string_view tmpl,
           const T&... items) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  std::string& out = fmtdetail::scratch();
  out.clear();
  int st = fmt_write(prog, args.data(), static_cast<int>(sizeof...(T)), out);
  if (st != FMT_OK) return st;
  return fmtdetail::put_internal_at(buf, pos, len, out);
}

// Internal write: `buf` is a fixed-length character variable; the record is
// stored left-justified and blank-padded to buf.size().  A record longer
// than the buffer is FMT_OVERFLOW and leaves buf unchanged.
template <class... T>
int wrtint(std::string& buf, std::string_view tmpl, const T&... items) {
  return wrtsub(buf, 0, buf.size(), tmpl, items...);
}

// Append the records of a formatted write to `out`, each ending in '\n':
// for a routine that makes many records of one unit and writes them as
// one piece with putrecs (a chart), rather than a write each.  Returns the
// FMT_ status; a malformed template appends nothing.
template <class... T>
int fmtapp(std::string& out, std::string_view tmpl, const T&... items) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  return fmt_write(prog, args.data(), static_cast<int>(sizeof...(T)), out);
}

// The text of a formatted write, all records joined by '\n' (no trailing
// line end): for building a line piece by piece.
template <class... T>
std::string fmtstr(std::string_view tmpl, const T&... items) {
  const FmtProg* prog = fmt_compile(tmpl);
  std::string out;
  if (!prog) return out;
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  fmt_write(prog, args.data(), static_cast<int>(sizeof...(T)), out);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

template <class... T>
int rdfmt(int unit, std::string_view tmpl, T&&... targets) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  std::array<FmtRef, sizeof...(T) + 1> refs{fmtdetail::ref(targets)...};
  return fmt_read(prog, fmtdetail::unit_source(unit), refs.data(), static_cast<int>(sizeof...(T)));
}

template <class... T>
int rdlst(int unit, T&&... targets) {
  std::array<FmtRef, sizeof...(T) + 1> refs{fmtdetail::ref(targets)...};
  return ld_read(fmtdetail::unit_source(unit), refs.data(), static_cast<int>(sizeof...(T)));
}

template <class... T>
int rdint(std::string_view text, std::string_view tmpl, T&&... targets) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  std::array<FmtRef, sizeof...(T) + 1> refs{fmtdetail::ref(targets)...};
  fmtdetail::TextCursor cur{text, 0, false};
  return fmt_read(prog, fmtdetail::text_source(cur), refs.data(), static_cast<int>(sizeof...(T)));
}

template <class... T>
int rdintl(std::string_view text, T&&... targets) {
  std::array<FmtRef, sizeof...(T) + 1> refs{fmtdetail::ref(targets)...};
  fmtdetail::TextCursor cur{text, 0, false};
  return ld_read(fmtdetail::text_source(cur), refs.data(), static_cast<int>(sizeof...(T)));
}

}  // namespace hv
