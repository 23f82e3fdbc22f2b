/*
** The canonical component models: mafact, prtcmdl, cmpmdl (cmpmdl.h).
**
** Invariant: no component model is formed from a numerator longer than
** its store (asserted); a callee's abort flag ends each routine at once.
*/
#include "vorne/cmpmdl.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

constexpr double TWOPI = 6.28318530717958;

const char* const UNRELIABLE = "THE SPECIFICATION OF SOME OF THE MODELS MAY BE UNRELIABLE";

using Ser = std::array<double, PVCMA + 2>;

void setflg(std::string& f, const char* t) {
  f = t;
  f.resize(80, ' ');
}

// The cosine series of p q (full forms), into out.
void cgfprd(const double* p, int np, const double* q, int nq, double* out, int& nout) {
  Ser pq{};
  int npq = 0;
  if (nq <= 0) {
    std::copy(p, p + np, pq.begin());
    npq = np;
  } else {
    polmul(p, np, q, nq, pq.data(), npq);
  }
  assert(npq <= PVCMA);
  acgfml(pq.data(), npq, pq.data(), npq, out, nout);
}

// Factorise the cosine series a (n terms) into ma, var; the total squared
// error to the host under code; with printing a poor factorisation marks
// the summary and the status.
void factor(const double* a, int n, double* ma, int& nma, double& var, int noprt, const char* title, int code,
            std::string& cmpflg) {
  double tse = 0.0;
  const std::string t = title;
  spcfac(a, n, ma, nma, var, 0, noprt, t, static_cast<int>(t.size()), tse);
  if (runctl.errflg) return;
  putres(&tse, 1, 1, 1, 0, code);
  if (noprt != 1 && tse > 0.01) {
    vssum.spcfac = 'E';
    setflg(cmpflg, UNRELIABLE);
  }
}

// The canonical numerators (cosine series) of the components: each
// component's term less its spectrum minimum times its denominator, the
// term first given the denominator's length (the transitory with the
// quotient: the longer of the two).  An absent component keeps length 0.
struct Canum {
  Ser t{}, s{}, c{};
  int nt = 0, ns = 0, nc = 0;
};

void canums(const Cmpden& den, const Hrmres& r, Canum& cn) {
  const Decwrk& w = decwrk;
  cn = Canum{};
  if (den.nt > 1) {
    cn.nt = w.nt;
    for (int k = 0; k < cn.nt; ++k)
      cn.t[static_cast<std::size_t>(k)] = (k < w.nut ? w.ut[k] : 0.0) - r.mint * w.t[k];
  }
  if (den.ns > 1) {
    cn.ns = w.ns;
    for (int k = 0; k < cn.ns; ++k)
      cn.s[static_cast<std::size_t>(k)] = (k < w.nv ? w.v[k] : 0.0) - r.mins * w.s[k];
  }
  if (den.nc > 1 || r.trsw == 1) {
    cn.nc = r.trsw == 1 ? std::max(w.nuc, w.nc) : w.nc;
    for (int k = 0; k < cn.nc; ++k)
      cn.c[static_cast<std::size_t>(k)] = (k < w.nuc ? w.uc[k] : 0.0) - r.minc * (k < w.nc ? w.c[k] : 0.0);
  }
}

void prpoly(int u, const char* cap, const double* c, int n) {
  wrtfmt(u, "(a)", cap);
  wrtfmt(u, "(12f11.5)", arr(c, n));
}

// The SA series' model of mafact (its step 5).
void sapart(const Cmpden& den, int trsw, double vu, int tdstoc, bool hasc, int noprt, std::string& cmpflg,
            Cmpmod& m) {
  if (den.nsa <= 1 && trsw == 0) return;
  if (den.ns <= 1) {
    std::copy(den.th, den.th + den.nth, m.thsa.begin());
    m.nthsa = den.nth;
    m.varsa = 1.0;
    return;
  }
  Ser g{}, h{};
  int ng = 0, nh = 0;
  if (tdstoc == 1) {
    acgfml(den.t, den.nt, den.t, den.nt, g.data(), ng);
  } else {
    acgfml(den.sa, den.nsa, den.sa, den.nsa, g.data(), ng);
  }
  lincmb(g.data(), ng, vu, g.data(), 0, 0.0, g.data(), ng);
  if (den.nt > 1) {
    cgfprd(m.tht.data(), m.ntht, tdstoc == 1 ? nullptr : den.c, tdstoc == 1 ? 0 : den.nc, h.data(), nh);
    lincmb(g.data(), ng, 1.0, h.data(), nh, m.vart, g.data(), ng);
  }
  if (hasc && tdstoc != 1) {
    cgfprd(m.thc.data(), m.nthc, den.t, den.nt, h.data(), nh);
    lincmb(g.data(), ng, 1.0, h.data(), nh, m.varc, g.data(), ng);
  }
  assert(ng <= PVFAC);
  factor(g.data(), ng, m.thsa.data(), m.nthsa, m.varsa, noprt, "MA ROOTS OF SEASONALLY ADJUSTED SERIES", 1903,
         cmpflg);
}

}  // namespace

void mafact(int noprt, std::string& cmpflg, const Cmpden& den, const double* numt, int nnt,
            const double* nums, int nns, const double* numc, int nnc, int trsw, double vu, int tdstoc,
            Cmpmod& m) {
  const int u = vrnstr.prtunt;
  if (noprt != 1) {
    wrtfmt(u, "(///,a)", "FACTORIZATION OF THE MA POLYN FOR THE COMPONENTS");
    wrtfmt(u, "(a)", std::string(49, '-'));
  }
  if (den.nt > 1) {
    factor(numt, nnt, m.tht.data(), m.ntht, m.vart, noprt, "MA ROOTS OF TREND-CYCLE", 1900, cmpflg);
    if (runctl.errflg) return;
  }
  if (den.ns > 1) {
    factor(nums, nns, m.ths.data(), m.nths, m.vars, noprt, "MA ROOTS OF SEASONAL", 1901, cmpflg);
    if (runctl.errflg) return;
  }
  const bool hasc = den.nc > 1 || trsw == 1;
  if (hasc) {
    factor(numc, nnc, m.thc.data(), m.nthc, m.varc, noprt,
           tdstoc == 1 ? "MA ROOTS OF TD-STOCHASTIC" : "MA ROOTS OF TRANSITORY", 1902, cmpflg);
    if (runctl.errflg) return;
  }
  // The SA series.
  m.varsa = 0.0;
  sapart(den, trsw, vu, tdstoc, hasc, noprt, cmpflg, m);
  if (runctl.errflg) return;
  // 6. A transitory variance that small: the component can be ignored.
  if (noprt != 1 && hasc && m.varc < 1e-10) prtrsm(u);
}

void prtcmdl(int out, const std::string& cmpflg, const Cmpden& den, const Cmpmod& m, double vu, int trsw,
             const std::string& trname, bool& diagsw, bool tohost) {
  const int u = vrnstr.prtunt;
  auto units = [&] { wrtfmt(u, "(/,a)", "  (*)   IN UNITS OF VAR(A)"); };
  auto pass = [&](const double* ma, int nma, const double* ar, int nar, double var, int c) {
    if (!tohost) return;
    putres(ma, 1, nma, 1, 0, c);
    putres(ar, 1, nar, 1, 0, c + 1);
    putres(&var, 1, 1, 1, 0, c + 2);
  };
  // A variance outside 0..1 stops the series.
  auto test = [&](double var, const char* name) {
    if (var <= 1.0 && var >= 0.0) return false;
    const int e = iounit.errunt;
    for (int unit : {u, e}) {
      wrtfmt(unit, "()");
      wrtfmt(unit, "(a)", std::string("  The innovation variance of the ") + name + " is " +
                              (var > 1.0 ? "greater than one" : "less than zero") + ",");
      wrtfmt(unit, "(a)", "  an indication that the model is not suitable for signal extraction.");
      wrtfmt(unit, "(a)", "  Examine the arima model used for this decomposition for possible unit roots,");
      wrtfmt(unit, "(a)", "  and try another model.");
    }
    runctl.errflg = true;
    if (runctl.dglvl >= 1 && diagsw && runctl.udgopn) {
      wrtfmt(iounit.udgunt, "(a)", "vorneadj: no");
      diagsw = false;
    }
    return true;
  };
  // The whole report is silent at out 2; the models still reach the host
  // and their variances are still tested.
  const bool pr = out < 2;
  if (out == 0) {
    wrtfmt(u, "()");
    const std::string f = cmpflg.substr(0, static_cast<std::size_t>(std::max(lentrm(cmpflg), 1)));
    if (cmpflg.size() < 8 || cmpflg[7] == ' ') {
      wrtfmt(u, "(a,2x,a)", "      DERIVATION OF THE COMPONENT MODELS :", f);
    } else {
      wrtfmt(u, "(a)", "      DERIVATION OF THE COMPONENT MODELS :");
      wrtfmt(u, "(10x,a)", "\"" + f + "\"");
    }
    wrtfmt(u, "(//,a)", "");
    wrtfmt(u, "(a,a)", " " + std::string(20, ' '), "MODELS FOR THE COMPONENTS");
    wrtfmt(u, "(21x,a)", std::string(25, '-'));
    wrtfmt(u, "(//)");
    if (den.nt > 1) {
      wrtfmt(u, "(//)");
      prpoly(u, " TREND-CYCLE NUMERATOR (MOVING AVERAGE POL.)", m.tht.data(), m.ntht);
      prpoly(u, " TREND-CYCLE DENOMINATOR (AUTOREGRESSIVE POL.)", den.t, den.nt);
      wrtfmt(u, "(a,/,f12.6)", " INNOV. VAR. (*)", m.vart);
      units();
    }
  }
  // The trend-cycle's model reaches the host, and its variance is tested,
  // at every output level, as the other components' are: the saved
  // component models must not lose it below the full report.
  if (den.nt > 1) {
    pass(m.tht.data(), m.ntht, den.t, den.nt, m.vart, 2001);
    if (test(m.vart, "trend")) return;
  }
  // A component's block: numerator, denominator, variance and the units.
  auto block = [&](const std::string& name, const double* ma, int nma, const double* ar, int nar, double var) {
    if (!pr) return;
    wrtfmt(u, "(//)");
    prpoly(u, (" " + name + " NUMERATOR (MOVING AVERAGE POL.)").c_str(), ma, nma);
    prpoly(u, (" " + name + " DENOMINATOR (AUTOREGRESSIVE POL.)").c_str(), ar, nar);
    wrtfmt(u, "(a,/,f12.6)", " INNOV. VAR. (*)", var);
    units();
  };
  if (den.ns > 1) {
    block("SEAS.", m.ths.data(), m.nths, den.s, den.ns, m.vars);
    pass(m.ths.data(), m.nths, den.s, den.ns, m.vars, 2004);
    if (test(m.vars, "seasonal")) return;
  }
  if (den.nc > 1 || trsw == 1) {
    block(trname, m.thc.data(), m.nthc, den.c, den.nc, m.varc);
    pass(m.thc.data(), m.nthc, den.c, den.nc, m.varc, 2007);
    if (test(m.varc, "transitory")) return;
  }
  if (pr) {
    wrtfmt(u, "(//,a)", " IRREGULAR");
    wrtfmt(u, "(a,f12.5)", " VAR. (*) ", vu);
  }
  if (tohost) putres(&vu, 1, 1, 1, 0, 2010);
  if (pr) {
    wrtfmt(u, "(//,a)", " SEASONALLY ADJUSTED NUMERATOR (MOVING AVERAGE POL.)");
    wrtfmt(u, "(12f11.5)", arr(m.thsa.data(), m.nthsa));
    wrtfmt(u, "(/,a)", " SEASONALLY ADJUSTED DENOMINATOR (AUTOREGRESSIVE POL.)");
    wrtfmt(u, "(12f11.5)", arr(den.sa, den.nsa));
    wrtfmt(u, "(a,/,f12.6)", " INNOV. VAR. (*)", m.varsa);
    units();
  }
  pass(m.thsa.data(), m.nthsa, den.sa, den.nsa, m.varsa, 2011);
  test(m.varsa, "seasonal adjustment");
}

int cmpmdl(int& noadmiss, int out, const Cmpden& den, const Hrmres& r, int tdstoc, bool prt,
           const std::string& trname, std::string& cmpflg, bool& diagsw, Cmpmod& m) {
  const Decwrk& w = decwrk;
  m = Cmpmod{};
  m.tht[0] = m.ths[0] = m.thc[0] = m.thsa[0] = m.thta[0] = m.thca[0] = 1.0;
  const int u = vrnstr.prtunt;
  Canum cn;
  // The estimator numerator: the canonical numerator times the harmonic
  // functions of the other two denominators, coefficients after the first
  // halved.
  auto estnum = [](const double* num, int n, const double* a, int na, const double* b, int nb,
                   std::array<double, PVENU>& out) {
    Ser p{}, q{};
    int np = 0, nq = 0;
    symmul(num, n, a, na, p.data(), np);
    symmul(p.data(), np, b, nb, q.data(), nq);
    for (int k = 0; k < std::min(nq, PVENU); ++k) out[static_cast<std::size_t>(k)] = k == 0 ? q[0] : q[k] / 2.0;
  };
  canums(den, r, cn);
  if (den.nt > 1) {
    mdlsps(cn.t.data(), cn.nt, w.t.data(), w.nt, 1.0, m.spt.data());
    estnum(cn.t.data(), cn.nt, w.c.data(), w.nc, w.s.data(), w.ns, m.ent);
  }
  if (den.ns > 1) {
    mdlsps(cn.s.data(), cn.ns, w.s.data(), w.ns, 1.0, m.sps.data());
    estnum(cn.s.data(), cn.ns, w.c.data(), w.nc, w.t.data(), w.nt, m.ens);
  }
  const bool hasc = den.nc > 1 || r.trsw == 1;
  if (hasc) {
    mdlsps(cn.c.data(), cn.nc, w.c.data(), w.nc, 1.0, m.spc.data());
    estnum(cn.c.data(), cn.nc, w.s.data(), w.ns, w.t.data(), w.nt, m.enc);
  }
  // 5. Factorisation.
  mafact(out != 0 ? 1 : 0, cmpflg, den, cn.t.data(), cn.nt, cn.s.data(), cn.ns, cn.c.data(), cn.nc, r.trsw, r.vu,
         tdstoc, m);
  if (runctl.errflg) return 0;
  // 6. A negative transitory variance.
  if (hasc && m.varc < 0.0) {
    const int e = iounit.errunt;
    if (noadmiss == 1 || noadmiss == 2) {
      noadmiss = 3;
      if (out == 0)
        for (int unit : {u, e}) {
          wrtfmt(unit, "(////,4x,a)", " DECOMPOSITION INVALID");
          wrtfmt(unit, "()");
          wrtfmt(unit, "(10x,a)", std::string(29, '*'));
          wrtfmt(unit, "(12x,a)", "THE MODEL IS APPROXIMATED");
          wrtfmt(unit, "(10x,a)", std::string(29, '*'));
          wrtfmt(unit, "()");
        }
      return 0;
    }
    if (out == 0)
      for (int unit : {u, e}) {
        wrtfmt(unit, "(////,a)", "  WARNING: DECOMPOSITION INVALID, IRREGULAR SPECTRUM NEGATIVE.");
        wrtfmt(unit, "(a)", "           TRY ANOTHER MODEL OR, FOR AN APPROXIMATION, SET NOADMISS=YES.");
      }
    return 1;
  }
  // 7. The SA series on the grid, when its model comes from the components.
  if ((den.nsa > 1 || r.trsw == 1) && den.ns > 1) {
    mdlspg(m.thsa.data(), m.nthsa, den.sa, den.nsa, m.spsa.data());
    for (int i = 1; i <= PVGRD; ++i) m.spsa[static_cast<std::size_t>(i)] *= m.varsa / TWOPI;
  }
  // 8, 9. The trend-adjusted and the transitory-adjusted series.
  auto adjusted = [&](bool empty, bool own, double v1, const Cpoly& th1, int nth1,
                      const double* e1, int ne1, double v2, const Cpoly& th2, int nth2, const double* e2, int ne2,
                      const double* dd, int ndd, const char* title, Cpoly& ma, int& nma, double& var) {
    var = 0.0;
    nma = 1;
    ma[0] = 1.0;
    if (empty) return;
    if (own) {
      std::copy(den.th, den.th + den.nth, ma.begin());
      nma = den.nth;
      var = 1.0;
      return;
    }
    Ser g{}, h{};
    int ng = 0, nh = 0;
    acgfml(dd, ndd, dd, ndd, g.data(), ng);
    lincmb(g.data(), ng, r.vu, g.data(), 0, 0.0, g.data(), ng);
    if (v1 != 0.0) {
      cgfprd(th1.data(), nth1, e1, ne1, h.data(), nh);
      lincmb(g.data(), ng, 1.0, h.data(), nh, v1, g.data(), ng);
    }
    if (v2 != 0.0) {
      cgfprd(th2.data(), nth2, e2, ne2, h.data(), nh);
      lincmb(g.data(), ng, 1.0, h.data(), nh, v2, g.data(), ng);
    }
    assert(ng <= PVFAC);
    double tse = 0.0;
    const std::string t = title;
    spcfac(g.data(), ng, ma.data(), nma, var, 0, out == 1 ? 0 : 1, t, static_cast<int>(t.size()), tse);
    if (runctl.errflg) return;
    // Code 1903 is the SA series' error (sapart): the host keeps one
    // value, and the diagnostics key it reads names the SA series.
    if (tse > 0.01) {
      vssum.spcfac = 'E';
      setflg(cmpflg, UNRELIABLE);
    }
  };
  Ser sc{}, ts{};
  int nsc = 0, nts = 0;
  polmul(den.s, den.ns, den.c, den.nc, sc.data(), nsc);
  polmul(den.t, den.nt, den.s, den.ns, ts.data(), nts);
  adjusted(nsc <= 1 && r.trsw == 0, den.nt <= 1, m.vars, m.ths, m.nths, den.c, den.nc, hasc ? m.varc : 0.0,
           m.thc, m.nthc, den.s, den.ns, sc.data(), nsc, "MA ROOTS OF TREND ADJUSTED SERIES", m.thta, m.nthta, m.varta);
  if (runctl.errflg) return 0;
  adjusted(nts <= 1 && r.trsw == 0, !hasc, den.nt > 1 ? m.vart : 0.0, m.tht, m.ntht, den.s, den.ns,
           m.vars, m.ths, m.nths, den.t, den.nt, ts.data(), nts, "MA ROOTS OF CYCLE ADJUSTED SERIES", m.thca,
           m.nthca, m.varca);
  if (runctl.errflg) return 0;
  // 11. The report.
  if (prt) prtcmdl(out, cmpflg, den, m, r.vu, r.trsw, trname, diagsw);
  return 0;
}

void cmpmdi(int out, const Cmpden& den, const Hrmres& r, int tdstoc, bool prt, const std::string& trname,
            std::string& cmpflg, bool& diagsw, Cmpmod& m) {
  m = Cmpmod{};
  m.tht[0] = m.ths[0] = m.thc[0] = m.thsa[0] = m.thta[0] = m.thca[0] = 1.0;
  Canum cn;
  canums(den, r, cn);
  mafact(out != 0 ? 1 : 0, cmpflg, den, cn.t.data(), cn.nt, cn.s.data(), cn.ns, cn.c.data(), cn.nc, r.trsw, r.vu,
         tdstoc, m);
  if (runctl.errflg) return;
  setflg(cmpflg, "NO ADMISSIBLE");
  if (prt) prtcmdl(out, cmpflg, den, m, r.vu, r.trsw, trname, diagsw, false);
}

}  // namespace hv
