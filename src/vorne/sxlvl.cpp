/*
** The record of the components in levels (sxlvl.h), its reset, the
** standard errors of the rates of growth and the levels stage of the
** error analysis.
**
** The levels stage copies the components into sxlvl before it changes
** them, so that the error analysis's own series stay as it left them and
** every later stage reads the levels from one place.
*/
#include "vorne/sxlvl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/wkest.h"

namespace hv {

Sxlvl sxlvl;

void lvlrst() { sxlvl = Sxlvl{}; }

void grwses(int mq, int lam, double sda, const double* vttc, const double* vtsa,
            const double* vftc, const double* vfsa, const double* vrtc, const double* vrsa,
            const double* wrtc, const double* wrsa, const double* psi, int ncw, Grwse& g) {
  assert(mq >= 1 && mq <= PVLMQ);
  g = Grwse{};
  const double s = lam == 1 ? 0.01 : 1.0;
  const double big = 100.0 * sda, sda2 = sda * sda;
  const int nrow = mq < 6 ? 2 * mq : mq;
  assert(nrow <= PVNROW && ncw > std::max(mq, nrow));
  g.nrow = nrow;

  // Period to period: each further period removes the change of one
  // revision weight from the error of the rate.
  auto p2p = [&](const double* vt, const double* vf, const double* w, double* out) {
    double gk = big * sqrtnn(2.0 * vt[0] * (1.0 - vt[1]) - w[ncw] * w[ncw]);
    out[0] = s * gk;
    for (int k = 1; k <= nrow; ++k) {
      const double dw = w[ncw - k] - w[ncw - k + 1];
      gk = sqrtnn(gk * gk - big * big * dw * dw);
      out[k] = s * gk;
    }
    out[nrow + 1] = s * big * sqrtnn(2.0 * vf[0] * (1.0 - vf[1]));
  };
  p2p(vttc, vftc, wrtc, g.sgrtc.data());
  p2p(vtsa, vfsa, wrsa, g.sgrsa.data());

  if (mq == 4 || mq == 6 || mq == 12) {
    auto ann = [&](const double* vt, const double* vf, const double* w, double* con,
                   double* fin) {
      double sw = 0.0;
      for (int j = 1; j <= mq; ++j) {
        sw += w[ncw - j + 1] * w[ncw - j + 1];
        const double q = s * mq * 100.0 / j;
        con[j] = q * sqrtnn(sda2 * (2.0 * vt[0] * (1.0 - vt[j]) - sw));
        fin[j] = q * sqrtnn(sda2 * 2.0 * vf[0] * (1.0 - vf[j]));
      }
    };
    ann(vttc, vftc, wrtc, g.sagtc.data(), g.sagtcf.data());
    ann(vtsa, vfsa, wrsa, g.sagsa.data(), g.sagsaf.data());
  }

  if (mq >= 2) {
    const int n = mq / 2;
    double b = 1.0;
    for (int i = 1; i <= n - 1; ++i) b += psi[ncw + 1 + i] * psi[ncw + 1 + i];
    auto cen = [&](const double* vf, const double* vr, const double* w, double* out) {
      const double f = 2.0 * vf[0] * (1.0 - vf[mq]);
      const double r = 2.0 * vr[0] * (1.0 - vr[mq]);
      double a = 0.0, d = 0.0, c = 0.0;
      for (int i = 1; i <= n; ++i) {
        a += w[ncw + i] * w[ncw + i];
        d += w[ncw - n + i] * w[ncw - n + i];
        c += w[ncw + i - mq] * w[ncw + i];
      }
      c *= 2.0;
      out[1] = s * 100.0 * sqrtnn(sda2 * (a + r - d - c + f));
      out[2] = s * 100.0 * sqrtnn(sda2 * f);
    };
    cen(vftc, vrtc, wrtc, g.sactc.data());
    cen(vfsa, vrsa, wrsa, g.sacsa.data());
    g.sacx[1] = s * 100.0 * sqrtnn(sda2 * b);
    g.sacx[2] = 0.0;
  }
}

void sxlvls(const Lvlin& a) {
  const int mq = a.mq, nobs = a.nobs, nf = a.nf, n = a.nobs + a.nf;
  assert(mq >= 1 && mq <= PVLMQ && nobs >= 1 && nf >= 0 && n <= PVSER);
  assert(a.nfc >= 0 && a.nfc <= PVEXT);
  assert(a.xser && a.tcmp && a.sacmp && a.trcmp && a.scmp && a.icmp && a.xorig);
  assert(a.fx59 && a.fs59 && a.ft59);
  lvlrst();
  Sxlvl& L = sxlvl;
  grwses(mq, a.lam, a.sda, a.vttc, a.vtsa, a.vftc, a.vfsa, a.vrtc, a.vrsa, a.wrtc, a.wrsa, a.psi,
         a.ncw, L.g);
  L.notr = a.trvar < 1e-10 && a.trsw == 0 && a.trnum == 1;
  L.nz = nobs;
  L.nf = nf;
  L.nfc = a.nfc;
  std::copy(a.tcmp + 1, a.tcmp + n + 1, L.tc.begin() + 1);
  std::copy(a.sacmp + 1, a.sacmp + n + 1, L.sa.begin() + 1);
  std::copy(a.scmp + 1, a.scmp + n + 1, L.se.begin() + 1);
  std::copy(a.trcmp + 1, a.trcmp + n + 1, L.tr.begin() + 1);
  std::copy(a.icmp + 1, a.icmp + nobs + 1, L.ir.begin() + 1);
  std::copy(a.fx59 + 1, a.fx59 + a.nfc + 1, L.fx.begin() + 1);
  std::copy(a.fs59 + 1, a.fs59 + a.nfc + 1, L.fs.begin() + 1);
  std::copy(a.ft59 + 1, a.ft59 + a.nfc + 1, L.ft.begin() + 1);
  // The series in levels: the level series over the observations, the
  // forecasts of the decomposed series after them.
  for (int t = 1; t <= nobs; ++t) L.xl[static_cast<std::size_t>(t)] = a.xorig[t];
  for (int t = nobs + 1; t <= n; ++t)
    L.xl[static_cast<std::size_t>(t)] = a.lam == 1 ? a.xser[t] : std::exp(a.xser[t]);

  if (a.lam == 1) {
    for (int t = 1; t <= nobs; ++t) {
      double sa = a.xorig[t] - a.scmp[t];
      if (a.tdstoc != 0) sa -= a.trcmp[t];
      L.sa[static_cast<std::size_t>(t)] = sa;
    }
  } else if (a.bias == -1) {
    errlvl(L.fx.data(), L.fs.data(), L.ft.data(), L.tc.data(), L.se.data(), a.xser, L.tr.data(),
           L.ir.data(), L.sa.data(), mq, nf, a.seasin, L.notr, nobs, a.per, a.nfc);
  } else {
    double ba = 1.0, bb = 1.0;
    if (a.bias == 1) {
      // The mean seasonal factor over the complete years, and the trend's
      // factor with the irregular's mean; no complete year: no correction.
      const int m = nobs - nobs % mq;
      if (m > 0) {
        double ss = 0.0, si = 0.0;
        for (int t = 1; t <= m; ++t) ss += std::exp(a.scmp[t]);
        for (int t = 1; t <= nobs; ++t) si += std::exp(a.icmp[t]);
        ba = ss / m;
        bb = ba * si / nobs;
      }
      erryrs(mq, nf, a.xorig, a.xser, a.scmp, a.fx59, a.fs59, ba, L.chk, a.seasin, nobs, a.per,
             a.nfc);
      if (L.chk > 0.5) L.bigrev = 1;
    }
    L.ba = ba;
    L.bb = bb;
    for (int t = 1; t <= nobs; ++t) {
      const auto i = static_cast<std::size_t>(t);
      const double sf = std::exp(a.scmp[t]) / ba, tr = std::exp(a.trcmp[t]),
                   x = std::exp(a.xser[t]), tc = std::exp(a.tcmp[t]) * bb;
      double sa, ir;
      if (a.tdstoc != 0) {
        sa = x / (sf * tr);
        ir = sa / tc;
      } else {
        sa = x / sf;
        ir = sa / (tr * tc);
      }
      L.sa[i] = sa;
      L.tc[i] = tc;
      L.se[i] = 100.0 * sf;
      L.tr[i] = 100.0 * tr;
      L.ir[i] = 100.0 * ir;
    }
    const bool seas = a.seasin != 1;
    for (int t = nobs + 1; t <= n; ++t) {
      const auto i = static_cast<std::size_t>(t);
      double sf = std::exp(a.scmp[t]), tc = std::exp(a.tcmp[t]);
      if (seas) {
        sf /= ba;
        tc *= bb;
      } else if (!L.notr) {
        tc *= bb;
      }
      const double tr = std::exp(a.trcmp[t]), x = std::exp(a.xser[t]);
      L.tc[i] = tc;
      L.sa[i] = a.tdstoc != 0 ? x / (tr * sf) : x / sf;
      L.tr[i] = 100.0 * tr;
      L.se[i] = 100.0 * sf;
    }
    // Every forecast filled is turned, so that the annual averages read
    // levels at any horizon they reach.
    for (int k = 1; k <= a.nfc; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double x = std::exp(a.fx59[k]), s = std::exp(a.fs59[k]), c = std::exp(a.ft59[k]);
      if (seas) {
        L.fs[i] = x / (s / ba);
        L.ft[i] = c * bb;
      } else {
        L.fs[i] = x / s;
        L.ft[i] = L.notr ? c : c * bb;
      }
      L.fx[i] = x;
    }
  }
  L.done = true;
  if (a.out == 0) wrtfmt(a.unit, "(6X,'BIAS PARAMETER =',I2)", a.bias);
}

}  // namespace hv
