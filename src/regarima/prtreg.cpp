/*
** prtreg: the fitted regression effects by kind of regressor, over every
** row of the regression matrix, their table (68) and the series less
** them over the span (70), and their sums into the component series of
** the preadjustment (see rgeff.h).
**
** The matrix and the component series classify each column by its own
** type code; a user-defined column's code is the user type of its
** regressor.  The effect matrix lives in static storage until
** the next call.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblprt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "regarima/estrpt.h"
#include "regarima/rgeff.h"
#include "results/savmtx.h"

namespace hv {

namespace {

struct Ekind {
  const char* label;
  std::initializer_list<int> codes;
};

const std::array<Ekind, 15>& ekinds() {
  static const std::array<Ekind, 15> k{{
      {"", {}},
      {"Seasonal", {2, 3, 38, 19, 20, 30, 31}},
      {"Trading Day", {4, 8, 21, 25, 32, 36, 41, 42, 43, 46, 47, 48, 57}},
      {"Length-of-Month", {9, 26, 37, 5, 22, 33, 58}},
      {"Length-of-Quarter", {6, 23, 34, 59}},
      {"Leap Year", {7, 24, 35, 60}},
      {"Holiday", {10, 29, 27, 11, 12, 49, 50, 51, 52, 53}},
      {"AO", {13, 16, 61}},
      {"LS and Ramp", {14, 15, 17, 54, 45, 44, 62}},
      {"TC", {39, 40}},
      {"User-defined", {18}},
      {"Missing Value", {28}},
      {"SO", {55, 63}},
      {"Constant", {1, 64}},
      {"Transitory", {56, 65}},
  }};
  return k;
}

inline constexpr int PEFCOL = 14;
std::array<double, PEFCOL * PLEN + 1> rgeff;  // the effect matrix, row by row

}  // namespace

bool of_kind(int t, int k) {
  const auto& c = ekinds()[static_cast<std::size_t>(k)].codes;
  return std::find(c.begin(), c.end(), t) != c.end();
}

void prtreg(const Date& begxy, int nrxy, int nfcexc, int nfcst, int nbcst, int ndec, bool lpref,
            bool lsref, double* etd, double* ehol, double* eao, double* els, double* etc,
            double* eso, double* eusr, double* eseas, double* emv, double* etrn, int utyp,
            bool sxadj, bool rmcnst, bool lprrrs, bool lsvrrs, bool lgrrrs) {
  (void)nfcexc;
  (void)nfcst;
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int ncxy = m.ncxy;
  // 1. The labels of the present kinds, then the totals.
  std::string labels(120, ' ');
  std::array<int, PEFCOL + 2> ptrs{};
  std::array<int, PEFCOL + 1> kofc{};
  int nlab = 0;
  clrlst(labels, ptrs.data(), nlab);
  const int nk = 13 + (rmcnst ? 1 : 0);
  for (int k = 1; k <= nk; ++k) {
    bool present = false;
    for (int j = 1; j <= m.nb && !present; ++j) present = of_kind(m.coltyp[static_cast<std::size_t>(j)], k);
    if (!present) continue;
    inselt(ekinds()[static_cast<std::size_t>(k)].label, nlab + 1, PEFCOL, labels, ptrs.data(), nlab);
    if (runctl.errflg) return;
    kofc[static_cast<std::size_t>(nlab)] = k;
  }
  const int nkc = nlab;
  inselt("Total Reg", nlab + 1, PEFCOL, labels, ptrs.data(), nlab);
  if (runctl.errflg) return;
  inselt("Reg Resids", nlab + 1, PEFCOL, labels, ptrs.data(), nlab);
  if (runctl.errflg) return;
  const int ncol = nlab;
  const int nrow = std::min(nrxy, PLEN);

  // 2. - 4. The effects, their total and the series less the total.
  auto at = [&](int t, int c) -> double& { return rgeff[static_cast<std::size_t>((t - 1) * ncol + c)]; };
  auto x = [&](int t, int j) { return r.regmat[static_cast<std::size_t>((t - 1) * ncxy + j)]; };
  for (int c = 1; c <= nkc; ++c) {
    for (int t = 1; t <= nrow; ++t) at(t, c) = 0.0;
    for (int j = 1; j <= m.nb; ++j) {
      if (!of_kind(m.coltyp[static_cast<std::size_t>(j)], kofc[static_cast<std::size_t>(c)])) continue;
      const double b = r.regcof[static_cast<std::size_t>(j)];
      for (int t = 1; t <= nrow; ++t) at(t, c) += b * x(t, j);
    }
  }
  for (int t = 1; t <= nrow; ++t) {
    double s = 0.0;
    for (int c = 1; c <= nkc; ++c) s += at(t, c);
    at(t, ncol - 1) = s;
    at(t, ncol) = x(t, ncxy) - s;
  }

  // 5. The matrix printed and saved.
  if (lpref) {
    prtmtx(begxy, m.sp, rgeff.data(), nrow, ncol, labels, ptrs.data(), ncol);
    if (runctl.errflg) return;
  }
  if (lsref) {
    savmtx(68, begxy, m.sp, rgeff.data(), nrow, ncol, labels, ptrs.data(), ncol);
    if (runctl.errflg) return;
  }

  // 6. The residuals over the series span.
  if (lprrrs || lsvrrs || lgrrrs) {
    static std::array<double, PLEN + 1> z;
    const int nobs = m.nspobs;
    for (int i = 1; i <= nobs && nbcst + i <= nrow; ++i) z[static_cast<std::size_t>(i)] = at(nbcst + i, ncol);
    if (lprrrs) {
      prtshd("Residuals from the Estimated Regression Effects", m.mspbeg, m.sp, nobs, true);
      if (runctl.errflg) return;
      prttbl(m.mspbeg, m.sp, z.data(), nobs, "Data", ndec);
      if (runctl.errflg) return;
    }
    if (lsvrrs) {
      savtbl(70, m.mspbeg, 1, nobs, m.sp, z.data(), pgtext.sername, pgctl.snmlen, false);
      if (runctl.errflg) return;
    }
    if (lgrrrs) {
      savtbl(70, m.mspbeg, 1, nobs, m.sp, z.data(), pgtext.sername, pgctl.snmlen, true);
      if (runctl.errflg) return;
    }
  }

  // 7. The component series.
  if (sxadj) std::fill(etrn, etrn + PLEN + 1, 0.0);
  const Rgefkd& f = rgefkd;
  auto on = [&](int k) { return f.kind[static_cast<std::size_t>(k)] == 1; };
  auto onc = [&](int k, int c) { return on(k) || f.cmpn[static_cast<std::size_t>(c)] != 0; };
  for (int j = 1; j <= m.nb; ++j) {
    // A user-defined column carries its regressor's user type as its own
    // code (18 for the plain user type, 38, 49 to 53 and 57 to 65 for the
    // typed ones), so it is classified by that code: a count of user
    // columns in column order would name another regressor whenever a
    // typed group gathers regressors given apart.
    const int t = m.coltyp[static_cast<std::size_t>(j)];
    const bool ucol = utyp > 0 && isusrt(t);
    double* dst[10] = {};
    int nd = 0;
    if (on(1) && (of_kind(t, 2) || of_kind(t, 3) || of_kind(t, 4) || of_kind(t, 5))) dst[nd++] = etd;
    if (onc(2, 1) && of_kind(t, 6)) dst[nd++] = ehol;
    if (onc(9, 5) && t == 18) dst[nd++] = eusr;
    if ((on(7) && t == 38) || (sxadj && (t == 2 || t == 3 || t == 19 || t == 20 || t == 30 || t == 31)))
      dst[nd++] = eseas;
    if (onc(3, 2) && (t == 13 || t == 16 || t == 61)) dst[nd++] = eao;
    if (onc(4, 3) && of_kind(t, 8)) dst[nd++] = els;
    if (onc(5, 4) && (t == 39 || t == 40)) dst[nd++] = etc;
    if ((on(6) && t == 55) || t == 63) dst[nd++] = eso;
    if (t == 28) dst[nd++] = emv;
    if (ucol && t == 65 && sxadj) {
      dst[nd++] = etrn;
      if (rgefkd.kind[EKTRN] == 0) rgefkd.kind[EKTRN] = 1;
    }
    const double b = r.regcof[static_cast<std::size_t>(j)];
    for (int q = 0; q < nd; ++q)
      for (int tt = 1; tt <= nrow; ++tt) dst[q][tt] += b * x(tt, j);
  }
}

}  // namespace hv
