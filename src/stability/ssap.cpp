/*
** ssap: the comparison of the sliding spans and its tables S 1, S 2, S 3
** and S 7 with their keys and save files (contract in ssap.h).
**
** The kinds' print and save requests are the table flags of tblflg; the
** indirect call uses the twin at the next table number.  The work
** matrices (changes, maximum differences) are the call's own.
*/
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/logsw.h"
#include "stability/ssap.h"

namespace hv {

namespace {
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }
constexpr std::array<int, 6> KTBL = {0, 280, 288, 284, 282, 286};
}  // namespace

// Gives the S 7 table of kind k. Kind 3, for example, is 284 in the direct call and 285 in the
// indirect one, while kind 2 stays at 288 in both.
int sstbl(int k, bool indirect) {
  return KTBL[static_cast<std::size_t>(k)] + (indirect && k != 2 ? 1 : 0);
}

// The steps depend on their order: sanpos from step 4 decides whether ssrng runs, ssrng settles
// lrange for S 2, and ssstat fills ssnun and md before S 3 and S 7 read them. Results and changed
// print flags go into shared records, so they outlive the call.
void ssap(const Ssmat& sf, const Ssmat& sa, const Ssmat& td, const Ssmat& af, int cmpsta,
          int numspans, int length, int dglvl, bool lyy, bool ldiff, bool lgraf) {
  Sscom& s = sscom;
  Ssdiff& d = ssdiff;
  const int ns = numspans, ny = s.ssny;
  assert(ns >= 2 && ns <= PSPAN && ny >= 1 && ny <= PSP);
  const bool ind = cmpsta == 6;
  const int i1 = ind ? 1 : 0;
  const int mode = adjopt.tslmod, typ = adjopt.adjtyp;
  const bool udg = dglvl > 0;
  const std::string suffix = ind ? ": Indirect seasonal adjustment." : ".";
  const std::string noun = ssnoun();
  // 1. The end of span 1, the all-spans column, the row bound.
  {
    // A remainder of 0 means the last period of the year before. A monthly span of 96 from January
    // gives e = 96, so year +8 and period 0, corrected to year +7 and period 12.
    const int e = s.ssper + length - 1;
    d.ssey = s.ssyr + e / ny;
    d.ssep = e % ny;
    if (d.ssep == 0) {
      d.ssep = ny;
      --d.ssey;
    }
  }
  d.ssnp1 = ns + 1;
  // Rows are compared up to sslim - 1, which leaves out the last ny rows of the series.
  d.sslim = s.ssntot + s.ssper - ny;
  // Last year index for btrit. With four spans of 96 months, the first from January 2000, ssey is
  // 2007 and nbyr is 9.
  const int nbyr = d.ssey - s.ssyr + ns - 2;
  // The key of S 2 follows the save requests as the specification made
  // them: step 2 withdraws them for differences, whose key then says no.
  const bool savpct = udg && (sav(272 + i1) || sav(274 + i1));
  // 2. Differences of an additive adjustment: the lists are printed, the
  // percentages can be neither keyed nor logged.
  if (ldiff) {
    for (int k : {1, 3, 4}) tblflg.prttab[static_cast<std::size_t>(sstbl(k, ind))] = true;
    if (lyy) tblflg.prttab[static_cast<std::size_t>(sstbl(5, ind))] = true;
    if (!ind && s.sstd == 1) tblflg.prttab[288] = true;
    const int scr = runctl.quiet ? 0 : filpool.scrunt;
    if (dglvl > 0) {
      tblflg.savtab[static_cast<std::size_t>(272 + i1)] = false;
      tblflg.savtab[static_cast<std::size_t>(274 + i1)] = false;
      writln("NOTE: Sliding spans percentages cannot be stored in a separate diagonstics", iounit.errunt, scr, true);
      writln("      file when absolute differences of additive adjustments are analyzed.", iounit.errunt, scr, false);
    }
    if (logsw[LSWSSP]) {
      writln("NOTE: Sliding spans percentages cannot be saved to a log file when absolute", iounit.errunt, scr, true);
      writln("      differences of additive adjustments are analyzed.", iounit.errunt, scr, false);
    }
  }
  // 3. The kinds' names.
  static constexpr std::array<std::string_view, 7> NAMES = {"",
                                                            "Seasonal Factors",
                                                            "Trading Day Factors",
                                                            "Final Seasonally Adjusted Series",
                                                            "Month-to-Month Changes in SA Series",
                                                            "Year-to-Year Changes in SA Series",
                                                            "Quarter-to-Quarter Changes in SA Series"};
  std::array<std::string, 6> names{};
  for (int k = 1; k <= 5; ++k) {
    // Cleared before ssstat runs, so a kind skipped in this call stays NOTSET and steps 9 and 10
    // pass over it, even if an earlier call had analysed it.
    d.ssnun[static_cast<std::size_t>(k)] = NOTSET;
    if (k == 5 && !lyy) continue;
    names[static_cast<std::size_t>(k)] = NAMES[static_cast<std::size_t>(k == 4 && ny == 4 ? 6 : k)];
  }
  static constexpr std::string_view LAB = "a aib bic cid die ei";
  // Each label takes two characters of LAB, direct before indirect. Kind 3 in the indirect call
  // starts at offset 10 and yields "ci".
  auto label = [&](int k) { return LAB.substr(static_cast<std::size_t>(2 * (2 * k - 1 + i1) - 2), 2); };
  // 4. Non-positive adjusted values of an additive adjustment.
  const int last = s.ssper + s.ssntot - 1;
  d.sanpos = false;
  d.saabmn = 0.0;
  if (mode == 1) {
    double sum = 0.0;
    int n = 0;
    for (int j = 1; j <= ns; ++j)
      for (int r = s.ssfrow; r <= last; ++r) {
        const double v = sa[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)];
        // Missing values must not enter the mean or the sign test. Zero does count as
        // non-positive, and with no values at all saabmn stays 0.
        if (fpeq(v, DNOTST)) continue;
        if (v <= 0.0) d.sanpos = true;
        sum += std::fabs(v);
        ++n;
      }
    if (n > 0) d.saabmn = sum / n;
  }
  // 5. S 1 and the range of the factors.
  bool lrange = typ == 2;
  if (!ldiff && typ == 0 && !d.sanpos) {
    const int t = 270 + i1;
    if (prt(t)) {
      sspage();
      std::string adj(sstrim(ttlwrd.peradj));
      std::string first = adj.empty() ? "" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(adj[0]))));
      const std::string rest = adj.empty() ? "" : adj.substr(1);
      const std::string sname(sstrim(pgtext.sername));
      if (mode == 0)
        wrtfmt(iounit.outunt, "(//,' S  1.  ',a,a,' means of Seasonal Factors for ',a,a,/,           8x,'(movements within a ',a,' should be small)')",
               first, rest, sname, suffix, noun);
      else
        wrtfmt(iounit.outunt, "(//,' S  1.  ',a,a,' means of Implied Adjustment Factors ',        'for ',a,a,/,8x,'(movements within a ',a,' should be ',           'small)')",
               first, rest, sname, suffix, noun);
    }
    // Called even when S 1 is not printed, because step 8 needs the lrange it sets.
    ssrng(mode == 1 ? af : sf, cmpsta, lrange, ns, mode, udg);
    if (runctl.errflg) return;
    // ssrng may have forced the S 7 lists on. Without lyy the year-to-year list has no data, so
    // its flag is withdrawn before step 10 scans the flags.
    if (prt(286 + i1) && !lyy) tblflg.prttab[static_cast<std::size_t>(286 + i1)] = false;
  }
  // 6. The changes of the adjusted series.
  Ssmat chg, yyc;
  sschng(sa, chg, ns, s.ssper, s.ssntot, 1, ldiff);
  // yyc is filled only with lyy. The same flag switches kind 5 on, so the matrix is not read
  // otherwise.
  if (lyy) sschng(sa, yyc, ns, s.ssper, s.ssntot, ny, ldiff);
  // 7. The kinds analysed.
  std::array<bool, 6> on{};
  const bool kind3 = (typ == 0 && (frcopt.frcrnd || frcopt.frctyp > 0 || s.sstd == 1)) || s.sshol == 1;
  if (ldiff) {
    on[1] = typ == 0;
    on[2] = !ind && s.sstd == 1;
    on[3] = kind3;
  } else if (mode == 0) {
    on[1] = typ == 0;
    if (!ind) {
      on[2] = s.sstd == 1;
      on[3] = kind3;
    }
  } else {
    // Outside mode 0, and without ldiff, the factors are not compared, only the adjusted series
    // and its changes.
    on[3] = true;
  }
  on[4] = true;
  on[5] = lyy;
  const std::array<const Ssmat*, 6> mat = {nullptr, &sf, &td, &sa, &chg, &yyc};
  auto ctype = [&](int k) { return k == 4 ? (ny == 4 ? 2 : 1) : k == 5 ? 3 : 0; };
  Sskmat md;
  // ssstat covers only part of the rows, so the rest must already read as not compared.
  for (auto& row : md) row.fill(DNOTST);
  const int first0 = ny + s.ssper - 1;
  for (int k = 1; k <= 5; ++k) {
    if (!on[static_cast<std::size_t>(k)]) continue;
    // Changes need an earlier value inside the span, so their comparison starts later. For a
    // monthly series with ssper 1, first is 12 for levels, 13 for kind 4 and 24 for kind 5.
    const int first = first0 + (k == 4 ? 1 : k == 5 ? ny : 0);
    ssstat(*mat[static_cast<std::size_t>(k)], k, ctype(k), first, md, ns, ldiff);
  }
  // 8. S 2.
  if (!ldiff && lrange) {
    if (prt(272 + i1))
      wrtfmt(iounit.outunt, "(//,' S  2.  Percentage of ',a,'s flagged as unstable',a,/)", noun, suffix);
    if (savpct) wrtfmt(iounit.udgunt, "('s2.pct: ',a)", "yes");
    pctrit(i1, mode, ny, names, noun, suffix, prt(272 + i1), udg && sav(272 + i1), prt(274 + i1),
           udg && sav(274 + i1));
  } else {
    if (!ldiff && logsw[LSWSSP])
      wrtfmt(iounit.logunt, "(/,5X,'Range of seasonal factors is too low for ',                   'summary sliding spans measures to be reliable.',               /,5x,'Summary sliding spans statistics not computed.')");
    if (savpct) wrtfmt(iounit.udgunt, "('s2.pct: ',a)", "no");
  }
  // 9. S 3.
  for (int k = 1; k <= 5; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (d.ssnun[kk] == NOTSET) continue;
    // Kinds 1 to 4 share one table's requests, and the year-to-year changes have their own.
    const int t = (k < 5 ? 276 : 278) + i1;
    if (prt(t)) sspage();
    btrit(nbyr, k, cmpsta, label(k), names[kk], lrange, ldiff, prt(t), udg && sav(t));
    if (runctl.errflg) return;
    sshist(md, k, cmpsta, label(k), 2 * k - 1 + i1, names[kk], lrange, prt(t), udg && sav(t),
           prt(sstbl(k, ind)), pgctl.wide, ldiff);
    if (runctl.errflg) return;
  }
  // 10. S 7 and the save files.
  bool any = ldiff || lgraf;
  // The scan takes in direct and indirect tables alike, so it only allows an early exit. The tests
  // in the loop below still decide for each kind.
  for (int t = 280; t <= 288; ++t) any = any || prt(t) || sav(t);
  if (!any) return;
  std::array<int, 2 * PSPAN + 1> spyr{}, spper{};
  for (int j = 1; j <= ns; ++j) {
    // Starts fill 1 to ns and ends ns + 1 to 2 ns, each span one year after the one before.
    spyr[static_cast<std::size_t>(j)] = s.ssyr + j - 1;
    spper[static_cast<std::size_t>(j)] = s.ssper;
    spyr[static_cast<std::size_t>(ns + j)] = d.ssey + j - 1;
    spper[static_cast<std::size_t>(ns + j)] = d.ssep;
  }
  // Rounds up to whole pages: 132 rows give 179 / 48 = 3.
  const int npages = (s.ssntot + 47) / 48;
  for (int k = 1; k <= 5; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (d.ssnun[kk] == NOTSET) continue;
    const int t = sstbl(k, ind);
    const Ssmat& x = *mat[kk];
    if (prt(t)) {
      mlist(x, k, ctype(k), md, npages, cmpsta, label(k), names[kk], ns, spyr.data(), spper.data(), ldiff);
      if (runctl.errflg) return;
    }
    // Unlike the keys of S 2 and S 3, this save file does not depend on dglvl.
    if (sav(t)) {
      svspan(x, k, md, t, ns, false);
      if (runctl.errflg) return;
    }
    if (lgraf) {
      svspan(x, k, md, t, ns, true);
      if (runctl.errflg) return;
    }
  }
}

}  // namespace hv
