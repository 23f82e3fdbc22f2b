// The module's tests on the extended residuals: the residual series, the
// large studentized residuals with their dates, the test statistics and
// their verdicts, the runs test, the residual peak note and the backward
// residuals; the main statistics go to the host.
#include <array>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnmrp.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// Chi-square quantiles by degrees of freedom 1..11, held in single
// precision as the report prints them.
constexpr std::array<float, 12> CHI99 = {0.0f,     6.6349f,  9.2103f,  11.3449f, 13.2767f, 15.0863f,
                                         16.8119f, 18.4753f, 20.0902f, 21.6660f, 23.2093f, 24.7250f};
// Slot 0 of both tables is a filler, so the degrees of freedom index them directly: quarterly data
// has 3 and reads 11.3449 and 7.8147.
constexpr std::array<float, 12> CHI95 = {0.0f,     3.8415f,  5.9915f,  7.8147f,  9.4877f, 11.0705f,
                                         12.5916f, 14.0671f, 15.5073f, 16.9190f, 18.3070f, 19.6751f};

constexpr double STDLIM = 3.0;  // studentized residuals beyond it are listed

// A verdict in its text of 180 characters, blank-padded.
std::string verdict(const char* v) {
  std::string t(v);
  t.resize(180, ' ');
  return t;
}

// Stores one value as the range 1..1 with base 1, so putres reads it at x[0].
void single(double v, int code) { putres(&v, 1, 1, 1, 0, code); }

}  // namespace

// Everything that needs the printer depends on r.out == 0. With any other value the routine still
// dates the residuals and may still store the statistics, but it leaves before tskew and tkurt are
// set.
void prxrsd(Vxrsd& r) {
  const bool prt = r.out == 0;
  const int u = prt ? vrnstr.prtunt : 0;
  const int snz = vrnstr.nz, syr = vrnstr.nyer, spr = vrnstr.nper;
  vrnstr.nz = r.n;
  vrnstr.nyer = r.syear;
  vrnstr.nper = r.sper;
  if (prt) {
    wrtfmt(u, "(/,' '//' EXTENDED RESIDUALS')");
    prytbl(r.e);
  }
  // The three globals go back before the loop below, because it dates each residual from the start
  // of the series itself and not from r.syear and r.sper.
  vrnstr.nz = snz;
  vrnstr.nyer = syr;
  vrnstr.nper = spr;

  for (int i = 1; i <= r.n; ++i) {
    const double v = r.e[i] / r.sigma;
    const int t = i + r.o1 - r.o2 + r.o3 + r.o4 * r.mq;
    // Counts periods from the start of year nyer. With mq = 12, nper = 3 and t = 10, w is 12; the
    // remainder 0 stands for period 12 of the year before the quotient's, so the date is period 12
    // of nyer.
    const int w = t + vrnstr.nper - 1;
    int per = w % r.mq, yr = vrnstr.nyer + w / r.mq;
    if (per == 0) {
      per = r.mq;
      --yr;
    }
    // Overwritten on each pass, so after the loop these hold the position and date of the last
    // residual; with n = 0 they keep their old values.
    r.lastt = t;
    r.lastper = per;
    r.lastyr = yr;
    if (prt && std::fabs(v) > STDLIM)
      wrtfmt(u, "(/,' STUDENTIZED EXTENDED RESIDUAL OF',f8.4,'  AT T=',i3,4x,'(',i2,' ',i4,')')", v,
             t, per, yr);
  }

  // The test reads the global unit and not u, since u is 0 when nothing is printed and the
  // statistics may still be due for the host.
  if (vrnstr.prtunt == r.unit2) {
    single(r.skew, 1045);
    single(r.seskew, 1046);
    single(r.kurt, 1042);
    single(r.sekurt, 1043);
    single(r.norm, 1044);
    single(r.sigma, 1047);
    single(r.dw, 1048);
    if (r.mq > 1) single(r.seasnp, 1049);
  }
  if (!prt) return;

  r.tskew = r.skew / r.seskew;
  // Kurtosis is measured from 3, its value under normality: 4.5 with a standard error of 0.4 gives
  // 3.75, which the test below reports as excess.
  r.tkurt = (r.kurt - 3.0) / r.sekurt;
  wrtfmt(u, "(///,' TEST-STATISTICS ON EXTENDED RESIDUALS',/,1x,37('-'),////,"
            "'           MEAN=',d12.4)",
         r.mean);
  wrtfmt(u, "('        ST.DEV.=',d12.4,/,'        OF MEAN')", r.sdmean);
  wrtfmt(u, "('        T-VALUE=',f8.4)", r.tmean);
  wrtfmt(u, "(/,' NORMALITY TEST=',g14.4,4x,'( CHI-SQUARE(2) )')", r.norm);
  wrtfmt(u, "('       SKEWNESS=',f8.4,10x,'( SE =',f8.4,' )')", r.skew, r.seskew);
  wrtfmt(u, "('       KURTOSIS=',f8.4,10x,'( SE =',f8.4,' )')", r.kurt, r.sekurt);
  wrtfmt(u, "(/,' SUM OF SQUARES=',d12.4)", r.ssq);
  wrtfmt(u, "(/,'  DURBIN-WATSON=',f8.4)", r.dw);
  wrtfmt(u, "(/,' STANDARD DEVI.=',d12.4,/,' OF RESID.')", r.sigma);
  wrtfmt(u, "('       VARIANCE=',d12.4,/,'       OF RESID.')", r.var);

  if (r.mq > 1) {
    const int df = r.mq - 1;
    wrtfmt(u, "(//,2x,'NON-PARAMETRIC TEST FOR RESIDUAL ','SEASONALITY (FRIEDMAN) SEAS_NP = ',f9.2,"
              "/,2x,' ASYMP. DISTRIBUTED AS CHI-SQUARE(',i2,')')",
           r.seasnp, df);
    // The tables end at 11 degrees of freedom, which is monthly data; a longer period prints the
    // statistic without critical values.
    if (df <= 11) {
      wrtfmt(u, "('Critical value 99%: ',f9.2)", static_cast<double>(CHI99[static_cast<std::size_t>(df)]));
      wrtfmt(u, "('Critical value 95%: ',f9.2)", static_cast<double>(CHI95[static_cast<std::size_t>(df)]));
    }
  }

  wrtfmt(u, "(///,' AUTOCORRELATIONS OF EXTENDED RESIDUALS',/,1x,38('-'))");
  if (r.acfskip == 0) prracf(u, r.qr, r.dfr, r.acfr, r.sear, r.nlag);
  // A chi-square variable with dfr degrees of freedom has mean dfr and variance 2 dfr, so sr is
  // its standard deviation. With dfr = 22 the verdict is MODERATE above about 41.9 and LARGE above
  // about 61.8.
  const double sr = std::sqrt(2.0 * r.dfr);
  if (r.qr > r.dfr + 6.0 * sr)
    wrtfmt(u, "(6x,'EVIDENCE OF EXTENDED RESIDUALS CORRELATION :',2x,a)", "LARGE");
  else if (r.qr > r.dfr + 3.0 * sr)
    wrtfmt(u, "(6x,'EVIDENCE OF EXTENDED RESIDUALS CORRELATION :',2x,a)", "MODERATE");

  if (r.norm > 9.0) wrtfmt(u, "(6X,'EVIDENCE OF NON-NORMALITY')");
  if (r.tskew > 3.0) wrtfmt(u, "(6X,'EVIDENCE OF ASYMETRY POSITIVE')");
  if (r.tskew < -3.0) wrtfmt(u, "(6X,'EVIDENCE OF ASYMETRY NEGATIVE')");
  if (r.tkurt > 3.0) wrtfmt(u, "(6X,'EVIDENCE OF EXCESS KURTOSIS')");

  wrtfmt(u, "(/,' APPROXIMATE TEST OF RUNS ON EXTENDED RESIDUALS',/,1x,46('-'))");
  wrtfmt(u, "(/,'  NUM.DATA=',i4,/'   NUM.(+)=',i4,/'   NUM.(-)=',i4)", r.n, r.npos, r.nneg);
  wrtfmt(u, "('   T-VALUE=',g16.3)", r.trun);
  if (r.mq == 4 || r.mq == 12) prpkms(u, r.codes, "Residuals", r.mq);

  wrtfmt(u, "(///,' AUTOCORRELATIONS OF SQUARED EXTENDED RESIDUALS',/,1x,45('-'))");
  prracf(u, r.qs, r.dfs, r.acfs, r.seas, r.nlag);
  const double ss = std::sqrt(2.0 * r.dfs), lim = r.dfs + 6.0 * ss;
  const char* nl = nullptr;
  // The verdict is graded only when the squares show clearly more correlation than the residuals
  // themselves. With dfs = 24 the bounds are about 44.8 and 65.6: qs = 50 against qr = 30 gives
  // MODERATE, but against qr = 49 it prints nothing.
  if (r.qs > r.qr + 2.0) {
    if (r.qs > lim)
      nl = "LARGE";
    else if (r.qs > r.dfs + 3.0 * ss && r.qs < lim)
      nl = "MODERATE";
  } else if (r.qs > lim) {
    nl = "YES";
  }
  if (nl) wrtfmt(u, "(6x,'EVIDENCE OF NON-LINEARITY :',2x,a)", verdict(nl));
  const char* sn = nullptr;
  // The same scheme as above with fixed bounds: graded from 7.5 and 9.5 when the squares exceed
  // the residuals' statistic, otherwise a plain YES beyond 9.5.
  if (r.ss2 > r.ss1) {
    if (r.ss2 >= 9.5)
      sn = "LARGE";
    else if (r.ss2 >= 7.5)
      sn = "MODERATE";
  } else if (r.ss2 > 9.5) {
    sn = "YES";
  }
  if (sn) wrtfmt(u, "(6x,'EVIDENCE OF SEASONAL NON-LINEARITY :',2x,a)", verdict(sn));

  if (r.bwsw != 0) {
    // Only the length is exchanged here; the start year and period stay those of the series. The
    // saved length must go back afterwards, as later code shares this global.
    vrnstr.nz = r.n;
    wrtfmt(u, "(/,' BACKWARD RESIDUALS')");
    prytbl(r.bw);
    vrnstr.nz = snz;
  }
}

}  // namespace hv
