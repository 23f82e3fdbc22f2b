/*
** series_intake, the first stage of the signal-extraction module's driver
** (see vrndrv.h): the title, span and series of the host, the parameter
** set and the regARIMA model's effects come into module storage, the
** parameters are fitted to the series and the series' files are opened:
** the summary file (".sum", not in re-runs), the rates-of-growth file
** (".rog") and the component table file (".tbs").  A file of its own, so
** that the driver's tests can link a stage of their own in its place.
*/
#include <algorithm>
#include <string>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "records/vornsum.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnchk.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnink.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnprm.h"
#include "vorne/vrnsml.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The output base name with an ending.
std::string vbase(const char* ending) {
  return fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm))) + ending;
}

// The head of the series summary file: the name, the span, the parameters.
void sumhed(const std::string& reftab) {
  const int nz = vrnstr.nz, mq = vrnpar.mq;
  const int lp = lstper(nz, vrnstr.nper, vrnstr.nyer, mq), ly = lstyr(nz, vrnstr.nper, vrnstr.nyer, mq);
  wrtfmt(VUSUM, "(3x,A)", vrnstr.sumnam.substr(0, 22));
  // A count of 1000 or more takes four digits.
  if (nz < 1000)
    wrtfmt(VUSUM,
           "(3x,'NZ =',I3.3,';',3x,'PERIOD=',                                  I2.2,'-',I4.4,'/',I2.2,'-',I4.4,';',                              3x,'MQ=',I2.2,';',/)",
           nz, vrnstr.nper, vrnstr.nyer, lp, ly, mq);
  else
    wrtfmt(VUSUM,
           "(3x,'NZ =',I4.4,';',3x,'PERIOD=',I2.2,'-',I4.4,'/',I2.2,'-',I4.4,';',3x,'MQ=',I2.2,';',/)",
           nz, vrnstr.nper, vrnstr.nyer, lp, ly, mq);
  wrtfmt(VUSUM, "(3x,A)", "INPUT ");
  int st = 0;
  prparm(vrnpar, reftab, st);
  wrtfmt(VUSUM, "()");
}

}  // namespace

Vstep series_intake(int& status, std::string& msg) {
  // 1. - 2. The run's size, the title and the span.
  const int nrun = gtvflg();
  std::string title;
  int nobs = 0, year = 0, per = 0, sp = 0, ierr = 0;
  gtvtit(title, nobs, year, per, sp, ierr);
  vtitle(title);
  vrnstr.title = title;
  vsrst1();
  vsrst2();
  vrnstr.sumnam = vsname(title);
  vrnstr.nz = nobs;
  vrnstr.nyer = year;
  // The host dates an annual series in period 0; the module counts its
  // periods from 1.
  vrnstr.nper = std::max(per, 1);
  // 3. - 4.
  if (!vrnlen(nobs, title)) return Vstep::end;
  vrnstr.ser.fill(0.0);
  gtvser(vrnstr.ser.data(), nobs, ierr);
  vrnstr.nobsrc = nobs;
  // 5. - 6. The parameters: the defaults (the table-code list by the run's
  // size among them), then the host's settings.
  const std::string reftab = tbdflt(nrun, false);
  int st = 0;
  vrnprm(vrnpar, 0, st);
  if (runctl.errflg) return Vstep::leave;
  vrnpar.tabtables = reftab;
  vrnprm(vrnpar, 1, st);
  if (runctl.errflg) return Vstep::leave;
  // 7. - 8.
  int f = 1, l = -1;
  if (vrnpar.zindo == 0 || vrnpar.zindo == 999) {
    f = dtidx(vrnpar.firstobs, PVDATE);
    if (f < 0) f = 1;
    l = dtidx(vrnpar.lastobs, PVDATE);
  }
  if (vrnpar.bias == -1 && vrnpar.mq != 12) vrnpar.bias = 1;
  if (vrnpar.out == -1) vrnpar.out = 0;
  if (nrun > 25 && vrnpar.modelsumm == -1) vrnpar.modelsumm = 1;
  // 9. The first and last observations.
  int i1 = 1, i2 = nobs;
  fstlst(f, l, nobs, i1, i2);
  if (i2 >= i1) vcut(i1, i2);
  else vrnstr.nz = 0;
  vrnstr.nfirst = f;
  vrnstr.nlast = l;
  // 10.
  if (vrnpar.tabtables == reftab && vrnpar.hpcycle > 0) vrnpar.tabtables = tbdflt(nrun, true);
  // 11. Parameters from the series.
  vrnpar.mq = sp;
  if (vrnpar.lam != 0 && vrnpar.lam != 1) vrnpar.lam = 1;
  vrnstr.dcini = vrnpar.init == 2 ? 0 : -1;
  if (vrnpar.zindo == 0 || vrnpar.zindo == 999) {
    vrnpar.zindo = 0;
    vrnstr.pread = false;
    vssum.pread = 'N';
  } else {
    vrnstr.pread = true;
    vssum.pread = 'Y';
  }
  if (vrnpar.mq == 1) vrnpar.bd = vrnpar.bq = 0;
  if (vrnpar.rsa > 0) {
    if (vrnpar.noadmiss == 0) vrnpar.noadmiss = 1;
    vrnpar.rsa = 0;
  }
  // 12. - 13.
  vpread();
  if (vrnpar.noserie == 0) {
    int ok = 0;
    trmmis(vrnstr.ser.data(), vrnstr.nz, vrnpar.mq, ok);
    vrnstr.usable = ok == 1;
    if (!vrnstr.usable) return Vstep::end;
  }
  // 14. The series summary file.
  const bool had = vrnstr.sumopn;
  if (!open_summary_file(status, msg)) return Vstep::leave;
  if (vrnstr.sumopn && !had) sumhed(reftab);
  // 15. - 16.
  vornsum.rmod = vrnpar.rmod;
  vornsum.xl = vrnpar.xl;
  vornsum.posbphi = vrnpar.posbphi;
  vornsum.stochtd = vrnpar.stochtd;
  vornsum.statseas = vrnpar.statseas;
  for (int i = 1; i <= vrnpar.p; ++i) vrnpar.phi[static_cast<std::size_t>(i)] *= -1.0;
  for (int i = 1; i <= vrnpar.q; ++i) vrnpar.th[static_cast<std::size_t>(i)] *= -1.0;
  for (int i = 1; i <= vrnpar.bp; ++i) vrnpar.bphi[static_cast<std::size_t>(i)] *= -1.0;
  for (int i = 1; i <= vrnpar.bq; ++i) vrnpar.bth[static_cast<std::size_t>(i)] *= -1.0;
  // 17. Report level and files.
  if (vrnpar.out == 3) {
    vrnpar.rogtable = 0;
  } else if (vrnstr.mainrn) {
    if (vrnpar.rogtable == 1 && vrnpar.out <= 2) vrnopn(vbase(".rog"), VUROG, 0, ierr);
  } else {
    vrnpar.rogtable = 0;
  }
  if (lentrm(vrnpar.tabtables) == 0) vrnstr.inhost = false;
  else if (vrnstr.inhost) tabcod(vrnpar.tabtables, PVTABT);
  if (vrnpar.out == 3) {
    vrnstr.prtunt = VUSCR;
    opnscr(VUSCR);
  }
  if (vrnstr.inhost) vrnopn(vbase(".tbs"), VUTBS, 0, ierr);
  // 18.
  if (vrnpar.noadmiss < -1 || vrnpar.noadmiss > 1) vrnpar.noadmiss = 0;
  if (vrnpar.noserie == 1) {
    vrnpar.init = 2;
    vrnpar.noadmiss = 0;
    vrnpar.lam = 1;
  }
  vrnstr.maxfev = 10 * vrnpar.maxit;
  return runctl.errflg ? Vstep::leave : Vstep::go;
}

}  // namespace hv
