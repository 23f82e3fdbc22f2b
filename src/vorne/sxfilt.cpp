/*
** Stage 6 of sigex: the final estimation errors of the trend-cycle,
** transitory and SA estimators (their ARMA models and autocorrelations),
** then the concurrent filters of the trend-cycle and of the SA series for
** a semi-infinite realization (weights, transfer function, phase delay),
** the phase diagrams and, with the finite-sample diagnostics, the finite
** filters.
**
** The final error of a component c whose complement n has the
** pseudo-spectrum V_b |beta|^2 / |phi_n|^2 follows th(B) e = thc(B)
** beta(B) b with Var(b) = V_c V_b: its spectrum g_c g_n / g_x.
**
** Invariant: the records and filters of sxccf are written whole (zeros
** for an absent component); only the spectral factorisation can fail,
** and its abort flag ends the stage at once.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/cmpmdl.h"
#include "vorne/gphtab.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/vrncyc.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntab.h"
#include "vorne/wkest.h"

namespace hv {

void fnlerr(const double* th, int nth, const double* thc, int nthc, double vc, const double* bt,
            int nbt, double vb, int mq, double* r) {
  std::fill(r, r + PVFER + 1, 0.0);
  std::array<double, PVMUL + PVCMA> ma{};
  int nma = 0;
  polmul(thc, nthc, bt, nbt, ma.data(), nma);
  // armacv takes the sign-reduced forms 1 - c1 B - ...
  std::array<double, PVACV + 1> phi{}, tht{};
  const int p = nth - 1, q = nma - 1;
  for (int k = 1; k <= p; ++k) phi[static_cast<std::size_t>(k)] = -th[k];
  for (int k = 1; k <= q; ++k) tht[static_cast<std::size_t>(k)] = -ma[static_cast<std::size_t>(k)];
  std::array<double, PVFER + 1> acov{}, acor{};
  double v0 = 0.0;
  armacv(phi.data(), tht.data(), p, q, mq, acov.data(), acor.data(), v0, vc * vb, mq);
  r[0] = v0;
  for (int k = 1; k <= mq; ++k) r[k] = acor[static_cast<std::size_t>(k)];
}

namespace {

// The complement's numerator: the sum of v_k |a_k(B) b_k(B)|^2 as a
// cosine series (acgfml), factorised into beta (nbt) and vb by spcfac.
// Three terms (a, b full forms with lengths; weight v).
struct Term {
  const double* a;
  int na;
  const double* b;
  int nb;
  double v;
};

void cmplnt(const std::array<Term, 3>& t, double* bt, int& nbt, double& vb) {
  std::array<double, PVFAC> acc{};
  int nacc = 0;
  for (const Term& x : t) {
    std::array<double, 2 * PVFCT> pr{};
    std::array<double, 2 * PVFCT> cg{};
    int npr = 0, ncg = 0;
    polmul(x.a, x.na, x.b, x.nb, pr.data(), npr);
    acgfml(pr.data(), npr, pr.data(), npr, cg.data(), ncg);
    // A numerator longer than the factorisation takes is not formed (no
    // model of the module reaches it).
    if (ncg > PVFAC) {
      nbt = 1;
      bt[0] = 1.0;
      vb = 0.0;
      return;
    }
    for (int k = 0; k < ncg; ++k) acc[static_cast<std::size_t>(k)] += x.v * cg[static_cast<std::size_t>(k)];
    nacc = std::max(nacc, ncg);
  }
  double err = 0.0;
  spcfac(acc.data(), nacc, bt, nbt, vb, 0, 1, "", 0, err);
}

// The weights k = 0..60 of a filter w(0..), three (lag, weight) pairs a
// line, under their heading.
void prwgts(int u, const char* what, const char* real, const double* w) {
  wrtfmt(u, "(//)");
  wrtfmt(u,
         "(2x,'WEIGHTS FOR ',a,' ESTIMATOR FILTER (',a,                         ' realization)')",
         what, real);
  wrtfmt(u, "(/,3(3X,'exp(B)',8x,'WEIGHTS',2X))");
  FmtItems<2 * 61> it;
  for (int k = 0; k <= 60; ++k) {
    it.integer(k);
    it.real(w[k]);
  }
  wrtitm(u, "(3(3X,I6,8X,F9.6))", it);
}

// The transfer function and phase delay of a concurrent filter at the
// frequency 0 (delay 0) and at every tenth point of the grid.
void prtrf(int u, const char* what, const char* h2, const char* h3, const Sxccf& s,
           const std::array<double, PVFRQ + 1>& g, const std::array<double, PVFRQ + 1>& dl) {
  wrtfmt(u, "(//,' ',a,' OF ',a,' FILTER (',a,' realization)')", "TRANSFER FUNCTION AND PHASE DELAY",
         what, "semi-infinite");
  wrtfmt(u, "(/,14x,A5,3X,A13,3X,A13)", "W", h2, h3);
  wrtfmt(u, "(13x,F6.3,3X,F13.8,3X,F13.8)", s.frq[0], g[0], 0.0);
  for (int j = 10; j <= PVFRQ; j += 10) {
    const std::size_t i = static_cast<std::size_t>(j);
    wrtfmt(u, "(13x,F6.3,3X,F13.8,3X,F13.8)", s.frq[i], g[i], dl[i]);
  }
}

// A finite filter: its weights (w(k+1) that of lag k), squared gain and
// time shift on the finite-sample grid, and the discontinuity warning.
void prfin(int u, const char* what, const char* short_, const char* h2, const char* h3,
           const Gphwgt& w, const Gphgrd& g2, const Gphgrd& ts, bool van) {
  prwgts(u, what, "finite", w.data() + 1);
  wrtfmt(u, "(//,' ',a,' OF ',a,' FILTER (',a,' realization)')", "SQUARED GAIN AND TIME SHIFT",
         short_, "finite");
  wrtfmt(u, "(/,18x,A,6X,A,5X,A)", "W", h2, h3);
  for (int j = 0; j <= PVFRQ; j += 10) {
    const std::size_t i = static_cast<std::size_t>(j);
    wrtfmt(u, "(13x,F6.3,3X,F13.8,3X,F13.8)", gphtab.freq[i], g2[i], ts[i]);
  }
  if (van)
    wrtfmt(u,
           "(/,' Warning: Time Shift may not be continuous since',              ' Gain of partial "
           "filter is near zero for some w.')");
}

// The final-error records of the three estimators.  Returns false when the
// spectral factorisation set the abort flag.
bool fnlers(const Sxctx& c, Sxccf& s) {
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  const double vi = x.hr.vu;
  const int trsw = x.hr.trsw;
  std::array<double, PVFAC + 1> bt{};
  int nbt = 1;
  double vb = 0.0;

  if (x.ntc > 1) {
    if (x.ntr == 1 && x.nse == 1 && trsw == 0) {
      bt[0] = 1.0, nbt = 1, vb = vi;
    } else {
      cmplnt({Term{m.ths.data(), m.nths, x.tr.data(), x.ntr, m.vars},
              Term{m.thc.data(), m.nthc, x.se.data(), x.nse, m.varc},
              Term{x.se.data(), x.nse, x.tr.data(), x.ntr, vi}},
             bt.data(), nbt, vb);
      if (runctl.errflg) return false;
    }
    fnlerr(x.th.data(), x.nth, m.tht.data(), m.ntht, m.vart, bt.data(), nbt, vb, c.mq, s.fetc.data());
  }
  if (m.varc > 1e-10 && (trsw >= 1 || x.ntr > 1)) {
    if (x.ntc == 1 && x.nse == 1) {
      bt[0] = 1.0, nbt = 1, vb = vi;
    } else {
      cmplnt({Term{m.ths.data(), m.nths, x.tc.data(), x.ntc, m.vars},
              Term{m.tht.data(), m.ntht, x.se.data(), x.nse, m.vart},
              Term{x.tc.data(), x.ntc, x.se.data(), x.nse, vi}},
             bt.data(), nbt, vb);
      if (runctl.errflg) return false;
    }
    fnlerr(x.th.data(), x.nth, m.thc.data(), m.nthc, m.varc, bt.data(), nbt, vb, c.mq, s.fetr.data());
  }
  // The SA series' complement is the seasonal alone.
  if (x.nsa > 1)
    fnlerr(x.th.data(), x.nth, m.thsa.data(), m.nthsa, m.varsa, m.ths.data(), m.nths, m.vars, c.mq,
           s.fesa.data());
  return true;
}

}  // namespace

void sxfilt(Sxctx& c) {
  Sxccf& s = sxccf;
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  const int u = vrnstr.prtunt;

  for (auto* r : {&s.fetc, &s.fetr, &s.fesa}) r->fill(0.0);
  if (!fnlers(c, s)) return;

  // The concurrent filters.  fltfrq's own results beside the store's.
  std::array<double, PVFRQ + 1> fpart{};
  int nfp = 0;
  std::array<double, 2 * PVFCT> phn{};
  int nphn = 0;
  // Trend-cycle: against everything that is not trend-cycle.
  polmul(x.tr.data(), x.ntr, x.se.data(), x.nse, phn.data(), nphn);
  s.cwtc.fill(0.0);
  for (auto* g : {&s.gtc, &s.phtc, &s.dltc}) g->fill(0.0);
  if (x.ntc > 1) {
    fltfrq(s.cwtc.data(), s.gtc.data(), s.phtc.data(), s.dltc.data(), s.frq.data(), fpart.data(),
           nfp, 0, x.th.data(), x.nth - 1, x.tc.data(), x.ntc - 1, m.tht.data(), m.ntht - 1, m.vart,
           phn.data(), nphn - 1);
  } else {
    // No trend-cycle: its table of zeros still stands on the frequency
    // grid, which fltfrq would have formed.
    frqgrd(s.frq.data());
  }
  if (c.out == 0) {
    prwgts(u, "ASYMMETRIC TREND CONCURRENT", "semi-infinite", s.cwtc.data());
    if (c.printphtrf == 1) prtrf(u, "ASYMMETRIC TREND", "Transfp(w)", "phaseDELAYp(w)", s, s.gtc, s.dltc);
  }
  // SA series: against the seasonal (and the stochastic trading day,
  // which the SA series leaves out).
  if (c.tdstoc != 0) {
    polmul(x.se.data(), x.nse, x.tr.data(), x.ntr, phn.data(), nphn);
  } else {
    std::copy(x.se.begin(), x.se.begin() + x.nse, phn.begin());
    nphn = x.nse;
  }
  fltfrq(s.cwsa.data(), s.gsa.data(), s.phsa.data(), s.dlsa.data(), s.frq.data(), fpart.data(), nfp,
         0, x.th.data(), x.nth - 1, x.sa.data(), x.nsa - 1, m.thsa.data(), m.nthsa - 1, m.varsa,
         phn.data(), nphn - 1);
  if (c.out < 2) prwgts(u, "ASYMMETRIC SA CONCURRENT", "semi-infinite", s.cwsa.data());
  if (c.out == 0 && c.printphtrf == 1)
    prtrf(u, "ASYMMETRIC SA", "Transfsa(w)", "phaseDELAYsa(w)", s, s.gsa, s.dlsa);

  // The finite concurrent estimators beside the semi-infinite ones, for a
  // short series.
  const int nz = vrnstr.nz;
  s.cncd = c.noserie == 0 && nz < 120;
  if (s.cncd) {
    cncgph(vrnwk.gnum[1].data(), vrnwk.gnum[2].data(), vrnwk.gnum[3].data(), nz, PVFRQ, 0, 0,
           c.tdstoc, s.fdtc.data(), s.fdsa.data());
    // The diagram reads the delay at pi for a cycle of two periods (an
    // annual series' two-year cycle): the nearest point of the grid.
    s.fdtc[PVFRQ + 1] = s.fdtc[PVFRQ];
    s.fdsa[PVFRQ + 1] = s.fdsa[PVFRQ];
  }
  if (c.out == 0) {
    // The finite delays start at frequency 0 in element 1.
    if (s.cncd)
      prphd2(u, s.dltc.data(), s.dlsa.data(), s.fdtc.data() + 1, s.fdsa.data() + 1, c.mq);
    else
      prphd1(u, s.dltc.data(), s.dlsa.data(), c.mq);
  }

  if (c.finite) {
    const Gphtab& g = gphtab;
    prfin(u, "ASYMMETRIC TREND CONCURRENT", "ASYMMETRIC TREND", "SqGainT(W)", "TimeShiftT(W)",
          g.trnwcc, g.trngcc, g.trntcc, g.trnvan);
    prfin(u, "ASYMMETRIC SA CONCURRENT", "ASYMMETRIC SA", "SqGainSA(W)", "TimeShiftSA(W)", g.sawcc,
          g.sagcc, g.satcc, g.savan);
  }
}

}  // namespace hv
