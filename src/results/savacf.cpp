/*
** The ACF and PACF save files (see savacf.h).  A data line is assembled
** in a 160-character buffer: two integers of at most 11 digits and four
** numbers of at most 22 columns with their TABs.
*/
#include "results/savacf.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/acfst.h"

namespace hv {

namespace {

constexpr int PACFLN = 160;

// An integer in at least two digits at line(ipos); false after abend.
bool two_digits(int v, std::string& line, int& ipos) {
  if (v >= 0 && v < 10) line[static_cast<std::size_t>(ipos++ - 1)] = '0';
  itoc(v, line, ipos);
  return !runctl.errflg;
}

bool tab_real(double v, std::string& line, int& ipos) {
  line[static_cast<std::size_t>(ipos++ - 1)] = spchar.tabch;
  dtoc(v, line, ipos);
  return !runctl.errflg;
}

}  // namespace

void savacf(int unit, int itbl, const double* r, const double* se, int nlag, int d, int ds) {
  const char tab = spchar.tabch;
  if (d != NOTSET) wrtfmt(unit, "(a,i2)", "$diff=", d);
  if (ds != NOTSET) wrtfmt(unit, "(a,i2)", "$sdiff=", ds);
  const bool isacf = itbl == 36 || itbl == 77 || itbl == 81;
  const std::string d23(23, '-');
  if (isacf) {
    const bool sq = itbl == 81;
    wrtfmt(unit, "(a:,a,a,a,a:,a,a,a,a,a,a)", "Lag", tab, sq ? "Sample_ACF2" : "Sample_ACF", tab,
           sq ? "SE_of_ACF2" : "SE_of_ACF", tab, "Ljung-Box_Q", tab, "df_of_Q", tab, "P-value");
    wrtfmt(unit, "(a:,a,a,a,a:,a,a,a,a,a,a)", "---", tab, d23, tab, d23, tab, d23, tab, "---", tab,
           d23);
  } else {
    wrtfmt(unit, "(a:,a,a,a,a:,a,a,a,a,a,a)", "Lag", tab, "Sample_PACF", tab, "S.E._of_PACF");
    wrtfmt(unit, "(a:,a,a,a,a:,a,a,a,a,a,a)", "---", tab, d23, tab, d23);
  }
  std::string line(PACFLN, ' ');
  for (int k = 1; k <= nlag; ++k) {
    line.assign(PACFLN, ' ');
    int ipos = 1;
    if (!two_digits(k, line, ipos) || !tab_real(r[k], line, ipos) || !tab_real(se[k], line, ipos))
      return;
    if (isacf) {
      const std::size_t ik = static_cast<std::size_t>(k);
      if (!tab_real(acfsto.qstat[ik], line, ipos)) return;
      line[static_cast<std::size_t>(ipos++ - 1)] = tab;
      if (!two_digits(acfsto.qdf[ik], line, ipos) || !tab_real(acfsto.qpval[ik], line, ipos)) return;
    }
    wrtfmt(unit, "(a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  }
}

}  // namespace hv
