/*
** The automatic outlier search (contract in automdl/amdsvc.h): forward
** addition passes, the backward deletion, the almost pass and the final
** t-value tables, with the report, save files and keys of every step.
**
** One pass filters the regression matrix once for the regARIMA model
** into the work area of this file (copies it for the irregular
** regression) and tests every candidate
** of the span against the Cholesky factor of the last estimation; the
** model is re-estimated only between passes and after each deletion.
** Candidate states: 1 to be tested, 0 not tested, -1 deleted by the
** backward deletion; outside the outlier span every state is 0.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "automdl/deltst.h"
#include "automdl/otlrpt.h"
#include "automdl/otltst.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/fcst.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "results/svolit.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Ties the steps together: add() puts new outliers into the group of this title and auto_group()
// finds them again by it, so both must use the same text.
constexpr std::string_view AUTOGR = "Automatically Identified Outliers";
constexpr int TBLFTS = 76;          // finaltests of the outlier spec
// One observation yields at most three pattern columns, one for each outlier type, so three times
// the row limit is enough for pat in run_pass().
constexpr int PPATRN = 3 * PFROWS;  // filtered patterns of one observation
// Column type codes by type index, 1 AO, 2 LS and 3 TC, with slot 0 unused. candidates()
// recognizes the same codes when it looks for automatic outliers already in the model.
constexpr int CODE[4] = {0, 16, 17, 40};
constexpr const char* TNAME[4] = {"", "AO", "LS", "TC"};

// The filtered [X y] of the pass under way (not reentrant).
std::array<double, PFWORK + 1> otlwrk;

// The group of the automatically identified outliers: its first column
// and column count (0 when the model has none).
int auto_group(int& col1) {
  const Rgmdsc& m = rgmdsc;
  col1 = 0;
  if (m.ngrp == 0) return 0;
  // A group's columns run from grpptr[g - 1] up to but not including grpptr[g]: with 5 and 8
  // there, col1 is 5 and the count 3. Positions move whenever columns are added or deleted, so
  // callers ask again after each change rather than keep an old result.
  const int g = fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngrp, AUTOGR);
  if (g == 0) return 0;
  col1 = m.grpptr[static_cast<std::size_t>(g - 1)];
  return m.grpptr[static_cast<std::size_t>(g)] - col1;
}

// A message on the screen (not in a silent pass) and, after its heading,
// in the error file; with lout also on the main output (not silent, not
// under -n).
template <class Write>
void to_units(bool lout, Write write) {
  if (!runctl.auxpas) write(filpool.scrunt);
  if (lout && !runctl.auxpas && !runctl.noprnt) write(iounit.outunt);
  errhdr();
  write(iounit.errunt);
}

void roots_error() {
  to_units(false, [](int u) {
    wrtfmt(u, "(/,' ERROR: ARMA parameter roots maybe inside of the ',              'unit circle.',                                                 /,'        Use conditional estimates as starting ',                 'values.')");
  });
  abend();
}

// The whole state of one search.
struct Search {
  const Otlcall& c;
  // crit, nobs, res, nres, lfret and afcok belong to the caller and change in place. crit is
  // indexed 1 to 3 by type and holds the lowered limits while the almost pass runs.
  double* crit;
  int& nobs;
  double* res;
  int& nres;
  bool& lfret;
  bool& afcok;

  bool want[4] = {false, false, false, false};
  int ntyp = 0;                     // requested types
  int n = 0, first = 0, last = 0;   // series span, outlier span indices
  bool pitr = false, ptst = false, pfin = false;
  std::array<std::array<int, PLEN + 1>, 4> cand;  // set whole by candidates() before any use
  std::array<std::array<double, PLEN + 1>, 4> tv{};
  // nadd and ndel count over the whole search, while npass starts again in each pass and numbers
  // the additions within it. pass also starts again for the backward deletion.
  int pass = 1, nadd = 0, ndel = 0, nalm = 0, npass = 0;
  double rmse = 0.0, nrmse = 0.0;
  // thr holds the critical values multiplied by the pass's robust root mean square error, lower
  // the limits of the almost pass, and saved the caller's limits while the lowered ones stand in
  // crit.
  std::array<double, 4> thr{}, lower{}, saved{};
  int regset0 = 0;
  bool headed = false;     // the pass heading is printed
  bool almhdr = false;     // the almost-outlier list is printed
  bool almost = false;     // the almost pass is under way
  std::vector<std::string> almrec;  // the almost-outlier records of the keys
  std::string rule;

  Search(const Otlcall& cc, double* cr, int& no, double* re, int& nr, bool& lf, bool& af)
      : c(cc), crit(cr), nobs(no), res(re), nres(nr), lfret(lf), afcok(af) {}

  // ---- the report ----

  // The value fields of the requested types at t: the t-value (f14.2)
  // and a marker, "*" under the type chosen (0 for none); nf := their
  // count.
  void fields(int t, int chosen, std::array<std::string, 4>& f, int& nf) const {
    nf = 0;
    for (int k = 1; k <= 3; ++k) {
      if (!want[k]) continue;
      f[static_cast<std::size_t>(nf++)] =
          fmtstr("(f14.2,a1)", tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)],
                 k == chosen ? "*" : " ");
    }
  }

  // The line of an outlier (or an almost outlier) at t.
  void otl_line(const std::string& nm, int t, int chosen) const {
    std::array<std::string, 4> f;
    int nf = 0;
    fields(t, chosen, f, nf);
    FmtItems<5> it;
    it.text(nm);
    for (int i = 0; i < nf; ++i) it.text(f[static_cast<std::size_t>(i)]);
    wrtitm(iounit.outunt, "(' ',a,t24,4(' ',a15))", it);
  }

  void table_head() const {
    const int out = iounit.outunt;
    wrtfmt(out, "(' ',a)", rule);
    std::array<std::string, 4> h;
    FmtItems<4> it;
    int nh = 0;
    for (int k = 1; k <= 3; ++k) {
      if (!want[k]) continue;
      h[static_cast<std::size_t>(nh)] = fmtstr("(a15)", std::string("t(") + TNAME[k] + ")");
      it.text(h[static_cast<std::size_t>(nh++)]);
    }
    wrtitm(out, "('  Outlier              ',a:,' ',a:,' ',a:,' ',a)", it);
    wrtfmt(out, "(' ',a)", rule);
  }

  void pass_heading(bool ltable) const {
    wrtfmt(iounit.outunt, "(//,' Forward addition pass',i3,/,' ',26('-'),/,                   '  Robust root mse ',1p,e10.2,/,                                  '  Normal root mse ',e10.2)",
           pass, rmse, nrmse);
    if (ltable) table_head();
  }

  // The heading before the first line of a pass.
  void head_once() {
    // Called before every line a pass may print first, an outlier or a singularity note, so that
    // the heading appears once and above them all.
    if (headed) return;
    pass_heading(pitr);
    headed = true;
  }

  std::string otl_name(int k, int t) const {
    std::string s(PCOLCR, ' ');
    int len = 0;
    wrtotl(k, t, 0, rgmdsc.mspbeg, rgmdsc.sp, s, len);
    return s.substr(0, static_cast<std::size_t>(std::max(len, 0)));
  }

  void record(int iter, char type, const std::string& name, double t, double medr, double r) {
    // The save file and the keys are independent outputs: either, both or neither may get the
    // step. A silent pass stops the save file only.
    if (c.svitr && !runctl.auxpas) {
      svolit(false, pass, iter, type, name, t, medr, r, true, c.lxreg);
      if (runctl.errflg) return;
    }
    if (c.ludg) svolit(false, pass, iter, type, name, t, medr, r, false, c.lxreg, c.udgbuf);
  }

  // The t-value tables of every requested type (tests of a pass, or the
  // final ones), each with its list of observations set to zero.
  void tables(bool lfinal) {
    const Rgmdsc& m = rgmdsc;
    // The tables leave out the ends that candidates() rules out by structure. With AO and LS both
    // requested and the span starting at observation 1, the LS table starts at 3; with AO
    // requested and the span ending at n, the LS and TC tables end at n - 1.
    const bool cut = want[1] && last == n;
    for (int k = 1; k <= 3; ++k) {
      if (!want[k]) continue;
      int i1 = first, i2 = last;
      if (k == 2) i1 = std::max(first, want[1] ? 3 : 2);
      if (k >= 2 && cut) --i2;
      if (i2 < i1) continue;
      Date b{};
      addate(m.mspbeg, m.sp, i1 - 1, b);
      const std::string title =
          std::string(lfinal ? "Final " : "") + TNAME[k] + " Outlier t-values";
      // The pointer is moved back so that its slot 1 is observation i1, in step with the starting
      // date b computed from i1 - 1 periods after the start of the span.
      prttbl(b, m.sp, tv[static_cast<std::size_t>(k)].data() + (i1 - 1), i2 - i1 + 1, title, 1);
      if (runctl.errflg) return;
      mkotky(i1, i2, k, tv[static_cast<std::size_t>(k)].data());
      if (runctl.errflg) return;
    }
  }

  // ---- the candidates ----

  // Set-up steps 4 to 6: every requested type at every observation of the
  // outlier span, less the structural exclusions, the rows the irregular
  // regression leaves out and the observations of outliers already in the
  // model.  False when a name cannot be read.
  bool candidates() {
    const Rgmdsc& m = rgmdsc;
    // Starting from zero also wipes the -1 marks of the backward deletion, so a rebuild before the
    // almost pass lets deleted outliers be tested again.
    for (auto& a : cand) a.fill(0);
    for (int t = first; t <= last; ++t)
      for (int k = 1; k <= 3; ++k)
        if (want[k]) cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = 1;
    // The range check matters because outlier names in the model can carry dates outside the
    // series span, which would otherwise index beyond the valid observations.
    auto off = [&](int k, int t) {
      if (t >= 1 && t <= n) cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = 0;
    };
    // A level shift at the first observation has no earlier value to shift from. With AO also
    // requested, a shift at 2 only sets observation 1 apart and a shift at n only observation n,
    // which an AO does as well; testing both would offer the same effect twice. A temporary change
    // at n likewise has no later values in which to differ from an AO.
    if (want[2]) off(2, 1);
    if (want[2] && want[1]) {
      off(2, 2);
      off(2, n);
      if (want[3]) off(3, n);
    }
    if (want[3] && want[1] && !want[2]) off(3, n);
    if (c.xexcl != nullptr)
      for (int t = first; t <= last; ++t)
        if (c.xexcl[t])
          for (int k = 1; k <= 3; ++k) off(k, t);
    // The type and position of an outlier already in the model are read back from its column name,
    // so names must stay in the form rdotlr accepts. An unreadable name ends the run.
    const auto parse = [&](std::string_view nm, int& kind, int& t) {
      int t2 = 0;
      bool lok = true;
      rdotlr(nm, m.mspbeg, m.sp, kind, t, t2, lok);
      if (runctl.errflg) return false;
      if (!lok) {
        abend();
        return false;
      }
      return true;
    };
    // A kind OTLMV switches off every type at its observation, while AO, LS and TC switch off only
    // themselves: an AO at t still leaves an LS at t to be tested. Other kinds leave the
    // candidates alone.
    const auto exclude = [&](int kind, int t) {
      if (kind == OTLAO || kind == OTLLS || kind == OTLTC) off(kind, t);
      if (kind == OTLMV)
        for (int k = 1; k <= 3; ++k) off(k, t);
    };
    for (int j = 1; j <= m.nb; ++j) {
      const int ty = m.coltyp[static_cast<std::size_t>(j)];
      const bool user = ty == 13 || ty == 14 || ty == 28 || ty == 39 || ty == 55 || ty == 113 ||
                        ty == 114;
      // For the irregular regression only code 16 counts as an automatic outlier, while the
      // regARIMA model has all three codes.
      const bool autom = c.lxreg ? ty == 16 : (ty == 16 || ty == 17 || ty == 40);
      if (!user && !autom) continue;
      int kind = 0, t = 0;
      if (!parse(column_name(j), kind, t)) return false;
      exclude(kind, t);
      // For codes 113 and 114 the AO or the LS at that position is excluded by the column code
      // itself, whatever kind the name was read as.
      if (ty == 113) off(1, t);
      if (ty == 114) off(2, t);
    }
    // With regset at 2 or above, the columns listed in rgmhld are searched too, since their
    // outliers are not among the nb columns scanned above and would otherwise be tested a second
    // time.
    if (m.regset >= 2) {
      const Rgmhld& d = rgmhld;
      std::string name(PCOLCR, ' ');
      for (int j = 1; j <= d.nhcol; ++j) {
        const int ty = d.hldtyp[static_cast<std::size_t>(j)];
        static constexpr int codes[] = {13, 14, 16, 17, 28, 39, 40, 44, 45, 113, 114};
        if (std::find(std::begin(codes), std::end(codes), ty) == std::end(codes)) continue;
        int len = 0;
        strlel(d.hcolch, d.hcolpt.data(), d.nhcol, j, name, len);
        if (runctl.errflg) return false;
        int kind = 0, t = 0;
        if (!parse(std::string_view(name.data(), static_cast<std::size_t>(len)), kind, t)) return false;
        exclude(kind, t);
      }
    }
    return true;
  }

  // ---- one pass ----

  // One forward (or the almost) pass over the span.  False on abort.
  bool run_pass(bool& added_any) {
    const Rgmdsc& m = rgmdsc;
    const Rgmnum& r = rgmnum;
    // Taken once, before the loop: add() enlarges the model during the pass, but the filtered
    // matrix and the factor used by otltst() still have the width they had at the start. Reading
    // m.ncxy again inside the loop would misplace every element of the work area.
    const int ncxy = m.ncxy;
    // Cleared whatever is printed: a type not tested shows 0 in the
    // tables and in the final-tests save file alike.
    for (int k = 1; k <= 3; ++k)
        for (int t = first; t <= last; ++t) tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = 0.0;
    // The filter's first pass reads the regression matrix itself (only
    // the mrow rows it leaves are read after it).
    double* w = otlwrk.data();
    // The irregular regression has no ARIMA filter, so all n rows stay. For the regARIMA model
    // armflt_from() sets mrow to the rows left after filtering.
    int mrow = n;
    if (c.lxreg) {
      std::copy_n(r.regmat.begin() + 1, n * ncxy, w + 1);
    } else {
      int ierr = 0;
      armflt_from(r.regmat.data(), n, ncxy, true, false, w, mrow, PFWORK, ierr);
      if (ierr != 0) {
        roots_error();
        return false;
      }
    }
    // The robust and normal root mean square errors.
    const int skip = !c.lxreg && (m.exarus || m.exmaus) ? m.maord : 0;
    double med = 0.0;
    if (!medabs(res + skip, nobs, med, filpool.scrunt, iounit.errunt)) {
      abend();
      return false;
    }
    // The median absolute value of a normal variable is about 0.6745 standard deviations, so the
    // division turns the median into an estimate of the standard deviation that large outliers
    // hardly move. A median of 1.349 gives 2.0.
    rmse = med / 0.6745;
    double ss = 0.0;
    for (int i = 1; i <= mrow; ++i) ss += res[i] * res[i];
    nrmse = std::sqrt(ss / nobs);
    // Must come before the candidates are tested, because every t-value of the pass is divided by
    // rmse.
    if (fpeq(rmse, 0.0)) {
      to_units(true, [](int u) {
        wrtfmt(u, "(/,' ERROR: Cannot perform automatic outlier ',                      'identification if the robust ',                                /,'        mean square error of the residuals is zero.')");
      });
      const bool xrg = c.lxreg;
      to_units(true, [xrg](int u) {
        if (xrg)
          wrtfmt(u, "(/,'        Check the tesselregression options specified',              ' in the input specification',/,'        file.',/)");
        else
          wrtfmt(u, "(/,'        Check the regARIMA model specified in the',              ' input specification',/,'        file.',/)");
      });
      abend();
      return false;
    }
    // The statistics are compared before scaling, so the critical value is scaled instead. With a
    // critical value of 3.8 and rmse 0.02 the limit is 0.076; a statistic of 0.08 passes it and is
    // reported as a t-value of 4.0.
    for (int k = 1; k <= 3; ++k) thr[static_cast<std::size_t>(k)] = crit[k] * rmse;
    headed = false;
    npass = 0;
    // Used when only one outlier is added per pass: the strongest candidate so far, with t = 0 and
    // stat = 0 until one exceeds its limit.
    struct Best {
      int t = 0, k = 0;
      double stat = 0.0, coef = 0.0;
      std::string name;
    } best;
    std::array<double, PPATRN + 1> pat{};
    const int out = iounit.outunt;
    for (int t = first; t <= last; ++t) {
      int types[4] = {0, 0, 0, 0};
      bool any = false;
      for (int k = 1; k <= 3; ++k) {
        // Only state 1 is tested. Both 0 and -1 keep a type out, and an observation with no type
        // left costs no pattern and no filtering.
        types[k] = cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] == 1 ? 1 : 0;
        any = any || types[k] == 1;
      }
      if (!any) continue;
      const int mcol = otlpat(t, n, types, pat.data(), m.tcrate);
      if (!c.lxreg) {
        int pout = 0, ierr = 0;
        // The patterns go through the same model filter as the regression matrix, since otltst()
        // combines the two and they must be on the same scale. The irregular regression leaves
        // both unfiltered.
        armflt(n, mcol, false, false, pat.data(), pout, PPATRN, ierr);
        if (ierr != 0) {
          roots_error();
          return false;
        }
      }
      // Filled with NOTSET so that the choice below stops at the first entry that is not a type
      // from 1 to 3.
      int order[4] = {0, NOTSET, NOTSET, NOTSET};
      double stat[4] = {0.0, 0.0, 0.0, 0.0};
      int sing[4] = {0, 0, 0, 0};
      otltst(w, mrow, ncxy, r.xpxpk.data(), pat.data(), types, order, stat, sing);
      for (int k = 1; k <= 3; ++k) {
        auto& st = cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)];
        if (sing[k] != 1 || st != 1) continue;
        if (pitr && !almost) {
          const std::string nm = otl_name(k, t);
          if (runctl.errflg) return false;
          const auto note = [&nm](int u) {
            wrtfmt(u, "(/,' NOTE: Unable to test ',a,                                       ' due to regression matrix singularity.',/,                       '       The effect of this outlier is already ',                  'accounted for by other regressors ',/,                           '       (usually user-specified or ',                             'previously identified outliers).')",
                   nm);
          };
          if (!runctl.auxpas && !runctl.noprnt) {
            head_once();
            note(out);
          }
          errhdr();
          note(iounit.errunt);
        }
        // A singular candidate is dropped for the following passes as well, not just this one, so
        // its note appears once. Only a rebuild by candidates() can bring it back.
        st = 0;
        tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = 0.0;
      }
      for (int k = 1; k <= 3; ++k)
        if (cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] == 1)
          tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = stat[k] / rmse;
      int kc = 0;
      // Types are tried in the order given by otltst(), and the first above its own limit wins, so
      // a lower-ranked type can be chosen when critical values differ. With rmse 1, limits AO 4.0
      // and LS 3.5, and the order AO, LS, statistics of 3.9 and 3.7 select the LS.
      for (int p = 1; p <= 3; ++p) {
        const int k = order[p];
        if (k < 1 || k > 3) break;
        if (cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] == 1 &&
            std::abs(stat[k]) > thr[static_cast<std::size_t>(k)]) {
          kc = k;
          break;
        }
      }
      if (kc == 0) continue;
      const std::string nm = otl_name(kc, t);
      if (runctl.errflg) return false;
      // The square of the statistic with its sign kept, so -3 gives -9. It serves as the starting
      // value of the coefficient until the model is estimated again.
      const double coef = stat[kc] * std::abs(stat[kc]);
      if (c.addone) {
        // Candidates compete by the size of the statistic, not by the distance from their own
        // limits. The strict comparison keeps the earliest observation on a tie.
        if (std::abs(stat[kc]) > std::abs(best.stat)) best = Best{t, kc, stat[kc], coef, nm};
      } else if (!almost) {
        if (!add(coef, nm, kc)) return false;
      }
      if (almost) {
        near_miss(t, nm);
        continue;
      }
      if (pitr) {
        head_once();
        otl_line(nm, t, kc);
      }
      if (!c.addone) {
        ++npass;
        // The added type is not tested here again, while the other types at this observation
        // remain candidates in later passes.
        cand[static_cast<std::size_t>(kc)][static_cast<std::size_t>(t)] = 0;
        record(npass, '+', nm, tv[static_cast<std::size_t>(kc)][static_cast<std::size_t>(t)], rmse, nrmse);
        if (runctl.errflg) return false;
      }
    }
    // The almost pass only lists near misses, so it leaves before anything is added or the pass
    // tables are printed.
    if (almost) return true;
    if (c.addone && std::abs(best.stat) > 0.0) {
      if (!add(best.coef, best.name, best.k)) return false;
      const double t = best.stat / rmse;
      if (pitr) {
        std::array<std::string, 3> f;
        FmtItems<4> it;
        it.text(best.name);
        int nf = 0;
        // The t-value stands under its own type and the other requested types get 15 blanks, which
        // keeps the line aligned with the table heading.
        for (int k = 1; k <= 3; ++k) {
          if (!want[k]) continue;
          f[static_cast<std::size_t>(nf)] = k == best.k ? fmtstr("(f14.2,a1)", t, " ") : std::string(15, ' ');
          it.text(f[static_cast<std::size_t>(nf++)]);
        }
        wrtitm(out, "(/,' Add',/,' +',a22,a15,3(' ',a15))", it);
      }
      record(0, '+', best.name, t, rmse, nrmse);
      if (runctl.errflg) return false;
      cand[static_cast<std::size_t>(best.k)][static_cast<std::size_t>(best.t)] = 0;
    }
    // A pass that found nothing has not printed its heading yet, and it is still needed for the
    // two error estimates and the tables.
    if (!headed && (pitr || ptst)) {
      pass_heading(true);
      headed = true;
    }
    if (ptst) {
      tables(false);
      if (runctl.errflg) return false;
    }
    added_any = nadd > 0;
    return true;
  }

  // Add the outlier of type k named nm with starting value coef.
  bool add(double coef, const std::string& nm, int k) {
    adrgef(coef, nm, AUTOGR, CODE[k], false, false);
    if (runctl.errflg) return false;
    // A regset of 3 means every coefficient is fixed, which no longer holds once an outlier with
    // an estimated coefficient joins the model. idotlr() puts 3 back if none of them is left at
    // the end.
    if (rgmdsc.regset == 3) rgmdsc.regset = 2;
    ++nadd;
    return true;
  }

  // An almost outlier: its line under the list's heading, and its record.
  void near_miss(int t, const std::string& nm) {
    const int out = iounit.outunt;
    if (!runctl.auxpas && !runctl.noprnt && tblflg.prttab[static_cast<std::size_t>(TBLOHD)]) {
      if (!almhdr) {
        wrtfmt(out, "(//,' The following time series values might ',                    'later be identified as outliers',/' when data ',                 'are added or revised.  They were not identified ',               'as outliers',/,' in this run either because ',                   'their test t-statistics were slightly below',/,                  ' the critical value or because they were ',                      'eliminated during the backward',/,' deletion ',                  'step of the identification procedure, when a non',               '-robust ',/,' t-statistic is used.')");
        table_head();
        almhdr = true;
      }
      otl_line(nm, t, 0);
    }
    if (c.ludg) {
      ++nalm;
      // Types that were not tested carry 0 here, because run_pass() clears all three rows of tv
      // over the outlier span first. The record therefore has three values whatever was requested.
      const double a = tv[1][static_cast<std::size_t>(t)], l = tv[2][static_cast<std::size_t>(t)],
                   tc = tv[3][static_cast<std::size_t>(t)];
      almrec.push_back(fmtstr("(a,':',4(1x,e22.15))", nm, a, l, tc));
    }
  }

  // ---- re-estimation ----

  enum class Fit { ok, stop, abort };

  // Estimate the model again after an addition or a deletion.
  Fit refit() {
    Rgmnum& r = rgmnum;
    // The irregular regression is estimated through the callback in the call record, and success
    // is judged by the abort flag alone. The rest of this method applies to the regARIMA model.
    if (c.lxreg) {
      c.xrgfit(res, pitr);
      return runctl.errflg ? Fit::abort : Fit::ok;
    }
    bool ok = lfret;
    rgarma(c.lest, c.mxiter, c.mxnlit, false, res, nres, nobs, ok);
    if (runctl.errflg) return Fit::abort;
    // With lfret the returned ok must hold as well as estok; without it estok alone decides.
    const bool success = lfret ? ok && r.estok : r.estok;
    if (!success) {
      if (lfret) {
        if (r.esterr == 19 || r.esterr == 2 || !r.estok) {
          prterr(nobs, true);
          if (runctl.errflg) return Fit::abort;
        }
        // lfret refers to the caller's variable, so clearing it is how the caller learns that the
        // estimation failed. The stop result then ends the search without an abort.
        lfret = false;
        return Fit::stop;
      }
      // The callers end the run through their own report of the failed
      // estimation (prterr): no abort here.
      const auto msg = [](int u) {
        wrtfmt(u, "(/,' ERROR: regARIMA model estimation in outlier ',                'identification procedure did',/,                                 '        not converge.')");
      };
      msg(filpool.scrunt);
      if (!runctl.noprnt) msg(iounit.outunt);
      errhdr();
      msg(iounit.errunt);
      return Fit::stop;
    }
    if (pitr) {
      if (tblflg.prttab[static_cast<std::size_t>(TBLAFC)] && r.sigsq > 0.0) {
        std::array<double, 5> ape{};
        avgfce(c.y, ape.data(), c.nrxy, c.nexcl, false, afcok, lfret);
        if (runctl.errflg) return Fit::abort;
        if (afcok) prafce(iounit.outunt, ape.data(), c.lout, true);
      }
      int lsrun = estopt.lsrun;
      prtmdl(c.lest, true, rgmdsc.armcvs, false, false, false, false, false,
             tblflg.prttab[static_cast<std::size_t>(TBLEST)], lsrun, true, false, false);
    } else {
      prterr(nobs, lfret);
    }
    return runctl.errflg ? Fit::abort : Fit::ok;
  }

  // ---- the backward deletion ----

  Fit deletion() {
    Rgmdsc& m = rgmdsc;
    const Rgmnum& r = rgmnum;
    const int out = iounit.outunt;
    if (pitr) wrtfmt(out, "(' No more outliers identified')");
    pass = 0;
    int col1 = 0;
    int ncol = auto_group(col1);
    // Each round removes at most one outlier and estimates the model again, because a deletion
    // changes the t-values of those that remain. The loop ends when every type passes its limit or
    // the group is empty.
    while (ncol > 0) {
      ++pass;
      npass = 0;
      std::array<double, 4> dt{};
      std::array<int, 4> dcol{}, dord{};
      deltst(nobs, col1, col1 + ncol - 1, dt.data(), dcol.data(), dord.data(), lfret, c.lxreg);
      if (runctl.errflg) return Fit::abort;
      int k = 0;
      for (int p = 1; p <= 3; ++p) {
        const int q = dord[static_cast<std::size_t>(p)];
        if (q < 1 || q > 3) break;
        // As in the forward pass, the first type in the given order to meet the condition is
        // taken. With limits AO 4.0 and LS 3.5, t-values AO 3.8 and LS 3.6 and the order LS, AO,
        // the LS stays and the AO is deleted. A t-value equal to its limit is kept.
        if (crit[q] > std::abs(dt[static_cast<std::size_t>(q)])) {
          k = q;
          break;
        }
      }
      if (k == 0) break;
      const int col = dcol[static_cast<std::size_t>(k)];
      const double t = dt[static_cast<std::size_t>(k)];
      const std::string nm(column_name(col));
      if (pitr) {
        wrtfmt(out, "(//,' Backward deletion pass',i3,/,' ',66('-'),/,t30,             'Parameter',t47,'Standard',/,' Variable',t31,'Estimate',           t50,'Error',t61,'t-value',/,' ',66('-'))",
               pass);
        const double b = r.regcof[static_cast<std::size_t>(col)];
        // The standard error is recovered from the estimate and its t-value: 0.12 with t = 3 gives
        // 0.04.
        wrtfmt(out, "(' -',a,t23,f16.4,f16.5,f13.2)", nm, b, b / t, t);
      }
      int kind = 0, h = 0, h2 = 0;
      bool lok = true;
      rdotlr(nm, m.mspbeg, m.sp, kind, h, h2, lok);
      if (runctl.errflg) return Fit::abort;
      if (!lok) {
        abend();
        return Fit::abort;
      }
      ++ndel;
      if (h >= 1 && h <= n) {
        tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(h)] = t;
        // The mark -1 keeps the outlier from being tested again but, unlike 0, lets
        // nothing_found() still consider its t-value, stored just above.
        cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(h)] = -1;
      }
      const double rr = nobs;
      // The mean square is rescaled from nobs to the degrees of freedom. With 120 observations, 20
      // regressors and sigsq 0.0025 the result is sqrt(0.003), about 0.055. It belongs to the
      // model that still contains the outlier, so it is computed before dlrgef() and refit().
      const double den = rr - m.nb;
      const double nr = den > 0.0 ? std::sqrt(rr * r.sigsq / den) : 0.0;
      record(0, '-', nm, t, 0.0, nr);
      if (runctl.errflg) return Fit::abort;
      dlrgef(col, rgmnum.nrxy, 1);
      if (runctl.errflg) return Fit::abort;
      const Fit f = refit();
      if (f != Fit::ok) return f;
      ncol = auto_group(col1);
    }
    // idotlr() set nautol to the group's size after the forward passes, so the deletions are taken
    // off once, when all of them have succeeded.
    m.nautol -= ndel;
    return Fit::ok;
  }

  // ---- the almost pass ----

  bool almost_pass(bool rebuild) {
    // run_pass() reads its limits from crit, so the lowered ones are put there and the caller's
    // kept in saved until idotlr() restores them. A type that was not requested gets DNOTST, which
    // is never compared because its candidates are all 0.
    saved = {0.0, crit[1], crit[2], crit[3]};
    nalm = 0;
    npass = 0;
    ++pass;
    for (int k = 1; k <= 3; ++k) crit[k] = lower[static_cast<std::size_t>(k)];
    almost = true;
    // After a backward deletion the candidates must follow the model as it now stands: outliers
    // that survived are excluded and deleted ones tested again. When no outlier entered the model,
    // the states of the forward pass still hold.
    if (rebuild && !candidates()) return false;
    bool dummy = false;
    if (!run_pass(dummy)) return false;
    if (almhdr) wrtfmt(iounit.outunt, "(' ',a,//)", rule);
    return true;
  }

  // ---- the end of the search ----

  // The nothing-found report with the largest t-value.
  void nothing_found() {
    const int out = iounit.outunt;
    static constexpr std::array<const char*, 8> kinds{
        "", "AO only", "LS only", "AO and LS", "TC only", "AO and TC", "LS and TC", "All types"};
    // The requested types form a binary index into kinds, with AO 1, LS 2 and TC 4: AO and TC give
    // 5, which is "AO and TC".
    const int set = (want[1] ? 1 : 0) + (want[2] ? 2 : 0) + (want[3] ? 4 : 0);
    wrtfmt(out, "(/,'  No ',a,' outliers identified',/)", kinds[static_cast<std::size_t>(set)]);
    double big = 0.0;
    int bt = 0, bk = 0;
    for (int t = first; t <= last; ++t)
      for (int k = 1; k <= 3; ++k) {
        // Skips only state 0, so outliers removed by the backward deletion can still supply the
        // largest t-value. If every value is 0, bk stays 0 and no line is written.
        if (cand[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] == 0) continue;
        const double v = tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)];
        if (std::abs(v) > std::abs(big)) {
          big = v;
          bt = t;
          bk = k;
        }
      }
    if (bk == 0) return;
    const std::string nm = otl_name(bk, bt);
    if (runctl.errflg) return;
    wrtfmt(out, "('  Largest outlier t-value : ',f10.5,'  (',a,')')", big, nm);
  }

  // The final t-values: tables, save files and keys (regARIMA model).
  void finals() {
    const Rgmdsc& m = rgmdsc;
    if (pfin) {
      tables(true);
      if (runctl.errflg) return;
    }
    if (c.svfin && !runctl.auxpas) {
      int fh = 0, gh = 0;
      bool lok = false;
      opnfil(true, false, TBLFTS, fh, lok);
      if (runctl.errflg) return;
      if (!lok) {
        abend();
        return;
      }
      if (c.lgraph) {
        opnfil(true, true, TBLFTS, gh, lok);
        if (runctl.errflg) return;
        if (!lok) {
          abend();
          return;
        }
      }
      if (tblflg.savtab[static_cast<std::size_t>(TBLFTS)]) {
        const char tab = spchar.tabch;
        std::string head = "date", dash = "----";
        for (int k = 1; k <= 3; ++k) {
          if (!want[k]) continue;
          head += tab;
          head += std::string("t(") + TNAME[k] + ")";
          dash += tab;
          dash += std::string(23, '-');
        }
        const auto put = [&](const std::string& l) {
          wrtfmt(fh, "(1000a)", l);
          // The graphics file can be the same unit as the save file, so it is written, and closed
          // below, only when it differs; otherwise each line would appear twice.
          if (gh > 0 && gh != fh) wrtfmt(gh, "(1000a)", l);
        };
        put(head);
        put(dash);
        std::string num(64, ' ');
        for (int t = first; t <= last; ++t) {
          Date d{};
          addate(m.mspbeg, m.sp, t - 1, d);
          std::string line;
          int ip = 1;
          num.assign(64, ' ');
          // The date is written as one number, so period 7 of 2003 becomes 200307. itoc() leaves
          // ip one past the last character, hence the length ip - 1.
          itoc(d.year * 100 + d.period, num, ip);
          if (runctl.errflg) return;
          line = num.substr(0, static_cast<std::size_t>(ip - 1));
          for (int k = 1; k <= 3; ++k) {
            if (!want[k]) continue;
            num.assign(64, ' ');
            ip = 1;
            dtoc(tv[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)], num, ip);
            if (runctl.errflg) return;
            line += tab;
            line += num.substr(0, static_cast<std::size_t>(ip - 1));
          }
          put(line);
        }
      }
      fclose(fh);
      if (gh > 0 && gh != fh) fclose(gh);
    }
    if (c.ludg) {
      // Keys go to the caller's buffer when there is one and otherwise straight to the diagnostics
      // unit, in the same format.
      const auto key = [&](std::string_view tmpl, const auto&... items) {
        if (c.udgbuf != nullptr)
          fmtapp(*c.udgbuf, tmpl, items...);
        else
          wrtfmt(iounit.udgunt, tmpl, items...);
      };
      key("(a,i5)", "addoutlier:", nadd);
      key("(a,i5)", "deloutlier:", ndel);
      key("(a,f15.7)", "almost:", c.almost);
      key("(a,i5)", "nalmostout:", nalm);
      for (const std::string& a : almrec) key("(1000a)", "almostoutlier$", a);
    }
  }
};

}  // namespace

// Needs a model that has just been estimated, because the first pass uses its residuals, nobs and
// Cholesky factor before any new fit. Forward passes repeat until one adds nothing, then weak
// outliers are deleted, near misses listed and the final t-values written. Without a requested
// type it returns at once with afcok false.
void idotlr(const Otlcall& c, double* crit, int& nobs, double* res, int& nres, bool& lfret,
            bool& afcok) {
  Rgmdsc& m = rgmdsc;
  afcok = false;
  Search s(c, crit, nobs, res, nres, lfret, afcok);
  s.want[1] = c.lao;
  s.want[2] = c.lls;
  s.want[3] = c.ltc;
  for (int k = 1; k <= 3; ++k) s.ntyp += s.want[k] ? 1 : 0;
  if (s.ntyp == 0) return;
  const bool quiet = runctl.auxpas;
  s.pitr = c.pritr && !quiet;
  s.ptst = c.prtst && !quiet;
  s.pfin = c.prfin && !quiet;
  // Matches the table width: 21 characters for the name part and 16 for each requested type, so
  // three types give 69.
  s.rule.assign(static_cast<std::size_t>(21 + 16 * s.ntyp), '-');

  // Set-up.
  int col1 = 0;
  // The group can already hold outliers on entry, so additions are recognized by growth beyond
  // this count and not by the group's mere existence.
  int prev = auto_group(col1);
  for (int k = 1; k <= 3; ++k)
    s.lower[static_cast<std::size_t>(k)] = s.want[k] ? crit[k] - c.almost : DNOTST;
  s.n = m.nspobs;
  int d = 0;
  dtdiff(c.begotl, m.mspbeg, m.sp, d);
  // dtdiff() counts periods from the start of the span, and observations are numbered from 1. For
  // a monthly span from 1995.1, a start at 1996.3 is 14 periods on and gives observation 15. Both
  // ends are cut to the span.
  s.first = std::max(d + 1, 1);
  dtdiff(c.endotl, m.mspbeg, m.sp, d);
  s.last = std::min(d + 1, s.n);
  if (!s.candidates()) return;
  s.regset0 = m.regset;

  // Forward addition passes.
  bool found = false;  // the group exists after the forward passes
  for (;;) {
    bool dummy = false;
    if (!s.run_pass(dummy)) return;
    const int count = auto_group(col1);
    m.nautol = count;
    if (count == 0) break;
    // No growth means the pass added nothing. Since the group exists, its outliers, including
    // those present on entry, go to the backward deletion.
    if (count <= prev) {
      found = true;
      break;
    }
    const int nnew = count - prev;
    // The model description already counts the new outliers but the matrix does not, so coladd()
    // gets the old width. With 2 outliers before, 5 now and col1 = 6, columns 6 to 8 are opened
    // and addotl() then fills 6 to 10. Refilling the whole group makes the place of the new ones
    // within it irrelevant.
    int ncxy = m.ncxy - nnew;
    coladd(col1, col1 + nnew - 1, rgmnum.nrxy, PXY, rgmnum.regmat.data(), ncxy);
    if (runctl.errflg) return;
    int col2 = col1 + count - 1;
    addotl(rgmnum.begxy, rgmnum.nrxy, 0, col1, col2);
    if (runctl.errflg) return;
    const Search::Fit f = s.refit();
    if (f == Search::Fit::abort) return;
    if (f == Search::Fit::stop) return;
    // Asked again after the fit, so that the next pass is measured against the group as it now
    // stands.
    prev = auto_group(col1);
    if (s.pitr && s.ptst) s.pass_heading(true);
    ++s.pass;
    s.npass = 0;
  }

  // The backward deletion, then the almost pass.
  bool ranalm = false;
  if (found) {
    const Search::Fit f = s.deletion();
    if (f != Search::Fit::ok) return;
    bool high = true;
    for (int k = 1; k <= 3; ++k)
      if (s.want[k] && s.lower[static_cast<std::size_t>(k)] < 2.8) high = false;
    if (!c.lxreg && !lfret && !runctl.auxpas && high) {
      if (!s.almost_pass(true)) return;
      ranalm = true;
    }
  } else if (!c.lxreg && !lfret && !runctl.auxpas) {
    if (!s.almost_pass(false)) return;
    ranalm = true;
  }

  // Finish.
  if (auto_group(col1) == 0 && !lfret) {
    const bool asked = c.lxreg ? (c.prxrg || c.prtst || c.prfin || c.pritr)
                               : !(runctl.noprnt && !c.prtst && !c.prfin && !c.pritr);
    if (asked && !runctl.auxpas) {
      s.nothing_found();
      if (runctl.errflg) return;
    }
  }
  // Every coefficient fixed on entry: fixed again only when no outlier of
  // the search (whose coefficients are estimated) is left.
  if (s.regset0 == 3 && m.regset < 3 && auto_group(col1) == 0) m.regset = 3;
  if (!c.lxreg) {
    // The values written are those left in tv by the last pass that ran: the almost pass if there
    // was one, else the last forward pass with the t-values of deleted outliers put in.
    s.finals();
    if (runctl.errflg) return;
    if (c.svitr && !runctl.auxpas) svolit(true, 0, 0, '*', " ", 0.0, 0.0, 0.0, true, false);
  }
  // Only a completed almost pass requires the caller's critical values to be put back; without
  // one, saved still holds zeros and copying it would destroy them.
  if (ranalm && !runctl.errflg)
    for (int k = 1; k <= 3; ++k) crit[k] = s.saved[static_cast<std::size_t>(k)];
}

}  // namespace hv
