/*
** The trend-table printer: a trend-cycle table in the layout of the
** catalogue tables with a one-character flag after every value, '*' where
** a negative estimate was replaced, and a closing note that explains the
** flag.
**
** Invariant: the caller's series and flags are not changed.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "records/optrec.h"
#include "platform/fmtio.h"
#include "output/caption.h"
#include "records/serdsc.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

// Prints x(i1 .. i2) one year a row, then a row of period averages and a line of statistics. x and
// flags share one position index, so flags[i] marks x[i]. After each step that may set
// runctl.errflg the function returns at once, leaving what is already printed.
void prttrn(const double* x, const char* flags, int i1, int i2, int cls, int itbl) {
  if (runctl.auxpas) return;
  const int sp = sermap.speriod;
  // Positions count from 1 and the span holds at least one value, so the extremes can start from
  // x[i1] and the mean never divides by zero.
  assert(i1 >= 1 && i1 <= i2 && i2 <= PLEN && (sp == 4 || sp == 12));
  const int unit = iounit.outunt;
  const int w = tblfmt.tbwid;
  const int d = serdsc.decpl;
  const int t = tblfmt.tbtmpl;

  // 1. Extremes.
  double xmin = x[i1], xmax = x[i1];
  for (int i = i1 + 1; i <= i2; ++i) {
    xmin = std::min(xmin, x[i]);
    xmax = std::max(xmax, x[i]);
  }
  // 2, 3. Formats.
  std::string s1 = w < 10 ? fmtstr("('f',i1,'.',i1)", w, d) : fmtstr("('f',i2,'.',i1)", w, d);
  // The last column is two characters wider than the periods: with w 8 and d 1, s1 is f8.1 and s2
  // is f10.1.
  std::string s2 = fmtstr("('f',i2,'.',i1)", w + 2, d);
  std::string rfmt, sfmt, hfmt;
  int nout = 0;
  // Template t serves the year rows and t + 1 the average row, which has no total.
  std::string_view yt = flgtpl(t), st = flgtpl(t + 1);
  tmplfl(yt, rfmt, s1, s2, static_cast<int>(yt.size()), nout);
  // tmplfl reports the filled length in nout; the text is cut to it before use as a format.
  rfmt.resize(static_cast<std::size_t>(nout));
  tmplfl(st, sfmt, s1, s2, static_cast<int>(st.size()), nout);
  sfmt.resize(static_cast<std::size_t>(nout));
  std::string h1 = w <= 9 ? fmtstr("('a',i1)", w) : fmtstr("('a',i2)", w);
  std::string h2 = fmtstr("('a',i2)", w + 2);
  std::string_view pt = rowtpl(t);
  tmplfl(pt, hfmt, h1, h2, static_cast<int>(pt.size()), nout);
  hfmt.resize(static_cast<std::size_t>(nout));
  hfmt.replace(0, 6, tblfmt.tbsfmt, 0, 6);

  // 4. Header.
  std::string title(PCAPT, ' ');
  int ntitle = 0;
  tbldsc(itbl, title, ntitle, true);
  if (runctl.errflg) return;
  const int p0 = (i1 - 1) % sp + 1;
  int year1 = sermap.yrpos1;
  int pb = extpos.fbcpos;
  if (pb >= 1 && pb < i1) year1 = sermap.yrpos1 + (i1 - 1) / sp - (pb - 1) / sp;
  // The header shows no daily weights.
  static const std::array<double, 8> novec{DNOTST, DNOTST, DNOTST, DNOTST,
                                           DNOTST, DNOTST, DNOTST, DNOTST};
  tblhdr(cls, 0, xrgopt.xregst, i2 - i1 + 1, Date{year1, p0}, sp, novec.data(),
         std::string_view(title.data(), static_cast<std::size_t>(ntitle)));
  if (runctl.errflg) return;

  // 5. Column headings.
  prtcol(sp == 4 ? 5 : 13, 0, tblfmt.tbncol, w, sp, unit, 2, "TOTAL", tblfmt.tbgval,
         tblfmt.tbgtot, hfmt, tblfmt.tbchdr);
  if (runctl.errflg) return;

  // 6. Year rows.
  std::array<double, PTCOL + 1> row;
  std::array<char, PTCOL + 1> flg;
  const int ylast = sermap.yrpos1 + (i2 - 1) / sp;
  // i runs on from row to row, so each year starts where the last one stopped.
  int i = i1;
  for (int year = sermap.yrpos1 + (i1 - 1) / sp; year <= ylast; ++year) {
    row.fill(DNOTST);
    flg.fill(' ');
    // ys is the position of the year's first period, even when that lies before i1. With sp 12 and
    // i 15, ys is 13 and pfirst 3, so x[15] goes to row[3].
    int ys = i - (i - 1) % sp;
    int pfirst = i - ys + 1;
    int pend = std::min(ys + sp - 1, i2);
    for (; i <= pend; ++i) {
      row[static_cast<std::size_t>(i - ys + 1)] = x[i];
      flg[static_cast<std::size_t>(i - ys + 1)] = flags[i];
    }
    int plast = pend - ys + 1;
    // The total takes the slot after the last period, so wrttb2 gets sp + 1 values; its flag stays
    // blank.
    row[static_cast<std::size_t>(sp + 1)] = sumspn(row.data(), 1, sp, 1, 0);
    // Both are 0 for a full year; otherwise they give the first and last period that hold data.
    int nskl = pfirst > 1 ? pfirst : 0;
    int nskt = plast != sp ? plast : 0;
    wrttb2(row.data(), flg.data(), year, "XXXXX", sp + 1, d, unit, rfmt, w, tblfmt.tbncol,
           tblfmt.tbgyr, tblfmt.tbgval, tblfmt.tbgtot, nskl, nskt, 0, 0, true);
    if (runctl.errflg) return;
    wrtfmt(unit, "(' ')");
  }

  // 7. AVGE row.
  row.fill(DNOTST);
  flg.fill(' ');
  int cmin = sp + 1, cmax = 0;
  int ys1 = i1 - (i1 - 1) % sp;
  for (int p = 1; p <= sp; ++p) {
    int pos = ys1 + p - 1;
    // A period before i1 in the first year is taken from the next one: with sp 4 and i1 3, period
    // 1 starts at position 5.
    if (pos < i1) pos += sp;
    // In a span shorter than a year some periods have no value; they keep DNOTST and stay out of
    // cmin and cmax.
    if (pos > i2) continue;
    row[static_cast<std::size_t>(p)] = sumspn(x, pos, i2, sp, 1);
    cmin = std::min(cmin, p);
    cmax = std::max(cmax, p);
  }
  wrttb2(row.data(), flg.data(), 0, "AVGE ", sp, d, unit, sfmt, w, tblfmt.tbncol, tblfmt.tbgyr,
         tblfmt.tbgval, tblfmt.tbgtot, cmin > 1 ? cmin : 0, cmax < sp ? cmax : 0, 0, 0, false);
  if (runctl.errflg) return;

  // 8. Footer.
  double tot = sumspn(x, i1, i2, 1, 0);
  double mean = tot / (i2 - i1 + 1);
  double sd = rmsdev(x, i1, i2, 1, 0);
  // The values must stay in the order in which the footer format takes them.
  wrtfmt(unit, std::string_view(tblfmt.tbffmt).substr(0, static_cast<std::size_t>(lentrm(tblfmt.tbffmt))),
         tot, mean, sd, xmin, xmax);

  // 9. The note on the flag.
  if (pgctl.wide)
    wrtfmt(unit,
           "(//,'         * - Trend cycle estimate that had a negative',          ' value replaced "
           "by ',a,'.')",
           "Halvorix-Vornes");
  else
    wrtfmt(unit,
           "(//,'   * - Trend cycle estimate that had a negative ',               'value replaced "
           "by',/,'       ',a,'.')",
           "Halvorix-Vornes");
}

}  // namespace hv
