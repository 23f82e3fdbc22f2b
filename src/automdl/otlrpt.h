/*
** Pieces of the printed report of the automatic outlier search that stand
** on their own: the list under a t-value table of the observations whose
** t-values are zero because an outlier of that type is already in the
** model (mkotky).
*/
#pragma once

namespace hv {

// mkotky: under the t-value table of type ityp (1 AO, 2 LS, 3 TC) over the
// observations first .. last of the series span, the observations set to
// zero: each regression column of the type's user or automatic code (AO
// 13, 16; LS 14, 17; TC 39, 40) whose table value tval[h] is exactly 0,
// and, when some coefficients are fixed (regset >= 2), each held-out
// fixed column of those codes in the range whatever its value.  Printed
// on the main output as one heading and lines of at most seven date
// labels, ten columns apart from column 8; nothing when none.  A name
// that cannot be read: the abort flag.
void mkotky(int first, int last, int ityp, const double* tval);

}  // namespace hv
