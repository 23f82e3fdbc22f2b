/*
** ftest: the F-test for stable seasonality (tables B 1 and D 8) and for
** residual seasonality (an adjusted series, on lag-differenced values,
** over the whole span and the last three years).  See tessel/seatst.h.
**
** Invariant: the work values live in a local series; the caller's series
** is not changed.
*/
#include <array>
#include <cassert>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/tstrec.h"
#include "tessel/seatst.h"
#include "util/numlib.h"

namespace hv {

// Here p is a percentage, as ftest passes 100 times the probability: 0.05 gives "**", 0.7 gives "*
// ", 3 gives two blanks, and both bounds are inclusive. The mark is always two characters wide,
// and the print routines compare it with "**" or with two blanks to choose their verdict, so the
// strings must stay exactly as they are.
std::string_view seamrk(double p) {
  if (p <= 0.1) return "**";
  if (p <= 1.0) return "* ";
  return "  ";
}

namespace {

// One analysis of variance between the periods of w(s..e).
struct Anova {
  // Sums of squares between periods, total and residual, then the mean squares whose quotient msb
  // / msr is F.
  double ssb = 0, sst = 0, ssr = 0, msb = 0, msr = 0;
  // Degrees of freedom in the same order: between, total, residual.
  int db = 0, dt = 0, dr = 0;
};

// Works from raw sums in one pass, period by period. With sp = 2, c = 1 and values 1, 3, 2, 4 the
// period sums are 3 and 7, between = 4.5 + 24.5 = 29, sumsq = 30 and sum * sum / n = 25; so ssb =
// 4, sst = 5, ssr = 1, and with 1 and 2 degrees of freedom F = 4 / 0.5 = 8.
Anova anova(const double* w, int s, int e, int sp, double c) {
  Anova a;
  double sum = 0, sumsq = 0, between = 0;
  int n = 0;
  // j counts from s, not from period 1 of a year; F does not depend on which period comes first. A
  // span of broken years is allowed, since each period divides by its own count nj.
  for (int j = 0; j < sp; ++j) {
    double sj = 0;
    int nj = 0;
    for (int t = s + j; t <= e; t += sp) {
      sj += w[t];
      sumsq += w[t] * w[t];
      ++nj;
    }
    if (nj > 0) between += sj * sj / nj;
    sum += sj;
    n += nj;
  }
  // Keeps dr at 1 or more, the divisor of msr below.
  assert(n > sp);  // caller's promise: more values than periods
  a.db = sp - 1;
  a.dt = n - 1;
  a.dr = n - sp;
  // The factor c cancels in F, but it scales the printed sums and the residual mean square that
  // ftest compares with 0 and 0.01.
  a.ssb = c * (between - sum * sum / n);
  a.sst = c * (sumsq - sum * sum / n);
  // Found by subtraction, so a perfect fit may leave a rounding residue instead of an exact 0;
  // ftest therefore tests msr with fpeq.
  a.ssr = a.sst - a.ssb;
  a.msb = a.ssb / a.db;
  a.msr = a.ssr / a.dr;
  return a;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The zero-residual warning on the output file, then on the error file.
void zromsr() {
  // One indent serves both lines of the message; on the error file the ten characters of "
  // WARNING: " are matched by ten blanks.
  std::string ind = blanks(pgctl.wide ? 28 : 12);
  wrtfmt(iounit.outunt,
         "(/,a,'Cannot compute F-statistic since residual mean',             ' square error',/,a,'is equal to zero for this series.')",
         ind, ind);
  errhdr();
  wrtfmt(iounit.errunt,
         "(/,a,'Cannot compute F-statistic since residual mean',             ' square error',/,a,'is equal to zero for this series.')",
         " WARNING: ", blanks(10));
}

// The stable-seasonality report of one analysis.
void prtstb(const Anova& a, double f, std::string_view mark, int sp) {
  const int u = iounit.outunt;
  // Extra left margin of a wide page, added to every indent below.
  const int i = pgctl.wide ? 16 : 0;
  if (!pgctl.rflag) wrtfmt(u, "()");
  wrtfmt(u, "(a,'Test for the presence of seasonality assuming ',               'stability.',/)",
         blanks(4 + i));
  if (pgctl.rflag) {
    wrtfmt(u, "(a,'Sum of squares',2x,'Dgrs.freedom',2x,'Mean square',5x,'F-value')",
           blanks(21 + i));
    wrtfmt(u, "(a,a,f17.4,i9,f17.5,f12.3,a2)", blanks(i),
           sp == 12 ? "    Between months" : "  Between quarters", a.ssb, a.db, a.msb, f, mark);
  } else {
    wrtfmt(u, "(a,'Sum of',5x,'Dgrs.of',9x,'Mean')", blanks(27 + i));
    wrtfmt(u, "(a,'Squares',5x,'Freedom',8x,'Square',7x,'F-Value')", blanks(26 + i));
    // Indent and label together take 18 + i columns here, in the other branch and in the Residual
    // and Total rows, which keeps the figures aligned; a changed label must keep that width.
    wrtfmt(u, "(a,a,f17.4,i9,f17.5,f12.3,a2)", blanks(2 + i),
           sp == 12 ? "  Between months" : "Between quarters", a.ssb, a.db, a.msb, f, mark);
  }
  wrtfmt(u, "(a,'Residual',f17.4,i9,f17.5)", blanks(10 + i), a.ssr, a.dr, a.msr);
  wrtfmt(u, "(a,'Total',f17.4,i9,/)", blanks(13 + i), a.sst, a.dt);
  // Only "**" counts as present: p = 0.7 is marked "* " yet gets the no-evidence line, as the
  // level here is 0.1 per cent.
  if (mark == "**")
    wrtfmt(u, "(a,a,'Seasonality present at the 0.1 per cent level.')", blanks(12 + i), mark);
  else
    wrtfmt(u, "(a,a,'No evidence of stable seasonality at the 0.1 per cent level.')",
           blanks(12 + i), mark);
}

// The whole-span verdict of the residual-seasonality test.
void prtall(double f, std::string_view mark) {
  const int u = iounit.outunt;
  wrtfmt(u, "(/,a,'Test for the presence of residual seasonality.')",
         blanks(pgctl.wide ? 42 : 20));
  if (pgctl.wide) {
    // Unlike prtstb, either starred mark counts as present, because the level here is 1 per cent.
    if (mark != "  ")
      wrtfmt(u, "(/,18x,a2,'Residual seasonality present in the entire series at the 1 per cent level.        F =',f10.2)",
             mark, f);
    else
      wrtfmt(u, "(/,18x,a2,'No evidence of residual seasonality in the entire series at the 1 per cent level. F =',f10.2)",
             mark, f);
  } else if (mark != "  ") {
    wrtfmt(u, "(/,5X,A2,'Residual seasonality present in the entire ',            'series at the',/,12x,'1 per cent level.  F =',F10.2)",
           mark, f);
  } else {
    wrtfmt(u, "(/,5X,A2,'No evidence of residual seasonality in the ',            'entire series at the',/,12x,'1 per cent level.  F =',            F10.2)",
           mark, f);
  }
}

// The three-year verdicts of the residual-seasonality test and the note.
void prt3yr(double f, double p, std::string_view mark) {
  const int u = iounit.outunt;
  const bool w = pgctl.wide;
  if (mark != "  ") {
    if (w)
      wrtfmt(u, "(/,18X,A2,'Residual seasonality present in the last 3 ',           'years at the 1 per cent level.         F =',F10.2)",
             mark, f);
    else
      wrtfmt(u, "(/,5X,A2,'Residual seasonality present in the last 3 ',            'years at the',/,12x,'1 per cent level.  F =',F10.2)",
             mark, f);
  } else {
    if (w)
      wrtfmt(u, "(/,18x,a2,'No evidence of residual seasonality in the last 3 years at the 1 per cent level.  F =',f10.2)",
             mark, f);
    else
      wrtfmt(u, "(/,5X,A2,'No evidence of residual seasonality in the ',            'last 3 years at the',/,12x,'1 per cent level.  F =',             F10.2)",
             mark, f);
    // Reached only when the 1 per cent test fails. The mark cannot tell 3 from 30 per cent, hence
    // the p argument: p = 3 prints no evidence at 1 per cent, then presence at 5.
    if (p <= 5.0) {
      if (w)
        wrtfmt(u, "(/,18x,a2,'Residual seasonality present in the last 3 years at the 5 per cent level.')",
               "  ");
      else
        wrtfmt(u, "(/,5X,A2,'Residual seasonality present in the last 3 ',            'years at the',/,12x,'5 per cent level.')",
               "  ");
    } else {
      if (w)
        wrtfmt(u, "(/,18x,a2,'No evidence of residual seasonality in the last 3 years at the 5 per cent level.')",
               "  ");
      else
        wrtfmt(u, "(/,5X,A2,'No evidence of residual seasonality in the ',            'last 3 years at the',/,12x,'5 per cent level.')",
               "  ");
    }
  }
  if (w)
    wrtfmt(u, "(/,1X,'Note: sudden large changes in the level of the ',           'adjusted series will invalidate the results ',                   'of this test for the',/,50x,'last three year period.')");
  else
    wrtfmt(u, "(/,1X,'Note: sudden large changes in the level of the ',           'adjusted series will',/,7x,'invalidate the ',                    'results of this test for the last three year period.')");
}

// Writes F and its percentage under key, with "i" put before the key once the composite state has
// reached CMPIND.
void wrtkey(std::string_view key, double f, double p) {
  if (runctl.dglvl <= 0) return;
  std::string k = cmpst.cmpsta >= CMPIND ? "i" : "";
  k += key;
  wrtfmt(iounit.udgunt, "(a,2(2x,f12.5))", k, f, p);
}

}  // namespace

// Runs anova, turns F into a percentage, stores the result for the two stable kinds, and only then
// decides what to print. FTRES stores nothing in tstrec; its results go to the output and
// diagnostics alone.
void ftest(const double* x, int first, int last, int sp, int kind, bool print, bool diag) {
  assert(first >= 1 && last <= PLEN && sp >= 2 && sp <= PSP);
  assert(kind == FTSTBL || kind == FTRES || kind == FTSB1);
  const bool rerun = runctl.sspst == SSPRUN;
  if (rerun && kind != FTSTBL) return;
  // Squares scaled by 10000 equal those of values multiplied by 100.
  const double c = adjopt.tslmod == 0 ? 10000.0 : 1.0;

  std::array<double, PLEN + 1> w{};
  int s = first, lag = 0;
  if (kind == FTRES) {
    if (adjopt.cnstsr) {
      wrtfmt(iounit.outunt, "('  WARNING: Program cannot perform F-test on first ',             'differenced data.')");
      errhdr();
      wrtfmt(iounit.errunt, "('  WARNING: Program cannot perform F-test on first ',             'differenced data.')");
      return;
    }
    // A quarter of a year: 3 for monthly series, 1 for quarterly. Starting at first + lag keeps
    // x[t - lag] inside the span.
    lag = sp / 4;
    s = first + lag;
    for (int t = s; t <= last; ++t) w[static_cast<std::size_t>(t)] = x[t] - x[t - lag];
  } else {
    for (int t = first; t <= last; ++t) w[static_cast<std::size_t>(t)] = x[t];
  }

  Anova a = anova(w.data(), s, last, sp, c);
  // Leaves before the division, so tstrec keeps whatever it held before the call.
  if (fpeq(a.msr, 0.0)) {
    zromsr();
    return;
  }
  double f = a.msb / a.msr;
  double p = 100.0 * fprob(f, a.db, a.dr);
  if (kind == FTSTBL) {
    // Stored ahead of the returns below, so passes that print nothing still record their F.
    tstrec.fsd8 = f;
    tstrec.psd8 = p;
    if (rerun && tstrec.spanix >= 1 && tstrec.spanix <= PSPAN)
      tstrec.spfsd8[static_cast<std::size_t>(tstrec.spanix)] = f;
  } else if (kind == FTSB1) {
    tstrec.fsb1 = f;
    tstrec.psb1 = p;
  }
  std::string_view mark = seamrk(p);

  if (runctl.auxpas && runctl.sspst < SSPRUN) return;
  if (!pgctl.prt1ps && (xrgopt.xregst == 2 || adjopt.maeast == 1)) return;

  if (kind != FTRES) {
    if (!rerun) {
      if (runctl.auxpas) return;
      if (print) prtstb(a, f, mark, sp);
    }
    // Independent of print, so the notice can appear without the report. On the scaled squares
    // 0.01 means an unscaled mean square of 0.000001.
    if (adjopt.tslmod == 0 && !runctl.auxpas && a.msr <= 0.01) {
      std::string ind = blanks(pgctl.wide ? 28 : 12);
      wrtfmt(iounit.outunt,
             "(/,a,'Due to the small residual mean square error all',                ' the analysis',                                              /,a,'of variance tests for this series may be invalid.')",
             ind, ind);
    }
    return;
  }

  // Residual seasonality: the whole span, then the last three years.
  if (print) prtall(f, mark);
  if (diag) wrtkey("d11.f: ", f, p);
  s = last - 3 * sp + 1;
  // Positions of w before first + lag hold 0, not differences, so a short span skips this test
  // silently. For a monthly series with first = 1, s = last - 35 must be at least 4, hence last at
  // least 39.
  if (s < first + lag) return;
  a = anova(w.data(), s, last, sp, c);
  if (fpeq(a.msr, 0.0)) {
    zromsr();
    return;
  }
  f = a.msb / a.msr;
  p = 100.0 * fprob(f, a.db, a.dr);
  if (print) prt3yr(f, p, seamrk(p));
  if (diag) wrtkey("d11.3y.f: ", f, p);
}

}  // namespace hv
