/*
** The small services of the automatic selection (see automd.h): the
** residual statistics of the current model, its text, the estimation
** step with its convergence ERROR, the stop after estimation warnings and
** the look-up of the constant.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/automd.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "diagnostics/acf.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/amdtxt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace hv {

// The statistics use the last nobs of the na values in a, with x placed so that x[1] is the first
// of them for the sums below. The model must already be estimated, since the coefficient count and
// sigma come from the model store.
void amdrsd(const double* a, int na, int nobs, Amdrst& s) {
  const Rgmdsc& m = rgmdsc;
  // 1. The lags.
  int nlag = 0;
  bool six = false;
  if (m.sp == 12)
    nlag = 24;
  else if (m.sp == 1)
    nlag = 8;
  else if (m.sp == 4 && nobs >= 18 && nobs <= 22) {
    // A quarterly series of 18 to 22 residuals would otherwise take 16 lags, nearly as many as it
    // has values.
    nlag = 6;
    six = true;
  } else
    nlag = 4 * m.sp;
  // The lags must stay below the number of residuals: a monthly model with 20 residuals drops from
  // 24 lags to 10, while a quarterly one with 17 keeps its 16.
  if (!six && nlag >= nobs) nlag = nobs / 2;
  // 2. The estimated ARMA coefficients (differencing slots are fixed).
  int np = 0;
  // A model without factors has no slots, and fptr is then not read.
  const int nslot = m.nfct > 0 ? m.fptr[static_cast<std::size_t>(m.nfct)] - 1 : 0;
  for (int i = 1; i <= nslot; ++i)
    if (!m.armfix[static_cast<std::size_t>(i)]) ++np;
  // 3. The Ljung-Box Q about the residuals' mean.
  const double* x = a + (na - nobs);
  s.nlag = nlag;
  s.conf = 0.0;
  s.q = 0.0;
  // With no usable lag, as for a single residual where nlag becomes 0, conf and q keep the zeros
  // set above. They also stay zero when acf returns false.
  if (nlag >= 1 && nlag < nobs) {
    std::array<double, PACFLG + 1> r{}, se{};
    int lag = nlag;
    if (acf(x, nobs, nobs, r.data(), se.data(), lag, np, m.sp, 0, true, false)) {
      // conf is one minus the p-value, so a p-value of 0.03 gives 0.97, and a high value speaks
      // against white noise.
      s.conf = 1.0 - acfsto.qpval[static_cast<std::size_t>(lag)];
      s.q = acfsto.qstat[static_cast<std::size_t>(lag)];
    }
  }
  // 4. The mean and its t-statistic; the residual standard error.
  double sum = 0.0, ssq = 0.0;
  for (int i = 1; i <= nobs; ++i) {
    sum += x[i];
    ssq += x[i] * x[i];
  }
  // A divisor of 1 for an empty series avoids dividing by zero; the mean and t-statistic then come
  // out as 0.
  const double n = nobs > 0 ? nobs : 1;
  const double mean = sum / n;
  // Squared standard error of the mean, with divisor n for the variance. Residuals 1 and 3 give
  // mean 2, v = (5 - 4) / 2 = 0.5 and t = 2.83. Equal residuals give no positive v, and t is set
  // to 0.
  const double v = (ssq / n - mean * mean) / n;
  s.tmean = v > 0.0 ? mean / std::sqrt(v) : 0.0;
  s.sigma = std::sqrt(rgmnum.sigsq);
}

void amdset(const Amdord& o) {
  std::string text;
  int len = 0;
  mdlstr(o.p, o.d, o.q, o.bp, o.bd, o.bq, text, len);
  setamt(text.substr(0, static_cast<std::size_t>(len)));
}

// Lack of convergence is tested before the failure switch, so that it gets its own message before
// the run is ended. Both cases call abend and return false, and a true result means that the
// estimates can be used.
bool amdcnv(Amdwrk& w, bool lest, bool lout) {
  const bool ok = amdest(lest, w.a, *w.na, *w.nobs, true);
  if (runctl.errflg) return false;
  if (!rgmnum.estok) {
    const char* t = "(/,' ERROR: Estimation failed to converge during the ',              'automatic model',/                                               '        identification procedure.')";
    wrtfmt(filpool.scrunt, t);
    if (lout) wrtfmt(iounit.outunt, t);
    errhdr();
    wrtfmt(iounit.errunt, t);
    abend();
    return false;
  }
  if (!ok) {
    abend();
    return false;
  }
  return true;
}

void autoer(int code) {
  // Other codes return with nothing written and the run goes on.
  if (code != 11 && code != 12 && code != 13 && code != 16) return;
  const int out = iounit.outunt, err = iounit.errunt;
  writln("Model estimation warnings encountered during automatic model identification.", out, err,
         true);
  writln("Program will cease execution; warning message given below.", out, err, false);
  wrtfmt(filpool.scrunt, "(a,a)", " Model estimation warnings encountered during ",
         "automatic model identification.");
  switch (code) {
    case 11:
      writln("Problem with MA parameter estimation.  Halvorix-Vornes can't", out, err, true);
      writln("         invert the G'G matrix. Try a simpler ARIMA model without", out, err, false);
      writln("         parameter constraints. Please send us the data and spec file", out, err, false);
      writln("         that produced this message (" + std::string(HVCONT) + ").", out, err, false);
      break;
    case 12:
      writln("Problem calculating the theoretical ARMA ACF.", out, err, true);
      break;
    case 13:
      writln("Problem calculating var(w_p|z).", out, err, true);
      break;
    default:
      writln("ARMA roots inside the unit circle.", out, err, true);
      break;
  }
  abend();
}

bool lowcv(bool lfinal, bool lprt) {
  const bool on[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
  const char* nam[4] = {"", "AO", "LS", "TC"};
  bool lowered = false;
  for (int t = 1; t <= 3; ++t) {
    if (!on[t]) continue;
    double& c = otlrea.critical[static_cast<std::size_t>(t)];
    // The cut is a fraction of the present value, with a floor of 2.8. With amrdcv 0.1, 4.0
    // becomes 3.6, and 3.0 becomes 2.8 rather than 2.7. A value already at 2.8 stays there and
    // does not count as a change.
    const double nc = std::max(c - amdopt.amrdcv * c, 2.8);
    if (!fpeq(nc, c)) {
      lowered = true;
      if (lprt && lfinal)
        wrtfmt(iounit.outunt, "(/,A,1X,F12.3/)", std::string("Critical Value for ") + nam[t] + " outlier CHANGED TO:",
               nc);
      else if (lprt)
        wrtfmt(iounit.outunt, "(a,a,a,1x,f12.3)", "    Critical Value for ", nam[t], " outlier id changed to:", nc);
    }
    // c refers to the entry in otlrea, so this changes the critical value for later searches, and
    // repeated calls cut it further.
    c = nc;
  }
  return lowered;
}

int amdcon(bool lpart) {
  const Rgmdsc& m = rgmdsc;
  // With no titles in the store the answer is 0 without a search.
  if (m.ngttl == 0) return 0;
  return fndnam(lpart, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Constant");
}

}  // namespace hv
