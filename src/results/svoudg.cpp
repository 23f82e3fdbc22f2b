/*
** svoudg: the over- and under-estimation test summary of the module's
** component estimates (see savoue.h).  The twelve estimate series are
** trend-cycle, SA series, seasonal and irregular, of the full series, the
** series without its end years and weighted, in that order.
*/
#include <array>
#include <cassert>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/vrndgn.h"
#include "results/savoue.h"

namespace hv {

namespace {

// One test result in a common form, so that the loops in svoudg need not know which record, momtst
// or fsdres, it came from.
struct Test {
  double z, p;
  Oueflg f;
};

// A flag is compared as exactly two characters, so a single plus has to be written "+ " with its
// blank.
std::string flg(const Oueflg& f) { return std::string(f.c.data(), 2); }
bool signif(const Oueflg& f) {
  const std::string s = flg(f);
  return s != "OK" && s != "??";
}
// Used only on flags that passed signif, so a false result there means a significant test in the
// other direction.
bool over(const Oueflg& f) {
  const std::string s = flg(f);
  return s == "+ " || s == "++";
}

// Series k (1 .. 12) at lag.
Test series(int k, int lag) {
  const auto l = static_cast<std::size_t>(lag);
  // k runs through the four components within each of three groups. For k = 7, c is 6 % 4 + 1 = 3,
  // the seasonal, and k lies in 5 .. 8, so the row is MTNOEN, the series without its end years.
  // For k = 9, c is 1 and the weighted arrays are read.
  const auto c = static_cast<std::size_t>((k - 1) % 4 + 1);
  if (k <= 8) {
    const auto v = static_cast<std::size_t>(k <= 4 ? MTFULL : MTNOEN);
    return {momtst.z[v][c][l], momtst.pval[v][c][l], momtst.flag[v][c][l]};
  }
  return {momtst.wz[c][l], momtst.wpval[c][l], momtst.wflag[c][l]};
}

// The crosscovariance test j (1 .. 3): seasonal/irregular,
// seasonal/trend-cycle, trend-cycle/irregular.
Test cross(int j) {
  // Turns j into the slot of the fsdres arrays. The order has to match crslab and crskey, which
  // use the same j; slot 0 is a filler.
  static constexpr std::array<int, 4> pair{0, CCSI, CCTS, CCTI};
  const auto k = static_cast<std::size_t>(pair[static_cast<std::size_t>(j)]);
  return {fsdres.z[k], fsdres.pval[k], fsdres.flag[k]};
}

// Indexed by the k of series(), as is suffix below. A change of order in one of the three
// mislabels the results without any error.
constexpr std::array<const char*, 13> label{
    "",
    "Trend-Cycle (Full Series)", "Adjustment (Full Series)", "Seasonal (Full Series)",
    "Irregular (Full Series)", "Trend-Cycle (Trimmed Series)", "Adjustment (Trimmed Series)",
    "Seasonal (Trimmed Series)", "Irregular (Trimmed Series)", "Trend-Cycle (Weighted)",
    "Adjustment (Weighted)", "Seasonal (Weighted)", "Irregular (Weighted)"};
constexpr std::array<const char*, 13> suffix{"",     "tcfull", "safull", "sffull", "irfull",
                                             "tctrim", "satrim", "sftrim", "irtrim", "tcwt",
                                             "sawt",   "sfwt",   "irwt"};
constexpr std::array<const char*, 4> crslab{"", "Seasonal/Irregular", "Seasonal/Trend-Cycle",
                                            "Trend-Cycle/Irregular"};
constexpr std::array<const char*, 4> crskey{"", "oustatccorsfir: ", "oustatccorsftc: ",
                                            "oustatccortcir: "};
// The family number f indexes family, cntkey and cnt alike. stem stops at 3 because the
// crosscovariance keys are complete in crskey.
constexpr std::array<const char*, 5> family{"", "Variance", "First Order Autocovariance",
                                            "Seasonal Order Autocovariance", "Crosscovariance"};
constexpr std::array<const char*, 5> cntkey{"", "nsigoustatvar: ", "nsigoustat1auto: ",
                                            "nsigoustatsauto: ", "nsigoustatcrosscov: "};
constexpr std::array<const char*, 4> stem{"", "oustatvar", "oustat1auto", "oustatsauto"};

}  // namespace

void svoudg(bool logreq, int udg, int sp) {
  // sp is used as a lag index into the momtst arrays.
  assert(sp >= 1 && sp <= PMOMLG);
  // No test ran for this series: no count would be a count of tests.
  if (!momtst.zset || !fsdres.zset) {
    if (logreq)
      wrtfmt(iounit.logunt, "(/,a)",
             vornopt.finite ? "   The over/under estimation tests could not be computed for this series."
                            : "   The over/under estimation tests were not run: they need finite=yes.");
    return;
  }
  // The lag each of the first three families is read at: 0 for the variance, 1, and sp. When sp is
  // 1 the second and third families read the same statistics and get equal counts.
  const std::array<int, 4> lag{0, 0, 1, sp};
  // All counts are made before anything is written, since the log picks its heading by them and
  // the diagnostics file starts with them. A count can reach 12 in families 1 to 3, and 3 in the
  // fourth.
  std::array<int, 5> cnt{};
  for (int f = 1; f <= 3; ++f)
    for (int k = 1; k <= 12; ++k)
      if (signif(series(k, lag[static_cast<std::size_t>(f)]).f)) ++cnt[static_cast<std::size_t>(f)];
  for (int j = 1; j <= 3; ++j)
    if (signif(cross(j).f)) ++cnt[4];

  if (logreq) {
    const int u = iounit.logunt;
    wrtfmt(u, "(' ')");
    for (int f = 1; f <= 4; ++f) {
      const auto fs = static_cast<std::size_t>(f);
      if (cnt[fs] > 0) {
        wrtfmt(u, "('   The over/under estimation tests of ',a,                       ' are significant',/,'   for these components:')",
               family[fs]);
        // The fourth family is not indexed by series and lag but by pair, so it has its own loop
        // and speaks of the sign of the crosscovariance, not of smoothing.
        if (f <= 3) {
          for (int k = 1; k <= 12; ++k) {
            const Test t = series(k, lag[fs]);
            if (!signif(t.f)) continue;
            if (over(t.f))
              wrtfmt(u, "('      ',a,t40,'(oversmoothing, p value = ',f7.4,')')",
                     label[static_cast<std::size_t>(k)], t.p);
            else
              wrtfmt(u, "('      ',a,t40,'(undersmoothing, p value = ',f7.4,')')",
                     label[static_cast<std::size_t>(k)], t.p);
          }
        } else {
          for (int j = 1; j <= 3; ++j) {
            const Test t = cross(j);
            if (!signif(t.f)) continue;
            if (over(t.f))
              wrtfmt(u, "('      ',a,t40,'(positive crosscovariance, p value = ',           f7.4,')')",
                     crslab[static_cast<std::size_t>(j)], t.p);
            else
              wrtfmt(u, "('      ',a,t40,'(negative crosscovariance, p value = ',           f7.4,')')",
                     crslab[static_cast<std::size_t>(j)], t.p);
          }
        }
      } else {
        wrtfmt(u, "('   None of the over/under estimation tests for ',a,              ' is significant')",
               family[fs]);
      }
      // Written after each family, whether or not it had significant tests.
      wrtfmt(u, "(' ')");
    }
  }

  if (udg >= 1) {
    const int u = iounit.udgunt;
    // The four counts are written even when they are 0.
    for (int f = 1; f <= 4; ++f)
      wrtfmt(u, "(a,i3)", cntkey[static_cast<std::size_t>(f)], cnt[static_cast<std::size_t>(f)]);
    for (int f = 1; f <= 3; ++f)
      for (int k = 1; k <= 12; ++k) {
        const Test t = series(k, lag[static_cast<std::size_t>(f)]);
        if (flg(t.f) == "??") continue;
        // The key is the family's stem and the series' suffix: f = 2 and k = 7 give
        // "oustat1autosftrim: ", followed by the statistic and the p-value.
        wrtfmt(u, "(a,2e21.14)",
               std::string(stem[static_cast<std::size_t>(f)]) + suffix[static_cast<std::size_t>(k)] + ": ",
               t.z, t.p);
      }
    // The same rule for the three pairs, whose keys already end in a colon and a blank.
    for (int j = 1; j <= 3; ++j) {
      const Test t = cross(j);
      if (flg(t.f) == "??") continue;
      wrtfmt(u, "(a,2e21.14)", crskey[static_cast<std::size_t>(j)], t.z, t.p);
    }
  }
}

}  // namespace hv
