/*
** mdlchg: the orders of the module's model after a search that fixed
** parameters at their limits (see vrnmch.h).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/vrnmch.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// x(k+1..n) and se(k+1..n) one place down, n one less.
void drop(double* x, double* se, int k, int& n) {
  for (int i = k; i < n; ++i) {
    x[i] = x[i + 1];
    se[i] = se[i + 1];
  }
  --n;
}

// w(1..nw) := w(t + lag) - w(t), nw := nw - lag.
void diff(double* w, int& nw, int lag) {
  for (int t = 1; t <= nw - lag; ++t) w[t] = w[t + lag] - w[t];
  nw = std::max(nw - lag, 0);
}

void blocks(int p, int q, int bp, int bq, int mq, int& ipbp, int& ipbpq, int& nparm, int& pstar) {
  ipbp = p + bp;
  ipbpq = ipbp + q;
  nparm = p + bp + q + bq;
  pstar = p + bp * mq;
}

void changed(int u) { wrtfmt(u, "(4X,'THE MODEL IS CHANGED AND RE-ESTIMATED')"); }

}  // namespace

bool mdlchg(double* x, double* se, int& npar, int& p, int& q, int& bp, int& bq, int& d, int& bd,
            double* w, int& nw, double& mean, double& var, int mq, double arlim, double xl,
            Vcoef& phi, int& nfix, int& imean, int pass, int& ipbp, int& ipbpq, int& nparm,
            int& pstar, const double* z, int nz, bool silent) {
  assert(nz <= PVSER && nw <= PVSER && npar <= 10 && "mdlchg: series or search too long");
  const int u = vrnstr.prtunt;
  if (pass != 0 && pass != 1) return false;
  if (pass == 0) {
    // A seasonal MA at its limit cancels the seasonal difference.
    if (bq == 1 && bd > 0) {
      if (std::fabs(x[p + bp + q + 1] - xl) >= 1e-12) return false;
      --bd;
      bq = 0;
      imean = 1;
      if (!silent) {
        wrtfmt(u, "(4X,'BD CHANGED TO ',I1)", bd);
        wrtfmt(u, "(4X,'BQ CHANGED TO ',I1)", bq);
        changed(u);
      }
      for (int i = 1; i <= nz; ++i) w[i] = z[i];
      nw = nz;
      for (int k = 1; k <= d; ++k) diff(w, nw, 1);
      double s = 0.0;
      for (int i = 1; i <= nw; ++i) s += w[i];
      mean = nw > 0 ? s / nw : 0.0;
      for (int i = 1; i <= nw; ++i) w[i] -= mean;
      blocks(p, q, bp, bq, mq, ipbp, ipbpq, nparm, pstar);
      return true;
    }
    if (bp != 1 || bd != 0) return false;
    const double dev = std::fabs(x[p + 1] - arlim);
    if (dev < 1e-12) {
      // The seasonal AR goes with one seasonal MA parameter; an order
      // never falls below 0.
      bq = std::max(bq - 1, 0);
      bp = 0;
      imean = 1;
      if (!silent) {
        wrtfmt(u, "(4X,'BP CHANGED TO ',I1)", bp);
        wrtfmt(u, "(4X,'BQ CHANGED TO ',I1)", bq);
        changed(u);
      }
      blocks(p, q, bp, bq, mq, ipbp, ipbpq, nparm, pstar);
      return true;
    }
    if (dev <= 1e-8) return false;
  }
  const int p0 = p, bp0 = bp;
  // Regular unit roots become differences, at most two of them.
  for (int k = 1; k <= p; ++k) {
    if (std::fabs(x[k] - arlim) < 1e-12 && d < 2) {
      ++d;
      --p;
      if (!silent) {
        wrtfmt(u, "(4X,'P CHANGED TO ',I1)", p);
        wrtfmt(u, "(4X,'D CHANGED TO ',I1)", d);
        changed(u);
      }
      diff(w, nw, 1);
      drop(x, se, k, npar);
      --nfix;
    }
  }
  // Seasonal unit roots become a seasonal difference.
  for (int k = p + 1; k <= p + bp; ++k) {
    if (std::fabs(x[k] - arlim) < 1e-10 && bd == 0) {
      ++bd;
      --bp;
      if (!silent) {
        wrtfmt(u, "(4X,'BP CHANGED TO ',I1)", bp);
        wrtfmt(u, "(4X,'BD CHANGED TO ',I1)", bd);
      }
      diff(w, nw, mq);
      drop(x, se, k, npar);
      --nfix;
    }
  }
  if (p == p0 && bp == bp0) return false;
  double s = 0.0, s2 = 0.0;
  for (int i = 1; i <= nw; ++i) {
    s += w[i];
    s2 += w[i] * w[i];
  }
  mean = nw > 0 ? s / nw : 0.0;
  var = nw > 0 ? s2 / nw : 0.0;
  int nroot = 0;
  std::array<double, 3 + 1> root{};
  phi.fill(0.0);
  if (p > 0) prmrts(x, 0, p, phi.data(), nroot, root.data());
  return true;
}

}  // namespace hv
