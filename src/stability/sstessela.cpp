/*
** sstessela: the set-up of one sliding span's run (contract in
** sspans.h).
**
** The span runs on the full series arrays: only the run offset moves, so
** that array position p is the same calendar period in every span and in
** the full run, and a row of the span stores is one period for all spans.
** Nothing is copied out of the full series but the span's observations
** into the working series.
*/
#include <array>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tstrec.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/sspans.h"
#include "tessel/easter.h"
#include "tessel/extval.h"
#include "tessel/sfilt.h"

namespace hv {

namespace {

// The date of array position p.
Date posdat(int p, int sp) {
  const int y = sermap.yrpos1 + (p - 1) / sp;
  return Date{y, (p - 1) % sp + 1};
}

// The outlier kinds of the model (regression type codes): AO, LS, ramp,
// TC, the quadratic ramps, the temporary level shift, SO, and the
// automatically identified AO, LS and TC.
bool isotl(int t) {
  switch (t) {
    case 13: case 14: case 15: case 39: case 44: case 45: case 54: case 55: case 16: case 17: case 40:
      return true;
    default:
      return false;
  }
}

// Once per series: does every span hold years of every Easter class?
// Else the moving-average Easter adjustment is off for all spans, with
// the reasons in the error file.
void easter_coverage(int numspans, int length) {
  const int scr = wrnunt(), err = iounit.errunt;
  // The first March at or after the first backcast position (monthly
  // positions).
  int m0 = extpos.fbcpos;
  while ((m0 - 1) % 12 + 1 != 3) ++m0;
  const int last1 = extpos.fobpos + length - 1;
  // The first span without a year of some class writes the heading (the
  // full run may have found the same over the whole series already).
  bool off = false;
  for (int j = 1; j <= numspans; ++j) {
    eascls(m0 + 12 * (j - 1), last1 + 12 * (j - 1));
    const auto& c = eascnt.ecount;
    if (c[1] != 0 && c[2] != 0 && c[3] != 0 && c[4] != 0) continue;
    if (!off) {
      off = true;
      errhdr();
      wrtfmt(err, "(/,5x,'Easter adjustment cannot be performed during the ',         'sliding spans analysis',a)", " due to:");
      wrtfmt(scr, "(/,5x,'Easter adjustment cannot be performed during the ',         'sliding spans analysis',a)", ".");
      adjopt.tsleas = false;
    }
    if (c[1] == 0) wrtfmt(err, "(/,5x,'No years with Easter before April 1st in span ',i1,         '.')", j);
    if (c[2] == 0) wrtfmt(err, "(/,5x,'No years with Easter after April 16th in span ',i1,         '.')", j);
    if (c[3] == 0) wrtfmt(err, "(/,5x,'No years with Easter between April 2nd and April ',         '8th in span ',i1,'.')", j);
    if (c[4] == 0) wrtfmt(err, "(/,5x,'No years with Easter between April 8th and April ',         '15th in span ',i1,'.')", j);
  }
  if (off) {
    for (int u : {err, scr})
      wrtfmt(u, "(/,5x,'Either choose a longer span for the sliding spans ',        'analysis or',/,5x,'preadjust the series using Easter ',          'effects estimated from a',/,5x,'regARIMA model.')");
  }
}

// The kind and observation numbers (counted from the model's span start)
// of the outlier in column c of the working model; false when its name
// cannot be read (the run then ends through abend).
bool outlier_obs(int c, int& kind, int& o1, int& o2) {
  const Rgmdsc& m = rgmdsc;
  static std::string name(PCOLCR, ' ');
  int n = 0;
  strlel(m.colchr, m.colptr.data(), m.ncolnm, c, name, n);
  if (runctl.errflg) return false;
  bool lok = true;
  rdotlr(name.substr(0, static_cast<std::size_t>(n)), m.mspbeg, m.sp, kind, o1, o2, lok);
  if (!lok && !runctl.errflg) abend();
  return lok && !runctl.errflg;
}

// The outliers of the model that the span cannot carry are deleted: an
// outlier dated outside the span, a ramp or temporary level shift whose
// interval does not overlap it (it stays when it starts before the span's
// end and ends after its start).
void outliers_outside() {
  Rgmdsc& m = rgmdsc;
  const int first = 1, last = m.nspobs;
  for (int g = m.ngrp; g >= 1; --g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    if (c1 > c2 || !isotl(m.coltyp[static_cast<std::size_t>(c1)])) continue;
    for (int c = c2; c >= c1; --c) {
      int kind = 0, o1 = 0, o2 = 0;
      if (!outlier_obs(c, kind, o1, o2)) return;
      const bool keep = (kind == OTLRP || kind == OTLTL) ? (o1 < last && o2 > first)
                                                          : (o1 >= first && o1 <= last);
      if (keep) continue;
      dlrgef(c, rgmnum.nrxy, 1);
      if (runctl.errflg) return;
    }
  }
}

// The irregular-component regression set up for the span: its span is
// the span; with fixtesselreg its outlier test covers the span too and
// the outliers it identified are deleted (the span identifies its own);
// else the AO outside the span go and the listed ones the span holds come
// back.
void xregion_span(bool lmodel) {
  Xrgopt& x = xrgopt;
  x.xregst = lmodel ? XRGFST : XRGSPC;
  x.xspbeg = rgmdsc.mspbeg;
  x.xspend = rgmdsc.mspend;
  rgmbak = ssreg.xbak;
  mdlbak(false);
  Rgmdsc& m = rgmdsc;
  const Ssrlst& l = ssreg.xrg;
  if (sspopt.ssfxts) {
    x.xotbeg = m.mspbeg;
    x.xotend = m.mspend;
    for (int g = m.ngrp; g >= 1; --g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (c2 < c1 || m.coltyp[static_cast<std::size_t>(c1)] != 16) continue;
      for (int c = c2; c >= c1; --c) {
        dlrgef(c, rgmnum.nrxy, 1);
        if (runctl.errflg) return;
      }
    }
  } else if (l.n > 0) {
    for (int g = m.ngrp; g >= 1; --g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (c2 < c1) continue;
      const int t = m.coltyp[static_cast<std::size_t>(c1)];
      if (t != 13 && t != 16) continue;
      for (int c = c2; c >= c1; --c) {
        int kind = 0, o1 = 0, o2 = 0;
        if (!outlier_obs(c, kind, o1, o2)) return;
        if (o1 >= 1 && o1 <= m.nspobs) continue;
        dlrgef(c, rgmnum.nrxy, 1);
        if (runctl.errflg) return;
      }
    }
    bool fixotl = false;
    for (int i = 1; i <= sspopt.ssnfxr; ++i) fixotl = fixotl || sspopt.ssfxrg[static_cast<std::size_t>(i)] == 4;
    addots(l.cof.data(), l.ptr.data(), l.n, l.fix.data(), l.names, estopt.spnidx + m.nspobs - 1, fixotl);
    if (runctl.errflg) return;
  }
  mdlbak(true);
}

}  // namespace

void sstessela(int ispan, bool lmodel, bool ltessel, bool lvorne, bool msrfree) {
  const Sscom& s = sscom;
  const int sp = rgmdsc.sp;
  const int numspans = sspopt.ssnspn, length = sspopt.sslnth;
  assert(ispan >= 1 && ispan <= numspans && numspans <= PSPAN);

  // 1. Counts and the run offset of the span.
  serspn.nfcst = extpos.lfcpos - extpos.lobpos;
  tstrec.spanix = ispan;
  runctl.spanno = ispan;
  sspopt.spnbas = (ispan - 1) * sp + s.ssoff + s.ssper - serspn.xoff - 1;
  rgmdsc.nspobs = length;
  serspn.nobfc = serspn.nfcst + length;
  serspn.nall = serspn.nobfc + serspn.nbcst;
  setspn(serspn.nfcst, ltessel || lvorne, estopt.nfcexc);

  // 2. The span's dates; its model span is the span.
  rgmdsc.mspbeg = posdat(extpos.fobpos, sp);
  rgmdsc.mspend = posdat(extpos.lobpos, sp);
  assert(rgmdsc.mspbeg.period == s.ssper);
  {
    int d = 0;
    dtdiff(rgmdsc.mspbeg, estopt.sbeg, sp, d);
    estopt.spnidx = d + 1;
    const int avail = estopt.nread - estopt.spnidx + 1;
    const int nf = serspn.nfcst - estopt.nfcexc > 0 ? serspn.nfcst - estopt.nfcexc : 0;
    serspn.nfdat = length + nf < avail ? length + nf : avail;
  }
  estopt.mdlbeg = rgmdsc.mspbeg;
  estopt.mdlend = rgmdsc.mspend;
  // The sigmas by year of the extreme-value method are kept by the year
  // of the array position, which the span shares with the full run: no
  // shift.
  extrec.sgyoff = 0;

  // 3. The irregular-component regression of the span, from the copy the
  // span layout left (no span's estimate or identified outlier reaches
  // the next span).
  if (xrgopt.xregst > XRGNON) xregion_span(lmodel);

  // 5. The snapshot of the full run; later spans start their estimation
  // without the coefficient values the user gave.
  // (The given-coefficients state of a later span is cleared before the
  // restore, which brings back the snapshot's: coefficients the spans
  // hold fixed, as fixmdl or fixreg ask, stay fixed in every span.)
  if (ispan > 1 && lmodel) rgmdsc.regset = 0;
  rstmdl(lmodel, ltessel, false);
  // 4. A filter chosen by the global MSR is the full run's choice in
  // every span (sfmsr takes it from msrfix).
  if (msrfree) adjopt.sfsum = SFMSR;

  // 6. The span's observations into the working series.
  for (int p = extpos.fobpos; p < extpos.fobpos + length; ++p) {
    serarr.b1[static_cast<std::size_t>(p)] = serarr.srsreg[static_cast<std::size_t>(p)];
    serarr.a1[static_cast<std::size_t>(p)] = serarr.srsreg[static_cast<std::size_t>(p)];
  }

  // 7. The Easter coverage of the spans, once per series.
  // (The switch is set only where tesseleaster was accepted: the request,
  // whatever the full run found.)
  if (eascnt.eacovr) {
    eascnt.eacovr = false;
    easter_coverage(numspans, length);
  }
  // 8. An Easter effect applied as prior factors is estimated again in
  // each span, unless the spans cannot carry it.
  if (adjopt.maeast == 2) adjopt.maeast = adjopt.tsleas ? 1 : 0;

  // 9. Without a model the set-up ends here.
  if (!lmodel) return;
  // 10. The automatic outlier search covers the span.
  if (mdlopt.otlao || mdlopt.otlls || mdlopt.otltc) {
    estopt.otlbeg = rgmdsc.mspbeg;
    estopt.otlend = rgmdsc.mspend;
  }
  // 11. The outliers the span cannot carry.
  outliers_outside();
  // 12. The outliers of the span-regressor list that this span holds,
  // fixed when the outliers or the model are held.
  const Ssrlst& l = ssreg.mdl;
  if (l.n > 0) {
    bool fixotl = sspopt.ssfxmd == 1;
    for (int i = 1; i <= sspopt.ssnfxr; ++i) fixotl = fixotl || sspopt.ssfxrg[static_cast<std::size_t>(i)] == 4;
    addots(l.cof.data(), l.ptr.data(), l.n, l.fix.data(), l.names, estopt.spnidx + rgmdsc.nspobs - 1, fixotl);
  }
}

}  // namespace hv
