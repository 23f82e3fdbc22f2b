/*
** The record of the estimators and estimates of the components (sxest.h)
** with its reset, the cleaning of the psi-weights and the filter check.
*/
#include "vorne/sxest.h"
#include "hvlimits.h"

#include <algorithm>
#include <cmath>

namespace hv {

HV_CONSTINIT Sxest sxest;

void sxerst() {
  Sxest& s = sxest;
  for (Psiw* w : {&s.psiep, &s.psies, &s.psiec, &s.psiea, &s.psiue, &s.psipst, &s.psisst, &s.psicst,
                  &s.psix})
    w->fill(0.0);
  for (Estmd& e : s.emd) e = Estmd{};
  s.fltvrd.assign(80, ' ');
  for (auto* e : {&s.trend, &s.seas, &s.trans, &s.sa, &s.irr}) e->fill(0.0);
  s.f120.fill(0.0);
  s.tf120.fill(0.0);
  s.sf120.fill(0.0);
  s.ctf = s.ctr = 0.0;
  s.estd = false;
  s.nfest = 0;
  for (auto& f : s.wkf) f.fill(0.0);
  for (auto& v : s.wkmom.cmp) v.fill(0.0);
  for (auto& v : s.wkmom.emp) v.fill(0.0);
  for (auto& v : s.wkmom.est) v.fill(0.0);
  for (auto& v : s.wkmom.se) v.fill(0.0);
}

void psiclr(Psiw& psiep, Psiw& psiec, Psiw& psiue, Psiw& psiea, int tdstoc) {
  const Psicln& t = psicln;
  for (int i = 1; i <= PVPSN; ++i) {
    const auto k = static_cast<std::size_t>(i);
    for (Psiw* w : {&psiep, &psiec, &psiue})
      if (std::fabs((*w)[k]) < t.psimin) (*w)[k] = 0.0;
    // The SA series' weights as the sum of its parts, so that the
    // components add up to the series exactly.
    double s = psiep[k] + psiue[k];
    double a = std::fabs(psiep[k]) + std::fabs(psiue[k]);
    if (tdstoc == 0) {
      s += psiec[k];
      a += std::fabs(psiec[k]);
    }
    if (std::fabs(s) < t.psirel * a) s = 0.0;
    psiea[k] = std::fabs(s) < t.psiamn ? 0.0 : s;
  }
  bool none = true;
  for (int i = 2; i <= 1 + t.psilst; ++i)
    if (psiea[static_cast<std::size_t>(i)] != 0.0) none = false;
  if (none) psiea[1] = 0.0;
}

std::string fltchk(const Psiw& psix, int mq) {
  const int l = std::max(8, 2 * mq);
  double s = 0.0;
  for (int k = -l; k <= 0; ++k) s += psiat(psix, k);
  s -= 1.0;
  std::string v = s > 0.1 * (l + 1) ? "SOME OF THE FILTERS ARE NUMERICALLY UNSTABLE" : "OK";
  v.resize(80, ' ');
  return v;
}

}  // namespace hv
