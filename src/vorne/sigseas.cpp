/*
** The significance of seasonality of the seasonal estimators (sigseas,
** sigver; see sigsub.h).
**
** Invariant: the verdicts and summary fields 40 to 43 depend only on the
** arguments of the call, never on printing or on an earlier call.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/sigsub.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The number of t(1..n) strictly above x.
int above(const double* t, int n, double x) {
  int c = 0;
  for (int i = 1; i <= n; ++i)
    if (t[i] > x) ++c;
  return c;
}

// The number of t(1..n) at least x.
int atleast(const double* t, int n, double x) {
  int c = 0;
  for (int i = 1; i <= n; ++i)
    if (t[i] >= x) ++c;
  return c;
}

const char* hstxt(int v) {
  return v == -1 ? "CLEARLY SIGNIFICANT SEASONALITY IN THE SERIES."
         : v == 0 ? "BORDERLINE SIGNIFICANT SEASONALITY IN THE SERIES."
                  : "NOT SIGNIFICANT SEASONALITY IN THE SERIES.";
}

const char* prtxt(int v) {
  return v == -1 ? "ESTIMATION SHOW CLEARLY SIGNIFICANT SEASONALITY "
         : v == 0 ? "ESTIMATION SHOW BORDERLINE SIGNIFICANT SEASONALITY "
                  : "ESTIMATION SHOW NOT SIGNIFICANT SEASONALITY ";
}

const char* fctxt(int v) {
  return v == -1 ? "CONTAINS CLEARLY SIGNIFICANT SEASONALITY."
         : v == 0 ? "CONTAINS BORDERLINE SIGNIFICANT SEASONALITY."
                  : "CONTAINS NOT SIGNIFICANT SEASONALITY.";
}

}  // namespace

int sigver(const double* t, int n, int mq) {
  if (n < 1) return 1;
  auto c = [&](double x) { return above(t, n, x); };
  bool clear = false, border = false;
  switch (mq) {
    case 2:
      clear = c(2.1) >= 1;
      border = c(1.9) >= 1;
      break;
    case 3:
      clear = c(2.2) >= 1 || c(2.0) >= 2;
      border = c(2.0) >= 1 || c(1.8) >= 2;
      break;
    case 4:
      clear = c(2.5) >= 1 || c(2.2) >= 2 || c(2.0) >= 3;
      border = c(2.2) >= 1 || c(1.9) >= 2;
      break;
    case 6:
      clear = c(5.0) >= 3;
      border = c(2.5) >= 1 || c(1.9) >= 2;
      break;
    case 12:
      clear = c(3.0) >= 1 || c(2.5) >= 2 || c(2.0) >= 3;
      border = c(2.5) >= 1 || c(2.0) >= 2 || c(1.85) >= 3;
      break;
    default:
      return 1;
  }
  return clear ? -1 : border ? 0 : 1;
}

void sigseas(int seasin, int lam, double zq, const double* scmp, const double* sesea, double sefin,
             int nobs, int nf, int mq, int& vhist, int& vprel, int& vfcst, int out, int unit) {
  assert(mq >= 1 && mq <= PVVLG && nf >= 2 * mq && nobs >= 3 * mq);
  const bool prt = out == 0;
  const int u = unit;
  // 1. The bounds of the two intervals, final then concurrent estimator.
  const double sc = sesea[sek(0)];
  const double hw[4] = {zq * sefin, zq * sc, 1.037 * sefin, 1.037 * sc};
  double bd[8];
  for (int i = 0; i < 4; ++i) {
    bd[2 * i] = lam == 0 ? 100.0 * std::exp(-hw[i]) : -hw[i];
    bd[2 * i + 1] = lam == 0 ? 100.0 * std::exp(hw[i]) : hw[i];
  }
  // A test that does not run leaves no verdict, so that nothing of an
  // earlier series is read as this one's.
  vhist = vprel = vfcst = NOTSET;
  auto zero = [] {
    vssum.nsigh = vssum.nsigp = vssum.nsigf = 0;
    vsfl43(0, 0, 12);
  };
  // 2. No seasonal component.
  if (seasin <= 1) {
    zero();
    return;
  }
  // 3, 4. The heading; a final error of zero.
  if (prt) wrtfmt(u, "(//,2x,'SIGNIFICANCE OF SEASONALITY',/,2x,              '---------------------------',/)");
  if (std::fabs(sefin) < 1e-8) {
    if (prt)
      wrtfmt(u, "(//,4x,'FINAL ESTIMATION ERROR VARIANCE ',                         'OF SA IS ZERO'                                          ,/,4x,'SEASONAL SIGNIFICANCE TEST SKIPPED')");
    zero();
    return;
  }
  // 5. The t-values of one year: historical (the mq periods from nf before
  // the last observation; from the first observation when the series is
  // not that long), preliminary (the last mq observations) and forecast
  // (the next mq periods).
  const int h0 = std::max(1, nobs - nf);
  std::array<double, PVVLG + 1> th{}, tp{}, tf{};
  for (int i = 0; i < mq; ++i) {
    const auto j = static_cast<std::size_t>(i + 1);
    th[j] = std::fabs(scmp[h0 + i]) / sefin;
    tp[j] = std::fabs(scmp[nobs - mq + 1 + i]) / sesea[sek(-mq + 1 + i)];
    tf[j] = std::fabs(scmp[nobs + 1 + i]) / sesea[sek(1 + i)];
  }
  // 6, 7. The verdicts, none less significant than a less accurate one's.
  vhist = sigver(th.data(), mq, mq);
  vprel = sigver(tp.data(), mq, mq);
  vfcst = sigver(tf.data(), mq, mq);
  vprel = std::min(vprel, vfcst);
  vhist = std::min(vhist, vprel);
  // 8. The explanation and the counts.
  if (prt) {
    wrtfmt(u, "(4x,a)", "Significance of seasonality is assessed using the variances of the");
    wrtfmt(u, "(4x,a)", "total estimation error, which includes the error in the preliminary estimator");
    wrtfmt(u, "(4x,a)", "(the revision error) and the error in the final estimator.");
    wrtfmt(u, "()");
    wrtfmt(u, "(4x,a)", "Because the S.E. of the seasonal component estimator varies (it reaches a minimum");
    wrtfmt(u, "(4x,a)", "for historical estimation and a maximum for the most distant forecast), the significance of seasonality");
    wrtfmt(u, "(4x,a)", "will be different for different periods.");
    wrtfmt(u, "(4x,a)", "An extreme example would be a series showing significant seasonality for historical estimates,");
    wrtfmt(u, "(4x,a)", "that is poorly captured concurrently, and useless for forecasting.");
  }
  const int h90 = atleast(th.data(), mq, 1.645), h95 = atleast(th.data(), mq, 1.96), h3 = atleast(th.data(), mq, 3.0);
  const int p90 = atleast(tp.data(), mq, 1.645), p95 = atleast(tp.data(), mq, 1.96);
  const int f90 = atleast(tf.data(), mq, 1.645), f95 = atleast(tf.data(), mq, 1.96);
  // 9. The summary.
  vssum.nsigh = h95;
  vssum.nsigp = p95;
  vssum.nsigf = f95;
  vsfl43(h95, h3, mq);
  if (!prt) return;
  // 10. The counts and the verdicts.
  wrtfmt(u, "(//,8x,'SEASONAL',22x,'NUMBER OF PERIODS IN A YEAR THAT'     ,/,8x,'COMPONENT',21x,'HAVE SIGNIFICANT SEASONALITY',/,44x,          '90%',10x,'95%')");
  wrtfmt(u, "(/,4X,'HISTORICAL ESTIMATOR',19X,I3,10X,I3)", h90, h95);
  wrtfmt(u, "(/,4X,'PRELIMINARY ESTIMATOR',18X,I3,10X,I3)", p90, p95);
  wrtfmt(u, "(4X,'FOR LAST YEAR')");
  wrtfmt(u, "(/,4X,'FORECAST FOR NEXT YEAR',17X,I3,10X,I3)", f90, f95);
  wrtfmt(u, "(//,4x,'For the present series :',/,4x,                      '------------------------',/)");
  wrtfmt(u, "(6x,a,a)", "FINAL OR HISTORICAL ESTIMATION SHOWS ", hstxt(vhist));
  wrtfmt(u, "()");
  wrtfmt(u, "(6x,a,a,a)", "CONCURRENT AND PRELIMINARY ", prtxt(vprel), "FOR RECENT PERIODS (LAST YEAR).");
  wrtfmt(u, "()");
  wrtfmt(u, "(6x,a,a)", "ONE-YEAR AHEAD FORECAST FUNCTION ", fctxt(vfcst));
  wrtfmt(u, "()");
  if (vhist != -1 && vprel == 1 && vfcst == 1) {
    wrtfmt(u, "()");
    wrtfmt(u, "(20x,a)", "\"SEASONALITY IS NOT PRESENT OR IS TOO WEAK TO BE ACCURATELY CAPTURED.");
    wrtfmt(u, "(20x,a)", "THE SERIES, POSSIBLY, SHOULD NOT BE SEASONALLY ADJUSTED.");
    wrtfmt(u, "(20x,a)", "TO OBTAIN THE TREND-CYCLE, SIMPLY LET THE SEASONAL COMPONENT BE ADDED TO");
    wrtfmt(u, "(20x,a)", "THE IRREGULAR IN THE PRESENT RUN, OR TRY A NON-SEASONAL MODEL.\"");
    wrtfmt(u, "()");
  }
  // 11. The confidence intervals.
  if (lam == 0) {
    wrtfmt(u, "(                                                         ///' CONFIDENCE INTERVAL AROUND A SEASONAL FACTOR OF 100',/      ' ---------------------------------------------------',//28x,    'FINAL ESTIMATOR',24x,'CONCURRENT ESTIMATOR'/'    90%'/           ' CONFIDENCE',12x,2g11.4,20x,2g11.4,/' INTERVAL'//'    70%'/      ' CONFIDENCE',12x,2g11.4,20x,2g11.4,/' INTERVAL'/)",
           bd[0], bd[1], bd[2], bd[3], bd[4], bd[5], bd[6], bd[7]);
  } else {
    wrtfmt(u, "(                                                         ///' CONFIDENCE INTERVAL AROUND A SEASONAL COMPONENT OF 0',/      ' ----------------------------------------------------',//20x,    'FINAL ESTIMATOR',20x,'CONCURRENT ESTIMATOR'/'    90%'/           ' CONFIDENCE',12x,2g11.4,20x,2g11.4,/' INTERVAL'//'    70%'/      ' CONFIDENCE',12x,2g11.4,20x,2g11.4,/' INTERVAL'/)",
           bd[0], bd[1], bd[2], bd[3], bd[4], bd[5], bd[6], bd[7]);
  }
}

}  // namespace hv
