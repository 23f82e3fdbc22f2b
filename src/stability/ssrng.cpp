/*
** ssrng and ssmnmx: the range statistics of the factors, the body of S 1
** (contracts in ssap.h), and the small texts the S tables share.
**
** The all-spans column is ssnp1 = nspan + 1; every mean is a sum divided
** by its count, DNOTST when the count is 0.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "stability/ssap.h"

namespace hv {

namespace {
// Condenses the spans' factors into means by calendar period, extremes and ranges, prints them as
// table S 1 and decides from the overall range whether the summary measures can be relied on.
// ssrng adds up the values in an Ssrngw work record, and ssmnmx finishes one column of it at a
// time: each span first, the all-spans column last, because that column gathers its extremes from
// the others. The remaining helpers supply period names, trimmed text, flag characters and the
// page heading.
constexpr std::array<std::string_view, 21> PERNAM = {
    "",          "January  ", "February ", "March    ", "April    ", "May      ", "June     ",
    "July     ", "August   ", "September", "October  ", "November ", "December ", "First    ",
    "Second   ", "Third    ", "Fourth   ", "1st",       "2nd",       "3rd",       "4th"};
// Missing values are marked by DNOTST; such values must be kept out of sums, extremes and
// divisions.
bool miss(double v) { return fpeq(v, DNOTST); }
}  // namespace

// PERNAM holds months in slots 1 to 12, quarters in 13 to 16 and short quarter names in 17 to 20.
// For ny 4 the caller must keep p within 1 to 4, since the assertion admits up to 12. The names
// are padded to 9 characters for the a9 field of S 1.
std::string_view sspnam(int p, int ny) {
  assert(p >= 1 && p <= 12);
  return PERNAM[static_cast<std::size_t>(ny == 4 ? 12 + p : p)];
}
// Quarters use their own short names, so period 2 with ny 4 gives slot 18, "2nd"; otherwise the
// first three letters of the month serve, as "Sep" for period 9.
std::string_view sspabb(int p, int ny) {
  assert(p >= 1 && p <= 12);
  return ny == 4 ? PERNAM[static_cast<std::size_t>(16 + p)] : PERNAM[static_cast<std::size_t>(p)].substr(0, 3);
}
// Only trailing blanks go; an all-blank text gives an empty view. The result points into the
// caller's characters and is valid only as long as they are.
std::string_view sstrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}
std::string ssnoun() { return std::string(sstrim(ttlwrd.perwrd)); }
// k counts from 1, so 1 gives % and 5 gives @.
char ssfch(int k) {
  assert(k >= 1 && k <= 5);
  return "%+#$@"[k - 1];
}
void sspage() {
  if (!pgctl.pgflag) return;
  // Both stored lengths are clamped to the size of their text, so that a negative or too large
  // length cannot make substr take more than the text holds.
  const auto n = static_cast<std::size_t>(std::clamp(pgtext.pttlen, 0, static_cast<int>(pgtext.pgtitle.size())));
  const auto m = static_cast<std::size_t>(std::clamp(pgctl.snmlen, 0, static_cast<int>(pgtext.sername.size())));
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar, std::string_view(pgtext.pgtitle).substr(0, n), pgctl.pagen,
         std::string_view(pgtext.sername).substr(0, m));
  // The number is raised after printing, so pagen holds the number of the next page.
  ++pgctl.pagen;
}

// Finishes column j of the work record in place. Sums are overwritten by means, so each column may
// be passed only once, and column nspan + 1 only after all the spans.
void ssmnmx(Ssrngw& w, int j, int nspan) {
  const Sscom& s = sscom;
  const int np1 = nspan + 1;
  const auto jj = static_cast<std::size_t>(j);
  // 1. The range.
  w.rg[jj] = w.hi[jj] - w.lo[jj];
  // 2. The means.
  for (int p = 1; p <= s.ssny; ++p) {
    const auto pp = static_cast<std::size_t>(p);
    int n = 0;
    // The all-spans column has no counts of its own, so those of the spans are added. Its mean is
    // thus taken over all the values, not over the span means: counts of 4, 4 and 3 divide the
    // common sum by 11.
    if (j == np1)
      for (int i = 1; i <= nspan; ++i) n += w.n[static_cast<std::size_t>(i)][pp];
    else
      n = w.n[jj][pp];
    w.s[jj][pp] = n > 0 ? w.s[jj][pp] / n : DNOTST;
  }
  if (j != np1) {
    const auto a = static_cast<std::size_t>(np1);
    w.lo[a] = std::min(w.lo[a], w.lo[jj]);
    w.hi[a] = std::max(w.hi[a], w.hi[jj]);
  }
  // 3. The marks: the lowest mean below 100 and the highest above it,
  // the earlier period on a tie.
  double rmin = 100.0, rmax = 100.0;
  // pmin and pmax remember which period holds each mark, 0 for none, so that a better one can
  // clear it. Means of 98, 103, 97 and 103 move "min" from period 1 to 3, while "max" stays on
  // period 2 because the comparison is strict. If no mean lies below 100, no period is marked
  // "min".
  int pmin = 0, pmax = 0;
  for (int p = 1; p <= s.ssny; ++p) {
    const auto pp = static_cast<std::size_t>(p);
    w.mark[jj][pp] = "   ";
    const double m = w.s[jj][pp];
    if (miss(m)) continue;
    if (m < rmin) {
      if (pmin > 0) w.mark[jj][static_cast<std::size_t>(pmin)] = "   ";
      w.mark[jj][pp] = "min";
      pmin = p;
      rmin = m;
    } else if (m > rmax) {
      if (pmax > 0) w.mark[jj][static_cast<std::size_t>(pmax)] = "   ";
      w.mark[jj][pp] = "max";
      pmax = p;
      rmax = m;
    }
  }
}

// Sums and extremes come first, then the percent differences, the printed table, the reliability
// decision and the keys. lrange is set whether or not the table is printed.
void ssrng(const Ssmat& x, int cmpsta, bool& lrange, int nspan, int mode, bool udg) {
  const Sscom& s = sscom;
  const int np1 = nspan + 1, ny = s.ssny;
  const bool ind = cmpsta == 6;
  assert(nspan >= 2 && nspan <= PSPAN && ny >= 1 && ny <= PSP);
  // 1, 2. Sums and extremes of each span, then of all spans.
  Ssrngw w;
  // Starting both extremes at 100 means that the range always includes 100: values from 103 to 108
  // give a low of 100 and a range of 8, not 5.
  w.lo.fill(100.0);
  w.hi.fill(100.0);
  // The first observation is in row ssper, so with ssper 3 and 132 observations the last row is
  // 134.
  const int last = s.ssper + s.ssntot - 1;
  for (int j = 1; j <= nspan; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    for (int r = s.ssfrow; r <= last; ++r) {
      const double v = x[jj][static_cast<std::size_t>(r)];
      if (miss(v)) continue;
      // Rows count from period 1 of the first year, so the remainder is the period, except that
      // the last period gives 0: with ny 12, row 25 is period 1 and row 24 is period 12.
      int p = r % ny;
      if (p == 0) p = ny;
      const auto pp = static_cast<std::size_t>(p);
      w.s[jj][pp] += v;
      w.s[static_cast<std::size_t>(np1)][pp] += v;
      ++w.n[jj][pp];
      w.lo[jj] = std::min(w.lo[jj], v);
      w.hi[jj] = std::max(w.hi[jj], v);
    }
    // Only column j is turned into means here; the all-spans sums must stay raw until the last
    // span has been added.
    ssmnmx(w, j, nspan);
  }
  // 3.
  ssmnmx(w, np1, nspan);
  // 4. The spans' largest percent difference of each period's mean.
  std::array<double, PSP + 1> dif{};
  for (int p = 1; p <= ny; ++p) {
    const auto pp = static_cast<std::size_t>(p);
    double m = 0.0, mx = 0.0;
    bool any = false, hole = false;
    for (int j = 1; j <= nspan; ++j) {
      const double v = w.s[static_cast<std::size_t>(j)][pp];
      if (miss(v)) {
        hole = true;
        continue;
      }
      if (!any) m = mx = v;
      any = true;
      m = std::min(m, v);
      mx = std::max(mx, v);
    }
    // One span without a mean for the period leaves the difference undefined, since the spans
    // could not all be compared. Otherwise the spread is relative to the smallest mean: 80 and 84
    // give 5.0. A smallest mean of 0 is excluded from the division.
    dif[pp] = (any && !hole && m != 0.0) ? (mx - m) / m * 100.0 : DNOTST;
  }
  const char digit = static_cast<char>('0' + nspan);
  const int tbl = ind ? 271 : 270;
  const auto np = static_cast<std::size_t>(np1);
  // 5. S 1 itself.
  if (tblflg.prttab[static_cast<std::size_t>(tbl)]) {
    const int o = iounit.outunt;
    // Each heading is 12 characters, cut into halves of 6 for two printed lines, so "Max %" stands
    // above "Diff.". Cells 4 and 5 follow the span cells actually used.
    static constexpr std::string_view CELLS =
        "      Span 1      Span 2      Span 3      Span 4 Max % Diff.  All  Spans";
    std::string head = "(/,2(7x, (6x,a6),5x,a6,2x,a6,/))";
    // Overwrites the blank at index 8 with the repeat count of the span group; the position must
    // be adjusted if the format text before it changes.
    head[8] = digit;
    FmtItems<16> it;
    for (int half = 0; half < 2; ++half) {
      auto cell = [&](int c) { return CELLS.substr(static_cast<std::size_t>(12 * c + 6 * half), 6); };
      for (int j = 0; j < nspan; ++j) it.text(cell(j));
      it.text(cell(4));
      it.text(cell(5));
    }
    wrtitm(o, head, it);
    std::string row = "(1x,a9,1x, (f8.2,1x,a3),f7.2,1x,f7.2,1x,a3,/)";
    row[10] = digit;
    for (int p = 1; p <= ny; ++p) {
      const auto pp = static_cast<std::size_t>(p);
      // A mean or difference that could not be formed (no factor in the
      // period) shows XXXXX in its field; the row then takes the fields
      // one by one.
      bool hole = miss(dif[pp]) || miss(w.s[np][pp]);
      for (int j = 1; j <= nspan; ++j) hole = hole || miss(w.s[static_cast<std::size_t>(j)][pp]);
      std::string t = row;
      if (hole) {
        // The text fields are as wide as the number fields they replace, 8 or 7 characters, so the
        // columns stay aligned.
        auto fld = [](double v, bool wide) -> std::string_view {
          return miss(v) ? (wide ? ",a8" : ",a7") : (wide ? ",f8.2" : ",f7.2");
        };
        t = "(1x,a9,1x";
        for (int j = 1; j <= nspan; ++j) {
          t.append(fld(w.s[static_cast<std::size_t>(j)][pp], true));
          t.append(",1x,a3");
        }
        t.append(fld(dif[pp], false));
        t.append(",1x");
        t.append(fld(w.s[np][pp], false));
        t.append(",1x,a3,/)");
      }
      FmtItems<16> ri;
      ri.text(sspnam(p, ny));
      auto val = [&](const double& v, std::string_view x) {
        if (miss(v))
          ri.text(x);
        else
          ri.real(v);
      };
      // Items must follow the order of the format: a mean and its mark for each span, then the
      // difference, the all-spans mean and its mark.
      for (int j = 1; j <= nspan; ++j) {
        val(w.s[static_cast<std::size_t>(j)][pp], "   XXXXX");
        ri.text(w.mark[static_cast<std::size_t>(j)][pp]);
      }
      val(dif[pp], "  XXXXX");
      val(w.s[np][pp], "  XXXXX");
      ri.text(w.mark[np][pp]);
      wrtitm(o, t, ri);
    }
    const std::string what = std::string(ind ? "indirect " : " ") +
                             (mode == 1 ? "implied adjustment factor" : "seasonal factor");
    wrtfmt(o, "(/,'          Summary statistics for mean ',a)", what);
    wrtfmt(o, "(/,21x,'Min',12X,'Max',11X,'Range',/)");
    for (int j = 1; j <= nspan; ++j) {
      const auto jj = static_cast<std::size_t>(j);
      wrtfmt(o, "(4x,'Span ',i1,3(5x,f10.2),/)", j, w.lo[jj], w.hi[jj], w.rg[jj]);
    }
    wrtfmt(o, "(2x,'All spans',4x,f10.2,2(5x,f10.2),/)", w.lo[np], w.hi[np], w.rg[np]);
  }
  // 6. The range decides whether the summary measures are made.
  if (w.rg[np] < 10.0) {
    // The limit is strict: a low of 96 and a high of 104.5 give 8.5 and clear lrange, while a
    // range of exactly 10 leaves it true. The warning is written even when S 1 itself is not.
    lrange = false;
    wrtfmt(iounit.outunt, "(/,5X,'WARNING: Range of seasonal factors is too low ',            'for summary sliding spans measures to be reliable.',             /,14x,'Summary sliding spans statistics not printed out')");
    for (int t : {280, 284, 282, 286}) tblflg.prttab[static_cast<std::size_t>(t + (ind ? 1 : 0))] = true;
    if (!ind && s.sstd == 1) tblflg.prttab[288] = true;
  } else {
    lrange = true;
  }
  // 7. The keys.
  if (udg && tblflg.savtab[static_cast<std::size_t>(tbl)]) {
    const int u = iounit.udgunt;
    const std::string_view pre = ind ? "issran" : "ssran";
    std::string key = "(a,a,i2.2,a,1x,a3,3x, (f10.2,2x),f10.2,2x,f10.2)";
    // Index 21 is the blank before the repeated group, filled with the span count. For period 1
    // the line starts "ssran.p01:", or "issran.p01:" for the indirect factors.
    key[21] = digit;
    for (int p = 1; p <= ny; ++p) {
      const auto pp = static_cast<std::size_t>(p);
      FmtItems<16> ki;
      ki.text(pre);
      ki.text(".p");
      ki.integer(p);
      ki.text(":");
      ki.text(sspabb(p, ny));
      for (int j = 1; j <= nspan; ++j) ki.real(w.s[static_cast<std::size_t>(j)][pp]);
      ki.real(dif[pp]);
      ki.real(w.s[np][pp]);
      wrtitm(u, key, ki);
    }
    for (int j = 1; j <= nspan; ++j) {
      const auto jj = static_cast<std::size_t>(j);
      wrtfmt(u, "(a,'.s',i1,':',3(2x,f10.2))", pre, j, w.lo[jj], w.hi[jj], w.rg[jj]);
    }
    wrtfmt(u, "(a,'.all:',3(2x,f10.2))", pre, w.lo[np], w.hi[np], w.rg[np]);
  }
}

}  // namespace hv
