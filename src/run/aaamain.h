/*
** Program entry, command line and the run date.
*/
#pragma once

#include <string>

#include "core/runrec.h"

namespace hv {


// Settings of the command line that the entry hands to the run.
struct Xopts {
  bool lmeta = false;   // -m or -d: the run reads a metafile
  bool lchkin = false;  // -v: check the input only
  bool lcomp = false;   // -c: composite total only
  bool ldata = false;   // -d: the metafile is a data metafile
  std::string datfil;   // -d: data metafile name (512)
  bool lgraf = false;   // -g: graphics output
  std::string gdir;     // -g: graphics directory (512)
  bool vsum = false;    // write the signal-extraction metafile summary
};

// The program entry: start values, banner, command line, run.  Never
// returns: it ends the program with the run's exit status.
[[noreturn]] void aaamain();

// Read the command line into xo and the run records.  On a fault the
// message is written and abend is called (runctl.errflg set on return).
void getxop(Xopts& xo);

// Convert the platform's 24-character date and time text into the
// program's stamp " Mar  7, 2026  09.05.30 ".
void cvdttm(std::string& out, const std::string& in);

}  // namespace hv
