/*
** prwkfl: the Wiener-Kolmogorov filters page, the moments of components,
** estimators and estimates (sxest.h), and acfse, their large-sample
** standard errors.  The filter of a component is the autocovariance
** function of the model th(B) w = num(B) b, Var(b) the component's
** variance, num the component's MA times the AR factors of the other
** components: the ratio of the component's pseudo-spectrum to the series'.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// Sized for the longest products built in prwkfl, where up to four polynomials are multiplied
// together.
constexpr int PVWPL = 4 * PVFCT;  // coefficients of a product of moments' polynomials

// A full-form polynomial with its length.
struct Fp {
  // Zero beyond n. The default value is the constant polynomial 1, the neutral factor in a
  // product.
  std::array<double, PVWPL> c{};
  int n = 1;
  Fp() { c[0] = 1.0; }
  // Copies na coefficients with the leading one included, so na is the degree plus 1 and must not
  // exceed PVWPL.
  Fp(const double* a, int na) {
    std::copy(a, a + na, c.begin());
    n = na;
  }
};

// Lengths, not degrees, are carried: factors of 3 and 4 coefficients give a product of 3 + 4 - 1 =
// 6. The assert checks the capacity before polmul writes.
Fp operator*(const Fp& a, const Fp& b) {
  Fp r;
  assert(a.n + b.n - 1 <= PVWPL);
  polmul(a.c.data(), a.n, b.c.data(), b.n, r.c.data(), r.n);
  return r;
}

// The autocovariances acov(0..nlag) and autocorrelations of ar(B) w =
// ma(B) b, Var(b) = v: armacv on the sign-reduced forms.
void acvfp(const Fp& ar, const Fp& ma, double v, int nlag, double* acov, double* acor, double& var) {
  std::array<double, PVWPL + 1> a{}, m{};
  // Drops the leading 1 and flips the signs of the rest: 1 - 0.5B, held as {1, -0.5}, becomes a[1]
  // = 0.5. The order passed to armacv is therefore the length minus 1.
  for (int i = 1; i < ar.n; ++i) a[static_cast<std::size_t>(i)] = -ar.c[static_cast<std::size_t>(i)];
  for (int i = 1; i < ma.n; ++i) m[static_cast<std::size_t>(i)] = -ma.c[static_cast<std::size_t>(i)];
  armacv(a.data(), m.data(), ar.n - 1, ma.n - 1, nlag, acov, acor, var, v, nlag);
}

// One component block: its models, its unit-root polynomial and its
// estimate.
struct Blk {
  // False for a component absent from the decomposition; prwkfl then leaves its moments and filter
  // at zero.
  bool runs;
  Fp cmpar, cmpma;   // component moments: AR, MA
  double vcmp;
  Fp fltma;          // filter: AR th, MA fltma, variance vcmp
  Fp estar, estma;   // estimator moments, variance vcmp^2
  // Borrowed, like e below: the polynomial must outlive the block.
  const double* del; // unit-root polynomial of the estimate (full form)
  int ndel;
  const double* e;   // the estimate (1-based)
};

// Prints lags 0 to PVWKL - 1; the last element of w is not shown.
void prblk(int u, const char* title, const std::array<double, PVWKL + 1>& w) {
  wrtfmt(u, title);
  FmtItems<PVWKL + 1> it;
  it.reals(w.data(), PVWKL);
  wrtitm(u, "(12(2X,F7.4))", it);
}

}  // namespace

// Writes one row per lag 1 to mq and the variances, held in element 0, as the closing row. Returns
// the number of rows starred for an unusable standard error, which the caller adds up over its
// tables.
int prmtab(int u, const std::string& head, int mq, const std::array<double, PVMOM + 1>& cmp,
          const std::array<double, PVEMM + 1>& est, const std::array<double, PVMOM + 1>& emp,
          const std::array<double, PVSEL + 1>& se) {
  int nbad = 0;
  wrtfmt(u, head);
  for (int k = 1; k <= mq; ++k) {
    const auto j = static_cast<std::size_t>(k);
    // acfse stores -9999 when the estimated variance of a moment is negative, so a negative entry
    // is a marker and not a size.
    if (se[j] < 0.0) {
      wrtfmt(u, "(i4,4x,3(2x,f11.3),8x,'(***)')", k, cmp[j], est[j], emp[j]);
      ++nbad;
    } else {
      wrtfmt(u, "(i4,4x,4(2x,f11.3))", k, cmp[j], est[j], emp[j], se[j]);
    }
  }
  if (se[0] < 0.0) {
    wrtfmt(u, "(///' VAR.(*)',3(2x,f11.3),8x,'(***)')", cmp[0], est[0], emp[0]);
    ++nbad;
  } else {
    wrtfmt(u, "(///' VAR.(*)',4(2x,f11.3))", cmp[0], est[0], emp[0], se[0]);
  }
  return nbad;
}

// Applies the unit-root polynomial del to the estimate e and takes the sample moments of the
// result: mom[0] is the scaled variance and mom[1..lmax] are autocorrelations. Returns the number
// of differenced values, which acfse needs as its sample size.
int empmom(const double* e, int nz, const double* del, int ndel, int lmax, double sdinno, double uvar,
           double* mom) {
  assert(ndel >= 1 && ndel <= nz && lmax <= PVMOM);
  // The first ndel - 1 observations are lost. For nz = 120 and the 14 coefficients of (1 - B)(1 -
  // B^12), 107 values remain.
  const int n = nz - ndel + 1;
  std::array<double, PVSER + 1> u{};
  double mean = 0.0;
  for (int t = ndel; t <= nz; ++t) {
    double v = 0.0;
    // t starts at ndel, so t - j never falls below 1, the first element of the 1-based estimate.
    for (int j = 0; j < ndel; ++j) v += del[j] * e[t - j];
    u[static_cast<std::size_t>(t - ndel + 1)] = v;
    mean += v;
  }
  mean /= n;
  std::array<double, PVMOM + 1> c{};
  // Lags of n or more have no pairs of values; their entries stay 0.
  for (int k = 0; k <= lmax && k <= n - 1; ++k) {
    double s = 0.0;
    for (int i = 1; i <= n - k; ++i)
      s += (u[static_cast<std::size_t>(i)] - mean) * (u[static_cast<std::size_t>(i + k)] - mean);
    // The divisor is n at each lag, not n - k, the usual choice that keeps the sample
    // autocovariances positive semidefinite.
    c[static_cast<std::size_t>(k)] = s / n;
  }
  // A constant differenced series has zero variance, and its autocorrelations are set to 0 instead
  // of dividing by it.
  for (int k = 1; k <= lmax; ++k) mom[k] = c[0] != 0.0 ? c[static_cast<std::size_t>(k)] / c[0] : 0.0;
  // Puts the variance in units of the innovation variance, as the theoretical ones are. sdinno and
  // uvar must not be 0.
  mom[0] = c[0] / (sdinno * sdinno * uvar);
  return n;
}

// Uses the theoretical autocorrelations and variance in mom.est to get the sampling errors of the
// empirical moments in mom.emp, so mom.est must be filled first. Element 0 of each result belongs
// to the variance and elements 1 to n to the autocorrelations.
void acfse(int nz, int nc, int ns, int na, int m, int n, double vi, int ltc, int lts, int ltu,
           Wkmom& mom) {
  assert(m <= PVEMM);
  std::array<double, 2 * PVEMM + 1> t;  // rho(-m..m) of the slot in hand
  // Clears all slots first, so components skipped below end with errors of 0.
  for (auto& v : mom.se) std::fill(v.begin(), v.begin() + PVMOM + 1, 0.0);
  auto one = [&](int slot, int nobs, bool trans) {
    // A component without an estimate (no differenced values) keeps zeros.
    if (nobs < 1) return;
    const auto& est = mom.est[static_cast<std::size_t>(slot)];
    auto& se = mom.se[static_cast<std::size_t>(slot)];
    auto rho = [&](int j) {
      j = std::abs(j);
      // est[0] holds the variance, so the autocorrelation 1 at lag 0 must be supplied here. Lags
      // past m count as 0.
      return j == 0 ? 1.0 : j > m ? 0.0 : est[static_cast<std::size_t>(j)];
    };
    const double v = est[0];
    double x;
    if (m < 1) {
      x = 2.0 * v * v / nobs;
    } else {
      double s = 0.0;
      for (int j = 1; j <= m; ++j) s += rho(j) * rho(j);
      // Large-sample variance of a sample variance. With v = 1, a lag-1 autocorrelation of 0.5, no
      // others and 100 observations it is 2 * 1.5 / 100 = 0.03, an error of about 0.173.
      x = 2.0 * (1.0 + 2.0 * s) * v * v / nobs;
    }
    se[0] = x < 0.0 ? -9999.0 : std::sqrt(x);
    // rho(-m..m) as one table, t[PVEMM + j]: every lag a sum reaches lies
    // within m, and rho is even, so a lane pair of rho(j + k) is the pair
    // of rho(-j - k) read forward.
    for (int j = -m; j <= m; ++j) t[static_cast<std::size_t>(PVEMM + j)] = rho(j);
    // Points at the middle of the table, so negative lags index directly.
    const double* r0 = t.data() + PVEMM;
    // One term of lag k's sum.
    auto term = [r0](int j, int k, double rk) {
      const double rj = r0[j], rjk = r0[j - k];
      // The summand of Bartlett's formula. If all autocorrelations are 0, only j = 0 contributes,
      // with 1, and the error is 1 / sqrt(nobs): 0.1 for 100 observations.
      return r0[j + k] * rjk + rj * rj + 2.0 * rk * rk * rj * rj - 4.0 * rk * rj * rjk;
    };
    auto put = [&](int k, double s) {
      const double y = s / nobs;
      // The transitory component gets a small positive error where the sum is not positive; the
      // others get the -9999 marker for a negative sum and 0 for a zero one.
      if (trans && y <= 0.0)
        se[static_cast<std::size_t>(k)] = 0.0001;
      else
        se[static_cast<std::size_t>(k)] = y < 0.0 ? -9999.0 : std::sqrt(y);
    };
    // Beyond lag m there are no autocorrelations to sum, so the remaining lags up to n are given
    // 0.
    const int kl = std::min(n, m);
    int k = 1;
    for (; k <= kl; ++k) {
      const double rk = r0[k];
      double s = 0.0;
      for (int j = -(m - k); j <= m - k; ++j) s += term(j, k, rk);
      put(k, s);
    }
    for (; k <= n; ++k) se[static_cast<std::size_t>(k)] = 0.0;
  };
  // Without an irregular, only the transitory slot can be filled. Note that the SA slot depends on
  // lts, the length of the seasonal MA.
  if (vi != 0.0) {
    if (ltc > 1) one(WKTC, nc, false);
    one(WKSE, ns, false);
    if (lts > 1) one(WKSA, na, false);
    one(WKIR, nz, false);
  }
  if (ltu > 1) one(WKTR, nz, true);
}

// Compares variances only, not autocorrelations, and returns true if a tested component fails. An
// absent component has zeros throughout and passes.
bool acfchk(const Wkmom& mom, double vi, bool seas) {
  auto fails = [&mom](int k, bool first) {
    const auto j = static_cast<std::size_t>(k);
    const double vx = mom.cmp[j][0], ex = mom.est[j][0], hx = mom.emp[j][0], sx = mom.se[j][0];
    // Fails if the estimator's variance is not below the component's, allowing 0.0001, or if the
    // estimate's is more than 2.58 standard errors from the estimator's. With 0.50, 0.80 and an
    // error of 0.10, the gap 0.30 exceeds 0.258 and fails.
    return (first && ex - 0.0001 >= vx) || std::fabs(ex - hx) > 2.58 * sx;
  };
  bool bad = false;
  if (vi > 0.0 || seas) bad = fails(WKTC, true) || bad;
  if (seas) bad = fails(WKSA, true) || bad;
  bad = fails(WKIR, true) || bad;
  // The seasonal is compared with its component's variance only if seas is set; the distance test
  // applies in either case.
  bad = fails(WKSE, seas) || bad;
  return bad;
}

// Turns the decomposition in sxdcm into one block per component, derives filter and moments block
// by block, and prints the tables from the results. Filters and moments stay in sxest, standard
// errors included when there is a series.
void prwkfl(Sxctx& c) {
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  Sxest& s = sxest;
  Wkmom& w = s.wkmom;
  const int u = c.out == 0 ? vrnstr.prtunt : 0;
  const int nz = vrnstr.nz;
  // Two years of lags, limited to what the moment arrays hold.
  const int lmax = std::min(2 * c.mq, PVMOM);
  const double vi = x.hr.vu, vu = m.varc;
  const int trsw = x.hr.trsw;
  const bool series = c.noserie == 0;

  const Fp th(x.th.data(), x.nth), all(x.all.data(), x.nall);
  const Fp tc(x.tc.data(), x.ntc), tcst(x.tcst.data(), x.ntcst);
  const Fp se(x.se.data(), x.nse), sest(x.sest.data(), x.nsest);
  const Fp tr(x.tr.data(), x.ntr), trst(x.trst.data(), x.ntrst), trum(x.trum.data(), x.ntrum);
  const Fp sast(x.sast.data(), x.nsast);
  const Fp tht(m.tht.data(), m.ntht), ths(m.ths.data(), m.nths), thsa(m.thsa.data(), m.nthsa),
      thc(m.thc.data(), m.nthc);

  std::array<Blk, 5 + 1> b{};
  // The estimator's MA is the component's MA squared times the AR factors of the others, and its
  // AR is the component's stationary AR times th. Unit roots of the other components stay in the
  // MA, while the component's own are removed by differencing.
  b[WKTC] = {x.ntc != 1, tcst, tht, m.vart, tht * se * trst, tcst * th, tht * tht * se * trst,
             x.tcum.data(), x.ntcum, s.trend.data()};
  // With a stochastic trading-day component, the estimator's MA also takes the factor tr.
  b[WKSA] = {trsw != 0 || x.nsa != 1, sast, thsa, m.varsa, thsa * se, sast * th,
             c.tdstoc != 0 ? thsa * thsa * se * tr : thsa * thsa * se, x.saum.data(), x.nsaum, s.sa.data()};
  b[WKSE] = {x.nse != 1, sest, ths, m.vars, ths * tc * tr, sest * th, ths * ths * tc * trst,
             x.seum.data(), x.nseum, s.seas.data()};
  // A variance below 1e-10 counts as no transitory component, even when its polynomials are
  // present.
  b[WKTR] = {vu >= 1e-10 && (trsw != 0 || x.ntr != 1), trst, thc, vu, thc * tc * se, trst * th,
             thc * thc * tc * se * trum, x.trum.data(), x.ntrum, s.trans.data()};
  // The irregular needs no differencing, so its polynomial is the constant 1 and all nz values are
  // used. The block keeps the address of this local, which lives until the function returns.
  const double one = 1.0;
  b[WKIR] = {vi != 0.0, Fp(), Fp(), vi, all, th, all, &one, 1, s.irr.data()};

  wrtfmt(u, "(//,4x,'WIENER-KOLMOGOROV FILTERS (ONE SIDE)',/,4x,'------------------------------------')");
  static const char* const titles[5 + 1] = {
      nullptr, "(/,4X,'TREND-CYCLE COMPONENT',/)", "(/,4X,'SA SERIES COMPONENT',/)",
      "(/,4X,'SEASONAL COMPONENT',/)", "(/,4X,'TRANSITORY COMPONENT',/)", "(/,4X,'IRREGULAR COMPONENT',/)"};
  static const int fcode[5 + 1] = {0, 2014, 2015, 2016, 2017, 2018};
  // Stays 0 for a component that does not run, which tells acfse to skip it.
  std::array<int, 5 + 1> nobs{};
  std::array<double, PVEMM + 1> acov{};
  for (int k = WKTC; k <= WKIR; ++k) {
    const auto j = static_cast<std::size_t>(k);
    Blk& bl = b[j];
    auto& cmp = w.cmp[j];
    auto& est = w.est[j];
    auto& emp = w.emp[j];
    auto& flt = s.wkf[j];
    // Cleared before the runs test, so an absent component shows zeros in the tables instead of
    // values from an earlier call.
    std::fill(cmp.begin(), cmp.begin() + lmax + 1, 0.0);
    std::fill(est.begin(), est.begin() + lmax + 1, 0.0);
    std::fill(emp.begin(), emp.begin() + lmax + 1, 0.0);
    flt.fill(0.0);
    if (!bl.runs) continue;
    // The filter.
    double var = 0.0;
    // est serves here only as scratch space for the filter's autocorrelations, so the estimator's
    // moments must be computed after this call.
    acvfp(th, bl.fltma, bl.vcmp, PVWKL, acov.data(), est.data(), var);
    std::copy(acov.begin(), acov.begin() + PVWKL + 1, flt.begin());
    const char* t = titles[k];
    if (k == WKTR && c.tdstoc != 0) t = "(/,4X,'TD STOCH. COMPONENT',/)";
    prblk(u, t, flt);
    putres(flt.data(), 1, PVWKL, 1, PVSER, fcode[k]);
    // The component's moments.
    if (k == WKIR) {
      // White noise: the variance is enough, and the autocorrelations keep the zeros filled in
      // above.
      cmp[0] = vi;
    } else {
      acvfp(bl.cmpar, bl.cmpma, bl.vcmp, lmax, acov.data(), cmp.data(), var);
      cmp[0] = var;
    }
    // The estimator's.
    acvfp(bl.estar, bl.estma, bl.vcmp * bl.vcmp, PVEMM, acov.data(), est.data(), var);
    // Element 0 carries the variance, not the lag-0 autocorrelation; prmtab, acfse and acfchk rely
    // on this.
    est[0] = var;
    // The estimate's.
    if (series) nobs[j] = empmom(bl.e, nz, bl.del, bl.ndel, lmax, c.sdinno, 1.0, emp.data());
  }

  // The filters side by side.
  wrtfmt(u, "(/,4X,'Filters',/)");
  wrtfmt(u, "(//,3x,' LAG',11x,'TREND-CYCLE',11x,'SA SERIES',11x,'SEASONAL',11x,a,11x,'IRREGULAR',/)",
         x.trname.substr(0, static_cast<std::size_t>(x.ltrnam)));
  for (int l = 0; l < PVWKL; ++l) {
    const auto j = static_cast<std::size_t>(l);
    wrtfmt(u, "(3x,i3,5(11x,F7.4))", l, s.wkf[WKTC][j], s.wkf[WKSA][j], s.wkf[WKSE][j], s.wkf[WKTR][j],
           s.wkf[WKIR][j]);
  }

  // The contributions of the last observation and of the innovations.
  wrtfmt(u, "(////,4x,'CONTRIBUTION OF ORIGINAL SERIES AND ','OF ITS INNOVATIONS TO THE ESTIMATOR',/,4x,"
            "'OF THE COMPONENTS FOR THE PRESENT PERIOD.',/)");
  wrtfmt(u, "(4x,'COMPONENT',22x,'TREND-CYCLE',18x,'SEASONAL COMPONENT',14x,'TRANS.+IRREGULAR',/)");
  wrtfmt(u, "(4x,'CONTRIBUTION OF',3(8x,'OBSERVATION',4x,'INNOVATION'),/)");
  static const char* const rows[4] = {"(4X,'LAST PERIOD',2X,3(9X,F9.3,6X,F9.3),/)",
                                      "(4X,'NEXT PERIOD',2X,3(9X,F9.3,6X,F9.3),/)",
                                      "(4X,'1 YEAR AHEAD',1X,3(9X,F9.3,6X,F9.3),/)",
                                      "(4X,'2 YEAR AHEAD',1X,3(9X,F9.3,6X,F9.3),/)"};
  // Horizons in periods, used directly as filter lags: 0, 1, 12 and 24 for monthly data. The
  // filter arrays must reach 2 * mq.
  const int hs[4] = {0, 1, c.mq, 2 * c.mq};
  for (int r = 0; r < 4; ++r) {
    const int h = hs[r];
    const auto j = static_cast<std::size_t>(h);
    // The filter is symmetric, so the weight at lag h also serves for h periods ahead. Transitory
    // and irregular are added to form the third pair of columns.
    wrtfmt(u, rows[r], s.wkf[WKTC][j], psiat(s.psiep, -h), s.wkf[WKSE][j], psiat(s.psies, -h),
           s.wkf[WKTR][j] + s.wkf[WKIR][j], psiat(s.psiec, -h) + psiat(s.psiue, -h));
  }
  wrtfmt(u, "(/)");
  wrtfmt(u, "(4x,'Check :',/,12x,'- The sum of the 3 ','weights associated with the observation,',/,14x,"
            "'for the last period, should be 1.0.',/,12x,"
            "'- The same should happen with the 3 weights associated ',"
            "'with the innovations for the last period.',/,12x,"
            "'- The sum of the 3 weights associated with the ','innovation, for future period,',/,14x,"
            "'should be zero.',/)");
  wrtfmt(u, "(4x,'Note : some examples',"
            "/,12x,'* If the last observation on the series has a relatively large weight for the seasonal',"
            "/,14x,'component, the series contains a relatively important seasonal component.',"
            "/,12x,'* If next period innovation has a relatively large weight for the trend-cycle',"
            "/,14x,'component, the estimator of this component will be strongly affected by the',"
            "/,14x,'next period forecast error (i.e., the first revision of the concurrent',"
            "/,14x,'estimator will be large).',"
            "/,12x,'* If the weight for some component, associated with the innovation two-year into',"
            "/,14x,'the future is large, this would indicate that the estimator, after two years of',"
            "/,14x,'revisions is still far from convergence.')");
  wrtfmt(u, "(//)");
  wrtfmt(u, "(4x,'DISTRIBUTION OF COMPONENT, ','THEORETICAL ESTIMATOR AND EMPIRICAL ESTIMATE',/,4x,"
            "'---------------------------','--------------------------------------------',/)");
  wrtfmt(u, "(/,' ',10x,'AUTOCORRELATION FUNCTION OF COMPONENTS',' (STATIONARY TRANSFORMATION)'///)");

  // The standard errors, the tables and the check of the estimates.
  if (series)
    acfse(nz, nobs[WKTC], nobs[WKSE], nobs[WKSA], PVEMM, c.mq, vi, m.ntht, m.nths, m.nthc, w);
  int nbad = 0;
  // Completes the format opened by each heading below, including its closing parenthesis; a
  // heading alone is not a valid format.
  const char* const lagh = "' LAG',10x,'COMPONENT',4x,'ESTIMATOR',4x,' ESTIMATE',6x,'SE'/)";
  auto tab = [&](int k, const char* head) {
    const auto j = static_cast<std::size_t>(k);
    nbad += prmtab(u, std::string(head) + lagh, c.mq, w.cmp[j], w.est[j], w.emp[j], w.se[j]);
  };
  if (m.ntht > 1) tab(WKTC, "(///31x,'TREND-CYCLE'//");
  if (m.nthsa > 1) tab(WKSA, "(///28x,'SA SERIES'//");
  if (m.nths > 1) tab(WKSE, "(///33x,'SEASONAL'//");
  if (m.nthc > 1 && vu > 1e-10) tab(WKTR, c.tdstoc != 0 ? "(///32x,'TD STOCH.'//" : "(///32x,'TRANSITORY'//");
  // Only ever sets the flag; a passing check leaves chkacf as it was.
  if (series && acfchk(w, vi, x.nse > 1 || m.nths > 1)) vssum.chkacf = 'E';
  if (vi != 0.0) {
    tab(WKIR, "(///33x,'IRREGULAR'//");
    // Follows the irregular table because that is the last one to add to nbad.
    if (nbad > 0) wrtfmt(u, "(2x,'(***) : Unreliable SE estimate.')");
    wrtfmt(u, "(//,2x,'(*) IN UNITS OF VAR(A)')");
  }

  // The variances to the host, zeros for an absent component.
  static const int vcode[5 + 1][3] = {{0, 0, 0},         {1910, 1911, 1912}, {1913, 1914, 1915},
                                      {1917, 1918, 1919}, {0, 0, 0},         {1916, 1108, 1109}};
  // The transitory component is not sent to the host, and its row of codes is a placeholder that
  // keeps the table indexed by component.
  for (int k : {WKTC, WKSA, WKSE, WKIR}) {
    const auto j = static_cast<std::size_t>(k);
    putres(&w.cmp[j][0], 1, 1, 1, 1, vcode[k][0]);
    putres(&w.est[j][0], 1, 1, 1, 1, vcode[k][1]);
    putres(&w.emp[j][0], 1, 1, 1, 1, vcode[k][2]);
  }
}

}  // namespace hv
