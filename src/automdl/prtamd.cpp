/*
** The entry of one candidate model in the pickmdl report (prtamd, setpt,
** see automdl/automx.h): its number and text, regression groups,
** forecast or backcast errors, Ljung-Box probability, ARMA estimates and
** the reasons it fails the acceptance limits of the pickmdl spec.
**
** Invariant: the model store is only read; only the output file is
** written.  The limits judged are the spec's own (fcstlim, bcstlim, qlim),
** never the running limit of method=best.
*/
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "automdl/automx.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/fcst.h"
#include "regarima/rgeff.h"

namespace hv {

void setpt(int unit, int kind, std::string_view label) {
  const Rgmdsc& m = rgmdsc;
  std::array<double, PLAG + 1> v{};
  int n = 0;
  std::string lbl(static_cast<std::size_t>(PLBLCH), ' ');
  for (int f = m.kptr[static_cast<std::size_t>(kind - 1)]; f < m.kptr[static_cast<std::size_t>(kind)];
       ++f) {
    int len = 0;
    strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, lbl, len);
    if (runctl.errflg) return;
    if (std::string_view(lbl).substr(0, static_cast<std::size_t>(len)) != label) continue;
    for (int k = m.fptr[static_cast<std::size_t>(f - 1)]; k < m.fptr[static_cast<std::size_t>(f)]; ++k)
      v[static_cast<std::size_t>(++n)] = rgmnum.armcof[static_cast<std::size_t>(k)];
  }
  if (n == 0) return;
  wrtfmt(unit, "('  ',a,' parameter estimates:',t40,5f8.3)", label, arr(v.data() + 1, std::min(n, 5)));
  for (int i = 6; i <= n; i += 5)
    wrtfmt(unit, "(t40,5f8.3)", arr(v.data() + i, std::min(n - i + 1, 5)));
}

void prtamd(std::string_view text, const double* err, double prob, double q, int df, int k,
            bool lfcst, bool nsodif, bool sodif, bool ldone, bool lok) {
  const int u = iounit.outunt;
  const Rgmdsc& m = rgmdsc;
  const Pckopt& o = pckopt;

  // 1., 2. The heading and the regression groups.
  if (!pgctl.rflag) wrtfmt(u, "()");
  wrtfmt(u, "(/,' Model ',i3,': ',a)", k, text);
  if (m.ngrp > 0) desreg("Regression Model", m.ngrp, m.gttchr, m.gttptr.data(), m.ngttl);
  if (runctl.errflg) return;
  const Rgmhld& h = rgmhld;
  if (h.nhgtl > 0) desreg("Regression Model (fixed)", h.nhgtl, h.hgttch, h.hgtptr.data(), h.nhgtl);
  if (runctl.errflg) return;

  // 3. A failed estimation.
  if (!lok) {
    wrtfmt(u, "('  Estimation error in computing average backcast ',                'error for this model.')");
    return;
  }

  // 4. The errors.
  if (ldone) prafce(u, err, o.outofs, lfcst);

  const bool noprob = fpeq(prob, DNOTST);
  if (lfcst) {
    // 5. The forecast form: the Ljung-Box line, the estimates, the
    // reasons for a rejection.
    if (!noprob) {
      if (prob > 0.005)
        wrtfmt(u, "('  Chi Square Probability:   ',f6.2,' %  (Q = ',f12.4,            ', ',i4,' DF)',/)", prob, q, df);
      else
        wrtfmt(u, "('  Chi Square Probability:   ',e17.10,' %  (Q = ',f12.4,          ', ',i4,' DF)',/)", prob, q, df);
    }
    const std::pair<int, const char*> parts[] = {
        {KAR, "Nonseasonal AR"}, {KMA, "Nonseasonal MA"}, {KAR, "Seasonal AR"}, {KMA, "Seasonal MA"}};
    for (const auto& [kind, label] : parts) {
      setpt(u, kind, label);
      if (runctl.errflg) return;
    }
    const bool pass = ldone && err[4] <= o.pkfcsl && prob >= o.pkqlim && !noprob && !nsodif;
    if (!pass) {
      if (!pgctl.rflag) wrtfmt(u, "()");
      wrtfmt(u, "(/,' MODEL ',i3,' REJECTED: ')", k);
      if (!ldone)
        wrtfmt(u, "('  Insufficient data to compute the average forecast ',           'error for this model.')");
      else if (err[4] > o.pkfcsl)
        wrtfmt(u, "('  Average forecast error > ',f6.2,'%')", o.pkfcsl);
      if (noprob)
        wrtfmt(u, "('  Insufficient data to compute the Ljung-Box chi-',              'square probability for this model.')");
      else if (o.pkqlim >= prob) {
        if (o.pkqlim > 0.005)
          wrtfmt(u, "('  Ljung-Box Q chi-square probability  < ',f6.2,' %')", o.pkqlim);
        else
          wrtfmt(u, "('  Ljung-Box Q chi-square probability  < ',e17.10,' %')", o.pkqlim);
      }
      if (nsodif)
        wrtfmt(u, "('  ',a,'vidence of ',a,' overdifferencing',a)", "E", "nonseasonal", ".");
    }
  } else if (err[4] > o.pkbcsl) {
    // 6. The backcast form.
    if (!pgctl.rflag) wrtfmt(u, "()");
    wrtfmt(u, "(/,' MODEL ',i3,' REJECTED: ',/,                                   '   Average backcast error > ',f6.2,'%')", k, o.pkbcsl);
  }

  // 7. Seasonal overdifferencing, in either form.
  if (sodif)
    wrtfmt(u, "('  ',a,'vidence of ',a,' overdifferencing',a)", "WARNING: E", "seasonal",
           " (see message below).");
}

}  // namespace hv
