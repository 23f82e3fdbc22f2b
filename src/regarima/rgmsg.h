/*
** The fatal messages of the regression store and the regression matrix:
** one format record on the screen and then, after the re-run heading, in
** the error file; abend follows at the caller.
*/
#pragma once

#include <string_view>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"

namespace hv {

template <class... T>
void rgfail(std::string_view tmpl, const T&... items) {
  wrtfmt(filpool.scrunt, tmpl, items...);
  if (iounit.errunt > 0) {
    errhdr();
    wrtfmt(iounit.errunt, tmpl, items...);
  }
  abend();
}

}  // namespace hv
