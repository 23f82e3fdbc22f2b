/*
** The arima and estimate specs: the ARIMA part of the model (its operator
** text, a title and initial coefficient values) and how the model is
** estimated (iteration limits, tolerances, exact or conditional
** likelihood, fixed coefficients, the derivative step, the EIC penalty,
** out-of-sample evaluation, the constant, and a saved model file read in
** place of the arima and regression specs).
**
** A value is stored only when its reader accepted it, except a refused
** tolerance, step or penalty, which is kept all the same (the input then
** fails anyway).  Every error clears the spec's own switch,
** and-ed into inptok at the end.
*/
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/arimav.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "util/numlib.h"

namespace hv {

namespace {

// The savelog keys of the estimate spec: 8 keys after the first 8.
constexpr int LOGBAS = 8, NLOGES = 8;

// The second line of a tolerance message, with the smallest sensible value.
void make_larger(double v) {
  for (int u : {filpool.scrunt, iounit.errunt})
    if (u > 0) wrtfmt(u, "('        Make larger than ',e10.3)", v);
}

}  // namespace

// gtarma: the body of the arima spec through its closing "}".  Without a
// model argument the spec is refused; otherwise armfst records which
// coefficients were given.  Returns at once when runctl.errflg is set.
void gtarma(bool& inok) {
  enum Arg { TITLE = 1, MODEL, DIFF, AR, MA, NARG = MA };
  static constexpr const Kwtab& names = kwtab<"title", "model", "diff", "ar", "ma">;
  Rgmdsc& m = rgmdsc;
  bool ok = true;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case TITLE: {
        std::string t(72, ' ');
        int n = 0;
        if (read_text(72, t, n, ok)) {
          m.mdlttl = t;
          m.mttlen = n;
        }
        break;
      }
      case MODEL: {
        bool local = true;
        gtarmd(local, ok, 0);
        break;
      }
      case DIFF: {
        bool vok = true;
        gtarin(KDIFF, vok);
        if (vok) m.armgiv = true;
        ok = ok && vok;
        break;
      }
      case AR:
        gtarin(KAR, ok);
        break;
      case MA:
        gtarin(KMA, ok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  if (argpos[MODEL][0] == NOTSET) {
    inpter(PERROR, lexst.ppos,
           "An ARIMA spec was found with no specified model. If an ARIMA model of (0 0 0) was "
           "intended,please specify it using the model argument.");
    ok = false;
  } else {
    armfst();
  }
  inok = inok && ok;
}

// gtestm: the body of the estimate spec through its closing "}", then the
// tolerance in force.  mdlfil and mdlfnm receive the saved model file named
// by the file argument.  Returns at once when runctl.errflg is set.
void gtestm(bool& mdlfil, std::string& mdlfnm, bool& inok) {
  enum Arg {
    MAXITER = 1, MAXNLITER, TOL, NLTOL, PARMS, EXACT, OUTOFSAMPLE, PRINT, SAVE, SAVELOG, FILE,
    FIX, STEP, K, REMOVECONSTANT, NARG = REMOVECONSTANT
  };
  static constexpr const Kwtab& names =
      kwtab<"maxiter", "maxnliter", "tol", "nltol", "parms", "exact", "outofsample", "print",
            "save", "savelog", "file", "fix", "step", "k", "removeconstant">;
  static constexpr const Kwtab& parms = kwtab<"fixed", "estimated">;
  static constexpr const Kwtab& exact = kwtab<"arma", "ma", "none">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& fixes = kwtab<"nochange", "none", "arma", "reg", "all">;
  Rgmdsc& m = rgmdsc;
  bool ok = true;
  bool tolok = false, nltolok = false;
  const double eps = dpmpar(1);
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      ok = false;
    };
    switch (idx) {
      case MAXITER:
      case MAXNLITER: {
        // Counts of iterations: at least one, or the search never starts.
        const bool all = idx == MAXITER;
        int v = 0;
        if (read_int({1, all ? "Value of maxiter must be greater than 0."
                             : "Value of maxnliter must be greater than 0."},
                     NOIHI, v, ok, ok) == RNGOK)
          (all ? estopt.maxitr : estopt.mxnlit) = v;
        break;
      }
      case TOL: {
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, ok, ok) == RNGOK) {
          m.tol = v;
          tolok = true;
          if (v / m.nspobs < eps) {
            refuse("Overall tolerance is smaller than machine precision");
            make_larger(m.nspobs * eps);
            tolok = false;
          }
        }
        break;
      }
      case NLTOL: {
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, ok, ok) == RNGOK) {
          m.nltol = v;
          nltolok = true;
          if (v < 100.0 * eps) {
            refuse("Nonlinear tolerance is smaller than machine precision");
            make_larger(100.0 * eps);
            nltolok = false;
          }
        }
        break;
      }
      case PARMS: {
        const int k = read_choice(parms, "Choices are fixed or estimated", ok);
        if (k == 1 && m.armset < 1)
          refuse("Must specify all ARMA parameters to evaluate");
        else if (k > 0)
          mdlopt.estprm = k == 2;
        break;
      }
      case EXACT: {
        const int k = read_choice(exact, "Choices are ARMA, MA, or NONE (conditional)", ok);
        if (k > 0) {
          m.exctar = k == 1;
          m.exctma = k <= 2;
        }
        break;
      }
      case OUTOFSAMPLE: {
        const int k = read_choice(yesno, "Available options for outofsample are yes or no.", ok);
        if (k > 0) rdrsw.estoos = k;
        break;
      }
      case PRINT:
      case SAVE: {
        int base = 0, n = 0;
        table_block("estimate", base, n);
        if (idx == PRINT) {
          gtprnt(base, n, ok);
          const int itr = find_table(false, base, n, "iterationerrors");
          m.itrprt = itr > 0 && tblflg.prttab[static_cast<std::size_t>(itr)];
        } else {
          gtsave(base, n, ok);
        }
        break;
      }
      case SAVELOG:
        gtsvlg(LOGBAS, NLOGES, ok);
        break;
      case FILE: {
        std::string f(PFILNM, ' ');
        int n = 0;
        const bool got = read_text(PFILNM, f, n, ok);
        if (runctl.errflg) return;
        if (rdrsw.arimsp || rdrsw.regspc) {
          refuse("Cannot specify a model file when a regARIMA model is specified in");
          writln("the arima and/or regression specs.", filpool.scrunt, iounit.errunt, false);
        } else if (got) {
          mdlfnm = f;
          mdlfil = true;
        }
        break;
      }
      case FIX: {
        const int k =
            read_choice(fixes, "Acceptable entries are nochange, none, arma, reg or all.", ok);
        if (k > 0) m.fixopt = k - 2;
        break;
      }
      case STEP:
        // Kept even when refused: the input fails then anyway.
        read_real({0.0, true, "Step size of numerical derivatives cannot be less than zero."},
                  NODHI, m.stepsz, ok, ok);
        break;
      case K:
        read_real({0.0, false, "Penalty term for EIC cannot be lessthan or equal to zero."}, NODHI,
                  rgmnum.eicpen, ok, ok);
        break;
      case REMOVECONSTANT: {
        const int k = read_choice(yesno, "Choices for removeconstant are yes and no.", ok);
        if (k > 0) mdlopt.rmcnst = k == 1;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  if (nltolok) {
    m.nltolc = m.nltol;
  } else if (tolok) {
    m.nltolc = 100.0 * m.tol;
    m.nltol = m.tol;
  }
  inok = inok && ok;
}

}  // namespace hv
