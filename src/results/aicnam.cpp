/*
** The specification names of the regressors the AIC tests compare (see
** aicnam.h).
*/
#include "results/aicnam.h"

#include <string>

#include "core/dates.h"

namespace hv {

namespace {

// The regime date's label between the marks of its kind.
void regime(std::string& name, const Date& rgdat, int irgm, int sp) {
  // A year of NOTSET means no regime date, so the name is left exactly as the caller built it.
  if (rgdat.year == NOTSET) return;
  std::string lbl(16, ' ');
  int n = 0;
  datlbl(rgdat, sp, lbl, n);
  // Each mark depends on irgm on its own. With irgm 1 the name "td" becomes "td/1990.Jan//", with
  // irgm 2 "td//1990.Jan//".
  const char* before = irgm == 0 || irgm == 1 ? "/" : "//";
  const char* after = irgm == 1 || irgm == 2 ? "//" : "/";
  name += before;
  name += lbl.substr(0, static_cast<std::size_t>(n));
  name += after;
}

}  // namespace

std::string tdnam(int kind, int stkday, const Date& rgdat, int irgm, int sp) {
  std::string name;
  switch (kind) {
    case 1: name = "td"; break;
    case 2: name = "tdnolpyear"; break;
    case 4: name = "td1coef"; break;
    case 5: name = "td1nolpyear"; break;
    case 6: name = "tdstock1coef"; break;
    default: name = "tdstock"; break;
  }
  // Covers kind 6 and exactly the kinds that fell to the default above, so kind 3 with stkday 31
  // gives "tdstock[31]". The regime label then follows the bracket.
  if (kind == 6 || kind == 3 || kind < 1 || kind > 6) {
    name += '[';
    name += std::to_string(stkday);
    name += ']';
  }
  regime(name, rgdat, irgm, sp);
  return name;
}

std::string easnam(int kind, bool lsc, int w, bool lshort) {
  std::string name = lsc ? "raviduzorezad" : kind == 1 ? "easter" : "easterstock";
  if (!lshort) {
    name += '[';
    name += std::to_string(w);
    name += ']';
  }
  return name;
}

void lomnam(int kind, const Date& rgdat, int irgm, int sp, std::string& name, std::string& key) {
  key = kind == 1 ? "lom" : kind == 2 ? "loq" : kind == 3 ? "lpyear" : "";
  name = key;
  // The key was copied before this step and so stays without a date. An unknown kind must skip it,
  // or its name would be a bare date between marks.
  if (!key.empty()) regime(name, rgdat, irgm, sp);
}

}  // namespace hv
