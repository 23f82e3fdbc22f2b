/*
** Packed string lists, ragged numeric arrays and sorted parallel arrays.
**
** A packed string list is three objects always passed together: the
** character buffer `list` (a fixed-length text; its size is the character
** capacity), the position vector `ptrs` indexed 0 .. maxelt (index 0 in
** use) and the element count n.
**
** Invariants:
**   - ptrs[0] = 1 and element i (1 <= i <= n) occupies list positions
**     ptrs[i-1] .. ptrs[i] - 1 (1-based); its length may be 0, positions
**     never decrease; the characters in use are 1 .. ptrs[n] - 1, the rest
**     of the buffer is undefined;
**   - an empty list has n = 0 and ptrs[0] = 1 (clrlst also sets ptrs[1]);
**   - elements are stored as given, trailing blanks included;
**   - a ragged numeric array uses the same ptrs and n over a real, integer
**     or logical vector (pointer to slot 0) in place of the characters.
**
** A misused list (full, index out of range, target too short) is a fatal
** error: the message goes to the screen and the error file, abend is
** called and the list is left unchanged; the caller tests runctl.errflg.
*/
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace hv {

// insptr: make room in the position vector; moves no characters.
//   lnew    in      true: open a new element pos of nchr characters
//                   (elements pos .. n move up one place); false: element
//                   pos grows by nchr
//   nchr    in      characters (or slots) to add
//   pos     in      element number, 1 .. n + lnew
//   maxelt  in      element capacity (ptrs holds maxelt + 1 entries)
//   maxchr  in      character or slot capacity
//   ptrs, n in/out
// On return ptrs[0] = 1 always; on success the positions from pos on are
// moved by nchr and n grows by lnew.  The checks run in the order element
// count ("Too many elements for vector."), room ("No room to add new
// element to vector."), position ("Not able to insert element in
// position"); a failure writes its message, calls abend and leaves
// ptrs[1 ..] and n unchanged.
void insptr(bool lnew, int nchr, int pos, int maxelt, int maxchr, int* ptrs, int& n);

// inselt: insert str as element pos (1 .. n + 1) of the list; the
// characters of elements pos .. n move up by len(str) and str fills the
// place opened.  Fails as insptr (the character capacity is the size of
// list), leaving the list unchanged.
void inselt(std::string_view str, int pos, int maxelt, std::span<char> list, int* ptrs, int& n);

// addstr: append str as element n + 1.  Fails as insptr.
void addstr(std::string_view str, int maxelt, std::span<char> list, int* ptrs, int& n);

// dlelt: delete element i (1 .. n); the characters and positions of the
// later elements move down one place.  An index out of range writes "Index
// out of range vector" and calls abend; the list is unchanged.
void dlelt(int i, std::span<char> list, int* ptrs, int& n);

// strlel: copy element i into target(1 .. len) (a fixed-length text), len
// := its length; the rest of target keeps what it held (an empty element
// copies nothing).  An index outside 1 .. n, or an element longer than
// target, writes its message ("Index out of range vector", "Character
// string too long for target.") and calls abend.
void strlel(std::string_view list, const int* ptrs, int n, int i, std::string& target, int& len);

// eltlen: len := the length of element i, ptrs[i] - ptrs[i-1].  An index
// outside 1 .. n writes the " ERROR: No position" line and calls abend;
// len is then unchanged.
void eltlen(int i, const int* ptrs, int n, int& len);

// Empty the list: n := 0, ptrs[0] := ptrs[1] := 1.  list is not touched.
void clrlst(std::span<char> list, int* ptrs, int& n);

// fndnam: the first index i in i1 .. i2 (the caller keeps 1 <= i1 and i2
// <= n) whose element equals name ignoring the case of A-Z.  The compared
// part of an element is the element itself, or with labbrv its first
// len(name) characters (the whole element when shorter), so that name may
// be an abbreviation (ties go to list order); an empty compared part never
// matches.  0 when none, or i1 > i2.  Cannot fail.
int fndnam(bool labbrv, std::string_view list, const int* ptrs, int i1, int i2,
           std::string_view name);

// Fill element i of a ragged array whose positions insptr (lnew set) has
// just opened: the values after it move up, x(1 .. L) goes in, L being the
// element's length.
void insrvc(const double* x, int i, const int* ptrs, int n, double* vec);
void insivc(const int* ix, int i, const int* ptrs, int n, int* ivec);
void inslvc(const bool* lx, int i, const int* ptrs, int n, bool* lvec);

// Insert the pair (val, key) as entry pos + 1 of the parallel arrays vals
// and keys (pointers to slot 0): entries pos+1 .. n move up one place and
// n := n + 1.  pos = 0 inserts at the front, pos = n appends.  The caller
// keeps within the arrays (room for n + 1 entries) and 0 <= pos <= n; the
// routine checks no capacity and cannot fail.
void srtins(double val, int key, int pos, int& n, double* vals, int* keys);

}  // namespace hv
