// Numbers and limits of the specification that the stages would overflow
// on, end to end through the real halvo: an integer beyond the int range,
// an order, lag, window or iteration limit beyond what the run can serve,
// and the history estimates the specification alone shows it cannot have.
// Each is refused at input with the argument named, on the screen and in
// the error file, status 1 and no table of the analysis; the largest
// values accepted pass the input check.  The logged UK driver deaths (192
// months from 1969.Jan) under the airline model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

const std::string SERIES = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";
const std::string AIRLINE = "arima{ model=(0 1 1)(0 1 1) }\n";

struct Row {
  const char* what;
  std::string spc;                   // after the series and transform specs
  std::vector<std::string> message;  // the ERROR's lines, as written
};

// The reader's range messages (two blanks after "ERROR:") and the input
// validation's (one blank, the length of the span in the text).
std::vector<std::string> rng(const std::string& text) { return {" ERROR:  " + text}; }
std::vector<std::string> span(const std::string& head) {
  return {" ERROR: " + head + " must be less than or equal to 192,", "        the length of the series span."};
}
const std::vector<std::string> BIGINT = rng("Expected an integer or an integer list, not \"99999999999\"");

TEST(InputLimitsE2E, RefusedWithTheArgumentNamed) {
  const Row rows[] = {
      // Integers beyond the int range are not integers.
      {"vorne maxit beyond int", AIRLINE + "vorne{ maxit=99999999999 }\n", BIGINT},
      {"history outlierwin beyond int", AIRLINE + "history{ outlier=auto outlierwin=99999999999 }\ntessel{ }\n",
       BIGINT},
      {"identify sdiff beyond int", AIRLINE + "identify{ sdiff=(99999999999) }\n",
       rng("Expected an integer not \"99999999999\"")},
      {"one past the int range", AIRLINE + "identify{ maxlag=2147483648 }\n",
       rng("Expected an integer or an integer list, not \"2147483648\"")},
      {"the int limit is an integer", AIRLINE + "identify{ maxlag=2147483647 }\n",
       rng("Value of maxlag must be less than or equal to 450.")},
      // Upper bounds.
      {"vorne maxit", AIRLINE + "vorne{ maxit=10001 }\n", rng("Value for maxit must be <= 10000.")},
      {"vorne qmax", AIRLINE + "vorne{ qmax=1001 }\n", rng("Limit for Ljung-Box Q must be <= 1000.")},
      {"vorne hplan", AIRLINE + "vorne{ hplan=1e308 }\n", rng("Hplan must be less than or equal to 1e10.")},
      {"vorne epsiv", AIRLINE + "vorne{ epsiv=1 }\n", rng("Epsiv must be less than one.")},
      {"vorne epsphi", AIRLINE + "vorne{ epsphi=180.5 }\n", rng("Epsphi must be less than or equal to 180.")},
      {"sadjlags at the int limit", AIRLINE + "history{ sadjlags=(2147483647) }\ntessel{ }\n",
       span("Entries for sadjlags")},
      {"sadjlags one past the span", AIRLINE + "history{ sadjlags=(1 193) }\ntessel{ }\n",
       span("Entries for sadjlags")},
      {"trendlags", AIRLINE + "history{ trendlags=(1000) }\ntessel{ }\n", span("Entries for trendlags")},
      {"outlierwin", AIRLINE + "history{ outlier=auto outlierwin=193 }\ntessel{ }\n",
       span("Value of outlierwin")},
      // Orders and limits below their range.
      {"identify diff -1", AIRLINE + "identify{ diff=(-1) }\n", rng("Entries for diff must be from 0 to 9.")},
      {"identify sdiff -1", AIRLINE + "identify{ sdiff=(-1) }\n", rng("Entries for sdiff must be from 0 to 9.")},
      {"identify diff 10", AIRLINE + "identify{ diff=(0 1 10) }\n", rng("Entries for diff must be from 0 to 9.")},
      {"identify sdiff at the int limit", AIRLINE + "identify{ sdiff=(2147483647) }\n",
       rng("Entries for sdiff must be from 0 to 9.")},
      {"identify maxlag 0", AIRLINE + "identify{ maxlag=0 }\n", rng("Value of maxlag must be greater than 0.")},
      {"identify maxlag -5", AIRLINE + "identify{ maxlag=-5 }\n", rng("Value of maxlag must be greater than 0.")},
      {"outlier lsrun -1", AIRLINE + "outlier{ lsrun=-1 }\n", rng("Lsrun must be greater than or equal to zero.")},
      {"outlier critical 0", AIRLINE + "outlier{ critical=0 }\n", rng("Critical values must be greater than zero.")},
      {"outlier critical, one place negative", AIRLINE + "outlier{ critical=(3.5, ,-1) }\n",
       rng("Critical values must be greater than zero.")},
      // History estimates the specification cannot have.
      {"fcst without a model", "history{ estimates=(sadj fcst) }\ntessel{ }\n",
       {" ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
        "        are specified."}},
      {"fcst with no forecasts", AIRLINE + "forecast{ maxlead=0 }\nhistory{ estimates=(fcst) }\n",
       {" ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
        "        are specified via the forecast spec."}},
      {"td without a model", "history{ estimates=(sadj td) }\ntessel{ }\n",
       {" ERROR: Cannot calculate revision statistics for trading day ",
        "        coefficients if no ARIMA model is specified."}},
      {"td without trading-day regressors", AIRLINE + "history{ estimates=(td) }\n",
       {" ERROR: Cannot calculate revision statistics for trading day ",
        "        coefficients if no trading day regressors are specified."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("t.spc", SERIES + r.spc);
    const hvtest::RunResult res = dir.run({"t"});
    EXPECT_EQ(res.status, 1) << res.screen;
    std::string want;
    for (const std::string& l : r.message) want += l + "\n";
    EXPECT_TRUE(has(res.screen, want)) << res.screen;
    EXPECT_TRUE(has(dir.read("t.err"), want)) << dir.read("t.err");
    EXPECT_TRUE(has(res.screen, "**Correct input and rerun t.spc**")) << res.screen;
    // Nothing of the analysis ran.
    EXPECT_FALSE(has(dir.read("t.out"), "MODEL ESTIMATION")) << r.what;
    EXPECT_FALSE(dir.exists("t.d11"));
  }
}

// The largest values each limit lets through, and a trading-day history
// whose regressors an AIC test may still add, pass the input check.
TEST(InputLimitsE2E, LargestValuesAccepted) {
  const std::string accepted[] = {
      AIRLINE + "vorne{ maxit=10000 qmax=1000 hplan=1e10 epsiv=0.999 epsphi=180 }\n",
      AIRLINE + "history{ sadjlags=(1 192) trendlags=(192) outlier=auto outlierwin=192 }\ntessel{ }\n",
      AIRLINE + "identify{ diff=(0 9) sdiff=(9) maxlag=1 }\n",
      AIRLINE + "outlier{ lsrun=0 critical=(0.01, ,4) }\n",
      AIRLINE + "regression{ aictest=td }\nhistory{ estimates=(td) }\n",
  };
  for (const std::string& s : accepted) {
    SCOPED_TRACE(s);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("t.spc", SERIES + s);
    const hvtest::RunResult res = dir.run({"t", "-v"});
    EXPECT_EQ(res.status, 0) << res.screen << dir.read("t.err");
    EXPECT_TRUE(has(res.screen, "Input checking complete for t")) << res.screen;
  }
}

// A value in a data file below the smallest normal double reads as zero,
// as the specification's own numbers do, so the log transform refuses it
// instead of taking the logarithm of a subnormal; the inline value alike.
TEST(InputLimitsE2E, SubnormalDataValueReadsAsZero) {
  struct Case {
    bool inline_data;
    const char* value;  // the smallest subnormal, and one of more digits
  } cases[] = {{false, "4.9e-324"}, {false, "1e-310"}, {true, "1e-310"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inline_data ? "inline " : "data file ") + c.value);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    std::vector<std::string> v = hvtest::lines(dir.read("u.dat"));
    v[5] = c.value;
    std::string text;
    for (const std::string& l : v) text += l + "\n";
    if (c.inline_data) {
      dir.write("t.spc", "series{ start=1969.1 period=12 data=(\n" + text + ") }\ntransform{ function=log }\n" + AIRLINE);
    } else {
      dir.write("d.dat", text);
      dir.write("t.spc", "series{ start=1969.1 period=12 file=\"d.dat\" }\ntransform{ function=log }\n" + AIRLINE);
    }
    const hvtest::RunResult res = dir.run({"t"});
    EXPECT_EQ(res.status, 1) << res.screen;
    EXPECT_TRUE(has(res.screen, " ERROR: Do not take log of zero, y(    6)=   0.0000000    .")) << res.screen;
    EXPECT_FALSE(has(dir.read("t.out"), "NaN")) << dir.read("t.out");
  }
}

}  // namespace
