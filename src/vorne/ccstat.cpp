/*
** The crosscorrelation and crosscovariance tables of the component
** estimators (ccovar, ccstat) with their row printers (ccrow, ccok,
** ccverd): the correlation the model implies between two estimators set
** beside the one the sample shows between the two estimates.
**
** Invariant: the only lasting effect is summary field 10, which a row
** sets to 'E' and nothing here clears.
*/
#include <cmath>
#include <string>

#include "core/txtutl.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/vrndgn.h"
#include "vorne/sxccf.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// A label padded with blanks to n characters.
std::string pad(std::string s, std::size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}

}  // namespace

void ccrow(double se, int& count, double estor, double estim, std::string_view label) {
  const int u = vrnstr.prtunt;
  // Zero is a valid standard error: only a negative one is unreliable.
  if (se < 0.0) {
    ++count;
    wrtfmt(u, "(4X,A26,7X,F10.3,10X,F10.3,8x,a)", label, estor, estim, " (**) ");
  } else {
    wrtfmt(u, "(4X,A26,7X,F10.3,10X,F10.3,4x,F10.3)", label, estor, estim, se);
  }
  // Two clearly non-zero values of opposite signs: the estimates contradict
  // the model.
  if (std::abs(estor) > 0.1 && std::abs(estim) > 0.1 &&
      !fpeq(std::copysign(std::abs(estor), estim), estor))
    vssum.chkccf = 'E';
}

void ccok(double estor, double estim, double tol, std::string_view label) {
  const int u = vrnstr.prtunt;
  if (std::abs(estor - estim) < tol)
    wrtfmt(u, "(4X,A26,' : OK')", label);
  else
    wrtfmt(u,
           "(4x,a,' : NOT IN AGREEMENT',/,27x,                     '(Indicates model "
           "misspecification)')",
           label);
}

void ccverd(double value, std::string_view name1, std::string_view name2, double t) {
  const int u = vrnstr.prtunt;
  const double v = std::abs(value);
  if (std::isnan(v)) return;
  if (v < t)
    wrtfmt(u,
           "(4x,A,' and ',A,' component estimators',                       ' can be seen as "
           "approximately uncorrelated.')",
           name1, name2);
  else if (v <= 0.5)
    wrtfmt(u,
           "(4x,A,' and ',A,' component estimators',                       ' are mildly "
           "correlated.')",
           name1, name2);
  else
    wrtfmt(u,
           "(4x,'MMSE estimation induces substantial ',                    'correlation between "
           "the estimators',/,4x,                        'of the ',A,' and ',A,' components.')",
           name1, name2);
}

void ccovar(bool seas) {
  const int u = vrnstr.prtunt;
  const Fsdres& f = fsdres;
  // A negative variance has no real root: its standard error is marked
  // unreliable.
  auto se = [&f](int k) { return f.var[k] < 0.0 ? -1.0 : std::sqrt(f.var[k]); };
  wrtfmt(u,
         "(//,12x,'Crosscovariance Between Stationary',                         ' Transformation Of "
         "Estimators In Units Of Var(A)',/)");
  wrtfmt(u, "(35X,'Estimator',12X,'Estimate',8x,A4,/)", "SE  ");
  int count = 0;
  if (seas) {
    ccrow(se(CCTS), count, f.expect[CCTS], f.sample[CCTS], "Trend-Cycle/Seasonal ");
    ccrow(se(CCSI), count, f.expect[CCSI], f.sample[CCSI], "Seasonal/Irregular   ");
  }
  ccrow(se(CCTI), count, f.expect[CCTI], f.sample[CCTI], "Trend-Cycle/Irregular");
  if (count > 0) wrtfmt(u, "(/,4x,'(**) : unreliable SE estimate.')");
}

void ccstat(const Ccsin& in) {
  const int u = vrnstr.prtunt;
  const std::string nm = in.trname.substr(0, static_cast<std::size_t>(lentrm(in.trname)));
  const bool irr = in.vi != 0.0;
  // The rows of the first table need the transitory variance in every
  // case; the comparison and the verdicts take a transitory polynomial
  // alone as well.
  const bool tr1 = in.vtr > 1e-10 && (in.trsw > 0 || in.ntrar > 1);
  const bool tr2 = (in.vtr > 1e-10 && in.trsw > 0) || in.ntrar > 1;

  wrtfmt(u,
         "(/,12x,'CROSSCORRELATION BETWEEN STATIONARY',                            ' "
         "TRANSFORMATION OF ESTIMATORS',/)");
  wrtfmt(u, "(35X,'ESTIMATOR',12X,'ESTIMATE',8x,A4,/)", "SE  ");
  int count = 0;
  auto row = [&](int p, std::string_view label) { ccrow(in.se[p], count, in.cr[p], in.ce[p], label); };
  if (in.seas) {
    row(MPTS, "TREND-CYCLE/SEASONAL       ");
    if (irr) row(MPSI, "SEASONAL/IRREGULAR         ");
  }
  if (irr) row(MPTI, "TREND-CYCLE/IRREGULAR      ");
  if (tr1) {
    if (in.seas) row(MPSU, pad("SEASONAL/" + nm, 26));
    row(MPTU, pad("TREND-CYCLE/" + nm, 26));
    if (irr) row(MPUI, pad("irregular/" + nm, 26));
  }
  if (count > 0) wrtfmt(u, "(/,4x,'(**) : unreliable SE estimate.')");
  if (in.noserie == 1) return;

  wrtfmt(u,
         "(//,10x,'For all pairs of components, the ',                              "
         "'crosscorrelation between',                                 /,10x,'the estimators and "
         "that between the estimates ',                 'should be',                            "
         "                    /,10x,'broadly in agreement.')");
  const double tol = 2.5 / std::sqrt(static_cast<double>(in.nz));
  wrtfmt(u,
         "(/,4x,'COMPARISON BETWEEN THEORETICAL AND EMPIRICAL ',                  "
         "'CROSSCORRELATION',/)");
  auto ok = [&](int p, std::string_view label) { ccok(in.cr[p], in.ce[p], tol, label); };
  if (in.seas) ok(MPTS, "TREND-CYCLE/SEASONAL ");
  if (in.seas && irr) ok(MPSI, "SEASONAL/IRREGULAR   ");
  if (irr) ok(MPTI, "TREND-CYCLE/IRREGULAR");
  if (tr2) {
    if (in.seas) ok(MPSU, pad("SEASONAL/" + nm, 26));
    ok(MPTU, pad("TREND-CYCLE/" + nm, 26));
    if (irr) ok(MPUI, pad(nm + "/IRREGULAR", 26));
  }
  wrtfmt(u, "(/)");
  if (in.seas) ccverd(in.cr[MPTS], "TREND-CYCLE", "SEASONAL", 0.25);
  if (in.seas && irr) ccverd(in.cr[MPSI], "SEASONAL", "IRREGULAR", 0.25);
  if (irr) ccverd(in.cr[MPTI], "TREND-CYCLE", "IRREGULAR", 0.25);
  if (tr2) {
    if (in.seas) ccverd(in.cr[MPSU], "SEASONAL", nm, 0.25);
    ccverd(in.cr[MPTU], "TREND-CYCLE", nm, 0.25);
    if (irr) ccverd(in.cr[MPUI], nm, "IRREGULAR", 0.25);
  }
}

}  // namespace hv
