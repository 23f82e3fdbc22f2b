/*
** Deleting regression columns, making room in a regression matrix, and
** the small operations of the regression store: packing flagged blocks
** away, deleting a user-defined regressor, the state of the given
** coefficients and the regime of a group title.
**
** Matrices are stored row by row; packing and opening are done in place,
** forwards when rows shrink and backwards when they grow, so no value is
** overwritten before it is moved.
*/
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgmsg.h"
#include "regarima/rgvars.h"

namespace hv {

// Names, coefficients, types, fixed flags, matrix cells and groups are all closed up over the same
// columns, which keeps one numbering for them. The range check comes first, so a refused range
// deletes nothing.
void dlrgef(int icol, int nrow, int ncol) {
  Rgmdsc& m = rgmdsc;
  const int last = icol + ncol - 1;
  if (icol < 1 || last > m.nb) {
    rgfail("(/,' ERROR: Deleted columns,',i3,':',i2,', not within',i3,' column regression matrix.')",
           icol, last, m.nb);
    return;
  }
  // Highest first: deleting a name moves the later ones down, which in ascending order would shift
  // the positions still to go.
  for (int i = last; i >= icol; --i) {
    dlelt(i, m.colchr, m.colptr.data(), m.ncolnm);
    if (runctl.errflg) return;
  }
  for (int j = last + 1; j <= m.nb; ++j) {
    const auto d = static_cast<std::size_t>(j - ncol), s = static_cast<std::size_t>(j);
    rgmnum.regcof[d] = rgmnum.regcof[s];
    m.coltyp[d] = m.coltyp[s];
    m.colfix[d] = m.colfix[s];
  }
  const int oldc = m.ncxy;
  m.ncxy -= ncol;
  m.nb = m.ncxy - 1;

  // Pack the rows again without the deleted cells.
  assert(static_cast<long long>(nrow) * oldc <= PXY);
  double* x = rgmnum.regmat.data();
  // The write position does not pass the read position. Two rows of four columns without column 2
  // move slots 1, 3, 4, 5, 7, 8 into 1 to 6.
  int to = 1;
  for (int t = 1; t <= nrow; ++t) {
    const int row = (t - 1) * oldc;
    for (int j = 1; j <= oldc; ++j)
      if (j < icol || j > last) x[to++] = x[row + j];
  }

  // Every group loses its deleted columns; a group left empty goes with
  // its title.
  std::array<int, PGRP + 1> old = m.grpptr;
  int ng = 0;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int a = old[static_cast<std::size_t>(g - 1)], b = old[static_cast<std::size_t>(g)];
    // The overlap of the group with the deleted range, upper ends exclusive. Columns 3 to 6
    // against a deletion of 5 to 8 give lo 5 and hi 7, so two of the four columns remain.
    const int lo = a > icol ? a : icol, hi = b < last + 1 ? b : last + 1;
    const int n = (b - a) - (hi > lo ? hi - lo : 0);
    if (n > 0) {
      ++ng;
      m.grpptr[static_cast<std::size_t>(ng)] = m.grpptr[static_cast<std::size_t>(ng - 1)] + n;
    }
  }
  for (int g = m.ngrp; g >= 1; --g) {
    const int a = old[static_cast<std::size_t>(g - 1)], b = old[static_cast<std::size_t>(g)];
    if (a >= icol && b - 1 <= last) {
      dlelt(g, m.gttchr, m.gttptr.data(), m.ngttl);
      if (runctl.errflg) return;
    }
  }
  m.ngrp = ng;
}

// Opens endcol - begcol + 1 columns in front of column begcol; begcol = ncxy + 1 appends them. The
// opened cells are not cleared, so the caller has to fill them.
void coladd(int begcol, int endcol, int nrxy, int mxcell, double* xy, int& ncxy) {
  const int naddc = endcol - begcol + 1;
  if (begcol < 1 || begcol > ncxy + 1) {
    rgfail("(/,' ERROR: Invalid column information:  Beginning ','column of the insertion',/,"
           "'        must be between 1<=begcol<=ncxy+1',/,'                        1<=',i4,'<=',i4,'.')",
           begcol, ncxy);
    return;
  }
  if (static_cast<long long>(nrxy) * (ncxy + naddc) > mxcell) {
    rgfail("(/,' ERROR: nrxy*(noldc+naddc)=',i4,'*(',i4,'+',i4,')>',i6,'.')", nrxy, ncxy, naddc,
           mxcell);
    return;
  }
  if (naddc <= 0) return;
  const int newc = ncxy + naddc;
  // Runs from the last cell back, as each target lies at or beyond its source. With 2 columns and
  // one added at column 2, the second row's slots 3 and 4 go to 4 and 6, slot 4 first.
  for (int t = nrxy; t >= 1; --t) {
    for (int j = ncxy; j >= 1; --j) {
      const int to = j < begcol ? j : j + naddc;
      xy[(t - 1) * newc + to] = xy[(t - 1) * ncxy + j];
    }
  }
  ncxy = newc;
}

// Keeps, in order, the blocks of n values whose flag is false. Until the first dropped block
// source and target coincide and the copy is skipped; cells past the kept blocks are not cleared.
void cmpcol(double* x, int n, int m, const bool* flags) {
  int to = 0;
  for (int j = 1; j <= m; ++j) {
    if (flags[j]) continue;
    if (to != (j - 1) * n)
      for (int i = 1; i <= n; ++i) x[to + i] = x[(j - 1) * n + i];
    to += n;
  }
}

void dlusrg(int icol) {
  Usrrgr& u = usrrgr;
  if (icol < 1 || icol > u.nusr) {
    rgfail("(/,' ERROR: Deleted column,',i3,' not within',i3,' column user-regression matrix.')",
           icol, u.nusr);
    return;
  }
  const int oldn = u.nusr;
  int to = 1;
  for (int t = 1; t <= estopt.nusrob; ++t)
    for (int i = 1; i <= oldn; ++i)
      if (i != icol) u.usrdat[static_cast<std::size_t>(to++)] =
                         u.usrdat[static_cast<std::size_t>((t - 1) * oldn + i)];
  for (int i = icol; i < oldn; ++i)
    u.usrtyp[static_cast<std::size_t>(i)] = u.usrtyp[static_cast<std::size_t>(i + 1)];
  u.usrtyp[static_cast<std::size_t>(oldn)] = 0;
  dlelt(icol, u.usrchr, u.usrptr.data(), u.nusr);
}

// regset ends as 0 with no coefficient given, 1 with some given and none of those fixed, 2 with a
// given one fixed, and 3 when all are given and fixed.
void fixsts() {
  Rgmdsc& m = rgmdsc;
  m.regset = 0;
  bool allgiven = true, allfixed = true;
  for (int i = 1; i <= m.nb; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (fpeq(rgmnum.regcof[k], DNOTST)) {
      allgiven = false;
      continue;
    }
    if (m.regset == 0) m.regset = 1;
    if (m.colfix[k]) m.regset = 2;
    else allfixed = false;
  }
  if (allgiven && allfixed && m.regset > 0) m.regset = 3;
}

void rdregm(std::string_view title, const Date& begdat, int sp, int& irgm, int& iobs, bool& lok) {
  lok = true;
  iobs = 0;
  std::size_t at = title.find("(starting ");
  std::size_t skip = 10;
  irgm = -1;
  if (at == std::string_view::npos) {
    at = title.find("(before ");
    skip = 8;
    irgm = 1;
  }
  if (at == std::string_view::npos) {
    irgm = 0;
    return;
  }
  // ctodat gets the 1-based position just past the marker: "(starting " found at 12 gives 12 + 10
  // + 1 = 23.
  int ipos = static_cast<int>(at + skip) + 1;
  Date d;
  ctodat(title, sp, ipos, d, lok, static_cast<int>(title.size()));
  if (!lok) return;
  dtdiff(d, begdat, sp, iobs);
  // Turns the distance from begdat into a 1-based row, so a regime date equal to begdat gives 1.
  ++iobs;
}

}  // namespace hv
