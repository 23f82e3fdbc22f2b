/*
** Identification of the ARMA orders of the automatic model selection:
** candidate models over a grid of orders ranked by BIC2 into the list of
** the five best, the choice among those five by preference rules that
** favour simpler and balanced models whose criteria are nearly equal, and
** the outlier identification inside the selection.
**
** The best-five list stands in ascending order of the criterion, empty
** entries (orders 0, criterion DNOTST) at its end; among equal criteria
** the model inserted first stays ahead.  Every routine returns at once
** when the abort flag is set.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

struct Bstent {
  int p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;
  double bic = DNOTST;  // BIC2 of the model; DNOTST: the entry is empty
};

// The best five models, entries 1 .. 5 (slot 0 unused).
struct Bst5 {
  std::array<Bstent, 6> e{};
};

// addbst: insert (p d q)(bp bd bq) with criterion bic before the first
// entry that is empty or whose criterion is greater; the entries from
// there move down one place (the fifth falls off).  Not kept when no
// entry qualifies.
void addbst(int p, int d, int q, int bp, int bd, int bq, double bic, Bst5& b);

// mdltry: true when an entry before the first empty one has these six
// orders.
bool mdltry(int p, int d, int q, int bp, int bd, int bq, const Bst5& b);

// bstchs: the final choice among the entries of b (entry 1 the first
// choice; candidates 2 to 5 compared with it in turn by the preference
// rules; lbal the balanced option).  Each switch writes the line " ichk
// (best model vrs. model i) = code" to the output file, whatever the
// print flags, and lowers the thresholds by the criterion difference of
// entry 1 and the candidate.  p, q, bp, bq := the orders chosen; a choice
// with no ARMA order that is not entry 5 takes the orders of the entry
// after it.
void bstchs(const Bst5& b, bool lbal, int& p, int& q, int& bp, int& bq);

// amdid2: set up (p d q)(bp bd bq) and estimate it; lok := the model was
// estimated without error and converged.  x(1 .. n) is the work series
// of the Hannan-Rissanen starting values (hrinitial), lmu their
// autocorrelations' demean switch.  Table 45 shows the estimates with BIC
// and BIC2, or the line that the model is skipped; BIC2 is lkstat.bicn.
// A model that cannot be set up, or an estimation that fails in a way
// that would end the run, ends the run (abend); a failure of the starting
// values is a NOTE and skips the model.
void amdid2(int p, int d, int q, int bp, int bd, int bq, const double* x, int n, bool lmu,
            bool& lok);

// amdid: the ARMA orders for the differencing orders d, bd of the model
// in the store.
//   p, q, bp, bq  out  the orders chosen
//   y      in   the working series of the model span (pointer to slot 0),
//               ny values in the regression matrix
//   nrow   out  rows of the regression matrix
//   nobs   out  observations of the last estimation
//   a, na  out  residuals of the last estimation and their count
//   lmu    in   the mean is removed from the work series
//   dglvl  in   diagnostics level: the best-five keys when above 0
//   lok    out  the chosen model could be set up (setarm); when it could
//               not, its messages are written and nothing is estimated
// Leaves the chosen model estimated in the store and its text in amdtxt;
// the exact-AR and exact-MA switches and the tolerances are back at their
// values on entry.  Fails (messages, abend) when no seasonal or no
// nonseasonal candidate could be estimated and when the chosen model
// does not converge.
void amdid(int& p, int d, int& q, int& bp, int bd, int& bq, double* y, int ny, int& nrow,
           int& nobs, double* a, int& na, bool lmu, int dglvl, bool& lok);

// amidot: the automatic outlier identification (idotlr) inside the
// automatic model selection, with the outlier spec's types, critical
// values, method, span and almost limit, the estimate spec's switch and
// iteration limits, and the tables of the selection: 48 (iterations,
// printed and saved), 49 (tests) and 50 (final tests, printed and saved).
//   a, na   in/out  residuals of the last estimation (room PFROWS) and
//                   their count
//   y, ny   in      the working series and its values in the matrix
//   nrow    out     rows of the regression matrix, rebuilt with the
//                   outliers found
//   nobs    in/out  observations of the last estimation
//   lout    out     the forecast errors of an iteration report were
//                   computed
//   lok     in/out  the identification's success switch: set on entry,
//                   cleared by a failed estimation
// A search whose last estimation did not converge ends the run: the
// advice (table 48), "No models have been selected ..." (table 43),
// amdtxt "none", abend; a failed search ends it with the ERROR that
// names the error file by the output base.  udgbuf, when given, receives
// the search's diagnostics keys in place of the file (cleared first).
void amidot(double* a, int& na, double* y, int ny, int& nrow, int& nobs, bool& lout, bool& lok,
            std::string* udgbuf = nullptr);

}  // namespace hv
