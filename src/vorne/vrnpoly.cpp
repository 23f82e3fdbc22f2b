/*
** Products, division and weight expansions of the module's polynomial
** kernel (full forms and cosine series, indexed from 0).  Each routine works
** from local copies where its contract lets the output share an input.
*/
#include "vorne/vrnpoly.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "regarima/lagply.h"
#include "util/numlib.h"

namespace hv {

void polmul(const double* a, int na, const double* b, int nb, double* c, int& nc) {
  assert(nb <= PVMUL);
  assert(c != a || na <= 0);
  nc = na + nb - 1;
  std::array<double, PVMUL> bc;
  for (int j = 0; j < nb; ++j) bc[j] = b[j];
  for (int k = 0; k < nc; ++k) c[k] = 0.0;
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) c[i + j] += a[i] * bc[j];
  }
}

void polmlt(const double* a, const double* b, int da, int db, double* c) {
  assert(da >= 0 && da <= PVMLT && db >= 0 && db <= PVMLT);
  std::array<double, PVMLT + 1> ac;
  std::array<double, PVMLT + 1> bc;
  for (int i = 0; i <= da; ++i) ac[i] = std::fabs(a[i]) >= 1e-30 ? a[i] : 0.0;
  for (int j = 0; j <= db; ++j) bc[j] = std::fabs(b[j]) >= 1e-30 ? b[j] : 0.0;
  for (int k = 0; k <= da + db; ++k) c[k] = 0.0;
  for (int i = 0; i <= da; ++i) {
    for (int j = 0; j <= db; ++j) c[i + j] += ac[i] * bc[j];
  }
  for (int k = 1; k <= da + db; ++k) {
    if (std::fabs(c[k]) < 1e-28) c[k] = 0.0;
  }
}

void polcrs(const double* a, const double* b, int da, int db, double* c) {
  assert(db >= 0 && db <= PVMLT);
  std::array<double, PVMLT + 1> br;
  for (int k = 0; k <= db; ++k) br[db - k] = b[k];
  polmlt(a, br.data(), da, db, c);
}

void arpmul(const double* a, const double* b, int na, int nb, double* c) {
  assert(na >= 0 && na <= PVARP && nb >= 0 && nb <= PVARP);
  std::array<double, PVARP + 1> fa{};
  std::array<double, PVARP + 1> fb{};
  std::array<double, 2 * PVARP + 1> prod;
  fa[0] = 1.0;
  fb[0] = 1.0;
  for (int i = 1; i <= na; ++i) fa[i] = -a[i];
  for (int j = 1; j <= nb; ++j) fb[j] = -b[j];
  polmlt(fa.data(), fb.data(), na, nb, prod.data());
  for (int k = 1; k <= na + nb; ++k) c[k] = -prod[k];
}

void acgfml(const double* p, int np, const double* q, int nq, double* c, int& nc) {
  nc = std::max(np, nq);
  for (int k = 0; k < nc; ++k) c[k] = 0.0;
  for (int j = 0; j < np; ++j) {
    for (int m = 0; m < nq; ++m) c[std::abs(j - m)] += p[j] * q[m];
  }
}

void symmul(const double* a, int na, const double* b, int nb, double* c, int& nc) {
  const int n = na + nb - 1;
  assert(n <= PVSYM);
  std::array<double, PVSYM> d;
  std::array<double, PVSYM> e{};
  int nd = 0;
  int ne = 0;
  polmul(a, na, b, nb, d.data(), nd);
  acgfml(a, na, b, nb, e.data(), ne);
  for (int k = 0; k < n; ++k) c[k] = (d[k] + e[k]) / 2.0;
  nc = n;
}

/*
** symdiv: long division from the highest term down.  Taking b times den
** shifted by s removes, by the product rule of cosine series, b den(j) from
** the terms s + j and |j - s|; the quotient term is then 2b (b for s = 0,
** whose product is not halved).
*/
void symdiv(const double* num, int nn, const double* den, int nd, double* quo, int& nq,
            double* rem, int& nr) {
  assert(nn <= PVDIV && nd >= 1 && nd - 1 <= PVDIV);
  std::array<double, PVDIV + 1> w{};
  for (int k = 0; k < nn; ++k) w[k] = num[k];
  nq = nn - nd + 1;
  for (int k = 0; k < nq; ++k) quo[k] = 0.0;
  if (nn < nd) {
    nq = 0;
    nr = nd - 1;
    for (int k = 0; k < nr; ++k) rem[k] = w[k];
    return;
  }
  if (nd == 1) {
    for (int k = 0; k < nn; ++k) quo[k] = num[k] / den[0];
    rem[0] = 0.0;
    nr = 0;
    return;
  }
  for (int s = nn - nd; s >= 0; --s) {
    const double b = w[s + nd - 1] / den[nd - 1];
    quo[s] = s == 0 ? b : 2.0 * b;
    for (int j = 0; j < nd; ++j) {
      w[s + j] -= b * den[j];
      if (s > 0) w[std::abs(j - s)] -= b * den[j];
    }
  }
  nr = nd - 1;
  for (int k = 0; k < nr; ++k) rem[k] = w[k];
}

void psiwgt(const double* num, int dnum, const double* den, int dden, double v, int n,
            double* psi) {
  assert(dden >= 0 && dden <= PVDEN);
  if (n <= 0) return;
  const double d0 = den[0];
  assert(d0 != 0.0);
  std::array<double, PVDEN + 1> d;
  for (int j = 1; j <= dden; ++j) d[j] = den[j] / d0;
  // The numerator is laid into psi and divided in place: psiwt reads each
  // coefficient before it replaces it.
  const int c = std::min(dnum, n - 1);
  for (int k = 0; k <= c; ++k) psi[k] = num[k];
  psiwt(d.data(), dden, c, n - 1, psi, n - 1);
  const double scale = v / d0;
  for (int k = 0; k < n; ++k) psi[k] *= scale;
}

double srmean(int n, const double* x) {
  if (n < 1) return 0.0;
  return rngsum(x, 1, n) / n;
}

}  // namespace hv
