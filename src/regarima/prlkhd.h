/*
** The likelihood statistics of the last fitted model: the counts, the log
** likelihood adjusted to the scale of the series as read, and the
** information criteria, printed, saved (table 65) and kept in lkstat
** (records/lkstat.h) for every model comparison.
*/
#pragma once

namespace hv {

// prlkhd: the statistics of the model's last estimation.
//   x       in  the series as read from the first observation of the span
//               (pointer to slot 0: x[1] the first; nspobs values)
//   c       in  the combined prior factors from the first observation of
//               the span (pointer to slot 0: c[1] is prfact(prfbeg))
//   prmode  in  2 or more: the prior factors are differences
//   trnfun, trnpow  in  the transformation (3 logistic, 4 none) and power
//   lsave   in  write the statistics save file (table 65)
//   lprint  in  print the statistics (not in a silent re-run)
//   lform   in  print the legend (table 66)
// A fixed model with automatically identified outliers gets only a note.
// Without a variance, for a conditional likelihood or a failed
// estimation notes are written or the criteria set to DNOTST, as the
// statistics allow; the criteria not computed keep their values.  In a
// history re-run the work stops before what the comparisons do not read
// (after AICC).  The save file is closed on every path; one that cannot
// be opened ends the run (abend).
void prlkhd(const double* x, const double* c, int prmode, int trnfun, double trnpow, bool lsave,
            bool lprint, bool lform);

}  // namespace hv
