/*
** Options of the history spec and the words of the revision history that
** the printers read.
**
** Lifetime: file.  The reader's defaults (set_defaults) give the start
** values again before each specification.  The composite history words,
** which a composite run keeps, are in cmpst.
**
** Invariant: the lag and step lists are indexed from 1, slot 0 unused.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The history spec.
struct Hstopt {
  bool hstsa = false, hstsf = false, hstsac = false, hsttr = false, hsttrc = false,
       hstaic = false, hstfc = false, hstarm = false, hsttd = false;  // estimates
  std::array<int, 6> hsalag{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};  // sadjlags
  int nsalag = 0;
  std::array<int, 6> htrlag{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};  // trendlags
  int ntrlag = 0;
  std::array<int, 5> hfstep{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};
  int nfstep = 0;
  Date hstart{0, 0}, hendtb{0, 0};  // start, endtable: (0, 0) not given
  bool hfixmd = false;
  bool hsttrn = true;   // transparent
  bool hrefsh = false;  // refresh
  int hotlr = 0;        // outlier: 0 keep, 1 remove, 2 auto
  int hotlwn = NOTSET;  // outlierwin
  int htargt = 0;       // 0 final, 1 concurrent
  std::array<int, 5> hfxreg{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};
  int nfxreg = 0;
  bool htsotl = true;   // tesseloutlier
  bool hfxtsr = false;  // fixtesselreg
  int haddsa = 2;       // additivesa: 2 percent, 1 difference
  bool htrnfc = false;  // transformfcst
  int mspfxp = 0;       // end period of the model span
  bool revpct = true;   // revisions printed as percentages (else differences)
  // The positions of the history in the series arrays, set by hstspn once
  // the options are checked (revchk), and the words of the runs.
  int hbeg = 0;     // first end point
  int hend = 0;     // last end point: the last observation
  int adjend = 0;   // last end point that still needs a seasonal adjustment
  int tblend = 0;   // end point after the last row of the revision tables (or hend)
  int run = 0;      // index of the run under way: end point R is run R - hbeg + 1
  Date prdate{0, 0};  // date of the first run
  int prend = 0;    // end point of the first run: hbeg, or the last period of the
                    // year before the start year when the seasonal factors are asked
  int prend2 = 0;   // a second run before hbeg; always prend
  int ntbl = 0;     // rows of the revision tables: tblend - hbeg
  int hunit = 0;    // unit of the seasonal-factor forecast file during the runs
  int ncoef = 0;    // ARMA coefficients stored per run
};

extern Hstopt hstopt;

}  // namespace hv
