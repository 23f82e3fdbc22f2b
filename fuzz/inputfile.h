// The file a fuzz target writes each input to before its readers open it:
// one a process in the temporary folder, removed when the process exits.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzin {

// The file's name, made at the first call.  Its removal is registered only
// once the name exists, so that the name outlives the removal (objects of
// static duration and exit handlers end in the reverse order of their
// making); a removal registered first would read a destroyed name.
inline const std::string& input_file(const char* stem, const char* ext) {
  static const std::string p =
      std::string("/tmp/fuzz_") + stem + "_" + std::to_string(::getpid()) + ext;
  static const bool removal = std::atexit([] { std::remove(p.c_str()); }) == 0;
  (void)removal;
  return p;
}

}  // namespace fuzzin
