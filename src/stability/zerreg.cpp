/*
** zerreg: user-defined regressors without variation in the model span are
** held fixed (contract in storreg.h).  A regressor that is constant where
** the model is fitted is removed by the differencing and cannot be
** estimated there; holding it keeps the span's model estimable.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/lagply.h"
#include "regarima/rgvars.h"
#include "stability/storreg.h"

namespace hv {

namespace {

// The name of a held regressor into the held list, once whatever its
// case; false when the list operation failed (abort flag set).
bool hold_name(std::string_view cn, std::string& hlist, int& hpos, int& hcount, int* hptr) {
  if (fndnam(false, hlist, hptr, 1, hcount, cn) != 0) return true;
  // A user regressor's name has at most 23 characters, the list room
  // for every one of them.
  assert(hcount < PHLDN && hptr[hcount] - 1 + static_cast<int>(cn.size()) <= PHLDCR);
  const std::string nm(cn);
  inselt(nm, hpos, PHLDN, hlist, hptr, hcount);
  if (runctl.errflg) return false;
  ++hpos;
  return true;
}

}  // namespace

void zerreg(bool& lfound, std::string& hlist, int& hpos, int& hcount, int* hptr) {
  if (lfound) return;
  Rgmdsc& m = rgmdsc;
  const Usrrgr& u = usrrgr;
  assert(hlist.size() == static_cast<std::size_t>(PHLDCR));
  if (u.nusr == 0 || m.nb == 0) return;
  // 2. Where the model span starts among the user values.
  const Date beg = estopt.mdlbeg.year != NOTSET ? estopt.mdlbeg : m.mspbeg;
  int d = 0;
  if (!dtdiff(beg, estopt.usrbeg, m.sp, d)) return;
  const int n = m.nspobs;
  assert(d >= 0 && d + n <= estopt.nusrob);
  // The differencing and AR factors, applied together.
  const int f1 = m.kptr[0], f2 = m.kptr[2] - 1;
  std::array<double, PLEN + 1> x{};
  for (int c = m.nb; c >= 1; --c) {
    const auto ck = static_cast<std::size_t>(c);
    if (!isusrt(m.coltyp[ck]) || m.colfix[ck]) continue;
    const std::string_view cn = column_name(c);
    const int i = fndnam(false, u.usrchr, u.usrptr.data(), 1, u.nusr, cn);
    if (i == 0) continue;
    for (int t = 1; t <= n; ++t)
      x[static_cast<std::size_t>(t)] =
          u.usrdat[static_cast<std::size_t>((d + t - 1) * u.nusr + i)];
    int nout = n;
    arfilt(n, rgmnum.armcof.data(), m.armlag.data(), m.fptr.data(), f1, f2, x.data(), nout);
    bool zero = true;
    for (int t = 1; t <= nout && zero; ++t) zero = fpeq(x[static_cast<std::size_t>(t)], 0.0);
    if (!zero) continue;
    m.colfix[ck] = true;
    lfound = true;
    if (!hold_name(cn, hlist, hpos, hcount, hptr)) return;
  }
  if (!lfound) return;
  bool all = true;
  for (int c = 1; c <= m.nb && all; ++c) all = m.colfix[static_cast<std::size_t>(c)];
  m.regset = all ? 3 : 2;
}

void zerxrg(bool& lfound, std::string& hlist, int& hpos, int& hcount, int* hptr) {
  if (lfound) return;
  Rgmbak& b = rgmbak;
  const Xrgusr& u = xrgusr;
  const Rgmdsc& m = rgmdsc;
  assert(hlist.size() == static_cast<std::size_t>(PHLDCR));
  if (u.nxu == 0 || b.nb == 0) return;
  // Where the regression's span starts among the user values.
  int d = 0;
  if (!dtdiff(xrgopt.xspbeg, b.usrbeg, m.sp, d)) return;
  int n = 0;
  if (!dtdiff(xrgopt.xspend, xrgopt.xspbeg, m.sp, n)) return;
  ++n;
  assert(d >= 0 && d + n <= u.nxuobs);
  std::string cn(PCOLCR, ' ');
  for (int c = b.nb; c >= 1; --c) {
    const auto ck = static_cast<std::size_t>(c);
    if (!isusrt(b.coltyp[ck]) || b.colfix[ck]) continue;
    int nc = 0;
    strlel(b.colchr, b.colptr.data(), b.ncolnm, c, cn, nc);
    if (runctl.errflg) return;
    const std::string_view name = std::string_view(cn).substr(0, static_cast<std::size_t>(nc));
    const int i = fndnam(false, u.xuchr, u.xuptr.data(), 1, u.nxu, name);
    if (i == 0) continue;
    // The irregular regression has no ARIMA part: the values themselves.
    bool zero = true;
    for (int t = 1; t <= n && zero; ++t)
      zero = fpeq(u.xudat[static_cast<std::size_t>((d + t - 1) * u.nxu + i)], 0.0);
    if (!zero) continue;
    b.colfix[ck] = true;
    lfound = true;
    if (!hold_name(name, hlist, hpos, hcount, hptr)) return;
  }
  if (!lfound) return;
  bool all = true;
  for (int c = 1; c <= b.nb && all; ++c) all = b.colfix[static_cast<std::size_t>(c)];
  b.regset = all ? 3 : 2;
}

}  // namespace hv
