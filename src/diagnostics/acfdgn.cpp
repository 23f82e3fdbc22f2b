/*
** ACF diagnostics of the model residuals (see prtacf.h): the significant
** lags of the Ljung-Box and Box-Pierce Qs and of the autocorrelations and
** partial autocorrelations as keys and log summaries.  Lists of lags are
** collected in a 1350-position buffer (450 lags of up to three digits and
** a blank).
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "diagnostics/acf.h"
#include "diagnostics/prtacf.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/logsw.h"
#include "records/rgmodel.h"

namespace hv {

namespace {

// Sizes the text that laglist fills; each lag takes its digits and one blank, so a list of k lags
// needs at most 4k positions while lags stay below 1000.
constexpr int PLAGCH = 1350;

// Lags with a significant Q over 1 .. ns, into sig(1 ..); their number.
int sigq(int ns, std::array<int, PACFLG + 1>& sig) {
  int k = 0;
  for (int i = 1; i <= ns; ++i) {
    const std::size_t j = static_cast<std::size_t>(i);
    // The test on the degrees of freedom has to come with the p-value test: acf stores a p-value
    // of 0 where none remain, which would otherwise count as significant. With np = 2, lags 1 and
    // 2 have qdf 0 and are passed over.
    if (acfsto.qdf[j] > 0 && acfsto.qpval[j] < rgmdsc.qlim) sig[static_cast<std::size_t>(++k)] = i;
  }
  return k;
}

// Collects the lags whose ratio to the standard error exceeds the limit in size, strictly and with
// either sign. It serves autocorrelations and partial ones alike, depending on what r and se hold
// at the call.
int sigr(const double* r, const double* se, int ns, std::array<int, PACFLG + 1>& sig) {
  int k = 0;
  for (int i = 1; i <= ns; ++i)
    if (std::abs(r[i] / se[i]) > rgmdsc.acflim) sig[static_cast<std::size_t>(++k)] = i;
  return k;
}

// The statistics are read from acfsto at the time of the call, so this must run before another acf
// call replaces those that sig was chosen from.
void logsum(std::string_view name, const std::array<int, PACFLG + 1>& sig, int nsig) {
  const int u = iounit.logunt;
  if (nsig == 0) {
    wrtfmt(u, "(5x,'No significant ',a,' Qs',/)", name);
    return;
  }
  wrtfmt(u, "(a,a,a)", "     Summary of Significant ", name, " Q:");
  wrtfmt(u, "(a)", "     Lag        Q        DF       P");
  wrtfmt(u, "(a)", "     ---     -------     ---     -----");
  for (int i = 1; i <= nsig; ++i) {
    const int lag = sig[static_cast<std::size_t>(i)];
    const std::size_t k = static_cast<std::size_t>(lag);
    wrtfmt(u, "(5x,i3,5x,f7.3,5x,i3,5x,f6.3)", lag, acfsto.qstat[k], acfsto.qdf[k],
           acfsto.qpval[k]);
  }
  wrtfmt(u, "(a)", "");
}

// The "<key>lags: " line of the lags sig(1 .. nsig), each followed by a
// blank, or "0".  False after abend.
bool laglist(std::string_view key, const std::array<int, PACFLG + 1>& sig, int nsig) {
  if (nsig == 0) {
    wrtfmt(iounit.udgunt, "(a,'lags: ',a)", key, "0");
    return true;
  }
  std::string buf(PLAGCH, ' ');
  int ipos = 1;
  for (int i = 1; i <= nsig; ++i) {
    // ipos is the next free position, counted from 1. Lags 3 and 12 give "3 12 " and leave ipos at
    // 6, so the first 5 positions are written, the closing blank included.
    itoc(sig[static_cast<std::size_t>(i)], buf, ipos);
    if (runctl.errflg) return false;
    ++ipos;
  }
  wrtfmt(iounit.udgunt, "(a,'lags: ',a)", key,
         std::string_view(buf).substr(0, static_cast<std::size_t>(ipos - 1)));
  return true;
}

// Like logsum, depends on acfsto still holding the Q that sig was picked by. With no significant
// lag only the count line is written.
void qkeys(std::string_view pre, const std::array<int, PACFLG + 1>& sig, int nsig) {
  const int u = iounit.udgunt;
  wrtfmt(u, "('n',a,'q: ',i3)", pre, nsig);
  for (int i = 1; i <= nsig; ++i) {
    const int lag = sig[static_cast<std::size_t>(i)];
    const std::size_t k = static_cast<std::size_t>(lag);
    wrtfmt(u, "(a,'q$',i2.2,': ',f7.3,5x,i3,5x,f6.3)", pre, lag, acfsto.qstat[k], acfsto.qdf[k],
           acfsto.qpval[k]);
  }
}

// r and se must be unchanged since sigr made sig, or the ratios written would not match the
// selection. The result is that of laglist.
bool rkeys(std::string_view name, const double* r, const double* se,
           const std::array<int, PACFLG + 1>& sig, int nsig) {
  const int u = iounit.udgunt;
  wrtfmt(u, "('nsig',a,': ',i3)", name, nsig);
  for (int i = 1; i <= nsig; ++i) {
    const int lag = sig[static_cast<std::size_t>(i)];
    wrtfmt(u, "('sig',a,'$',i2.2,': ',f7.4,5x,f7.4,3x,f7.4)", name, lag, r[lag], se[lag],
           r[lag] / se[lag]);
  }
  return laglist(std::string("sig") + std::string(name), sig, nsig);
}

}  // namespace

// Works in two passes over the same residuals, Ljung-Box then Box-Pierce. Both leave their Q in
// acfsto, so everything drawn from the first is written before the second starts. The partial
// autocorrelations come last because pacf overwrites r and se.
void acfdgn(int n, const double* e, int last, int& nlag, int ns, bool udg) {
  const int sp = rgmdsc.sp;
  // A monthly series with n = 120 gets min(24, 30) = 24 lags, and with n = 60 only 15. A requested
  // count is held to n - 1, since the Ljung-Box sum divides by n - k. The caller sees the adjusted
  // value.
  if (nlag == 0)
    nlag = std::min(sp == 1 ? 10 : 2 * sp, n / 4);
  else
    nlag = std::min(nlag, n - 1);
  const int np = count_np();
  std::array<double, PACFLG + 1> r{}, se{};
  // The shifted pointer makes slots 1 .. n fall on the n residuals ending at last: with n = 120
  // and last = 132 acf reads e[13] to e[132]. Without variance acf returns false and no
  // diagnostics are written.
  if (!acf(e + (last - n), n, n, r.data(), se.data(), nlag, np, sp, 0, true, false)) return;
  // Lags beyond those computed hold stale values: the summaries stop there.
  ns = std::min(ns, nlag);
  const bool lbq = logsw[LSWLBQ], bpq = logsw[LSWBPQ];
  std::array<int, PACFLG + 1> siglb{}, sigac{}, sigbp{}, sigpa{};
  int nlb = 0, nacf = 0;
  if (udg || lbq) {
    nlb = sigq(ns, siglb);
    nacf = sigr(r.data(), se.data(), ns, sigac);
  }
  const bool seas = sp == 4 || sp == 12;
  if (logsw[LSWSAC] && seas) {
    const int u = iounit.logunt;
    wrtfmt(u, "(18x,a)", "Summary of Seasonal ACF Lags");
    wrtfmt(u, "(16x,'ACF',8x,'SE',5x,'T-STAT',6x,'Q',6x,'df',2x,'P-VALUE')");
    // Visits whole multiples of the period, so nothing is listed between the headings and the rule
    // when nlag is below sp.
    for (int lag = sp; lag <= nlag; lag += sp) {
      const std::size_t k = static_cast<std::size_t>(lag);
      wrtfmt(u, "(4x,'Lag',i3,4f10.3,i5,f8.3)", lag, r[k], se[k], r[k] / se[k], acfsto.qstat[k],
             acfsto.qdf[k], acfsto.qpval[k]);
    }
    wrtlst(u, "  -------");
    wrtlst(u, " ");
  }
  if (udg && seas)
    for (int lag = sp; lag <= nlag; lag += sp) {
      const std::size_t k = static_cast<std::size_t>(lag);
      wrtfmt(iounit.udgunt, "(a,'$',i2.2,': ',f7.4,5x,f7.4,3x,f7.4,3x,f7.3,5x,i3,5x,f6.3)", "acf",
             lag, r[k], se[k], r[k] / se[k], acfsto.qstat[k], acfsto.qdf[k], acfsto.qpval[k]);
    }
  if (lbq) logsum("Ljung-Box", siglb, nlb);
  if (udg) {
    wrtfmt(iounit.udgunt, "(a,': ',f7.4)", "qlimit", rgmdsc.qlim);
    qkeys("lb", siglb, nlb);
    if (!laglist("lb", siglb, nlb)) return;
  }
  if (!udg && !bpq) return;
  // Only the Q statistics and their p-values change here; r and se are recomputed to the same
  // values, so the lags already in sigac remain valid.
  if (!acf(e + (last - n), n, n, r.data(), se.data(), nlag, np, sp, 1, true, false)) return;
  const int nbp = sigq(ns, sigbp);
  if (bpq) logsum("Box-Pierce", sigbp, nbp);
  if (!udg) return;
  qkeys("bp", sigbp, nbp);
  if (!laglist("bp", sigbp, nbp)) return;
  wrtfmt(iounit.udgunt, "(a,': ',f7.4)", "acflimit", rgmdsc.acflim);
  if (!rkeys("acf", r.data(), se.data(), sigac, nacf)) return;
  // From here r holds partial autocorrelations and se the constant 1 / sqrt(n), so the keys of the
  // autocorrelations have to be out already.
  pacf(n, sp, r.data(), se.data(), nlag, false);
  const int npa = sigr(r.data(), se.data(), ns, sigpa);
  // The result can be ignored because no output follows.
  rkeys("pacf", r.data(), se.data(), sigpa, npa);
}

}  // namespace hv
