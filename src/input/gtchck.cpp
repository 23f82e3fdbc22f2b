/*
** The identify, check and forecast specs: the differencing orders and lags
** of the identification tables, the diagnostic checking of the model
** residuals, and the forecasts and backcasts with their options.
**
** A value is stored only when its reader and its range check accepted it
** (the one exception, a maxback above the limit, is kept all the same:
** the input fails then).  Every error is reported at the value and clears
** inptok.  The counts of the forecast spec index the series arrays, so a
** negative one is refused here; the upper limit of exclude needs the
** series span and the model, and is the input validation's.
*/
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/acfst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"

namespace hv {

namespace {

// The ACF store holds PACFLG lags: a larger maxlag is refused.
constexpr Intlim MAXLGH{PACFLG, "Value of maxlag must be less than or equal to 450."};

// The largest differencing order of the identification tables.
constexpr int MAXIDF = 9;

// The savelog keys of the check spec: 9 after the first 19.
constexpr int CHKLOG = 19, NCHKLG = 9;

const Kwtab& yesno() {
  static constexpr const Kwtab& t = kwtab<"yes", "no">;
  return t;
}

}  // namespace

void gtiden(bool& inok) {
  enum Arg { DIFF = 1, SDIFF, MAXLAG, PRINT, SAVE, NARG = SAVE };
  static constexpr const Kwtab& names = kwtab<"diff", "sdiff", "maxlag", "print", "save">;
  Idnopt& d = idnopt;
  Rgmdsc& m = rgmdsc;
  d.idndif[1] = 0;
  d.ndiff = 1;
  d.idnsdf[1] = 0;
  d.nsdiff = 1;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    switch (idx) {
      case DIFF:
      case SDIFF: {
        std::array<int, 4> v{};
        int n = 0;
        bool ok = true;
        gtintv(TLPAR, true, 3, v.data(), n, ok, inok);
        if (!ok || n == 0) break;
        // The tables print each order in one digit.
        bool inrng = true;
        for (int i = 1; i <= n; ++i) {
          const int o = v[static_cast<std::size_t>(i)];
          if (o < 0 || o > MAXIDF) inrng = false;
        }
        if (!inrng) {
          inpter(PERROR, vpos, idx == DIFF ? "Entries for diff must be from 0 to 9."
                                           : "Entries for sdiff must be from 0 to 9.");
          inok = false;
          break;
        }
        if (idx == DIFF) {
          d.idndif = v;
          d.ndiff = n;
          break;
        }
        int big = 0;
        for (int i = 1; i <= n; ++i) big = std::max(big, std::abs(v[static_cast<std::size_t>(i)]));
        if (big > 0) {
          if (m.sp <= 1) {
            inpter(PERROR, vpos, "Must specify a seasonal period, PERIOD>1, to use SDIFF.");
            inok = false;
            break;
          }
          if (m.hassrg) {
            inpter(PERROR, vpos,
                   "Need to remove fixed seasonal effects in order to identify seasonal orders of "
                   "differencing");
            inok = false;
            break;
          }
          m.idsdif = true;
        }
        d.idnsdf = v;
        d.nsdiff = n;
        break;
      }
      case MAXLAG: {
        int v = 0;
        if (read_int({1, "Value of maxlag must be greater than 0."}, MAXLGH, v, inok, inok) ==
            RNGOK)
          d.idnlag = v;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("identify", idx == PRINT, inok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  if (d.idnlag == NOTSET) d.idnlag = m.sp == 1 ? 10 : 3 * m.sp;
}

void gtchck(bool& inok) {
  enum Arg { MAXLAG = 1, PRINT, SAVE, SAVELOG, ACFLIMIT, QTYPE, QLIMIT, NARG = QLIMIT };
  static constexpr const Kwtab& names =
      kwtab<"maxlag", "print", "save", "savelog", "acflimit", "qtype", "qlimit">;
  static constexpr const Kwtab& qtypes = kwtab<"ljungbox", "lb", "boxpierce", "bp">;
  Rgmdsc& m = rgmdsc;
  if (!runctl.noprnt) {
    tblflg.prttab[TBLHST] = true;
    tblflg.prttab[TBLNRM] = true;
  }
  estopt.maxlag = m.sp == 1 ? 10 : 2 * m.sp;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case MAXLAG: {
        int v = 0;
        if (read_int({1, "Value of maxlag must be greater than 0."}, MAXLGH, v, inok, inok) ==
            RNGOK)
          estopt.maxlag = v;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("check", idx == PRINT, inok);
        break;
      case SAVELOG:
        gtsvlg(CHKLOG, NCHKLG, inok);
        break;
      case ACFLIMIT: {
        double v = 0.0;
        if (read_real({0.0, false, "Value of acflimit must be greater than 0."}, NODHI, v, inok,
                      inok) == RNGOK)
          m.acflim = v;
        break;
      }
      case QTYPE: {
        bool ok = true;
        const int k = read_choice(qtypes, "Improper entry for qtype: valid choices are ", ok);
        if (!ok) {
          writln("       ljungbox, lb, boxpierce or bp.", filpool.scrunt, iounit.errunt, false);
          inok = false;
        } else if (k > 0) {
          m.qtypbp = k >= 3;
        }
        break;
      }
      case QLIMIT: {
        // A limit above 1 is an error like the others: the input fails.
        double v = 0.0;
        if (read_real({0.0, false, "Value of qlimit must be greater than 0."},
                      {1.0, true, "Value of qlimit must be less than 1."}, v, inok,
                      inok) == RNGOK)
          m.qlim = v;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
}

void gtfcst(bool& inok) {
  enum Arg {
    EXCLUDE = 1, MAXLEAD, PROBABILITY, PRINT, SAVE, MAXBACK, LOGNORMAL, APPENDFCST, APPENDBCST,
    NARG = APPENDBCST
  };
  static constexpr const Kwtab& names = kwtab<"exclude", "maxlead", "probability", "print", "save",
                                              "maxback", "lognormal", "appendfcst", "appendbcst">;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case EXCLUDE: {
        int v = 0;
        if (read_int({0, "Value of exclude must be greater than or equal to 0."}, NOIHI, v, inok,
                     inok) == RNGOK)
          estopt.nfcexc = v;
        break;
      }
      case MAXLEAD: {
        int v = 0;
        if (read_int({0, "Value of maxlead must be greater than or equal to 0."},
                     {PFCST, "Too many forecasts specified"}, v, inok, inok) == RNGOK)
          serspn.nfcst = v;
        break;
      }
      case PROBABILITY: {
        constexpr std::string_view msg = "Coverage probability must be strictly between 0 and 1.";
        double v = 0.0;
        if (read_real({0.0, false, msg}, {1.0, false, msg}, v, inok, inok) == RNGOK)
          otlrea.fcprob = v;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("forecast", idx == PRINT, inok);
        break;
      case MAXBACK: {
        // Kept even when above the limit: the input fails then anyway.
        int v = 0;
        const int rc = read_int({0, "Value of maxback must be greater than or equal to 0."},
                                {PFCST, "Too many backcasts specified"}, v, inok, inok);
        if (rc == RNGOK || rc == RNGHIG) serspn.nbcst = v;
        break;
      }
      case LOGNORMAL: {
        const int k = read_choice(yesno(), "Available options for lognormal are yes or no.", inok);
        if (k > 0) mdlopt.fclgnm = k == 1;
        break;
      }
      case APPENDFCST:
      case APPENDBCST: {
        const bool fcst = idx == APPENDFCST;
        const int k = read_choice(yesno(),
                                  fcst ? "Available options for appending forecasts are yes or no."
                                       : "Available options for appending backcasts are yes or no.",
                                  inok);
        if (k > 0) (fcst ? rdrsw.appfcv : rdrsw.appbcv) = k == 1 ? 1 : 0;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
}

}  // namespace hv
