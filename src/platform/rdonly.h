/*
** Whether an address lies in memory of the program that nothing can
** write: its code and constants, the string literals of its call sites
** among them.  The ranges are read once from the program's own ELF
** program headers and never change.
*/
#pragma once

namespace hv {

// Contract: true when p lies in a segment of the program itself (not of
// a shared library) that is mapped without write permission.  The first
// call reads the ranges (at most 16) from the program headers; later
// calls only compare.
bool readonly(const char* p);

}  // namespace hv
