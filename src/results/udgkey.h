/*
** Keys of the diagnostics file that the run header writes through the
** result files: the date and time of the run, and the frequency keys of
** the spectral diagnostics.
*/
#pragma once

#include <string_view>

namespace hv {

// svdttm: on unit, the lines "date:" with characters 1 to 15 of the
// 24-character date-and-time text dattim and "time:" with its characters
// 15 to 24 (character 15 is written on both: the day part of the text
// ends with a blank that the time line keeps).  A shorter text is padded
// with blanks.  No failure.
void svdttm(int unit, std::string_view dattim);

// svfreq: the frequency keys of the spectral diagnostics (nspecfreq,
// ntdfreq, one group per trading-day frequency, with lsaveall the index
// keys of each) for sp periods a year, on the diagnostics file.
void svfreq(int sp, bool lsaveall);

}  // namespace hv
