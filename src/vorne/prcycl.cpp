/*
** prcycl and clscol: the tables of a Hodrick-Prescott split (the cycle
** and the long-term part with their revision errors) after the cycle
** report, their hand-over to the host (2501, 2502), and the columns of
** the split the final decomposition carries.
**
** In a log decomposition the split is made on logs; its level forms
** share one factor c, chosen so that the long-term part in levels sums to
** the target over the observations and forecasts: the cycle factors then
** lie around 100.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/prgrth.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// c of the level forms: sum of x over sum of exp(lt), 1 .. n.
double lvlfac(const double* x, const double* lt, int n) {
  double sx = 0.0, se = 0.0;
  for (int i = 1; i <= n; ++i) {
    sx += x[i];
    se += std::exp(lt[i]);
  }
  return sx / se;
}

// A heading: an empty line, then the text from column 3.
void head(int u, std::string_view t) {
  wrtfmt(u, "()");
  wrtfmt(u, "(2x,a)", t);
}

}  // namespace

void clscol(int lam, const double* tgt, const double* lt, const double* cy, int n, double* ltcol,
            double* cycol) {
  if (lam != 0) {
    for (int i = 1; i <= n; ++i) {
      ltcol[i] = lt[i];
      cycol[i] = cy[i];
    }
    return;
  }
  const double c = lvlfac(tgt, lt, n);
  for (int i = 1; i <= n; ++i) {
    ltcol[i] = c * std::exp(lt[i]);
    cycol[i] = 100.0 * tgt[i] / ltcol[i];
  }
}

void prcycl(const Cycin& a) {
  assert(a.sel >= 1 && a.sel <= 3);
  // 1. The title of the long-term part, without its trailing blanks.
  const std::string title = a.sel == 1 ? "LONG TERM TREND" : a.sel == 2 ? "SA series without BC"
                                                                       : "Series without BC";
  // 2. The formula texts of the cycle's and the long-term part's models.
  std::string textc = frmtxt(), textm = frmtxt();
  cmpfrm(a.hp, a.sel, a.cm, a.vtrend, a.vratio, a.vscale, textc, textm);
  if (runctl.errflg) return;
  const int n = a.nz + a.nfor;
  // 3. The level factor of a log decomposition.
  const double c = a.lam == 0 ? lvlfac(a.x, a.lt, n) : 1.0;
  // 4. Below the full report nothing is printed; the cycle and the
  // long-term part are stored all the same, for their saved tables.
  const bool prt = a.out == 0;
  // 5. The cycle report.
  if (prt) {
    Vcycl rep = a.rep;
    rep.textc = textc;
    rep.textm = textm;
    rep.hp = a.hp;
    rep.kind = a.sel;
    rpcycl(rep);
    if (runctl.errflg) return;
  }
  const int u = vrnstr.prtunt;
  auto table = [&](const std::string& h, const double* x) {
    if (!prt) return;
    head(u, h);
    prtbyr(x, a.nfor);
  };
  if (a.lam != 0) {
    // 6. Levels: the cycle is C itself; only its observations go out.
    for (int i = 1; i <= a.nz; ++i) a.cycout[i] = a.c[i];
    table("CYCLICAL COMPONENT", a.c);
    putres(a.c + 1, 1, n, 1, 0, 2501);
    table("Revision error of CYCLICAL COMPONENT", a.rc);
    table(title, a.lt);
    putres(a.lt + 1, 1, n, 1, 0, 2502);
    table("Revision error of " + title, a.rl);
    return;
  }
  // 7. Logs: the cycle factors F = 100 X / L and the level form L.
  std::array<double, PVSER + 1> w{};
  assert(n <= PVSER);
  for (int i = 1; i <= n; ++i) {
    a.cycout[i] = 100.0 * a.x[i] / (c * std::exp(a.lt[i]));
    w[static_cast<std::size_t>(i)] = a.cycout[i];
  }
  table("CYCLICAL COMPONENT", a.c);
  table("CYCLICAL FACTORS", w.data());
  putres(w.data() + 1, 1, n, 1, 0, 2501);
  table("Revision error of CYCLICAL FACTOR", a.rc);
  table(title + " COMPONENT", a.lt);
  for (int i = 1; i <= n; ++i) w[static_cast<std::size_t>(i)] = c * std::exp(a.lt[i]);
  table(title, w.data());
  putres(w.data() + 1, 1, n, 1, 0, 2502);
  table("Revision error of " + title, a.rl);
}

}  // namespace hv
