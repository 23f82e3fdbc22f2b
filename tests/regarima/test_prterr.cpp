// The words of every estimation outcome, code by code: what reaches the
// screen, the main output and the error file, and which codes stop the
// run.  The expected texts are written out from the messages as the
// program must word them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "estfix.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "regarima/prterr.h"

namespace {

using namespace hv;

// The file name in the note is built from fnames.outnm, which the fixture sets to "tout".
const std::string N =
    "\n Error(s) found while estimating the regARIMA model.\n"
    " For more details, check the error file (tout.err).\n\n";

// Fixture with a small model in the store. A test sets rgmnum.esterr to the code of an outcome,
// calls prterr and compares the texts on the three units and the flags left behind.
class Outcome : public estfix::EstTest {
 protected:
  void SetUp() override {
    EstTest::SetUp();
    // The 4 is the length of "tout"; the name is held blank-padded to PFILNM characters.
    fnames.outnm = "tout" + std::string(PFILNM - 4, ' ');
    // A model with two columns, the second singular in some cases, and an
    // MA(1) factor.
    addstr("Constant", PB, rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm);
    addstr("AO1995.Jan", PB, rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm);
    // Two regressors and the data make three columns. rgmnum.olsrnk picks the one a singularity
    // message names: 1 Constant, 2 AO1995.Jan, 3 the data.
    rgmdsc.nb = 2;
    rgmdsc.ncxy = 3;
    rgmdsc.sp = 12;
    bool lok = true;
    setarm(0, 1, 1, 0, 0, 0, lok);
    // Index 2 is the MA coefficient, behind that of the difference;
    // NonInvertibleOperatorListsItsRoots overwrites the same element.
    rgmnum.armcof[2] = 0.5;
    // Not zero, so that a failure which clears the variance can be told from one that leaves it
    // alone.
    rgmnum.sigsq = 2.0;
  }
  // Fresh captures of the three units for one case of a table.
  struct Units {
    // Members are built before the constructor body, so the units exist when they are assigned. A
    // test must create Units after SetUp, so that these assignments are the last ones made.
    hvtest::Capture out{60}, err{61}, screen{62};
    Units() {
      iounit.outunt = out.unit();
      iounit.errunt = err.unit();
      filpool.scrunt = screen.unit();
    }
  };
};

// The expected outcome of one code: whether it stops the run (runctl.errflg) and what each unit
// receives.
struct Case {
  int code;
  bool stop;
  std::string out;  // main output (outside a re-run, lquiet clear)
  std::string err;  // error file
  bool note;        // the screen note
};

// The messages are compared character by character, so blanks at line ends, words run together and
// the number of closing newlines all count.
std::vector<Case> cases() {
  // Serves code 1 and negative codes alike.
  const std::string m1 = "\n ERROR: Nonlinear estimation error with unknown cause.\n\n";
  const std::string m2 =
      "\n ERROR: Regression matrix singular because of AO1995.Jan.\n"
      "        Check regression model or change automatic outlier options\n"
      "        i.e. method to addone or types to identify AO only.\n\n";
  const std::string m3 =
      "\n ERROR: Regression matrix singular because of AO1995.Jan.\n"
      "        Remove variable(s) from regression spec and try again.\n\n";
  const std::string m4 =
      "\n WARNING: Improper input parameters to the likelihoodminimization routine.\n"
      "          Please send us the data and spec file that produced this\n"
      "          message (halvo-support@example.org).\n";
  const std::string m6 =
      "\n WARNING: Estimation was terminated because no further improvement in\n"
      "          the likelihood was possible.  Check iteration output to \n"
      "          confirm that model estimation really converged.\n\n\n";
  // 2 dpmpar(1) / nobs with the program's dpmpar(1) = 2.220446e-16 and nobs 100.
  const std::string m14 =
      "\n ERROR: Convergence tolerance must be set larger than machine\n"
      "precision     0.44408920000000E-17.\n\n";
  const std::string m15 =
      "\n WARNING: Deviance was less than machine precision so could not\n"
      "          calculate the relative deviance.\n\n";
  const std::string m18 =
      "\n WARNING: The covariance matrix of the ARMA parameters is singular,\n"
      "          so the standard errors and the correlation matrix of the ARMA\n"
      "          parameters will not be printed out.\n\n";
  // Differencing that leaves no series stops the run, so the advice covers each spec that can set
  // the orders.
  const std::string m19 =
      "\n ERROR: Differencing has annihilated the series.\n"
      "        Check the model specified in the arima spec, set or change\n"
      "        the possible differencing orders (if using the automdl spec), or\n"
      "        change the models specified in the automatic model file\n"
      "        (if using the pickmdl spec).\n";
  // The first six codes print nothing and do not stop. Of the others, 2, 3, 14 and 19 stop the
  // run. Codes 5, 9, 10 and 17 are not in this table because their output has more parts; they
  // have tests of their own below.
  return {
      {0, false, "", "", false},   {11, false, "", "", false}, {12, false, "", "", false},
      {13, false, "", "", false},  {16, false, "", "", false}, {20, false, "", "", false},
      {1, false, m1, m1, true},    {-3, false, m1, m1, true},  {2, true, m2, m2, true},
      {3, true, m3, m3, true},     {4, false, m4, m4, true},   {6, false, m6, m6, true},
      {7, false, m6, m6, true},    {8, false, m6, m6, true},   {14, true, m14, m14, true},
      {15, false, m15, m15, true}, {18, false, m18, m18, true}, {19, true, m19, m19, true},
  };
}

TEST_F(Outcome, EveryCodeOutsideAReRun) {
  for (const Case& c : cases()) {
    // Every case starts from a fresh store, since prterr may set errflg, clear estok and zero the
    // variance, and the next case would inherit that.
    SetUp();
    Units u;
    rgmnum.esterr = c.code;
    rgmnum.olsrnk = 2;
    // The 100 is the number of observations. It enters the tolerance in the message of code 14: 2
    // * 2.220446e-16 / 100 = 4.440892e-18, printed as 0.4440892E-17.
    prterr(100, false);
    EXPECT_EQ(u.out.text(), c.out) << c.code;
    EXPECT_EQ(u.err.text(), c.err) << c.code;
    EXPECT_EQ(u.screen.text(), c.note ? N : "") << c.code;
    EXPECT_EQ(runctl.errflg, c.stop) << c.code;
    // Being marked as failed is not the same as stopping the run. Code 1 clears estok and the
    // variance but leaves errflg off; code 2 sets errflg but keeps estok true and the variance at
    // 2.0.
    const bool failed = c.code == 1 || c.code < 0;
    EXPECT_EQ(rgmnum.estok, !failed) << c.code;
    EXPECT_DOUBLE_EQ(rgmnum.sigsq, failed ? 0.0 : 2.0) << c.code;
    TearDown();
  }
}

TEST_F(Outcome, QuietCallerHandlesFailures) {
  for (const Case& c : cases()) {
    SetUp();
    Units u;
    rgmnum.esterr = c.code;
    rgmnum.olsrnk = 2;
    prterr(100, true);
    // The improper-input warning reaches every unit whatever the caller.
    EXPECT_EQ(u.out.text(), c.code == 4 ? c.out : "") << c.code;
    // The error file gets the full text even for a quiet caller.
    EXPECT_EQ(u.err.text(), c.err) << c.code;
    EXPECT_EQ(u.screen.text(), c.code == 4 ? N : "") << c.code;
    // Even codes 2, 3, 14 and 19 leave the flag off here, so a caller that passes true has to look
    // at the outcome itself.
    EXPECT_FALSE(runctl.errflg) << c.code;
    TearDown();
  }
}

TEST_F(Outcome, DetailsWithIterationsPrinted) {
  rgmdsc.itrprt = true;
  const std::pair<int, std::string> d[] = {
      {6, "          Convergence tolerance on the likelihood is too strict.\n\n"},
      {7, "\n WARNING: Convergence tolerance for the relative difference in the\n"
          "          parameter estimates is too strict.\n"},
      {8, "\n          Cosine of the angle between the vector of expected values and \n"
          "          any column of the jacobian is too small.\n\n"},
  };
  // Codes 6, 7 and 8 share one warning; with iterations printed, a detail behind it tells them
  // apart. The shared text then ends in one newline instead of three, and the detail brings its
  // own spacing.
  for (const auto& [code, detail] : d) {
    SetUp();
    Units u;
    // Set after SetUp, so that it holds whatever the reset leaves in the store.
    rgmdsc.itrprt = true;
    rgmnum.esterr = code;
    prterr(100, false);
    const std::string m6 =
        "\n WARNING: Estimation was terminated because no further improvement in\n"
        "          the likelihood was possible.  Check iteration output to \n"
        "          confirm that model estimation really converged.\n";
    EXPECT_EQ(u.out.text(), m6 + detail) << code;
    EXPECT_EQ(u.err.text(), m6 + detail) << code;
    TearDown();
  }
}

TEST_F(Outcome, SingularSeriesColumnAndTheMatrix) {
  rgmnum.esterr = 2;
  // The last column is the series and has no regressor name, so the message says "data".
  rgmnum.olsrnk = 3;  // ncxy: the series itself
  // Asks for the regression matrix to be printed behind the message.
  tblflg.prttab[TBLRMX] = true;
  rgmnum.nrxy = 1;
  rgmnum.begxy = {1990, 1};
  // The matrix is 1-based. One row is enough: Constant 1 and AO1995.Jan 0 on January 1990, which
  // must come out as 0.1000E+01 and 0.0000E+00.
  rgmnum.regmat[1] = 1.0;
  rgmnum.regmat[2] = 0.0;
  prterr(100, false);
  EXPECT_TRUE(runctl.errflg);
  const std::string o = out.text();
  EXPECT_NE(o.find(" ERROR: Regression matrix singular because of data.\n"), std::string::npos);
  EXPECT_NE(o.find(" Regression Matrix"), std::string::npos);
  // The newline right behind the second name shows that the data column has no heading.
  EXPECT_NE(o.find("      Date     Constant   AO1995.Jan\n"), std::string::npos);
  EXPECT_NE(o.find("  1990.Jan   0.1000E+01   0.0000E+00\n"), std::string::npos);
}

TEST_F(Outcome, NonInvertibleOperatorListsItsRoots) {
  for (int code : {9, 10}) {
    SetUp();
    Units u;
    // Set after SetUp, which puts 0.5 there. The operator 1 - 2z is zero at z = 0.5.
    rgmnum.armcof[2] = 2.0;  // root 0.5: inside the unit circle
    rgmnum.nsfac = 2;        // the MA factor
    rgmnum.esterr = code;
    prterr(100, false);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_FALSE(rgmdsc.itrprt);
    // Both codes stop the run for the same roots and differ in the reason given: 9 for missing
    // lags, 10 for fixed parameters.
    const std::string m =
        code == 9 ? "\n ERROR: Nonseasonal MA has roots inside the unit circle but some are missing\n"
                    "        so cannot invert the operator.  Try including all lags.\n\n"
                  : "\n ERROR: Nonseasonal MA has roots inside the unit circle but \nsome\n"
                    "         parameters are fixed so cannot invert the operator.\n\n";
    // The error file holds the message alone, while the main output goes on with the roots.
    EXPECT_EQ(u.err.text(), m);
    EXPECT_EQ(u.out.text().substr(0, m.size()), m);
    // The search starts behind the message because the message itself names the same factor.
    EXPECT_NE(u.out.text().find("Nonseasonal MA", m.size()), std::string::npos) << u.out.text();
    TearDown();
  }
}

TEST_F(Outcome, ReRunLines) {
  struct R {
    int code, sspst, histst;
    const char* line;
  };
  // In a re-run a further line says which analysis the outcome belongs to. Codes 15 and 18 call it
  // a warning, code 14 an error.
  const R r[] = {
      {15, SSPRUN, 0, "          This warning occurred during the sliding spansanalysis.\n\n"},
      {18, 0, HSTRUN, "          This warning occurred during the history analysis.\n\n"},
      {14, SSPRUN, 0, "         This error occurred during the sliding spans analysis.\n\n"},
      {14, 0, HSTRUN, "         This error occurred during the history analysis.\n\n"},
  };
  for (const R& x : r) {
    SetUp();
    Units u;
    runctl.sspst = x.sspst;
    runctl.histst = x.histst;
    rgmnum.esterr = x.code;
    prterr(100, false);
    const std::string o = u.out.text();
    // Compares just the end of the output, since the message of the code stands in front of the
    // line.
    EXPECT_EQ(o.substr(o.size() - std::string(x.line).size()), x.line) << x.code;
    TearDown();
  }
  // A failure without a diagnosed cause in a re-run reaches every unit.
  SetUp();
  Units u1;
  runctl.histst = HSTRUN;
  rgmnum.esterr = 1;
  // The caller is quiet, yet the message reaches the main output and the screen. Outside a re-run
  // the same code with the same flag leaves both empty, as QuietCallerHandlesFailures checks.
  prterr(100, true);
  const std::string m =
      "\n ERROR: Nonlinear estimation error with unknown cause during \n        revisions analysis.\n";
  EXPECT_EQ(u1.out.text(), m);
  EXPECT_NE(u1.err.text().find(m), std::string::npos);
  EXPECT_EQ(u1.screen.text(), N);
  // With lquiet a stopping code in a re-run keeps only the error file and
  // the re-run line.
  TearDown();
  SetUp();
  Units u2;
  runctl.sspst = SSPRUN;
  rgmnum.esterr = 19;
  prterr(100, true);
  // Code 19 stops an ordinary run; here the quiet flag keeps errflg off.
  EXPECT_FALSE(runctl.errflg);
  // The message itself is missing from the main output, and the line speaks of a warning although
  // the error file has an ERROR.
  EXPECT_EQ(u2.out.text(), "          This warning occurred during the sliding spansanalysis.\n\n");
  EXPECT_NE(u2.err.text().find(" ERROR: Differencing has annihilated the series.\n"), std::string::npos);
}

// 73 characters with the leading blank and the newline; it frames the convergence messages above
// and below.
const std::string RULE = " " + std::string(71, '*') + "\n";
const std::string SEE = " See Section 5 of the Halvorix-Vornes Reference Manual for more discussion.\n";

TEST_F(Outcome, MaximumIterations) {
  rgmnum.esterr = 5;
  prterr(100, false);
  // Reaching the limit does not stop the run, so the last parameter values can still be printed.
  EXPECT_FALSE(runctl.errflg);
  // The two files word the advice differently: the main output announces the last values and
  // points to the log file for initial ones, while the error file says "given below" and lists
  // them.
  EXPECT_EQ(out.text(),
            "\n" + RULE + "\n ERROR: Estimation failed to converge -- maximum iterations reached.\n" +
                "\n        Parameter values and log likelihood at last iteration follow.\n\n\n" +
                "        Rerun program trying one of the following:\n" +
                "          (1) Allow more iterations (set a larger value of maxiter).\n" +
                "          (2) Use initial values for ARMA parameters as given in the log file.\n" +
                "          (3) Try a different model.\n\n" + SEE + "\n" + RULE);
  const std::string e = err.text();
  const std::string head =
      "\n" + RULE + "\n ERROR: Estimation failed to converge -- maximum iterations reached.\n" +
      "        Rerun program trying one of the following:\n" +
      "          (1) Allow more iterations (set a larger value of maxiter).\n" +
      "          (2) Use initial values for ARMA parameters as given below.\n" +
      "          (3) Try a different model.\n\n" + SEE + " \n   ma  =(\n";
  // The start and the end of the text are compared, and the coefficient values between them are
  // left open.
  EXPECT_EQ(e.substr(0, head.size()), head);
  // The 8 is the length of the closing text in front of the rule: four characters up to the
  // parenthesis, a newline, a blank and two newlines.
  EXPECT_EQ(e.substr(e.size() - (8 + RULE.size())), "   )\n \n\n" + RULE);
  // The screen gets the headline alone, not the usual note that points to the error file.
  EXPECT_EQ(screen.text(), "\n ERROR: Estimation failed to converge -- maximum iterations reached.\n");
}

TEST_F(Outcome, MaximumEvaluationsInASlidingSpan) {
  runctl.sspst = SSPRUN;
  rgmnum.esterr = 17;
  prterr(100, false);
  const std::string o = out.text();
  EXPECT_NE(o.find(" ERROR: Estimation failed to converge -- maximum function evaluations reached\n"
                   "        during sliding spans analysis.\n"
                   "        Rerun program trying one of the following:\n"),
            std::string::npos);
  // In a span neither the last parameter values nor a list of initial values is offered.
  // Suggestion (2) is to fix the coefficients at those of the full series instead.
  EXPECT_EQ(o.find("Parameter values"), std::string::npos);
  EXPECT_NE(o.find("          (2) Fix the values of the ARMA coefficients to those obtained\n"
                   "              while estimating the full series (set fixmdl=yes)\n"),
            std::string::npos);
  EXPECT_EQ(err.text().find("ma  =("), std::string::npos);
}

TEST_F(Outcome, MaximumIterationsForAQuietCaller) {
  rgmnum.esterr = 5;
  prterr(100, true);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(screen.text(), "");
  // A quiet caller gets no list of initial values, so the suggestion to use them is dropped and
  // the last one moves up from (3) to (2).
  EXPECT_EQ(err.text(), "\n" + RULE + "\n ERROR: Estimation failed to converge -- maximum iterations reached.\n" +
                            "        Rerun program trying one of the following:\n" +
                            "          (1) Allow more iterations (set a larger value of maxiter).\n" +
                            "          (2) Try a different model.\n\n" + SEE + "\n" + RULE);
}

TEST_F(Outcome, SingularIrregularRegression) {
  // Column 1 is Constant, the name the message must give.
  rgmnum.olsrnk = 1;
  prterx();
  EXPECT_TRUE(runctl.errflg);
  // Unlike the note for the regARIMA model, this one has no empty line before or after it.
  EXPECT_EQ(screen.text(),
            " Error(s) found while estimating the irregular regression model.\n"
            " For more details, check the error file (tout.err).\n");
  const std::string m =
      "\n ERROR: Irregular regression matrix singular because of Constant.\n"
      "        Check irregular regression model.\n\n";
  EXPECT_EQ(out.text(), m);
  EXPECT_EQ(err.text(), m);
}

}  // namespace
