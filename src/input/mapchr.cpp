/*
** Character mapping of a text, reporting a faulty mapping as an input
** error at the current token (contract in inpter.h).
*/
#include <string>
#include <string_view>

#include "core/txtutl.h"
#include "input/inpter.h"
#include "input/lexst.h"

namespace hv {

void mapchr(std::string_view from, std::string_view to, std::string_view str, std::string& out) {
  if (from.size() != to.size()) {
    inpter(PERROR, lexst.cpos, "Map cset's not the same length");
    return;
  }
  if (out.size() < str.size()) {
    inpter(PERROR, lexst.cpos, "Map output string not long enough");
    return;
  }
  out.replace(0, str.size(), str);
  for (std::size_t i = str.size(); i < out.size(); ++i) out[i] = ' ';
  for (std::size_t i = 0; i < str.size(); ++i) {
    int p = chrpos(from, str[i]);
    if (p > 0) out[i] = to[static_cast<std::size_t>(p - 1)];
  }
}

}  // namespace hv
