/*
** Tests for the cancellation of runs of level shifts (contract in
** regarima/templs.h): the t-value of the summed coefficients of every
** run of two to lsrun consecutive level shifts of the estimated model.
** Nothing of the model store is changed.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "regarima/templs.h"

namespace hv {

namespace {

struct Lsent {
  int col, obs;
  std::string name;
};

}  // namespace

void templs(int lsrun, double sqrtsig, const double* cov, const int* idx, bool lprt, bool ludg) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  // 1. The level shifts whose coefficients were estimated, by date.
  std::vector<Lsent> ls;
  for (int j = 1; j <= m.nb; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    const std::string name(column_name(j));
    if (name.size() < 2 || !streqc(31, name.substr(0, 2), "ls") || m.colfix[uj]) continue;
    int kind = 0, obs = 0, obs2 = 0;
    bool lok = true;
    rdotlr(name, m.mspbeg, m.sp, kind, obs, obs2, lok);  // its message when not a name
    if (runctl.errflg) return;
    if (!lok || kind != OTLLS || idx[j] == NOTSET) continue;
    ls.push_back({j, obs, name});
  }
  std::stable_sort(ls.begin(), ls.end(), [](const Lsent& a, const Lsent& b) { return a.obs < b.obs; });
  const int nl = static_cast<int>(ls.size());
  const int c = std::min(lsrun, nl);
  std::size_t w = 0;
  for (const Lsent& e : ls) w = std::max(w, e.name.size());

  // 2. The keys of the run length and the number of sets.
  const int udg = iounit.udgunt, out = iounit.outunt;
  if (ludg) {
    int nsets = 0;
    for (int k = 2; k <= c; ++k) nsets += nl - k + 1;
    wrtfmt(udg, "(a,i5)", "lsrun:", lsrun);
    wrtfmt(udg, "(a,i5)", "nlsrun:", nsets);
  }
  if (nl < 2) return;

  // 4. The heading and the line format, the columns from the widest
  // label.
  const int f = std::max(static_cast<int>(w) * c - 1, 18);
  const std::string line = "(2x,a,t" + std::to_string(f + 1) + ",i5,f8.2)";
  const std::string stars = "(2x,a,t" + std::to_string(f + 1) + ",i5,'  ******')";
  if (lprt) {
    const std::string head = "(/,' ',a,/,'  ',a,t" + std::to_string(f + 2) + ",a,' ',a,/,'  '," +
                             std::to_string(f + 11) + "('-'))";
    wrtfmt(out, head, "Tests for Cancellation of Level Shifts", "Dates of LS Sets", "Span", "t-value");
  }

  // 5., 6. Every set of k consecutive level shifts.
  auto v = [&](int a, int b) {  // the covariance of columns a and b
    int i = idx[a], j = idx[b];
    if (i > j) std::swap(i, j);
    return cov[i + j * (j - 1) / 2];
  };
  int nset = 0;
  for (int k = 2; k <= c; ++k) {
    for (int s = 0; s + k <= nl; ++s) {
      std::string label;
      double sum = 0.0, var = 0.0;
      for (int i = s; i < s + k; ++i) {
        const Lsent& e = ls[static_cast<std::size_t>(i)];
        if (i > s) label += '+';
        label += e.name.substr(2);
        sum += r.regcof[static_cast<std::size_t>(e.col)];
        for (int j = s; j < s + k; ++j) var += v(e.col, ls[static_cast<std::size_t>(j)].col);
      }
      const int span = ls[static_cast<std::size_t>(s + k - 1)].obs - ls[static_cast<std::size_t>(s)].obs;
      // No standard error (no variance, or a covariance that is not
      // positive): no t-value.
      const double se = var > 0.0 ? std::sqrt(var) * sqrtsig : 0.0;
      const bool lt = se > 0.0;
      const double t = lt ? sum / se : DNOTST;
      if (lprt) {
        if (lt)
          wrtfmt(out, line, label, span, t);
        else
          wrtfmt(out, stars, label, span);
      }
      if (ludg) {
        ++nset;
        std::string keyw = "lsspan";
        if (nset < 10) keyw += '0';
        keyw += std::to_string(nset);
        wrtfmt(udg, "(a,': ',a,a,i3,a,e21.14)", keyw, label, " ", span, " ", t);
      }
    }
    if (lprt && k < c) wrtfmt(out, "()");
  }
}

}  // namespace hv
