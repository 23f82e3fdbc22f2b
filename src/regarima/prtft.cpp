/*
** The printed line of one F test of a group of regressors (prtft, see
** chitst.h), with its table heading, its diagnostics key and its copy in
** the log.  The statistics come from the callers; nothing is kept.
*/
#include <cassert>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "regarima/chitst.h"

namespace hv {

namespace {

void ftrule(int unit, int nwidth) {
  wrtfmt(unit, "(' ',120(a))", TxtArr{DASHES.data(), nwidth, 1});
}

void ftline(int unit, int idf, std::string_view label, int info, int df1, int df2, double f,
            double pval) {
  if (info != 0)
    wrtfmt(unit, "(' ',a,t52,'Not tested')", label);
  else if (idf == NOTSET)
    wrtfmt(unit, "(' ',a,t41,'All coefficients fixed')", label);
  else if (label.size() > 34)
    wrtfmt(unit, "(' ',a,/,t35,i4,',',i4,f16.2,f13.2)", label, df1, df2, f, pval);
  else
    wrtfmt(unit, "(' ',a,t35,i4,',',i4,f16.2,f13.2)", label, df1, df2, f, pval);
}

}  // namespace

void prtft(bool lprt, bool& lhdr, int nwidth, bool lsav, bool llog, int idf, std::string_view label,
           std::string_view kind, int info, int df1, int df2, double f, double pval) {
  assert(nwidth >= 0 && nwidth <= 120);  // caller's promise
  const int out = iounit.outunt, lgu = iounit.logunt;
  if (lhdr && !runctl.noprnt) {
    if (!pgctl.rflag) wrtfmt(out, "()");
    wrtfmt(out, "(/,' F Tests for ',a,' Regressors',a1)", kind, ' ');
    ftrule(out, nwidth);
    wrtfmt(out, "(' Regression Effect',t40,'df',t51,'F-statistic',t66,               'P-Value')");
    ftrule(out, nwidth);
    if (llog) {
      wrtfmt(lgu, "(/,' F Tests for ',a,' Regressors',a1)", kind, ':');
      wrtfmt(lgu, "(' Regression Effect',t40,'df',t51,'F-statistic',t66,               'P-Value')");
      wrtfmt(lgu, "(' ',a,18x,a,7x,a,4x,a)", std::string(17, '-'), std::string(7, '-'),
             std::string(11, '-'), std::string(7, '-'));
    }
    lhdr = false;
  }
  // A test that was not computed has no statistic to save.
  if (lsav && idf != NOTSET && info == 0)
    wrtfmt(iounit.udgunt, "('ftest$',a,': ',2(1x,i4),2(1x,e22.15))", label, df1, df2, f, pval);
  if (lprt) {
    ftline(out, idf, label, info, df1, df2, f, pval);
    if (llog) ftline(lgu, idf, label, info, df1, df2, f, pval);
  }
}

}  // namespace hv
