/*
** The spectral peak summaries: the Tukey peak probabilities of every
** registered spectrum as diagnostics keys, the four Tukey peak strings
** built from them, and the Tukey and visual peak strings written to the
** log and the diagnostics file.
**
** A peak string is a fixed-length text of PPKLST (35) characters, blank
** filled, holding short series codes ("ori", "sa", "irr", "rsd"; the
** visual ones also "indsa", "indirr") each followed by one blank, or
** "none".  The composite state selects the layout: below 3 plain lines, 3
** no log lines, 4 or more the direct and the indirect lines.
*/
#pragma once

#include <string>

namespace hv {

// svtukp: for each Tukey spectrum registered in tukres, in registration
// order, with dglvl >= 1 its seven probability keys on the diagnostics
// file (iounit.udgunt), "<key>.tukey.s<k>: " (f9.4, k = 1 .. 6) and
// "<key>.tukey.td: "; and its short code appended to s99 (a seasonal
// probability above 0.99), t99 (trading day above 0.99), s90 and t90
// (above 0.90).  Every one of the six seasonal frequencies counts.  With
// cmpsta above 3 the adjusted and irregular entries of the direct
// adjustment (105 to 108) add no code, those of the indirect one (110,
// 111) the codes sa and irr; the extended residuals of the
// signal-extraction module (99) key as "spcextrsd" and add rsd.  A
// string nothing was appended to, and all four when nothing is
// registered, read "none".  On return each string has PPKLST characters.
// adjsw (an adjustment was requested) is not read: no frequency is left
// out of the counts for the original series.  No failure.
void svtukp(int cmpsta, int dglvl, std::string& s99, std::string& t99, std::string& s90,
            std::string& t90, bool adjsw);

// savtpk: the Tukey peak strings d99s, d99t, d90s, d90t of the direct
// adjustment and i99s, i99t, i90s, i90t of the indirect one (read only
// with cmpsta 4 or more), each up to its last non-blank character: to the
// log (iounit.logunt) by the savelog switches tukeypeaks (plain lines with
// cmpsta below 3, direct and indirect lines with 4 or more),
// dirtukeypeaks and indtukeypeaks (the direct or the indirect lines with 4
// or more), nothing with cmpsta 3; with dglvl >= 1 the keys
// "peaks.tukey.seas: ", "peaks.tukey.td: ", "peaks.tukey.p90.seas: ",
// "peaks.tukey.p90.td: " and with cmpsta above 3 their ".ind" keys.  No
// failure.
void savtpk(int cmpsta, int dglvl, const std::string& d99s, const std::string& d99t,
            const std::string& d90s, const std::string& d90t, const std::string& i99s,
            const std::string& i99t, const std::string& i90s, const std::string& i90t);

// savpk: finalises the visual peak strings of pkslst in place (a string
// with codes loses its trailing blank from its length, an empty one
// becomes "none" of length 4), then writes them to the log by the savelog
// switches peaks, dirpeaks and indpeaks as savtpk does, and with dglvl >= 1
// the keys "peaks.seas: " and "peaks.td: " and, with cmpsta 4 or more, the
// direct and indirect parts ("peaks.seas.dir: ", "peaks.seas.ind: ",
// "peaks.td.dir: ", "peaks.td.ind: ").  ks and kt are the split points:
// the lengths the seasonal and trading-day strings had after the direct
// spectra, without their trailing blank (0 when they were empty then);
// 0 <= ks, kt <= the finalised length (caller's promise).  The direct part
// is the first k characters ("none" when k is 0), the indirect part the
// codes after them ("none" when k is the whole length).  Called once per
// series, after every spectrum.  No failure.
void savpk(int cmpsta, int dglvl, int ks, int kt);

}  // namespace hv
