/*
** Test-result keys of the diagnostics file (see tstkey.h), with the
** printed line of a chi-squared test that the key line's log copy and
** the model report share (prtchi).  The outlier counts (savotl) are in
** svolit.cpp and the AIC-test keys (svaict) in svaict.cpp.
*/
#include "results/tstkey.h"

#include <cassert>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "results/savlin.h"

namespace hv {

// The branches are tested in order: notst comes before idf, so a test that was not computed reads
// "Not tested" even when idf is NOTSET as well. The statistic and p-value are printed only when
// neither holds.
void prtchi(int unit, bool lhdr, int nwidth, int idf, std::string_view label, bool notst, int df,
            double chi2, double pval, std::string_view title) {
  // Both rules print nwidth one-character elements of DASHES through a format that takes 120 to a
  // line, so a larger width would wrap.
  assert(nwidth >= 0 && nwidth <= 120);  // caller's promise
  if (lhdr) {
    if (!pgctl.rflag) wrtfmt(unit, "()");
    wrtfmt(unit, "(/,' Chi-squared Tests for Groups of ',a)", title);
    wrtfmt(unit, "(' ',120(a))", TxtArr{DASHES.data(), nwidth, 1});
    wrtfmt(unit, "(' Regression Effect',t37,'df',t45,'Chi-Square',t61,                'P-Value')");
    wrtfmt(unit, "(' ',120(a))", TxtArr{DASHES.data(), nwidth, 1});
  }
  if (notst)
    wrtfmt(unit, "(' ',a,t52,'Not tested')", label);
  else if (idf == NOTSET)
    wrtfmt(unit, "(' ',a,t41,'All coefficients fixed')", label);
  else if (label.size() > 34)
    wrtfmt(unit, "(' ',a,/,t35,i4,f16.2,f13.2)", label, df, chi2, pval);
  else
    wrtfmt(unit, "(' ',a,t35,i4,f16.2,f13.2)", label, df, chi2, pval);
}

void savchi(bool lsav, bool llog, bool& lhdr, int nwidth, int idf, std::string_view label,
            bool notst, int df, double chi2, double pval, std::string_view title,
            std::string_view key) {
  // Only idf decides here; notst is not looked at, so a caller with an uncomputed test must pass
  // NOTSET to keep its numbers out of the file. The log copy below is printed either way.
  if (lsav && idf != NOTSET)
    wrtfmt(iounit.udgunt, "(a,a,': ',i4,2(1x,e22.15))", key, label, df, chi2, pval);
  if (llog) prtchi(iounit.logunt, lhdr, nwidth, idf, label, notst, df, chi2, pval, title);
}

void svfnrg(std::string_view key, int n, std::string_view names, const int* ptrs, int ncount) {
  assert(n >= 0 && n <= ncount);  // caller's promise
  // Starting with one empty line is what gives a count of 1 and a single empty line when n is 0.
  std::vector<std::string> out(1);
  std::string title(names.size() > 0 ? names.size() : 1, ' ');
  for (int i = 1; i <= n; ++i) {
    int len = 0;
    strlel(names, ptrs, ncount, i, title, len);
    // Nothing has been written yet, so an unreadable title leaves no partial list under the key.
    if (runctl.errflg) return;
    const std::string_view t(title.data(), static_cast<std::size_t>(len));
    std::string& cur = out.back();
    // The 3 is the length of the joint. A line of 40 characters takes a title of 34 (77 in all),
    // but a title of 35 makes 78 and starts a new line, and the old one keeps a trailing " + ".
    if (i == 1) {
      cur.assign(t);
    } else if (cur.size() + 3 + t.size() < 78) {
      cur += " + ";
      cur.append(t);
    } else {
      cur += " + ";
      out.emplace_back(t);
    }
  }
  const int udg = iounit.udgunt;
  // The count precedes the lines in the file, which is why they are all collected first.
  wrtfmt(udg, "('n',a,': ',i3)", key, static_cast<int>(out.size()));
  for (std::size_t j = 0; j < out.size(); ++j) {
    std::string line(key);
    addcnt(line, static_cast<int>(j + 1));
    line += ": ";
    line += out[j];
    putlin(udg, line);
  }
}

}  // namespace hv
