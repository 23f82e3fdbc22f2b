/*
** The transformations of the regARIMA model and their inverses.  The
** Box-Cox form is (x^lam - 1)/lam + lam^2, the shift by lam^2 keeping the
** transformed values of the program's earlier results; its inverse undoes
** the same shift.
*/
#include <cmath>

#include "core/chkfin.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

inline constexpr int MXTERR = 11;  // values reported before the routine gives up

// A message line on the screen and then, after its re-run heading, in the
// error file.
template <class... T>
void screrr(std::string_view tmpl, const T&... items) {
  wrtfmt(filpool.scrunt, tmpl, items...);
  if (iounit.errunt > 0) {
    errhdr();
    wrtfmt(iounit.errunt, tmpl, items...);
  }
}

}  // namespace

void trnfcn(const double* x, int n, int itype, double lam, double* y) {
  int nerr = 0;
  for (int i = 1; i <= n; ++i) {
    const double v = x[i];
    bool bad = false;
    if (itype == 3) {
      if (v > 0.0 && v < 1.0) {
        y[i] = std::log(v / (1.0 - v));
      } else {
        bad = true;
        screrr("(/,' ERROR: Cannot ','take the logit of',' a proportion not in the range ','(0,1), y(',i5,')=',1p,g16.8,'.',/)",
               i, v);
      }
    } else if (fpeq(lam, 1.0)) {
      y[i] = v;
    } else if (fpeq(lam, 0.0)) {
      if (v > 0.0) {
        y[i] = std::log(v);
      } else {
        bad = true;
        if (v < 0.0) {
          screrr("(' ERROR: Do not take ',a,', y(',i5,')=',1p,g16.8,'.')", "log of a negative number", i, v);
        } else {
          // The screen and the error file word a zero differently.
          wrtfmt(filpool.scrunt, "(' ERROR: Do not take ',a,', y(',i5,')=',1p,g16.8,'.')", "log of zero", i, v);
          if (iounit.errunt > 0) {
            errhdr();
            wrtfmt(iounit.errunt, "(' ERROR: Do not take ',a,', y(',i5,')=',1p,g16.8,'.')", "log of a zero", i, v);
          }
        }
      }
    } else if (v > 0.0) {
      y[i] = (std::pow(v, lam) - 1.0) / lam + lam * lam;
    } else {
      bad = true;
      screrr("(' ERROR: Do not take ',a,', y(',i5,')=',1p,g16.8,'.')", "BoxCox transform", i, v);
    }
    if (bad && ++nerr == MXTERR) {
      screrr("(' ERROR: Maximum number of errors printed.  More errors ','may exist, but',/,'        will not be specified.  The above values ','cannot be processed.')");
      abend();
      return;
    }
  }
  if (nerr > 0) {
    abend();
    return;
  }
  // A power too large for the data overflows (x^lam or lam^2).
  chkfin(y, 1, n, "transformation of the series");
}

int invfcn(const double* y, int n, int itype, double lam, double* x, bool& said) {
  // The kind of inverse is the same for every value: chosen once.
  if (itype == 3) {
    // e^y / (1 + e^y), written so that a large |y| cannot overflow.
    for (int i = 1; i <= n; ++i) {
      const double v = y[i];
      x[i] = v > 0.0 ? 1.0 / (1.0 + std::exp(-v)) : std::exp(v) / (1.0 + std::exp(v));
    }
    return 0;
  }
  if (fpeq(lam, 1.0) || itype == 4) {
    for (int i = 1; i <= n; ++i) x[i] = y[i];
    return 0;
  }
  if (fpeq(lam, 0.0) || itype == 1) {
    // exp(+-0) is 1 exactly: the effect arrays of kinds a model lacks
    // are zeros, and most of a run's inverses are of them.
    for (int i = 1; i <= n; ++i) {
      const double v = y[i];
      x[i] = v == 0.0 ? 1.0 : std::exp(v);
    }
    return 0;
  }
  int nout = 0;
  for (int i = 1; i <= n; ++i) {
    const double v = y[i];
    const double d = (v - lam * lam) * lam + 1.0;
    if (d > 0.0) {
      x[i] = std::pow(d, 1.0 / lam);
    } else if (std::isnan(d)) {
      x[i] = d;  // no limit: the caller's finiteness test names it
    } else {
      // The limit of d^(1/lam) as d falls to 0.
      x[i] = lam > 0.0 ? 0.0 : HUGE_VAL;
      ++nout;
      if (!said)
        screrr("(' ERROR: Cox-Box routine-y(',i5,')=',f16.8,'and 1/lam=',          f5.2,'.')", i, v, 1.0 / lam);
      said = true;
    }
  }
  return nout;
}

int invfcn(const double* y, int n, int itype, double lam, double* x) {
  bool said = false;
  return invfcn(y, n, itype, lam, x, said);
}

bool invchk(const double* y, int n, int itype, double lam, double* x, bool& said,
            std::string_view what) {
  const int nout = invfcn(y, n, itype, lam, x, said);
  if (nout > 0 && lam < 0.0) {
    abend();
    return false;
  }
  return chkfin(x, 1, n, what);
}

}  // namespace hv
