/*
** The identify spec's differencing of rows (difobs); the identification
** itself, idmdl, is declared with the other automatic stages the regARIMA
** driver calls, in automdl/amdsvc.h.
*/
#pragma once

namespace hv {

// difobs: difference the rows of x in place, d times at lag 1 and then sd
// times at lag sp: each pass replaces row i by row i + lag minus row i, i
// = 1 .. rows - lag, and drops lag rows.
//   nrow, ncol  in   rows of x and values in each row (x row by row, slot
//                    0 unused: element (i, j) at (i - 1) ncol + j)
//   d, sd, sp   in   the orders and the seasonal period (d, sd >= 0)
//   x           in/out  the rows; the first nleft hold the differences
//   nleft       out  nrow - d - sd sp, 0 or below when nothing is left (x
//                    then partly differenced)
void difobs(int nrow, int ncol, int d, int sd, int sp, double* x, int& nleft);

}  // namespace hv
