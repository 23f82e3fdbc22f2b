/*
** The check and the echo of the signal-extraction module's parameter set:
** chkprm resets every parameter outside its admissible values to its
** default with a message on the module's print unit; prparm writes the
** parameters that differ from their defaults into the series summary file.
** Both compare with the defaults of the parameter transfer (vrnprm mode 0)
** in a copy of their own, never the driver's set.
*/
#pragma once

#include <string_view>

#include "vorne/vrnpar.h"

namespace hv {

// chkprm: test the parameters of par in their fixed order; each that fails
// takes its default at once (later tests see it reset) and gets its
// message on the print unit vrnstr.prtunt: a blank line, "Wrong value for
// the parameter" with its name in double quotes, its admissible values
// (not for tabtables) and its reset line.  firstobs and lastobs fail
// together when both are dates of the series (dtidx) and the first is not
// before the last.  A rejected tabtables also resets the table-code flags
// (tabcod of the default list) when the host-call flag is set, since the
// intake set them from the rejected list.  The check ends with "(/)".
// Nothing fails.
void chkprm(Vrnpar& par);

// prparm: append to the series summary file (unit VUSUM) the parameters of
// par that differ from their defaults (tabtables from reftab, the
// 100-character reference table list): the first group packed five items
// a line, then the second group one item a line.  status := that of the
// defaults' transfer (0).
void prparm(const Vrnpar& par, std::string_view reftab, int& status);

}  // namespace hv
