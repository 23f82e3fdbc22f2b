/*
** The factor arrays of the series that start neutral for the adjustment
** mode: filled by the per-series reset before each analysis and again by
** the automatic transformation choice when it switches the adjustment to
** multiplicative.
*/
#pragma once

namespace hv {

// facfil: v into the prior trading-day factors (serarr.a4), the regARIMA
// effect factors of the kinds trading day to transitory (not the user-
// defined ones) and of the AO, LS and TC effects kept in the adjusted
// series (serarr.aolft, lslft, tclft), the combined calendar factors
// (d18), the Easter factors of the moving-average method (h1) and, when
// the specification has an irregular-component regression (xrgopt.xregst
// not XRGNON, or its trading-day or holiday factors applied: xtdadj,
// xholadj), that regression's trading-day, holiday, combined and holiday
// regression factors (xtdf, xhlf, xcaf, xrghol; without it nothing reads
// them and they keep what they held); v is 1.0 (multiplicative) or 0.0
// (additive).  Reads extpos, sermap and xrgopt: the arrays are filled
// from position 1 to a year past the later of the last forecast and a
// year after the last observation; beyond that they are never read and
// keep what they held.  No failure.
void facfil(double v);

// facend: the last position of the factor arrays that a run of the series
// reads, the end of facfil's fill: a year past the later of the last
// forecast and a year after the last observation, at most PLEN.  Reads
// extpos and sermap.  No failure.
int facend();

}  // namespace hv
