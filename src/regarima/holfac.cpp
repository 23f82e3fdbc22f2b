/*
** holfac: the holiday factors of the irregular-component regression from
** the long-run means of its holiday regressors (see rgeff.h).
**
** Each Easter, Labor Day or Thanksgiving column gives a factor per period,
** 1 + mean x coefficient x M / L* in the months its holiday reaches; a
** model with several holiday columns gets the product of their factors,
** so that each holiday's effect is kept (the factors are ratios).
*/
#include <array>
#include <cstdlib>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "records/mastat.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "regarima/regvar.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// The window w of a holiday column: the integer after "[" in its name.
int window(int col) {
  const std::string name(column_name(col));
  const std::size_t b = name.find('[');
  if (b == std::string::npos) return 0;
  return std::atoi(name.c_str() + b + 1);
}

// The long-run shares of a monthly holiday regressor in its two months
// (p1, p1 + 1): the regressor's value without and with the means, told
// apart on one row of each month.
void shares(int typ, int w, std::array<double, PSP + 1>& means) {
  const int p1 = typ == 11 ? 8 : 11;
  std::array<double, 2 * 2 + 1> raw{}, cen{};
  const Date d{2001, p1};
  if (typ == 11) {
    mklabr(d, 2, 2, 1, w, raw.data(), false);
    mklabr(d, 2, 2, 1, w, cen.data(), true);
  } else {
    mkthkr(d, 2, 2, 1, w, raw.data(), false);
    mkthkr(d, 2, 2, 1, w, cen.data(), true);
  }
  means[static_cast<std::size_t>(p1)] = raw[1] - cen[1];
  means[static_cast<std::size_t>(p1 + 1)] = raw[3] - cen[3];
}

}  // namespace

void holfac(const Date& begdate, int n, int ioff, bool leasmn) {
  const Rgmdsc& m = rgmdsc;
  const int sp = m.sp;
  for (int i = 1; i <= n && i <= PLEN; ++i) serarr.xrghol[static_cast<std::size_t>(i)] = 1.0;
  for (int j = 1; j <= m.nb; ++j) {
    const int typ = m.coltyp[static_cast<std::size_t>(j)];
    if (typ != 10 && typ != 11 && typ != 12) continue;
    const int w = window(j);
    std::array<double, PSP + 1> means{};
    if (typ == 10)
      easmn(begdate, n, sp, w, leasmn, means.data(), false);
    else
      shares(typ, w, means);
    if (runctl.errflg) return;
    const double b = rgmnum.regcof[static_cast<std::size_t>(j)];
    Date d = begdate;
    for (int i = 1; i <= n && i <= PLEN; ++i) {
      const int p = d.period;
      bool reach = false;
      if (typ == 10) reach = sp == 4 ? (p == 1 || p == 2) : (p >= 2 && p <= 4);
      if (typ == 11) reach = p == 8 || p == 9;
      if (typ == 12) reach = p == 11 || p == 12;
      const int k = i + ioff - 1;
      if (reach && k >= 1 && k <= PLEN && mntarr.mlenc[static_cast<std::size_t>(k)] > 0.0)
        serarr.xrghol[static_cast<std::size_t>(i)] *=
            1.0 + means[static_cast<std::size_t>(p)] * b * mntarr.mlenm / mntarr.mlenc[static_cast<std::size_t>(k)];
      addate(d, sp, 1, d);
    }
  }
}

}  // namespace hv
