/*
** The model list of the model-list selection (amxrd, contract in
** input/amxrd.h), read by automx through amxhks: the file is read with the specification lexer, one
** ARIMA model value at a time, each optionally followed by the "*" that
** marks the default model.
**
** Invariant: between the opening and the end of the file the lexer reads
** the model list (the specification has been read whole before); at the
** end of the file the unit is closed and every later call reports the end
** again.
*/
#include "input/amxrd.h"

#include "automdl/automx.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "input/arimav.h"
#include "input/lexst.h"

namespace hv {

void amxrd(Amxop op, std::string_view fname, bool& ok, bool& allok, bool& star, bool& eof) {
  star = eof = false;
  if (op == Amxop::open) {
    mdlinp(fname, ok);
    return;
  }
  ok = false;
  // Anything before the next "(" is passed over.
  while (lexst.toktyp != TLPAR && lexst.toktyp != TEOF) nxttok();
  if (lexst.toktyp == TEOF) {
    if (lexst.inunit > 0) fclose(lexst.inunit);
    lexst.inunit = 0;
    eof = true;
    return;
  }
  gtarmd(ok, allok, 1);
  if (runctl.errflg) return;
  star = ok && lexst.toktyp == TSTAR;
  if (star) nxttok();
}

void amxhki() { amxhks.amxrd = amxrd; }

}  // namespace hv
