/*
** The module's parameter texts: fields of comma-, TAB- or blank-separated
** lists, the table-code list tabtables (its test and the table-code flags
** it selects), and the date texts PP-YYYY of firstobs, lastobs and odate
** turned into observation indexes of the module's series and back.
**
** The dates are read against the series record of module storage
** (vrnstr.nyer, nper, nz) with the parameter mq (vrnpar.mq), and odate and
** olen of the parameter set; tabcod writes vrnstr.tabflg.  Nothing else is
** written.  Also here, for callers of their own: the separator test, the
** date of an observation counted from a given start, and the square roots
** of squared differences from a last value.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// Positions of the table-code flags (vrnstr.tabflg): the code each tests.
// Position 6 is tested by no code.
inline constexpr int TFXO = 1, TFP = 2, TFN = 3, TFS = 4, TFCAL = 5, TFPA = 7, TFCY = 8,
                     TFLTP = 9, TFER = 10, TFRG0 = 11, TFRGSA = 12, TFSTP = 13, TFSTN = 14,
                     TFU = 15, TFC = 16, TFRTP = 17, TFRTSA = 18;

// isint: text(1 .. len) reads as an integer under "(i12)" (a blank text
// reads as 0 and passes).
bool isint(std::string_view text, int len);

// nflds: the fields of text(1 .. len) up to its trimmed length: maximal runs
// of characters other than comma, TAB and blank (runs of separators make no
// empty field).
int nflds(std::string_view text, int len);

// getfld: field := the n-th field of text(1 .. tlen) (at most its first 1000
// characters), cut or blank-padded to flen characters; all blanks when
// there is no n-th field.
void getfld(std::string& field, int flen, std::string_view text, int n, int tlen);

// fndkey: true when key(1 .. len), trimmed, stands in the list as a whole
// field (letters compared exactly); false for a blank key.
bool fndkey(std::string_view list, std::string_view key, int len);

// chktab: true when every field of list(1 .. len) is one of the table codes
// all, xo, p, n, s, cal, uc, pa, cy, ltp, er, rg0, rgsa, stp, stn, u, c,
// rtp, rtsa (an empty list passes).
bool chktab(std::string_view list, int len);

// tabcod: the table-code flags from list(1 .. len): positions 1 to 5 and 7
// to 16 := 1, 17 and 18 := 0; unless the list holds the code all, each
// flag := whether the list holds its code.  Position 6 is untouched.
void tabcod(std::string_view list, int len);

// dtidx: the index (1 .. nz) of the observation of the module's series
// whose date the text PP-YYYY (len 7) gives; -1 when the text is not a date
// of the series (also when nz <= 0).
int dtidx(std::string_view text, int len);

// idxdt: text := the date text PP-YYYY of observation i when i <= nz, else
// "00-0000" (text takes len characters).
void idxdt(std::string& text, int len, int i);

// nfirst, nlast: the observations of the uncut series (first date odate,
// olen observations) before the module's first and after its last
// observation; 0 when odate or the module's start is not set, or none are
// cut there.
int nfirst();
int nlast();

// issep: true when c separates the fields of a list (a comma, a TAB or a
// blank).
bool issep(char c);

// obsdat: (period, year) of observation i of a series of mq periods a year
// whose first observation is at (p0, y0) and which has nz observations;
// (p0, y0) itself unless 1 < i <= nz.
void obsdat(int i, int& period, int& year, int p0, int y0, int mq, int nz);

// sqdiff: y(i) := sqrt(max(0, x(i)^2 - x(n+1)^2)) for i = 1 .. n (x from
// slot 1, n + 1 values; y from slot 1), and m := n - 1.
void sqdiff(const double* x, int n, double* y, int& m);

}  // namespace hv
