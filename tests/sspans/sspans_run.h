/*
** The test-only path of the sliding spans: while the comparison of the
** spans (tables S 1 to S 7) waits, the halvo binary refuses every
** slidingspans spec.  This test program links a sspwait that says the
** comparison does not wait (sspwait.cpp), so that a whole run of the
** program, made in a child process of the test by the real entry,
** reaches the driver, the span runs, the S 0 header and the tests of the
** spans; the comparison itself is the empty waiting stage.
*/
#pragma once

#include <string>
#include <vector>

#include "e2e_util.h"

namespace sspt {

// Run the program entry with args in dir (a child process: its screen
// and standard error captured as halvo's are).  At its exit the run
// writes state.txt in dir: the lines "auxpas 0|1" and "sspst N" as run
// control holds them at the end.
hvtest::RunResult run(const hvtest::TempDir& dir, const std::vector<std::string>& args);

}  // namespace sspt
