/*
** The exact (or conditional) likelihood of the ARMA errors: the filter
** armflt and the objective fcnar of the search (contracts in estim.h).
**
** The filter works in place on the caller's rows and treats ncol columns
** in one pass: the lags of every slot are multiplied by ncol for the
** duration, so that a row-wise matrix is one long series to the lag
** polynomial routines.  Nothing is allocated per call: the dense
** polynomials live on the stack at their largest order, the matrices of
** the exact parts in rgmnum and arwmat.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/lagply.h"
#include "regarima/roots.h"
#include "util/kernel.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Multiply (and later divide back) the lag of every slot by k.
void scllag(int k, bool up) {
  Rgmdsc& m = rgmdsc;
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  for (int s = 1; s <= nslot; ++s) {
    int& l = m.armlag[static_cast<std::size_t>(s)];
    l = up ? l * k : l / k;
  }
}

/*
** The matrices of the exact AR part: V, the covariance of the first p
** differenced values in units of sigma^2, less W'W when the MA part is
** exact too (W the MA-filtered cross terms with the innovations), then its
** Cholesky factor; lgdet grows by ln det V.
*/
void exact_ar(int nrow, int nw, int& ierr) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int p = m.arord, q = m.maord, d = m.dford;
  const double* coef = r.armcof.data();
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  // Dense theta(0..q) and a(0..p) in 1-based arrays (element j+1 the
  // coefficient of B^j); psi(0..q) of theta(B) / phi(B).
  std::array<double, PORDER + 2> th{}, psi{}, ar{};
  th[1] = 1.0;
  psiflt(1, coef, lags, fptr, m.kptr[2], m.kptr[3] - 1, q + 1, th.data());
  for (int j = 1; j <= q + 1; ++j) psi[static_cast<std::size_t>(j)] = th[static_cast<std::size_t>(j)];
  plyexp(q + 1, coef, lags, fptr, m.kptr[1], m.kptr[2] - 1, q + 1, psi.data());
  ar[1] = 1.0;
  psiflt(1, coef, lags, fptr, m.kptr[1], m.kptr[2] - 1, p + 1, ar.data());
  const int mm = p > q ? p : q;
  std::array<double, PORDER + 1> g{}, w1{}, w2{};
  maacv(th.data() + 1, q, g.data());
  armtcv(ar.data() + 1, w1.data(), w2.data(), mm, p, q, g.data(), ierr);
  if (ierr > 0) {
    ierr = 12;
    return;
  }
  psiwt(ar.data() + 1, p, mm, p, g.data(), PORDER);
  g[0] *= 2.0;
  double* v = r.arcovw.data();
  rngend(r.acwend, p * (p + 1) / 2);
  auto at = [](int i, int j) { return i + j * (j - 1) / 2; };
  for (int j = 1; j <= p; ++j)
    for (int i = 1; i <= j; ++i) v[at(i, j)] = g[static_cast<std::size_t>(j - i)];
  if (m.exmaus) {
    // S(k) = sum_{j=k..q} theta(j) psi(j-k); W(r,c) = S(r+p-c).
    std::array<double, PORDER + 1> sk{};
    for (int k = 1; k <= q; ++k) {
      double s = 0.0;
      for (int j = k; j <= q; ++j)
        s += th[static_cast<std::size_t>(j + 1)] * psi[static_cast<std::size_t>(j - k + 1)];
      sk[static_cast<std::size_t>(k)] = s;
    }
    const int nr = nrow - d - p;
    assert(nw * p <= PARW);
    double* w = arwmat.data();
    estend(arwend, nr * p);
    for (int i = 1; i <= nr * p; ++i) w[i] = 0.0;
    for (int rr = 1; rr <= nr; ++rr)
      for (int c = 1; c <= p; ++c) {
        const int k = rr + p - c;
        if (k >= 1 && k <= q) w[(rr - 1) * p + c] = sk[static_cast<std::size_t>(k)];
      }
    int len = nr * p;
    estend(arwend, nw * p);  // mafilt leaves nw rows of p values
    scllag(p, true);
    mafilt(p, w, len, PARW);
    scllag(p, false);
    assert(len == nw * p);
    // Not cleared (21 KB, every evaluation): xtxmat writes the whole
    // triangle of order p, the only part read.
    std::array<double, PARCOV + 1> wtw;
    xtxmat(w, nw, p, p, wtw.data());
    for (int k = 1; k <= p * (p + 1) / 2; ++k) v[k] -= wtw[static_cast<std::size_t>(k)];
  }
  int info = 0;
  dppfa(v, p, info);
  if (info > 0) {
    ierr = 13;
    return;
  }
  double ld = 0.0;
  lgdetc(v, p, ld);
  r.lgdet += ld;
}

// armflt, and armflt_from when src is given (the rows to filter, apart
// from xy): the differencing's first pass reads src, and a return before
// any pass leaves xy the copy of src that armflt would have left.
void filter(const double* src, int nrow, int ncol, bool lexact, bool lstat, double* xy, int& nout,
            int ldim, int& ierr) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  ierr = 0;
  auto unfiltered = [&]() {
    if (src != nullptr) std::copy_n(src + 1, nrow * ncol, xy + 1);
  };
  // The differencing (factors kptr[0] .. kptr[1] - 1) of n values.
  auto difference = [&](int n, int& len) {
    const double* coef = r.armcof.data();
    if (src != nullptr)
      arfilt_from(n, coef, m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1, src, xy, len);
    else
      arfilt(n, coef, m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1, xy, len);
  };
  if (m.nfct == 0) {
    unfiltered();
    nout = nrow;
    return;
  }
  if (lstat) {
    const int f1 = m.exarus ? m.kptr[1] : m.kptr[2];
    if (arstat(f1, m.kptr[3] - 1) != 0) {
      unfiltered();
      ierr = 16;
      return;
    }
  }
  const int p = m.arord, d = m.dford, q = m.maord;
  if (lexact && ncol == 1 && m.exmaus && !m.exarus) {
    // One column with the exact MA part alone: the differencing and AR
    // filters first (they do not depend on the covariance factor), then
    // the factor and the MA filter together, whose recursions run side by
    // side.  A failed factor leaves the column filtered that far.
    const double* coef = r.armcof.data();
    const int* lags = m.armlag.data();
    const int* fptr = m.fptr.data();
    int total = nrow;
    difference(total, total);
    arfilt(total, coef, lags, fptr, m.kptr[1], m.kptr[2] - 1, xy, total);
    const int nw = nrow - d - p + q;
    if (total >= 1 && total + q == nw) {
      arcmaf(nw, xy, total, ierr);
    } else {
      arcovl(nw, ierr);
      if (ierr == 0) mafilt(1, xy, total, ldim);
    }
    if (ierr > 0) {
      ierr = 11;
      return;
    }
    nout = total;
    return;
  }
  if (lexact && (m.exmaus || m.exarus)) {
    const int nw = nrow - d - p + q;
    arcovl(nw, ierr);
    if (ierr > 0) {
      unfiltered();
      ierr = 11;
      return;
    }
    if (m.exarus) {
      exact_ar(nrow, nw, ierr);
      if (ierr > 0) {
        unfiltered();
        return;
      }
    }
  }
  const double* coef = r.armcof.data();
  const int* lags = m.armlag.data();
  const int* fptr = m.fptr.data();
  scllag(ncol, true);
  int total = nrow * ncol;
  difference(total, total);
  int off = 0;
  if (m.exarus) {
    off = p * ncol;
    std::copy_backward(xy + 1, xy + total + 1, xy + total + off + 1);
  }
  arfilt(total, coef, lags, fptr, m.kptr[1], m.kptr[2] - 1, xy + off, total);
  mafilt(ncol, xy + off, total, ldim - off);
  if (m.exarus) {
    if (m.exmaus) {
      const int nw = total / ncol;
      const double* w = arwmat.data();
      for (int i = 1; i <= p; ++i)
        for (int c = 1; c <= ncol; ++c)
          xy[(i - 1) * ncol + c] -= ddot(nw, w + (i - 1), p, xy + off + (c - 1), ncol);
    }
    dppslm(r.arcovw.data(), p, ncol, false, xy);
    total += off;
  }
  nout = total / ncol;
  scllag(ncol, false);
}

}  // namespace

void armflt(int nrow, int ncol, bool lexact, bool lstat, double* xy, int& nout, int ldim,
            int& ierr) {
  filter(nullptr, nrow, ncol, lexact, lstat, xy, nout, ldim, ierr);
}

void armflt_from(const double* src, int nrow, int ncol, bool lexact, bool lstat, double* xy,
                 int& nout, int ldim, int& ierr) {
  filter(src, nrow, ncol, lexact, lstat, xy, nout, ldim, ierr);
}

/*
** armfac: the factor part of armflt alone.  In armflt's one-column path
** arcmaf makes the MA factor side by side with the filter, from the same
** recursions as arcovl's (each value the same expression), so arcovl's
** factor is the one the filter would have used.
*/
void armfac(int nrow, int& ierr) {
  const Rgmdsc& m = rgmdsc;
  ierr = 0;
  if (m.nfct == 0 || !(m.exmaus || m.exarus)) return;
  const int nw = nrow - m.dford - m.arord + m.maord;
  arcovl(nw, ierr);
  if (ierr > 0) {
    ierr = 11;
    return;
  }
  if (m.exarus) exact_ar(nrow, nw, ierr);
}

/*
** fcnar2: the two models share every structural word, so that their
** differencing, lengths and paths agree; only the coefficients differ.
*/
bool fcnar2(const double* xa, const double* xb, double* fa, double* fb) {
  const Rgmdsc& md = rgmdsc;
  Rgmnum& r = rgmnum;
  // The plain build evaluates the two points one after the other.
  if (plain_kernels || md.nfct == 0 || !md.exmaus || md.exarus) return false;
  putprm(xa);
  const std::array<double, PLAG + 1> ca = r.armcof;
  putprm(xb);
  const int nrow = md.nspobs;
  std::copy_n(r.zres.begin() + 1, nrow, fa + 1);
  const int* lags = md.armlag.data();
  const int* fptr = md.fptr.data();
  int ta = nrow, tb = nrow;
  arfilt(ta, ca.data(), lags, fptr, md.kptr[0], md.kptr[1] - 1, fa, ta);
  // The differencing's coefficients are fixed, so both models' differenced
  // residuals are the same numbers: model b takes a copy of model a's
  // unless a slot differs in a bit.  The copy is of all nrow values, the
  // ones past the differenced length as the residuals left them, which a
  // failed evaluation's caller reads.
  const int d1 = fptr[md.kptr[0] - 1], d2 = fptr[md.kptr[1] - 1];
  if (std::memcmp(ca.data() + d1, r.armcof.data() + d1,
                  sizeof(double) * static_cast<std::size_t>(d2 - d1)) == 0) {
    tb = ta;
    std::copy_n(fa + 1, nrow, fb + 1);
  } else {
    std::copy_n(r.zres.begin() + 1, nrow, fb + 1);
    arfilt(tb, r.armcof.data(), lags, fptr, md.kptr[0], md.kptr[1] - 1, fb, tb);
  }
  arfilt(ta, ca.data(), lags, fptr, md.kptr[1], md.kptr[2] - 1, fa, ta);
  arfilt(tb, r.armcof.data(), lags, fptr, md.kptr[1], md.kptr[2] - 1, fb, tb);
  const int q = md.maord;
  const int nw = nrow - md.dford - md.arord + q;
  if (ta != tb || !(ta >= 1 && ta + q == nw)) return false;
  double lga = 0.0;
  int len = ta;
  if (!arcmaf2(nw, ca.data(), fa, fb, len, lga)) return false;
  if (md.exctma) {
    const double sa = std::exp(0.5 * lga / r.nefobs);
    for (int i = 1; i <= len; ++i) fa[i] *= sa;
    const double sb = std::exp(0.5 * r.lgdet / r.nefobs);
    for (int i = 1; i <= len; ++i) fb[i] *= sb;
  }
  return true;
}

/*
** fcnar: the residuals of the model span filtered exactly; the factor
** exp(0.5 lgdet / n) makes their sum of squares the deviance.
*/
void fcnar(int& m, [[maybe_unused]] int n, double* x, double* fvec, bool lquiet, bool lprt,
           int& iflag, bool lstat) {
  const Rgmdsc& md = rgmdsc;
  Rgmnum& r = rgmnum;
  std::string t = ".";
  int u = lprt ? iounit.outunt : 0;
  if (lquiet) {
    t = " ";
    u = 0;
  }
  putprm(x);
  std::copy_n(r.zres.begin() + 1, md.nspobs, fvec + 1);
  int ierr = 0;
  armflt(md.nspobs, 1, true, lstat, fvec, m, PFROWS, ierr);
  if (ierr == 0) {
    if (md.exctma) {
      const double s = std::exp(0.5 * r.lgdet / r.nefobs);
      for (int i = 1; i <= m; ++i) fvec[i] *= s;
    }
    return;
  }
  if (md.itrprt) {
    auto both = [&](const std::string& line) {
      for (int v : {u, iounit.errunt}) {
        if (v <= 0) continue;
        if (v == iounit.errunt) errhdr();
        wrtfmt(v, "(a)", line);
      }
    };
    both("");
    switch (ierr) {
      case 16:
        both(" WARNING: " + fctlab(r.nsfac) + " roots inside the unit circle" + t);
        break;
      case 11:
        both(" WARNING: Problem with MA parameter estimation.  Halvorix-Vornes can't");
        both("          invert the G'G matrix. Try a simpler ARIMA model without");
        both("          parameter constraints. Please send us the data and spec file");
        both("          that produced this message (" + std::string(HVCONT) + ")" + t);
        break;
      case 12:
        both(" WARNING: Problem calculating the theoretical ARMA ACF" + t);
        break;
      case 13:
        both(" WARNING: Problem calculating var(w_p|z)" + t);
        break;
      default:
        break;
    }
    if (lstat && lquiet) {
      errhdr();
      wrtfmt(iounit.errunt, "(a)",
             "          for model " + md.mdltxt.substr(0, static_cast<std::size_t>(md.mstlen)) +
                 ".  Will");
      wrtfmt(iounit.errunt, "(a)", "          attempt to fix the problem, and continue.");
    } else if (lstat) {
      wrtfmt(u, "(a)", "          Will print out the parameters,");
      wrtfmt(u, "(a)", "          attempt to fix the problem, and continue.");
      if (u > 0) prtitr(fvec, 1, x, md.nestpa, "ARMA", NOTSET, r.nfeval);
      errhdr();
      wrtfmt(iounit.errunt, "(a)", "          Will print out the parameters,");
      wrtfmt(iounit.errunt, "(a)", "          attempt to fix the problem, and continue.");
    } else {
      for (int v : {u, iounit.errunt}) {
        if (v <= 0) continue;
        if (v == iounit.errunt) errhdr();
        wrtfmt(v, "(/)");
      }
    }
  }
  for (int i = 1; i <= m; ++i) fvec[i] = r.resbig;
  iflag = 0;
}

}  // namespace hv
