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
  Date hstart{0, 0}, hend{0, 0};  // start, endtable: (0, 0) not given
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
};

extern Hstopt hstopt;

}  // namespace hv
