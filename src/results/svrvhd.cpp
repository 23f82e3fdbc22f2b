/*
** svrvhd: the history settings keys (contract in svrvhd.h).  A failed
** history leaves its "failed" keys through abend instead.
*/
#include "results/svrvhd.h"

#include <algorithm>
#include <string>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/hstopt.h"

namespace hv {

namespace {

// The count line "(a,10i3)" and, with lags, the line of the lags.
template <std::size_t N>
void lag_keys(int u, const char* key, const char* keys, const std::array<int, N>& lags, int n,
              bool asked) {
  if (n > 0) {
    wrtfmt(u, "(a,10i3)", key, n);
    FmtItems<11> it;
    it.text(keys);
    for (int i = 1; i <= n && i <= 10; ++i) it.integer(lags[static_cast<std::size_t>(i)]);
    wrtitm(u, "(a,10i3)", it);
  } else if (asked) {
    wrtfmt(u, "(a,10i3)", key, 0);
  }
}

// The ordinal suffix of a period: st, nd, rd, th.
std::string suffix(int p) {
  static const char* s = "stndrdth";
  const int k = std::clamp(p, 1, 4);
  return std::string(s + 2 * (k - 1), 2);
}

}  // namespace

void svrvhd(const Date& enddate, int sp, int histsa) {
  const Hstopt& h = hstopt;
  const bool adj = h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc;
  if (!(adj || h.hstaic || h.hstfc)) return;
  const int u = iounit.udgunt;
  wrtfmt(u, "('history: ',a)", "yes");
  wrtfmt(u, "('historysa: ',a)", histsa > 0 ? "yes" : histsa == 0 ? "no" : "failed");
  if (h.hstfc && h.nfstep > 0) wrtfmt(u, "(a,10i3)", "nfctlag: ", h.nfstep);
  lag_keys(u, "nsalag: ", "nsalags: ", h.hsalag, h.nsalag, h.hstsa || h.hstsac);
  lag_keys(u, "ntrnlag: ", "ntrnlags: ", h.htrlag, h.ntrlag, h.hsttr || h.hsttrc);
  if (sp == 1) {
    wrtfmt(u, "(a,i4,' to ',i4)", "revspan: ", h.hstart.year, enddate.year);
  } else {
    const std::string word = sp == 12 || sp == 4
                                 ? ttlwrd.perwrd.substr(0, static_cast<std::size_t>(lentrm(ttlwrd.perwrd)))
                                 : std::string("period");
    wrtfmt(u, "(a,i2,a2,1x,a,',',i4,' to ',i2,a2,1x,a,',',i4)", "revspan: ", h.hstart.period,
           suffix(h.hstart.period), word, h.hstart.year, enddate.period, suffix(enddate.period), word,
           enddate.year);
  }
  if (adj) wrtfmt(u, "('historytarget: ',a)", h.htargt == 1 ? "concurrent" : "final");
}

}  // namespace hv
