/*
** The decomposition stage of the signal-extraction module and the blocks
** it writes into the series summary file ".sum":
**   nodcmp   a model with no autoregressive or differencing term has no
**            stochastic decomposition: its components come from the
**            deterministic effects and the mean alone and go to the host
**            through putres, with the notes of the report;
**   wrsmnd   the summary block of such a model;
**   dcmcal   one call of the decomposition (sigex) with the driver's
**            preparation and the print-unit restore of a discarded trial;
**   dcmlop   the calls until the decomposition is done, the model sent
**            back to the estimation after each change;
**   dcmend   what follows a completed decomposition: the count, the
**            summary block (wrsmdc) and the units warning.
**
** Series are indexed from 1 (slot 0 unused), observations then forecasts.
** Nothing here allocates: the component rows live in one work record.
*/
#pragma once

#include <array>
#include <string>

#include "diagnostics/spcpks.h"
#include "vorne/sigex.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnhost.h"
#include "vorne/vssum.h"

namespace hv {

// The way results leave the module (putres, or a recording one in tests).
using Putfn = void (*)(const double* x, int first, int last, int base, int spare, int code);

// The series and effects of the path without decomposition: each row
// x(1 .. n), observations then forecasts.  In logs (lam 0) the effects
// are factors (1 none), in levels amounts (0 none).
struct Vndin {
  int n = 0;            // observations and forecasts, 1 <= n <= PVSER
  int lam = 1;          // 0 the model is for the logarithm of the series
  int kunits = 0;       // the module's series is the original times 1000^kunits
  int out = 0;          // 0: the notes of the report are printed
  int unit = 0;         // the module's print unit
  double mu = 0.0;      // the estimated mean of the model
  const double* lin = nullptr;  // linearised series as the module holds it
  const double* y = nullptr;    // original series (before the regARIMA corrections)
  const double* ls = nullptr;   // level shifts
  const double* so = nullptr;   // seasonal outliers
  const double* cal = nullptr;  // calendar regression effect
  const double* ee = nullptr;   // Easter
  const double* td = nullptr;   // deterministic trading day
  const double* tcr = nullptr;  // trend-cycle regression effect
  const double* bcr = nullptr;  // business-cycle regression effect
  const double* trr = nullptr;  // transitory regression effect
};

/*
** nodcmp: the components of a model without stochastic decomposition.
** With out 0 the notes "NO STOCHASTIC DECOMPOSITION ..." and "STOCHASTIC
** SA SERIES = LINEARIZED SERIES" go on the print unit.  Then for every t
** of 1 .. n: trend-cycle 1310 exp(mu) LS TCR BCR (levels LS + mu + TCR +
** BCR); calendar and seasonal-outlier effects 1311 TD EE CAL SO 100 (SO +
** CAL + EE + TD); SA series 1309 Y / (TD EE CAL SO) (Y less their sum);
** irregular 1312 SA / trend-cycle (SA - trend-cycle - transitory);
** transitory 1313 TRR 100 (TRR); seasonal 1201 1 (0); the linearised
** series 1203 as held, forecasts included, and 1204 the same times
** 1000^-kunits.  Each goes to put over 1 .. n in the order 1310, 1311,
** 1313, 1309, 1312, 1201, 1203, 1204.  Every row pointer is set and 1 <=
** n <= PVSER (caller's promises, asserted).
*/
void nodcmp(const Vndin& in, Putfn put = putres);

// The rows nodcmp made for the series under way (by the codes it hands
// over: 1310, 1311, 1313, 1309, 1312, 1201, 1203, 1204); the component
// table file of the path is written from them.  Lifetime: series (each
// call of nodcmp writes 1 .. n).
struct Ndwrk {
  std::array<double, PVSER + 1> tc, cal, tr, sa, ir, s, lin, linu;
};
extern Ndwrk ndwrk;

// The values of the summary block of a model not decomposed.
struct Vndsm {
  char pread = 'N';      // preadjusted (field 16)
  char mdlchg = 'N';     // the module changed the model (field 17)
  int m = 0, p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;  // column m and the orders
  double sda = 0.0;      // SD(a): standard deviation of the residuals
  double seasnp = 0.0;   // SEAS_NP(a): Friedman statistic of the residuals
};

// wrsmnd: the summary block of a model not decomposed on unit: the
// general table (prdcgn and its row, "N" and eight "-"), the standard
// errors (0 but SD(a) for the irregular and SA series), the rates of
// growth (0, 0, three "-"), the properties table (prdcpp, 0 100 0 100 and
// zeros), three empty lines and "Model is a pure MA. Not decomposed by
// Vorne.".
void wrsmnd(int unit, const Vndsm& s);

// What the decomposition leaves for the summary block beside vssum.
struct Vdcsm {
  int mq = 12;                 // periods per year
  double seasnp = 0.0;         // SEAS_NP(a)
  int tdstoc = 0;              // 1: the transitory slot holds a stochastic trading day
  Pkcodes pksa{}, pktc{}, pkir{};  // peak codes of the SA series, trend-cycle, irregular
  int nsa = 0, ntc = 0, nir = 0;   // their spectral-evidence flags
  int rsslev = 0, rssacf = 0, rssnp = 0, rssspc = 0;  // residual-seasonality verdict and evidence
  // Component-model texts (all blank: the component is absent), each
  // written up to its last non-blank within its width.
  std::string mdtc, mds, mdsa, mdtr, mdir;
};

inline constexpr int VMDTC = 600, VMDS = 1200, VMDSA = 1000, VMDTR = 800, VMDIR = 50;  // widths

// wrsmdc: the summary block of a decomposed series on unit from the
// summary record v (fields 1 to 42) and s: the general, standard-error,
// rates-of-growth and properties tables; for mq 12 or 4 the spectral
// diagnostics (prspdg) and the residual-seasonality verdict (prtrss);
// then, when a component text is not blank, " Model for the components:"
// and each such text under its label, an empty line after each but the
// irregular (no heading when every text is blank).
void wrsmdc(int unit, const Vssum& v, const Vdcsm& s);

// The spectral peak codes of the three analysed components, as sigex
// leaves them in module storage, into the form prspdg reads.
void pkcget(Pkcodes& sa, Pkcodes& tc, Pkcodes& ir);

/*
** dcmcal: one decomposition attempt: the 21 peak codes of module storage
** := "--", then sigex(c, st).  For outcomes 1 and 2 with noadmiss 2 and
** the print unit at the scratch unit 42, the saved print unit comes back
** and unit 42 is closed first, so the printout of the discarded attempt
** goes nowhere.  Returns the outcome: 0 done (also after a fatal error
** inside), 1 the model changed (estimate again from the order checks), 2
** approximated (estimate again from the rebuilding of the polynomials).
*/
int dcmcal(Sxctx& c, const Sxstg& st);

// How the estimation is run again after a changed model: from its order
// checks (from 1) or from the rebuilding of the polynomials (from 2),
// refreshing c from the new estimate.  go when the model is estimated
// again; otherwise how the series ends (end, soft, or leave with status
// and msg set), as the estimation stage says.
using Reestfn = Vstep (*)(int from, Sxctx& c, int& status, std::string& msg);

/*
** dcmlop: dcmcal until the outcome is 0, the estimation run again by
** reest after each outcome 1 or 2; the rounds end when reest does not
** say go (the estimation bounds its returns).  go when the decomposition
** was done (outcome 0; with the abort flag set it failed); otherwise the
** step reest gave (end also when the abort flag was set by it).
*/
Vstep dcmlop(Sxctx& c, const Sxstg& st, Reestfn reest, int& status, std::string& msg);

/*
** dcmend: after a completed decomposition: dcmcnt, then dcmsum.
**   dcmcnt  vscnt(mq, tdstoc, acf, np, spec, 0);
**   dcmsum  the summary block (wrsmdc on unit 65) when the summary file is
**           open and the decomposition did not fail (abort flag clear);
**           with out 0 and kunits not 0 the warning of how to recover the
**           original units on the print unit.
*/
void dcmend(const Vdcsm& s, int out, int kunits);
void dcmcnt(const Vdcsm& s);
void dcmsum(const Vdcsm& s, int out, int kunits);

// prdcgn, prdcpp: the heads of the tables "Decomposition : General" and
// "Decomposition : Properties" of the summary file on unit.
void prdcgn(int unit);
void prdcpp(int unit);

// What the estimation stage leaves for the decomposition beside the model
// in the parameter set (vrnpar) and the series with its forecasts in
// module storage (vrnstr.ser).
struct Vestv {
  double wmean = 0.0;   // the estimated mean (0 without one)
  double sda = 0.0;     // standard deviation of the residuals
  double seasnp = 0.0;  // Friedman seasonality statistic of the residuals
};

// estval: the estimation stage's values of the series; estpst: the
// parameter estimates and the roots of the final model on the print unit
// (prpest with the estimation's values and switches, estrpt); estagn: the estimation stage entered again
// after the decomposition changed the model, at its loop head (from 1)
// or at its estimation step (from 2), its Vstep returned (go: the model
// is estimated again; the stage bounds the returns to its loop head).
void estval(Vestv& e);
void estpst();
Vstep estagn(int from, int& status, std::string& msg);

// The decomposition stage's outcome for the summary stage (series
// lifetime: reset by dcmrst when the stage starts).
struct Vdcst {
  int path = 0;   // 0 not reached, 1 decomposed, 2 no stochastic decomposition
  Vdcsm sum{};    // what the decomposed block reads beside vssum
  Vndsm nd{};     // the block of a model not decomposed
};
extern Vdcst vdcst;
void dcmrst();

}  // namespace hv
