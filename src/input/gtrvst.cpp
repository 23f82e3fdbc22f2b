/*
** The history spec: the revision history of the adjustment and the model
** over growing spans, which estimates are collected, their lags and
** forecast leads, the end points and what the re-runs hold fixed.
**
** A value is stored only when its reader and its checks accepted it;
** every error clears inptok.  After the closing brace the run is marked a
** history run and the estimates collected are completed.  At the end of
** the specification, in a composite run, a component (or the aggregate)
** is checked to agree with the components before it (the history state
** kept in cmpst from one specification to the next); those checks only
** warn.
*/
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"

namespace hv {

namespace {

// The savelog keys of the history spec: 9 after the first 49.
constexpr int HSTLOG = 49, NHSTLG = 9;

constexpr int PHLAG = 5;   // sadjlags, trendlags
constexpr int PHSTEP = 4;  // fstep

// A lag list: every entry checked, one report for each that breaks the
// rule, all stored.  The count is 0 when nothing was read.
template <std::size_t N>
void lag_list(int maxn, std::array<int, N>& lags, int& n, bool& inok,
              std::string_view lowmsg, int hi, std::string_view himsg) {
  std::array<int, N> v{};
  int k = 0;
  bool ok = true;
  gtintv(TLPAR, true, maxn, v.data(), k, ok, inok);
  if (!ok || k == 0) return;
  for (int i = 1; i <= k; ++i) {
    const int x = v[static_cast<std::size_t>(i)];
    if (x < 1) {
      inpter(PERROR, lexst.cpos, lowmsg);
      inok = false;
    } else if (!himsg.empty() && x > hi) {
      inpter(PERROR, lexst.cpos, himsg);
      inok = false;
    }
  }
  lags = v;
  n = k;
}

// The composite-run WARNINGs: a blank line first, on the screen (unless
// -q) and then in the error file, each followed by the note.
void composite_warning(bool need_sa, bool same_start) {
  for (int u : {wrnunt(), iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    if (need_sa)
      wrtfmt(u,
             "(/,' WARNING: Need to specify revisons history for  ','seasonal adjustments in all ',/,"
             "'           components of a composite adjustment to ','get a revisions history of the',/,"
             "'           indirect seasonally adjusted series.')");
    else if (same_start)
      wrtfmt(u,
             "(/,' WARNING: Starting date of revisons history ','analysis must be the same for all',/,"
             "'          components of a composite adjustment to',' get a revisions history of the',/,"
             "'          indirect seasonally adjusted series.')");
    else
      wrtfmt(u,
             "(/,' WARNING: Starting date of revisons history ','analysis must be specified for all',/,"
             "'          components of a composite adjustment to',' get a revisions history of the',/,"
             "'          indirect seasonally adjusted series.')");
    wrtfmt(u,
           "(/,'          Edit all input specification files ','to correct this and rerun the ',/,"
           "'          metafile.')");
  }
}

}  // namespace

void gtrvst(bool& inok) {
  enum Arg {
    ESTIMATES = 1, SADJLAGS, TRENDLAGS, FSTEP, START, ENDTABLE, FIXMDL, TRANSPARENT, REFRESH,
    OUTLIER, OUTLIERWIN, TARGET, PRINT, SAVE, SAVELOG, FIXREG, TESSELOUTLIER, FIXTESSELREG,
    ADDITIVESA, TRANSFORMFCST, NARG = TRANSFORMFCST
  };
  static constexpr const Kwtab& names =
      kwtab<"estimates", "sadjlags", "trendlags", "fstep", "start", "endtable", "fixmdl",
            "transparent", "refresh", "outlier", "outlierwin", "target", "print", "save", "savelog",
            "fixreg", "tesseloutlier", "fixtesselreg", "additivesa", "transformfcst">;
  static constexpr const Kwtab& estims =
      kwtab<"sadj", "seasonal", "sadjchng", "aic", "fcst", "trend", "trendchng", "arma", "td">;
  static constexpr const Kwtab& noyes = kwtab<"no", "yes">;
  static constexpr const Kwtab& outliers = kwtab<"keep", "remove", "auto">;
  static constexpr const Kwtab& targets = kwtab<"concurrent", "final">;
  static constexpr const Kwtab& fixregs = kwtab<"td", "holiday", "user", "outlier">;
  static constexpr const Kwtab& addsas = kwtab<"difference", "percent">;
  Hstopt& h = hstopt;
  const int sp = rgmdsc.sp;

  auto no_yes = [&](bool& field, std::string_view msg) {
    const int k = read_choice(noyes, msg, inok);
    if (k > 0) field = k == 2;
  };
  auto date = [&](Date& field) {
    std::array<Date, 2> d;
    int n = 0;
    bool vok = true;
    gtdatv(rdrsw.perfix, rgmdsc.sp, TLPAR, true, 1, d.data(), n, vok, inok);
    if (vok && n == 1) field = d[1];
  };

  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case ESTIMATES: {
        std::array<int, 10> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 9, estims,
               "Choices of estimates are sadj, seasonal, sadjchng, trend, trendchng,", v.data(), n,
               vok, inok);
        if (!vok) {
          bool named = false;  // a name that is no choice was reported
          for (int i = 1; i <= n; ++i) named = named || v[static_cast<std::size_t>(i)] == 0;
          if (named || lexst.toktyp == TNAME)
            writln("        aic, fcst, arma, and td.", filpool.scrunt, iounit.errunt, false);
          break;
        }
        bool* flag[] = {nullptr,   &h.hstsa,  &h.hstsf,  &h.hstsac, &h.hstaic,
                        &h.hstfc,  &h.hsttr,  &h.hsttrc, &h.hstarm, &h.hsttd};
        for (int i = 1; i <= n; ++i) *flag[v[static_cast<std::size_t>(i)]] = true;
        break;
      }
      case SADJLAGS:
        lag_list(PHLAG, h.hsalag, h.nsalag, inok, "Entries for sadjlags must be greater than zero.",
                 0, {});
        break;
      case TRENDLAGS:
        lag_list(PHLAG, h.htrlag, h.ntrlag, inok,
                 "Entries for trendlags must be greater than zero.", 0, {});
        break;
      case FSTEP:
        lag_list(PHSTEP, h.hfstep, h.nfstep, inok, "Entries for fstep must be greater than zero.",
                 PFCST,
                 "Entries for fstep cannot exceed the maximum value specified for maxlead.");
        break;
      case START:
        date(h.hstart);
        break;
      case ENDTABLE:
        date(h.hendtb);
        break;
      case FIXMDL:
        no_yes(h.hfixmd, "Available options for fixmdl are no or yes.");
        break;
      case TRANSPARENT:
        no_yes(h.hsttrn, "Available options for transparent are no or yes.");
        break;
      case REFRESH:
        no_yes(h.hrefsh, "Available options for refresh are no or yes");
        break;
      case OUTLIER: {
        // Codes: keep 0, remove 1, auto 2, keep and auto 2, remove and
        // auto 3.  Remove with keep, and a choice given twice, are refused.
        std::array<int, 3> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 2, outliers, "Available options for outlier are remove, keep or auto.",
               v.data(), n, vok, inok);
        if (!vok || n == 0) break;
        if (n == 1) {
          h.hotlr = v[1] - 1;
        } else if (v[1] == v[2]) {
          inpter(PERROR, lexst.ppos,
                 "Cannot specify " + std::string(v[1] == 1 ? "keep" : v[1] == 2 ? "remove" : "auto") +
                     " twice for the outlier argument.");
          inok = false;
        } else if (v[1] + v[2] == 3) {
          inpter(PERROR, lexst.ppos, "Cannot specify both remove and keep for the outlier argument.");
          inok = false;
        } else {
          h.hotlr = v[1] + v[2] - 2;
        }
        break;
      }
      case OUTLIERWIN: {
        int v = 0;
        if (read_int({0, "Value of outlierwin must be an integer greater than or equal to zero."},
                     NOIHI, v, inok, inok) == RNGOK)
          h.hotlwn = v;
        break;
      }
      case TARGET: {
        const int k =
            read_choice(targets, "Available options for target are concurrent or final", inok);
        if (k > 0) h.htargt = k == 1 ? 1 : 0;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("history", idx == PRINT, inok);
        break;
      case SAVELOG:
        gtsvlg(HSTLOG, NHSTLG, inok);
        break;
      case FIXREG: {
        std::array<int, 5> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 4, fixregs, "Available options for fixreg are td, holiday, or user.",
               v.data(), n, vok, inok);
        if (vok) {
          h.hfxreg = v;
          h.nfxreg = n;
        }
        break;
      }
      case TESSELOUTLIER:
        no_yes(h.htsotl, "Available options for tesseloutlier are no or yes.");
        break;
      case FIXTESSELREG:
        no_yes(h.hfxtsr, "Available options for fixtesselreg are no or yes.");
        break;
      case ADDITIVESA: {
        const int k = read_choice(
            addsas, "Available options for additivesa are difference or percent.", inok);
        if (k > 0) h.haddsa = k;
        break;
      }
      case TRANSFORMFCST:
        no_yes(h.htrnfc, "Available options for transformfcst are no or yes.");
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  if (runctl.histst == HSTNON) runctl.histst = HSTREQ;
  if (h.nsalag > 0) h.hstsa = true;
  if (h.ntrlag > 0) h.hsttr = true;
  if (!(h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc || h.hstaic || h.hstfc ||
        h.hstarm || h.hsttd))
    h.hstsa = true;
  if (h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc) runctl.histsa = 1;
  if (h.hotlwn == NOTSET) h.hotlwn = sp;
}

void hstcmp() {
  // A composite run: every component needs the history of its adjusted
  // series from the same start.  The first component's start is kept to
  // compare the later ones with.  A specification of the metafile that is
  // no component (nor the aggregate) has no say in it.
  const Hstopt& h = hstopt;
  Cmpst& c = cmpst;
  const bool member = c.cmpsta == CMPDIR || ((c.cmpsta == CMPACC || c.cmpsta == CMPSPN) && serdsc.cmpop >= 0);
  if (runctl.histst == HSTREQ && member) {
    if (c.hcmpst == NOTSET) {
      c.hcmpst = h.hstsa ? 1 : 0;
      if (h.hstsa && h.hstart.year > 0) c.hcmpbg = h.hstart;
    } else if (c.hcmpst == 1) {
      if (!h.hstsa) {
        composite_warning(true, false);
        c.hcmpst = 0;
      } else if (h.hstart.year == 0) {
        composite_warning(false, false);
        c.hcmpst = 0;
      } else if (c.hcmpbg.year == NOTSET) {
        c.hcmpbg = h.hstart;
      } else if (c.hcmpbg.year != h.hstart.year || c.hcmpbg.period != h.hstart.period) {
        composite_warning(false, true);
        c.hcmpst = 0;
      }
    }
  }
}

}  // namespace hv
