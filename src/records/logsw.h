/*
** The savelog switches: one per savelog key of the specs, cleared for every
** specification file and set by the savelog arguments.  Numbered from 1 in
** the order of the keys, block by block.  Lifetime: file (set_defaults).
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int NLOGSW = 109;

// Keys that run control itself reads.
inline constexpr int LSWREV1 = 50;  // history: aveabsrevsa ... aveabsrevsfproj are 50 to 56
inline constexpr int LSWREV7 = 56;
inline constexpr int LSWSSP = 59;   // slidingspans: percent

inline std::array<bool, NLOGSW + 1> logsw{};

}  // namespace hv
