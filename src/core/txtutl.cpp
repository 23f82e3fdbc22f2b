/*
** Text and number helpers.
**
** itoc and dtoc never write outside str(ipos .. size): the room is
** max(0, size - ipos + 1) and a text that does not fit is refused whole.
*/
#include "core/txtutl.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_namechar(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') || c == '$' || c == '%' || c == '-' || c == '.' ||
         c == '@' || c == '_';
}

bool is_name(std::string_view text) {
  if (text.empty() || !is_letter(text.front()) || text.back() == '.') return false;
  for (char c : text)
    if (!is_namechar(c)) return false;
  return true;
}

int lentrm(std::string_view str) {
  // Fixed-length fields are mostly blanks: eight of them are passed over
  // at a time, the last ones one by one.
  std::size_t n = str.size();
  const char* p = str.data();
  constexpr std::uint64_t BLANKS = 0x2020202020202020ULL;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p + n - 8, 8);
    if (w != BLANKS) break;
    n -= 8;
  }
  while (n > 0 && p[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

namespace {
int room(const std::string& str, int ipos) {
  int r = static_cast<int>(str.size()) - ipos + 1;
  return r > 0 ? r : 0;
}
}  // namespace

void itoc(int ival, std::string& str, int& ipos) {
  char digits[16];
  long long v = ival;
  bool neg = v < 0;
  if (neg) v = -v;
  int nd = 0;
  do {
    digits[nd++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  int need = nd + (neg ? 1 : 0);
  int avail = room(str, ipos);
  if (need > avail || ipos < 1) {
    wrtlst(filpool.scrunt, " Error:  Can't write ", ival, " in ", avail, " spaces");
    errhdr();
    wrtlst(iounit.errunt, " Error:  Can't write ", ival, " in ", avail, " spaces");
    abend();
    return;
  }
  std::size_t p = static_cast<std::size_t>(ipos - 1);
  if (neg) str[p++] = '-';
  while (nd > 0) str[p++] = digits[--nd];
  ipos += need;
}

void dtoc(double x, std::string& str, int& ipos) {
  int w = savfmt.width;
  int avail = room(str, ipos);
  double v = std::fabs(x) < 1e-100 ? 0.0 : x;
  if (avail < w || ipos < 1) {
    std::string field(static_cast<std::size_t>(w > 0 ? w : 1), ' ');
    wrtint(field, savfmt.fmt, v);
    wrtfmt(filpool.scrunt, "(/,' ERROR: Cannot write ',a,' in ',i3,' spaces.',/)", field, avail);
    errhdr();
    wrtfmt(iounit.errunt, "(/,' ERROR: Cannot write ',a,' in ',i3,' spaces.',/)", field, avail);
    abend();
    return;
  }
  // The value's record at ipos and blanks after it to the end of str, as
  // an internal write into the rest of str leaves it, or blanks alone
  // when it cannot be written there; made in place, not in a text of its
  // own for every value of a save file.
  const auto at = static_cast<std::size_t>(ipos - 1);
  const auto n = static_cast<std::size_t>(avail);
  if (wrtsub(str, at, n, savfmt.fmt, v) != FMT_OK) str.replace(at, n, n, ' ');
  ipos += w;
}

int chrpos(std::string_view set, char ch) {
  std::size_t p = set.find(ch);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool streqc(int mode, std::string_view s1, std::string_view s2) {
  if (mode == 31) {
    if (s1.size() != s2.size()) return false;
    for (std::size_t i = 0; i < s1.size(); ++i) {
      char a = s1[i], b = s2[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      if (a != b) return false;
    }
    return true;
  }
  std::size_t n = s1.size() > s2.size() ? s1.size() : s2.size();
  for (std::size_t i = 0; i < n; ++i) {
    char a = i < s1.size() ? s1[i] : ' ';
    char b = i < s2.size() ? s2[i] : ' ';
    if (a != b) return false;
  }
  return true;
}

int ctoi(std::string_view text, int& ipos, int len) {
  const int last = len < static_cast<int>(text.size()) ? len : static_cast<int>(text.size());
  int p = ipos;
  if (p < 1) return 0;
  bool neg = false;
  if (p <= last && (text[static_cast<std::size_t>(p - 1)] == '+' || text[static_cast<std::size_t>(p - 1)] == '-')) {
    neg = text[static_cast<std::size_t>(p - 1)] == '-';
    ++p;
  }
  long long v = 0;
  bool any = false;
  const long long cap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  while (p <= last && (text[static_cast<std::size_t>(p - 1)] >= '0' && text[static_cast<std::size_t>(p - 1)] <= '9')) {
    if (v < cap) v = v * 10 + (text[static_cast<std::size_t>(p - 1)] - '0');
    any = true;
    ++p;
  }
  if (!any) return 0;
  if (neg) v = -v;
  // Digits beyond the int range are no integer: read as no digit at all,
  // so that a reader refuses the text instead of using a clipped value.
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
  ipos = p;
  return static_cast<int>(v);
}

}  // namespace hv
