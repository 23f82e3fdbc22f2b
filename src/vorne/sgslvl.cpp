/*
** sgslvl (sigsub.h): the levels stage of the error analysis, its
** arguments and the vectors of sgsrec handed to sxlvls (sxlvl.h).
*/
#include <cmath>

#include "vorne/sigsub.h"
#include "vorne/sxlvl.h"

namespace hv {

void sgslvl(const Sgsin& a) {
  const Sgsrec& g = sgsrec;
  // The series in levels, where the caller has none of its own.
  Lvser xl{};
  const double* xorig = a.xorig;
  if (xorig == nullptr) {
    for (int t = 1; t <= a.nobs + a.nf; ++t)
      xl[static_cast<std::size_t>(t)] = a.lam == 0 ? std::exp(a.xser[t]) : a.xser[t];
    xorig = xl.data();
  }
  Lvlin l;
  l.mq = a.mq;
  l.nobs = a.nobs;
  l.nf = a.nf;
  l.lam = a.lam;
  l.bias = a.bias;
  l.tdstoc = a.tdstoc;
  l.seasin = a.seasin;
  l.trsw = a.trsw;
  l.trnum = a.trnum;
  l.trvar = a.trvar;
  l.per = a.per;
  l.out = a.out;
  l.unit = a.unit;
  l.sda = a.sda;
  l.vttc = g.vttc.data();
  l.vtsa = g.vtsa.data();
  l.vftc = a.vftc;
  l.vfsa = a.vfsa;
  l.vrtc = g.vrtc.data();
  l.vrsa = g.vrsa.data();
  l.wrtc = g.wrtc.data();
  l.wrsa = g.wrsa.data();
  l.psi = g.psi.data();
  l.ncw = PVNCW;
  l.xser = a.xser;
  l.tcmp = a.tcmp;
  l.sacmp = a.sacmp;
  l.trcmp = a.trcmp;
  l.scmp = a.scmp;
  l.icmp = a.icmp;
  l.xorig = xorig;
  l.fx59 = a.fx59;
  l.fs59 = a.fs59;
  l.ft59 = a.ft59;
  l.nfc = a.nfc;
  sxlvls(l);
}

}  // namespace hv
