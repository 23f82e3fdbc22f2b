/*
** Tests of groups of regression coefficients after an estimation: the
** Wald chi-square of a set of columns (wldchi), the t-value of a group's
** derived coefficient (grpchi), the tests of combined groups (chigrp) and
** the printed line of an F test of a group (prtft) and the F tests of the
** seasonal regressors (sftest).  The one-group chi-square line is prtchi
** (results/tstkey.h), its key line savchi.
**
** Every routine reads the regression of the model store (rgmdsc, rgmnum)
** and changes nothing in it; sftest leaves its statistics in sftres
** (records/sftres.h).  cov is always the packed upper triangle,
** by columns, of (X'X)^-1 over the estimated coefficients (element (i,j),
** i <= j, at i + j(j-1)/2, slot 0 unused); colmap gives each column's
** index among the estimated coefficients, NOTSET for a fixed or
** left-out column.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// colknd: the kind of regression column j that the group tests read: the
// user type of a user-defined column (utyp[j - usr1 + 1], 0 when it has
// no user regressor or usr1 is 0), its type code otherwise.
int colknd(int j, const int* utyp, int nutyp, int usr1);

// tdlbl: the label of a trading-day family: "Trading Day", two blanks,
// "+ Leap Year " or the length-of-period word, then the regime part
// "(...)" of ttl (nothing when ttl has none).
std::string tdlbl(bool leap, bool lop, std::string_view ttl);

// wldchi: the Wald test that the coefficients of columns i1 .. i2 are
// jointly zero.
//   cov     in   (X'X)^-1 over the estimated coefficients, packed
//   i1, i2  in   the columns, 1 <= i1, i2 <= PB (caller's promise)
//   colmap  in   the covariance index of each column; the columns of
//                i1 .. i2 whose entry is NOTSET are left out, the others
//                must be >= 1 (caller's promise) and inside cov
//   lall    in   not read: the block of the included coefficients is
//                gathered whether or not their indices follow each other
//   chi2    out  b'V^-1 b / rgmnum.sigsq, b the included coefficients
//                (rgmnum.regcof), V their block of cov
//   pval    out  the upper-tail chi-square probability of chi2 with as
//                many degrees of freedom as coefficients included
//   info    out  0; or the column of V whose pivot was not positive (V
//                not positive definite), chi2 and pval then untouched
void wldchi(const double* cov, int i1, int i2, double& chi2, double& pval, const int* colmap,
            bool lall, int& info);

// grpchi: the t-value of the derived coefficient of group g (1 <= g <=
// ngrp, caller's promise): d / (sigma sqrt(v)), d minus the sum of the
// group's coefficients (fixed ones included), v the sum of the elements
// of (X'X)^-1 over every pair of the group's estimated columns (the
// inverse of the leading part of the factored rgmnum.xpxpk over the
// estimated columns), sigma the square root of rgmnum.sigsq.  0 when the
// variance is not above twice the machine precision, when no column of
// the model or of the group is estimated, or when v is not positive.
double grpchi(int g);

// chigrp: the chi-square tests of combined groups of regressors of the
// model store: all user-defined holiday regressors (of two kinds or more,
// beside other user-defined groups), the plain trading-day family and
// its "before" and "after" regimes (each when it has more than one group
// and is not the whole trading-day family), the user-defined trading-day
// regressors, all trading-day and length-of-period groups, the seasonal
// groups, and the user-defined regressors.
//   cov, colmap  in      as for wldchi, over the whole regression
//   lsav         in      write each computed test's key line ("chi$" and
//                        its label) on the diagnostics file (savchi)
//   lprt         in      print each test's line on the output file
//                        (prtchi, title "Regressors")
//   lhdr         in/out  print the table heading before the first line;
//                        cleared by the first printed line
//   nwidth       in      the width of the heading's rules, 0 .. 120
//   lxrg         in      take the user-defined kinds of the irregular
//                        regression (xrgusr) instead of the regARIMA
//                        model's (usrrgr)
// A test whose coefficients are all fixed prints "All coefficients fixed",
// one whose block is not positive definite "Not tested"; neither writes a
// key line.  No failure.
void chigrp(const double* cov, const int* colmap, bool lsav, bool lprt, bool& lhdr, int nwidth,
            bool lxrg);

// prtft: one F test of a group of regressors.
//   lprt    in      print the line on the output file (and on the log
//                   with llog)
//   lhdr    in/out  print the heading (" F Tests for " kind
//                   " Regressors", rules of nwidth dashes, column heads)
//                   first, on the output file and with llog on the log;
//                   not under -n, which leaves lhdr set; cleared once
//                   printed
//   nwidth  in      the width of the rules, 0 .. 120 (caller's promise)
//   lsav    in      write the key "ftest$" label on the diagnostics file,
//                   when idf is set and the test was computed
//   llog    in      repeat the heading and the line on the log
//   idf     in      NOTSET when every coefficient of the group is fixed
//                   ("All coefficients fixed")
//   label   in      the test's label; longer than 34 characters, the
//                   numbers go on a line of their own
//   kind    in      the word of the heading ("Trading Day", "Seasonal")
//   info    in      non-zero when the test was not computed ("Not tested")
//   df1, df2, f, pval  in  the degrees of freedom, the F statistic and its
//                   p-value
// No failure.
void prtft(bool lprt, bool& lhdr, int nwidth, bool lsav, bool llog, int idf, std::string_view label,
           std::string_view kind, int info, int df1, int df2, double f, double pval);

// sftest: the F tests that the coefficients of the model's seasonal
// regressors are jointly zero: one per seasonal group (seasonal dummies,
// trigonometric seasonals and their "before" and "after" regime variants,
// types 2, 3, 19, 20, 30, 31) labelled by its title; one over all of them
// when there is more than one seasonal group ("Combined Trigonometric
// Seasonal Regressors" when the first of their columns is a trigonometric
// regime variant, 20 or 31, else "Combined Seasonal Regressors"); one over
// the user-defined seasonal regressors (user type 38 in usrrgr) when they
// span more than one column ("User-defined Seasonal Regressors").  Each is
// F = (df2 / (nspobs - dford)) chi2 / k with k its estimated coefficients,
// chi2 their Wald statistic (wldchi) and df2 = nspobs - dford less the
// estimated coefficients of the whole regression; p = fprob(F, k, df2).
// With regset 2 fixed columns count neither in k nor in df2.  Each test is
// one row of " F Tests for Seasonal Regressors" (prtft, rules of 71).
//   cov, idx  in  as cov and colmap of wldchi, over the whole regression
//   lprt      in  print the rows (and the heading before the first), and
//                 after them a rule of 71 dashes
//   ludg      in  write each computed test's key ("ftest$" and its label)
//   llog      in  repeat heading and rows in the log (with lprt); always
//                 end with a line of two blanks in the log
// On return sftres holds F and p of the last seasonal test computed
// (sff, sfpval) and of the user-defined seasonal test (usff, usfpval);
// a test not computed (all coefficients fixed, "All coefficients fixed";
// a block not positive definite, "Not tested") changes neither and writes
// no key.  A group title that strlel refuses ends the run (abort flag,
// its message) at once.
void sftest(const double* cov, const int* idx, bool lprt, bool ludg, bool llog);

// tdftest: the F tests that the coefficients of the model's trading-day
// regressors are jointly zero, rows of " F Tests for Trading Day
// Regressors" (prtft, rules of 71), F and p as in sftest.  The groups are
// sorted by the kind of their first column (a user-defined column's user
// type): the plain family (4 .. 9, 41, 46), the "before" (21 .. 26, 42,
// 47) and "after" (32 .. 37, 43, 48) regimes, the user-defined
// trading-day kinds 57 .. 60 (57 the trading-day groups); the
// trading-day range runs from the first column of the first of them to
// the last column of the last.  In order:
//   - each trading-day group (4, 8, 41, 46 and their regime variants 21,
//     25, 32, 36, 42, 43, 47, 48), labelled by its title;
//   - the plain family when it has two groups or more and ends before the
//     range does ("Trading Day  " with "+ Leap Year ", "+ Length of
//     Quarter " or "+ Length of Month " and the "(...)" part of its last
//     title); else, with code-57 groups beside groups of the families,
//     the user-defined trading-day columns of the range ("Combined
//     Trading Day Regressors");
//   - each regime family of two groups or more whose span is not the
//     whole range, labelled likewise;
//   - with more than one group in the range and code-57 groups among
//     them but not all, the whole range ("Combined Trading Day
//     Regressors", or "... and Leap Year ...", "... and Length of Quarter
//     ..." or "... and Length of Month ..." with such a column);
//   - without user-defined regressors of any kind: the same whole-range
//     test when two of the three families are present, and the end (no
//     closing rule, no log line);
//   - else the code-57 groups' columns when they span more than one
//     ("User-defined Trading Day Regressors", or "User-defined Trading
//     Day and Leap Year Regressors" ...), then, printing with at least one
//     group's own row, a rule of 71 dashes, and with llog a line of two
//     blanks in the log.
// Each joint test counts and tests only the columns of its own kinds in
// its span.
//   cov, idx  in  as cov and colmap of wldchi, over the whole regression
//   lprt      in  print the rows (and the heading before the first)
//   ludg      in  write each computed test's key ("ftest$" and its label)
//   llog      in  repeat heading and rows in the log
// A test whose coefficients are all fixed prints "All coefficients
// fixed", a block not positive definite "Not tested"; neither writes a
// key.  A group title that strlel refuses ends the run (abort flag, its
// message) at once.
void tdftest(const double* cov, const int* idx, bool lprt, bool ludg, bool llog);

}  // namespace hv
