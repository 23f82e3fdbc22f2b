/*
** The outlier spec: which outlier types the regARIMA modelling searches
** for (AO, LS, TC) and the options of that search: method, critical
** values, the run length of the level-shift tests, the test span, the TC
** decay rate and the significance and margin of the default critical
** values.
**
** A value is stored only when its reader and its range check accepted it.
** Errors of types, method, critical, lsrun, span, print, save and
** defaultcritical clear the spec's own switch (which also keeps a later
** span from being applied); errors of tcrate, criticalalpha, almost and
** savelog clear inptok directly.  The spec's switch is rdrsw.otlspc and
** is and-ed into inptok at the end.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

namespace {

// The savelog key of the outlier spec: 1 after the first 18.
constexpr int OTLLOG = 18, NOTLLG = 1;

}  // namespace

void gtotlr(bool& inok) {
  enum Arg {
    TYPES = 1, METHOD, CRITICAL, LSRUN, SPAN, PRINT, SAVE, TCRATE, CRITICALALPHA,
    DEFAULTCRITICAL, ALMOST, SAVELOG, NARG = SAVELOG
  };
  static constexpr const Kwtab& names =
      kwtab<"types", "method", "critical", "lsrun", "span", "print", "save", "tcrate",
            "criticalalpha", "defaultcritical", "almost", "savelog">;
  static constexpr const Kwtab& types = kwtab<"none", "ao", "ls", "tc", "all">;
  static constexpr const Kwtab& methods = kwtab<"addone", "addall">;
  static constexpr const Kwtab& defcrit = kwtab<"ljung", "corrected">;
  Mdlopt& o = mdlopt;
  Estopt& e = estopt;
  Rgmdsc& m = rgmdsc;
  bool& ok = rdrsw.otlspc;
  ok = true;
  o.otlao = true;
  o.otlls = true;
  o.otltc = false;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    switch (idx) {
      case TYPES: {
        std::array<int, 6> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 5, types,
               "Choices of outlier types to identify are NONE, AO, LS, TC, and ALL", v.data(), n,
               vok, ok);
        if (!vok || n == 0) break;
        o.otlao = o.otlls = o.otltc = false;
        for (int i = 1; i <= n; ++i) {
          switch (v[static_cast<std::size_t>(i)]) {
            case 1: o.otlao = o.otlls = o.otltc = false; break;
            case 2: o.otlao = true; break;
            case 3: o.otlls = true; break;
            case 4: o.otltc = true; break;
            case 5:
              o.otlao = o.otlls = true;
              if (m.sp > 3) o.otltc = true;
              break;
            default: break;
          }
        }
        break;
      }
      case METHOD: {
        const int k = read_choice(methods, "Choices are ADDONE or ADDALL", ok);
        if (k > 0) o.addone = k == 1;
        break;
      }
      case CRITICAL: {
        std::array<double, 4> v{};
        int n = 0;
        bool vok = true;
        gtdblv(TLPAR, false, 3, v.data(), n, vok, ok);
        if (!vok || n == 0) break;
        // A critical value of zero or less makes every date an outlier.
        bool pos = true;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
          if (!fpeq(v[i], DNOTST) && v[i] <= 0.0) pos = false;
        if (!pos) {
          inpter(PERROR, vpos, "Critical values must be greater than zero.");
          ok = false;
          break;
        }
        if (n == 1) {
          otlrea.critical = {DNOTST, v[1], v[1], v[1]};
        } else {
          for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
            if (!fpeq(v[i], DNOTST)) otlrea.critical[i] = v[i];
        }
        break;
      }
      case LSRUN: {
        int v = 0;
        if (read_int({0, "Lsrun must be greater than or equal to zero."},
                     {7, "Lsrun must be less than or equal to seven."}, v, ok, ok) ==
            RNGOK)
          e.lsrun = v;
        break;
      }
      case SPAN: {
        Date d1, d2;
        int n = 0;
        read_span(rdrsw.perfix, m.sp, d1, d2, n, ok);
        if (n == 1) {
          inpter(PERROR, vpos, "Need two dates for the span or use a comma as a place holder.");
          ok = false;
        } else if (n == 2 && ok) {
          const Date b = d1.year != NOTSET ? d1 : e.mdlbeg;
          const Date f = d2.year != NOTSET ? d2 : e.mdlend;
          int k = 0, nm = 0;
          dtdiff(f, b, m.sp, k);
          ++k;
          dtdiff(e.mdlend, e.mdlbeg, m.sp, nm);
          ++nm;
          if (!inspan(e.sbeg, e.nread, b, k, m.sp)) {
            inpter(PERROR, lexst.ppos, "Span not within the series");
            cvrerr("Series", e.sbeg, e.nread, "outlier test span", b, k, m.sp);
            ok = false;
          }
          if (!inspan(e.mdlbeg, nm, b, k, m.sp)) {
            inpter(PERROR, lexst.ppos, "Span not within the model span");
            cvrerr("Model span", e.mdlbeg, nm, "outlier test span", b, k, m.sp);
            ok = false;
          }
          e.otlbeg = b;
          e.otlend = f;
        }
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("outlier", idx == PRINT, ok);
        break;
      case TCRATE: {
        // A second setting is refused whatever its value.
        constexpr std::string_view msg = "Value of tcrate must be between 0 and 1.";
        double v = 0.0;
        if (rdrsw.tcrgiv) {
          if (read_real(NODLO, NODHI, v, inok, inok) != RNGNON) {
            inpter(PERROR, vpos, "Cannot specify tcrate in both the regression and outlier specs");
            inok = false;
          }
        } else if (read_real({0.0, false, msg}, {1.0, false, msg}, v, inok, inok) == RNGOK) {
          m.tcrate = v;
          rdrsw.tcrgiv = true;
        }
        break;
      }
      case CRITICALALPHA: {
        constexpr std::string_view msg = "Value of criticalalpha must be between 0 and 0.10.";
        double v = 0.0;
        if (read_real({0.0, false, msg}, {0.10, true, msg}, v, inok, inok) == RNGOK)
          otlrea.cralph = v;
        break;
      }
      case DEFAULTCRITICAL: {
        const int k = read_choice(defcrit, "Choices are ljung or corrected", ok);
        if (k > 0) o.ljungcv = k == 1;
        break;
      }
      case ALMOST: {
        double v = 0.0;
        if (read_real({0.0, false, "Value of almost must be greater than 0."}, NODHI, v, inok,
                      inok) == RNGOK)
          otlrea.almost = v;
        break;
      }
      case SAVELOG:
        gtsvlg(OTLLOG, NOTLLG, inok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  inok = inok && ok;
}

}  // namespace hv
