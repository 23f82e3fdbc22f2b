/*
** Shared set-up of the tests of the module's ARMA estimation: a model in
** vrnpar and armsto, the differenced fixture series, and the reference of
** the exact criterion, computed densely here: the MA covariance matrix
** Sigma of the AR-filtered series from the psi weights, its Cholesky
** factor, w' Sigma^-1 w and det Sigma (Box and Jenkins, Time Series
** Analysis, ch. 7: the exact likelihood of an MA model).
*/
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace armfix {

using Vec = std::vector<double>;

// A model of the given orders on w (from slot 1), criterion type, with the
// sizes of armsto derived as the estimation stage derives them.
inline void setmdl(int p, int bp, int q, int bq, int mq, int type, const Vec& w) {
  hv::vrnrst();
  hv::armrst();
  hv::vrnpar = hv::Vrnpar{};
  hv::Vrnpar& v = hv::vrnpar;
  v.p = p;
  v.bp = bp;
  v.q = q;
  v.bq = bq;
  v.mq = mq;
  v.type = type;
  v.init = 0;
  v.out = 0;
  hv::Armsto& s = hv::armsto;
  s.ipbp = p + bp;
  s.ipbpq = p + bp + q;
  s.nparm = p + bp + q + bq;
  s.pstar = p + bp * mq;
  s.qstar = q + bq * mq;
  s.nw = static_cast<int>(w.size());
  for (size_t i = 0; i < w.size(); ++i) s.wser[i + 1] = w[i];
  s.nfev = 0;
}

inline int nres() { return hv::armsto.nw - hv::armsto.pstar + hv::armsto.qstar; }

// The values of a fixture series, one a line.
inline Vec readser(const std::string& rel) {
  std::ifstream in(std::string(HV_FIXTURES) + "/" + rel);
  Vec x;
  double v = 0.0;
  while (in >> v) x.push_back(v);
  return x;
}

// log x differenced seasonally (lag s) ns times and regularly nd times.
inline Vec logdif(const Vec& x, int s, int ns, int nd) {
  Vec w;
  for (double v : x) w.push_back(std::log(v));
  for (int k = 0; k < ns; ++k) {
    Vec d;
    for (size_t t = static_cast<size_t>(s); t < w.size(); ++t) d.push_back(w[t] - w[t - static_cast<size_t>(s)]);
    w = d;
  }
  for (int k = 0; k < nd; ++k) {
    Vec d;
    for (size_t t = 1; t < w.size(); ++t) d.push_back(w[t] - w[t - 1]);
    w = d;
  }
  return w;
}

struct Dense {
  double quad = 0.0;    // u' Sigma^-1 u
  double det = 0.0;     // det Sigma
  int n = 0;            // values of u
};

// The exact criterion's parts for u = ar(B) w (ar sign-reduced, ar(1 ..
// np)) and the MA polynomial ma (sign-reduced, ma(1 .. nq)), Sigma the
// covariance of u with unit innovation variance.
inline Dense dense(const Vec& w, const Vec& ar, const Vec& ma) {
  const int np = static_cast<int>(ar.size()) - 1, nq = static_cast<int>(ma.size()) - 1;
  const int nw = static_cast<int>(w.size());
  Dense r;
  r.n = nw - np;
  Vec u(static_cast<size_t>(r.n));
  for (int i = 0; i < r.n; ++i) {
    double v = w[static_cast<size_t>(np + i)];
    for (int j = 1; j <= np; ++j) v -= ar[static_cast<size_t>(j)] * w[static_cast<size_t>(np + i - j)];
    u[static_cast<size_t>(i)] = v;
  }
  Vec psi(static_cast<size_t>(nq + 1));
  psi[0] = 1.0;
  for (int j = 1; j <= nq; ++j) psi[static_cast<size_t>(j)] = -ma[static_cast<size_t>(j)];
  const int n = r.n;
  std::vector<double> a(static_cast<size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int k = std::abs(i - j);
      double g = 0.0;
      for (int m = 0; m + k <= nq; ++m) g += psi[static_cast<size_t>(m)] * psi[static_cast<size_t>(m + k)];
      a[static_cast<size_t>(i * n + j)] = g;
    }
  // Cholesky a = L L', then L y = u.
  double logdet = 0.0;
  for (int j = 0; j < n; ++j) {
    double d = a[static_cast<size_t>(j * n + j)];
    for (int k = 0; k < j; ++k) d -= a[static_cast<size_t>(j * n + k)] * a[static_cast<size_t>(j * n + k)];
    d = std::sqrt(d);
    a[static_cast<size_t>(j * n + j)] = d;
    logdet += 2.0 * std::log(d);
    for (int i = j + 1; i < n; ++i) {
      double v = a[static_cast<size_t>(i * n + j)];
      for (int k = 0; k < j; ++k) v -= a[static_cast<size_t>(i * n + k)] * a[static_cast<size_t>(j * n + k)];
      a[static_cast<size_t>(i * n + j)] = v / d;
    }
  }
  Vec y(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double v = u[static_cast<size_t>(i)];
    for (int k = 0; k < i; ++k) v -= a[static_cast<size_t>(i * n + k)] * y[static_cast<size_t>(k)];
    y[static_cast<size_t>(i)] = v / a[static_cast<size_t>(i * n + i)];
    r.quad += y[static_cast<size_t>(i)] * y[static_cast<size_t>(i)];
  }
  r.det = std::exp(logdet);
  return r;
}

// The full polynomial c(B) bc(B^s), sign-reduced, from slot 1.
inline Vec fullp(const Vec& c, const Vec& bc, int s) {
  const int k = static_cast<int>(c.size()), bk = static_cast<int>(bc.size());
  std::vector<double> f(static_cast<size_t>(k + bk * s + 1), 0.0);
  // (1 - sum c B^j)(1 - sum bc B^(i s)) = 1 - sum f B^j
  std::vector<double> a(static_cast<size_t>(k + 1), 0.0), b(static_cast<size_t>(bk * s + 1), 0.0);
  a[0] = 1.0;
  b[0] = 1.0;
  for (int j = 1; j <= k; ++j) a[static_cast<size_t>(j)] = -c[static_cast<size_t>(j - 1)];
  for (int i = 1; i <= bk; ++i) b[static_cast<size_t>(i * s)] = -bc[static_cast<size_t>(i - 1)];
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) f[i + j] += a[i] * b[j];
  for (auto& v : f) v = -v;
  f[0] = 0.0;
  return f;
}

}  // namespace armfix
