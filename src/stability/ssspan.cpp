/*
** ssspan and sslen: the layout of the sliding spans (their number, length
** and place), the data check, the first comparison date and the effects
** compared (contracts in sspans.h).
**
** Every span has the same length; span j starts j - 1 years after span
** 1; the last span ends at the last observation of the series span.
*/
#include <array>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/armops.h"
#include "regarima/snaps.h"
#include "stability/sspans.h"

namespace hv {

namespace {

// A message of ssspan: its lines to the screen (not under -q) and the
// error file, a blank line before the first.
void note(std::initializer_list<std::string> lines) {
  bool first = true;
  for (const std::string& l : lines) {
    writln(l, wrnunt(), iounit.errunt, first);
    first = false;
  }
}

// The default span length in years by the summary filter code.
int deflen(int sfcode) {
  switch (sfcode) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 11;
    case 4: return 17;
    default: return 6;  // 3x1, or no 3xL filter recorded
  }
}

}  // namespace

int sslenc(double c, int sp) {
  static constexpr std::array<double, 16> thr{0.0,  0.16, 0.325, 0.49, 0.535, 0.62, 0.64, 0.695,
                                              0.71, 0.75, 0.76,  0.795, 0.805, 0.84, 0.85, 0.91};
  for (int i = 1; i <= 15; ++i)
    if (c < thr[static_cast<std::size_t>(i)]) return (i + 3) * sp;
  return 19 * sp;
}

int sslen(int sp) { return sslenc(smacof(), sp); }

void ssspan(int& sspst, const Date& mspbeg, int first, int last, int sfcode, bool lmodel,
            bool lvorne, bool lnspan, bool llength, bool& lfixotl) {
  Sscom& s = sscom;
  Sspopt& o = sspopt;
  const int sp = rgmdsc.sp;
  const int nobs = rgmdsc.nspobs;

  // 1. The effects compared: the input checks' choice, then the effects
  // the spans estimate.
  const bool mtd = lmodel && rgefkd.kind[EKTD] == 1;
  const bool mhol = lmodel && rgefkd.kind[EKHOL] == 1;
  const bool xreg = xrgopt.xregst > XRGNON;
  s.sstd = o.sstdcm ? 1 : 0;
  s.sshol = o.sshlcm ? 1 : 0;
  if (s.sstd == 1 || (xreg && xrgopt.xhastd) || mtd) s.sstd = 1;
  if (s.sshol == 1 || (xreg && xrgopt.xhashl) || mhol) s.sshol = 1;
  if (mtd && o.ssfxmd == 1) s.sstd = -1;
  if (s.sshol == 1) {
    if (mhol && o.ssfxmd == 1)
      s.sshol = -1;
    else if (!rgefkd.hlrmv)
      s.sshol = 0;
  }

  // 2. Percent comparisons of the adjusted series only for an additive
  // adjustment.
  if (adjopt.tslmod != 1) {
    o.ssadsa = 0;
    if (cmpst.cmpsta > CMPIND) o.ssadsw = false;
  }

  // 3. Nothing is adjusted with type summary.
  if (adjopt.adjtyp == 1) {
    note({"WARNING: No seasonal adjustment has been done because type=summary",
          "         occurs in the tessel spec.  Therefore no sliding spans analysis",
          "         has been done."});
    if (cmpst.cmpsta == CMPSPN) {
      writln("         The unadjusted series from this spec file has been incorporated", wrnunt(),
             iounit.errunt, false);
      writln("         into the composite seasonal adjustment for each of the sliding", wrnunt(),
             iounit.errunt, false);
      writln("         spans.", wrnunt(), iounit.errunt, false);
    } else if (cmpst.cmpsta < 0) {
      // The composite is abandoned: the analysis is off without a layout.
      sspst = SSPNON;
      o.ssnspn = o.sslnth = 0;
      return;
    } else {
      abend();
      return;
    }
  }

  // 4. Number and length of the spans.
  int ns = o.ssnspn, len = o.sslnth;
  auto fits = [&](int l) { return (nobs - l) / sp + 1; };
  auto off = [&] {
    sspst = SSPNON;
    o.ssnspn = o.sslnth = 0;
  };
  auto short1 = [&] {
    note({"NOTE: Not enough data to produce " + std::to_string(ns) + " sliding spans of length " +
          std::to_string(len) + "."});
    off();
  };
  // numspans not given: as many spans of len as fit, at most four.
  auto count = [&] {
    const int m = fits(len);
    if (m >= 2) {
      ns = m > PSPAN ? PSPAN : m;
      return true;
    }
    note({"NOTE: Not enough data to perform sliding spans analysis.",
          llength ? "      Must be able to form at least two spans of length " + std::to_string(len) + "."
                  : std::string("      Must be able to form at least two sliding spans.")});
    off();
    return false;
  };
  if (lnspan && llength) {
    if (nobs < (ns - 1) * sp + len) return short1();
  } else if (sfcode != 5 && !llength) {
    len = lvorne ? sslen(sp) : deflen(sfcode) * sp;
    if (lnspan) {
      if (fits(len) < ns) return short1();
    } else if (!count()) {
      return;
    }
  } else if (llength) {
    if (!count()) return;
  } else {
    // A stable filter: spans as long as the series allows.
    if (!lnspan) ns = PSPAN;
    len = nobs - (ns - 1) * sp;
    Date lastd;
    addate(mspbeg, sp, nobs - 1, lastd);
    const int cap = (lastd.period == sp ? 17 : 16) * sp;
    if (len > cap) len = cap;
    if (len < 3 * sp) {
      if (lnspan) {
        note({"NOTE: Not enough data to produce " + std::to_string(ns) +
              " spans with at least 3 years of data."});
        return off();
      }
      ns = (nobs - 3 * sp) / sp + 1;
      if (ns <= 1) {
        note({"NOTE: Not enough data to perform sliding spans analysis.",
              "      Must have at least 3 years of data in each span to perform",
              "      sliding spans analysis for stable seasonal filters."});
        return off();
      }
      len = nobs - (ns - 1) * sp;
    }
  }
  // The parser's bounds: 2 to 4 spans of at most 23 years.
  assert(ns >= 2 && ns <= PSPAN);
  assert(len >= 1 && len <= 23 * sp);

  // 5. Placement: the last span ends at the last observation.  With the
  // default length a span 1 that starts within its year moves back to the
  // first observation of that year or to the year's start.
  int ntot = len + (ns - 1) * sp;
  Date lastd, s1;
  addate(mspbeg, sp, nobs - 1, lastd);
  addate(lastd, sp, -(ntot - 1), s1);
  if (!llength && sfcode <= 3 && ntot < nobs) {
    const int y0 = mspbeg.year, p0 = mspbeg.period;
    int np = s1.period;
    if (p0 == 1 || (p0 < s1.period && y0 == s1.year))
      np = p0;
    else if (s1.period > 1 && y0 < s1.year)
      np = 1;
    const int moved = s1.period - np;
    s1.period = np;
    ntot += moved;
    len += moved;
    assert(len <= 23 * sp);
  }
  s.ssyr = s1.year;
  s.ssper = s1.period;
  s.ssntot = ntot;
  o.ssnspn = ns;
  o.sslnth = len;

  // 6. The first comparison date: one year after the start of span 1 at
  // the earliest.
  Date fd = o.ssbeg;
  const Date dflt{s.ssyr + 1, s.ssper};
  if (fd.year == NOTSET) {
    fd = dflt;
  } else {
    int d = 0;
    dtdiff(fd, s1, sp, d);
    if (d < sp) {
      note({"WARNING: Date of the first sliding spans comparison is set too early.",
            "         This date will be reset so that it is one year after the",
            "         starting date of the first span."});
      fd = dflt;
    }
  }
  o.ssbeg = fd;
  s.ssfyr = fd.year;
  s.ssfper = fd.period;
  s.ssfrow = (fd.year - s.ssyr) * sp + fd.period;

  // 7. Compared observations: from the first comparison date to one past
  // the last observation of the next-to-last span.
  {
    Date e;
    addate(s1, sp, ntot - sp, e);
    int v = 0;
    dtdiff(e, fd, sp, v);
    s.ssncmp = {0, v, v, v, v - 1, v - sp};
  }

  // 8. The positions before the first observation of span 1's run.
  {
    Date b;
    addate(s1, sp, -serspn.nbcst, b);
    serspn.xoff = b.period >= 2 ? serspn.nbcst + (b.period - 1) : serspn.nbcst;
  }

  // 9. Calendar effects are not compared in spans under five years.
  if (len < 5 * sp) {
    if (s.sstd == 1) s.sstd = -2;
    if (s.sshol == 1) s.sshol = -2;
  }

  // 10. The stores' row 1 is period 1 of the year of span 1.
  s.ssny = sp;
  s.ssoff = last - (len + s.ssper + (ns - 1) * sp - 2);
  assert(s.ssoff >= 1);
  assert(s.ssper + (ns - 1) * sp + len - 1 <= PSSROW);
  (void)first;

  // 11. fixreg: which effects are held, and the copy the span runs use.
  lfixotl = false;
  for (int i = 1; i <= o.ssnfxr; ++i)
    if (o.ssfxrg[static_cast<std::size_t>(i)] == 4) lfixotl = true;
  o.ssfxr2 = o.ssfxrg;
  o.ssnfx2 = o.ssnfxr;

  // 12. The regARIMA model across the spans.
  ssreg.mdl = Ssrlst{};
  ssreg.xrg = Ssrlst{};
  bool fix[5] = {false, false, false, false, false};
  for (int i = 1; i <= o.ssnfxr; ++i) {
    const int c = o.ssfxrg[static_cast<std::size_t>(i)];
    if (c >= 1 && c <= 4) fix[c] = true;
  }
  if (lmodel) {
    bool ok = true;
    sschgr(fix[1], fix[2], fix[4], fix[3], ok);
    if (!ok && !runctl.errflg) abend();
    if (runctl.errflg) return;
  }
  // 13. The irregular-component regression across the spans.
  if (xrgopt.xregst > XRGNON && rgmbak.nb > 0) {
    ssirgfx(mspbeg, s1, fix[1], fix[2], fix[4], fix[3]);
    if (runctl.errflg) return;
  }
  // 14. The working model from the snapshot the spans start from.
  if (lmodel) rstmdl(true, false, false);
}

}  // namespace hv
