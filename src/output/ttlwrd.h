/*
** The title words of the current series: the words that table captions
** take from the adjustment mode and the number of periods a year.  The
** run header sets them once per specification, before any table is
** captioned; the automatic transformation test may change the change and
** ratio words when it chooses the logarithm.
**
** Lifetime: file (set_table_defaults gives the blank start values again).
** Invariant: every field is blank-padded to its fixed length.
*/
#pragma once

#include <string>

namespace hv {

struct Ttlwrd {
  std::string chgwrd = std::string(15, ' ');  // change word: "percent change " or "differences    "
  std::string ratwrd = std::string(11, ' ');  // ratio word: "ratios     " or "differences"
  std::string perwrd = std::string(7, ' ');   // period word: "month  ", "quarter" or "period "
  std::string peradj = std::string(9, ' ');   // period adjective: "monthly  ", "quarterly" or blank
  std::string cdwrd = std::string(3, ' ');    // short period code: "mcd", "qcd" or blank
};

extern Ttlwrd ttlwrd;

}  // namespace hv
