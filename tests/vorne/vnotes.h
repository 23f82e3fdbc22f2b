// The ERRORs of the model check before the module, as each of the output
// file, the error file and the screen receives them: each refusal of a
// factor, then once the line that the run stops.
#pragma once

#include <string>

namespace vnotes {

inline const std::string TERMS =
    "\n ERROR: The VORNE signal extraction routines cannot process more than   3\n"
    "        Nonseasonal AR terms.\n";
inline const std::string LAGS =
    "\n ERROR: The VORNE signal extraction routines cannot process missing lag models.\n";
inline const std::string STOP =
    "        The program will stop executing; try specifying another ARIMA model.\n\n";

}  // namespace vnotes
