/*
** Formatted writing through a compiled template, and list-directed
** output.
**
** Numbers are rounded half away from zero, decided exactly, never by
** floating-point arithmetic on the value: a field of up to 19 digits from
** the value's bits times a power of ten as an exact 128-bit integer
** (fix_int), any other with std::to_chars, which gives the exact decimal
** expansion, an exact tie being recognised from the bits (is_tie).
**
** Invariants:
**   - positioning alone never lengthens a record (a trailing 1x writes
**     nothing); the minus sign of a negative value that rounds to zero is
**     kept;
**   - a walk that runs FMT_BUDGET units of work without reaching an item
**     stops with FMT_BADTMPL;
**   - writing appends to the caller's string and allocates nothing per
**     field: conversions use buffers on the stack, and a record is made in
**     a buffer of the writer and appended when it ends.
*/
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/fmtprog.h"

namespace hv {

using namespace fmteng;

namespace {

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

}  // namespace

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

}  // namespace hv
