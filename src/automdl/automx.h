/*
** The model-list selection of the pickmdl spec: its routines built so far.
** setamx sets up the built-in candidate models; rstcn2 and rstcnd keep a
** candidate in the candidate store rgmcnd and bring it back; prtamd
** reports one candidate (table usermodels), setpt its ARMA estimates.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// setamx: set up built-in candidate model k (1 <= k <= 5, caller's
// promise) in a store emptied by clrarm: (0 1 1), (0 1 2), (2 1 0),
// (0 2 2), (2 1 2), each with the seasonal part (0 1 1), or none when
// hassrg (the regression holds seasonal effects).  Model 1 is the default
// model of the list.
//   k       in      the model
//   hassrg  in      the regression holds seasonal effects
//   lok     out     setarm accepted the model
//   allok   in/out  cleared when lok is
// A model that setarm refuses (or an abort flag set on return): " ERROR:
// Unable to set up ARIMA model " with its text " for pickmdl" and the
// lines naming the reasons given above, on the screen and the error file.
void setamx(int k, bool hassrg, bool& lok, bool& allok);

// rstcn2: copy the model of the store (its ARIMA and regression parts,
// the fields of rgmcnd) into rgmcnd; text := the model text (mdltxt, 132
// characters, blank-filled), len := its length, lpyw := the leap-year
// switch of the prior adjustment (priadj.lpytd).  No failure.
void rstcn2(int& len, std::string& text, bool& lpyw);

// rstcnd: the model kept by rstcn2 back in the store: the ARIMA part
// emptied (clrarm) and every field of rgmcnd restored; mdltxt, mstlen
// from text (at most 132 characters, caller's promise) and len; every
// regression coefficient and every ARIMA slot not fixed set to -999.0 (to
// be estimated again); dford, arord, maord from the factors' lags and the
// likelihood words (npresm, exarus, exmaus, nlost) from them.  No
// failure.
void rstcnd(int len, const std::string& text);

// setpt: the estimates of the factors of operator kind (KAR, KMA) whose
// label is label, in factor order, on unit: "  <label> parameter
// estimates:" and the first five at column 40 (f8.3 each), the rest five
// to a line from column 40.  Nothing when no such factor has slots.  A
// label that strlel refuses: the abort flag.
void setpt(int unit, int kind, std::string_view label);

// pckacc: a candidate is accepted when its forecast errors were computed
// (ldone), its estimation held (lok), its average forecast error is at
// most lim (the limit in force), its Ljung-Box probability in percent is
// known (not DNOTST) and above qlim, and it shows no nonseasonal
// overdifferencing.
bool pckacc(bool ldone, bool lok, double err, double lim, double prob, double qlim, bool nsodif);

// prtamd: the entry of candidate k on the output file: " Model  k: "
// and its text (after a blank line, not under -r), the regression groups
// (desreg; held-out groups under "Regression Model (fixed)"); without lok
// the estimation-error line alone; with ldone the errors err[1 .. 4]
// (prafce, the spec's outofsample, forecasts with lfcst).  Forecast form
// (lfcst): the "Chi Square Probability:" line with q and df when prob
// (percent) is not -999 (f6.2 above 0.005, else e17.10), the Nonseasonal
// and Seasonal AR and MA estimates (setpt), and " MODEL  k REJECTED: "
// with its reasons unless ldone, err[4] <= fcstlim, prob >= qlim and not
// nsodif; backcast form: REJECTED when err[4] > bcstlim.  Either form
// ends with the seasonal-overdifferencing WARNING line when sodif.  A
// callee's abort flag ends it at once.
void prtamd(std::string_view text, const double* err, double prob, double q, int df, int k,
            bool lfcst, bool nsodif, bool sodif, bool ldone, bool lok);

// The reader of the model file of the list is input's (it reads with the
// specification lexer, a floor above); automx calls it through amxhks,
// which input fills (amxhki, input/amxrd.h) when a run of specifications
// starts and which never changes after (no state of a specification, no
// reset).  Its operations and contract: input/amxrd.h.
enum class Amxop { open, next };
struct Amxhks {
  void (*amxrd)(Amxop op, std::string_view fname, bool& ok, bool& allok, bool& star,
                bool& eof) = nullptr;
};
extern Amxhks amxhks;

}  // namespace hv
