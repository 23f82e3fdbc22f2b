/*
** A whole run of one specification with a history spec, made in-process
** by the run loop as a metafile entry runs, so that the test can read the
** history stores (records/rvarr.h) and the driver's words after it, as
** well as the files it wrote.
*/
#pragma once

#include <string>

#include "e2e_util.h"

namespace hstt {

// What a run left: the files of the specification base (empty when not
// written) and whether it failed.
struct Result {
  bool failed = true;
  std::string out, err, udg;
};

// Run specification base.spc in dir in-process, with -s (the diagnostics
// file) when keys is set.
Result run(const hvtest::TempDir& dir, const std::string& base, bool keys = true);

}  // namespace hstt
