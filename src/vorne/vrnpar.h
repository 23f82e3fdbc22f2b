/*
** The signal-extraction module's parameter set: the 81 values every stage
** of the module reads its settings from, under the names of the module's
** keyword group "input" and in that group's parameter order.  Model
** orders and coefficients, estimation tolerances, print levels, switches
** of the decomposition and of the trend-cycle split, and a few values the
** host computes from its model and series.
**
** Lifetime: series.  The driver (analts0) fills it for every series: vrnprm
** mode 0 gives the start values below (the module's defaults), mode 1 copies
** the host's settings and model into it.  Coefficient arrays are indexed
** from 1 (slot 0 unused) and hold the sign-reduced form c1..ck of
** 1 - c1 B - ... - ck B^k.
** Invariants: p, q, bp, bq are at most 3 (PVCOEF) once the model has been
** transferred; the texts keep their widths (tabtables 100, the dates 7).
*/
#pragma once

#include <array>
#include <string>

#include "records/fixtxt.h"

namespace hv {

inline constexpr int PVCOEF = 3;    // coefficients of each of the module's four ARMA factors
inline constexpr int PVTABT = 100;  // characters of the table-code list tabtables
inline constexpr int PVDATE = 7;    // characters of a module date text PP-YYYY
inline constexpr int PVDSEA = 12;   // values of the deterministic seasonal pattern detseas
inline constexpr const char* VDTNST = "00-0000";  // a module date that is not set

using Vcoef = std::array<double, PVCOEF + 1>;

struct Vrnpar {
  int nochmodel = 0;
  int type = 0;
  int init = 0;
  int lam = 1;
  int imean = 1;
  int p = 0;
  int d = 1;
  int q = 1;
  int bp = 0;
  int bd = 1;
  int bq = 1;
  int sqg = 1;
  int mq = 12;
  int m = 36;
  int iqm = 999;
  int maxit = 20;
  int fh = 8;
  int noserie = 0;
  int pg = 1;
  int modelsumm = -1;
  int out = 0;
  int seas = 1;
  int noadmiss = 1;
  int outna = 0;
  int stochtd = -1;
  int iter = 0;
  int qmax = 50;
  int har = 0;
  int bias = -2;
  int zindo = 999;
  int model = 0;
  int noutr = 0;
  int nouir = 0;
  int nous = 0;
  int npatd = 0;
  int npareg = 0;
  int interp = 0;
  int rsa = 0;
  int fortr = 1;
  int neast = 0;
  double epsiv = 0.001;
  double epsphi = 2.0;
  double ta = 100.0;
  double xl = 0.99;
  double rmod = 0.5;
  double blqt = 0.0;
  double tmu = 0.0;
  Vcoef phi{};
  Vcoef th{};
  Vcoef bphi{};
  Vcoef bth{};
  double thlim = 0.0;
  double bthlim = 0.0;
  int crmean = 0;
  double hplan = -1.0;
  int hpcycle = -1;
  int rogtable = 1;
  int centrregs = 1;
  int statseas = 0;
  int units = 0;
  int kunits = 0;
  int acfe = 0;
  int posbphi = 0;
  int printphtrf = 0;
  Fixtxt<PVTABT> tabtables = Fixtxt<PVTABT>::with("all");
  int psieinic = -24;
  int psiefin = 24;
  std::string firstobs = VDTNST;
  std::string lastobs = VDTNST;
  double hpper = -1.0;
  double maxspect = 100.0;
  double brol = 1.0;
  double blamda = 0.0;
  int bserie = 0;
  int bmid = 0;
  int bcmark = 0;
  std::string odate = VDTNST;
  int olen = 0;
  std::array<double, PVDSEA + 1> detseas{};
  int nds = 0;
  int nfixed = 0;

  bool operator==(const Vrnpar&) const = default;
};

// The driver's parameter set (defined in vrnpar.cpp).
extern Vrnpar vrnpar;

}  // namespace hv
