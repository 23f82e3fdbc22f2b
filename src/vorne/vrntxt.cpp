/*
** The module's parameter-text helpers (see vrntxt.h).  A text is read up
** to its trimmed length (trmlen): it ends at its first NUL character, and
** trailing blanks and NULs do not count.
*/
#include "vorne/vrntxt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/fmtio.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// text(1 .. n) up to its trimmed length.
std::string_view trimmed(std::string_view text, int n) {
  const int m = static_cast<int>(std::min(text.size(), static_cast<std::size_t>(std::max(n, 0))));
  return text.substr(0, static_cast<std::size_t>(trmlen(text, m)));
}

// The k-th field (from 1) of the trimmed text, empty when there is none.
std::string_view field(std::string_view t, int k) { return fldat(t, k, issep); }

// The codes a table-code list may hold.
// Every code a table-code flag tests is accepted (a list naming the
// irregular, transitory or real-time columns is a valid choice of columns),
// and "uc", which selects no column, passes as before.
constexpr std::array<std::string_view, 19> TABCDS{"all", "xo",  "p",   "n",   "s",   "cal", "uc",
                                                  "pa",  "cy",  "ltp", "er",  "rg0", "rgsa", "stp",
                                                  "stn", "u",   "c",   "rtp", "rtsa"};

// The code each table-code flag tests (none at position 6).
constexpr std::array<std::string_view, NTABFL + 1> FLGCDS{
    "", "xo", "p", "n", "s", "cal", "", "pa", "cy", "ltp", "er", "rg0", "rgsa", "stp", "stn",
    "u",  "c", "rtp", "rtsa"};

// A date text's period and year; false when either is not an integer.
bool rddate(std::string_view text, int& period, int& year) {
  period = year = 0;
  if (text.size() < 7) return false;
  const std::string_view pp = text.substr(0, 2), yy = text.substr(3, 4);
  if (!isint(pp, 2) || !isint(yy, 4)) return false;
  rdint(pp, "(i2)", period);
  rdint(yy, "(i4)", year);
  return true;
}

// (period, year) moved n >= 0 periods forward at mq periods a year.
void advance(int& period, int& year, int n, int mq) {
  const long long t = static_cast<long long>(year) * mq + (period - 1) + n;
  long long y = t / mq, r = t % mq;
  if (r < 0) {
    r += mq;
    --y;
  }
  year = static_cast<int>(y);
  period = static_cast<int>(r) + 1;
}

long long dateval(int period, int year) { return static_cast<long long>(year) * 100 + period; }

long long between(int p0, int y0, int p1, int y1, int mq) {
  return (static_cast<long long>(y1) - y0) * mq + (p1 - p0);
}

}  // namespace

bool issep(char c) { return c == ',' || c == '\t' || c == ' '; }

bool isint(std::string_view text, int len) {
  const std::string_view t = text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(len, 0))));
  int v = 0;
  return rdint(t, "(i12)", v) == FMT_OK;
}

int nflds(std::string_view text, int len) {
  const std::string_view t = trimmed(text, len);
  int n = 0;
  while (!field(t, n + 1).empty()) ++n;
  return n;
}

void getfld(std::string& field_, int flen, std::string_view text, int n, int tlen) {
  const std::string_view t = trimmed(text, std::min(tlen, 1000));
  std::string f(field(t, n));
  f.resize(static_cast<std::size_t>(std::max(flen, 0)), ' ');
  field_ = f;
}

bool fndkey(std::string_view list, std::string_view key, int len) {
  const std::string_view k = trimmed(key, len), l = trimmed(list, static_cast<int>(list.size()));
  if (k.empty()) return false;
  for (std::size_t i = 0; i + k.size() <= l.size(); ++i) {
    if (l[i] != k[0] || (i > 0 && !issep(l[i - 1]))) continue;
    // The end of the list closes a field as a separator does.
    const std::size_t e = i + k.size();
    if (l.substr(i, k.size()) == k && (e == l.size() || issep(l[e]))) return true;
  }
  return false;
}

bool chktab(std::string_view list, int len) {
  const std::string_view t = trimmed(list, len);
  for (int k = 1;; ++k) {
    const std::string_view f = field(t, k);
    if (f.empty()) return true;
    if (std::find(TABCDS.begin(), TABCDS.end(), f) == TABCDS.end()) return false;
  }
}

void tabcod(std::string_view list, int len) {
  auto& fl = vrnstr.tabflg;
  for (int k = 1; k <= NTABFL; ++k)
    if (k != 6) fl[static_cast<std::size_t>(k)] = k < TFRTP ? 1 : 0;
  const std::string_view t = list.substr(0, std::min(list.size(), static_cast<std::size_t>(std::max(len, 0))));
  if (fndkey(t, "all", 3)) return;
  for (int k = 1; k <= NTABFL; ++k) {
    const std::string_view c = FLGCDS[static_cast<std::size_t>(k)];
    if (!c.empty()) fl[static_cast<std::size_t>(k)] = fndkey(t, c, static_cast<int>(c.size())) ? 1 : 0;
  }
}

int dtidx(std::string_view text, int len) {
  int period = 0, year = 0;
  if (len < 7 || !rddate(text, period, year)) return -1;
  const int mq = vrnpar.mq;
  int p = vrnstr.nper, y = vrnstr.nyer;
  for (int i = 1; i <= vrnstr.nz; ++i) {
    if (p == period && y == year) return i;
    if (++p > mq) {
      p = 1;
      ++y;
    }
  }
  return -1;
}

void idxdt(std::string& text, int len, int i) {
  std::string t = VDTNST;
  if (i <= vrnstr.nz) {
    int p = vrnstr.nper, y = vrnstr.nyer;
    advance(p, y, i - 1, vrnpar.mq);
    t = fmtstr("(i2.2,'-',i4.4)", p, y);
  }
  t.resize(static_cast<std::size_t>(std::max(len, 0)), ' ');
  text = t;
}

int nfirst() {
  int p0 = 0, y0 = 0;
  rddate(vrnpar.odate, p0, y0);
  const long long o = dateval(p0, y0), s = dateval(vrnstr.nper, vrnstr.nyer);
  if (o == 0 || s == 0 || o >= s) return 0;
  return static_cast<int>(between(p0, y0, vrnstr.nper, vrnstr.nyer, vrnpar.mq));
}

int nlast() {
  const int mq = vrnpar.mq;
  int pe = 0, ye = 0;
  rddate(vrnpar.odate, pe, ye);
  if (dateval(pe, ye) == 0) return 0;
  if (vrnpar.olen > 1) advance(pe, ye, vrnpar.olen - 1, mq);
  int pm = vrnstr.nper, ym = vrnstr.nyer;
  if (dateval(pm, ym) == 0) return 0;
  if (vrnstr.nz > 1) advance(pm, ym, vrnstr.nz - 1, mq);
  if (dateval(pm, ym) >= dateval(pe, ye)) return 0;
  return static_cast<int>(between(pm, ym, pe, ye, mq));
}

void obsdat(int i, int& period, int& year, int p0, int y0, int mq, int nz) {
  period = p0;
  year = y0;
  if (i > 1 && i <= nz) advance(period, year, i - 1, mq);
}

void sqdiff(const double* x, int n, double* y, int& m) {
  const double last = x[n + 1] * x[n + 1];
  for (int i = 1; i <= n; ++i) y[i] = std::sqrt(std::max(0.0, x[i] * x[i] - last));
  m = n - 1;
}

}  // namespace hv
