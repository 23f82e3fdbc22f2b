/*
** The input validation's storage that the save-file opener shares: the
** listing of the save requests in the output file.
**
** Lifetime: file.  The reader's defaults (set_defaults) give the start
** values again before each specification; the validation sets the unit
** and the heading switch before it lists, opnfil answers in srqexs.
*/
#pragma once

namespace hv {

struct Edtsto {
  int srqunt = 0;       // unit of the listing, 0 none
  bool srqexs = false;  // the file opnfil was last asked about exists
  bool srqhdr = false;  // the listing heading is still to be written
};

extern Edtsto edtsto;

}  // namespace hv
