/*
** The evaluator of the module's ARMA estimation (see armest.h): the
** residual vector of phi(B) bphi(B^mq) w(t) = th(B) bth(B^mq) a(t) at a
** search vector, conditional or exact.
**
** Invariants: the factors of vrnpar and the full polynomials of armsto
** are those of the last completed evaluation (xprev); the lag list malags
** holds every lag at which thst can be non-zero, each once.  The exact
** correction builds the pre-sample response Z from the product form of
** the MA polynomial: only the regular columns of each seasonal block are
** run through the full recursion, the seasonal column runs on the
** seasonal coefficients alone at its stride rows, and its shifted copies
** are read from it, so that D = I + Z'Z and g = Z'e are summed over the
** non-zero rows only.
*/
#include <cassert>
#include <cmath>
#include <string>

#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

Armsto armsto;
Armwrk armwrk;

void armrst() { armsto = Armsto{}; }

namespace {

// True when one of x(i0 + 1 .. i1) differs from the last evaluation's.
bool blkchg(const double* x, int i0, int i1) {
  for (int i = i0 + 1; i <= i1; ++i)
    if (!fpeq(x[i], armsto.xprev[static_cast<std::size_t>(i)])) return true;
  return false;
}

// The full polynomial c(B) bc(B^mq) of two sign-reduced factors of orders
// k and bk into f(1 .. k + bk mq).
void fulpol(const double* c, int k, const double* bc, int bk, int mq, double* f) {
  const int n = k + bk * mq;
  for (int j = 1; j <= n; ++j) f[j] = 0.0;
  for (int j = 1; j <= k; ++j) f[j] = c[j];
  for (int i = 1; i <= bk; ++i) {
    f[i * mq] += bc[i];
    for (int j = 1; j <= k; ++j) f[i * mq + j] -= c[j] * bc[i];
  }
}

// The lags at which thst can be non-zero: 1 .. q, then i mq .. i mq + q.
void mklags(int q, int bq, int mq) {
  Armsto& s = armsto;
  s.nmalag = 0;
  auto add = [&s](int lag) {
    for (int i = 1; i <= s.nmalag; ++i)
      if (s.malags[static_cast<std::size_t>(i)] == lag) return;
    assert(s.nmalag < PVLAGS);
    s.malags[static_cast<std::size_t>(++s.nmalag)] = lag;
  };
  for (int j = 1; j <= q; ++j) add(j);
  for (int i = 1; i <= bq; ++i)
    for (int j = 0; j <= q; ++j) add(i * mq + j);
}

// The MA recursion r(t) = u(t - qstar) + sum over the lag list of
// thst(k) r(t - k), t = qstar + 1 .. nres, from r(1 .. qstar) as given.
void marec(const double* u, int nres, double* r) {
  const Armsto& s = armsto;
  const int qs = s.qstar;
  for (int t = qs + 1; t <= nres; ++t) {
    double v = u[t - qs];
    for (int i = 1; i <= s.nmalag; ++i) {
      const int k = s.malags[static_cast<std::size_t>(i)];
      v += s.thst[static_cast<std::size_t>(k)] * r[t - k];
    }
    r[t] = v;
  }
}

// The kind of column j of Z: the shift of a stride column behind its
// block's seasonal column (0 for that column), or -1 for a full column.
int colsft(int j, int q, int bq, int mq) {
  if (bq == 0 || mq <= q) return -1;
  const int b = (j - 1) / mq, l = (j - 1) % mq + 1;
  if (b == bq || l <= q) return -1;
  return l - q - 1;
}

// The seasonal column of the block holding column j, in the column of
// that block's seasonal column: the stride values y(bq), y(bq + 1), ...
// of the recursion on bth alone, started from a unit at the block's place.
int sbase(int j, int q, int mq) { return ((j - 1) / mq) * mq + q + 1; }

// Exact correction: the pre-sample innovations res(1 .. qstar) estimated
// by regression on Z, the residuals run again from them, detfac set.
// False when the determinant test fails.
bool exact(int nres, double* res, const double* u, int n, bool silent, int& ier,
           std::string& errtext) {
  const Armsto& s = armsto;
  const Vrnpar& v = vrnpar;
  const int qs = s.qstar, q = v.q, bq = v.bq, mq = v.mq;
  const int nrow = nres - qs;
  constexpr int ldz = PVSER;
  double* z = armwrk.z.data();
  auto zc = [z](int r, int j) -> double& { return z[r + (j - 1) * ldz]; };
  // The columns: full ones by the recursion, the seasonal ones of each
  // block on their stride rows (row 1, 1 + mq, ...).
  for (int j = 1; j <= qs; ++j) {
    const int sft = colsft(j, q, bq, mq);
    if (sft > 0) continue;
    if (sft < 0) {
      for (int r = 1; r <= nrow; ++r) {
        const int t = qs + r;
        double val = 0.0;
        for (int i = 1; i <= s.nmalag; ++i) {
          const int k = s.malags[static_cast<std::size_t>(i)];
          const int tk = t - k;
          const double zp = tk <= qs ? (tk == j ? 1.0 : 0.0) : zc(tk - qs, j);
          val += s.thst[static_cast<std::size_t>(k)] * zp;
        }
        zc(r, j) = std::fabs(val) <= 1e-9 ? 0.0 : val;
      }
    } else {
      // Grid n of the block b's stride: pre-sample (n < bq) a unit at n = b.
      const int b = (j - 1) / mq;
      for (int kk = 0; (kk * mq) + 1 <= nrow; ++kk) {
        const int n0 = bq + kk;
        double val = 0.0;
        for (int i = 1; i <= bq; ++i) {
          const int ni = n0 - i;
          const double yp = ni < bq ? (ni == b ? 1.0 : 0.0) : zc(ni - bq + 1, j);
          val += v.bth[static_cast<std::size_t>(i)] * yp;
        }
        zc(kk + 1, j) = std::fabs(val) <= 1e-9 ? 0.0 : val;
      }
    }
  }
  // D = I + Z'Z and g = Z'e over the non-zero rows of each pair.
  constexpr int ldd = PVSTAR;
  double dm[PVSTAR * PVSTAR + 1];
  double g[PVSTAR + 1];
  const double* e = res + qs;  // e(r) = res(qstar + r)
  auto dd = [&dm](int i, int j) -> double& { return dm[i + (j - 1) * ldd]; };
  for (int j = 1; j <= qs; ++j) {
    const int sj = colsft(j, q, bq, mq);
    const int cj = sj < 0 ? j : sbase(j, q, mq);
    double gj = 0.0;
    if (sj < 0) {
      for (int r = 1; r <= nrow; ++r) gj += zc(r, j) * e[r];
    } else {
      for (int kk = 0, r = 1 + sj; r <= nrow; ++kk, r += mq) gj += zc(kk + 1, cj) * e[r];
    }
    g[j] = gj;
    for (int l = j; l <= qs; ++l) {
      const int sl = colsft(l, q, bq, mq);
      const int cl = sl < 0 ? l : sbase(l, q, mq);
      double a = 0.0;
      if (sj < 0 && sl < 0) {
        for (int r = 1; r <= nrow; ++r) a += zc(r, j) * zc(r, l);
      } else if (sj < 0 || sl < 0) {
        const int cf = sj < 0 ? j : l;       // the full column
        const int cs = sj < 0 ? cl : cj;     // the stride values
        const int sf = sj < 0 ? sl : sj;     // their shift
        for (int kk = 0, r = 1 + sf; r <= nrow; ++kk, r += mq) a += zc(r, cf) * zc(kk + 1, cs);
      } else if (sj == sl) {
        for (int kk = 0, r = 1 + sj; r <= nrow; ++kk, r += mq) a += zc(kk + 1, cj) * zc(kk + 1, cl);
      }
      dd(j, l) = a + (j == l ? 1.0 : 0.0);
    }
  }
  double det = 1.0;
  if (!cfxinv(dm, ldd, qs, det, silent, ier, errtext)) return false;
  armsto.detfac = std::pow(det, 0.5 / n);
  for (int j = 1; j <= qs; ++j) {
    double a = 0.0;
    for (int l = 1; l <= qs; ++l) a += dd(j, l) * g[l];
    res[j] = -a;
  }
  marec(u, nres, res);
  return true;
}

}  // namespace

bool cfxinv(double* dm, int ld, int qs, double& det, bool silent, int& ier, std::string& errtext) {
  auto dd = [dm, ld](int i, int j) -> double& { return dm[i + (j - 1) * ld]; };
  det = 1.0;
  if (qs == 1) {
    det = dd(1, 1);
    dd(1, 1) = 1.0 / det;
    return true;
  }
  const double lim = std::pow(10.0, -qs - 3);
  for (int k = 1; k <= qs; ++k) {
    det *= dd(k, k);
    if (det < lim) {
      if (!silent) wrtfmt(vrnstr.prtunt, "(/,' DETB ZERO OR NEGATIVE')");
      ier = 1;
      errtext = "CALCFX : Error DET(B) Zero or Negative";
      errtext.resize(PVTXT, ' ');
      return false;
    }
    symgjp(dm, ld, qs, k, 1e-12);
  }
  symlow(dm, ld, qs);
  return true;
}

int calcfx(int npar, const double* x, double& ssq, int nres, double* res, int& ier,
           std::string& errtext, bool silent) {
  Armsto& s = armsto;
  Vrnpar& v = vrnpar;
  const int p = v.p, bp = v.bp, q = v.q, bq = v.bq, mq = v.mq;
  const int ipbp = p + bp, ipbpq = ipbp + q;
  assert(s.pstar <= PVSTAR && s.qstar <= PVSTAR && nres <= PVSER && npar <= PVNPAR);
  assert(npar == ipbpq + bq && s.pstar == p + bp * mq && s.qstar == q + bq * mq);
  assert(nres >= s.qstar && s.nw <= PVSER);
  const int n = s.nw - s.pstar;
  const bool first = v.init == 2 || s.nfev < 1;
  if (first) {
    s.narrt = 0;
    s.nmart = 0;
    for (int i = 1; i <= npar; ++i) s.xprev[static_cast<std::size_t>(i)] = x[i] + 0.01;
    mklags(q, bq, mq);
  }
  const bool keep = v.init != 2;
  double scr[4];
  int nscr = 0;
  // Autoregressive side, then the filter.
  bool arch = false;
  if (blkchg(x, 0, p)) {
    int nr = 0;
    prmrts(x, 0, p, v.phi.data(), nr, scr);
    if (keep) {
      s.narrt = nr;
      for (int i = 1; i <= nr; ++i) s.arrt[static_cast<std::size_t>(i)] = scr[i];
    }
    arch = true;
  }
  if (blkchg(x, p, ipbp)) {
    prmrts(x, p, ipbp, v.bphi.data(), nscr, scr);
    arch = true;
  }
  if (arch) fulpol(v.phi.data(), p, v.bphi.data(), bp, mq, s.phist.data());
  double* u = armwrk.u.data();
  if (arch || first || s.refilt) {
    s.refilt = false;
    const int ps = s.pstar;
    for (int i = 1; i <= n; ++i) {
      double val = s.wser[static_cast<std::size_t>(ps + i)];
      for (int j = 1; j <= ps; ++j)
        val -= s.phist[static_cast<std::size_t>(j)] * s.wser[static_cast<std::size_t>(ps + i - j)];
      u[i] = val;
    }
  }
  if (s.qstar == 0) {
    for (int i = 1; i <= nres; ++i) res[i] = u[i];
    s.detfac = 1.0;
  } else {
    // Moving-average side.
    bool mach = false;
    if (blkchg(x, ipbp, ipbpq)) {
      int nr = 0;
      prmrts(x, ipbp, ipbpq, v.th.data(), nr, scr);
      if (keep) {
        s.nmart = nr;
        for (int i = 1; i <= nr; ++i) s.mart[static_cast<std::size_t>(i)] = scr[i];
      }
      mach = true;
    }
    if (blkchg(x, ipbpq, npar)) {
      prmrts(x, ipbpq, npar, v.bth.data(), nscr, scr);
      mach = true;
    }
    if (mach) fulpol(v.th.data(), q, v.bth.data(), bq, mq, s.thst.data());
    // Common AR and MA factors of the regular factors.
    if (s.narrt > 0 && s.nmart > 0 && !s.nocfck && 2 * npar + 3 < s.nfev) {
      bool common = false;
      for (int i = 1; i <= s.narrt && !common; ++i)
        for (int j = 1; j <= s.nmart && !common; ++j)
          common = std::fabs(s.arrt[static_cast<std::size_t>(i)] -
                             s.mart[static_cast<std::size_t>(j)]) < 0.1;
      if (common) {
        s.cfflag = true;
        if (!s.cfrep) {
          if (v.out != 2 && !silent) {
            wrtfmt(vrnstr.prtunt, "(/,'  AR AND MA HAVE COMMON FACTORS')");
            return 1;
          }
          s.cfrep = true;
        }
      }
    }
    // Conditional residuals, then the exact correction.
    for (int t = 1; t <= s.qstar; ++t) res[t] = 0.0;
    marec(u, nres, res);
    if (v.type == 1) {
      s.detfac = 1.0;
    } else if (!exact(nres, res, u, n, silent, ier, errtext)) {
      return 0;
    }
  }
  double sum = 0.0;
  for (int i = 1; i <= nres; ++i) {
    res[i] *= s.detfac;
    sum += res[i] * res[i];
  }
  ssq = sum;
  for (int i = 1; i <= npar; ++i) s.xprev[static_cast<std::size_t>(i)] = x[i];
  return 0;
}

}  // namespace hv
