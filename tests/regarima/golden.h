// Golden files of the regARIMA printers (tests/golden/regarima), each
// written by hand from the layout the printer must give.
#pragma once

#include <string>

#include "../output/prtfix.h"

namespace rgold {

inline void expect_golden(const std::string& got, const std::string& name) {
  prtfix::expect_golden(got, "../regarima/" + name);
}

}  // namespace rgold
