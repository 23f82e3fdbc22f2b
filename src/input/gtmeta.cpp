/*
** The metadata spec: key and value pairs written to the diagnostics file.
**
** Key i goes with value i.  Missing keys are made up ("key" and the number
** of the value) with a WARNING when some keys were given; missing values,
** keys with a blank or a colon, and keys given twice are errors, which
** also keep the metadata from being written (mtdopt.metflg false).
*/
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/specs.h"
#include "records/optrec.h"

namespace hv {

namespace {

// Element i of a packed list.
std::string_view elt(const std::string& list, const std::array<int, PMTKEY + 1>& ptrs, int i) {
  const auto a = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i - 1)] - 1);
  const auto b = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i)] - 1);
  return std::string_view(list).substr(a, b - a);
}

}  // namespace

void gtmeta(bool& inok) {
  enum Arg { KEYS = 1, VALUES, NARG = VALUES };
  static constexpr const Kwtab& names = kwtab<"keys", "values">;
  Mtdopt& t = mtdopt;
  // The lists' room, blank, as their readers take it (see Mtdopt).
  if (t.keystr.size() != static_cast<std::size_t>(PMTCHR)) t.keystr.assign(PMTCHR, ' ');
  if (t.valstr.size() != static_cast<std::size_t>(PMTCHR)) t.valstr.assign(PMTCHR, ' ');
  bool ok = true;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    bool vok = true;
    if (idx == KEYS)
      gtnamv(TLPAR, true, PMTKEY, t.keystr, t.keyptr.data(), t.nkey, vok, ok);
    else if (idx == VALUES)
      gtnamv(TLPAR, true, PMTKEY, t.valstr, t.valptr.data(), t.nval, vok, ok);
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  t.metflg = ok;

  // Keys are written as "metadata.KEY: value": no blank, no colon.
  for (int i = 1; ok && i <= t.nkey; ++i) {
    const std::string_view k = elt(t.keystr, t.keyptr, i);
    std::string_view msg;
    if (k.find(' ') != std::string_view::npos)
      msg = "Keys specified in metadata spec cannot contain spaces.";
    else if (k.find(':') != std::string_view::npos)
      msg = "Keys specified in metadata spec cannot contain colons.";
    if (!msg.empty()) {
      inpter(PERRNP, lexst.cpos, msg);
      ok = t.metflg = false;
    }
  }

  const int k = t.nkey, v = t.nval;
  if (k == 0 && v == 0) {
    t.metflg = false;
  } else if (k < v) {
    if (k > 0)
      inpter(PWRNNP, lexst.cpos,
             "Fewer keys (" + std::to_string(k) + ") than values (" + std::to_string(v) +
                 ") specified in metadata spec.");
    for (int i = k + 1; i <= v; ++i) {
      addstr("key" + std::to_string(i), PMTKEY, t.keystr, t.keyptr.data(), t.nkey);
      if (runctl.errflg) return;
    }
  } else if (k > v) {
    inpter(PERRNP, lexst.cpos,
           "Fewer values (" + std::to_string(v) + ") than keys (" + std::to_string(k) +
               ") specified in metadata spec.");
    ok = t.metflg = false;
  }

  if (ok && t.metflg) {
    for (int i = 1; i <= t.nkey; ++i)
      for (int j = i + 1; j <= t.nkey; ++j)
        if (elt(t.keystr, t.keyptr, i) == elt(t.keystr, t.keyptr, j)) {
          inpter(PERRNP, lexst.cpos, "Key values must be unique.");
          ok = t.metflg = false;
        }
  }
  inok = inok && ok;
}

}  // namespace hv
