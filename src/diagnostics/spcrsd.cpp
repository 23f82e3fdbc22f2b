/*
** spcrsd: the spectrum of a residual series (see spcdgn.h).  The spectra
** run from the spectrum start (or the first residual) to the last
** residual; the Tukey spectrum, which needs at least 80 values, only for
** monthly series.  The regARIMA residuals and the extended residuals keep
** Tukey probability slots of their own, so that both can be reported.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcnam.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spcsav.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/spcgrd.h"
#include "records/tukres.h"

namespace hv {

// Takes x as 1-based, x(1) falling on start and x(n) on end. The numbered steps run in order and
// share one pair of spectra; an error flag raised by a date label or a save file ends the routine
// at once, so the warnings, peak lists and plot that follow are then left out.
void spcrsd(const double* x, int n, const Date& start, int period, const Date& end, int table,
            bool vorne, int udg, bool lgraph) {
  const int scr = wrnunt();
  const int err = iounit.errunt;
  if (period != 4 && period != 12) {
    writln("ERROR: Spectral plots currently can only be generated for monthly or", filpool.scrunt, err, true);
    writln("       quarterly time series.", filpool.scrunt, err, false);
    return;
  }
  const Spcopt& o = spcopt;
  const Spcgrd& g = spcgrd;
  // The Tukey slot and table follow ext, but the wording and the list code follow vorne, so the
  // caller must pass table 99 and vorne together.
  const bool ext = table == 99;
  // An auxiliary pass switches off printing and saving here, but not the output asked for through
  // udg and lgraph.
  const bool prt = tblflg.prttab[static_cast<std::size_t>(table)] && !runctl.auxpas;
  const bool sav = tblflg.savtab[static_cast<std::size_t>(table)] && !runctl.auxpas;

  // 3. The span and its labels.
  int d = -1;
  // The initial -1 stands for "no spectrum start given" and is treated like a start before the
  // first residual: both use the whole series.
  if (o.spcbgn.year != NOTSET) dtdiff(o.spcbgn, start, period, d);
  // A spectrum start 24 periods after the first residual gives d = 24 and i0 = 25.
  const int i0 = d < 0 ? 1 : d + 1;
  if (i0 > n) return;  // a spectrum start after the last residual leaves nothing to estimate
  std::string sl(10, ' '), el(10, ' ');
  int nsl = 0, nel = 0;
  // The same test on d as for i0 picks the date, so the printed start is the date of the first
  // value used.
  datlbl(d < 0 ? start : o.spcbgn, period, sl, nsl);
  if (runctl.errflg) return;
  datlbl(end, period, el, nel);
  if (runctl.errflg) return;
  const std::string slab = sl.substr(0, static_cast<std::size_t>(nsl));
  const std::string elab = el.substr(0, static_cast<std::size_t>(nel));
  // True from 61 values on: with i0 = 1, n = 61 gives 60 > 59, while n = 60 gives 59 and no
  // trading-day check.
  const bool tdcheck = n - i0 > 59;

  // 4. The spectra.
  // Filled over 1 .. n; the spectra read i0 .. n (i0 >= 1), so it is not
  // cleared first.
  Serbuf work;
  for (int i = 1; i <= n; ++i) work[static_cast<std::size_t>(i)] = x[i];
  std::array<double, PALLFQ + 1> sall{};
  std::array<double, PDSPFQ + 1> s61{};
  // This fails only when the AR model cannot be fitted; the routine then ends with no file,
  // warning or plot.
  if (!spcboth(work.data(), i0, n, period, sall.data(), s61.data())) return;

  // 5. Its save files.
  if (sav || lgraph) {
    std::string lbl;
    int nlbl = 0;
    spclbl(table, lbl, nlbl, o.spcser, o.spcdcb);
    // Frequencies, values and count must come from the same grid, hence one switch for all three.
    const bool all = o.spcsvf;
    const double* f = all ? g.allfrq.data() : g.dspfrq.data();
    const double* s = all ? sall.data() : s61.data();
    const int nf = all ? g.nspecfreq : PDSPFQ;
    if (sav) {
      savspp(table, s, f, nf, lbl, false);
      if (runctl.errflg) return;
    }
    if (lgraph) {
      savspp(table, s, f, nf, lbl, true);
      if (runctl.errflg) return;
    }
  }

  // 6. The Tukey spectrum.
  const bool tpk = (tblflg.prttab[TBLTPK] || tblflg.savtab[TBLTPK]) && !runctl.auxpas;
  const bool tlog = logsw[LSWTPK];
  // The Tukey spectrum is computed when at least one output wants it, even if nothing is printed.
  if (period == 12 && (tpk || tlog || udg > 0 || sav || lgraph)) {
    // With n = 100 and i0 = 25 there are 76 values: too few for this spectrum, though enough for
    // the trading-day check above.
    const int m0 = n - i0 + 1;
    if (m0 >= 80) {
      const int slot = ext ? TKEXT : TKRSD;
      std::array<double, PTKYSP + 1> tspec{};
      int m = 0;
      // Moving the pointer by i0 - 1 puts work(i0) at index 1, which keeps the 1-based convention
      // for the shortened span.
      spctky(work.data() + (i0 - 1), m0, period, tspec.data(), m,
             tukres.ptd[static_cast<std::size_t>(slot)],
             tukres.pseas[static_cast<std::size_t>(slot)].data());
      // Registering twice is harmless, as tkreg skips a code it already holds; it asserts on codes
      // outside its set, so table must be 94 or 99 here.
      if (tpk || tlog || udg > 0) tkreg(table);
      // These numbers lie ten above tables 99 and 94, the offset tukttl takes off again to find
      // the stem.
      const int ttab = ext ? 109 : 104;
      std::string tl;
      int ntl = 0;
      tukttl(ttab, tl, ntl, o.spcser);
      if (sav) {
        savstp(ttab, tspec.data(), m, tl, o.spcdcb, false);
        if (runctl.errflg) return;
      }
      if (lgraph) {
        savstp(ttab, tspec.data(), m, tl, o.spcdcb, true);
        if (runctl.errflg) return;
      }
      if (udg > 0) {
        std::string nm;
        int nnm = 0;
        // Kind 4 falls to the default case of spcnam, where the 0 for cmpsta plays no part and
        // vorne chooses the name.
        spcnam(4, nm, nnm, 0, vorne);
        wrtfmt(iounit.udgunt, "(a,'.tukey.m: ',i5)", nm, m);
      }
    }
  }

  // 7. The visually significant peaks.
  int ntd = 0, nsea = 0;
  // Run whether or not the table is printed, because the peak-summary lists below need the counts
  // too.
  spkchk(s61.data(), sall.data(), o.spcsig, period, g.tdidx.data(), g.tdlow.data(),
         g.tdupp.data(), g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, ntd,
         nsea, g.allfrq.data(), o.spclpk, o.spcdcb, tdcheck);
  if (udg > 0)
    svpeak(s61.data(), sall.data(), 0, 0, g.tdidx.data(), g.tdlow.data(), g.tdupp.data(),
           g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, vorne, o.spcdcb,
           tdcheck);

  // 8. The WARNING and the printed summary.
  const std::string_view who2 = vorne ? "VORNE extended residuals." : "regARIMA residuals.";
  if (prt && (ntd > 0 || nsea > 0)) {
    if (ntd > 0 && nsea > 0) {
      writln("WARNING: Visually significant seasonal and trading day peaks have ", scr, err, true);
      writln("         been found in the estimated spectrum of the " + std::string(who2), scr, err,
             false);
    } else if (ntd > 0) {
      writln("WARNING: At least one visually significant trading day peak has been", scr, err,
             true);
      writln("         found in the estimated spectrum of the " + std::string(who2), scr, err,
             false);
    } else {
      writln("WARNING: At least one visually significant seasonal peak has been found", scr, err,
             true);
      writln("         in the estimated spectrum of the " + std::string(who2), scr, err, false);
    }
    const int out = iounit.outunt;
    const std::string_view desc = vorne ? "VORNE extended residuals" : "regARIMA model residuals";
    const bool both = ntd > 0 && nsea > 0;
    // The format begins with "isually" since its first argument supplies the start of the word,
    // "V" or "At least one v".
    wrtfmt(out,
           "(//,2x,a,'isually significant residual ',a,' peaks ',a,               ' been',"
           "                                                        /,'  found in the spectral plot"
           " of the following series',           ' starting in ',a,':',/)",
           both ? "V" : "At least one v", both ? "trading day and seasonal" : ntd > 0 ? "trading day" : "seasonal",
           both ? "have" : "has", slab);
    // One digit is enough for each count, as spcidx sets five seasonal and at most three
    // trading-day frequencies.
    if (both)
      wrtfmt(out, "(10x,a,' (',i1,' Seasonal and ',i1,' Trading Day peak(s))',        /)", desc,
             nsea, ntd);
    else if (ntd > 0)
      wrtfmt(out, "(10x,a,' (',i1,' Trading Day peak(s))',/)", desc, ntd);
    else
      wrtfmt(out, "(10x,a,' (',i1,' Seasonal peak(s))',/)", desc, nsea);
  }

  // 9. The peak-summary lists.
  if (o.spksw) {
    // pkadd compares whole words, so "rsd" is still added to a list that already holds "extrsd".
    const std::string_view code = vorne ? "extrsd" : "rsd";
    if (ntd > 0) pkadd(pkslst.pktd, pkslst.npktd, code);
    if (nsea > 0) pkadd(pkslst.pkseas, pkslst.npkseas, code);
  }

  // 10. The plot.
  if (prt) {
    if (ntd > 0) wrtfmt(iounit.outunt, "(//)");
    const std::string t1 = std::string("     ") +
                           (o.spctyp == 1 ? "10*LOG(PERIODOGRAM)" : "10*LOG(SPECTRUM)") +
                           (vorne ? " of the VORNE extended residuals" : " of the regARIMA model residuals");
    const std::string t2 = "     Spectrum estimated from " + slab + " to " + elab + ".";
    // The plot uses the display grid even when the full grid was saved. spcplt turns the period
    // into a spacing of 120 / period: 10 grid steps for monthly series, 30 for quarterly.
    spcplt(t1, t2, s61.data(), s61.data(), tdcheck, period);
  }
}

}  // namespace hv
