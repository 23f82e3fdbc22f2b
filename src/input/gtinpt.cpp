/*
** The specification reader.
*/
#include "input/gtinpt.h"

namespace hv {

void gtinpt(std::array<double, 6>& sscut, std::string& sertit, int& sertln,
            std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& tslreq, bool& cmpind,
            bool& vrnreq, bool& lmodel, bool ldata, const std::string& datfil, bool& cmpsrd,
            bool& mdlfil, std::string& mdlfnm, bool& inptok) {
  // waits for the specification reader
  (void)sscut, (void)sertit, (void)sertln, (void)tslttl, (void)ntslttl, (void)cmpind, (void)ldata,
      (void)datfil, (void)cmpsrd, (void)mdlfnm, (void)inptok;
  tslreq = false;
  vrnreq = false;
  lmodel = false;
  mdlfil = false;
}

}  // namespace hv
