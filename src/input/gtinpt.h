/*
** The specification reader: one ".spc" file, already open on iounit.inunit,
** into the option records, the model store and the reader's switches.
**
** The file is read spec by spec: a spec name and "{", then the spec's
** parser reads the body.  The reader never stops at an input error: it
** reports it with the line and a caret, clears inptok, skips what it
** cannot use and goes on, so that one run reports every input error it
** can.  Only runctl.errflg (a fatal error) makes it return at once.
**
** Invariants: inptok only ever goes from true to false; each spec is read
** at most once per file (rdrsw.spcpos holds where it was read).
*/
#pragma once

#include <array>
#include <string>

#include "input/argval.h"

namespace hv {

inline constexpr int NTSLTL = 10;  // title lines of the tessel spec

// Read one specification.  Results for the per-series run:
//   sscut   slidingspans thresholds (1..5)
//   sertit  series title (79 characters), sertln its length
//   tslttl  title lines of the tessel spec (1..10, 80 characters), ntslttl their count
//   tslreq  moving-average adjustment requested      (cleared at the start)
//   cmpind  composite switch, kept across specifications (in/out)
//   vrnreq  the vorne spec was read                  (cleared at the start)
//   lmodel  a regARIMA model is to be built          (cleared at the start)
//   ldata, datfil  data-metafile switch and the current data file (in)
//   cmpsrd  the composite spec was read (in/out; only ever set)
//   mdlfil, mdlfnm  a saved model file is named, and its name (512)
//   inptok  the input is acceptable: every input error clears it
// Returns at once when runctl.errflg is set by a fatal error.
void gtinpt(std::array<double, 6>& sscut, std::string& sertit, int& sertln,
            std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& tslreq, bool& cmpind,
            bool& vrnreq, bool& lmodel, bool ldata, const std::string& datfil, bool& cmpsrd,
            bool& mdlfil, std::string& mdlfnm, bool& inptok);

// gtspnm: read the next spec name and its "{"; true with idx the spec's
// number (the token after "{" current), false at the end of the file.  A
// token that is no spec name, a name without "{" and a spec met a second
// time are reported, inptok cleared, and skipped up to and including the
// next "}".
bool gtspnm(int& idx, bool& inptok);

// The same against the spec names of `names`, the positions of the specs
// read so far in spcpos (slots 1 .. names.n): the saved model file reads
// its own two specs with it.
bool gtspnm(const Kwtab& names, std::array<int, 2>* spcpos, int& idx, bool& inptok);

// spexcl: the checks made before the parser of spec idx (its number in
// the name table: 1 series, 4 regression, 5 arima, 6 automdl, 8 outlier,
// 11 tessel, 16 vorne, 17 pickmdl) against the specs read before it and
// the saved-model file: a spec that excludes one already read, or that
// needs one not yet read, is reported as an ERROR at the current token
// (one message per group of alternatives, in a fixed order, a second line
// where the message has one) and inptok is cleared.  tslreq, vrnreq and
// mdlfil are gtinpt's switches so far; the others are read from the
// records (the automdl and pickmdl active switches, rdrsw).  The spec's
// parser is called after it in any case.
void spexcl(int idx, bool tslreq, bool vrnreq, bool mdlfil, bool& inptok);

// set_defaults: the one reset of file lifetime, made before the first spec
// of each file is read: the file words of run control
// (set_control_defaults), the output's request flags, title words and print
// layout (set_table_defaults, from -n and the diagnostics level), and every
// record of src/records whose lifetime is file, the series description
// through serdef (its data-metafile words kept).  The composite state,
// kept from file to file, is left alone.
void set_defaults();

// end_of_input: the checks between specs and the settings that depend on
// several specs, made after the last spec of the file; the arguments are
// those of gtinpt.  Nothing is done when inptok is already false; an error
// clears it.  Returns at once when runctl.errflg is set.
// A named saved model file stands for the model's provision (it gives the
// arima and regression specs), and reading it may set lmodel.
void end_of_input(bool& tslreq, bool& cmpind, bool vrnreq, bool& lmodel, bool mdlfil,
                  const std::string& mdlfnm, bool& inptok);

}  // namespace hv
