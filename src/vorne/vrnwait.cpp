/*
** The stages of the signal-extraction module that are still to be built.
** Each is weak, so that the subsystem that builds it replaces it (and
** removes it from here) and a test program may link a stage of its own.
** While they wait, stages_wait is true and the driver refuses the series
** before any of them runs; their waiting forms end the series.
*/
#include "vorne/vrndrv.h"
#include "vorne/vrnrpt.h"

#define WAITING [[gnu::weak]]

namespace hv {

WAITING bool stages_wait() { return true; }

WAITING Vstep series_intake(int&, std::string&) { return Vstep::end; }  // waits for the series intake
WAITING Vstep report_opening(bool, int&, std::string&) { return Vstep::end; }  // waits for the report
WAITING Vstep estimation_stage(int&, std::string&) { return Vstep::end; }  // waits for the estimation
WAITING Vstep decomposition_stage(bool, int&, std::string&) { return Vstep::end; }  // waits for the decomposition
WAITING Vstep summary_stage(int&, std::string&) { return Vstep::end; }  // waits for the summary files

// The report's banner and model print wait for the module's printed report.
WAITING void vornhdr(int, bool) {}  // waits for the module's report
WAITING void prmrga(int, int, int, int, int, int, int, const Vcoef&, const Vcoef&, const Vcoef&,
                    const Vcoef&, int, int, int) {}  // waits for the module's report

}  // namespace hv
