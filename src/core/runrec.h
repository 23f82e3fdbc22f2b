/*
** The run-wide records of run control: file units, the abort flag and the
** command-line switches, the unit pool, the run's file names, the special
** characters and page control.
**
** Each record is a plain struct with one global instance.  The start values
** are those the entry routine gives them (inirun); no constructor has side
** effects.  Logical switches are bool; fields that hold more than two
** states are int.
**
** Lifetimes: each record says its own.  Run control is where the run and
** its specifications meet, so two records hold words of both: the words
** marked "file" are given again for each specification, the ones the
** reader's defaults do not set by set_control_defaults, the files' units,
** names and the abort flag by the loop as it opens the specification's
** files.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

// The program's name, version (3 characters) and build (2 characters) as
// the banner, the log title and the run header show them.
inline constexpr const char* PRGNAM = "Halvorix-Vornes";
inline constexpr const char* VERNUM = "1.0";
inline constexpr const char* BUILDN = "01";

// File units of the current specification.  0 is "not open".  Lifetime:
// file (set by the loop as it opens the files); logunt, the run log, is
// opened once for the run.
struct Iounit {
  int inunit = 0;   // specification file being read
  int mdlunt = 0;   // saved-model file
  int errunt = 0;   // error file (".err")
  int outunt = 0;   // output file (".out")
  int logunt = 8;   // run log (".log"), opened once by the entry
  int udgunt = 0;   // diagnostics file (".udg")
  int grfunt = 0;   // graphics metafile (".gmt")
};

// Re-run states of the sliding spans (sspst) and the history (histst); a
// negated running state is met as well by the stages that end a re-run.
inline constexpr int SSPNON = 0;  // no sliding spans
inline constexpr int SSPREQ = 1;  // requested
inline constexpr int SSPRUN = 2;  // the re-runs of the spans under way
inline constexpr int SSPAFT = 3;  // after the re-runs: the analysis printed
inline constexpr int HSTNON = 0;  // no history
inline constexpr int HSTREQ = 1;  // requested
inline constexpr int HSTRUN = 4;  // the re-runs of the end points under way
inline constexpr int HSTAFT = 5;  // after the re-runs: the revisions printed

// Run control.  Lifetime: run for the command-line switches, file for the
// words below them.
struct Runctl {
  bool quiet = false;   // -q: no WARNING and NOTE lines on the screen
  int dglvl = 0;        // diagnostics level: 0 none, 1 from -g or -t, 2 from -s
  bool noprnt = false;  // -n: print only the tables requested
  bool timflg = false;  // -t: CPU times to the diagnostics file
  // file: errflg and udgopn set by the loop, the others by set_control_defaults.
  bool errflg = false;  // abort flag: a fatal error ended the specification
  bool udgopn = false;  // the diagnostics file is open
  bool auxpas = false;  // silent re-run: no printing, no saving
  int sspst = SSPNON;   // sliding spans: SSP... above
  int histst = HSTNON;  // history: HST... above
  int histsa = 0;       // history of the adjusted series requested (> 0)
  int errhid = NOTSET;  // heading the error file shows last, NOTSET when none
  std::string hdlab = "?         ";  // label of the history heading (10 characters)
  int hdlen = 0;        // its length in use
  int spanno = 0;       // sliding span under way (written by the stability drivers)
  // The diagnostics level of the specification while a re-run holds dglvl
  // at 0, so that abend still writes the failure keys (0 otherwise).
  int dglsav = 0;
  int hstend = 0;       // index of the history end point under way
  // The records still hold the values the program was loaded with
  // (inirun(true)): the first reader's defaults (ldrdr), the first
  // series reset (ldfac) and the first start of the regARIMA driver's
  // work record (ldarw) leave the records whose start values those are
  // to the loader.  Each is cleared by the reset that reads it.
  bool ldrdr = false, ldfac = false, ldarw = false;
};

// The pool of units 10 to 19 that fopen hands out.  Lifetime: run (set up
// on its first use; the lengths of the names are set with the names).
struct Filpool {
  std::array<int, PPOOL + 1> unittab{};  // positions 1..PPOOL, hand-out order
  int nopen = 1;        // position of the last unit handed out; 1 empty, 0 shut
  bool pooled = false;  // the table has been set up (first fopen)
  int scrunt = 6;       // the screen unit
  int speclen = 0;      // trimmed length of specnm
  int nout = 0;         // trimmed length of outnm
  int ngbase = 0;       // trimmed length of gbase
  int nspec = 0;        // entries of the metafile run
  bool wrfail = false;  // a pooled file of the specification was not written completely
};

// The run's three file names (512 blanks when unset).  Lifetime: file (the
// command line or the metafile entry names them; the loop sets them).
struct Fnames {
  std::string specnm = std::string(PFILNM, ' ');  // input specification (or metafile) name
  std::string outnm = std::string(PFILNM, ' ');   // output base
  std::string gbase = std::string(PFILNM, ' ');   // graphics base
};

// Characters with a meaning of their own in input and output.  Lifetime: run.
struct Spchar {
  char eofch = '\x04';  // end of file
  char eolch = '\n';    // end of line
  char tabch = '\t';    // field separator of save and diagnostics files
};

// Page control of the output file.  Lifetime: run for the command-line
// switches and the form feed, file for the words below them.
struct Pgctl {
  bool pgflag = true;    // page headers wanted (-p clears it)
  bool wide = false;     // -w: 132 columns
  bool rflag = false;    // -r: compact layout
  char ffchar = '\f';    // form feed opening a page
  // file: pagen set by the loop, the others by set_control_defaults.
  int pagen = 0;         // page number
  bool prt1ps = false;   // print1stpass
  int snmlen = 0;        // length of the series name in use
};

// Page-header text.  Lifetime: run for the template, file for the title
// and the series name (set_control_defaults).
struct Pgtext {
  std::string pgfmt;                           // template of the page header
  std::string pgtitle = std::string(80, ' ');  // page title (80 characters)
  int pttlen = 0;                              // its length in use
  std::string sername = std::string(64, ' ');  // series name (64 characters)
};

// Number format of save files: sign, exponent form, prec digits in width
// columns, e.g. "(sp,e22.15)".  Lifetime: file (set_control_defaults).
struct Savfmt {
  int prec = 15;
  int width = 22;
  std::string fmt = "(sp,e22.15)";
};

extern Iounit iounit;
extern Runctl runctl;
extern Filpool filpool;
extern Fnames fnames;
extern Spchar spchar;
extern Pgctl pgctl;
extern Pgtext pgtext;
extern Savfmt savfmt;

// inirun: give the records above, and the records that a metafile run
// keeps from one specification to the next (the composite state and the
// spectrum frequency grids), their start values.  The
// pool of units keeps its state (it is set up on its first use) and the
// screen unit is 6 again.  Called once by the entry, before the command
// line is read.  loaded: the records still hold the values the program
// was loaded with (the entry, first thing in the process), so the
// composite arrays, which start zero, are left to the loader instead of
// being cleared page by page.
void inirun(bool loaded = false);

// set_control_defaults: the file words of run control that no other reset
// sets, at their start values: the re-run states and the error-file
// section words of runctl (auxpas, sspst, histst, histsa, errhid, hdlab,
// hdlen, spanno, dglsav, hstend), prt1ps and snmlen of pgctl, the page title and
// the series name, and savfmt.  Called by the reader's defaults before
// each specification.
void set_control_defaults();

}  // namespace hv
