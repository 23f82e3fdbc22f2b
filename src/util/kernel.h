/*
** Which form of the numerical kernels a build runs.  A kernel with a fast
** form (blocked lanes, fused or paired passes) keeps its plain loop in the
** library under the same contract, named <kernel>_plain; the fast form
** must give the plain form's results bit for bit.  A build configured
** with HV_PLAIN_KERNELS sends every call to the plain forms, so that the
** whole program's output files can be compared between the two builds.
*/
#pragma once

namespace hv {

#ifdef HV_PLAIN_KERNELS
inline constexpr bool plain_kernels = true;
#else
inline constexpr bool plain_kernels = false;
#endif

}  // namespace hv
