/*
** Estimation outcome messages.  Each message is a list of lines written
** with "(a)" to the units its code names; an empty line is an empty
** record.  The error file's re-run heading goes before every write to it.
*/
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "output/caption.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "regarima/roots.h"
#include "results/savmdl.h"
#include "util/numlib.h"

namespace hv {

namespace {

using Lines = std::initializer_list<std::string_view>;

// A unit of 0 or less drops the whole message, which lets callers silence a destination by passing
// 0 instead of testing before each write. The error file's heading has to come out before the
// first line, so the unit is compared ahead of the loop.
void put(int unit, Lines l) {
  if (unit <= 0) return;
  if (unit == iounit.errunt) errhdr();
  for (std::string_view s : l) wrtfmt(unit, "(a)", s);
}

// The name is cut at the length lentrm gives, so that the ".err" the callers append follows it
// directly.
std::string outbase() {
  return fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm)));
}

// The screen note of a failed estimation.
void note() {
  const std::string o = " For more details, check the error file (" + outbase() + ".err).";
  put(filpool.scrunt, {"", " Error(s) found while estimating the regARIMA model.", o, ""});
}

// The name of the singular column: element olsrnk of the column names, or
// "data" when the series column is the singular one.
std::string singular_column() {
  const Rgmdsc& m = rgmdsc;
  const int k = rgmnum.olsrnk;
  // Column ncxy holds the series itself, so a regressor name is looked up only below it. With ncxy
  // 4, ranks 1 to 3 give a name and 4 gives "data"; a rank below 1 or beyond the ncolnm stored
  // names gives "data" as well.
  if (k >= 1 && k < m.ncxy && k <= m.ncolnm) return std::string(column_name(k));
  return "data";
}

bool sspan() { return runctl.sspst == SSPRUN; }
bool hrun() { return runctl.histst == HSTRUN; }

// The re-run line of a warning (lerr false) or an error.
void rerun_line(bool lerr) {
  // Outside a sliding spans or history re-run nothing is written. The spans are tested first, so
  // they win if both statuses are set.
  const int out = iounit.outunt;
  if (sspan())
    put(out, {lerr ? "         This error occurred during the sliding spans analysis."
                   : "          This warning occurred during the sliding spansanalysis.",
              ""});
  else if (hrun())
    put(out, {lerr ? "         This error occurred during the history analysis."
                   : "          This warning occurred during the history analysis.",
              ""});
}

// The matrix of the regression with its column names on the main output.
void print_regmat(std::string_view title) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& n = rgmnum;
  prtshd(title, n.begxy, m.sp, n.nrxy, false);
  // The heading can set the abort flag, and the matrix is then left out. The flag stays set on
  // return, so a caller that has more to do tests it again.
  if (runctl.errflg) return;
  prtmtx(n.begxy, m.sp, n.regmat.data(), n.nrxy, m.ncxy, m.colchr, m.colptr.data(), m.nb);
}

// The roots of the operators after a non-invertible one, listed as the
// iterations would show them.
void list_roots() {
  // itrprt is shared state that prterr also reads for codes 6 to 8, so the forced value lasts for
  // this one call and the old value is put back.
  const bool keep = rgmdsc.itrprt;
  rgmdsc.itrprt = true;
  bool lout = false;
  chkrt2(false, lout, false);
  rgmdsc.itrprt = keep;
}

}  // namespace

void prterr(int nobs, bool lquiet) {
  const int err = iounit.errunt;
  // With unit 0, put drops the main-output text, so the cases below can write to out without
  // testing lquiet themselves.
  const int out = lquiet ? 0 : iounit.outunt;
  const int code = rgmnum.esterr;
  // The common path of a message: screen note first, then the main output, then the error file. A
  // quiet call reduces it to the error file.
  auto usual = [&](Lines m) {
    if (!lquiet) note();
    put(out, m);
    put(err, m);
  };
  // abend returns to its caller, so each case that calls this still needs its own return. Under
  // lquiet it does nothing and the caller finds the failure in rgmnum.
  auto stop = [&] {
    if (!lquiet) abend();
  };

  if (code == 0) return;
  // Zero has already returned, so this takes 1 and the negative codes. The model is marked
  // unusable before anything is written, and the run is not stopped here.
  if (code <= 1) {
    rgmnum.estok = false;
    rgmnum.sigsq = 0.0;
    if (sspan() || hrun()) {
      const Lines m = {"", " ERROR: Nonlinear estimation error with unknown cause during ",
                       sspan() ? "        sliding spans analysis." : "        revisions analysis."};
      // In a re-run the note and the main-output text are written whatever lquiet says, which is
      // why iounit.outunt is used here instead of out.
      note();
      put(iounit.outunt, m);
      put(err, m);
    } else {
      usual({"", " ERROR: Nonlinear estimation error with unknown cause.", ""});
    }
    return;
  }

  // From here on estok and sigsq are left as the estimation set them. The cases that call stop end
  // the run unless lquiet; the others report and return.
  switch (code) {
    case 2: {
      const std::string l = " ERROR: Regression matrix singular because of " + singular_column() + ".";
      usual({"", l, "        Check regression model or change automatic outlier options",
             "        i.e. method to addone or types to identify AO only.", ""});
      // The matrix follows the message and needs its table flag. If printing it raised the abort
      // flag, the run is already ending and stop is skipped.
      if (!lquiet && tblflg.prttab[TBLRMX]) {
        print_regmat("Regression Matrix");
        if (runctl.errflg) return;
      }
      stop();
      return;
    }
    // The same singularity as code 2 with different advice: here the user's own regressors have to
    // be reduced, and the matrix is not printed.
    case 3: {
      const std::string l = " ERROR: Regression matrix singular because of " + singular_column() + ".";
      usual({"", l, "        Remove variable(s) from regression spec and try again.", ""});
      stop();
      return;
    }
    case 4: {
      // The line is kept in a named string because Lines holds views, not copies. A temporary
      // written inside the braces of m would be destroyed at the end of that declaration, before
      // put reads it.
      const std::string l = "          message (" + std::string(HVCONT) + ").";
      const Lines m = {"", " WARNING: Improper input parameters to the likelihoodminimization routine.",
                       "          Please send us the data and spec file that produced this", l};
      // This warning ignores lquiet: it goes to the screen, the main output and the error file in
      // every case, and the run continues.
      note();
      put(iounit.outunt, m);
      put(err, m);
      return;
    }
    // Codes 5 and 17 differ only in which limit was reached. itrerr writes its own rerun wording,
    // so rerun_line is not called for them.
    case 5:
      itrerr("iterations", lquiet, runctl.sspst, runctl.histst);
      return;
    case 17:
      itrerr("function evaluations", lquiet, runctl.sspst, runctl.histst);
      return;
    case 6:
    case 7:
    case 8: {
      // Codes 6, 7 and 8 share this opening. The specific reason is added below only when the
      // iterations are printed; otherwise two empty records close the message.
      usual({"", " WARNING: Estimation was terminated because no further improvement in",
             "          the likelihood was possible.  Check iteration output to ",
             "          confirm that model estimation really converged."});
      // The detail, to the main output and the error file.
      auto detail = [&](Lines d) {
        put(out, d);
        put(err, d);
      };
      if (!rgmdsc.itrprt)
        detail({"", ""});
      else if (code == 6)
        detail({"          Convergence tolerance on the likelihood is too strict.", ""});
      else if (code == 7)
        detail({"", " WARNING: Convergence tolerance for the relative difference in the",
                "          parameter estimates is too strict."});
      else
        detail({"", "          Cosine of the angle between the vector of expected values and ",
                "          any column of the jacobian is too small.", ""});
      rerun_line(false);
      return;
    }
    case 9:
    case 10: {
      // strlel fills this blank buffer with the operator label that nsfac selects and sets len.
      // Cutting to len removes the padding, which would otherwise stand in the middle of the
      // sentence.
      std::string lbl(PFCLBL, ' ');
      int len = 0;
      strlel(rgmdsc.lblchr, rgmdsc.lblptr.data(), rgmdsc.nlbl, rgmnum.nsfac, lbl, len);
      if (runctl.errflg) return;
      lbl.resize(static_cast<std::size_t>(len));
      // Both codes mean an operator that cannot be inverted: 9 because lags are missing from it,
      // 10 because some of its parameters are fixed.
      if (code == 9) {
        const std::string l = " ERROR: " + lbl + " has roots inside the unit circle but some are missing";
        usual({"", l, "        so cannot invert the operator.  Try including all lags.", ""});
      } else {
        const std::string l = " ERROR: " + lbl + " has roots inside the unit circle but ";
        usual({"", l, "some", "         parameters are fixed so cannot invert the operator.", ""});
      }
      rerun_line(true);
      // The roots come after the message that explains them and before the stop. An abort raised
      // while listing them returns without a second abend.
      list_roots();
      if (runctl.errflg) return;
      stop();
      return;
    }
    case 14: {
      // The figure printed is twice the machine precision divided by nobs. With 100 observations,
      // 2.2e-16 * 2 / 100 gives about 4.4e-18. This is the one use of nobs in the function.
      const std::string v = fmtstr("('precision',e25.14,'.')", dpmpar(1) * 2.0 / nobs);
      usual({"", " ERROR: Convergence tolerance must be set larger than machine", v, ""});
      rerun_line(true);
      stop();
      return;
    }
    case 15:
      usual({"", " WARNING: Deviance was less than machine precision so could not",
             "          calculate the relative deviance.", ""});
      rerun_line(false);
      return;
    // A warning only: the estimates stay in use and the run goes on.
    case 18:
      usual({"", " WARNING: The covariance matrix of the ARMA parameters is singular,",
             "          so the standard errors and the correlation matrix of the ARMA",
             "          parameters will not be printed out.", ""});
      rerun_line(false);
      return;
    case 19:
      usual({"", " ERROR: Differencing has annihilated the series.",
             "        Check the model specified in the arima spec, set or change",
             "        the possible differencing orders (if using the automdl spec), or",
             "        change the models specified in the automatic model file",
             "        (if using the pickmdl spec)."});
      rerun_line(false);
      stop();
      return;
    default:
      return;  // 11, 12, 13, 16 and 20 on: reported while the search ran
  }
}

void itrerr(std::string_view what, bool lquiet, int sspst, int histst) {
  const int err = iounit.errunt;
  const int out = lquiet ? 0 : iounit.outunt;
  const int scr = lquiet ? 0 : filpool.scrunt;
  // These range tests choose the advice and decide whether coefficients are written. The closing
  // words of the heading compare with SSPRUN and HSTRUN exactly, so the two conditions are not
  // interchangeable.
  const bool rerun = sspst > SSPREQ || histst > 3;
  const std::string rule = " " + std::string(71, '*');
  put(out, {"", rule});
  put(err, {"", rule});

  // The full stop is left off when a second line follows, since that line carries its own.
  const std::string head = " ERROR: Estimation failed to converge -- maximum " + std::string(what) +
                           (sspst == SSPRUN || histst == HSTRUN ? " reached" : " reached.");
  const std::string tail = sspst == SSPRUN ? "        during sliding spans analysis."
                           : histst == HSTRUN ? "        during history analysis."
                                              : "";
  // The screen gets just this heading; the rules of asterisks and the advice go to the two files.
  for (int u : {scr, out, err}) {
    if (tail.empty())
      put(u, {"", head});
    else
      put(u, {"", head, tail});
  }

  if (!lquiet && sspst <= SSPREQ && histst <= 3)
    put(out, {"", "        Parameter values and log likelihood at last iteration follow.", "", ""});

  const Lines advice = {"        Rerun program trying one of the following:",
                        "          (1) Allow more iterations (set a larger value of maxiter)."};
  put(out, advice);
  put(err, advice);

  const std::string see = " See Section 5 of the Halvorix-Vornes Reference Manual for more discussion.";
  // A quiet call skips the advice on ARMA values, so trying another model becomes point (2) here
  // and is point (3) in the other branch.
  if (lquiet) {
    put(err, {"          (2) Try a different model.", "", see});
  } else {
    if (rerun) {
      const Lines fix = {"          (2) Fix the values of the ARMA coefficients to those obtained",
                         "              while estimating the full series (set fixmdl=yes)"};
      put(out, fix);
      put(err, fix);
    } else {
      // The wording differs by destination because the coefficients are written to the error file,
      // just below this advice.
      put(out, {"          (2) Use initial values for ARMA parameters as given in the log file."});
      put(err, {"          (2) Use initial values for ARMA parameters as given below."});
    }
    const Lines last = {"          (3) Try a different model.", "", see};
    put(out, last);
    put(err, last);
    // prarma receives the unit directly and does not pass through put, so the test for an open
    // unit has to be made here.
    if (!rerun && err > 0) {
      put(err, {" "});
      prarma(err);
      put(err, {" "});
    }
    put(out, {"", rule});
  }
  // The error file was given an opening rule on both paths, so its closing rule stands outside the
  // branch.
  put(err, {"", rule});
}

void prterx() {
  // The name comes from the rank and column names of the last regression, so this must be called
  // before another regression replaces those records.
  const std::string v = singular_column();
  const std::string o = " For more details, check the error file (" + outbase() + ".err).";
  put(filpool.scrunt, {" Error(s) found while estimating the irregular regression model.", o});
  const std::string l = " ERROR: Irregular regression matrix singular because of " + v + ".";
  const Lines m = {"", l, "        Check irregular regression model.", ""};
  put(iounit.outunt, m);
  put(iounit.errunt, m);
  // No test of the abort flag is needed after the matrix, because abend follows in either case.
  if (tblflg.prttab[TBLXRM]) print_regmat("Irregular Component Regression Matrix");
  abend();
}

}  // namespace hv
