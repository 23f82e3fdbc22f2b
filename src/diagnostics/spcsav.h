/*
** Spectrum save files and spectrum summary keys: the save file of a
** spectrum given at a list of frequencies (AR spectrum or periodogram),
** the save file of a Tukey spectrum at the frequencies k/m of its window
** length, and the diagnostics-file keys of a spectrum: its median and
** range, the height of each seasonal and trading-day peak and the
** dominant peak of each group and of the spectrum.
**
** File layout of both save files, fields separated by one TAB: "Pos",
** "Frequency" and the caller's column label; 3, 23 and 23 dashes; one line
** per frequency: its position counted from 0, the frequency and the value
** in the save number format.
**
** Invariants: a save file is opened and closed within its writer; a file
** that cannot be opened, or a number that does not fit its field, ends in
** abend (the message is the failing routine's) and the writer returns at
** once.  Keys go to the diagnostics file iounit.udgunt.
*/
#pragma once

#include <string_view>

namespace hv {

// savspp: write spec(1 .. n) at freq(1 .. n) as the save file of table t
// (lgraph: into the graphics directory) under the column label.
void savspp(int t, const double* spec, const double* freq, int n, std::string_view label,
            bool lgraph);

// savstp: write the Tukey spectrum spec(1 .. m / 2 + 1) of window length
// m, spec(k + 1) at the frequency k / m (formed in single precision),
// k = 0 .. m / 2, as the save file of table t; in decibels of the
// magnitude (todb |spec|) when decibel.  m below -1 writes the head
// lines only.  m != 0 (caller's promise).
void savstp(int t, const double* spec, int m, std::string_view label, bool decibel, bool lgraph);

// svpeak: the summary keys of one spectrum, spec61(1 .. 61) on the display
// grid and specall on the full grid: name.median and name.range of the
// display values (the middle one of the 61, as medsrt with arith or
// without gives it: arith is not read), the trading-day group (when tdcheck)
// and the seasonal group through smpeak with the star unit range / 52,
// then the dominant peak through mxpeak.  The name is spcnam (kind,
// cmpsta, vorne).
void svpeak(const double* spec61, const double* specall, int kind, int cmpsta, const int* tdidx,
            const int* tdlow, const int* tdupp, int ntd, const int* sidx, const int* slow,
            const int* supp, int ns, bool vorne, bool arith, bool tdcheck);

// smpeak: the peak lines of one group (0 trading day "t1" .., 1 seasonal
// "s1" ..) of the full-grid spectrum spec: for frequency i of
// idx/low/up(1 .. n) its height over the larger neighbour in star units,
// with "+" when it lies above median, or "nopeak"; then the group's
// dominant line ("t.dom", "s.dom"), on unit udg under name.  Returns the
// full-grid position of the highest peak above the median (the first of
// equal ones), NOTSET when there is none.  n <= 5 (caller's promise).
int smpeak(const double* spec, int group, const int* idx, const int* low, const int* up, int n,
           double star, double median, int udg, std::string_view name);

}  // namespace hv
