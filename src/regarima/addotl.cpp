/*
** Outlier, ramp and missing-value regressors of the regression matrix.
** Each column's kind and dates are read back from its name; a regressor
** that the series span cannot estimate is removed from the model with a
** NOTE, so that the model regvar leaves holds only usable outliers.
*/
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// A note or error on the screen (unless quiet or a silent re-run, when
// `screen` says so) and always, after the heading, in the error file.
template <class... T>
void note(bool screen, std::string_view tmpl, const T&... items) {
  if (screen) wrtfmt(filpool.scrunt, tmpl, items...);
  if (iounit.errunt > 0) {
    errhdr();
    wrtfmt(iounit.errunt, tmpl, items...);
  }
}

}  // namespace

void addotl(const Date& begxy, int nrows, int nbcst, int icol1, int& icol2) {
  Rgmdsc& m = rgmdsc;
  const bool loud = !runctl.auxpas;
  if (icol1 < 1 || icol1 > icol2 || icol2 > m.ncxy - 1) {
    note(loud, "(/,' ERROR: Column,  1<=begcol<=endcol<=    nb',/,25x,3i8,'.')", icol1, icol2,
         m.ncxy - 1);
    abend();
    return;
  }
  const int n1 = nbcst + 1, n2 = nbcst + m.nspobs;
  const double tc = m.tcrate;
  int k = icol1;
  while (k <= icol2) {
    const std::string name(column_name(k));
    int kind = 0, s = 0, e = 0;
    bool lok = true;
    rdotlr(name, begxy, m.sp, kind, s, e, lok);
    if (!lok) {
      abend();
      return;
    }
    bool usable = false;
    switch (kind) {
      case OTLAO: case OTLMV: case OTLTC: case OTLSO:
        usable = s >= n1 && s <= n2;
        break;
      case OTLLS:
        usable = s > n1 && s <= n2;
        break;
      case OTLRP: case OTLTL: case OTLQI: case OTLQD:
        usable = s < e && s < n2 && e > n1 && !(s <= n1 && e >= n2);
        break;
      default:
        note(true, "(/,' ERROR: ',a,' not an AO, LS, TC, TL, SO, QD, QI or ramp outlier.')", name);
        abend();
        return;
    }
    if (!usable) {
      const bool quiet = runctl.quiet || runctl.auxpas;
      if (kind == OTLLS && s == n1) {
        note(!quiet, "(/,' NOTE: Removing ',a,' from the regression because it occurs at the',/,"
             "'       first data point of the span of the data.',/)", name);
      } else if (kind == OTLLS && s == n2 + 1) {
        note(!quiet, "(/,' NOTE: Removing ',a,' from the regression because it occurs at the',/,"
             "'       last data point of the span of the data.',/)", name);
      } else {
        note(!quiet, "(/,' NOTE: Removing ',a,' from the regression because it is not within',/,"
             "'       the span of the data.',/)", name);
      }
      dlrgef(k, nrows, 1);
      if (runctl.errflg) return;
      --icol2;
      continue;
    }
    const int ncxy = m.ncxy;
    double* x = rgmnum.regmat.data();
    const double d = e - s;
    double v = 0.0;
    for (int r = 1; r <= nrows; ++r) {
      switch (kind) {
        case OTLAO: case OTLMV: v = r == s ? 1.0 : 0.0; break;
        case OTLLS: v = r < s ? -1.0 : 0.0; break;
        case OTLTC: v = r < s ? 0.0 : r == s ? 1.0 : v * tc; break;
        case OTLRP: v = r <= s ? -d : r < e ? r - e : 0.0; break;
        case OTLTL: v = r >= s && r <= e ? 1.0 : 0.0; break;
        case OTLSO:
          v = r >= s ? 0.0 : ((s - r) % m.sp == 0 ? -1.0 : 1.0 / (m.sp - 1));
          break;
        case OTLQI: v = r <= s ? -d * d : r < e ? (r - s) * (r - s) - d * d : 0.0; break;
        default: v = r <= s ? -d * d : r < e ? -(e - r) * static_cast<double>(e - r) : 0.0; break;
      }
      x[static_cast<long long>(r - 1) * ncxy + k] = v;
    }
    ++k;
  }
}

}  // namespace hv
