/*
** The cosine and sine tables of the decomposition's two fixed frequency
** grids: the routines that fill a table (the one definition of each
** entry, shared by the program that makes the built tables,
** tools/mkspctab.cpp, and by the run-time evaluation beyond them), and
** the tables that program made when this program was built.
**
** Both grids are fixed by the program, never by an option or a series:
**   - the response grid of fltfrq (whose first PVFRQ points are also
**     those of cncgph's responses), frq(i) = i pi / PVFRQ, i = 0..PVFRQ
**     (frq(PVFRQ) = pi exactly), on which a response needs cos(j frq(i))
**     and sin(j frq(i)) for j = 0..d, d the largest degree of the
**     polynomials it evaluates;
**   - the 300-point grid of the model spectra, lam(i) = i PVGSTP,
**     i = 1..PVGRD, on which acgevi sums cosine series over the angles
**     ang(1) = lam(i), ang(l + 1) = ang(l) + lam(i) (a running sum, as
**     acgevl forms it).
** A run reads the built tables up to their last multiple or term and
** evaluates the rest directly by the same expression, so that a run
** computes none of the usual cosines and writes no page for them.
**
** Invariants of the built tables (checked entry for entry, bit for bit
** against the expressions above, by tests/vorne/test_vrntab.cpp):
**   - every value is the double the fill routine gives when run, made by
**     the same routine with the same compiler, flags and C library, and
**     written as an exact hexadecimal constant;
**   - vrnfrt holds, multiple by multiple, j = 0..PVFTB, the block of the
**     PVFRQ + 1 cosines cos(j frq(i)) followed by the PVFRQ + 1 sines, so
**     that a run whose degrees stay low touches only the first blocks;
**   - vrnevt holds, term by term, l = 1..PVEVB, the PVGRD cosines
**     cos(ang(l)) of the 300-point grid, cos(ang(l)) of point i at
**     vrnevt[(l - 1) PVGRD + i] (slot 0 unused).
*/
#pragma once

#include "vorne/wkest.h"

namespace hv {

inline constexpr int PVFTB = 15;  // last multiple j of the built response-grid table
inline constexpr int PVEVB = 30;  // last term l of the built 300-point grid table
inline constexpr int PVFTBK = 2 * (PVFRQ + 1);            // values of one multiple's block
inline constexpr int PVFTN = (PVFTB + 1) * PVFTBK;        // values of vrnfrt
inline constexpr int PVEVN = PVEVB * PVGRD + 1;           // values of vrnevt
inline constexpr double PVGSTP = 0.010471975511965968;    // pi / 300, the 300-point grid's step

// frqgrd: the response grid frq(0..PVFRQ) of fltfrq: frq(i) = i pi /
// PVFRQ evaluated in that order, frq(PVFRQ) = pi.  frq has room for
// PVFRQ + 1 values from slot 0.
void frqgrd(double* frq);

// frqfill: the block of multiple j on the grid frq(0..PVFRQ): cs(i) =
// cos(j * frq(i)) and sn(i) = sin(j * frq(i)), i = 0..PVFRQ, j >= 0.  cs
// and sn have room for PVFRQ + 1 values from slot 0.
void frqfill(const double* frq, int j, double* cs, double* sn);

// evlfill: the cosines of terms 1..nl of the 300-point grid: cs((l - 1)
// PVGRD + i) = cos(ang(l)) of point i (the running sum of the header),
// i = 1..PVGRD, l = 1..nl.  cs has room for nl PVGRD + 1 values (slot 0
// unused); nl >= 0.
void evlfill(int nl, double* cs);

// frqpnt: the cosines and sines of point i of the response grid frq (as
// frqgrd makes it), cs(j) = cos(j * frq(i)) and sn(j) = sin(j * frq(i)),
// j = 0..d: read from vrnfrt up to PVFTB, evaluated beyond.  0 <= i <=
// PVFRQ, d >= 0; cs and sn have room for d + 1 values from slot 0.
void frqpnt(const double* frq, int i, int d, double* cs, double* sn);

extern const double vrnfrt[PVFTN];  // the response grid's built blocks
extern const double vrnevt[PVEVN];  // the 300-point grid's built cosines

}  // namespace hv
