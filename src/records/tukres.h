/*
** The Tukey-spectrum peak results of the spectral diagnostics: how many
** Tukey spectra were registered for the peak report, and the codes of
** those spectra in the order they were registered.  The spectral
** diagnostics fill it; the analysis sequence reads the count and clears
** the record before the indirect analysis of a composite aggregate; the
** peak report and the result files read the codes.
**
** Lifetime: file (set_defaults gives the start values again before each
** specification, so that no count reaches the next one).
**
** Invariant: 0 <= count <= PTUKEY; codes[1 .. count] are set, the others
** NOTSET (slot 0 unused).  The peak probabilities of each spectrum join
** the record with the spectral diagnostics that compute them.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

inline constexpr int PTUKEY = 4;  // Tukey spectra registered for the peak report

struct Tukres {
  int count = 0;
  std::array<int, PTUKEY + 1> codes{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};
};

inline Tukres tukres;

}  // namespace hv
