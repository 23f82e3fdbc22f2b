/*
** mkback: the backcasts of the estimated model, made as forecasts of the
** time-reversed series with the same model, printed, saved and returned
** in both scales (tables 91 and 92; see fcst.h).  The backcasts are never
** compared with data and write no diagnostics keys.  The factor arrays of
** the series are combined into them whether or not the prior factors
** cover the backcast period; the prior factors only when they do.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/chkfin.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/fcst.h"
#include "regarima/fcstio.h"
#include "regarima/regvar.h"
#include "regarima/trnfcn.h"
#include "util/numlib.h"

namespace hv {

namespace {

using Fbuf = std::array<double, PFCST + 1>;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

}  // namespace

void mkback(const double* y, int lomadj, double* brev, double* bfwd, const int* extpos4,
            int decpl, bool lgraph) {
  const int nbcst = serspn.nbcst, nfcst = std::max(serspn.nfcst, 0);
  if (nbcst < 1) return;
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int sp = m.sp, out = iounit.outunt;

  // 1. The matrix over backcast, observation and forecast rows.
  int nrxy = 0, ifrst = 0;
  Date begxy{};
  regvar(y, m.nspobs, estopt.nfcexc, nfcst, nbcst, usrrgr.usrdat.data(), estopt.usrbeg,
         estopt.nusrob, lomadj, mdlopt.adjreg, nrxy, begxy, ifrst, true, mdlopt.eastmn);
  if (runctl.errflg) return;
  r.nrxy = nrxy;
  r.begxy = begxy;

  // 2. A copy, then the backcast and observation rows in reverse order:
  // row 1 the last observation, the last nbcst rows the backcasts.
  static std::array<double, PXY + 1> keep;
  const int ncell = nrxy * m.ncxy;
  std::copy(r.regmat.begin() + 1, r.regmat.begin() + 1 + ncell, keep.begin() + 1);
  const int nrev = nbcst + m.nspobs;
  revrow(keep.data(), nrev, m.ncxy, r.regmat.data());

  // 3., 4. The forecasts of the reversed series are the backcasts.
  Fbuf se{}, rv{};
  fcstse(m.nspobs, nbcst, brev, se.data(), rv.data());
  std::copy(keep.begin() + 1, keep.begin() + 1 + ncell, r.regmat.begin() + 1);
  if (runctl.errflg) return;
  for (int i = 1; i <= nbcst; ++i) bfwd[i] = brev[nbcst - i + 1];
  auto set = [&](int i) { return se[static_cast<std::size_t>(nbcst - i + 1)]; };  // se in time order

  const fcstio::Derived dv0 = fcstio::derive(trnopt.trnfun, trnopt.trnpow, mdlopt.fclgnm, begxy,
                                             nbcst, sp, adjopt.maeast, adjopt.pritd);
  // 5. The log-normal shift of the reversed backcasts.
  if (dv0.logcase) lnrmfc(nbcst, brev, se.data(), brev, false);

  // 6. Widths.
  int w = 0, p = 0;
  fcstio::widths(bfwd, nbcst, nullptr, 0, decpl, w, p);
  std::string lbl;
  int nl = 0;
  if (!fcstio::label(begxy, sp, lbl, nl)) return;
  const int dw = std::max(4, nl);

  // 7. The heading.
  if (prt(91) || prt(92))
    wrtfmt(out, "(//,' BACKCASTING',/,'  Origin',a10,/,'  Number',i10)", lbl, nbcst);

  // 8. Table 91.
  if (prt(91) || sav(91) || (lgraph && dv0.transformed && !runctl.auxpas)) {
    if (prt(91)) {
      const bool adj = dv0.cover || dv0.other;
      const char* t = adj && dv0.transformed ? "Backcasts and Standard Errors of the Prior Adjusted and Transformed Data"
                      : dv0.cover            ? "Backcasts and Standard Errors of the Prior Adjusted Data"
                      : dv0.transformed      ? "Backcasts and Standard Errors of the Transformed Data"
                                             : "Backcasts and Standard Errors";
      wrtfmt(out, "(/,'  ',a)", t);
      fcstio::rule(dw + 2 * w + 6);
      wrtfmt(out, "('  ',a,'Standard',/,'  ',a,'Date',a,'Backcast',a,                 'Error')",
             blanks(dw + 2 * w - 1), blanks(dw - 3), blanks(w - 5), blanks(w - 2));
      fcstio::rule(dw + 2 * w + 6);
      const std::string fmt =
          fmtstr("('(a',i2.2,',f',i2.2,'.',i2.2,',f',i2.2,'.',i2.2,')')", dw + 3, w + 3, p, w + 3, p + 1);
      for (int i = 1; i <= nbcst; ++i) {
        Date d;
        addate(begxy, sp, i - 1, d);
        if (!fcstio::label(d, sp, lbl, nl)) return;
        wrtfmt(out, fmt, lbl, bfwd[i], set(i));
      }
      fcstio::rule(dw + 2 * w + 6);
    }
    int fh1 = 0, fh2 = 0;
    static constexpr std::string_view cols[] = {"backcast", "standarderror"};
    if (!fcstio::opnsav(91, sav(91), lgraph && dv0.transformed && !runctl.auxpas, 2, cols, fh1, fh2))
      return;
    for (int i = 1; i <= nbcst; ++i) {
      Date d;
      addate(begxy, sp, i - 1, d);
      const double v[2] = {bfwd[i], set(i)};
      if (!fcstio::savrow(d, sp, v, 2, fh1, fh2)) return;
    }
    fcstio::clssav(fh1, fh2);
  }

  // 9. The interval bounds in the transformed scale.
  const bool t92 = prt(92) || sav(92) || (lgraph && !runctl.auxpas);
  Fbuf lo{}, up{};
  if (t92) {
    const double q = (1.0 + otlrea.fcprob) / 2.0;
    const double zeta = nrmqnt(q, 1.0 - q);
    for (int i = 1; i <= nbcst; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      lo[k] = bfwd[i] - zeta * set(i);
      up[k] = bfwd[i] + zeta * set(i);
    }
  }

  // 10. The original scale, with the factors.
  // As for the forecasts: a backcast outside the domain of the inverse is
  // reported once for the table, 0 for a positive power and the end of the
  // specification for a negative one; an upper bound may be unbounded.
  if (dv0.transformed) {
    bool said = false;
    if (dv0.logcase) {
      for (int i = 1; i <= nbcst; ++i) bfwd[i] = std::exp(bfwd[i] + set(i) * set(i) / 2.0);
      if (!chkfin(bfwd, 1, nbcst, "backcasts on the original scale")) return;
    } else if (!invchk(bfwd, nbcst, trnopt.trnfun, trnopt.trnpow, bfwd, said, "backcasts on the original scale")) {
      return;
    }
    if (t92) {
      if (!invchk(lo.data(), nbcst, trnopt.trnfun, trnopt.trnpow, lo.data(), said,
                  "lower confidence limits of the backcasts"))
        return;
      invfcn(up.data(), nbcst, trnopt.trnfun, trnopt.trnpow, up.data(), said);
      if (!chknan(up.data(), 1, nbcst, "upper confidence limits of the backcasts")) return;
    }
  }
  const int pfidx = priadj.prfbeg - nbcst;
  const int pos = extpos4[1];
  fcstio::combine(bfwd, nbcst, dv0.cover, pfidx, pos, dv0, adjopt.maeast, adjopt.pritd);
  if (t92) {
    fcstio::combine(lo.data(), nbcst, dv0.cover, pfidx, pos, dv0, adjopt.maeast, adjopt.pritd);
    fcstio::combine(up.data(), nbcst, dv0.cover, pfidx, pos, dv0, adjopt.maeast, adjopt.pritd);
  }
  if (!t92) return;

  // 11. Table 92.
  const std::string title = "Confidence intervals with coverage probability (" + fmtstr("(f8.5,')')", otlrea.fcprob);
  std::string add;
  if ((dv0.prkind && dv0.cover) || (!dv0.prkind && dv0.other)) {
    add = " Before Prior Adjustments";
  } else if (dv0.prkind) {
    add = " After Prior Adjustments";
    fcstio::nocover(false);
  }
  const std::string sub =
      dv0.transformed ? "On the Original Scale" + add : (add.empty() ? add : add.substr(1));
  int fh1 = 0, fh2 = 0;
  static constexpr std::string_view cols[] = {"backcast", "lowerci", "upperci"};
  if (!fcstio::opnsav(92, sav(92), lgraph && !runctl.auxpas, 3, cols, fh1, fh2)) return;
  fcstio::ivltab(false, prt(92), title, sub, dv0.logcase, decpl, dw, begxy, sp, nbcst, lo.data(), bfwd,
                 up.data(), fh1, fh2);
}

}  // namespace hv
