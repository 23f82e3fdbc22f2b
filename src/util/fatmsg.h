/*
** The heading before a message of the numerical library.
**
** A routine of the library that meets a condition on which its caller must
** end the run writes its lines to the units the caller passes and returns a
** status; the caller calls abend.  When one of those units is the error
** file, the re-run heading of errhdr goes first, as it does for every
** message line of the program.
*/
#pragma once

#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

// errhdr when unit1 or unit2 is the open error file.
inline void fathdr(int unit1, int unit2) {
  if (iounit.errunt > 0 && (unit1 == iounit.errunt || unit2 == iounit.errunt)) errhdr();
}

}  // namespace hv
