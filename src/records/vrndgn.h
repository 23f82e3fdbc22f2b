/*
** The signal-extraction module's diagnostics that the host's result files
** read: the moment tests of the component estimates (momtst) and the
** crosscovariance tests of pairs of them (fsdres), each statistic with the
** p-value and the two-character flag of the under- and over-estimation
** test.  The module's finite-sample diagnostics write the moments and the
** statistics z; its under- and over-estimation test writes the p-values
** and flags; the diagnostics-file writer reads them all.
**
** Indices: lags run from 0 (the variance) to PMOMLG; components, variants
** and pairs count from 1 with slot 0 unused.  Only the lags 0, 1 and the
** seasonal period are ever written.  A flag is "??" until a test sets it
** (not computed).
**
** Lifetime: series (the module's diagnostics reset clears them before the
** module runs; each run of the writers overwrites what they compute).
** zset says whether the statistics z were computed for the series: the
** under- and over-estimation test tests nothing while it is false, so a
** cleared 0 is never taken for a statistic.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int PMOMLG = 12;  // largest lag of the moment tests (the largest period)

// Components of the moment tests, as the store orders them.
inline constexpr int MTTRN = 1, MTSA = 2, MTSEA = 3, MTIRR = 4;
// Variants of the moment tests: the whole sample, the sample without one
// year at each end.  The weighted variant has arrays of its own.
inline constexpr int MTFULL = 1, MTNOEN = 2;
// Kinds of moment: the value the model implies, the sample moment.
inline constexpr int MTEXP = 1, MTSAM = 2;
// Pairs of the crosscovariance tests.
inline constexpr int CCSI = 1, CCTS = 2, CCTI = 3;  // seasonal/irregular, trend-cycle/seasonal, trend-cycle/irregular

// A two-character test flag ("OK", "+ ", "++", "- ", "--", "??").
struct Oueflg {
  std::array<char, 2> c{'?', '?'};
};

using Momlag = std::array<double, PMOMLG + 1>;  // by lag 0 .. PMOMLG
using Flglag = std::array<Oueflg, PMOMLG + 1>;

struct Momtst {
  // mom[variant][component][kind][lag], variant MTFULL or MTNOEN.
  std::array<std::array<std::array<Momlag, 3>, 5>, 3> mom{};
  std::array<std::array<Momlag, 5>, 3> z{};     // z[variant][component][lag]
  std::array<std::array<Momlag, 5>, 3> pval{};  // its p-value
  std::array<std::array<Flglag, 5>, 3> flag{};  // its flag
  // The weighted variant: wmom[component][kind][lag], wz, wpval, wflag
  // [component][lag].
  std::array<std::array<Momlag, 3>, 5> wmom{};
  std::array<Momlag, 5> wz{};
  std::array<Momlag, 5> wpval{};
  std::array<Flglag, 5> wflag{};
  bool zset = false;  // the statistics z were computed for this series
};

extern Momtst momtst;

// The crosscovariance tests, by pair CCSI, CCTS, CCTI (slot 0 unused), in
// units of the variance of the model's innovations.
struct Fsdres {
  std::array<double, 4> sample{};  // sample crosscovariance of the estimates
  std::array<double, 4> expect{};  // its value under the model
  std::array<double, 4> var{};     // the variance of the sample statistic
  std::array<double, 4> z{};       // the standardised statistic
  std::array<double, 4> pval{};    // p-value of the test
  std::array<Oueflg, 4> flag{};    // flag of the test
  bool zset = false;               // the statistics z were computed for this series
};

extern Fsdres fsdres;

}  // namespace hv
