/*
** btrit and sshist: the S 3 breakdowns of one kind by period and by year,
** the histogram of its maximum differences and the breakdown of its
** unstable observations by cut-off class, with their keys (contracts in
** ssap.h).
*/
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/hist.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "stability/ssap.h"

namespace hv {

namespace {
std::string trimmed(std::string_view s) { return std::string(sstrim(s)); }
std::string sernam() { return trimmed(pgtext.sername); }
}  // namespace

// Nothing is computed here: every figure comes ready made from ssdiff, row kk, so that record must
// be filled for kind k before the call. The print flag and the save flag work independently, and
// both outputs walk the same periods and years.
void btrit(int nbyr, int k, int cmpsta, std::string_view label, std::string_view name,
           bool lrange, bool ldiff, bool lprt, bool lsav) {
  // 1.
  if (!lprt && !lsav) return;
  const Sscom& s = sscom;
  const Ssdiff& d = ssdiff;
  const auto kk = static_cast<std::size_t>(k);
  const bool ind = cmpsta == 6;
  // Composite state 6 keeps the whole trimmed label in its keys; other states keep just the first
  // character.
  const std::string key = trimmed(ind ? label : label.substr(0, 1));
  // 2. The year index of the first compared observation.
  const int fy = s.ssfyr - s.ssyr;
  // The cap holds the year loops at PSSYR even when nbyr is larger. It is an index, not a calendar
  // year.
  const int last = std::min(nbyr, PSSYR);
  // Counts of unstable observations go only with percent differences under lrange. The same switch
  // picks the row layout, the arguments passed to it and the count in the keys, so these must
  // change together.
  const bool counts = !ldiff && lrange;
  // 3. The heading.
  const int o = iounit.outunt;
  if (lprt) {
    const std::string nm = sernam();
    const bool w = pgctl.wide;
    if (ldiff) {
      if (w)
        wrtfmt(o, "(' S  3.',a2,'  Breakdown of Average Maximum Absolute ',           'Differences across spans for ',a,/,10x,'of ',a,'.',/)", label, name, nm);
      else
        wrtfmt(o, "(' S  3.',a2,'  Breakdown of the Average Maximum ',                'Absolute Differences across spans for ',/,10x,a,' of ',          a,'.',/)", label, name, nm);
    } else if (lrange) {
      if (w)
        wrtfmt(o, "(/,' S  3.',a2,'  Breakdowns of unstable ',a,                        ' and Average Maximum Percent Differences',                     /,10x,'across spans for ',a,' of ',a,'.',/)", label, name, name, nm);
      else
        wrtfmt(o, "(/,' S  3.',a2,'  Breakdowns of unstable ',a,/,10x,                  'and Average Maximum Percent Differences across ',                'spans for ',/,10x,a,' of ',a,'.',/)", label, name, name, nm);
    } else {
      if (w)
        wrtfmt(o, "(' S  3.',a2,'  Breakdown of Average Maximum Percent ',            'Differences across spans for ',a,/,10x,'of ',a,'.',/)", label, name, nm);
      else
        wrtfmt(o, "(' S  3.',a2,'  Breakdown of the Average Maximum ',                'Percent Differences across spans for ',/,10x,a,' of ',           a,'.',/)", label, name, nm);
    }
    if (ind) wrtfmt(o, "(10x,'Indirect seasonal adjustment',/)");
    // 4, 5. The rows; a largest average of 1000 or more widens its field.
    auto tmpl = [&](bool years, double mx) {
      // A9 and I4,5X both fill nine columns, which lines up the separators of the period and year
      // tables.
      std::string lead = years ? "(10X,I4,5X,A3," : "(10X,A9,A3,";
      if (mx < 1000.0) return lead + (counts ? "I3,5X,A8,F5.1,a)" : "F6.2)");
      // The floor of log10 is one less than the number of integer digits. For mx = 1234.5 it is 3,
      // giving F6.1 with counts (1234.5) and F7.2 without (1234.50).
      const int wd = static_cast<int>(std::floor(std::log10(mx))) + (counts ? 3 : 4);
      lead.append(counts ? "I3,5X,A8,F" : "F");
      lead.append(std::to_string(wd));
      lead.append(counts ? ".1,a)" : ".2)");
      return lead;
    };
    // Periods and years have their own largest average, so one table can widen while the other
    // keeps its normal field.
    const std::string tp = tmpl(false, d.mxavp[kk]), ty = tmpl(true, d.mxavy[kk]);
    for (int p = 1; p <= s.ssny; ++p) {
      const auto pp = static_cast<std::size_t>(p);
      if (counts)
        wrtfmt(o, tp, sspnam(p, s.ssny), " : ", d.nunp[kk][pp], "(AMPD = ", d.avgper[kk][pp], ")");
      else
        wrtfmt(o, tp, sspnam(p, s.ssny), " : ", d.avgper[kk][pp]);
    }
    wrtfmt(o, "(/)");
    // Index i stands for year ssyr + i. With ssyr 1990 and ssfyr 1992, fy is 2 and the first row
    // shows 1992.
    for (int i = fy; i <= last; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      if (counts)
        wrtfmt(o, ty, s.ssyr + i, " : ", d.nuny[kk][ii], "(AMPD = ", d.avgyr[kk][ii], ")");
      else
        wrtfmt(o, ty, s.ssyr + i, " : ", d.avgyr[kk][ii]);
    }
  }
  // 6. The keys, printed or not.
  if (lsav) {
    const int u = iounit.udgunt;
    for (int p = 1; p <= s.ssny; ++p) {
      const auto pp = static_cast<std::size_t>(p);
      // Without counts a zero is written in their place, so the key line has the same fields in
      // either case.
      wrtfmt(u, "('s3.',a,'.brk.p',i2.2,': ',A3,1x,I3,2X,E17.10)", key, p, sspabb(p, s.ssny),
             counts ? d.nunp[kk][pp] : 0, d.avgper[kk][pp]);
    }
    for (int i = fy; i <= last; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      // The key number is the year index i, not a count from 1: where fy is 2 the first key ends
      // in y02.
      wrtfmt(u, "('s3.',a,'.brk.y',i2.2,': ',I4,1x,I3,2X,E17.10)", key, i, s.ssyr + i,
             counts ? d.nuny[kk][ii] : 0, d.avgyr[kk][ii]);
    }
  }
}

void sshist(const Sskmat& md, int k, int cmpsta, std::string_view label, int labidx,
            std::string_view name, bool lrange, bool lprt, bool lsav, bool lprt7, bool lwide,
            bool ldiff) {
  const Sscom& s = sscom;
  const Ssdiff& d = ssdiff;
  const auto kk = static_cast<std::size_t>(k);
  const std::string key = trimmed(cmpsta == 6 ? label : label.substr(0, 1));
  // 1. The compared differences; the first collected one dates the vector.
  std::vector<double> v;
  v.reserve(PSSROW);
  // Each skipped row ahead of the first kept one moves start on by one. From ssfrow 13, with rows
  // 13 and 14 skipped, start ends at 15. Later skips leave it alone and merely drop out of v.
  int start = s.ssfrow;
  for (int r = s.ssfrow; r < d.sslim; ++r) {
    const double x = md[kk][static_cast<std::size_t>(r)];
    int p = r % s.ssny;
    // The remainder is 0 for the last period of a year: row 24 with ssny 12 gives 0, which becomes
    // period 12.
    if (p == 0) p = s.ssny;
    // DNOTST marks a row without a difference. For k 2 an exact zero in period 2 is left out as
    // well, while zeros elsewhere are kept and counted in the histogram.
    const bool skip = fpeq(x, DNOTST) || (k == 2 && p == 2 && x == 0.0);
    if (skip) {
      if (v.empty()) ++start;
      continue;
    }
    v.push_back(x);
  }
  // 2, 3. The histogram and its hinge key.
  const bool absolute = adjopt.tslmod == 1 && ldiff;
  const std::string_view title =
      absolute ? "Maximum Absolute Differences across spans" : "Maximum Percent Differences across spans";
  if (!v.empty()) {
    // histx gets its data from slot 1 on, hence the filler in front and the size less one as
    // count: 40 differences make 41 slots and a count of 40. With nothing collected the call is
    // skipped, but the class breakdown below can still follow.
    v.insert(v.begin(), 0.0);  // slot 0 unused
    histx(v.data(), static_cast<int>(v.size()) - 1, adjopt.tslmod, s.ssny, s.ssyr, start, labidx,
          absolute, lprt, lsav, title);
  }
  // 4.
  if (runctl.errflg || ldiff) return;
  // 5. The classes of the unstable observations.
  const auto cut = [&](int lev) { return sspopt.sscutt[kk][static_cast<std::size_t>(lev - 1)]; };
  if (lprt && lrange) {
    const int o = iounit.outunt;
    const std::string noun = ssnoun();
    if (lwide)
      wrtfmt(o, "(/,'  Breakdown of the maximum percentage differences ',             'of the ',a,/,'  for flagged ',a,'s.',/)", name, noun);
    else
      wrtfmt(o, "(/,'  Breakdown of the maximum percentage differences ',             'of the',/,2x,a,' for flagged ',a,'s.',/)", name, noun);
    // Classes 1 to 3 run from their own cut-off up to, but not including, the next one; class 4
    // has no upper limit. The counts are read from ssncls, not taken from the vector above.
    for (int c = 1; c <= 4; ++c) {
      // The mark stays seven characters wide, blank or filled, so the text after it does not
      // shift. For class 2 it holds two blanks, the digit 2, the character of kind k, a blank, a
      // colon and a blank.
      std::string mark(7, ' ');
      if (lprt7) {
        mark[2] = static_cast<char>('0' + c);
        mark[3] = ssfch(k);
        mark[5] = ':';
      }
      const int n = d.ssncls[kk][static_cast<std::size_t>(c)];
      if (c < 4)
        wrtfmt(o, "('  ',a,' Greater than or equal to ',f4.1,'% but less ',           'than ',f4.1,'% :',1x,i3)", mark, cut(c), cut(c + 1), n);
      else
        wrtfmt(o, "('  ',a,' Greater than or equal to ',f4.1,'%',t62,':',1x,          i3,/)", mark, cut(4), n);
    }
  }
  // 6. The keys of the classes.
  if (lsav) {
    const int u = iounit.udgunt;
    // These keys depend on lsav alone, so they are written even when lrange is off and the printed
    // table is left out.
    for (int c = 1; c <= 3; ++c)
      wrtfmt(u, "('s3.',a,'.thist',i1,':',2x,f4.1,2x,f4.1,2x,i3)", key, c, cut(c), cut(c + 1),
             d.ssncls[kk][static_cast<std::size_t>(c)]);
    // The 8x covers the missing upper cut-off (2x, f4.1, 2x), which keeps the count in the same
    // columns as in the first three keys.
    wrtfmt(u, "('s3.',a,'.thist4:',2x,f4.1,8x,i3)", key, cut(4), d.ssncls[kk][4]);
  }
}

}  // namespace hv
