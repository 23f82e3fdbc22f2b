/*
** The signal-extraction module's report banner, the closing of its own
** files and the summary file of a metafile run that sent many series
** through it.
*/
#pragma once

#include <string>

namespace hv {

// vornhdr: the module's banner on unit three times: first in the wide
// layout when wide (else narrow) with the 100-character build text
// untrimmed, then twice in the narrow layout with it trimmed.
void vornhdr(int unit, bool wide);

// clsvf1, clsvf2: close the component-model files (units 61 to 64) and
// the summary, parameter and error-log files (65, 66, 67, 74, 76); a unit
// that is not open is left alone.
void clsvf1();
void clsvf2();

// The threshold of the metafile summary: written when more series than
// this went through the module.
inline constexpr int PVSMS = 25;

/*
** prsmry: the summary file name (the metafile's name less its extension,
** then ".sms") of a run: the date, the counts of series by method, the
** input parameters the series shared ("*" where they differed: reals
** -9.99 in single precision, integers -9), and tables A (general), B
** (checks) and C (residual seasonality, when a series was tested) of the
** outcome counters vscnts, each count with its percentage of the series
** processed (nser - nfail, at least 1; the revisions row of nser).
** Nothing is written when the file cannot be opened.
*/
void prsmry(const std::string& name, int nser, int nfail, int posbphi, int stochtd, int statseas,
            double rmod, double xl);

}  // namespace hv
