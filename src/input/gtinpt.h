/*
** The specification reader: one ".spc" file, already open on iounit.inunit,
** into the option records, the model store and the reader's switches.
*/
#pragma once

#include <array>
#include <string>

namespace hv {

inline constexpr int NTSLTL = 10;  // title lines of the tessel spec

// Read one specification.  Results for the per-series run:
//   sscut   slidingspans thresholds (1..5)
//   sertit  series title (79 characters), sertln its length
//   tslttl  title lines of the tessel spec (1..10, 80 characters), ntslttl their count
//   tslreq  moving-average adjustment requested      (cleared at the start)
//   cmpind  composite switch, kept across specifications (in/out)
//   vrnreq  the vorne spec was read                  (cleared at the start)
//   lmodel  a regARIMA model is to be built          (cleared at the start)
//   ldata, datfil  data-metafile switch and the current data file (in)
//   cmpsrd  the composite spec was read (in/out; only ever set)
//   mdlfil, mdlfnm  a saved model file is named, and its name (512)
//   inptok  the input is acceptable: every input error clears it
// Returns at once when runctl.errflg is set by a fatal error.
void gtinpt(std::array<double, 6>& sscut, std::string& sertit, int& sertln,
            std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& tslreq, bool& cmpind,
            bool& vrnreq, bool& lmodel, bool ldata, const std::string& datfil, bool& cmpsrd,
            bool& mdlfil, std::string& mdlfnm, bool& inptok);

}  // namespace hv
