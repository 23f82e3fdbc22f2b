/*
** Small numerics and text routines of the signal-extraction module (see
** vrnsml.h).
*/
#include "vorne/vrnsml.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/vecutl.h"
#include "vorne/vrnfil.h"

namespace hv {

namespace {

// 10 to the integer power e, as repeated products (a negative power is the
// inverse of the positive one).
double pow10i(int e) {
  double v = 1.0;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) v *= 10.0;
  return e < 0 ? 1.0 / v : v;
}

}  // namespace

void sclser(double* x, int n, int& k) {
  k = 0;
  double xmin = 0.0, xmax = 0.0;
  bool any = false;
  for (int i = 1; i <= n; ++i) {
    // The missing code has magnitude 99999, so counting it would put the smallest magnitude below
    // 100000 and the largest above 0.01, and neither scaling could happen.
    if (fpeq(x[i], VMISS)) continue;
    const double a = std::fabs(x[i]);
    if (!any) {
      xmin = xmax = a;
      any = true;
    } else {
      xmin = std::min(xmin, a);
      xmax = std::max(xmax, a);
    }
  }
  if (!any) return;
  // The exponent moves one step per factor 100 while the data move by 1000 per step. For
  // 2,000,000, v starts at 20000 with k = -1, one pass makes it 200 with k = -2, and the value is
  // stored as 2.
  if (xmin >= 100000.0) {
    k = -1;
    double v = 0.01 * xmin;
    while (v > 10000.0) {
      v *= 0.01;
      --k;
    }
  } else if (xmax < 0.01) {
    k = 1;
    double v = 10000.0 * xmax;
    while (v <= 1.0) {
      v *= 10000.0;
      ++k;
    }
  } else {
    return;
  }
  const double f = pow10i(3 * k);
  for (int i = 1; i <= n; ++i)
    if (!fpeq(x[i], VMISS)) x[i] *= f;
}

void runtst(const double* x, int n, double c, int want, double& z, int& nabove, int& nbelow) {
  nabove = nbelow = 0;
  // The first value opens a run, so only changes of side add to the count.
  int runs = 1;
  for (int i = 1; i <= n; ++i) {
    const bool up = x[i] >= c;
    (up ? nabove : nbelow)++;
    if (i > 1 && up != (x[i - 1] >= c)) ++runs;
  }
  if (want == 0) return;
  // Reals keep the products below out of integer overflow and the quotients from being truncated.
  const double na = nabove, nb = nbelow, nt = na + nb;
  // A run count whose spread is zero says nothing: all values on one side,
  // a single value, or one on each side.
  const double var =
      nt > 1.0 ? 2.0 * na * nb * (2.0 * na * nb - na - nb) / (nt * nt * (nt - 1.0)) : 0.0;
  if (!(var > 0.0)) {
    z = 0.0;
    return;
  }
  // With two values on each side the mean is 3 and the variance 32/48; full alternation has 4 runs
  // and gives z of about 1.22.
  z = (runs - (2.0 * na * nb / nt + 1.0)) / std::sqrt(var);
}

double medvec(const double* x, int n) {
  if (n < 1) return 0.0;
  auto sad = [&](int j) {
    double s = 0.0;
    for (int i = 1; i <= n; ++i) s += std::fabs(x[i] - x[j]);
    return s;
  };
  // The bound starts above every sum, so a vector of huge spread still has
  // its candidate.
  double bound = std::numeric_limits<double>::max();
  double m1 = x[1];
  for (int j = 1; j <= n; ++j) {
    const double s = sad(j);
    // The equality lets a later tie replace an earlier one. For 1, 2, 3, 4 the sums are 6, 4, 4,
    // 6, so m1 ends as 3 with bound 4; the second pass then finds 2, and the result is 2.5.
    if (s <= bound) {
      m1 = x[j];
      bound = s;
    }
  }
  if (n % 2 == 1) return m1;
  bool found = false;
  double m2 = m1;
  for (int j = 1; j <= n; ++j) {
    // The distance test keeps m1 and its duplicates from counting as the other middle value: 1, 2,
    // 2, 3 finds none and returns 2.
    if (sad(j) <= bound && std::fabs(x[j] - m1) >= 1e-12) {
      m2 = x[j];
      found = true;
    }
  }
  return found ? (m1 + m2) / 2.0 : m1;
}

int lstper(int n, int p0, int, int s) {
  int p = p0;
  // Observation n lies n - 1 steps after the first: n = 5 from period 11 of 12 passes 12, 1, 2 and
  // ends at 3.
  for (int i = 1; i < n; ++i)
    if (++p > s) p = 1;
  return p;
}

int lstyr(int n, int p0, int y0, int s) {
  int p = p0, y = y0;
  for (int i = 1; i < n; ++i) {
    if (++p > s) {
      p = 1;
      ++y;
    }
  }
  return y;
}

void rmacnt(std::string& title) {
  const int n = trmlen(title, static_cast<int>(title.size()));
  for (int i = 0; i < n; ++i) {
    // Where char is signed, the accented codes would be negative without this cast and pass the
    // test below as plain characters.
    const int c = static_cast<unsigned char>(title[static_cast<std::size_t>(i)]);
    if (c <= 126) continue;
    // Codes that no branch takes, such as 127 to 191, 223 or 248, keep this dash; each replacement
    // is one character for one, so the length stays.
    char r = '-';
    if (c >= 192 && c <= 198) r = 'A';
    else if (c == 199) r = 'C';
    else if (c >= 200 && c <= 203) r = 'E';
    else if (c >= 204 && c <= 207) r = 'I';
    else if (c == 208) r = 'D';
    else if (c == 209) r = 'N';
    else if (c >= 210 && c <= 216) r = 'O';
    else if (c >= 217 && c <= 220) r = 'U';
    else if (c == 221) r = 'Y';
    else if (c >= 224 && c <= 230) r = 'a';
    else if (c == 231) r = 'c';
    else if (c >= 232 && c <= 235) r = 'e';
    else if (c >= 236 && c <= 239) r = 'i';
    else if (c == 241) r = 'n';
    else if (c >= 242 && c <= 246) r = 'o';
    else if (c >= 249 && c <= 252) r = 'u';
    else if (c == 253) r = 'y';
    title[static_cast<std::size_t>(i)] = r;
  }
}

}  // namespace hv
