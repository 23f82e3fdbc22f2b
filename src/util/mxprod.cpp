/*
** Products of dense matrices that carry their shape, of band matrices
** given by their coefficients, the quadratic forms built from them, scaling,
** and one general product with explicit leading dimensions.
**
** Invariants: a shaped operation checks the shapes first; when they fit it
** writes the result's pair and then every element, each one ddot over the
** contributing terms in ascending order of the summation index; when they
** do not fit the result pair is (0, 0) and nothing else is written.  The
** quadratic forms keep their intermediate product in one scratch area of
** PMXSCR reals, and refuse (pair (0, 0)) an intermediate that would not fit.
** The contracts are in util/numlib.h.
*/
#include <array>

#include "util/numlib.h"

namespace hv {

namespace {

// The intermediate of the quadratic forms (zero-initialised storage, so its
// pages are taken only as far as the largest product used).  At 19 MB it
// cannot be a local; the four forms share it, so they are not reentrant.
std::array<double, PMXSCR + 1> mxscr;

inline void set_pair(int* dim, int r, int c) {
  dim[1] = r;
  dim[2] = c;
}

inline bool fits_scratch(long long r, long long c) { return r * c <= PMXSCR; }

}  // namespace

void mxab(const double* a, const int* dima, const double* b, const int* dimb, double* c,
          int* dimc) {
  int ra = dima[1], ca = dima[2], rb = dimb[1], cb = dimb[2];
  if (ca != rb) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, ra, cb);
  for (int i = 1; i <= ra; ++i)
    for (int j = 1; j <= cb; ++j)
      c[i + (j - 1) * ra] = ddot(ca, a + (i - 1), ra, b + (j - 1) * rb, 1);
}

void mxabt(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc) {
  int ra = dima[1], ca = dima[2], rb = dimb[1], cb = dimb[2];
  if (ca != cb) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, ra, rb);
  for (int i = 1; i <= ra; ++i)
    for (int j = 1; j <= rb; ++j) c[i + (j - 1) * ra] = ddot(ca, a + (i - 1), ra, b + (j - 1), rb);
}

void mxatb(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc) {
  int ra = dima[1], ca = dima[2], rb = dimb[1], cb = dimb[2];
  if (ra != rb) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, ca, cb);
  for (int i = 1; i <= ca; ++i)
    for (int j = 1; j <= cb; ++j)
      c[i + (j - 1) * ca] = ddot(ra, a + (i - 1) * ra, 1, b + (j - 1) * rb, 1);
}

// F B: element (i, j) = sum over k of f(k) b(i+k-1, j).
void mxfb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
          int* dimc) {
  int m = dimf[1], n = dimf[2], rb = dimb[1], cb = dimb[2];
  if (rb != n || n < m) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, m, cb);
  int len = n - m + 1;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= cb; ++j)
      c[i + (j - 1) * m] = ddot(len, f, 1, b + (i - 1) + (j - 1) * rb, 1);
}

// A F': element (i, j) = sum over k of a(i, j+k-1) f(k).
void mxaft(const double* a, const int* dima, const double* f, const int* dimf, double* c,
           int* dimc) {
  int ra = dima[1], ca = dima[2], m = dimf[1], n = dimf[2];
  if (ca != n || n < m) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, ra, m);
  int len = n - m + 1;
  for (int i = 1; i <= ra; ++i)
    for (int j = 1; j <= m; ++j)
      c[i + (j - 1) * ra] = ddot(len, a + (i - 1) + (j - 1) * ra, ra, f, 1);
}

// F' B: element (j, k) = sum over the rows i of the band, max(1, j-len+1)
// <= i <= min(m, j), of f(j-i+1) b(i, k).  The coefficients run backwards
// as i grows, which ddot's negative increment provides without a copy.
void mxftb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
           int* dimc) {
  int m = dimf[1], n = dimf[2], rb = dimb[1], cb = dimb[2];
  if (rb != m || n < m) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, n, cb);
  int len = n - m + 1;
  for (int j = 1; j <= n; ++j) {
    int ilo = j - len + 1 > 1 ? j - len + 1 : 1;
    int ihi = j < m ? j : m;
    int cnt = ihi - ilo + 1;
    // f(j-ihi+1) .. f(j-ilo+1) lie at positions 1..cnt from this base.
    const double* fb = f + (j - ihi);
    for (int k = 1; k <= cb; ++k)
      c[j + (k - 1) * n] = ddot(cnt, b + (ilo - 1) + (k - 1) * rb, 1, fb, -1);
  }
}

// A F: element (i, j) = sum over the columns l of the band, max(1, j-len+1)
// <= l <= min(m, j), of a(i, l) f(j-l+1).
void mxaf(const double* a, const int* dima, const double* f, const int* dimf, double* c,
          int* dimc) {
  int ra = dima[1], ca = dima[2], m = dimf[1], n = dimf[2];
  if (ca != m || n < m) {
    set_pair(dimc, 0, 0);
    return;
  }
  set_pair(dimc, ra, n);
  int len = n - m + 1;
  for (int j = 1; j <= n; ++j) {
    int llo = j - len + 1 > 1 ? j - len + 1 : 1;
    int lhi = j < m ? j : m;
    int cnt = lhi - llo + 1;
    const double* fb = f + (j - lhi);
    for (int i = 1; i <= ra; ++i)
      c[i + (j - 1) * ra] = ddot(cnt, a + (i - 1) + (llo - 1) * ra, ra, fb, -1);
  }
}

void mxabat(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc) {
  if (dimb[1] != dimb[2] || dimb[1] != dima[2] || !fits_scratch(dima[1], dimb[2])) {
    set_pair(dimc, 0, 0);
    return;
  }
  int dims[3];
  mxab(a, dima, b, dimb, mxscr.data(), dims);
  mxabt(mxscr.data(), dims, a, dima, c, dimc);
}

void mxatba(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc) {
  if (dimb[1] != dimb[2] || dimb[1] != dima[1] || !fits_scratch(dima[2], dimb[2])) {
    set_pair(dimc, 0, 0);
    return;
  }
  int dims[3];
  mxatb(a, dima, b, dimb, mxscr.data(), dims);
  mxab(mxscr.data(), dims, a, dima, c, dimc);
}

void mxfbft(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc) {
  if (dimb[1] != dimb[2] || dimb[1] != dimf[2] || !fits_scratch(dimf[1], dimb[2])) {
    set_pair(dimc, 0, 0);
    return;
  }
  int dims[3];
  mxfb(f, dimf, b, dimb, mxscr.data(), dims);
  mxaft(mxscr.data(), dims, f, dimf, c, dimc);
}

void mxftbf(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc) {
  if (dimb[1] != dimb[2] || dimb[1] != dimf[1] || !fits_scratch(dimf[2], dimb[2])) {
    set_pair(dimc, 0, 0);
    return;
  }
  int dims[3];
  mxftb(f, dimf, b, dimb, mxscr.data(), dims);
  mxaf(mxscr.data(), dims, f, dimf, c, dimc);
}

void mxscl(double s, double* a, const int* dima) {
  int r = dima[1], c = dima[2];
  if (r <= 0 || c <= 0) return;
  int len = r * c;
  for (int k = 1; k <= len; ++k) a[k] = s * a[k];
}

/*
** mxprds: c := a b with explicit leading dimensions (no pairs, no checks).
**   a  m x k at a[i + (l-1)*lda];  b  k x n at b[l + (j-1)*ldb];
**   c  m x n at c[i + (j-1)*ldc]; a negative leading dimension counts as 0.
** The terms are summed directly in order of l; k <= 0 gives zeros.
*/
void mxprds(const double* a, const double* b, double* c, int m, int k, int n, int lda, int ldb,
            int ldc) {
  if (m <= 0 || n <= 0) return;
  if (lda < 0) lda = 0;
  if (ldb < 0) ldb = 0;
  if (ldc < 0) ldc = 0;
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= m; ++i) {
      double s = 0.0;
      for (int l = 1; l <= k; ++l) s += a[i + (l - 1) * lda] * b[l + (j - 1) * ldb];
      c[i + (j - 1) * ldc] = s;
    }
  }
}

}  // namespace hv
