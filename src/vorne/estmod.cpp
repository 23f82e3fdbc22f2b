/*
** estmod: the estimator models of the components and their psi-weights
** (sxest.h).  Each estimator is estmdl's split of the component's
** Wiener-Kolmogorov filter times the series' psi-weights into its part in
** past innovations (the component's AR below) and its part in future
** ones (the series' MA below).
*/
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/fmtio.h"
#include "core/runrec.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnest.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

// A polynomial in the sign-reduced form estmdl takes: r(1..n-1) of the
// full form f(0..n-1), its degree returned.
using Rpoly = std::array<double, PVFCT + 1>;

int reduce(const double* f, int n, Rpoly& r) {
  r.fill(0.0);
  for (int i = 1; i < n; ++i) r[static_cast<std::size_t>(i)] = -f[i];
  return n - 1;
}

// One estimator: the component's AR a (full form, na), its MA t (nt), the
// product of the AR polynomials of the other components o1, o2 (o2 may be
// absent: length 1), its variance k.
void estone(const double* a, int na, const double* t, int nt, const double* o1, int no1,
            const double* o2, int no2, double k, Psiw& w, Estmd& e) {
  const Sxdcm& x = sxdcm;
  Rpoly ra, rth, rt, r1, r2, ro;
  const int da = reduce(a, na, ra);
  const int dth = reduce(x.th.data(), x.nth, rth);
  const int dt = reduce(t, nt, rt);
  const int d1 = reduce(o1, no1, r1);
  const int d2 = reduce(o2, no2, r2);
  ro.fill(0.0);
  arpmul(r1.data(), r2.data(), d1, d2, ro.data());
  estmdl(ra.data(), rth.data(), da, dth, rt.data(), ro.data(), dt, d1 + d2, k, w.data(), PVPSH,
         e.acf.data(), e.ma.data(), e.nma, e.vma, e.bnum.data(), e.nbnum);
}

// The estimator of a component's stationary transformation: a copy of the
// component's weights above 1e-30 in magnitude when the AR has no unit
// root (same length), else estmdl on the stationary AR.
void eststa(const double* st, int nst, int na, const double* t, int nt, const double* o1, int no1,
            const double* o2, int no2, double k, const Psiw& w, Psiw& ws) {
  if (nst == na) {
    for (int i = 1; i <= PVPSN; ++i) {
      const auto j = static_cast<std::size_t>(i);
      ws[j] = std::fabs(w[j]) > 1e-30 ? w[j] : 0.0;
    }
    return;
  }
  Estmd e;
  estone(st, nst, t, nt, o1, no1, o2, no2, k, ws, e);
}

constexpr double one = 1.0;

// A stored polynomial of presmd: c(1..n) from the full form f(0..n-1);
// length 1 (the constant) or a component not formed gives n = 0.
Vpoly stored(const double* f, int n, bool formed, std::array<double, PVFCT + 1>& buf) {
  if (!formed || n <= 1) return Vpoly{};
  for (int i = 0; i < n; ++i) buf[static_cast<std::size_t>(i + 1)] = f[i];
  return Vpoly{buf.data(), n};
}

// The estimators' models on the print unit (presmd).
void prmods(const Sxctx& c, bool trform) {
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  std::array<std::array<double, PVFCT + 1>, 8> b{};
  Vcmpmd cm;
  cm.theta = stored(x.th.data(), x.nth, true, b[0]);
  cm.trar = stored(x.tcst.data(), x.ntcst, true, b[1]);
  cm.trma = stored(m.tht.data(), m.ntht, true, b[2]);
  cm.sar = stored(x.sest.data(), x.nsest, true, b[3]);
  cm.sma = stored(m.ths.data(), m.nths, true, b[4]);
  cm.tar = stored(x.tr.data(), x.ntr, trform, b[5]);
  cm.tma = stored(m.thc.data(), m.nthc, trform, b[6]);
  cm.sama = stored(m.thsa.data(), m.nthsa, true, b[7]);
  const double var[5 + 1] = {0.0, m.vart, m.vars, m.varc, m.varsa, x.hr.vu};
  const int slot[5 + 1] = {0, WKTC, WKSE, WKTR, WKSA, WKIR};
  std::array<std::array<double, PVSYS + 2>, 5 + 1> g{};
  std::array<Vestc, 5 + 1> est{};
  for (int i = 1; i <= 5; ++i) {
    const Estmd& e = sxest.emd[static_cast<std::size_t>(slot[i])];
    auto& gi = g[static_cast<std::size_t>(i)];
    for (int j = 0; j <= e.nbnum; ++j) gi[static_cast<std::size_t>(j + 1)] = e.bnum[static_cast<std::size_t>(j)];
    Vestc& v = est[static_cast<std::size_t>(i)];
    v.k = var[i];
    v.r = e.ma.data();
    v.nr = e.nma;
    v.kr = std::sqrt(e.vma);
    v.g = gi.data();
    v.ng = e.nbnum;
  }
  if (!trform) est[3].k = 0.0;
  presmd(c.mq, c.d, c.bd, c.tdstoc, cm, est);
}

// The psi-weight table of lags -L..L.
void prpsi(int l) {
  const int u = vrnstr.prtunt;
  const Sxest& s = sxest;
  wrtfmt(u, "(//,4x,'MOVING AVERAGE REPRESENTATION OF ESTIMATORS (NONSTATIONARY)')");
  wrtfmt(u, "(//,4x,'The model for the components differs from that of its theoretical MMSE estimator.',"
            "/,4x,'The MA expressions of the estimators in terms of the observed series innovation',"
            "/,4x,'is given below.',"
            "/,4x,'(Negative lags represent future values; positive lags represent past values.',"
            "/,4x,'Lag 0 denotes the last observed period.')");
  wrtfmt(u, "(//,4x,'The last column (the sum of the Psi-Weights) should be zero',"
            "/,4x,'for negative lags, 1 for lag=0, and equal to the Box-Jenkins',"
            "/,4x,'Psi-Weights for positive lags.',/)");
  wrtfmt(u, "(4x,'PSIEP(LAG), for example, represents the effect of the overall',"
            "/,4x,'innovation at period (t-lag) on the estimator of the trend for period t.',"
            "/,4x,'Similarly for the other components.',/)");
  wrtfmt(u, "(//,3x,' LAG',6x,'PSIEP',7x,'PSIES',7x,'PSIEC',7x,'PSIEA',7x,'PSIUE',13x,'PSIX',/)");
  for (int k = -l; k <= l; ++k) {
    if (k == 0) wrtfmt(u, "()");
    wrtfmt(u, "(3x,i4,5f12.4,5x,f12.4)", k, psiat(s.psiep, k), psiat(s.psies, k), psiat(s.psiec, k),
           psiat(s.psiea, k), psiat(s.psiue, k), psiat(s.psix, k));
    if (k == 0) wrtfmt(u, "()");
  }
}

}  // namespace

void prdetc(const std::string& verdict) {
  const int u = vrnstr.prtunt;
  const Vrnpar& v = vrnpar;
  wrtfmt(u, "(//,2x,'DETERMINISTIC COMPONENT FROM regARIMA',/,2x,37('-'))");
  if (v.noutr + v.nouir + v.neast + v.npatd + v.npareg == 0) {
    wrtfmt(u, "(14X,'NONE')");
  } else {
    if (v.noutr == 1) wrtfmt(u, "(6X,a)", "LS (TREND-CYCLE)");
    if (v.nouir == 1) wrtfmt(u, "(6X,a)", "AO-TC (IRREGULAR)");
    if (v.neast == 1) wrtfmt(u, "(6X,a)", "EASTER EFFECT");
    if (v.npatd >= 1) wrtfmt(u, "(6X,a)", "TRADING DAY EFFECT");
    if (v.npareg == 1) {
      wrtfmt(u, "(6X,a)", "REGRESSION VARIABLE");
      static const char* const sep[6 + 1] = {
          nullptr, "  SEPARATE REGRESSION EFFECT", "  TREND-CYCLE REGRESSION EFFECT",
          "  SEASONAL REGRESSION EFFECT", "  IRREGULAR REGRESSION EFFECT",
          "  OTHER REGRESSION EFFECT IN SA SERIES", "  TRANSITORY REGRESSION EFFECT"};
      for (int k = 1; k <= 6; ++k)
        if (vrnreg.rgflg[static_cast<std::size_t>(k)] == 1) wrtfmt(u, "(6X,a)", sep[k]);
    }
  }
  if (verdict[9] == ' ')
    wrtfmt(u, "(6X,'DERIVATION OF THE FILTERS :',2X,A)", verdict);
  else
    wrtfmt(u, "(6X,'DERIVATION OF THE FILTERS :',/,10x,'\"',A,'\"')", verdict);
}

void estmod(Sxctx& c, Putfn put) {
  sxerst();
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  Sxest& s = sxest;
  // 1. Trend-cycle.
  if (x.ntc > 1) {
    estone(x.tc.data(), x.ntc, m.tht.data(), m.ntht, x.tr.data(), x.ntr, x.se.data(), x.nse, m.vart,
           s.psiep, s.emd[WKTC]);
    eststa(x.tcst.data(), x.ntcst, x.ntc, m.tht.data(), m.ntht, x.tr.data(), x.ntr, x.se.data(), x.nse,
           m.vart, s.psiep, s.psipst);
  }
  // 2. Seasonal.
  if (x.nse > 1) {
    estone(x.se.data(), x.nse, m.ths.data(), m.nths, x.tr.data(), x.ntr, x.tc.data(), x.ntc, m.vars,
           s.psies, s.emd[WKSE]);
    eststa(x.sest.data(), x.nsest, x.nse, m.ths.data(), m.nths, x.tr.data(), x.ntr, x.tc.data(), x.ntc,
           m.vars, s.psies, s.psisst);
  }
  // 3. Transitory (or stochastic trading day).
  const bool trform = m.varc > 1e-10 && (x.hr.trsw != 0 || x.ntr > 1);
  if (trform) {
    estone(x.tr.data(), x.ntr, m.thc.data(), m.nthc, x.tc.data(), x.ntc, x.se.data(), x.nse, m.varc,
           s.psiec, s.emd[WKTR]);
    eststa(x.trst.data(), x.ntrst, x.ntr, m.thc.data(), m.nthc, x.tc.data(), x.ntc, x.se.data(), x.nse,
           m.varc, s.psiec, s.psicst);
  }
  // 4. SA series.
  if (c.tdstoc != 0)
    estone(x.sa.data(), x.nsa, m.thsa.data(), m.nthsa, x.se.data(), x.nse, x.tr.data(), x.ntr, m.varsa,
           s.psiea, s.emd[WKSA]);
  else
    estone(x.sa.data(), x.nsa, m.thsa.data(), m.nthsa, x.se.data(), x.nse, &one, 1, m.varsa, s.psiea,
           s.emd[WKSA]);
  // 5. Irregular.
  estone(&one, 1, &one, 1, x.all.data(), x.nall, &one, 1, x.hr.vu, s.psiue, s.emd[WKIR]);
  // 6. Cleaning, and the column sum at every lag.
  psiclr(s.psiep, s.psiec, s.psiue, s.psiea, c.tdstoc);
  for (int i = 1; i <= PVPSN; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.psix[k] = s.psiep[k] + s.psies[k] + s.psiec[k] + s.psiue[k];
  }
  s.fltvrd = fltchk(s.psix, c.mq);

  if (c.out == 0) {
    prmods(c, trform);
    if (runctl.errflg) return;
    prpsi(std::max(8, 2 * c.mq));
  }
  put(s.psiep.data(), 1, PVPSN - 1, 0, PVPSN, 1501);
  put(s.psiea.data(), 1, PVPSN - 1, 0, PVPSN, 1502);
  put(s.psies.data(), 1, PVPSN - 1, 0, PVPSN, 1503);
  if (c.out == 0) prdetc(s.fltvrd);
}

}  // namespace hv
