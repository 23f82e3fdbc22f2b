/*
** The report head (prhead), the verdict on residual seasonality (prtrss)
** and the observation-count check (trmmis) of the signal-extraction
** module.  Each writes only what its contract names.
*/
#include "vorne/sxrpt.h"

#include <algorithm>
#include <string>

#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "vorne/vrnstr.h"

namespace hv {

// Any nonzero suppress returns before a line is written. The title and the YES/NO answer are
// brought to exactly 80 characters, so a shorter title is padded with blanks and a longer one is
// cut.
void prhead(int page, const std::string& title, int suppress, int preadj) {
  if (suppress != 0) return;
  const int u = vrnstr.prtunt;
  if (page == 1) wrtfmt(u, "(///)");
  std::string t = title;
  t.resize(80, ' ');
  wrtfmt(u, "(' SERIES TITLE: ',a)", t);
  std::string yn = preadj == 1 ? "YES" : "NO";
  yn.resize(80, ' ');
  wrtfmt(u, "(1X,A,2X,A)", "PREADJUSTED WITH regARIMA :", yn);
}

// The verdict follows level alone; acf, np and spec are only printed, 1 as YES and any other value
// as NO, and are not checked against level.
void prtrss(int level, int acf, int np, int spec, int unit) {
  auto yn = [](int f) { return f == 1 ? "YES" : "NO "; };
  wrtfmt(unit, "(/)");
  wrtfmt(unit, "('Overall test for residual seasonality ')");
  wrtfmt(unit, "(/)");
  wrtfmt(unit, "('  Autocorrelation function evidence : ',A3)", yn(acf));
  wrtfmt(unit, "('  Non-parametric evidence',11x,': ',A3)", yn(np));
  wrtfmt(unit, "('  Spectral evidence',17x,': ',A3)", yn(spec));
  wrtfmt(unit, "()");
  if (level > 1) {
    wrtfmt(unit, "(' Residual seasonality detected in ',                'seasonally adjusted series')");
  } else if (level == 1) {
    wrtfmt(unit, "(' Mild evidence of residual seasonality ','detected in seasonally adjusted series')");
  } else {
    wrtfmt(unit, "(' No residual seasonality detected in ',                 'seasonally adjusted series')");
  }
}

// Reads x from 1 to n. flag is set to 1 or left alone, never cleared, so the caller must give it a
// start value.
void trmmis(const double* x, int n, int period, int& flag) {
  auto miss = [&](int i) { return fpeq(x[i], -99999.0); };
  int first = 0, last = 0;
  for (int i = 1; i <= n && first == 0; ++i)
    if (!miss(i)) first = i;
  for (int i = n; i >= 1 && last == 0; --i)
    if (!miss(i)) last = i;
  // No observation present, or n below 1: flag keeps its value.
  if (first == 0) return;
  int present = 0, absent = 0;
  // Missing values before first and after last are not counted, only the gaps between them.
  for (int i = first; i <= last; ++i) (miss(i) ? absent : present)++;
  // For period 4 the limits are a = 16 and b = 12: 16 values present pass with 4 gaps (16 - 4 =
  // 12) but not with 5. For period 12, 36 present allow 6 gaps.
  const int a = period == 12 ? 36 : std::max(4 * period, 12);
  const int b = period == 12 ? 30 : std::max(3 * period, 8);
  if (present >= a && present - absent >= b) flag = 1;
}

}  // namespace hv
