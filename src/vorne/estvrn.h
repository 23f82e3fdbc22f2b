/*
** The ARIMA estimation stage of the signal-extraction module: the model of
** the series is evaluated (the host's fixed coefficients) or estimated,
** changed by the module's rules and estimated again, its residuals tested
** and the series extended with forecasts and backcasts for the
** decomposition.  vrnest is the one record of what the stage leaves for
** the later stages and for the decomposition.
**
** Lifetime of vrnest: series (estrst, called by vrnrst; the Ljung-Box
** rule's flag is cleared with it when the series starts).  Invariants:
** m <= PVACFM autocorrelations; nres, nw <= PVSER; nz + nf <= PVSER; the
** arrays are indexed from 1.
*/
#pragma once

#include <array>
#include <string>

#include "diagnostics/spcpks.h"
#include "vorne/armsto.h"
#include "vorne/sxfcst.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnmrp.h"
#include "vorne/vrnpar.h"

namespace hv {

inline constexpr int PVACFM = 48;   // autocorrelations of the stage
inline constexpr int PVLOOP = 100;  // returns to the stage's loop in one series
inline constexpr int PVFIXM = 8;    // fixed-parameter marks

struct Vrnest {
  std::array<double, PVSER + 1> zin{};     // the series as the stage received it
  // Sizes and results of the estimation.
  std::array<double, PVNPAR + 1> xsrch{};  // search vector; the estimates
  int nres = 0;                            // residuals: nw - pstar + qstar
  double zvar = 0.0;                       // variance of z (divisor nz)
  double sda = 0.0, dfa = 0.0;             // innovation sd and its degrees of freedom
  double innvar = 0.0;                     // innovation variance ssq / dfa
  int nqlag = 0;                           // lags of the portmanteau statistics
  double wmean = 0.0;                      // mean of w (0 without a mean)
  double wvar = 0.0;                       // mean square of w after the mean
  std::array<double, PVSER + 1> wraw{}, wcen{};  // w before and after the mean
  std::array<double, PVACF + 1> r{}, rse{}, pacf{};  // autocorrelations of w
  double pacse = 0.0;
  std::array<double, PVSER + 1> a{};       // residuals (standardised by the diagnostics)
  double ssq = 0.0;
  std::array<double, PVNPAR + 1> se{};     // standard errors of the search parameters
  std::array<double, PVNPAR * PVNPAR + 1> corr{}, corlo{};  // covariances; the correlations' lower triangle
  Vcoef sephi{}, seth{}, sebphi{}, sebth{};  // standard errors of the coefficients
  double dw = 0.0;                         // Durbin-Watson statistic
  double semu = 0.0;                       // standard error of the mean
  std::array<double, PVCOEF + 2> arre{}, arim{}, armod{}, ararg{}, arper{};  // roots of the AR
  std::array<double, PVCOEF + 2> mare{}, maim{}, mamod{}, maarg{}, maper{};  // and the MA polynomial
  int niter = 0;                           // iterations of the search
  std::array<int, PVFIXM + 1> fixmk{};     // fixed-parameter marks
  bool lbdone = false;                     // the Ljung-Box rule was applied in this series
  bool mdrop = false;                      // the model was tried without its mean
  int nloop = 0;                           // entries of the loop in this series
  // Residual diagnostics.
  double amean = 0.0, avar = 0.0, ase = 0.0, at = 0.0;  // residual mean, variance, se of the mean, t
  double skew = 0.0, kurt = 0.0, seskew = 0.0, sekurt = 0.0, norm = 0.0;
  int ryear = 0, rper = 0;                 // date of the first residual
  double frd = 0.0;                        // rank statistic of the residuals
  std::array<double, PVPSI + 1> psi{};     // psi-weights of th(B) / phi(B)
  std::array<double, PVACF + 1> ra{}, rase{}, ra2{}, ra2se{};  // autocorrelations of a and a^2
  double qlb = 0.0, qsea = 0.0, qlb2 = 0.0, qsea2 = 0.0;
  double runs = 0.0;                       // runs test statistic
  int rnabv = 0, rnblw = 0;                // residuals above and below their median
  Pkcodes rescode{};                       // peak codes of the residuals
  Pkcodes lincod{};                        // peak codes of the linearised series
  std::array<double, PVSER + 1> resout{};  // residuals handed to the host
  int nresout = 0;
  // Forecasts and backcasts.
  bool fcdone = false;                     // the series was extended
  std::array<double, PVGEN + 1> gen{};
  int kgen = 0, nf = 0, nb = 0;
  double cnst = 0.0;
  std::array<double, PVEXT + 1> ext{};     // extended forecasts of log z
  std::array<double, PVSER + 1> zrev{}, arev{};  // reversed z with its backcasts, residuals of the reversed series
  // Coefficients for the decomposition, 1 + c1 B + ... convention, slot 0 the 1.
  std::array<double, PVCOEF + 1> dphi{}, dth{};
  std::array<double, 2 * PSP + 1> dbphi{}, dbth{};
};

extern Vrnest vrnest;

// estrst: vrnest at its start values (series lifetime).
void estrst();

// Where the stage's loop is entered.
enum class Estent { first, head, estim };

// estvrn: the estimation stage on the module's series vrnstr.ser(1 ..
// nz) and the model of vrnpar, entered at its start (first), at its loop
// head (head: the decomposition changed the model) or at its estimation
// step (estim: new fixed-parameter marks).  Returns go when the model is
// estimated and its residuals tested (the series then extended when the
// model has an AR or difference part, vrnest.fcdone), end when the series
// ends without decomposition (order limits, degenerate initial values,
// too few observations, starting values out of range, a model with bp 2,
// more than PVLOOP entries of its loop), soft on a failure of the
// likelihood or the search, leave with status 1 and msg on a series of
// zeros.  Writes vrnpar (lam, m, iqm, init, imean, coefficients), armsto,
// vrnest, the report on vrnstr.prtunt and results through putres.
Vstep estvrn(Estent entry, int& status, std::string& msg);

// rsdvrn: the residual diagnostics, forecasts and backcasts of the
// estimated model.  head: the Ljung-Box rule sends the stage back to its
// loop head; go, end, leave as estvrn's.
enum class Rsdnxt { go, head, end, leave, soft };
Rsdnxt rsdvrn(int& status, std::string& msg);

// The stage's values for the printers of the model part of the report.
// estrpt: the model report of prpest (rmode 1 for a model alone, else 0;
// noprint when out is not 0; init as the parameter set holds it; mfix
// without a mean or with evaluated coefficients; approx 0; changed when
// the module changed the host's model, summary field 17 'Y').
// estrxs: the tests on the extended residuals of prxrsd (the residuals
// vrnest.a dated from the first residual, sigma vrnest.sda, the
// statistics to the host when the print unit is the series' own).
// estfix: the fixed-parameter marks as 0/1 flags fix(1..count), count
// the search parameters (at most PVFIXM).  None of them fails.
void estrpt(Vpest& m);
void estrxs(Vxrsd& r);
void estfix(std::array<int, PVFIXM + 1>& fix, int& count);

}  // namespace hv
