// The module's report of its model: series echo, orders, parameter
// estimates, roots, the spectral-peak note and the model selected for the
// decomposition.
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "platform/fmtio.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnmrp.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"
#include "vorne/sxrpt.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// Strips trailing blanks and NULs, since either can pad a fixed-width name. The result is a view
// into the caller's characters, so that storage must outlive it. An input of padding alone gives
// an empty view.
std::string_view trimr(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// A peak in a two-character code: the AR verdict "A" or the Tukey "T".
bool ispeak(const std::string& c) {
  // The position matters: " T" is a peak and "TA" is not. The size tests keep an empty or
  // one-character code from being read past its end.
  return (c.size() >= 1 && c[0] == 'A') || (c.size() >= 2 && c[1] == 'T');
}

// Rows of 12 of a and b: the first with tmpl1, the second with tmpl2 (b
// null: the one value sb repeated).
void rows12(int unit, int n, const double* a, const double* b, double sb, bool pacf) {
  // Rounds up to whole rows, and each row reads 12 values whatever n is. With n = 13 there are two
  // rows and elements 1 to 24 are read, so a and b must be filled that far. With n = 0 nothing is
  // printed.
  const int nr = (n + 11) / 12;
  for (int r = 0; r < nr; ++r) {
    // The arrays are 1-based: row 0 starts at a[1] and row 1 at a[13]. Element 0 is not printed.
    const double* x = a + 12 * r + 1;
    if (pacf)
      wrtfmt(unit, "(/,'   ',12(2x,f7.4))", x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8],
             x[9], x[10], x[11]);
    else
      wrtfmt(unit, "(/,'   ',12f9.4)", x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8],
             x[9], x[10], x[11]);
    if (b) {
      const double* s = b + 12 * r + 1;
      wrtfmt(unit, "(' SE',12f9.4)", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
             s[10], s[11]);
    } else {
      wrtfmt(unit, "(' SE',12(2x,f7.4))", sb, sb, sb, sb, sb, sb, sb, sb, sb, sb, sb, sb);
    }
  }
}

// One coefficient line of up to three values after 11 blanks and lead
// (gap: an empty line and one more blank first), printed with their sign
// changed (sign -1) or as stored (sign 1).
void coefs(int unit, bool gap, std::string_view lead, int k, const double* c, double sign) {
  // Holds three values at most, so the caller must keep k within 0 to 3.
  std::array<double, 3> v{};
  // c[0] is skipped. With sign -1 a stored 0.5 prints as -0.5.
  for (int j = 1; j <= k; ++j) v[static_cast<std::size_t>(j - 1)] = sign * c[j];
  FmtItems<2> it;
  it.text(lead);
  it.reals(v.data(), k);
  if (gap)
    wrtitm(unit, "(/,' ',11x,a,3f10.4)", it);
  else
    wrtitm(unit, "(11x,a,3f10.4)", it);
}

// The standard errors c(1..k) below their coefficients.
void ses(int unit, std::string_view lead, int k, const double* c) {
  FmtItems<2> it;
  it.text(lead);
  it.reals(c + 1, k);
  wrtitm(unit, "(' ',11x,a,3(3x,f7.4))", it);
}

}  // namespace

// Order matters here: the series echo comes first because it has work to do even when nothing is
// printed. The orders, the mean, the parameters, the roots and the spectral note then follow, all
// of them only when noprint is 0.
void prpest(const Vpest& m) {
  const int u = vrnstr.prtunt;
  // Called before the noprint test because prsrsd also hands the differenced series to putres,
  // which a silent run still needs.
  if (m.rmode != 1) prsrsd(m);
  if (m.noprint != 0) return;
  prmord(u, m.rmode, m.p, m.d, m.q, m.bp, m.bd, m.bq, m.mq, m.changed);
  // With init = 2 the mean is left out here because prtpar or prarpm prints it, so it appears
  // once.
  if (m.rmode != 1 && m.init != 2) {
    wrtfmt(u, "(///,12x,'PARAMETER ESTIMATES',/)");
    prmean(u, m.mfix, m.mean, m.semean);
  }
  // With approx set, only the AR side is reported: no MA coefficients, no standard errors for the
  // coefficients and no roots.
  if (m.approx != 0) {
    prarpm(u, m.init, m.p, m.bp, m.mean, m.phi, m.bphi);
  } else {
    prtpar(u, m.init, m.p, m.bp, m.q, m.bq, m.mean, m.phi, m.th, m.bphi, m.bth, m.sephi, m.sebphi,
           m.seth, m.sebth);
    // A polynomial of degree 1 has a single root that can be read off its coefficient, so the
    // table starts at order 2.
    if (m.q > 1) {
      wrtfmt(u, "(///,27x,'ROOTS OF ',A,' POLYNOMIAL')", "MA(Q)");
      prroot(u, m.q, m.mare, m.maim, m.mamod, m.maarg, m.maper);
    }
    if (m.p > 1) {
      wrtfmt(u, "(///,27x,'ROOTS OF ',A,' POLYNOMIAL')", "AR(P)");
      prroot(u, m.p, m.arre, m.arim, m.armod, m.ararg, m.arper);
    }
  }
  // prpkms divides by mq to label the frequencies, and the note is made for quarterly and monthly
  // periods only.
  if (m.rmode != 1 && (m.mq == 4 || m.mq == 12)) prpkms(u, m.codes, "Linealized Series", m.mq);
}

// Echoes the transformed, differenced and centered series and then the moments of the stationary
// series. For the differenced tables it temporarily changes the series description in vrnstr,
// which must be back to its entry values on every way out.
void prsrsd(const Vpest& m) {
  const bool prt = m.noprint == 0;
  // The lines below that are not guarded by prt go to unit 0 when printing is off.
  const int u = prt ? vrnstr.prtunt : 0;
  if (m.lam != 1 && m.rmode == 0 && prt) {
    wrtfmt(u, "(/,' TRANSFORMED SERIES')");
    prytbl(m.trns);
  }
  wrtfmt(u, "(/,' NONSEASONAL DIFFERENCING     D=',i2,/,'    SEASONAL DIFFERENCING    BD=',i2)",
         m.d, m.bd);
  const int nd = m.d + m.bd;
  const int snz = vrnstr.nz, syr = vrnstr.nyer, spr = vrnstr.nper;
  // Seasonal differencing alone does not count unless the mean is also corrected: d = 0, bd = 1,
  // imean = 0 leaves moved false, so w is neither tabulated nor passed to putres.
  const bool moved = nd != 0 && (m.d != 0 || m.imean != 0);
  if (moved) {
    // The differenced series starts d + bd mq observations later.
    int per = spr + m.d + m.bd * m.mq, yr = syr;
    // Carries whole years out of the period. With mq = 12, a start in period 3 and d = bd = 1, per
    // is 3 + 1 + 12 = 16, which becomes period 4 of the next year.
    while (per > m.mq) {
      per -= m.mq;
      ++yr;
    }
    // prytbl is given only the values, so length and start date reach it through vrnstr. The
    // changed description stays in force for the centered table too.
    vrnstr.nz = m.nw;
    vrnstr.nyer = yr;
    vrnstr.nper = per;
    if (prt) {
      wrtfmt(u, "(//,' DIFFERENCED SERIES')");
      prytbl(m.w);
    }
    // Outside the prt test, so the host receives the differenced series in silent runs as well.
    putres(m.w, 1, m.nw, 0, 0, 3001);
  }
  if (m.imean != 0) {
    wrtfmt(u, "(/,' SERIES HAS BEEN MEAN CORRECTED')");
    if (nd != 0) {
      if (m.lam == 1)
        wrtfmt(u, "(/,' DIFFERENCED AND CENTERED SERIES')");
      else
        wrtfmt(u, "(/,' DIFFERENCED AND CENTERED TRANSFORMED SERIES')");
      if (prt) prytbl(m.wc);
    }
  }
  // Must come before the early return below, or a silent run would leave vrnstr describing the
  // differenced series.
  if (moved) {
    vrnstr.nz = snz;
    vrnstr.nyer = syr;
    vrnstr.nper = spr;
  }
  if (!prt) return;
  wrtfmt(u, "(/,1x,'MEAN OF DIFFERENCED SERIES=',d12.4)", m.wmean);
  if (m.imean == 0) wrtfmt(u, "(/,' MEAN SET EQUAL TO ZERO')");
  wrtfmt(u, "(//,'  VARIANCE OF Z SERIES = ',d14.4)", m.zvar);
  if (nd != 0) wrtfmt(u, "(/,' VARIANCE OF DIFFERENCED SERIES = ',d14.4)", m.wvar);
  wrtfmt(u, "(///,' AUTOCORRELATIONS OF STATIONARY SERIES',/,1x,37('-'))");
  prracf(u, m.qlb, m.qdf, m.acf, m.acfse, m.nlag);
  prpacf(u, m.nlag, m.pacf, m.pacfse);
}

void prracf(int unit, double q, int df, const double* acf, const double* se, int n) {
  rows12(unit, n, acf, se, 0.0, false);
  // A Q value of 0 or less suppresses the sentence; the autocorrelations above it are printed
  // regardless.
  if (q > 0)
    wrtfmt(unit,
           "(//,' THE LJUNG-BOX Q VALUE IS ',f10.2,' AND IF RESIDUALS ',"
           "'ARE RANDOM IT SHOULD BE DISTRIBUTED AS CHI-SQUARE (',i2,')')",
           q, df);
}

void prpacf(int unit, int n, const double* pacf, double se) {
  wrtfmt(unit, "(///,' PARTIAL AUTOCORRELATIONS',/,1x,24('-'))");
  // One standard error serves all lags, so no array is passed and rows12 repeats se.
  rows12(unit, n, pacf, nullptr, se, true);
}

void prmord(int unit, int rmode, int p, int d, int q, int bp, int bd, int bq, int mq,
            int changed) {
  // An rmode other than 0 or 1 prints no nonseasonal orders, but the seasonal and periodicity
  // lines still follow.
  if (rmode == 0)
    wrtfmt(unit, "(/////,' MODEL FITTED',//,'      NONSEASONAL     P=',i2,'     D=',i2,'     Q=',i2)",
           p, d, q);
  else if (rmode == 1)
    wrtfmt(unit, "(/////,' MODEL',//,'      NONSEASONAL     P=',i2,'     D=',i2,'     Q=',i2)", p,
           d, q);
  if (bp + bd + bq != 0)
    wrtfmt(unit, "('         SEASONAL    BP=',i2,'    BD=',i2,'    BQ=',i2)", bp, bd, bq);
  wrtfmt(unit, "('      PERIODICITY    MQ=',i3)", mq);
  if (changed == 1) {
    // More than a printed note: prmsel reads this flag to choose its heading, so it has to run
    // after this call to see the change.
    vssum.mdlchg = 'Y';
    wrtfmt(unit, "(//,8x,'ARIMA MODEL FROM regARIMA HAS BEEN',/,5x,"
                 "'MODIFIED TO SATISFY VORNE CONSTRAINTS',/)");
  }
}

void prmean(int unit, int mfix, double mean, double se) {
  // A fixed mean has no estimation error, so stars stand in its place and se is ignored.
  if (mfix < 1)
    wrtfmt(unit, "(/,' ',9x,'MEAN     =',g16.6,/,/,' ',9x,'SE       =',g16.6,/,/)", mean, se);
  else
    wrtfmt(unit, "(/,' ',9x,'MEAN     =',g16.6,/,/,' ',9x,'SE       = *******',/,/)", mean);
}

void prtpar(int unit, int init, int p, int bp, int q, int bq, double mean, const Vcoef& phi,
            const Vcoef& th, const Vcoef& bphi, const Vcoef& bth, const Vcoef& sephi,
            const Vcoef& sebphi, const Vcoef& seth, const Vcoef& sebth) {
  // init = 2 means the parameters were given rather than estimated, so stars replace the standard
  // errors throughout.
  const bool fix = init == 2;
  if (fix) prmean(unit, 1, mean, 0.0);
  wrtfmt(unit, "(//17x,'ARIMA PARAMETERS ',/)");
  if (p >= 1) {
    if (fix) {
      // Given parameters are printed only up to order 3, and a higher order prints none. Estimated
      // ones are cut to the first three instead.
      if (p <= 3) {
        coefs(unit, false, "PHI   =", p, phi.data(), -1.0);
        if (p == 1) wrtfmt(unit, "(11x,'SE    =',4x,'*****',6x)");
        if (p == 2) wrtfmt(unit, "(11x,'SE    =',4x,2('*****',6x))");
        if (p == 3) wrtfmt(unit, "(11x,'SE    =',4x,3('*****',6x))");
      }
    } else {
      coefs(unit, true, "PHI   =", std::min(p, 3), phi.data(), -1.0);
      ses(unit, "SE     =", std::min(p, 3), sephi.data());
    }
  }
  if (bp != 0) {
    if (fix) {
      // Only the first seasonal coefficient is printed, whatever bp is.
      wrtfmt(unit, "(11x,'BPHI  =',f10.4)", -bphi[1]);
      wrtfmt(unit, "(11x,'SE    =',4x,'*****')");
    } else {
      wrtfmt(unit, "(/,' ',11x,'BPHI   =',f10.4,/,' ',11x,'SE     =',3x,f7.4)", -bphi[1], sebphi[1]);
    }
  }
  if (q >= 1) {
    if (fix) {
      if (q <= 3) {
        coefs(unit, false, "TH    =", q, th.data(), -1.0);
        if (q == 1) wrtfmt(unit, "(11x,'SE    =',4x,'*****')");
        if (q == 2) wrtfmt(unit, "(11x,'SE     =',4x,2('*****',6x))");
        if (q == 3) wrtfmt(unit, "(11x,'SE    =',4x,3('*****',6x))");
      }
    } else {
      coefs(unit, true, "TH    =", std::min(q, 3), th.data(), -1.0);
      ses(unit, "SE    =", std::min(q, 3), seth.data());
    }
  }
  if (bq != 0) {
    if (fix) {
      wrtfmt(unit, "(11x,'BTH   =',f10.4)", -bth[1]);
      wrtfmt(unit, "(11x,'SE    =',4x,'*****')");
    } else {
      wrtfmt(unit, "(/,' ',11x,'BTHETA  = ',f10.4,/,' ',11x,'SE     = ',3x,f7.4)", -bth[1],
             sebth[1]);
    }
  }
}

void prarpm(int unit, int init, int p, int bp, double mean, const Vcoef& phi, const Vcoef& bphi) {
  if (init == 2) wrtfmt(unit, "(/,10x,'MEAN     =',g16.6,/)", mean);
  // Returns before the heading, so a model without AR terms leaves no empty section.
  if (p < 1 && bp < 1) return;
  wrtfmt(unit, "(//,17x,'AR PARAMETERS ',/)");
  if (p >= 1 && p <= 3) coefs(unit, false, "PHI   =", p, phi.data(), -1.0);
  if (bp != 0) wrtfmt(unit, "(11x,'BPHI  =',f10.4,/)", -bphi[1]);
}

// codes needs at least eight entries: 1 to 6 are the seasonal frequencies, 7 is the trading-day
// one, and entry 0 is not read.
void prpkms(int unit, const std::string* codes, std::string_view name, int mq) {
  assert(codes != nullptr && mq >= 1);
  const std::string_view nm = trimr(name);
  if (ispeak(codes[7]))
    wrtfmt(unit, "(4x,'Detected a Spectral peak in ',A,' for the TD frequency ')", nm);
  std::string list;
  int npk = 0;
  for (int i = 1; i <= 6; ++i) {
    if (!ispeak(codes[i])) continue;
    ++npk;
    std::string e(" ");
    // Expresses the frequency in units of PI/6. For mq = 12 the index itself results; for mq = 4,
    // i = 1 gives 3 and i = 2 gives 6.
    e += fmtstr("(i1)", 12 * i / mq);
    e += "PI/6";
    // An entry such as " 3PI/6" takes 6 characters, so all six need 36 and fit in the 40.
    if (list.size() + e.size() <= 40) list += e;
  }
  // Padding to a fixed width also makes the substr(0, 6) below pick exactly the one entry found.
  list.resize(40, ' ');
  if (npk == 1)
    wrtfmt(unit, "(/,4x,'There is a Spectral peak in ',a,' for the Seasonal frequency : ',a)", nm,
           std::string_view(list).substr(0, 6));
  else if (npk > 1)
    wrtfmt(unit, "(/,4x,'There is a Spectral peak in ',a,' for the Seasonal frequencies : ',a)",
           nm, list);
}

void prmsel(int unit, int show, int p, int d, int q, int bp, int bd, int bq, const double* ma,
            const double* sma, int ism, const double* ar, const double* sar, int isar, int nomean,
            int byrega) {
  if (show != 1) return;
  // A modified model takes precedence over byrega, because the orders are then no longer the ones
  // regARIMA selected.
  if (vssum.mdlchg == 'Y' || vssum.mdlchg == 'y')
    wrtfmt(unit, "(//,' FIRST MODEL THAT ENTERS ','THE DECOMPOSITION: ','(',i1,',',i1,',',i1,')(',"
                 "i1,',',i1,',',i1,')')",
           p, d, q, bp, bd, bq);
  else if (byrega != 0)
    wrtfmt(unit, "(//,' ARIMA MODEL SELECTED BY regARIMA: ','(',i1,',',i1,',',i1,')(',i1,',',"
                 "i1,',',i1,')')",
           p, d, q, bp, bd, bq);
  else
    wrtfmt(unit, "(//,' ARIMA MODEL SELECTED: ','(',i1,',',i1,',',i1,')(',i1,',',i1,',',i1,')')",
           p, d, q, bp, bd, bq);
  wrtlst(unit, nomean == 0 ? "with mean" : "without mean");
  wrtfmt(unit, "(/,' ARMA Parameters')");
  // coefs starts at c[1], so passing ar + 1 makes ar[2] the first value printed. The sign is 1
  // here, unlike in prtpar, so values appear as stored.
  if (p >= 1 && p <= 3) coefs(unit, false, "PHI    =", p, ar + 1, 1.0);
  // The caller supplies the position of the seasonal coefficient in the array; it is printed only
  // when bp is exactly 1.
  if (bp == 1) wrtfmt(unit, "(11x,'BPHI  =',f10.4,/)", sar[isar]);
  if (q >= 1 && q <= 3) coefs(unit, false, "THETA  =", q, ma + 1, 1.0);
  if (bq == 1) wrtfmt(unit, "(11x,'BTHETA= ',f10.4,/)", sma[ism]);
}

}  // namespace hv
