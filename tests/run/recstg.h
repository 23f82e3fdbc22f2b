// Recording stages.  test_run links these in place of the waiting stages
// of the run (which are weak), so that the tests of the analysis sequence
// see which stages run, in which order and with which arguments, and can
// make a stage act as its subsystem will: fail, answer that the series is
// constant, choose a model, register Tukey spectra, start the indirect
// adjustment.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace recstg {

// One stage call: its name and its arguments by name, followed by what it
// saw of the records the sequence changes around it (pritd, xregst, the
// Tukey count, cmpsta).
struct Call {
  std::string name;
  std::vector<std::pair<std::string, long>> args;
  long arg(std::string_view key) const;  // aborts the test when absent
};

// How the recording stages act.
struct Script {
  bool arima_gives = false;  // arima: the automatic selection chose a model (mdlgvn set)
  bool arima_noext = false;  // arima: the forecast extension failed (extok cleared)
  int tukey = 0;             // spcdrv: Tukey spectra it registers
  int wk1 = 0, wk2 = 0;      // spcdrv: the peak words it leaves in the spectrum options
  int vrnst = 0;             // analts0: the status it returns
  std::string vrnmsg;        // analts0: the message it returns
  bool vrnoff = false;       // vorndg: clears the model-based switch (a history without the module)
  std::string fail;          // the stage of this name sets the abort flag,
  int failk = 1;             // at its failk-th call
};

inline std::vector<Call> calls;
inline Script script;

// Forget the calls and the script.
void reset();

// The names of the calls, in order, joined by blanks.
std::string names();

// The k-th call of the stage (1 the first), or null.
const Call* find(std::string_view name, int k = 1);

}  // namespace recstg
