/*
** The series the QS and NP diagnostics test, as the run holds them: the
** log rule, the original modified for extreme values, the seasonally
** adjusted series and its modified version.  Shared by genqs, chqsea and
** gennpsa; each copies what it tests into a work vector of its own.
*/
#pragma once

#include "records/serarr.h"

namespace hv {

// Logarithms are taken (logqs set) unless the moving-average adjustment is
// additive (tslreq set) or the model's transformation is not the log
// (tslreq not set).
bool qslogf(bool tslreq, int tslmod);

// work := src over the observations (extpos.fobpos .. lobpos), the only
// positions the QS and spectrum steps read; the rest of work is left as it
// was (a copy of the whole array would read pages of it no run uses).
void qsobs(Serbuf& work, const Serbuf& src);

// work := the original series modified for extreme values, over the
// observations (extpos.fobpos .. lobpos, the only positions its callers
// read; the rest of work is left as it was): with the moving-average
// method, (d13 - 1 + d10) * tal for a pseudo-additive adjustment (d13 *
// tal for a trend spec type), else b1 as the iterations leave it (D 1, B 1
// with the extreme-value factors C 20 removed over the extended span);
// without the method b1 (B 1) unchanged.
void qsevor(Serbuf& work, bool tslreq, bool psadd, int adjtyp);

// The temporary-change component removed from work over the observations
// when temporary-change effects are in the adjustment.
void qsrmtc(Serbuf& work, int tslmod);

}  // namespace hv
