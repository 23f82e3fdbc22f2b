/*
** The savelog switches: one per savelog key of the specs, cleared for every
** specification file and set by the savelog arguments.  Numbered from 1 in
** the order of the keys, block by block.  Lifetime: file (set_defaults).
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int NLOGSW = 109;

// Keys that run control itself reads (their numbers are checked against
// the key table of the savelog reader).
inline constexpr int LSWATR = 1;    // transform: autotransform
inline constexpr int LSWRTS = 15;   // estimate: roots
inline constexpr int LSWATS = 17;   // regression: aictest
inline constexpr int LSWCTS = 18;   // regression: chi2test
// check: the normality tests and the ACF summaries.
inline constexpr int LSWNRM = 20;   // normalitytest
inline constexpr int LSWSAC = 21;   // seasonalacf
inline constexpr int LSWLBQ = 22;   // ljungboxq
inline constexpr int LSWBPQ = 23;   // boxpierceq
inline constexpr int LSWSFT = 24;   // seasftest
inline constexpr int LSWTFT = 25;   // tdftest
// tessel: m1 .. m11 are 29 to 39, then q, q2, movingseasratio, icratio,
// fstableb1, fstabled8, movingseasf, idseasonal; composite: indm1 ..
// indm11 are 75 to 85, then indq, indq2, indmovingseasratio, indicratio,
// indfstabled8, indmovingseasf, indidseasonal.
inline constexpr int LSWM1 = 29;
inline constexpr int LSWQ = 40;
inline constexpr int LSWQ2 = 41;
inline constexpr int LSWMSR = 42;
inline constexpr int LSWICR = 43;
inline constexpr int LSWFB1 = 44;
inline constexpr int LSWFD8 = 45;
inline constexpr int LSWMSF = 46;
inline constexpr int LSWIDS = 47;
inline constexpr int LSWIM1 = 75;
inline constexpr int LSWIQ = 86;
inline constexpr int LSWIQ2 = 87;
inline constexpr int LSWIMSR = 88;
inline constexpr int LSWIICR = 89;
inline constexpr int LSWIFD8 = 90;
inline constexpr int LSWIMSF = 91;
inline constexpr int LSWIIDS = 92;
inline constexpr int LSWREV1 = 50;  // history: aveabsrevsa ... aveabsrevsfproj are 50 to 56
inline constexpr int LSWREV7 = 56;
inline constexpr int LSWSSP = 59;   // slidingspans: percent
// spectrum: the peak summaries, QS, the quarterly check and the NP test.
inline constexpr int LSWPK = 61;    // peaks
inline constexpr int LSWDPK = 62;   // dirpeaks
inline constexpr int LSWIPK = 63;   // indpeaks
inline constexpr int LSWTPK = 64;   // tukeypeaks
inline constexpr int LSWDTP = 65;   // dirtukeypeaks
inline constexpr int LSWITP = 66;   // indtukeypeaks
inline constexpr int LSWQS = 67;    // qs
inline constexpr int LSWDQS = 68;   // dirqs
inline constexpr int LSWIQS = 69;   // indqs
inline constexpr int LSWQCH = 70;   // qcheck
inline constexpr int LSWNP = 71;    // npsa
inline constexpr int LSWDNP = 72;   // dirnpsa
inline constexpr int LSWINP = 73;   // indnpsa
inline constexpr int LSWITT = 93;   // composite: indtest
// vorne: the module's diagnostics in the log.
inline constexpr int LSWVMD = 95;   // vornemodel
inline constexpr int LSWHMD = 96;   // halvomodel
inline constexpr int LSWTMD = 97;   // tarnomodel
inline constexpr int LSWVNR = 98;   // normalitytest
inline constexpr int LSWTSE = 99;   // totalsquarederror
inline constexpr int LSWCVR = 100;  // componentvariance
inline constexpr int LSWCEE = 101;  // concurrentesterror
inline constexpr int LSWPRS = 102;  // percentreductionse
inline constexpr int LSWAAD = 103;  // averageabsdiffannual
inline constexpr int LSWOUE = 104;  // overunderestimation
inline constexpr int LSWOUS = 105;  // overunderstatistics
inline constexpr int LSWSSG = 106;  // seasonalsignif
inline constexpr int LSWDWS = 107;  // durbinwatson
inline constexpr int LSWFRS = 108;  // friedman

extern std::array<bool, NLOGSW + 1> logsw;

}  // namespace hv
