/*
** automx (declared in automdl/amdsvc.h): the model-list selection of the
** pickmdl spec.  Each candidate (a model of the model file, or one of the
** five built-in models) is set up, tested (AIC tests, outliers) as the
** identify option asks, estimated and judged by its average forecast
** error of the last three years, the Ljung-Box probability of its
** residuals and nonseasonal overdifferencing; the first (or best)
** acceptable one is chosen, a default model serves as a fallback for the
** preadjustment factors.
**
** Invariant on return (abort flag clear): with the chosen switch set the
** model store holds the chosen (or fallback) model estimated and amdtxt
** its text; otherwise amdtxt is "none".  The entry copies of the series,
** the prior factors and the regression part live for one call.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/automx.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "diagnostics/acf.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/amdtxt.h"
#include "records/optrec.h"
#include "records/rgmcnd.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/usrset.h"
#include "regarima/armops.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"

namespace hv {

Amxhks amxhks;

namespace {

constexpr int TBLHDR = 54, TBLUMD = 56, TBLPCH = 57;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

// The prior adjustment a candidate's tests leave: the working series,
// the combined prior factors (also as the A 2 factors), the leap-year and
// prior switches and title the trading-day test sets, the fixed state of
// the regression, and the AIC-test results that the keys report.
struct Amxpri {
  std::array<double, PLEN + 1> y{}, prf{}, a2{};
  int prfend = 0;
  bool lpytd = false, lpyprs = false, lpypnd = false, prflag = false, prflg2 = false;
  int adjknd = 0, prfuse = 0, prtlen = 0, regset = 0;
  std::array<char, 64> prttl{};
  Aicopt aic;
};

// What the call keeps of its entry state, and the prior adjustment of the
// candidate stored in rgmcnd (written with it by rstcn2).
// The copies are static and constant initialised (the loader lays them
// out); each is written before it is read.
struct Amxkep {
  Amxpri pri;  // on entry
  Amxpri cnd;  // of the stored candidate
  Rgmcnd reg;  // the regression part of the store on entry
};
HV_CONSTINIT Amxkep kep;

void keeppri(const double* y, Amxpri& p) {
  std::copy(y, y + (PLEN + 1), p.y.begin());
  p.prf = priadj.prfact;
  p.prfend = priadj.prfend;
  std::copy(serarr.a2.begin(), serarr.a2.begin() + (PLEN + 1), p.a2.begin());
  p.lpytd = priadj.tdlpyr;
  p.lpyprs = trnopt.lpyprs;
  p.lpypnd = trnopt.lpypnd;
  p.prflag = trnopt.prflag;
  p.prflg2 = trnopt.prflg2;
  p.adjknd = trnopt.pradj;
  p.prfuse = priadj.prfuse;
  p.prtlen = priadj.prtlen;
  p.regset = rgmdsc.regset;
  std::copy_n(priadj.prttl.begin(), p.prttl.size(), p.prttl.begin());
  p.aic = aicopt;
}

void putpri(const Amxpri& p, double* y) {
  std::copy(p.y.begin(), p.y.end(), y);
  rngend(priadj.prfend, p.prfend);  // the larger of the two written ranges
  priadj.prfact = p.prf;
  std::copy(p.a2.begin(), p.a2.end(), serarr.a2.begin());
  priadj.tdlpyr = p.lpytd;
  trnopt.lpyprs = p.lpyprs;
  trnopt.lpypnd = p.lpypnd;
  trnopt.prflag = p.prflag;
  trnopt.prflg2 = p.prflg2;
  trnopt.pradj = p.adjknd;
  priadj.prfuse = p.prfuse;
  priadj.prtlen = p.prtlen;
  rgmdsc.regset = p.regset;
  std::copy(p.prttl.begin(), p.prttl.end(), priadj.prttl.begin());
  aicopt = p.aic;
}

void keepreg() {
  const Rgmdsc& m = rgmdsc;
  Rgmcnd& c = kep.reg;
  c.regcof = rgmnum.regcof;
  c.nb = m.nb;
  c.ncolnm = m.ncolnm;
  c.ncxy = m.ncxy;
  c.ngrp = m.ngrp;
  c.ngttl = m.ngttl;
  c.colchr = m.colchr;
  c.gttchr = m.gttchr;
  c.colptr = m.colptr;
  c.grpptr = m.grpptr;
  c.gttptr = m.gttptr;
  c.coltyp = m.coltyp;
}

// The regression part back from its entry copy, and the prior adjustment
// of entry with it (a length-of-period or leap-year choice moves effects
// between the two, so one is never put back without the other).
void putreg(double* y) {
  Rgmdsc& m = rgmdsc;
  const Rgmcnd& c = kep.reg;
  rgmnum.regcof = c.regcof;
  m.nb = c.nb;
  m.ncolnm = c.ncolnm;
  m.ncxy = c.ncxy;
  m.ngrp = c.ngrp;
  m.ngttl = c.ngttl;
  m.colchr = c.colchr;
  m.gttchr = c.gttchr;
  m.colptr = c.colptr;
  m.grpptr = c.grpptr;
  m.gttptr = c.gttptr;
  m.coltyp = c.coltyp;
  m.nautol = 0;
  putpri(kep.pri, y);
}

// The likelihood words of the model in the store.
void derive() {
  Rgmdsc& m = rgmdsc;
  m.npresm = (m.exctar ? m.arord : 0) + (m.exctma ? m.maord : 0);
  m.exarus = m.exctar && m.arord >= 1;
  m.exmaus = m.exctma && m.maord > 0;
  m.nlost = m.dford + (m.exctar ? 0 : m.arord);
}

std::string trim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(lentrm(s))); }
std::string fname() { return trim(pckopt.pkfile); }

void none57() {
  if (prt(TBLPCH)) wrtfmt(iounit.outunt, "(//,15x,'None of the models were chosen.',/)");
}

void errwarn() {
  const char* f =
      "(/,' WARNING: Estimation errors occured during the ',                'automatic model ',                                             /,'          selection procedure.  For more details, ',             'check error file ',                                            /,'          ',a,'.err ')";
  const std::string base = trim(fnames.outnm);
  if (wrnunt() > 0) wrtfmt(wrnunt(), f, base);
  wrtfmt(iounit.outunt, f, base);
}

// The one-line form of a failed test, then the quiet estimation report.
void tstfail(const char* l1, const char* l2, int nobs) {
  writln(l1, filpool.scrunt, iounit.errunt, true);
  writln(l2, filpool.scrunt, iounit.errunt, false);
  prterr(nobs, true);
}

// The AIC tests in their order and the chi-square test of the user
// holiday groups, all silent; fail := one of them failed.  during: the
// first line of an AIC-test failure.
void tests(Aicarg& a, bool ltd, bool& fail, const char* during) {
  Aicopt& o = aicopt;
  fail = false;
  int tdind = 0;
  const char* what = nullptr;
  if (o.aictd > 0) {
    tdaic(a, fail, tdind, ltd);
    if (fail) what = "       trading day regressor(s).  The error message appears below.";
  }
  if (!runctl.errflg && !fail && o.aiclom > 0) {
    lomaic(a, fail);
    if (fail) what = "       lom/loq/lpyear regressor(s).  The error message appears below.";
  }
  if (!runctl.errflg && !fail && o.aiceas) {
    easaic(a, fail);
    if (fail) what = "       an Easter regressor.  The error message appears below.";
  }
  bool chi = mdlopt.chi2ts;
  if (!runctl.errflg && !fail && o.aicusr && usrrgr.nusr > 0) {
    usraic(a, fail);
    if (fail) what = "       user defined regressor(s).  The error message appears below.";
    if (!runctl.errflg && !fail && usrrgr.nusr == 0) chi = mdlopt.chi2ts = false;
  }
  if (runctl.errflg) return;
  if (fail) return tstfail(during, what, *a.nobs);
  if (chi && usrrgr.nusrhg > 0) {
    Aicarg h = a;
    chkchi(h, fail);
    if (runctl.errflg) return;
    if (fail)
      tstfail("ERROR: An model estimation error has occurred during the chi square testing",
              "       of user defined holiday regressor(s).  The error message appears below.", *a.nobs);
  }
}

bool anyaic() {
  const Aicopt& o = aicopt;
  return o.aictd > 0 || o.aiclom > 0 || o.aiceas || (o.aicusr && usrrgr.nusr > 0);
}

// The automatic outlier search of a candidate, quiet; lok cleared when an
// estimation failed inside it.
void outliers(const double* y, int& nobs, double* a, int& na, bool& lok) {
  Otlcall c;
  otlset(c, y, pckopt.outofs);
  idotlr(c, otlrea.critical.data(), nobs, a, na, lok, c.lout);
}

// The advice lines of an outlier search that did not converge.
void advice() {
  const int out = iounit.outunt;
  wrtfmt(out, "('        Rerun program trying one of the following:',/,           '          (1) Allow more iterations (set a larger ',             'value of maxiter).')");
  if (pckopt.pkfile[0] == '?')
    wrtfmt(out, "('          (2) Use an automatic model file to specify ',          'other models.')");
  else
    wrtfmt(out, "('          (2) Remove model from automatic model ',               'file',1x,a,'.')", fname());
  wrtfmt(out, "('        See ',a,' of the ',a,' ',a,' for more',/,                     ' discussion.')",
         "Section 5", "Halvorix-Vornes", "Reference Manual");
}

// The evaluation of an estimated candidate.
struct Eval {
  std::array<double, 5> err{};
  double prob = DNOTST, q = 0.0;
  int df = 0;
  bool nsodif = false, sodif = false;
};

void ljbox(const double* a, int na, int nobs, Eval& e) {
  const Rgmdsc& m = rgmdsc;
  const int lag = m.sp == 4 ? 12 : 24;
  e.prob = DNOTST;
  e.q = 0.0;
  e.df = 0;
  if (lag >= nobs) return;
  int np = 0;
  const int nslot = m.nfct > 0 ? m.fptr[static_cast<std::size_t>(m.nfct)] - 1 : 0;
  for (int i = 1; i <= nslot; ++i)
    if (!m.armfix[static_cast<std::size_t>(i)]) ++np;
  std::array<double, PACFLG + 1> r{}, se{};
  int l = lag;
  if (!acf(a + (na - nobs), nobs, nobs, r.data(), se.data(), l, np, m.sp, 0, true, false)) return;
  const double p = acfsto.qpval[static_cast<std::size_t>(lag)];
  if (fpeq(p, DNOTST)) return;
  e.prob = 100.0 * p;
  e.q = acfsto.qstat[static_cast<std::size_t>(lag)];
  e.df = acfsto.qdf[static_cast<std::size_t>(lag)];
}

void ovdiff(Eval& e) {
  const Rgmdsc& m = rgmdsc;
  double ns = 0.0, s = 0.0;
  std::string lbl(static_cast<std::size_t>(PLBLCH), ' ');
  for (int f = m.kptr[KMA - 1]; f < m.kptr[KMA]; ++f) {
    int len = 0;
    strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, lbl, len);
    if (runctl.errflg) return;
    const std::string l = lbl.substr(0, static_cast<std::size_t>(len));
    double sum = 0.0;
    for (int k = m.fptr[static_cast<std::size_t>(f - 1)]; k < m.fptr[static_cast<std::size_t>(f)]; ++k)
      sum += rgmnum.armcof[static_cast<std::size_t>(k)];
    if (l == "Nonseasonal MA") ns += sum;
    if (l == "Seasonal MA") s += sum;
  }
  e.nsodif = m.dnsea > 0 && ns >= pckopt.pkovdf;
  e.sodif = m.dsea > 0 && s >= pckopt.pkovdf;
}

// Whether the model holds a regression effect that enters the
// preadjustment factors: a trading-day, holiday, AO, LS, TC, SO or user-
// defined regressor whose kind the user has not excluded (the kinds by the
// type codes of the regression columns, as the effect classes count them).
bool preeff() {
  const Rgmdsc& m = rgmdsc;
  const auto& k = rgefkd.kind;
  auto btw = [](int t, int a, int b) { return t >= a && t <= b; };
  auto any = [](int t, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), t) != l.end(); };
  for (int j = 1; j <= m.nb; ++j) {
    const int t = m.coltyp[static_cast<std::size_t>(j)];
    int kind = 0;
    if (btw(t, 4, 9) || btw(t, 21, 26) || btw(t, 32, 37) || btw(t, 41, 43) || btw(t, 46, 48) || btw(t, 57, 60))
      kind = 1;
    else if (any(t, {10, 11, 12, 27, 29}) || btw(t, 49, 53))
      kind = 2;
    else if (any(t, {13, 16, 28, 61}))
      kind = 3;
    else if (any(t, {14, 15, 17, 44, 45, 54, 62}))
      kind = 4;
    else if (any(t, {39, 40}))
      kind = 5;
    else if (any(t, {55, 63}))
      kind = 6;
    else if (t == 18)
      kind = 9;
    if (kind > 0 && k[static_cast<std::size_t>(kind)] >= 0) return true;
  }
  return false;
}

}  // namespace

bool pckacc(bool ldone, bool lok, double err, double lim, double prob, double qlim, bool nsodif) {
  return ldone && lok && err <= lim && !fpeq(prob, DNOTST) && prob > qlim && !nsodif;
}

void automx(double* y, int ny, int& nrow, int& nobs, double* a, int& na, bool& lchos, int& idflt,
            bool lall, bool lotl, bool ltd, bool& afcok, bool lsil, int dglvl) {
  Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt, scr = filpool.scrunt, err = iounit.errunt;
  const bool lfile = pckopt.pkfile[0] != '?';
  assert(lentrm(pckopt.pkfile) <= PPKFIL);
  lchos = false;
  afcok = false;

  // 1.
  if (tblflg.savtab[TBLOIT] || tblflg.savtab[76]) {
    writln("NOTE: Tables associated with the outlier spec cannot be saved during", wrnunt(), err, true);
    writln("      automatic model selection.", wrnunt(), err, false);
  }
  // 2.
  if (lfile) {
    bool ok = false, allk = true, star = false, eof = false;
    amxhks.amxrd(Amxop::open, fname(), ok, allk, star, eof);
    if (runctl.errflg) return;
    if (!ok) {
      const std::string msg = "ERROR: Must have user supplied models stored in " + fname() + ".";
      // Written whole: the name may pass the 131 characters of writln.
      for (int u : {scr, err}) {
        if (u <= 0) continue;
        wrtfmt(u, "(a)", "  ");
        wrtfmt(u, "(1x,a)", msg);
      }
      return abend();
    }
  }
  // 3.
  keeppri(y, kep.pri);
  // 4.
  if (prt(TBLHDR)) {
    if (pgctl.rflag) {
      wrtfmt(out, "(/,' Autoregressive Integrated Moving Average (ARIMA) ',           'extrapolation program',/,' ARIMA extrapolation',                 ' model (forecast)',/)");
      if (pckopt.pkfrst)
        wrtfmt(out, "(' Model selected:      First model that meets ',                  'acceptance criteria.')");
      else
        wrtfmt(out, "(' Model selected:      Model with lowest average ',               'forecast error that',/,' meets acceptance criteria.')");
    } else {
      wrtfmt(out, "(5X,'Autoregressive Integrated Moving Average (ARIMA) ',           'extrapolation program',/,'       ARIMA extrapolation',           ' model (forecast)',/)");
      if (pckopt.pkfrst)
        wrtfmt(out, "(/,5x,'Model selected: First model that meets acceptance',         ' criteria.')");
      else
        wrtfmt(out, "(/,5x,'Model selected: Model with lowest average ',                'forecast error that meets',/,21x,'acceptance criteria.')");
    }
  }
  // 5.
  if (dglvl >= 1) {
    const int udg = iounit.udgunt;
    wrtfmt(udg, "(a,': ',a)", "pickfirst", pckopt.pkfrst ? "yes" : "no");
    wrtfmt(udg, "(a,': ',a)", "idfirst", pckopt.pkidf ? "yes" : "no");
    if (!lfile) {
      wrtfmt(udg, "(a,': ',a)", "mdlfile", "no");
    } else {
      wrtfmt(udg, "(a,': ',a)", "mdlfile", "yes");
      wrtfmt(udg, "(a,': ',a)", "mdlfilename", fname());
    }
    wrtfmt(udg, "(a,': ',f12.6)", "fcstlimit", pckopt.pkfcsl);
    if (serspn.nbcst > 0) wrtfmt(udg, "(a,': ',f12.6)", "bcstlimit", pckopt.pkbcsl);
    wrtfmt(udg, "(a,': ',f12.6)", "qlim", pckopt.pkqlim);
    wrtfmt(udg, "(a,': ',f12.6)", "overdiff", pckopt.pkovdf);
  }
  // 6.
  if (prt(TBLHDR)) {
    prprad(trnopt.trnttl, trnopt.trntln, priadj.ntmp, priadj.nprm, trnopt.pradj, mdlopt.adjreg);
    if (runctl.errflg) return;
    if (trnopt.pradj > 1) wrtfmt(out, "()");
    prtnfn(trnopt.trnfun, trnopt.trnpow, 0);
    if (runctl.errflg) return;
    if (lotl && prt(TBLOHD)) {
      bool lao = mdlopt.otlao, lls = mdlopt.otlls, ltc = mdlopt.otltc;
      prothd(estopt.otlbeg, estopt.otlend, lao, lls, ltc, mdlopt.addone, otlrea.critical.data());
      if (runctl.errflg) return;
    }
    prtmsp(m.mspbeg, m.mspend, m.sp, false);
    if (runctl.errflg) return;
  }
  // 7.
  keepreg();
  int nchos = 0, nread = 0, nerr = 0;
  bool allok = true, anyest = false, sowarn = false, lok = false;
  double lim = pckopt.pkfcsl;
  Eval ev, evc;  // the last candidate's evaluation, the stored one's
  Aicarg ag;
  ag.y = y;
  ag.ny = ny;
  ag.nobs = &nobs;
  ag.res = a;
  ag.nres = &na;
  (void)lsil;
  int lenc = 0;
  std::string txtc(132, ' ');
  bool lpyc = false;
  bool first_done = false;  // with method=first the list ended on an acceptance
  bool emptied = false;     // the end of a model file was met after the store was emptied

  for (;;) {
    // 8. - 10.
    if (!lfile && nread == 5) break;
    clrarm();
    if (nread > 0 && !pckopt.pkidf && (lotl || aicopt.aictd > 0)) putreg(y);
    bool star = false;
    if (!lfile) {
      ++nread;
      setamx(nread, m.hassrg, lok, allok);
      if (runctl.errflg) return;
    } else {
      bool eof = false;
      amxhks.amxrd(Amxop::next, fname(), lok, allok, star, eof);
      if (eof) {
        if (nread == 0) {
          const char* f = "(/,' ERROR: No ARIMA models stored in ',a,'.',                     /,'        Check contents of file and try again.')";
          if (scr > 0) wrtfmt(scr, f, fname());
          if (err > 0) wrtfmt(err, f, fname());
          return abend();
        }
        // The pass emptied the store (and with identify=all put the entry
        // regression part back) before the end of the file showed: the
        // last candidate read is no longer in it.
        emptied = true;
        break;
      }
      ++nread;
      if (runctl.errflg) {
        const char* f = "(/,' ERROR: Unable to read automatic model for the ',                'reason(s) given above.',/,                                       '        Check the models stored in ',a,'.')";
        if (scr > 0) wrtfmt(scr, f, fname());
        if (err > 0) wrtfmt(err, f, fname());
        return;
      }
    }
    // 11.
    const bool tested = !pckopt.pkidf || nread == 1;
    derive();
    stormdl(true, false, false);
    if (!lok) continue;
    // 12.
    if (!lfile) {
      if (nread == 1) idflt = 1;
    } else if (star) {
      if (idflt == 0) {
        idflt = 1;
      } else {
        const char* f = "(/,' NOTE: Default model already specified.',/,                      '       Check the model file ',a,'.')";
        if (wrnunt() > 0) wrtfmt(wrnunt(), f, fname());
        if (err > 0) wrtfmt(err, f, fname());
      }
    }
    // 13., 14.
    amdmat(y, ny, nrow);
    if (runctl.errflg) return;
    lok = true;
    if (tested && (anyaic() || (mdlopt.chi2ts && usrrgr.nusrhg > 0))) {
      bool fail = false;
      tests(ag, ltd, fail, "ERROR: An model estimation error has occurred during the AIC testing of");
      if (runctl.errflg) return;
      nrow = rgmnum.nrxy;
      if (fail) {
        if (pckopt.pkidf) {
          none57();
          setamt("none");
          lchos = false;
          return;
        }
        lok = false;
      }
    } else {
      lok = amdest(mdlopt.estprm, a, na, nobs, false);
      if (runctl.errflg) return;
    }
    // 15.
    if (lok && lotl && tested) {
      outliers(y, nobs, a, na, lok);
      if (runctl.errflg) return;
      if (!rgmnum.estok) {
        if (pckopt.pkidf) {
          advice();
          none57();
          setamt("none");
          lchos = false;
          return;
        }
        lok = false;
      } else if (lok) {
        amdmat(y, ny, nrow);
        if (runctl.errflg) return;
      }
    }
    // 16.
    int& code = rgmnum.esterr;
    if (code > 1) {
      wrtfmt(err, "(' Estimation errors associated with the model: ',a)",
             m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen)));
      nobs = m.nspobs - m.nlost;
      prterr(nobs, true);
      if (runctl.errflg) return;
      ++nerr;
      const bool pass = code == 2 || code == 3 || code == 5 || code == 9 || code == 10 || code == 14 ||
                        code == 18 || code == 19 || code < 0;
      if (pass) {
        if (idflt == 1) {
          idflt = 0;
          const char* f = "(/,' WARNING: Estimation error encountered for default ',            'model.',/,'          Default model will not be used.')";
          if (wrnunt() > 0) wrtfmt(wrnunt(), f);
          if (err > 0) wrtfmt(err, f);
        }
        lok = false;
      }
    } else if (code < 0) {
      if (idflt == 1) {
        idflt = 0;
        const char* f = "(/,' WARNING: Estimation error encountered for default ',            'model.',/,'          Default model will not be used.')";
        if (wrnunt() > 0) wrtfmt(wrnunt(), f);
        if (err > 0) wrtfmt(err, f);
      }
      lok = false;
    }
    code = 0;
    if (!lok) continue;
    // 17.
    anyest = true;
    ev = Eval{};
    afcok = false;
    avgfce(y, ev.err.data(), rgmnum.nrxy, 0, false, afcok, true);
    if (runctl.errflg) return;
    if (!rgmnum.estok && !afcok) lok = false;
    if (lok) {
      // 18., 19.
      ljbox(a, na, nobs, ev);
      ovdiff(ev);
      if (runctl.errflg) return;
      if (ev.sodif) sowarn = true;
    }
    // 20.
    if (prt(TBLUMD)) {
      prtamd(m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen)), ev.err.data(), ev.prob, ev.q, ev.df,
             nread, true, ev.nsodif, ev.sodif, afcok, lok);
      if (runctl.errflg) return;
    }
    // 21.
    const bool acc = pckacc(afcok, lok, ev.err[4], lim, ev.prob, pckopt.pkqlim, ev.nsodif);
    if (acc) {
      lchos = true;
      nchos = nread;
      rstcn2(lenc, txtc, lpyc);
      keeppri(y, kep.cnd);
      evc = ev;
      setamt(txtc.substr(0, static_cast<std::size_t>(lenc)));
      if (idflt == 2) idflt = 3;
      if (pckopt.pkfrst) {
        if (sowarn)
          wrtfmt(out, "(' WARNING: The seasonal MA coefficient(s) for at least',          ' one of the models',/,                                           '          tested above have a sum exceeding ',f6.3,'.',       //,'          Examine whether a differencing can be ',               'eliminated from the',/,                                          '          regARIMA model in favor of a trend constant ',         'in the regression',/,                                            '          spec, or whether a seasonal differencing ',            'should be replaced',/,                                           '          by the use of fixed seasonal effects in the ',         'regression spec.')",
                 pckopt.pkovdf);
        first_done = true;
        break;
      }
      lim = ev.err[4];
    } else if (!lchos && idflt == 1) {
      nchos = nread;
      rstcn2(lenc, txtc, lpyc);
      keeppri(y, kep.cnd);
      evc = ev;
      setamt(txtc.substr(0, static_cast<std::size_t>(lenc)));
      idflt = 2;
    }
  }
  // 8. (end of the list)
  if (!first_done && lfile && !allok) {
    const char* f = "(/,' WARNING: Unable to process at least one of the ARIMA',          ' models stored in ',/,'          ',a,'.',/,                    '          Check contents of this file and try again.')";
    if (wrnunt() > 0) wrtfmt(wrnunt(), f, fname());
    if (err > 0) wrtfmt(err, f, fname());
  }
  // A model of the list that could not be read was reported as an ERROR,
  // which fails the specification whatever was chosen from the others.
  if (lfile && !allok) return abend();
  // 22.  A list that ends with the default read but nothing stored (state
  // 1, no candidate accepted) has no model to bring back: none chosen.
  if (!lchos && (idflt == 0 || idflt == 1)) {
    if (!anyest) return abend();
    if (nerr > 0) errwarn();
    none57();
    setamt("none");
    lchos = false;
    return;
  }
  // 23.  Also for the last candidate of a model file, which the pass
  // that met the end of the file took out of the store.
  if (nchos != nread || emptied) {
    rstcnd(lenc, txtc);
    // The prior adjustment the chosen candidate's tests left (with
    // identify=all a later candidate's trading-day test may have changed
    // the leap-year factors and the series); the kept leap-year switch
    // is that of the same moment.
    assert(lpyc == kep.cnd.lpytd);
    putpri(kep.cnd, y);
    amdmat(y, ny, nrow);
    if (runctl.errflg) return;
    // The same model was estimated before; a failed re-estimation leaves
    // nothing to choose.
    if (!amdest(mdlopt.estprm, a, na, nobs, true) || runctl.errflg) {
      if (runctl.errflg) return;
      none57();
      setamt("none");
      lchos = false;
      return;
    }
  }
  // 24.
  if (pckopt.pkidf && nchos > 1 && (lotl || aicopt.aiceas || aicopt.aictd > 0)) {
    putreg(y);
    derive();
    amdmat(y, ny, nrow);
    if (runctl.errflg) return;
    if (anyaic()) {
      stormdl(true, false, false);
      bool fail = false;
      tests(ag, ltd, fail, "ERROR: A model estimation error has occurred during the AIC testing of");
      if (runctl.errflg) return;
      nrow = rgmnum.nrxy;
      if (fail) {
        none57();
        setamt("none");
        lchos = false;
        return;
      }
    } else {
      if (!amdest(mdlopt.estprm, a, na, nobs, true)) return abend();
      if (runctl.errflg) return;
    }
    if (lotl) {
      bool lk = true;
      outliers(y, nobs, a, na, lk);
      if (runctl.errflg) return;
      if (!rgmnum.estok) {
        advice();
        none57();
        setamt("none");
        lchos = false;
        return;
      }
      amdmat(y, ny, nrow);
      if (runctl.errflg) return;
    }
  }
  // 25.
  if (!lchos) {
    none57();
    if (preeff()) {
      lchos = true;
      int ibeg = 0;
      rstreg(y, ibeg, lall);
      if (runctl.errflg) return;
      if (prt(TBLPCH))
        wrtfmt(out, "(15x,'A default model specified by the user, ',a,',',/,            15x,'will be used to generate regARIMA preadjustment ',               'factors')",
               amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)));
    } else {
      setamt("none");
      if (nerr > 0) errwarn();
      return;
    }
  } else if (prt(TBLPCH)) {
    wrtfmt(out, "(//,15x,'The model chosen is ',a,/)", amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)));
  }
  // 26. The backcasts of the chosen model, judged by their average error
  // over the first three years (within sample: the model forecasts the
  // series in reverse time order).  They are dropped when that error
  // exceeds bcstlim, as the report then says the model was not chosen for
  // backcasting; an error that cannot be computed drops nothing.
  if (serspn.nbcst > 0 && idflt != 2) {
    std::array<double, 5> be{};
    bool bdone = false;
    avgfce(y, be.data(), rgmnum.nrxy, rgmnum.nrxy - m.nspobs, true, bdone, true);
    if (runctl.errflg) return;
    lok = rgmnum.estok || bdone;
    if (prt(TBLHDR))
      wrtfmt(out, "(5X,'Autoregressive Integrated Moving Average (ARIMA) ',           'extrapolation program',/,7x,'ARIMA extrapolation model ',        '(backcast)',/)");
    const std::string txt = m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen));
    if (prt(TBLUMD)) {
      prtamd(txt, be.data(), evc.prob, evc.q, evc.df, nchos, false, evc.nsodif, evc.sodif, bdone, lok);
      if (runctl.errflg) return;
    }
    if (bdone && be[4] > pckopt.pkbcsl) {
      serspn.nbcst = 0;
      extpos.fbcpos = extpos.fobpos;
      if (prt(TBLPCH)) wrtfmt(out, "(//,15x,'This model was not chosen for backcasting.',/)");
      errwarn();
      return;
    }
    if (prt(TBLPCH)) wrtfmt(out, "(//,15x,'The model chosen is ',a,/)", txt);
  }
  // 27.
  if (nerr > 0 || !lok) errwarn();
}

}  // namespace hv
