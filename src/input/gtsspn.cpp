/*
** The slidingspans and force specs: the sliding-spans stability analysis
** (its spans, thresholds and what the re-runs hold fixed), and the forcing
** of the yearly totals of the adjusted series to those of a target.
**
** A value is stored only when its reader and its range check accepted it.
** Every error clears the spec's own switch, and-ed into inptok at the
** end; the sliding-spans analysis is requested only by a spec read
** without error.  The force type and its companions not given are decided
** after the closing brace from what was given.
*/
#include <array>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

namespace {

// The savelog keys of the slidingspans spec: 2 after the first 58.
constexpr int SSPLOG = 58, NSSPLG = 2;

// This and PSSPN below set the upper limits for length and numspans. The refusal messages spell
// out 23 and 4 as text, so they have to change along with the constants.
constexpr int PSSPYR = 23;  // years a sliding span may hold
constexpr int PSSPN = 4;    // sliding spans

}  // namespace

// Stores each accepted option in sspopt and the thresholds in slots 1 to 5 of sscut; slot 0 is
// left alone. Options accepted before an error stay stored, and what holds the analysis back is
// that runctl.sspst is not set. The period must be in rgmdsc on entry, because the limits for
// length are computed from it.
void gtsspn(std::array<double, 6>& sscut, bool& inok) {
  // The codes must keep the order of the words in names, with NARG equal to the last one.
  enum Arg {
    START = 1, CUTSEAS, CUTCHNG, CUTTD, OUTLIER, FIXMDL, PRINT, SAVE, LENGTH, TRANSPARENT,
    SAVELOG, FIXREG, ADDITIVESA, NUMSPANS, TESSELOUTLIER, FIXTESSELREG, NARG = FIXTESSELREG
  };
  static constexpr const Kwtab& names =
      kwtab<"start", "cutseas", "cutchng", "cuttd", "outlier", "fixmdl", "print", "save", "length",
            "transparent", "savelog", "fixreg", "additivesa", "numspans", "tesseloutlier",
            "fixtesselreg">;
  // "no" is remove by another name: the refusal names it.
  static constexpr const Kwtab& outliers = kwtab<"remove", "keep", "yes", "no">;
  static constexpr const Kwtab& fixmdls = kwtab<"no", "yes", "clear">;
  static constexpr const Kwtab& fixregs = kwtab<"td", "holiday", "user", "outlier">;
  static constexpr const Kwtab& addsas = kwtab<"difference", "percent">;
  Sspopt& s = sspopt;
  const int sp = rgmdsc.sp;
  bool ok = true;

  // A threshold: a real above zero into the slots i and j of sscut.
  auto cut = [&](std::string_view msg, std::size_t i, std::size_t j) {
    double v = 0.0;
    // Both slots take the same threshold, and a refused value leaves both as they were. cuttd
    // fills a single slot and therefore passes 2 twice.
    if (read_real({0.0, false, msg}, NODHI, v, ok, ok) == RNGOK) sscut[i] = sscut[j] = v;
  };

  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case START: {
        std::array<Date, 2> d;
        int n = 0;
        bool vok = true;
        gtdatv(rdrsw.perfix, rgmdsc.sp, TLPAR, true, 1, d.data(), n, vok, ok);
        // The single date arrives in d[1], and it is stored only if it was really given and read
        // without error.
        if (vok && n == 1) s.ssbeg = d[1];
        break;
      }
      case CUTSEAS:
        cut("Value of cutseas must be greater than zero.", 1, 3);
        break;
      case CUTCHNG:
        cut("Value of cutchng must be greater than zero.", 4, 5);
        break;
      case CUTTD:
        cut("Value of cuttd must be greater than zero.", 2, 2);
        break;
      case OUTLIER: {
        const int k =
            read_choice(outliers, "Available options for outlier are no, keep, or yes.", ok);
        // The stored codes are remove 0, keep 1 and yes 2. The fourth word would come out as 3, so
        // it is mapped to 0 by hand.
        if (k > 0) s.ssotlr = k == 4 ? 0 : k - 1;
        break;
      }
      case FIXMDL: {
        const int k =
            read_choice(fixmdls, "Available options for fixmdl are no, clear, or yes.", ok);
        // Stored as no 0, yes 1 and clear 2.
        if (k > 0) s.ssfxmd = k - 1;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("slidingspans", idx == PRINT, ok);
        break;
      case LENGTH: {
        int v = 0;
        // The length is counted in observations, so the limits grow with the period: 36 to 276 for
        // monthly series and 12 to 92 for quarterly ones.
        if (read_int({3 * sp, "Length of sliding spans must be greater than or equal to 3 years."},
                     {PSSPYR * sp, "Length of sliding spans must be less than or equal to 23 years."},
                     v, ok, ok) == RNGOK)
          s.sslnth = v;
        break;
      }
      case TRANSPARENT:
        read_yesno(s.sstrns, "Available options for transparent are no or yes.", ok);
        break;
      case SAVELOG:
        gtsvlg(SSPLOG, NSSPLG, ok);
        break;
      case FIXREG: {
        std::array<int, 5> v{};
        int n = 0;
        // A switch of its own is needed because ok may already be false from an earlier argument,
        // which must not keep a good list from being stored.
        bool vok = true;
        gtchoi(TLPAR, true, 4, fixregs, "Available options for fixreg are td, holiday, or user.",
               v.data(), n, vok, ok);
        if (vok) {
          // The whole zero-filled array is copied, so no code of an earlier, longer list survives
          // behind the new ones.
          s.ssfxrg = v;
          s.ssnfxr = n;
        }
        break;
      }
      case ADDITIVESA: {
        const int k = read_choice(
            addsas, "Available options for additivesa are difference or percent.", ok);
        if (k > 0) s.ssadsa = k == 1 ? 1 : 0;
        break;
      }
      case NUMSPANS: {
        int v = 0;
        if (read_int({2, "Value of spans must be greater than one."},
                     {PSSPN, "Value of spans must be less than or equal to 4."},
                     v, ok, ok) == RNGOK)
          s.ssnspn = v;
        break;
      }
      case TESSELOUTLIER:
        read_yesno(s.sstsot, "Available options for tesseloutlier are no or yes.", ok);
        break;
      case FIXTESSELREG:
        read_yesno(s.ssfxts, "Available options for fixtesselreg are no or yes.", ok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  // An inok that was already false on entry withholds the request too, not just an error in this
  // spec.
  if (inok && ok)
    runctl.sspst = SSPREQ;
  else
    inok = false;
}

// Type, target, start, mode, lambda and rho are first collected in locals, because the default of
// one depends on which others were given; they reach frcopt together at the end. The three yes/no
// options depend on nothing and are stored at once. A return on runctl.errflg leaves the collected
// values unstored.
void gtfrce(bool& inok) {
  enum Arg {
    TYPE = 1, ROUND, TARGET, START, LAMBDA, RHO, MODE, PRINT, SAVE, INDFORCE, USEFCST,
    NARG = USEFCST
  };
  static constexpr const Kwtab& names = kwtab<"type", "round", "target", "start", "lambda", "rho",
                                              "mode", "print", "save", "indforce", "usefcst">;
  static constexpr const Kwtab& types = kwtab<"none", "denton", "regress">;
  static constexpr const Kwtab& targets = kwtab<"original", "calendaradj", "permprioradj", "both">;
  static constexpr const Kwtab& modes = kwtab<"ratio", "diff">;
  Frcopt& f = frcopt;
  const int sp = rgmdsc.sp;
  bool ok = true;
  // NOTSET and DNOTST mark what was not given. They must not be replaced by defaults before the
  // closing brace, or the choice of the type would no longer see the difference.
  int typ = NOTSET, tgt = NOTSET, beg = NOTSET, mode = NOTSET;
  double lam = DNOTST, rho = DNOTST;


  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      ok = false;
    };
    switch (idx) {
      case TYPE: {
        const int k =
            read_choice(types, "Entry for type argument must be none, denton or regress.", ok);
        // The codes are none 0, denton 1 and regress 2, and the decisions after the loop compare
        // with these numbers.
        if (k > 0) typ = k - 1;
        break;
      }
      case ROUND:
        read_yesno(f.frcrnd, "Available options for round are yes or no.", ok);
        break;
      case TARGET: {
        bool vok = true;
        const int k = read_choice(
            targets, "Entry for forcetarget argument must be original, calendaradj,", vok);
        // The list of valid words runs over two lines, and read_choice writes only the first. The
        // local vok shows that this very argument failed, which ok could not tell after an earlier
        // error.
        if (!vok) {
          if (lexst.toktyp != TEOF)
            writln("        permprioradj, or both.", filpool.scrunt, iounit.errunt, false);
          ok = false;
        } else if (k > 0) {
          tgt = k - 1;
        }
        break;
      }
      case START: {
        const int k =
            read_choice(prdnam(), "Choices for start are the name of a month or quarter.", ok);
        // Without a match there is no name to convert, and 0 would otherwise fall among the months
        // below.
        if (k == 0) break;
        if (!rdrsw.perfix) {
          refuse("No seasonal period specified in series spec.");
        } else if (k <= 24) {
          if (sp == 12)
            beg = (k - 1) % 12 + 1;
          else
            refuse("This entry for start only valid for quarterly data.");
        } else if (sp == 4) {
          beg = k - 24;
        } else {
          refuse(sp == 12 ? "This entry for start only valid for monthly data."
                          : "This entry for start only valid for quarterly data.");
        }
        break;
      }
      case LAMBDA: {
        constexpr std::string_view msg = "Value of lambda must be between -3 and 3.";
        double v = 0.0;
        if (read_real({-3.0, true, msg}, {3.0, true, msg}, v, ok, ok) == RNGOK) lam = v;
        break;
      }
      case RHO: {
        constexpr std::string_view msg =
            "Value of rho must be greater than 0 and less than or equal to 1.";
        double v = 0.0;
        // Rho may be 1 but not 0, whereas lambda above may take both of its limits.
        if (read_real({0.0, false, msg}, {1.0, true, msg}, v, ok, ok) == RNGOK) rho = v;
        break;
      }
      case MODE: {
        const int k = read_choice(modes, "Available options for mode are ratio or diff.", ok);
        if (k > 0) mode = k - 1;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("force", idx == PRINT, ok);
        break;
      case INDFORCE:
        read_yesno(f.frcind, "Available options for indforce are yes or no.", ok);
        break;
      case USEFCST:
        read_yesno(f.frcufc, "Available options for usefcst are yes or no.", ok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // The type and its companions.
  bool regdef = false;
  // With no type given, lambda, rho or mode imply regress, since these belong to it. Otherwise a
  // start or a target alone implies denton, and an empty spec means none. For example, start=apr
  // alone gives type 1, target 0 and start 4, while lambda=1 alone gives type 2, target 0 and
  // start 1.
  if (typ == NOTSET) {
    if (fpeq(lam, DNOTST) && fpeq(rho, DNOTST) && mode == NOTSET) {
      if (beg != NOTSET) {
        typ = 1;
        if (tgt == NOTSET) tgt = 0;
      } else if (tgt == NOTSET) {
        typ = 0;
        tgt = beg = 0;
      } else {
        typ = 1;
        beg = 1;
      }
    } else {
      typ = 2;
      if (tgt == NOTSET) tgt = 0;
      if (beg == NOTSET) beg = 1;
      regdef = true;
    }
  } else if (typ == 0) {
    tgt = beg = 0;
  } else {
    if (tgt == NOTSET) tgt = 0;
    if (beg == NOTSET) beg = 1;
    // Only regress needs defaults for lambda and rho, so denton leaves them unset.
    regdef = typ == 2;
  }
  if (regdef) {
    if (fpeq(lam, DNOTST)) lam = 0.0;
    // The monthly 0.9 is raised to the number of months in one period, so that the decay over a
    // year is the same for other periods. For quarterly series this is 0.9 cubed, or 0.729.
    if (fpeq(rho, DNOTST)) rho = sp == 12 ? 0.9 : std::pow(0.9, 12.0 / static_cast<double>(sp));
  }
  f.frctyp = typ;
  f.frctgt = tgt;
  f.frcbeg = beg;
  f.frcmod = mode;
  // Lambda and rho overwrite frcopt only if they hold a value, so the marker never gets there. The
  // mode, in contrast, is stored even when it is NOTSET.
  if (!fpeq(lam, DNOTST)) f.frclam = lam;
  if (!fpeq(rho, DNOTST)) f.frcrho = rho;
  inok = inok && ok;
}

}  // namespace hv
