/*
** The covariance matrices of the differenced components and of the fully
** differenced series, and their inverses.  With the one-year extension the
** matrices are first built for n + s observations: their top-left blocks
** are those of length n (each differencing row reaches only observations
** up to its own position), and the blocks of the extra year are cut from
** them.  The inverses come from the banded factors of the Toeplitz
** matrices (fsdtop.h), O(n^2 (p + q)) each.
*/
#include <initializer_list>
#include <cassert>
#include <cstddef>
#include <vector>

#include "util/numlib.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdtop.h"

namespace hv {

namespace {

// Work matrices of the extension, kept from call to call (grow-once).
struct Fsdsigw {
  Fsmat sue, sve, svsae, scie, swe;  // the matrices of length n + s
  Fsmat prd;                         // one quadratic form
  Fsmat sum;                         // a sum before it replaces its operand
};
// Made on first use: built at start-up, its empty matrices would take
// heap blocks and write its pages in every run that never needs them.
Fsdsigw& fsdsigw() {
  static Fsdsigw w;
  return w;
}

// The band f for length n + s (the same vector, both sizes grown by s).
Fsband grown(const Fsband& f, int s) {
  Fsband g = f;
  g.dim[1] += s;
  g.dim[2] += s;
  return g;
}

// t = the m x m Toeplitz matrix of the autocovariances (empty when the
// model failed or m <= 0).
void toeplitz(bool ok, const std::vector<double>& acv, int l, int m, Fsmat& t) {
  if (!ok || m <= 0) {
    t.dim = {0, 0, 0};
    return;
  }
  fsfit(t, m, m);
  toepmx(acv.data(), l, m, t.a.data(), t.dim.data());
}

void block(const Fsmat& a, int i1, int i2, Fsmat& b) {
  fsfit(b, i2 - i1 + 1, i2 - i1 + 1);
  submat(a.a.data(), a.dim.data(), i1, i2, b.a.data(), b.dim.data());
}

// The two one-year blocks of a, whose size for length n is m.
void year_blocks(const Fsmat& a, int m, int s, Fsmat& bss, Fsmat& bsm) {
  fsfit(bss, s, s);
  subblk(a.a.data(), a.dim.data(), m + 1, m + s, m + 1, m + s, bss.a.data(), bss.dim.data());
  fsfit(bsm, s, m);
  subblk(a.a.data(), a.dim.data(), m + 1, m + s, 1, m, bsm.a.data(), bsm.dim.data());
}

// a := a + F b F'.
void add_form(Fsmat& a, const Fsband& f, const Fsmat& b) {
  Fsdsigw& w = fsdsigw();
  mul_fbft(f, b, w.prd);
  add_mat(a, w.prd, w.sum);
  cpy_mat(w.sum, a);
}

void empty(Fsmat& m) { m.dim = {0, 0, 0}; }

// ainv := the inverse of the Toeplitz matrix a of a stationary process with
// AR polynomial phi and MA degree bound q, from its banded factors
// (fsdtop.h); empty when a is empty or not positive definite.
void inv_top(const Fsmat& a, const std::vector<double>& phi, int q, Fsmat& ainv) {
  static Fsdtop op;  // the factors (module storage, grown once)
  const int m = a.dim[1];
  if (fsempty(a) || a.dim[2] != m) {
    empty(ainv);
    return;
  }
  mktop(a.a.data() + 1, m, m, phi, q, true, op);
  if (!op.ok) {
    empty(ainv);
    return;
  }
  topinv(op, ainv);
}

}  // namespace

void fsdsig(int n, int ds, int dn, int s, bool seasonal, bool extend, const Fsdwant& want,
            const Fsdmdl& mdl, const Fsddif& dif, Fsdcvm& cov) {
  assert((extend ? n + s : n) <= PFSMAX && s >= 1 && s <= PFSSP);
  Fsdsigw& w = fsdsigw();
  const int d = ds + dn;
  const int l = extend ? n + s : n;
  const int e = extend ? s : 0;

  // Autocovariances of the three models, l lags each.
  std::vector<double> acs(static_cast<std::size_t>(l) + 1, 0.0), act(acs), acc(acs), acf(acs);
  int errs = 0, errt = 0, errc = 0;
  auto cmp = [&](const Fsdcmp& c, std::vector<double>& acv, int& ierr) {
    armcov(fsdeg(c.ar), fsdeg(c.ma), l, c.ar.data(), c.ma.data(), c.var, acv.data(), acf.data(),
           ierr);
  };
  cmp(mdl.sea, acs, errs);
  cmp(mdl.trn, act, errt);
  cmp(mdl.trs, acc, errc);

  // The Toeplitz matrices of length n + e; Sigma_CI with the irregular.
  Fsmat& sue = extend ? w.sue : cov.su;
  Fsmat& sve = extend ? w.sve : cov.sv;
  Fsmat& scie = extend ? w.scie : cov.sci;
  toeplitz(errs == 0, acs, l, n + e - ds, sue);
  toeplitz(errt == 0, act, l, n + e - dn, sve);
  toeplitz(errc == 0, acc, l, n + e, scie);
  if (!fsempty(scie))
    for (int i = 1; i <= n + e; ++i) fsat(scie, i, i) += mdl.vi;

  if (extend) {
    block(w.sue, 1, n - ds, cov.su);
    block(w.sve, 1, n - dn, cov.sv);
    block(w.scie, 1, n, cov.sci);
    year_blocks(w.sve, n - dn, s, cov.svss, cov.svsm);
    // Sigma_W and Sigma_vSA of length n + s.
    mul_fbft(grown(dif.dnu, s), w.sue, w.swe);
    add_form(w.swe, grown(dif.dsu, s), w.sve);
    add_form(w.swe, grown(dif.dl, s), w.scie);
    cpy_mat(w.sve, w.svsae);
    add_form(w.svsae, grown(dif.dn, s), w.scie);
    year_blocks(w.svsae, n - dn, s, cov.svsass, cov.svsasm);
    year_blocks(w.swe, n - d, s, cov.swss, cov.swsm);
  } else {
    for (Fsmat* b : {&cov.svss, &cov.svsm, &cov.svsass, &cov.svsasm, &cov.swss, &cov.swsm}) empty(*b);
  }

  // The inverses from the banded factors of the Toeplitz matrices: each is
  // that of a stationary ARMA process.
  Fsdpq pq;
  fsdpq(mdl, ds, dn, pq);
  // Sigma_u^-1: without a seasonal part the n x n zero matrix.
  if (want.su) {
    if (seasonal) {
      inv_top(cov.su, pq.u, pq.qu, cov.sui);
    } else {
      fsfit(cov.sui, n, n);
      idnmat(n, cov.sui.a.data(), cov.sui.dim.data());
      mxscl(0.0, cov.sui.a.data(), cov.sui.dim.data());
    }
  } else {
    empty(cov.sui);
  }
  if (want.sv)
    inv_top(cov.sv, pq.v, pq.qv, cov.svi);
  else
    empty(cov.svi);
  // Sigma_uR and Sigma_vSA always: the error covariances' systems are
  // built on them (fsderr).
  cpy_mat(cov.su, cov.sur);
  add_form(cov.sur, dif.ds, cov.sci);
  if (want.sur)
    inv_top(cov.sur, pq.ur, pq.qur, cov.suri);
  else
    empty(cov.suri);
  if (extend) {
    block(w.svsae, 1, n - dn, cov.svsa);
  } else {
    cpy_mat(cov.sv, cov.svsa);
    add_form(cov.svsa, dif.dn, cov.sci);
  }
  if (want.svsa)
    inv_top(cov.svsa, pq.sa, pq.qsa, cov.svsai);
  else
    empty(cov.svsai);
  if (extend) {
    block(w.swe, 1, n - d, cov.sw);
  } else if (want.sw) {
    mul_fbft(dif.dnu, cov.su, cov.sw);
    add_form(cov.sw, dif.dsu, cov.sv);
    add_form(cov.sw, dif.dl, cov.sci);
  } else {
    empty(cov.sw);
  }
  if (want.sw)
    inv_top(cov.sw, pq.w, pq.qw, cov.swi);
  else
    empty(cov.swi);
}

}  // namespace hv
