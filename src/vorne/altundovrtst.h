/*
** The under- and over-estimation test of the signal-extraction module's
** components: each standardised moment statistic z of the finite-sample
** diagnostics (records/vrndgn.h) becomes a one-sided p-value and a
** two-character flag kept beside it, and the report's section of these
** tests is printed on the module's print unit.
**
** Flags: "OK" above 0.0227; "+ " / "- " mild evidence of over- /
** under-estimation for 0.0013 < p <= 0.0227 (z > 0 / z <= 0); "++" / "--"
** strong evidence for p <= 0.0013; "??" not tested, the p-value left as it
** was.
*/
#pragma once

#include <string>

#include "records/vrndgn.h"

namespace hv {

// pvlstr: for an entry whose p-value is at most 0.0227, its flag by the
// sign of z and the size of p, and its 10-character report text "(p=",
// the p-value in F6.3 and ")".
void pvlstr(double z, double p, Oueflg& flag, std::string& text);

// pvlflg: one entry's test: p := (1 - nrmcd2(z)) / 2; above 0.0227 the
// flag "OK" and a blank text, else as pvlstr.
void pvlflg(double z, double& p, Oueflg& flag, std::string& text);

// altundovrtst: tests the variances, the first-order and seasonal-order
// autocovariances of momtst (variants Full, Noend, Weighted) and the three
// crosscovariances of fsdres, and prints the section when out is 0 or 2.
//   period   in   periods a year, the seasonal-order lag (1 .. PMOMLG)
//   out      in   the module's output level 0 .. 3
//   ntrn     in   length of the trend-cycle's model polynomial kept by
//                 the decomposition (present when above 1)
//   nsea     in   the same of the seasonal component
// The irregular is always tested, the SA series only with a seasonal.  An
// absent component's entries, and every entry of a store whose statistics
// were not computed for the series (zset false), get "??" and keep their
// p-values, and print no row; without statistics the section is replaced
// by one line saying that they could not be computed.
void altundovrtst(int period, int out, int ntrn, int nsea);

}  // namespace hv
