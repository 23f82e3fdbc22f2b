/*
** The numerical core of the automatic outlier search: the effect patterns
** of the three outlier types at one observation (otlpat) and their test
** statistics against the last estimated regression (otltst).
**
** Types are numbered 1 AO, 2 LS, 3 TC in every argument, and the columns
** of a pattern matrix follow that order for the types included.  Matrices
** are stored row by row with slot 0 unused: element (i, j) of a matrix of
** m columns is x[(i - 1) * m + j].
*/
#pragma once

namespace hv {

// otlpat: the patterns of the types included at observation t of n rows.
//   types  in   types[1 .. 3]: a type is included when its entry is exactly 1
//   x      out  n rows of m columns: AO 1 at row t, else 0; LS -1 before
//               row t, 0 from it on; TC 0 before t, 1 at t, then the row
//               before times rate
//   rate   in   the decay rate of temporary changes
// Returns m, the number of included types (0 writes nothing).  Caller's
// promise: 1 <= t <= n and x has room for n * m values.
int otlpat(int t, int n, const int* types, double* x, double rate);

// otltst: the statistics of the included outlier patterns x (nrow rows of
// m columns as otlpat leaves them) given the matrix a = [X y] (nrow rows
// of ncol values; the series the last column) and r, the packed upper
// Cholesky factor of a'a (column j holding rows 1 .. j).
//   stat      out  stat[k] for each included type k: the pattern's
//                  coefficient over its standard error, before scaling by
//                  the residual standard deviation (y'Mx / sqrt(x'Mx), M
//                  the residual projection of X); 0 when singular
//   order     in-out  order[1 .. m] := the included types by decreasing
//                  |stat| (a type moves only past a strictly smaller one,
//                  so equal values keep AO, LS, TC); later entries keep
//                  what the caller put there
//   singular  out  singular[k] := 1 when the pattern lies in the span of X
//                  to working precision (x'Mx <= 0), else 0 (included
//                  types only)
// No failure.  Caller's promise: 1 <= ncol <= PB + 1 (1: no regressor, the
// series alone) and nrow >= 1.
void otltst(const double* a, int nrow, int ncol, const double* r, const double* x,
            const int* types, int* order, double* stat, int* singular);

}  // namespace hv
