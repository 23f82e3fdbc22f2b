/*
** The canonical decomposition stage of sigex (sxdcmp) and its driver
** (spectrum).  The stage builds the autoregressive factors of the
** components from the model (differences, the seasonal AR factor, the
** regular roots through rtcomp), lets spectrum decide whether the model
** has an admissible canonical decomposition, and then either passes the
** model and its component models to the host or hands a changed or
** approximated model back to the driver (results 1 and 2).
**
** The record sxdcm keeps what the later stages read: the component
** factors and polynomials, the results of harmfn and the component
** models.  Lifetime: one call of the stage (written whole by dcmfac and
** spectrum before any later stage reads it).  Polynomials are full forms
** from slot 0 with their lengths (1: the constant, no factor).
*/
#pragma once

#include <array>
#include <string>

#include "vorne/amdres.h"
#include "vorne/cmpmdl.h"
#include "vorne/sigex.h"

namespace hv {

inline constexpr int PVFCT = 64;  // coefficients of a component factor or product
using Fpoly = std::array<double, PVFCT>;

struct Sxdcm {
  // Model polynomials: regular AR, regular MA, seasonal AR and MA over all
  // lags, total MA (rewritten by a new approximation of the numerator).
  Fpoly ar{}, ma{}, sar{}, sma{}, th{};
  int nar = 1, nma = 1, nsar = 1, nsma = 1, nth = 1;
  // Regular AR roots (inverse form, slot 1 on) with moduli and arguments.
  std::array<double, 4> rer{}, imr{}, modr{}, argr{};
  // Factors: trend-cycle unit-root and stationary, seasonal unit-root and
  // stationary, transitory stationary and unit-modulus.
  Fpoly tcum{}, tcst{}, seum{}, sest{}, trst{}, trum{};
  int ntcum = 1, ntcst = 1, nseum = 1, nsest = 1, ntrst = 1, ntrum = 1;
  // Component denominators, the SA series' with its factors, and the
  // complete AR polynomial of the model.
  Fpoly tc{}, se{}, tr{}, sa{}, sast{}, saum{}, all{};
  int ntc = 1, nse = 1, ntr = 1, nsa = 1, nsast = 1, nsaum = 1, nall = 1;
  int third = 0, allre = 0;                 // rtcomp's flags
  std::string trname, trshrt;               // "TRANSITORY" / "TD-STOCHASTIC", 20 and 8 wide
  int ltrnam = 0;                           // trimmed length of trname
  Hrmres hr;                                // harmfn's results (vu possibly replaced)
  Cmpmod cm;                                // the component models
  std::string cmpflg;                       // status text of the decomposition
  int apxres = 0;                           // aprxmd's result
  bool napx = false;                        // the numerator was approximated anew
  Amdrs amd;                                // residual statistics after that
  std::array<double, 300 + 1> spec{};       // the model's spectrum / 2 pi on the 300-point grid
  std::array<double, 2 * PVFH + 1> fcapx{}; // forecasts before the approximation
  double sdapx = 0.0;                       // sdinno before the approximation
  std::array<double, 5 + 1> rec5{};         // chgmdl's record
};

extern Sxdcm sxdcm;

/*
** dcmfac: the model polynomials from vrnpar (phi, th, bphi, bth in the
** 1 - c B form) and the orders of c, the regular AR roots, and the
** component factors and denominators: (1 - B)^(d+bd) to the trend-cycle,
** S(B) = 1 + B + ... + B^(mq-1) to the seasonal (once for bd >= 1, twice
** for bd >= 2); a negative seasonal AR coefficient cs gives u =
** (-cs)^(1/mq), (1 - uB) to the trend-cycle and 1 + uB + ... +
** u^(mq-1) B^(mq-1) to the seasonal, as unit roots when |1 - u| < 1e-13,
** else stationary; a positive one makes the seasonal AR the transitory
** factor.  Then rtcomp with vrnpar's epsphi and rmod, c.tdstoc from it
** (cleared when stochtd is 0, or -1 with vrnpar.npatd 0), the products
** and the fourth component's names.
*/
void dcmfac(Sxctx& c);

/*
** spectrum: the canonical decomposition of the model of sxdcm (harmfn,
** cmpmdl), with the admissibility handling: a negative irregular variance
** goes to aprxmd when vrnpar.noadmiss allows, the numerator is
** approximated anew when aprxmd has restored a model (noadmiss -1), or the
** decomposition is declared invalid with its messages on the print unit,
** the error file and the screen.  Returns 1 when the decomposition is
** invalid and no approximation is allowed, else cmpmdl's result (0 with the
** abort flag set) or 0 on the paths that hand a changed model back
** (c.nchg + 1, noadmiss 3 when aprxmd made no approximation).
** sxdcm.hr.noadm is 0 on return.
*/
int spectrum(Sxctx& c);

/*
** sxdcmp: stage 1 of sigex.  Returns 0 (accepted: the model and component
** models passed to the host, summary fields 20 to 24 set), 1 or 2 (the
** model changed or approximated: sigex returns it), 3 (the sequence ends
** with 0: an invalid decomposition or a failure already reported).
*/
int sxdcmp(Sxctx& c);

}  // namespace hv
