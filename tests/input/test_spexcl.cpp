// The checks made before a spec's parser, with the records set directly:
// each case's exact text on the screen and in the error file.
#include <gtest/gtest.h>

#include <string>

#include "input/gtinpt.h"
#include "rdrfix.h"
#include "records/optrec.h"

namespace {

using namespace hv;

// Each case sets the switches that earlier specs would have left behind, calls spexcl directly so
// that no parser runs, and compares what was written with the expected text. The records are
// global, so they are reset around the cases.
class SpecChecks : public hvtest::ReaderTest {};

// The report of a check at the first token of the line "x{ }".
std::string at_line(const std::string& msg) {
  // The 13 blanks put the caret under the x: the prefix " Line    1:  " is 13 characters long. msg
  // must come without its newline, which is added here.
  return "\n Line    1:  x{ }\n             ^\n ERROR:  " + msg + "\n";
}

// Second line of the model file messages. It is appended after at_line, which has already ended
// the first line, and its nine blanks match the width of " ERROR:  ".
const std::string MODEL_FILE_LINE = "         of the estimate spec.\n";

// One call can report several conflicts, each with its own echo of the line. For arima after
// automdl, pickmdl and a model file, the automdl and model file messages appear in that order and
// pickmdl goes unmentioned.
TEST_F(SpecChecks, ExclusionsKeepTheirMessagesAndOrder) {
  enum { SERIES = 1, REGRESSION = 4, ARIMA = 5, AUTOMDL = 6, OUTLIER = 8, TESSEL = 11,
         VORNE = 16, PICKMDL = 17 };
  struct Case {
    const char* name;
    int spec;
    bool amdon, pckon, arimsp, hasdat, tslreq, vrnreq, mdlfil;
    std::string want;  // the text on each unit; empty: nothing, inptok kept
  };
  // The rows are positional, so two swapped flags would still compile. "vorne alone" passes its
  // own vrnreq as true, which must not count as a conflict.
  const Case cases[] = {
      {"regression after a model file", REGRESSION, false, false, false, true, false, false, true,
       at_line("Cannot specify regression variables when a model file is given.")},
      {"arima after automdl, pickmdl and a model file", ARIMA, true, true, false, true, false,
       false, true,
       at_line("Cannot specify arima and automdl spec in the same input file.") +
           at_line("Cannot specify arima spec if model is read in from the file argument") +
           MODEL_FILE_LINE},
      {"arima after pickmdl", ARIMA, false, true, false, true, false, false, false,
       at_line("Cannot specify arima and pickmdl spec in the same input file.")},
      {"automdl after arima and pickmdl", AUTOMDL, false, true, true, true, false, false, false,
       at_line("Cannot specify arima and automdl spec in the same input file.")},
      {"automdl after pickmdl", AUTOMDL, false, true, false, true, false, false, false,
       at_line("Cannot specify automdl and pickmdl spec in the same input file.")},
      {"automdl after a model file", AUTOMDL, false, false, false, true, false, false, true,
       at_line("Cannot specify automdl spec if model is read in from the file argument") +
           MODEL_FILE_LINE},
      {"pickmdl after arima and automdl", PICKMDL, true, false, true, true, false, false, false,
       at_line("Cannot specify arima and pickmdl spec in the same input file.")},
      {"pickmdl after automdl and a model file", PICKMDL, true, false, false, true, false, false,
       true,
       at_line("Cannot specify automdl and pickmdl spec in the same input file.") +
           at_line("Cannot specify pickmdl spec if model is read in from the file argument") +
           MODEL_FILE_LINE},
      {"outlier before the series", OUTLIER, false, false, false, false, false, false, false,
       at_line("Need to specify a series to identify outliers")},
      {"outlier after the series", OUTLIER, false, false, false, true, false, false, false, ""},
      {"tessel after vorne", TESSEL, false, false, false, true, false, true, false,
       at_line("Cannot specify tessel and vorne spec in the same input file.")},
      {"vorne after tessel", VORNE, false, false, false, true, true, false, false,
       at_line("Cannot specify tessel and vorne spec in the same input file.")},
      {"vorne alone", VORNE, false, false, false, true, false, true, false, ""},
      {"series after everything", SERIES, true, true, true, false, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::Capture s(44), e(45);
    filpool.scrunt = s.unit();
    iounit.errunt = e.unit();
    // The reset comes before the four switches so that it cannot undo them.
    set_defaults();
    amdopt.amdon = c.amdon;
    pckopt.pckon = c.pckon;
    rdrsw.arimsp = c.arimsp;
    rdrsw.hasdat = c.hasdat;
    open("x{ }\n");
    // Starts true, so a true value afterwards means that spexcl left it alone.
    bool inptok = true;
    spexcl(c.spec, c.tslreq, c.vrnreq, c.mdlfil, inptok);
    EXPECT_EQ(inptok, c.want.empty());
    EXPECT_EQ(s.text(), c.want);
    EXPECT_EQ(e.text(), c.want);
    uclose(INUNIT);
  }
  // The last case leaves its switches on, so they are cleared for whatever test runs next.
  set_defaults();
}

}  // namespace
