/*
** Small complex routines, machine constants, searches in root lists and
** the error exit of the root routines (see vrnroot.h).  Invariant: the
** error exit's unit (rpqst) changes only through rpqunt and its reset.
*/
#include <cassert>
#include <cmath>
#include <utility>

#include "core/messages.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "util/numlib.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace hv {

HV_CONSTINIT Rpqst rpqst;

void rpqrst() { rpqst = Rpqst{}; }

void cxdiv(double x1, double y1, double x2, double y2, double& u, double& v) {
  const double d = x2 * x2 + y2 * y2;
  assert(d != 0.0);
  u = (x1 * x2 + y1 * y2) / d;
  v = (y1 * x2 - x1 * y2) / d;
}

void cxmul(double x1, double y1, double x2, double y2, double& u, double& v) {
  u = x1 * x2 - y1 * y2;
  v = x1 * y2 + y1 * x2;
}

double cxarg(double x, double y) {
  constexpr double pi = 3.14159265358979323846;
  if (x > 0.0) return std::atan(y / x);
  if (x < 0.0) {
    // Below the real axis the angle is the mirror of the one above: without
    // the sign a cube root there would be the conjugate's.
    const double a = pi - std::fabs(std::atan(y / x));
    return y < 0.0 ? -a : a;
  }
  return y < 0.0 ? -pi / 2.0 : pi / 2.0;
}

void cxcbrt(double x, double y, double& u, double& v) {
  if (y == 0.0) {
    u = std::cbrt(x);
    v = 0.0;
    return;
  }
  const double r = std::pow(x * x + y * y, 1.0 / 6.0);
  const double a = cxarg(x, y) / 3.0;
  u = r * std::cos(a);
  v = r * std::sin(a);
}

void cardan(const double* c, int n, double* re, double* im) {
  if (n != 4 || c[1] == 0.0) return;
  const double a = c[2] / c[1], b = c[3] / c[1], e = c[4] / c[1];
  // z = t - a/3 gives t^3 + p t + q = 0.
  const double p = b - a * a / 3.0;
  const double q = 2.0 * a * a * a / 27.0 - a * b / 3.0 + e;
  const double disc = q * q / 4.0 + p * p * p / 27.0;
  double ur = 0.0, ui = 0.0;
  if (disc >= 0.0) {
    const double s = std::sqrt(disc);
    // The larger of -q/2 +- s in magnitude, so that u is 0 only when p
    // and q both are.
    const double w = -q / 2.0 + (q > 0.0 ? -s : s);
    cxcbrt(w, 0.0, ur, ui);
  } else {
    cxcbrt(-q / 2.0, std::sqrt(-disc), ur, ui);
  }
  double vr = 0.0, vi = 0.0;
  if (ur != 0.0 || ui != 0.0) cxdiv(-p / 3.0, 0.0, ur, ui, vr, vi);
  const double h = std::sqrt(3.0) / 2.0, sh = a / 3.0;
  // t1 = u + v; t2, t3 = -(u + v)/2 +- i (sqrt 3 / 2)(u - v).
  re[1] = ur + vr - sh;
  im[1] = ui + vi;
  const double mr = -(ur + vr) / 2.0, mi = -(ui + vi) / 2.0;
  const double dr = ur - vr, di = ui - vi;
  re[2] = mr - h * di - sh;
  im[2] = mi + h * dr;
  re[3] = mr + h * di - sh;
  im[3] = mi - h * dr;
  if (disc < 0.0) {
    im[1] = im[2] = im[3] = 0.0;
  } else if (im[2] < im[3]) {
    std::swap(re[2], re[3]);
    std::swap(im[2], im[3]);
  }
}

double rtbig() { return dpmpar(3); }
double rteps() { return dpmpar(1); }
double rttolv() { return RTTOL; }

int rtnear(const double* re, const double* im, int i1, int i2, double x, double y) {
  int best = 0;
  double dmin = 0.0;
  for (int k = i1; k <= i2; ++k) {
    const double d = (re[k] - x) * (re[k] - x) + (im[k] - y) * (im[k] - y);
    if (best == 0 || d < dmin) {
      best = k;
      dmin = d;
    }
  }
  return best;
}

namespace {

bool within(const double* re, const double* im, int k, double x, double y, double tol) {
  return std::fabs(re[k] - x) <= tol && std::fabs(im[k] - y) <= tol;
}

}  // namespace

int rtfndb(const double* re, const double* im, int n, double x, double y, double tol) {
  for (int k = n; k >= 1; --k)
    if (within(re, im, k, x, y, tol)) return k;
  return 0;
}

int rtfndf(const double* re, const double* im, int n, double x, double y, double tol) {
  for (int k = 1; k <= n; ++k)
    if (within(re, im, k, x, y, tol)) return k;
  return 0;
}

void wrttrm(int unit, std::string_view text) {
  wrtfmt(unit, "(a)", text.substr(0, static_cast<std::size_t>(trmlen(text, static_cast<int>(text.size())))));
}

void rpqabn() { abend(); }

void rpqunt(int& unit, bool set) {
  if (set)
    rpqst.unit = unit;
  else
    unit = rpqst.unit;
}

void rpqerr(int code, bool hard) {
  if (code == 0) return;
  const char* tail = hard ? " ** RPQ hard failure - execution terminated"
                          : " ** RPQ soft failure - control returned";
  const auto put = [&](int unit) {
    wrtfmt(unit, "(' ** ABNORMAL EXIT from RPQ',i6)", code);
    wrtfmt(unit, "(a)", tail);
  };
  int unit = 0;
  rpqunt(unit, false);
  if (unit != 0) put(unit);
  if (vrnstr.prtunt != unit) put(vrnstr.prtunt);
  if (hard) rpqabn();
}

}  // namespace hv
