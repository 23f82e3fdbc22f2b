/*
** File and text utilities of the signal-extraction module.  The module
** opens its own files on fixed numbered units rather than through the
** program's unit pool, and handles texts that may end in NUL characters as
** well as blanks.  File names are the output base name with a suffix, of
** any length the base name has; nothing is cut.  Every close is checked:
** a file that did not take all that was written to it is named on the
** screen and makes the specification fail (filpool.wrfail).  Words of a
** text (nwords, getwrd, nonnum) are separated by blanks only; the text
** ends at its trimmed length (trmlen).
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// The module's identification in the first line of its files in the output
// directory: a text of 100 characters, blank-padded.
std::string vrnbnr();

// trmlen: the position of the last character of text(1..n) that is neither
// blank nor NUL, the text ending at its first NUL; 0 when n = 0 or no such
// character exists.  Caller's promise: n <= text.size().
int trmlen(std::string_view text, int n);

// vrnopn: open the file `name` on `unit`; ierr := 0 on success, 1 when the
// open failed (no message: the caller decides), 2 (mode 1) when no file of
// that name exists.  The name ends at its first NUL and loses its trailing
// blanks.  Mode 0 (every caller's) and mode 1 close the unit first and
// open the file "unknown" (an existing file is replaced when the unit is
// closed, a missing one created); a file whose name contains the trimmed
// output directory of module storage (an empty one is in every name) then
// gets the line "  *** Vorne Build date :<banner> ***" first.  Mode 2
// leaves a connected unit as it is (ierr 0, nothing else done) and opens
// an existing file "old".
void vrnopn(std::string_view name, int unit, int mode, int& ierr);

// opnvfl: open the file `name` on `unit` through vrnopn in mode 0; ierr
// as vrnopn gives it (0, or 1 when the open failed).
void opnvfl(int unit, std::string_view name, int& ierr);

// vrncls: close the unit (nothing when it is not open), checked.
void vrncls(int unit);

// clsifo: close the unit when it is connected, checked.
void clsifo(int unit);

// opnscr: close the unit (checked), then open it as an unnamed scratch file.
void opnscr(int unit);

// ljstr: move the leading blanks of text(1..trmlen(text, n)) to its end.
// Caller's promise: n <= text.size().
void ljstr(std::string& text, int n);

// fldat: the k-th field (from 1) of t, fields being the maximal runs of
// characters for which sep is false; empty when there is none.
std::string_view fldat(std::string_view t, int k, bool (*sep)(char));

// isopen: true when the unit is connected.
bool isopen(int unit);

// lwcase: turn the letters A to Z of text(1..trmlen(text, n)) into a to z.
// Caller's promise: n <= text.size().
void lwcase(std::string& text, int n);

// mdopen: open the file `name` on `unit` as vrnopn does in the same mode,
// without the banner line; ierr as vrnopn gives it.  The unit is closed
// first in every mode, whatever it was connected to, so that the file
// asked for is the one connected on return (mode 2 included); a unit that
// stays connected (the screen's, the keyboard's) gives ierr 1.
void mdopen(std::string_view name, int unit, int mode, int& ierr);

// opnstd: mdopen of name on unit 5 (the keyboard's) in mode 1; clsstd:
// close unit 5, checked.  The keyboard's unit stays on standard input, so
// opnstd answers ierr 1 and clsstd leaves it connected.
void opnstd(std::string_view name, int& ierr);
void clsstd();

// isnum: true when text(1 .. n) reads as a real number under "(f18.0)"
// without an error (a blank text reads as 0 and passes).
bool isnum(std::string_view text, int n);

// nwords: the number of words of text(1..trmlen(text, n)), words being
// maximal runs of characters other than the blank.
int nwords(std::string_view text, int n);

// getwrd: word := the k-th word of text(1..trmlen(text, n)) (as nwords
// counts them), cut or blank-padded to wlen characters; all blanks when
// there is no k-th word.
void getwrd(std::string& word, int wlen, std::string_view text, int k, int n);

// nonnum: true when some word of text (its first 180 characters) is not a
// number by isnum; false for a text without words.
bool nonnum(std::string_view text);

// lstidx: the position (from 1) of the last occurrence of sub(1..slen)
// that lies wholly within text(1..trmlen(text, tlen)); 0 when there is
// none or slen < 1.  Caller's promise: tlen <= text.size(), slen <=
// sub.size().
int lstidx(std::string_view text, std::string_view sub, int tlen, int slen);

}  // namespace hv
