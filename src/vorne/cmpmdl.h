/*
** The canonical models of the components.  From the partial-fraction
** terms and spectrum minima of harmfn (decwrk), cmpmdl removes each
** component's minimum from its term (the canonical, noise-free
** component), factorises the canonical numerators into MA polynomials
** and innovation variances (mafact), derives the models of the SA series
** and of the series adjusted for the trend-cycle and for the transitory
** component, and reports the models (prtcmdl), passing them to the host.
** cmpmdi is the reduced form for a decomposition that is not admissible.
**
** Polynomials are full forms from 0 with their lengths; variances are in
** units of the model's innovation variance.
** Invariant: every MA polynomial holds at most PVCMA coefficients.
*/
#pragma once

#include <array>
#include <string>

#include "vorne/harmfn.h"
#include "vorne/wkest.h"

namespace hv {

inline constexpr int PVCMA = 50;  // coefficients of a component's MA polynomial
inline constexpr int PVENU = 32;  // coefficients of an estimator numerator

using Cpoly = std::array<double, PVCMA>;

// The component models: MA polynomial, length and innovation variance of
// the trend-cycle, seasonal, transitory and SA series, the models of the
// trend-adjusted and transitory-adjusted series, and the estimator
// numerators (first coefficient as computed, the others halved), and the
// spectra on the module's grid (1-based, i = 1..PVGRD at i pi / PVGRD,
// divided by 2 pi, in units of the model's innovation variance) of the
// trend-cycle, seasonal, transitory and SA series; a spectrum not formed
// stays 0.  Lifetime: one decomposition (the decomposition record's cm).
struct Cmpmod {
  Cpoly tht{}, ths{}, thc{}, thsa{}, thta{}, thca{};
  int ntht = 1, nths = 1, nthc = 1, nthsa = 1, nthta = 1, nthca = 1;
  double vart = 0.0, vars = 0.0, varc = 0.0, varsa = 0.0, varta = 0.0, varca = 0.0;
  std::array<double, PVENU> ent{}, ens{}, enc{};
  std::array<double, PVGRD + 1> spt{}, sps{}, spc{}, spsa{};
};

// The component's name in the report: "TRANSITORY" or "TD-STOCHASTIC".
struct Cmpden {
  const double* t;  // trend-cycle denominator
  int nt;
  const double* s;  // seasonal denominator
  int ns;
  const double* c;  // transitory denominator
  int nc;
  const double* sa;  // AR polynomial of the SA series
  int nsa;
  const double* th;  // the model's total MA polynomial
  int nth;
};

/*
** mafact: the MA polynomials and variances of the components from their
** canonical numerators (cosine series) numt, nums, numc, and the SA
** series' from vu and the component models.
**   noprt  1: nothing printed (the module's out is not 0)
**   cmpflg in/out the status text (80 characters): "THE SPECIFICATION OF
**          SOME OF THE MODELS MAY BE UNRELIABLE" when a factorisation's
**          total squared error exceeds 0.01 (printing only)
** Total squared errors go to the host under codes 1900 to 1903.  Returns
** at once when the abort flag is set.
*/
void mafact(int noprt, std::string& cmpflg, const Cmpden& den, const double* numt, int nnt,
            const double* nums, int nns, const double* numc, int nnc, int trsw, double vu, int tdstoc,
            Cmpmod& m);

/*
** prtcmdl: the block "MODELS FOR THE COMPONENTS" on the module's print
** unit (the heading and the trend-cycle block only with out 0, nothing
** printed with out 2 or more, the report being silent), each model,
** printed or not, passed to the host (codes 2001 to 2013); a component
** variance above 1 or below 0 writes its message on the print unit and
** the error file, sets the abort flag and, with diagsw (cleared here), writes
** "vorneadj: no" on the diagnostics file.  tohost false prints the
** models without passing them (the models of a decomposition that is not
** admissible must not reach the host's results).
*/
void prtcmdl(int out, const std::string& cmpflg, const Cmpden& den, const Cmpmod& m, double vu, int trsw,
             const std::string& trname, bool& diagsw, bool tohost = true);

/*
** cmpmdl: the canonical models (steps above) from decwrk and the minima
** r of harmfn.  noadmiss in/out (3: the transitory variance is negative
** and the model is to be approximated).  Returns 1 when the decomposition
** is invalid (a negative transitory variance without approximation), else
** 0.  The component spectra on the module's frequency grid go to m (the
** SA series' only when its model is formed from the components); the
** formula texts of the summary file are not formed here.
*/
int cmpmdl(int& noadmiss, int out, const Cmpden& den, const Hrmres& r, int tdstoc, bool prt,
           const std::string& trname, std::string& cmpflg, bool& diagsw, Cmpmod& m);

// The stationary AR factors of the formula texts: trend-cycle, seasonal,
// transitory (its whole denominator) and SA series (full forms, lengths;
// length 1: no factor).
struct Cmpfac {
  const double* tst;
  int ntst;
  const double* sst;
  int nsst;
  const double* trar;
  int ntrar;
  const double* sast;
  int nsast;
};

/*
** cmptxt: the formula texts of the component models for the series
** summary file: mdtc trend-cycle, mds seasonal, mdsa SA series, mdtr
** transitory, mdir irregular (each emptied first; empty: not composed).
** A formula is its AR factor "(1 + 0.40B - 0.20B^2 ...)" (coefficient
** magnitudes F5.2, each power with the digits it needs), its unit roots
** (d + bd for the trend-cycle and the SA series; the seasonal sum operator
** " S" when bd >= 1), the component's symbol, its MA factor and the
** innovation term with the variance times sdinno^2.  The trend-cycle and
** SA texts are composed when the SA variance exceeds 1e-20, the others
** when their own variance (vu for the irregular) does.  A line is closed
** when the next piece would take it past 130 characters (lines joined by
** '\n').  A text past its buffer's width (600, 1200, 1000, 800 and 50
** characters) stops the specification through ABORTA.
*/
void cmptxt(const Cmpfac& f, int d, int bd, const Cmpmod& m, double vu, double sdinno, std::string& mdtc,
            std::string& mds, std::string& mdsa, std::string& mdtr, std::string& mdir);

/*
** cmpmdi: the models of a decomposition that is not admissible, for the
** report only.  The canonical numerators are formed from decwrk and the
** minima of r as cmpmdl forms them, factorised by mafact (nothing printed
** when out is not 0), cmpflg := "NO ADMISSIBLE" (80 characters), and with
** prt the models are printed by prtcmdl without reaching the host.
**   m  out  the component models (the trend- and transitory-adjusted
**           series and the estimator numerators are not formed)
** Returns at once when the abort flag is set (mafact, or prtcmdl's test of
** the variances).
*/
void cmpmdi(int out, const Cmpden& den, const Hrmres& r, int tdstoc, bool prt, const std::string& trname,
            std::string& cmpflg, bool& diagsw, Cmpmod& m);

}  // namespace hv
