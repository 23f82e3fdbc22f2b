/*
** The under- and over-estimation test: p-values and flags of the moment
** and crosscovariance statistics, and the report section that lists them,
** each entry tested just before its row is printed.
*/
#include "vorne/altundovrtst.h"

#include <array>
#include <cassert>
#include <string_view>

#include "platform/fmtio.h"
#include "util/numlib.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

inline constexpr double PMILD = 0.0227, PSTRONG = 0.0013;
// A constant, so that no start-up constructor writes it.
constexpr std::string_view BLANK10 = "          ";

// Exactly two characters are stored and no terminating zero, so two must point to at least two
// characters; one-sign marks therefore carry a trailing blank.
void setflg(Oueflg& f, const char* two) {
  f.c[0] = two[0];
  f.c[1] = two[1];
}

// The length is given because the flag has no terminator to stop at.
std::string flgtxt(const Oueflg& f) { return std::string(f.c.data(), 2); }

// The row labels, blank-padded to 22 characters.
std::string label(std::string_view name) {
  std::string s(name);
  // resize would also cut a longer name. The longest label used, "TREND-CYCLE (Weighted)", has 11
  // + 11 = 22 characters and just fits.
  s.resize(22, ' ');
  return s;
}

// Two empty lines and the four lines of a legend: the over-side text
// (marks ++ and +), the under-side text (marks -- and -).
void legend(int u, const char* over, const char* under) {
  static constexpr std::array<const char*, 4> marks{" ++ : ", " +  : ", " -- : ", " -  : "};
  static constexpr std::array<const char*, 4> evid{
      " Strong evidence (p<.0013).", " Mild evidence (.0013<p<.0227).",
      " Strong evidence (p<.0013).", " Mild evidence (.0013<p<.0227)."};
  wrtfmt(u, "(/)");
  for (int i = 0; i < 4; ++i) {
    // The index i runs over both tables in step: rows 0 and 1 take the over-side text, rows 2 and
    // 3 the under-side text.
    const std::string mark = std::string(marks[static_cast<std::size_t>(i)]) + (i < 2 ? over : under);
    wrtfmt(u, "(4x,a,a)", mark, evid[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

// The text is 3 + 6 + 1 = 10 characters wide, the width of BLANK10, so tested rows stay aligned
// whether or not a p-value is shown. The upper limit PMILD is left to the caller: p = 0.5 would
// still be marked mild here.
void pvlstr(double z, double p, Oueflg& flag, std::string& text) {
  text = fmtstr("( '(p=', f6.3, ')' )", p);
  if (p > PSTRONG)
    setflg(flag, z > 0.0 ? "+ " : "- ");
  else
    setflg(flag, z > 0.0 ? "++" : "--");
}

void pvlflg(double z, double& p, Oueflg& flag, std::string& text) {
  // p is a reference into the caller's store, so the value is kept even when the flag is OK. For
  // example, nrmcd2(z) = 0.98 gives p = 0.01, which is mild evidence.
  p = (1.0 - nrmcd2(z)) * 0.5;
  if (p > PMILD) {
    setflg(flag, "OK");
    // The callers reuse their text strings from row to row; without this the p-value of an earlier
    // row would be printed again.
    text = BLANK10;
  } else {
    pvlstr(z, p, flag, text);
  }
}

void altundovrtst(int period, int out, int ntrn, int nsea) {
  // period serves as a lag index into the moment arrays, hence the upper bound. With period 1 the
  // seasonal lag is lag 1 itself, and the same entry is tested twice with the same result.
  assert(period >= 1 && period <= PMOMLG);
  const int u = vrnstr.prtunt;
  // Without statistics for this series there is no row to print: one
  // line says so in place of the section's empty headings.
  const bool computed = momtst.zset && fsdres.zset;
  if (!computed && (out == 0 || out == 2))
    wrtfmt(u, "(////,2x,a)",
           std::string("OVER / UNDER ESTIMATION TESTS: not run; the finite-sample diagnostics could not be "
                       "computed for this series."));
  // prt governs printing only. The p-values and flags are set at every output level, and a store
  // that has its statistics is tested even when the other has none.
  const bool prt = (out == 0 || out == 2) && computed;
  const bool hast = ntrn > 1, hass = nsea > 1;
  Momtst& mt = momtst;
  const std::size_t sl = static_cast<std::size_t>(period);

  struct Comp {
    int c;
    bool here;
    const char* name;
  };
  const std::array<Comp, 4> comps{Comp{MTTRN, hast, "TREND-CYCLE"}, Comp{MTSEA, hass, "SEASONAL"},
                                  Comp{MTIRR, true, "IRREGULAR"}, Comp{MTSA, hass, "ADJUSTED"}};
  static constexpr std::array<const char*, 3> vname{" (Full)", " (Noend)", " (Weighted)"};

  // The entry of component c, variant v (1 Full, 2 Noend, 3 Weighted) at
  // lag h: its z, p-value and flag.
  auto z_of = [&](int v, int c, std::size_t h) -> double {
    // The weighted variant has arrays of its own without a variant index; v selects the first
    // dimension only for 1 and 2.
    const std::size_t cc = static_cast<std::size_t>(c);
    return v == 3 ? mt.wz[cc][h] : mt.z[static_cast<std::size_t>(v)][cc][h];
  };
  // Returned by reference, as the flag is below, so that pvlflg writes straight into momtst.
  auto p_of = [&](int v, int c, std::size_t h) -> double& {
    const std::size_t cc = static_cast<std::size_t>(c);
    return v == 3 ? mt.wpval[cc][h] : mt.pval[static_cast<std::size_t>(v)][cc][h];
  };
  auto f_of = [&](int v, int c, std::size_t h) -> Oueflg& {
    const std::size_t cc = static_cast<std::size_t>(c);
    return v == 3 ? mt.wflag[cc][h] : mt.flag[static_cast<std::size_t>(v)][cc][h];
  };

  std::array<std::string, 3> txt{std::string(BLANK10), std::string(BLANK10), std::string(BLANK10)};

  if (prt) {
    wrtfmt(u, "(////,2x,'SECOND ORDER MOMENTS OF THE (STATIONARY)',' COMPONENTS ','OVER / UNDER ESTIMATION TESTS',/,2x,81('-'))");
    wrtfmt(u, "(//,4x,'1. VARIANCE',/,4x,11('-'),/)");
  }
  // 1. Variances.
  for (const Comp& k : comps) {
    for (int v = 1; v <= 3; ++v) {
      // zset is checked here as well as in prt, because the loop also runs when nothing is
      // printed.
      if (!k.here || !mt.zset) {
        setflg(f_of(v, k.c, 0), "??");
        continue;
      }
      pvlflg(z_of(v, k.c, 0), p_of(v, k.c, 0), f_of(v, k.c, 0), txt[0]);
      if (prt)
        wrtfmt(u, "( 6x, a, 4x, ( 2x, a, 2x, a ) )",
               label(std::string(k.name) + vname[static_cast<std::size_t>(v - 1)]),
               flgtxt(f_of(v, k.c, 0)), txt[0]);
    }
  }
  if (prt) {
    legend(u, "Overestimation of component.", "Underestimation of component.");
    wrtfmt(u, "(//,4x,'2. AUTOCOVARIANCE',/,4x,17('-'),/)");
    wrtfmt(u, "(//,34x,'FIRST ORDER',8x,'SEASONAL ORDER')");
    wrtfmt(u, "(34x,'AUTOCOVARIANCE',5x,'AUTOCOVARIANCE',/)");
  }
  // 2. Autocovariances at lag 1 and the seasonal lag.
  for (const Comp& k : comps) {
    for (int v = 1; v <= 3; ++v) {
      if (!k.here || !mt.zset) {
        setflg(f_of(v, k.c, 1), "??");
        setflg(f_of(v, k.c, sl), "??");
        continue;
      }
      pvlflg(z_of(v, k.c, 1), p_of(v, k.c, 1), f_of(v, k.c, 1), txt[0]);
      pvlflg(z_of(v, k.c, sl), p_of(v, k.c, sl), f_of(v, k.c, sl), txt[1]);
      if (prt)
        wrtfmt(u, "( 6x, a, 4x, 2( 2x, a, 2x, a, 5x ) )",
               label(std::string(k.name) + vname[static_cast<std::size_t>(v - 1)]),
               flgtxt(f_of(v, k.c, 1)), txt[0], flgtxt(f_of(v, k.c, sl)), txt[1]);
    }
  }
  if (prt) {
    legend(u, "Too much positive covariance.", "Too much negative covariance.");
    wrtfmt(u, "(//,4x,'3. CROSSCOVARIANCE',/,4x,18('-'),/)");
    if (hass)
      wrtfmt(u, "(//,24x,'SEASONAL',11x,'IRREGULAR'/)");
    else
      wrtfmt(u, "(//,24x,'IRREGULAR'/)");
  }
  // 3. Crosscovariances.
  Fsdres& fr = fsdres;
  auto cross = [&](int pr, std::string& text) {
    const std::size_t pp = static_cast<std::size_t>(pr);
    pvlflg(fr.z[pp], fr.pval[pp], fr.flag[pp], text);
  };
  auto none = [&](int pr) { setflg(fr.flag[static_cast<std::size_t>(pr)], "??"); };
  if (hast && fr.zset) {
    // This pair is needed with or without a seasonal, so it is tested first, although its column
    // is printed last.
    cross(CCTI, txt[1]);
    if (hass) {
      cross(CCTS, txt[0]);
      if (prt)
        wrtfmt(u, "( 6x, a, 5x, 2( 2x, a, 2x, a, 5x ) )", std::string("TREND-CYCLE"),
               flgtxt(fr.flag[CCTS]), txt[0], flgtxt(fr.flag[CCTI]), txt[1]);
    } else {
      // Without a seasonal the heading has the IRREGULAR column alone, so the row passes one flag
      // and text, and the second group of the format stays unused.
      none(CCTS);
      if (prt)
        wrtfmt(u, "( 6x, a, 5x, 2( 2x, a, 2x, a, 5x ) )", std::string("TREND-CYCLE"),
               flgtxt(fr.flag[CCTI]), txt[1]);
    }
  } else {
    // Both pairs involve the trend-cycle, so neither can be tested without it, even when a
    // seasonal is present.
    none(CCTI);
    none(CCTS);
  }
  // This pair does not depend on the trend-cycle and is tested on its own. The 27 blanks in its
  // row pass over the SEASONAL column, since the table has no entry of a component with itself.
  if (hass && fr.zset) {
    cross(CCSI, txt[2]);
    if (prt)
      wrtfmt(u, "(6x, a, 27x, ( 2x, a, 2x, a ) )", std::string("SEASONAL"),
             flgtxt(fr.flag[CCSI]), txt[2]);
  } else {
    none(CCSI);
  }
  if (prt) legend(u, "Too much positive crosscovariance.", "Too much negative crosscovariance.");
}

}  // namespace hv
