/*
** analts0, the driver of the signal-extraction module (see vrndrv.h).  It
** has a file of its own: the host calls it and nothing else does, so that
** the tests of the analysis sequence can link a recording driver in its
** place.
*/
#include <algorithm>
#include <cassert>
#include <array>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "records/vornsum.h"
#include "vorne/vrndcm.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// What the driver does after a stage; true when the call is over.
bool over(Vstep s, int& status, std::string& msg) {
  if (runctl.errflg) return true;
  switch (s) {
    case Vstep::go:
      return false;
    case Vstep::leave:
      return true;
    case Vstep::end:
      vrnend();
      return true;
    case Vstep::soft:
      status = 0;
      msg.clear();
      vrnstr.reentr = true;
      analts1();
      return true;
  }
  return true;
}

}  // namespace

void analts0(std::string_view, std::string_view, std::string_view outdir, std::string_view text4,
             int int5, int int6, int& status, std::string& msg, bool lgraf, bool wide) {
  // 1. Module storage for the series.
  vrnrst();
  vrndrs();
  vrnstr.prtunt = vrnstr.svpunt = iounit.outunt;
  vrnstr.outdir.assign(outdir.substr(0, std::min<std::size_t>(outdir.size(), PFILNM)));
  vrnstr.outdir.resize(PFILNM, ' ');
  vrnstr.ldir = trmlen(vrnstr.outdir, PFILNM);
  vrnstr.path2.assign(text4);
  vrnstr.iarg5 = int5;
  vrnstr.iarg6 = int6;
  vrnstr.mainrn = runctl.sspst <= SSPREQ && runctl.histst <= 3;
  vsrst1();
  vsrst2();
  status = 0;
  msg.clear();
  pgtext.pttlen = 0;
  vornsum.nvfail = 0;

  // 2. - 5.
  if (over(series_intake(status, msg), status, msg)) return;
  // The host never sets iter: the module's several-series mode and the
  // write and read-back of its keyword group do not run in a host call.
  assert(vrnpar.iter == 0);
  if (over(report_opening(wide, status, msg), status, msg)) return;
  if (over(estimation_stage(status, msg), status, msg)) return;
  if (over(decomposition_stage(lgraf, status, msg), status, msg)) return;
  if (over(summary_stage(status, msg), status, msg)) return;
  // 6.
  vrnend();
}

}  // namespace hv
