/*
** Start values of the run-wide records.
*/
#include "core/runrec.h"

namespace hv {

void inirun() {
  // The pool keeps its state across specifications and is set up on its
  // first use, so it is not reset here.
  Filpool keep = filpool;
  iounit = Iounit{};
  runctl = Runctl{};
  fnames = Fnames{};
  spchar = Spchar{};
  pgctl = Pgctl{};
  pgtext = Pgtext{};
  savfmt = Savfmt{};
  filpool = keep;
  filpool.scrunt = 6;
}

}  // namespace hv
