/*
** The print, save and savelog arguments of the specs: which of a spec's
** tables are printed, which are saved, and which of its summary
** diagnostics go to the run log.
**
** Each reader starts at the token after "=" and leaves current the token
** after the value.  A value is one item or a list "(" ... ")".  Each call is
** confined to one spec: the tables base+1 .. base+n of the catalogue
** (print, save) or the savelog keys base+1 .. base+n.  Names match whole,
** ignoring case, a table by its name or its code (a savelog key by its name
** or its short code), the first match in order deciding.  A reader never
** ends the run: it reports each bad item, clears lok (it never sets it)
** and goes on with the next item.
*/
#pragma once

#include <string_view>

namespace hv {

inline constexpr int NLVLNM = 5;  // print levels: default, none, brief, alltables, all

// gtprnt: print levels and table names, each with an optional "+" (on,
// also without a prefix) or "-" (off).  Unless an error was found, every
// table of the block not named gets the print flag of the last level named
// (or of the starting level: none under -n, else default).
void gtprnt(int base, int n, bool& lok);

// gtsave: the tables named get their save flag set.
void gtsave(int base, int n, bool& lok);

// prtsav: the print (lprint) or save argument of the spec named `spec`,
// over the tables of its block of the catalogue.
void prtsav(std::string_view spec, bool lprint, bool& lok);

// gtsvlg: the savelog keys named get their switch set.
void gtsvlg(int base, int n, bool& lok);

// Name and short code of savelog key k, 1 <= k <= NLOGSW.
std::string_view logkey(int k);
std::string_view logcod(int k);

}  // namespace hv
