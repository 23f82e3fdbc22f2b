/*
** Small pieces of the signal-extraction module's report and of its
** decomposition: the year-by-period tables (prytbl, and prtbyr with the
** forecasts after them), the head of the report (prhead), the verdict on
** residual seasonality (prtrss), the check that a series holds enough
** observations (trmmis), the allocation of the regular AR roots to the
** components (rtcomp) and the products of Laurent polynomials that the
** filter computations use (lpmulf, lpmulb).
**
** The tables read the series description of the module storage
** (vrnstr.nz, nyer, nper: observations, year and period of the first)
** with the periods per year vrnpar.mq, and print on the module's print
** unit vrnstr.prtunt.  Series are indexed from 1 (slot 0 unused), model
** polynomials are in full form from 0 (vrnpoly.h).  None of these
** routines keeps state or reports an error.
*/
#pragma once

#include <string>

namespace hv {

/*
** prytbl: x(1..nz) as a table of one row per year (per two or four years
** for one to three periods a year) under the labels of the periods, all
** values in F10.3 with one power-of-ten scale shared by the table: values
** below 0.1 in magnitude are multiplied by 10^e (e at most 6), a table
** with a value above 10000 divided by 10^s, and the line "    X  10.0D"
** with the exponent announces it.  A start period vrnstr.nper of 0 counts
** as 1, one above mq as mq; the stored one is not changed.  1 <= mq <= 12
** (caller's promise; the label tables stop there).  A value that is not a
** finite number prints nothing: the overflow ERROR of chkfin, then abend
** (runctl.errflg set).
*/
void prytbl(const double* x);

/*
** prtbyr: the observations x(1..nz) as prytbl prints them, then the line
** " FORECAST : " and the forecasts x(nz+1..nz+nf) as a table that goes on
** with the calendar of the first (the first row holds the rest of the
** last observation's year); one scale for both, taken over all nz + nf
** values.  nf >= 0.
*/
void prtbyr(const double* x, int nf);

/*
** prhead: the head of the module's report for one series, unless
** suppress is set: with page 1 the empty records of "(///)" first, then
** " SERIES TITLE: " and the 80-character title, and
** " PREADJUSTED WITH regARIMA :  YES" (preadj 1) or "NO" (any other
** value) in an 80-character field.
*/
void prhead(int page, const std::string& title, int suppress, int preadj);

/*
** prtrss: the block of the overall test for residual seasonality on unit:
** "YES" or "NO " for the autocorrelation, non-parametric and spectral
** evidence (a flag of 1 is found, any other value not), then the verdict
** by level alone: above 1 detected, 1 mild evidence, 0 or less none.
*/
void prtrss(int level, int acf, int np, int spec, int unit);

/*
** trmmis: flag := 1 when x(1..n) holds enough observations between its
** first and its last non-missing value (-99999.0 marks a missing value):
** present >= A and present - absent >= B, with A 36 and B 30 for a
** monthly series, else A = max(4 period, 12), B = max(3 period, 8).  The
** flag is never cleared here.
*/
void trmmis(const double* x, int n, int period, int& flag);

/*
** rtcomp: give each root of the regular AR polynomial (at most three, in
** inverse form: a real root x is the factor 1 - xB, a complex pair a +- ib
** the factor 1 - 2aB + (a^2 + b^2)B^2) to a component, multiplying its
** factor into that component's polynomial in place.
**   p        in      roots: 0 .. 3; a complex pair first, then the real
**                    root, when the first root is complex
**   im1      in      imaginary part of the first root
**   re       in      real parts re(1..p)
**   arg1     in      argument of the first root, degrees
**   epsphi   in      half-width of the seasonal windows, degrees
**   s        in      periods per year
**   trum, seum, trst, tcum, tcst, sest  in/out  the transitory
**                    unit-modulus, seasonal unit-root, transitory
**                    stationary, trend-cycle unit-root, trend-cycle
**                    stationary and seasonal stationary polynomials (full
**                    form), each with its length
**   mod1     in      modulus of the first root
**   rmod     in      modulus threshold of the allocation
**   third, allre  in/out  set to 1 when the real root after a complex
**                    pair, or a root of an all-real set, goes to a
**                    component other than the trend-cycle (the caller
**                    clears them)
**   tdstoc   in/out  the stochastic trading-day flag: set by a transitory
**                    pair at the trading-day frequency (monthly 122.5 to
**                    131.76 degrees, quarterly 16.056 +- 3.6), cleared by
**                    any other transitory pair of a period 2, 4, 6 or 12
** The seasonal modulus threshold is rmod when a seasonal polynomial is not
** the constant on entry, else 0.9.  Each polynomial grows by the degree of
** its factors: its storage must hold them (caller's promise).
*/
void rtcomp(int p, double im1, const double* re, double arg1, double epsphi, int s, double* trum,
            int& ntrum, double* seum, int& nseum, double* trst, int& ntrst, double* tcum, int& ntcum,
            double* tcst, int& ntcst, double mod1, double* sest, int& nsest, double rmod, int& third,
            int& allre, int& tdstoc);

/*
** lpmulf: c := a(F) b(B), F = 1/B, for a(0..na) in powers of F and b a
** two-sided polynomial of powers -lob..hib stored from power -blo (the
** coefficient of B^p at b[p + blo]); c two-sided of powers -loc..hic with
** the coefficient of B^p at c[p + loc].  c is cleared over its range
** first; nothing more when na < 0.  The product covers powers
** -(lob + na)..hib: c's range must hold them (caller's promise).  Sums run
** over a, then b, in order, so the result is reproducible to the bit.
*/
void lpmulf(const double* a, int na, const double* b, int blo, int lob, int hib, double* c, int loc,
            int hic);

// lpmulb: c(0..nc) := a(0..na) b(0..nb), c cleared over 0..nc first;
// nothing more when na < 0.  nc >= na + nb (caller's promise).
void lpmulb(const double* a, int na, const double* b, int nb, double* c, int nc);

}  // namespace hv
