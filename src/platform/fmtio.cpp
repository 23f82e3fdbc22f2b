/*
** The glue between the format engine and the units: the reused record
** buffer, the record sources of units and texts, and internal writes.
*/
#include "platform/fmtio.h"

#include <cstring>
#include <string>


namespace hv::fmtdetail {

int make_items(std::string_view tmpl, const FmtArg* a, int n, std::string& out) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  return fmt_write(prog, a, n, out);
}

namespace {

struct UnitCursor {
  int unit;
  std::string line;
};

// The record is a view of the unit's buffer where it lies whole in it:
// every reader takes what it needs of a record before it asks for the
// next one.
bool next_unit_record(void* ctx, std::string_view* rec) {
  auto* cur = static_cast<UnitCursor*>(ctx);
  return urdview(cur->unit, *rec, cur->line) == FMT_OK;
}

bool next_text_record(void* ctx, std::string_view* rec) {
  auto* cur = static_cast<TextCursor*>(ctx);
  if (cur->done) return false;
  std::size_t end = cur->text.find('\n', cur->pos);
  if (end == std::string_view::npos) {
    *rec = cur->text.substr(cur->pos);
    cur->done = true;
  } else {
    *rec = cur->text.substr(cur->pos, end - cur->pos);
    cur->pos = end + 1;
  }
  return true;
}

// One cursor per unit keeps its line buffer alive while a read walks it and
// lets the buffer's capacity be reused.
UnitCursor& cursor_of(int unit) {
  static UnitCursor cursors[PUNITS];
  static UnitCursor bad{0, {}};
  if (unit <= 0 || unit >= PUNITS) return bad;
  cursors[unit].unit = unit;
  return cursors[unit];
}

}  // namespace

RecSrc unit_source(int unit) { return RecSrc{next_unit_record, &cursor_of(unit)}; }

RecSrc text_source(TextCursor& cur) { return RecSrc{next_text_record, &cur}; }

int put_internal_at(std::string& buf, std::size_t pos, std::size_t len, const std::string& recs) {
  if (pos > buf.size() || len > buf.size() - pos) return FMT_OVERFLOW;
  std::size_t end = recs.find('\n');
  std::size_t n = end == std::string::npos ? recs.size() : end;
  bool more = end != std::string::npos && end + 1 < recs.size();
  if (n > len || more) return FMT_OVERFLOW;
  char* d = buf.data() + pos;
  std::memcpy(d, recs.data(), n);
  std::memset(d + n, ' ', len - n);
  return FMT_OK;
}

}  // namespace hv::fmtdetail

namespace hv {

int putrecs(int unit, std::string_view recs) { return uwrite(unit, recs); }

bool fmtvalid(std::string_view tmpl) { return fmt_compile(tmpl) != nullptr; }

}  // namespace hv
