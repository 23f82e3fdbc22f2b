/*
** Line-printer charts (see chart.h).  The grid is cleared, framed and
** marked in lpchart, then written line by line with the scale values on
** the scale lines and the year labels or the legend below.
**
** Invariant: every grid line holds PPLTC characters; only the first n + 2
** are printed.
*/
#include "output/chart.h"
#include "hvlimits.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>

#include "records/adjopt.h"
#include "records/optrec.h"
#include "platform/fmtio.h"
#include "output/caption.h"
#include "core/messages.h"
#include "records/serspn.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "core/vecutl.h"

namespace hv {

namespace {

constexpr std::string_view MLET = "jfmamjjasond";
constexpr std::string_view QDIG = "1234";
constexpr double EMPTY = 1e17;

// The cell of a grid line and column: the lines lie in the record one
// after the other, so a walk down a column is one stride.
char& cell(int line, int col) {
  return lpchart.grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(col - 1)];
}

// Symbol of period p: month letter, quarter digit, or '*'.
char persym(int p) {
  if (lpchart.sp == 12) return MLET[static_cast<std::size_t>(p - 1)];
  if (lpchart.sp == 4) return QDIG[static_cast<std::size_t>(p - 1)];
  return '*';
}

void pltvln(int l1, int l2, int col) {
  for (int l = std::min(l1, l2) + 1; l < std::max(l1, l2); ++l) cell(l, col) = '.';
}

void pltini(int type, int sub) {
  Lpchart& c = lpchart;
  for (int l = 1; l <= PPLTL; ++l) c.grid[static_cast<std::size_t>(l)].fill(' ');
  // Year labels of the footer.
  c.nylab = 0;
  if (c.sp == 12 || type == 7) {
    for (int i = 1; i <= c.nyear && i <= PPLTY; ++i) c.ylab[static_cast<std::size_t>(++c.nylab)] = c.yaxis[static_cast<std::size_t>(i)];
  } else {
    // Only years the chart covers are labelled.
    for (int i = c.f == 1 ? 1 : 2; i <= c.nyear && i <= PPLTY && c.nylab < 15; i += 2)
      c.ylab[static_cast<std::size_t>(++c.nylab)] = c.yaxis[static_cast<std::size_t>(i)];
  }
  for (int k = 1; k <= 14; ++k)
    c.scale[static_cast<std::size_t>(k)] = c.ymax - (k - 1) * (c.ymax - c.ymin) * 4.0 / 52.0;
  const int n = c.n;
  if (type == 0) {
    bool alt = spcopt.spcalt;
    for (int i = 0; i < n; ++i) {
      bool s = i > 0 && i % c.sp == 0;
      bool t = false;
      if (sub == 0) {
        if (c.sp == 10)
          t = i == 42 || i == 52 || (alt && i == 36);
        else
          t = i == 5 || i == 11 || (alt && (i == 35 || i == 41 || i == 46));
      }
      if (s || t) {
        const char m = s ? 'S' : 'T';
#pragma GCC unroll 8
        for (int l = 2; l <= 54; ++l) cell(l, i + 2) = m;
      }
    }
  } else if (type != 7 && sub != 15) {
    for (int col = c.sp - c.f + 2; col <= n + 1; col += c.sp)
      if (col >= 2)
        for (int l = 2; l <= 54; ++l) cell(l, col) = '.';
    for (int l : {10, 22, 34, 46})
      for (int col = 2; col <= n + 1; ++col) cell(l, col) = '.';
  }
  for (int l = 1; l <= PPLTL; ++l) {
    cell(l, 1) = 'I';
    cell(l, n + 2) = 'I';
  }
  for (int col = 2; col <= n + 1; ++col) {
    cell(1, col) = '+';
    cell(PPLTL, col) = '+';
  }
}

// Bars of the m values x(1 .. m) about the reference line from column col.
void pltpts(const double* x, int m, char& sym, int& type, int sub, int& col) {
  Lpchart& c = lpchart;
  int per = c.f;
  if (type == 9) sym = MLET[static_cast<std::size_t>(per - 1)];
  double r;
  if (sub == 19)
    r = 0.0;
  else if (sub == 29)
    r = 100.0;
  else {
    r = 0.0;
    for (int i = 1; i <= m; ++i) r += x[i];
    if (m >= 1) r /= m;
  }
  int b = pltrow(r);
  if (b < 1 || b > PPLTL) {
    writln("NOTE: Cannot generate plot since expected value of average not in plotting range.",
           iounit.outunt, iounit.errunt, true);
    type = -1;
    return;
  }
  for (int i = 1; i <= m; ++i) {
    int e = pltrow(x[i]);
    for (int l = std::min(b, e); l <= std::max(b, e); ++l) cell(l, col) = sym;
    if (type == 7 || type == 9) cell(b, col) = '*';
    if (type == 9) {
      per = per % c.sp + 1;
      sym = MLET[static_cast<std::size_t>((per - 1) % 12)];
    }
    ++col;
  }
}

// True when lines 2 .. 54 of grid column col all hold m.
[[maybe_unused]] bool column_is(int col, char m) {
  for (int l = 2; l <= 54; ++l)
    if (cell(l, col) != m) return false;
  return true;
}

void pltmrk(int& type, int sub, int& col, int nser) {
  Lpchart& c = lpchart;
  auto at = [](int l, int k) -> char& { return cell(l, k); };
  for (int i = 1; i <= c.n; ++i, ++col) {
    int e = pltrow(c.x1[static_cast<std::size_t>(i)]);
    char sym = persym((c.f + i - 2) % c.sp + 1);
    if (type != 0) {
      cell(e, col) = sym;
      if (type == 6)
        for (int l = e + 1; l <= 54; ++l) at(l, col) = sym;
    } else if (e >= 2 && e <= 54) {
      // A spectrum column, which pltini left all 'S', all 'T' or all
      // blank from line 2 to 54: a frequency column keeps its letter from
      // the point down and is blank above it; any other column is '*'
      // from the point down.
      // The walks down a column store one character a line apart:
      // unrolled, the loop's own instructions come once for eight cells.
      const char m = at(e, col);
      assert(column_is(col, m) && (m == 'S' || m == 'T' || m == ' '));
      if (m == 'S' || m == 'T') {
#pragma GCC unroll 8
        for (int l = 2; l < e; ++l) at(l, col) = ' ';
      } else {
#pragma GCC unroll 8
        for (int l = e; l <= 54; ++l) at(l, col) = '*';
      }
    } else {
      // A point off the frame (it cannot be one of the chart's own range):
      // cell by cell.
      sym = '*';
      char& ce = cell(e, col);
      if (ce != 'S' && ce != 'T') ce = sym;
      for (int l = 2; l < e; ++l)
        if (at(l, col) == 'S' || at(l, col) == 'T') at(l, col) = ' ';
      for (int l = e + 1; l <= 54; ++l)
        if (at(l, col) != 'S' && at(l, col) != 'T') at(l, col) = '*';
    }
    if (nser == 2) {
      int e2 = pltrow(c.x2[static_cast<std::size_t>(i)]);
      cell(e2, col) = '@';
      if (sub == 15) pltvln(e, e2, col);
    }
  }
  if (sub > 14) type = sub;
}

void pltgrd() {
  Lpchart& c = lpchart;
  for (auto& r : c.ptab) r.fill(EMPTY);
  int np = c.sp == 4 ? 4 : 12;
  int start = c.ib - (c.ib - 1) % np;
  for (int k = start; k <= c.ie; ++k) {
    int yr = (k - start) / np + 1;
    if (yr > PPLTY) break;
    if (k < c.ib) continue;
    if (k - c.ib + 1 > c.n) break;  // past the points kept
    c.ptab[static_cast<std::size_t>((k - 1) % np + 1)][static_cast<std::size_t>(yr)] =
        c.x1[static_cast<std::size_t>(k - c.ib + 1)];
  }
}

int pltcmp(int p) {
  Lpchart& c = lpchart;
  int m = 0;
  for (int y = 1; y <= PPLTY; ++y) {
    double v = c.ptab[static_cast<std::size_t>(p)][static_cast<std::size_t>(y)];
    if (v < EMPTY) c.work[static_cast<std::size_t>(++m)] = v;
  }
  return m;
}

void pltprd(int& type, int& col) {
  Lpchart& c = lpchart;
  pltgrd();
  for (int p = 1; p <= c.sp; ++p) {
    // A period missing from the first year and from the last year has two
    // values fewer: both are counted, so no value is read past the period's.
    int m = c.nyear - (p < c.f ? 1 : 0) - (p > c.fe ? 1 : 0);
    int have = pltcmp(p);
    m = std::min(m, have);
    char sym = c.sp == 4 ? QDIG[static_cast<std::size_t>(p - 1)] : MLET[static_cast<std::size_t>((p - 1) % 12)];
    pltpts(c.work.data(), m, sym, type, 7, col);
    if (type < 0) return;
  }
}

void outchr(const std::array<std::string, 2>& title, const std::array<int, 2>& tlen, int type,
            int sub) {
  Lpchart& c = lpchart;
  const int unit = iounit.outunt;
  // The chart's records are made one after the other and written as one
  // piece at the end: some sixty lines, each of which would otherwise be a
  // write of its own.
  // Kept from chart to chart with its room (emptied here).
  static std::string recs;
  recs.clear();
  recs.reserve(static_cast<std::size_t>(PPLTL + 4) * (PPLTC + 24));
  for (int k = 0; k < 2; ++k)
    if (tlen[static_cast<std::size_t>(k)] > 0)
      fmtapp(recs, "(1X,A)", std::string_view(title[static_cast<std::size_t>(k)]).substr(0, static_cast<std::size_t>(tlen[static_cast<std::size_t>(k)])));
  // A grid line goes out as one A item: the same characters as one A1
  // item per character (the line never reaches the record's 120
  // characters, so no edit descriptor is left over), without the format
  // engine's cost per item.  The scale values are F10.2, F10.4 for
  // chart 17, E10.4 when the range reaches past the power of ten the
  // chart allows.
  auto big = [](double v, double lim) {
    if (fpeq(v, 0.0)) return false;
    double l = std::log10(std::fabs(v));
    return l < -lim || l > lim;
  };
  double lim = sub == 17 ? 4.0 : 6.0;
  bool efmt = big(c.ymin, lim) || big(c.ymax, lim);
  const int edit = efmt ? 2 : sub == 17 ? 1 : 0;
  // A scale line alone, and the four lines from a scale line to the line
  // before the next one: lines 2 .. 53 are thirteen such cycles in one
  // formatted write, the template taken again for each cycle by format
  // reversion (it has no group of its own), rather than a write for each
  // line.
  constexpr std::array<std::string_view, 3> scale1{
      "(1X,F10.2,A,F10.2)", "(1X,F10.4,A,F10.4)", "(1X,E10.4,A,E10.4)"};
  constexpr std::array<std::string_view, 3> scale4{
      "(1X,F10.2,A,F10.2,/,1X,10X,A,/,1X,10X,A,/,1X,10X,A)",
      "(1X,F10.4,A,F10.4,/,1X,10X,A,/,1X,10X,A,/,1X,10X,A)",
      "(1X,E10.4,A,E10.4,/,1X,10X,A,/,1X,10X,A,/,1X,10X,A)"};
  static_assert(PPLTL == 55);
  const int w = c.n + 2;
  assert(w >= 1 && w <= PPLTC);
  auto line = [&c, w](int l) {
    return std::string_view(c.grid[static_cast<std::size_t>(l)].data(), static_cast<std::size_t>(w));
  };
  fmtapp(recs, "(1X,A,A)", std::string_view("++++++++++"), line(1));
  FmtItems<13 * 6> cyc;
  for (int l = 2; l <= 50; l += 4) {
    const double& s = c.scale[static_cast<std::size_t>((l - 2) / 4 + 1)];
    cyc.real(s);
    cyc.text(line(l));
    cyc.real(s);
    cyc.text(line(l + 1));
    cyc.text(line(l + 2));
    cyc.text(line(l + 3));
  }
  fmtapp(recs, scale4[static_cast<std::size_t>(edit)], cyc);
  fmtapp(recs, scale1[static_cast<std::size_t>(edit)], c.scale[14], line(54), c.scale[14]);
  fmtapp(recs, "(1X,A,A)", std::string_view("++++++++++"), line(PPLTL));
  if (type == 7) {
    fmtapp(recs, "(T20,I4,'  TO  ',I4)", c.fyear, c.lyear);
  } else if (type == 0) {
    fmtapp(recs, "(12X,A)",
           sub == 0 ? "S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES" : "S=SEASONAL FREQUENCIES");
  } else if (c.sp == 12) {
    int most = c.n > 60 ? 9 : 5;
    if (c.f > 6) {
      int m = std::min(most - 1, c.nylab - 1);
      if (m > 0) fmtapp(recs, "(18X,I4,7(8X,I4))", arr(&c.ylab[2], m));
    } else {
      int m = std::min(most, c.nylab);
      if (m > 0) fmtapp(recs, "(12X,I4,8(8X,I4))", arr(&c.ylab[1], m));
    }
  } else {
    int m = std::min(c.n > 60 ? 14 : 8, c.nylab);
    std::string fmt = c.f == 1   ? "(12X,I4,13(4X,I4))"
                      : c.f == 2 ? "(15X,I4,12(4X,I4))"
                      : c.f == 3 ? "(14X,I4,12(4X,I4))"
                                 : "(13X,I4,12(4X,I4))";
    if (m > 0) fmtapp(recs, fmt, arr(&c.ylab[1], m));
  }
  putrecs(unit, recs);
}

}  // namespace

int pltrow(double v) {
  const Lpchart& c = lpchart;
  // The share of the range first: ymax then gives 52 exactly and lies on
  // line 2 (52 ymax / ymax in one product can fall an ulp short of 52,
  // which put the highest point one line down).
  double r = (v - c.ymin) / (c.ymax - c.ymin) * 52.0;
  // A value far outside a narrow range lies off the chart either way; keep
  // it off the chart without overflowing the conversion.
  if (!(r > -1e6)) r = -1e6;
  if (r > 1e6) r = 1e6;
  return 54 - static_cast<int>(r);
}

void pltscl(int ib, int ie, int year0, const double* x1, const double* x2, int nlast, int sp,
            int lpct) {
  Lpchart& c = lpchart;
  c.ymin = 1e17;
  c.ymax = -1e17;
  int first = nlast > 0 ? std::max(ib, ie - nlast + 1) : ib;
  c.sp = sp;
  c.ib = first;
  c.ie = ie;
  c.f = (first - 1) % sp + 1;
  c.fe = (ie - 1) % sp + 1;
  c.fyear = year0 + (first - 1) / sp;
  c.lyear = year0 + (ie + sp - 1) / sp - 1;
  c.nyear = c.lyear - c.fyear + 1;
  assert(ie - first + 1 <= PPLT);
  c.n = ie - first + 1;
  for (int i = 1; i <= c.n; ++i) {
    double a = x1[first + i - 1], b = x2[first + i - 1];
    if (lpct == 1) {
      a *= 100.0;
      b *= 100.0;
    }
    c.x1[static_cast<std::size_t>(i)] = a;
    c.x2[static_cast<std::size_t>(i)] = b;
    c.ymin = std::min({c.ymin, a, b});
    c.ymax = std::max({c.ymax, a, b});
  }
  for (int i = 0; i < PPLTY; ++i) c.yaxis[static_cast<std::size_t>(i + 1)] = year0 == 0 ? 0 : c.fyear + i;
}

void pltdrv(const std::array<std::string, 2>& title, const std::array<int, 2>& tlen, int kind,
            int nser, int sp) {
  Lpchart& c = lpchart;
  c.sp = sp;
  if (c.ymin >= c.ymax) return;
  int type, sub;
  switch (kind) {
    case 15: type = 5; sub = 15; break;
    case 20: type = 0; sub = 0; break;
    case 21: type = 0; sub = 1; break;
    case 17: type = 7; sub = 17; break;
    case 29: type = 9; sub = adjopt.tslmod != 0 ? 19 : 29; break;
    default: type = kind; sub = 0; break;
  }
  pltini(type, sub);
  int col = 2;
  if (type < 7) {
    pltmrk(type, sub, col, nser);
  } else if (type == 7) {
    pltprd(type, col);
  } else if (type == 9) {
    char sym = 'I';
    pltpts(c.x1.data(), c.n, sym, type, sub, col);
  }
  if (!runctl.errflg && type >= 0) outchr(title, tlen, type, sub);
}

void tesselplt(const double* x1, const double* x2, int i1, int i2, int itbl, int lann, int lpct,
               int kind, int nser) {
  if (runctl.auxpas) return;
  const int sp = sermap.speriod;
  if (pgctl.pgflag) prtshd("", Date{sermap.yrpos1, sp > 1 ? 1 : 0}, sp, 0, true);
  if (runctl.errflg) return;
  std::array<std::string, 2> title{std::string(PCAPT, ' '), std::string(PCAPT, ' ')};
  std::array<int, 2> tlen{0, 0};
  tbldsc(itbl, title[0], tlen[0], false);
  if (runctl.errflg) return;
  // What the charted component includes.
  const Rgefkd& s = rgefkd;
  std::string t2;
  if (itbl == 205 && lann == 1 && (s.rgao == 1 || s.rgtc == 1)) {
    t2 = "      (";
    t2 += s.rgao == 1 && s.rgtc == 1 ? "AO & TC" : s.rgao == 1 ? "AO" : "TC";
    t2 += " outliers included)";
  } else if (itbl == 204 && lann == 1) {
    bool ls = s.rgnls - s.rgnrmp >= 1, rmp = s.rgnrmp > 0;
    if (ls || rmp) {
      t2 = "      (";
      if (ls) t2 += "LS";
      if (rmp) t2 += ls ? ", ramp" : "ramp";
      t2 += " outliers included)";
    }
  } else if (itbl == 203) {
    std::string e;
    auto add = [&e](std::string_view w) {
      if (!e.empty()) e += ',';
      e += ' ';
      e.append(w);
    };
    if (s.rgtd == 1 || (xrgopt.xregst > XRGNON && xrgopt.xhastd)) add("trading day");
    if (s.rghol == 1 && rgefkd.hlrmv) add("holiday");
    bool ao = s.rgao == 1, ls = s.rgls == 1, tc = s.rgtc == 1;
    std::string_view o = ao && tc && ls ? "AO, TC & LS outlier"
                         : ao && ls     ? "AO & LS outlier"
                         : tc && ao     ? "TC & AO outlier"
                         : tc && ls     ? "TC & LS outlier"
                         : ao           ? "AO outlier"
                         : ls           ? "LS outlier"
                         : tc           ? "TC outlier"
                                        : "";
    if (!o.empty()) add(o);
    if (s.rgusr == 1) add("user-defined effects");
    if (!e.empty()) t2 = "        (also adjusted for" + e + ")";
  }
  tlen[1] = static_cast<int>(std::min<std::size_t>(t2.size(), PCAPT));
  title[1].replace(0, static_cast<std::size_t>(tlen[1]), t2, 0, static_cast<std::size_t>(tlen[1]));
  pltscl(i1, i2, sermap.yrpos1, x1, x2, 9 * sp, sp, lpct);
  pltdrv(title, tlen, kind, nser, sp);
}

void chart_note(int itbl, std::string_view why) {
  assert(itbl >= 1 && itbl <= NTBL);
  std::string m = "NOTE: Cannot generate plot ";
  m += tblcat[static_cast<std::size_t>(itbl)].label;
  m += why;
  writln(m, iounit.outunt, iounit.errunt, true);
}

void plttab(const double* x1, const double* x2, int i1, int i2, int itbl, int lann, int lpct,
            int kind, int nser) {
  assert(itbl >= 1 && itbl <= NTBL);
  if (runctl.auxpas || !tblflg.prttab[static_cast<std::size_t>(itbl)] || i2 < i1) return;
  // A first pass without print1stpass prints its A tables only (the
  // final pass prints the rest), and so charts only theirs.
  const bool first = xrgopt.xregst == XRGFST || adjopt.maeast == 1;
  if (first && !pgctl.prt1ps && adjopt.tblprt != TPPRIO) return;
  // The year labels and the by-period blocks know months and quarters
  // only (and nine years of another period may not fit the frame).
  const int sp = sermap.speriod;
  if (sp != 12 && sp != 4)
    return chart_note(itbl, " since the series is neither monthly nor quarterly.");
  // A value that is not a number, or infinite, has no line on the chart
  // (and would take the range with it): over the points charted, the
  // last nine years.
  for (int i = std::max(i1, i2 - 9 * sp + 1); i <= i2; ++i)
    if (!std::isfinite(x1[i]) || (nser == 2 && !std::isfinite(x2[i])))
      return chart_note(itbl, " since some of its values are not finite.");
  tesselplt(x1, x2, i1, i2, itbl, lann, lpct, kind, nser);
  if (runctl.errflg) return;
  if (lpchart.ymin >= lpchart.ymax) chart_note(itbl, " since all of its values are equal.");
}

}  // namespace hv

namespace hv {

// The records of chart.h, defined once here.
HV_CONSTINIT Lpchart lpchart;

}  // namespace hv
