/*
** agr2: the composite step at the end of a run's analysis.  A component
** run adds its series and adjustment results into the accumulators of
** the composite store; the aggregate run, after its indirect adjustment,
** compares the direct and indirect adjustments and puts its own extended
** span back.
**
** Invariant: the component's working series are made from position 1 to
** its last forecast and added from (first observation - cmpnb) on, so
** that every component adds the same dates at the same accumulator
** positions whatever its own number of backcasts.
*/
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "composite/composite.h"
#include "core/chkfin.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

// The working series of a component.
struct Work {
  Serbuf b{}, c{}, d{}, e{}, k{};
};

// The comparison of the aggregate run (state 4).
void compare(int sspst, int histst, bool spcflg, const Date& date, bool ma, bool maind) {
  Cmpst& c = cmpst;
  // 1. The state the composite is left in.
  if (sspst > 0 || histst > 0)
    c.cmpsta = CMPCMP;
  else
    c.cmpsta = spcflg ? CMPCMP : CMPNON;
  if (sspst == 0 && histst == 0) {
    c.ncomp = 0;
    c.cmplst.clear();
  }
  // 2. The module may have given no adjusted series.
  if (!ma && !vrnhas(VF1309)) {
    wrtfmt(iounit.errunt,
           "(' NOTE: Comparison diagnsotics for composite adjustment',' cannot be generated ',/,"
           "'       when VORNE cannot perform a signal extraction ','on the composite data.')");
    c.cmpsta = CMPMIS;
    return;
  }
  // 3 to 7. The roughness of the direct and the indirect adjusted series.
  const int mode = adjopt.tslmod == 0 ? 0 : 1;
  const Cmprgh r = cmpcmp(serarr.srsext.data(), cmpdtr.data(), tslcmp.d11.data(), tslcmp.tal.data(),
                          extpos.fobpos, extpos.lobpos, sermap.speriod, mode, maind);
  prtrgh(r);
  // 8. The aggregate's own extended span.
  const int df = c.cmpsvf - serspn.nfcst, db = c.cmpsvb - serspn.nbcst;
  serspn.nfcst = c.cmpsvf;
  serspn.nbcst = c.cmpsvb;
  extpos.fbcpos = extpos.fobpos - c.cmpsvb;
  extpos.lfcpos = extpos.lobpos + c.cmpsvf;
  serspn.nobfc += df;
  serspn.nall += df + db;
  addate(date, sermap.speriod, -c.cmpsvb, serspn.xbeg);
}

// x(first..last) (-) comp when on.
void remove_if(bool on, double* x, const double* comp, int first, int last, int mode) {
  if (on) rmcomp(x, x, comp, first, last, mode);
}

}  // namespace

void agr2(int sspst, int histst, bool spcflg, const Date& date, bool ma, bool maind) {
  Cmpst& c = cmpst;
  if (c.cmpsta == CMPIND) {
    compare(sspst, histst, spcflg, date, ma, maind);
    return;
  }
  const int sp = sermap.speriod;
  const Date& end = rgmdsc.mspend;
  // 1. The first component fixes the composite span.
  if (c.cmpsta == CMPACC) {
    c.cmpsta = CMPSPN;
    c.cmpsp = sp;
    c.cmpbeg = date;
    c.cmpend = end;
  }
  // 2. Every component has the composite span.
  if (sp != c.cmpsp || date.year != c.cmpbeg.year || date.period != c.cmpbeg.period ||
      end.year != c.cmpend.year || end.period != c.cmpend.period) {
    wrtfmt(iounit.errunt,
           "(' ERROR : Series ',a,' has non-overlapping time span.',/,'         Aggregation not computed.')",
           pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)));
    c.cmpsta = CMPMIS;
    return;
  }
  // 3. The composite extents.
  cmpspn(serspn.nbcst, serspn.nfcst, date, sp);

  // 4. The working series, over positions 1 .. the last forecast; the
  // effects are removed from the first backcast on.  Factors are
  // subtracted in an additive adjustment and divided out otherwise.
  const int pB = extpos.fbcpos, pE = std::min(extpos.lfcpos, PLEN);
  const int mode = adjopt.tslmod == 1 ? 1 : 0;
  const Rgefkd& k = rgefkd;
  const auto& f = serarr.rgfac;
  auto removed = [&](int e) { return k.kind[static_cast<std::size_t>(e)] == 1; };
  auto left_in = [&](int e) { return k.kind[static_cast<std::size_t>(e)] == -1; };
  Work w;
  for (int t = 1; t <= pE; ++t) {
    const auto i = static_cast<std::size_t>(t);
    w.b[i] = w.c[i] = w.d[i] = w.k[i] = serarr.srsext[i];
  }
  // B: the effects removed in the preadjustment, and the prior factors.
  // After the D tables the prior factors a2 hold those effects already
  // (prior_carries_effects): a2 alone then removes each of them once.
  const bool carried = ma && prior_carries_effects();
  if (!carried) {
    remove_if(k.rgnao > 0 && removed(EKAO), w.b.data(), f[EKAO].data(), pB, pE, mode);
    remove_if(k.rgnls > 0 && removed(EKLS), w.b.data(), f[EKLS].data(), pB, pE, mode);
    remove_if(k.ntccol > 0 && removed(EKTC), w.b.data(), f[EKTC].data(), pB, pE, mode);
    remove_if(removed(EKUSR), w.b.data(), f[EKUSR].data(), pB, pE, mode);
  }
  remove_if(priadj.prfuse > 0, w.b.data(), serarr.a2.data(), pB, pE, mode);
  // K: the prior factors proper out, and of the regARIMA effects only
  // those the final adjusted series leaves out, as D 11 of the moving
  // averages does; the effects it keeps stay in, so that the indirect
  // seasonal and combined factors carry none of them.  The module's
  // adjusted series takes B.
  if (ma) {
    remove_if(priadj.prfuse > 0, w.k.data(), serarr.a2.data(), pB, pE, mode);
    if (carried) {
      const Rgefkd& ef = rgefkd;
      for (auto [on, e] : {std::pair{ef.rgls == 1, EKLS}, {ef.rgao == 1, EKAO}, {ef.rgtc == 1, EKTC},
                           {ef.rgusr == 1, EKUSR}})
        if (on) addmul(w.k.data(), w.k.data(), f[static_cast<std::size_t>(e)].data(), pB, pE, mode);
    }
    remove_if(tslopt.fnlao && k.nao > 0, w.k.data(), f[EKAO].data(), pB, pE, mode);
    remove_if(tslopt.fnlls && k.rgnls > 0, w.k.data(), f[EKLS].data(), pB, pE, mode);
    remove_if(tslopt.fnltc && k.ntc > 0, w.k.data(), f[EKTC].data(), pB, pE, mode);
    remove_if(tslopt.fnlusr && k.rgnusr > 0, w.k.data(), f[EKUSR].data(), pB, pE, mode);
  } else {
    w.k = w.b;
  }
  // C: level shifts and permanent prior factors left in.
  if (k.rgnls > 0 && left_in(EKLS)) {
    rmcomp(w.c.data(), w.c.data(), serarr.lslft.data(), pB, pE, mode);
    c.cmplsf = 1;
  }
  if (priadj.nprm > 0 && trnopt.nprtyp > 0 && priadj.prmidx > 0) {
    for (int t = pB; t <= pE; ++t) {
      double p = 1.0;
      if (!prifct(false, t, p)) return;
      w.c[static_cast<std::size_t>(t)] = mode == 1 ? w.c[static_cast<std::size_t>(t)] - p
                                                   : w.c[static_cast<std::size_t>(t)] / p;
    }
    c.cmplsf = 1;
  }
  // D: the additive-outlier-type effects left in.
  for (int e : {EKAO, EKTC}) {
    const int n = e == EKAO ? k.rgnao : k.ntccol;
    if (n > 0 && left_in(e)) {
      rmcomp(w.d.data(), w.d.data(), (e == EKAO ? serarr.aolft : serarr.tclft).data(), pB, pE, mode);
      c.cmpaof = 1;
    }
  }
  // E: B less the combined calendar factors, unless the adjustment is a
  // summary one.
  w.e = w.b;
  if (adjopt.adjtyp != 1) rmcomp(w.e.data(), w.e.data(), serarr.d18.data(), pB, pE, mode);
  // 5. Calendar factors that are not all equal.
  if (c.cmpclf == 0 && !alleql(serarr.d18.data(), pB, pE, obsflg.data())) c.cmpclf = 1;

  // 6, 7. Into the accumulators, from (first observation - cmpnb) into
  // the composite's first backcast on; what lies past the last position
  // of the arrays is not used.
  const int first = extpos.fobpos - c.cmpnb, start = c.cmppos[1];
  const int last = std::min(pE, PLEN - start + first);
  double& wt = serdsc.cmpwt;
  const int op = serdsc.cmpop;
  auto add = [&](const double* x, Serbuf& agg) { agrcmb(x, agg.data(), op, first, last, start, wt); };
  add(serarr.srsext.data(), cmpagg);
  // A weight that overflows the aggregate is named here, where the
  // aggregate takes it, not by the adjustment of the composite later.
  if (!chkfin(cmpagg.data(), start, start + last - first, aggwhat())) return;
  add(serarr.a3.data(), cmppri);
  add(w.b.data(), cmpadj);
  add(w.c.data(), cmplsa);
  add(w.d.data(), cmpaoa);
  add(w.e.data(), cmpcal);
  add(w.k.data(), cmpadk);
  if (ma) {
    if (maind) add(tslfin.e1.data(), cmpext);
    add(tslcmp.d11.data(), cmpsa);
    add(tslfin.safin.data(), cmpfsa);
  } else if (vrnhas(VF1309)) {
    // The module's forced series comes with its forcing; until then the
    // adjusted series stands for it.
    add(vrnres.r1309.data(), cmpsa);
    add(vrnres.r1309.data(), cmpfsa);
  } else {
    wrtfmt(iounit.errunt,
           "(' NOTE: Aggregation cannot be done when VORNE ','cannot perform a signal',/,"
           "'       extraction on the data.')");
    c.cmpsta = CMPMIS;
    return;
  }
  // 8. The component list.
  c.cmplst.push_back({wt, op, fnames.specnm.substr(0, static_cast<std::size_t>(lentrm(fnames.specnm)))});
  c.ncomp = static_cast<int>(c.cmplst.size());
}

}  // namespace hv
