/*
** The shared output and conversion steps of the forecast and backcast
** tables (see fcstio.h).
*/
#include "regarima/fcstio.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/savtbl.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "util/numlib.h"

namespace hv::fcstio {

// Both arrays share one width and one number of decimals, so the larger of their needs wins; n2 of
// zero leaves x2 unread.
void widths(const double* x, int n, const double* x2, int n2, int decpl, int& w, int& p) {
  int z = 0;
  rwidth(x, n, decpl, w, z);
  if (n2 > 0) {
    int w2 = 0, z2 = 0;
    rwidth(x2, n2, decpl, w2, z2);
    w = std::max(w, w2);
    z = std::max(z, z2);
  }
  // At least z + 2 decimals are shown, up to 11, and the field grows by the decimals added. With
  // decpl 1 and z 2, p becomes 4 and w grows by 3; with decpl 2 and z 0, both stay as they are.
  const int zz = z + 2;
  if (decpl < zz) {
    p = std::min(zz, 11);
    w = w - decpl + p;
  } else {
    p = decpl;
  }
  if (p == 0) ++w;
  w = std::clamp(w, 8, 21);
}

// The result reflects the run's error flag, so a flag already set before the call also gives
// false.
bool label(const Date& d, int sp, std::string& lbl, int& nl) {
  lbl.assign(10, ' ');
  datlbl(d, sp, lbl, nl);
  return !runctl.errflg;
}

void rule(int n) {
  // The dashes as one run of one-character texts: the items of the rule,
  // written together.  The table's widths (dates of at most 10, fields of
  // at most 21) keep a rule well within DASHES.
  assert(n <= static_cast<int>(DASHES.size()));
  wrtfmt(iounit.outunt, "('   ',77(a))", TxtArr{DASHES.data(), n > 0 ? n : 0, 1});
}

Derived derive(int trnfun, double trnpow, bool fclgnm, const Date& first, int nh, int sp,
               int maeast, int tdpflg) {
  Derived d;
  const Priadj& pa = priadj;
  const int lomadj = trnopt.pradj;
  // Only power 1 together with trnfun 4 counts as untransformed; either one alone does not.
  d.transformed = !(fpeq(trnpow, 1.0) && trnfun == 4);
  d.logcase = fclgnm && fpeq(trnpow, 0.0);
  // One span alone is tested, in the order nprm, ntmp, lomadj: when the first two are both
  // present, the span at tmpbeg is not looked at.
  if (pa.nprm > 0)
    d.cover = inspan(pa.prmbeg, pa.nprm, first, nh, sp);
  else if (pa.ntmp > 0)
    d.cover = inspan(pa.tmpbeg, pa.ntmp, first, nh, sp);
  else if (lomadj > 0)
    d.cover = inspan(pa.prfdat, pa.prfnob, first, nh, sp);
  // A lomadj of exactly 1 has its span tested above but does not set prkind by itself.
  d.prkind = pa.nprm > 0 || pa.ntmp > 0 || lomadj > 1;
  const Xrgopt& x = xrgopt;
  d.other = x.xholadj || (x.xtdadj && x.xregst == XRGFIN) || maeast == 2 || tdpflg == 1;
  d.addop = pa.prmode >= 2;
  return d;
}

// Works in place on x(1..nh), so a second call on the same array would apply the factors twice.
// pfidx and pos are the positions belonging to x(1) in prfact and in the series arrays: with pfidx
// 121, x(3) takes prfact 123.
void combine(double* x, int nh, bool withprior, int pfidx, int pos, const Derived& dv, int maeast,
             int tdpflg) {
  auto op = [&](double& v, double f) { v = dv.addop ? v + f : v * f; };
  const Xrgopt& xo = xrgopt;
  for (int j = 1; j <= nh; ++j) {
    if (withprior) {
      const int k = pfidx + j - 1;
      // A period outside prfact goes without this factor but can still take the ones below.
      if (k >= 1 && k <= PLEN) op(x[j], priadj.prfact[static_cast<std::size_t>(k)]);
    }
    const int p = pos + j - 1;
    if (p < 1 || p > PLEN) continue;
    const std::size_t sp = static_cast<std::size_t>(p);
    if (maeast == 2) op(x[j], serarr.h1[sp]);
    if (xo.xholadj && xo.xregst == XRGFIN) op(x[j], serarr.xrghol[sp]);
    // One test joined by "or", so a4 is applied once even when both conditions hold.
    if (tdpflg == 1 || (xo.xtdadj && xo.xregst == XRGFIN)) op(x[j], serarr.a4[sp]);
  }
}

bool opnsav(int itbl, bool save, bool graph, int ncol, const std::string_view* cols, int& fh1,
            int& fh2) {
  // Zero marks a file that is not open; savrow and clssav skip such handles.
  fh1 = fh2 = 0;
  const char tab = spchar.tabch;
  std::string head = "date", dash = "------";
  for (int c = 0; c < ncol; ++c) {
    head += tab;
    head.append(cols[c]);
    dash += tab;
    dash.append(static_cast<std::size_t>(savfmt.width), '-');
  }
  for (int k = 0; k < 2; ++k) {
    if (!(k == 0 ? save : graph)) continue;
    int fh = 0;
    bool lok = false;
    opnfil(true, k == 1, itbl, fh, lok);
    if (runctl.errflg) return false;
    if (!lok) {
      abend();
      return false;
    }
    (k == 0 ? fh1 : fh2) = fh;
    wrtfmt(fh, "(a)", head);
    wrtfmt(fh, "(a)", dash);
  }
  return true;
}

// ipos is the next free position, counted from 1, and moves on with each item. The row is written
// only after every value has been converted, so a failed conversion leaves no partial row.
bool savrow(const Date& d, int sp, const double* v, int nv, int fh1, int fh2) {
  if (fh1 <= 0 && fh2 <= 0) return true;
  std::string line(static_cast<std::size_t>(12 + nv * (savfmt.width + 1)), ' ');
  int ipos = 1;
  // March 1995 in a monthly series becomes 1995 * 100 + 3 = 199503; a yearly series carries the
  // bare year.
  itoc(sp > 1 ? d.year * 100 + d.period : d.year, line, ipos);
  if (runctl.errflg) return false;
  for (int i = 0; i < nv; ++i) {
    line[static_cast<std::size_t>(ipos - 1)] = spchar.tabch;
    ++ipos;
    dtoc(v[i], line, ipos);
    if (runctl.errflg) return false;
  }
  const std::string_view out = std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1));
  if (fh1 > 0) wrtfmt(fh1, "(a)", out);
  if (fh2 > 0) wrtfmt(fh2, "(a)", out);
  return true;
}

void clssav(int fh1, int fh2) {
  if (fh1 > 0) fclose(fh1);
  if (fh2 > 0) fclose(fh2);
}

// Printing and saving are independent: without lprt the rows still go to whichever files are open,
// which are closed here after the last row.
bool ivltab(bool lfcst, bool lprt, std::string_view title, std::string_view sub, bool logcase,
            int decpl, int dw, const Date& d1, int sp, int nh, const double* lo, const double* mid,
            const double* up, int fh1, int fh2) {
  const int out = iounit.outunt;
  int w = 0, p = 0;
  // An unbounded upper bound (+infinity) is shown as a field of asterisks;
  // the widths are those of the finite bounds.
  // Sized by the forecast limit, not the series': the bounds are tables of
  // a forecast or backcast horizon, at most PFCST (the callers' arrays).
  assert(nh <= PFCST);
  std::array<double, PFCST + 1> upw{};
  // The lower bound stands in for an infinite upper one, so the width search sees finite values
  // only.
  for (int j = 1; j <= nh; ++j) upw[static_cast<std::size_t>(j)] = std::isfinite(up[j]) ? up[j] : lo[j];
  widths(lo, nh, upw.data(), nh, decpl, w, p);
  auto blanks = [](int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); };
  std::string lbl;
  int nl = 0;
  if (lprt) {
    wrtfmt(out, "(/,'  ',a)", title);
    if (!sub.empty()) wrtfmt(out, "('  ',a)", sub);
    if (logcase) wrtfmt(out, "('  ',a)", "with LogNormal correction");
    // The rule ends flush with the rows. For dw 8 and w 10, a row takes 11 + 13 + 12 + 12 = 48
    // columns, and the rule 3 blanks plus 45 dashes.
    rule(dw + 3 * w + 7);
    if (lfcst)
      wrtfmt(out, "('  ',a,'Date',a,'Lower',a,'Forecast',a,'Upper')", blanks(dw - 3), blanks(w - 2),
             blanks(w - 6), blanks(w - 3));
    else
      wrtfmt(out, "('  ',a,'Date',a,'Lower',a,'Backcast',a,'Upper')", blanks(dw - 3), blanks(w - 2),
             blanks(w - 6), blanks(w - 3));
    rule(dw + 3 * w + 7);
    const std::string fmt =
        fmtstr("('(a',i2.2,',f',i2.2,'.',i2.2,',2f',i2.2,'.',i2.2,')')", dw + 3, w + 3, p, w + 2, p);
    // Same columns as fmt, with the last field as text to hold the asterisks.
    const std::string fmtu = fmtstr("('(a',i2.2,',f',i2.2,'.',i2.2,',f',i2.2,'.',i2.2,',a',i2.2,')')",
                                    dw + 3, w + 3, p, w + 2, p, w + 2);
    const std::string stars(static_cast<std::size_t>(w + 2), '*');
    for (int j = 1; j <= nh; ++j) {
      Date d;
      addate(d1, sp, j - 1, d);
      if (!label(d, sp, lbl, nl)) return false;
      if (std::isfinite(up[j]))
        wrtfmt(out, fmt, lbl, lo[j], mid[j], up[j]);
      else
        wrtfmt(out, fmtu, lbl, lo[j], mid[j], stars);
    }
    rule(dw + 3 * w + 7);
  }
  for (int j = 1; j <= nh; ++j) {
    Date d;
    addate(d1, sp, j - 1, d);
    // The saved order puts the middle value first, unlike the printed table, and must match the
    // column names given to opnsav.
    const double v[3] = {mid[j], lo[j], up[j]};
    if (!savrow(d, sp, v, 3, fh1, fh2)) return false;
  }
  clssav(fh1, fh2);
  return true;
}

void nocover(bool lfcst) {
  const std::string_view l3 = lfcst ? "           for the forecast period." : "           for the backcast period.";
  for (int u : {filpool.scrunt, iounit.errunt}) {
    if (u <= 0) continue;
    // Quiet mode silences the screen only; the error file still gets the warning.
    if (u == filpool.scrunt && runctl.quiet) continue;
    if (u == iounit.errunt) errhdr();
    wrtfmt(u, "()");
    wrtfmt(u, "(a)", " WARNING:  User-defined prior adjustment factor not provided");
    wrtfmt(u, "(a)", l3);
    wrtfmt(u, "()");
  }
}

}  // namespace hv::fcstio
