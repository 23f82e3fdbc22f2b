/*
** The pieces of the signal-extraction module's series intake and report
** opening that stand on their own (see vrnink.h); the stages are in
** srsink.cpp and vrnopen.cpp.
*/
#include "vorne/vrnink.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnsml.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

void vtitle(std::string& title) {
  title.resize(PVTITL, ' ');
  ljstr(title, PVTITL);
  rmacnt(title);
  // The length is taken after the shift to the left and the accent replacement, so the loop covers
  // the title as it finally stands: A.B "X" becomes A_B _X_.
  const int n = trmlen(title, PVTITL);
  for (int i = 0; i < n; ++i) {
    char& c = title[static_cast<std::size_t>(i)];
    if (c == '.' || c == '"') c = '_';
  }
}

std::string vsname(const std::string& title) {
  // With the title GDP, n is 3 and the closing quote lands at index 4; a blank title gives two
  // adjoining quotes.
  const int n = std::min(trmlen(title, static_cast<int>(title.size())), 20);
  std::string s(PVTXT, ' ');
  s[0] = '"';
  s.replace(1, static_cast<std::size_t>(n), title, 0, static_cast<std::size_t>(n));
  s[static_cast<std::size_t>(n) + 1] = '"';
  return s;
}

bool vrnlen(int nobs, const std::string& title) {
  if (nobs <= PVOBS) return true;
  const int u = vrnstr.prtunt;
  wrtfmt(u, "(2X,A)", "THE VARIABLE HAS TOO MANY OBSERVATIONS");
  wrtfmt(u, "(13X,A,1X,I4,A)", "ONLY", PVOBS, " ARE ALLOWED");
  const int s = filpool.scrunt;
  wrtfmt(s, "(4X,A)", "WARNING : POSSIBLE ERROR IN INPUT FILE");
  wrtfmt(s, "(14X,A,/,14X,A)", "PLEASE CHECK SERIES LENGTH", "FOR THE SERIES :");
  wrtfmt(s, "(14X,A)", title);
  return false;
}

std::string tbdflt(int nser, bool cy) {
  std::string t = "all";
  if (nser >= 251 && nser <= 1000) t = cy ? "p,n,s,er,cy" : "p,n,s,er";
  else if (nser >= 1001 && nser <= 5000) t = cy ? "p,n,er,cy" : "p,n,er";
  t.resize(PVTABT, ' ');
  return t;
}

// For n of at least 1 the result satisfies 1 <= i1 <= i2 <= n, as vcut requires. Bounds that make
// no sense fall back to the whole series.
void fstlst(int& f, int& l, int n, int& i1, int& i2) {
  i1 = 1;
  i2 = n;
  if (f < 1) {
    f = 1;
    // With n = 100, f = 0 and l = 50 use 1 to 50; l = 150 uses all 100 and is handed back
    // unchanged.
    if (l > 1 && l <= n) i2 = l;
    else if (l <= 1) l = -1;
  } else if (l == -1) {
    if (f < n) i1 = f;
    else f = 1;
  } else if (l <= f) {
    // An end at or before the start voids both bounds, so f = l also selects the whole series.
    f = 1;
    l = -1;
  } else if (l <= n) {
    i1 = f;
    i2 = l;
  } else {
    // The end lies beyond the data and i2 stays n: with n = 100, f = 20 and l = 150 use 20 to 100,
    // while f = 120 is reset to 1.
    if (f < n) i1 = f;
    else f = 1;
  }
}

void vcut(int i1, int i2) {
  assert(i1 >= 1 && i1 <= i2 && i2 <= PVSER && "vcut: observations outside the series");
  double* x = vrnstr.ser.data();
  // The ranges may overlap; a forward copy is right because the target lies before the source.
  if (i1 > 1) std::copy(x + i1, x + i2 + 1, x + 1);
  // Clearing starts just behind the kept values: i1 = 13 and i2 = 60 keep 48 and clear from 49.
  std::fill(x + (i2 - i1 + 2), x + PVSER + 1, 0.0);
  vrnstr.nz = i2 - i1 + 1;
  const int mq = std::max(vrnpar.mq, 1);
  // Both parts of the new date are worked out before either is stored, since each needs the old
  // period and year.
  const int np = lstper(i1, vrnstr.nper, vrnstr.nyer, mq), ny = lstyr(i1, vrnstr.nper, vrnstr.nyer, mq);
  vrnstr.nper = np;
  vrnstr.nyer = ny;
}

double cntsea(double* s, int ntot, int nper, int mq, int lam) {
  // Finds the first position in period 1: mq = 12 and nper = 4 give 10. With ntot = 50, 41
  // positions remain, so three full years, 10 to 45, make the mean.
  const int start = nper == 1 ? 1 : mq - nper + 2;
  const int ny = mq > 0 && ntot >= start ? (ntot - start + 1) / mq : 0;
  if (ny <= 0) return 0.0;
  double sum = 0.0;
  // In logs each s(i) used must be positive.
  for (int i = start; i < start + ny * mq; ++i) sum += lam == 0 ? std::log(s[i]) : s[i];
  const double m = sum / (ny * mq);
  const double em = std::exp(m);
  // The mean comes from full years but is removed from every position, the partial years at both
  // ends included.
  for (int i = 1; i <= ntot; ++i) {
    if (lam == 0) s[i] /= em;
    else s[i] -= m;
  }
  return m;
}

void vpread() {
  const int nz = vrnstr.nz, lam = vrnpar.lam;
  const double g = lam == 0 ? 1.0 : 0.0;
  double* x = vrnstr.ser.data();
  // Neutral values let the correction loop below run over all effect rows: one without an effect
  // divides by 1 or subtracts 0.
  for (int r = VRLS; r < NVROW; ++r) std::fill_n(vrnreg.row(r) + 1, PVSER, g);
  vrnreg.rgflg.fill(0);
  if (vrnpar.zindo <= 0) {
    vrnstr.nfpos = std::max(vrnpar.fh, 0);
    assert(nz + vrnstr.nfpos <= PVSER && "vpread: observations and forecasts beyond the series");
    std::copy_n(x + 1, nz, vrnreg.row(VRY) + 1);
    return;
  }
  // At least 8 positions and three years are forecast: mq = 12 with fh = 24 gives 36.
  const int nf = std::max({vrnpar.fh, 8, 3 * vrnpar.mq});
  // The length check lets at most 1560 observations in, and the host's
  // horizon and period leave at most 120 forecast positions.
  assert(nz <= PVOBS && nf <= PVSER - PVOBS && "vpread: observations and forecasts beyond the series");
  vrnstr.nfpos = nf;
  std::array<double, PVSER + 1> fcst{};
  int ierr = 0;
  gtvreg(vrnreg.row(VRY), vrnreg.row(VRLS), vrnreg.row(VRTO), vrnreg.row(VRSO), vrnreg.row(VREE),
         vrnreg.row(VRTD), vrnreg.rgflg.data(), vrnreg.row(VRSEP), fcst.data(), vrnpar.npareg, nz, nf,
         lam == 1, ierr);
  // The series of the model: the uncorrected series without every effect,
  // kept in levels as well for the forecasts of the component estimation.
  const int ntot = nz + nf;
  for (int i = 1; i <= ntot; ++i) {
    double v = vrnreg.row(VRY)[i];
    for (int r = VRLS; r < NVROW; ++r) v = lam == 0 ? v / vrnreg.row(r)[i] : v - vrnreg.row(r)[i];
    x[i] = v;
    vrnwk.zlev[static_cast<std::size_t>(i)] = v;
  }
  if (!vrnreg.seas()) return;
  if (vrnpar.centrregs != 1) {
    vrnstr.sncntr = true;
    return;
  }
  const double m = cntsea(vrnreg.row(VRCAL), ntot, vrnstr.nper, vrnpar.mq, lam);
  if (std::fabs(m) > 1e-8) {
    vrnpar.imean = 1;
    const double em = std::exp(m);
    // What centring took out of the effect goes into the series, so their product, or sum, is
    // unchanged: in logs m = 0.01 divides the effect and multiplies the series by exp(0.01).
    for (int i = 1; i <= nz; ++i) x[i] = lam == 0 ? x[i] * em : x[i] + m;
  }
}

int iqmdef(int iqm, int mq) {
  if (iqm != 999) return iqm;
  if (mq == 12 || mq == 6 || mq > 12) return 24;
  if (mq == 4) return 16;
  if (mq == 3) return 12;
  if (mq == 1 || mq == 2) return 8;
  // Periods 5 and 7 to 11 match no case and keep 999.
  return iqm;
}

}  // namespace hv
