/*
** Starting values and their admissibility: setmdl gathers the free ARMA
** coefficients into the parameter vector and checks that they describe an
** invertible (and, with the exact AR part, stationary) model; clrest and
** setmdl_reset give the estimation's large arrays and setmdl's first-call
** flag their start values (contracts in estim.h).
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/roots.h"

namespace hv {

namespace {

// The first call of setmdl in a specification's run: a root on the unit
// circle is an error then, later calls pull it inside.  Not reentrant.
bool first_call = true;

// Lines on each unit of the list (0 skipped), the error file after its
// re-run heading; a blank line before and after.
void message(const std::array<int, 3>& units, const std::array<std::string, 3>& lines) {
  for (int u : units) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    wrtfmt(u, "(a)", "");
    for (const std::string& l : lines) wrtfmt(u, "(a)", l);
    wrtfmt(u, "(a)", "");
  }
}

}  // namespace

void clrest() {
  // Only the written ranges: clearing 6 MB that nothing wrote would only
  // cost the time and the pages.  An end of 0 says nothing was written,
  // and the array's first page is left alone too (a run without a model
  // never touches it).
  if (jacend > 0) std::fill_n(jacmat.begin(), jacend + 1, 0.0);
  if (arwend > 0) std::fill_n(arwmat.begin(), arwend + 1, 0.0);
  if (nlwend > 0) std::fill_n(nlwrk.begin(), nlwend + 1, 0.0);
  jacend = 0;
  arwend = 0;
  nlwend = 0;
}

void setmdl_reset() { first_call = true; }

/*
** setmdl: the MA factors are tested before the AR ones.  A later call
** shrinks a free MA factor with roots at most 1.06 in modulus to
** theta(0.9B), so that the search starts inside the invertible region.
*/
void setmdl(double* x, bool& lfail) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  std::array<int, PLAG + 1> xpos{};  // position in x of each free slot
  m.nestpa = 0;
  for (int s = 1; s <= nslot; ++s) {
    if (m.armfix[static_cast<std::size_t>(s)]) continue;
    x[++m.nestpa] = r.armcof[static_cast<std::size_t>(s)];
    xpos[static_cast<std::size_t>(s)] = m.nestpa;
  }
  const bool quietfail = lfail;
  bool error = false;
  std::array<double, PORDER + 1> w{}, re{}, im{}, modul{}, freq{};
  auto table = [&](const std::string& lbl, int n) {
    if (!quietfail) roottb(iounit.outunt, lbl, n, re.data(), im.data(), modul.data(), freq.data());
  };
  const int scr = quietfail ? 0 : filpool.scrunt;
  const int out = quietfail ? 0 : iounit.outunt;
  // MA factors, then AR factors.
  for (int pass = 0; pass < 2; ++pass) {
    const int f1 = pass == 0 ? m.kptr[2] : m.kptr[1];
    const int f2 = pass == 0 ? m.kptr[3] - 1 : m.kptr[2] - 1;
    for (int f = f1; f <= f2; ++f) {
      int n = 0;
      bool allout = true;
      fctply(f, w.data(), n);
      roots(w.data(), n, allout, re.data(), im.data(), modul.data(), freq.data());
      if (runctl.errflg) return;
      const std::string lbl = fctlab(f);
      const int s1 = m.fptr[static_cast<std::size_t>(f - 1)];
      const int s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
      bool inside = false, oncirc = false, near = false;
      for (int k = 1; k <= n; ++k) {
        const double md = modul[static_cast<std::size_t>(k)];
        inside = inside || md < 1.0;
        oncirc = oncirc || fpeq(md, 1.0);
        near = near || md <= 1.06;
      }
      if (pass == 0) {
        bool anyfree = false;
        for (int s = s1; s <= s2; ++s) anyfree = anyfree || !m.armfix[static_cast<std::size_t>(s)];
        bool bad = false;
        if (inside) {
          message({scr, iounit.errunt, 0},
                  {" ERROR: " + lbl + " polynomial with initial parameters is noninvertible",
                   "        with root(s) inside the unit circle. RESPECIFY model with",
                   "        different initial parameters."});
          bad = true;
        }
        if (anyfree && first_call && oncirc) {
          message({scr, out, iounit.errunt},
                  {" ERROR: " + lbl + " polynomial with initial parameters is noninvertible",
                   "        with root(s) on the unit circle. RESPECIFY model with",
                   "        different initial parameters."});
          bad = true;
        } else if (anyfree && !first_call && near) {
          for (int s = s1; s <= s2; ++s) {
            const auto us = static_cast<std::size_t>(s);
            if (m.armfix[us]) continue;
            r.armcof[us] *= std::pow(0.9, m.armlag[us]);
            x[xpos[us]] = r.armcof[us];
          }
        }
        if (bad) {
          error = true;
          table(lbl, n);
        }
      } else if (inside || oncirc) {
        if (!m.exarus) {
          message({quietfail ? 0 : wrnunt(), out, iounit.errunt},
                  {" WARNING: " + lbl + " polynomial with initial parameters is nonstationary",
                   "          with root(s) on or inside the unit circle.  RESPECIFY the model",
                   "          with different initial parameters."});
        } else {
          message({scr, out, iounit.errunt},
                  {" ERROR: " + lbl + " polynomial with initial parameters is nonstationary",
                   "          with root(s) on or inside the unit circle.  RESPECIFY the",
                   "          model with different initial parameters."});
          error = true;
        }
        table(lbl, n);
      }
    }
  }
  first_call = false;
  if (!error) return;
  if (quietfail)
    lfail = false;
  else
    abend();
}

}  // namespace hv
