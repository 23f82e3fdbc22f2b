/*
** The series description that the series spec fills beside the shared
** option records: the words no other record holds yet, and the data-
** metafile entry the reader hands to the series spec.
**
** Lifetime: file.  One global instance; its initialisers are the values
** before each specification file (serdef, called by the reader's
** defaults, gives them again, keeping the data-metafile words, which the
** reader then sets for the file).
**
** Invariants: sertit is 79 characters, blank after its first sertln;
** datfil is PFILNM characters, blank-padded.
*/
#pragma once

#include <string>

#include "hvlimits.h"

namespace hv {

inline constexpr int PSRTTL = 79;  // characters of the series title
inline constexpr int PSRNAM = 64;  // characters of the series name

struct Serdsc {
  std::string sertit = std::string(PSRTTL, ' ');  // series title
  int sertln = 0;                                 // its length
  int decpl = 0;                                  // decimals of printed series
  int divpow = NOTSET;                            // power of ten dividing the series
  double cmpwt = 1.0;                             // weight of this series in a composite
  int cmpop = NOTSET;  // how it enters the composite: -1 none, 0 add, 1 subtract, 2 multiply, 3 divide
  int yr2000 = 1;                                 // two-digit years in data files: 1 the 2000s, 0 the 1900s
  // Set by the reader for a data-metafile run: the entry's data file.
  bool ldata = false;
  std::string datfil = std::string(PFILNM, ' ');
};

extern Serdsc serdsc;

// The start values of serdsc, the data-metafile words kept.
void serdef();

}  // namespace hv
