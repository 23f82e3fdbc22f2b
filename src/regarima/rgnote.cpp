/*
** Change-of-regime marks and notes, and the variance of a derived
** coefficient, shared by the regression reports (see rgnote.h).
*/
#include "regarima/rgnote.h"

#include <cassert>
#include <cstddef>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"

namespace hv {

namespace {

// The effect words of the regime notes, by kind.
constexpr std::array<std::string_view, 10> EFFWRD = {
    "",           "seasonal",         "trigonometric seasonal", "trading day",
    "length-of-month", "length-of-quarter", "leap year", "stock trading day",
    "stock length-of-month", "regression"};

inline bool has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

}  // namespace

// The two runs of eight codes, 19 to 26 and 30 to 37, and the four single ones are what rgmmrk can
// map to an effect word; a code added here needs a kind there too.
bool rgmreg(int t) {
  return (t >= 19 && t <= 26) || (t >= 30 && t <= 37) || t == 42 || t == 43 || t == 47 || t == 48;
}

// Besides returning the mark to print beside the title, this records in kinds, by mark, which
// effect was seen, for prtrgn to explain afterwards. The caller keeps one array over a report's
// titles, zeroed at the start.
std::string_view rgmmrk(std::string_view title, int ty, std::array<int, 4>& kinds) {
  assert(rgmreg(ty));
  int mk = 0;
  std::string_view pfx = "  &";
  if (has(title, "change for after")) {
    mk = 3;
    pfx = " @@";
  } else if (has(title, "change for before")) {
    mk = 1;
    pfx = " &&";
  } else if (has(title, "starting")) {
    mk = 2;
    pfx = "  @";
  }
  // Both runs map to kinds 1 to 8 in the same order, so codes 22 and 33 both give 4,
  // length-of-month; the four single codes count as trading day.
  const int kind = ty <= 26 ? ty - 18 : ty <= 37 ? ty - 29 : 3;
  int& km = kinds[static_cast<std::size_t>(mk)];
  // A second, different kind under the same mark turns the entry into 9, the general word
  // "regression". No code maps to 9, so the entry then stays there.
  if (km == 0)
    km = kind;
  else if (km != kind)
    km = 9;
  return pfx;
}

bool prtrgn(int unit, const std::array<int, 4>& kinds, bool lsep) {
  bool notes = false;
  for (int mk = 0; mk <= 3; ++mk) {
    const int kd = kinds[static_cast<std::size_t>(mk)];
    if (kd == 0) continue;
    // With lsep a blank line precedes each note, otherwise just the first one.
    if (lsep || !notes) wrtfmt(unit, "()");
    notes = true;
    const std::string_view wd = EFFWRD[static_cast<std::size_t>(kd)];
    switch (mk) {
      case 0:
        wrtfmt(unit, "('  &The I values estimate the ',a,' coefficients',/,'   for the span of data before the change date.')", wd);
        break;
      case 1:
        wrtfmt(unit, "(' &&The I values estimate how much the early ',a,/,'   coefficients differ from those estimated for the span',' of data',/,'   starting at the change date.')", wd);
        break;
      case 2:
        wrtfmt(unit, "('  @The II values estimate the ',a,' coefficients',/,'   for the span of data starting at the change date.')", wd);
        break;
      default:
        wrtfmt(unit, "(' @@The II values estimate how much the early ',a,/,'   coefficients differ from those estimated for the span',' of data',/,'   before the change date.')", wd);
    }
  }
  return notes;
}

// The variance of a sum of coefficients, and equally of its negative, is the sum of their
// covariances over all ordered pairs, so each off-diagonal element enters twice. NOTSET entries
// add nothing; anyest tells a group without estimates from a zero variance.
double grpvar(const double* cov, const int* idx, int c0, int c1, bool& anyest) {
  // Upper triangle packed by columns, valid for i <= j: (2,3) is element 5.
  auto pk = [](int i, int j) { return static_cast<std::size_t>(i + j * (j - 1) / 2); };
  double v = 0.0;
  anyest = false;
  for (int a = c0; a <= c1; ++a) {
    const int ka = idx[a];
    if (ka == NOTSET) continue;
    anyest = true;
    for (int b = c0; b <= c1; ++b) {
      const int kb = idx[b];
      if (kb == NOTSET) continue;
      v += ka <= kb ? cov[pk(ka, kb)] : cov[pk(kb, ka)];
    }
  }
  return v;
}

void drvadd(Drvsto& d, std::string_view key, double e, double se, double t, bool fixed) {
  inselt(key, d.n + 1, PDRV, d.keys, d.ptrs.data(), d.n);
  if (runctl.errflg) return;
  // The count is read after the insertion, so the values land in the new key's slot.
  const auto k = static_cast<std::size_t>(d.n);
  d.e[k] = e;
  d.se[k] = se;
  d.t[k] = t;
  d.fixed[k] = fixed;
}

bool drvkey(int unit, std::string_view cntkey, const Drvsto& d) {
  if (d.n <= 0) return true;
  wrtfmt(unit, "(a,i3)", cntkey, d.n);
  std::string key(PGRPTL + 16, ' ');
  for (int k = 1; k <= d.n; ++k) {
    int klen = 0;
    strlel(d.keys, d.ptrs.data(), d.n, k, key, klen);
    if (runctl.errflg) return false;
    const auto uk = static_cast<std::size_t>(k);
    // Both endings are seven characters wide, keeping records aligned.
    wrtfmt(unit, "(sp,a,3(a,e22.15),a,a)", std::string_view(key.data(), static_cast<std::size_t>(klen)),
           ": ", d.e[uk], " ", d.se[uk], " ", d.t[uk], " ", d.fixed[uk] ? "(fixed)" : "       ");
  }
  return true;
}

void rgrule(int unit, int w) {
  // The format repeats its item 120 times, hence the upper bound.
  assert(w >= 0 && w <= 120);
  wrtfmt(unit, "(' ',120(a))", TxtArr{DASHES.data(), w, 1});
}

}  // namespace hv
