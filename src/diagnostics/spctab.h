/*
** The cosine and sine tables of the spectral estimates: the routines that
** fill a table (the one definition of each entry, shared by the run-time
** tables of spcarm and spcsmo and by the program that makes the built
** tables, tools/mkspctab.cpp), and the tables that program made when this
** program was built.
**
** A run reads a built table where one holds its grid or window length
** (the grids and lengths no option and no series can change), so that
** a single run computes none of those cosines and writes no page for
** them: the built tables are constant data of the executable.  Any other
** grid or length is filled at run time by the same routines.
**
** Invariants of the built tables (checked, entry for entry, bit for bit
** against the expressions below, by tests/diagnostics/test_spctab.cpp):
**   - every value is the double the fill routine gives when run, made by
**     the same routine with the same compiler, flags and C library, and
**     written as an exact hexadecimal constant;
**   - all values are in the one array spcbdt, found by offsets, so that
**     the tables need no relocation and are read-only data;
**   - an AR table holds the orders 1 .. PARTBP of its grid, enough for
**     every order a spectrum of a monthly or quarterly series asks for.
*/
#pragma once

namespace hv {

inline constexpr int PARTBP = 30;  // orders of a built AR table (the largest maxar)

// arfill: the cosines and sines of the AR spectrum on freq(1 .. nfreq):
// cs((j - 1) nfreq + i) = cos(2 pi j f(i)) and sn((j - 1) nfreq + i) =
// sin(2 pi j f(i)), j = 1 .. p, with 2 pi SPC2PI and the argument
// SPC2PI * j * f(i) evaluated in that order (as ar_density does): by
// order, the frequencies of one order side by side.  cs and sn have room
// for nfreq p values from slot 1; they may be one array, sn starting at
// cs + nfreq p.
void arfill(const double* freq, int nfreq, int p, double* cs, double* sn);

// smofill: the cosines of the smoothed spectrum of window length m:
// cs((j - 2) m + k) = cos(SPC2PI * k * (j - 1) / m), evaluated in that
// order, for j = 2 .. m / 2 + 2 and k = 1 .. m.  cs has room for
// (m / 2 + 1) m values from slot 1; m >= 1.
void smofill(int m, double* cs);

// A built AR table: its grid at spcbdt[frq + i], i = 1 .. nfreq, the
// value of (i, j) of arfill's cs at spcbdt[cs + (j - 1) nfreq + i] and of
// its sn at spcbdt[cs + nfreq p + (j - 1) nfreq + i], j = 1 .. p.
struct Artbl {
  int nfreq;
  int p;
  int frq;
  int cs;
};

// A built table of the Tukey spectrum of window length m: smofill's
// cosine (j, k) at spcbdt[cs + (j - 2) m + k] and the Tukey lag window
// (lagwgt of type 2) w(k) at spcbdt[w + k], k = 0 .. m.
struct Smotbl {
  int m;
  int cs;
  int w;
};

extern const double spcbdt[];  // every value of the built tables
extern const Artbl artbls[];   // the AR tables, nartbl of them
extern const int nartbl;
extern const Smotbl smotbls[];  // the window lengths, nsmotb of them
extern const int nsmotb;

}  // namespace hv
