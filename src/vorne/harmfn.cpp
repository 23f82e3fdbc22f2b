/*
** harmfn and lincmb: the partial fractions of the model's pseudo-spectrum
** and the minima of the component spectra (harmfn.h).
**
** Invariant: a component's spectrum record is set before its minimum is
** searched, and the irregular variance is formed only from minima that
** were searched.
*/
#include "vorne/harmfn.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"

namespace hv {

// Divides the harmonic function F by H and splits the remainder into one fraction per component
// present, then takes each fraction's spectrum minimum and adds the minima to the quotient's
// constant to give vu. harmfn leaves its series in decwrk; setspc copies a numerator and
// denominator into vrndcm, setsrc sets where the search starts, and spcmni or spcmnb then
// searches, in that order. The minima must wait until UC is final, since a long F moves the whole
// quotient into it. lincmb serves that step and the residual checks.
Decwrk decwrk;

namespace {

constexpr double PI = 3.14159265358979;

using Ser = std::array<double, PVSPT>;

// The component spectrum record k := num / den.
void setspc(int k, const double* num, int nn, const double* den, int nd) {
  assert(nn <= PVSPT && nd <= PVSPT);
  Cmpsr& c = vrndcm.spc[static_cast<std::size_t>(k)];
  // Clearing the record first keeps terms of a longer earlier series from staying behind the new
  // ones.
  c = Cmpsr{};
  c.nn = nn;
  c.nd = nd;
  std::copy(num, num + nn, c.num.begin());
  std::copy(den, den + nd, c.den.begin());
}

// The search settings of a minimum of component k from the reference w0.
void setsrc(int k, double w0) {
  vrndcm.ctype = k;
  vrndcm.w0 = w0;
  vrndcm.h = 0.01;
  vrndcm.tolw = 5e-6;
}

// a - b c (cosine series), the check of a partial-fraction split.
void diff1(const double* a, int na, const double* b, int nb, const double* c, int ncc, double* out, int& no) {
  Ser p{};
  int np = 0;
  symmul(b, nb, c, ncc, p.data(), np);
  lincmb(a, na, 1.0, p.data(), np, -1.0, out, no);
}

void prser(int u, const char* cap, const double* x, int n) {
  wrtfmt(u, "(a)", cap);
  // A series of length 0 prints its caption alone.
  if (n > 0) wrtfmt(u, "(12f11.4)", arr(x, n));
}

}  // namespace

void lincmb(const double* a, int na, double ca, const double* b, int nb, double cb, double* c, int& nc) {
  const int m = std::min(na, nb), n = std::max(na, nb);
  for (int k = 0; k < n; ++k) {
    // Each index is read before it is written and no other index is touched, which is what lets c
    // overlay a or b. With na = 2 and nb = 3, c[2] is cb b[2]; equal lengths never leave this
    // first branch.
    if (k < m)
      c[k] = ca * a[k] + cb * b[k];
    else if (na > nb)
      c[k] = ca * a[k];
    else
      c[k] = cb * b[k];
  }
  nc = n;
}

void harmfn(const double* th, int nth, const double* tden, int ntd, const double* cden, int ncd,
            const double* sden, int nsd, int mq, int bd, int d, int out, int har, int allre, int third,
            Hrmres& r) {
  assert(nth >= 1 && nth <= PVSPT && ntd <= PVSPT && ncd <= PVSPT && nsd <= PVSPT);
  assert(ntd > 1 || ncd > 1 || nsd > 1);
  Decwrk& w = decwrk;
  // An absent component keeps length 0 and zero terms from this reset, and step 5 relies on that
  // when it adds the quotient to an empty UC.
  w = Decwrk{};
  const int u = vrnstr.prtunt;
  const bool prt = out == 0 && har == 1;
  // 1. UC and the quotient switch start cleared.
  r.trsw = 0;
  // The minimum of an absent component stays 0, so it adds nothing to vu.
  r.mins = r.mint = r.minc = 0.0;
  // 2. The harmonic functions.
  acgfml(th, nth, th, nth, w.f.data(), w.nf);
  acgfml(tden, ntd, tden, ntd, w.t.data(), w.nt);
  acgfml(cden, ncd, cden, ncd, w.c.data(), w.nc);
  acgfml(sden, nsd, sden, nsd, w.s.data(), w.ns);
  symmul(w.t.data(), w.nt, w.c.data(), w.nc, r.n.data(), r.nn);
  symmul(r.n.data(), r.nn, w.s.data(), w.ns, w.h.data(), w.nh);
  assert(w.nh <= PVSPT);
  if (prt) {
    wrtfmt(u, "(/,a)", " HARMONIC FUNCTIONS");
    wrtfmt(u, "(a)", " F(X)/H(X) = F(X)/(T(X)C(X)S(X))");
    prser(u, "     F(X)", w.f.data(), w.nf);
    prser(u, "     T(X)", w.t.data(), w.nt);
    prser(u, "     C(X)", w.c.data(), w.nc);
    prser(u, "     S(X)", w.s.data(), w.ns);
    prser(u, "     N(X), FORMED FROM THE PRODUCT T(S)C(X)", r.n.data(), r.nn);
    prser(u, "     H(X), FORMED FROM THE PRODUCT T(X)C(X)S(X) = N(X)S(X)", w.h.data(), w.nh);
  }
  // 3. F / H = QT + RT / H.
  Ser qt{}, rt{};
  int nqt = 0, nrt = 0;
  // F is then already the remainder. With nf = 3 and nh = 5, nrt is 4 and rt holds f0, f1, f2 and
  // a zero; the zero matters because parfrc is given no length for rt.
  if (w.nf < w.nh) {
    qt[0] = 0.0;
    nqt = 1;
    nrt = w.nh - 1;
    std::copy(w.f.begin(), w.f.begin() + w.nf, rt.begin());
  } else {
    symdiv(w.f.data(), w.nf, w.h.data(), w.nh, qt.data(), nqt, rt.data(), nrt);
  }
  if (prt) {
    wrtfmt(u, "(a)", " F(X) = QT(X) + RT(X)");
    wrtfmt(u, "(a)", " QT(X) QUOTIENT ");
    wrtfmt(u, "(' ',8(f11.4,2x))", arr(qt.data(), nqt));
    wrtfmt(u, "(a)", " RT(X)  REMAINDER ");
    wrtfmt(u, "(' ',8(f11.4,2x))", arr(rt.data(), nrt));
  }
  // 4. The partial fractions by the components present.
  const bool hast = ntd > 1, hasc = ncd > 1, hass = nsd > 1 && mq != 1;
  Ser dum{};
  int ndum = 0;
  // The residual is for the reader of the print: no value of it stops the run or changes a result.
  auto check = [&](const char* eq) {
    if (!prt) return;
    wrtfmt(u, "(/,a)", eq);
    wrtfmt(u, "(' ',8(f11.4,2x))", arr(dum.data(), ndum));
  };
  if (!hass && !hasc) {
    if (hast) {
      std::copy(rt.begin(), rt.begin() + nrt, w.ut.begin());
      w.nut = nrt;
    }
  } else if (!hass) {
    if (!hast) {
      std::copy(rt.begin(), rt.begin() + nrt, w.uc.begin());
      w.nuc = nrt;
    } else {
      // The numerators come back in the order of the denominators, so UT belongs to T and UC to C,
      // with RT = UT C + UC T.
      parfrc(rt.data(), w.t.data(), w.nt, w.c.data(), w.nc, w.ut.data(), w.nut, w.uc.data(), w.nuc);
      Ser a{};
      int na = 0;
      diff1(rt.data(), nrt, w.ut.data(), w.nut, w.c.data(), w.nc, a.data(), na);
      diff1(a.data(), na, w.uc.data(), w.nuc, w.t.data(), w.nt, dum.data(), ndum);
      check(" DUM(X) = RT(X) - UT(X)C(X) - UC(X)T(X). THIS SHOULD BE ZERO");
    }
  } else if (!hasc) {
    if (!hast) {
      std::copy(rt.begin(), rt.begin() + nrt, w.v.begin());
      w.nv = nrt;
    } else {
      parfrc(rt.data(), w.t.data(), w.nt, w.s.data(), w.ns, w.ut.data(), w.nut, w.v.data(), w.nv);
      Ser a{};
      int na = 0;
      diff1(rt.data(), nrt, w.ut.data(), w.nut, w.s.data(), w.ns, a.data(), na);
      diff1(a.data(), na, w.v.data(), w.nv, w.t.data(), w.nt, dum.data(), ndum);
      check(" DUM(X) = RT(X) - UT(X)S(X) - V(X)T(X). THIS SHOULD BE ZERO");
    }
  } else if (!hast) {
    parfrc(rt.data(), w.c.data(), w.nc, w.s.data(), w.ns, w.uc.data(), w.nuc, w.v.data(), w.nv);
    Ser a{};
    int na = 0;
    diff1(rt.data(), nrt, w.v.data(), w.nv, w.c.data(), w.nc, a.data(), na);
    diff1(a.data(), na, w.uc.data(), w.nuc, w.s.data(), w.ns, dum.data(), ndum);
    check(" DUM(X) = RT(X) - V(X)C(X) - UC(X)S(X). THIS SHOULD BE ZERO");
  } else {
    // With all three components the split takes two passes: RT / H into UN / N + V / S, where N =
    // T C, then UN / N into UT / T + UC / C. The second pass needs the first one's UN.
    Ser un{};
    int nun = 0;
    parfrc(rt.data(), r.n.data(), r.nn, w.s.data(), w.ns, un.data(), nun, w.v.data(), w.nv);
    {
      Ser a{};
      int na = 0;
      diff1(rt.data(), nrt, un.data(), nun, w.s.data(), w.ns, a.data(), na);
      diff1(a.data(), na, w.v.data(), w.nv, r.n.data(), r.nn, dum.data(), ndum);
      check(" DUM(X) = RT(X) - U(X)S(X) - V(X)N(X). THIS SHOULD BE ZERO");
    }
    nun = std::max(nun, w.nt + w.nc - 1);  // padded with zeros
    parfrc(un.data(), w.t.data(), w.nt, w.c.data(), w.nc, w.ut.data(), w.nut, w.uc.data(), w.nuc);
    {
      Ser a{};
      int na = 0;
      diff1(un.data(), nun, w.ut.data(), w.nut, w.c.data(), w.nc, a.data(), na);
      diff1(a.data(), na, w.uc.data(), w.nuc, w.t.data(), w.nt, dum.data(), ndum);
      check(" DUM(X) = U(X) - UT(X)C(X) - UC(X)T(X). THIS SHOULD BE ZERO");
    }
    // A single-term UC that vanished is set to a tiny positive constant, so -3e-16 also becomes
    // 1e-15 and the transitory numerator is never exactly zero here.
    if (w.nuc == 1 && std::fabs(w.uc[0]) < 1e-15) w.uc[0] = 1e-15;
  }
  // 5. A numerator longer than the denominator: the quotient goes to the
  // transitory term.
  if (w.nf > w.nh) {
    // QT + UC / C equals (UC + QT C) / C, so the quotient is brought over C before it is added.
    // Without a transitory component nuc is 0 and UC becomes QT C alone.
    Ser p{};
    int np = 0;
    symmul(qt.data(), nqt, w.c.data(), w.nc, p.data(), np);
    lincmb(w.uc.data(), w.nuc, 1.0, p.data(), np, 1.0, w.uc.data(), w.nuc);
    // Makes step 6 search the transitory spectrum even when ncd is 1.
    r.trsw = 1;
  }
  assert(w.nut <= PVSPT && w.nv <= PVSPT && w.nuc <= PVSPT);
  if (prt) {
    wrtfmt(u, "( //, 1x, a, //, 10(8(f11.4,1x),/) )", "UT(X)", arr(w.ut.data(), w.nut));
    wrtfmt(u, "( //, 1x, a, //, 10(8(f11.4,1x),/) )", "V(X)", arr(w.v.data(), w.nv));
    wrtfmt(u, "( //, 1x, a, //, 10(8(f11.4,1x),/) )", "UC(X)", arr(w.uc.data(), w.nuc));
  }

  // 6. The minima of the component spectra.
  const int flag = bd + d;
  struct Row {
    double f, w;
    int conv;
  };
  Row tc[2]{}, tr[2]{};
  // Rows are used from index 1, one for each seasonal band, so mq / 2 may be at most 6.
  std::array<Row, 7> se{};
  int nse = 0;
  if (hast) {
    setspc(2, w.ut.data(), w.nut, w.t.data(), w.nt);
    setsrc(2, PI);
    // Each half of 0..pi is searched separately, starting from its upper end, and the smaller
    // result is kept.
    spcmni(tc[0].f, tc[0].w, PI / 2.0, PI, tc[0].conv, 12, flag, 2.0);
    setsrc(2, PI / 2.0);
    spcmni(tc[1].f, tc[1].w, 0.0, PI / 2.0, tc[1].conv, 12, flag, 2.0);
    // A trend-cycle spectrum should peak at frequency 0, so a lower-half minimum found there rules
    // the decomposition out, even if the upper half has the smaller value.
    if (tc[1].w < 0.001) r.noadm = true;
    r.mint = std::min(tc[0].f, tc[1].f);
    // The first term of a cosine series is its mean over 0..pi. UT - mint T cannot be negative
    // anywhere if mint is the true minimum, so a negative mean proves that the search missed a
    // lower point. With ut[0] = 1, t[0] = 6 and mint = 0.2 it is -0.2, and spcmng searches again.
    if (w.ut[0] - r.mint * w.t[0] < 0.0) {
      double f = 0.0, wm = 0.0;
      spcmng(f, wm, mq, 2.0, 2);
      r.mint = std::min(r.mint, f);
    }
  }
  if (hasc || r.trsw == 1) {
    setspc(3, w.uc.data(), w.nuc, w.c.data(), w.nc);
    setsrc(3, PI);
    spcmni(tr[0].f, tr[0].w, PI / 2.0, PI, tr[0].conv, 12, flag, 3.0);
    setsrc(3, PI / 2.0);
    spcmni(tr[1].f, tr[1].w, 0.0, PI / 2.0, tr[1].conv, 12, flag, 3.0);
    // A minimum at either end counts against the model only with the matching flag: allre for pi,
    // third for 0.
    if ((std::fabs(tr[0].w - PI) < 0.001 && allre != 0) || (tr[1].w < 0.001 && third != 0)) r.noadm = true;
    r.minc = std::min(tr[0].f, tr[1].f);
    if (w.uc[0] - r.minc * w.c[0] < 0.0) {
      double f = 0.0, wm = 0.0;
      // The last argument is the number of the spectrum record, here 3; the frequency returned in
      // wm is not used.
      spcmng(f, wm, mq, 2.0, 3);
      r.minc = std::min(r.minc, f);
    }
  }
  if (hass) {
    setspc(1, w.v.data(), w.nv, w.s.data(), w.ns);
    const int n = mq / 2;
    r.mins = 1e300;
    for (int j = 1; j <= n; ++j) {
      // For even mq the band edges are the seasonal frequencies, where this spectrum peaks, so
      // each band holds a trough between peaks. The first search starts at 0, the others at
      // mid-band: with mq = 12 and j = 2 the band is pi/6 to pi/3 and the start pi/4.
      setsrc(1, j == 1 ? 0.0 : (j - 0.5) * PI / n);
      Row& s = se[static_cast<std::size_t>(j)];
      spcmnb(s.f, s.w, (j - 1) * PI / n, j * PI / n, s.conv);
      r.mins = std::min(r.mins, s.f);
    }
    nse = n;
    // The seasonal minimum is capped at 10 before the mean test, which therefore works on the
    // capped value.
    r.mins = std::min(r.mins, 10.0);
    if (w.v[0] - r.mins * w.s[0] < 0.0) {
      double f = 0.0, wm = 0.0;
      spcmng(f, wm, mq, 2.0, 1);
      r.mins = std::min(r.mins, f);
    }
  }
  // 7. The irregular variance.
  r.vu = (w.nf > w.nh ? 0.0 : qt[0]) + r.mint + r.mins + r.minc;
  if (r.vu < 0.0) r.noadm = true;

  if (prt) {
    wrtfmt(u, "(/,a,/,a)", " LOCAL       FREQUENCY      CONVERGENCE", " MINIMA      (RADIANS)         TEST");
    if (hass) {
      wrtfmt(u, "(/,a)", " SEASONAL SPECTRUM.LOCAL MINIMA");
      for (int j = 1; j <= nse; ++j) {
        const Row& s = se[static_cast<std::size_t>(j)];
        wrtfmt(u, "(' ',f9.6,4x,f7.4,11x,i2)", s.f, s.w, s.conv);
      }
      wrtfmt(u, "(a,f11.6)", " MINIMUM MINIMORUM", r.mins);
    }
    auto simple = [&](const std::string& name, const Row* rw) {
      wrtfmt(u, "(/,a)", name + " SPECTRUM. SIMPLE MINIMUM");
      wrtfmt(u, "(' ',f9.6,4x,f7.4,11x,i2)", rw[0].f, rw[0].w, rw[0].conv);
      // The two halves share the point pi/2, so a minimum found there by both is listed once.
      if (std::fabs(rw[0].w - rw[1].w) >= 1e-4) wrtfmt(u, "(' ',f9.6,4x,f7.4,11x,i2)", rw[1].f, rw[1].w, rw[1].conv);
    };
    if (hasc || r.trsw == 1) simple(std::string(" ") + "TRANSITORY", tr);
    if (hast) simple(" TREND-CYCLE", tc);
  }
}

}  // namespace hv
