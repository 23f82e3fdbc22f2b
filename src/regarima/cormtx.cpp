/*
** The correlation matrix of the estimated regression coefficients,
** labelled by column name: the heading numbers the estimated columns, the
** rows are the lower triangle, ten values a line from column 20.
*/
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estrpt.h"

namespace hv {

namespace {

inline constexpr int PCOLNM = 23;  // characters of a column name the matrix shows
inline constexpr int PCOV = PB * (PB + 1) / 2;

inline std::size_t pk(int i, int j) { return static_cast<std::size_t>(i + j * (j - 1) / 2); }

}  // namespace

void cormtx(const double* cov, const int* idx) {
  const Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  std::array<int, PB + 1> num{};
  int nnum = 0;
  for (int c = 1; c <= m.nb; ++c) {
    if (m.regset == 2) {
      if (!m.colfix[static_cast<std::size_t>(c)]) num[static_cast<std::size_t>(++nnum)] = c;
    } else {
      num[static_cast<std::size_t>(++nnum)] = c;
    }
  }
  wrtfmt(out, "(/,' Correlation matrix',/,'  Variable',(:t20,10I6))", arr(num.data() + 1, nnum));
  const std::string dash(static_cast<std::size_t>((nnum < 10 ? nnum : 10) * 6 + 17), '-');
  wrtfmt(out, "('  ',(78a))", TxtArr{dash.data(), static_cast<int>(dash.size()), 1});

  // The estimated columns and the work copy of their correlations.
  int nest = 0;
  for (int c = 1; c <= m.nb; ++c)
    if (idx[c] != NOTSET && idx[c] > nest) nest = idx[c];
  std::array<double, PCOV + 1> r{};
  for (int j = 1; j <= nest; ++j)
    for (int i = 1; i <= j; ++i)
      r[pk(i, j)] = cov[pk(i, j)] / (std::sqrt(cov[pk(i, i)]) * std::sqrt(cov[pk(j, j)]));

  std::string name(PCOLNM, ' ');
  std::array<double, PB + 1> row{};
  for (int c = 1; c <= m.nb; ++c) {
    if (m.colfix[static_cast<std::size_t>(c)] || idx[c] == NOTSET) continue;
    const int k = idx[c];
    int len = 0;
    strlel(m.colchr, m.colptr.data(), m.ncolnm, c, name, len);
    if (runctl.errflg) return;
    for (int l = 1; l <= k; ++l) row[static_cast<std::size_t>(l)] = r[pk(l, k)];
    const int n1 = k < 10 ? k : 10;
    wrtfmt(out, "('  ',a,t20,10F6.2)", std::string_view(name.data(), static_cast<std::size_t>(len)),
           arr(row.data() + 1, n1));
    for (int l = 11; l <= k; l += 10) {
      const int n = k - l + 1 < 10 ? k - l + 1 : 10;
      wrtfmt(out, "(t20,10F6.2)", arr(row.data() + l, n));
    }
  }
}

}  // namespace hv
