/*
** vorndg: after the module's components are scaled and forced, the share
** of the stability analyses, the filter tables, the model the module used
** and its diagnostics keys and log lines (see vorndg.h).  Reads the held
** results (records/vrnres.h, vrnhst.h), the module's own orders and
** estimates (vorne/vrnpar.h), the gain table (vorne/gphtab.h) and the
** summary counts of significant seasonal periods (vorne/vssum.h).
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/vecutl.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/cmpst.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "regarima/armops.h"
#include "results/savoue.h"
#include "results/savvrn.h"
#include "tessel/stbhks.h"
#include "vorne/gphtab.h"
#include "vorne/vorndg.h"
#include "vorne/vrnpar.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

bool sw(int k) { return logsw[static_cast<std::size_t>(k)]; }
// DNOTST marks a number that was not computed; callers test with this before printing, so that the
// marker itself does not reach a log or the diagnostics file.
bool has(double v) { return !fpeq(v, DNOTST); }
void blank(int u) { wrtfmt(u, "()"); }

// The SA series the stability stores receive: rounded, else forced, else
// the module's own.
const double* sachoice() {
  // The order of the tests is the order of preference: a rounded series wins even when a forced
  // one exists, and r1309 is used when neither option is on.
  if (frcopt.frcrnd) return vrnres.sarnd.data();
  if (frcopt.frctyp >= 1) return vrnres.safin.data();
  return vrnres.r1309.data();
}

// The stability step.  Returns true when vorndg is to stop (a re-run).
bool stable(int sp, bool& vrnreq) {
  // Sliding spans are handled before the history, and either block may return early. On a re-run
  // the results go to the stability stores and true keeps vorndg from writing tables and
  // diagnostics for that pass; on a first pass the requests that cannot be met are withdrawn and
  // false lets the output go on.
  Runctl& rc = runctl;
  const bool hsa = vrnhas(VF1309), hsf = vrnhas(VF1201), htr = vrnhas(VF1310);
  const int pF = extpos.fobpos, pL = extpos.lobpos;
  if (rc.sspst >= SSPREQ) {
    if (!hsa || !hsf) {
      // Tells a span being run from a mere request: it changes the wording of the warning and
      // decides between stopping here and dropping the request.
      const bool span = rc.sspst == SSPRUN;
      // The wording follows what is missing. With an SA series but no factors it reads "does not
      // perform a seasonal adjustment"; without an SA series it reads "cannot perform a signal
      // extraction".
      writln(std::string("WARNING: Sliding spans analysis cannot be done when VORNE ") +
                 (hsa ? "does not" : "cannot") + " perform",
             wrnunt(), iounit.errunt, false);
      writln(std::string("         a ") + (hsa ? "seasonal adjustment" : "signal extraction") +
                 (span ? " for a span of data." : "."),
             wrnunt(), iounit.errunt, false);
      if (span) {
        // The negated state tells the caller that this span failed, as distinct from SSPNON below,
        // which withdraws a request before any span is run.
        rc.sspst = -SSPRUN;
        return true;
      }
      rc.sspst = SSPNON;
    } else if (rc.sspst == SSPRUN) {
      // Both stores are filled in the same pass over the same range pF..pL, and the SA series is
      // the one sachoice picks, so spans are compared on the series the user gets.
      stbhks.ssstor(vrnres.r1201.data(), pF, pL, SSKSF, serarr.a1.data());
      stbhks.ssstor(sachoice(), pF, pL, SSKSA, serarr.a1.data());
      return true;
    }
  }
  if (rc.histst > HSTNON) {
    Hstopt& h = hstopt;
    // Each requested history is matched with the series it needs: the two SA histories need the SA
    // series and the factors, the two trend histories the trend, and the factor history the
    // factors alone.
    const bool lack = ((h.hstsa || h.hstsac) && (!hsa || !hsf)) ||
                      ((h.hsttr || h.hsttrc) && !htr) || (h.hstsf && !hsf);
    if (lack) {
      writln("WARNING: History analysis for estimates derived from VORNE adjustments", wrnunt(),
             iounit.errunt, true);
      writln("         cannot be done when VORNE cannot perform a signal extraction.", wrnunt(),
             iounit.errunt, false);
      // Clears just the requests whose series is missing, so the others go on. With factors and
      // trend but no SA series, hstsa and hstsac fall while hstsf, hsttr and hsttrc keep their
      // values.
      if (!hsa || !hsf) h.hstsa = h.hstsac = false;
      if (!htr) h.hsttr = h.hsttrc = false;
      if (!hsf) h.hstsf = false;
    }
    const bool rerun = rc.histst == HSTRUN;
    // Reached with no component history wanted, whether the requests were cleared above or were
    // not made at all.
    if (!h.hstsf && !h.hstsa && !h.hstsac && !h.hsttr && !h.hsttrc) {
      if (rc.histsa > 0) rc.histsa = -1;
      // Histories of hstaic or hstfc do not use the components, so the history stays alive and the
      // caller is told through vrnreq that the module is no longer required. A re-run then passes
      // the stores below without filling one and still returns true.
      if (h.hstaic || h.hstfc) {
        vrnreq = false;
      } else {
        // A re-run is marked as failed by the negated state and stops vorndg; a first pass just
        // loses its history request and continues with the normal output.
        rc.histst = rerun ? -HSTRUN : HSTNON;
        return rerun;
      }
    }
    if (rerun) {
      const int mode = adjopt.tslmod;
      if (h.hstsf) {
        stbhks.rvstor(vrnres.r1201.data(), pL, mode, RVKSF, sp, serdsc.cmpop, cmpst.cmpsta);
        // The factors the run projects beyond its last observation, to
        // the history's factor-forecast file.
        const int u = h.hunit, nf = extpos.lfcpos - pL;
        // Needs an open unit, the table switched on, a run after the first and at least one
        // projected factor; nf is the distance from the last observation to the last forecast
        // position, e.g. 156 and 168 give 12.
        if (u > 0 && tblflg.savtab[265] && h.run > 1 && nf > 0) {
          Date d{};
          // Run 1 stands for the start date itself, so the offset is run - 1: run 3 is two periods
          // after hstart. The date heads the block of factors that follows it.
          addate(h.hstart, sp, h.run - 1, d);
          wrtfmt(u, "(2i5)", d.year, d.period);
          for (int k = 1; k <= nf; ++k) wrtfmt(u, "(1x,e21.14)", vrnres.r1201[static_cast<std::size_t>(pL + k)]);
        }
      }
      if (h.hstsa || h.hstsac) stbhks.rvstor(sachoice(), pL, mode, RVKSA, sp, serdsc.cmpop, cmpst.cmpsta);
      if (h.hsttr || h.hsttrc) stbhks.rvstor(vrnres.r1310.data(), pL, mode, RVKTR, sp, serdsc.cmpop, cmpst.cmpsta);
      return true;
    }
  }
  // The negated states count as well, so a pass already marked as failed ends here too, before the
  // filter tables and the model note are written.
  return rc.sspst == SSPRUN || rc.sspst == -SSPRUN || rc.histst == HSTRUN || rc.histst == -HSTRUN;
}

// The filter tables: gains and time shifts (374 .. 379), then weights
// (380 .. 383), each when its filter is available; with lgraf every
// available one again into the graphics directory.
void filters(bool lgraf) {
  // Works in two stages, curves over frequencies and then weights over the observation span, each
  // with a pass for the saved tables and a pass for graphics. A writer that sets errflg ends the
  // whole routine at once.
  Gphtab& g = gphtab;
  struct Crv {
    int tbl;
    const Gphgrd* v;
    int flag, col;
    const char* label;
  };
  // The availability flag is a base for the component plus an offset for the kind of curve, plus 1
  // for the concurrent filter. The column follows the same split: 1 symmetric, 2 concurrent. A new
  // row must keep flag and column in step.
  const Crv crv[] = {
      {374, &g.sagsy, GPHSA + GPHGAI, 1, "SA_Squ_Gain_Symetric"},
      {375, &g.sagcc, GPHSA + GPHGAI + 1, 2, "SA_Squ_Gain_Conc"},
      {376, &g.trngsy, GPHTRN + GPHGAI, 1, "Trn_Squ_Gain_Symetric"},
      {377, &g.trngcc, GPHTRN + GPHGAI + 1, 2, "Trn_Squ_Gain_Conc"},
      {378, &g.satcc, GPHSA + GPHSHF + 1, 2, "SA_Time_Shift_Conc"},
      {379, &g.trntcc, GPHTRN + GPHSHF + 1, 2, "Trn_Time_Shift_Conc"},
  };
  struct Wgt {
    int tbl;
    const Gphwgt* w;
    int flag, col;
    const char* label;
  };
  const Wgt wgt[] = {
      {380, &g.sawsy, GPHSA + GPHWGT, 1, "SA_Filter_Symetric"},
      {381, &g.sawcc, GPHSA + GPHWGT + 1, 2, "SA_Filter_Conc"},
      {382, &g.trnwsy, GPHTRN + GPHWGT, 1, "Trn_Filter_Symetric"},
      {383, &g.trnwcc, GPHTRN + GPHWGT + 1, 2, "Trn_Filter_Conc"},
  };
  const auto avail = [&g](int f) { return g.avail[static_cast<std::size_t>(f)]; };
  // The writers take a curve as one column of a two-column array.
  std::array<double, 2 * PVFRQ> vbuf{};
  const auto curve = [&](const Crv& c, bool gr) {
    // Column 1 starts at offset 0 and column 2 at PVFRQ. The other half keeps whatever an earlier
    // curve left, so the column passed to the writer must be the one just filled.
    std::copy(c.v->begin(), c.v->end(), vbuf.begin() + (c.col - 1) * PVFRQ);
    svfltd(g.freq.data(), vbuf.data(), c.tbl, gr, c.col, c.label);
  };
  for (const Crv& c : crv) {
    // The save switch counts in this pass alone; the graphics pass below goes by availability, so
    // a curve can reach the graphics directory without being saved as a table.
    if (!tblflg.savtab[static_cast<std::size_t>(c.tbl)] || !avail(c.flag)) continue;
    curve(c, false);
    if (runctl.errflg) return;
  }
  if (lgraf)
    for (const Crv& c : crv) {
      if (!avail(c.flag)) continue;
      curve(c, true);
      if (runctl.errflg) return;
    }
  const int first = extpos.fobpos, last = extpos.lobpos, n = last - first + 1;
  // One weight is written per observation, so the span sets the count: positions 13 to 156 give n
  // = 144. A span longer than PVFLTW would run past its column of wbuf, and an empty one has
  // nothing to write.
  if (n < 1 || n > PVFLTW || n > PFSOBS) return;
  std::array<double, 2 * PVFLTW> wbuf{};
  const auto weights = [&](const Wgt& c, bool gr) {
    // Weights are held from slot 1 while the buffer counts from 0, hence the - 1: weight 1 of a
    // column 2 filter lands at wbuf[PVFLTW].
    for (int i = 1; i <= n; ++i)
      wbuf[static_cast<std::size_t>((c.col - 1) * PVFLTW + i - 1)] = (*c.w)[static_cast<std::size_t>(i)];
    svflt(first, last, wbuf.data(), c.tbl, gr, c.col, c.label);
  };
  for (const Wgt& c : wgt) {
    if (!tblflg.savtab[static_cast<std::size_t>(c.tbl)] || !avail(c.flag)) continue;
    weights(c, false);
    if (runctl.errflg) return;
  }
  if (lgraf)
    for (const Wgt& c : wgt) {
      if (!avail(c.flag)) continue;
      weights(c, true);
      if (runctl.errflg) return;
    }
}

// The model the module used, its NOTE when it differs from the regARIMA
// model.
void model(int sp, int udg) {
  int p, d, q, bp, bd, bq;
  // When vrnord returns false the orders come from the module's own parameters, so the text below
  // can be built either way.
  if (!vrnord(sp, p, d, q, bp, bd, bq)) {
    const Vrnpar& v = vrnpar;
    p = v.p, d = v.d, q = v.q, bp = v.bp, bd = v.bd, bq = v.bq;
  }
  std::string text;
  int len = 0;
  mdlstr(p, d, q, bp, bd, bq, text, len);
  // Leaves before any log line or NOTE when the model text could not be made.
  if (runctl.errflg || text.empty()) return;
  // The module uses other coefficients than the regARIMA model's, whatever
  // the orders, when it estimated its own (the Ljung-Box rule sets init
  // 0), or changed or approximated the model.
  const bool coefs = vrnpar.init != 2 || vssum.mdlchg == 'Y' || vssum.mdlapx == 'Y';
  // Equal orders are not enough to call the models the same: a model with the same text but its
  // own coefficients still gets the NOTE.
  const bool changed = text != vrnmdt.rgmtxt || coefs;
  if (sw(LSWVMD))
    wrtfmt(iounit.logunt, "(a,': ',a)", "    VORNE model",
           changed ? text + " (VORNE routines changed ARIMA model)" : text);
  // The diagnostics key holds the bare model text; the remark about a changed model goes to the
  // log line alone.
  if (udg > 0) wrtfmt(iounit.udgunt, "(a,': ',a)", "vornemdl", text);
  if (changed) {
    writln("NOTE: Model used for VORNE decomposition is different from the model", wrnunt(),
           iounit.errunt, true);
    writln("      estimated in the regARIMA modeling module of Halvo-V.", wrnunt(), iounit.errunt,
           false);
    // With equal texts the difference lies in the coefficients, and the message says so; otherwise
    // the reader would see the same model named as different.
    writln(text == vrnmdt.rgmtxt ? "      Model used: " + text + ", with coefficients of its own."
                                 : "      Model used: " + text + ".",
           wrnunt(), iounit.errunt, false);
  }
}

// The module's own orders and its coefficients with their standard errors.
void params(int sp, int udg) {
  const Vrnpar& v = vrnpar;
  const Vrnres& r = vrnres;
  const bool lg = sw(LSWVMD);
  if (udg > 0) {
    wrtfmt(iounit.udgunt, "(a,': ',i3)", "vorne$nonseasonaldiff", v.d);
    wrtfmt(iounit.udgunt, "(a,': ',i3)", "vorne$seasonaldiff", v.bd);
    // Counts the ARMA coefficients and leaves the differences out: a (0 1 1)(0 1 1) model gives 0
    // + 1 + 0 + 1 = 2.
    wrtfmt(iounit.udgunt, "(a,': ',i3)", "vorne$nmodel", v.p + v.q + v.bp + v.bq);
  }
  struct Fct {
    int n;
    const Vcoef* c;
    const std::array<double, 4>* se;
    bool seas;
    const char* key;
    const char* lab;
  };
  // One row per factor ties its order, coefficients and standard errors to its key and label, so
  // that a single loop writes all four. A factor of order 0 writes nothing.
  const Fct fct[] = {
      {v.p, &v.phi, &r.r1110, false, "vorne$AR$Nonseasonal$01$", "    Nonseasonal AR("},
      {v.bp, &v.bphi, &r.r1112, true, "vorne$AR$Seasonal$12$", "    Seasonal AR("},
      {v.q, &v.th, &r.r1111, false, "vorne$MA$Nonseasonal$01$", "    Nonseasonal MA("},
      {v.bq, &v.bth, &r.r1113, true, "vorne$MA$Seasonal$12$", "    Seasonal MA("},
  };
  for (const Fct& f : fct)
    for (int j = 1; j <= f.n && j <= PVCOEF; ++j) {
      const double est = (*f.c)[static_cast<std::size_t>(j)];
      const double se = (*f.se)[static_cast<std::size_t>(j)];
      // A standard error of zero or less gives t = 0 instead of a division by zero; an estimate of
      // 0.6 with standard error 0.15 gives 4.
      const double t = se > 0.0 ? est / se : 0.0;
      // The key ends in the lag, so a seasonal coefficient is numbered j * sp: the second one of a
      // monthly series ends in 24. The log line below numbers it by j, here 02.
      if (udg > 0)
        wrtfmt(iounit.udgunt, "(a,i2.2,3(a,e21.14))", f.key, f.seas ? j * sp : j, ": ", est, " ", se,
               " ", t);
      if (lg)
        wrtfmt(iounit.logunt, "(a,i2.2,3(a,e21.14))", f.lab, j, f.seas ? ") -    " : ") - ", est, " ",
               se, " ", t);
    }
  if (lg) blank(iounit.logunt);
}

// The tests on the extended residuals.
void restst(int sp, int udg) {
  const Vrnres& r = vrnres;
  // Unit 0 stands for "not wanted" here and in lu below, so each later line needs just a test of
  // the unit.
  const int du = udg > 0 ? iounit.udgunt : 0;
  const int lu = sw(LSWVNR) ? iounit.logunt : 0;
  if (has(r.r1044)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,a)", "normalitytest", r.r1044, " ");
    if (lu) wrtfmt(lu, "(a,':',f10.4,3x,a)", "    Normality Test", r.r1044, "( Chi-Squared(2) )");
  }
  if (has(r.r1042)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,f10.4)", "VORNEkurtosis", r.r1042, r.r1043);
    if (lu) wrtfmt(lu, "(a,':',f10.4,3x,f10.4)", "    VORNE Kurtosis", r.r1042, r.r1043);
  }
  if (has(r.r1045)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,f10.4)", "VORNEskewness", r.r1045, r.r1046);
    if (lu) wrtfmt(lu, "(a,':',f10.4,3x,f10.4)", "    VORNE Skewness", r.r1045, r.r1046);
  }
  if (has(r.r1047)) {
    // The held value is the standard deviation and the variance is derived from it: 0.02 is
    // written with 0.0004.
    const double s = r.r1047;
    if (du) {
      wrtfmt(du, "(a,':',e20.10,3x,a)", "varsd", s, " ");
      wrtfmt(du, "(a,':',e20.10,3x,a)", "varres", s * s, " ");
    }
    if (lu) {
      wrtfmt(lu, "(a,':',e20.10,3x,a)", "    Residual SD", s, " ");
      wrtfmt(lu, "(a,':',e20.10,3x,a)", "    Residual Variance", s * s, " ");
    }
  }
  if (lu) blank(lu);
  // The two tests below concern seasonality and are left out for a series of one period a year,
  // where the sp - 1 degrees of freedom of the Friedman test would be 0.
  if (sp <= 1) return;
  if (has(r.r1048)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,a)", "VORNEdurbinwatson", r.r1048, " ");
    // This line and the Friedman line have log switches of their own, so they can appear although
    // the block above was not logged.
    if (sw(LSWDWS)) wrtfmt(iounit.logunt, "(a,':',f10.4,3x,a)", "Durbin-Watson", r.r1048, " ");
  }
  if (has(r.r1049)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,a)", "VORNEfriedman", r.r1049, " ");
    if (sw(LSWFRS))
      wrtfmt(iounit.logunt, "(a,':',f10.4,3x,a)",
             "Non-parametric Test for Residual Seasonality (Friedman)", r.r1049,
             "( Chi-Squared(" + std::to_string(sp - 1) + " )");
  }
}

// The estimation errors, variances and seasonal significance of the
// components, when the module gave an SA series.
void compnt(int sp, int udg) {
  const Vrnres& r = vrnres;
  const Vrnhst& hs = vrnhst;
  const int du = udg > 0 ? iounit.udgunt : 0;
  const int lu = iounit.logunt;
  {
    const bool lg = sw(LSWTSE);
    struct T {
      double v;
      const char *key, *lab;
    };
    const T t[] = {{r.r1900, "tsetrend", "    Total Squared Error (trend)"},
                   {r.r1901, "tseseasonal", "    Total Squared Error (seasonal)"},
                   {r.r1902, "tsetransitory", "    Total Squared Error (transistory)"},
                   {r.r1903, "tseseasadj", "    Total Squared Error (seas adj)"}};
    for (const T& e : t) {
      if (!has(e.v)) continue;
      // The star flags an error strictly above 0.001: 0.0015 gets it, 0.0005 does not.
      const char* star = e.v > 0.001 ? "*" : " ";
      if (du) wrtfmt(du, "(a,':',e20.10,3x,a)", e.key, e.v, star);
      if (lg) wrtfmt(lu, "(a,':',e20.10,3x,a)", e.lab, e.v, star);
    }
    if (lg) blank(lu);
  }
  {
    const bool lg = sw(LSWCVR);
    struct V {
      double a, b, c;
      const char *key, *lab;
    };
    const V v[] = {{r.r1910, r.r1911, r.r1912, "vartrend", "    Trend Variance"},
                   {r.r1913, r.r1914, r.r1915, "varseasadj", "    Sadj Variance"},
                   {r.r1916, r.r1108, r.r1109, "varirreg", "    Irregular Variance"},
                   {r.r1917, r.r1918, r.r1919, "varseasonal", "    Seasonal Variance"}};
    for (const V& e : v) {
      // The first number alone decides whether the row is written; the other two are printed as
      // held.
      if (!has(e.a)) continue;
      // The star marks a second value that has reached the first, equality included: 0.25 against
      // 0.25 is starred, 0.20 against 0.25 is not.
      const char* star = e.b >= e.a ? "*" : " ";
      if (du) wrtfmt(du, "(a,':',3(f10.4,1x),2x,a)", e.key, e.a, e.b, e.c, star);
      if (lg) wrtfmt(lu, "(a,':',3(f10.4,1x),2x,a)", e.lab, e.a, e.b, e.c, star);
    }
    if (lg) blank(lu);
  }
  // Both errors must be present, because the diagnostics key carries them as a pair on one line;
  // the log splits them into a trend and an SA line.
  if (has(r.r1103) && has(r.r1106)) {
    if (du) wrtfmt(du, "(a,':',f10.4,3x,f10.4)", "concesterr", r.r1103, r.r1106);
    if (sw(LSWCEE)) {
      wrtfmt(lu, "(a,':',f10.4,3x,a)", "    Concurrent estimation error (trend)", r.r1103, " ");
      wrtfmt(lu, "(a,':',f10.4,3x,a)", "    Concurrent estimation error (S. A.)", r.r1106, " ");
      blank(lu);
    }
  }
  {
    const bool lg = sw(LSWPRS);
    for (int i = 1; i <= 5; ++i) {
      const double a = r.r1517[static_cast<std::size_t>(i)], b = r.r1518[static_cast<std::size_t>(i)];
      // A year lacking either value is skipped by itself, and the years after it are still written
      // under their own number.
      if (!has(a) || !has(b)) continue;
      if (du) wrtfmt(du, "(a,i1,':',f10.4,3x,f10.4)", "pctreductionyr", i, a, b);
      if (lg) wrtfmt(lu, "(a,i1,':',f10.4,3x,f10.4)", "    Pct. Reduction Year ", i, a, b);
    }
    if (lg) blank(lu);
  }
  // Written from its own pair only: the concurrent errors say nothing of
  // whether the pair was computed.
  if (has(hs.vrnaad[1]) && has(hs.vrnaad[2])) {
    // The second slot is written first, here and in the log; a reader of the key depends on that
    // order.
    if (du) wrtfmt(du, "(a,':',f10.4,3x,f10.4)", "avadaa", hs.vrnaad[2], hs.vrnaad[1]);
    if (sw(LSWAAD)) {
      wrtfmt(lu, "(a,':',f10.4,3x,f10.4)", "    Ave. Value of Abs. Diff. in Annual Averages",
             hs.vrnaad[2], hs.vrnaad[1]);
      blank(lu);
    }
  }
  {
    const bool lg = sw(LSWSSG);
    struct S {
      int code, n;
      const char *key, *lab;
    };
    const S s[] = {
        {r.i2051, vssum.nsigh, "sigseashist", "    Significant Seasonal Periods in Historical Estimator"},
        {r.i2052, vssum.nsigp, "sigseasconc", "    Significant Seasonal Periods in Concurrent Estimator"},
        {r.i2053, vssum.nsigf, "sigseasfcst", "    Significant Seasonal Periods in Forecast for Next Year"}};
    bool all = true;
    for (const S& e : s) {
      // One missing test does not hold back the others, but it does drop the blank line that
      // closes the log block.
      if (e.code == NOTSET) {
        all = false;
        continue;
      }
      // The sign comes from the code (-1 gives "+", 0 gives "0", other values "-"), while the
      // number printed beside it is the count of significant periods from vssum.
      const char* c = e.code == -1 ? "+" : e.code == 0 ? "0" : "-";
      if (lg) wrtfmt(lu, "(a,':',i4,3x,a)", e.lab, e.n, c);
      if (du) wrtfmt(du, "(a,':',i4,3x,a)", e.key, e.n, c);
    }
    if (lg && all) blank(lu);
  }
  // A transformation power of 0 is the logarithm, under which the components multiply to the
  // series.
  if (du) wrtfmt(du, "(a,': ',a)", "finmode", fpeq(trnopt.trnpow, 0.0) ? "multiplicative" : "additive");
  // The log switch is enough by itself; for the diagnostics file alone the module's output level
  // must also be 0 or 2.
  if (sw(LSWOUE) || (udg > 0 && (vrnpar.out == 0 || vrnpar.out == 2))) svoudg(sw(LSWOUE), udg, sp);
}

}  // namespace

// The order matters: the stability step comes first because it can end the call, then the filter
// tables and the model note, which do not depend on the diagnostics switches, and last the
// diagnostics themselves. vrnreq is changed only within the stability step.
void vorndg(int sp, bool& vrnreq, bool lgraf) {
  const int udg = runctl.dglvl;
  const bool hsa = vrnhas(VF1309), hsf = vrnhas(VF1201);
  // Separates three outcomes: "yes" with SA series and factors, "nosf" with an SA series but no
  // factors, "no" without an SA series. It is written before the stability step, which may return.
  if (runctl.sspst <= SSPREQ && runctl.histst <= 3 && udg > 0)
    wrtfmt(iounit.udgunt, "(a,': ',a)", "vorneadj", hsa ? (hsf ? "yes" : "nosf") : "no");
  if (stable(sp, vrnreq)) return;
  filters(lgraf);
  if (runctl.errflg) return;
  model(sp, udg);
  if (runctl.errflg) return;
  // Diagnostics are made when the diagnostics file is on or at least one log switch from LSWVMD to
  // LSWSSG is set; the loop relies on those switches being numbered consecutively.
  bool any = udg > 0;
  for (int k = LSWVMD; k <= LSWSSG; ++k) any = any || sw(k);
  if (!any) return;
  params(sp, udg);
  restst(sp, udg);
  if (hsa) {
    compnt(sp, udg);
    return;
  }
  // Without an SA series the component diagnostics are replaced by one notice, written at the
  // first switch found on; the return keeps it from being repeated for each further switch. With
  // the diagnostics file alone, no notice is written.
  for (int k = LSWVMD; k <= LSWSSG; ++k)
    if (sw(k)) {
      wrtfmt(iounit.logunt,
             "(/,'  VORNE adjustment diagnostics cannot be saved when ',           'VORNE cannot perform',                                         /,'  a signal extraction.',/)");
      return;
    }
}

}  // namespace hv
