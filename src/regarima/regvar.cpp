/*
** The regression matrix of the current model (regvar), its rescaling by
** a weight per row (rgscal) and its rebuilding over the series span alone
** (rstreg).
**
** regvar walks the regression groups in model order and hands each
** group's columns to the generator of its type code; a generator may
** remove columns (outliers outside the span), and the walk then goes on
** with the group that moved into the place.  Work areas are fixed, so a
** build allocates nothing.
*/
#include <array>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/lagply.h"
#include "regarima/regvar.h"
#include "regarima/rgmsg.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

std::array<bool, PXY + 1> flags;   // regime flags of the group, by row
std::array<double, PXY + 1> work;  // the constant column, the adjustment factors

bool is_user(int t) { return isusrt(t) || t == 56; }

// The integer right after the first "[" of text, 0 without one.
int bracket_value(std::string_view text) {
  const std::size_t p = text.find('[');
  if (p == std::string_view::npos) return 0;
  int ipos = static_cast<int>(p) + 2;
  return ctoi(text, ipos, static_cast<int>(text.size()));
}

// Regime flags of a change-of-regime group: rows before the change date
// (before) or from it on (after).  The date follows the regime marker of
// the title, read within the title less its last character.
void regime_flags(std::string_view title, bool before, const Date& begxy, int nrxy) {
  std::string_view m1 = before ? "(before " : "(starting ";
  std::string_view m2 = before ? "(change for before " : "(change for after ";
  std::size_t at = title.find(m1), skip = m1.size();
  if (at == std::string_view::npos) {
    at = title.find(m2);
    skip = m2.size();
  }
  if (at == std::string_view::npos) return;
  int ipos = static_cast<int>(at + skip) + 1;
  Date chg;
  bool lok = false;
  ctodat(title, rgmdsc.sp, ipos, chg, lok, static_cast<int>(title.size()) - 1);
  if (lok) setspf(begxy, chg, before ? 1 : 2, flags.data(), nrxy);
}

// The trend constant: ones through the inverse of the differencing.
void constant_column(int icol, int nrxy) {
  const Rgmdsc& m = rgmdsc;
  double* a = work.data();
  for (int t = 1; t <= nrxy; ++t) a[t] = 1.0;
  plyexp(nrxy, rgmnum.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1,
         nrxy, a);
  double* x = rgmnum.regmat.data();
  for (int t = 1; t <= nrxy; ++t) x[static_cast<long long>(t - 1) * m.ncxy + icol] = a[t];
}

// User-defined columns icol1 .. icol2 of a group titled title.
void user_columns(std::string_view title, int icol1, int icol2, const double* usrx,
                  const Date& usrbeg, int nusrob, const Date& begxy, int nrxy, bool& checked) {
  const Rgmdsc& m = rgmdsc;
  if (!checked) {
    checked = true;
    if (!inspan(usrbeg, nusrob, m.mspbeg, m.nspobs, m.sp)) {
      cvrerr("user-defined regression variables", usrbeg, nusrob, "span of data", m.mspbeg,
             m.nspobs, m.sp);
      abend();
      return;
    }
    if (!inspan(usrbeg, nusrob, begxy, nrxy, m.sp)) {
      cvrerr("user-defined regression variables", usrbeg, nusrob, "forecasts", begxy, nrxy, m.sp);
      abend();
      return;
    }
  }
  int d = 0;
  dtdiff(begxy, usrbeg, m.sp, d);
  const int kind = usrknd(title);
  const Usrrgr& u = usrrgr;
  auto taken = [&](int i) {
    const int t = u.usrtyp[static_cast<std::size_t>(i)];
    return kind != 0 ? t == kind : !(t == 38 || (t >= 49 && t <= 53) || (t >= 57 && t <= 65));
  };
  // The regressors taken must fill the group's columns exactly.
  int ntaken = 0;
  for (int i = 1; i <= u.nusr; ++i)
    if (taken(i)) ++ntaken;
  if (ntaken != icol2 - icol1 + 1) {
    rgfail("(/,' ERROR: The group ',a,' has',i3,' columns but',i3,' user-defined',/,"
           "'        regression variables of its type.')",
           title, icol2 - icol1 + 1, ntaken);
    return;
  }
  double* x = rgmnum.regmat.data();
  int col = icol1;
  for (int i = 1; i <= u.nusr; ++i) {
    if (!taken(i)) continue;
    for (int t = 1; t <= nrxy; ++t)
      x[static_cast<long long>(t - 1) * m.ncxy + col] =
          usrx[static_cast<long long>(d + t - 1) * u.nusr + i];
    ++col;
  }
}

}  // namespace

void regvar(const double* y, int ny, int nfcexc, int nfcst, int nbcst, const double* usrx,
            const Date& usrbeg, int nusrob, int lomadj, int adjreg, int& nrxy, Date& begxy,
            int& ifrst, bool lmean, bool leasmn) {
  Rgmdsc& m = rgmdsc;
  addate(m.mspbeg, m.sp, -nbcst, begxy);
  nrxy = nbcst + m.nspobs + (nfcst - nfcexc > 0 ? nfcst - nfcexc : 0);
  if (static_cast<long long>(nrxy) * m.ncxy > PXY) {
    rgfail("(/,' Too many elements in [X:y]',i4,' *',i3,' >',i6)", nrxy, m.ncxy, PXY);
    return;
  }
  ifrst = nbcst * m.ncxy + 1;

  double* x = rgmnum.regmat.data();
  const int nput = ny < nrxy - nbcst ? ny : nrxy - nbcst;
  for (int t = 1; t <= nbcst; ++t) x[static_cast<long long>(t) * m.ncxy] = 0.0;
  for (int i = 1; i <= nput; ++i) x[static_cast<long long>(nbcst + i) * m.ncxy] = y[i];
  // The forecast rows have no series value: 0, as on the backcast rows,
  // rather than what an earlier matrix (another model's layout, or the
  // previous specification of a metafile) left in those cells.
  for (int t = nbcst + nput + 1; t <= nrxy; ++t) x[static_cast<long long>(t) * m.ncxy] = 0.0;

  bool checked = false;
  int g = 1;
  while (g <= m.ngrp) {
    for (int t = 1; t <= nrxy; ++t) flags[static_cast<std::size_t>(t)] = true;
    const std::string title(group_title(g));
    const int win = bracket_value(title);
    const int icol1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    int icol2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    int code = m.coltyp[static_cast<std::size_t>(icol1)];
    if (code > 100) code -= 100;
    const int ngold = m.ngrp;

    // Change of regime: the base code on the flagged rows.
    if ((code >= 19 && code <= 26) || code == 42 || code == 47) {
      regime_flags(title, true, begxy, nrxy);
      code = code == 42 ? 41 : code == 47 ? 46 : code - 17;
    } else if ((code >= 30 && code <= 37) || code == 43 || code == 48) {
      regime_flags(title, false, begxy, nrxy);
      code = code == 43 ? 41 : code == 48 ? 46 : code - 28;
    }
    const bool* lf = flags.data();
    switch (code) {
      case 1: constant_column(icol1, nrxy); break;
      case 2: addsef(begxy, nrxy, m.ncxy, icol1, icol2, x, lf); break;
      case 3: adsncs(begxy, m.sp, nrxy, m.ncxy, m.colchr, m.colptr.data(), icol1, icol2, x, lf); break;
      case 4: case 41: tdcount(begxy, m.sp, nrxy, m.ncxy, icol1, icol2, 0, x, lf, code == 41); break;
      case 8: case 46:
        tdcount(begxy, m.sp, nrxy, m.ncxy, icol1, icol2, win, x, lf, code == 46);
        break;
      case 5: case 6: lomreg(begxy, m.sp, nrxy, m.ncxy, icol1, true, false, false, x, lf); break;
      case 7: lomreg(begxy, m.sp, nrxy, m.ncxy, icol1, false, false, false, x, lf); break;
      case 9: lomreg(begxy, m.sp, nrxy, m.ncxy, icol1, true, true, false, x, lf); break;
      case 10: case 27: case 29:
        for (int j = icol1; j <= icol2; ++j) {
          const int w = bracket_value(column_name(j));
          std::array<double, PSP + 1> means{};
          easmn(begxy, nrxy, m.sp, w, leasmn, means.data(), code == 27);
          mkeasr(begxy, nrxy, m.ncxy, m.sp, j, w, code == 29 ? 1 : 0, x, lmean, means.data(),
                 code == 27);
        }
        break;
      case 11: mklabr(begxy, nrxy, m.ncxy, icol1, win, x, lmean); break;
      case 12: mkthkr(begxy, nrxy, m.ncxy, icol1, win, x, lmean); break;
      case 13: case 14: case 15: case 16: case 17: case 28: case 39: case 40: case 44: case 45:
      case 54: case 55:
        addotl(begxy, nrxy, nbcst, icol1, icol2);
        break;
      default:
        if (is_user(code))
          user_columns(title, icol1, icol2, usrx, usrbeg, nusrob, begxy, nrxy, checked);
        break;
    }
    if (runctl.errflg) return;
    if (m.ngrp >= ngold) ++g;
  }

  // A prior length-of-period adjustment also scales the regressors.
  if (adjreg > 1 && lomadj > 1) {
    std::array<bool, PXY + 1>& all = flags;
    for (int t = 1; t <= nrxy; ++t) all[static_cast<std::size_t>(t)] = true;
    lomreg(begxy, m.sp, nrxy, 1, 1, lomadj != 4, false, true, work.data(), all.data());
    int c1 = 1, c2 = m.nb;
    if (adjreg == 2) {
      const int tg = m.ngttl > 0 ? fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Trading Day") : 0;
      if (tg == 0) return;
      c1 = m.grpptr[static_cast<std::size_t>(tg - 1)];
      c2 = m.grpptr[static_cast<std::size_t>(tg)] - 1;
    }
    for (int t = 1; t <= nrxy; ++t)
      for (int j = c1; j <= c2; ++j) x[static_cast<long long>(t - 1) * m.ncxy + j] *= work[static_cast<std::size_t>(t)];
  }
}

void rgscal(const double* w) {
  const Rgmdsc& m = rgmdsc;
  double* x = rgmnum.regmat.data();
  for (int j = 1; j <= m.nb; ++j) {
    switch (m.coltyp[static_cast<std::size_t>(j)]) {
      case 4: case 7: case 10: case 11: case 12: case 21: case 24: case 29: case 32: case 35:
      case 41: case 42: case 43: case 49: case 57: case 58: case 59: case 60:
        for (int t = 1; t <= rgmnum.nrxy; ++t) x[static_cast<long long>(t - 1) * m.ncxy + j] /= w[t];
        break;
      default:
        break;
    }
  }
}

void rstreg(const double* y, int& ibeg, bool lall) {
  const int nfold = serspn.nfcst;
  serspn.nfcst = 0;
  if (serspn.nbcst > 0) serspn.nbcst = 0;
  if (serspn.nfcuse > 0) serspn.nfcuse = 0;
  setspn(nfold, lall, estopt.nfcexc);
  regvar(y, rgmdsc.nspobs, estopt.nfcexc, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob,
         trnopt.pradj, mdlopt.adjreg, rgmnum.nrxy, rgmnum.begxy, ibeg, true, mdlopt.eastmn);
}

}  // namespace hv
