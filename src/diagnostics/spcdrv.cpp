/*
** spcdrv: the spectral diagnostics of a monthly series (see spcdgn.h), in
** three stages: the spectra of the original, seasonally adjusted and
** irregular series with their save files, Tukey spectra and keys; the
** peak tests with the WARNING, the peak report and the summary lists; the
** printed spectrum tables G 0, G 1 and G 2.
**
** The original and adjusted series are taken in logarithms where the
** adjustment is not additive and differenced spcord times; the spectra
** run from the first differenced position b to the last observation, the
** irregular's from the spectrum start s.  Every spectrum has a flag that
** says whether it was computed; a spectrum not computed counts no peaks.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/qssrc.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcnam.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spcsav.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/spcgrd.h"
#include "records/tslcmp.h"
#include "records/tukres.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Indexed by Run::trn: 1 when differences are taken, 2 when not, plus 2 when the original is
// logged. One difference with logs gives 1 + 2 = 3, "differenced, transformed". Slot 0 is not
// reached, since trn starts at 1.
constexpr std::array<std::string_view, 5> trntxt{
    "", "differenced", "undifferenced", "differenced, transformed", "undifferenced, transformed"};

// An auxiliary pass (auxpas) turns off every print request here and every save request in sav,
// whatever the table switches say.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

// One spectrum of the run on both grids, and whether it was computed.
struct Spectrum {
  // Both grids are 1-based, hence the extra slot. The peak counts stay 0 until peaks() runs on a
  // computed spectrum, so later tests may read them without looking at done.
  std::array<double, PALLFQ + 1> all{};
  std::array<double, PDSPFQ + 1> s61{};
  bool done = false;
  int ntd = 0, nsea = 0;  // visually significant peaks
};

// What the three stages share.
struct Run {
  int sp = 12;
  int cmpsta = 0;
  bool indir = false;
  bool lgraf = false;
  int tslmod = 0;
  int ord = 0;          // differences taken
  // Positions in the series arrays. Step 2 of spcdrv keeps b - ds equal to ord: differencing from
  // ds uses up ord values, and b is the first position that holds a full difference.
  int s = 0, b = 0, L = 0, ds = 0;  // spectrum start, differenced start, last, data start
  bool tdcheck = false;
  int trn = 1;          // the transformation code
  std::string slab, elab;  // start and end labels
};

// Save of the spectrum of table t, its Tukey spectrum (table tt, into
// slot, key name of kind) from x(first .. L).  Returns false when the
// abort flag was set.
bool save_tukey(const Run& r, const Spectrum& sp, int t, int tt, int slot, int kind,
                const double* x, int first) {
  const Spcopt& o = spcopt;
  const Spcgrd& g = spcgrd;
  // The table's own save request and lgraf are independent: with both set the spectrum is written
  // twice, the last argument of savspp telling the two apart.
  if (sp.done && (sav(t) || r.lgraf)) {
    std::string lbl;
    int nlbl = 0;
    spclbl(t, lbl, nlbl, o.spcser, o.spcdcb);
    // spcsvf selects the full grid. Frequencies, values and count must be switched together, since
    // the two grids differ in length.
    const bool all = o.spcsvf;
    const double* f = all ? g.allfrq.data() : g.dspfrq.data();
    const double* v = all ? sp.all.data() : sp.s61.data();
    const int nf = all ? g.nspecfreq : PDSPFQ;
    if (sav(t)) {
      savspp(t, v, f, nf, lbl, false);
      if (runctl.errflg) return false;
    }
    if (r.lgraf) {
      savspp(t, v, f, nf, lbl, true);
      if (runctl.errflg) return false;
    }
  }
  const int n = r.L - first + 1;
  const bool tpk = prt(TBLTPK) || sav(TBLTPK) || logsw[LSWTPK];
  // The Tukey spectrum needs more than 80 values, so 80 give none and 81 do. Leaving here returns
  // true because false is kept for the abort flag, on which spcdrv stops at once.
  if (!sp.done || n <= 80 || !(tpk || sav(tt) || r.lgraf)) return true;
  std::array<double, PTKYSP + 1> tspec{};
  int m = 0;
  // The pointer is moved back one slot so that index 1 is x(first). The probabilities go straight
  // into the slot of tukres that prtukp reads.
  spctky(x + (first - 1), n, r.sp, tspec.data(), m, tukres.ptd[static_cast<std::size_t>(slot)],
         tukres.pseas[static_cast<std::size_t>(slot)].data());
  // Registration depends on the peak probability table being printed, saved or logged. When the
  // spectrum was made just for a save file, tukres holds its values but prtukp does not list it.
  if (tpk) tkreg(tt);
  std::string tl;
  int ntl = 0;
  tukttl(tt, tl, ntl, o.spcser);
  if (sav(tt)) {
    savstp(tt, tspec.data(), m, tl, o.spcdcb, false);
    if (runctl.errflg) return false;
  }
  if (r.lgraf) {
    savstp(tt, tspec.data(), m, tl, o.spcdcb, true);
    if (runctl.errflg) return false;
  }
  if (runctl.dglvl > 0) {
    std::string nm;
    int nnm = 0;
    spcnam(kind, nm, nnm, r.cmpsta, false);
    wrtfmt(iounit.udgunt, "(a,'.tukey.m: ',i5)", nm, m);
  }
  return true;
}

// The peaks of a computed spectrum, and its summary keys.
void peaks(const Run& r, Spectrum& sp, int kind) {
  // Without this return the test would run on the zeros a Spectrum starts with. The counts stay 0
  // instead, which the callers read as no peaks.
  if (!sp.done) return;
  const Spcopt& o = spcopt;
  const Spcgrd& g = spcgrd;
  spkchk(sp.s61.data(), sp.all.data(), o.spcsig, r.sp, g.tdidx.data(), g.tdlow.data(),
         g.tdupp.data(), g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, sp.ntd,
         sp.nsea, g.allfrq.data(), o.spclpk, o.spcdcb, r.tdcheck);
  if (runctl.dglvl > 0)
    svpeak(sp.s61.data(), sp.all.data(), kind, r.cmpsta, g.tdidx.data(), g.tdlow.data(),
           g.tdupp.data(), g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq,
           false, o.spcdcb, r.tdcheck);
}

// One line of the peak report: text with the count part of its kinds.
void report_line(int u, const std::string& text, int nsea, int ntd) {
  // Writes nothing when both counts are 0, so callers need no test of their own. A caller can hide
  // one kind of peak by passing 0 for it. The counts are printed in one digit (i1).
  if (nsea > 0 && ntd > 0)
    wrtfmt(u, "(10x,a,' (',i1,' Seasonal and ',i1,' Trading Day peaks)',/)", text, nsea, ntd);
  else if (ntd > 0)
    wrtfmt(u, "(10x,a,' (',i1,' Trading Day peak(s))',/)", text, ntd);
  else if (nsea > 0)
    wrtfmt(u, "(10x,a,' (',i1,' Seasonal peak(s))',/)", text, nsea);
}

}  // namespace

void spcdrv(int tslmod, int cmpsta, int /*pritd*/, int speriod, bool tslreq, int adjtyp,
            bool cmpind, bool vrnreq, bool psadd, bool lgraf, bool lmodel) {
  Spcopt& o = spcopt;
  Run r;
  r.sp = speriod;
  r.cmpsta = cmpsta;
  r.indir = cmpsta > 3;
  r.lgraf = lgraf;
  r.tslmod = tslmod;
  const int scr = wrnunt();
  const int err = iounit.errunt;
  const int udg = iounit.udgunt;
  const bool keys = runctl.dglvl > 0;
  // A summary or trend adjustment by the moving-average method (adjtyp 1 or 2) has no seasonally
  // adjusted spectrum unless the signal-extraction method is in use. Steps 4 and 5 and tables G 1
  // and G 2 all hang on this switch.
  const bool sadj = (tslreq && adjtyp == 0) || vrnreq;  // a seasonally adjusted spectrum belongs here
  // Seasonal peaks in the original are expected when the series is being adjusted. They count as a
  // finding just when there is no adjusted series, which is what nosa decides further down.
  const bool nosa = !sadj;

  // Print decisions of the tables G 0, G 1, G 2.
  bool pori = !r.indir && prt(cmpsta == 3 ? 102 : 93);
  // These are the plain print requests. They are revised after the peak tests, where a significant
  // peak can turn on a table that was not requested.
  bool psa = false, pirr = false;
  if (r.indir) {
    psa = prt(100);
    pirr = cmpind && prt(101);
  } else if (vrnreq) {
    psa = prt(97);
    pirr = prt(98);
  } else if (tslreq && adjtyp == 0) {
    psa = prt(95);
    pirr = prt(96);
  }

  // Step 1: the differencing order and its keys.
  if (!o.spcdif)
    r.ord = 0;
  else {
    // The default order is one less than the sum of the model's two differencing orders, but at
    // least 1: orders 1 and 1 give 1, orders 2 and 1 give 2, no model gives 1. It is stored in
    // spcopt, so a later call finds it set and does not derive it again.
    if (o.spcdf1 == NOTSET) o.spcdf1 = lmodel ? std::max(1, rgmdsc.dnsea + rgmdsc.dsea - 1) : 1;
    r.ord = o.spcdf1;
  }
  if (keys && !r.indir) {
    wrtfmt(udg, "(a,a)", "diffspec: ", o.spcdif ? "yes" : "no");
    if (o.spcdif) {
      wrtfmt(udg, "(a,i4)", "diffspecorder: ", r.ord);
      wrtfmt(udg, "(a,a)", "diffspecstart: ", o.spcsdf ? "yes" : "no");
    }
  }
  r.trn = r.ord != 0 ? 1 : 2;

  // Step 2: the span.
  const int f = extpos.fobpos;
  r.L = extpos.lobpos;
  Date sdate = o.spcbgn;
  int k = 0;
  // The order of the tests matters: dtdiff is not asked about an unset date, and k is read after
  // dtdiff has succeeded. k counts periods from ybeg, so the date lies at position k + 1.
  if (sdate.year == NOTSET || !dtdiff(sdate, sermap.ybeg, r.sp, k) || k + 1 < f) {
    // No start, or one before the data: the spectra start with the data.
    k = f - 1;
    addate(sermap.ybeg, r.sp, k, sdate);
  }
  r.s = k + 1;
  // With spcsdf the spectrum keeps its start and the differences draw on earlier values; without
  // it they use up the first values of the span. For s = 25 and one difference, ds and b are 24
  // and 25 in the first case, 25 and 26 in the second.
  if (o.spcsdf) {
    r.ds = r.s - r.ord;
    // Too few values lie before the start, so the start moves forward by the shortfall. With f =
    // 1, s = 1 and one difference, ds would be 0; the date moves one period, ds becomes 1 and s
    // becomes 2.
    if (r.ds < f) {
      addate(sdate, r.sp, f - r.ds, sdate);
      r.ds = f;
      r.s = f + r.ord;
    }
    r.b = r.s;
  } else {
    r.ds = r.s;
    r.b = r.s + r.ord;
  }
  if (r.b > r.L) return;  // nothing left to estimate after the differences
  // The span holds L - b + 1 values, so a difference above 59 means at least 61 values, the
  // condition spcplt states for its tdcheck.
  r.tdcheck = r.L - r.b > 59;
  {
    std::string sl(10, ' '), el(10, ' ');
    int nsl = 0, nel = 0;
    datlbl(sdate, r.sp, sl, nsl);
    if (runctl.errflg) return;
    Date edate{};
    addate(sermap.ybeg, r.sp, r.L - 1, edate);
    datlbl(edate, r.sp, el, nel);
    if (runctl.errflg) return;
    r.slab = sl.substr(0, static_cast<std::size_t>(nsl));
    r.elab = el.substr(0, static_cast<std::size_t>(nel));
  }

  // The spectra below read work from r.ds >= fobpos to r.L = lobpos, the
  // positions qsobs copies (the irregular writes its own r.s .. r.L), so
  // it is not cleared first.
  Serbuf work;
  Spectrum ori, sa, irr;
  const bool ma = tslreq;  // the moving-average method adjusted the series

  // Step 3: the original series (direct pass only).
  if (!r.indir) {
    // spcser picks the form of the original: up to 1 starts from a1, above that from b1. For 1 the
    // regression effects held are then taken out, and for 3 qsevor overwrites the copy with the
    // series modified for extreme values.
    qsobs(work, o.spcser <= 1 ? serarr.a1 : serarr.b1);
    if (o.spcser == 1) {
      const Rgefkd& e = rgefkd;
      const std::array<std::pair<bool, int>, 4> otl{{{e.rgnls > 0, EKLS},
                                                     {e.rgnao > 0, EKAO},
                                                     {e.ntccol > 0, EKTC},
                                                     {e.rgnso > 0, EKSO}}};
      for (const auto& [held, kind] : otl)
        if (held)
          rmcomp(work.data(), work.data(), serarr.rgfac[static_cast<std::size_t>(kind)].data(),
                 r.ds, r.L, tslmod);
    }
    if (o.spcser == 3) qsevor(work, tslreq, psadd, adjtyp);
    // Logarithms need positive values. On failure ori.done stays false, so the original has no
    // peaks, no table G 0 and no save, while the adjusted series and the irregular are still
    // processed.
    if (tslmod == 0 && !allpos(work.data(), r.ds, r.L)) {
      writln("ERROR: Spectral plot for the logged original series cannot be done for", filpool.scrunt, err,
             true);
      writln("       a series with values less than or equal to zero.", filpool.scrunt, err, false);
    } else {
      // The same choice as in qslogf, without its spclqs switch: the adjustment mode decides for
      // the moving-average method, a transformation power of 0 otherwise.
      const bool lg = ma ? tslmod != 1 : fpeq(trnopt.trnpow, 0.0);
      // Moves 1 to 3 or 2 to 4. The code is also used to describe the adjusted series, in the peak
      // report and in the title of G 1.
      if (lg) r.trn += 2;
      int nf = 0;
      // Works in place from ds on. The spectrum is then read from b = ds + ord, past the positions
      // that have no full difference.
      lgdiff(work.data(), r.ds, r.L, work.data(), nf, lg, false, r.ord);
      ori.done = spcboth(work.data(), r.b, r.L, r.sp, ori.all.data(), ori.s61.data());
      const bool cmp = cmpsta == 3;
      if (!save_tukey(r, ori, cmp ? 102 : 93, cmp ? 112 : 103, TKORI, 1, work.data(), r.b)) return;
    }
  }

  // Step 4: the seasonally adjusted series.
  if (sadj) {
    bool take = true;
    const bool lsh = rgefkd.rgnls > 0;
    const double* ls = serarr.rgfac[EKLS].data();
    // An indirect adjustment by the moving-average method takes modsa or d11 as spcrsa asks. Any
    // other indirect adjustment has d11 alone, and spcrsa then decides just whether the level
    // shifts are removed from it.
    if (r.indir) {
      if (cmpind && o.spcrsa) {
        qsobs(work, modsa);
        if (lsh) rmcomp(work.data(), work.data(), ls, r.ds, r.L, tslmod);
      } else {
        qsobs(work, tslcmp.d11);
        if (!cmpind && o.spcrsa && lsh) rmcomp(work.data(), work.data(), ls, r.ds, r.L, tslmod);
      }
    } else if (vrnreq) {
      // Without this component there is no adjusted series to read. The return leaves the whole
      // routine, not just this step, so the peak tests, summary lists and printed tables are not
      // reached.
      if (!vrnhas(VF1203)) {
        writln("NOTE: Spectral plot for the seasonally adjusted series cannot be done", scr, err,
               true);
        writln("      when VORNE cannot perform a signal extraction.", scr, err, false);
        return;
      }
      qsobs(work, o.spcrsa ? vrnres.r1203 : vrnres.r1309);
    } else if (o.spcrsa) {
      qsobs(work, modsa);
      // The values are tested before the logarithms below are taken. When the test fails, take
      // skips the adjusted spectrum alone and the irregular is still tried.
      if (tslmod == 0 && !allpos(work.data(), r.ds, r.L)) {
        writln("ERROR: Spectral plot for the logged seasonally adjusted series cannot", filpool.scrunt, err,
               true);
        writln("       be done for a seasonal adjustment with values less than or equal", filpool.scrunt,
               err, false);
        writln("       to zero.", filpool.scrunt, err, false);
        take = false;
      } else if (lsh) {
        rmcomp(work.data(), work.data(), ls, r.ds, r.L, tslmod);
      }
    } else {
      qsobs(work, tslcmp.d11);
    }
    if (take) {
      int nf = 0;
      lgdiff(work.data(), r.ds, r.L, work.data(), nf, tslmod != 1, false, r.ord);
      sa.done = spcboth(work.data(), r.b, r.L, r.sp, sa.all.data(), sa.s61.data());
      // The Tukey table has the number of the spectrum table plus 10: 95, 97 and 100 go with 105,
      // 107 and 110, the codes row_of in prtukp maps to TKSA. The irregular follows the same rule,
      // 96, 98 and 101 going with 106, 108 and 111.
      const int t = r.indir ? 100 : vrnreq ? 97 : 95;
      if (!save_tukey(r, sa, t, t + 10, TKSA, 2, work.data(), r.b)) return;
    }

    // Step 5: the irregular.
    const bool irrok = (r.indir ? cmpind : true) && (vrnreq && !(r.indir && cmpind) ? vrnhas(VF1204) : true);
    if (irrok) {
      const bool mairr = ma || (r.indir && cmpind);
      const double* src = mairr ? (o.spcrsa ? modirr.data() : tslcmp.d13.data())
                                : (o.spcrsa ? vrnres.r1204.data() : vrnres.r1312.data());
      // The module's modified irregular is held in percent.
      const double scale = !mairr && o.spcrsa ? 100.0 : 1.0;
      // The irregular is not differenced, so it starts at s rather than b. Outside the additive
      // mode it varies about 1, and 1 is taken off to centre it on zero: a factor of 1.02 becomes
      // 0.02, as does a module value of 102 percent.
      for (int i = r.s; i <= r.L; ++i) {
        const double v = src[i] / scale;
        work[static_cast<std::size_t>(i)] = tslmod == 1 ? v : v - 1.0;
      }
      irr.done = spcboth(work.data(), r.s, r.L, r.sp, irr.all.data(), irr.s61.data());
      const int t = r.indir ? 101 : vrnreq ? 98 : 96;
      if (!save_tukey(r, irr, t, t + 10, TKIRR, 3, work.data(), r.s)) return;
    }
  }

  // Peak counts and summary keys.
  peaks(r, sa, 2);
  peaks(r, irr, 3);
  peaks(r, ori, 1);

  // Print decisions after the peaks.
  if (sadj) {
    // A requested table is printed if its spectrum was computed. One not requested is printed all
    // the same when its spectrum has a significant peak, unless output is suppressed by noprnt.
    // The original has no such rule: pori stays as requested.
    psa = psa ? sa.done : (sa.ntd + sa.nsea > 0 && !runctl.noprnt);
    pirr = pirr ? irr.done : (irr.ntd + irr.nsea > 0 && !runctl.noprnt);
  }

  const bool td = ori.ntd > 0 || sa.ntd > 0 || irr.ntd > 0;
  const bool se = sa.nsea > 0 || irr.nsea > 0 || (nosa && ori.nsea > 0);
  std::string title;
  int ntitle = 0, kshort = 0;
  int repunt = iounit.outunt;
  if (td || se) {
    if (td && se) {
      writln("WARNING: Visually significant seasonal and trading day peaks have ", scr, err, true);
      writln("         been found in one or more of the estimated spectra.", scr, err, false);
    } else if (td) {
      writln("WARNING: At least one visually significant trading day peak has been", scr, err,
             true);
      writln("         found in one or more of the estimated spectra.", scr, err, false);
    } else {
      writln("WARNING: At least one visually significant seasonal peak has been", scr, err, true);
      writln("         found in one or more of the estimated spectra.", scr, err, false);
    }
    const std::string_view kindtx = td && se ? "trading day and seasonal" : td ? "trading day" : "seasonal";
    const bool anyprt = (ori.done && pori) || psa || pirr;
    // With output suppressed and no spectrum table due, the peak report goes to the error file
    // instead of the output file, and the user is told how to get the details.
    if (!anyprt && runctl.noprnt) {
      wrtfmt(filpool.scrunt,
             "(/,'          Rerun the input file without the output ',             "
             "'suppression option',/,                                           '          "
             "(-n flag) for more details.')");
      repunt = err;
    } else {
      spcpag();
    }
    // Counts the series with something to report, 0 to 3, to choose between "plot" and "plots". A
    // series with both kinds of peaks counts once, and seasonal peaks of the original count just
    // when there is no adjusted series.
    const int nwith = ((ori.ntd > 0 || (nosa && ori.nsea > 0)) ? 1 : 0) +
                      (sa.ntd + sa.nsea > 0 ? 1 : 0) + (irr.ntd + irr.nsea > 0 ? 1 : 0);
    wrtfmt(repunt,
           "(//,'  Visually significant residual ',a,' peaks have been',        /,'  found in "
           "the spectral ',a,' of the following series',          ' starting in ',a,':',/)",
           kindtx, nwith == 1 ? "plot" : "plots", r.slab);
    // The original series.
    spcttl(o.spcser, title, ntitle, kshort, false);
    const std::string otext = std::string(trntxt[static_cast<std::size_t>(r.trn)]) +
                              title.substr(0, static_cast<std::size_t>(ntitle));
    if (vrnreq || (ma && adjtyp == 0)) {
      // The zero passed for the seasonal count keeps the original's seasonal peaks out of this
      // line.
      if (ori.ntd > 0)
        report_line(repunt, otext, 0, ori.ntd);
      else if (vrnreq && ori.nsea > 0)
        report_line(repunt, otext, ori.nsea, 0);
    } else {
      report_line(repunt, otext, ori.nsea, ori.ntd);
    }
    // The seasonally adjusted series.
    {
      // The label has to name the series step 4 read: the module's in the direct pass, modsa as
      // Table E2, or d11 as Table D11, which includes every indirect adjustment not made by the
      // moving-average method.
      const std::string_view ref = vrnreq && !r.indir          ? "(VORNE)"
                                   : o.spcrsa && (!r.indir || cmpind) ? "(Table E2)"
                                                                      : "(Table D11)";
      report_line(repunt,
                  std::string(trntxt[static_cast<std::size_t>(r.trn)]) +
                      " seasonally adjusted series " + std::string(ref),
                  sa.nsea, sa.ntd);
    }
    // The irregular.
    {
      const bool v = vrnreq && !(r.indir && cmpind);
      const std::string_view text = v ? (o.spcrsa ? "Stochastic irregular component (VORNE)"
                                                  : "Irregular component (VORNE)")
                                      : (o.spcrsa ? "Modified irregular component (Table E3)"
                                                  : "Irregular component (Table D13)");
      report_line(repunt, std::string(text), irr.nsea, irr.ntd);
    }
  }

  // Not a candidate for seasonal adjustment.
  if (sadj && ori.done && ori.nsea == 0) {
    int u = repunt;
    // repunt is still the output file when no peak was reported; with output suppressed the
    // message is sent to the error file instead.
    if (runctl.noprnt && u == iounit.outunt) u = err;
    spcttl(o.spcser, title, ntitle, kshort, false);
    const std::string t = title.substr(0, static_cast<std::size_t>(ntitle));
    auto cand = [](int unit, const std::string& tt) {
      wrtfmt(unit,
             "(//,' WARNING: Series should not be a candidate for ',                'seasonal "
             "adjustment',/,                                          '          because the "
             "spectrum of the',a,/                       '          has no visually significant "
             "seasonal peaks.')",
             tt);
    };
    if (!runctl.quiet) cand(filpool.scrunt, t);
    cand(u, t);
    wrtfmt(u,
           "(/,'          If this is a component series of an ',                 'indirectly "
           "adjusted',/,                                          '          composite series, "
           "consider using type = ',             'trend or type = summary',/,                    "
           "                  '          in the tessel spec.')");
  }

  // The summary lists.
  if (o.spksw) {
    // pkadd ignores a code already listed, so repeated calls add nothing twice. The indirect pass
    // uses codes of its own, so its entries stay apart from those of the direct pass.
    Pkslst& p = pkslst;
    const std::string_view sac = r.indir ? "indsa" : "sa";
    const std::string_view irc = r.indir ? "indirr" : "irr";
    if (ori.ntd > 0) pkadd(p.pktd, p.npktd, "ori");
    if (nosa && ori.nsea > 0) pkadd(p.pkseas, p.npkseas, "ori");
    if (sa.ntd > 0) pkadd(p.pktd, p.npktd, sac);
    if (sa.nsea > 0) pkadd(p.pkseas, p.npkseas, sac);
    if (irr.ntd > 0) pkadd(p.pktd, p.npktd, irc);
    if (irr.nsea > 0) pkadd(p.pkseas, p.npkseas, irc);
    // Records how much of each list is in use after the direct pass. Codes appended later lie
    // beyond these lengths, which is why the indirect pass must not overwrite them.
    if (!r.indir) {
      o.spcwk1 = p.npkseas;
      o.spcwk2 = p.npktd;
    }
  }

  // The printed tables G 0, G 1, G 2.
  const std::string est = o.spctyp == 1 ? (o.spcdcb ? "10*LOG(PERIODOGRAM)" : "PERIODOGRAM")
                                        : (o.spcdcb ? "10*LOG(SPECTRUM)" : "SPECTRUM");
  const std::string span = "Spectrum estimated from " + r.slab + " to " + r.elab + ".";
  const std::string trn(trntxt[static_cast<std::size_t>(r.trn)]);
  if (ori.done && pori) {
    spcpag();
    spcttl(o.spcser, title, ntitle, kshort, true);
    const std::string T = title.substr(0, static_cast<std::size_t>(ntitle));
    std::string t1, t2;
    if (pgctl.wide) {
      t1 = "G 0  " + est + " of the " + trn + " " + T;
      t2 = "     " + span;
    } else {
      // On a narrow page the title is split at kshort, the length spcttl gives for the part that
      // fits the first line; the rest opens the second line before the span.
      t1 = "G 0  " + est + " of the " + trn + T.substr(0, static_cast<std::size_t>(kshort));
      t2 = "    " + T.substr(static_cast<std::size_t>(kshort)) + ".  " + span;
    }
    // With spcaxs the scale of G 0 is widened by the adjusted spectrum so that the two plots can
    // be compared. Both must be computed and printed; G 1 below makes the matching test, so the
    // two plots agree.
    const bool same = o.spcaxs && sadj && psa && sa.done;
    spcplt(t1, t2, ori.s61.data(), same ? sa.s61.data() : ori.s61.data(), r.tdcheck, r.sp);
    if (runctl.errflg) return;
  }
  // Without an adjusted series step 5 was skipped as well, so there is neither a G 1 nor a G 2 to
  // print.
  if (!sadj) return;
  if (psa && sa.done) {
    spcpag();
    std::string t1, t2;
    const bool vind = r.indir && !cmpind;
    if (pgctl.wide) {
      const std::string_view d = vrnreq && !r.indir ? " Seasonally Adjusted Data (VORNE)."
                                 : vind             ? " indirect seasonally adjusted data (Table D11)."
                                 : o.spcrsa         ? " Seasonally Adjusted Data (Table E2)."
                                                    : " Seasonally Adjusted Data (Table D11).";
      t1 = "G 1  " + est + " of the " + trn + std::string(d);
      t2 = "     " + span;
    } else {
      t1 = "G 1  " + est + " of the " + trn +
           (r.indir ? " indirect seasonally adjusted" : " seasonally adjusted");
      t2 = std::string(vrnreq && !r.indir ? "     data (VORNE).  "
                       : o.spcrsa         ? "     data (Table E2).  "
                                          : "     data (Table D11).  ") +
           span;
    }
    const bool same = o.spcaxs && ori.done && pori;
    spcplt(t1, t2, sa.s61.data(), same ? ori.s61.data() : sa.s61.data(), r.tdcheck, r.sp);
    if (runctl.errflg) return;
  }
  if (pirr && irr.done) {
    spcpag();
    // The same condition as in step 5 and the peak report; the three must change together, or the
    // title would name a different irregular from the one plotted.
    const bool v = vrnreq && !(r.indir && cmpind);
    const std::string_view d2 = v ? " of the Stochastic Irregular (VORNE)."
                                : !r.indir ? (o.spcrsa ? " of the Modified Irregular (Table E3)."
                                                       : " of the Irregular (Table D13).")
                                           : (o.spcrsa ? " of the Indirect Modified Irregular (Table E3)."
                                                       : " of the Modified Irregular (Table D13).");
    // The irregular is passed as its own widening spectrum, so G 2 keeps its own scale whatever
    // spcaxs says.
    spcplt("G 2  " + est + std::string(d2), "     " + span, irr.s61.data(), irr.s61.data(),
           r.tdcheck, r.sp);
  }
}

}  // namespace hv
