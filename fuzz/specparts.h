// The specifications of one input of the whole-run fuzz target: the text
// up to each line "#next" (a comment to the reader), at most five parts,
// the rest of the text in the last.  A first line "#next" begins the first
// part.  The target and its e2e test lay an input out by this one rule.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fuzzin {

inline std::vector<std::string> specparts(const std::string& text) {
  std::vector<std::string> v;
  std::size_t from = 0;
  for (std::size_t at = text.find("#next\n"); at != std::string::npos; at = text.find("#next\n", at + 1)) {
    if (at == 0 || text[at - 1] != '\n') continue;
    v.push_back(text.substr(from, at - from));
    from = at;
    if (v.size() == 4) break;
  }
  v.push_back(text.substr(from));
  return v;
}

}  // namespace fuzzin
