/*
** Test-result keys of the diagnostics file: the line of one chi-squared
** test of a group of regressors (savchi, with its copy in the log through
** prtchi) and the list of the final regression groups (svfnrg).  Every
** line is one key, a colon, a blank and the value.
*/
#pragma once

#include <string_view>

namespace hv {

// prtchi: one line of the chi-squared tests of groups of regressors on
// unit.
//   lhdr    in  print the heading first (a blank line unless -r, " Chi-
//               squared Tests for Groups of " title, a rule of nwidth
//               dashes, the column heads, the rule again); not cleared here
//   nwidth  in  0 .. 120 (caller's promise)
//   notst   in  the test was not computed: "Not tested"
//   idf     in  NOTSET when every coefficient is fixed: "All coefficients
//               fixed"; otherwise label, df, chi2 and pval, the numbers on
//               a line of their own after a label longer than 34
//               characters
// No failure.
void prtchi(int unit, bool lhdr, int nwidth, int idf, std::string_view label, bool notst, int df,
            double chi2, double pval, std::string_view title);

// savchi: one chi-squared test.
//   lsav  in  write its key line on the diagnostics file (iounit.udgunt):
//             key, label, ": ", df in four columns, then the statistic
//             and the p-value, each after a blank in e22.15; not when idf
//             is NOTSET (not computed, or every coefficient fixed)
//   llog  in  print the test in the log (iounit.logunt) through prtchi
//             with lhdr, nwidth, idf, label, notst, df, chi2, pval, title
// No failure.
void savchi(bool lsav, bool llog, bool& lhdr, int nwidth, int idf, std::string_view label,
            bool notst, int df, double chi2, double pval, std::string_view title,
            std::string_view key);

// svfnrg: the first n titles of the packed list names/ptrs (ncount
// elements) under key on the diagnostics file: "n" key ": " and the count
// of lines in three columns, then key, the line number in two digits (in
// full above 99), ": " and the line.  The titles are joined by " + " into
// lines shorter than 78 characters before the joint; a line that a title
// does not fit on ends with " + ".  With n = 0 the count is 1 and the one
// line empty.  A title that cannot be read ends in abend (the abort flag).
void svfnrg(std::string_view key, int n, std::string_view names, const int* ptrs, int ncount);

// savotl: the outlier regressors of the estimated model counted by kind
// (ao, ls, tc, so, rp, tls, user when the model has user regressors, the
// total, and with lauto the automatically identified ones) as keys
// "outlier.ao: " ... "autoout: " (ludg), and the automatically identified
// outliers with their t-values (none when the standard error is zero) and
// their total in the log (llog).  Nothing unless ludg, or llog with lauto
// (the automatic outlier search is in effect); nothing in a re-run (lrun
// false).  A name that cannot be read: the abort flag.  Defined in
// results/svolit.cpp.
void savotl(bool ludg, bool llog, bool lrun, bool lauto);

// svaict: the results of the AIC tests of trading day (ltd), length of
// month, quarter or leap year (llom), Easter (leas) and user regressors
// (lusr) as keys (ludg) and in the log (llog), with the status word
// ("selected " or "estimated"); lok the model was estimated.
void svaict(bool ltd, bool llom, bool leas, bool lusr, bool llog, bool lok, bool ludg,
            std::string_view status);

}  // namespace hv
