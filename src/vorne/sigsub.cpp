/*
** The records of the error analysis (sigsub.h) and their resets.
*/
#include "vorne/sigsub.h"

namespace hv {

Sestor sestor;
Sgsrec sgsrec;

void sesrst() { sestor = Sestor{}; }

void sgsrst() { sgsrec = Sgsrec{}; }

}  // namespace hv
