// The NOTEs of the model check before the module, as each of the output
// file, the error file and the screen receives them.
#pragma once

#include <string>

namespace vnotes {

inline const std::string TERMS =
    "\n  NOTE: The VORNE signal extraction routines cannot process more than   3\n"
    "        Nonseasonal AR terms.\n"
    "        The program will stop executing; try specifying another ARIMA model.\n\n";
inline const std::string LAGS =
    "\n  NOTE: The VORNE signal extraction routines cannot process missing lag models.\n"
    "        The program will stop executing; try specifying another ARIMA model.\n\n";

}  // namespace vnotes
