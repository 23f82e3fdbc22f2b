/*
** gtvtit, gtvser, gtvreg and gtvflg: what the module takes from the host
** for one series (see vrnhost.h).  They read the host's records and write
** only their arguments.
*/
#include <cassert>
#include <cstddef>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "vorne/vrnhost.h"

namespace hv {

// Copies the host's title, span, series, regression effects and model count into the caller's
// arguments, translating the host's array positions into the module's, which count from 1. The
// three routines with an ierr always set it to 0; a span that does not fit is caught by assertions
// alone.
void gtvtit(std::string& title, int& nobs, int& year, int& period, int& sp, int& ierr) {
  title = pgtext.pgtitle;
  title.resize(80, ' ');
  nobs = rgmdsc.nspobs;
  year = rgmdsc.mspbeg.year;
  period = rgmdsc.mspbeg.period;
  sp = rgmdsc.sp;
  ierr = 0;
}

void gtvser(double* x, int n, int& ierr) {
  ierr = 0;
  if (n <= 0) return;
  assert(n <= PLEN && "gtvser: more values than the series holds");
  cpyvec(vrnhst.vrnsrs.data(), n, 1, x);
}

void gtvreg(double* lin, double* ls, double* aotc, double* so, double* hol, double* td,
            int* flags, double* prad, double* fcst, int useprad, int nobs, int nf, bool additive,
            int& ierr) {
  ierr = 0;
  const int n = nobs + nf;
  const int p1 = extpos.fobpos;
  const auto& fac = serarr.rgfac;
  // Effect i of the module lies at p1 + i - 1 in the host's arrays: with p1 = 13, i = 1 reads slot
  // 13.
  auto eff = [&](int kind, int i) {
    return fac[static_cast<std::size_t>(kind)][static_cast<std::size_t>(p1 + i - 1)];
  };
  if (n > 0) {
    assert(n <= PVSER && p1 >= 1 && p1 + n - 1 <= PLEN && "gtvreg: span outside the arrays");
    cpyvec(vrnhst.vrnsrs.data(), n, 1, lin);
    for (int i = 1; i <= n; ++i) {
      td[i] = eff(EKTD, i);
      hol[i] = eff(EKHOL, i);
      ls[i] = eff(EKLS, i);
      // Two effects share one output, so they combine as the decomposition does, by sum or by
      // product.
      aotc[i] = additive ? eff(EKAO, i) + eff(EKTC, i) : eff(EKAO, i) * eff(EKTC, i);
      so[i] = eff(EKSO, i);
    }
  }
  // The offset nobs skips the observations, so fcst starts with the first forecast.
  if (nf > 0) cpyvec(vrnhst.vrnsrs.data() + nobs, nf, 1, fcst);
  fillin(0, NPRAD, flags);
  // The neutral effect, 0 when added and 1 when multiplied, fills whatever has no effect of its
  // own.
  const double g = additive ? 0.0 : 1.0;
  auto row = [&](int k) { return prad + static_cast<std::ptrdiff_t>(k - 1) * PVSER; };
  if (useprad != 1) {
    for (int k = 1; k <= NPRAD; ++k) filldp(g, PVSER, row(k));
    return;
  }
  int nkind = 0;
  for (int k = 1; k <= NEFKND; ++k)
    if (rgefkd.kind[static_cast<std::size_t>(k)] == 1) ++nkind;
  if (nkind <= 0) return;
  const bool usr = rgefkd.kind[EKUSR] == 1, seas = rgefkd.kind[EKSEAS] == 1,
             trn = rgefkd.kind[EKTRN] == 1;
  // The user effect takes row 1 or row 5, and its flag must use the same index as its row.
  const int usrrow = rgefkd.usrfst ? 1 : 5;
  if (usr) flags[usrrow] = 1;
  if (seas) flags[3] = 1;
  if (trn) flags[6] = 1;
  for (int k = 1; k <= NPRAD; ++k) {
    double* r = row(k);
    for (int i = 1; i <= n; ++i) {
      double v = g;
      if (usr && k == usrrow) v = eff(EKUSR, i);
      else if (seas && k == 3) v = eff(EKSEAS, i);
      else if (trn && k == 6) v = eff(EKTRN, i);
      r[i] = v;
    }
  }
}

int gtvflg() { return filpool.nspec; }

}  // namespace hv
