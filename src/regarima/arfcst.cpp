/*
** The closing stages of the regARIMA driver (arimwk.h): the series span
** is widened again from the model span to the full span, the forecasts
** and backcasts are made, the series is extended by them, the regression
** effects become component and factor series, the adjustment mode is
** tested against the transformation, missing observations are replaced
** by their model estimates, and the final model is stored.
**
** On return (abort flag clear) the span is the full series span, the
** model holds no missing-value column and the snapshot is the final
** model's.  The extended series of serarr holds the forecasts after the
** last observation and the backcasts before the first.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "regarima/arimwk.h"
#include "regarima/fcst.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "regarima/trnfcn.h"
#include "results/tstkey.h"

namespace hv {

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

// The local series of the hand-over, one call at a time: the extended
// series, the series less its missing-value effects and less its
// outliers, and the effect series.  Each is used only over the positions
// of the run with a year of factors past the last forecast, and the
// forecasts of an earlier origin past it (nclr values from slot 0), so
// that they lie one after the other in one pool, nclr
// apart, set out by lay_out at each call: spread over arrays of PLEN
// values each, the few hundred values a series uses would touch one or
// two pages of each of them.  Not reentrant (the pool).  No initializer:
// the pool starts with the loader's zeros and every pointer is set
// before it is used.
constexpr int NFCSER = 13;  // series of the pool
struct Fcwork {
  std::array<double, NFCSER * (PLEN + 1)> pool;
  double *ext, *ymv, *yotl;
  double *etd, *ehol, *eao, *els, *etc, *eso, *eusr, *eseas, *emv, *etrn;
};
Fcwork fw;

// The series of fw, each nclr values (at most PLEN + 1) long.
void lay_out(std::size_t nclr) {
  assert(nclr >= 1 && nclr <= static_cast<std::size_t>(PLEN + 1));
  double* p = fw.pool.data();
  for (double** s : {&fw.ext, &fw.ymv, &fw.yotl, &fw.etd, &fw.ehol, &fw.eao, &fw.els, &fw.etc,
                     &fw.eso, &fw.eusr, &fw.eseas, &fw.emv, &fw.etrn}) {
    *s = p;
    p += nclr;
  }
}

// The prior-adjusted series again from the series handed to the model,
// after the length-of-month adjustment moved between a regressor and the
// prior factors: every position of the span and its forecasts is
// refreshed before the combined prior factors are removed from it, so
// that no position loses them twice.
void rebuild_a3() {
  const int p1 = extpos.fobpos, p2 = extpos.fobpos + serspn.nobfc - 1;
  for (int p = p1; p <= p2; ++p) serarr.a3[static_cast<std::size_t>(p)] = serarr.srsreg[static_cast<std::size_t>(p)];
  rmcomp(serarr.a3.data(), serarr.a3.data(), serarr.a2.data(), p1, p2, adjopt.tslmod);
}

// The span words of the model span widened by nend periods at the end and
// nbeg at the start (refill then makes the working series and the matrix
// over them).
void widen(int nend, int nbeg) {
  Rgmdsc& m = rgmdsc;
  int nspdat = 0;
  mdlspn(m.sp, nend, nbeg, m.mspbeg, m.mspend, estopt.mdlbeg, estopt.mdlend, m.nspobs,
         estopt.spnidx, serspn.nfdat, estopt.sbeg, estopt.nread, std::max(serspn.nfcst, 0),
         estopt.nfcexc, nspdat, priadj.prfdat, priadj.prfbeg);
}

// The working series again from the prior-adjusted series, from the
// start of the span in force (off periods after the first observation:
// the model span's start while the span still starts there), and the
// matrix over it.
void refill(int off) {
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  w.y.fill(0.0);
  cpyvec(serarr.a3.data() + (extpos.fobpos + off - 1), m.nspobs, 1, w.y.data());
  trnfcn(w.y.data(), m.nspobs, trnopt.trnfun, trnopt.trnpow, w.y.data());
  if (runctl.errflg) return;
  armatx(m.nspobs, 0);
}

// The temporary and permanent prior factors of array position p.
double tmpfac(int p) {
  return priadj.prtmp[static_cast<std::size_t>(priadj.tmpidx + p - extpos.fbcpos)];
}
double prmfac(int p) {
  return priadj.prprm[static_cast<std::size_t>(priadj.prmidx + p - extpos.fbcpos)];
}
// A factor removed from a value: for the missing observations by
// subtraction when the adjustment is additive and division otherwise;
// for the prior-adjusted copies of the span as the adjustment mode
// combines them (subtraction unless multiplicative, like rmcomp).
double remove(double v, double f) { return adjopt.tslmod == 1 ? v - f : v / f; }
double rmmode(double v, double f) { return adjopt.tslmod != 0 ? v - f : v / f; }

// Some effect of the model reaches the adjustment as a factor; lhol
// counts the holiday companion word only while the model has holiday
// regressors.
bool kinds_in_use(bool lhol) {
  const Rgefkd& k = rgefkd;
  for (int i = 1; i <= NEFKND; ++i)
    if (k.kind[static_cast<std::size_t>(i)] == 1) return true;
  for (int i = 1; i <= 5; ++i) {
    if (k.cmpn[static_cast<std::size_t>(i)] == 0) continue;
    if (i == 1 && lhol && k.rgnhol == 0) continue;
    return true;
  }
  return false;
}

// A composite component whose model holds AO, LS or TC effects that the
// user keeps in its adjustment: the composite needs their factors.
bool left_in_for_composite() {
  if (cmpst.cmpsta != CMPACC && cmpst.cmpsta != CMPSPN) return false;
  const Rgefkd& k = rgefkd;
  return (k.kind[EKAO] == -1 && k.rgnao > 0) || (k.kind[EKLS] == -1 && k.rgnls > 0) ||
         (k.kind[EKTC] == -1 && k.ntccol > 0);
}

// 8.4 An adjustment mode that the transformation of the model does not
// allow, when the model's effects become factors.
bool mode_refused() {
  const int mode = adjopt.tslmod;
  const double lam = trnopt.trnpow;
  const char* close1 = "       Check the values for the power or function arguments of the ";
  const char* close2 = "       transform spec and mode of the tessel spec.";
  std::array<const char*, 3> lead{};
  int nlead = 0;
  if (mode == 1 && !fpeq(lam, 1.0)) {
    lead = {"ERROR: Additive seasonal adjustment will not be performed when",
            "       preadjustment factors are derived from a REGARIMA model",
            "       for transformed data."};
    nlead = 3;
  } else if ((mode == 0 || mode == 2) && !fpeq(lam, 0.0)) {
    lead = {"ERROR: Multiplicative or log additive seasonal adjustment cannot be",
            "       performed when preadjustment factors are derived from a regARIMA",
            "       model for data which have not been log transformed."};
    nlead = 3;
  }
  if (nlead == 0) return false;
  const int units[2] = {filpool.scrunt, iounit.errunt};
  for (int u : units) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    for (int i = 0; i < nlead; ++i) writln(lead[static_cast<std::size_t>(i)], u, 0, i == 0);
    writln(close1, u, 0, true);
    writln(close2, u, 0, false);
  }
  abend();
  return true;
}

// 12. Missing observations replaced by their model estimates, table 6,
// and the missing-value columns out of the model.
void missing(bool lgraph) {
  const int p1 = extpos.fobpos, p2 = extpos.lobpos, b = extpos.fbcpos;
  for (int p = p1; p <= p2; ++p) {
    const double v = fw.ymv[p - b + 1];
    if (fpeq(serarr.a1[static_cast<std::size_t>(p)], v)) continue;
    const auto k = static_cast<std::size_t>(p);
    serarr.a1[k] = serarr.srsreg[k] = v;
    serarr.a1cpy[k] = serarr.a3p[k] = v;
    if (priadj.nprm > 0) {
      serarr.a1cpy[k] = remove(serarr.a1cpy[k], prmfac(p));
      serarr.a3p[k] = remove(serarr.a3p[k], prmfac(p));
    }
    if (priadj.ntmp > 0) serarr.a1cpy[k] = remove(serarr.a1cpy[k], tmpfac(p));
  }
  if (prt(TBLMVA)) {
    table(serarr.a1.data(), p1, p2, 1, 1, 2, nullptr, TBLMVA);
    if (runctl.errflg) return;
  }
  if (sav(TBLMVA)) {
    savser(serarr.a1.data(), p1, p2, TBLMVA, false, false);
    if (runctl.errflg) return;
    if (lgraph) savser(serarr.a1.data(), p1, p2, TBLMVA, true, false);
    if (runctl.errflg) return;
  }
  for (int i = rgmdsc.nb; i >= 1; --i) {
    if (rgmdsc.coltyp[static_cast<std::size_t>(i)] != 28) continue;
    dlrgef(i, rgmnum.nrxy, 1);
    if (runctl.errflg) return;
  }
}

}  // namespace

void arfcst(bool& extok, bool& mvadj, bool& sxadj, bool lgraph) {
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  const bool lmodel = w.lmodel;
  const int nfcst = std::max(serspn.nfcst, 0), nbcst = std::max(serspn.nbcst, 0);
  const bool lomchg = trnopt.pradj != w.lomad0;

  // 1. - 5. The full span, the forecasts and the backcasts.
  if (lmodel) {
    if (lomchg) rebuild_a3();
    if (w.d2 > 0) {
      widen(w.d2, 0);
      refill(w.d1);
      if (runctl.errflg) return;
    }
    if (nfcst > 0) {
      prtfct(serspn.nfdat, rgmnum.nrxy, trnopt.trnfun, trnopt.trnpow, mdlopt.fclgnm, estopt.nfcexc,
             nfcst, otlrea.fcprob, w.ftrn.data(), w.forg.data(), serdsc.decpl, extpos.lobpos, lgraph,
             w.keys, sxadj, adjopt.maeast, adjopt.pritd);
      if (runctl.errflg) return;
    }
    if (nbcst > 0) {
      const int ext4[5] = {0, extpos.fbcpos, extpos.fobpos, extpos.lobpos, extpos.lfcpos};
      mkback(w.y.data(), trnopt.pradj, w.brev.data(), w.bfwd.data(), ext4, serdsc.decpl, lgraph);
      if (runctl.errflg) return;
    }
    if (w.d1 > 0) {
      widen(0, w.d1);
      if (lomchg) {
        rebuild_a3();
        const int p1 = extpos.fobpos, p2 = extpos.fobpos + serspn.nobfc - 1;
        for (int p = p1; p <= p2; ++p) {
          const auto k = static_cast<std::size_t>(p);
          if (priadj.ntmp > 0) serarr.a1cpy[k] = rmmode(serarr.a3[k], tmpfac(p));
          if (priadj.nprm > 0) {
            serarr.a3p[k] = rmmode(serarr.a3[k], prmfac(p));
            serarr.a1cpy[k] = rmmode(serarr.a1cpy[k], prmfac(p));
          }
        }
      }
      refill(0);
      if (runctl.errflg) return;
    }
  }

  // 6. The extended series, in the scale of the model.  The local series
  // are cleared only over the positions of the run (with a year of
  // factors past the last forecast): the arrays beyond them are never
  // read.  Those positions include every forecast extser writes after the
  // model span's last observation.
  const int b = extpos.fbcpos;
  const int n = extpos.lfcpos - b + 1;
  const int nskip = fcst_not_appended();
  const int lastfc = extpos.fobpos + m.nspobs - 1 + nfcst - nskip;
  const auto nclr = static_cast<std::size_t>(std::min(PLEN, std::max(extpos.lfcpos + m.sp, lastfc)) + 1);
  lay_out(nclr);
  std::fill(fw.ext, fw.ext + nclr, 0.0);
  if (lmodel && ((nfcst > 0 && serspn.nfcuse > 0) || nbcst > 0)) {
    assert(static_cast<std::size_t>(lastfc) < nclr);  // extser's writes stay in ext's slot
    extser(w.y.data(), serspn.xbeg, fw.ext, extok, trnopt.trnpow, w.ftrn.data(),
           w.brev.data());
  } else {
    cpyvec(w.y.data(), m.nspobs, 1, fw.ext + (extpos.fobpos - 1));
  }

  // 7. The effect series.
  for (double* s : {fw.etd, fw.ehol, fw.eao, fw.els, fw.etc, fw.eso, fw.eusr, fw.eseas, fw.emv, fw.etrn})
    std::fill(s, s + nclr, 0.0);

  // 8. The regression effects by kind.
  if (lmodel) {
    const int ndec = fpeq(trnopt.trnpow, 1.0) ? serdsc.decpl : std::max(serdsc.decpl, 3);
    int nrxy = nbcst + m.nspobs + std::max(nfcst - estopt.nfcexc, 0);
    Date xb{};
    addate(m.mspbeg, m.sp, -nbcst, xb);
    if (prt(TBLREF)) {
      prtshd("Regression Effects", xb, m.sp, nrxy, true);
      if (runctl.errflg) return;
    }
    int ntd = 0;
    clsfac(ntd, adjopt.maeast, sxadj, trnopt.trnpow);
    if (runctl.errflg) return;
    if (prt(TBLREF) || sav(TBLREF) || kinds_in_use(false) || sermap.misflg || left_in_for_composite()) {
      armatx(m.nspobs, nbcst);
      if (runctl.errflg) return;
      nrxy = rgmnum.nrxy;
      assert(static_cast<std::size_t>(nrxy) < nclr);  // the effect series hold rows 1 .. nrxy
      prtreg(rgmnum.begxy, nrxy, estopt.nfcexc, nfcst, nbcst, ndec, prt(TBLREF), sav(TBLREF),
             fw.etd, fw.ehol, fw.eao, fw.els, fw.etc, fw.eso, fw.eusr, fw.eseas, fw.emv, fw.etrn,
             rgefkd.nutyp, sxadj, mdlopt.rmcnst, prt(70), sav(70), lgraph && sav(70));
      if (runctl.errflg) return;
    }
    if (mvadj && kinds_in_use(true) && mode_refused()) return;
  }

  // 9. The effects out of the extended series, back in the scale of the
  // data, and the factor series.
  int nfac = 0;
  rgefsr(fw.ext + (b - 1), fw.ymv, fw.yotl, fw.etd, fw.eao, fw.els, fw.etc, fw.eso, fw.eseas, fw.etrn,
         fw.eusr, fw.emv, fw.ehol, trnopt.trnfun, trnopt.trnpow, n, nfac);
  if (runctl.errflg) return;
  if (lmodel && left_in_for_composite()) {
    rglfef(rgmnum.nrxy, trnopt.trnfun, trnopt.trnpow, nfac);
    if (runctl.errflg) return;
  }

  // 10. The series for the signal-extraction module.
  if (sxadj) {
    vrnwrt = true;
    serspn.nfdat = nfcst + m.nspobs;
    cpyvec(fw.ymv + (extpos.fobpos - b), serspn.nfdat, 1, vrnhst.vrnsrs.data());
  }

  // 11. The trading-day factors by type of month for the moving-average
  // adjustment's F 4 table, when its month types ask for the model's.
  if (mvadj && mntarr.mtflag > 1 && !w.rerun && lmodel) {
    if (rgefkd.rgntdc > 0 && runctl.histst < HSTRUN) {
      int g = 0;
      for (const char* t : {"Trading Day", "Stock Trading Day", "1-Coefficient Trading Day",
                            "1-Coefficient Stock Trading Day"}) {
        if (g == 0 && m.ngttl > 0) g = fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, t);
      }
      rgafct(g, rgmnum.begxy, rgmnum.nrxy, trnopt.trnfun, trnopt.trnpow);
      if (runctl.errflg) return;
    } else if (rgefkd.rgntdc <= 0) {
      mntarr.mtflag -= 2;
    }
  }

  // 12. Missing observations.
  if (sermap.misflg && lmodel) {
    missing(lgraph);
    if (runctl.errflg) return;
  }

  // 13., 14. The final snapshot and the extension by the forecasts and
  // backcasts in the scale of the data: each forecast position takes the
  // forecast of its own date (those of excluded observations skipped).
  stormdl(true, false, false);
  if (w.rerun) serarr.srsext = serarr.srsreg;
  if (lmodel) {
    for (int i = 1; nskip + i <= nfcst && extpos.lobpos + i <= extpos.lfcpos; ++i)
      serarr.srsext[static_cast<std::size_t>(extpos.lobpos + i)] = w.forg[static_cast<std::size_t>(nskip + i)];
    for (int i = 1; i <= nbcst && extpos.fbcpos + i - 1 < extpos.fobpos; ++i)
      serarr.srsext[static_cast<std::size_t>(extpos.fbcpos + i - 1)] = w.bfwd[static_cast<std::size_t>(i)];
  }

  // 15. The final keys.
  if (w.keys) {
    if (m.nb > 0) {
      svfnrg("finalreg", m.ngrp, m.gttchr, m.gttptr.data(), m.ngttl);
    } else {
      wrtfmt(iounit.udgunt, "(a,i2)", "nfinalreg:  ", 1);
      wrtfmt(iounit.udgunt, "(a,a)", "finalreg01:", " none");
    }
  }
}

}  // namespace hv
