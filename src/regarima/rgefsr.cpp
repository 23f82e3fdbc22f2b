/*
** rgefsr: the series less the regression effects, in the scale of the
** data, and the factor arrays of the flagged kinds (see rgeff.h).
**
** Local index i = 1 .. n of the series and the effects is array position
** extpos.fbcpos + i - 1 of serarr.  Without forecasts the factors reach a
** year past the data; the positions written never pass the arrays' end:
** a series too long for that year ends the run with a message.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/chkfin.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/rgeff.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

// The work series of one call: the series less every effect and less the
// calendar effects, n values each from slot 1, laid out one after the
// other from the start of a page (n + 1 apart), so that a run's few
// hundred values touch one or two pages instead of one or two of each of
// two arrays of PLEN.  No initializer: every value is written before it
// is read.  Not reentrant.
alignas(PGSIZE) std::array<double, 2 * (PLEN + 1)> srspool;

}  // namespace

void rgefsr(double* y, double* ymv, double* yotl, double* etd, double* eao, double* els,
            double* etc, double* eso, double* eseas, double* etrn, double* eusr, double* emv,
            double* ehol, int itype, double lam, int n, int& nfac) {
  const int p0 = extpos.fbcpos - 1;  // array position of local index 0
  const bool nofc = std::max(serspn.nfcst, 0) == 0;
  nfac = n + (nofc ? rgmdsc.sp : 0);
  if (p0 + nfac > PLEN) {
    for (int u : {filpool.scrunt, iounit.errunt}) {
      if (u <= 0) continue;
      if (u == iounit.errunt) errhdr();
      wrtfmt(u, "()");
      wrtfmt(u, "(a,i5,a)", " ERROR: The regression effect factors of this series would need ", p0 + nfac,
             " values;");
      wrtfmt(u, "(a,i5,a)", "        the series arrays hold ", PLEN,
             ".  Shorten the span of the series.");
    }
    abend();
    return;
  }
  double* const full = srspool.data();
  double* const cal = full + (n + 1);  // n <= PLEN: the check above
  // 1. The series less its effects, in the transformed scale.
  for (int i = 1; i <= n; ++i) {
    ymv[i] = y[i] - emv[i];
    yotl[i] = ymv[i] - eao[i] - els[i] - etc[i] - eso[i];
    full[i] = y[i] - etd[i] - eao[i] - els[i] - etc[i] - eso[i] - eseas[i] -
                                        etrn[i] - eusr[i] - emv[i] - ehol[i];
    cal[i] = y[i] - emv[i] - etd[i] - ehol[i];
  }
  // 2. Back to the scale of the data.
  const double tp = trnopt.trnpow;
  // A value outside the domain of the inverse is reported once for the
  // five series; every one of them must be finite.  A model without
  // missing-value or outlier effects leaves ymv and yotl the series bit
  // for bit, and one without outlier, seasonal, transitory or user
  // effects leaves the series less the calendar effects the series less
  // every effect: the inverse of the equal series before is taken for
  // them (the inverse works value by value; the message was said and the
  // finiteness tested for those values already).
  assert(ymv != y && yotl != y && yotl != ymv);
  const std::size_t nbytes = sizeof(double) * static_cast<std::size_t>(std::max(n, 0));
  const bool mvsame = std::memcmp(ymv + 1, y + 1, nbytes) == 0;
  const bool otsame = std::memcmp(yotl + 1, ymv + 1, nbytes) == 0;
  const bool calsame = std::memcmp(cal + 1, full + 1, nbytes) == 0;
  bool said = false;
  if (!invchk(y, n, itype, tp, y, said, "series extended by forecasts and backcasts")) return;
  if (mvsame)
    std::copy_n(y + 1, n, ymv + 1);
  else if (!invchk(ymv, n, itype, tp, ymv, said, "series less the missing-value effects"))
    return;
  if (otsame)
    std::copy_n(ymv + 1, n, yotl + 1);
  else if (!invchk(yotl, n, itype, tp, yotl, said, "series less the outlier effects"))
    return;
  if (!invchk(full, n, itype, tp, full, said, "series less the regression effects")) return;
  if (calsame)
    std::copy_n(full + 1, n, cal + 1);
  else if (!invchk(cal, n, itype, tp, cal, said, "series less the calendar effects"))
    return;
  // 4. The effects as factors (log) or effects (none); those of the kinds
  // that become factors must be finite.
  double* eff[] = {nullptr, etd, ehol, eao, els, etc, eso, eseas, etrn, eusr};
  static constexpr std::string_view effnam[] = {
      "",         "trading-day regression factors", "holiday regression factors",
      "AO regression factors", "LS regression factors", "TC regression factors",
      "SO regression factors", "seasonal regression factors", "transitory regression factors",
      "user-defined regression factors"};
  const bool lfac = fpeq(lam, 0.0) || fpeq(lam, 1.0);
  // Only the flagged kinds' factors are read (their factor arrays below):
  // the effects of the other kinds stay as they are.
  if (lfac) {
    for (int k = EKTD; k <= EKUSR; ++k)
      if (rgefkd.kind[static_cast<std::size_t>(k)] == 1) invfcn(eff[k], nfac, itype, tp, eff[k]);
    for (int k = EKTD; k <= EKUSR; ++k)
      if (rgefkd.kind[static_cast<std::size_t>(k)] == 1 && !chkfin(eff[k], 1, nfac, effnam[k])) return;
  }
  // 5. The starting series and the extended prepared series.
  const Extpos& e = extpos;
  for (int i = 1; i <= n; ++i) serarr.b1[static_cast<std::size_t>(p0 + i)] = full[i];
  for (int i = 1; i <= n; ++i) {
    const int p = p0 + i;
    if (p < e.fobpos || p > e.lobpos) serarr.a1[static_cast<std::size_t>(p)] = y[i];
  }
  const int tslmod = adjopt.tslmod;
  if (trnopt.prflag) {
    if (e.fobpos > e.fbcpos) addmul(serarr.a1.data(), serarr.a1.data(), serarr.a2.data(), e.fbcpos, e.fobpos - 1, tslmod);
    if (e.lfcpos > e.lobpos) addmul(serarr.a1.data(), serarr.a1.data(), serarr.a2.data(), e.lobpos + 1, e.lfcpos, tslmod);
  }
  // 6. The factor arrays of the flagged kinds.
  if (lfac) {
    const double neutral = itype == 1 ? 1.0 : 0.0;
    for (int k = EKTD; k <= EKUSR; ++k) {
      if (rgefkd.kind[static_cast<std::size_t>(k)] != 1) continue;
      if (k == EKTD && xrgopt.xtdadj) continue;
      if (k == EKHOL && xrgopt.xholadj) continue;
      Serbuf& f = serarr.rgfac[static_cast<std::size_t>(k)];
      for (int i = 1; i <= nfac; ++i) f[static_cast<std::size_t>(p0 + i)] = eff[k][i];
      for (int p = 1; p <= p0; ++p) f[static_cast<std::size_t>(p)] = neutral;
    }
  }
  // 7. The prior factors again, and the calendar-adjusted series.
  if (trnopt.prflag) {
    const double* a2 = serarr.a2.data() + p0;
    addmul(ymv, ymv, a2, 1, n, tslmod);
    addmul(yotl, yotl, a2, 1, n, tslmod);
    addmul(cal, cal, a2, 1, n, tslmod);
  }
  for (int i = 1; i <= n; ++i) serarr.a18[static_cast<std::size_t>(p0 + i)] = cal[i];
}

}  // namespace hv
