/*
** Names, labels and titles of spectra: the diagnostics-key stem of a
** spectrum, the column label of its save file and of its Tukey spectrum's
** save file, and the title of the series of the original-series
** spectrum.
**
** Spectra are numbered by their tables: 93 original, 94 regARIMA
** residuals, 95 seasonally adjusted, 96 irregular, 97 and 98 the adjusted
** series and irregular of the signal-extraction method, 99 its extended
** residuals, 100 and 101 the indirect adjusted series and irregular, 102
** the composite series; their Tukey spectra are 103 to 112 in the same
** order.  The series argument of the spectrum spec is 0 original, 1
** outlier adjusted, 2 prior adjusted (the default), 3 modified original.
**
** Invariant: every routine returns its text at its natural length with
** that length; nothing is written and nothing kept.
*/
#pragma once

#include <string>

namespace hv {

// spcnam: the diagnostics name of a spectrum of kind 1 (the original or
// composite series), 2 (adjusted series), 3 (irregular) or any other
// (residuals): "spcori", "spcsa", "spcirr", and "spccomp", "spcindsa",
// "spcindirr" when cmpsta is above 3 (the indirect pass of a composite);
// "spcrsd", or "spcextrsd" when vorne (the signal-extraction method
// adjusted the series).
void spcnam(int kind, std::string& name, int& len, int cmpsta, bool vorne);

// spclbl: the save-file label of the spectrum of table 93 .. 102 for the
// spectrum spec's series argument: its stem ("Spectrum_SA"), as
// "10*Log(stem)" when decibel; "Spectrum" for any other table.
void spclbl(int table, std::string& label, int& len, int series, bool decibel);

// tukttl: the save-file label "Tukey(stem)" of the Tukey spectrum of table
// 103 .. 112, the stem that of the table ten lower; "Tukey(Spectrum)" for
// any other table.
void tukttl(int table, std::string& label, int& len, int series);

// spcttl: the title of the series of the original-series spectrum for the
// series argument (" Prior Adjusted Series (Table B1)"), in capitals when
// capital, else in lower case with the table reference unchanged;
// shortlen the length without the table reference when capital, else 0.
// The choice between an adjusted and the original series reads the
// regARIMA effects in the adjustment (rgefkd), the prior-adjustment modes
// of the transform spec (trnopt), the prior trading-day factors of the
// moving-average method (adjopt) and the irregular-component regression
// (xrgopt).  A series argument outside 0 .. 3 leaves every output as it
// was.
void spcttl(int series, std::string& title, int& len, int& shortlen, bool capital);

}  // namespace hv
