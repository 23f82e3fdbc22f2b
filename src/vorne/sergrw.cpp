/*
** Revision standard errors of levels and rates of growth: the lag-0
** autocovariance of the revision model (times the rate's differencing
** polynomial) minus what the next periods' observations or psi weights
** take away, horizon by horizon.
*/
#include "vorne/sergrw.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/vrnpoly.h"

namespace hv {

namespace {

inline constexpr double VTINY = 1e-14;

inline double floor0(double v) { return v < VTINY ? 0.0 : v; }

inline double se(double va, double v) { return std::sqrt(va * v); }

// Lag-0 autocovariance of ar(B) z = ma(B) a, Var(a) = vr, both sign-reduced.
double acv0(const double* ar, int p, const double* ma, int q, double vr) {
  std::array<double, PVACV + 2> acov{}, acor{};
  double g0 = 0.0;
  armacv(ar, ma, p, q, 0, acov.data(), acor.data(), g0, vr, 0);
  return g0;
}

// psi(0 .. PSGPSI-1) of num(B) / den(B) times sqrt(vr); num sign-reduced of
// order q, den full form of order p.
void psis(const double* num, int q, const double* den, int p, double vr,
          std::array<double, PSGPSI>& psi) {
  std::array<double, PVARP + 2> full{};
  full[0] = 1.0;
  for (int j = 1; j <= q; ++j) full[static_cast<std::size_t>(j)] = -num[j];
  psiwgt(full.data(), q, den, p, std::sqrt(vr), PSGPSI, psi.data());
}

}  // namespace

void sergrw(const double* ma, int nma, const double* den, int nden, const double* w, int iw,
            double vr, double va, int mq, int np, int n, double* se_lev, double* se_gr1,
            double* se_grmq, Sergr1& one) {
  assert(nden >= 1 && nden - 1 <= PVDEN && nma >= 0 && mq >= 1 && mq <= 12);
  assert(nma + mq <= PVARP && mq + n - 1 <= PSGPSI && n >= 1 && n <= PSGHOR);
  assert(np >= 1 && np <= mq);
  const int p = nden - 1;
  std::array<double, PVDEN + 2> ar{};
  for (int j = 1; j <= p; ++j) ar[static_cast<std::size_t>(j)] = -den[j];

  // Levels: each further period takes away the square of the weight of the
  // observation it brings, newest weights first.
  double v = floor0(acv0(ar.data(), p, ma, nma, vr));
  se_lev[1] = se(va, v);
  for (int i = 1; i < n; ++i) {
    const double wt = w[iw - i + 1];
    v = floor0(v - wt * wt);
    se_lev[i + 1] = se(va, v);
  }

  // One-period rate: the model times 1 - B.
  std::array<double, PVARP + 2> m1{}, dif{};
  std::array<double, PSGPSI> psi{};
  dif[1] = 1.0;
  arpmul(ma, dif.data(), nma, 1, m1.data());
  const double v1 = acv0(ar.data(), p, m1.data(), nma + 1, vr);
  psis(m1.data(), nma + 1, den, p, vr, psi);
  const double e = floor0(v1 - psi[0] * psi[0]);
  v = e;
  se_gr1[1] = se(va, v);
  for (int i = 1; i < n; ++i) {
    v = floor0(v - psi[static_cast<std::size_t>(i)] * psi[static_cast<std::size_t>(i)]);
    se_gr1[i + 1] = se(va, v);
  }
  const double d1 = w[iw + 1] - w[iw];
  one.se_gr1c = se(va, d1 * d1 + e);

  // Annual rate: the model times 1 - B^mq.
  std::array<double, PVARP + 2> mm{}, difq{};
  difq[static_cast<std::size_t>(mq)] = 1.0;
  arpmul(ma, difq.data(), nma, mq, mm.data());
  const double vm = acv0(ar.data(), p, mm.data(), nma + mq, vr);
  psis(mm.data(), nma + mq, den, p, vr, psi);
  double lost = 0.0;
  for (int j = 0; j < mq; ++j) lost += psi[static_cast<std::size_t>(j)] * psi[static_cast<std::size_t>(j)];
  v = floor0(vm - lost);
  const double u = va * v;
  se_grmq[1] = se(va, v);
  for (int i = 1; i < n; ++i) {
    const double ps = psi[static_cast<std::size_t>(mq + i - 1)];
    v = floor0(v - ps * ps);
    se_grmq[i + 1] = se(va, v);
  }
  // The annual differences of the weights, the newest first, summed from
  // index lo to mq - 1.
  auto tail = [&](int lo) {
    double sum = 0.0;
    for (int k = std::max(lo, 0); k < mq; ++k) {
      const double dk = w[iw + mq - k] - w[iw - k];
      sum += dk * dk;
    }
    return std::sqrt(u + va * sum);
  };
  const int h = mq / 2;
  one.se_mqf = tail(0);
  one.se_mqp = tail(np);
  one.se_mqc = tail(h);
  one.se_mqc2 = tail(h + 1);
}

void serates(const double* se_lev, const double* se_gr1, const double* se_grmq,
             const Sergr1& one, int n, int unit) {
  wrtfmt(unit, "('  N   SDRev        SDR1        SDRmq')");
  for (int i = 1; i <= n; ++i)
    wrtfmt(unit, "(i3,3(1x,g11.3))", i, se_lev[i], se_gr1[i], se_grmq[i]);
  wrtfmt(unit, "('SDRmqF=',g11.3)", one.se_mqf);
  wrtfmt(unit, "('SDRmqC=',g11.3)", one.se_mqc);
  wrtfmt(unit, "('SDRmqC2=',g11.3)", one.se_mqc2);
  wrtfmt(unit, "('SDRmqPf=',g11.3)", one.se_mqp);
}

}  // namespace hv
