/*
** rtcomp: the allocation of the regular AR roots of the model to the
** trend-cycle, seasonal and transitory components before the canonical
** decomposition, by modulus and argument (see sxrpt.h).
**
** Invariant: each root's factor is multiplied into exactly one of the six
** polynomials; nothing else changes but the three flags.
*/
#include <cassert>
#include <cmath>

#include "vorne/sxrpt.h"
#include "vorne/vrnpoly.h"

namespace hv {

namespace {

constexpr double UNIT = 1e-6;  // distance from modulus 1 of a unit root
constexpr double REAL = 1e-13;  // imaginary part of a real root

struct Poly {
  double* c;
  int& n;
  void mul(const double* f, int nf) { polmul(f, nf, c, n, c, n); }
};

}  // namespace

void rtcomp(int p, double im1, const double* re, double arg1, double epsphi, int s, double* trum,
            int& ntrum, double* seum, int& nseum, double* trst, int& ntrst, double* tcum, int& ntcum,
            double* tcst, int& ntcst, double mod1, double* sest, int& nsest, double rmod, int& third,
            int& allre, int& tdstoc) {
  assert(p >= 0 && p <= 3 && s >= 1);
  if (p == 0) return;
  Poly tu{trum, ntrum}, su{seum, nseum}, ts{trst, ntrst}, cu{tcum, ntcum}, cs{tcst, ntcst},
      ss{sest, nsest};
  // The seasonal modulus threshold: rmod once the model has seasonal
  // factors of its own, else 0.9.
  const double m = nseum > 1 || nsest > 1 ? rmod : 0.9;

  // A real root x with the thresholds tpos for a positive root and tneg
  // for a negative one; flag is set when it leaves the trend-cycle.
  auto real = [&](double x, double tpos, double tneg, int& flag) {
    const double f[2] = {1.0, -x};
    if (x > 0.0) {
      if (std::fabs(1.0 - x) < UNIT) {
        cu.mul(f, 2);
      } else if (x < tpos) {
        ts.mul(f, 2);
        flag = 1;
      } else {
        cs.mul(f, 2);
      }
      return;
    }
    flag = 1;
    if (std::fabs(x + 1.0) < UNIT) {
      (s == 1 ? tu : su).mul(f, 2);
    } else if (s == 1) {
      ts.mul(f, 2);
    } else {
      (std::fabs(x) >= tneg ? ss : ts).mul(f, 2);
    }
  };

  // 3. All roots real.
  if (im1 > -REAL && im1 < REAL) {
    for (int i = 1; i <= p; ++i) real(re[i], rmod, m, allre);
    return;
  }

  // 4. A complex pair first.
  const double a = re[1], r = mod1, c = std::fabs(arg1);
  const double f[3] = {1.0, -2.0 * a, a * a + im1 * im1};
  enum { TC, SEAS, TRANS } to;
  if (s == 1) {
    to = r > rmod && c < 180.0 ? TC : TRANS;
  } else if (s == 2 || s == 4 || s == 6 || s == 12) {
    if (r > rmod && c < 360.0 / (2.0 * s)) {
      to = TC;
    } else {
      bool seas = false;
      for (int i = 1; i <= s / 2 && !seas; ++i) {
        const double ctr = i * 360.0 / s;
        double lo = ctr - epsphi, hi = ctr + epsphi;
        if (s == 12 && i == 4 && epsphi > 2.5) {
          lo = 117.5;
          hi = 122.5;
        }
        seas = c > lo && c < hi && r >= m;
      }
      if (seas) {
        to = SEAS;
      } else {
        to = TRANS;
        tdstoc = (s == 12 && c > 122.50008 && c < 131.76) || (s == 4 && std::fabs(c - 16.056) < 3.6) ? 1 : 0;
      }
    }
  } else {
    const double ctr = static_cast<double>(360 / s);
    to = c > ctr - epsphi && c < ctr + epsphi && r >= m ? SEAS : TRANS;
  }
  const bool unit = std::fabs(r - 1.0) < UNIT;
  if (to == TC) (unit ? cu : cs).mul(f, 3);
  if (to == SEAS) (unit ? su : ss).mul(f, 3);
  if (to == TRANS) (unit ? tu : ts).mul(f, 3);

  // 5. The real root after the pair, with the thresholds the other way.
  if (p >= 3) real(re[3], m, rmod, third);
}

}  // namespace hv
