// Small bad specifications, one per distinct kind of check of each spec
// (range, keyword choice, list length, cross-argument): each gives its
// message as written, on the screen and in the error file, and fails the
// input.
#include <gtest/gtest.h>

#include <string>

#include "specfix.h"

namespace {

class SpecErrors : public hvtest::SpecRead {};

const std::string MODEL = "arima{ model=(0 1 1)(0 1 1) }\n";
const std::string ANNUAL = "series{ start=1990 period=1 data=(1 2 3 4 5 6 7 8 9 10) }\n";

struct Bad {
  const char* what;
  std::string text;  // the specification
  std::string want;  // what both units receive (the message with its lines)
};

TEST_F(SpecErrors, EachCheckGivesItsMessage) {
  const std::string S = hvtest::SERIES;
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
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(read_text(c.text));
    EXPECT_TRUE(said(c.want)) << scr_since();
  }
}

}  // namespace
