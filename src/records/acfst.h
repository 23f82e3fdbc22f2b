/*
** The ACF result store: what the autocorrelation routine leaves for its
** callers about the series it analysed last.  The Hannan-Rissanen starting
** values read the lag-0 autocovariance; the ACF save files, the ACF
** diagnostics and the automatic modelling read the portmanteau statistics.
**
** Lifetime: file (set_defaults); each call of acf writes acfvar and lags
** 1 .. nlag of the arrays (a failed call sets qpval to -999.0 at every
** lag), acfzm writes acfvar alone; higher lags keep what an earlier call
** left; the model's diagnostic checks copy qstat into rsdq after the
** residuals' table.  Arrays are indexed from 1 (slot 0 unused) and hold PACFLG lags.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int PACFLG = 450;  // the most lags an ACF is computed for

struct Acfsto {
  double acfvar = 0.0;                    // c0: sum of squared deviations / n
  // Set by its writers (acf, acfzm and the diagnostic checks' copy into
  // rsdq): while it is false the record is as its reset left it, and the
  // reader's reset skips its 12 KB.  Beside acfvar, on the page a run
  // writes first.
  bool wrt = false;
  // Written ranges of qstat (raised by acf to its lags) and of rsdq: beyond
  // them the arrays are zero, so that the copy of one into the other
  // touches only the lags computed.
  int qsend = 0, rsdend = 0;
  std::array<double, PACFLG + 1> qstat{};  // Q cumulated over lags 1 .. k
  std::array<double, PACFLG + 1> qpval{};  // chi-square upper tail of qstat(k); 0 when qdf(k) = 0
  std::array<int, PACFLG + 1> qdf{};       // k less the estimated ARMA parameters, at least 0
  // qstat as the regARIMA residuals' table left it: the squared residuals'
  // table that follows it overwrites qstat, and the signal-extraction
  // module reads the residuals' Q.
  std::array<double, PACFLG + 1> rsdq{};
};

extern Acfsto acfsto;

}  // namespace hv
