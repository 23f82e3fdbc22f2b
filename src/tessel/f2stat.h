/*
** The summary measures of the E and F tables: average changes by span
** (avgchg), period-to-period changes (relchg), the average duration of
** run (avgrun), the sums of squares of the variance shares (ssqadd,
** ssqlog, ssqdev), the observation-flag helpers (clrflg, ratflg), the M
** and Q statistics (mstats) and the printout of F 2 and F 3 (fgen,
** prtf2, prtf2w, f3gen).
**
** All series are indexed by position in the year-aligned series arrays
** (slot 0 unused); a position whose observation flag (obsflg) is cleared
** takes no part in changes, averages and sums of squares of logarithms,
** and -999 marks a value that could not be computed.  The per-span
** outputs are indexed 1 .. sp of sermap.speriod.
*/
#pragma once

namespace hv {

// avgchg: average changes of x over the spans k = 1 .. sermap.speriod,
// from the pairs (t, t + k), t = first .. last - k, whose flag obsflg(t)
// is set; a change is x(t + k) - x(t), or its percent of x(t) in the
// multiplicative working mode (adjopt.tslmod 0).
//   x     in   the series
//   avg   out  average absolute change of each span (-999 without pairs)
//   mean  out  modes 0 and 1: average signed change (-999 without pairs)
//   sq    out  modes 0 and 2: avg squared (-999 when avg is -999)
//   sd    out  modes 0 and 1: standard deviation of the signed changes
//              about mean (0 without pairs or when they are all equal)
//   mode  in   0 all four, 1 avg mean sd, 2 avg sq, 3 avg only
// The outputs a mode does not name are not touched (they may be null).
void avgchg(const double* x, double* avg, double* mean, double* sq, double* sd, int mode,
            int first, int last);

// avgchg_plain: avgchg one span at a time, each span's pairs in the order
// of t; avgchg gives its results bit for bit (a build with
// HV_PLAIN_KERNELS runs this one, see util/kernel.h).
void avgchg_plain(const double* x, double* avg, double* mean, double* sq, double* sd, int mode,
                  int first, int last);

// relchg: out(t), t = first .. last, is x(t) - x(t - 1) in the additive
// mode; otherwise the relative change x(t)/x(t - 1) - 1 (a fraction) when
// obsflg(t - 1) is set, else -999.  first >= 2.
void relchg(const double* x, double* out, int first, int last);

// avgrun: the average duration of the runs of rises and falls of
// x(first .. last), (last - first) / runs; equal neighbours continue the
// current run, equal values at the start delay the first run.  The result
// is returned and stored in out.  first < last.
double avgrun(const double* x, int first, int last, double& out);

// ssqadd: sum of (x(t) - m)^2 over first .. last, m = 0 for kind 1, 1 for
// kind 2, the mean of x(first .. last) otherwise; 0 when first > last.
double ssqadd(const double* x, int first, int last, int kind);

// ssqlog: sum of (ln x(t) - m)^2 over the flagged positions with x(t) >
// 0, m = 0 for kind 1, the mean of those logarithms otherwise; kind 1
// gives 0 and other kinds -999 when first > last or nothing qualifies.
double ssqlog(const double* x, int first, int last, int kind);

// ssqdev: ssqadd in the additive mode (mode 1), ssqlog otherwise.
double ssqdev(const double* x, int first, int last, int kind, int mode);

// clrflg: for t = first .. last with obsflg(t) set, clear the flag
// unless a(t) > 0, kind = 0, b(t) > 0 and cal(t) > 0; clear it also when
// forcing is requested and f(t) <= 0, or rounding and r(t) <= 0.
void clrflg(const double* a, const double* b, const double* f, const double* r, const double* cal,
            int first, int last, int kind);

// ratflg: out(t) = x(t)/y(t) where obsflg(t) is set, else -999, t =
// first .. last.
void ratflg(double* out, const double* x, const double* y, int first, int last);

// mcdcal: the months (quarters) for cyclical dominance from the I/C
// ratios icr(1 .. sp): sp when icr(sp) >= 1, else one more than the
// largest span k < sp with icr(k) >= 1, else 1 (-999 counts as below 1).
int mcdcal(const double* icr, int sp);

// mcdord: the centred a x b average of F 1 for months for cyclical
// dominance mcd: b = min(mcd, 6), a = 1 for odd b, else 2 (2 above 6).
void mcdord(int mcd, int& a, int& b);

// trnslp: the least-squares slope of the trend-cycle tal(first .. last)
// against time, 6 sum (2t - first - last) y(t) / (n (n^2 - 1)), with
// y(t) = ln(tal(t) + c) when logs is set (c 0 when the transform
// constant is not given), else tal(t).  first < last.
double trnslp(const double* tal, int first, int last, bool logs, double c);

// mstats: the monitoring statistics M1 .. M11, Q and Q without M2 into
// mqrec, from f2rec, tstrec (t1, t2), the final seasonal factors s,
// adjopt.tslmod and adjopt.adjtyp, the span extpos.fbcpos (the first
// observation when there are no backcasts) .. extpos.lobpos and the
// period sermap.speriod.
//   s      in   the final seasonal factors D 10 (positions)
//   nfail  out  the failure count, also in mqrec.nmfail
// Each computed statistic is clipped to [0, 3]; one that is not a number
// counts as 3.  Uses tslwrk as scratch over the span.
void mstats(const double* s, int& nfail);

// f3gen: table F 3 from mqrec on unit: the statistics, the verdict of Q,
// the failure count and the verdict of Q without M2.
//   sp    in  periods a year (12 or 4)
//   type  in  adjopt.adjtyp: M6 only below 2
//   wide  in  the 132-column layout (-w)
//   cmpct in  the compact layout (-r)
void f3gen(int unit, int sp, int type, bool wide, bool cmpct);

// prtf2, prtf2w: the body of table F 2 from f2rec, tstrec and
// adjopt.adjtyp on unit in 80 and 132 columns.
//   perlab  in  "  month" or "quarter" (7 characters)
//   olab    in  1: the O column is "B1", 2: "A1"
void prtf2(int unit, const char* perlab, int olab);
void prtf2w(int unit, const char* perlab, int olab);

// fgen: tables F 2 (printf2) and F 3 (printf3) on the output file, each
// after its page header (unless -p) and title; prfuse > 0 labels the O
// column "A1"; direct 0 titles them for the indirect adjustment.
void fgen(int unit, int prfuse, bool printf2, bool printf3, int direct);

}  // namespace hv
