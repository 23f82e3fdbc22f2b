/*
** The over- and under-estimation tests of the signal-extraction module's
** component estimates (records/vrndgn.h: momtst, fsdres) in the log and
** the diagnostics file.  Reads the tests, never changes them.
*/
#pragma once

namespace hv {

// svoudg: the significant tests of the four families (variance, first
// order autocovariance, seasonal order autocovariance at lag sp, or 1 when
// sp is 1, and the three crosscovariances), counted by flags neither "OK"
// nor "??".
//   logreq  in  the log summary (iounit.logunt): per family its heading
//               and one line per significant test ("+ ", "++" over, any
//               other significant flag under), or the line that none is
//               significant, each family followed by a line of one blank
//   udg     in  1 or more: the four count keys, then the statistic and
//               p-value of every test whose flag is not "??"
//               (iounit.udgunt)
//   sp      in  seasonal period, 1 .. 12 (caller's promise)
// When the tests did not run for the series (the statistics were not
// computed: momtst.zset or fsdres.zset false), no key is written and the
// log gets one line saying so: that they need finite=yes, or, with
// finite, that they could not be computed.
// Cannot fail.
void svoudg(bool logreq, int udg, int sp);

}  // namespace hv
