/*
** Save files of the signal-extraction module's component models and
** filters: the component-model keys (savmdc), the weights of a filter
** (svflt), a function of frequency of a filter (svfltd) and the
** Wiener-Kolmogorov end filters of the components (savwkf).
**
** Every line is built as one text (results/savlin.h) and written as one
** record; a file that cannot be opened ends the specification through
** abend, and a writer returns at once when the abort flag is set.
*/
#pragma once

#include <string_view>

namespace hv {

inline constexpr int PVFLTW = 1560;  // weights a filter array holds (rows)
inline constexpr int PVFRQ = 1201;   // rows of a function of frequency

// savmdc: the component models (records/vrnres.h, vrnhst.h) as keys of the
// save file of table itbl: for the trend-cycle (tc), seasonal (s), SA
// series (sa) and transitory (tr) models "n<c>num: ", "<c>num.001: " ...
// when it has numerator coefficients, the same for the denominator,
// "<c>var: " when its variance is not 0 nor missing (has_model_var); then
// "irrvar: " when the irregular variance is.
void savmdc(int itbl);

// has_model_var: a component-model variance v that the module stored and that
// is not 0; the variances of a component the module did not make hold the
// missing code DNOTST, and such a component has no keys.
bool has_model_var(double v);

// svflt: weights rows 1 .. n (n = last - first + 1 <= PVFLTW) of column
// col (1 or 2) of w, an array of PVFLTW rows by 2 columns stored by
// columns (w[(col - 1) * PVFLTW + i - 1]), as the save file of table itbl
// (lgraph: the graphics copy): "index", TAB, head; "-----", TAB, 22
// dashes; then 1 - i, TAB, the weight.
void svflt(int first, int last, const double* w, int itbl, bool lgraph, int col, std::string_view head);

// svfltd: the 1201 rows of column col of v (PVFRQ rows by 2 columns, by
// columns) against the frequency grid freq[0 .. 1200]: "freq", TAB, head;
// 22 dashes, TAB, 22 dashes; then frequency i, TAB, row i + 1.  A row
// past the grid the caller filled (freq 0 after row 0) is written with
// the grid frequency i/200.
void svfltd(const double* freq, const double* v, int itbl, bool lgraph, int col, std::string_view head);

// savwkf: the end filters of the components with a positive length, in
// the order trend-cycle, SA series, seasonal, transitory, irregular, as
// columns "TC_WK_Filter" ... "IRR_WK_Filter" under "lag", one line per lag
// 1 .. n (n the length of the first filter present); a shorter filter
// shows -999.0 past its weights.  Nothing when no filter is present.
void savwkf(int itbl);

}  // namespace hv
