/*
** The forecast origin's limit (see fcst.h): the observations a model of
** known orders needs up to the origin, and the ERROR of an exclude that
** leaves fewer.  The input check uses them for a given model, the
** regARIMA driver again once an automatic procedure has chosen one.
*/
#include <string>

#include "core/messages.h"
#include "records/rgmodel.h"
#include "regarima/fcst.h"

namespace hv {

int fcneed() { return rgmdsc.dford + rgmdsc.arord + 1; }

void excerr(int lim, int need, int scr, int err) {
  writln("ERROR: Value of exclude must be less than or equal to " + std::to_string(lim < 0 ? 0 : lim) +
             ": at least",
         scr, err, true);
  writln("       " + std::to_string(need) + " observations (the differencing and AR orders plus one)", scr, err,
         false);
  writln("       must lie up to the forecast origin.", scr, err, false);
}

}  // namespace hv
