/*
** The moving seasonality ratio, the filter choice from the global ratio
** and the summary filter code (see msr.h).
**
** Invariants: msrcal writes every entry 1 .. 3 sp of adjrea.msrtab on each
** call; sfmsr changes the filter codes only when the summary code asks for
** the choice by MSR, and then only the periods marked msr.
*/
#include "tessel/msr.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/mqrec.h"
#include "records/rgmodel.h"
#include "tessel/sfilt.h"

namespace hv {

namespace {

// Names of the filters the choice can make, by code 1 .. 3.
std::string_view sfname(int c) {
  constexpr std::string_view names = "3x33x53x9";
  assert(c >= 1 && c <= 3);
  return names.substr(static_cast<std::size_t>(c - 1) * 3, 3);
}

}  // namespace

int msrband(double x) {
  if (x <= 2.5) return SF3X3;
  if (x >= 6.5) return SF3X9;
  if (x >= 3.5 && x <= 5.5) return SF3X5;
  return 0;
}

double mavrat(double& fs, int N) {
  assert(N >= 2);
  if (N >= 6) {
    fs = N * 1.732051 / ((N - 6) * 1.732051 + 8.485281);
    return N * 12.247449 / ((N - 6) * 12.247449 + 73.239334);
  }
  constexpr std::array<double, 6> fi = {0.0, 0.0, 1.0, 1.02584, 1.01779, 1.01383};
  constexpr std::array<double, 6> fsv = {0.0, 0.0, 1.0, 3.0, 1.55291, 1.30095};
  fs = fsv[static_cast<std::size_t>(N)];
  return fi[static_cast<std::size_t>(N)];
}

/*
** msrcal: for each period, the values v(1..n) are padded with three copies
** of the mean of their first (last) three values at each end; the 7-term
** average of the padded values is the seasonal S, the irregular is v / S
** (v - S + 1 pseudo-additive, v - S additive).  The period's mean changes
** (times 100 in the ratio modes) are scaled by the mavrat factors; the
** global ratio is the ratio of the scaled totals over all periods.
*/
void msrcal(const double* si, int i1, int i2, int sp) {
  assert(sp >= 1 && sp <= PSP && i1 >= 1 && i2 <= PLEN);
  const bool add = adjopt.tslmod != 0;
  const bool psu = adjopt.psadd;
  auto& tab = adjrea.msrtab;
  adjrea.msrglb = MSRUND;
  double sumi = 0.0, sums = 0.0;
  std::array<double, PLEN + 7> pad;
  std::array<double, PLEN + 7> sea;
  for (int p = i1; p < i1 + sp; ++p) {
    int j = p % sp;
    if (j == 0) j = sp;
    tab[static_cast<std::size_t>(j)] = 0.0;
    tab[static_cast<std::size_t>(sp + j)] = 0.0;
    tab[static_cast<std::size_t>(2 * sp + j)] = MSRUND;
    int n = 0;
    for (int t = p; t <= i2; t += sp) pad[static_cast<std::size_t>(3 + ++n)] = si[t];
    // Fewer than three values give fewer than two changes, outside the
    // factor table: the period keeps its undefined ratio.
    if (n < 3) continue;
    const double front = (pad[4] + pad[5] + pad[6]) / 3.0;
    const double back = (pad[static_cast<std::size_t>(n + 1)] + pad[static_cast<std::size_t>(n + 2)] +
                         pad[static_cast<std::size_t>(n + 3)]) / 3.0;
    for (int k = 1; k <= 3; ++k) {
      pad[static_cast<std::size_t>(k)] = front;
      pad[static_cast<std::size_t>(n + 3 + k)] = back;
    }
    // S(k) is the 7-term average centred on v(k) = pad(k + 3).
    cmaxb(pad.data(), sea.data(), 1, n + 6, 1, 7);
    const int N = n - 1;
    double fs = 0.0;
    const double fi = mavrat(fs, N);
    double ci = 0.0, cs = 0.0;
    double iprev = 0.0, sprev = 0.0;
    for (int k = 1; k <= n; ++k) {
      const double v = pad[static_cast<std::size_t>(k + 3)];
      const double s = sea[static_cast<std::size_t>(k + 3)];
      const double irr = add ? v - s : psu ? v - s + 1.0 : v / s;
      if (k > 1) {
        if (add) {
          ci += std::fabs(irr - iprev);
          cs += std::fabs(s - sprev);
        } else {
          ci += std::fabs(irr - iprev) / iprev;
          cs += std::fabs(s - sprev) / sprev;
        }
      }
      iprev = irr;
      sprev = s;
    }
    const double ibar = add ? fi * ci : 100.0 * fi * ci;
    const double sbar = add ? fs * cs : 100.0 * fs * cs;
    sumi += ibar;
    sums += sbar;
    if (!fpeq(sbar, 0.0) && ibar <= 999.0 * sbar)
      tab[static_cast<std::size_t>(2 * sp + j)] = ibar / sbar;
    tab[static_cast<std::size_t>(j)] = ibar / N;
    tab[static_cast<std::size_t>(sp + j)] = sbar / N;
  }
  if (sumi <= 999.0 * sums && !fpeq(sums, 0.0)) adjrea.msrglb = sumi / sums;
}

/*
** sfmsr: see msr.h.
**   sf     out  D 10 over pb..pe
**   si     in   SI ratios over pb..pe
**   pb, pl, pe  first backcast, last observation, last forecast
** Writes adjopt.sfsum and the msr entries of adjopt.sfper when the choice
** is made, mqrec.fsb35, adjrea.msrtab and adjrea.msrglb, adjopt.sfcur
** (through sfilt).  Sets no abort flag.
*/
void sfmsr(double* sf, const double* si, int pb, int pl, int pe, bool lprt, bool ldiag) {
  const int sp = rgmdsc.sp;
  auto& per = adjopt.sfper;
  if (adjopt.sfsum == SFMSR) {
    if (adjopt.msrfix != SFMSR) {
      // A stability re-run keeps the filter the full run chose.
      adjopt.sfsum = adjopt.msrfix;
      for (int j = 1; j <= sp; ++j)
        if (per[static_cast<std::size_t>(j)] == SFMSR) per[static_cast<std::size_t>(j)] = adjopt.msrfix;
    } else {
      const int out = iounit.outunt;
      if (lprt) wrtfmt(out, "('1       Final Seasonal Filter Selection via GLOBAL MSR',/)");
      mqrec.fsb35 = 0;
      int pass = 1;
      int e = pl - pl % sp;
      int c = SF3X5;
      for (;;) {
        if (e - pb + 1 < 5 * sp) {
          adjopt.sfsum = SF3X5;
          if (lprt)
            wrtfmt(out, "('  ***  Not enough data to continue, 3x5 seasonal filter ',       'selected  ***')");
          c = SF3X5;
          // The fallback gives 3x5 factors in every period only where sfilt
          // does not turn to the stable filter for a short span (under
          // sfshort, a period of three values is stable too).
          const int span = pe - pb + 1;
          if (span >= 5 * sp || (adjopt.sfshort && span / sp >= 4)) mqrec.fsb35 = 1;
          break;
        }
        msrcal(si, pb, e, sp);
        if (ldiag) wrtfmt(iounit.udgunt, "('autosf.msr',i2.2,': ',f6.2)", pass, adjrea.msrglb);
        const double x = adjrea.msrglb;
        const int band = msrband(x);
        if (band != 0) {
          c = band;
          if (c == SF3X5) mqrec.fsb35 = 1;
          adjopt.sfsum = c;
          if (lprt)
            wrtfmt(out, "(' Pass No. ',i2,':  Global MSR = ',f6.2,', ',a3,                  ' seasonal filter selected.')",
                   pass, x, sfname(c));
          break;
        }
        if (lprt) wrtfmt(out, "(' Pass No. ',i2,':  Global MSR = ',f6.2)", pass, x);
        e -= sp;
        ++pass;
      }
      for (int j = 1; j <= sp; ++j)
        if (per[static_cast<std::size_t>(j)] == SFMSR) per[static_cast<std::size_t>(j)] = c;
      if (mqrec.fsb35 == 1)
        for (int j = 1; j <= sp; ++j)
          if (per[static_cast<std::size_t>(j)] != SFDEF && per[static_cast<std::size_t>(j)] != SF3X5)
            mqrec.fsb35 = 0;
      if (ldiag) wrtfmt(iounit.udgunt, "('sfmsr: ',a3)", sfname(adjopt.sfsum));
    }
  }
  msrcal(si, pb, pl, sp);
  sfilt(sf, si, pb, pe, sp);
}

int sfcode(int code1, const int* codes, int n) {
  int c = code1;
  if (c == SFSTBL || c == SFMSR) c = 0;
  else if (c == SF3X1) c = -1;
  if (n <= 1) return SFSTBL;
  bool f = true;
  for (int i = 2; i <= n; ++i) {
    const int d = codes[i];
    if (d == 0) {
      if (c <= 0) c = SF3X5;
      f = false;
    } else if (d >= 1 && d <= 4 && d > c) {
      c = d;
      f = false;
    } else if (d >= 5) {
      if (d != SFSTBL) f = false;
    } else {
      f = false;
    }
  }
  return f ? SFSTBL : c;
}

}  // namespace hv
