/*
** The labelled matrix printer: a block of series held row by row as a
** table of dates by columns.  The field width fits the longest label, the
** number of columns a line fits the page, and the header, underline and
** data formats are made at run time from them.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "regarima/estrpt.h"

namespace hv {

namespace {

inline constexpr int PMXCOL = PB + 1;  // columns prtmtx can label (the model's and the series)

int lablen(const int* ptrs, int j) { return ptrs[j] - ptrs[j - 1]; }

}  // namespace

void prtmtx(const Date& begdate, int sp, const double* x, int nrows, int stride,
            std::string_view labels, const int* ptrs, int ncol) {
  assert(stride > 0 && ncol <= PMXCOL);  // caller's promise
  const int out = iounit.outunt;
  const int w = pgctl.wide ? 122 : 70;
  int b = 13, ncpl = pgctl.wide ? 9 : 5;
  if (ncol >= 1) {
    int lmax = 11;
    for (int j = 1; j <= ncol; ++j)
      if (lablen(ptrs, j) > lmax) lmax = lablen(ptrs, j);
    b = lmax + 2;
    ncpl = w / b;
  }
  // b is at least 13, so no more than nine columns share a line.
  std::array<int, 12> colw{};
  for (int p = 1; p <= ncpl; ++p) colw[static_cast<std::size_t>(p)] = 11;
  for (int j = 1; j <= ncol; ++j) {
    const std::size_t p = static_cast<std::size_t>((j - 1) % ncpl + 1);
    if (lablen(ptrs, j) > colw[p]) colw[p] = lablen(ptrs, j);
  }

  std::string fmt1(12, ' '), fmt2(12, ' '), dfmt(40, ' ');
  wrtint(fmt1, "('(',a,',',i2,'a)')", "a", 2 * ncpl);
  wrtint(fmt2, "('(',a,',',i2,'a)')", "t11", 2 * ncpl);
  wrtint(dfmt, "('(2x,a8,(:t11,',i1,'E',i2,'.4))')", ncpl, b);

  // Header: the labels right-justified in fields of b, ncpl a line.
  std::array<std::string, 2 * PMXCOL + 1> blanks;
  FmtItems<2 * PMXCOL + 2> head;
  head.text("      Date");
  const int n1 = ncol < ncpl ? ncol : ncpl;
  for (int j = 1; j <= ncol; ++j) {
    const int l = lablen(ptrs, j);
    std::string& s = blanks[static_cast<std::size_t>(j)];
    s.assign(static_cast<std::size_t>(b - l > 1 ? b - l : 1), ' ');
    if (j == ncpl + 1) {
      wrtitm(out, fmt1, head);
      head = FmtItems<2 * PMXCOL + 2>{};
    }
    head.text(s);
    head.text(labels.substr(static_cast<std::size_t>(ptrs[j - 1] - 1), static_cast<std::size_t>(l)));
  }
  wrtitm(out, ncol > ncpl ? fmt2 : fmt1, head);

  // Underline of the first line's positions.
  std::array<std::string, 2 * 12> ul;
  FmtItems<2 * 12 + 1> und;
  und.text("      ----");
  for (int p = 1; p <= n1; ++p) {
    const int cw = colw[static_cast<std::size_t>(p)];
    ul[static_cast<std::size_t>(2 * p - 2)].assign(static_cast<std::size_t>(b - cw), ' ');
    ul[static_cast<std::size_t>(2 * p - 1)].assign(static_cast<std::size_t>(cw), '-');
    und.text(ul[static_cast<std::size_t>(2 * p - 2)]);
    und.text(ul[static_cast<std::size_t>(2 * p - 1)]);
  }
  wrtitm(out, fmt1, und);

  std::string lbl(10, ' ');
  for (int r = 0; r < nrows; ++r) {
    Date d;
    addate(begdate, sp, r, d);
    int nl = 0;
    lbl.assign(10, ' ');
    datlbl(d, sp, lbl, nl);
    if (runctl.errflg) return;
    FmtItems<3> row;
    row.text(lbl);
    row.reals(x + static_cast<std::ptrdiff_t>(r) * stride + 1, ncol);
    wrtitm(out, dfmt, row);
  }
}

}  // namespace hv
