/*
** The average absolute percentage error of the forecasts of the last
** three years (contract in automdl/amdsvc.h).
**
** Within-sample, the estimated model forecasts each of the last three
** years from the observations before it.  Out-of-sample, the model is
** estimated again on the data before each origin, without the outliers
** that lie after the first origin (their effects are taken out of the
** series), and the model store is given back whole afterwards: the model
** and its numbers, the estimation's work arrays that later reports read
** (the ARMA covariance, the exact-AR cross terms) and the forecast
** exclusion.  Backcasts are the forecasts of the series in reverse time
** order: within sample from the rows of the matrix reversed, out of
** sample from the model estimated on the data after each of the first
** three years, with the matrix over that year and those data reversed.
** The copies live in this file (not reentrant).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "regarima/estim.h"
#include "regarima/fcst.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

// The state the within-sample mode changes, kept while it runs: the
// exact filter's factors and, for backcasts, the rows of the matrix it
// reverses.  Of jacmat and arwmat only their written ranges are kept
// (jacend, arwend), and of the MA and AR factors theirs (acpend,
// acwend): beyond them the arrays are zero.  The copies lie one after
// the other in one pool, set out at each call by the ranges kept, so
// that they share the pages of the words before them instead of
// starting a page each in arrays of their whole sizes.  No
// initialisers, so that the copies cost no page until they are used.
struct alignas(PGSIZE) Afcwin {
  double lgdet;
  int acpn, acwn;  // the written ranges kept (acpend, acwend)
  int arwn;
  double *regmat, *arcovp, *arcovw, *arw;  // slot 0 of each copy, in pool
  std::array<double, (PXY + 1) + 2 * (PARCOV + 1) + (PARW + 1)> pool;
};
Afcwin afcwin;

// The copies of afcwin for nrev + 1 cells of the matrix and the written
// ranges of the factors now (0 .. acpend, acwend; the cross terms last).
void lay_out(int nrev, int acpend, int acwend) {
  double* p = afcwin.pool.data();
  afcwin.regmat = p;
  p += nrev + 1;
  afcwin.arcovp = p;
  p += acpend + 1;
  afcwin.arcovw = p;
  p += acwend + 1;
  afcwin.arw = p;
}

// The state the out-of-sample mode changes: the whole model store.
struct Afcsav {
  Rgmdsc mdsc;
  Rgmnum mnum;
  std::array<double, PJAC + 1> jac;
  std::array<double, PARW + 1> arw;
  int jacn = 0, arwn = 0;  // the written ranges kept
};

// Built on first use: the model records' start values would otherwise be
// written into it when the program starts, whether or not a model is
// compared out of sample.
Afcsav& afcsav() {
  static Afcsav s;
  return s;
}

// Keep a[0 .. end] in copy (room for them, from slot 0).
template <std::size_t N>
void keep(const std::array<double, N>& a, int end, double* copy, int& n) {
  n = end;
  std::copy_n(a.begin(), end + 1, copy);
}

// Give back a kept array: its kept range, and zeros over what was written
// beyond it since.
template <std::size_t N>
void give(const double* copy, int n, int end, std::array<double, N>& a) {
  std::copy_n(copy, n + 1, a.begin());
  if (end > n) std::fill(a.begin() + (n + 1), a.begin() + (end + 1), 0.0);
}

// Work series of one call, each used from its slot 1: the values of the
// last three years (or of a year's forecasts) and their data scale
// (swork, xa: at most 3 sp values), a year's forecasts and their data
// scale (fwork, xf: at most sp), and the series copy (ycopy: the nrxy
// rows).  One record starting on a page, the short ones first: a run's
// few hundred values then lie in one or two pages instead of one or two
// in each of five arrays.  The residuals of the search out of sample
// and the forecasts' regression variances (rwork) start on a page of
// their own for the same reason.  No initializers: each value
// is written before it is read.
struct alignas(PGSIZE) Afcser {
  std::array<double, 3 * PSP + 1> swork, xa;
  std::array<double, PSP + 1> fwork, xf;
  std::array<double, PLEN + 1> ycopy;
};
Afcser afcser;
alignas(PGSIZE) std::array<double, PFROWS + 1> rwork;

bool outlier_code(int ty) {
  switch (ty) {
    case 13: case 14: case 15: case 16: case 17: case 28: case 39: case 40:
    case 44: case 45: case 54: case 55: case 113: case 114:
      return true;
    default:
      return false;
  }
}

// The effect of the fixed columns held out of the regression at matrix
// row t (0 when none are held).
double held(int t) {
  return rgmdsc.regset > 1 && t >= 1 && t <= PLEN ? rgmhld.hldef1[static_cast<std::size_t>(t)] : 0.0;
}

// Back to the scale of the data.
void untransform(const double* y, int n, double* x) { invfcn(y, n, trnopt.trnfun, trnopt.trnpow, x); }

// Back to the model as it was estimated on the whole series (its store,
// the Jacobian and the AR work matrix kept in afcsav), so that the caller
// goes on with the span words of the whole series.
void back_to_estimated() {
  const Afcsav& s = afcsav();
  rgmdsc = s.mdsc;
  rgmnum = s.mnum;
  give(s.jac.data(), s.jacn, jacend, jacmat);
  give(s.arw.data(), s.arwn, arwend, arwmat);
}

}  // namespace

void avgfce(const double* y, double* ape, int nrxy, int nexcl, bool lback, bool& done, bool select) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int sp = m.sp;
  const int n0 = m.nspobs;
  const int origin0 = n0 - 3 * sp;
  done = false;
  std::array<double, 3 * PSP + 1>& swork = afcser.swork;
  std::array<double, 3 * PSP + 1>& xa = afcser.xa;
  std::array<double, PSP + 1>& fwork = afcser.fwork;
  std::array<double, PSP + 1>& xf = afcser.xf;
  std::array<double, PLEN + 1>& ycopy = afcser.ycopy;
  assert(sp >= 1 && sp <= PSP);  // swork .. xf hold 3 sp and sp values
  // Too short a series, for backcasts as for forecasts: the first origin
  // must leave the model's differencing and AR lags inside the span.
  if (origin0 - m.arord - m.dford < 0) {
    if (!select) {
      writln("NOTE: Insufficient data to compute average forecast error diagnostic.", iounit.outunt,
             iounit.errunt, true);
    }
    return;
  }
  for (int i = 1; i <= 4; ++i) ape[i] = 0.0;
  const int nyc = std::min(nrxy, PLEN);
  for (int t = 1; t <= nyc; ++t) ycopy[static_cast<std::size_t>(t)] = y[t];
  const int nfcexc = estopt.nfcexc;
  estopt.nfcexc = 0;
  const bool oos = select ? pckopt.outofs : mdlopt.outofs;
  const int ncxy0 = m.ncxy;

  // Backcasts within-sample: the rows of the matrix in reverse time order.
  const int nrev = lback && !oos ? std::max(nrxy - nexcl, 0) * ncxy0 : 0;  // cells reversed
  assert(nrev <= PXY);
  lay_out(nrev, r.acpend, r.acwend);
  if (nrev > 0) {
    std::copy_n(r.regmat.begin(), nrev + 1, afcwin.regmat);
    revrow(afcwin.regmat, nrxy - nexcl, ncxy0, r.regmat.data());
  }

  // The exact filter's factors of the whole span, made again for the
  // rows before each origin.
  if (!oos) {
    afcwin.lgdet = r.lgdet;
    keep(r.arcovp, r.acpend, afcwin.arcovp, afcwin.acpn);
    keep(r.arcovw, r.acwend, afcwin.arcovw, afcwin.acwn);
    keep(arwmat, arwend, afcwin.arw, afcwin.arwn);
  }

  // Out-of-sample: keep the whole model, then take out the outliers that
  // lie after the first origin (before it, for backcasts).
  if (oos) {
    Afcsav& s = afcsav();
    s.mdsc = m;
    s.mnum = r;
    keep(jacmat, jacend, s.jac.data(), s.jacn);
    keep(arwmat, arwend, s.arw.data(), s.arwn);
    for (int j = m.nb; j >= 1; --j) {
      if (!outlier_code(m.coltyp[static_cast<std::size_t>(j)])) continue;
      const std::string name(column_name(j));
      int kind = 0, s = 0, e = 0;
      bool lok = true;
      rdotlr(name, m.mspbeg, sp, kind, s, e, lok);
      if (runctl.errflg) return;
      if (!lok) {
        abend();
        return;
      }
      const bool ramp = kind == OTLRP || kind == OTLTL || kind == OTLQI || kind == OTLQD;
      const int at = lback ? s : (ramp ? e : s);
      if (lback ? at > 3 * sp : at <= origin0) continue;
      const double b = r.regcof[static_cast<std::size_t>(j)];
      const int nc = m.ncxy;
      for (int t = 1; t <= std::min(r.nrxy, nyc); ++t)
        ycopy[static_cast<std::size_t>(t)] -= b * r.regmat[static_cast<std::size_t>((t - 1) * nc + j)];
      dlrgef(j, r.nrxy, 1);
      if (runctl.errflg) return;
    }
  }

  // The scale: relative errors when every value of the last three years
  // is positive on the data's scale, else absolute ones over their mean
  // absolute value.
  const int n3 = 3 * sp;
  const int s0 = lback ? 1 : n0 - n3 + 1;
  for (int i = 0; i < n3; ++i) {
    const int t = s0 + i;
    swork[static_cast<std::size_t>(i + 1)] = ycopy[static_cast<std::size_t>(t)] + held(t);
  }
  untransform(swork.data(), n3, xa.data());
  bool relative = true;
  double scale = 0.0;
  for (int i = 1; i <= n3; ++i) {
    relative = relative && xa[static_cast<std::size_t>(i)] > 0.0;
    scale += std::abs(xa[static_cast<std::size_t>(i)]);
  }
  scale = relative ? 1.0 : scale / n3;
  if (fpeq(scale, 0.0)) scale = 1.0;

  const Date end0 = m.mspend, beg0 = m.mspbeg;
  const int nspdat = estopt.nread - estopt.spnidx + 1;
  for (int yr = 1; yr <= 3; ++yr) {
    const int origin = n0 - yr * sp;
    int h = 0;
    // The observation (by its row of the whole span) that pairs with the
    // j-th forecast: reversed rows count back from the span's end, the
    // out-of-sample backcasts back from the moved span start.
    auto obs = [&](int j) { return !lback ? origin + j : oos ? yr * sp + 1 - j : n0 - (origin + j) + 1; };
    if (!oos) {
      h = std::min(sp, nrxy - origin);
    } else if (lback) {
      // The model estimated on the data after the span start moved yr
      // years on, then the series before that start forecast from the
      // matrix over sp backcast rows and those observations in reverse
      // time order.
      addate(beg0, sp, yr * sp, m.mspbeg);
      m.nspobs = origin;
      const double* ys = ycopy.data() + yr * sp;  // slot 0 before the moved start
      int nrow = 0, ifrst = 0;
      regvar(ys, origin, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob, trnopt.pradj,
             mdlopt.adjreg, nrow, r.begxy, ifrst, true, mdlopt.eastmn);
      if (runctl.errflg) return;
      r.nrxy = nrow;
      bool lerr = select;
      int nres = 0, nobs = 0;
      rgarma(true, estopt.maxitr, estopt.mxnlit, false, rwork.data(), nres, nobs, lerr);
      if (runctl.errflg) return;
      if (select && !lerr) {
        back_to_estimated();
        estopt.nfcexc = nfcexc;
        r.estok = false;
        return;
      }
      regvar(ys, origin, 0, 0, sp, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob, trnopt.pradj,
             mdlopt.adjreg, nrow, r.begxy, ifrst, true, mdlopt.eastmn);
      if (runctl.errflg) return;
      r.nrxy = nrow;
      const int nrv = (sp + origin) * m.ncxy;
      assert(nrv <= PXY);
      lay_out(nrv, r.acpend, r.acwend);
      std::copy_n(r.regmat.begin(), nrv + 1, afcwin.regmat);
      revrow(afcwin.regmat, sp + origin, m.ncxy, r.regmat.data());
      h = sp;
    } else {
      // The model estimated on the data before the origin, with sp
      // forecast rows.
      addate(end0, sp, -yr * sp, m.mspend);
      m.nspobs = origin;
      const int ny = std::min(origin + sp, std::min(nspdat, nyc));
      int nrow = 0, ifrst = 0;
      regvar(ycopy.data(), ny, 0, sp, 0, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob,
             trnopt.pradj, mdlopt.adjreg, nrow, r.begxy, ifrst, true, mdlopt.eastmn);
      if (runctl.errflg) return;
      r.nrxy = std::min(nrow, ny);
      bool lerr = select;
      int nres = 0, nobs = 0;
      rgarma(true, estopt.maxitr, estopt.mxnlit, false, rwork.data(), nres, nobs, lerr);
      if (runctl.errflg) return;
      if (select && !lerr) {
        back_to_estimated();
        estopt.nfcexc = nfcexc;
        r.estok = false;
        return;
      }
      h = std::min(sp, r.nrxy - origin);
    }
    if (h < 1) continue;
    // The exact filter's presample factors belong to a number of rows:
    // made for the rows up to the origin before forecasting from it.
    if (!oos) {
      int ierr = 0;
      armfac(origin, ierr);
    }
    fcstse(origin, h, fwork.data(), swork.data(), rwork.data());
    if (runctl.errflg) return;
    const int nc = m.ncxy;
    for (int j = 1; j <= h; ++j) {
      const int t = origin + j;
      const double act = lback && oos ? ycopy[static_cast<std::size_t>(obs(j))]
                                      : r.regmat[static_cast<std::size_t>((t - 1) * nc + nc)];
      swork[static_cast<std::size_t>(j)] = act + held(obs(j));
      fwork[static_cast<std::size_t>(j)] += held(obs(j));
    }
    untransform(swork.data(), h, xa.data());
    untransform(fwork.data(), h, xf.data());
    double sum = 0.0;
    for (int j = 1; j <= h; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      double e = xa[uj] - xf[uj];
      if (relative) e /= xa[uj];
      sum += std::abs(e);
    }
    ape[yr] = 100.0 * sum / (h * scale);
  }
  ape[4] = (ape[1] + ape[2] + ape[3]) / 3.0;

  // Give back what was changed.
  if (nrev > 0) std::copy_n(afcwin.regmat, nrev + 1, r.regmat.begin());
  if (!oos) {
    r.lgdet = afcwin.lgdet;
    give(afcwin.arcovp, afcwin.acpn, r.acpend, r.arcovp);
    give(afcwin.arcovw, afcwin.acwn, r.acwend, r.arcovw);
    give(afcwin.arw, afcwin.arwn, arwend, arwmat);
  }
  if (oos) back_to_estimated();
  estopt.nfcexc = nfcexc;
  done = true;
}

}  // namespace hv
