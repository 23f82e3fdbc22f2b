/*
** The combined prior-adjustment factors: the built-in length-of-period or
** leap-year factors of the transform spec's adjust argument, combined with
** the user's temporary and permanent prior series, over the span with its
** backcasts and at least a year past it; and the heading that names them.
**
** Invariant: prfnob <= PLEN, and a user series moved to prfdat and run to
** prfdat + prfnob fits its PLEN values; either would overrun the arrays,
** so it is refused as an input error before anything is stored.
*/
#include <array>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "regarima/regvar.h"
#include "regarima/trnfcn.h"

namespace hv {

void setprr(int nobs, int sp, const Date& begdate, int nfcexc, int nfcst, int nbcst, bool& lok) {
  Priadj& pa = priadj;
  const int lomadj = trnopt.pradj;
  const double fill = pa.prmode >= 2 ? 0.0 : 1.0;
  const int nfpast = nfcst - nfcexc > sp ? nfcst - nfcexc : sp;
  const long long nall = static_cast<long long>(nbcst) + nobs + nfpast;
  if (nall > PLEN) {
    inpmsg(PERRNP,
           "The prior adjustment factors would need " + std::to_string(nall) +
               " values (the backcasts, the span and the forecasts or a year past it), more than the " +
               std::to_string(PLEN) + " that can be stored.",
           true);
    lok = false;
    return;
  }
  addate(begdate, sp, -nbcst, pa.prfdat);
  pa.prfnob = static_cast<int>(nall);
  rngend(pa.prfend, pa.prfnob);
  // prradj extends and moves the user series in place.
  if (trnopt.nprtyp > 0) pa.usrwrt = true;

  if (lomadj > 1) {
    std::array<bool, PLEN + 1> flags{};
    for (int i = 1; i <= pa.prfnob; ++i) flags[static_cast<std::size_t>(i)] = true;
    // A leap year carried by a trading-day regressor with a change of
    // regime, and no plain trading-day regressor: the built-in factors
    // hold only in that regime.
    if (pa.tdrgm && pa.tdlpyr && pa.tdrgkd % 2 != 0 && !pa.tdpres)
      setspf(pa.prfdat, pa.tdrgdt, pa.tdrgkd, flags.data(), pa.prfnob);
    lomreg(pa.prfdat, sp, pa.prfnob, 1, 1, lomadj != 4, false, true, pa.prfact.data(), flags.data());
    trnopt.prflag = true;
    // Leap-year factors of a transformed series stand in for the leap
    // year its trading-day regressor would carry.
    if (pa.tdlpyr) trnopt.lpyprs = true;
    const char* code = lomadj == 4 ? "LPY" : sp == 12 ? "LOM" : "LOQ";
    if (pa.nprm > 0 && pa.prtlen >= 1 && pa.prtlen <= 60) {
      pa.prttl.replace(static_cast<std::size_t>(pa.prtlen), 4, std::string("+") + code);
      pa.prtlen += 4;
    } else {
      pa.prttl.assign(64, ' ');
      pa.prttl.replace(0, 3, code);
      pa.prtlen = 3;
    }
  } else {
    filldp(fill, pa.prfnob, pa.prfact.data());
  }

  for (int i = 1; i <= trnopt.nprtyp && i <= 2; ++i) {
    const int mode = trnopt.prmode[static_cast<std::size_t>(i)];
    if (trnopt.prtype[static_cast<std::size_t>(i)] == 1)
      prradj(nobs, begdate, sp, pa.prfdat, pa.tmpbeg, pa.ntmp, pa.tmpidx, pa.prtmp.data(),
             pa.prfact.data(), pa.prfnob, fill, "temporary", mode, lok);
    else
      prradj(nobs, begdate, sp, pa.prfdat, pa.prmbeg, pa.nprm, pa.prmidx, pa.prprm.data(),
             pa.prfact.data(), pa.prfnob, fill, "permanent", mode, lok);
    if (runctl.errflg) return;
    trnopt.prflag = lok;
  }

  pa.prfbeg = nbcst + 1;
  if (pa.prmidx == 0 && lomadj > 1) pa.prmidx = 1;
}

void prradj(int nobs, const Date& begdate, int sp, const Date& prfdat, Date& serbeg, int& nser,
            int& idx, double* ser, double* prfact, int prfnob, double fill, std::string_view kind,
            int mode, bool& lok) {
  const std::string what = std::string(kind) + " adjustments";
  if (!inspan(serbeg, nser, begdate, nobs, sp)) {
    cvrerr(what, serbeg, nser, "span", begdate, nobs, sp);
    lok = false;
    return;
  }
  int k = 0;
  dtdiff(prfdat, serbeg, sp, k);
  // The series moved to prfdat and run to the end of the factors must fit.
  const long long need = k < 0 ? static_cast<long long>(nser) - k : nser;
  const long long last = static_cast<long long>(k < 0 ? 0 : k) + prfnob;
  if (need > PLEN || last > PLEN) {
    inpmsg(PERRNP,
           "The " + std::string(kind) + " prior adjustment factors, moved to the first backcast and run to " +
               "the end of the prior factors, would need " + std::to_string(need > last ? need : last) +
               " values, more than the " + std::to_string(PLEN) + " that can be stored.",
           true);
    lok = false;
    return;
  }
  if (k < 0) {
    const int s = -k;
    for (int i = nser; i >= 1; --i) ser[i + s] = mode == 0 ? ser[i] / 100.0 : ser[i];
    for (int i = 1; i <= s; ++i) ser[i] = fill;
    nser += s;
    serbeg = prfdat;
    k = 0;
  } else if (mode == 0) {
    for (int i = 1; i <= nser; ++i) ser[i] /= 100.0;
  }
  for (int j = 1; j <= prfnob; ++j) {
    const int p = k + j;
    if (p > nser) {
      ser[p] = fill;
      continue;
    }
    if (mode == 2) {
      prfact[j] += ser[p];
    } else if (ser[p] <= 0.0) {
      const int scr = filpool.scrunt, err = iounit.errunt;
      writln(mode == 0 ? "ERROR: Prior adjustment factors expressed as percentages cannot have values"
                       : "ERROR: Prior adjustment factors expressed as ratios cannot have values",
             scr, err, true);
      writln("       less than or equal to zero.", scr, err, false);
      writln("       Check the " + std::string(kind) + " prior adjustment factors given in your spec file.",
             scr, err, true);
      abend();
      return;
    } else {
      prfact[j] *= ser[p];
    }
  }
  idx = k + 1;
}

void prprad(std::string_view title, int tlen, int ntmppr, int nprmpr, int lomadj, int adjreg) {
  static constexpr const char* names[] = {"", "", "Length-of-Month", "Length-of-Quarter", "Leap Year"};
  const bool builtin = lomadj >= 2 && lomadj <= 4;
  const int out = iounit.outunt;
  if (ntmppr < 1 && nprmpr < 1) {
    if (!builtin) return;
    wrtfmt(out, "(' Combined Prior Adjustment Factors')");
    wrtfmt(out, "('  ',a)", names[lomadj]);
  } else {
    std::string d = tlen > 0 ? std::string(title.substr(0, static_cast<std::size_t>(tlen))) : "User-defined";
    if (builtin) d += std::string(" * ") + names[lomadj];
    wrtfmt(out, "(' Combined Prior Adjustment Factors')");
    wrtfmt(out, "('  ',a)", d);
  }
  if (adjreg == 2) wrtfmt(out, "('  Trading Day variables adjusted too')");
  if (adjreg == 3) wrtfmt(out, "('  All regression variables adjusted too')");
}

}  // namespace hv
