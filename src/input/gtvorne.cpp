/*
** The vorne spec: the model-based seasonal adjustment of the signal-
** extraction module and its parameters.
**
** A value is stored only when its reader and its range check accepted it.
** A value the reader refuses clears the spec's own switch; a value out of
** range clears inptok.  The spec asks for the signal-extraction adjustment
** (vrnreq) only when it was read without any error.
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

// The savelog keys of the vorne spec: 15 after the first 94.
constexpr int VRNLOG = 94, NVRNLG = 15;

// Upper limits of the module's settings.  The search's iteration limit
// and the Ljung-Box lags count loops and index lags, and larger ones only
// overflow them; epsphi is the half-width in degrees of a window on the
// argument of a root, which at 180 already takes every root; epsiv is a
// relative tolerance; a Hodrick-Prescott lambda above 1e10 (far beyond
// the usual 1600 for quarters and 129600 for months) drives the long-term
// trend's filter into overflow.
constexpr int MAXITH = 10000, QMAXHI = 1000;
constexpr double EPSPHH = 180.0, HPLANH = 1e10;

}  // namespace

void gtvorne(bool& vrnreq, bool& inok) {
  enum Arg {
    PRINT = 1, SAVE, SAVELOG, APPENDFCST, NOADMISS, IMEAN, QMAX, OUT, EPSPHI, XL, RMOD, EPSIV,
    MAXIT, HPLAN, HPCYCLE, STATSEAS, TABTABLES, BIAS, FINITE, PRINTPHTRF, HPTARGET, HPRMLS,
    NARG = HPRMLS
  };
  static constexpr const Kwtab& names =
      kwtab<"print", "save", "savelog", "appendfcst", "noadmiss", "imean", "qmax", "out", "epsphi",
            "xl", "rmod", "epsiv", "maxit", "hplan", "hpcycle", "statseas", "tabtables", "bias",
            "finite", "printphtrf", "hptarget", "hprmls">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& targets = kwtab<"trend", "sadj", "orig">;
  Vornopt& v = vornopt;
  bool ok = true;

  // A yes/no argument: true for yes, untouched when refused.
  // An integer in lo .. hi; a value the reader refused gets `invalid` too.
  auto integer = [&](int& field, Intlim lo, Intlim hi, std::string_view invalid) {
    int x = 0;
    bool vok = true;
    const int st = read_int(lo, hi, x, vok, inok);
    if (!vok && lexst.toktyp != TEOF) {
      inpter(PERROR, lexst.ppos, invalid);
      inok = false;
    }
    ok = ok && vok;
    if (st == RNGOK) field = x;
  };
  // A real in lo .. hi, with a second line after a range report.
  auto real = [&](double& field, Dbllim lo, Dbllim hi, std::string_view line2) {
    double x = 0.0;
    const int st = read_real(lo, hi, x, ok, inok);
    if (st == RNGOK)
      field = x;
    else if (st != RNGNON && !line2.empty())
      writln(line2, filpool.scrunt, iounit.errunt, false);
  };

  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case PRINT:
      case SAVE:
        prtsav("vorne", idx == PRINT, ok);
        break;
      case SAVELOG:
        gtsvlg(VRNLOG, NVRNLG, ok);
        break;
      case APPENDFCST:
        read_yesno(tblflg.appfct, "Available options for appending forecasts are yes or no.", ok);
        break;
      case NOADMISS:
        read_yesno(v.noadmiss, "Available options for noadmiss are yes or no.", ok);
        break;
      case IMEAN: {
        const int k = read_choice(yesno, "Available options for imean are yes or no.", ok);
        if (k > 0) v.imean = k == 1 ? 1 : 0;
        break;
      }
      case QMAX:
        integer(v.qmax, {1, "Limit for Ljung-Box Q must be > 0."},
                {QMAXHI, "Limit for Ljung-Box Q must be <= 1000."}, "Invalid limit for Ljung-Box Q.");
        break;
      case OUT: {
        constexpr std::string_view msg = "Out must be either 0, 1, or 2.";
        integer(v.vout, {0, msg}, {2, msg}, "Invalid limit for out.");
        break;
      }
      case EPSPHI:
        real(v.epsphi, {0.0, true, "Epsphi must be greater than or equal to zero."},
             {EPSPHH, true, "Epsphi must be less than or equal to 180."}, {});
        break;
      case XL: {
        constexpr std::string_view msg =
            "Xl must be greater than or equal to 0.5 and less than or ";
        real(v.xl, {0.5, true, msg}, {1.0, true, msg}, "       equal to one.");
        break;
      }
      case RMOD: {
        constexpr std::string_view msg =
            "Rmod must be greater than or equal to zero and less than or ";
        real(v.rmod, {0.0, true, msg}, {1.0, true, msg}, "       equal to one.");
        break;
      }
      case EPSIV:
        real(v.epsiv, {0.0, false, "Epsiv must be greater than zero."},
             {1.0, false, "Epsiv must be less than one."}, {});
        break;
      case MAXIT:
        integer(v.maxit, {1, "Value for maxit must be > 0."},
                {MAXITH, "Value for maxit must be <= 10000."}, "Invalid value for maxit.");
        break;
      case HPLAN:
        real(v.hplan, {0.0, false, "Hplan must be greater than zero."},
             {HPLANH, true, "Hplan must be less than or equal to 1e10."}, {});
        break;
      case HPCYCLE:
        read_yesno(v.hpcycle, "Available options for hpcycle are yes or no.", ok);
        break;
      case STATSEAS:
        read_yesno(v.statseas, "Available options for statseas are yes or no.", ok);
        break;
      case TABTABLES: {
        std::string t(v.tabtbl.size(), ' ');
        int n = 0;
        if (read_text(static_cast<int>(t.size()), t, n, ok)) v.tabtbl = t;
        break;
      }
      case BIAS: {
        constexpr std::string_view msg = "Bias must be either -1, 0, or 1.";
        integer(v.bias, {-1, msg}, {1, msg}, "Invalid limit for bias.");
        break;
      }
      case FINITE:
        read_yesno(v.finite, "Available options for finite are yes or no.", ok);
        break;
      case PRINTPHTRF: {
        constexpr std::string_view msg = "printphtrf must be either 0 or 1.";
        integer(v.printphtrf, {0, msg}, {1, msg}, "Invalid limit for printphtrf.");
        break;
      }
      case HPTARGET: {
        const int k =
            read_choice(targets, "Available options for hptarget are trend, sadj or orig.", ok);
        if (k > 0) v.hptarget = k;
        break;
      }
      case HPRMLS:
        read_yesno(v.hprmls, "Available options for hprmls are yes or no.", ok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  if (inok && ok)
    vrnreq = true;
  else
    inok = false;
}

}  // namespace hv
