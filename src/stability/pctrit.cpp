/*
** pctrit: the percentages of unstable observations of S 2, with the
** recommended limits and the thresholds used, their diagnostics keys and
** the log lines (contract in ssap.h).  A kind without compared rows has
** the percentage 0.
*/
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "stability/ssap.h"

namespace hv {

// Turns the counts of unstable and compared rows into percentages and sends them to the printed
// output, the diagnostics file and the log, as each is switched on. The inner function one handles
// a single kind: kinds 1 to 4 pass through it under lprt and lsav, kind 5 under lprtyy and lsavyy.
// A count equal to NOTSET marks a kind to pass over. The recommended limits and the thresholds
// follow in print only, and need lprt.
void pctrit(int idx, int mode, int ny, const std::array<std::string, 6>& names,
            std::string_view noun, std::string_view suffix, bool lprt, bool lsav, bool lprtyy,
            bool lsavyy) {
  const Ssdiff& d = ssdiff;
  const bool llog = logsw[LSWSSP];
  // 1.
  if (!lprt && !lsav && !lprtyy && !lsavyy && !llog) return;
  const int o = iounit.outunt, u = iounit.udgunt, lg = iounit.logunt;
  static constexpr std::string_view LAB = "a aib bic cid die ei";
  auto label = [&](int k) {
    // Each kind has two entries of two characters. For k = 2 the offset is 4 with idx 0, giving
    // "b" once the blank is cut, and 6 with idx 1, giving "bi".
    std::string_view l = LAB.substr(static_cast<std::size_t>(2 * (2 * k - 1 + idx) - 2), 2);
    return idx == 0 ? l.substr(0, 1) : l;
  };
  // Set by the first log line, so the log heading appears once, and not at all when no kind is
  // reported.
  bool head = false;
  auto one = [&](int k, bool p, bool s) {
    const auto kk = static_cast<std::size_t>(k);
    const int nun = d.ssnun[kk], ncmp = sscom.ssncmp[kk];
    // The cast keeps the division out of integers: 3 out of 60 gives 5.0, where an integer
    // quotient would give 0.
    const double pct = ncmp > 0 ? static_cast<double>(nun) / ncmp * 100.0 : 0.0;
    if (p) wrtfmt(o, "(/,2x,a,t50,i3,' out of ',i3,' (',f5.1,' %)')", names[kk], nun, ncmp, pct);
    if (s) wrtfmt(u, "('s2.',a,'.per: ',i3,2x,i3,2x,f7.3)", label(k), nun, ncmp, pct);
    if (llog) {
      if (!head)
        wrtfmt(lg, "(/,'Sliding Spans: Percentage of ',a,'s flagged as unstable'       ,a)", noun, suffix);
      head = true;
      wrtfmt(lg, "(2x,a,' : ',t50,i3,' out of ',i3,' (',f5.1,' %)')", names[kk], nun, ncmp, pct);
    }
  };
  // 2, 3. Each analysed kind; the year-to-year changes only on their request.
  for (int k = 1; k <= 4; ++k)
    if (d.ssnun[static_cast<std::size_t>(k)] != NOTSET) one(k, lprt, lsav);
  // The log switch alone does not bring in kind 5.
  if (d.ssnun[5] != NOTSET && (lprtyy || lsavyy)) one(5, lprtyy, lsavyy);
  // 4. The recommended limits.
  if (!lprt) return;
  if (mode != 0)
    wrtfmt(o, "(///,10x,'Recommended limits for percentages:',/,                      10x,'-----------------------------------',//,5x,              a,t55,'15% is too high',/,t55,'25% is much too high',//,          5x,a,t55,'35% is too high',/,t55,'40% is much too high',//)",
           names[3], names[4]);
  else if (d.ssnun[1] != NOTSET)
    wrtfmt(o, "(///,10x,'Recommended limits for percentages:',/,                      10x,'-----------------------------------',//,5x,              a,t55,'15% is too high',/,t55,'25% is much too high',//,          5x,a,t55,'35% is too high',/,t55,'40% is much too high',//)",
           names[1], names[4]);
  else
    wrtfmt(o, "(///,10x,'Recommended limits for percentages:',/,                      10x,'-----------------------------------',//,                 5x,a,t55,'35% is too high',/,t55,'40% is much too high',//)",
           names[4]);
  if (lprtyy) wrtfmt(o, "(5x,a,t55,'10% is usually too high',//)", names[5]);
  // 5. The thresholds used.
  wrtfmt(o, "(/,5x,'Threshold values used for Maximum Percent ',                'Differences to flag ',a,/,5x,' as unstable',/)",
         ny == 12 ? "months" : "quarters");
  for (int k = 1; k <= 5; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (d.ssnun[kk] == NOTSET || (k == 5 && !lprtyy)) continue;
    // The first cut is the one shown, the lower bound of level 1 in the list's key.
    wrtfmt(o, "(5x,a,t55,'Threshold = ',f5.1,' %')", names[kk], sspopt.sscutt[kk][0]);
  }
}

}  // namespace hv
