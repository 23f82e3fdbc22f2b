/*
** The automdl and pickmdl specs: the limits and switches of the automatic
** identification of the ARIMA model, and the choice of a model from a list
** of candidates.
**
** A value is stored only when its reader and its range check accepted it;
** every error is reported at the value and clears inptok.  Both parsers
** mark their spec active at the closing brace, which is what the checks of
** later specs test.
*/
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/optrec.h"

namespace hv {

namespace {

// The savelog keys of the two specs: automdl 2 .. 7, pickmdl 8.
constexpr int AMDLOG = 1, NAMDLG = 6, PCKLOG = 7, NPCKLG = 1;

// The catalogue tables whose requests an automdl spec clears.
constexpr int AMDCL1 = 47, AMDCL2 = 50;

// The position in this list is what read_choice returns: yes is 1, no is 2. A result of 0 means
// that no choice was accepted, which is why callers test k > 0 before they store anything.
const Kwtab& yesno() {
  static constexpr const Kwtab& t = kwtab<"yes", "no">;
  return t;
}

// diff or maxdiff: two orders (regular, seasonal) checked in order; true
// with the orders in d when they are valid.
bool read_orders(bool lmax, std::array<int, 3>& d, bool& inok) {
  // Taken before gtintv moves the reading position, so that every message below points at the
  // start of the value list and not behind it.
  const Argpos pos = lexst.cpos;
  std::array<int, 3> v{};
  int n = 0;
  bool ok = true;
  gtintv(TLPAR, true, 2, v.data(), n, ok, inok);
  // A list that could not be read, or an empty one, leaves d untouched and adds no message of its
  // own.
  if (!ok || n == 0) return false;
  auto refuse = [&](std::string_view msg) {
    inpter(PERROR, pos, msg);
    inok = false;
  };
  if (n != 2) {
    refuse("Two values are needed.");
    return false;
  }
  // The three checks are independent, so that one pass reports every fault: (3, 2) gives both the
  // regular and the seasonal message. Places 1 and 2 hold the two orders; place 0 is unused.
  bool good = true;
  if (v[1] > 2) {
    refuse(lmax ? "Maximum order of regular differencing must be less than or equal to 2."
                : "Order of regular differencing must be less than or equal to 2.");
    good = false;
  }
  if (v[2] > 1) {
    refuse(lmax ? "Maximum order of seasonal differencing must be less than or equal to 1."
                : "Order of seasonal differencing must be less than or equal to 1.");
    good = false;
  }
  if (v[1] < 0 || v[2] < 0) {
    refuse(lmax ? "Maximum order of differencing specified must be greater than zero."
                : "Order of differencing specified must be greater than zero.");
    good = false;
  }
  // The pair is stored whole or not at all: with (1, 2) the valid regular order 1 is dropped
  // together with the refused seasonal order.
  if (good) d = v;
  return good;
}

}  // namespace

// Reads the arguments of an automdl spec one by one into amdopt, then fills in the defaults that
// depend on which arguments were given. An ordinary error only clears inok and the loop goes on,
// so that later arguments are still checked; a fatal one (runctl.errflg) returns at once, before
// the defaults are set and the spec is marked active.
void gtauto(bool& inok) {
  // The enumerators must stay in the order of the names in the table below: gtargn hands back the
  // position of the name, and the switch takes it as an Arg. A new argument needs its place in
  // both lists.
  enum Arg {
    MAXDIFF = 1, UB1, UB2, CANCEL, MAXORDER, DIFF, PRINT, SAVELOG, BALANCED, EXACTDIFF,
    HRINITIAL, ARMALIMIT, PERCENTRSE, REDUCECV, LJUNGBOXLIMIT, ACCEPTDEFAULT, NOAUTOOUTLIER,
    URFINAL, FIRSTAR, CHECKMU, MIXED, REJECTFCST, FCSTLIM, SEASONALOVERDIFF,
    NARG = SEASONALOVERDIFF
  };
  static constexpr const Kwtab& names =
      kwtab<"maxdiff", "ub1", "ub2", "cancel", "maxorder", "diff", "print", "savelog", "balanced",
            "exactdiff", "hrinitial", "armalimit", "percentrse", "reducecv", "ljungboxlimit",
            "acceptdefault", "noautooutlier", "urfinal", "firstar", "checkmu", "mixed",
            "rejectfcst", "fcstlim", "seasonaloverdiff">;
  static constexpr const Kwtab& exact = kwtab<"no", "yes", "first">;
  static constexpr const Kwtab& noao = kwtab<"same", "zindo">;
  Amdopt& a = amdopt;
  bool difgiv = false;  // diff or maxdiff was accepted
  // Indexed by Arg, which starts at 1, hence the extra place. NOTSET marks an argument that did
  // not appear; maxorder's entry is tested for it after the loop.
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case MAXDIFF:
      case DIFF: {
        const bool lmax = idx == MAXDIFF;
        // The note appears whichever of the two comes second, and before the second value is read.
        if (difgiv) {
          writln("NOTE: Arguments diff and maxdiff are both specified;", wrnunt(), iounit.errunt,
                 false);
          writln("      only maxdiff will be used.", wrnunt(), iounit.errunt, false);
        }
        std::array<int, 3> d{};
        // maxdiff wins in either order. With diff=(1,1) and then maxdiff=(2,1), the second pair
        // replaces the first and amsrch is set; the other way round, diff is still read and
        // checked, but not stored. As inok is tested too, an error met earlier also keeps the
        // orders from being stored.
        if (read_orders(lmax, d, inok) && inok && (lmax || !difgiv)) {
          a.amdiff = d;
          if (lmax) a.amsrch = true;
          difgiv = true;
        }
        break;
      }
      case UB1:
      {
        double v = 0.0;
        // The false makes the limit exclusive: 1.0 itself is refused and 1.05 is stored. NODHI
        // leaves the upper side open.
        if (read_real({1.0, false, "Initial unit root limit must be greater than one."}, NODHI, v,
                      inok, inok) == RNGOK)
          a.amub1 = v;
        break;
      }
      case UB2: {
        double v = 0.0;
        // Both ends are excluded, so this limit lies strictly between 0 and 1, on the other side
        // of one from ub1.
        if (read_real({0.0, false, "Final unit root limit must be greater than zero."},
                      {1.0, false, "Final unit root limit must be less than one."}, v, inok,
                      inok) == RNGOK)
          a.amub2 = v;
        break;
      }
      case CANCEL: {
        double v = 0.0;
        if (read_real({0.0, false, "Cancelation limit must be greater than zero."}, NODHI, v, inok,
                      inok) == RNGOK)
          a.amcncl = v;
        break;
      }
      case MAXORDER: {
        const Argpos pos = lexst.cpos;
        std::array<int, 3> v{};
        int n = 0;
        bool ok = true;
        gtintv(TLPAR, false, 2, v.data(), n, ok, inok);
        if (!ok || n == 0) break;
        auto refuse = [&](std::string_view msg) {
          inpter(PERROR, pos, msg);
          inok = false;
        };
        if (n != 2) {
          refuse("Two values are needed (or use a comma as place holder).");
          break;
        }
        // A place left empty with a comma arrives as NOTSET and takes its default, so (,1) becomes
        // (2, 1). This has to come before the range checks, which would otherwise judge the
        // placeholder as an order.
        if (v[1] == NOTSET) v[1] = 2;
        if (v[2] == NOTSET) v[2] = 1;
        bool good = true;
        if (v[1] < 0 || v[2] < 0) {
          refuse("AR and MA orders must be greater than or equal to zero.");
          good = false;
        }
        if (v[1] > 4) {
          refuse("Regular orders must be less than or equal to 4.");
          good = false;
        }
        if (v[2] > 2) {
          refuse("Seasonal orders must be less than or equal to 2.");
          good = false;
        }
        // As with the differencing orders, one refused value keeps the whole pair from being
        // stored.
        if (good) a.ammxor = v;
        break;
      }
      case PRINT: {
        int base = 0, n = 0;
        table_block("automdl", base, n);
        gtprnt(base, n, inok);
        break;
      }
      case SAVELOG:
        gtsvlg(AMDLOG, NAMDLG, inok);
        break;
      case BALANCED:
        read_yesno(a.ambal, "Available options for balanced are yes or no.", inok);
        break;
      case EXACTDIFF: {
        const int k =
            read_choice(exact, "Available options for exactdiff are yes, first or no.", inok);
        // The stored code is the list position less one: no gives 0, yes 1, first 2. The order of
        // the names in exact therefore fixes the meaning of amexdf.
        if (k > 0) a.amexdf = k - 1;
        break;
      }
      case HRINITIAL:
        read_yesno(a.amhrin, "Available options for hrinitial are yes or no.", inok);
        break;
      case ARMALIMIT: {
        double v = 0.0;
        if (read_real({0.0, false, "Final limit for ARMA t-value must be greater than zero."},
                      NODHI, v, inok, inok) == RNGOK)
          a.amarml = v;
        break;
      }
      case PERCENTRSE: {
        double v = 0.0;
        if (read_real({0.0, false, "Percentrse must be greater than zero."}, NODHI, v, inok,
                      inok) == RNGOK)
          a.amprse = v;
        break;
      }
      case REDUCECV: {
        double v = 0.0;
        if (read_real({0.0, false, "Percent reduction in critical value must be greater than zero."},
                      {1.0, false, "Percent reduction in critical value cannot be greater than 1."},
                      v, inok, inok) == RNGOK)
          a.amrdcv = v;
        break;
      }
      case LJUNGBOXLIMIT: {
        double v = 0.0;
        if (read_real({0.0, false, "Ljung-Box Q probability limit cannot be less than zero."},
                      {1.0, false, "Ljung-Box Q probability limit must be less than one."}, v,
                      inok, inok) == RNGOK)
          a.amljbx = v;
        break;
      }
      case ACCEPTDEFAULT:
        read_yesno(a.amacdf, "Available options for acceptdefault are yes or no.", inok);
        break;
      case NOAUTOOUTLIER: {
        const int k =
            read_choice(noao, "Available options for noautooutlier are same or zindo.", inok);
        // same, the first name, stores true; zindo stores false.
        if (k > 0) a.amnoao = k == 1;
        break;
      }
      case URFINAL: {
        double v = 0.0;
        if (read_real({1.0, false, "Unit root limit for final model must be greater than one."},
                      NODHI, v, inok, inok) == RNGOK)
          a.amurfn = v;
        break;
      }
      case FIRSTAR: {
        constexpr std::string_view msg = "Value of firstar must be 2, 3 or 4.";
        int v = 0;
        // Both ends are accepted values and share one message, since it names the whole range.
        if (read_int({2, msg}, {4, msg}, v, inok, inok) == RNGOK) a.amfrst = v;
        break;
      }
      case CHECKMU:
        read_yesno(a.amchmu, "Available options for checkmu are yes or no.", inok);
        break;
      case MIXED:
        read_yesno(a.ammixd, "Available options for mixed are yes or no.", inok);
        break;
      case REJECTFCST:
        read_yesno(a.amrjfc, "Available options for rejectfcst are yes or no.", inok);
        break;
      case FCSTLIM: {
        double v = 0.0;
        // Here the true makes the limits inclusive: 0 and 100 are both accepted.
        if (read_real({0.0, true, "Forecast error limit cannot be less than zero."},
                      {100.0, true, "Forecast error limit cannot be greater than 100."}, v, inok,
                      inok) == RNGOK)
          a.amfcsl = v;
        break;
      }
      case SEASONALOVERDIFF:
        read_yesno(a.amsovd, "Available options for seasonaloverdiff are yes or no.", inok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  // Catches a fatal error raised by the gtargn call that ended the loop, which the tests inside
  // the loop cannot see.
  if (runctl.errflg) return;
  a.amdon = true;
  // Without accepted orders the differencing is searched for, up to regular order 2 and seasonal
  // order 1. When only diff was accepted, amsrch is left alone and amdiff holds the orders given.
  if (!difgiv) {
    a.amsrch = true;
    a.amdiff = {0, 2, 1};
  }
  // This tests whether the argument appeared, not whether it was accepted: after a refused
  // maxorder the default is not put in, and inok is already false.
  if (argpos[MAXORDER][0] == NOTSET) a.ammxor = {0, 2, 1};
  // Done after the loop, so that a request for one of these tables made by the print argument of
  // this same spec is cleared too.
  for (int t = AMDCL1; t <= AMDCL2; ++t) {
    tblflg.prttab[static_cast<std::size_t>(t)] = false;
    tblflg.savtab[static_cast<std::size_t>(t)] = false;
  }
}

// Reads the arguments of a pickmdl spec into pckopt, except outofsample, which goes to rdrsw. The
// loop has the same form as in gtauto: ordinary errors clear inok and reading continues, a fatal
// error returns before the closing defaults and before pckon is set.
void gtpick(bool& inok) {
  enum Arg {
    MODE = 1, FILE, QLIM, FCSTLIM, BCSTLIM, OVERDIFF, PRINT, METHOD, OUTOFSAMPLE, IDENTIFY,
    SAVELOG, NARG = SAVELOG
  };
  static constexpr const Kwtab& names =
      kwtab<"mode", "file", "qlim", "fcstlim", "bcstlim", "overdiff", "print", "method",
            "outofsample", "identify", "savelog">;
  static constexpr const Kwtab& modes = kwtab<"both", "fcst">;
  static constexpr const Kwtab& methods = kwtab<"best", "first">;
  static constexpr const Kwtab& idents = kwtab<"first", "all">;
  Pckopt& p = pckopt;
  bool filgiv = false;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& a : argpos) a = {NOTSET, NOTSET};
  // A limit from 0 to hi, refused below with lo's message, above with hi's.
  auto limit = [&](double& field, std::string_view lomsg, double hi, std::string_view himsg) {
    double v = 0.0;
    if (read_real({0.0, true, lomsg}, {hi, true, himsg}, v, inok, inok) == RNGOK) field = v;
  };
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case MODE: {
        const int k = read_choice(modes, "The automatic modelling options are fcst or both.", inok);
        // The codes run against the list order: both, the first name, is stored as 2 and fcst as
        // 1. 0 is left to mean that no mode was chosen.
        if (k > 0) p.pkmode = k == 1 ? 2 : 1;
        break;
      }
      case FILE: {
        std::string f(PPKFIL, ' ');
        int n = 0;
        // The name is read into a blank buffer of its own, so that a refused one neither reaches
        // pkfile nor sets filgiv.
        if (read_text(PPKFIL, f, n, inok)) {
          p.pkfile = f;
          filgiv = true;
        }
        break;
      }
      case QLIM:
        limit(p.pkqlim, "Ljung-Box Q limit cannot be less than zero.", 100.0,
              "Ljung-Box Q limit cannot be greater than 100.");
        break;
      case FCSTLIM:
        limit(p.pkfcsl, "Forecast error limit cannot be less than zero.", 100.0,
              "Forecast error limit cannot be greater than 100.");
        break;
      case BCSTLIM:
        limit(p.pkbcsl, "Backcast error limit cannot be less than zero.", 100.0,
              "Backcast error limit cannot be greater than 100.");
        break;
      case OVERDIFF:
        // The upper limit is 1 here, not 100 as for the three limits above; both ends are
        // accepted.
        limit(p.pkovdf, "Overdifferencing limit cannot be less than zero.", 1.0,
              "Overdifferencing limit cannot be greater than one.");
        break;
      case PRINT: {
        int base = 0, n = 0;
        table_block("pickmdl", base, n);
        gtprnt(base, n, inok);
        break;
      }
      case METHOD: {
        const int k = read_choice(methods, "Choices are BEST or FIRST.", inok);
        // True stands for first, the second name in this list; in the identify list below first is
        // the first name, hence the test for 1 there.
        if (k > 0) p.pkfrst = k == 2;
        break;
      }
      case OUTOFSAMPLE: {
        const int k = read_choice(yesno(), "Available options for outofsample are yes or no.", inok);
        // Stores the list position itself, not a switch: yes is 1 and no is 2, so a test for
        // nonzero would take no for yes.
        if (k > 0) rdrsw.pckoos = k;
        break;
      }
      case IDENTIFY: {
        const int k = read_choice(idents, "Choices are ALL or FIRST.", inok);
        if (k > 0) p.pkidf = k == 1;
        break;
      }
      case SAVELOG:
        // The first number is the key before the spec's own: 7 and a count of 1 give key 8.
        gtsvlg(PCKLOG, NPCKLG, inok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  // A question mark in the first place marks that no file name was accepted. Only that character
  // is written, so pkfile must not be empty here.
  if (!filgiv) p.pkfile[0] = '?';
  // An unset mode becomes 1, the same code as fcst.
  if (p.pkmode == 0) p.pkmode = 1;
  p.pckon = true;
}

}  // namespace hv
