/*
** The outlier keys of the estimated model (savotl, declared with the other
** test keys in results/tstkey.h) and the iteration records of an
** automatic outlier search (svolit): one line per outlier added or
** deleted, either in the search's own tab-separated save file (table 73
** "iterations" of the outlier spec, or table 234 "outlieriter" of the
** tesselregression spec) or as a key line of the diagnostics file
** ("otlitr." or "xotlitr.").
**
** Invariant: the save file is open exactly from the first record of a
** search to its close call; the close call arms the next search's first
** call, which opens its own file.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// svolit: one iteration record of an outlier search.
//   lclose  in  end the search: close an open save file (tofile) and arm
//               the next first call; nothing else is written
//   ipass   in  the pass number
//   iter    in  the outlier's number within the pass, below 1 for none
//   ctype   in  "+" added, "-" deleted, "*" the closing record
//   name    in  the outlier's name
//   t, medrmse, rmse  in  its t-value, the robust and the normal root
//               mean square error of the pass
//   tofile  in  write to the save file (opened, with its heading, by the
//               first record: "pass", "io", "outlier", "medrmse", "rmse",
//               "t" over their dashes); else a key line of the
//               diagnostics file: the prefix, the pass, ".iter." or ".",
//               the type, ":" and the fields after blanks
//   lxreg   in  the irregular-component regression (table 234, keys
//               "xotlitr."), else the regARIMA model (73, "otlitr.")
//   udgbuf  in  a key line is appended here (with its line end) instead
//               of written, when given
// A file that cannot be opened or a field that does not fit: abend (the
// abort flag).  Not reentrant: the open file's unit and name live between
// calls.
void svolit(bool lclose, int ipass, int iter, char ctype, std::string_view name, double t,
            double medrmse, double rmse, bool tofile, bool lxreg, std::string* udgbuf = nullptr);

// svolit_reset: close a file an aborted search left open and arm the
// first call.  Called at the start of each specification's run.
void svolit_reset();

}  // namespace hv
