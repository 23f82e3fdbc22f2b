/*
** Families and titles of the regression type codes (see rgtype.h).
**
** User-defined regressors of the transitory kind (65) are titled
** "User-defined Transitory" wherever a title is made or read, so that a
** group re-added by addusr is filled again with the same regressors.
*/
#include "regarima/rgtype.h"

#include <array>

#include "core/txtutl.h"
#include "hvlimits.h"

namespace hv {

namespace {

struct Usrtitle {
  int code;
  std::string_view title;
};

constexpr std::array<Usrtitle, 15> kUsrTitles{{
    {38, "User-defined Seasonal"},
    {49, "User-defined Holiday"},
    {50, "User-defined Holiday Group 2"},
    {51, "User-defined Holiday Group 3"},
    {52, "User-defined Holiday Group 4"},
    {53, "User-defined Holiday Group 5"},
    {57, "User-defined Trading Day"},
    {58, "User-defined LOM"},
    {59, "User-defined LOQ"},
    {60, "User-defined Leap Year"},
    {61, "User-defined AO"},
    {62, "User-defined LS"},
    {63, "User-defined SO"},
    {64, "User-defined Constant"},
    {65, "User-defined Transitory"},
}};

}  // namespace

bool isotlt(int t) {
  switch (t) {
    case 13: case 14: case 15: case 28: case 39: case 44: case 45: case 54: case 55:
    case 113: case 114:
      return true;
    default:
      return false;
  }
}

std::string_view usrttl(int itype, int& code) {
  for (const Usrtitle& u : kUsrTitles) {
    if (u.code == itype) {
      code = itype;
      return u.title;
    }
  }
  code = 18;
  return "User-defined";
}

int usrknd(std::string_view title) {
  for (const Usrtitle& u : kUsrTitles)
    if (streqc(31, title, u.title)) return u.code;
  return 0;
}

void grplbl(std::string_view grpnam, int nchr, std::string& label, int& nlabel, int itype) {
  label.assign(static_cast<std::size_t>(PGRPTL), ' ');
  std::string_view text;
  switch (itype) {
    case 13: case 14: case 15: case 39: case 44: case 45: case 54: case 55: case 113: case 114:
      text = "Outlier";
      break;
    case 16: case 17: case 40:
      text = "AutoOutlier";
      break;
    default: {
      std::size_t n = nchr < 0 ? 0 : static_cast<std::size_t>(nchr);
      if (n > grpnam.size()) n = grpnam.size();
      if (n > label.size()) n = label.size();
      text = grpnam.substr(0, n);
    }
  }
  label.replace(0, text.size(), text);
  nlabel = static_cast<int>(text.size());
}

}  // namespace hv
