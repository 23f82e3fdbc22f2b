/*
** Default outlier critical values and the header of an outlier search
** (contracts in automdl/amdsvc.h, where the regARIMA driver and the
** input validation find them).
**
** cvspan is the extreme-value approximation of the largest of n absolute
** normal statistics; dfltcv interpolates between the exact value for two
** observations and cvspan at 100 and 200 observations, so that it equals
** cvspan there for every level.  Neither routine ends the run: -999 after
** the message is the caller's signal.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/caption.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "automdl/amdsvc.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr double LN4PI = 2.53102424696929;  // ln(4 pi)

// One message block on the screen and in the error file, a blank line
// before it.
void message(std::initializer_list<std::string_view> lines) {
  bool first = true;
  for (std::string_view l : lines) {
    writln(l, filpool.scrunt, iounit.errunt, first);
    first = false;
  }
}

double hcv(double n) { return std::sqrt(2.0 * std::log(n)); }
double gcv(double n) { return (std::log(std::log(n)) + LN4PI) / (2.0 * hcv(n)); }

}  // namespace

double cvspan(int n, double alpha) {
  if (n <= 1) {
    message({"ERROR: Default outlier critical value cannot be derived for an outlier",
             "       span of one observation.  Either use the critical argument to",
             "       set the outlier critical value, or change thesetting of the",
             "       defaultcritical argument."});
    return DNOTST;
  }
  const double a = hcv(n);
  const double b = a - gcv(n);
  return b - std::log(-0.5 * std::log(2.0 - std::sqrt(1.0 + alpha))) / a;
}

double dfltcv(int n, double alpha) {
  const auto internal = [] {
    message({"ERROR: Default outlier critical value cannot be derived due to an",
             "       internal error.  Use the critical argument to set the outlier",
             "       critical value."});
    return DNOTST;
  };
  int ifault = 0;
  if (n <= 1) {
    const double z = invnrm(1.0 - 0.5 * alpha, ifault);
    return ifault != 0 ? internal() : z;
  }
  // The anchors: the exact value for the larger of two absolute normal
  // variates, and cvspan at 100 and 200 observations.
  std::array<double, 4> y{};
  y[1] = invnrm((1.0 + std::sqrt(1.0 - alpha)) / 2.0, ifault);
  if (ifault != 0) return internal();
  y[2] = cvspan(100, alpha);
  y[3] = cvspan(200, alpha);
  constexpr std::array<double, 4> anchor{0.0, 2.0, 100.0, 200.0};
  std::array<double, 3 * 3 + 1> a{};  // by columns, leading dimension 3
  for (int i = 1; i <= 3; ++i) {
    const double ni = anchor[static_cast<std::size_t>(i)];
    a[static_cast<std::size_t>(i)] = 1.0;
    a[static_cast<std::size_t>(i + 3)] = gcv(ni);
    a[static_cast<std::size_t>(i + 6)] = hcv(ni);
  }
  std::array<double, 4> beta{};
  int ierr = 0;
  gausel(3, a.data(), y.data(), 3, beta.data(), ierr);
  if (ierr == 2) {
    message({"ERROR: Default outlier critical value cannot be derived due to an",
             "       estimation error.  Use the critical argumentto set the outlier",
             "       critical value."});
    return DNOTST;
  }
  return beta[1] + beta[2] * gcv(n) + beta[3] * hcv(n);
}

void prothd(const Date& begotl, const Date& endotl, bool& lao, bool& lls, bool& ltc, bool addone,
            const double* crit) {
  const Rgmdsc& m = rgmdsc;
  int n0 = 0;
  dtdiff(begotl, m.mspbeg, m.sp, n0);
  if (n0 < 0) n0 = 0;
  Date start{};
  addate(m.mspbeg, m.sp, n0, start);
  int toend = 0;
  dtdiff(endotl, start, m.sp, toend);
  const int nobs = std::min(m.nspobs - n0, toend + 1);
  prtshd("OUTLIER DETECTION", start, m.sp, nobs, true);
  if (runctl.errflg) return;
  if (nobs < 2) lls = false;
  if (nobs < 1) lao = lls = ltc = false;
  static constexpr std::array<const char*, 8> kinds{
      "", "AO only", "LS only", "AO and LS", "TC only", "AO and TC", "LS and TC", "All types"};
  const int out = iounit.outunt;
  const int set = (lao ? 1 : 0) + (lls ? 2 : 0) + (ltc ? 4 : 0);
  // No type left (a span without observations): no types line.
  if (set > 0) wrtfmt(out, "('  Types           ',a)", kinds[static_cast<std::size_t>(set)]);
  wrtfmt(out, "('  Method            ',a)", addone ? "add one" : "add all");
  const bool on[4] = {false, lao, lls, ltc};
  const char* code[4] = {"", "AO", "LS", "TC"};
  for (int k = 1; k <= 3; ++k)
    if (on[k]) wrtfmt(out, "('  Critical |t| for ',a,' outliers   ',f12.2)", code[k], crit[k]);
}

}  // namespace hv
