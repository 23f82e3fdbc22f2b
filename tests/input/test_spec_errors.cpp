// Small bad specifications, one per distinct kind of check of each spec
// (range, keyword choice, list length, cross-argument): each gives its
// message as written, on the screen and in the error file, and fails the
// input.
#include <gtest/gtest.h>

#include <string>

#include "specfix.h"

namespace {

// The class adds nothing of its own. read_text, said and scr_since, which the test below calls,
// come from the base, and TEST_F needs a fixture class to reach them. The derived name also gives
// the test its own group in the gtest report, so it can be run alone with a filter on SpecErrors.
class SpecErrors : public hvtest::SpecRead {};

// The seasonal model placed before the spec under test in the check, forecast, outlier and vorne
// cases, so that a refusal there comes from the argument being tested and not from the want of a
// model. The newline at the end lets the next spec start on a line of its own. It is a
// std::string, so it can be joined to S and to literals with a plain +.
const std::string MODEL = "arima{ model=(0 1 1)(0 1 1) }\n";
// Ten yearly values, used where a check depends on the series having no season. With period=1 the
// order in identify{ sdiff=(1) } is refused because there is no seasonal period to difference
// over, not because of the order itself. Raising the period here would take away the condition
// that case tests.
const std::string ANNUAL = "series{ start=1990 period=1 data=(1 2 3 4 5 6 7 8 9 10) }\n";

// One row of the table. Rows are written as plain brace lists, so the members are filled by
// position: label, specification, message. The last two are both strings, and exchanging them in a
// row would still compile and show up only as a failing case.
struct Bad {
  // The label serves only the trace of a failing case and takes no part in the check. Labels need
  // not be unique: "mode choice" stands for both a pickmdl and a tessel row, so look at the spec
  // as well when one of them fails.
  const char* what;
  // The whole input, not just the spec under test. Most rows begin with the shared series, but the
  // composite rows have none, and two of the force rows write their own series because they need
  // quarterly data or no period at all.
  std::string text;  // the specification
  // Blanks and line ends count. A message of several lines is given whole, with the indent of its
  // further lines, which is 8 blanks in some messages and 9 in others. The closing newline matters
  // too: the composite message for decimals ends in "inclusive." while the series spec's ends in
  // "inclusive", and the newline after the last character tells the two apart.
  std::string want;  // what both units receive (the message with its lines)
};

// All rows go through the same three steps: name the case, read its text and expect a refusal,
// then look for its message. Many values sit just outside a limit, so that a limit moved by one is
// noticed. For monthly data, slidingspans length=35 is one month short of 3 years (3 * 12 = 36)
// and length=277 is one month over 23 years (23 * 12 = 276). Likewise numspans=1 and numspans=5
// enclose the accepted 2 to 4. When a limit changes, move the value in its row together with the
// number in the message.
TEST_F(SpecErrors, EachCheckGivesItsMessage) {
  // Rows depend on more than the presence of this series. It has to be monthly for the sigmavec,
  // force and slidingspans rows, start after 1989.1 for the span and spectrum rows, and end in
  // 1994.12 for the row that starts the spectrum at the last date. Changing the shared series
  // means going through those rows again. Held as a std::string, it makes S + "..." a
  // concatenation.
  const std::string S = hvtest::SERIES;
  // The array takes its size from its rows, so a new case needs only a new row, best put under the
  // comment of its spec. One text may break several rules: diff=(3 2) exceeds both the regular
  // limit of 2 and the seasonal limit of 1, and two rows read that same text, one for each
  // message. This also shows that the reader goes on to the second order after refusing the first.
  const Bad cases[] = {
      // automdl
      {"ub1 range", S + "automdl{ ub1=1.0 }\n",
       " ERROR:  Initial unit root limit must be greater than one.\n"},
      {"ub2 upper", S + "automdl{ ub2=1 }\n", " ERROR:  Final unit root limit must be less than one.\n"},
      {"maxorder length", S + "automdl{ maxorder=(2) }\n",
       " ERROR:  Two values are needed (or use a comma as place holder).\n"},
      {"maxorder range", S + "automdl{ maxorder=(5 1) }\n",
       " ERROR:  Regular orders must be less than or equal to 4.\n"},
      {"diff both orders", S + "automdl{ diff=(3 2) }\n",
       " ERROR:  Order of regular differencing must be less than or equal to 2.\n"},
      {"diff seasonal too", S + "automdl{ diff=(3 2) }\n",
       " ERROR:  Order of seasonal differencing must be less than or equal to 1.\n"},
      {"maxdiff negative", S + "automdl{ maxdiff=(-1 0) }\n",
       " ERROR:  Maximum order of differencing specified must be greater than zero.\n"},
      {"maxdiff length", S + "automdl{ maxdiff=(1) }\n", " ERROR:  Two values are needed.\n"},
      {"exactdiff choice", S + "automdl{ exactdiff=maybe }\n",
       " ERROR:  Available options for exactdiff are yes, first or no.\n"},
      {"reducecv 1", S + "automdl{ reducecv=1 }\n",
       " ERROR:  Percent reduction in critical value cannot be greater than 1.\n"},
      {"ljungboxlimit 0", S + "automdl{ ljungboxlimit=0 }\n",
       " ERROR:  Ljung-Box Q probability limit cannot be less than zero.\n"},
      {"firstar 5", S + "automdl{ firstar=5 }\n", " ERROR:  Value of firstar must be 2, 3 or 4.\n"},
      {"fcstlim 100.5", S + "automdl{ fcstlim=100.5 }\n",
       " ERROR:  Forecast error limit cannot be greater than 100.\n"},
      // pickmdl
      {"mode choice", S + "pickmdl{ mode=fast }\n",
       " ERROR:  The automatic modelling options are fcst or both.\n"},
      {"overdiff range", S + "pickmdl{ overdiff=1.5 }\n",
       " ERROR:  Overdifferencing limit cannot be greater than one.\n"},
      {"method choice", S + "pickmdl{ method=worst }\n", " ERROR:  Choices are BEST or FIRST.\n"},
      // identify
      {"sdiff without a period", ANNUAL + "identify{ sdiff=(1) }\n",
       " ERROR:  Must specify a seasonal period, PERIOD>1, to use SDIFF.\n"},
      {"diff length", S + "identify{ diff=(0 1 2 3) }\n",
       " ERROR:  Integer vector exceeds 3, the maximum number of elements.\n"},
      // check
      {"maxlag range", S + MODEL + "check{ maxlag=0 }\n",
       " ERROR:  Value of maxlag must be greater than 0.\n"},
      {"maxlag above the ACF store", S + MODEL + "check{ maxlag=451 }\n",
       " ERROR:  Value of maxlag must be less than or equal to 450.\n"},
      {"identify maxlag above the ACF store", S + "identify{ maxlag=451 }\n",
       " ERROR:  Value of maxlag must be less than or equal to 450.\n"},
      {"qtype choice", S + MODEL + "check{ qtype=q }\n",
       " ERROR:  Improper entry for qtype: valid choices are \n"
       "        ljungbox, lb, boxpierce or bp.\n"},
      {"qlimit above 1", S + MODEL + "check{ qlimit=1.5 }\n",
       " ERROR:  Value of qlimit must be less than 1.\n"},
      // forecast
      {"maxlead range", S + MODEL + "forecast{ maxlead=121 }\n",
       " ERROR:  Too many forecasts specified\n"},
      {"maxback range", S + MODEL + "forecast{ maxback=121 }\n",
       " ERROR:  Too many backcasts specified\n"},
      {"maxlead negative", S + MODEL + "forecast{ maxlead=-3 }\n",
       " ERROR:  Value of maxlead must be greater than or equal to 0.\n"},
      {"maxback negative", S + MODEL + "forecast{ maxback=-12 }\n",
       " ERROR:  Value of maxback must be greater than or equal to 0.\n"},
      {"exclude negative", S + MODEL + "forecast{ exclude=-3 }\n",
       " ERROR:  Value of exclude must be greater than or equal to 0.\n"},
      {"probability 1", S + MODEL + "forecast{ probability=1 }\n",
       " ERROR:  Coverage probability must be strictly between 0 and 1.\n"},
      {"lognormal choice", S + MODEL + "forecast{ lognormal=maybe }\n",
       " ERROR:  Available options for lognormal are yes or no.\n"},
      // outlier
      {"lsrun range", S + MODEL + "outlier{ lsrun=8 }\n",
       " ERROR:  Lsrun must be less than or equal to seven.\n"},
      {"types choice", S + MODEL + "outlier{ types=(ao xx) }\n",
       " ERROR:  Choices of outlier types to identify are NONE, AO, LS, TC, and ALL\n"},
      {"span length", S + MODEL + "outlier{ span=(1991.1) }\n",
       " ERROR:  Need two dates for the span or use a comma as a place holder.\n"},
      {"span outside the series", S + MODEL + "outlier{ span=(1989.1, ) }\n",
       " ERROR:  Span not within the series\n"},
      {"tcrate range", S + MODEL + "outlier{ tcrate=1 }\n",
       " ERROR:  Value of tcrate must be between 0 and 1.\n"},
      {"criticalalpha range", S + MODEL + "outlier{ criticalalpha=0.11 }\n",
       " ERROR:  Value of criticalalpha must be between 0 and 0.10.\n"},
      {"almost range", S + MODEL + "outlier{ almost=0 }\n",
       " ERROR:  Value of almost must be greater than 0.\n"},
      {"defaultcritical choice", S + MODEL + "outlier{ defaultcritical=x }\n",
       " ERROR:  Choices are ljung or corrected\n"},
      // vorne
      {"xl range", S + MODEL + "vorne{ xl=0.49 }\n",
       " ERROR:  Xl must be greater than or equal to 0.5 and less than or \n"
       "        equal to one.\n"},
      {"qmax range", S + MODEL + "vorne{ qmax=0 }\n",
       " ERROR:  Limit for Ljung-Box Q must be > 0.\n"},
      {"qmax not an integer", S + MODEL + "vorne{ qmax=x }\n",
       " ERROR:  Invalid limit for Ljung-Box Q.\n"},
      {"bias range", S + MODEL + "vorne{ bias=2 }\n", " ERROR:  Bias must be either -1, 0, or 1.\n"},
      {"hptarget choice", S + MODEL + "vorne{ hptarget=cycle }\n",
       " ERROR:  Available options for hptarget are trend, sadj or orig.\n"},
      // spectrum
      {"start before the series", S + "spectrum{ start=1989.1 }\n",
       " ERROR:  Starting date of spectral plots is before start of series.\n"},
      {"start at the last date", S + "spectrum{ start=1994.12 }\n",
       " ERROR:  Starting date of spectral plots is after end of series.\n"},
      {"peakwidth range", S + "spectrum{ peakwidth=5 }\n",
       " ERROR:  Spectral peak width must be between 1 and 4, inclusive\n"},
      {"maxar range", S + "spectrum{ maxar=31 }\n",
       " ERROR:  Max order for AR spectrum must be between 1 and 30, inclusive\n"},
      {"series choice", S + "spectrum{ series=x2 }\n",
       " ERROR:  Improper entry found for the spectrumseries argument.\n"
       "         Valid entries for spectrumseries are a1, a19, b1, e1, original,\n"
       "         outlieradjoriginal, adjoriginal, or modoriginal.\n"},
      {"axis choice", S + "spectrum{ axis=other }\n",
       " ERROR:  Available options for axis are same, diff or difference.\n"},
      // metadata
      {"key with a blank", S + "metadata{ keys=(\"a b\") values=(v) }\n",
       " ERROR:  Keys specified in metadata spec cannot contain spaces.\n"},
      {"key with a colon", S + "metadata{ keys=(\"a:b\") values=(v) }\n",
       " ERROR:  Keys specified in metadata spec cannot contain colons.\n"},
      {"fewer values", S + "metadata{ keys=(a b) values=(v) }\n",
       " ERROR:  Fewer values (1) than keys (2) specified in metadata spec.\n"},
      {"keys not unique", S + "metadata{ keys=(a a) values=(v w) }\n",
       " ERROR:  Key values must be unique.\n"},
      // tessel
      {"sigmalim length", S + "tessel{ sigmalim=(1.5) }\n",
       " ERROR:  Two sigma limits needed (or use a comma as place holder).\n"},
      {"sigmalim order", S + "tessel{ sigmalim=(2.0 1.5) }\n",
       " ERROR:  Lower sigma limit must be less than upper sigma limit.\n"},
      {"sigmalim range", S + "tessel{ sigmalim=(0 1.5) }\n",
       " ERROR:  Sigma limits must be greater than zero.\n"},
      {"seasonalma choice", S + "tessel{ seasonalma=s3x4 }\n",
       " ERROR:  Improper value(s) entered for seasonalma.\n"
       "        Valid choices of seasonal filter are s3x1, s3x3, s3x5, s3x9,\n"
       "         s3x15, stable, msr, or tesseldefault.\n"},
      {"seasonalma count", S + "tessel{ seasonalma=(s3x3 s3x3 s3x3 s3x3) }\n",
       " ERROR:  Specify either 1 or 12 seasonal filters (or use a comma as a\n"
       "        place holder).\n"},
      {"trendma even", S + "tessel{ trendma=12 }\n",
       " ERROR:  Length of Henderson trend filter must be a positive odd integer.\n"},
      {"mode choice", S + "tessel{ mode=mul type=sa }\n",
       " ERROR:  Improper seasonal adjustment mode: valid choices for mode are\n"
       "        mult, add, logadd or pseudoadd.\n"},
      {"sigmavec period", S + "tessel{ sigmavec=(jan q1) }\n",
       " ERROR:  Entry for sigmavec not valid for monthly data.\n"},
      {"sigmavec name", S + "tessel{ sigmavec=(jan xx) }\n",
       " ERROR:  Improper value(s) entered for sigmavec.\n"
       "        Valid choices for sigmavec are the name(s) of a month or\n"
       "        quarter.\n"},
      {"taper range", S + "tessel{ taper=1.5 }\n",
       " ERROR:  Value of taper must be between zero and 1.\n"},
      {"final choice", S + "tessel{ final=(ao xx) }\n",
       " ERROR:  Choices for final argument are ao, ls, tc, or user.\n"},
      // slidingspans
      {"length below", S + "slidingspans{ length=35 }\n",
       " ERROR:  Length of sliding spans must be greater than or equal to 3 years.\n"},
      {"length above", S + "slidingspans{ length=277 }\n",
       " ERROR:  Length of sliding spans must be less than or equal to 23 years.\n"},
      {"numspans below", S + "slidingspans{ numspans=1 }\n",
       " ERROR:  Value of spans must be greater than one.\n"},
      {"numspans above", S + "slidingspans{ numspans=5 }\n",
       " ERROR:  Value of spans must be less than or equal to 4.\n"},
      {"cutseas range", S + "slidingspans{ cutseas=0 }\n",
       " ERROR:  Value of cutseas must be greater than zero.\n"},
      {"outlier choice", S + "slidingspans{ outlier=drop fixmdl=yes }\n",
       " ERROR:  Available options for outlier are no, keep, or yes.\n"},
      {"fixreg choice", S + "slidingspans{ fixreg=(td xx) }\n",
       " ERROR:  Available options for fixreg are td, holiday, or user.\n"},
      // force
      {"start quarter on monthly data", S + "tessel{ } force{ start=q2 }\n",
       " ERROR:  This entry for start only valid for monthly data.\n"},
      {"start month on quarterly data",
       "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
       "tessel{ } force{ start=jan }\n",
       " ERROR:  This entry for start only valid for quarterly data.\n"},
      {"start without a period",
       "series{ data=(1 2 3 4 5 6 7 8 9 10 11 12) } tessel{ } force{ start=jan }\n",
       " ERROR:  No seasonal period specified in series spec.\n"},
      {"rho range", S + "tessel{ } force{ rho=0 }\n",
       " ERROR:  Value of rho must be greater than 0 and less than or equal to 1.\n"},
      {"lambda range", S + "tessel{ } force{ lambda=4 }\n",
       " ERROR:  Value of lambda must be between -3 and 3.\n"},
      {"target choice", S + "tessel{ } force{ target=x round=no }\n",
       " ERROR:  Entry for forcetarget argument must be original, calendaradj,\n"
       "         permprioradj, or both.\n"},
      // history
      {"fstep above", S + "history{ fstep=(1 12 121) }\n",
       " ERROR:  Entries for fstep cannot exceed the maximum value specified for \n"
       "         maxlead.\n"},
      {"fstep zero", S + "history{ fstep=(0) }\n",
       " ERROR:  Entries for fstep must be greater than zero.\n"},
      {"sadjlags zero", S + "history{ sadjlags=(1 0) }\n",
       " ERROR:  Entries for sadjlags must be greater than zero.\n"},
      {"outlier remove and keep", S + "history{ outlier=(remove keep) }\n",
       " ERROR:  Cannot specify both remove and keep for the outlier argument.\n"},
      {"outlier twice", S + "history{ outlier=(remove remove) }\n",
       " ERROR:  Cannot specify remove twice for the outlier argument.\n"},
      {"estimates choice", S + "history{ estimates=(sadj xx) }\n",
       " ERROR:  Choices of estimates are sadj, seasonal, sadjchng, trend, trendchng,\n"
       "         aic, fcst, arma, and td.\n"},
      {"outlierwin range", S + "history{ outlierwin=-1 }\n",
       " ERROR:  Value of outlierwin must be an integer greater than or equal to zero.\n"},
      // composite
      {"decimals range", "composite{ decimals=6 }\n",
       " ERROR:  Number of output decimals must be between 0 and 5, inclusive.\n"},
      {"modelspan length", "composite{ modelspan=(1991.1) }\n",
       " ERROR:  Need two dates for the model span or use a comma as place holder.\n"},
      {"saveprecision range", "composite{ saveprecision=16 }\n",
       " ERROR:  Value of saveprecision must be greater than zero and less than 15.\n"},
      {"type choice", "composite{ type=level name=x }\n",
       " ERROR:  Available options for type are flow or stock.\n"},
  };
  // The fixture object is made once for the whole test, not once for each row, so the
  // specifications are read one after another on the same object. The checks in the loop are
  // EXPECTs, which let the remaining rows run after a failure.
  for (const Bad& c : cases) {
    // The checks below stand on the same source lines for all rows, so without this trace a
    // failure would not tell which row it belongs to. The trace ends with the loop body, and a
    // label therefore never carries over to the next case.
    SCOPED_TRACE(c.what);
    // The refusal is checked apart from the message because a message alone does not prove it: a
    // warning, such as the one for a title that is too long, is printed while the specification is
    // accepted. The read has to come before said, which looks at what the read has written. If the
    // text is wrongly accepted, the message is still checked, and the report shows both results.
    EXPECT_FALSE(read_text(c.text));
    // This asks only that the message is present. Other messages may stand beside it, as the two
    // diff=(3 2) rows require, and their number is not counted. On failure the screen text is
    // printed, which shows a changed wording or a different check that fired first. If the
    // expected message does appear there, compare its blanks and line ends, then the error file.
    EXPECT_TRUE(said(c.want)) << scr_since();
  }
}

}  // namespace
