/*
** svrsmd (see automd.h): the complete copy of the estimated model that
** the comparisons of the automatic selection fall back to.
**
** The copy holds the regression part whole (counts, names, titles, types,
** coefficients, fixed flags), the ARMA coefficients and fixed flags by
** slot, the estimation's work that the reports read (cross products, AR
** covariance work, Jacobian work), the variance and log-determinant, and
** the words of the prior adjustment and the effect kinds that the AIC
** tests and pass 0 may change.  Its Jacobian copy is large, so the copy
** lives in this file, written before it is read (not reentrant).
*/
#include <algorithm>
#include <array>
#include <string>

#include "automdl/automd.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"

namespace hv {

namespace {

struct Rgmsvr {
  int nb = 0, ncolnm = 0, ncxy = 1, nestpa = 0, ngrp = 0, ngttl = 0, nlost = 0, npresm = 0;
  int arord = 0, dford = 0, maord = 0, regset = 1;
  bool exarus = false, exmaus = false;
  decltype(Rgmdsc::colchr) colchr;
  decltype(Rgmdsc::gttchr) gttchr;
  std::array<int, PB + 1> colptr{}, coltyp{};
  std::array<int, PGRP + 1> grpptr{}, gttptr{};
  std::array<double, PLAG + 1> armcof{};
  std::array<bool, PLAG + 1> armfix{};
  std::array<double, PB + 1> regcof{};
  std::array<bool, PB + 1> colfix{};
  // Kept over their written ranges (xpxend, acwend as in rgmnum: beyond
  // them the arrays are zero); no initialiser, so that start-up leaves
  // their pages to the loader.
  std::array<double, PXPX + 1> xpxpk;
  std::array<double, PARCOV + 1> arcovw;
  int xpxend = 0, acwend = 0;
  // The Jacobian's written range (jacend when kept; beyond it jacmat is
  // zero): no initialiser, so that the start-up of the program does not
  // write its 4 MB; only the kept range is read.
  std::array<double, PJAC + 1> jac;
  int jacn = 0;
  double lgdet = 0.0, sigsq = 0.0;
  int nrxy = 0, nusr = 0;
  Rgefkd kind{};
  bool otlao = false, otlls = false, otltc = false;
  bool lpytd = false, tdpres = false;
  int adjknd = 0;
};

// Made on first use: its start-up constructor would otherwise write its
// initialised fields in every run, whether or not a model is selected.
Rgmsvr& rgmsvr() {
  static Rgmsvr s;
  return s;
}

// Copy every field of the kept set from (m, r, ...) to the copy (to true)
// or back.
template <class A, class B>
void keep(A& x, B& y, bool to) {
  if (to)
    y = x;
  else
    x = y;
}

}  // namespace

void svrsmd(bool lsave) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  Rgmsvr& s = rgmsvr();
  const bool t = lsave;
  keep(m.nb, s.nb, t);
  keep(m.ncolnm, s.ncolnm, t);
  keep(m.ncxy, s.ncxy, t);
  keep(m.nestpa, s.nestpa, t);
  keep(m.ngrp, s.ngrp, t);
  keep(m.ngttl, s.ngttl, t);
  keep(m.nlost, s.nlost, t);
  keep(m.npresm, s.npresm, t);
  keep(m.arord, s.arord, t);
  keep(m.dford, s.dford, t);
  keep(m.maord, s.maord, t);
  keep(m.regset, s.regset, t);
  keep(m.exarus, s.exarus, t);
  keep(m.exmaus, s.exmaus, t);
  keep(m.colchr, s.colchr, t);
  keep(m.gttchr, s.gttchr, t);
  keep(m.colptr, s.colptr, t);
  keep(m.coltyp, s.coltyp, t);
  keep(m.grpptr, s.grpptr, t);
  keep(m.gttptr, s.gttptr, t);
  keep(r.armcof, s.armcof, t);
  keep(m.armfix, s.armfix, t);
  keep(r.regcof, s.regcof, t);
  keep(m.colfix, s.colfix, t);
  if (t) {
    rngcpy(r.xpxpk, r.xpxend, s.xpxpk, s.xpxend);
    rngcpy(r.arcovw, r.acwend, s.arcovw, s.acwend);
  } else {
    rngcpy(s.xpxpk, s.xpxend, r.xpxpk, r.xpxend);
    rngcpy(s.arcovw, s.acwend, r.arcovw, r.acwend);
  }
  if (t) {
    s.jacn = jacend;
    std::copy_n(jacmat.begin(), jacend + 1, s.jac.begin());
  } else {
    std::copy_n(s.jac.begin(), s.jacn + 1, jacmat.begin());
    if (jacend > s.jacn) std::fill(jacmat.begin() + (s.jacn + 1), jacmat.begin() + (jacend + 1), 0.0);
  }
  keep(r.lgdet, s.lgdet, t);
  keep(r.sigsq, s.sigsq, t);
  keep(r.nrxy, s.nrxy, t);
  keep(usrrgr.nusr, s.nusr, t);
  keep(rgefkd, s.kind, t);
  keep(mdlopt.otlao, s.otlao, t);
  keep(mdlopt.otlls, s.otlls, t);
  keep(mdlopt.otltc, s.otltc, t);
  keep(priadj.tdlpyr, s.lpytd, t);
  keep(priadj.tdpres, s.tdpres, t);
  keep(trnopt.pradj, s.adjknd, t);
}

}  // namespace hv
