/*
** chqsea: the quarterly QS check of a monthly series (see qs.h).  Each
** series is summed into complete calendar quarters from the first
** observation, logs are taken of the quarterly values by the run's log
** rule, and QS with period 4 is computed over all quarters and from the
** quarter of the spectrum start.  Eight values, DNOTST until computed.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/qs.h"
#include "diagnostics/qssrc.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "util/numlib.h"

namespace hv {

namespace {

enum { CORI = 1, CORIEV, CSA, CSAEV, NCSER = CSAEV };

std::string pad(std::string_view s, std::size_t w) {
  std::string t(s);
  t.resize(w, ' ');
  return t;
}

// The quarter that begins in or after the month of date.
Date qtrbeg(const Date& date) {
  const int m = date.period;
  if (m == 1) return Date{date.year, 1};
  if (m >= 11) return Date{date.year + 1, 1};
  return Date{date.year, (m + 1) / 3 + 1};
}

}  // namespace

void chqsea(bool lmodel, bool vrnreq, bool tslreq, bool prtflag, bool logsw, int dglvl) {
  const int p1 = extpos.fobpos, pl = extpos.lobpos;
  const int tslmod = adjopt.tslmod;
  std::array<double, NCSER + 1> whole{}, start{};
  whole.fill(DNOTST);
  start.fill(DNOTST);
  const bool logflg = qslogf(tslreq, tslmod);

  // Neither is cleared: work is assigned whole from a series before each
  // sum, and qtrsum writes q(1 .. nq), the only slots logvec and qsdiff
  // read.
  Serbuf work;
  Serbuf q;
  Date qdate{};
  int nqs = 0;
  bool lstart = false;
  Date qsbeg{};
  // Sum work into quarters and compute the two values of series k.
  auto qtrqs = [&](int k) {
    int qfirst = 0, nq = 0;
    qtrsum(work.data(), q.data(), p1, pl, qfirst, nq, rgmdsc.mspbeg, qdate, rgmdsc.sertyp);
    if (nq < 1) return;
    if (logflg) logvec(q.data(), 1, nq);
    if (spcopt.spcbgn.year != NOTSET) {
      qsbeg = qtrbeg(spcopt.spcbgn);
      lstart = dtdiff(qsbeg, qdate, 4, nqs) && nqs >= 1 && nqs < nq;
    }
    qsdiff(q.data(), 1, nq, lmodel, rgmdsc.dnsea, rgmdsc.dsea, 4, whole[k]);
    if (lstart) qsdiff(q.data(), nqs + 1, nq, lmodel, rgmdsc.dnsea, rgmdsc.dsea, 4, start[k]);
  };

  work = serarr.a1;
  qtrqs(CORI);
  qsevor(work, tslreq, adjopt.psadd, adjopt.adjtyp);
  qtrqs(CORIEV);
  const Serbuf* sa = nullptr;
  if (tslreq && adjopt.adjtyp == 0 && !vrnreq)
    sa = &tslcmp.d11;
  else if (vrnreq && vrnhas(VF1203))
    sa = &vrnres.r1309;
  if (sa) {
    work = *sa;
    qtrqs(CSA);
    work = tslreq ? modsa : vrnres.r1203;
    qsrmtc(work, tslmod);
    qtrqs(CSAEV);
  }

  auto has = [](double v) { return !fpeq(v, DNOTST); };
  std::string dstr(10, ' ');
  int nchr = 0;
  bool anys = false;
  for (int k = 1; k <= NCSER; ++k) anys = anys || has(start[k]);
  if (anys) datlbl(qsbeg, 4, dstr, nchr);
  if (runctl.errflg) return;
  const std::string shead = "  QS statistic for (quarterly) seasonality (starting " +
                            dstr.substr(0, static_cast<std::size_t>(nchr)) + "):";

  auto report = [&](int u, bool inlog) {
    static constexpr std::array<std::string_view, NCSER + 1> lbl{
        "", "  log(Original Series)", "  log(Original Series (EV adj))",
        "  log(Seasonally Adjusted Series)", "  log(Seasonally Adjusted Series (EV adj))"};
    static constexpr std::array<std::string_view, NCSER + 1> llbl{
        "", "  log(Original Series)", "  log(Original Series (EV adj))",
        "  log(Seasonally Adjusted Series)", "  log(Seasonally Adj. Series (EV adj))"};
    for (int g = 0; g < 2; ++g) {
      const int k1 = g == 0 ? CORI : CSA;
      const std::size_t w = inlog ? 39 : (g == 0 ? 37 : 43);
      for (int pass = 0; pass < 2; ++pass) {
        const auto& v = pass == 0 ? whole : start;
        if (!has(v[k1]) && !has(v[k1 + 1])) continue;
        wrtfmt(u, "(/,1x,a)", pass == 0 ? std::string("  QS statistic for (quarterly) seasonality:") : shead);
        for (int k = k1; k <= k1 + 1; ++k)
          if (has(v[k]))
            wrtfmt(u, "(a,5x,f16.2,'  (P-Value = ',f10.4,')')", pad(inlog ? llbl[k] : lbl[k], w), v[k],
                   chiprb(v[k], 2));
      }
    }
  };
  if (prtflag) report(iounit.outunt, false);
  if (logsw) report(iounit.logunt, true);
  if (dglvl > 0) {
    static constexpr std::array<std::string_view, 2 * NCSER> keys{
        "qsori.qseas",  "qsorievadj.qseas",  "qssori.qseas",  "qssorievadj.qseas",
        "qssadj.qseas", "qssadjevadj.qseas", "qsssadj.qseas", "qsssadjevadj.qseas"};
    const std::array<double, 2 * NCSER> vals{whole[CORI], whole[CORIEV], start[CORI], start[CORIEV],
                                             whole[CSA],  whole[CSAEV],  start[CSA],  start[CSAEV]};
    for (std::size_t i = 0; i < vals.size(); ++i)
      if (has(vals[i])) wrtfmt(iounit.udgunt, "(a,':',f16.5,1x,f10.5)", keys[i], vals[i], chiprb(vals[i], 2));
  }
}

}  // namespace hv
