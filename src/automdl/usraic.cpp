/*
** usraic: the AIC test of the user-defined regressors, all of them
** together (see automdl/amdsvc.h): the model with them, then without.
** Kept, they come back in storage order, each in the group its user type
** titles, starting from the coefficients of the first fit.
*/
#include <memory>
#include <string>

#include "automdl/aicfit.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"

namespace hv {

void usraic(Aicarg& a, bool& fail) {
  Aicopt& o = aicopt;
  Rgmdsc& m = rgmdsc;
  const int lgu = iounit.logunt, out = iounit.outunt;
  Aicsil sil;
  sil.hold(a.lprt);

  // 2. With the user-defined regressors.
  if (!aicfit(a, true, fail, Aicfail::abend)) {
    sil.restore();
    return;
  }
  if (a.lprt && !runctl.auxpas)
    wrtfmt(out, "(//,' Likelihood statistics for model with user-defined',             ' regressors')");
  const double with = aiclik(a, false);
  if (runctl.errflg) return;
  const int nwith = m.nb;
  if (a.llog) wrtfmt(lgu, "(' AICC(userreg)    : ',f15.4)", with);
  aickey(a, "('aictest.u.aicc.',a,': ',e29.15)", "user", with);

  // 3. Set them aside: the store, and the estimate and fixed flag of each
  // user-defined column by name.
  auto keep = std::make_unique<Usrrgr>(usrrgr);
  struct Col {
    std::string name;
    double b;
    bool fix;
  };
  std::unique_ptr<Col[]> cols(new Col[PB + 1]);
  int ncol = 0;
  for (int g = m.ngrp; g >= 1; --g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int nc = m.grpptr[static_cast<std::size_t>(g)] - c1;
    if (!isusrt(m.coltyp[static_cast<std::size_t>(c1)])) continue;
    for (int c = c1; c < c1 + nc && ncol < PB; ++c)
      cols[++ncol] = {std::string(column_name(c)), rgmnum.regcof[static_cast<std::size_t>(c)],
                      m.colfix[static_cast<std::size_t>(c)]};
    dlrgef(c1, rgmnum.nrxy, nc);
    if (runctl.errflg) return;
  }
  usrrgr.nusr = 0;

  // 4. Without them.
  if (!aicfit(a, true, fail, Aicfail::abend)) {
    sil.restore();
    return;
  }
  if (a.lprt && !runctl.auxpas)
    wrtfmt(out, "(//,' Likelihood statistics for model without user-defined',          ' regressors')");
  const double without = aiclik(a, a.lform);
  if (runctl.errflg) return;
  const int nwithout = m.nb;
  if (a.llog) wrtfmt(lgu, "(' AICC(no userreg) : ',f15.4)", without);
  aickey(a, "('aictest.u.aicc.',a,': ',e29.15)", "nouser", without);
  sil.restore();

  // 5. - 7. The decision.
  o.aidlus = fpeq(without, DNOTST) || fpeq(with, DNOTST) ? 0.0 : without - with;
  if (!fpeq(otlrea.pvaic, DNOTST)) o.aicdif[4] = aiccv(nwith - nwithout, o.aicdif[4]);
  const bool kept = aicwin(without, with, o.aicdif[4]);
  if (a.lprt) aicdec(o.aicdif[4], kept ? "with user-defined regressor" : "without user-defined regressor");
  if (!kept) return;
  usrrgr = *keep;
  std::string nm(PUSRCR, ' ');
  for (int i = 1; i <= usrrgr.nusr; ++i) {
    int len = 0;
    strlel(usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr, i, nm, len);
    if (runctl.errflg) return;
    const std::string name = nm.substr(0, static_cast<std::size_t>(len));
    double b = DNOTST;
    bool fix = false;
    for (int k = 1; k <= ncol; ++k)
      if (cols[k].name == name) {
        b = cols[k].b;
        fix = cols[k].fix;
      }
    const int t = usrrgr.usrtyp[static_cast<std::size_t>(i)];
    int code = t;
    const std::string_view title = usrttl(t, code);
    adrgef(b, name, title, code, fix, false);
    if (runctl.errflg) return;
  }
  aicfit(a, true, fail, Aicfail::flag);
}

}  // namespace hv
