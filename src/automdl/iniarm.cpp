/*
** iniarm and amdprt (see iddiff.h).
**
** iniarm works on copies of the series in fixed local arrays; hrinit
** returns the estimates in the sign convention of its regression, the
** negatives of the store's coefficients.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "automdl/iddiff.h"
#include "core/runrec.h"
#include "diagnostics/acf.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/lkstat.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/lagply.h"

namespace hv {

namespace {

// The order of a long autoregression of a series of n values: at least
// int(ln(n)^2) and lo, below n.
int lngord(int n, int lo) {
  const double l = std::log(static_cast<double>(n));
  int m = std::max(static_cast<int>(l * l), lo);
  if (m >= n) m = std::min(m, n - n / 4);
  return m;
}

}  // namespace

void iniarm(const double* x, int n, [[maybe_unused]] int nefobs, int off, bool lflag, int& status) {
  status = 1;
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  int p = 0, bp = 0, d = 0, bd = 0, q = 0, bq = 0, dfull = 0, pfull = 0, qfull = 0, nar = 0,
      nma = 0, npar = 0;
  mdlord(p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar);
  if (pfull + qfull == 0 || n < 2) return;
  const int sp = m.sp;
  assert(n <= PLEN);

  // The long autoregression of the first step.
  int nl = std::min(lngord(n, std::max(2 * qfull, pfull)), 50);
  nl = std::min(nl, n - 1);
  if (nl < 1) return;
  std::array<double, PACFLG + 1> rr{}, se{};
  if (!acf(x, n, n, rr.data(), se.data(), nl, 0, sp, 0, lflag, false)) return;
  std::array<double, PB + 3> par{};
  int nrow = 0, info = 0;
  hrinit(nl, x, rr.data(), par.data(), p, bp, q, bq, 1, nar, sp, n, nrow, 0, info);
  if (info != 0) {
    status = info;
    if (info == 2) r.esterr = 2;
    return;
  }
  for (int k = 1; k <= npar; ++k) r.armcof[static_cast<std::size_t>(off + k)] = -par[static_cast<std::size_t>(k)];
  status = 0;

  // With AR and MA parts the MA part again, from the series filtered by
  // the AR factors just stored.
  if (pfull > 0 && qfull > 0) {
    std::array<double, PLEN + 1> z;  // filled over 1 .. n; read within 1 .. n2 <= n
    for (int t = 1; t <= n; ++t) z[static_cast<std::size_t>(t)] = x[t];
    int n2 = n;
    arfilt(n, r.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[static_cast<std::size_t>(KAR - 1)],
           m.kptr[static_cast<std::size_t>(KAR)] - 1, z.data(), n2);
    if (n2 < 2) return;
    int nl2 = std::min(lngord(n2, 2 * qfull), n2 - 1);
    // 2 (4 + 2 24) = 104 lags at most under the program's order limits.
    assert(nl2 <= PACFLG);
    if (nl2 < 1) return;
    acfzm(nl2, rr.data(), z.data(), n2, 0, 0);
    assert(nl2 <= PACFLG);
    std::array<double, PB + 3> pm{};
    hrinit(nl2, z.data(), rr.data(), pm.data(), 0, 0, q, bq, 1, 0, sp, n2, nrow, 0, info);
    if (info != 0) {
      status = info;
      if (info == 2) r.esterr = 2;
      return;
    }
    for (int k = 1; k <= nma; ++k)
      r.armcof[static_cast<std::size_t>(off + nar + k)] = -pm[static_cast<std::size_t>(k)];
  }
}

void amdprt(int off, bool lok, bool lbic) {
  const int out = iounit.outunt;
  int p = 0, bp = 0, d = 0, bd = 0, q = 0, bq = 0, dfull = 0, pfull = 0, qfull = 0, nar = 0,
      nma = 0, npar = 0;
  mdlord(p, bp, d, bd, q, bq, dfull, pfull, qfull, nar, nma, npar);
  if (bp + bd + bq == 0) {
    if (lok) {
      wrtfmt(out, "('   Model Estimated : (',3(i2,1x),')')", p, d, q);
    } else {
      wrtfmt(out, "('   Estimation errors cause model (',3(i2,1x),                    ') to be skipped')", p, d, q);
      wrtfmt(out, "('  -----')");
      return;
    }
  } else if (lok) {
    wrtfmt(out, "('   Model Estimated : (',3(i2,1x),') (',3(i2,1x),')')", p, d, q, bp, bd, bq);
  } else {
    wrtfmt(out, "('   Estimation errors cause model (',3(i2,1x),                    ') (',3(i2,1x),') to be skipped')",
           p, d, q, bp, bd, bq);
    wrtfmt(out, "('  -----')");
    return;
  }
  const double* c = rgmnum.armcof.data() + off;
  struct Kind {
    const char* label;
    int first, count;
  };
  const std::array<Kind, 4> kinds{{{"              Regular AR : ", 1, p},
                                   {"             Seasonal AR : ", p + 1, bp},
                                   {"              Regular MA : ", nar + 1, q},
                                   {"             Seasonal MA : ", nar + q + 1, bq}}};
  for (const Kind& k : kinds) {
    if (k.count <= 0) continue;
    FmtItems<2> it;
    it.text(k.label);
    it.reals(c + k.first, std::min(k.count, 4));
    wrtitm(out, "(a,4f10.4)", it);
  }
  if (lbic) {
    wrtfmt(out, "(a,4f10.4)", "                      BIC : ", lkstat.bic);
    wrtfmt(out, "(a,4f10.4)", "                     BIC2 : ", lkstat.bicn);
  }
  wrtfmt(out, "('  -----')");
}

}  // namespace hv
