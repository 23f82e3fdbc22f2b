/*
** The reader of the model file of the model-list selection and the
** filling of its entry in the automatic modelling's table (amxhks,
** automdl/automx.h).
*/
#pragma once

#include <string_view>

#include "automdl/automx.h"

namespace hv {

// amxrd: the model file of the model-list selection, which automx reads
// through amxhks (automdl/automx.h).  open: open fname (without trailing
// blanks) and read its first token; ok := it could be opened (fopen has reported it otherwise).
// next: pass over the tokens before the next "(" and read that model into
// the store emptied by clrarm (gtarmd; its text into mdltxt); ok := it was
// read without error, allok cleared when it was not; star := a "*" follows
// a model read without error (the "*" is consumed).  At the end of the
// file: eof, the file closed, ok false.  A fatal reading error: the abort
// flag (the caller reports it).
void amxrd(Amxop op, std::string_view fname, bool& ok, bool& allok, bool& star, bool& eof);

// amxhki: point amxhks at amxrd.  Called when a run of specifications
// starts, before any specification runs; calling it again changes
// nothing.  Cannot fail.
void amxhki();

}  // namespace hv
