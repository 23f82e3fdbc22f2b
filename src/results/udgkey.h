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

// svfreq: the frequency keys of the spectral diagnostics for sp periods a
// year, on the diagnostics file (iounit.udgunt): nspecfreq (the full grid's
// points with lsaveall, else the 61 of the display grid), ntdfreq, for each
// trading-day frequency its value and, with lsaveall, its position and
// those of its lower and upper neighbours in the full grid, else its
// position in the display grid; then nsfreqs and the same for each
// seasonal frequency (the last one without an upper neighbour).  Positions
// are written from 0, as the spectrum save files number their rows.
// Reads spcgrd, which spcidx and spcfrq must have built for the
// specification (caller's promise for a monthly series).  No failure.
void svfreq(int sp, bool lsaveall);

}  // namespace hv
