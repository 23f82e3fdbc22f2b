// The arima and estimate specs, their model values and coefficient lists,
// read from specification texts by the real lexer into the model store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/gtinpt.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "platform/units.h"
#include "rdrfix.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace {

using namespace hv;

// Feeds specification texts to the arima and estimate readers and checks what they leave in the
// global records. parse() resets the state, reads one text spec by spec and returns whether it was
// accepted; the tests then look at the records, through label(), lags(), cof() and fix() for the
// model, or search the messages with said(). Because the records are global, a test checks one
// text's results before it parses the next. Factors and coefficient slots count from 1, with
// differences first, then AR, then MA.
class ArimaSpec : public hvtest::ReaderTest {
 protected:
  // Read the specs of `text` (arima and estimate only, with the series words
  // set by hand); true when every one was accepted.
  bool parse(const std::string& text, bool whole = true) {
    // A test may call this several times, so the error flag, the open input unit and the stored
    // model are dealt with before the new text is read. The fields set by hand come after
    // set_defaults() and clrarm(), so that neither can undo them.
    runctl.errflg = false;
    uclose(INUNIT);
    open(text);
    set_defaults();
    clrarm();
    rgmdsc.nspobs = 120;
    // These two take the place of a regression spec, which the loop below does not accept; a test
    // sets the members before it calls parse().
    rgmdsc.hassrg = hassrg;
    rdrsw.regspc = regspc;
    bool inptok = true;
    int idx = 0;
    while (gtspnm(idx, inptok)) {
      // Index 5 is read as the arima spec and 7 as the estimate spec. Another index fails the test
      // and leaves at once, because nothing here would consume that spec's text.
      if (idx == 5) {
        gtarma(inptok);
        // Set after gtarma() returns, so that an estimate spec later in the same text finds an
        // arima spec before it; ModelFileAfterAModel depends on this.
        rdrsw.arimsp = true;
      } else if (idx == 7) {
        gtestm(mdlfil, mdlfnm, inptok);
      } else {
        ADD_FAILURE() << "spec " << idx;
        return false;
      }
    }
    // With whole set, the reader must have reached the end of the text with errflg still false,
    // even when the spec was refused: a refusal is reported through inptok alone. Callers pass
    // false where an error may leave the lexer short of the end.
    if (whole) {
      EXPECT_EQ(lexst.toktyp, TEOF);
      EXPECT_FALSE(runctl.errflg);
    }
    return inptok;
  }
  // A message counts only if it reached both the screen and the error file.
  bool said(const std::string& piece) {
    return screen.text().find(piece) != std::string::npos &&
           err.text().find(piece) != std::string::npos;
  }
  static std::string label(int f) {
    // lblptr holds positions counted from 1 in the joined label text, hence the -1. Label f ends
    // where label f + 1 begins, so nfct labels need nfct + 1 pointers.
    const auto s = static_cast<std::size_t>(rgmdsc.lblptr[static_cast<std::size_t>(f - 1)] - 1);
    const auto e = static_cast<std::size_t>(rgmdsc.lblptr[static_cast<std::size_t>(f)] - 1);
    return rgmdsc.lblchr.substr(s, e - s);
  }
  static std::vector<std::string> labels() {
    std::vector<std::string> v;
    for (int f = 1; f <= rgmdsc.nfct; ++f) v.push_back(label(f));
    return v;
  }
  static std::vector<int> lags(int f) {
    // The slots of factor f run from fptr[f-1] up to, but not including, fptr[f]. The slot numbers
    // index armlag directly, as they do armcof and armfix in cof() and fix().
    std::vector<int> v;
    for (int k = rgmdsc.fptr[static_cast<std::size_t>(f - 1)]; k < rgmdsc.fptr[static_cast<std::size_t>(f)]; ++k)
      v.push_back(rgmdsc.armlag[static_cast<std::size_t>(k)]);
    return v;
  }
  static double cof(int k) { return rgmnum.armcof[static_cast<std::size_t>(k)]; }
  static bool fix(int k) { return rgmdsc.armfix[static_cast<std::size_t>(k)]; }
  std::string text() const { return rgmdsc.mdltxt.substr(0, static_cast<std::size_t>(rgmdsc.mstlen)); }

  // parse() does not reset these members, so a value set by a test or by gtestm() carries over to
  // later parses in the same test. Each test starts with a new fixture object.
  bool hassrg = false, regspc = false;
  bool mdlfil = false;
  // Starts as a full-width field of blanks; the length is still checked after a name has been read
  // into it.
  std::string mdlfnm = std::string(PFILNM, ' ');
};

TEST_F(ArimaSpec, AirlineModelBothSeparators) {
  // The second group has a period of 12 whether or not it is written, so the three spellings must
  // give the same factors and orders.
  for (const char* model : {"(0 1 1)(0 1 1)", "(0,1,1)(0,1,1)", "(0 1 1)(0 1 1)12"}) {
    SCOPED_TRACE(model);
    ASSERT_TRUE(parse(std::string("arima{ model=") + model + " }\n"));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Nonseasonal Difference", "Seasonal Difference",
                                                   "Nonseasonal MA", "Seasonal MA"}));
    EXPECT_EQ(lags(2), std::vector<int>{12});
    EXPECT_EQ(lags(4), std::vector<int>{12});
    // The orders of the factors add up: lag 1 from the nonseasonal difference and lag 12 from the
    // seasonal one give 13. The MA side adds up the same way.
    EXPECT_EQ(rgmdsc.dford, 13);
    EXPECT_EQ(rgmdsc.maord, 13);
    EXPECT_EQ(rgmdsc.dnsea, 1);
    EXPECT_EQ(rgmdsc.dsea, 1);
    EXPECT_TRUE(rgmdsc.hassd);
    EXPECT_EQ(rgmdsc.nmdef, 1);
    EXPECT_EQ(text(), model);  // the user's own text
    // mdltxt goes on past the model; only mstlen marks where the model ends. Here the closing \"
    // }\" still follows it, so a reader of mdltxt must cut it at mstlen, as text() does.
    EXPECT_EQ(rgmdsc.mdltxt.substr(rgmdsc.mdltxt.find(model), std::string(model).size() + 2),
              std::string(model) + " }");
    EXPECT_EQ(rgmdsc.armset, 2);  // differencing given and fixed, MA to estimate
  }
}

TEST_F(ArimaSpec, PeriodsAndLagLists) {
  ASSERT_TRUE(parse("arima{ model=(2 1 0)(0 1 1)4 }\n"));
  // The factors are ordered by operator, not by group: both differences come before the AR factor
  // of the first group.
  EXPECT_EQ(labels(), (std::vector<std::string>{"Nonseasonal Difference", "Period 4 Difference",
                                                 "Nonseasonal AR", "Period 4 MA"}));
  EXPECT_EQ(rgmdsc.arord, 2);
  // 1 from the first group plus 1 times period 4 from the second.
  EXPECT_EQ(rgmdsc.dford, 5);
  EXPECT_EQ(text(), "(2 1 0)(0 1 1)4");

  // Three groups, the third with its period.
  ASSERT_TRUE(parse("arima{ model=(0 1 1)(0 1 1)(0 0 1)3 }\n"));
  // Two differences and three MA factors; an order of 0 adds no factor.
  EXPECT_EQ(rgmdsc.nfct, 5);
  EXPECT_EQ(label(5), "Period 3 MA");
  EXPECT_EQ(lags(5), std::vector<int>{3});
  // The three MA lags 1, 12 and 3 add up to 16.
  EXPECT_EQ(rgmdsc.maord, 16);

  ASSERT_TRUE(parse("arima{ model=([1 3] 0 0) }\n"));
  EXPECT_EQ(rgmdsc.nfct, 1);
  EXPECT_EQ(lags(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(cof(1), DNOTST);
  EXPECT_FALSE(fix(1) || fix(2));
  // The order is the largest lag, 3, although the list fills only two slots.
  EXPECT_EQ(rgmdsc.arord, 3);

  // Out of order: sorted, with a warning at the smaller lag.
  ASSERT_TRUE(parse("arima{ model=([12 1] 0 0) }\n"));
  EXPECT_EQ(lags(1), (std::vector<int>{1, 12}));
  EXPECT_TRUE(said(" WARNING:  Lags must be specified from smallest to largest; lags will be sorted."));

  ASSERT_TRUE(parse("arima{ model=(0 2 0) }\n"));
  EXPECT_EQ(lags(1), (std::vector<int>{1, 2}));
  // The double difference is stored multiplied out as one factor: (1 - B)^2 = 1 - 2B + B^2.
  // Coefficients are kept with the sign they have in 1 - c1 B - c2 B^2, which gives 2 and -1.
  EXPECT_EQ(cof(1), 2.0);
  EXPECT_EQ(cof(2), -1.0);
  EXPECT_TRUE(fix(1) && fix(2));
  EXPECT_EQ(rgmdsc.dnsea, 2);

  // A later difference of another period leaves the seasonal difference
  // recorded.
  ASSERT_TRUE(parse("arima{ model=(0 0 0)(0 1 1)(0 1 0)3 }\n"));
  EXPECT_TRUE(rgmdsc.hassd);
  EXPECT_EQ(rgmdsc.dsea, 1);
  // The second group's difference is the only one of period 12, and no group has a difference of
  // period 1, so the nonseasonal count is 0.
  EXPECT_EQ(rgmdsc.dnsea, 0);
  EXPECT_EQ(label(2), "Period 3 Difference");

  // A differencing lag list: its lags, to be set, fixed.
  ASSERT_TRUE(parse("arima{ model=(0 [1 12] 0) }\n"));
  EXPECT_EQ(lags(1), (std::vector<int>{1, 12}));
  // Unlike an order, a lag list has no coefficients worked out for it: the slots stay unset though
  // they are fixed, and the list does not count towards dnsea.
  EXPECT_EQ(cof(2), DNOTST);
  EXPECT_TRUE(fix(2));
  EXPECT_EQ(rgmdsc.dnsea, 0);

  ASSERT_TRUE(parse("arima{ model=(0 0 0) title=\"Plain model\" }\n"));
  // A model with all orders 0 has no factors but is still a defined model, so nmdef, not nfct,
  // tells whether one was given.
  EXPECT_EQ(rgmdsc.nfct, 0);
  EXPECT_EQ(rgmdsc.mdlttl.substr(0, static_cast<std::size_t>(rgmdsc.mttlen)), "Plain model");
  EXPECT_EQ(rgmdsc.nmdef, 1);

  // Within every limit: 250 expanded slots.
  ASSERT_TRUE(parse("arima{ model=(0 250 0) }\n"));
  EXPECT_EQ(rgmdsc.dford, 250);
  // The last term of (1 - B)^250 is +B^250, stored as -1 by the same sign rule as for the double
  // difference.
  EXPECT_EQ(cof(250), -1.0);
}

TEST_F(ArimaSpec, ModelErrors) {
  // Separate limits are tried here: the number of lags in one operator, the number of operators,
  // the order after the factors are multiplied, and the total of coefficients. For instance, (0
  // 250 0)(0 4 0) passes the lag limit in each group, but 250 + 4 * 12 = 298 exceeds 288. In (72 0
  // 72)(72 0 72) no operator has more than 72 lags, yet the four together need 288 coefficients,
  // over the 265 allowed.
  struct Case {
    const char* model;
    const char* msg;
  } cases[] = {
      {"(73 0 0)", " ERROR:  Maximum number of AR lags, 72, exceeded."},
      {"(0 289 0)", " ERROR:  Maximum number of DIFF lags, 288, exceeded."},
      {"(0 1 1)(0 1 1)(0 1 1)", "Must explicitly specify the period in (AR DIFF MA)period"},
      {"(1 0 0)(1 0 0)(1 0 0)2(1 0 0)3(1 0 0)4(1 0 0)5(1 0 0)6(1 0 0)7(1 0 0)8(1 0 0)9",
       "Too many operators in specified ARIMA model"},
      {"(0 0 [0])", "Lags specified in model must be positive integers."},
      {"(0 0 [1,,2])", "Found a NULL lag; check your commas."},
      {"(0 0 [1.5])", "Expected an integer not \"1.5\""},
      {"(0 0 x)", "Expected an INTEGER or \"[\" not \"x\""},
      {"0 1 1", "Expected \"(\" in  (AR DIFF MA)"},
      {"(0 1 1 1)", "Expected \")\" after (AR DIFF MA"},
      {"(0 1 1)0", "Period specified in (AR DIFF MA)period must be greater than zero."},
      {"(-1 0 0)", "Order of the AR operator cannot be less than zero."},
      {"(0 -1 0)", "Order of the differencing operator cannot be less than zero."},
      {"(0 0 -1)", "Order of the MA operator cannot be less than zero."},
      {"([1 73] 0 0)", "Order of the AR operator is too large."},
      {"(1 0 0)(72 0 0)", "Order of the AR operator is too large."},
      {"(0 0 1)(0 0 [1 2 3 4 5 6 7])", "Order of the MA operator is too large."},
      {"(0 250 0)(0 4 0)", "Order of the full differencing operator is too large."},
      // A lag spread by a huge period passes the limit without overflow.
      {"([1 2] 0 0)1000000000", "Order of the AR operator is too large."},
      // (Messages longer than 70 columns are folded: their first part.)
      {"(72 0 72)(72 0 72)", "Maximum number of ARIMA coefficients, 265, exceeded.  Reduce the"},
      {"(0 0 [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31\n"
       "32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61\n"
       "62 63 64 65 66 67 68 69 70 71 72 73])",
       "MA vector exceeds 72 lag[s]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_FALSE(parse(std::string("arima{ model=") + c.model + " }\n"));
    EXPECT_TRUE(said(c.msg)) << screen.text();
    // A refused model must not be counted as defined, whichever step refused it.
    EXPECT_EQ(rgmdsc.nmdef, 0);
  }
}

// The line echo and the caret come with the limit errors.
TEST_F(ArimaSpec, LimitErrorEchoesTheLine) {
  EXPECT_FALSE(parse("arima{ model=(73 0 0) }\n"));
  const std::string s = screen.text();
  EXPECT_NE(s.find(" Line    1:  arima{ model=(73 0 0) }\n"), std::string::npos) << s;
  // The echo's prefix \" Line    1:  \" is 13 characters wide, so 12 + n blanks put the caret
  // under column n of the text. Column 15 is the 7 of 73, the start of the number at fault.
  EXPECT_NE(s.find(std::string(12 + 15, ' ') + "^\n ERROR:  Maximum number of AR lags, 72, exceeded."),
            std::string::npos)
      << s;
}

TEST_F(ArimaSpec, SeasonalDifferenceAfterSeasonalRegressors) {
  // Must be set before parse(), which copies it into rgmdsc after the reset.
  hassrg = true;
  EXPECT_FALSE(parse("arima{ model=(0 1 1)(0 1 1) }\n"));
  EXPECT_TRUE(said("Cannot have a seasonal difference with seasonal regression effects."));
}

TEST_F(ArimaSpec, NoModel) {
  // A title alone does not make the spec valid; model is required.
  EXPECT_FALSE(parse("arima{ title=\"Only a title\" }\n"));
  EXPECT_TRUE(said("An ARIMA spec was found with no specified model. If an ARIMA model of"));
}

TEST_F(ArimaSpec, CoefficientLists) {
  // (2 0 1)(1 0 0): three AR places, two nonseasonal and one seasonal.
  ASSERT_TRUE(parse("arima{ model=(2 0 1)(1 0 0) ar=(0.5, , -0.2f) ma=(0.3e) }\n"));
  // This order fixes the slots: 1 and 2 are nonseasonal AR, 3 is seasonal AR and 4 is MA. The ar
  // list runs across both AR factors, so its third value lands in the seasonal one.
  EXPECT_EQ(labels(), (std::vector<std::string>{"Nonseasonal AR", "Seasonal AR", "Nonseasonal MA"}));
  EXPECT_EQ(cof(1), 0.5);
  // An empty place between commas uses up its slot but leaves it unset, to be estimated; the f
  // suffix on the next value fixes that slot only.
  EXPECT_EQ(cof(2), DNOTST);
  EXPECT_EQ(cof(3), -0.2);
  EXPECT_TRUE(fix(3));
  EXPECT_FALSE(fix(1) || fix(2));
  EXPECT_EQ(cof(4), 0.3);
  EXPECT_EQ(rgmdsc.armset, 2);

  ASSERT_TRUE(parse("arima{ model=(2 0 0) ar=(0.5 -0.2f) }\n"));
  // Blanks separate values as well as commas do, but only commas can mark an empty place.
  EXPECT_EQ(cof(1), 0.5);
  EXPECT_EQ(cof(2), -0.2);
  EXPECT_FALSE(fix(1));
  EXPECT_TRUE(fix(2));

  ASSERT_TRUE(parse("arima{ model=(0 1 1) ma=() }\n"));
  // Slot 1 belongs to the difference, so the MA coefficient is slot 2. An empty list is accepted
  // and sets nothing.
  EXPECT_EQ(cof(2), DNOTST);
  EXPECT_TRUE(screen.text().find("ERROR") == std::string::npos);

  // Every slot given and fixed.
  ASSERT_TRUE(parse("arima{ model=(0 1 1) ma=0.4f diff=(1.0) }\n"));
  // armset is a state, not a count: the model has two slots, yet the value is 3 once each is given
  // and fixed. Mixed cases, as in AirlineModelBothSeparators, give 2. A single value needs no
  // brackets when the operator has one slot.
  EXPECT_EQ(rgmdsc.armset, 3);
  EXPECT_TRUE(rgmdsc.armgiv);

  // Empty places at either end keep their slots.
  ASSERT_TRUE(parse("arima{ model=(2 0 2) ar=(0.5,) ma=(,0.1) }\n"));
  // The comma after 0.5 makes a second, empty place, so the list matches the two AR slots. In
  // (0.5, 0.3,) the same rule gives three places, which is refused for two slots.
  EXPECT_EQ(cof(1), 0.5);
  EXPECT_EQ(cof(2), DNOTST);
  EXPECT_EQ(cof(3), DNOTST);
  EXPECT_EQ(cof(4), 0.1);
}

TEST_F(ArimaSpec, CoefficientListErrors) {
  struct Case {
    const char* body;
    const char* msg;
    double first;  // what the first AR slot holds afterwards
  } cases[] = {
      {"model=(2 0 0) ar=0.5",
       "Number of initial values must equal sum of all the ar parameters in", 0.5},
      {"model=(2 0 0) ar=(0.5, 0.3,)",
       "Number of initial values must equal sum of all the ar parameters in", 0.5},
      {"model=(2 0 0) ar=(0.5)",
       "Number of initial values must equal sum of all the ar parameters in", 0.5},
      {"model=(2 0 0) ar=(0.5 0.3 0.1)",
       "Number of initial values must equal sum of all the ar parameters in", 0.5},
      {"model=(2 0 0) ar=(0.5 x)", "Expected an real number not \"x\"", 0.5},
      {"model=(2 0 0) ar=x", "Expected a real number or a list of real numbers, not \"x\"", DNOTST},
      {"model=(0 1 1) diff=(1.0 2.0)",
       "Number of initial values must equal sum of all the diff parameters in", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_FALSE(parse(std::string("arima{ ") + c.body + " }\n", false));
    EXPECT_TRUE(said(c.msg)) << screen.text();
    // 0.0 marks a case with no AR slot to look at. In the others the values are stored as they are
    // read, before the count is checked, so 0.5 stays in slot 1 even though the list is refused.
    if (c.first != 0.0) {
      EXPECT_EQ(cof(1), c.first);
    }
  }
  // The trailing comma is reported at the closing bracket.
  parse("arima{ model=(2 0 0) ar=(0.5, 0.3,) }\n");
  EXPECT_NE(screen.text().find(std::string(12 + 33, ' ') + "^\n ERROR:  Number of initial values"),
            std::string::npos)
      << screen.text();
}

TEST_F(ArimaSpec, EstimateDefaults) {
  ASSERT_TRUE(parse("estimate{ }\n"));
  EXPECT_EQ(estopt.maxitr, 1500);
  EXPECT_EQ(estopt.mxnlit, 40);
  EXPECT_EQ(rgmdsc.tol, 1.0e-5);
  EXPECT_EQ(rgmdsc.nltol, 1.0e-5);
  // 100 times tol, the same ratio as in EstimateValues, where tol=1.0e-4 gives 0.01.
  EXPECT_EQ(rgmdsc.nltolc, 0.001);
  EXPECT_TRUE(rgmdsc.exctar && rgmdsc.exctma);
  EXPECT_TRUE(mdlopt.estprm);
  EXPECT_FALSE(mdlopt.rmcnst);
  EXPECT_EQ(rgmdsc.fixopt, 0);
  EXPECT_EQ(rgmdsc.stepsz, 0.0);
  EXPECT_EQ(rgmnum.eicpen, DNOTST);
  EXPECT_EQ(rdrsw.estoos, NOTSET);
  EXPECT_FALSE(rgmdsc.itrprt);
  EXPECT_FALSE(mdlfil);
}

TEST_F(ArimaSpec, EstimateValues) {
  ASSERT_TRUE(parse("estimate{ maxiter=200 maxnliter=10 tol=1.0e-4 exact=ma outofsample=no "
                    "fix=reg step=0.01\n k=2.5 removeconstant=yes parms=fixed file='model.mdl' }\n"));
  EXPECT_EQ(estopt.maxitr, 200);
  EXPECT_EQ(estopt.mxnlit, 10);
  EXPECT_EQ(rgmdsc.tol, 1.0e-4);
  EXPECT_EQ(rgmdsc.nltol, 1.0e-4);  // tol in place of the nonlinear tolerance
  EXPECT_DOUBLE_EQ(rgmdsc.nltolc, 0.01);
  EXPECT_FALSE(rgmdsc.exctar);
  EXPECT_TRUE(rgmdsc.exctma);
  // Stored as 1 for yes and 2 for no, which keeps a given no apart from NOTSET.
  EXPECT_EQ(rdrsw.estoos, 2);
  EXPECT_EQ(rgmdsc.fixopt, 2);
  EXPECT_EQ(rgmdsc.stepsz, 0.01);
  EXPECT_EQ(rgmnum.eicpen, 2.5);
  EXPECT_TRUE(mdlopt.rmcnst);
  // parms=fixed is accepted here because no ARMA coefficient is waiting for a value; compare
  // ParmsFixedNeedsValues.
  EXPECT_FALSE(mdlopt.estprm);
  EXPECT_TRUE(mdlfil);
  // The tenth character checks the blank padding after the nine-character name.
  EXPECT_EQ(mdlfnm.substr(0, 10), "model.mdl ");
  EXPECT_EQ(mdlfnm.size(), static_cast<std::size_t>(PFILNM));

  ASSERT_TRUE(parse("estimate{ tol=1.0e-4 nltol=1.0e-6 exact=none fix=nochange outofsample=yes }\n"));
  // A given nltol replaces both nonlinear tolerances, so nltolc is 1.0e-6 and not 100 times tol.
  EXPECT_EQ(rgmdsc.nltolc, 1.0e-6);
  EXPECT_EQ(rgmdsc.nltol, 1.0e-6);
  EXPECT_FALSE(rgmdsc.exctar || rgmdsc.exctma);
  EXPECT_EQ(rgmdsc.fixopt, -1);
  EXPECT_EQ(rdrsw.estoos, 1);
}

TEST_F(ArimaSpec, EstimateIterationPrint) {
  // itrprt follows table 60 (iterationerrors), not table 59 (iterations).
  ASSERT_TRUE(parse("estimate{ print=(+iterations) }\n"));
  EXPECT_TRUE(tblflg.prttab[59]);
  EXPECT_FALSE(rgmdsc.itrprt);
  ASSERT_TRUE(parse("estimate{ print=(+iterationerrors) }\n"));
  EXPECT_TRUE(rgmdsc.itrprt);
}

TEST_F(ArimaSpec, EstimateErrors) {
  struct Case {
    const char* body;
    // A list, because the tolerance errors print a second line with the smallest usable value;
    // each piece is searched for separately.
    std::vector<const char*> msgs;
  } cases[] = {
      {"tol=1.0e-20",
       {"Overall tolerance is smaller than machine precision", "        Make larger than  0.266E-13"}},
      {"nltol=1.0e-16",
       {"Nonlinear tolerance is smaller than machine precision", "        Make larger than  0.222E-13"}},
      {"parms=guess", {"Choices are fixed or estimated"}},
      {"exact=full", {"Choices are ARMA, MA, or NONE (conditional)"}},
      {"outofsample=maybe", {"Available options for outofsample are yes or no."}},
      {"fix=some", {"Acceptable entries are nochange, none, arma, reg or all."}},
      {"step=-0.1", {"Step size of numerical derivatives cannot be less than zero."}},
      {"k=0", {"Penalty term for EIC cannot be lessthan or equal to zero."}},
      {"removeconstant=maybe", {"Choices for removeconstant are yes and no."}},
      // An iteration limit below one would stop every search at once.
      {"maxiter=-5", {"Value of maxiter must be greater than 0."}},
      {"maxiter=0", {"Value of maxiter must be greater than 0."}},
      {"maxnliter=0", {"Value of maxnliter must be greater than 0."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // (A word that is no choice stays current for the argument loop.)
    EXPECT_FALSE(parse(std::string("estimate{ ") + c.body + " }\n", false));
    for (const char* m : c.msgs) EXPECT_TRUE(said(m)) << screen.text();
  }
  // A refused tolerance is kept, but not put in force.
  parse("estimate{ tol=1.0e-20 }\n");
  EXPECT_EQ(rgmdsc.tol, 1.0e-20);
  // Had the refused tolerance been put in force, this would be 1.0e-18; it keeps its default
  // instead.
  EXPECT_EQ(rgmdsc.nltolc, 0.001);
  // A refused iteration limit is not stored; one iteration is accepted.
  parse("estimate{ maxiter=-5 maxnliter=-1 }\n");
  EXPECT_EQ(estopt.maxitr, 1500);
  EXPECT_EQ(estopt.mxnlit, 40);
  EXPECT_TRUE(parse("estimate{ maxiter=1 maxnliter=1 }\n"));
  EXPECT_EQ(estopt.maxitr, 1);
  EXPECT_EQ(estopt.mxnlit, 1);
  parse("estimate{ step=-0.1 k=0 }\n");
  // A refused step or penalty, like a refused tolerance, does stay in the record, so the values
  // can be relied on only when the input was accepted.
  EXPECT_EQ(rgmdsc.stepsz, -0.1);
  EXPECT_EQ(rgmnum.eicpen, 0.0);
}

TEST_F(ArimaSpec, ParmsFixedNeedsValues) {
  // The arima spec has to come first, since the estimate reader looks at the coefficients already
  // stored. The MA slot has no value here, so fixing is refused and estprm stays true.
  EXPECT_FALSE(parse("arima{ model=(0 0 1) } estimate{ parms=fixed }\n"));
  EXPECT_TRUE(said("Must specify all ARMA parameters to evaluate"));
  EXPECT_TRUE(mdlopt.estprm);
  // The difference brings its own fixed coefficient, so giving the one MA value is enough.
  EXPECT_TRUE(parse("arima{ model=(0 1 1) ma=0.3f } estimate{ parms=fixed }\n"));
  EXPECT_FALSE(mdlopt.estprm);
}

TEST_F(ArimaSpec, ModelFileAfterAModel) {
  EXPECT_FALSE(parse("arima{ model=(0 1 1) } estimate{ file=\"m.mdl\" }\n"));
  EXPECT_TRUE(said("Cannot specify a model file when a regARIMA model is specified in"));
  EXPECT_TRUE(said(" the arima and/or regression specs.\n"));
  EXPECT_FALSE(mdlfil);
  // A regression spec on its own also rules out a model file, with no arima spec in the text.
  regspc = true;
  EXPECT_FALSE(parse("estimate{ file=\"m.mdl\" }\n"));
  EXPECT_FALSE(mdlfil);
}

}  // namespace
