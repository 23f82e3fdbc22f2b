/*
** The identify spec (idmdl, see automdl/amdsvc.h; difobs, see
** automdl/idmdl.h): the sample ACF and PACF of the regression residuals,
** or of the series without regression, for each pair of the requested
** regular and seasonal differencing orders.
**
** Invariant: the regression coefficients are estimated by least squares
** on the series and regressors differenced to the largest orders asked
** for; the coefficient of a constant is then 0, the ACF removing the
** sample mean in its place.  Of the model store only the coefficients,
** the packed cross products, sigsq and (on a singular fit) the
** estimation outcome change; the ARIMA operators are hidden for the
** coefficient report and restored.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "automdl/idmdl.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "diagnostics/prtacf.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int TIAC = 36;  // acf: its save file
constexpr int TIPC = 38;  // pacf: its save file
constexpr int TRGC = 40;  // regcoefficients

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

void nodata() {
  writln("ERROR: Not enough data to perform maximum order of differencing", filpool.scrunt,
         iounit.errunt, true);
  writln("       specified in the diff and sdiff arguments of the identify spec.", filpool.scrunt,
         iounit.errunt, false);
  abend();
}

// The regression estimated on the differenced data; false when the run
// ends.
bool regress() {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const Idnopt& o = idnopt;
  int dmax = 0, smax = 0;
  for (int i = 1; i <= o.ndiff; ++i) dmax = std::max(dmax, std::abs(o.idndif[static_cast<std::size_t>(i)]));
  for (int i = 1; i <= o.nsdiff; ++i) smax = std::max(smax, std::abs(o.idnsdf[static_cast<std::size_t>(i)]));
  const int n = m.nspobs, k = m.ncxy;
  std::vector<double> x(static_cast<std::size_t>(n) * static_cast<std::size_t>(k) + 1);
  std::copy(r.regmat.begin() + 1, r.regmat.begin() + 1 + static_cast<std::ptrdiff_t>(n) * k,
            x.begin() + 1);
  int nleft = 0;
  difobs(n, k, dmax, smax, m.sp, x.data(), nleft);
  if (nleft <= 0) {
    nodata();
    return false;
  }

  int cst = 0;  // the first column of the constant's group
  for (int g = 1; g <= m.ngrp && cst == 0; ++g)
    if (group_title(g) == "Constant") cst = m.grpptr[static_cast<std::size_t>(g - 1)];
  if (cst > 0) {
    const char* t =
        "(/,' WARNING: For calculating the ACF''s and PACF''s ',              'requested from the identify',/,                                  '          spec, a sample mean adjustment has been ',             'used in place of the',/,                                         '          effect of the constant regressor ',                    'specified in the regression spec.',/)";
    if (wrnunt() > 0) wrtfmt(wrnunt(), t);
    wrtfmt(iounit.outunt, t);
    errhdr();
    wrtfmt(iounit.errunt, t);
    for (int i = 1; i <= nleft; ++i) x[static_cast<std::size_t>((i - 1) * k + cst)] = 1.0;
  }

  int info = 0;
  rngend(r.xpxend, std::min(PXPX, k * (k + 1) / 2));
  if (!olsreg(x.data(), nleft, k, k, r.regcof.data(), r.xpxpk.data(), PXPX, info, filpool.scrunt,
              iounit.errunt)) {
    abend();
    return false;
  }
  if (info > 0) {
    r.estok = false;
    r.esterr = 3;
    prterr(nleft, false);
    if (!runctl.errflg) abend();
    return false;
  }
  if (cst > 0) r.regcof[static_cast<std::size_t>(cst)] = 0.0;
  return true;
}

// The regression estimates printed with no ARIMA operators shown.
void report() {
  Rgmdsc& m = rgmdsc;
  const std::array<int, 4> kptr = m.kptr;
  const int nfct = m.nfct;
  m.kptr.fill(1);
  m.nfct = 0;
  int lsrun = 0;
  prtmdl(true, true, true, false, false, false, false, false, false, lsrun, false, false, false);
  m.kptr = kptr;
  m.nfct = nfct;
}

// Opens unit u of acfunt for table t (its graphics file with lgraph);
// false when the run ends.
bool open(int t, bool lgraph, int slot) {
  bool ok = false;
  opnfil(true, lgraph, t, acfunt[static_cast<std::size_t>(slot)], ok);
  if (runctl.errflg) return false;
  if (!ok) {
    abend();
    return false;
  }
  return true;
}

}  // namespace

void difobs(int nrow, int ncol, int d, int sd, int sp, double* x, int& nleft) {
  assert(d >= 0 && sd >= 0 && ncol >= 1);
  int rows = nrow;
  auto pass = [&](int lag) {
    for (int i = 1; i <= rows - lag; ++i) {
      double* a = x + static_cast<std::ptrdiff_t>(i - 1) * ncol;
      const double* b = a + static_cast<std::ptrdiff_t>(lag) * ncol;
      for (int j = 1; j <= ncol; ++j) a[j] = b[j] - a[j];
    }
    rows -= lag;
  };
  for (int i = 0; i < d && rows > 1; ++i) pass(1);
  for (int i = 0; i < sd && rows > sp; ++i) pass(sp);
  nleft = nrow - d - sd * sp;
}

void idmdl(bool lgraph) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const Idnopt& o = idnopt;
  const int n = m.nspobs, k = m.ncxy;

  // 1. The regression on the differenced data.
  if (m.nb > 0 && !regress()) return;

  // 2., 3. The residual series and its mean square.
  std::vector<double> res(static_cast<std::size_t>(n) + 1), w(static_cast<std::size_t>(n) + 1);
  resid(r.regmat.data(), n, m.nb, k, 1, m.nb, -1.0, r.regcof.data(), res.data());
  if (runctl.errflg) return;
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) ss += res[static_cast<std::size_t>(t)] * res[static_cast<std::size_t>(t)];
  r.sigsq = ss / n;

  // 4. The regression estimates.
  if (m.nb > 0 && prt(TRGC)) {
    report();
    if (runctl.errflg) return;
  }

  // 5. The save files.
  const bool siac = sav(TIAC), sipc = sav(TIPC);
  if (siac && !open(TIAC, false, 1)) return;
  if (sipc && !open(TIPC, false, 2)) return;
  if (lgraph && (!open(TIAC, true, 3) || !open(TIPC, true, 4))) return;

  // 6. Each pair of orders.
  for (int i = 1; i <= o.ndiff; ++i) {
    const int d = o.idndif[static_cast<std::size_t>(i)];
    for (int j = 1; j <= o.nsdiff; ++j) {
      const int ds = o.idnsdf[static_cast<std::size_t>(j)];
      const int u = iounit.outunt;
      if (d != 0 && ds != 0)
        wrtfmt(u, "(/,' Differencing:  Nonseasonal Order=',i1,                        ', Seasonal Order=',i1)", d, ds);
      else if (d != 0)
        wrtfmt(u, "(/,' Differencing:  Nonseasonal Order=',i1)", d);
      else if (ds != 0)
        wrtfmt(u, "(/,' Differencing:  Seasonal Order=',i1)", ds);
      else
        wrtfmt(u, "(/,' Differencing:  none')");
      std::copy(res.begin(), res.end(), w.begin());
      int nleft = 0;
      difobs(n, 1, d, ds, m.sp, w.data(), nleft);
      if (nleft <= 0) {
        nodata();
        return;
      }
      int nlag = o.idnlag == NOTSET ? 0 : o.idnlag;
      prtacf(35, nleft, w.data(), nleft, nlag, lgraph, false, d, ds);
      if (runctl.errflg) return;
    }
  }

  // 7. The save files closed (a graphics file once when it is the same
  // unit).
  if (siac) fclose(acfunt[1]);
  if (sipc) fclose(acfunt[2]);
  if (lgraph) {
    if (!(siac && acfunt[3] == acfunt[1])) fclose(acfunt[3]);
    if (!(sipc && acfunt[4] == acfunt[2])) fclose(acfunt[4]);
  }
}

}  // namespace hv
