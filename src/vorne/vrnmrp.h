/*
** The signal-extraction module's report of its model: the series as the
** ARIMA model sees it, its autocorrelations, the orders, the parameter
** estimates with their standard errors and roots, the spectral-peak note
** and the model that enters the decomposition; then the tests on the
** extended residuals.
**
** Every line goes to the module's print unit vrnstr.prtunt (or the unit
** given) through the format layer; whole series through prytbl, which
** prints from the current-series descriptor of module storage (vrnstr.nz,
** nyer, nper).  The routines change that descriptor only while they print
** a series of their own and restore it before they return.  Arrays are
** 1-based (slot 0 unused).
*/
#pragma once

#include <string>
#include <string_view>

#include "vorne/vrnpar.h"

namespace hv {

// What the model report prints, by role.  Pointers are the caller's
// arrays; a series or root array is read only where its switch asks for
// it.  Coefficients are stored as the parameter set holds them (1 - c1 B
// ...): they print with the sign changed.
struct Vpest {
  // Switches: rmode 0 the full report, 1 the short one (no series echo,
  // "MODEL", no estimates heading, no peak note), other values no model
  // heading; noprint: nothing printed (the differenced series still goes
  // to the host); init 2: fixed parameters (starred standard errors);
  // mfix: the mean was not estimated; approx: the MA part was
  // approximated (AR parameters only); changed 1: the module changed the
  // model.
  int rmode = 0, noprint = 0, init = 0, mfix = 0, approx = 0, changed = 0;
  // The model.
  int p = 0, d = 1, q = 1, bp = 0, bd = 1, bq = 1, mq = 12, lam = 1, imean = 0;
  // Series of the echo: the transformed series (nz values), the
  // differenced series w(1..nw) and the differenced centred series.
  const double* trns = nullptr;
  const double* w = nullptr;
  int nw = 0;
  const double* wc = nullptr;
  // Statistics: mean of w, variances of z and w, autocorrelations of the
  // stationary series acf(1..nlag) with standard errors (both padded to a
  // multiple of 12 entries), Ljung-Box Q and its degrees of freedom, the
  // partial autocorrelations and their one standard error.
  double wmean = 0.0, zvar = 0.0, wvar = 0.0;
  const double* acf = nullptr;
  const double* acfse = nullptr;
  double qlb = 0.0;
  int qdf = 0, nlag = 0;
  const double* pacf = nullptr;
  double pacfse = 0.0;
  // Estimates and standard errors.
  double mean = 0.0, semean = 0.0;
  Vcoef phi{}, th{}, bphi{}, bth{}, sephi{}, seth{}, sebphi{}, sebth{};
  // Roots of the MA and AR polynomials (polrts' outputs).
  const double *mare = nullptr, *maim = nullptr, *mamod = nullptr, *maarg = nullptr,
               *maper = nullptr;
  const double *arre = nullptr, *arim = nullptr, *armod = nullptr, *ararg = nullptr,
               *arper = nullptr;
  // Spectral-peak codes of the linearised series, codes[1..7].
  const std::string* codes = nullptr;
};

// prpest: the model part of the report (the series echo unless rmode 1;
// nothing more under noprint).
void prpest(const Vpest& m);

// prsrsd: the series echo: transformed series, differencing orders, the
// differenced series (also handed to the host under code 3001, printed or
// not), the mean correction, means and variances, autocorrelations.
void prsrsd(const Vpest& m);

// prmord: the model's orders and period; changed 1 also sets the summary
// field of a changed model (vssum.mdlchg 'Y') and says so.
void prmord(int unit, int rmode, int p, int d, int q, int bp, int bd, int bq, int mq, int changed);

// prmean: the mean and its standard error (stars when mfix >= 1).
void prmean(int unit, int mfix, double mean, double se);

// prtpar: the ARIMA parameter table; init 2 stars the standard errors.
void prtpar(int unit, int init, int p, int bp, int q, int bq, double mean, const Vcoef& phi,
            const Vcoef& th, const Vcoef& bphi, const Vcoef& bth, const Vcoef& sephi,
            const Vcoef& sebphi, const Vcoef& seth, const Vcoef& sebth);

// prarpm: the AR-only parameter table of an approximated model.
void prarpm(int unit, int init, int p, int bp, double mean, const Vcoef& phi, const Vcoef& bphi);

// prracf: acf(1..n) and se(1..n) in rows of 12 (the arrays hold whole rows,
// caller's promise), then the Ljung-Box line when q > 0.
void prracf(int unit, double q, int df, const double* acf, const double* se, int n);

// prpacf: the partial autocorrelations pacf(1..n) in rows of 12 (whole
// rows, caller's promise) with their one standard error se.
void prpacf(int unit, int n, const double* pacf, double se);

// prpkms: the note on the spectral peaks of codes[1..7] (a peak: "A"
// first or "T" second) of the series called name, period mq.
void prpkms(int unit, const std::string* codes, std::string_view name, int mq);

// prmsel: with show 1, the model that enters the decomposition: its
// orders, the mean, and the coefficients as stored (ma, ar from slot 2,
// the seasonal ones at index ism, isar).
void prmsel(int unit, int show, int p, int d, int q, int bp, int bd, int bq, const double* ma,
            const double* sma, int ism, const double* ar, const double* sar, int isar, int nomean,
            int byrega);

// What the tests on the extended residuals print, by role.
struct Vxrsd {
  int out = 0;     // the module's output level: lines only at 0
  int unit2 = 0;   // the statistics go to the host when it is the print unit
  const double* e = nullptr;  // extended residuals e(1..n)
  int n = 0;
  int bwsw = 0;                // print the backward residuals bw(1..n)
  const double* bw = nullptr;
  double sigma = 1.0;          // residual standard deviation
  int syear = 0, sper = 1;     // start of the residual series
  int o1 = 0, o2 = 0, o3 = 0, o4 = 0;  // residual i is observation i + o1 - o2 + o3 + o4 mq
  int mq = 12;
  double mean = 0.0, sdmean = 0.0, tmean = 0.0;
  double norm = 0.0, skew = 0.0, seskew = 1.0, kurt = 3.0, sekurt = 1.0;
  double ssq = 0.0, dw = 0.0, var = 0.0, seasnp = 0.0;
  int npos = 0, nneg = 0;
  double trun = 0.0;
  // Autocorrelations of the residuals and of their squares (whole rows of
  // 12), their Ljung-Box values and degrees of freedom, the lags.
  const double *acfr = nullptr, *sear = nullptr, *acfs = nullptr, *seas = nullptr;
  double qr = 0.0, qs = 0.0;
  int dfr = 0, dfs = 0, nlag = 0;
  double ss2 = 0.0, ss1 = 0.0;  // seasonal non-linearity and its reference
  const std::string* codes = nullptr;  // residual peak codes[1..7]
  int acfskip = 0;
  // Outputs: the t-values (out 0 only) and the date of the last residual.
  double tskew = 0.0, tkurt = 0.0;
  int lastt = 0, lastper = 0, lastyr = 0;
};

// prxrsd: the section of the tests on the extended residuals (lines at
// out 0) and the host's single values 1042 to 1048, 1049 for mq > 1 (when
// the print unit is r.unit2, at any out).
void prxrsd(Vxrsd& r);

}  // namespace hv
