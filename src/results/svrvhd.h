/*
** The settings keys of a finished revision history in the diagnostics
** file.
*/
#pragma once

#include "records/date.h"

namespace hv {

/*
** svrvhd: the keys history, historysa, nfctlag, nsalag/nsalags,
** ntrnlag/ntrnlags, revspan and historytarget of a history that ran, on
** the diagnostics unit, from hstopt as revchk left it.
**   enddate  in  the date of the last row of the revision tables
**   sp       in  the seasonal period
**   histsa   in  the state of the history of the adjustment: > 0 made,
**                0 not made, < 0 failed
** Nothing is written when only ARMA or trading-day coefficients were
** analysed.  The period word is ttlwrd's.
*/
void svrvhd(const Date& enddate, int sp, int histsa);

}  // namespace hv
