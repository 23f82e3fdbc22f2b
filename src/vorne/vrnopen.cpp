/*
** The opening of the signal-extraction module's report (report_opening,
** see vrndrv.h): the banner, the forecast horizon, the heading of PART 1,
** the parameter check, the title block, the method, the counts of the
** observations used and removed, the uncorrected series and its
** preadjustment, the scaling of the units, the series and the notes on its
** deterministic effects; then the bias and the lags of the Ljung-Box
** statistic that the estimation needs.  The report is on with out 0;
** every line goes to the print unit in force.
*/
#include <array>

#include "core/chkfin.h"
#include "platform/fmtio.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnchk.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnink.h"
#include "vorne/vrnout.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnrpt.h"
#include "vorne/vrnsml.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace hv {

namespace {

// The notes on observations removed at the start and at the end; a count
// of 1000 or more takes four digits.
void rmvnote(int u, bool first, int n) {
  if (first) {
    wrtfmt(u, "(4x,\"Due to FirstObs parameter:\")");
    if (n < 1000)
      wrtfmt(u, "(8x,\"First(\",i3.3,\") observations in the \",                 \"original series have been removed.\",//)", n);
    else
      wrtfmt(u, "(8x,\"First(\",i4.4,\") observations in the \",\"original series have been removed.\",//)", n);
  } else {
    wrtfmt(u, "(4x,\"Due to LastObs parameter:\")");
    if (n < 1000)
      wrtfmt(u, "(8x,\"Last(\",i3.3,\") observations in the \",                  \"original series have been removed.\",//)", n);
    else
      wrtfmt(u, "(8x,\"Last(\",i4.4,\") observations in the \",\"original series have been removed.\",//)", n);
  }
}

// The uncorrected series and its preadjustment (factors or component).
void uncorr(int u) {
  const int nz = vrnstr.nz;
  const double* y = vrnreg.row(VRY);
  const double* x = vrnstr.ser.data();
  wrtfmt(u, "(//,' ORIGINAL UNCORRECTED SERIES (from regARIMA)')");
  prytbl(y);
  std::array<double, PVSER + 1> w{};
  if (vrnpar.lam == 0) {
    for (int i = 1; i <= nz; ++i) w[static_cast<std::size_t>(i)] = 100.0 * y[i] / x[i];
    wrtfmt(u, "(/,' PREADJUSTMENT FACTORS',/,              ' Outliers and Other Deterministic Effects',//,                 ' (from regARIMA)')");
  } else {
    for (int i = 1; i <= nz; ++i) w[static_cast<std::size_t>(i)] = y[i] - x[i];
    wrtfmt(u, "(/,' PREADJUSTMENT COMPONENT',/,            ' Outliers and Other Deterministic Effects',//,                 ' (from regARIMA)')");
  }
  // A series of zeros (one no model was fitted to) has no factors.
  if (!chkfin(w.data(), 1, nz, "preadjustment of the series from regARIMA")) return;
  prytbl(w.data());
}

// The scaling of the units and its note.
void units(int u, bool on) {
  int k = 0;
  sclser(vrnstr.ser.data(), vrnstr.nz, k);
  vrnpar.kunits = k;
  if (!on || k == 0) return;
  if (k > 0) {
    wrtfmt(u, "(/,4x,A)", "Units in input series are too small.");
    wrtfmt(u, "(4x,A,A,i2,A)", "It is recommended that the series be", " multiplied by 10**", 3 * k, ";");
    wrtfmt(u, "(4x,A,/,4x,A)", "the program will do it automatically.",
           "(If correction is not desired, set UNITS=0)");
    wrtfmt(u, "(4x,A,A,i2,A)", "The output of the program refers to ", "series multiplied by 10**", 3 * k,
           ".");
  } else {
    wrtfmt(u, "(/,4x,A)", "Units in input series are too large.");
    wrtfmt(u, "(/,4x,A,A,i2,A)", "It is recommended that the series be", " divided by 10**", -3 * k, ";");
    wrtfmt(u, "(4x,A,/,4x,A)", "the program will do it automatically.",
           "(If correction is not desired, set UNITS=0)");
    wrtfmt(u, "(/,4x,A,A,i2,A)", "The output of the program refers to ", "series divided by 10**",
           -3 * k, ".");
  }
}

// The series and the notes on its deterministic effects.
void series(int u) {
  if (!vrnstr.pread)
    wrtfmt(u, "(//,' ORIGINAL SERIES')");
  else
    wrtfmt(u, "(//,                                                         ' ARIMA SERIES',/,' (Corrected by regARIMA)',/                    ' \"Original Series\" FOR VORNE')");
  prytbl(vrnstr.ser.data());
  if (vrnreg.seas()) {
    if (vrnpar.centrregs == 1)
      wrtfmt(u, "(/,4x,'DETERMINISTIC EFFECTS ASSIGNED ',    'TO THE SEASONAL COMPONENT',/,4x,'HAVE BEEN CENTERED.')");
    else if (vrnpar.centrregs == 0)
      wrtfmt(u, "(/,4x,'DETERMINISTIC EFFECTS ASSIGNED ',      'TO THE SEASONAL COMPONENT',/,4x,'HAVE NOT BEEN CENTERED.')");
  }
  if (vrnpar.nouir == 1)
    wrtfmt(u, "(/,4x,'DETERMINISTIC EFFECTS ASSIGNED ',                              'TO THE IRREGULAR COMPONENT',/,4x,                              'HAVE NOT BEEN CENTERED.')");
  if (vrnreg.trans())
    wrtfmt(u, "(/,4x,'DETERMINISTIC EFFECTS ASSIGNED ',      'TO THE TRANSITORY COMPONENT',/,4x,                             'HAVE NOT BEEN CENTERED.')");
}

}  // namespace

Vstep report_opening(bool wide, int&, std::string&) {
  const int u = vrnstr.prtunt;
  const bool on = vrnpar.out == 0;
  // 1. - 4.
  if (on) vornhdr(u, wide);
  if (vrnpar.fh >= vrnstr.nz - 1) {
    vrnpar.fh = vrnstr.nz - 2;
    wrtfmt(u, "(/,2x,                                                  'FORECAST HORIZON > NZ. FH set to ',i2,'.',/)", vrnpar.fh);
  }
  if (on) wrtfmt(u, "(                                                          ' PART 1 : ARIMA ESTIMATION',/,' -------------------------',//    )");
  chkprm(vrnpar);
  // 5. - 6.
  prhead(1, vrnstr.title, 0, vrnstr.pread ? 1 : 0);
  if (vrnpar.type == 0) {
    if (on) wrtfmt(u, "(' METHOD: MAXIMUM LIKELIHOOD')");
  } else if (vrnpar.type == 1) {
    if (on) wrtfmt(u, "(' METHOD: CONSTRAINED LEAST SQUARES')");
  } else {
    wrtfmt(u, "(2X,'TYPE SHOULD BE EITHER 0 OR 1 ')");
    return Vstep::end;
  }
  // 7. What was used of the series, what it was corrected by.
  if (on) {
    if (vrnpar.noserie != 1) {
      if (vrnstr.nz < 1000)
        wrtfmt(u, "(/' NO OF OBSERVATIONS =',I3,//)", vrnstr.nz);
      else
        wrtfmt(u, "(/' NO OF OBSERVATIONS =',I4,//)", vrnstr.nz);
    }
    if (vrnstr.nfirst != 1) rmvnote(u, true, vrnstr.nfirst - 1);
    if (vrnstr.nlast > 0 && vrnstr.nlast < vrnstr.nobsrc) rmvnote(u, false, vrnstr.nobsrc - vrnstr.nlast);
    if (vrnstr.pread) {
      const int nf = nfirst(), nl = nlast();
      if (nf > 0) rmvnote(u, true, nf);
      if (nl > 0) rmvnote(u, false, nl);
    }
    if (vrnpar.zindo == 1) {
      if (vrnpar.interp == 1)
        wrtfmt(u, "(2x,'MISSING OBSERVATIONS IN ORIGINAL SERIES',/,2x,            'HAVE BEEN INTERPOLATED',/)");
      if (vrnpar.noserie == 0) uncorr(u);
    }
  }
  // 8. - 10.
  if (vrnpar.zindo == 0 && vrnpar.units == 1) units(u, on);
  if (on && vrnpar.noserie == 0) series(u);
  // 11. - 12.
  if (vrnpar.bias == 0) {
    vrnpar.bias = 1;
    if (on) wrtfmt(u, "(//,2X,'BIAS SET EQUAL TO 1')");
  }
  vrnpar.iqm = iqmdef(vrnpar.iqm, vrnpar.mq);
  return Vstep::go;
}

}  // namespace hv
