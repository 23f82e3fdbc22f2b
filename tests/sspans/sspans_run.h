/*
** A whole run of the program made in a child process of the test by the
** real entry, so that the tests can read what run control holds at its
** end (state.txt) beside the files the run wrote.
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
