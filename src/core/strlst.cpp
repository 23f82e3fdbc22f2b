/*
** Packed string lists, ragged numeric arrays and sorted parallel arrays
** (layout, invariants and contracts in strlst.h).
**
** Every change of a list goes through insptr, whose checks run before any
** position moves, so a refused insertion leaves ptrs[1 ..], n and the
** characters as they were.
*/
#include "core/strlst.h"

#include <cassert>

#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

// A fatal message of a list routine written with a template of its own:
// screen, then the error-file heading, then the error file, then abend.
template <class... T>
void list_fault(std::string_view tmpl, const T&... items) {
  wrtfmt(filpool.scrunt, tmpl, items...);
  errhdr();
  wrtfmt(iounit.errunt, tmpl, items...);
  abend();
}

// A fatal message written through writln after a blank line.
void list_fault_line(std::string_view msg) {
  writln(msg, filpool.scrunt, iounit.errunt, true);
  abend();
}

}  // namespace

void insptr(bool lnew, int nchr, int pos, int maxelt, int maxchr, int* ptrs, int& n) {
  int inew = lnew ? 1 : 0;
  ptrs[0] = 1;
  if (n + inew > maxelt) {
    list_fault("(/,' ERROR: Too many elements for vector.',/)");
    return;
  }
  if (ptrs[n] + nchr - 1 > maxchr) {
    list_fault("(/,' ERROR: No room to add new element to vector.',/)");
    return;
  }
  if (pos < 1 || pos > n + inew) {
    list_fault(
        "(/,' ERROR: Not able to insert element in position',i4,/,"
        "'         of a',i3,' long vector.',/)",
        pos, n);
    return;
  }
  for (int k = n; k >= pos - inew; --k) ptrs[k + inew] = ptrs[k] + nchr;
  n += inew;
}

void inselt(std::string_view str, int pos, int maxelt, std::span<char> list, int* ptrs, int& n) {
  int len = static_cast<int>(str.size());
  insptr(true, len, pos, maxelt, static_cast<int>(list.size()), ptrs, n);
  if (runctl.errflg) return;
  int s = ptrs[pos - 1];
  int e = ptrs[pos];
  int t = ptrs[n];
  for (int k = t - 1; k >= e; --k) list[k - 1] = list[k - 1 - (e - s)];
  for (int k = 0; k < len; ++k) list[s - 1 + k] = str[k];
}

void addstr(std::string_view str, int maxelt, std::span<char> list, int* ptrs, int& n) {
  int len = static_cast<int>(str.size());
  insptr(true, len, n + 1, maxelt, static_cast<int>(list.size()), ptrs, n);
  if (runctl.errflg) return;
  int s = ptrs[n - 1];
  for (int k = 0; k < len; ++k) list[s - 1 + k] = str[k];
}

void dlelt(int i, std::span<char> list, int* ptrs, int& n) {
  if (i < 1 || i > n) {
    list_fault_line("Index out of range vector");
    return;
  }
  int d = ptrs[i - 1];
  for (int k = ptrs[i]; k < ptrs[n]; ++k) list[d++ - 1] = list[k - 1];
  int len = ptrs[i] - ptrs[i - 1];
  for (int k = i; k <= n - 1; ++k) ptrs[k] = ptrs[k + 1] - len;
  --n;
}

void strlel(std::string_view list, const int* ptrs, int n, int i, std::string& target, int& len) {
  if (i < 1 || i > n) {
    list_fault_line("Index out of range vector");
    return;
  }
  eltlen(i, ptrs, n, len);
  if (runctl.errflg) return;
  if (len > static_cast<int>(target.size())) {
    list_fault_line("Character string too long for target.");
    return;
  }
  int s = ptrs[i - 1];
  for (int k = 0; k < len; ++k) target[k] = list[s - 1 + k];
}

void eltlen(int i, const int* ptrs, int n, int& len) {
  if (i < 1 || i > n) {
    list_fault("(' ERROR: No position',i3,' in ',i3,' long character vector.')", i, n);
    return;
  }
  len = ptrs[i] - ptrs[i - 1];
}

void clrlst([[maybe_unused]] std::span<char> list, int* ptrs, int& n) {
  n = 0;
  ptrs[0] = 1;
  ptrs[1] = 1;
}

int fndnam(bool labbrv, std::string_view list, const int* ptrs, int i1, int i2,
           std::string_view name) {
  int nlen = static_cast<int>(name.size());
  for (int i = i1; i <= i2; ++i) {
    assert(i >= 1);
    int s = ptrs[i - 1];
    int e = ptrs[i] - 1;
    int ce = e;
    if (labbrv && s + nlen - 1 < e) ce = s + nlen - 1;
    if (ce < s) continue;
    assert(ce <= static_cast<int>(list.size()));
    if (streqc(31, name,
               list.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(ce - s + 1))))
      return i;
  }
  return 0;
}

namespace {

// Shared body of insrvc, insivc and inslvc: open the gap by a backward
// copy of the values after element i, then copy x(1 .. L) into it.
template <class T, class Copy>
void insert_values(const T* x, int i, const int* ptrs, int n, T* vec, Copy copy) {
  int len = 0;
  eltlen(i, ptrs, n, len);
  if (runctl.errflg) return;
  copy(vec + (ptrs[i - 1] - 1), ptrs[n] - ptrs[i], -1, vec + (ptrs[i] - 1));
  copy(x, len, 1, vec + (ptrs[i - 1] - 1));
}

}  // namespace

void insrvc(const double* x, int i, const int* ptrs, int n, double* vec) {
  insert_values(x, i, ptrs, n, vec, cpyvec);
}

void insivc(const int* ix, int i, const int* ptrs, int n, int* ivec) {
  insert_values(ix, i, ptrs, n, ivec, cpyint);
}

void inslvc(const bool* lx, int i, const int* ptrs, int n, bool* lvec) {
  insert_values(lx, i, ptrs, n, lvec, cpylog);
}

void srtins(double val, int key, int pos, int& n, double* vals, int* keys) {
  // The capacity of vals and keys is the caller's (the lag-list builder
  // keeps within its arrays); what can be checked here is the position.
  assert(n >= 0 && pos >= 0 && pos <= n);
  for (int k = n; k > pos; --k) {
    vals[k + 1] = vals[k];
    keys[k + 1] = keys[k];
  }
  vals[pos + 1] = val;
  keys[pos + 1] = key;
  ++n;
}

}  // namespace hv
