/*
** Component pseudo-spectra of the decomposition and the searches for their
** minimum over frequency: bracketing with parabolic steps from one start
** point (spcmnb, spcmnp), from several (spcmni), and a fine grid
** (spcmng).  They evaluate the record of vrndcm.ctype.
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "vorne/vrndcm.h"

namespace hv {

Vrndcm vrndcm;

void vrndrs() { vrndcm = Vrndcm{}; }

double cmpspc(double w) {
  assert(vrndcm.ctype >= 1 && vrndcm.ctype <= 5);
  const Cmpsr& r = vrndcm.spc[vrndcm.ctype];
  assert(r.nn <= PVSPT && r.nd <= PVSPT);
  const int nt = std::max(r.nn, r.nd);
  double num = 0.0, den = 0.0, ang = 0.0;
  for (int k = 0; k < nt; ++k) {
    const double c = std::cos(ang);
    if (k < r.nn) num += r.num[k] * c;
    if (k < r.nd) den += r.den[k] * c;
    ang += w;
  }
  if (std::fabs(den) < 1e-13) den = den < 0.0 ? -1e-13 : 1e-13;
  return num / den;
}

double cmpspd(double w, int flag, double deg) {
  const double cut = deg * 6.28318530717958 / 360.0;
  if (vrndcm.ctype == 2 && flag != 0 && cut > w) return cmpspc(cut);
  return cmpspc(w);
}

namespace {

/*
** The search of spcmnb and spcmnp.  The triple x1 < x2 < x3 brackets the
** minimum once it bends upward; then the vertex of the parabola through it
** replaces one of its points, or, far outside, starts a new triple there.
** While it does not bend upward it is extended toward the lower end.  k
** counts the steps (a step with two evaluations once); an extension that
** reaches 51 steps, or the main loop at kmax, ends the search with conv 1.
*/
template <class Eval>
void spcmin(Eval ev, double& fmin, double& wmin, double wl, double wu, int& conv, int kmax) {
  const double h = vrndcm.h, tolw = vrndcm.tolw;
  double last = 0.0;
  auto s = [&ev, &last](double w) {
    last = ev(w);
    return last;
  };
  double x1 = vrndcm.w0 - h, x2 = vrndcm.w0, x3 = vrndcm.w0 + h;
  double f1 = s(x1), f2 = s(x2), f3 = s(x3);
  conv = 0;
  double t = wl;
  int k = 0;
  while (std::fabs(x1 - x2) >= 1e-12 && std::fabs(x3 - x2) >= 1e-12) {
    const double s1 = (f2 - f1) / (x2 - x1), s2 = (f3 - f2) / (x3 - x2);
    if (s1 < s2) {
      double v = x2 - ((x2 - x1) * s2 + (x3 - x2) * s1) / (s2 - s1) / 2.0;
      const double w10 = 10.0 * h;
      if (v < x1 - w10) {
        if (v < wl) v = (wl + x1) / 2.0;
        ++k;
        t = v;
        const double fv = s(v);
        if (fv < f1) {
          x3 = x1;
          f3 = f1;
          x2 = v;
          f2 = fv;
          x1 = v - w10;
          f1 = s(x1);
        } else {
          x3 = x1;
          f3 = f1;
          x1 = v;
          f1 = fv;
          x2 = (v + x3) / 2.0;
          f2 = s(x2);
        }
      } else if (v > x3 + w10) {
        if (v > wu) v = (wu + x3) / 2.0;
        ++k;
        t = v;
        const double fv = s(v);
        if (fv < f3) {
          x1 = x3;
          f1 = f3;
          x2 = v;
          f2 = fv;
          x3 = v + w10;
          f3 = s(x3);
        } else {
          x1 = x3;
          f1 = f3;
          x3 = v;
          f3 = fv;
          x2 = (x1 + v) / 2.0;
          f2 = s(x2);
        }
      } else {
        if (std::fabs(v - wu) < 1e-4) v = wu;
        ++k;
        t = v;
        const double fv = s(v);
        if (std::fabs(v - x1) < tolw || std::fabs(v - x2) < tolw || std::fabs(v - x3) < tolw) {
          fmin = fv;
          wmin = v;
          return;
        }
        if (v >= x2) {
          if (v > x3) {
            x1 = x2, f1 = f2;
            x2 = x3, f2 = f3;
            x3 = v, f3 = fv;
          } else {
            x1 = x2, f1 = f2;
            x2 = v, f2 = fv;
          }
        } else if (v < x1) {
          x3 = x2, f3 = f2;
          x2 = x1, f2 = f1;
          x1 = v, f1 = fv;
        } else {
          x3 = x2, f3 = f2;
          x2 = v, f2 = fv;
        }
      }
    } else {
      const bool left = x3 > wu || (x1 > wl && f1 < f3);
      const double xe = left ? x1 : x3;
      double v = left ? x1 - 25.0 * h : x3 + 25.0 * h;
      if (left && v < wl) v = (wl + x1) / 2.0;
      if (!left && v > wu) v = (wu + x3) / 2.0;
      double fv = 0.0;
      for (;;) {
        ++k;
        t = v;
        fv = s(v);
        if (fv <= f2) break;
        v = (v + xe) / 2.0;
        if (k >= 51) {
          conv = 1;
          fmin = fv;
          wmin = v;
          return;
        }
      }
      if (left) {
        x3 = x2, f3 = f2;
        x2 = x1, f2 = f1;
        x1 = v, f1 = fv;
      } else {
        x1 = x2, f1 = f2;
        x2 = x3, f2 = f3;
        x3 = v, f3 = fv;
      }
    }
    if (k >= kmax) break;
  }
  conv = 1;
  wmin = t;
  fmin = last;
}

}  // namespace

void spcmnb(double& fmin, double& wmin, double wl, double wu, int& conv) {
  spcmin([](double w) { return cmpspc(w); }, fmin, wmin, wl, wu, conv, 51);
}

void spcmnp(double& fmin, double& wmin, double wl, double wu, int& conv, int flag, double deg) {
  spcmin([flag, deg](double w) { return cmpspd(w, flag, deg); }, fmin, wmin, wl, wu, conv, 501);
}

void spcmni(double& fmin, double& wmin, double wl, double wu, int& conv, int nsub, int flag,
            double deg) {
  assert(nsub >= 1);
  fmin = 1e21;
  wmin = 1e21;
  const double step = (wu - wl) / nsub;
  for (int i = 0; i <= nsub; ++i) {
    vrndcm.w0 = i == nsub ? wu : wl + i * step;
    double f = 0.0, w = 0.0;
    spcmnp(f, w, wl, wu, conv, flag, deg);
    if (f < fmin) {
      fmin = f;
      wmin = w;
    }
  }
}

void spcmng(double& fmin, double& wmin, int s, double deg, int mode) {
  const double a = deg * 6.28318530717958 / 360.0;
  const double step = 3.14159265358979e-5;
  const double pi = 3.14159265358979;
  auto scan = [&fmin, &wmin, step](double from, double to) {
    for (long j = 0;; ++j) {
      const double w = from + j * step;
      if (w > to) break;
      const double f = cmpspc(w);
      if (f < fmin) {
        fmin = f;
        wmin = w;
      }
    }
  };
  if (mode == 1) {
    fmin = cmpspc(0.0);
    wmin = 0.0;
    const double p = 6.28318530717958 / s;
    scan(step, p - a);
    if (s > 3) {
      for (int i = 1; i <= s / 2 - 1; ++i) scan(i * p + a, (i + 1) * p - a);
    }
  } else if (mode == 2) {
    fmin = cmpspc(a);
    wmin = a;
    scan(a + step, pi);
  } else {
    fmin = cmpspc(0.0);
    wmin = 0.0;
    scan(step, pi);
  }
}

}  // namespace hv
