/*
** The check of a multiplicative trend-cycle for values that are zero or
** negative: they are replaced by positive neighbours, marked, and the user
** is warned once with the likely cause.  Fatal only when no value is
** positive: then nothing can replace them.
**
** Invariant: only positions from the first backcast to the last forecast
** (extpos) are read, replaced or marked.
*/
#pragma once

namespace hv {

// chktrn: trend (in/out) over pB..pE; part is the table-part word (1 to 4
// A to D, 6 D) and tno the table number the warning names; marks(pB..pE)
// gets ' ' for a value kept and '*' for one replaced.  When every value is
// positive only withfcst := false.  Otherwise inspan := every value of
// pF..pL (pF..pE when withfcst and there are forecasts) was positive, each
// nonpositive value becomes the mean of its nearest positive neighbours
// (values already replaced count as positive), or the one neighbour at an
// end; unless runctl.auxpas the warning and the cause go to the screen
// (not under -q) and the error file.  When no value of pB..pE is
// positive (or a number) the ERROR goes to the screen and the error file
// and the abort flag is set, trend unchanged.
void chktrn(double* trend, int part, int tno, char* marks, bool& withfcst, bool& inspan);

}  // namespace hv
