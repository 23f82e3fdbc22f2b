/*
** All zeros of a real polynomial by the three-stage Jenkins-Traub method:
** the driver rpoly (zeros at the origin, scaling, a lower bound on the
** moduli, the no-shift stage and the rotation of the shift), the
** fixed-shift stage fxshfr, the variable-shift iterations quadit (quadratic
** factor) and realit (real zero), and their helpers calcsc, nextk, newest,
** quad and quadsd.
**
** Invariants: the routines share one working record (the polynomial and its
** quotient, the K polynomial and its quotient and copy, the shift and the
** scalars of the current quadratic), whose coefficient arrays hold
** PRPOLY + 1 reals; each call of rpoly has its own, handed to the helpers,
** so nothing is kept from call to call.  rpoly refuses a larger degree, and
** a coefficient that is not finite, through its failure result before
** touching the record; every loop is bounded whatever the coefficients.  Wherever the published algorithm
** compares a value with exactly zero, the test here is fpeq, so a value
** below 3.834e-20 in magnitude counts as zero; the scaling of the
** coefficients is therefore never allowed to bring them below that.
*/
#include <array>
#include <cmath>

#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

namespace {

using Coefs = std::array<double, PRPOLY + 2>;  // slots 1 .. PRPOLY + 1

struct Rpolyw {
  int n = 0;   // degree of the working polynomial
  int nn = 0;  // n + 1 coefficients
  Coefs p{}, qp{}, k{}, qk{}, svk{};
  double sr = 0, si = 0, u = 0, v = 0;
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
  double a1 = 0, a3 = 0, a7 = 0;
  double szr = 0, szi = 0, lzr = 0, lzi = 0;
  double eta = 0, are = 0, mre = 0;
};

inline bool iszero(double x) { return fpeq(x, 0.0); }

/*
** quadsd: divide p[1..nn] by the quadratic x^2 + u x + v, giving the
** quotient in q and the remainder coefficients a and b.
*/
void quadsd(int nn, double u, double v, const double* p, double* q, double& a, double& b) {
  b = p[1];
  q[1] = b;
  a = p[2] - u * b;
  q[2] = a;
  for (int i = 3; i <= nn; ++i) {
    double c = p[i] - u * a - v * b;
    q[i] = c;
    b = a;
    a = c;
  }
}

/*
** quad: the zeros of a x^2 + b1 x + c: (sr, si) and (lr, li); when real,
** sr is the one of smaller magnitude.  The discriminant is formed without
** overflow.
*/
void quad(double a, double b1, double c, double& sr, double& si, double& lr, double& li) {
  if (iszero(a)) {
    sr = 0.0;
    if (!iszero(b1)) sr = -c / b1;
    lr = 0.0;
    si = 0.0;
    li = 0.0;
    return;
  }
  if (iszero(c)) {
    sr = 0.0;
    lr = -b1 / a;
    si = 0.0;
    li = 0.0;
    return;
  }
  double b = b1 / 2.0;
  double e, d;
  if (std::fabs(b) >= std::fabs(c)) {
    e = 1.0 - (a / b) * (c / b);
    d = std::sqrt(std::fabs(e)) * std::fabs(b);
  } else {
    e = a;
    if (c < 0.0) e = -a;
    e = b * (b / std::fabs(c)) - e;
    d = std::sqrt(std::fabs(e)) * std::sqrt(std::fabs(c));
  }
  if (e >= 0.0) {
    // Real zeros.
    if (b >= 0.0) d = -d;
    lr = (-b + d) / a;
    sr = 0.0;
    if (!iszero(lr)) sr = (c / lr) / a;
    si = 0.0;
    li = 0.0;
    return;
  }
  // Complex conjugate zeros.
  sr = -b / a;
  lr = sr;
  si = std::fabs(d / a);
  li = -si;
}

/*
** calcsc: divide K by the current quadratic and set the scalars for nextk
** and newest.  type 3: the quadratic is almost a factor of K; type 1:
** formulas divided by c; type 2: divided by d.
*/
int calcsc(Rpolyw& w) {
  int n = w.n;
  quadsd(n, w.u, w.v, w.k.data(), w.qk.data(), w.c, w.d);
  if (std::fabs(w.c) <= std::fabs(w.k[n]) * 100.0 * w.eta &&
      std::fabs(w.d) <= std::fabs(w.k[n - 1]) * 100.0 * w.eta)
    return 3;
  if (std::fabs(w.d) >= std::fabs(w.c)) {
    w.e = w.a / w.d;
    w.f = w.c / w.d;
    w.g = w.u * w.b;
    w.h = w.v * w.b;
    w.a3 = (w.a + w.g) * w.e + w.h * (w.b / w.d);
    w.a1 = w.b * w.f - w.a;
    w.a7 = (w.f + w.u) * w.a + w.h;
    return 2;
  }
  w.e = w.a / w.c;
  w.f = w.d / w.c;
  w.g = w.u * w.e;
  w.h = w.v * w.b;
  w.a3 = w.a * w.e + (w.h / w.c + w.g) * w.b;
  w.a1 = w.b - w.a * (w.d / w.c);
  w.a7 = w.a + w.g * w.d + w.h * w.f;
  return 1;
}

// nextk: the next K polynomial from the scalars of calcsc.
void nextk(Rpolyw& w, int type) {
  int n = w.n;
  if (type == 3) {
    // The quadratic is almost a factor of K: the unscaled recurrence.
    w.k[1] = 0.0;
    w.k[2] = 0.0;
    for (int i = 3; i <= n; ++i) w.k[i] = w.qk[i - 2];
    return;
  }
  double temp = type == 1 ? w.b : w.a;
  if (std::fabs(w.a1) <= std::fabs(temp) * w.eta * 10.0) {
    // a1 nearly zero: the special form of the recurrence.
    w.k[1] = 0.0;
    w.k[2] = -w.a7 * w.qp[1];
    for (int i = 3; i <= n; ++i) w.k[i] = w.a3 * w.qk[i - 2] - w.a7 * w.qp[i - 1];
    return;
  }
  // The scaled form.
  w.a7 /= w.a1;
  w.a3 /= w.a1;
  w.k[1] = w.qp[1];
  w.k[2] = w.qp[2] - w.a7 * w.qp[1];
  for (int i = 3; i <= n; ++i) w.k[i] = w.a3 * w.qk[i - 2] - w.a7 * w.qp[i - 1] + w.qp[i];
}

// newest: new estimates (uu, vv) of the quadratic's coefficients; both 0
// for type 3 or when the denominator counts as zero.
void newest(Rpolyw& w, int type, double& uu, double& vv) {
  int n = w.n;
  int nn = w.nn;
  if (type != 3) {
    double a4, a5;
    if (type == 2) {
      a4 = (w.a + w.g) * w.f + w.h;
      a5 = (w.f + w.u) * w.c + w.v * w.d;
    } else {
      a4 = w.a + w.u * w.b + w.h * w.f;
      a5 = w.c + (w.u + w.v * w.f) * w.d;
    }
    double b1 = -w.k[n] / w.p[nn];
    double b2 = -(w.k[n - 1] + b1 * w.p[n]) / w.p[nn];
    double c1 = w.v * b2 * w.a1;
    double c2 = b1 * w.a7;
    double c3 = b1 * b1 * w.a3;
    double c4 = c1 - c2 - c3;
    double temp = a5 + b1 * a4 - c4;
    if (!iszero(temp)) {
      uu = w.u - (w.u * (c3 + c2) + w.v * (b1 * w.a1 + b2 * w.a7)) / temp;
      vv = w.v * (1.0 + c4 / temp);
      return;
    }
  }
  uu = 0.0;
  vv = 0.0;
}

/*
** quadit: variable-shift iteration for a quadratic factor from (uu, vv).
**   nz out  2 when it converged (zeros in szr, szi, lzr, lzi), else 0
*/
void quadit(Rpolyw& w, double uu, double vv, int& nz) {
  int n = w.n;
  int nn = w.nn;
  nz = 0;
  bool tried = false;
  w.u = uu;
  w.v = vv;
  int j = 0;
  double omp = 0.0;
  double relstp = 0.0;
  for (;;) {
    quad(1.0, w.u, w.v, w.szr, w.szi, w.lzr, w.lzi);
    // Real zeros that are not close: leave them to the real iteration.
    if (std::fabs(std::fabs(w.szr) - std::fabs(w.lzr)) > 0.01 * std::fabs(w.lzr)) return;
    // The value of the polynomial at the zero, and a rigorous bound on the
    // rounding error in evaluating it.
    quadsd(nn, w.u, w.v, w.p.data(), w.qp.data(), w.a, w.b);
    double mp = std::fabs(w.a - w.szr * w.b) + std::fabs(w.szi * w.b);
    double zm = std::sqrt(std::fabs(w.v));
    double ee = 2.0 * std::fabs(w.qp[1]);
    double t = -w.szr * w.b;
    for (int i = 2; i <= n; ++i) ee = ee * zm + std::fabs(w.qp[i]);
    ee = ee * zm + std::fabs(w.a + t);
    ee = (5.0 * w.mre + 4.0 * w.are) * ee -
         (5.0 * w.mre + 2.0 * w.are) * (std::fabs(w.a + t) + std::fabs(w.b) * zm) +
         2.0 * w.are * std::fabs(t);
    if (mp <= 20.0 * ee) {
      nz = 2;
      return;
    }
    ++j;
    if (j > 20) return;
    if (j >= 2 && !(relstp > 0.01 || mp < omp || tried)) {
      // A cluster of zeros seems to stall the convergence: five fixed-shift
      // steps with a u, v close to the cluster.
      if (relstp < w.eta) relstp = w.eta;
      relstp = std::sqrt(relstp);
      w.u = w.u - w.u * relstp;
      w.v = w.v + w.v * relstp;
      quadsd(nn, w.u, w.v, w.p.data(), w.qp.data(), w.a, w.b);
      for (int i = 1; i <= 5; ++i) nextk(w, calcsc(w));
      tried = true;
      j = 0;
    }
    omp = mp;
    // The next K polynomial and the new u and v.
    nextk(w, calcsc(w));
    int type = calcsc(w);
    double ui, vi;
    newest(w, type, ui, vi);
    if (iszero(vi)) return;  // not converging
    relstp = std::fabs((vi - w.v) / vi);
    w.u = ui;
    w.v = vi;
  }
}

/*
** realit: variable-shift iteration for a real zero from sss.
**   nz    out  1 when it converged (zero in szr, szi = 0), else 0
**   iflag out  1 when a cluster of zeros near the real axis was met; sss
**              then holds the current iterate for a quadratic iteration
*/
void realit(Rpolyw& w, double& sss, int& nz, int& iflag) {
  int n = w.n;
  int nn = w.nn;
  nz = 0;
  double s = sss;
  iflag = 0;
  int j = 0;
  double omp = 0.0;
  double t = 0.0;
  for (;;) {
    // Evaluate p at s, and bound the rounding error of the evaluation.
    double pv = w.p[1];
    w.qp[1] = pv;
    for (int i = 2; i <= nn; ++i) {
      pv = pv * s + w.p[i];
      w.qp[i] = pv;
    }
    double mp = std::fabs(pv);
    double ms = std::fabs(s);
    double ee = (w.mre / (w.are + w.mre)) * std::fabs(w.qp[1]);
    for (int i = 2; i <= nn; ++i) ee = ee * ms + std::fabs(w.qp[i]);
    if (mp <= 20.0 * ((w.are + w.mre) * ee - w.mre * mp)) {
      nz = 1;
      w.szr = s;
      w.szi = 0.0;
      return;
    }
    ++j;
    if (j > 10) return;
    if (j >= 2 && std::fabs(t) <= 0.001 * std::fabs(s - t) && mp > omp) {
      // A cluster of zeros near the real axis.
      iflag = 1;
      sss = s;
      return;
    }
    omp = mp;
    // The next K polynomial and the new iterate.
    double kv = w.k[1];
    w.qk[1] = kv;
    for (int i = 2; i <= n; ++i) {
      kv = kv * s + w.k[i];
      w.qk[i] = kv;
    }
    if (std::fabs(kv) <= std::fabs(w.k[n]) * 10.0 * w.eta) {
      w.k[1] = 0.0;
      for (int i = 2; i <= n; ++i) w.k[i] = w.qk[i - 1];
    } else {
      t = -pv / kv;
      w.k[1] = w.qp[1];
      for (int i = 2; i <= n; ++i) w.k[i] = t * w.qk[i - 1] + w.qp[i];
    }
    kv = w.k[1];
    for (int i = 2; i <= n; ++i) kv = kv * s + w.k[i];
    t = 0.0;
    if (std::fabs(kv) > std::fabs(w.k[n]) * 10.0 * w.eta) t = -pv / kv;
    s += t;
  }
}

/*
** fxshfr: the fixed-shift stage: l2 steps with the shift (u, v), watching
** the convergence of the v and s sequences and starting the variable-shift
** iterations when one of them converges.
**   nz out  the number of zeros found (0, 1 or 2)
*/
void fxshfr(Rpolyw& w, int l2, int& nz) {
  int n = w.n;
  int nn = w.nn;
  nz = 0;
  double betav = 0.25;
  double betas = 0.25;
  double oss = w.sr;
  double ovv = w.v;
  double otv = 0.0, ots = 0.0;
  quadsd(nn, w.u, w.v, w.p.data(), w.qp.data(), w.a, w.b);
  int type = calcsc(w);
  for (int j = 1; j <= l2; ++j) {
    // The next K polynomial and the estimate of v.
    nextk(w, type);
    type = calcsc(w);
    double ui, vi;
    newest(w, type, ui, vi);
    double vv = vi;
    // The estimate of s.
    double ss = 0.0;
    if (!iszero(w.k[n])) ss = -w.p[nn] / w.k[n];
    double tv = 1.0;
    double ts = 1.0;
    if (j != 1 && type != 3) {
      // Relative measures of convergence of the s and v sequences.
      if (!iszero(vv)) tv = std::fabs((vv - ovv) / vv);
      if (!iszero(ss)) ts = std::fabs((ss - oss) / ss);
      // When decreasing, the product of the two latest measures.
      double tvv = tv < otv ? tv * otv : 1.0;
      double tss = ts < ots ? ts * ots : 1.0;
      bool vpass = tvv < betav;
      bool spass = tss < betas;
      if (spass || vpass) {
        // A sequence passed the test: keep the state before iterating.
        double svu = w.u;
        double svv = w.v;
        for (int i = 1; i <= n; ++i) w.svk[i] = w.k[i];
        double s = ss;
        // Choose the iteration by the faster converging sequence.  The
        // steps: QUAD the quadratic iteration, REAL the real one, RESTORE
        // the state kept above.
        enum Step { QUAD, REAL, RESTORE };
        bool vtry = false;
        bool stry = false;
        Step step = spass && (!vpass || tss < tvv) ? REAL : QUAD;
        for (;;) {
          if (step == QUAD) {
            quadit(w, ui, vi, nz);
            if (nz > 0) return;
            // Failed: mark it tried and tighten its criterion; try the real
            // iteration if not yet tried and the s sequence converges.
            vtry = true;
            betav *= 0.25;
            if (stry || !spass) {
              step = RESTORE;
            } else {
              for (int i = 1; i <= n; ++i) w.k[i] = w.svk[i];
              step = REAL;
            }
          } else if (step == REAL) {
            int iflag = 0;
            realit(w, s, nz, iflag);
            if (nz > 0) return;
            stry = true;
            betas *= 0.25;
            if (iflag == 0) {
              step = RESTORE;
            } else {
              // An almost double real zero: a quadratic iteration from it.
              ui = -(s + s);
              vi = s * s;
              step = QUAD;
            }
          } else {
            w.u = svu;
            w.v = svv;
            for (int i = 1; i <= n; ++i) w.k[i] = w.svk[i];
            // Try the quadratic iteration if not yet tried and the v
            // sequence converges.
            if (!(vpass && !vtry)) break;
            step = QUAD;
          }
        }
        // Recompute qp and the scalars to go on with the fixed shift.
        quadsd(nn, w.u, w.v, w.p.data(), w.qp.data(), w.a, w.b);
        type = calcsc(w);
      }
    }
    ovv = vv;
    oss = ss;
    otv = tv;
    ots = ts;
  }
}

}  // namespace

/*
** rpoly: zeros at the origin are taken first; then, while more than two
** zeros remain, the working polynomial is scaled, a lower bound on the
** moduli of its zeros found, and shifts of that modulus tried one after
** another (each turned by 94 degrees) until the fixed-shift stage finds one
** or two zeros, which are deflated.  The last one or two come from quad.
*/
void rpoly(const double* op, int& degree, double* zeror, double* zeroi, bool& fail) {
  Rpolyw w;
  const double infin = 1.797e30;
  const double lo = 2e-24;
  const double base = 10.0;
  const double cosr = -0.069756474;
  const double sinr = 0.99756405;
  double xx = 0.70710678;
  double yy = -xx;
  w.eta = 5e-15;
  w.are = w.eta;
  w.mre = w.eta;
  fail = false;
  if (degree > PRPOLY) {
    // Beyond the working arrays: reported like a failure that found
    // nothing, which the callers already handle.
    fail = true;
    degree = 0;
    return;
  }
  if (degree < 0) return;
  int n = degree;
  int nn = n + 1;
  // A NaN or an infinity (a diverging estimation can hand one over) has no
  // zeros to find, and would keep the bound's loops below from ending:
  // reported like a failure that found nothing.
  for (int i = 1; i <= nn; ++i) {
    if (!std::isfinite(op[i])) {
      fail = true;
      degree = 0;
      return;
    }
  }
  if (iszero(op[1])) {
    fail = true;
    degree = 0;
    return;
  }
  // Zeros at the origin.
  while (n >= 1 && iszero(op[nn])) {
    int j = degree - n + 1;
    zeror[j] = 0.0;
    zeroi[j] = 0.0;
    --nn;
    --n;
  }
  for (int i = 1; i <= nn; ++i) w.p[i] = op[i];
  Coefs pt{};
  Coefs temp{};
  for (;;) {
    // One zero or a pair of zeros at a time.
    if (n <= 2) {
      if (n < 1) return;
      if (n == 1) {
        zeror[degree] = -w.p[2] / w.p[1];
        zeroi[degree] = 0.0;
        return;
      }
      quad(w.p[1], w.p[2], w.p[3], zeror[degree - 1], zeroi[degree - 1], zeror[degree],
           zeroi[degree]);
      return;
    }
    w.n = n;
    w.nn = nn;
    // Scale when there are large or very small coefficients, to avoid
    // overflow and undetected underflow interfering with the convergence
    // tests; the factor is a power of the base.
    double max = 0.0;
    double min = infin;
    for (int i = 1; i <= nn; ++i) {
      double x = std::fabs(w.p[i]);
      if (x > max) max = x;
      if (!iszero(x) && x < min) min = x;
    }
    double sc = lo / min;
    double factor = 1.0;
    bool scale = false;
    if (sc > 1.0) {
      if (!(infin / sc < max)) {
        factor = std::pow(base, static_cast<int>(std::log10(sc) + 0.5));
        scale = true;
      }
    } else if (!(max < 10.0)) {
      if (iszero(sc))
        factor = 1e-37;
      else
        factor = std::pow(base, static_cast<int>(std::log10(sc) + 0.5));
      scale = true;
    }
    // A factor that would bring the smallest non-zero coefficient below the
    // zero tolerance (every scaling down does: it aims at lo = 2e-24) would
    // make every later zero test on a coefficient of p or K find zero, and no
    // shift could then converge.  Such a factor is not applied; coefficients
    // below infin cannot overflow the iteration without it.
    if (scale && !fpeq(factor, 1.0) && !fpeq(min * factor, 0.0))
      for (int i = 1; i <= nn; ++i) w.p[i] *= factor;
    // A lower bound on the moduli of the zeros: the positive zero of the
    // Cauchy polynomial.
    for (int i = 1; i <= nn; ++i) pt[i] = std::fabs(w.p[i]);
    pt[nn] = -pt[nn];
    double x = std::exp((std::log(-pt[nn]) - std::log(pt[1])) / n);
    if (!iszero(pt[n])) {
      // The Newton step at the origin is better when smaller.
      double xm = -pt[nn] / pt[n];
      if (xm < x) x = xm;
    }
    // Chop the interval (0, x) until ff <= 0.  Finite coefficients so large
    // that the polynomial's value overflows could make ff NaN at every
    // step: the chopping also ends when x reaches 0, which no more than
    // about 650 tenth steps from a finite x can take.
    for (;;) {
      double xm = x * 0.1;
      double ff = pt[1];
      for (int i = 2; i <= nn; ++i) ff = ff * xm + pt[i];
      if (ff <= 0.0 || !(xm > 0.0)) break;
      x = xm;
    }
    // Newton iteration until x converges to two decimal places.  From the
    // chopped start it takes a few steps; the step count is bounded all the
    // same, and a NaN step (an overflowing value) ends it at once.
    double dx = x;
    for (int it = 1; it <= 100 && std::fabs(dx / x) > 0.005; ++it) {
      double ff = pt[1];
      double df = ff;
      for (int i = 2; i <= n; ++i) {
        ff = ff * x + pt[i];
        df = df * x + ff;
      }
      ff = ff * x + pt[nn];
      dx = ff / df;
      x -= dx;
    }
    double bnd = x;
    if (!(bnd > 0.0) || !std::isfinite(bnd)) {
      // No usable bound (the polynomial's values overflow): no shift could
      // start from it.  The zeros found so far stay.
      fail = true;
      degree -= n;
      return;
    }
    // The scaled derivative as the first K polynomial, then five steps
    // with no shift.
    for (int i = 2; i <= n; ++i) w.k[i] = (nn - i) * w.p[i] / n;
    w.k[1] = w.p[1];
    double aa = w.p[nn];
    double bb = w.p[n];
    bool zerok = iszero(w.k[n]);
    for (int jj = 1; jj <= 5; ++jj) {
      double cc = w.k[n];
      if (zerok) {
        // The unscaled form of the recurrence.
        for (int i = 1; i <= n - 1; ++i) {
          int j = nn - i;
          w.k[j] = w.k[j - 1];
        }
        w.k[1] = 0.0;
        zerok = iszero(w.k[n]);
      } else {
        // The scaled form, while the value of K at 0 is not zero.
        double t = -aa / cc;
        for (int i = 1; i <= n - 1; ++i) {
          int j = nn - i;
          w.k[j] = t * w.k[j - 1] + w.p[j];
        }
        w.k[1] = w.p[1];
        zerok = std::fabs(w.k[n]) <= std::fabs(bb) * w.eta * 10.0;
      }
    }
    // Keep K for restarts with new shifts.
    for (int i = 1; i <= n; ++i) temp[i] = w.k[i];
    bool found = false;
    for (int cnt = 1; cnt <= 20; ++cnt) {
      // A double shift to a non-real point and its conjugate, of modulus
      // bnd, turned by 94 degrees from the previous shift.
      double xxx = cosr * xx - sinr * yy;
      yy = sinr * xx + cosr * yy;
      xx = xxx;
      w.sr = bnd * xx;
      w.si = bnd * yy;
      w.u = -2.0 * w.sr;
      w.v = bnd;
      int nz = 0;
      fxshfr(w, 20 * cnt, nz);
      if (nz != 0) {
        // Store the zero or zeros and deflate.
        int j = degree - n + 1;
        zeror[j] = w.szr;
        zeroi[j] = w.szi;
        nn -= nz;
        n = nn - 1;
        for (int i = 1; i <= nn; ++i) w.p[i] = w.qp[i];
        if (nz != 1) {
          zeror[j + 1] = w.lzr;
          zeroi[j + 1] = w.lzi;
        }
        found = true;
        break;
      }
      // Restore K for the next shift.
      for (int i = 1; i <= n; ++i) w.k[i] = temp[i];
    }
    if (!found) {
      fail = true;
      degree -= n;
      return;
    }
  }
}

}  // namespace hv
