/*
** The run-wide records of run control: file units, the abort flag and the
** command-line switches, the unit pool, the run's file names, the special
** characters and page control.
**
** Each record is a plain struct with one global instance.  The start values
** are those the entry routine gives them (inirun); no constructor has side
** effects.  Logical switches are bool; fields that hold more than two
** states are int.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

// File units of the current specification.  0 is "not open".
struct Iounit {
  int inunit = 0;   // specification file being read
  int mdlunt = 0;   // saved-model file
  int errunt = 0;   // error file (".err")
  int outunt = 0;   // output file (".out")
  int logunt = 8;   // run log (".log"), opened once by the entry
  int udgunt = 0;   // diagnostics file (".udg")
  int grfunt = 0;   // graphics metafile (".gmt")
};

// Run control.
struct Runctl {
  bool errflg = false;  // abort flag: a fatal error ended the specification
  bool quiet = false;   // -q: no WARNING and NOTE lines on the screen
  int dglvl = 0;        // diagnostics level: 0 none, 1 from -g or -t, 2 from -s
  bool noprnt = false;  // -n: print only the tables requested
  bool timflg = false;  // -t: CPU times to the diagnostics file
  bool udgopn = false;  // the diagnostics file is open
  bool auxpas = false;  // silent re-run: no printing, no saving
  int sspst = 0;        // sliding spans: 0 none, 1 requested, 2 re-runs under way, 3 after
  int histst = 0;       // history: 0 none, 1 requested, 4 re-runs under way, 5 after
  int histsa = 0;       // history of the adjusted series requested (> 0)
  int errhid = NOTSET;  // heading the error file shows last, NOTSET when none
  std::string hdlab = "?         ";  // label of the history heading (10 characters)
  int hdlen = 0;        // its length in use
  int spanno = 0;       // sliding span under way (written by the stability drivers)
  int hstend = 0;       // index of the history end point under way
};

// The pool of units 10 to 19 that fopen hands out.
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

// The run's three file names (512 blanks when unset).
struct Fnames {
  std::string specnm = std::string(PFILNM, ' ');  // input specification (or metafile) name
  std::string outnm = std::string(PFILNM, ' ');   // output base
  std::string gbase = std::string(PFILNM, ' ');   // graphics base
};

// Characters with a meaning of their own in input and output.
struct Spchar {
  char eofch = '\x04';  // end of file
  char eolch = '\n';    // end of line
  char tabch = '\t';    // field separator of save and diagnostics files
};

// Page control of the output file.
struct Pgctl {
  int pagen = 0;         // page number
  bool pgflag = true;    // page headers wanted (-p clears it)
  bool wide = false;     // -w: 132 columns
  bool rflag = false;    // -r: compact layout
  bool prt1ps = false;   // print1stpass
  char ffchar = '\f';    // form feed opening a page
  int snmlen = 0;        // length of the series name in use
};

// Page-header text.
struct Pgtext {
  std::string pgtitle = std::string(80, ' ');  // page title (80 characters)
  int pttlen = 0;                              // its length in use
  std::string sername = std::string(64, ' ');  // series name (64 characters)
  std::string pgfmt;                           // template of the page header
};

// Number format of save files: sign, exponent form, prec digits in width
// columns, e.g. "(sp,e22.15)".
struct Savfmt {
  int prec = 15;
  int width = 22;
  std::string fmt = "(sp,e22.15)";
};

inline Iounit iounit;
inline Runctl runctl;
inline Filpool filpool;
inline Fnames fnames;
inline Spchar spchar;
inline Pgctl pgctl;
inline Pgtext pgtext;
inline Savfmt savfmt;

// Give the records above their start values.
void inirun();

}  // namespace hv
