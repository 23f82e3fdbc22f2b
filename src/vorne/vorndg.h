/*
** The host's side of the signal-extraction module's diagnostics: initdg
** before the module runs for a series (the held diagnostics at their
** missing codes, the regARIMA model's text and the two keys of the
** adjustment), vorndg after its components have been scaled and forced
** (the stability analyses' share of the components, the filter tables,
** the model used, the diagnostics keys and log lines).
**
** Keys go to the diagnostics file (iounit.udgunt) only with a diagnostics
** level above 0, log lines (iounit.logunt) only under their vorne savelog
** switches (records/logsw.h, LSWVMD .. LSWFRS).  A value held as missing
** (DNOTST, NOTSET) is never written.
*/
#pragma once

#include <string>

namespace hv {

// The orders of the regARIMA model as text, "(p d q)(P D Q)", made by
// initdg before the module runs and compared by vorndg with the model the
// module used.  Lifetime: series (initdg writes it for every run of the
// module).  Defined in initdg.cpp.
struct Vrnmdt {
  std::string rgmtxt;
};
extern Vrnmdt vrnmdt;

// initdg: before the module runs.  clrdgv; vrnhst.rgmtxt := the orders of
// the current regARIMA model as mdlstr writes them.  Then, outside a
// span re-run (sspst SSPRUN) and a history re-run (histst HSTRUN), when
// udg > 0 or a savelog switch 95 .. 103 is set: each group of held
// diagnostics whose switch is set (or every group with udg > 0) := DNOTST
// (integers NOTSET); with halvomodel the log line "    Halvo-V model : "
// and the text; with udg > 0 the keys "samodevorne" (mode 0:
// "logarithmic seasonal adjustment", else "additive seasonal
// adjustment") and "halvomdl".  Fails only through abend (runctl.errflg).
void initdg(int udg, int histst, int sspst, int mode);

// vrnord: the orders (p d q)(bp bd bq) of the model the module used for
// the series, the seasonal ones in years (the held seasonal lags divided
// by sp, 1 .. PSP), read from the results its decomposition handed over
// (1010 .. 1013, 1016, 1017; held in re-runs too, and the module's last
// decomposition of the series wins).  Returns false, the orders not
// touched, when the module handed none (no decomposition was made).
// Changes nothing held.
bool vrnord(int sp, int& p, int& d, int& q, int& bp, int& bd, int& bq);

// vorndg: after the module's components are scaled and forced, and before
// they go into the program's tables.
//   sp      in      seasonal period
//   vrnreq  in/out  the model-based adjustment switch: cleared when a
//                   history keeps only estimates that need no module
//   lgraf   in      graphics copies of the filter tables
// Reads and updates runctl.sspst, histst, histsa and hstopt's estimate
// switches (the sliding spans and history are switched off when the
// module did not give what they need); in a re-run hands the components
// to the span or history stores and returns.  In the main run writes the
// filter tables, the model NOTE when the module changed the model, the
// keys (udg = runctl.dglvl) and the log lines, and the over- and
// under-estimation statistics (svoudg).  Fails only through abend.
void vorndg(int sp, bool& vrnreq, bool lgraf);

}  // namespace hv
