/*
** Text and number helpers.  Strings are fixed-length buffers (std::string
** whose size is the length) with positions counted from 1; a routine that
** writes takes a write position and advances it past what it wrote.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// 120 dashes, the longest rule the reports print (TxtArr{DASHES.data(), n,
// 1} prints the first n): a constant, so that no static made on first use
// (with its guard, heap block and destructor at exit) builds a rule.
inline constexpr std::string_view DASHES =
    "------------------------------------------------------------"
    "------------------------------------------------------------";
static_assert(DASHES.size() == 120);

// Position of the last non-blank character; 0 when all blank or empty.
int lentrm(std::string_view str);

// The characters of a NAME of the specification language, which the
// lexer reads and the writers of spec text keep to: a letter first, then
// letters, digits and $ % - . @ _; a point at its end is not part of it.
bool is_letter(char c);
bool is_namechar(char c);
// True when text, whole, reads as one NAME.
bool is_name(std::string_view text);

// Write ival in decimal at str(ipos) on and advance ipos.  When it does not
// fit, the message goes to the screen and the error file and abend is
// called; ipos is unchanged.
void itoc(int ival, std::string& str, int& ipos);

// Write x in the save number format (savfmt) at str(ipos) on, blank the rest
// of str and advance ipos by the format's width; failure as itoc.
void dtoc(double x, std::string& str, int& ipos);

// Position (1-based) of the first ch in set, 0 when absent.
int chrpos(std::string_view set, char ch);

// String equality: mode 31 ignores the case of A-Z and needs equal lengths;
// any other mode pads the shorter string with blanks.
bool streqc(int mode, std::string_view s1, std::string_view s2);

// ctoi: an optional sign and the decimal digits of text from position ipos
// (1-based) up to position len; ipos moves past the last digit.  Without a
// digit 0 is returned and ipos is left as it was; so it is for digits whose
// value lies beyond the int range, which are not an integer.
int ctoi(std::string_view text, int& ipos, int len);

}  // namespace hv
