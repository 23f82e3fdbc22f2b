/*
** The correlation matrices of the estimates: of the ARMA coefficients,
** labelled by factor and lag, and of the regression coefficients,
** labelled by column name.  Each heading numbers the estimated
** coefficients; the rows are the lower triangle, ten values a line.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"

namespace hv {

namespace {

inline constexpr int PCOLNM = 23;  // characters of a column name the matrix shows
inline constexpr int PCOV = PB * (PB + 1) / 2;

// Packed upper triangle by columns, valid for i <= j: element (2,3) lies at 2 + 3 = 5, and slot 0
// stays unused.
inline std::size_t pk(int i, int j) { return static_cast<std::size_t>(i + j * (j - 1) / 2); }

}  // namespace

// Each free slot gets one row: its correlations with the free coefficients before it and with
// itself, made from the covariance in jacmat. With fewer than two estimated coefficients nothing
// is printed, since a single one correlates with nothing else.
void armacr() {
  const Rgmdsc& m = rgmdsc;
  const int nest = m.nestpa;
  if (nest < 2) return;
  const int out = iounit.outunt;
  std::array<int, PLAG + 1> num{};
  for (int i = 1; i <= nest; ++i) num[static_cast<std::size_t>(i)] = i;
  wrtfmt(out, "(/,' ARMA Parameter Correlation matrix',/,'  Parameter',(t15,10i6))", arr(num.data() + 1, nest));
  // Six characters per column, for at most ten columns, plus 12: three coefficients give 30
  // dashes, ten or more give 72, within the 78 of the format.
  const std::string dash(static_cast<std::size_t>((nest < 10 ? nest : 10) * 6 + 12), '-');
  wrtfmt(out, "('  ',(78a))", TxtArr{dash.data(), static_cast<int>(dash.size()), 1});

  auto jac = [](int k, int l) { return jacmat[static_cast<std::size_t>(k + (l - 1) * LDJAC)]; };
  std::string tag, lbl(PFCLBL, ' ');
  std::array<double, PLAG + 1> row{};
  int n = 0;
  for (int f = m.kptr[1]; f <= m.kptr[3] - 1; ++f) {
    const int s1 = m.fptr[static_cast<std::size_t>(f - 1)], s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
    fxdtag(2, m.armfix.data(), s1, s2, tag);
    if (tag == "(fixed)") continue;
    int len = 0;
    strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, lbl, len);
    if (runctl.errflg) return;
    wrtfmt(out, "('  ',a,t39,a)", std::string_view(lbl.data(), static_cast<std::size_t>(len)));
    for (int s = s1; s <= s2; ++s) {
      // A fixed slot is passed over before n advances, because jacmat numbers the free
      // coefficients alone.
      if (m.armfix[static_cast<std::size_t>(s)]) continue;
      ++n;
      assert(n <= nest);  // the estimated slots are nestpa
      // The covariance over the root of the product of the two variances; the common factor sigsq
      // cancels. A covariance of 0.002 with variances 0.01 and 0.04 gives 0.10.
      for (int l = 1; l <= n; ++l)
        row[static_cast<std::size_t>(l)] = jac(n, l) / std::sqrt(jac(l, l) * jac(n, n));
      wrtfmt(out, "('   Lag',i3,5x,10F6.2,(:/,t14,10F6.2))", m.armlag[static_cast<std::size_t>(s)],
             arr(row.data() + 1, n));
    }
  }
}

void cormtx(const double* cov, const int* idx) {
  const Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  std::array<int, PB + 1> num{};
  int nnum = 0;
  // The headings carry column positions, not covariance indices: with regset 2 and column 2 of 4
  // fixed they read 1 3 4.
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
  // idx numbers the columns within the covariance, so its largest entry is the order of that
  // matrix.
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
    // k is the column's covariance index, so the row stops at its own diagonal value.
    const int k = idx[c];
    int len = 0;
    strlel(m.colchr, m.colptr.data(), m.ncolnm, c, name, len);
    if (runctl.errflg) return;
    for (int l = 1; l <= k; ++l) row[static_cast<std::size_t>(l)] = r[pk(l, k)];
    const int n1 = k < 10 ? k : 10;
    wrtfmt(out, "('  ',a,t20,10F6.2)", std::string_view(name.data(), static_cast<std::size_t>(len)),
           arr(row.data() + 1, n1));
    // The first ten values stand beside the name and the rest follow ten a line, so k = 23 gives
    // lines of 10, 10 and 3.
    for (int l = 11; l <= k; l += 10) {
      const int n = k - l + 1 < 10 ? k - l + 1 : 10;
      wrtfmt(out, "(t20,10F6.2)", arr(row.data() + l, n));
    }
  }
}

}  // namespace hv
