/*
** The built-in candidate models of the pickmdl spec (setamx, see
** automdl/automx.h).
**
** Invariant: only the ARIMA part of the model store is written, by
** setarm.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "automdl/automx.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "regarima/armops.h"

namespace hv {

namespace {

// The nonseasonal orders (p d q) of the five built-in models.
constexpr std::array<std::array<int, 3>, 5> BUILTIN = {{
    {0, 1, 1},
    {0, 1, 2},
    {2, 1, 0},
    {0, 2, 2},
    {2, 1, 2},
}};

}  // namespace

void setamx(int k, bool hassrg, bool& lok, bool& allok) {
  assert(k >= 1 && k <= static_cast<int>(BUILTIN.size()));
  const std::array<int, 3>& o = BUILTIN[static_cast<std::size_t>(k - 1)];
  const int bq = hassrg ? 0 : 1, bd = hassrg ? 0 : 1;
  lok = true;
  setarm(o[0], o[1], o[2], 0, bd, bq, lok);
  allok = allok && lok;
  if (lok && !runctl.errflg) return;
  std::string text;
  int len = 0;
  mdlstr(o[0], o[1], o[2], 0, bd, bq, text, len);
  const std::string_view t = std::string_view(text).substr(0, static_cast<std::size_t>(len));
  const char* f =
      "(/,' ERROR: Unable to set up ARIMA model ',a,' for pickmdl',       /,'        automatic model selection procedure for the ',           'reason(s)',/,'given above.')";
  wrtfmt(filpool.scrunt, f, t);
  errhdr();
  wrtfmt(iounit.errunt, f, t);
}

}  // namespace hv
