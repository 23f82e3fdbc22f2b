/*
** The error analysis of the component estimators (sigsub.h): its records,
** their resets and sigsub's stages 1 to 9, with the call of the levels
** as stage 10.
**
** Invariants: sigsub reads the weight sequences only at positions 1 ..
** PVWRV and the series at positions from min(nobs - max(2 mq, 8), nobs -
** 3 mq + 1, 1) to nobs + nf (12 for 3 mq with mq 1); every variance it
** forms is a sum of squares added to the non-negative variances given, or
** is cut at 0.
*/
#include "vorne/sigsub.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/messages.h"
#include "platform/fmtio.h"
#include "vorne/fsdmat.h"
#include "vorne/vrnhost.h"
#include "vorne/vssum.h"
#include "vorne/wkest.h"

namespace hv {

Sestor sestor;
Sgsrec sgsrec;

void sesrst() { sestor = Sestor{}; }

void sgsrst() { sgsrec = Sgsrec{}; }

namespace {

double sq(double x) { return x * x; }

double wat(const Wrvec& w, int j) { return w[static_cast<std::size_t>(j)]; }

// Stage 1: the total error of the concurrent estimator from its final
// error f and its revision error r (0 the variance, 1..mq the
// autocorrelations).
void toterr(const double* f, const Errvec& r, int mq, Errvec& t) {
  t.fill(0.0);
  t[0] = f[0] + r[0];
  for (int j = 1; j <= mq; ++j) {
    const auto i = static_cast<std::size_t>(j);
    t[i] = f[0] * f[j] + r[0] * r[i];
    if (t[0] > 1e-13) t[i] /= t[0];
  }
}

// Stage 3: the autocorrelation tables of the final, revision and total
// errors.
void prtacf(const Sgsin& a, const Sgsrec& g) {
  const int u = a.unit, mq = a.mq;
  wrtfmt(u, "(                                                          //,' ',25x,'FINAL ESTIMATION ERROR',21x,'REVISION IN',            ' CONCURRENT ESTIMATOR'//' ACF (LAG)',12x,' TREND-CYCLE  ',5x,    'SA SERIES',14x,' TREND-CYCLE  ',4x,'SA SERIES'/)");
  for (int j = 1; j <= mq; ++j) {
    const auto i = static_cast<std::size_t>(j);
    wrtfmt(u, "(1x,i7,2x,12x,f8.3,10x,f8.3,17x,f8.3,8x,f8.3)", j, a.vftc[j], a.vfsa[j], g.vrtc[i], g.vrsa[i]);
  }
  wrtfmt(u, "(/,' ','VAR.(*)',2x,12x,f8.3,10x,f8.3,17x,f8.3,8x,f8.3)", a.vftc[0], a.vfsa[0], g.vrtc[0], g.vrsa[0]);
  wrtfmt(u, "(                                                          ////6x,'TOTAL ESTIMATION ERROR (CONCURRENT ESTIMATOR)',/6x,       '---------------------------------------------',//8x,'ACF (LAG)'  ,5x,' TREND-CYCLE  ',4x,'SA SERIES'/)");
  for (int j = 1; j <= mq; ++j) {
    const auto i = static_cast<std::size_t>(j);
    wrtfmt(u, "(2x,i10,11x,f8.3,8x,f8.3)", j, g.vttc[i], g.vtsa[i]);
  }
  wrtfmt(u, "(/,' ',6x,'VAR.(*)',9x,f8.3,8x,f8.3)", g.vttc[0], g.vtsa[0]);
  wrtfmt(u, "(//,' ',' (*) IN UNITS OF VAR(A)')");
}

// Stage 3 with the finite-sample diagnostics: their error variances of
// the concurrent estimators (fsdrev: 35 and 34 the final errors, 38 and 37
// the revisions, 2 and 1 the totals, trend-cycle and SA series).
void prtfsv(int u) {
  const Fsdrev& r = fsdrev;
  wrtfmt(u, "(                                                          //,30x,'ESTIMATION ERROR VARIANCE'/,30x,'  (In units of Var(a))'  ,//34x,'TREND-CYCLE',2x,'SA SERIES',//2x,'FINAL ESTIMATION'       ,15x,f6.3,10x,f6.3,/,2x,'ERROR',a,//2x,'REVISION IN CON-'         ,15x,f6.3,10x,f6.3,/,2x,'CURRENT ERROR',//2x,'TOTAL ESTIMATION'   ,15x,f6.3,10x,f6.3,/,2x,'ERROR (CONCURRENT',/,2x,'ESTIMATOR)')",
         r[35], r[34], " (SEMI-INFINITE)", r[38], r[37], r[2], r[1]);
}

// Stage 4: one more year of data removes the next mq weights counted
// back from the concurrent position.
void revyrs(const Wrvec& w, double r0, int mq, std::array<double, 5 + 1>& r) {
  r[0] = r0;
  for (int k = 0; k <= 4; ++k) {
    double s = 0.0;
    for (int j = PVNCW - (k + 1) * mq + 1; j <= PVNCW - k * mq; ++j) s += sq(wat(w, j));
    r[static_cast<std::size_t>(k + 1)] = r[static_cast<std::size_t>(k)] - s;
  }
  for (int k = 1; k <= 5; ++k)
    if (r[static_cast<std::size_t>(k)] < 1e-16) r[static_cast<std::size_t>(k)] = 0.0;
}

double conv(const std::array<double, 5 + 1>& r, int y) {
  if (!(r[0] > 1e-13)) return r[0];
  return (1.0 - sqrtnn(r[static_cast<std::size_t>(y)] / r[0])) * 100.0;
}

// Stage 6, step 1: the revision variance R(k), k = -nf..nf, of the
// weights w into row (position k at sek(k)).
void revrow(const Wrvec& w, int nf, Servec& row) {
  double s = 0.0;
  for (int j = 1; j <= PVNCW - nf; ++j) s += sq(wat(w, j));
  row[sek(-nf)] = s;
  for (int k = -nf + 1; k <= nf; ++k) {
    s += sq(wat(w, PVNCW + k));
    row[sek(k)] = s;
  }
}

// Stage 6: sestor over -nf..nf and the final standard errors.
void sestab(const Sgsin& a, Sgsrec& g) {
  Sestor& s = sestor;
  // Nothing of an earlier call survives outside -nf..nf.
  s = Sestor{};
  const int nf = a.nf;
  const double sda = a.sda;
  struct Comp {
    const Wrvec* w;
    double vf;
    Servec* se;
    Servec* sr;
  } comps[] = {
      {&g.wrtc, a.vftc[0], &s.setc, &s.srtc},
      {&g.wrsa, a.vfsa[0], &s.sesa, &s.srsa},
      // The seasonal estimator has the final error of the SA series.
      {&g.wrs, a.vfsa[0], &s.sesea, &s.srs},
      {&g.wrtr, a.vftr, &s.setr, &s.srtr},
  };
  for (const Comp& c : comps) {
    Servec& r = *c.sr;
    revrow(*c.w, nf, r);
    for (int k = -nf; k <= nf; ++k) {
      const double rk = r[sek(k)];
      (*c.se)[sek(k)] = sda * std::sqrt(c.vf + rk);
      r[sek(k)] = sda * std::sqrt(rk);
    }
  }
  s.sefx[1] = sda;
  double acc = 1.0;
  for (int h = 2; h <= nf; ++h) {
    acc += sq(wat(g.psi, PVNCW + 1 + (h - 1)));
    s.sefx[static_cast<std::size_t>(h)] = sda * std::sqrt(acc);
  }
  g.sftc = sda * std::sqrt(a.vftc[0]);
  g.sfsa = sda * std::sqrt(a.vfsa[0]);
  s.sefsa = g.sfsa;
  g.sftr = sda * std::sqrt(a.vftr);
}

// Stage 7: the recent estimates k = -N..0 with their standard errors.
void prtrec(const Sgsin& a, const Sgsrec& g) {
  const int u = a.unit, nobs = a.nobs;
  const int n = std::max(2 * a.mq, 8);
  const Sestor& s = sestor;
  if (a.lam == 0) {
    wrtfmt(u, "(                                                         //,' ',12x,'LOGS DECOMPOSITION OF THE SERIES: RECENT',            ' ESTIMATES'/' ',12x,'---------------------------------------',   '-----------'//1x,'PERIOD',5x,'SERIES  ',22x,' TREND-CYCLE',37x,  'SA SERIES',//30x,'ESTIMATE',10x,'STANDARD ERROR',20x,'ESTIMATE'  ,10x,'STANDARD ERROR'/46x,'TOTAL',6x,'   OF  REVISION',27x,       'TOTAL',6x,'   OF  REVISION'/)");
  } else {
    wrtfmt(u, "(                                                         //,' ',12x,'ADDITIVE DECOMPOSITION OF THE SERIES:',               ' RECENT ESTIMATES'/' ',12x,                                      '---------------------------------------','---------------'//1x,  'PERIOD',5x,'SERIES  ',22x,' TREND-CYCLE',37x,'SA SERIES',//30x,  'ESTIMATE',10x,'STANDARD ERROR',20x,'ESTIMATE',10x,               'STANDARD ERROR'/46x,'TOTAL',6x,'   OF  REVISION',27x,'TOTAL'     ,6x,'   OF  REVISION'/)");
  }
  for (int k = -n; k <= 0; ++k) {
    const int t = nobs + k;
    wrtfmt(u, "(                                                         2x,i4,2x,g11.4,7x,g11.4,4x,g11.4,4x,g11.4,12x,g11.4,              4x,g11.4,4x,g11.4)",
           k, a.xser[t], a.tcmp[t], s.setc[sek(k)], s.srtc[sek(k)], a.sacmp[t], s.sesa[sek(k)], s.srsa[sek(k)]);
  }
  wrtfmt(u, "(                                                         //,' STANDARD ERROR OF',23x,g11.4,42x,g11.4,/' FINAL ESTIMATOR')", g.sftc, g.sfsa);
  if (!g.trshow) {
    wrtfmt(u, "(                                                         /,/1x,'PERIOD',20x,'SEASONAL',//18x,'ESTIMATE',10x,               'STANDARD ERROR'/33x,'TOTAL',6x,'   OF  REVISION'/)");
    for (int k = -n; k <= 0; ++k) {
      const int t = nobs + k;
      wrtfmt(u, "(                                                         2x,i4,7x,g11.4,4x,g11.4,4x,g11.4,12x,g11.4,4x,g11.4,4x,g11.4)",
             k, a.scmp[t], s.sesea[sek(k)], s.srs[sek(k)]);
    }
    wrtfmt(u, "(//,' STANDARD ERROR OF',15x,g11.4,/,' FINAL ESTIMATOR')", sestor.sefsa);
  } else {
    wrtfmt(u, "(                                                         /,/1x,'PERIOD',20x,'SEASONAL',45x,'  TRANS.  ',//18x,'ESTIMATE'   ,10x,'STANDARD ERROR',20x,'ESTIMATE',10x,'STANDARD ERROR'/33x,    'TOTAL',6x,'   OF  REVISION',27x,'TOTAL',6x,'   OF  REVISION'/)");
    for (int k = -n; k <= 0; ++k) {
      const int t = nobs + k;
      wrtfmt(u, "(                                                         2x,i4,7x,g11.4,4x,g11.4,4x,g11.4,12x,g11.4,4x,g11.4,4x,g11.4)",
             k, a.scmp[t], s.sesea[sek(k)], s.srs[sek(k)], a.trcmp[t], s.setr[sek(k)], s.srtr[sek(k)]);
    }
    wrtfmt(u, "(                                                          //,' STANDARD ERROR OF',10x,g11.4,42x,g11.4,/,                       ' FINAL ESTIMATOR')", sestor.sefsa, g.sftr);
  }
  if (a.lam == 0) {
    wrtfmt(u, "(                                                         //,' ',12x,'FORECAST OF THE STOCHASTIC SERIES ',                  'AND COMPONENTS (LOGS)'/,' ',12x,                                 '----------------------------------','---------------------'/     /1x,'PERIOD',5x,'SERIES  ',32x,' TREND-CYCLE',37x,'SA SERIES',//  10x,'FORECAST',8x,'S.E.',10x,'FORECAST',10x,'STANDARD ERROR'      ,20x,'FORECAST',10x,'STANDARD ERROR'/56x,'TOTAL',6x,              '   OF  REVISION',27x,'TOTAL',6x,'   OF  REVISION'/)");
  } else {
    wrtfmt(u, "(                                                         //,' ',12x,'FORECAST OF THE STOCHASTIC SERIES ','AND COMPONENTS'  /,' ',12x,'----------------------------------','--------------'/  /1x,'PERIOD',5x,'SERIES  ',32x,' TREND-CYCLE',37x,'SA SERIES',//  10x,'FORECAST',8x,'S.E.',10x,'FORECAST',10x,'STANDARD ERROR'      ,20x,'FORECAST',10x,'STANDARD ERROR'/56x,'TOTAL',6x,              '   OF  REVISION',27x,'TOTAL',6x,'   OF  REVISION'/)");
  }
}

// Stage 7: the forecasts of the series and the components, their hand-over
// and, when printing, their tables.
void fcstag(const Sgsin& a, const Sgsrec& g, bool prt) {
  const int nobs = a.nobs, nf = a.nf, u = a.unit;
  const int f1 = nobs + 1, fl = nobs + nf;
  for (int t = f1; t <= fl; ++t) {
    if (a.seasin == 1)
      a.sacmp[t] = a.tdstoc != 0 ? a.xser[t] - a.trcmp[t] : a.xser[t];
    else if (a.trnum == 1)
      a.sacmp[t] = a.tcmp[t];
  }
  Sestor& s = sestor;
  putres(a.xser, f1, fl, 0, 0, 1133);
  putres(s.sefx.data() + 1, 1, nf, 1, 0, 1134);
  putres(s.sesa.data(), 1, nf, -PVFH, 0, 1139);
  putres(s.srsa.data(), 1, nf, -PVFH, 0, 1140);
  putres(a.scmp, f1, fl, 0, 0, 1141);
  putres(s.sesea.data(), 1, nf, -PVFH, 0, 1142);
  putres(s.srs.data(), 1, nf, -PVFH, 0, 1143);
  if (g.trest) {
    putres(a.trcmp, f1, fl, 0, 0, 1170);
    putres(s.setr.data(), 1, nf, -PVFH, 0, 1171);
    putres(s.srtr.data(), 1, nf, -PVFH, 0, 1172);
  }
  putres(a.tcmp, f1, fl, 0, 0, 1135);
  putres(s.setc.data(), 1, nf, -PVFH, 0, 1136);
  putres(s.srtc.data(), 1, nf, -PVFH, 0, 1137);
  if (!prt) return;
  for (int h = 1; h <= nf; ++h) {
    const int t = nobs + h;
    wrtfmt(u, "(                                                          2x,i4,2x,g11.4,2x,g11.4,4x,g11.4,4x,g11.4,4x,g11.4,               12x,g11.4,4x,g11.4,4x,g11.4)",
           h, a.xser[t], s.sefx[static_cast<std::size_t>(h)], a.tcmp[t], s.setc[sek(h)], s.srtc[sek(h)], a.sacmp[t],
           s.sesa[sek(h)], s.srsa[sek(h)]);
  }
  if (!g.trshow) {
    wrtfmt(u, "(                                                         //,' ',/1x,'PERIOD',20x,' SEASONAL',//18x,'FORECAST',10x,         'STANDARD ERROR',/33x,'TOTAL',6x,'   OF  REVISION'/)");
    for (int h = 1; h <= nf; ++h)
      wrtfmt(u, "(2x,i4,7x,g11.4,4x,g11.4,4x,g11.4)", h, a.scmp[nobs + h], s.sesea[sek(h)], s.srs[sek(h)]);
  } else {
    wrtfmt(u, "(                                                         //,' ',/1x,'PERIOD',20x,' SEASONAL',45x,'TRANS.',//18x,           'FORECAST',10x,'STANDARD ERROR',20x,'FORECAST',10x,               'STANDARD ERROR'/33x,'TOTAL',6x,'   OF  REVISION',27x,'TOTAL'     ,6x,'   OF  REVISION'/)");
    for (int h = 1; h <= nf; ++h) {
      const int t = nobs + h;
      wrtfmt(u, "(                                                          2x,i4,7x,g11.4,4x,g11.4,4x,g11.4,12x,g11.4,4x,g11.4,4x,g11.4)",
             h, a.scmp[t], s.sesea[sek(h)], s.srs[sek(h)], a.trcmp[t], s.setr[sek(h)], s.srtr[sek(h)]);
    }
  }
}

// Stage 9: the means of the whole sample and of its last years.
void prmean(const Sgsin& a) {
  const int nobs = a.nobs;
  const int nr = a.mq == 1 ? 12 : 3 * a.mq;
  auto mean = [&](const double* x, int from) {
    double s = 0.0;
    for (int t = from; t <= nobs; ++t) s += x[t];
    return s / static_cast<double>(nobs - from + 1);
  };
  const double* xs[] = {a.xser, a.tcmp, a.sacmp, a.scmp};
  double m[8];
  for (int i = 0; i < 4; ++i) {
    m[2 * i] = mean(xs[i], 1);
    m[2 * i + 1] = mean(xs[i], nobs - nr + 1);
  }
  const int u = a.unit;
  wrtfmt(u, "(//,' ','SAMPLE MEANS',/,' ','------------'/)");
  if (a.mq == 1) {
    wrtfmt(u, "(                                                          15x,'COMPLETE PERIOD',4x,'LAST 12 OBSERVATIONS'/' SERIES  '       ,6x,g11.4,6x,g11.4/' TREND-CYCLE',3x,g11.4,6x,g11.4/' SA SERIES'  ,5x,g11.4,6x,g11.4/' SEASONAL',6x,g11.4,6x,g11.4)",
           m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7]);
  } else {
    wrtfmt(u, "(                                                          15x,'COMPLETE PERIOD',4x,'LAST THREE YEARS'/' SERIES  '           ,6x,g11.4,6x,g11.4/' TREND-CYCLE',3x,g11.4,6x,g11.4/' SA SERIES'  ,5x,g11.4,6x,g11.4/' SEASONAL',6x,g11.4,6x,g11.4)",
           m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7]);
  }
}

}  // namespace

void sigsub(const Sgsin& a) {
  const int mq = a.mq, nf = a.nf;
  assert(mq >= 1 && mq <= PVVLG);
  assert(nf >= std::max(2 * mq, 8) && nf <= PVFH);
  assert(a.vftc != nullptr && a.vfsa != nullptr);
  Sgsrec& g = sgsrec;
  const bool prt = a.out == 0;
  const int u = a.unit;

  // 1. The total error of the concurrent estimators.
  toterr(a.vftc, g.vrtc, mq, g.vttc);
  toterr(a.vfsa, g.vrsa, mq, g.vtsa);
  putres(g.vrtc.data(), 0, mq, 0, 0, 1103);
  putres(g.vrsa.data(), 0, mq, 0, 0, 1106);
  g.nlag = mq;

  // 2, 3. The heading and the error tables.
  if (prt) {
    wrtfmt(u, "(                                                         ///,' PART 3 : ERROR ANALYSIS',/,' -----------------------',//)");
    if (a.finite)
      prtfsv(u);
    else
      prtacf(a, g);
  }

  // 4. The revision variance after further years and the convergence.
  revyrs(g.wrtc, g.vrtc[0], mq, g.rvtc);
  revyrs(g.wrsa, g.vrsa[0], mq, g.rvsa);
  revyrs(g.wrtr, g.vrtr, mq, g.rvtr);
  if (prt) {
    wrtfmt(u, "(                                                           ///,' ','VARIANCE OF THE REVISION ERROR (*)',/,' ',               '------------------------------',//' ADDITIONAL',12x,             '  TREND-CYCLE ',4x,' SA SERIES'/'  PERIODS'//)");
    for (int k = 0; k <= 5; ++k) {
      const auto i = static_cast<std::size_t>(k);
      wrtfmt(u, "(2x,i5,10x,2(7x,g11.4))", k * mq, g.rvtc[i], g.rvsa[i]);
    }
    wrtfmt(u, "(                                                         ///,' ',' PERCENTAGE REDUCTION IN THE STANDARD ERROR',            ' OF THE REVISION AFTER ADDITIONAL YEARS'/                        ' (COMPARISON WITH CONCURRENT ESTIMATORS)'///)");
  }
  for (int y = 1; y <= 5; ++y) {
    const auto i = static_cast<std::size_t>(y);
    if (a.finite) {
      // The finite-sample study's reductions of year y: (0, SA, trend-cycle)
      // from position 39 on.
      g.cvsa[i] = fsdrev[static_cast<std::size_t>(40 + 3 * (y - 1))];
      g.cvtc[i] = fsdrev[static_cast<std::size_t>(41 + 3 * (y - 1))];
    } else {
      g.cvtc[i] = conv(g.rvtc, y);
      g.cvsa[i] = conv(g.rvsa, y);
    }
    if (prt) wrtfmt(u, "(3x,'AFTER',i2,' YEAR',7x,g11.4,7x,g11.4)", y, g.cvtc[i], g.cvsa[i]);
  }
  vssum.cv1tc = g.cvtc[1];
  vssum.cv1sa = g.cvsa[1];
  vssum.cv5tc = g.cvtc[5];
  vssum.cv5sa = g.cvsa[5];
  putres(g.cvtc.data(), 1, 5, 0, 0, 1517);
  putres(g.cvsa.data(), 1, 5, 0, 0, 1518);

  // 5. The seasonal revision when the factors are projected one year ahead.
  if (a.seasin != 1) {
    double c = 0.0;
    for (int j = 1; j <= PVNCW; ++j) c += sq(wat(g.wrs, j));
    g.csea[0] = c;
    for (int i = 1; i <= mq; ++i) g.csea[static_cast<std::size_t>(i)] = g.csea[static_cast<std::size_t>(i - 1)] + sq(wat(g.wrs, PVNCW + i));
    double m = 0.0;
    for (int i = 0; i < mq; ++i) m += g.csea[static_cast<std::size_t>(i)];
    m /= mq;
    // Every seasonal revision weight 0: no revision to reduce.
    g.pcsea = m > 0.0 ? (1.0 - std::sqrt(g.csea[0] / m)) * 100.0 : 0.0;
    if (prt) {
      wrtfmt(u, "(                                                         ///,' ','VARIANCE OF THE REVISION ERROR FOR THE ',                'SEASONAL COMPONENT (ONE YEAR AHEAD ADJUSTMENT)',/,' ',           '---------------------------------------',                        '----------------------------------------------',//               ' PERIODS AHEAD',10x,'VARIANCE (*)'/)");
      for (int i = 0; i <= mq; ++i) wrtfmt(u, "(2x,i8,15x,g11.4)", i, g.csea[static_cast<std::size_t>(i)]);
      wrtfmt(u, "(                                                         ///,' ','AVERAGE PERCENTAGE REDUCTION IN RMSE FROM',              '  CONCURRENT ADJUSTMENT',g11.4)", g.pcsea);
    }
  }
  if (prt) wrtfmt(u, "(//,' ',' (*) IN UNITS OF VAR(A)')");

  // 6. The standard errors around the end of the series.
  g.nfo = nf;
  g.trest = a.trvar > 1e-10 && a.trsw > 0 && a.trnum > 1;
  g.trshow = !(a.trvar < 1e-10 || (a.trsw == 0 && a.trnum == 1));
  g.trabs = a.trvar < 1e-10 && a.trsw == 0 && a.trnum == 1;
  sestab(a, g);
  if (a.noserie == 1) return;

  // 7. The recent estimates and the forecasts.
  assert(a.nobs >= std::max(mq == 1 ? 12 : 3 * mq, std::max(2 * mq, 8) + 1));
  assert(a.xser != nullptr && a.tcmp != nullptr && a.sacmp != nullptr && a.scmp != nullptr && a.trcmp != nullptr);
  if (prt) prtrec(a, g);
  if (prt || a.lam == 1 || a.iter != 0) fcstag(a, g, prt);

  // 8. The significance of seasonality.
  sigseas(a.seasin, a.lam, a.zq, a.scmp, sestor.sesea.data(), sestor.sefsa, a.nobs, nf, mq, g.vhist, g.vprel,
          g.vfcst, a.out, u);

  // 9. The sample means.
  if (prt) prmean(a);

  // 10. The standard errors of the rates of growth and the components in
  // levels.
  (a.levels != nullptr ? a.levels : sgslvl)(a);
}

}  // namespace hv
