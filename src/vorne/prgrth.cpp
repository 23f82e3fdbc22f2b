/*
** prgrth and grwrat: part 5 of the module report, the rates of growth of
** the series, the trend-cycle and the SA series at the end of the series
** with their standard errors, and the block of the ".rog" file.
**
** Rates are percentages 100 (Z(t) / Z(t-k) - 1) in a log decomposition
** and differences Z(t) - Z(t-k) in a levels one; a standard error is in
** percent points in logs (times 100) and in the series' units in levels.
** Every figure is worked out whatever out is; out 0 only adds the prints.
*/
#include "vorne/prgrth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "vorne/fsdgrw.h"
#include "vorne/sergrw.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The three-character label of period per of a year of mq periods.
std::string perlab(int per, int mq) {
  // Month names for mq 12, indexed from zero while per counts from one, so period 1 reads mon[0].
  static const char* const mon[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Ordinals serve the values of mq other than 12. Each label is exactly three characters, which
  // matches the a3 fields of the table rows and keeps their columns aligned.
  static const char* const ord[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH"};
  assert(per >= 1 && per <= mq);
  // The monthly case has to return before the next assert, since periods 9 to 12 are valid here
  // but lie beyond the end of ord.
  if (mq == 12) return mon[per - 1];
  // Periods per year are 1, 2, 4, 6 or 12: no ordinal beyond the eighth.
  assert(per <= 8);
  return ord[per - 1];
}

// One period back: period 1 is followed by period mq of the year before.
void stepbk(int& y, int& p, int mq) {
  // Both arguments are changed in place. With mq 4, period 3 becomes period 2 of the same year,
  // while period 1 drops to 0 and is turned into period 4 with the year lowered by one.
  if (--p < 1) {
    p = mq;
    --y;
  }
}

// common logarithm of |v + 1e-10|, the scale measure of the tables.
double lgs(double v) { return std::log10(std::fabs(v + 1e-10)); }

// M of tables 5.1 and 5.4: the first value's logarithm, replaced by any
// larger positive one of the others.
double mlog(const double* v, int n) {
  // The first logarithm is taken whatever its sign, and a zero value gives about -10 because of
  // the offset in lgs. Logs of -2, -1 and 3 yield 3, but -2, -1 and -0.5 yield -2, because a
  // negative logarithm does not replace the first one. Callers compare the result with 4, so only
  // the large positive case matters to them.
  double m = lgs(v[0]);
  for (int i = 1; i < n; ++i) {
    const double l = lgs(v[i]);
    if (l > 0.0 && l > m) m = l;
  }
  return m;
}

// Binds the decomposition type once, so that every rate over an arbitrary span in prgrth uses the
// same rule as grwrat. Going from 80 to 120 gives 50 (percent) when lam is 0 and 40 (a difference)
// otherwise. The caller must keep t - k inside the series, and z[t - k] is a divisor in the log
// case.
struct Rates {
  double d(const double* z, int t, int k) const {
    return lam == 0 ? 100.0 * (z[t] / z[t - k] - 1.0) : z[t] - z[t - k];
  }
  int lam;
};

}  // namespace

// Fills g from index 1 with the newest rate first: g[1] compares x[n] with x[n - lag], g[2] starts
// one observation earlier. The series is also counted from 1, with x[n] its last value. g[0] is
// left untouched, and g needs room for ng + 1 entries.
void grwrat(const double* x, int n, double* g, int& ng, int mq, int diff, int lag) {
  assert(lag >= 1);
  // The window is three years for 12, 6 or 4 periods a year, and eight periods otherwise. prgrth
  // uses the resulting counts to index its standard-error arrays and the rows of Grwres, so a
  // longer window needs PSGHOR and those rows to be long enough too.
  const int l = mq == 12 ? 36 : mq == 6 ? 18 : mq == 4 ? 12 : 8;
  // At most n - 1 periods can be looked back on. The oldest value read is x[n - m], which is
  // therefore x[1] or later.
  const int m = std::min(l, n - 1);
  // A longer lag leaves fewer rates in the same window: with mq 12 and a long series, lag 1 gives
  // 36 rates and lag 12 gives 25. If n - 1 is below lag the count is zero or negative and the loop
  // does not run.
  ng = m - lag + 1;
  for (int i = 1; i <= ng; ++i) {
    const double a = x[n + 1 - i], b = x[n + 1 - i - lag];
    g[i] = diff == 0 ? 100.0 * (a / b - 1.0) : a - b;
  }
}

// Collects the results in a local Grwres, which is copied to rout at either exit, so rout may be
// null when only the prints, the file block and the vssum entries are wanted. The order of the
// steps matters: the arrays filled by sergrw are rescaled in place on the way, and each table
// relies on the scale they have at that point.
void prgrth(const Grwin& a, Grwres* rout) {
  const int mq = a.mq;
  assert(mq == 1 || mq == 2 || mq == 4 || mq == 6 || mq == 12);
  // More than a full year of data is required because the rates below reach back p or mq periods
  // from nz. With nz > mq the earliest index, nz - mq, is still at least 1, and there is at least
  // one annual rate.
  assert(a.nz > mq && a.begper >= 1 && a.begper <= mq);
  const int u = vrnstr.prtunt;
  const bool prt = a.out == 0;
  const bool rog = a.rogtable == 1;
  const bool lg = a.lam == 0;
  const double sig = a.sdinno;
  // Variances carry the square of the factor of the standard errors, hence 100 for the latter and
  // 10000 for the former. In levels all three factors are 1, so the same expressions serve both
  // decompositions.
  const double h100 = lg ? 100.0 : 1.0;   // a standard error "in logs times 100"
  const double fv = lg ? 10000.0 : 1.0;   // finite factor of the variances of table 5.1
  const double fs = lg ? 100.0 : 1.0;     // finite factor of the standard errors
  // Its fields are read only where a.finite is set, so they must have been filled before the call
  // in that case.
  const Fsdgrw& fg = fsdgrw;
  const Rates rt{a.lam};
  const int nz = a.nz;

  Grwres r;
  // 1. The date of the last observation.
  {
    // k counts periods from period 1 of year begyr, starting at zero. With mq 12, begper 3 and nz
    // 24, k is 2 + 23 = 25, which gives begyr + 2 and period 2.
    const long long k = static_cast<long long>(a.begper - 1) + (nz - 1);
    r.y = a.begyr + static_cast<int>(k / mq);
    r.p = static_cast<int>(k % mq) + 1;
  }
  const int y = r.y, p = r.p;
  const std::string lab = perlab(p, mq);

  // 2. The revision standard errors of both estimators.
  std::array<double, PSGHOR + 1> lev{}, bt{}, gt{}, bs{}, gs{};
  // ot and os receive the single standard errors of the trend-cycle and the SA series, used in
  // tables 5.6 and 5.7. The arrays receive those by period, where index 1 belongs to the last
  // observation.
  Sergr1 ot, os;
  // The innovation variance; the results of sergrw are not yet in percent points, and the
  // conversion is done further down.
  const double s2 = sig * sig;
  // Both calls take the same AR part, variance and dates and differ in the component's own
  // polynomial, weights and variance. lev is shared and overwritten by the second call, as nothing
  // below reads it.
  sergrw(a.matc, a.nmatc, a.ar, a.nar, a.wrtc, a.ncw, a.vartc, s2, mq, p, PSGHOR, lev.data(),
         bt.data(), gt.data(), ot);
  sergrw(a.masa, a.nmasa, a.ar, a.nar, a.wrsa, a.ncw, a.varsa, s2, mq, p, PSGHOR, lev.data(),
         bs.data(), gs.data(), os);

  // 3. The period-to-period rates.
  const double* ser[3] = {a.x, a.t, a.s};
  // Counts for the original series and the trend-cycle are discarded: the count depends on nz, mq
  // and the lag alone, so the one kept from the SA series holds for all three. Rows of the result
  // are ordered original, trend-cycle, SA.
  int ngx = 0, ngt = 0;
  grwrat(a.x, nz, r.r1[0], ngx, mq, a.lam, 1);
  grwrat(a.s, nz, r.r1[2], r.ng1, mq, a.lam, 1);
  grwrat(a.t, nz, r.r1[1], ngt, mq, a.lam, 1);
  const int ng1 = r.ng1;
  // 4. Their revision errors in percent points.
  if (lg)
    for (int i = 1; i <= ng1; ++i) {
      // The scaling is done in place and must come before table 5.1, which squares bt[1] and bs[1]
      // and so obtains variances in squared percent points. gt and gs are left alone here because
      // table 5.4 needs them unscaled.
      bt[static_cast<std::size_t>(i)] *= 100.0;
      bs[static_cast<std::size_t>(i)] *= 100.0;
    }

  // 5. The introduction.
  if (prt) {
    wrtfmt(u, "(//)");
    wrtfmt(u, "(a)", " PART 5 : RATES OF GROWTH");
    wrtfmt(u, "(a)", " ------------------------");
    wrtfmt(u, "(/)");
    if (lg) {
      wrtfmt(u, "(3x,a)", "THE RATE-OF-GROWTH OF SERIES Z(t) OVER THE PERIOD (t1,t2) IS EXPRESSED");
      wrtfmt(u, "(3x,a)", "IN PERCENT POINTS AS");
      wrtfmt(u, "(24x,a)", "[ (Z(t2) / Z(t1)) -1] * 100");
      wrtfmt(u, "(/)");
      wrtfmt(u, "(3x,a)",
             "ALL STANDARD ERRORS REPORTED FOR THE RATES-OF GROWTH IN THE FOLLOWING TABLES ARE COMPUTED");
      wrtfmt(u, "(3x,a)", "USING LINEAR APPROXIMATION TO THE RATES.");
      wrtfmt(u, "(3x,a)",
             "WHEN PERIOD-TO-PERIOD CHANGES ARE LARGE, THESE STANDARD ERRORS SHOULD BE INTERPRETED");
      wrtfmt(u, "(3x,a)", "AS BROAD APPROXIMATIONS, THAT WILL TEND TO UNDERESTIMATE THE TRUE VALUES");
      wrtfmt(u, "(/)");
      wrtfmt(u, "(3x,a)",
             "THE ERROR VARIANCES ARE BASED ON THE ESTIMATION ERROR OF THE STOCHASTIC TREND AND SA");
      wrtfmt(u, "(3x,a)", "SERIES, AND THE ERRORS IN THE PARAMETER ESTIMATES ARE NOT CONSIDERED.");
      wrtfmt(u, "(3x,a)",
             "GIVEN THAT THE VARIANCES OF THE LATER GO TO ZERO AS t BECOMES LARGE, THEY WILL TYPICALLY");
      wrtfmt(u, "(3x,a)", "BE DOMINATED BY THE ESTIMATION ERROR VARIANCE OF THE STOCHASTIC COMPONENTS.");
      wrtfmt(u, "(3x,a)", "(THIS DOMINANCE WILL BE WEAKEST IN THE VICINITY OF OUTLIERS.)");
      wrtfmt(u, "()");
    } else {
      wrtfmt(u, "(3x,a)", "GROWTH OF SERIES Z(t) OVER THE PERIOD (t1,t2) IS EXPRESSED AS");
      wrtfmt(u, "(24x,a)", "[ Z(t2) / Z(t1)]");
      wrtfmt(u, "()");
      wrtfmt(u, "(3x,a)",
             "THE ERROR VARIANCES ARE BASED ON THE ESTIMATION ERROR OF THE STOCHASTIC TREND AND SA");
      wrtfmt(u, "(3x,a)", "SERIES, AND THE ERRORS IN THE PARAMETER ESTIMATES ARE NOT CONSIDERED.");
      wrtfmt(u, "(3x,a)",
             "GIVEN THAT THE VARIANCES OF THE LATER GO TO ZERO AS t BECOMES LARGE, THEY WILL TYPICALLY BE DOMINATED");
      wrtfmt(u, "(3x,a)", "BY THE ESTIMATION ERROR VARIANCE OF THE STOCHASTIC COMPONENTS.");
      wrtfmt(u, "(3x,a)", "(THIS DOMINANCE WILL BE WEAKEST IN THE VICINITY OF OUTLIERS.)");
      wrtfmt(u, "(/)");
      wrtfmt(u, "(3x,a)", "SINCE THE SERIES IS MODELLED IN LEVELS AND ITS DECOMPOSITION IS ADDITIVE, THE");
      wrtfmt(u, "(3x,a)", "\"RATES OF GROWTH\" ARE SIMPLY DENOTED \"GROWTH\" OF THE SERIES IN QUESTION.");
      wrtfmt(u, "(3x,a)", "This growth can be transformed easily into a rate (dividing by the value at the");
      wrtfmt(u, "(3x,a)", "starting period and multiplying by 100).");
      wrtfmt(u, "(3x,a)", "Alternatively, a usually good approximation can be obtained by re-running");
      wrtfmt(u, "(3x,a)", "VORNE with LAM=0, the same model, and reestimating the parameters");
      wrtfmt(u, "()");
    }
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)", "IN THE TABLES THAT FOLLOW :");
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)", "ORIGINAL SERIES");
    wrtfmt(u, "(3x,a)", "---------------");
    wrtfmt(u, "(18x,a)", "DENOTES THE OBSERVED SERIES, UNLESS THERE ARE MISSING VALUES,");
    wrtfmt(u, "(3x,a)", "IN WHICH CASE IT DENOTES THE INTERPOLATED SERIES.");
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)", "TREND-CYCLE AND SA SERIES");
    wrtfmt(u, "(3x,a)", "-------------------------");
    wrtfmt(u, "(29x,a)", "DENOTE THE FINAL ESTIMATORS, WITH DETERMINISTIC ");
    wrtfmt(u, "(3x,a)", "EFFECTS (IF PRESENT) INCLUDED.");
    wrtfmt(u, "()");
    wrtfmt(u, "()");
    wrtfmt(u, "(4x,a)", "A. PERIOD-TO-PERIOD RATE-OF-GROWTH OF THE SERIES. T(1,1)");
    wrtfmt(u, "()");
  }

  // 6. Section A: table 5.1 (final T, final S, revision T, revision S,
  // total T, total S, deviation T, deviation S).
  double* v = r.t51;
  if (a.finite) {
    // The finite-sample variances are counted from 1 and stored in the order of the table, so they
    // map straight onto the first six entries.
    for (int i = 0; i < 6; ++i) v[i] = fg.r11[static_cast<std::size_t>(i + 1)] * fv;
  } else {
    // The final error's standard errors are squared without h100, so they have to arrive on the
    // same scale as bt, in percent points for a log decomposition.
    v[0] = a.sgrtc[a.nrow + 1] * a.sgrtc[a.nrow + 1];
    v[1] = a.sgrsa[a.nrow + 1] * a.sgrsa[a.nrow + 1];
    v[2] = bt[1] * bt[1];
    v[3] = bs[1] * bs[1];
    // Final and revision errors are added as variances; with 4 and 5 the total is 9 and the
    // deviation 3. Table 5.4 goes the other way and gets the final error by subtraction.
    v[4] = v[0] + v[2];
    v[5] = v[1] + v[3];
  }
  // The clamp keeps a slightly negative total from turning into a NaN deviation.
  v[6] = std::sqrt(std::max(v[4], 0.0));
  v[7] = std::sqrt(std::max(v[5], 0.0));
  // Stored for the summary whether or not anything is printed, and also for one period a year.
  vssum.gr1tc = v[6];
  vssum.gr1sa = v[7];
  if (prt) {
    // Values above 10000 are scaled down to fit the f9.3 fields. A largest value of 200000 has
    // logarithm 5.3, so k is 2 - 5 = -3 and it prints as 200.000 under a head of 1.0D-3. Smaller
    // values are printed as they are. The stored v is not changed.
    const double m = mlog(v, 8);
    const int k = m > 4.0 ? 2 - static_cast<int>(m) : 0;
    const double f = std::pow(10.0, k);
    wrtfmt(u, "(6x,a)", "TABLE 5.1 RATE T(1,1) : ESTIMATION ERROR VARIANCE");
    wrtfmt(u, "(6x,a)", std::string(49, '-'));
    if (k != 0)
      wrtfmt(u, "(8X,'(X  1.0D',I2,')',//)", k);
    else
      wrtfmt(u, "(/)");
    wrtfmt(u, "(8x,'CONCURRENT ESTIMATOR',12x,'TREND-CYCLE',4x,'SA SERIES',/)");
    wrtfmt(u, "(8x,'FINAL ESTIMATION ERROR',9x,f9.3,5x,f9.3,/)", v[0] * f, v[1] * f);
    wrtfmt(u, "(8x,'REVISION ERROR',17x,f9.3,5x,f9.3,/)", v[2] * f, v[3] * f);
    wrtfmt(u, "(8x,'TOTAL ESTIMATION ERROR',9x,f9.3,5x,f9.3,/)", v[4] * f, v[5] * f);
    wrtfmt(u, "(15x,'(SD)',19x,'(',f9.3,')',3x,'(',f9.3,')',/)", v[6] * f, v[7] * f);

    wrtfmt(u, "(/)");
    wrtfmt(u, "(3x,a)",
           "AS MENTIONED BEFORE, FOR APPLIED PURPOSES, THE RELEVANT ERROR IS THE FULL REVISION THE");
    wrtfmt(u, "(3x,a)", "MEASUREMENT WILL UNDERGO.");
    wrtfmt(u, "(3x,a)", "ACCORDINGLY, THE STANDARD ERRORS APPEARING IN MOST OF THE NEXT TABLES ARE THE");
    wrtfmt(u, "(3x,a)", "ONES IMPLIED BY THE  REVISION ERROR.");
    wrtfmt(u, "(3x,a)", "THESE S.E. CAN BE USED TO BUILD CONFIDENCE INTERVALS AROUND THE CONCURRENT OR,");
    wrtfmt(u, "(3x,a)", "IN GENERAL, PRELIMINARY ESTIMATORS, THAT INDICATE A LIKELY RANGE FOR THE EVENTUAL");
    wrtfmt(u, "(3x,a)", "FINAL ESTIMATOR.");
    wrtfmt(u, "(3x,a)", "THE S.E. CAN ALSO BE USED TO TEST FOR SPECIFIC HYPOTHESIS.");
    wrtfmt(u, "(3x,a)", "FOR EXAMPLE IN TABLE 5.2 (BELOW), LET RC(t) BE THE CONCURRENT ESTIMATOR OF A RATE FOR ");
    wrtfmt(u, "(3x,a)", "PERIOD t. IF : ");
    wrtfmt(u, "()");
    wrtfmt(u, "(18x,a)", "| RC(t)/SE[RC(t)] | > 1.645");
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)", "WE CAN REJECT (AT THE 90% LEVEL) THAT THE EVENTUAL FINAL ESTIMATOR OF THE RATE");
    wrtfmt(u, "(3x,a)", "FOR PERIOD t COULD BE ZERO.");

    // Table 5.2.
    wrtfmt(u, "(/)");
    wrtfmt(u, "(6x,a)",
           lg ? "TABLE 5.2 PERIOD-TO-PERIOD RATE T(1,1) FOR THE MOST RECENT PERIODS"
              : "TABLE 5.2 PERIOD-TO-PERIOD GROWTH T(1,1) FOR THE MOST RECENT PERIODS");
    wrtfmt(u, "(6x,a)", std::string(66, '-'));
    if (lg)
      wrtfmt(u, "(19x,a)", "With associated SE in Percent points.");
    else
      wrtfmt(u, "(32x,a)", "With associated SE.");
    wrtfmt(u, "(/)");
    wrtfmt(u, "(8x,'DATE',11x,'ORIGINAL',21x,'TREND-CYCLE',     24x,'SA SERIES',/,23x,'SERIES',/,46x,'ESTIMATE',12x,         'SER',11x,'ESTIMATE',12x,'SER',/)");
    // Copies of the last date are walked backwards with the rows, leaving y and p for the later
    // tables.
    int yy = y, pp = p;
    // The date is stepped in the loop header so that it stays in line with j even when a row is
    // skipped by continue.
    for (int j = 1; j <= ng1; ++j, stepbk(yy, pp, mq)) {
      double et = bt[static_cast<std::size_t>(j)], es = bs[static_cast<std::size_t>(j)];
      if (a.finite) {
        // Finite-sample errors exist for the first k1 periods only, and rows without one are not
        // printed.
        if (j > fg.k1) continue;
        et = fg.s11t[static_cast<std::size_t>(j)] * fs;
        es = fg.s11sa[static_cast<std::size_t>(j)] * fs;
      }
      wrtfmt(u, "(5x,a3,'-',i4,5x,g11.3,14x,g11.3,3x,                           g11.3,9x,g11.3,3x,g11.3)",
             perlab(pp, mq), yy, r.r1[0][j], r.r1[1][j], et, r.r1[2][j], es);
    }
  }
  // 7. The file's heads and period-to-period line.
  if (rog) {
    // The file block depends on rogtable and not on out, so it is written even when the report is
    // not.
    wrtfmt(VUROG, "(30x,'ORIGINAL SERIES',10x,'TREND-CYCLE',12x,          'SA SERIES')");
    wrtfmt(VUROG, "(4X,'T11 RATE :',20X,g10.3,12X,g10.3,12X,g10.3,/)", r.r1[0][1], r.r1[1][1],
           r.r1[2][1]);
  }
  // 8. One period a year: nothing more.
  if (mq == 1) {
    // With one period a year the period-to-period rate already is the annual one. The return
    // leaves the fields of r from the accumulated rate onwards, and the entries grytc, grysa and
    // colx of vssum, unset by this call.
    if (rout) *rout = r;
    return;
  }

  // 9. Section B: the accumulated rate of the present year.
  if (prt) {
    wrtfmt(u, "()");
    wrtfmt(u, "(4x,a)", "B. ACCUMULATED RATE OF GROWTH DURING THE PRESENT YEAR.");
    wrtfmt(u, "()");
  }
  // A lag of p from the last observation lands on the final period of the previous year. With mq
  // 12 and p 3 the March value is compared with December's.
  for (int z = 0; z < 3; ++z) r.acc[z] = rt.d(ser[z], nz, p);
  if (a.finite) {
    // Index 0 is skipped: the original series has no estimation error here, and table 5.3 prints a
    // dash in its place.
    r.accse[1] = fg.acc[1] * fs;
    r.accse[2] = fg.acc[2] * fs;
  } else {
    // The empty slot keeps the index z equal to that of the results; the loop starts at 1 and does
    // not touch it.
    const double* w[3] = {nullptr, a.wrtc, a.wrsa};
    for (int z = 1; z <= 2; ++z) {
      double sum = 0.0;
      // The error of a difference over p periods is built from weights differenced p apart.
      // Starting at p + 1 keeps k - p at 1 or above, and if ncw does not exceed p the sum is empty
      // and the error zero.
      for (int k = p + 1; k <= a.ncw; ++k) {
        const double dk = w[z][k] - w[z][k - p];
        sum += dk * dk;
      }
      // The root of the summed squares is in units of the innovation, so sig brings it to the
      // series' scale and h100 to percent points.
      r.accse[z] = sig * std::sqrt(sum) * h100;
    }
  }
  if (prt) {
    wrtfmt(u, "()");
    if (lg) {
      wrtfmt(u, "(6x,a)", "TABLE 5.3 ACCUMULATED RATE OF GROWTH DURING THE PRESENT YEAR");
      wrtfmt(u, "(6x,a)", std::string(60, '-'));
      wrtfmt(u, "(30x,a)", "(In percent points)");
    } else {
      wrtfmt(u, "(6x,a)", "TABLE 5.3 ACCUMULATED GROWTH DURING THE PRESENT YEAR");
      wrtfmt(u, "(6x,a)", std::string(60, '-'));
    }
    wrtfmt(u, "(/)");
    wrtfmt(u, "(8x,a3,'-',i4,18x,'ESTIMATE',14x,'SER',/)", lab, y);
    wrtfmt(u, "(8x,'ORIGINAL SERIES',8x,g11.3,13x,'-',/)", r.acc[0]);
    wrtfmt(u, "(8x,'TREND-CYCLE',12x,g11.3,5x,g11.3,/)", r.acc[1], r.accse[1]);
    wrtfmt(u, "(8x,'SA SERIES',14x,g11.3,5x,g11.3,/)", r.acc[2], r.accse[2]);
  }
  if (rog)
    wrtfmt(VUROG, "(4x,'ACCUMULATED RATE  :',12x,g10.3,12x,g10.3,12x,     G10.3,/)", r.acc[0],
           r.acc[1], r.acc[2]);
  if (prt) {
    wrtfmt(u, "()");
    wrtfmt(u, "(4x,a)", lg ? "C. RATES OF ANNUAL GROWTH T(1,MQ)" : "C. ANNUAL GROWTH T(1,MQ)");
    wrtfmt(u, "()");
  }

  // Section C.  1. The annual rates.
  int ngax = 0, ngat = 0;
  // The same routine with a lag of one year. Since nz > mq the count is at least 1; a long monthly
  // series gives 25 rates.
  grwrat(a.x, nz, r.r12[0], ngax, mq, a.lam, mq);
  grwrat(a.s, nz, r.r12[2], r.nga, mq, a.lam, mq);
  grwrat(a.t, nz, r.r12[1], ngat, mq, a.lam, mq);
  const int nga = r.nga;
  // 2. Table 5.4 (final T, final S, revision T, revision S, total T,
  // total S, deviation T, deviation S), before G is in percent points.
  double* q = r.t54;
  if (a.finite) {
    // No fv factor here, unlike table 5.1: t54 stays in squared log units in a log decomposition,
    // which matches the other branch.
    for (int i = 0; i < 6; ++i) q[i] = fg.r1s[static_cast<std::size_t>(i + 1)];
  } else {
    // Total error variance of a difference over one year. The first term has the form 2 * variance
    // * (1 - correlation at lag mq), and the squares of the last mq weights are taken off. With
    // vt[0] 0.5, vt[mq] 0.8 and a sum of 0.05 the result is s2 * (0.2 - 0.05) = 0.15 * s2. It
    // needs ncw to be at least mq.
    auto total = [&](const double* vt, const double* w) {
      double sum = 0.0;
      for (int j = 0; j < mq; ++j) sum += w[a.ncw - j] * w[a.ncw - j];
      return s2 * (2.0 * vt[0] * (1.0 - vt[mq]) - sum);
    };
    q[4] = total(a.vttc, a.wrtc);
    q[5] = total(a.vtsa, a.wrsa);
    // gt[1] and gs[1] must still be unscaled. After the conversion below they would make the
    // revision variance 10000 times too large against the total in a log decomposition.
    q[2] = gt[1] * gt[1];
    q[3] = gs[1] * gs[1];
    // The final error is what remains of the total once the revision is removed, so it is taken
    // before the totals are clamped.
    q[0] = q[4] - q[2];
    q[1] = q[5] - q[3];
  }
  q[4] = std::max(q[4], 0.0);
  q[5] = std::max(q[5], 0.0);
  q[6] = std::sqrt(q[4]);
  q[7] = std::sqrt(q[5]);
  // 3. The annual revision errors in percent points.
  if (lg)
    for (int i = 1; i <= nga; ++i) {
      // From here on the annual errors are in percent points, as table 5.5 prints them next to the
      // rates.
      gt[static_cast<std::size_t>(i)] *= 100.0;
      gs[static_cast<std::size_t>(i)] *= 100.0;
    }
  if (prt) {
    // 4. The head of table 5.4.
    wrtfmt(u, "()");
    wrtfmt(u, "(6x,a)", "TABLE 5.4 ESTIMATION ERROR VARIANCE :");
    wrtfmt(u, "(6x,a)", std::string(37, '-'));
    if (lg) {
      wrtfmt(u, "(8x,a)", "Rate of annual growth T(1,MQ), not-centered and");
      wrtfmt(u, "(8x,a)", "dated at last observation.");
    } else {
      wrtfmt(u, "(8x,a)", "Annual growth T(1,MQ), not-centered and dated ");
      wrtfmt(u, "(8x,a)", "at last observation.");
    }
    // 5. Its scales: s of the variances, t of the deviations.
    const double vs[6] = {q[0], q[1], q[2], q[3], q[4], q[5]};
    // s is the power of ten applied to the six variances: positive to enlarge small ones, negative
    // to shrink large ones, zero to print them unchanged.
    int s = 0;
    bool pos = false;
    double amin = 0.0;
    for (int i = 0; i < 6; ++i) {
      const double l = lgs(vs[i]);
      if (l > 0.0) pos = true;
      // When no logarithm is positive, the smallest absolute logarithm belongs to the largest
      // variance, so the scale is chosen to bring that one near 1.
      amin = i == 0 ? std::fabs(l) : std::min(amin, std::fabs(l));
    }
    // A largest variance of 0.0003 has logarithm -3.52, so s is 3 and it prints as 0.300. One
    // variance above 1 is enough to rule out enlarging. The cap of 9 keeps the exponent to the
    // single digit of the I1 field.
    if (!pos && amin > 1.0) s = static_cast<int>(std::min(std::floor(amin), 9.0));
    if (s == 0) {
      const double m = mlog(vs, 6);
      // The same rule as in table 5.1, tried only if no enlargement was chosen.
      if (m > 4.0) s = 2 - static_cast<int>(m);
    }
    // Deviations have a scale of their own, since their magnitudes are the roots of the variances.
    // It is zero or positive, so they are enlarged or left alone.
    int t = 0;
    const double lt = lgs(q[6]), ls = lgs(q[7]);
    if (lt <= 0.0) {
      double aa = std::fabs(lt);
      // The smaller absolute logarithm, that of the larger deviation, decides. Deviations of 0.02
      // and 0.005 have logarithms -1.70 and -2.30, so t is 1 and they print as 0.200 and 0.050.
      if (ls < 0.0 && std::fabs(ls) < aa) aa = std::fabs(ls);
      if (aa > 1.0) t = static_cast<int>(std::min(std::floor(aa), 9.0));
    }
    // 6. The table; a negative variance scale is written with the digits
    // it needs, as table 5.1 writes its scale.
    if (s > 0)
      wrtfmt(u, "(8X,'(X  1.0D',I1,')',//)", s);
    else if (s < 0 && s >= -9)
      wrtfmt(u, "(8X,'(X  1.0D',I2,')',//)", s);
    else if (s < 0)
      wrtfmt(u, "(8X,'(X  1.0D',I3,')',//)", s);
    else
      wrtfmt(u, "(//)");
    // The factors are applied in the print calls alone, so r.t54 keeps its unscaled values.
    const double fs4 = std::pow(10.0, s), ft4 = std::pow(10.0, t);
    wrtfmt(u, "(8x,'CONCURRENT ESTIMATOR',12x,'TREND-CYCLE',          8x,'SA SERIES',/)");
    wrtfmt(u, "(8x,'FINAL ESTIMATION ERROR',12x,f9.3,8x,f9.3,/)", q[0] * fs4, q[1] * fs4);
    wrtfmt(u, "(8x,'REVISION ERROR',20x,f9.3,8x,f9.3,/)", q[2] * fs4, q[3] * fs4);
    wrtfmt(u, "(8x,'TOTAL ESTIMATION ERROR',12x,f9.3,8x,f9.3,/)", q[4] * fs4, q[5] * fs4);
    wrtfmt(u, "(12x,'(SD x 1.0D',i1,')',15x,'(',f9.3,')',          7x,'(',f9.3,')',/)", t,
           q[6] * ft4, q[7] * ft4);

    // 7. Table 5.5.
    wrtfmt(u, "()");
    wrtfmt(u, "(6x,a)", "TABLE 5.5 INTERANNUAL RATE OF GROWTH :");
    wrtfmt(u, "(6x,a)", std::string(38, '-'));
    if (lg) {
      wrtfmt(u, "(8x,a)", "Rate T(1,MQ), not-centered and dated at last observation,");
      wrtfmt(u, "(8x,a)", "FOR THE MOST RECENT PERIODS.");
      wrtfmt(u, "(8x,a)", "This rate measures the rate of growth with respect to 1-year ago.");
      wrtfmt(u, "(8x,a)", "With standard errors.");
      wrtfmt(u, "(8x,a)", "In Percent points.");
    } else {
      wrtfmt(u, "(8x,a)", "Growth T(1,MQ), not-centered and dated at last observation,");
      wrtfmt(u, "(8x,a)", "FOR THE MOST RECENT PERIODS.");
      wrtfmt(u, "(8x,a)", "This rate measures the growth with respect to 1-year ago.");
      wrtfmt(u, "(8x,a)", "With standard errors.");
    }
    wrtfmt(u, "(/)");
    wrtfmt(u, "(8x,'DATE',9x,'ORIGINAL',21x,'TREND-CYCLE',       24x,'SA SERIES',/,21x,'SERIES',/,46x,'ESTIMATE',12x,        'SER',11x,'ESTIMATE',12x,'SER',/)");
    int yy = y, pp = p;
    // Walks back like table 5.2, with k2 as the number of periods that have finite-sample errors
    // of the annual rate.
    for (int i = 1; i <= nga; ++i, stepbk(yy, pp, mq)) {
      double et = gt[static_cast<std::size_t>(i)], es = gs[static_cast<std::size_t>(i)];
      if (a.finite) {
        if (i > fg.k2) continue;
        et = fg.s1st[static_cast<std::size_t>(i)] * fs;
        es = fg.s1ssa[static_cast<std::size_t>(i)] * fs;
      }
      wrtfmt(u, "(5x,a3,'-',i4,5x,g11.3,14x,g11.3,3x,                           g11.3,9x,g11.3,3x,g11.3)",
             perlab(pp, mq), yy, r.r12[0][i], r.r12[1][i], et, r.r12[2][i], es);
    }
  }
  // 8. The file's interannual line.
  if (rog) {
    wrtfmt(VUROG, "(4x,'INTERANNUAL RATE :',12x,g10.3,12x,g10.3,          12x,g10.3)", r.r12[0][1],
           r.r12[1][1], r.r12[2][1]);
    wrtfmt(VUROG, "(5X,'(non_centered)',/)");
  }
  // 9. The notes on the rate not centred.
  if (prt) {
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)",
           "THE ANNUAL RATE OF GROWTH IN TABLE 5.5 MEASURES GROWTH WITH RESPECT TO ONE-YEAR AGO");
    wrtfmt(u, "(3x,a)", "BECAUSE IT IS NOT CENTERED, THE MEASURE INDUCES AN IMPORTANT PHASE EFFECT,");
    wrtfmt(u, "(3x,a)", "AND CAN BE STRONGLY INFLUENCED BY THE IRREGULAR AND MOVING SEASONAL COMPONENTS.");
    wrtfmt(u, "(3x,a)", "IT IS THUS A POOR INDICATOR OF THE PRESENT RATE OF ANNUAL");
    wrtfmt(u, "(3x,a)", "GROWTH, USEFUL IN SHORT-TERM ANALYSIS.");
    wrtfmt(u, "()");
    wrtfmt(u, "(3x,a)",
           "ASSESSMENTS ON THE PRESENT RATE OF ANNUAL GROWTH SHOULD BE PREFERABLY BE BASED");
    wrtfmt(u, "(3x,a)", "ON THE CENTERED MEASUREMENT OF TABLE 5.6 BELOW, WHICH REQUIRES HALF-A-YEAR");
    wrtfmt(u, "(3x,a)", "OF FORECAST. THIS CENTERING MINIMIZES PHASE EFFECT AND IS LESS AFFECTED BY THE");
    wrtfmt(u, "(3x,a)", "IRREGULAR OR SEASONAL INNOVATIONS.");
  }

  // P(k): the series' forecast-error variance over k periods, units of Var(a).
  auto pk = [&](int k) {
    double sum = 0.0;
    // Takes k squares of psi starting at index ncw + 1. For k = 0 the sum is empty and the
    // variance zero, so callers may pass a horizon with nothing left to forecast.
    for (int j = 0; j < k; ++j) sum += a.psi[a.ncw + 1 + j] * a.psi[a.ncw + 1 + j];
    return sum;
  };

  // 10. Table 5.6, the centred annual rate, for 4, 6 or 12 periods a year.
  if (mq == 4 || mq == 6 || mq == 12) {
    // Half a year each way. With mq 12, c0 compares nz + 6 with nz - 6 and c1, dated one period
    // earlier, nz + 5 with nz - 7. The three series must therefore hold forecasts beyond nz;
    // section D reads as far as nz + mq.
    const int h = mq / 2;
    for (int z = 0; z < 3; ++z) {
      r.c0[z] = rt.d(ser[z], nz + h, mq);
      r.c1[z] = rt.d(ser[z], nz + h - 1, mq);
    }
    // For the original series the uncertainty lies in the forecast end of the span, h periods
    // ahead for c0 and h - 1 for c1.
    r.ser0[0] = sig * std::sqrt(pk(h)) * h100;
    r.ser1[0] = sig * std::sqrt(pk(h - 1)) * h100;
    // The observed series has no final estimation error, so its total error equals the first one.
    r.tse0[0] = r.ser0[0];
    r.tse1[0] = r.ser1[0];
    r.ser0[1] = ot.se_mqc * h100;
    r.ser1[1] = ot.se_mqc2 * h100;
    r.ser0[2] = os.se_mqc * h100;
    r.ser1[2] = os.se_mqc2 * h100;
    // These are combined with errors already multiplied by h100, so they must arrive in percent
    // points in a log decomposition. The zero fills the original series' place.
    const double fin[3] = {0.0, a.sactc[2], a.sacsa[2]};
    for (int z = 1; z <= 2; ++z) {
      // Final and revision errors combine as variances: 3 and 4 give a total standard error of 5.
      r.tse0[z] = std::sqrt(fin[z] * fin[z] + r.ser0[z] * r.ser0[z]);
      r.tse1[z] = std::sqrt(fin[z] * fin[z] + r.ser1[z] * r.ser1[z]);
    }
    // These come from the sergrw results in r, also when a.finite is set, and are stored only for
    // 4, 6 or 12 periods a year.
    vssum.grytc = r.tse0[1];
    vssum.grysa = r.tse0[2];
    vssum.colx = r.ser0[0];
    if (prt) {
      double ps0[3], ps1[3], pt0[3], pt1[3];
      for (int z = 0; z < 3; ++z) {
        if (a.finite) {
          // cen holds the six SER first and the six TSE after them, each as pairs of current and
          // previous period by series. For the SA series, z = 2, the pairs are 5 and 6, then 11
          // and 12. They go to print copies, leaving r as computed above.
          ps0[z] = fg.cen[static_cast<std::size_t>(2 * z + 1)] * fs;
          ps1[z] = fg.cen[static_cast<std::size_t>(2 * z + 2)] * fs;
          pt0[z] = fg.cen[static_cast<std::size_t>(2 * z + 7)] * fs;
          pt1[z] = fg.cen[static_cast<std::size_t>(2 * z + 8)] * fs;
        } else {
          ps0[z] = r.ser0[z];
          ps1[z] = r.ser1[z];
          pt0[z] = r.tse0[z];
          pt1[z] = r.tse1[z];
        }
      }
      wrtfmt(u, "()");
      if (lg) {
        wrtfmt(u, "(6x,a)", "TABLE 5.6 PRESENT RATE OF ANNUAL GROWTH :");
        wrtfmt(u, "(6x,a)", std::string(41, '-'));
        wrtfmt(u, "(8x,a)", "Rate T(1,MQ), centered and dated Annual rate computed as the rate of growth ");
        wrtfmt(u, "(8x,a)", "over the last (MQ/2) observed periods and the next (MQ/2) forecasts");
        wrtfmt(u, "(8x,a)", "at last observed period.");
        wrtfmt(u, "(8x,a)", "With associated standard errors.");
        wrtfmt(u, "(8x,a)", "In Percent points.");
      } else {
        wrtfmt(u, "(6x,a)", "TABLE 5.6 PRESENT ANNUAL GROWTH :");
        wrtfmt(u, "(6x,a)", std::string(33, '-'));
        wrtfmt(u, "(8x,a)", "Growth T(1,MQ), centered and dated at last observed period.");
        wrtfmt(u, "(8x,a)", "Annual growth computed as the growth over the last (MQ/2)");
        wrtfmt(u, "(8x,a)", "observed periods and the next (MQ/2) forecasts");
        wrtfmt(u, "(8x,a)", "With associated standard errors.");
      }
      wrtfmt(u, "(/)");
      wrtfmt(u, "(32x,'DATE',14x,'CENTERED RATE OF',10x,'SER',       17x,'TSE')");
      wrtfmt(u, "(50X,'ANNUAL GROWTH',/)");
      // The bracketed second row of each series shows c1, which belongs to the period before the
      // last observation, so it needs its own date.
      int yb = y, pb = p;
      stepbk(yb, pb, mq);
      const std::string lbb = perlab(pb, mq);
      static const char* const nam[3] = {"ORIGINAL SERIES       ", "TREND-CYCLE           ",
                                         "SA SERIES             "};
      for (int z = 0; z < 3; ++z) {
        wrtfmt(u, "(8x,a,a3,'-',i4,12x,g11.3,8x,g11.3,8x,g11.3,/)", nam[z], lab, y, r.c0[z],
               ps0[z], pt0[z]);
        wrtfmt(u, "(30x,a3,'-',i4,11x,'(',g11.3,')',6x,'(',g11.3,')',6x,'(',g11.3,')',/)", lbb,
               yb, r.c1[z], ps1[z], pt1[z]);
      }
    }
    if (rog && prt) {
      wrtfmt(VUROG, "(4x,'PRESENT ANNUAL RATE :',9x,g10.3,12x,g10.3,       12x,g10.3)", r.c0[0],
             r.c0[1], r.c0[2]);
      wrtfmt(VUROG, "(8X,'(centered)',/)");
    }
  }

  // Section D: the rates forecast at the last observation.
  for (int z = 0; z < 3; ++z) {
    // Three horizons from the last observation: one period ahead, one year ahead, and the final
    // period of the present year against that of the year before. With mq 12 and p 3, the last
    // compares nz + 9 with nz - 3; with p equal to mq it compares observed dates only.
    r.f1[z] = rt.d(ser[z], nz + 1, 1);
    r.fa[z] = rt.d(ser[z], nz + mq, mq);
    r.fp[z] = rt.d(ser[z], nz - p + mq, mq);
  }
  if (a.finite) {
    // fct runs through the three horizons of one series before the next, while fse has the horizon
    // as its first index. Entry 6, for z = 1 and k = 2, goes to fse[2][1].
    for (int z = 0; z < 3; ++z)
      for (int k = 0; k < 3; ++k) r.fse[k][z] = fg.fct[static_cast<std::size_t>(3 * z + k + 1)] * fs;
  } else {
    // One period ahead the forecast error is a single innovation, so its standard error is sig
    // itself.
    r.fse[0][0] = sig * h100;
    r.fse[1][0] = sig * std::sqrt(pk(mq)) * h100;
    // Only the mq - p periods still to come are uncertain; once the year is complete the rate is
    // known and its error is zero.
    r.fse[2][0] = p == mq ? 0.0 : sig * std::sqrt(pk(mq - p)) * h100;
    // As with the weights above, slot 0 is a filler, because the original series was handled just
    // before the loop.
    const Sergr1* o[3] = {nullptr, &ot, &os};
    for (int z = 1; z <= 2; ++z) {
      r.fse[0][z] = o[z]->se_gr1c * h100;
      r.fse[1][z] = o[z]->se_mqf * h100;
      r.fse[2][z] = o[z]->se_mqp * h100;
    }
  }
  if (prt) {
    wrtfmt(u, "()");
    wrtfmt(u, "(4x,a)", "D. FORECAST");
    wrtfmt(u, "()");
    wrtfmt(u, "()");
    wrtfmt(u, "(6x,a)", "TABLE 5.7 RATES OF GROWTH FORECASTS :");
    wrtfmt(u, "(6x,a)", std::string(37, '-'));
    wrtfmt(u, "(16x,a)", "In Percent Points");
    wrtfmt(u, "(/)");
    wrtfmt(u, "(4x,'FORECAST',22x,'ORIGINAL',16x,'TREND-CYCLE',16x,'SA SERIES')");
    wrtfmt(u, "(4x,'ORIGIN :',22x,'SERIES')");
    wrtfmt(u, "(4x,a3,'-',i4,24x,'(SER)',22x,'(SER)',            22x,'(SER)',//)", lab, y);
    // One row of fse for each horizon, printed in brackets below the rates of the same horizon.
    const double* e0 = r.fse[0];
    const double* e1 = r.fse[1];
    const double* e2 = r.fse[2];
    wrtfmt(u, "(2x,a)", "ONE-PERIOD-AHEAD");
    wrtfmt(u, "(2x,a)", "FORECAST PERIOD ");
    wrtfmt(u, "(2x,'TO PERIOD RATE',13x,g11.2,16x,g11.2,15x,g11.2)", r.f1[0], r.f1[1], r.f1[2]);
    wrtfmt(u, "(2x,'T(1,1)',20x,'(',g11.2,')',14x,'(',g11.2,')',13x,'(',g11.2,')',//)", e0[0],
           e0[1], e0[2]);
    wrtfmt(u, "(2x,a)", "FORECAST OF ANNUAL");
    wrtfmt(u, "(2x,a)", "RATE OF GROWTH OVER");
    wrtfmt(u, "(2x,'THE NEXT ',i2,' PERIODS',8x,g11.2,16x,g11.2,15x,g11.2)", mq, r.fa[0], r.fa[1],
           r.fa[2]);
    wrtfmt(u, "(2x,'(one year horizon)',8x,'(',g11.2,')',14x,'(',g11.2,')',13x,'(',g11.2,')',//)",
           e1[0], e1[1], e1[2]);
    wrtfmt(u, "(2x,a)", "FORECAST OF ANNUAL");
    wrtfmt(u, "(2x,a)", "RATE OF GROWTH FOR");
    wrtfmt(u, "(2x,'THE PRESENT YEAR',11x,g11.2,16x,g11.2,15x,g11.2)", r.fp[0], r.fp[1], r.fp[2]);
    wrtfmt(u,
           "(2x,'(December over December)',2x,'(',g11.2,')',14x,'(',g11.2,')',13x,'(',g11.2,')',//)",
           e2[0], e2[1], e2[2]);
  }
  // The file's forecast lines: the forecast rates of table 5.7, in a
  // levels decomposition its forecast differences.
  if (rog) {
    wrtfmt(VUROG, "(4x,'FORECAST OF T11 RATE :',8x,g10.3,11x,g10.3,12x,g10.3,/)", r.f1[0], r.f1[1],
           r.f1[2]);
    wrtfmt(VUROG, "(4x,'FORECAST 1-year ahead :',7x,g10.3,12x,g10.3,12x,g10.3,/)", r.fa[0],
           r.fa[1], r.fa[2]);
    wrtfmt(VUROG, "(4x,'FORECAST for present year :',3x,g10.3,12x,g10.3,12x,g10.3,///)", r.fp[0],
           r.fp[1], r.fp[2]);
  }
  // The other exit, taken when there is more than one period a year. The copy is made last, so the
  // caller receives the complete set.
  if (rout) *rout = r;
}

}  // namespace hv
