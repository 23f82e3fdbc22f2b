/*
** The specification names of the regressors the AIC tests compare, as
** the tests' reports, their diagnostics keys and the keys of their
** results (svaict) write them: trading day (tdnam), Easter (easnam) and
** length of month, quarter or leap year (lomnam).
*/
#pragma once

#include <string>

#include "records/date.h"

namespace hv {

// tdnam: the name of trading-day kind kind: 1 "td", 2 "tdnolpyear", 4
// "td1coef", 5 "td1nolpyear", 6 "tdstock1coef[" stkday "]", any other
// "tdstock[" stkday "]".  A regime date rgdat (year not NOTSET) adds its
// label (1990.Jan) between the marks of the regime kind irgm: 0 "/" and
// "/", 1 "/" and "//", 2 "//" and "//", any other "//" and "/".
// No failure (the date is one the validation accepted).
std::string tdnam(int kind, int stkday, const Date& rgdat, int irgm, int sp);

// easnam: the name of the Easter regressor of window w: "raviduzorezad"
// when lsc, else "easter" for kind 1 and "easterstock" otherwise, then
// "[" w "]".  With lshort only the part before the bracket.
std::string easnam(int kind, bool lsc, int w, bool lshort);

// lomnam: name and key of the length-of-period kind: 1 "lom", 2 "loq",
// 3 "lpyear" (key := name); a regime date adds its label to the name
// (not the key) between the marks of tdnam.  Any other kind gives empty
// texts.
void lomnam(int kind, const Date& rgdat, int irgm, int sp, std::string& name, std::string& key);

}  // namespace hv
