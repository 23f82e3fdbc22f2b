/*
** The one definition of the table of the stability analyses' stores
** (stbhks.h), empty until stability fills it.
*/
#include "tessel/stbhks.h"

namespace hv {

Stbhks stbhks;

}  // namespace hv
