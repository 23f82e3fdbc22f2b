/*
** The input validation of a specification just read: the checks across
** its specs and against its series, the settings that depend on several
** specs, the diagnostics file, the run header, the save-request listing
** and the echo of the input.
**
** Every input error is a message and a cleared inptok; the validation
** never ends the program itself.  A called routine that sets the abort
** flag (runctl.errflg) makes it return at once.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

// The arguments of the run header, in the order the header lists them.
struct Hdrarg {
  int nfcst = 0;                        // forecasts
  std::string title;                    // series title (79 characters)
  int ntitle = 0;                       // its length; set to 0 when the title is all blank
  const std::string* ttllin = nullptr;  // tessel title lines, slot 0 unused
  int nttl = 0;                         // their number
  bool lsa = false;                     // the moving-average adjustment is done
  bool lmodel = false;                  // a regARIMA model is estimated
  bool lvorne = false;                  // the signal-extraction adjustment is done
  bool lwide = false;                   // 132 columns
  Date begspn{};                        // first observation of the span
  int nperm = 0, ntemp = 0;             // permanent and temporary prior factors
  bool lboxp = false;                   // the Q statistic is Box-Pierce
  int trnfun = 0;                       // transformation code (0 automatic)
  double trnpow = 0.0;                  // Box-Cox power
  double ciprob = 0.95;                 // probability of the forecast intervals
  std::string dattim;                   // date and time of the run (24 characters)
  double cnstnt = DNOTST;               // constant added to the series, DNOTST none
  int dtype = 0;                        // 1 flow, 2 stock
  bool lognrm = false;                  // log-normal forecasts
};

// tarnohdr: the run header of the specification.  Sets the title words
// (ttlwrd) and the page title (pgtext.pgtitle, pttlen); with the print
// flag of table 1 prints the header on the output file; with its save
// flag writes the header keys of the diagnostics file (date and time,
// version, then after the header the series, span, model, adjustment and
// spectrum keys); writes the first-pass and divpower notes; writes the
// metadata keys whenever the metadata spec was given.  h.ntitle is set to
// 0 when the title is all blank.  Returns with runctl.errflg set when a
// date label or a metadata element could not be built.
void tarnohdr(Hdrarg& h);

// The arguments of the validation that come from the reader and the
// command line.
struct Edtarg {
  std::array<double, 6> sscut{};  // slidingspans thresholds (1 .. 5)
  std::string sertit;             // series title
  int sertln = 0;
  const std::string* tslttl = nullptr;  // tessel title lines, slot 0 unused
  int ntslttl = 0;
  bool lchkin = false;  // -v
  bool lcomp = false;   // -c
  bool tslreq = false;  // moving-average adjustment requested
  bool vrnreq = false;  // the vorne spec was read
  bool lmodel = false;  // a regARIMA model is to be built
  bool ldata = false;   // -d
  bool mdlfil = false;  // a saved model file was read
  std::string mdlfnm;   // its name
  std::string rundat;   // date and time of the run (24 characters)
  bool lgraf = false;   // -g
  bool gmtex = false;   // the graphics metafile existed before this run
  bool outexs = false;  // the output file existed before this run
  bool errexs = false;  // the error file existed before this run
};

// editor: validate the specification just read and complete its settings
// (see the file head); without -v open the diagnostics file when wanted,
// and when the input is still accepted print the run header, list the
// save requests and echo the specification (and the saved model file).
// inptok (in/out) is cleared by every input error.  With -v it returns
// after the checks and derived settings.
void editor(const Edtarg& a, bool& inptok);

// sercnst: every value of the span is the same (set by editor's scan).
bool sercnst();

// The validation's largest extent of the series arrays that a later step
// writes for the current span: the last forecast position, raised to one
// year past the observations when there are no forecasts, to the
// irregular regression's forecasts and to a year of prior factors.
int edtext(int sp);

}  // namespace hv
