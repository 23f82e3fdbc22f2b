/*
** Error models of the estimators as polynomials: long division, shifts and
** sums of full-form polynomials, the partial-fraction identity by least
** squares or by division, and the final-estimation-error autocovariances
** of a signal stepped through the last periods of the sample.
*/
#include "vorne/fsdpol.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "core/vecutl.h"
#include "util/numlib.h"
#include "vorne/fsdmat.h"
#include "vorne/vrnpoly.h"

namespace hv {

namespace {

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// c[0 .. n-1] = a reversed.
void reverse_into(const double* a, int n, double* c) {
  for (int i = 0; i < n; ++i) c[i] = a[n - 1 - i];
}

}  // namespace

void poldiv(const double* a, int na, const double* b, int nb, double* quot, int& nq, double* rem,
            int& nr) {
  assert(na >= 1 && nb >= 1 && b[nb - 1] != 0.0);
  if (na < nb) {
    for (int i = 0; i < nb; ++i) quot[i] = 0.0;
    nq = 1;
    for (int i = 0; i < na; ++i) rem[i] = a[i];
    nr = na;
    return;
  }
  // The running dividend lives in rem, which has room for na values here
  // only through quot's and rem's promised sizes: keep it in a local copy.
  std::vector<double> w(a, a + na);
  nq = na - nb + 1;
  const double lead = b[nb - 1];
  for (int j = nq - 1; j >= 0; --j) {
    const double f = w[ix(j + nb - 1)] / lead;
    quot[j] = f;
    for (int t = 0; t < nb; ++t) w[ix(j + t)] -= f * b[t];
  }
  if (nb == 1) {
    rem[0] = 0.0;
    nr = 1;
    return;
  }
  nr = nb - 1;
  for (int i = 0; i < nr; ++i) rem[i] = w[ix(i)];
}

void polshf(const double* a, int na, int k, double* c, int& nc) {
  if (k > 0) {
    for (int i = na - 1; i >= 0; --i) c[i + k] = a[i];
    for (int i = 0; i < k; ++i) c[i] = 0.0;
    nc = na + k;
  } else if (k < 0) {
    if (-k >= na) {
      c[0] = 0.0;
      nc = 0;
      return;
    }
    for (int i = 0; i < na + k; ++i) c[i] = a[i - k];
    nc = na + k;
  } else {
    if (c != a)
      for (int i = 0; i < na; ++i) c[i] = a[i];
    nc = na;
  }
}

void poladd(const double* a, int na, const double* b, int nb, double* c, int& nc) {
  const int n = std::max(na, nb);
  for (int i = 0; i < n; ++i) c[i] = (i < na ? a[i] : 0.0) + (i < nb ? b[i] : 0.0);
  nc = n;
}

void polslv(const double* a, int na, const double* bp, int nb, const double* c, int nc,
            const double* d, int nd, double* x, int& nx, double* y, int& ny) {
  assert(na >= 1 && nb >= 1 && nc >= 1 && nd >= 1);
  const int dd = std::max(na, nc);
  const int w = std::max(nd, nb);
  const int o = w + dd - 1;
  // The system: columns 1 .. w-1 hold C shifted down by one row each (the
  // coefficients of Y, newest last), columns w .. o the reversed D (those
  // of X).
  std::vector<double> sm(ix(o * o + 1), 0.0);
  for (int j = 1; j <= w - 1; ++j)
    for (int t = 0; t < nc; ++t) sm[ix(j + t + (j - 1) * o)] = c[t];
  for (int j = w; j <= o; ++j)
    for (int t = 0; t < nd; ++t) sm[ix(j - nd + 1 + t + (j - 1) * o)] = d[nd - 1 - t];
  // Right-hand side rev(Bp) A, moved to the power B^(w-1) of the system.
  std::vector<double> rb(ix(nb)), g(ix(o + 1), 0.0), h(ix(na + nb));
  reverse_into(bp, nb, rb.data());
  int nh = 0;
  polmul(a, na, rb.data(), nb, h.data(), nh);
  const int sh = nb <= w - 1 ? w - nb : 0;
  for (int t = 0; t < nh && t + sh < o; ++t) g[ix(t + sh + 1)] = h[ix(t)];
  const int dims[3] = {0, o, o}, dimg[3] = {0, o, 1};
  std::vector<double> sts(ix(o * o + 1)), stg(ix(o + 1)), inv(ix(o * o + 1)), z(ix(o + 1), 0.0);
  int dsts[3] = {0, 0, 0}, dstg[3] = {0, 0, 0}, dinv[3] = {0, 0, 0}, dz[3] = {0, 0, 0};
  mxatb(sm.data(), dims, sm.data(), dims, sts.data(), dsts);
  mxatb(sm.data(), dims, g.data(), dimg, stg.data(), dstg);
  chlinv(sts.data(), dsts, inv.data(), dinv);
  if (dinv[1] == o) {
    mxab(inv.data(), dinv, stg.data(), dstg, z.data(), dz);
  }
  if (dz[1] != o) std::fill(z.begin(), z.end(), 0.0);
  nx = dd;
  for (int i = 0; i < dd; ++i) x[i] = z[ix(w + i)];
  ny = std::max(w, 1);
  y[0] = 0.0;
  for (int j = 1; j <= w - 1; ++j) y[j] = z[ix(w - j)];
}

void polpfr(const double* a, int na, const double* bp, int nb, const double* c, int nc,
            const double* d, int nd, double* x, int& nx, double* y, int& ny) {
  assert(na >= 1 && nb >= 1 && nc >= 1 && nd >= 1);
  std::vector<double> rb(ix(nb)), h(ix(na + nb));
  reverse_into(bp, nb, rb.data());
  int nh = 0;
  polmul(a, na, rb.data(), nb, h.data(), nh);
  // The powers B^0 .. B^(na-1) of A(B) Bp(F).
  const double* part = h.data() + (nb - 1);
  const int room = std::max(na, nd) + 1;
  std::vector<double> quot(ix(room), 0.0), rem(ix(room), 0.0);
  int nq = 1, nr = 0;
  if (na < nd) {
    for (int i = 0; i < na; ++i) rem[ix(i)] = part[i];
    nr = na;
  } else {
    std::vector<double> rd(ix(nd));
    reverse_into(d, nd, rd.data());
    poldiv(part, na, rd.data(), nd, quot.data(), nq, rem.data(), nr);
  }
  const double one = 1.0;
  std::vector<double> x0(ix(std::max(nr, nc) + 1));
  int nx0 = 0;
  polslv(rem.data(), std::max(nr, 1), &one, 1, c, nc, d, nd, x0.data(), nx0, y, ny);
  std::vector<double> qs(ix(nq + nd));
  int nqs = 0;
  polshf(quot.data(), nq, nd - 1, qs.data(), nqs);
  poladd(qs.data(), nqs, x0.data(), nx0, x, nx);
}

void fsdpol(const double* phi, int p, const double* thc, int q, const double* ths, int r,
            const double* phc, int p2, const double* th, int p3, int s, int pos, double vs,
            double vc, int k, int last, double* out0, double* out1, double* outs,
            double* outpos) {
  assert(p >= 0 && q >= 0 && r >= 0 && p2 >= 0 && p3 >= 0 && k >= 0);
  assert(s >= 1 && pos >= 1 && pos <= s);
  const int nidx = last - k + 1;
  assert(nidx >= 1 && nidx <= PFSDPL);
  // Room: the identities' X grow by one coefficient a period.
  const int big = std::max({p, q, r, p2, p3}) + 1;
  const int room = k + big + p + p2 + r + q + nidx + 8;
  std::vector<double> pq(ix(p + q + 1)), sp(ix(r + p2 + 1)), sh(ix(room));
  std::vector<double> x1(ix(room), 0.0), y1(ix(room), 0.0), x2(ix(room), 0.0),
      y2(ix(room), 0.0);
  int npq = 0, nsp = 0, nsh = 0, nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;

  // The error is (Vc thc(B) thc(F) phi(F) ths(B) a_s - Vs ths(B) ths(F)
  // phc(F) thc(B) a_c) / (th(B) th(F)): each identity takes one
  // component's MA polynomial as A and its AR polynomial as C (the
  // complement's in the first, the signal's in the second), the factors in
  // F beside the MA as Bp.
  // First identity: the part of the error driven by the signal.
  polmul(phi, p + 1, thc, q + 1, pq.data(), npq);
  polshf(thc, q + 1, k, sh.data(), nsh);
  if (k < p + q)
    polslv(sh.data(), nsh, pq.data(), npq, phc, p2 + 1, th, p3 + 1, x1.data(), nx1, y1.data(), ny1);
  else
    polpfr(sh.data(), nsh, pq.data(), npq, phc, p2 + 1, th, p3 + 1, x1.data(), nx1, y1.data(), ny1);
  // Second identity: the part driven by the complement.
  polmul(ths, r + 1, phc, p2 + 1, sp.data(), nsp);
  polshf(ths, r + 1, k, sh.data(), nsh);
  if (k < r + p2)
    polslv(sh.data(), nsh, sp.data(), nsp, phi, p + 1, th, p3 + 1, x2.data(), nx2, y2.data(), ny2);
  else
    polpfr(sh.data(), nsh, sp.data(), nsp, phi, p + 1, th, p3 + 1, x2.data(), nx2, y2.data(), ny2);

  // Work of the loop, sized once: the MA polynomials from slot 1 (armcov's
  // layout), theta as the AR polynomial from slot 1.
  std::vector<double> ar(ix(p3 + 2), 0.0), ma1(ix(room + r + 2), 0.0), ma2(ix(room + q + 2), 0.0),
      nrm(ix(room), 0.0), acv1(ix(s + 2), 0.0), acv2(ix(s + 2), 0.0), acf(ix(s + 2), 0.0);
  for (int t = 0; t <= p3; ++t) ar[ix(t + 1)] = th[t];

  // One part: MA = (X / a) f with a the first non-zero coefficient of X,
  // variance (a v1)^2 v2; its autocovariances into acv.  False when theta
  // is not stationary; a zero X gives zeros.
  auto part = [&](const std::vector<double>& xv, int nxv, const double* f, int nf, double v1,
                  double v2, std::vector<double>& ma, std::vector<double>& acv) {
    int lead = 0;
    while (lead < nxv && fpeq(xv[ix(lead)], 0.0)) ++lead;
    if (lead == nxv) {
      std::fill(acv.begin(), acv.end(), 0.0);
      return true;
    }
    const double a = xv[ix(lead)];
    const int nn = nxv - lead;
    for (int t = 0; t < nn; ++t) nrm[ix(t)] = xv[ix(lead + t)] / a;
    int nm = 0;
    polmul(nrm.data(), nn, f, nf, ma.data() + 1, nm);
    int ierr = 0;
    armcov(p3, nm - 1, s + 1, ar.data(), ma.data(), (a * v1) * (a * v1) * v2, acv.data(),
           acf.data(), ierr);
    return ierr == 0;
  };

  for (int i = 0; i < nidx; ++i) {
    const bool ok1 = part(x1, nx1, ths, r + 1, vc, vs, ma1, acv1);
    const bool ok2 = part(x2, nx2, thc, q + 1, vs, vc, ma2, acv2);
    if (!ok1 || !ok2) {
      out0[i] = out1[i] = outs[i] = outpos[i] = 0.0;
    } else {
      out0[i] = acv1[1] + acv2[1];
      out1[i] = s >= 1 ? acv1[2] + acv2[2] : 0.0;
      outs[i] = acv1[ix(s + 1)] + acv2[ix(s + 1)];
      outpos[i] = acv1[ix(pos + 1)] + acv2[ix(pos + 1)];
    }
    if (i == nidx - 1) break;
    // One period on: the first coefficient of Y's future part moves into X.
    auto step = [&](std::vector<double>& xv, int& nxv, std::vector<double>& yv, int& nyv,
                    const double* g, int ng) {
      const double cy = nyv > 1 ? yv[1] : 0.0;
      polshf(xv.data(), nxv, 1, xv.data(), nxv);
      for (int t = nxv; t < ng; ++t) xv[ix(t)] = 0.0;
      nxv = std::max(nxv, ng);
      for (int t = 0; t < ng; ++t) xv[ix(t)] += cy * g[t];
      polshf(yv.data(), nyv, -1, yv.data(), nyv);
      for (int t = nyv; t <= p3; ++t) yv[ix(t)] = 0.0;
      nyv = std::max(nyv, p3 + 1);
      for (int t = 0; t <= p3; ++t) yv[ix(t)] -= cy * th[t];
      yv[0] = 0.0;  // theta(0) = 1 cancels the moved coefficient
    };
    step(x1, nx1, y1, ny1, phc, p2 + 1);
    step(x2, nx2, y2, ny2, phi, p + 1);
  }
}

}  // namespace hv
