/*
** Frequency responses of the trend-cycle and SA filters of the
** finite-sample estimators.  The symmetric filters are taken on the series
** itself; the concurrent ones on the seasonally differenced series, whose
** gain and delay are then carried back to the series through the
** seasonal sum 1 + B + ... + B^(s-1).  Where a gain vanishes its phase means
** nothing, so the delay there counts as 0.
*/
#include <cassert>
#include <cmath>
#include <cstddef>

#include "core/vecutl.h"
#include "vorne/gphtab.h"

namespace hv {

Gphtab gphtab;

namespace {

constexpr double TWOPI = 6.28318530717958;
constexpr double PI = 3.14159265358979;
constexpr double GAIN0 = 1e-10;  // a squared gain below it counts as vanishing

int grid_top(int s) { return 200 * ((s + 1) / 2); }

// The response of one filter, as frqgph leaves it.
struct Resp {
  Gphgrd g2{}, ph{}, delay{};
};

}  // namespace

void frqgph(const double* w, int m, int lag0, int s, Gphgrd& freq, Gphgrd& g2, Gphgrd& ph,
            Gphgrd& delay) {
  assert(s >= 1 && s <= PFSSP);
  const int top = grid_top(s);
  for (int i = 0; i <= top; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    g2[ii] = ph[ii] = delay[ii] = 0.0;
  }
  double s0 = 0.0, s1 = 0.0;
  for (int i = 0; i <= top; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const double f = i / 200.0;
    const double om = TWOPI * f / s;
    double re = 0.0, im = 0.0;
    for (int j = 1; j <= m; ++j) {
      const double wj = w[m + 1 - j];
      const int lag = lag0 + j - 1;
      re += wj * std::cos(om * lag);
      im -= wj * std::sin(om * lag);
      if (i == 0) {
        s0 += wj;
        s1 += lag * wj;
      }
    }
    freq[ii] = f;
    g2[ii] = re * re + im * im;
    if (fpeq(re, 0.0) && fpeq(im, 0.0)) {
      ph[ii] = delay[ii] = -999.0;
    } else {
      ph[ii] = std::atan2(im, re) * s / TWOPI;
      delay[ii] = i > 0 ? -ph[ii] / f : s1 / s0;
    }
  }
}

void cmpgph(int ds, int /*dn*/, int n, int s, const Fsband& dels, const Fsmat& wsa,
            const Fsmat& wt) {
  assert(n <= PFSOBS);
  Gphtab& g = gphtab;
  const int top = grid_top(s);
  for (int k = 1; k <= 12; ++k) g.avail[static_cast<std::size_t>(k)] = true;
  // The weights on y.
  Fsmat psa, pt;
  mul_ftb(dels, wsa, psa);
  mul_ftb(dels, wt, pt);
  const int lags = (n + 1) / 2 - n;
  Gphgrd freq{};
  Resp sasy, sacc, trsy, trcc;
  // One filter: its response, or its three availability flags cleared.
  auto filter = [&](const Fsmat& w, int col, int lag0, int base, int conc, Resp& r) {
    if (w.dim[1] > 0 && w.dim[2] >= col) {
      frqgph(w.a.data() + static_cast<std::size_t>((col - 1) * w.dim[1]), w.dim[1], lag0, s,
             freq, r.g2, r.ph, r.delay);
      return true;
    }
    for (int pair : {GPHWGT, GPHGAI, GPHSHF})
      g.avail[static_cast<std::size_t>(base + pair + conc)] = false;
    return false;
  };
  const bool hsasy = filter(psa, 1, lags, GPHSA, 0, sasy);
  const bool hsacc = filter(wsa, 2, 0, GPHSA, 1, sacc);
  const bool htrsy = filter(pt, 1, lags, GPHTRN, 0, trsy);
  const bool htrcc = filter(wt, 2, 0, GPHTRN, 1, trcc);
  g.savan = g.trnvan = false;
  if (!anytru(g.avail.data(), 1, 12)) return;

  for (int i = 0; i <= top; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const double f = freq[ii];
    double a = 1.0, c = 0.0;
    if (ds >= 1) {
      a = i == 0 ? static_cast<double>(s) * s
                 : std::pow(std::sin(PI * f) / std::sin(PI * f / s), 2);
      c = (s - 1) / 2.0;
    }
    g.freq[ii] = f;
    auto symm = [&](const Resp& r, Gphgrd& gain, Gphgrd& shift) {
      gain[ii] = r.g2[ii];
      shift[ii] = r.g2[ii] < GAIN0 ? 0.0 : -r.delay[ii];
    };
    auto conc = [&](const Resp& r, Gphgrd& gain, Gphgrd& shift, bool& van) {
      gain[ii] = r.g2[ii] * a;
      double dl = r.delay[ii];
      if (r.g2[ii] < GAIN0) {
        dl = 0.0;
        van = true;
      }
      shift[ii] = -(dl + c);
    };
    if (htrsy) symm(trsy, g.trngsy, g.trntsy);
    if (htrcc) conc(trcc, g.trngcc, g.trntcc, g.trnvan);
    if (hsasy) symm(sasy, g.sagsy, g.satsy);
    if (hsacc) conc(sacc, g.sagcc, g.satcc, g.savan);
  }
  // Weight k is that of observation n + 1 - k.
  auto weights = [&](const Fsmat& p, Gphwgt& sy, Gphwgt& cc) {
    if (p.dim[1] != n || p.dim[2] != 2) return;
    for (int k = 1; k <= n; ++k) {
      sy[static_cast<std::size_t>(k)] = fsat(p, n + 1 - k, 1);
      cc[static_cast<std::size_t>(k)] = fsat(p, n + 1 - k, 2);
    }
  };
  weights(pt, g.trnwsy, g.trnwcc);
  weights(psa, g.sawsy, g.sawcc);
}

}  // namespace hv
