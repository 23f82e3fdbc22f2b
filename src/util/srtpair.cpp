/*
** Sorts: Shell's sort of integers (shlsrt) and Singleton's quicksort of a
** real key vector with an optional companion vector (srtpair).
**
** Invariants: both sort in place without allocating; srtpair keeps the
** bounds of the segments not yet sorted on a stack of 32 pairs, which is
** enough because the larger part is always the one stacked (depth at most
** log2 n).  Equal keys keep no particular order.  The contracts are in
** util/numlib.h.
*/
#include "util/numlib.h"

namespace hv {

/*
** shlsrt: for each gap, pairs out of order are exchanged, stepping back by
** the gap.
*/
void shlsrt(int n, int* ix) {
  for (int g = n / 2; g > 0; g /= 2) {
    for (int c = 1; c <= n - g; ++c) {
      for (int j = c; j >= 1 && ix[j] > ix[j + g]; j -= g) {
        int t = ix[j];
        ix[j] = ix[j + g];
        ix[j + g] = t;
      }
    }
  }
}

/*
** srtpair: every move of an x element is made on y too when |kflag| = 2.
** Descending order sorts the negated keys.  The partition element is taken
** at the fraction r of the segment, r varied between calls to avoid
** pathological inputs; the median of the first, chosen and last elements is
** the pivot; straight insertion finishes the segments.
*/
void srtpair(double* x, double* y, int n, int kflag) {
  if (n < 1) return;
  int kk = kflag < 0 ? -kflag : kflag;
  bool carry = kk == 2;
  if (kflag <= 0)
    for (int i = 1; i <= n; ++i) x[i] = -x[i];
  // Exchange and copy with the companion moved alongside.
  auto mov = [&](int to, int from) {
    x[to] = x[from];
    if (carry) y[to] = y[from];
  };
  int il[33], iu[33];
  int m = 1;
  int i = 1;
  int j = n;
  int k, l, ij;
  double t, ty = 0.0, tt, tty;
  double r = 0.375;

L20:
  if (i == j) goto L60;
  if (r <= 0.5898437)
    r += 3.90625e-2;
  else
    r -= 0.21875;
L30:
  k = i;
  // The central element, kept in t.
  ij = i + static_cast<int>((j - i) * r);
  t = x[ij];
  if (carry) ty = y[ij];
  if (x[i] > t) {
    mov(ij, i);
    x[i] = t;
    if (carry) y[i] = ty;
    t = x[ij];
    if (carry) ty = y[ij];
  }
  l = j;
  if (x[j] < t) {
    mov(ij, j);
    x[j] = t;
    if (carry) y[j] = ty;
    t = x[ij];
    if (carry) ty = y[ij];
    if (x[i] > t) {
      mov(ij, i);
      x[i] = t;
      if (carry) y[i] = ty;
      t = x[ij];
      if (carry) ty = y[ij];
    }
  }
L40:
  // An element of the upper part not greater than t ...
  --l;
  if (x[l] > t) goto L40;
L50:
  // ... and one of the lower part not less than t.
  ++k;
  if (x[k] < t) goto L50;
  if (k <= l) {
    tt = x[l];
    x[l] = x[k];
    x[k] = tt;
    if (carry) {
      tty = y[l];
      y[l] = y[k];
      y[k] = tty;
    }
    goto L40;
  }
  // Stack the larger part, go on with the smaller.
  if (l - i > j - k) {
    il[m] = i;
    iu[m] = l;
    i = k;
  } else {
    il[m] = k;
    iu[m] = j;
    j = l;
  }
  ++m;
  goto L70;
L60:
  // Another segment from the stack.
  --m;
  if (m == 0) goto done;
  i = il[m];
  j = iu[m];
L70:
  if (j - i >= 1) goto L30;
  if (i == 1) goto L20;
  --i;
L80:
  // Straight insertion; the element before the segment bounds the search.
  ++i;
  if (i == j) goto L60;
  t = x[i + 1];
  if (carry) ty = y[i + 1];
  if (x[i] <= t) goto L80;
  k = i;
L90:
  mov(k + 1, k);
  --k;
  if (t < x[k]) goto L90;
  x[k + 1] = t;
  if (carry) y[k + 1] = ty;
  goto L80;

done:
  if (kflag <= 0)
    for (int q = 1; q <= n; ++q) x[q] = -x[q];
}

}  // namespace hv
