/*
** deltst: t-values of the outlier columns for their backward deletion
** (see deltst.h).  The inverse of X'X comes from the leading part of the
** packed factor of [X y]'[X y] left by the last estimate; nothing of the
** model store is changed.
*/
#include "automdl/deltst.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Message lines to the screen and the main output unless the pass is
// silent, then to the error file after its heading.
template <class Write>
void to_all(Write write) {
  if (!runctl.auxpas) {
    write(filpool.scrunt);
    write(iounit.outunt);
  }
  errhdr();
  write(iounit.errunt);
}

}  // namespace

void deltst(int n, int icol1, int icol2, double* tval, int* cols, int* order, bool lfret, bool lxrg) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  assert(m.nb <= PB && m.ncxy == m.nb + 1);
  assert(icol1 >= 1 && icol2 <= m.nb);
  const double rss = r.xpxpk[static_cast<std::size_t>(m.ncxy * (m.ncxy + 1) / 2)];
  if (fpeq(rss, 0.0)) {
    to_all([](int u) {
      wrtfmt(u, "(/,' ERROR: Cannot compute outlier t-statistic for',' outlier backward deletion - ',/,'        the residual root mean square error is zero.')");
    });
    if (!lfret) {
      if (lxrg)
        to_all([](int u) {
          wrtfmt(u, "(/,'        Check the tesselregression options specified',' in the input specification',/,'        file.',/)");
        });
      else
        to_all([](int u) {
          wrtfmt(u, "(/,'        Check the regARIMA model specified in the',' input specification',/,'        file.',/)");
        });
    }
    abend();
    return;
  }

  // Filled over the triangle of the nb columns, the only part dppdi and the
  // t-values read: not cleared.
  std::array<double, PXPX + 1> v;
  const int len = m.nb * (m.nb + 1) / 2;
  for (int i = 1; i <= len; ++i) v[static_cast<std::size_t>(i)] = r.xpxpk[static_cast<std::size_t>(i)];
  std::array<double, 3> det{};
  dppdi(v.data(), m.nb, det.data(), 1);

  for (int k = 1; k <= 3; ++k) cols[k] = NOTSET;
  const double scale = rss / std::sqrt(static_cast<double>(n));
  std::string name(64, ' ');
  for (int a = icol1; a <= icol2; ++a) {
    int nlen = 0;
    strlel(m.colchr, m.colptr.data(), m.ncolnm, a, name, nlen);
    if (runctl.errflg) return;
    int ityp = 0, iobs = 0, iobs2 = 0;
    bool lok = true;
    rdotlr(std::string_view(name.data(), static_cast<std::size_t>(nlen)), m.mspbeg, m.sp, ityp, iobs,
           iobs2, lok);
    if (runctl.errflg) return;
    if (!lok || ityp == 0) {
      abend();
      return;
    }
    if (ityp < OTLAO || ityp > OTLTC) continue;
    const double t =
        r.regcof[static_cast<std::size_t>(a)] / std::sqrt(v[static_cast<std::size_t>(a * (a + 1) / 2)]) / scale;
    if (cols[ityp] == NOTSET || std::abs(tval[ityp]) >= std::abs(t)) {
      cols[ityp] = a;
      tval[ityp] = t;
    }
  }

  for (int k = 1; k <= 3; ++k) order[k] = NOTSET;
  int no = 0;
  for (int ty = 1; ty <= 3; ++ty) {
    if (cols[ty] == NOTSET) continue;
    int p = ++no;
    while (p > 1 && std::abs(tval[order[p - 1]]) > std::abs(tval[ty])) {
      order[p] = order[p - 1];
      --p;
    }
    order[p] = ty;
  }
}

}  // namespace hv
