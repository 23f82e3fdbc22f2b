/*
** Roots of a model polynomial with their moduli, arguments and periods,
** and the module's root table.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <utility>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace hv {

// Takes the coefficients c[1..n] and fills re, im, mod, arg (in degrees) and per at 1..n-1. With n
// of 1 or less only re[1] and im[1] are set, to zero. If runctl.errflg is up after rtfind, mod,
// arg and per stay unfilled, so a caller must test the flag before using them.
void polrts(const double* c, int n, double* re, double* im, double* mod, double* arg,
            double* per, int silent, int noprt) {
  assert(n <= PVRTC + 1);
  double tol = RTTOL;
  if (n <= 1) {
    re[1] = 0.0;
    im[1] = 0.0;
  } else {
    if (n == 2) {
      // c[1] is taken as 1 and not read: c = {1, -0.5} gives the root 0.5.
      re[1] = -c[2];
      im[1] = 0.0;
    } else {
      re[1] = 0.0;
      im[1] = 0.0;
      std::array<double, PVRTC + 2> w;
      for (int i = 1; i <= n; ++i) w[i] = c[i];
      int nw = n;
      int ifail = 0;
      rtfind(w.data(), nw, re, im, tol, ifail);
      if (runctl.errflg) return;
      if (ifail != 0 && silent == 0 && noprt == 0) {
        wrtfmt(vrnstr.prtunt, "(/,' ','IFAIL=',i2,'   C02AEF UNSUCCESFULL')", ifail);
      }
      // Non-real roots first: each one found after a real root changes
      // place with the last real root seen, and the scan starts again.
      auto isreal = [im, tol](int i) { return -tol < im[i] && im[i] < tol; };
      for (bool moved = true; moved;) {
        moved = false;
        int last = 0;
        for (int i = 1; i <= n - 1 && !moved; ++i) {
          if (isreal(i)) {
            last = i;
          } else if (last != 0) {
            // The real root seen last stands directly before i, so each swap is between neighbours
            // and both groups keep their inner order.
            std::swap(re[i], re[last]);
            std::swap(im[i], im[last]);
            moved = true;
          }
        }
      }
    }
    for (int i = 1; i <= n - 1; ++i) {
      const double md = std::sqrt(re[i] * re[i] + im[i] * im[i]);
      double a;
      if (md < 1e-8) {
        a = im[i] < 0.0 ? -3.14159265358979 / 2.0 : 3.14159265358979 / 2.0;
      } else if (std::fabs(re[i] / md) <= 1.0) {
        a = std::acos(re[i] / md);
        if (im[i] < 0.0) a = -a;
      } else {
        // Rounding can push the quotient just past 1 in size, where acos has no value; the angle
        // is then pi or 0 by the sign of re.
        a = re[i] < 0.0 ? 3.14159265358979 : 0.0;
      }
      const bool real = -tol < im[i] && im[i] < tol;
      mod[i] = md;
      // An argument of 30 degrees gives the period 12, its conjugate -12.
      per[i] = std::fabs(a) > 1e-8 && !real ? 6.28318530717958 / a : RTNOPR;
      arg[i] = a * 180.0 / 3.14159265358979;
    }
  }
  if (silent != 1 && noprt == 0) prroot(vrnstr.prtunt, n - 1, re, im, mod, arg, per);
}

void prroot(int unit, int n, const double* re, const double* im, const double* mod,
            const double* arg, const double* per) {
  wrtfmt(unit,
         "(                                                          7x,' REAL PART   ',"
         "' IMAGINARY PART','     MODULUS   ',           '     ARGUMENT ','    PERIOD')");
  for (int i = 1; i <= n; ++i) {
    // A conjugate with a negative argument gets no row; its partner stands for the pair.
    if (arg[i] < 0.0) continue;
    if (rtnopr(per[i])) {
      wrtfmt(unit, "(6x,f11.4,4x,f11.4,5x,f11.4,4x,f11.4,5x,a4)", re[i], im[i], mod[i], arg[i],
             re[i] < 0.0 ? "2.0 " : " -  ");
    } else {
      wrtfmt(unit, "(6x,f11.4,4x,f11.4,5x,f11.4,4x,f11.4,1x,f11.4)", re[i], im[i], mod[i],
             arg[i], per[i]);
    }
  }
}

}  // namespace hv
