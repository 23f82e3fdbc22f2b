/*
** wkest: the finite-sample estimation of the components of the series
** and their spectral checks (sxest.h).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "vorne/estvrn.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"
#include "vorne/vrnpar.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

// The peak codes of one spectral check into the driver's text of seven
// two-character cells.
void pktext(const Pkcodes& p, std::string& t) {
  t.clear();
  for (int k = 1; k <= PVPKC; ++k) {
    std::string s = p[static_cast<std::size_t>(k)];
    s.resize(2, ' ');
    t += s;
  }
}

}  // namespace

void wkest(Sxctx& c) {
  const Sxdcm& x = sxdcm;
  const Cmpmod& m = x.cm;
  Sxest& s = sxest;
  const int n = vrnstr.nz;
  assert(c.x != nullptr && c.cmps != nullptr);
  // The series extended by its forecasts, and reversed with its
  // backcasts, as the driver made them (wkestm works on copies).
  const Vrnest& e = vrnest;
  const int nf = std::min(c.fh, PVWKF);
  const int have = e.fcdone ? e.nf : nf;
  std::array<double, PVSER + 1> z{}, zr{};
  const int nz = std::min(PVSER, n + std::max(have, 0));
  std::copy(c.x + 1, c.x + nz + 1, z.begin() + 1);
  const int nzr = std::min(PVSER, n + (e.fcdone ? e.nb : nf));
  std::copy(c.cmps + 1, c.cmps + nzr + 1, zr.begin() + 1);
  // 120 forecasts of the series: those made, then the forecast function
  // run on (past the MA part the recursion needs no innovations).
  for (int h = 1; h <= PVWKF; ++h) {
    double f;
    if (h <= have) {
      f = z[static_cast<std::size_t>(n + h)];
    } else {
      f = e.cnst;
      for (int k = 1; k <= e.kgen; ++k) {
        const int t = h - k;
        f += e.gen[static_cast<std::size_t>(k)] * (t >= 1 ? s.f120[static_cast<std::size_t>(t)] : z[static_cast<std::size_t>(n + t)]);
      }
    }
    s.f120[static_cast<std::size_t>(h)] = f;
  }
  // wkestm reads past the forecasts made as far as its recursions reach.
  for (int h = have + 1; h <= PVWKF && n + h <= PVSER; ++h)
    z[static_cast<std::size_t>(n + h)] = s.f120[static_cast<std::size_t>(h)];
  // The constants of the forecast functions, forward and backward.
  s.ctf = e.cnst;
  s.ctr = (c.d + c.bd) % 2 == 0 ? e.cnst : -e.cnst;
  std::array<double, PVWKM + 3> th{};
  std::copy(x.th.begin(), x.th.begin() + x.nth, th.begin());
  vrnwk.ntcar = x.ntc;
  vrnwk.ntrar = x.ntr;
  vrnwk.nsar = x.nse;
  // The series' model as the concurrent estimators read it.
  std::copy(x.all.begin(), x.all.begin() + x.nall, vrnwk.phis.begin());
  vrnwk.nphis = x.nall;
  std::copy(x.th.begin(), x.th.begin() + x.nth, vrnwk.thes.begin());
  vrnwk.nthes = x.nth;
  // A preadjusted series takes its forecasts in levels from vrnwk.zlev;
  // where nothing filled them they are the series' own, in levels (the
  // logarithm of an empty slot would make every component forecast NaN).
  if (vrnpar.zindo != 0) {
    bool empty = true;
    for (int t = n + 1; t <= n + nf; ++t)
      if (vrnwk.zlev[static_cast<std::size_t>(t)] != 0.0) empty = false;
    if (empty)
      for (int t = 1; t <= n + PVWKF && t <= PVSER; ++t) {
        const double v = z[static_cast<std::size_t>(t)];
        vrnwk.zlev[static_cast<std::size_t>(t)] = vrnpar.lam == 0 ? std::exp(v) : v;
      }
  }
  int nfo = nf;
  wkestm(z.data(), zr.data(), x.all.data(), x.nall, th.data(), x.nth, m.ent.data(), m.ens.data(),
         m.enc.data(), c.mq, s.ctf, s.ctr, s.trend.data(), s.seas.data(), s.trans.data(), s.sa.data(),
         s.irr.data(), x.nse, c.d, c.bd, nfo, s.f120.data(), s.tf120.data(), s.sf120.data(), x.hr.trsw,
         m.varc, c.imean, c.tdstoc);
  s.estd = true;
  s.nfest = nfo;

  // The spectral checks over the observations.
  Pkcodes p{};
  if (x.ntc > 1) {
    vornsp(s.trend.data(), n, c.mq, 1, p, c.ntc);
    pktext(p, vrnstr.pkcode[2]);
  } else {
    c.ntc = 0;
  }
  vornsp(s.sa.data(), n, c.mq, 1, p, c.nsa);
  pktext(p, vrnstr.pkcode[1]);
  vornsp(s.irr.data(), n, c.mq, 0, p, c.nir);
  pktext(p, vrnstr.pkcode[3]);
}

}  // namespace hv
