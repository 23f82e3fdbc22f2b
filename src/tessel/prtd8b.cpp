/*
** prtd8b and d8bcls: table D 8.B, the final SI ratios before extreme
** values are replaced, with the marks of extreme values and regARIMA
** outliers, its key, diagnostics keys and save file.  See tessel/d8brpt.h.
**
** Invariant: outlier positions outside the series arrays add nothing, and
** level-shift marks are set only inside first .. last.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/caption.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "regarima/rgvars.h"
#include "results/savd8b.h"
#include "tessel/d8brpt.h"

namespace hv {

// Returns how many positions on each side of a level shift get the '-' mark. The size of the shift
// picks the column and the filter length hlen the row; a larger shift or a longer filter never
// gives a smaller reach. Additive mode has no percent scale for b, so it returns 1 at once.
int d8bcls(double b, int mode, int hlen) {
  if (mode == 1) return 1;
  static constexpr std::array<double, 11> bound{1.1, 1.2, 1.3, 1.5, 1.8, 1.9,
                                                2.0, 2.6, 2.9, 3.6, 5.5};
  static constexpr int reach[5][12] = {{0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5},
                                       {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3},
                                       {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2},
                                       {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                       {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}};
  // The coefficient is on the log scale, and v is the percent change it implies. The sign matters:
  // b = 0.02 gives 1.98 and column 6, b = -0.02 gives 2.02 and column 7, so with hlen = 23 the
  // reach is 2 for the first and 3 for the second.
  const double v = std::abs(1.0 / std::exp(b) - 1.0) * 100.0;
  const int row = hlen >= 23 ? 0 : hlen >= 13 ? 1 : hlen >= 9 ? 2 : hlen >= 7 ? 3 : 4;
  // Column 11 stands for a shift above the last bound, 5.5; a value equal to a bound stays in that
  // bound's column.
  int col = 11;
  for (int k = 0; k < 11; ++k)
    if (v <= bound[static_cast<std::size_t>(k)]) {
      col = k;
      break;
    }
  return reach[row][col];
}

namespace {

// Regression column types whose outliers mark D 8.B.
bool aotype(int t) { return t == 13 || t == 16; }                 // AO, automatic AO
bool tctype(int t) { return t == 39 || t == 40; }                 // TC, automatic TC
bool lstype(int t) {                                              // LS, ramp, automatic LS,
  return t == 14 || t == 15 || t == 17 || t == 44 || t == 45 || t == 54;  // QI, QD, TL
}

// The order is shared: prtd8b uses the same slot number for this string and for key, and prtkey
// tests key by position. Reordering one without the others would mislabel the symbols.
constexpr std::string_view KEYSYM = "*#@&";

// The key lines of the printed table, in the order of KEYSYM.
void prtkey(const std::string& key, bool lsline) {
  const int u = iounit.outunt;
  if (key.find_first_not_of(' ') == std::string::npos) {
    wrtfmt(u, "(/,'  No extreme values or regARIMA outliers.')");
  } else {
    if (pgctl.rflag)
      wrtfmt(u, "('  Key to symbols:')");
    else
      wrtfmt(u, "(/,'  Key to symbols:')");
    if (key[0] != ' ')
      wrtfmt(u, "('    *  : extreme value as determined by Tessel extreme',           ' value procedure')");
    if (key[1] != ' ')
      wrtfmt(u, "('    #  : regARIMA outlier (either AO, LS, TC, or ',              'Ramp)')");
    if (key[2] != ' ')
      wrtfmt(u, "('    @  : extreme value and at least one type of ',               'regARIMA outlier')");
    if (key[3] != ' ') wrtfmt(u, "('    &  : more than one type of regARIMA outlier')");
  }
  // Independent of the symbols above: a level shift just outside the span can leave '-' marks
  // inside it while key is still blank.
  if (lsline)
    wrtfmt(u, "('    -  : values around a level shift most likely to be',           ' influenced by it')");
  if (!pgctl.rflag) wrtfmt(u, "(' ')");
}

// The printed table: title, heading, column heads and one row per year.
void prttab(const double* x, const std::array<char, 2>* flags, int first, int last, int itbl) {
  const int sp = sermap.speriod;
  const int unit = iounit.outunt;
  const int w = tblfmt.tbwid;
  const bool add = adjopt.tslmod == 1;
  // Only tslmod 1 prints differences; the other modes print ratios, which get at least one decimal
  // even when the series has none.
  const int d = add ? serdsc.decpl : std::max(serdsc.decpl, 1);
  const int t = tblfmt.tbtmpl;
  std::string s1 = w < 10 ? fmtstr("('f',i1,'.',i1)", w, d) : fmtstr("('f',i2,'.',i1)", w, d);
  std::string s2 = fmtstr("('f',i2,'.',i1)", w + 2, d);
  std::string rfmt, hfmt;
  int nout = 0;
  std::string_view yt = flgtpl(t);
  tmplfl(yt, rfmt, s1, s2, static_cast<int>(yt.size()), nout);
  // The template filler reports the length used in nout, and the string is cut to it before it
  // serves as a format.
  rfmt.resize(static_cast<std::size_t>(nout));
  std::string h1 = w <= 9 ? fmtstr("('a',i1)", w) : fmtstr("('a',i2)", w);
  std::string h2 = fmtstr("('a',i2)", w + 2);
  std::string_view pt = rowtpl(t);
  tmplfl(pt, hfmt, h1, h2, static_cast<int>(pt.size()), nout);
  hfmt.resize(static_cast<std::size_t>(nout));
  hfmt.replace(0, 6, tblfmt.tbsfmt, 0, 6);

  std::string title(PCAPT, ' ');
  int ntitle = 0;
  tbldsc(itbl, title, ntitle, true);
  if (runctl.errflg) return;
  static const std::array<double, 8> novec{DNOTST, DNOTST, DNOTST, DNOTST,
                                           DNOTST, DNOTST, DNOTST, DNOTST};
  // Position 1 is the first period of yrpos1. With sp = 12, first = 15 gives year yrpos1 + 1 and
  // period 3.
  const int year1 = sermap.yrpos1 + (first - 1) / sp;
  tblhdr(TCOTL, 0, xrgopt.xregst, last - first + 1, Date{year1, (first - 1) % sp + 1}, sp,
         novec.data(), std::string_view(title.data(), static_cast<std::size_t>(ntitle)));
  if (runctl.errflg) return;
  prtcol(sp + 1, 0, tblfmt.tbncol, w, sp, unit, 5, "     ", tblfmt.tbgval, tblfmt.tbgtot, hfmt,
         tblfmt.tbchdr);
  if (runctl.errflg) return;

  std::array<double, PTCOL + 1> row;
  std::array<char, PTCOL + 1> flg;
  const int ylast = sermap.yrpos1 + (last - 1) / sp;
  const int blk = sp == 4 ? 10 : 5;
  // i runs on across the year loop, so each row starts where the last one ended.
  int i = first;
  for (int year = year1; year <= ylast; ++year) {
    // Periods of the year outside first .. last keep the no-value code and a blank flag.
    row.fill(DNOTST);
    flg.fill(' ');
    // ys is the position of the year's first period, inside the span or not. For i = 15 and sp =
    // 12 it is 13, so the value lands in column 3.
    const int ys = i - (i - 1) % sp;
    const int pfirst = i - ys + 1;
    const int pend = std::min(ys + sp - 1, last);
    for (; i <= pend; ++i) {
      const std::size_t c = static_cast<std::size_t>(i - ys + 1);
      // In mode 2 the values are held as logs and are printed as ratios.
      row[c] = adjopt.tslmod == 2 ? std::exp(x[i]) : x[i];
      flg[c] = flags[i][0];
    }
    const int plast = pend - ys + 1;
    wrttb2(row.data(), flg.data(), year, "XXXXX", sp, d, unit, rfmt, w, tblfmt.tbncol,
           tblfmt.tbgyr, tblfmt.tbgval, tblfmt.tbgtot, pfirst > 1 ? pfirst : 0,
           plast != sp ? plast : 0, add ? 0 : 1, 0, false);
    if (runctl.errflg) return;
    // With rflag set, blank lines only separate groups: after years ending in 4 or 9, or in 9
    // alone for quarterly series, and after the last year.
    if (!pgctl.rflag || (year + 1) % blk == 0 || year == ylast) wrtfmt(unit, "(' ')");
  }
}

// The diagnostics keys: one list per chain of a period, broken before an
// entry that would take it past PD8BLN characters.
void wrtkys(const double* wt, const std::array<char, 2>* flags, int first, int last) {
  const int sp = sermap.speriod;
  const int u = iounit.udgunt;
  std::string list, entry(12, ' ');
  list.reserve(PD8BLN + 16);
  // One pass per calendar period, stepping a whole year at a time from its first position in the
  // span. A period without marked values still gets a line, reading "none".
  for (int p = first; p < first + sp && p <= last; ++p) {
    const int per = (p - 1) % sp + 1;
    bool cont = false, any = false;
    list.clear();
    for (int t = p; t <= last; t += sp) {
      const char m = flags[t][0];
      // A value that has only the '-' mark is left out; '-' merely extends an entry made for
      // another symbol.
      if (m == ' ') continue;
      any = true;
      entry.assign(12, ' ');
      int ipos = 1;
      itoc(sermap.yrpos1 + (t - 1) / sp, entry, ipos);
      if (runctl.errflg) return;
      entry.resize(static_cast<std::size_t>(ipos - 1));
      const bool zero = fpeq(wt[t], 0.0);
      // A zero weight is written as z, which replaces '*' but follows any other symbol. An extreme
      // with a partly reduced weight in 1998 gives 1998*, one with zero weight 1998z, and a
      // zero-weight value that is also an outlier near a level shift 1998@z-.
      if (m == '*' && zero) {
        entry += 'z';
      } else {
        entry += m;
        if (zero) entry += 'z';
      }
      if (flags[t][1] == '-') entry += '-';
      // The extra 1 is the blank between entries. An empty list is never flushed, so no blank line
      // is written for the first entry.
      if (!list.empty() && list.size() + 1 + entry.size() > static_cast<std::size_t>(PD8BLN)) {
        // The first line of a period ends its key with ":" and the later ones with "c:", as in
        // d8b.03: and then d8b.03c:.
        wrtfmt(u, "('d8b.',i2.2,a,1x,a)", per, cont ? "c:" : ":", list);
        cont = true;
        list.clear();
      }
      if (!list.empty()) list += ' ';
      list += entry;
    }
    wrtfmt(u, "('d8b.',i2.2,a,1x,a)", per, cont ? "c:" : ":", any ? std::string_view(list) : "none");
  }
}

}  // namespace

// Counts extremes and outliers per position in cnt, turns each count into one symbol, then hands
// the same flags to the printed table, the save files and the diagnostics keys. Element 0 of a
// flag pair is the symbol, element 1 the level-shift mark.
void prtd8b(const double* x, const double* wt, int first, int last, int itbl, bool print,
            bool save, bool lgraph, bool ldiag) {
  const int sp = sermap.speriod;
  assert(first >= 1 && first <= last && last <= PLEN && sp >= 2 && sp <= PSP);
  std::array<int, PLEN + 1> cnt{};
  std::array<std::array<char, 2>, PLEN + 1> flags;
  for (auto& f : flags) f = {' ', ' '};
  std::string key(4, ' ');

  for (int t = first; t <= last; ++t)
    if (!fpeq(wt[t], 1.0)) {
      // An extreme adds 1 and each outlier adds 2, so an odd count tells that the value is an
      // extreme however many outliers share its position.
      ++cnt[static_cast<std::size_t>(t)];
      key[0] = '*';
    }

  // Outliers of the kinds removed before the adjustment.
  const bool preao = rgefkd.rgao == 1, prels = rgefkd.rgls == 1, pretc = rgefkd.rgtc == 1;
  int nmark = 0;
  if ((prels && (rgefkd.rgnls > 0 || rgefkd.rgnrmp > 0)) || (preao && rgefkd.nao > 0) ||
      (pretc && rgefkd.ntc > 0)) {
    std::string name(PCOLCR, ' ');
    auto bump = [&](int q) {
      if (q >= 1 && q <= PLEN) cnt[static_cast<std::size_t>(q)] += 2;
    };
    for (int c = 1; c <= rgmdsc.nb; ++c) {
      const int ty = rgmdsc.coltyp[static_cast<std::size_t>(c)];
      // Only columns whose kind was removed before the adjustment count; the other outliers in the
      // model leave no mark.
      if (!((preao && aotype(ty)) || (pretc && tctype(ty)) || (prels && lstype(ty)))) continue;
      int len = 0;
      strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c, name, len);
      if (runctl.errflg) return;
      int itype = 0, p = 0, p2 = 0;
      bool lok = false;
      // The position is not stored with the column but read back from its name, so a name that
      // cannot be parsed ends the run.
      rdotlr(std::string_view(name.data(), static_cast<std::size_t>(len)), sermap.ybeg, sp, itype,
             p, p2, lok);
      if (runctl.errflg) return;
      if (!lok) {
        abend();
        return;
      }
      bump(p);
      // A ramp marks every position from its start p to its end p2; the start has already been
      // counted by the line above.
      if (itype == OTLRP)
        for (int q = p + 1; q <= p2; ++q) bump(q);
      if (itype == OTLLS) {
        const int k = d8bcls(rgmnum.regcof[static_cast<std::size_t>(c)], adjopt.tslmod,
                             adjopt.hlenus);
        for (int j = 1; j <= k; ++j) {
          // Both ends are tested because p itself may lie outside the span. With first = 13, p =
          // 12 and k = 2, positions 13 and 14 are marked and nothing before them.
          if (p + j <= last && p + j >= first) {
            flags[static_cast<std::size_t>(p + j)][1] = '-';
            ++nmark;
          }
          if (p - j >= first && p - j <= last) {
            flags[static_cast<std::size_t>(p - j)][1] = '-';
            ++nmark;
          }
        }
      }
    }
  }

  for (int t = first; t <= last; ++t) {
    const int n = cnt[static_cast<std::size_t>(t)];
    if (n == 0) continue;
    // Counts 1 and 2 are a lone extreme and a lone outlier. Beyond that, odd means an extreme with
    // outliers and even means several outliers: 5 gives '@', 4 gives '&'.
    int slot = n == 1 ? 0 : n == 2 ? 1 : n % 2 == 1 ? 2 : 3;
    flags[static_cast<std::size_t>(t)][0] = KEYSYM[static_cast<std::size_t>(slot)];
    key[static_cast<std::size_t>(slot)] = KEYSYM[static_cast<std::size_t>(slot)];
  }

  if (print && !runctl.auxpas) {
    prttab(x, flags.data(), first, last, itbl);
    if (runctl.errflg) return;
    prtkey(key, prels && rgefkd.rgnls > 0 && nmark > 0);
  }
  if (!runctl.auxpas) {
    if (save) {
      savd8b(itbl, sermap.ybeg, first, last, sp, x, flags.data(), pgtext.sername, pgctl.snmlen,
             false);
      if (runctl.errflg) return;
    }
    if (lgraph) {
      savd8b(itbl, sermap.ybeg, first, last, sp, x, flags.data(), pgtext.sername, pgctl.snmlen,
             true);
      if (runctl.errflg) return;
    }
  }
  // Not tied to auxpas, unlike the table and the save files: the keys are also written in an
  // auxiliary pass when ldiag is set and dglvl is positive.
  if (ldiag && runctl.dglvl > 0) wrtkys(wt, flags.data(), first, last);
}

}  // namespace hv
